#include "engine/core/DataDir.h"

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

std::string DataPath(const std::string& relative) { return Dir() + "/" + relative; }

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace engine
