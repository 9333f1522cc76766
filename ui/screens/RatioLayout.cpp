#include "ui/screens/RatioLayout.h"
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

float AspectLayout::tile() { return ScreenAspect(engine::Screen::width(), engine::Screen::height()); }

void AspectLayout::Start() {
    rectTransform = engine::RectTransform::Of(gameObject());
    const float aspect = tile();
    {
        char line[32];
        std::snprintf(line, sizeof line, "TileManHInh%.2f", aspect);
        engine::DebugLog(line);
    }
    // The other elements are pinned to the canvas edge they belong to, and the canvas follows
    // the visible area, so they need no nudge of their own at any aspect.
    if (element_ == AspectElement::homebg)
        transform().SetLocalScale(transform().localScale() + HomeBackgroundScaleBonus(aspect));
}
