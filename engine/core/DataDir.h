#pragma once
// Where the game's read-only data (level records, scene data, settings) is found.
#include <string>

namespace engine {

/// The data folder: the source tree's data/ unless SetDataDir chose another (the app's --data).
const std::string& DataDir();
void SetDataDir(std::string dir);
/// DataDir() + "/" + relative.
std::string DataPath(const std::string& relative);
/// Where saves live: "" (the default) means the user's data folder; the app's --data-dir sets it.
const std::string& SaveDir();
void SetSaveDir(std::string dir);
/// Where files that can always be made again are kept (a synthesised loop's turn): "" (the
/// default) keeps none; the app sets it.
const std::string& CacheDir();
void SetCacheDir(std::string dir);
/// The user's cache folder for `app`: $XDG_CACHE_HOME/app (when absolute), else ~/.cache/app;
/// "" where there is none (no home, or the web build, whose files do not outlast the page).
std::string UserCacheFolder(const std::string& app);
/// Reads a whole text file; throws std::runtime_error naming the file when it cannot be read.
std::string ReadTextFile(const std::string& path);

}  // namespace engine
