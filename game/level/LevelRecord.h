#pragma once
// Loading and checking the per-level configuration records ("Level_" + N).
#include <stdexcept>
#include <string>

#include "game/level/Attacks.h"

/// A record that cannot be used. what() names the file, the field and, for waves, the wave.
struct LevelRecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// "Level_" + level: the name a level's record is found by.
std::string LevelRecordName(int level);

/// Reads data/levels/Level_N.json. Throws LevelRecordError on any fault; never half-loads.
Attacks LoadAttacks(int level);

/// Parses a record's text; `fileName` is only used in messages.
Attacks ParseAttacks(const std::string& text, const std::string& fileName);
