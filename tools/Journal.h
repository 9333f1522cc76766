#pragma once
// The input journal of one level: what is needed to play it again exactly. A text file of JSON
// lines: a header (format and rules versions, the level and its record's digest, the seed, the
// random generator and the clock at level start, the screen, the settings the level started
// with), then one line per logic frame that had input ({"f": frame, "e": events}, "s" when the
// screen changed) and every few frames the digest of the state after that frame ({"f", "d"}).
// Lines are appended and flushed as the level plays, so a killed program loses at most the
// frames since the last line; a line cut short ends the journal there.
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "game/level/CarriedPlayState.h"

struct JournalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct JournalScreen {
    int width = 0, height = 0;
    float density = 1;
    bool operator==(const JournalScreen&) const = default;
};

struct JournalHeader {
    static constexpr int kFormat = 1;
    int format = kFormat;
    int rules = 0;
    int level = 0;
    std::string recordDigest;  // SHA-256 of the level record's file, hex
    uint64_t seed = 0;
    std::string random;        // the generator's state at level start
    int64_t timeFrame = 0;     // the clock at level start
    double timeNow = 0;
    float timeScale = 1;
    JournalScreen screen;
    engine::Vector2 pointer{};  // the pointer at level start
    bool pointerHeld = false;
    std::vector<std::pair<std::string, engine::KeyValueStore::Value>> settings;
    CarriedPlayState carried;  // what the levels before left; fresh when the journal names none
};

struct JournalFrame {
    std::vector<engine::InputEvent> events;
    std::optional<JournalScreen> screen;
};

struct Journal {
    JournalHeader header;
    std::map<int64_t, JournalFrame> frames;    // frames that had input, by frame number (from 1)
    std::map<int64_t, std::string> digests;   // state digest after the frame
    int64_t lastFrame = 0;                     // the last frame any whole line speaks of
    size_t wholeBytes = 0;                     // length of the file up to its last whole line
};

/// How often the recorded state digest is written, in frames.
inline constexpr int kJournalDigestEvery = 10;

/// Reads a journal; throws JournalError with a sentence naming the file when it is not one.
Journal ReadJournal(const std::string& file);
/// Empty when `j` can be replayed by this build on the data it reads; otherwise why not.
std::string JournalRefusal(const Journal& j);
/// SHA-256 (hex) of level `level`'s record file as this build reads it; empty when missing.
std::string LevelRecordDigest(int level);

/// Writes a journal line by line, each flushed at once.
class JournalWriter {
public:
    JournalWriter() = default;
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;
    ~JournalWriter() { Close(); }

    /// Starts `file` anew with `h`; false when it cannot be written.
    bool Create(const std::string& file, const JournalHeader& h);
    /// Goes on with an existing journal after its last whole line (`wholeBytes` long).
    bool Continue(const std::string& file, size_t wholeBytes);
    void Frame(int64_t frame, const JournalFrame& f);
    void Digest(int64_t frame, const std::string& digest);
    void Close();
    bool open() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    void Line(const std::string& text);
    std::FILE* file_ = nullptr;
    std::string path_;
};
