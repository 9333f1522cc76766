/*
 * Fills a PlaySceneData from a JSON file, starting from the defaults and overwriting just the
 * fields the file holds. Load parses the text, then asks a Reader for one field after another; the
 * Reader skips an absent key and throws on a value of the wrong kind, with the file and field in
 * the message. Default keeps one shared copy for the whole run and falls back to the built-in
 * values when its file cannot be opened.
 */
#include "game/level/PlaySceneData.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"
#include "game/items/ItemTemplates.h"

using nlohmann::json;

namespace {

// Keeps a reference to the parsed tree, so it must not outlive the root it was made from; in Load
// both are locals of the same call.
struct Reader {
    std::string file;
    const json& root;

    // Returns a pointer into the tree, or null when the key is absent. A section that is not an
    // object counts as absent too, so "camera": 5 keeps the default size. A key set to null is
    // present, and the typed readers refuse it.
    const json* At(const char* a, const char* b = nullptr) const {
        if (!root.contains(a)) return nullptr;
        const json* v = &root[a];
        if (b) {
            if (!v->is_object() || !v->contains(b)) return nullptr;
            v = &(*v)[b];
        }
        return v;
    }
    // Joins the names with a dot, as in field "camera.orthographicSize" must be a number. It never
    // returns, so callers read the value straight after their check.
    [[noreturn]] void Fail(const char* a, const char* b, const char* what) const {
        throw std::runtime_error(file + ": field \"" + a + (b ? std::string(".") + b : "") + "\" " + what);
    }
    void Num(float& out, const char* a, const char* b = nullptr) const {
        if (const json* v = At(a, b)) {
            if (!v->is_number()) Fail(a, b, "must be a number");
            out = v->get<float>();
        }
    }
    void Int(int& out, const char* a, const char* b = nullptr) const {
        if (const json* v = At(a, b)) {
            // A number written with a decimal point is refused even when it is whole: 6 passes,
            // 6.0 does not.
            if (!v->is_number_integer()) Fail(a, b, "must be a whole number");
            out = v->get<int>();
        }
    }
    engine::Vector3 Point(const json& v, const char* a, const char* b) const {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) Fail(a, b, "must be a list of 2 or 3 numbers");
        for (const auto& x : v)
            if (!x.is_number()) Fail(a, b, "must be a list of 2 or 3 numbers");
        // A missing third number becomes 0, not the field's default: a score position of [0.35, 6]
        // ends at z = 0, although the default has -3.
        return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
    }
    void Vec(engine::Vector3& out, const char* a, const char* b = nullptr) const {
        if (const json* v = At(a, b)) out = Point(*v, a, b);
    }
    template <class T>
    void List(std::vector<T>& out, const char* a, const char* b = nullptr) const {
        if (const json* v = At(a, b)) {
            if (!v->is_array()) Fail(a, b, "must be a list of numbers");
            // The file's list replaces the default instead of adding to it, and an empty list
            // leaves the field empty.
            out.clear();
            for (const auto& x : *v) {
                if (!x.is_number()) Fail(a, b, "must be a list of numbers");
                out.push_back(x.get<T>());
            }
        }
    }
};

}  // namespace

PlaySceneData PlaySceneData::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be opened");
    // With exceptions switched off, bad syntax gives a discarded value, which the next line
    // reports in the same form as the other errors.
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw std::runtime_error(path + ": is not a JSON object");
    // Each default stands until its key is found. Only the keys named below are looked up, so a
    // misspelt one in the file changes nothing and raises no error.
    PlaySceneData d;
    Reader r{path, root};
    r.Num(d.orthographicSize, "camera", "orthographicSize");
    r.Vec(d.cannonBase, "cannon", "base");
    if (const json* s = r.At("cannon", "slots")) {
        // The count must match the fixed array of two in PlaySceneData, which has room for no
        // more.
        if (!s->is_array() || s->size() != 2) r.Fail("cannon", "slots", "must hold exactly two points");
        d.slots[0] = r.Point((*s)[0], "cannon", "slots");
        d.slots[1] = r.Point((*s)[1], "cannon", "slots");
    }
    r.Num(d.touchRadius, "cannon", "touchRadius");
    r.Num(d.barrelLength, "cannon", "barrelLength");
    r.Num(d.baseSize, "cannon", "baseSize");
    r.List(d.levelCannon, "levelCannon");
    r.Num(d.headerHeight, "header", "height");
    r.Num(d.footerHeight, "footer", "height");
    r.Vec(d.scorePosition, "score", "position");
    r.Num(d.scoreHeight, "score", "height");
    r.Vec(d.progressPosition, "progress", "position");
    r.Num(d.progressWidth, "progress", "width");
    r.Num(d.progressHeight, "progress", "height");
    r.Num(d.starSize, "progress", "starSize");
    r.List(d.targetsPercent, "progress", "targetsPercent");
    r.Vec(d.pausePosition, "pause", "position");
    r.Num(d.pauseSize, "pause", "size");
    r.Num(d.boosterY, "boosters", "y");
    r.Num(d.boosterSpacing, "boosters", "spacing");
    r.Num(d.boosterSize, "boosters", "size");
    r.Vec(d.scoreMoveTarget, "scoreMoveTarget");
    r.Vec(d.coinMoveTarget, "coinMoveTarget");
    r.Int(d.flightQuality, "scoreFlight", "quality");
    r.Num(d.flightGap, "scoreFlight", "gapTime");
    r.Num(d.flightSpeed, "scoreFlight", "speed");
    r.Num(d.sparkleSize, "scoreFlight", "sparkleSize");
    r.Num(d.bonusTextHeight, "bonusText", "height");
    r.Num(d.bonusTextRise, "bonusText", "rise");
    r.Vec(d.complimentPosition, "compliment", "position");
    r.Num(d.complimentWidth, "compliment", "width");
    r.Num(d.complimentHeight, "compliment", "height");
    r.Num(d.complimentShowTime, "compliment", "showTime");
    r.Vec(d.guidePosition, "guides", "position");
    r.Num(d.guideWidth, "guides", "width");
    r.Num(d.guideHeight, "guides", "height");
    r.Num(d.guideAutoHide, "guides", "autoHideAfterTime");
    r.Num(d.itemSize, "items", "size");
    r.Num(d.itemLife, "items", "life");
    if (const json* v = r.At("items", "kinds")) {
        // The level flow draws indices 0 to 5 of this list, so fewer than six names would leave a
        // draw without an item. Names beyond six are kept.
        if (!v->is_array() || v->size() < 6) r.Fail("items", "kinds", "must be a list of at least six item names");
        d.itemKinds.clear();
        for (const auto& x : *v) {
            if (!x.is_string()) r.Fail("items", "kinds", "must be a list of item names");
            const std::string name = x.get<std::string>();
            const auto& known = ItemKindNames();
            // Names are checked while loading, so a typo is reported with its field here and not
            // when an item is due to appear. The temporary message text lives until Fail has
            // copied it into the exception.
            if (std::find(known.begin(), known.end(), name) == known.end())
                r.Fail("items", "kinds", ("names an unknown item \"" + name + "\"").c_str());
            d.itemKinds.push_back(name);
        }
    }
    r.Num(d.boostersCenterX, "boosters", "centerX");
    r.Int(d.coinQuality, "coinStream", "quality");
    r.Num(d.coinGap, "coinStream", "gapTime");
    r.Num(d.coinSpeed, "coinStream", "speed");
    r.Num(d.coinSize, "coinStream", "size");
    r.Vec(d.rubyCounterPosition, "rubyCounter", "position");
    r.Num(d.rubyCounterWidth, "rubyCounter", "width");
    r.Num(d.rubyCounterHeight, "rubyCounter", "height");
    r.Num(d.rubySize, "rubyPickup", "size");
    r.Vec(d.meterPosition, "ultimate", "position");
    r.Num(d.meterSize, "ultimate", "size");
    // With the defaults, 40 exploded balls fill the meter without any combo, as 40 x 25 = 1000.
    r.Num(d.chargePerBall, "ultimate", "chargePerBall");
    r.Num(d.chargePerCombo, "ultimate", "chargePerCombo");
    return d;
}

// The file is read on the first call only, so later edits to it do not show until the program
// restarts. If Load throws, the static stays unset and the next call tries again, so every caller
// has to be ready for the exception.
const PlaySceneData& PlaySceneData::Default() {
    static const PlaySceneData data = [] {
        std::string path = engine::DataPath("scenes/play.json");
        // The probe separates a file that cannot be opened, which gives the defaults, from one
        // with bad content, which makes Load throw.
        std::ifstream probe(path);
        return probe ? Load(path) : PlaySceneData{};
    }();
    return data;
}
