#pragma once
// Puts one of the aids on show in the play scene, for a screenshot: every item kind, a rain, a
// hammer blow, the full charge meter, a ruby pickup or the coin stream.
#include <string>
#include <vector>

/// The names `--show` takes.
const std::vector<std::string>& ShowcaseNames();
/// From now on each loaded play scene shows `name` once `afterFrames` frames have run.
void InstallShowcase(const std::string& name, int afterFrames);
