#pragma once
// The canvas the local services draw on (house ads, the test store's card): over the dialogs and
// the toasts, under the screen fader, kept across scene loads and rebuilt in whichever scene runs
// when it has gone with an old one. Small builders for its pieces live here too.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/ui/UIPieces.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
struct Color;
}  // namespace engine

namespace ServiceOverlay {

constexpr int SORTING_ORDER = 900;

/// The overlay's root object (the full-screen canvas), built on first use; null when no scene runs.
engine::GameObject* Root();

/// Makes `card` modal: while it lives the back key is its own (`onBack` runs on a press) and
/// nothing under it sees the key.
void MakeModal(engine::GameObject& card, std::function<void()> onBack);
/// Whether a modal card is up.
bool IsModalShowing();
/// The active button of that name on the overlay (a card's "close", "buy", "cancel"), or null.
engine::GameObject* ActiveButton(const std::string& name);

// Pieces, positioned by their centre in interface pixels from the parent's centre.
using engine::UIPieces::Label;
using engine::UIPieces::Node;
using engine::UIPieces::Picture;
engine::Button& Button(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                       float x, float y, float w, float h, const std::string& caption, std::function<void()> onClick);
/// A full-screen shade that takes every press, so nothing under a card reacts.
engine::Image& Blocker(engine::GameObject& parent, float alpha);

// Art, drawn with cairo at the screen's density.
std::shared_ptr<engine::Sprite> PanelArt(float w, float h, int hue);
std::shared_ptr<engine::Sprite> PillArt(float w, float h, int hue);
std::shared_ptr<engine::Sprite> CloseArt(float d);
/// Three glossy balls, the game's own mark, for promotions.
std::shared_ptr<engine::Sprite> MarkArt(float w, float h);

}  // namespace ServiceOverlay
