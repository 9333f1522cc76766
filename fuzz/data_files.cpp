// The game's own data files as a damaged install could hold them: the play scene's layout, the
// camera settings and the service settings. Each loads, falls back to its defaults, or is
// refused with a message; none crashes. The first byte picks the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "engine/core/DataDir.h"
#include "game/level/PlaySceneData.h"
#include "services/CCamera.h"
#include "services/CUtils.h"

namespace {

const std::string& Folder() {
    static const std::string dir = [] {
        std::string d = std::filesystem::temp_directory_path() / ("gp-fuzz-data-" + std::to_string(getpid()));
        std::filesystem::create_directories(d + "/scenes");
        engine::SetDataDir(d);
        return d;
    }();
    return dir;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& dir = Folder();
    // The loaders explain each refusal on std::cerr; the sanitizers still report on stderr.
    std::cerr.rdbuf(nullptr);
    switch (data[0] % 3) {
        case 0:
            Write(dir + "/scenes/play.json", data + 1, size - 1);
            try {
                PlaySceneData::Load(dir + "/scenes/play.json");
            } catch (const std::runtime_error&) {
            }
            break;
        case 1: {
            Write(dir + "/scenes/camera.json", data + 1, size - 1);
            CCamera::Settings s = CCamera::LoadSettings("UICamera");
            if (!(s.minWidth > 0 && s.minHeight > 0 && s.maxWidth > 0 && s.maxHeight > 0)) __builtin_trap();
            break;
        }
        default:
            Write(dir + "/services.json", data + 1, size - 1);
            CUtils::LinkSetting("storeUrl");
            break;
    }
    return 0;
}
