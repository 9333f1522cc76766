#pragma once
// Keeps the input journal of every level played: from the play scene's build to its end. It
// listens at the input door (engine::Input's frame observer), so whatever acts as the player —
// a person, the auto-player — is recorded the same way.
#include <string>

#include "tools/Journal.h"

class JournalRecorder {
public:
    /// From now on each level played is recorded (files being written are closed as they stand): into `recordFile` when given (the --record
    /// option; the last level played stays there), and into the journal of the level in play
    /// in `saveFolder` when given, removed when the level ends or is left.
    static void Start(const std::string& recordFile, const std::string& saveFolder);
    /// Writes the last frame's digest and closes the files (the program's end). The journal of
    /// a level still in play stays for the next start to offer.
    static void Stop();
    /// The journal of the level in play in `saveFolder`.
    static std::string LevelInPlayFile(const std::string& saveFolder);
    /// The folder of the durable store the game saves in, or "" when it keeps no saves.
    static std::string SaveFolderOf(const engine::KeyValueStore& store);
    /// The header a journal of a level starting now gets.
    static JournalHeader HeaderNow(int level);

    // Resuming: the level's frames are being played again from its journal; the recorder
    // counts them without writing, then goes on appending to that journal.
    static void BeginCatchUp();
    static void EndCatchUp(const Journal& j, const std::string& file);
};
