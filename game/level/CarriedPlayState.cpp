/*
 * Copies the carried static values out and back.
 */
#include "game/level/CarriedPlayState.h"

#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/RubyIncrease.h"

CarriedPlayState CarriedPlayState::Capture() {
    // Filled by position: the values must stand in the order the struct declares them, and swapped
    // ints would still compile.
    return {SphereController::lastSphere, SphereController::sameSpheres, MainController::overnomore,
            RubyIncrease::flag};
}

void CarriedPlayState::Restore() const {
    SphereController::lastSphere = lastSphere;
    SphereController::sameSpheres = sameSpheres;
    MainController::overnomore = overnomore;
    RubyIncrease::flag = rubyFlag;
}
