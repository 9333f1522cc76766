#pragma once
// The "boss" and "hazards" sections of a level record: checked against the registry when the
// record loads (clear messages naming the file and the field), built into the play scene.
//
//   "boss": {"look": "slime", "size": 1.6, "position": [0, 3.5], "radius": 0.7,
//            "controller": {"script": "BossManager", "lives": 6},
//            "scripts": [{"script": "Move", "A": [-2, 3.5], "B": [2, 3.5], "ballTemplate": "IceShard"}]},
//   "hazards": [{"script": "ConChanBossBan", "position": [-3.6, 0.5], "ThoiGianHien": 3}]
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}
struct Attacks;

/// Throws LevelRecordError for the first fault of either section.
void CheckBossSections(const nlohmann::json& root, const std::string& fileName);
/// Creates the level's boss and hazards; a level without either gets nothing.
void BuildBossAndHazards(engine::Scene& scene, const Attacks& attacks);
