#pragma once
#include <string>

#include "engine/core/Component.h"

/// Holds a text until the interface toolkit draws it.
class LabelText : public engine::Component {
public:
    std::string text;
};
