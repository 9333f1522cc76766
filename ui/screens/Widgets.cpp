#include "ui/screens/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/screens/LabelText.h"
#include "ui/screens/ScreenAudio.h"
#include "ui/screens/ScreenButton.h"

namespace Widgets {

engine::GameObject& Node(engine::Scene& s, engine::GameObject* parent, const std::string& name, float x, float y,
                         float z) {
    auto& o = s.CreateObject(name, parent ? &parent->transform() : nullptr);
    o.transform().SetLocalPosition({x / 100, y / 100, z});
    return o;
}

engine::SpriteRenderer& Picture(engine::Scene& s, engine::GameObject* parent, std::shared_ptr<engine::Sprite> sprite,
                                float x, float y, float z, int order) {
    auto& o = Node(s, parent, "picture", x, y, z);
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.sortingOrder = order;
    return sr;
}

LabelText& Label(engine::Scene& s, engine::GameObject* parent, const std::string& text, float x, float y, float size,
                 int order) {
    auto& o = Node(s, parent, "label", x, y, -0.01f);
    auto& t = o.AddComponent<LabelText>();
    t.text = text;
    t.fontSize = size;
    t.sortingOrder = order;
    t.Refresh();
    return t;
}

ScreenButton& Button(engine::Scene& s, engine::GameObject* parent, const std::string& name,
                     std::shared_ptr<engine::Sprite> sprite, float x, float y, const std::string& caption,
                     std::function<void()> onClick, float captionSize) {
    auto& o = Node(s, parent, name, x, y, -0.02f);
    auto& b = o.AddComponent<ScreenButton>();
    b.size = {sprite->designWidth / 100, sprite->designHeight / 100};
    Picture(s, &o, sprite, 0, 0, 0, 2);
    if (!caption.empty()) Label(s, &o, caption, 0, 4, captionSize, 6);
    if (onClick) b.onClick.Subscribe([fn = std::move(onClick)] {
        ScreenAudio::PlayButton();
        fn();
    });
    return b;
}

engine::Vector2 ScreenPointOf(const engine::GameObject& obj) {
    auto p = obj.transform().position();
    return {360 + p.x * 100, 640 - p.y * 100};
}

}  // namespace Widgets
