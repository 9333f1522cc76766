#pragma once
// The game's notifications are the engine's multicast events.
#include "engine/core/Event.h"

using engine::Event;
