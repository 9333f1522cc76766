#pragma once
// Playing a journal again: headless as fast as it goes (checks, golden games), in a window at
// the speed it was played (pause, faster, slower), or to resume a level the program died in.
#include <cstdint>
#include <string>

#include "engine/platform/App.h"
#include "tools/AutoPlayer.h"
#include "tools/Journal.h"

struct ReplayOutcome {
    AutoPlayResult result;     // the auto-player's line, as the level went
    std::string digest;        // of the state after the last frame played
    int64_t frames = 0;        // frames played
    int64_t firstMismatch = -1;  // the first frame whose digest differs from the journal's
    std::string expected, got;   // the two digests there

    /// {"digest": ..., "frames": ...}, with the first differing frame when there is one.
    std::string DigestJson() const;
};

/// Plays `j` on this build, headless, in the process's scenes (they stay loaded afterwards):
/// its settings in a memory store, its generator, clock and screen. Stops at the journal's last
/// frame or when the level ends. The caller checks JournalRefusal first.
ReplayOutcome ReplayHeadless(const Journal& j);

/// Replays `file` in a window (speed keys: space pauses, up or right doubles, down or left
/// halves) or headless; prints the auto-player's line and the digest line. Returns the exit
/// status: 0, 1 when the journal is refused or unreadable, 3 when the replay departs from it.
/// With `rerecord` (--record given too) a refused journal is played all the same, so that its
/// input can be recorded again under this build.
int RunReplay(const std::string& file, engine::AppOptions app, bool rerecord = false);

/// Resumes the level of the journal `file` from the current scene: loads the play scene, plays
/// the journal's frames headless, then hands the level over paused with the pause dialog up.
/// A journal that does not replay is set aside (one line on stderr) and false is returned.
bool ResumeLevel(const std::string& file);

/// At start on the home screen: when the save folder holds the journal of a level in play,
/// asks the player whether to resume it; no removes the journal.
void OfferResume(const std::string& saveFolder);
