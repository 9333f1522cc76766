/*
 * Keeps one turn of a synthesised loop as 16-bit samples in a file, so that it can be read back
 * instead of being synthesised again. ScoreHash condenses a Song to 64 bits, which the file's
 * header carries beside the version, rate, length and a checksum of the samples. TurnReader::Open
 * hands out a reader only after Problem has matched the whole file against the key. A TurnWriter
 * goes through Begin, Append until the turn is full, then Commit, which writes the header and
 * renames the temporary file into place. A writer that fails or is destroyed early deletes its
 * temporary file.
 */
#include "engine/audio/SynthCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::synth {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t FNV_BASIS = 0xcbf29ce484222325ull, FNV_PRIME = 0x100000001b3ull;

// FNV-1a with a running state: passing the last result back in as `h` continues the hash, so the
// sum does not depend on how the data was split. Append can therefore hash blocks of one size and
// Problem check them in blocks of another.
std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * FNV_PRIME;
    return h;
}

// The score's fields in a fixed order. A field added to these types must join here (and the
// synthesiser's version go up), or two scores differing only in it would share a file.
static_assert(sizeof(Adsr) == 4 * sizeof(float), "a new field of Adsr must join ScoreHash");
// The 14 floats here and the 4 of Adsr are the 18 values that ScoreBytes adds for a tone after its
// waveform.
static_assert(sizeof(Tone) == sizeof(Waveform) + 14 * sizeof(float) + sizeof(Adsr), "a new field of Tone must join ScoreHash");
static_assert(sizeof(Note) == 2 * sizeof(double) + 2 * sizeof(float), "a new field of Note must join ScoreHash");
static_assert(sizeof(Echo) == 5 * sizeof(float), "a new field of Echo must join ScoreHash");

class ScoreBytes {
public:
    // Hashes the value's raw bytes, so the argument's type decides how many go in. Callers cast
    // sizes, enums and flags to fixed-width types to keep the hash independent of the platform's
    // own widths.
    template <typename T>
    void Add(T v) {
        h_ = Fnv(h_, &v, sizeof v);
    }
    void Add(const std::string& s) {
        // The length goes in first, so "ab" followed by "c" does not hash like "a" followed by
        // "bc".
        Add(static_cast<std::uint64_t>(s.size()));
        h_ = Fnv(h_, s.data(), s.size());
    }
    void Add(const Tone& t) {
        Add(static_cast<std::int32_t>(t.wave));
        for (float f : {t.ratio, t.fixedHz, t.detuneCents, t.pulseWidth, t.gain, t.env.attack, t.env.decay, t.env.sustain,
                        t.env.release, t.lowpassHz, t.lowpassEnvHz, t.highpassHz, t.glideSemitones, t.glideTime, t.glideShape,
                        t.vibratoHz, t.vibratoCents, t.vibratoDelay})
            Add(f);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = FNV_BASIS;
};

// The header, in the machine's byte order (the magic tells another order apart).
constexpr char MAGIC[8] = {'S', 'Y', 'N', 'T', 'H', 'P', 'C', 'M'};
// 8 bytes of magic, three 4-byte fields up to byte 20, a 4-byte gap, then three 8-byte fields from
// 24 to 48.
constexpr std::size_t HEADER = 48;

struct Header {
    std::uint32_t version = 0, rate = 0, channels = 0;
    std::uint64_t frames = 0, score = 0, checksum = 0;

    void Encode(unsigned char* out) const {
        // Clears the gap at bytes 20 to 23 too, so equal headers are equal byte for byte.
        std::memset(out, 0, HEADER);
        std::memcpy(out, MAGIC, 8);
        std::memcpy(out + 8, &version, 4);
        std::memcpy(out + 12, &rate, 4);
        std::memcpy(out + 16, &channels, 4);
        std::memcpy(out + 24, &frames, 8);
        std::memcpy(out + 32, &score, 8);
        std::memcpy(out + 40, &checksum, 8);
    }
    bool Decode(const unsigned char* in) {
        // Only the magic is judged here; Problem compares the decoded fields with the key.
        if (std::memcmp(in, MAGIC, 8) != 0) return false;
        std::memcpy(&version, in + 8, 4);
        std::memcpy(&rate, in + 12, 4);
        std::memcpy(&channels, in + 16, 4);
        std::memcpy(&frames, in + 24, 8);
        std::memcpy(&score, in + 32, 8);
        std::memcpy(&checksum, in + 40, 8);
        return true;
    }
};

std::uint64_t DataBytes(const TurnKey& key) {
    // Widened before multiplying, so a long turn does not overflow: 1,000,000 stereo frames are
    // 4,000,000 bytes.
    return static_cast<std::uint64_t>(key.frames) * static_cast<std::uint64_t>(key.channels) * sizeof(int16_t);
}

// Why the file at `f` is not the turn of `key`; empty when it is. Leaves `f` at the first frame.
std::string Problem(std::FILE* f, const TurnKey& key) {
    // The cheap header checks come first, so a file from another score or version is refused
    // without reading its samples.
    unsigned char raw[HEADER];
    Header h;
    if (std::fread(raw, 1, HEADER, f) != HEADER) return "shorter than its header";
    if (!h.Decode(raw)) return "not a turn file";
    if (h.version != SYNTH_VERSION) return "made by synthesiser version " + std::to_string(h.version);
    if (h.rate != static_cast<std::uint32_t>(AudioClip::SAMPLE_RATE)) return "made at another sample rate";
    if (h.score != key.score) return "made from another score";
    if (h.channels != static_cast<std::uint32_t>(key.channels) || h.frames != static_cast<std::uint64_t>(key.frames))
        return "of another length";
    // The samples pass through a 64 KiB buffer, so checking a long turn does not load it whole.
    std::vector<unsigned char> buf(1 << 16);
    std::uint64_t sum = FNV_BASIS, left = DataBytes(key);
    while (left > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, buf.size()));
        if (std::fread(buf.data(), 1, want, f) != want) return "cut short";
        sum = Fnv(sum, buf.data(), want);
        left -= want;
    }
    // The read must hit the end exactly here; one extra byte means the file does not have the
    // length its header claims.
    if (std::fgetc(f) != EOF) return "longer than its turn";
    if (sum != h.checksum) return "damaged (checksum)";
    if (std::fseek(f, static_cast<long>(HEADER), SEEK_SET) != 0) return "cannot be read again";
    return {};
}

// Temporary files older than this were left by a run that ended mid-turn; a live writer touches
// its file every block.
constexpr auto STALE = std::chrono::minutes(10);

void RemoveStaleTemps(const fs::path& path) {
    std::error_code ec;
    const std::string prefix = path.filename().string() + ".";
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "loop.pcm" this accepts "loop.pcm.123-0.tmp" and skips "loop.pcm" itself. The size
        // test comes first so that the prefix and the ending cannot overlap and the compare from
        // the end stays in range.
        if (name.size() < prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        // A file whose age cannot be read is left alone, and a failed removal is ignored, since
        // the cleanup must not stop the writer.
        if (!timeError && now - written > STALE) fs::remove(it->path(), timeError);
    }
}

}  // namespace

std::uint64_t ScoreHash(const Song& song) {
    ScoreBytes b;
    b.Add(song.name);
    b.Add(song.bpm);
    b.Add(song.beats);
    b.Add(static_cast<std::uint8_t>(song.loop));
    b.Add(static_cast<std::int32_t>(song.channels));
    b.Add(song.targetRms);
    b.Add(song.peakLimit);
    // Each list is preceded by its count, so parts of two and one notes hash differently from
    // parts of one and two holding the same notes in the same order.
    b.Add(static_cast<std::uint64_t>(song.parts.size()));
    for (const Part& p : song.parts) {
        b.Add(static_cast<std::uint64_t>(p.instrument.tones.size()));
        for (const Tone& t : p.instrument.tones) b.Add(t);
        b.Add(p.instrument.gain);
        b.Add(p.instrument.pan);
        b.Add(p.instrument.echoSend);
        b.Add(static_cast<std::uint64_t>(p.notes.size()));
        for (const Note& n : p.notes) {
            b.Add(n.beat);
            b.Add(n.length);
            b.Add(n.pitch);
            b.Add(n.velocity);
        }
    }
    b.Add(static_cast<std::uint64_t>(song.echoes.size()));
    for (const Echo& e : song.echoes)
        for (float f : {e.delay, e.spread, e.feedback, e.dampHz, e.wet}) b.Add(f);
    return b.value();
}

std::string TurnFilePath(const std::string& folder, const std::string& name) {
    // Anything but letters, digits, '-' and '_' becomes '_', separators and dots included, so the
    // name stays a single file in the folder: "boss/theme 2" gives "boss_theme_2.pcm". Names that
    // end up alike share a path, and the score hash, which covers the original name, tells their
    // files apart.
    std::string file = name.empty() ? "loop" : name;
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return (fs::path(folder) / (file + ".pcm")).string();
}

std::unique_ptr<TurnReader> TurnReader::Open(const std::string& path, const TurnKey& key) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        DebugLog("synth cache: no " + path + " yet; the loop is synthesised and kept there");
        return nullptr;
    }
    const std::string problem = Problem(f, key);
    if (!problem.empty()) {
        std::fclose(f);
        DebugLog("synth cache: " + path + " refused (" + problem + "); the loop is synthesised and kept again");
        return nullptr;
    }
    DebugLog("synth cache: the loop is read from " + path);
    // The reader takes over the open file, already positioned at the first frame by Problem, and
    // closes it when destroyed.
    return std::unique_ptr<TurnReader>(new TurnReader(f, key));
}

TurnReader::~TurnReader() { std::fclose(file_); }

bool TurnReader::Read(int16_t* out, std::size_t frames) {
    // A read may not cross the end of the turn. With 1000 frames and position 900, asking for 200
    // fails without reading, while asking for 100 succeeds and wraps to the start.
    if (static_cast<std::int64_t>(frames) > key_.frames - position_) return false;
    const std::size_t samples = frames * static_cast<std::size_t>(key_.channels);
    if (std::fread(out, sizeof(int16_t), samples, file_) != samples) return false;
    position_ += static_cast<std::int64_t>(frames);
    if (position_ == key_.frames) {
        // Back to the first frame, just past the header, so the next Read begins the turn again.
        position_ = 0;
        if (std::fseek(file_, static_cast<long>(HEADER), SEEK_SET) != 0) return false;
    }
    return true;
}

std::unique_ptr<TurnWriter> TurnWriter::Begin(const std::string& path, const TurnKey& key) {
    static std::atomic<unsigned> count{0};
    const fs::path target(path);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        DebugLog("synth cache: cannot make " + target.parent_path().string() + " (" + ec.message() + "); no cache");
        return nullptr;
    }
    RemoveStaleTemps(target);
    // The process id separates running programs and the counter separates writers within one, so
    // no two live writers share a temporary file. It lies beside the target, which lets Commit
    // rename it rather than copy.
    const std::string temp = path + "." + std::to_string(getpid()) + "-" + std::to_string(count++) + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        DebugLog("synth cache: cannot write in " + target.parent_path().string() + " (" + std::strerror(errno) + "); no cache");
        return nullptr;
    }
    // Room for the header, written last: until then the file is no turn file at all.
    unsigned char blank[HEADER] = {};
    if (std::fwrite(blank, 1, HEADER, f) != HEADER) {
        std::fclose(f);
        fs::remove(temp, ec);
        return nullptr;
    }
    return std::unique_ptr<TurnWriter>(new TurnWriter(f, path, temp, key));
}

TurnWriter::~TurnWriter() { Abandon(); }

// Can be called repeatedly: a null file_ means the writer is finished, whether abandoned or
// committed, and there is nothing left to remove.
void TurnWriter::Abandon() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    fs::remove(temp_, ec);
}

bool TurnWriter::Append(const int16_t* samples, std::size_t frames) {
    if (!file_) return false;
    const std::size_t n = frames * static_cast<std::size_t>(key_.channels);
    // Too many frames or a short write ends the whole attempt; later Append and Commit calls then
    // return false.
    if (written_ + static_cast<std::int64_t>(frames) > key_.frames || std::fwrite(samples, sizeof(int16_t), n, file_) != n) {
        Abandon();
        return false;
    }
    // Covers the samples only, in the order written, as Problem sums them again from the byte
    // after the header.
    checksum_ = Fnv(checksum_, samples, n * sizeof(int16_t));
    written_ += static_cast<std::int64_t>(frames);
    return true;
}

bool TurnWriter::Commit() {
    // Only a complete turn is kept: 999 of 1000 frames are thrown away.
    if (!file_ || written_ != key_.frames) {
        Abandon();
        return false;
    }
    Header h;
    h.version = SYNTH_VERSION;
    h.rate = static_cast<std::uint32_t>(AudioClip::SAMPLE_RATE);
    h.channels = static_cast<std::uint32_t>(key_.channels);
    h.frames = static_cast<std::uint64_t>(key_.frames);
    h.score = key_.score;
    h.checksum = checksum_;
    unsigned char raw[HEADER];
    h.Encode(raw);
    const bool written = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(raw, 1, HEADER, file_) == HEADER;
    // Buffered data may reach the disk only at the close, so its result counts as much as that of
    // the writes.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code ec;
    // The rename replaces an older file in one step, so whoever opens the path finds either the
    // old turn or the complete new one.
    if (written && closed) fs::rename(temp_, path_, ec);
    if (!written || !closed || ec) {
        DebugLog("synth cache: cannot put " + path_ + " in place" + (ec ? " (" + ec.message() + ")" : std::string()));
        fs::remove(temp_, ec);
        return false;
    }
    DebugLog("synth cache: kept a turn of " + std::to_string(key_.frames) + " frames in " + path_);
    return true;
}

}  // namespace engine::synth
