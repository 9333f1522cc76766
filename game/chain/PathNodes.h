#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

/// The editor nodes of one path, from the entry to the end hole.
class PathNodes : public engine::Component {
public:
    std::vector<engine::Vector3> nodes;
};
