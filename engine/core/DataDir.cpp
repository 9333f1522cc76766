/*
 * Holds the data, save and cache folders for the whole program. Each sits in a function's static,
 * made on first use, so it can be asked for during static initialisation too; the getters return
 * references, which show later changes.
 */
#include "engine/core/DataDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef GP_SOURCE_DATA_DIR
#define GP_SOURCE_DATA_DIR "data"
#endif

namespace engine {

namespace {
std::string& Dir() {
    static std::string dir = GP_SOURCE_DATA_DIR;
    return dir;
}
}  // namespace

const std::string& DataDir() { return Dir(); }
void SetDataDir(std::string dir) { Dir() = std::move(dir); }
std::string& SaveDirSlot() {
    static std::string dir;
    return dir;
}
const std::string& SaveDir() { return SaveDirSlot(); }
void SetSaveDir(std::string dir) { SaveDirSlot() = std::move(dir); }

namespace {
std::string& CacheDirSlot() {
    static std::string dir;
    return dir;
}
}  // namespace
const std::string& CacheDir() { return CacheDirSlot(); }
void SetCacheDir(std::string dir) { CacheDirSlot() = std::move(dir); }

std::string UserCacheFolder(const std::string& app) {
#ifdef __EMSCRIPTEN__
    (void)app;
    return {};
#else
    // A relative or empty XDG_CACHE_HOME is passed over in favour of HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/" + app;
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return std::string(home) + "/.cache/" + app;
    return {};
#endif
}

std::string DataPath(const std::string& relative) { return Dir() + "/" + relative; }

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    // An empty file inserts nothing and sets the failbit of s, yet str() still gives "", so it is
    // not an error.
    s << in.rdbuf();
    return s.str();
}

}  // namespace engine
