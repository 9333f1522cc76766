// The web build's durable store: the same SQLite file, in a folder the page keeps on IndexedDB;
// every Save copies it there.
#include "engine/platform/web/WebPage.h"
#include "engine/storage/DefaultStore.h"

namespace engine {

std::unique_ptr<SqliteStore> OpenDefaultStore(std::optional<std::string> dataDir, const char*, const char* app) {
    if (!dataDir) dataDir = std::string(WebPage::SaveFolder()) + "/" + app;
    // A folder inside the one kept on IndexedDB is handed back to it on every save.
    const bool persistent = dataDir->rfind(WebPage::SaveFolder(), 0) == 0;
    auto store = SqliteStore::OpenInFolder(*dataDir);
    if (persistent) store->SetAfterSave([] { WebPage::PersistSaves(); });
    return store;
}

}  // namespace engine
