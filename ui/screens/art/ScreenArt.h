#pragma once
// The screens' drawings: backgrounds, panels, buttons, stars, locks and the map road. All
// sizes in interface px; every sprite is made once per key by the art builder.
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
struct Sprite;
}

namespace ScreenArt {

/// The darkening behind dialogs, drawn as a plain colour so that it fills any size.
inline constexpr engine::Color SHADE_COLOR{0.05f, 0.0f, 0.12f, 0.62f};

std::shared_ptr<engine::Sprite> HomeBackground();
std::shared_ptr<engine::Sprite> MapBackground(float heightPx);
std::shared_ptr<engine::Sprite> Title();
/// A rounded, glossy panel for dialogs.
/// A dialog's rounded panel; a titled one leaves a band at the top for its title.
std::shared_ptr<engine::Sprite> Panel(float w, float h, bool titled = true);
/// A glossy pill button; `hue` 0 green, 1 orange, 2 blue, 3 red, 4 grey.
std::shared_ptr<engine::Sprite> PillButton(float w, float h, int hue);
/// Icons: pause, play, back, x, plus, music, sound, star, games; ":off" after one crosses it out.
std::shared_ptr<engine::Sprite> RoundButton(float d, int hue, const std::string& icon);
std::shared_ptr<engine::Sprite> LevelDisc(bool open);
std::shared_ptr<engine::Sprite> Star(float d, bool filled);
std::shared_ptr<engine::Sprite> Lock(float d);
std::shared_ptr<engine::Sprite> Glow(float d);
std::shared_ptr<engine::Sprite> Ruby(float d);
std::shared_ptr<engine::Sprite> Badge(float w, float h);
/// A round face, smiling or sad.
std::shared_ptr<engine::Sprite> Face(float d, bool happy);
/// The shop's picture of booster `id` (0 rain of bombs .. 4 backward).
std::shared_ptr<engine::Sprite> BoosterIcon(int id, float d);
/// A header or footer strip with a soft shadow under it.
std::shared_ptr<engine::Sprite> Bar(float w, float h);
/// The map's meadow repeats every MAP_TILE_REPEAT pixels; each tile reaches MAP_TILE_OVERLAP
/// further into the next, since tiles placed at fractional pixels would leave a hairline between.
constexpr float MAP_TILE_REPEAT = 1280, MAP_TILE_OVERLAP = 4;
/// One tile of the map's meadow, MAP_TILE_REPEAT + MAP_TILE_OVERLAP high; its top and bottom rows
/// are plain meadow, so tiles join.
std::shared_ptr<engine::Sprite> MapTile();
/// The road from a stop at x0 up to the next at x1, `h` apart; 720 px wide, centred.
std::shared_ptr<engine::Sprite> RoadSegment(float x0, float x1, float h);

/// One translucent bubble of the backdrops; `hue` picks one of six tints.
std::shared_ptr<engine::Sprite> Bubble(float d, int hue);
/// A fan of sixteen soft rays around the centre, to turn slowly behind the home screen.
std::shared_ptr<engine::Sprite> Rays(float d);

}  // namespace ScreenArt
