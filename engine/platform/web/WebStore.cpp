// The web build's durable store: the same SQLite file, in a folder the page keeps on IndexedDB;
// every Save copies it there.
#include "engine/platform/web/WebPage.h"
#include "engine/storage/DefaultStore.h"

namespace engine {

std::unique_ptr<SqliteStore> OpenDefaultStore(std::optional<std::string> dataDir, const char*, const char* app) {
    const bool persistent = !dataDir;
    if (!dataDir) dataDir = std::string(WebPage::SaveFolder()) + "/" + app;
    auto store = SqliteStore::OpenInFolder(*dataDir);
    if (persistent) store->SetAfterSave([] { WebPage::PersistSaves(); });
    return store;
}

}  // namespace engine
