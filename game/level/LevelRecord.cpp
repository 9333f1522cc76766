/*
 * Turns a level's JSON text into an Attacks value, or throws a LevelRecordError that names the
 * file and, for a bad field, the field. LoadAttacks finds and reads the file, then passes the text
 * to ParseAttacks, which checks size and nesting before parsing and reads fields through Reader.
 * An absent or null field leaves its target untouched, so the defaults in Attacks apply. Checks
 * that compare fields run after those fields are read. The first problem ends the parse, so a
 * caller never receives a partly filled record.
 */
#include "game/level/LevelRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"
#include "game/bosses/BossRecord.h"
#include "game/chain/TemplateNames.h"
#include "game/level/WaveList.h"

using nlohmann::json;

namespace {

// A record is a small hand-written file; anything larger is not one.
constexpr size_t kMaxRecordBytes = 1 << 20;
// Lists and objects nest three deep in a record; far deeper nesting is refused before parsing.
constexpr int kMaxNesting = 16;
// World coordinates: the screen is 7.2 × 12.8 around the origin.
constexpr double kMaxCoordinate = 100;
// Waves, balls in a wave, nodes of a path: far above any level, far below what exhausts memory.
constexpr long long kMaxCount = 1000;
constexpr size_t kMaxNodes = 10000;
// Counted in bytes of the dumped text. Parser messages are allowed four times as much.
constexpr size_t kMaxShown = 60;

// A value as a message shows it: scalars as written, cut to a few dozen characters; lists and
// objects by their size, so a message never copies (or recurses into) a large value.
std::string Shown(const json& v) {
    // A list of up to four scalars is shown in full, so a bad point such as [1, "a"] appears as
    // written, while a longer or nested list is only counted.
    if (v.is_array()) {
        bool flat = v.size() <= 4;
        for (const json& e : v) flat = flat && e.is_primitive();
        if (!flat) return "a list of " + std::to_string(v.size()) + " items";
    } else if (v.is_object()) {
        return "an object of " + std::to_string(v.size()) + " fields";
    }
    std::string s = v.dump();
    if (s.size() > kMaxShown) s = s.substr(0, kMaxShown) + "...";
    return s;
}

// Formats limits for messages without trailing zeros: 100 gives "100", where std::to_string would
// give "100.000000".
std::string Number(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

// The deepest nesting of lists and objects in a JSON text, outside strings.
int NestingDepth(const std::string& text) {
    // Works on raw text that may not be valid JSON. It only counts brackets, and leaves unbalanced
    // ones for the parser to reject.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The depth is raised before the comparison, so the innermost bracket counts:
            // {"a":[[1]]} gives 3.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Checks and converts single values, holding only the file name for its messages. In its methods,
// key is what is looked up in the object and field is the label shown to the reader; they differ
// for nested values, such as "music" and "theme.music".
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Never returns, so code after a call can rely on the check having passed, and a function such
    // as ReadShooterType may end with it.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw LevelRecordError(file_ + ": field \"" + field + "\": " + what);
    }

    const json* Find(const json& obj, const char* key) const {
        auto it = obj.find(key);
        // Null counts as absent, so writing null is the same as leaving the field out. The
        // returned pointer refers into obj and lasts only as long as that value does.
        if (it == obj.end() || it->is_null()) return nullptr;
        return &*it;
    }

    void Int(const json& obj, const char* key, const std::string& field, int& out, long long lo, long long hi) const {
        if (const json* v = Find(obj, key)) {
            // Judges the JSON kind, not the value: 3 is accepted, but 3.0 is a floating-point
            // number and is refused.
            if (!v->is_number_integer()) Fail(field, "must be a whole number, not " + Shown(*v));
            // Compared in the library's own kind: an unsigned value above the signed range would
            // wrap when read as signed.
            bool inRange;
            if (v->is_number_unsigned()) {
                const unsigned long long u = v->get<unsigned long long>();
                // A lower limit of 0 or less holds for any unsigned value and is not cast, since a
                // negative one would become huge. The upper limit is cast unconditionally, so hi
                // must not be negative.
                inRange = u <= static_cast<unsigned long long>(hi) && (lo <= 0 || u >= static_cast<unsigned long long>(lo));
            } else {
                const long long n = v->get<long long>();
                inRange = n >= lo && n <= hi;
            }
            if (!inRange)
                Fail(field, "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + Shown(*v));
            // The narrowing keeps the value because the limits passed by the callers fit an int;
            // the largest is 1000000000.
            out = static_cast<int>(v->get<long long>());
        }
    }
    /// A finite number from lo to hi (above lo only, when `aboveLo`).
    void Float(const json& obj, const char* key, const std::string& field, float& out, double lo, double hi,
               bool aboveLo = false) const {
        if (const json* v = Find(obj, key)) {
            if (!v->is_number()) Fail(field, "must be a number, not " + Shown(*v));
            const double d = v->get<double>();
            // With aboveLo the lower limit itself is refused: a speed of 0 fails, while a delay of
            // 0 passes.
            if (!std::isfinite(d) || d > hi || d < lo || (aboveLo && d <= lo))
                Fail(field, std::string("must be ") + (aboveLo ? "above " : "from ") + Number(lo) + (aboveLo ? " and at most " : " to ") +
                                Number(hi) + ", not " + Shown(*v));
            out = static_cast<float>(d);
        }
    }
    void String(const json& obj, const char* key, const std::string& field, std::string& out) const {
        if (const json* v = Find(obj, key)) {
            if (!v->is_string()) Fail(field, "must be a string, not " + Shown(*v));
            out = v->get<std::string>();
        }
    }
    engine::Vector3 Point(const json& v, const std::string& field) const {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            Fail(field, "must be a point [x, y] or [x, y, z], not " + Shown(v));
        // A point with two coordinates keeps 0 for z, so [1, 2] becomes (1, 2, 0). A given z must
        // meet the same limit as x and y.
        float c[3] = {0, 0, 0};
        for (size_t k = 0; k < v.size(); ++k) {
            if (!v[k].is_number()) Fail(field, "coordinates must be numbers, not " + Shown(v));
            const double d = v[k].get<double>();
            if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate)
                Fail(field, "coordinates must lie from -" + Number(kMaxCoordinate) + " to " + Number(kMaxCoordinate) +
                                " (the screen is 7.2 x 12.8 around the origin), not " + Shown(v));
            c[k] = static_cast<float>(d);
        }
        return {c[0], c[1], c[2]};
    }

private:
    std::string file_;
};

// Accepts the exact, case-sensitive names or the enum's numbers. An unknown name, a number out of
// range and a value of another kind all end in the same message.
ShooterKinds::Type ReadShooterType(const Reader& r, const json& v) {
    using T = ShooterKinds::Type;
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s == "Rotate") return T::Rotate;
        if (s == "Up") return T::Up;
        if (s == "Down") return T::Down;
    } else if (v.is_number_integer()) {
        long long n = v.get<long long>();
        // The number is cast straight to the enum, so existing records depend on the enum's values
        // 0 to 2 keeping their meaning.
        if (n >= 0 && n <= 2) return static_cast<T>(n);
    }
    r.Fail("shooterType", "must be \"Rotate\", \"Up\" or \"Down\" (or 0, 1, 2), not " + Shown(v));
}

void CheckTemplate(const Reader& r, const char* field, const std::string& name, const std::string_view* first,
                   const std::string_view* last) {
    // The names form a half-open range from first to last. An empty name passes, because the field
    // may be left out.
    if (name.empty() || std::find(first, last, name) != last) return;
    std::string known;
    for (const std::string_view* n = first; n != last; ++n) known += (known.empty() ? "\"" : ", \"") + std::string(*n) + "\"";
    r.Fail(field, "names no template: give one of " + known + ", not " + Shown(json(name)));
}

}  // namespace

// Gives the name without its extension, as in "Level_12"; LoadAttacks adds ".json".
std::string LevelRecordName(int level) { return "Level_" + std::to_string(level); }

Attacks ParseAttacks(const std::string& text, const std::string& fileName) {
    // Checked here as well as in LoadAttacks, because this function can be given text that did not
    // come through there.
    if (text.size() > kMaxRecordBytes)
        throw LevelRecordError(fileName + ": is " + std::to_string(text.size()) + " bytes; a level record is at most " +
                               std::to_string(kMaxRecordBytes));
    if (NestingDepth(text) > kMaxNesting)
        throw LevelRecordError(fileName + ": nests lists or objects more than " + std::to_string(kMaxNesting) + " deep");
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers no double holds (1e999).
        std::string why = e.what();
        // Cuts the parser's explanation at 240 bytes.
        if (why.size() > 4 * kMaxShown) why = why.substr(0, 4 * kMaxShown) + "...";
        throw LevelRecordError(fileName + ": not valid JSON: " + why);
    }
    Reader r(fileName);
    if (!root.is_object()) throw LevelRecordError(fileName + ": the record must be a JSON object");

    Attacks a;
    // A chain faster than this crosses the screen in under a second.
    r.Float(root, "speed", "speed", a.speed, 0, 10, true);
    // The limit of 2 matches the loop over pathNodes below, which reads at most two lists; raising
    // one means raising the other.
    r.Int(root, "numPaths", "numPaths", a.numPaths, 1, 2);
    r.Int(root, "maxSameBalls", "maxSameBalls", a.maxSameBalls, 1, kMaxCount);
    r.Int(root, "sameBallCoef", "sameBallCoef", a.sameBallCoef, 0, 1000000);
    r.Int(root, "colorBall", "colorBall", a.colorBall, 1, 6);
    r.Int(root, "score", "score", a.score, 1, 1000000000);
    r.String(root, "quad", "quad", a.quad);
    r.String(root, "paths", "paths", a.paths);
    CheckTemplate(r, "quad", a.quad, TemplateNames::QUADS.data(), TemplateNames::QUADS.data() + TemplateNames::QUADS.size());
    // The single path holder name is passed as a range of one element, from its address to one
    // past it.
    CheckTemplate(r, "paths", a.paths, &TemplateNames::PATH_HOLDER, &TemplateNames::PATH_HOLDER + 1);
    if (const json* v = r.Find(root, "shooterType")) a.shooterType = ReadShooterType(r, *v);
    if (const json* v = r.Find(root, "cannonPosition")) a.cannonPosition = r.Point(*v, "cannonPosition");
    if (const json* v = r.Find(root, "rubyPickup")) a.rubyPickup = r.Point(*v, "rubyPickup");


    if (const json* v = r.Find(root, "theme")) {
        if (!v->is_object()) r.Fail("theme", "must be an object, not " + v->dump());
        r.String(*v, "music", "theme.music", a.music);
        // An empty name passes, so a theme without music is accepted.
        if (!a.music.empty() && a.music != "Main1" && a.music != "Main2" && a.music != "Main3")
            r.Fail("theme.music", "must be \"Main1\", \"Main2\" or \"Main3\", not \"" + a.music + "\"");
    }

    if (const json* v = r.Find(root, "itemConfig")) {
        if (!v->is_object()) r.Fail("itemConfig", "must be an object, not " + Shown(*v));
        r.Int(*v, "maxItems", "itemConfig.maxItems", a.itemConfig.maxItems, 0, kMaxCount);
        r.Float(*v, "randomCoef", "itemConfig.randomCoef", a.itemConfig.randomCoef, -1000, 1000);
        r.Int(*v, "minExplodeBalls", "itemConfig.minExplodeBalls", a.itemConfig.minExplodeBalls, 0, kMaxCount);
        r.Float(*v, "gapTime", "itemConfig.gapTime", a.itemConfig.gapTime, 0, 3600);
    }

    if (const json* v = r.Find(root, "attacks")) {
        if (!v->is_array()) r.Fail("attacks", "must be a list of waves, not " + Shown(*v));
        if (v->size() > static_cast<size_t>(kMaxCount))
            r.Fail("attacks", "has " + std::to_string(v->size()) + " waves; at most " + std::to_string(kMaxCount));
        for (size_t w = 0; w < v->size(); ++w) {
            const json& wave = (*v)[w];
            // Fail puts quotes around the field, so this label closes and reopens them. For the
            // second wave's delay the message reads: field "attacks", wave 2, "delay". Waves are
            // numbered from 1 here.
            const std::string at = "attacks\", wave " + std::to_string(w + 1) + ", \"";
            if (!wave.is_object()) r.Fail("attacks", "wave " + std::to_string(w + 1) + " must be an object");
            Attack k;
            r.String(wave, "listBalls", at + "listBalls", k.listBalls);
            r.Int(wave, "ballFrom", at + "ballFrom", k.ballFrom, 0, kMaxCount);
            r.Int(wave, "ballTo", at + "ballTo", k.ballTo, 0, kMaxCount);
            r.Float(wave, "delay", at + "delay", k.delay, 0, 3600);
            r.Int(wave, "numHidden", at + "numHidden", k.numHidden, 0, kMaxCount);
            r.Int(wave, "numBlack", at + "numBlack", k.numBlack, 0, kMaxCount);
            r.Int(wave, "numGhost", at + "numGhost", k.numGhost, 0, kMaxCount);
            // A wave takes one of two forms. Without listBalls it is random and needs 1 <=
            // ballFrom <= ballTo; the default or given values are tested here, since Int checks
            // only fields that are present. With listBalls, the two are not compared with each
            // other.
            if (k.listBalls.empty()) {
                if (k.ballFrom < 1) r.Fail(at + "ballFrom", "a random wave needs ballFrom 1 or more, not " + std::to_string(k.ballFrom));
                if (k.ballFrom > k.ballTo)
                    r.Fail(at + "ballFrom", "is above ballTo (" + std::to_string(k.ballFrom) + " > " + std::to_string(k.ballTo) + ")");
            } else {
                try {
                    // The parsed list serves only to check the words and count the balls; the
                    // record keeps the text. A list error is rethrown below with the wave's label,
                    // so the message says which wave is wrong.
                    if (ParseWaveList(k.listBalls).size() > static_cast<size_t>(kMaxCount))
                        r.Fail(at + "listBalls", "lists more than " + std::to_string(kMaxCount) + " balls");
                } catch (const WaveListError& e) {
                    r.Fail(at + "listBalls", e.what());
                }
            }
            a.attacks.push_back(std::move(k));
        }
    }
    // Stands outside the block above so that a missing field, a null and an empty list all get
    // this message.
    if (a.attacks.empty()) r.Fail("attacks", "has no wave: a level needs at least one");

    const json* nodes = r.Find(root, "pathNodes");
    if (!nodes) r.Fail("pathNodes", "is missing: give one list of nodes per path");
    if (!nodes->is_array()) r.Fail("pathNodes", "must be a list of node lists, not " + Shown(*nodes));
    // More lists than numPaths are allowed, fewer are not. numPaths has already been checked or
    // defaulted by now.
    if (static_cast<int>(nodes->size()) < a.numPaths)
        r.Fail("pathNodes", "has " + std::to_string(nodes->size()) + " paths but numPaths is " + std::to_string(a.numPaths));
    // Up to two lists are checked and kept even when numPaths is 1. A third or later list is
    // neither checked nor kept.
    for (size_t p = 0; p < nodes->size() && p < 2; ++p) {
        const json& list = (*nodes)[p];
        // Uses the same quoting as the wave labels: field "pathNodes", path 1, "nodes".
        const std::string field = "pathNodes\", path " + std::to_string(p + 1) + ", \"nodes";
        if (!list.is_array()) r.Fail(field, "must be a list of points, not " + Shown(list));
        if (list.size() < 2)
            r.Fail(field, "has " + std::string(list.empty() ? "no node" : "one node") +
                              "; a path needs at least two, its entry and its end hole");
        if (list.size() > kMaxNodes) r.Fail(field, "has more than " + std::to_string(kMaxNodes) + " nodes");
        std::vector<engine::Vector3> pts;
        for (const json& n : list) pts.push_back(r.Point(n, field));
        bool apart = false;
        // One node that differs from the first is enough: [0,0], [0,0], [0,1] passes, while [0,0],
        // [0,0] does not. Repeated neighbours are therefore not refused.
        for (const engine::Vector3& q : pts) apart = apart || !(q == pts.front());
        if (!apart) r.Fail(field, "has all its nodes on one point; a path needs length");
        a.pathNodes.push_back(std::move(pts));
    }
    // Runs on the whole record before the two sections are copied. They are kept as raw JSON, so
    // later readers must still look into their structure themselves.
    CheckBossSections(root, fileName);
    // Looks the section up directly instead of through Find, so an explicit null is copied as
    // null.
    if (auto b = root.find("boss"); b != root.end()) a.boss = *b;
    if (auto h = root.find("hazards"); h != root.end()) a.hazards = *h;
    return a;
}

Attacks LoadAttacks(int level) {
    const std::string name = LevelRecordName(level) + ".json";
    const std::string path = engine::DataPath("levels/" + name);
    std::error_code ec;
    // With the error code, a file system failure yields false instead of an exception, so it is
    // reported as a missing record.
    if (!std::filesystem::is_regular_file(path, ec))
        throw LevelRecordError(name + ": no such level record (looked for " + path + ")");
    // On failure file_size returns the largest possible value, which also exceeds the limit, so ec
    // must be tested after the call. When the size cannot be read, the check is passed over and
    // the read below decides.
    if (std::filesystem::file_size(path, ec) > kMaxRecordBytes && !ec)
        throw LevelRecordError(name + ": is larger than a level record can be (" + std::to_string(kMaxRecordBytes) +
                               " bytes)");
    std::string text;
    try {
        text = engine::ReadTextFile(path);
    } catch (const std::exception& e) {
        // Read failures are rethrown as LevelRecordError, so callers handle one kind of error for
        // missing, unreadable and malformed records.
        throw LevelRecordError(name + ": cannot be read: " + e.what());
    }
    // Passes the short file name, not the full path, so messages about fields begin with a name
    // such as Level_12.json.
    return ParseAttacks(text, name);
}
