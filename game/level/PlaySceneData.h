#pragma once
// The play screen's layout and tuning, read from data/scenes/play.json. Every value has a
// default, so a missing key keeps the screen usable; a file that is not valid JSON is an error.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

struct PlaySceneData {
    float orthographicSize = 6.4f;
    engine::Vector3 cannonBase{0, -3.6f, 0};
    engine::Vector3 slots[2] = {{0, 1.0f, 0}, {0.66f, -0.52f, -0.01f}};
    float touchRadius = 0.75f, barrelLength = 1.15f, baseSize = 1.5f;
    std::vector<int> levelCannon{10, 30};
    float headerHeight = 1.25f, footerHeight = 1.15f;
    engine::Vector3 scorePosition{0.35f, 6.0f, -3};
    float scoreHeight = 0.5f;
    engine::Vector3 progressPosition{0.35f, 5.45f, -3};
    float progressWidth = 3.6f, progressHeight = 0.26f, starSize = 0.42f;
    std::vector<float> targetsPercent{0.3f, 0.6f, 0.9f};
    engine::Vector3 pausePosition{-3.0f, 5.78f, -3};
    float pauseSize = 0.8f;
    float boosterY = -5.8f, boosterSpacing = 1.35f, boosterSize = 0.92f;
    engine::Vector3 scoreMoveTarget{0.35f, 6.0f, -3}, coinMoveTarget{2.55f, 6.0f, -3};
    int flightQuality = 6;
    float flightGap = 0.06f, flightSpeed = 9, sparkleSize = 0.34f;
    float bonusTextHeight = 0.46f, bonusTextRise = 0.7f;
    engine::Vector3 complimentPosition{0, 1.2f, -4};
    float complimentWidth = 4.6f, complimentHeight = 1.3f, complimentShowTime = 1.3f;
    engine::Vector3 guidePosition{0, -1.9f, -5};
    float guideWidth = 5.6f, guideHeight = 1.1f, guideAutoHide = 4;
    float itemSize = 0.8f, itemLife = 10;
    /// The registry's item list, by kind name; the level flow draws indices 0-5 of it.
    std::vector<std::string> itemKinds{"ItemBomb",       "ItemLaser",    "ItemPause", "ItemBackward", "ItemMultiColor",
                                       "ItemRainBomb",   "ItemArrow",    "ItemColor", "ItemCoin"};
    float boostersCenterX = -0.55f;
    int coinQuality = 8;
    float coinGap = 0.07f, coinSpeed = 8, coinSize = 0.34f;
    engine::Vector3 rubyCounterPosition{2.75f, 6.0f, -3};
    float rubyCounterWidth = 1.3f, rubyCounterHeight = 0.5f;
    float rubySize = 0.7f;
    engine::Vector3 meterPosition{2.95f, -5.8f, -3};
    float meterSize = 0.92f;
    /// The charge meter fills by this much per ball exploded and per explosion past the first of
    /// a combo; it is full at 1000.
    float chargePerBall = 25, chargePerCombo = 80;

    /// Reads `path`; throws std::runtime_error naming the file and the field on bad content.
    static PlaySceneData Load(const std::string& path);
    /// data/scenes/play.json, or the defaults when the file is missing.
    static const PlaySceneData& Default();
};
