/*
 * On a pointer press, turns the click into a world point, picks the nearest moving chain ball
 * within reach and sends a new ball at it from the clicked side.
 */
#include "game/chain/ClickInserter.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chain/Sphere.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"

using engine::Vector3;

void ClickInserter::Update() {
    if (!engine::Input::pointerPressed() || !MainController::instance) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Vector3 p = cam->ScreenToWorldPoint(engine::Input::pointerPosition());
    p.z = 0;
    Sphere* best = nullptr;
    // The search starts at one ball diameter, so a click farther than that from the moving balls
    // shoots nothing.
    float bestD = Sphere::RADIUS * 2;
    for (auto& ctl : MainController::instance->sphereControllers) {
        if (!ctl) continue;
        for (auto& r : ctl->spheres) {
            Sphere* s = r.get();
            if (!s || s->status != Sphere::Status::Moving) continue;
            float d = Vector3::Distance(s->position(), p);
            if (d < bestD) bestD = d, best = s;
        }
    }
    if (!best) return;
    // At least 1, so the remainder below never divides by zero.
    int colors = std::max(SphereController::attacks.colorBall, 1);
    Sphere& shot = SphereController::Spawn(SphereKinds::ColorType(nextColor % colors));
    nextColor = (nextColor + 1) % colors;
    // Fired from just short of the ball toward the click, so the side follows where one clicked.
    Vector3 dir = (p - best->position());
    // A click on the very centre has no direction to normalize, so down is used.
    if (dir.SqrMagnitude() < 1e-6f) dir = {0, -1, 0};
    dir = dir.Normalized();
    // Touching distance is 2 radii, so at 1.9 the balls already overlap slightly.
    shot.SetPosition(best->position() + dir * (Sphere::RADIUS * 1.9f));
    shot.flyingDirection = -dir;
    shot.Fly();
}
