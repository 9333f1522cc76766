#pragma once
// One turn of a synthesised loop kept as a file, so a loop that has played once is read back
// instead of synthesised again, in this run and the next. The file holds the 16-bit frames a
// stream produced while it synthesised its first turn, behind a header that names what made them:
// the synthesiser's version (SYNTH_VERSION), a hash of the score, the channels, the frames, and a
// checksum of the frames. A file that does not match in every point is refused whole and written
// again; one that cannot be written means no cache, nothing more. Files are read and written a
// block at a time: no whole turn is ever held in memory.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SynthSong.h"

namespace engine::synth {

/// A hash of everything in the score its samples depend on.
std::uint64_t ScoreHash(const Song& song);

/// What a turn file must have been made from to be used.
struct TurnKey {
    std::uint64_t score = 0;  ///< ScoreHash of the song
    int channels = 0;
    std::int64_t frames = 0;  ///< one turn
};

/// The file of the loop named `name` in `folder` (characters unsafe in a file name replaced).
std::string TurnFilePath(const std::string& folder, const std::string& name);

/// Reads a turn file from the top, in pieces, starting again at the top after its last frame.
class TurnReader {
public:
    /// Opens `path` and checks it against `key`, the checksum of all its frames included (so it
    /// costs one read of the file: call it on a worker). Null, with a line in the debug log saying
    /// why, for a file that is missing, short, long, of another version or score, or damaged.
    static std::unique_ptr<TurnReader> Open(const std::string& path, const TurnKey& key);
    ~TurnReader();
    TurnReader(const TurnReader&) = delete;
    TurnReader& operator=(const TurnReader&) = delete;

    /// Reads the next `frames` frames, never past the end of the turn. False when the file can
    /// no longer be read (it was cut or the disk failed since it was checked).
    bool Read(int16_t* out, std::size_t frames);
    /// Frames of the turn read so far.
    std::int64_t position() const { return position_; }

private:
    TurnReader(std::FILE* file, const TurnKey& key) : file_(file), key_(key) {}
    std::FILE* file_;
    TurnKey key_;
    std::int64_t position_ = 0;
};

/// Writes a turn file: the frames go to a temporary file beside it, which replaces the file in
/// one rename once the whole turn is in, so a reader never sees half a turn.
class TurnWriter {
public:
    /// Null, with a line in the debug log, when the folder of `path` cannot be made or written.
    static std::unique_ptr<TurnWriter> Begin(const std::string& path, const TurnKey& key);
    /// Removes the temporary file unless the turn was committed.
    ~TurnWriter();
    TurnWriter(const TurnWriter&) = delete;
    TurnWriter& operator=(const TurnWriter&) = delete;

    /// Adds frames in order. False once anything failed to write (the writer then gives up).
    bool Append(const int16_t* samples, std::size_t frames);
    /// Puts the file in place once exactly a turn has been appended. False, leaving nothing
    /// behind, otherwise or when writing or renaming fails.
    bool Commit();

private:
    TurnWriter(std::FILE* file, std::string path, std::string temp, const TurnKey& key)
        : file_(file), path_(std::move(path)), temp_(std::move(temp)), key_(key) {}
    void Abandon();

    std::FILE* file_;
    std::string path_, temp_;
    TurnKey key_;
    std::int64_t written_ = 0;
    std::uint64_t checksum_ = 0xcbf29ce484222325ull;  // FNV-1a, 64 bits, of the frames so far
};

}  // namespace engine::synth
