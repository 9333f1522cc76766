/*
 * Builds child objects already sized and placed: Node makes the rectangle, then Picture or Label
 * adds its one component and returns it for further changes.
 */
#include "engine/ui/UIPieces.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::UIPieces {

GameObject& Node(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& o = parent.scene().CreateObject(name, &parent.transform());
    auto& r = RectTransform::Of(o);
    r.SetSize(w, h);
    r.SetAnchoredPosition({x, y});
    return o;
}

Image& Picture(GameObject& parent, std::shared_ptr<Sprite> sprite, float x, float y, float w, float h) {
    // Each side falls back separately, so a given width with a height of 0 takes only the height
    // from the sprite.
    if (w <= 0 && sprite) w = sprite->designWidth;
    if (h <= 0 && sprite) h = sprite->designHeight;
    // The key must be read here, before the sprite is moved into the image.
    auto& o = Node(parent, sprite ? sprite->key : std::string("picture"), x, y, w, h);
    auto& img = o.AddComponent<Image>();
    img.sprite = std::move(sprite);
    img.raycastTarget = false;
    return img;
}

Text& Label(GameObject& parent, const std::string& text, float x, float y, int size, float w) {
    auto& o = Node(parent, "label", x, y, w, size * 1.5f);
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = true;
    t.shadow = true;
    t.shadowColor = {0.1f, 0.03f, 0.2f, 0.45f};
    // The shadow drops by 7 % of the font size but at least 2 pixels: size 20 gives 2, size 40
    // gives 2.8.
    t.shadowOffset = {0, -std::max(2.f, size * 0.07f)};
    return t;
}

}  // namespace engine::UIPieces
