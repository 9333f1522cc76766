#include "game/level/LevelRecord.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"
#include "game/bosses/BossRecord.h"
#include "game/level/WaveList.h"

using nlohmann::json;

namespace {

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw LevelRecordError(file_ + ": field \"" + field + "\": " + what);
    }

    const json* Find(const json& obj, const char* key) const {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return nullptr;
        return &*it;
    }

    void Int(const json& obj, const char* key, const std::string& field, int& out) const {
        if (const json* v = Find(obj, key)) {
            if (!v->is_number_integer()) Fail(field, "must be a whole number, not " + v->dump());
            long long n = v->get<long long>();
            if (n < -1000000000LL || n > 1000000000LL) Fail(field, "is out of range: " + v->dump());
            out = static_cast<int>(n);
        }
    }
    void Float(const json& obj, const char* key, const std::string& field, float& out) const {
        if (const json* v = Find(obj, key)) {
            if (!v->is_number()) Fail(field, "must be a number, not " + v->dump());
            out = v->get<float>();
        }
    }
    void String(const json& obj, const char* key, const std::string& field, std::string& out) const {
        if (const json* v = Find(obj, key)) {
            if (!v->is_string()) Fail(field, "must be a string, not " + v->dump());
            out = v->get<std::string>();
        }
    }
    engine::Vector3 Point(const json& v, const std::string& field) const {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            Fail(field, "must be a point [x, y] or [x, y, z], not " + v.dump());
        float c[3] = {0, 0, 0};
        for (size_t k = 0; k < v.size(); ++k) {
            if (!v[k].is_number()) Fail(field, "coordinates must be numbers, not " + v.dump());
            c[k] = v[k].get<float>();
        }
        return {c[0], c[1], c[2]};
    }

private:
    std::string file_;
};

ShooterKinds::Type ReadShooterType(const Reader& r, const json& v) {
    using T = ShooterKinds::Type;
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s == "Rotate") return T::Rotate;
        if (s == "Up") return T::Up;
        if (s == "Down") return T::Down;
    } else if (v.is_number_integer()) {
        long long n = v.get<long long>();
        if (n >= 0 && n <= 2) return static_cast<T>(n);
    }
    r.Fail("shooterType", "must be \"Rotate\", \"Up\" or \"Down\" (or 0, 1, 2), not " + v.dump());
}

}  // namespace

std::string LevelRecordName(int level) { return "Level_" + std::to_string(level); }

Attacks ParseAttacks(const std::string& text, const std::string& fileName) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw LevelRecordError(fileName + ": not valid JSON: " + e.what());
    }
    Reader r(fileName);
    if (!root.is_object()) throw LevelRecordError(fileName + ": the record must be a JSON object");

    Attacks a;
    r.Float(root, "speed", "speed", a.speed);
    r.Int(root, "numPaths", "numPaths", a.numPaths);
    r.Int(root, "maxSameBalls", "maxSameBalls", a.maxSameBalls);
    r.Int(root, "sameBallCoef", "sameBallCoef", a.sameBallCoef);
    r.Int(root, "colorBall", "colorBall", a.colorBall);
    r.Int(root, "score", "score", a.score);
    r.String(root, "quad", "quad", a.quad);
    r.String(root, "paths", "paths", a.paths);
    if (const json* v = r.Find(root, "shooterType")) a.shooterType = ReadShooterType(r, *v);
    if (const json* v = r.Find(root, "cannonPosition")) a.cannonPosition = r.Point(*v, "cannonPosition");
    if (const json* v = r.Find(root, "rubyPickup")) a.rubyPickup = r.Point(*v, "rubyPickup");

    if (a.numPaths < 1 || a.numPaths > 2) r.Fail("numPaths", "must be 1 or 2, not " + std::to_string(a.numPaths));
    if (a.colorBall < 1 || a.colorBall > 6) r.Fail("colorBall", "must be from 1 to 6, not " + std::to_string(a.colorBall));
    if (a.maxSameBalls < 1) r.Fail("maxSameBalls", "must be 1 or more");
    if (a.sameBallCoef < 0) r.Fail("sameBallCoef", "must not be negative");

    if (const json* v = r.Find(root, "theme")) {
        if (!v->is_object()) r.Fail("theme", "must be an object, not " + v->dump());
        r.String(*v, "music", "theme.music", a.music);
        if (!a.music.empty() && a.music != "Main1" && a.music != "Main2" && a.music != "Main3")
            r.Fail("theme.music", "must be \"Main1\", \"Main2\" or \"Main3\", not \"" + a.music + "\"");
    }

    if (const json* v = r.Find(root, "itemConfig")) {
        if (!v->is_object()) r.Fail("itemConfig", "must be an object, not " + v->dump());
        r.Int(*v, "maxItems", "itemConfig.maxItems", a.itemConfig.maxItems);
        r.Float(*v, "randomCoef", "itemConfig.randomCoef", a.itemConfig.randomCoef);
        r.Int(*v, "minExplodeBalls", "itemConfig.minExplodeBalls", a.itemConfig.minExplodeBalls);
        r.Float(*v, "gapTime", "itemConfig.gapTime", a.itemConfig.gapTime);
    }

    if (const json* v = r.Find(root, "attacks")) {
        if (!v->is_array()) r.Fail("attacks", "must be a list of waves, not " + v->dump());
        for (size_t w = 0; w < v->size(); ++w) {
            const json& wave = (*v)[w];
            const std::string at = "attacks\", wave " + std::to_string(w + 1) + ", \"";
            if (!wave.is_object()) r.Fail("attacks", "wave " + std::to_string(w + 1) + " must be an object");
            Attack k;
            r.String(wave, "listBalls", at + "listBalls", k.listBalls);
            r.Int(wave, "ballFrom", at + "ballFrom", k.ballFrom);
            r.Int(wave, "ballTo", at + "ballTo", k.ballTo);
            r.Float(wave, "delay", at + "delay", k.delay);
            r.Int(wave, "numHidden", at + "numHidden", k.numHidden);
            r.Int(wave, "numBlack", at + "numBlack", k.numBlack);
            r.Int(wave, "numGhost", at + "numGhost", k.numGhost);
            if (k.listBalls.empty()) {
                if (k.ballFrom < 1) r.Fail(at + "ballFrom", "a random wave needs ballFrom 1 or more, not " + std::to_string(k.ballFrom));
                if (k.ballFrom > k.ballTo)
                    r.Fail(at + "ballFrom", "is above ballTo (" + std::to_string(k.ballFrom) + " > " + std::to_string(k.ballTo) + ")");
                if (k.numHidden < 0 || k.numBlack < 0 || k.numGhost < 0)
                    r.Fail(at + "numHidden", "counts of hidden, black and ghost balls must not be negative");
            } else {
                try {
                    ParseWaveList(k.listBalls);
                } catch (const WaveListError& e) {
                    r.Fail(at + "listBalls", e.what());
                }
            }
            a.attacks.push_back(std::move(k));
        }
    }

    const json* nodes = r.Find(root, "pathNodes");
    if (!nodes) r.Fail("pathNodes", "is missing: give one list of nodes per path");
    if (!nodes->is_array()) r.Fail("pathNodes", "must be a list of node lists, not " + nodes->dump());
    if (static_cast<int>(nodes->size()) < a.numPaths)
        r.Fail("pathNodes", "has " + std::to_string(nodes->size()) + " paths but numPaths is " + std::to_string(a.numPaths));
    for (size_t p = 0; p < nodes->size() && p < 2; ++p) {
        const json& list = (*nodes)[p];
        const std::string field = "pathNodes\", path " + std::to_string(p + 1) + ", \"nodes";
        if (!list.is_array()) r.Fail(field, "must be a list of points, not " + list.dump());
        if (list.empty()) r.Fail(field, "has no node; a path needs at least one");
        std::vector<engine::Vector3> pts;
        for (const json& n : list) pts.push_back(r.Point(n, field));
        a.pathNodes.push_back(std::move(pts));
    }
    CheckBossSections(root, fileName);
    if (auto b = root.find("boss"); b != root.end()) a.boss = *b;
    if (auto h = root.find("hazards"); h != root.end()) a.hazards = *h;
    return a;
}

Attacks LoadAttacks(int level) {
    const std::string name = LevelRecordName(level) + ".json";
    const std::string path = engine::DataPath("levels/" + name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw LevelRecordError(name + ": no such level record (looked for " + path + ")");
    std::string text;
    try {
        text = engine::ReadTextFile(path);
    } catch (const std::exception& e) {
        throw LevelRecordError(name + ": cannot be read: " + e.what());
    }
    return ParseAttacks(text, name);
}
