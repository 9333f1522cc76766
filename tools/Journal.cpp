/*
 * Turns a level's input journal into JSON lines and back. JournalWriter appends a header line and
 * then frame and digest lines, while ReadJournal takes them in order and stops at the first one it
 * cannot use, noting how many bytes were good so that Continue can cut the file there and go on.
 * The small helpers come in pairs, one writing and one reading the same positional arrays, so a
 * change to one side needs the other and a new format number. JournalRefusal then compares the
 * header with this build's rules and level data before a replay.
 */
#include "tools/Journal.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/DataDir.h"
#include "engine/crypto/Crypto.h"
#include "game/level/GameRules.h"
#include "game/level/LevelRecord.h"

using nlohmann::json;
using Kind = engine::InputEvent::Kind;

namespace {

// These letters are part of the file format, and EventOf must know each of them. It refuses "?",
// the answer for a value outside the enum.
const char* KindCode(Kind k) {
    switch (k) {
        case Kind::PointerDown: return "d";
        case Kind::PointerMove: return "m";
        case Kind::PointerUp: return "u";
        case Kind::KeyPress: return "k";
        case Kind::KeyRelease: return "r";
    }
    return "?";
}

json ScreenJson(const JournalScreen& s) { return json::array({s.width, s.height, s.density}); }
JournalScreen ScreenOf(const json& j) {
    if (!j.is_array() || j.size() != 3) throw JournalError("a screen is [width, height, density]");
    return {j[0].get<int>(), j[1].get<int>(), j[2].get<float>()};
}

// Key events have two elements and pointer events three: ["k", 5] is a key press, ["d", 120.5,
// 300.0] a pointer going down at that point.
json EventJson(const engine::InputEvent& e) {
    if (e.kind == Kind::KeyPress || e.kind == Kind::KeyRelease)
        return json::array({KindCode(e.kind), static_cast<int>(e.key)});
    return json::array({KindCode(e.kind), e.at.x, e.at.y});
}

// Throws on anything EventJson would not write: JournalError for a wrong shape, kind or key, a
// JSON exception for a missing or mistyped element. ReadJournal treats both as the end of the
// journal.
engine::InputEvent EventOf(const json& j) {
    if (!j.is_array() || j.empty()) throw JournalError("an event is [kind, ...]");
    const std::string k = j[0].get<std::string>();
    engine::InputEvent e;
    if (k == "k" || k == "r") {
        e.kind = k == "k" ? Kind::KeyPress : Kind::KeyRelease;
        const int key = j.at(1).get<int>();
        // Checked before the cast, so only numbers from 0 to Key::Other, both included, become a
        // Key.
        if (key < 0 || key > static_cast<int>(engine::Key::Other)) throw JournalError("no such key");
        e.key = static_cast<engine::Key>(key);
        return e;
    }
    if (k == "d") e.kind = Kind::PointerDown;
    else if (k == "m") e.kind = Kind::PointerMove;
    else if (k == "u") e.kind = Kind::PointerUp;
    else throw JournalError("no such event kind: " + k);
    e.at = {j.at(1).get<float>(), j.at(2).get<float>()};
    return e;
}

// The letter keeps the stored type apart from the number's look, so an int 1 and a float 1 come
// back as the types they were. ValueOf undoes it.
json ValueJson(const engine::KeyValueStore::Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return json::array({"i", *i});
    if (auto* f = std::get_if<float>(&v)) return json::array({"f", *f});
    return json::array({"s", std::get<std::string>(v)});
}

engine::KeyValueStore::Value ValueOf(const json& j) {
    const std::string k = j.at(0).get<std::string>();
    if (k == "i") return j.at(1).get<int32_t>();
    if (k == "f") return j.at(1).get<float>();
    if (k == "s") return j.at(1).get<std::string>();
    throw JournalError("no such setting kind: " + k);
}

JournalHeader HeaderOf(const json& j) {
    JournalHeader h;
    h.format = j.at("journal").get<int>();
    // The format is checked before the other keys, so a journal of another format is refused by
    // its number and not for some key it lacks.
    if (h.format != JournalHeader::kFormat)
        throw JournalError("journal format " + std::to_string(h.format) + "; this build reads format " +
                           std::to_string(JournalHeader::kFormat));
    h.rules = j.at("rules").get<int>();
    h.level = j.at("level").get<int>();
    h.recordDigest = j.at("record").get<std::string>();
    h.seed = j.at("seed").get<uint64_t>();
    h.random = j.at("random").get<std::string>();
    const json& t = j.at("time");
    h.timeFrame = t.at(0).get<int64_t>();
    h.timeNow = t.at(1).get<double>();
    h.timeScale = t.at(2).get<float>();
    h.screen = ScreenOf(j.at("screen"));
    const json& p = j.at("pointer");
    h.pointer = {p.at(0).get<float>(), p.at(1).get<float>()};
    h.pointerHeld = p.at(2).get<bool>();
    for (const json& s : j.at("settings")) h.settings.emplace_back(s.at(0).get<std::string>(), ValueOf(s.at(1)));
    // Optional: a header without it leaves `carried` at its defaults.
    if (const auto c = j.find("carried"); c != j.end()) {
        h.carried.lastSphere = c->at(0).get<int>();
        h.carried.sameSpheres = c->at(1).get<int>();
        h.carried.overnomore = c->at(2).get<int>();
        h.carried.rubyFlag = c->at(3).get<bool>();
    }
    return h;
}

// The arrays carry no names, so their order is the contract with HeaderOf: time is frame, now,
// scale; pointer is x, y, held.
json HeaderJson(const JournalHeader& h) {
    json settings = json::array();
    for (const auto& [k, v] : h.settings) settings.push_back(json::array({k, ValueJson(v)}));
    return {{"journal", h.format},
            {"rules", h.rules},
            {"level", h.level},
            {"record", h.recordDigest},
            {"seed", h.seed},
            {"random", h.random},
            {"time", json::array({h.timeFrame, h.timeNow, h.timeScale})},
            {"screen", ScreenJson(h.screen)},
            {"pointer", json::array({h.pointer.x, h.pointer.y, h.pointerHeld})},
            {"settings", settings},
            {"carried", json::array({h.carried.lastSphere, h.carried.sameSpheres, h.carried.overnomore,
                                     h.carried.rubyFlag})}};
}

}  // namespace

// A bad first line throws, since nothing can be played without a header. A bad later line only
// ends the journal, and what came before it stays usable.
Journal ReadJournal(const std::string& file) {
    // Opened as binary so that the lengths added up below are true byte offsets in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw JournalError("cannot read the journal " + file);
    Journal j;
    std::string line;
    bool first = true;
    size_t offset = 0;
    while (std::getline(in, line)) {
        const bool whole = !in.eof();  // a last line without its newline may be cut short
        // The offset just past this line: a first line of 100 characters and its newline give 101.
        // It becomes `wholeBytes` only once the line has been accepted.
        const size_t next = offset + line.size() + (whole ? 1 : 0);
        // With exceptions turned off a broken line yields a discarded value, which the checks
        // below test for.
        json v = json::parse(line, nullptr, false);
        if (first) {
            if (v.is_discarded() || !v.is_object() || !v.contains("journal"))
                throw JournalError(file + " is not a game journal");
            try {
                j.header = HeaderOf(v);
            } catch (const JournalError& e) {
                throw JournalError(file + ": " + e.what());
            } catch (const json::exception& e) {
                throw JournalError(file + ": its header is damaged (" + std::string(e.what()) + ")");
            }
            first = false;
            offset = j.wholeBytes = next;
            continue;
        }
        // From the first line that does not read (a kill cut it short) the journal ends.
        if (v.is_discarded() || !v.is_object() || !whole) break;
        try {
            const int64_t f = v.at("f").get<int64_t>();
            // Frame numbers may repeat but not go back. A frame's input and its digest are
            // separate lines with the same number, such as input for 10 followed by the digest of
            // 10.
            if (f < j.lastFrame || f < 0) break;
            if (v.contains("d")) j.digests[f] = v["d"].get<std::string>();
            if (v.contains("e") || v.contains("s")) {
                JournalFrame& fr = j.frames[f];
                if (v.contains("s")) fr.screen = ScreenOf(v["s"]);
                if (v.contains("e"))
                    for (const json& e : v["e"]) fr.events.push_back(EventOf(e));
            }
            j.lastFrame = f;
        } catch (const std::exception&) {
            break;
        }
        // Reached only by lines read in full; each break above leaves both at the end of the last
        // good line, where Continue will cut.
        offset = j.wholeBytes = next;
    }
    if (first) throw JournalError(file + " is empty: not a game journal");
    return j;
}

// The digest covers the file's text as it stands, so even a change of spacing in the record makes
// older journals unplayable.
std::string LevelRecordDigest(int level) {
    const std::string path = engine::DataPath("levels/" + LevelRecordName(level) + ".json");
    std::string text;
    try {
        text = engine::ReadTextFile(path);
    } catch (const std::exception&) {
        return {};
    }
    return engine::crypto::Sha256Hex(text);
}

std::string JournalRefusal(const Journal& j) {
    if (j.header.rules != kGameRulesVersion)
        return "the journal was played under game rules " + std::to_string(j.header.rules) + "; this build plays rules " +
               std::to_string(kGameRulesVersion) + ", so it cannot be replayed";
    const std::string now = LevelRecordDigest(j.header.level);
    // Must come before the comparison: a journal recorded while the record was missing holds an
    // empty digest too, and the two would match.
    if (now.empty()) return "level " + std::to_string(j.header.level) + " of the journal is not in this game's data";
    if (now != j.header.recordDigest)
        return "level " + std::to_string(j.header.level) +
               "'s record has changed since the journal was played, so it cannot be replayed";
    return {};
}

// Closes the file in hand first, as a writer holds one at a time. An existing file of that name is
// emptied, and the header becomes its first line.
bool JournalWriter::Create(const std::string& file, const JournalHeader& h) {
    Close();
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) return false;
    path_ = file;
    Line(HeaderJson(h).dump());
    return true;
}

bool JournalWriter::Continue(const std::string& file, size_t wholeBytes) {
    Close();
    std::error_code ec;
    // The tail is cut before the file is opened for appending; otherwise the next line would be
    // joined to a half-written one and neither could be read. A missing file fails here and is not
    // created.
    std::filesystem::resize_file(file, wholeBytes, ec);
    if (ec) return false;
    file_ = std::fopen(file.c_str(), "ab");
    if (!file_) return false;
    path_ = file;
    return true;
}

// "s" and "e" are written only when there is something to say, and ReadJournal takes their absence
// as no change and no input.
void JournalWriter::Frame(int64_t frame, const JournalFrame& f) {
    json line = {{"f", frame}};
    if (f.screen) line["s"] = ScreenJson(*f.screen);
    if (!f.events.empty()) {
        json e = json::array();
        for (const engine::InputEvent& ev : f.events) e.push_back(EventJson(ev));
        line["e"] = e;
    }
    Line(line.dump());
}

void JournalWriter::Digest(int64_t frame, const std::string& digest) {
    Line(json{{"f", frame}, {"d", digest}}.dump());
}

void JournalWriter::Line(const std::string& text) {
    // Without an open file a line is dropped silently. JournalRecorder relies on this when it
    // sends the same line to two writers of which only one may be open.
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    // Hands the line to the system at once, so it outlives the program being killed.
    std::fflush(file_);
}

// May be called again when nothing is open. `path_` keeps the last file's name.
void JournalWriter::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}
