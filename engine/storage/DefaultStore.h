#pragma once
// Where the durable settings store lives on this machine.
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/SqliteStore.h"

namespace engine {

/// Opens the durable store in `dataDir`, or in the user's settings folder
/// (SDL_GetPrefPath(org, app)) when none is given. Throws StoreError with a sentence naming
/// the file when it cannot be opened; the caller tells the player and keeps the file as it is.
std::unique_ptr<SqliteStore> OpenDefaultStore(std::optional<std::string> dataDir,
                                              const char* org = "Glimmerpop", const char* app = "glimmerpop");

}  // namespace engine
