#pragma once
// The templates a boss or hazard record may name: projectiles, obstacles, pickups and effects,
// each an object with its look, its volume, its tag (which decides what a ball or the cannon does
// on touching it) and its script.
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace BossTemplates {

bool Has(const std::string& name);
std::vector<std::string> Names();
/// The template of that name; an empty template for an unknown name.
engine::Template Make(const std::string& name);

}  // namespace BossTemplates
