/*
 * Decorates the level road with a tinted backdrop and name per chapter, a badge beside each boss
 * level, and a closing sign above the last stop. AddMapScenery loads the level records first, then
 * lays everything out from the stopX and stopY callbacks, which take a level index from 0. Heights
 * are counted from the content's bottom and converted to its centre when placed. The art comes
 * from ArtBuilder under keys that name the quad or boss look, so levels with the same look ask for
 * the same picture.
 */
#include "ui/screens/MapScenery.h"

#include <cairo.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ArtBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bosses/art/BossArt.h"
#include "game/chain/art/ChainArt.h"
#include "game/level/LevelRecord.h"
#include "ui/screens/Widgets.h"

namespace {

using engine::ArtBuilder;

// Levels per chapter; the first level of each group picks the backdrop and name for the whole
// group.
constexpr int CHAPTER = 10;

// Drawn small and stretched over the chapter: a gradient and soft motes lose nothing by it, and
// ten chapters stay a few hundred kilobytes.
std::shared_ptr<engine::Sprite> Backdrop(const std::string& quad) {
    return ArtBuilder::Get("map:chapter:" + quad, 240, 480,
                           [quad](cairo_t* cr, double w, double h) { ChainArt::DrawBackground(cr, w, h, quad); });
}

std::shared_ptr<engine::Sprite> BossBadge(const std::string& look) {
    return ArtBuilder::Get("map:boss:" + look, 96, 96, [look](cairo_t* cr, double w, double h) {
        // A round plate, then the boss's body and calm face.
        cairo_arc(cr, w / 2, h / 2, w * 0.47, 0, 6.2832);
        cairo_set_source_rgba(cr, 0.15, 0.05, 0.1, 0.85);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 0.35, 0.3, 1);
        cairo_set_line_width(cr, w * 0.05);
        cairo_stroke(cr);
        cairo_save(cr);
        // A margin of 0.14 on each side leaves 0.72 of the plate for the boss, which centres it.
        cairo_translate(cr, w * 0.14, h * 0.14);
        BossArt::DrawBody(cr, w * 0.72, h * 0.72, look, 0);
        BossArt::DrawFace(cr, w * 0.72, h * 0.72, look, 0);
        cairo_restore(cr);
    });
}

std::shared_ptr<engine::Sprite> EndSign() {
    return ArtBuilder::Get("map:end", 420, 170, [](cairo_t* cr, double w, double h) {
        // Four quarter circles, clockwise from the top right, joined by the straight edges Cairo
        // adds between arcs. The 4 px inset leaves room for the outer 3 px of the 6 px border.
        const double r = h * 0.22;
        cairo_new_sub_path(cr);
        cairo_arc(cr, w - r - 4, r + 4, r, -1.5708, 0);
        cairo_arc(cr, w - r - 4, h - r - 4, r, 0, 1.5708);
        cairo_arc(cr, r + 4, h - r - 4, r, 1.5708, 3.1416);
        cairo_arc(cr, r + 4, r + 4, r, 3.1416, 4.7124);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.35, 0.2, 0.1, 0.92);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.45, 1);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
}

}  // namespace

// Matches the full quad name; one that isn't in the table gives an empty string, and so a chapter
// label without text.
const char* ChapterName(const std::string& quad) {
    static const char* names[][2] = {{"QuadMeadow", "Meadow"},   {"QuadLagoon", "Lagoon"}, {"QuadDusk", "Dusk"},
                                     {"QuadDesert", "Desert"},   {"QuadForest", "Forest"}, {"QuadCandy", "Candy"},
                                     {"QuadVolcano", "Volcano"}, {"QuadGlacier", "Glacier"},
                                     {"QuadCosmos", "Cosmos"},   {"QuadReef", "Reef"}};
    for (auto& n : names)
        if (quad == n[0]) return n[1];
    return "";
}

void AddMapScenery(engine::GameObject& content, int levels, float contentHeight, const std::function<float(int)>& stopX,
                   const std::function<float(int)>& stopY) {
    using Widgets::Label;
    using Widgets::Node;
    using Widgets::Picture;
    // Children of `content` are placed from its centre.
    auto fromBottom = [contentHeight](float y) { return y - contentHeight / 2; };
    auto& scenery = Node(content, "scenery", 0, 0, 0, 0);
    auto& faces = Node(content, "bossFaces", 0, 0, 0, 0);
    // Slot i holds level i + 1. A record that fails to load leaves its slot at the defaults, so
    // one bad level doesn't stop the map from being built.
    std::vector<Attacks> records(levels);
    for (int i = 0; i < levels; ++i) {
        try {
            records[i] = LoadAttacks(i + 1);
        } catch (const LevelRecordError&) {
        }
    }
    // The distance between the first two stops stands for the whole road; a single level has no
    // second stop to measure, hence the fixed value.
    const float spacing = levels > 1 ? stopY(1) - stopY(0) : 190;
    // With 25 levels the chapters cover indices 0 to 9, 10 to 19 and 20 to 24.
    for (int first = 0; first < levels; first += CHAPTER) {
        const std::string quad = records[first].quad.empty() ? "QuadMeadow" : records[first].quad;
        // Neighbouring bands meet halfway between two stops: with stops at 1810 and 2000, one ends
        // and the next begins at 1905. The first band reaches down to 0 and the last up to
        // contentHeight, so no strip is left bare at either end.
        const float bottom = first == 0 ? 0 : stopY(first) - spacing / 2;
        const int last = std::min(levels, first + CHAPTER) - 1;
        const float top = last == levels - 1 ? contentHeight : stopY(last) + spacing / 2;
        auto& band = Picture(scenery, Backdrop(quad), 0, fromBottom((top + bottom) / 2), 720, top - bottom);
        band.color = {1, 1, 1, 0.55f};
        // Names alternate sides: right for chapters starting at index 0 and 20, left for 10 and
        // 30.
        auto& name = Label(scenery, ChapterName(quad), first % 20 == 0 ? 200.f : -200.f, fromBottom(stopY(first) + spacing * 0.45f), 34, 260);
        name.color = {1, 1, 1, 0.85f};
    }
    for (int i = 0; i < levels; ++i) {
        const nlohmann::json& boss = records[i].boss;
        // The order matters: the key may be looked up only in an object that contains it, and
        // reading a non-string as a string would throw.
        if (!boss.is_object() || !boss.contains("look") || !boss["look"].is_string()) continue;
        const std::string look = boss["look"].get<std::string>();
        if (!BossArt::IsLook(look)) continue;
        // Beside the button, on the side with more room.
        const float x = stopX(i) > 0 ? stopX(i) - 105 : stopX(i) + 105;
        // A stop at x = 80 gets its badge at -25, one at -80 gets it at 25; a stop at exactly 0
        // has it on the right.
        Picture(faces, BossBadge(look), x, fromBottom(stopY(i) + 18), 84, 84);
    }
    // 230 above the last stop, or a fixed height when there are no levels.
    const float endY = levels > 0 ? stopY(levels - 1) + 230 : 300;
    auto& sign = Picture(content, EndSign(), 0, fromBottom(endY), 420, 170);
    // A child of the sign, so its position counts from the sign's centre and it moves along with
    // it.
    auto& words = Label(sign.gameObject(), "More levels coming", 0, 4, 36, 400);
    words.color = {1, 0.95, 0.8f, 1};
}
