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
/// Reads a whole text file; throws std::runtime_error naming the file when it cannot be read.
std::string ReadTextFile(const std::string& path);

}  // namespace engine
