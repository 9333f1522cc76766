/*
 * Opens the durable store in the given folder, or in SDL's per-user folder when none is given.
 */
#include "engine/storage/DefaultStore.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SqliteStore> OpenDefaultStore(std::optional<std::string> dataDir, const char* org, const char* app) {
    if (!dataDir) {
        char* pref = SDL_GetPrefPath(org, app);
        if (!pref)
            throw StoreError(std::string("Cannot find the user's settings folder (") + SDL_GetError() +
                             "); pass --data-dir to choose one");
        // Copies the path, so SDL's buffer can be freed before the open.
        dataDir = pref;
        SDL_free(pref);
    }
    return SqliteStore::OpenInFolder(*dataDir);
}

}  // namespace engine
