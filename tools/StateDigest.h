#pragma once
// A short digest of the state of the level in play: the random generator, the clock, the score,
// every chain ball (kind, state, position) and the cannon's balls. Two runs with equal digests
// at a frame are playing the same game there.
#include <string>

/// 16 hex digits; the digest of the clock and the generator alone when no level is in play.
std::string PlayStateDigest();
