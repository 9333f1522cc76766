/*
 * Shows text as a row of outlined, glossy letter sprites, one child object per byte of the string.
 * Advance measures a letter in design pixels, Glyph draws its picture at that scale, and Layout
 * turns both into world units and places the row by its alignment. Child objects are reused from
 * one text to the next, and those left over are hidden.
 */
#include "game/shooter/SpriteText.h"

#include <cairo.h>

#include <cstdlib>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr double kFontPx = 64;       // glyph size the pictures are drawn at
constexpr double kBoxH = 84;         // glyph picture height: room for the outline
constexpr double kPad = 10;
const char* const kFont = "DejaVu Sans";

void SetFont(cairo_t* cr) {
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kFontPx);
}

std::shared_ptr<engine::Sprite> Glyph(char c, const TextStyle& st) {
    float w = SpriteText::Advance(c) + 2 * kPad;
    // The key holds the style's name but not its colours, so styles with different colours need
    // different names. The unsigned cast keeps the code from going negative for bytes above 127.
    std::string key = "glyph_" + st.name + "_" + std::to_string(static_cast<int>(static_cast<unsigned char>(c)));
    return engine::ArtBuilder::Get(key, w, kBoxH, [c, st](cairo_t* cr, double, double h) {
        SetFont(cr);
        char s[2] = {c, 0};
        double base = h * 0.5 + kFontPx * 0.36;
        cairo_move_to(cr, kPad, base);
        cairo_text_path(cr, s);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, st.outline.r, st.outline.g, st.outline.b, st.outline.a);
        cairo_set_line_width(cr, 9);
        // The outline goes first and the fill covers its inner half. The outer half, 4.5 pixels,
        // fits within the padding.
        cairo_stroke_preserve(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, base - kFontPx * 0.75, 0, base);
        cairo_pattern_add_color_stop_rgba(g, 0, st.top.r, st.top.g, st.top.b, st.top.a);
        cairo_pattern_add_color_stop_rgba(g, 1, st.bottom.r, st.bottom.g, st.bottom.b, st.bottom.a);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this only gives up ours.
        cairo_pattern_destroy(g);
        // Gloss across the upper half of the letter.
        cairo_move_to(cr, kPad, base);
        cairo_text_path(cr, s);
        // The fill used up the path, so it was laid again to clip the white band to the letter's
        // shape.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, kPad * 2 + kFontPx, base - kFontPx * 0.42);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
        cairo_fill(cr);
    });
}

}  // namespace

// Each letter is measured once and then served from the cache, which Width and Layout rely on as
// they ask for every letter on each layout.
float SpriteText::Advance(char c) {
    static std::map<char, float> cache;
    auto it = cache.find(c);
    if (it != cache.end()) return it->second;
    // cairo keeps font data for the life of the process; hand it back at exit so leak checks
    // see only the game's own memory.
    static const bool released = [] { return std::atexit([] { cairo_debug_reset_static_data(); }) == 0; }();
    (void)released;
    // Only the metrics are wanted, so a one-pixel surface is enough.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    SetFont(cr);
    char str[2] = {c, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, str, &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    float adv = static_cast<float>(e.x_advance);
    cache[c] = adv;
    return adv;
}

float SpriteText::Width() const {
    float px = 0;
    for (char c : text_) px += Advance(c);
    // Must use the same scale as Layout's unit, or centred and right-aligned text would sit off
    // its anchor.
    return px / static_cast<float>(kFontPx) * height * 0.8f;
}

void SpriteText::SetText(const std::string& text) {
    // The same text is not laid out again, so a change of style, height or alignment alone does
    // not show through this call. The size test still lets a text through whose glyphs haven't
    // been made yet.
    if (text == text_ && glyphs_.size() >= text.size()) return;
    text_ = text;
    Layout();
}

void SpriteText::SetAlpha(float a) {
    // Kept so that glyphs laid out later get the same alpha.
    alpha_ = a;
    for (auto& g : glyphs_)
        if (g) g->color.a = a;
}

void SpriteText::Layout() {
    const float unit = height * 0.8f / static_cast<float>(kFontPx);  // world units per design pixel
    const float total = Width();
    // x is the left edge of the next letter: for a total width of 2 it starts at 0, -1 or -2 for
    // left, centre and right.
    float x = align == Align::Left ? 0 : align == Align::Center ? -total / 2 : -total;
    size_t i = 0;
    for (; i < text_.size(); ++i) {
        char c = text_[i];
        // A slot whose sprite has been destroyed gets a new object in the same place.
        if (i >= glyphs_.size() || !glyphs_[i]) {
            engine::GameObject& o = scene().CreateObject("Glyph", &transform());
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            if (i >= glyphs_.size()) glyphs_.emplace_back(&r);
            else glyphs_[i] = &r;
        }
        engine::SpriteRenderer& r = *glyphs_[i];
        float adv = Advance(c) * unit;
        // A space has nothing to draw but still moves x on below.
        r.gameObject().SetActive(c != ' ');
        r.sprite = Glyph(c, style);
        r.size = {(Advance(c) + 2 * static_cast<float>(kPad)) * unit, static_cast<float>(kBoxH) * unit};
        r.sortingOrder = sortingOrder;
        r.color.a = alpha_;
        // The sprite is placed by its middle. The padding is equal on both sides, so the middle of
        // the picture is also the middle of the advance, and neighbouring pictures overlap only by
        // their padding.
        r.transform().SetLocalPosition({x + adv / 2, 0, 0});
        x += adv;
    }
    // After "100" becomes "99", the third glyph is hidden here and kept for the next longer text.
    for (; i < glyphs_.size(); ++i)
        if (glyphs_[i]) glyphs_[i]->gameObject().SetActive(false);
}
