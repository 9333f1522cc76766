#pragma once
// The play screen's charge meter (in the footer, beside the boosters) and the ruby counter (in
// the header, where the coin stream flies).
namespace engine {
class GameObject;
}
struct PlaySceneData;

/// `footer` and `header` are the strips the HUD builds; positions in the data are given for a
/// 12.8-high view and follow the strips' edges.
void BuildUltimateMeter(engine::GameObject& footer, const PlaySceneData& data);
void BuildRubyCounter(engine::GameObject& header, const PlaySceneData& data, float inset = 0);
