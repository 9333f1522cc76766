/*
 * Advances or resets game time; a zero scale still counts frames.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::Advance() {
    ++frame_;
    now_ += kStep * timeScale_;
}

void Time::Reset() {
    now_ = 0;
    frame_ = 0;
    timeScale_ = 1;
}

}  // namespace engine
