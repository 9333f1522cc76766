#pragma once
// The map's scenery along the road: each chapter's backdrop in its level theme with its name,
// the face of the boss on every boss level, and the sign past the last level.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

/// Adds the scenery to the map's `content` (bottom-anchored, `contentHeight` px tall) for `levels`
/// levels whose buttons stand at `stopX(i)`, `stopY(i)` (interface px from the content's bottom).
/// Levels are grouped ten to a chapter; a chapter takes the theme of its first level's record.
void AddMapScenery(engine::GameObject& content, int levels, float contentHeight, const std::function<float(int)>& stopX,
                   const std::function<float(int)>& stopY);

/// The name a chapter's background shows on the map ("Meadow" for "QuadMeadow").
const char* ChapterName(const std::string& quad);
