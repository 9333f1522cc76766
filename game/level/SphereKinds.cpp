/*
 * Looks up a ball kind's printable name by its enum value, so the table must keep the enum's
 * order.
 */
#include "game/level/SphereKinds.h"

const char* ToString(SphereKinds::Type type) {
    static const char* const names[] = {"Sphere1", "Sphere2",  "Sphere3", "Sphere4",     "Sphere5", "Sphere6",
                                        "Pusher",  "MultiColor", "Bomb", "WillExplode", "Trace",   "Color",
                                        "Hidden",  "Black",    "Fire",    "Ultimate",    "Ghost",   "Thunder",
                                        "BombTime", "Laser",   "Arrow"};
    int i = static_cast<int>(type);
    // Values outside 0 to 20 give "?".
    return i >= 0 && i < 21 ? names[i] : "?";
}
