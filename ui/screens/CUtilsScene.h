#pragma once
// Scene changes by index: 0 home, 1 map, 2 play.
namespace CUtils {

/// With the fader: fade out, load, fade in. Without: the load happens right after this frame.
void LoadScene(int sceneIndex, bool useScreenFader);
void ReloadScene(bool useScreenFader);
void DoLoadScene(int sceneIndex);

}  // namespace CUtils
