/*
 * Runs collision and tween code frame by frame in a headless world and compares the outcome with
 * hand-computed or brute-force answers. Contacts are refreshed during a step, so the physics tests
 * place or move objects, step, and then read event counts or contact queries. Tweens advance with
 * the same steps, 60 to the second, which turns durations into frame counts. The smoothing test
 * needs no world and calls its function in a plain loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {
struct Contacts : Component {
    int begins = 0, ends = 0;
    void OnTriggerEnter(Collider&) override { ++begins; }
    void OnTriggerExit(Collider&) override { ++ends; }
};

// Returns the object rather than the collider, so a test can move it or add components. Two such
// balls touch when their centres are 2r apart.
GameObject& Ball(Scene& s, Vector3 p, float r) {
    auto& o = s.CreateObject("ball");
    o.transform().SetPosition(p);
    o.AddComponent<SphereCollider>().radius = r;
    return o;
}
}  // namespace

TEST(Physics, ContactBeginsOnceAndEndsOnSeparationWithoutFlickerAtExactTouch) {
    HeadlessWorld w;
    auto& a = Ball(w.scene, {0, 0, 0}, 0.26f);
    auto& b = Ball(w.scene, {0.52f, 0, 0}, 0.26f);  // exactly touching
    auto& ca = a.AddComponent<Contacts>();
    auto& cb = b.AddComponent<Contacts>();
    w.Step(3);
    EXPECT_EQ(ca.begins, 1);
    EXPECT_EQ(cb.begins, 1);
    // Wobble within the tolerance keeps the contact.
    for (int i = 0; i < 10; ++i) {
        // Alternates the gap between 0 and 0.006; a contact dropped and regained would show up as
        // a second begin.
        b.transform().SetPosition({0.52f + (i % 2) * 0.006f, 0, 0});
        w.Step();
    }
    EXPECT_EQ(ca.begins, 1);
    EXPECT_EQ(ca.ends, 0);
    b.transform().SetPosition({2, 0, 0});
    w.Step();
    EXPECT_EQ(ca.ends, 1);
    EXPECT_EQ(cb.ends, 1);
}

TEST(Physics, BroadPhaseFindsEveryOverlapAmongMany) {
    HeadlessWorld w;
    // A row of 200 touching balls: 199 neighbour pairs, nothing else.
    for (int i = 0; i < 200; ++i) Ball(w.scene, {i * 0.52f - 50, (i % 7) * 3.f, 0}, 0.26f);
    w.Step();
    size_t expected = 0;
    for (int i = 1; i < 200; ++i) expected += ((i % 7) == ((i - 1) % 7)) ? 1 : 0;
    EXPECT_EQ(w.scene.physics().contactCount(), expected);
    auto& box = w.scene.CreateObject("box");
    // Left at the origin, the box reaches 500 units each way in x and y, while the balls span x
    // from -50 to 53.48 and y from 0 to 18, so it adds one contact per ball.
    box.AddComponent<BoxCollider>().size = {1000, 1000, 1};
    w.Step();
    EXPECT_EQ(w.scene.physics().contactCount(), expected + 200);
}

// The broad phase against every pair tested directly, over frames of random moves: spheres of
// mixed sizes (some scaled through a parent), small and huge boxes, far-away and negative
// positions, inactive volumes and two volumes on one object.
TEST(Physics, BroadPhaseAgreesWithTestingEveryPair) {
    HeadlessWorld w(11);
    using engine::Random;
    auto& holder = w.scene.CreateObject("holder");
    holder.transform().SetLocalScale({1.5f, 1.5f, 1});
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        auto& o = w.scene.CreateObject("v", i % 10 == 0 ? &holder.transform() : nullptr);
        o.transform().SetPosition({Random::Range(-8.f, 8.f), Random::Range(-8.f, 8.f), Random::Range(-0.3f, 0.3f)});
        if (i % 7 == 0) {
            auto& b = o.AddComponent<BoxCollider>();
            b.size = i % 49 == 0 ? Vector3{30, 2, 1} : Vector3{Random::Range(0.2f, 1.f), Random::Range(0.2f, 1.f), 1};
            all.push_back(&b);
        } else {
            auto& s = o.AddComponent<SphereCollider>();
            s.radius = Random::Range(0.1f, 0.4f);
            all.push_back(&s);
        }
        if (i % 13 == 0) {
            auto& second = o.AddComponent<SphereCollider>();
            second.center = {0.1f, 0, 0};
            all.push_back(&second);
        }
        // At 1e7 adjacent floats are 1 apart, so the later moves of up to 0.05 round away and this
        // ball stays put.
        if (i == 5) o.transform().SetPosition({1e7f, -1e7f, 0});
        if (i % 31 == 0) o.SetActive(false);
    }
    w.Step();
    // Flattened square table of the previous frame's contacts, using the cells with i < j. It
    // starts false because the first step has no earlier contacts to keep.
    std::vector<bool> was(all.size() * all.size(), false);
    for (int frame = 0; frame < 20; ++frame) {
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                Collider& a = *all[i];
                Collider& b = *all[j];
                bool expect = false;
                if (&a.gameObject() != &b.gameObject() && a.isActiveAndEnabled() && b.isActiveAndEnabled()) {
                    const float sep = a.Separation(b);
                    // A new contact needs a separation below one offset, but an existing one lasts
                    // up to two. At 1.5 offsets the answer thus depends on the previous frame,
                    // which is why the table is updated for each pair.
                    expect = sep < Collider::kContactOffset || (was[i * all.size() + j] && sep < 2 * Collider::kContactOffset);
                }
                ASSERT_EQ(w.scene.physics().InContact(a, b), expect) << "pair " << i << "," << j << " frame " << frame;
                was[i * all.size() + j] = expect;
            }
        }
        for (Collider* c : all) {
            auto& t = c->transform();
            t.SetPosition(t.position() + Vector3{Random::Range(-0.05f, 0.05f), Random::Range(-0.05f, 0.05f), 0});
        }
        w.Step();
    }
}

TEST(Tweens, ReachEndValuesAndRunCallbacksInOrder) {
    HeadlessWorld w;
    auto& o = w.scene.CreateObject("o");
    std::vector<float> values;
    bool done = false;
    Tweens::Move(o, {3, 0, 0}, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] { done = true; });
    Tweens::Value(1, 0, 0.3f, [&](float v) { values.push_back(v); }).SetDelay(0.7f);
    // The move needs 30 frames, so 29 fall just short and two more pass it, leaving a frame of
    // slack for rounding.
    w.Step(29);
    EXPECT_FALSE(done);
    w.Step(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(o.transform().position(), Vector3(3, 0, 0));
    w.Step(40);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 0);
    EXPECT_FLOAT_EQ(values.front(), 1);
    EXPECT_EQ(values.size(), 19u);  // 0.3 s of frames plus the starting value
}

TEST(Tweens, SpeedBasedPathAndTargetDestroyedCancels) {
    HeadlessWorld w;
    auto& o = w.scene.CreateObject("o");
    bool done = false;
    Tweens::MovePath(o, {{1, 0, 0}, {1, 1, 0}}, 2.f).SetSpeedBased().OnComplete([&] { done = true; });
    w.Step(30);  // 0.5 s at 2 units/s = 1 unit: at the corner
    // One frame covers 2/60, about 0.033 units, so the tolerance allows being a frame off.
    EXPECT_NEAR(o.transform().position().x, 1, 0.04);
    w.Step(31);
    EXPECT_TRUE(done);
    EXPECT_EQ(o.transform().position(), Vector3(1, 1, 0));

    auto& p = w.scene.CreateObject("p");
    bool called = false;
    Tweens::Scale(p, {2, 2, 2}, 1).OnComplete([&] { called = true; });
    w.scene.Destroy(p);
    // Eighty frames outlast the one-second tween, so the callback would have run had the tween
    // survived its target.
    w.Step(80);
    EXPECT_FALSE(called);
    EXPECT_EQ(w.scene.tweens().activeCount(), 0u);
}

TEST(Tweens, SmoothDampConvergesWithoutOvershoot) {
    Vector3 v{}, p{0, 0, 0};
    float maxX = 0;
    for (int i = 0; i < 120; ++i) {
        p = SmoothDamp(p, {1, 0, 0}, v, 0.06f, 1 / 60.f);
        // The peak is kept because an overshoot that later settled would pass the final position
        // check.
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_LE(maxX, 1.f);
}
