#pragma once
// The wave-list grammar: white-space separated pieces, one ball each, front of the wave first.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/level/SphereKinds.h"

struct WavePiece {
    /// The kind named by the whole piece; none means the colour generator decides.
    std::optional<SphereKinds::Type> type;
    /// The piece holds an "n": a colour drawn uniformly from all six, leaving the generator alone.
    bool anyColor = false;
    int iceLayers = 0;
};

struct WaveListError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Splits a wave list into its pieces. An empty piece between two separators is one ball.
/// Throws WaveListError when an "i" is last in its piece or followed by a non-digit.
std::vector<WavePiece> ParseWaveList(const std::string& listBalls);
