// The save file itself, as a damaged disk or another program could leave it: opening it either
// fails with a StoreError or gives a store whose every entry reads and which takes a write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/SqliteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        std::string d = std::filesystem::temp_directory_path() / ("gp-fuzz-save-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::string path = dir + "/" + engine::SqliteStore::FILE_NAME;
    for (const char* extra : {"", "-wal", "-shm"}) std::filesystem::remove(path + extra);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        engine::SqliteStore store(path, 0);
        for (const auto& [key, value] : store.Entries()) store.Find(key);
        store.SetString("fuzz", "x");
        store.Save();
    } catch (const engine::StoreError&) {
    }
    return 0;
}
