#pragma once
// Where the program finds its read-only game data, wherever it was built, installed or moved.
#include <optional>
#include <string>
#include <vector>

/// The folders tried, in order: `explicitDir` alone when given (the --data option); otherwise
/// data/ next to the program (the build tree), then the install location relative to the
/// program (bin/../share/glimmerpop), then the install location it was built for.
std::vector<std::string> DataDirCandidates(const std::string& explicitDir);
/// The first candidate that holds the game's data, or nothing.
std::optional<std::string> FindDataDir(const std::vector<std::string>& candidates);
/// One line for a player: no data found, and every folder looked in.
std::string MissingDataMessage(const std::vector<std::string>& candidates);
