#pragma once
// Renders every clip of the game's sound bank to WAV files, to listen to them or inspect them
// (levels, spectrum) with outside tools.
#include <string>
#include <vector>

/// Writes `<dir>/<clip name>.wav` for every music track, effect and click; answers the paths.
/// Throws std::runtime_error naming the file that could not be written.
std::vector<std::string> ExportSounds(const std::string& dir);
