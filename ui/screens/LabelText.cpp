/*
 * Turns a string into a sprite on the label's own object. Refresh measures the text with Cairo,
 * sizes the art from that width and the font size, and hands ArtBuilder a drawing function under a
 * key made from the text and style. LateUpdate compares the current text and colour with the last
 * drawn ones, so callers just assign the fields.
 */
#include "ui/screens/LabelText.h"

#include <cairo.h>

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Cairo's own text measure, on a scratch surface, so widths match the drawing.
double MeasureWidth(const std::string& text, double size, bool bold) {
    // Made once and kept: measuring needs a context but draws nothing, so 4 by 4 pixels is enough
    // for text of any length.
    static cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surf);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_destroy(cr);
    return e.x_advance;
}
}  // namespace

void LabelText::Start() { Refresh(); }

void LabelText::LateUpdate() {
    // Only text and colour are compared; a change to fontSize, bold, outline or sortingOrder shows
    // after the next Refresh.
    if (!drawnOnce_ || text != drawn_ || !(color == drawnColor_)) Refresh();
}

void LabelText::Refresh() {
    // Recorded before the early return below, so an empty text also counts as drawn and isn't
    // refreshed every frame.
    drawn_ = text;
    drawnColor_ = color;
    drawnOnce_ = true;
    auto* sr = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = &gameObject().AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = sortingOrder;
    if (text.empty()) {
        sr->sprite.reset();
        return;
    }
    // At fontSize 40 the pad is 10 on each side, the height 56, and the baseline lies at 28 + 14.4
    // = 42.4 from the top.
    double pad = fontSize * 0.25;
    double w = MeasureWidth(text, fontSize, bold) + 2 * pad;
    double h = fontSize * 1.4;
    char key[96];
    std::snprintf(key, sizeof key, "label:%.0f:%d:%d:%.3f,%.3f,%.3f:", fontSize, bold, outline, color.r, color.g, color.b);
    // Copies, so the drawing function holds no pointer to this component.
    std::string t = text;
    float size = fontSize;
    bool b = bold, o = outline;
    engine::Color c = color;
    sr->sprite = engine::ArtBuilder::Get(key + text, static_cast<float>(w), static_cast<float>(h),
                                         [t, size, b, o, c, pad](cairo_t* cr, double, double hh) {
                                             cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                                                    b ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
                                             cairo_set_font_size(cr, size);
                                             cairo_move_to(cr, pad, hh * 0.5 + size * 0.36);
                                             cairo_text_path(cr, t.c_str());
                                             if (o) {
                                                 cairo_set_source_rgba(cr, 0.12, 0.05, 0.2, 0.85);
                                                 cairo_set_line_width(cr, size * 0.14);
                                                 cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                                                 // Keeps the path for the fill, which then covers the
                                                 // inner half of the rim: at size 40 the line is 5.6
                                                 // wide and 2.8 stays visible.
                                                 cairo_stroke_preserve(cr);
                                             }
                                             cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
                                             cairo_fill(cr);
                                         });
}
