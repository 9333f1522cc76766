/*
 * Checks the items on the board, the bomb rain, the hammer and the random item drops against a
 * real level, along with two chain states that could otherwise stick. Tests place an item or start
 * a PlayUtils routine, step the fixture, and then read the cannon's slots, the chain balls, the
 * game state and the sounds played. Balls takes refs before an event and Gone counts the losses
 * after it, so the snapshot has to come first. Timed checks often come in pairs, one just before
 * the expected moment and one just after.
 */
#include <algorithm>
#include <functional>

#include "engine/physics/Collider.h"
#include "game/items/Coin.h"
#include "game/items/FallingBomb.h"
#include "meta/progress/CurrencyController.h"
#include "shooter/ItemsFixture.h"

using Kind = SphereKinds::Type;
using engine::Vector3;

namespace {

// An empty slot gives Kind::Trace, so an EXPECT_NE here also holds when the slot is empty.
Kind SlotKind(PlayFixture& f, int k) {
    Sphere* s = f.shooter().slots[k].sphere.get();
    return s ? s->type : Kind::Trace;
}

/// Refs to every chain ball now, to count later how many have gone.
std::vector<engine::Ref<Sphere>> Balls(PlayFixture& f) {
    std::vector<engine::Ref<Sphere>> out;
    for (auto& c : f.flow().sphereControllers)
        for (auto& s : c->spheres) out.push_back(s);
    return out;
}
// An exploding ball counts as gone although its object still exists; otherwise the result would
// depend on how long the explosion lasts.
int Gone(const std::vector<engine::Ref<Sphere>>& balls) {
    return static_cast<int>(std::count_if(balls.begin(), balls.end(), [](const engine::Ref<Sphere>& r) {
        return !r || r->status == Sphere::Status::Exploding || r->status == Sphere::Status::Destroyed;
    }));
}

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace

TEST(Items, AFiredBallIsTakenAndEachKindDoesWhatItShows) {
    struct Case {
        const char* kind;
        std::function<void(PlayFixture&)> check;
    };
    const Case cases[] = {
        {"ItemArrow", [](PlayFixture& f) { EXPECT_EQ(SlotKind(f, 0), Kind::Arrow); EXPECT_NE(SlotKind(f, 1), Kind::Arrow); }},
        {"ItemBomb", [](PlayFixture& f) { EXPECT_EQ(SlotKind(f, 0), Kind::Bomb); }},
        {"ItemColor", [](PlayFixture& f) { EXPECT_EQ(SlotKind(f, 0), Kind::Color); }},
        {"ItemLaser", [](PlayFixture& f) { EXPECT_EQ(SlotKind(f, 0), Kind::Laser); EXPECT_EQ(SlotKind(f, 1), Kind::Laser); }},
        {"ItemMultiColor",
         [](PlayFixture& f) { EXPECT_EQ(SlotKind(f, 0), Kind::MultiColor); EXPECT_EQ(SlotKind(f, 1), Kind::MultiColor); }},
        {"ItemPause", [](PlayFixture&) { EXPECT_TRUE(SphereController::isPausing); }},
        {"ItemBackward", [](PlayFixture&) { EXPECT_TRUE(GameState::IsBackwarding()); }},
        {"ItemRainBomb", [](PlayFixture&) { EXPECT_EQ(PlayUtils::instance->numDroppingBomb, 1); }},
        {"ItemCoin",
         [](PlayFixture& f) {
             // The balance is still the default while a Coin is in the scene, so taking the item
             // has not paid out by this point.
             EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY);
             EXPECT_FALSE(f.world.scene.FindObjectsOfType<Coin>().empty());
         }},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        f.WaitForBalls();
        Item& item = PlaceItem(f, c.kind, kBesideCannon);
        engine::Ref<Item> ref(&item);
        // Taken before firing, because the slot moves on to another ball once the shot leaves.
        engine::Ref<Sphere> shot = f.shooter().slots[0].sphere;
        ASSERT_TRUE(FireAt(f, kBesideCannon)) << c.kind;
        for (int i = 0; i < 60 && ref && !ref->taken(); ++i) f.Step();
        // Needs the item both alive and taken, so the loop must stop in the short time between the
        // hit and the item's removal.
        ASSERT_TRUE(ref && ref->taken()) << c.kind;
        EXPECT_FALSE(shot) << c.kind << ": the shot never reaches the chain";
        // 0.3 s is 18 frames, enough for a taken item to disappear.
        f.StepSeconds(0.3f);
        EXPECT_FALSE(ref) << c.kind;
        // The backward item is the exception, since its effect is itself a game state other than
        // normal.
        if (std::string(c.kind) != "ItemBackward") {
            EXPECT_TRUE(GameState::IsNormal()) << c.kind;
        }
        c.check(f);
        // Both sides are booleans: the sound must have played for the items that load the cannon,
        // and must not have played for Pause, Backward, Rain and Coin.
        EXPECT_EQ(Count(TakePlayedSounds(), "booter") > 0, std::string(c.kind).find("Pause") == std::string::npos &&
                                                                std::string(c.kind).find("Backward") == std::string::npos &&
                                                                std::string(c.kind).find("Rain") == std::string::npos &&
                                                                std::string(c.kind).find("Coin") == std::string::npos)
            << c.kind;
    }
}

TEST(Items, ChainBallsRollThroughAnItemAndAnItemLeftAloneGoesAfterItsLife) {
    PlayFixture f;
    f.WaitForBalls();
    f.StepSeconds(3);
    SphereController* c = f.flow().sphereControllers[0].get();
    ASSERT_TRUE(c && c->Count() > 3);
    // On the path just ahead of the front ball: the chain rolls over it.
    int scratch = 0;
    Sphere* front = c->At(0);
    std::optional<Vector3> ahead = front->GetPosition(*front, 1, 0.6f, scratch);
    ASSERT_TRUE(ahead);
    Item& item = PlaceItem(f, "ItemBomb", *ahead);
    engine::Ref<Item> ref(&item);
    const Kind before = SlotKind(f, 0);
    // Together with the 0.3 s below this brackets the item's life: still there at 9.8 s, gone by
    // 10.1 s.
    f.StepSeconds(9.8f);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->taken());
    // An unchanged slot shows that the balls rolling over the item did not trigger its effect.
    EXPECT_EQ(SlotKind(f, 0), before);
    f.StepSeconds(0.3f);
    EXPECT_FALSE(ref);
}

TEST(Items, ALaserTakenDuringTheReplaceArrivesWhenTheReplaceEnds) {
    PlayFixture f;
    f.WaitForBalls();
    ASSERT_TRUE(FireAt(f, {0, 3, 0}));
    // The whole test depends on this window: the shot is in the air and the cannon is still moving
    // its next ball up.
    ASSERT_TRUE(f.shooter().isReplacing);
    Sphere* shot = f.shooter().flyingBall.get();
    ASSERT_TRUE(shot);
    // The item is put on the flying ball and Touch is called directly, so it is taken inside the
    // window whatever the ball's speed.
    Item& laser = PlaceItem(f, "ItemLaser", shot->position());
    ASSERT_TRUE(laser.Touch(*shot));
    f.Step();
    EXPECT_NE(SlotKind(f, 1), Kind::Laser);
    // Two extra frames beyond the replace time leave room for the waiting lasers to be loaded.
    f.StepSeconds(BallShooter::REPLACE_TIME + 2.0f / 60);
    EXPECT_EQ(SlotKind(f, 0), Kind::Laser);
    EXPECT_EQ(SlotKind(f, 1), Kind::Laser);
    EXPECT_TRUE(GameState::IsNormal());
}

TEST(Items, ASecondRainKeepsTheCannonQuietUntilBothHaveEnded) {
    PlayFixture f;
    f.WaitForBalls();
    f.StepSeconds(3);
    PlayUtils& pu = *PlayUtils::instance;
    pu.StartRoutine(pu.RainBomb());
    f.StepSeconds(1);
    pu.StartRoutine(pu.RainBomb());
    // The counter holds the number of rains running, not of bombs, and rises as soon as the
    // routine starts.
    EXPECT_EQ(pu.numDroppingBomb, 2);
    int sawOne = 0;
    // Caps the wait at 1800 frames, 30 s, so a rain that never ends fails below instead of
    // hanging.
    for (int i = 0; i < 60 * 30 && pu.numDroppingBomb > 0; ++i) {
        // Counts frames with one rain left; without them the test would not show that the cannon
        // stays quiet after the first rain ends.
        if (pu.numDroppingBomb == 1) ++sawOne;
        // The frame after a release runs in the next pass, after this read, so a shot caused by
        // that release is still caught there.
        float before = f.flow().lastShootTime;
        f.Press({0, 3, 0});
        f.Step();
        f.Release({0, 3, 0});
        ASSERT_EQ(f.flow().lastShootTime, before) << "fired during a rain";
    }
    EXPECT_EQ(pu.numDroppingBomb, 0);
    EXPECT_GT(sawOne, 0);
    f.StepSeconds(1);
    EXPECT_TRUE(FireAt(f, {0, 3, 0}));
}

TEST(Items, ARainBombLandsOnTheChainAndBlastsIt) {
    PlayFixture f;
    f.WaitForBalls();
    f.StepSeconds(4);
    SphereController* c = f.flow().sphereControllers[0].get();
    const auto balls = Balls(f);
    // The third ball has neighbours on both sides, so a blast there can take at least three.
    engine::Ref<Sphere> target = c->At(2);
    ASSERT_TRUE(target);
    FallingBomb::Drop(f.world.scene, PlayUtils::instance->rainBomb, target->position());
    // Stops 0.1 s before landing; the 0.6 s step further down ends half a second after it.
    f.StepSeconds(FallingBomb::FALL_TIME - 0.1f);
    EXPECT_EQ(Gone(balls), 0) << "nothing is touched on the way down";
    f.StepSeconds(0.6f);
    EXPECT_GE(Gone(balls), 3);
    EXPECT_GE(Count(TakePlayedSounds(), "Explosion"), 1);
}

TEST(Items, ARainOnAnEmptyBoardEndsEarlyAndDropsNothing) {
    PlayFixture f;
    f.WaitForBalls();
    // Walks a copy of the list, so the loop stays valid even if MyDestroy removes the ball from
    // c->spheres.
    for (auto& c : f.flow().sphereControllers)
        for (auto& s : std::vector<engine::Ref<Sphere>>(c->spheres))
            if (s) s->MyDestroy();
    f.Step();
    PlayUtils& pu = *PlayUtils::instance;
    ASSERT_EQ(pu.GetTotalBalls(), 0);
    pu.StartRoutine(pu.RainBomb());
    // Even a rain with no targets is counted at its start, so it also has to lower the counter
    // when it gives up.
    EXPECT_EQ(pu.numDroppingBomb, 1);
    f.StepSeconds(0.7f);
    EXPECT_EQ(pu.numDroppingBomb, 0);
    EXPECT_TRUE(f.world.scene.FindObjectsOfType<FallingBomb>().empty());
}

TEST(Items, TheTargetRuleByBoardSize) {
    // Positions 0, 1, 2, ... along x: the rule's choices are read back as indices.
    struct Case {
        int balls;
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {1, {0}}, {2, {0}}, {5, {0, 1, 2, 3}}, {6, {0, 1, 2, 3, 4, 5}}, {9, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        // A fixed seed makes the 400 draws the same on each run, so the counts below cannot fail
        // now and then.
        engine::Random::Seed(7);
        std::vector<Vector3> p;
        for (int i = 0; i < c.balls; ++i) p.push_back({static_cast<float>(i), 0, 0});
        std::vector<int> seen(c.balls, 0);
        for (int draw = 0; draw < 400; ++draw) {
            std::optional<Vector3> t = PlayUtils::ChooseTarget(p);
            ASSERT_TRUE(t);
            seen[static_cast<int>(t->x)]++;
        }
        for (int i = 0; i < c.balls; ++i) {
            const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), i) != c.allowed.end();
            // Works both ways: an allowed index must turn up and a forbidden one must not. With 5
            // balls, indices 0 to 3 need at least one draw and index 4 must stay at 0.
            EXPECT_EQ(seen[i] > 0, allowed) << c.balls << " balls, index " << i;
        }
        // From six balls on, 4 and 5 are favoured: six draws in ten go to them.
        if (c.balls >= 6) {
            // Six in ten of 400 draws is about 240, so the limit of 200 leaves room for chance.
            EXPECT_GT(seen[4] + seen[5], 400 / 2) << c.balls;
        }
    }
    // With no positions there is no target, and the result is an empty optional.
    EXPECT_FALSE(PlayUtils::ChooseTarget({}));
}

TEST(Items, TheHammerStrikesOneChainBall) {
    PlayFixture f;
    f.WaitForBalls();
    f.StepSeconds(4);
    const auto balls = Balls(f);
    PlayUtils& pu = *PlayUtils::instance;
    pu.StartRoutine(pu.Hammer());
    // The strike lands between 0.3 s and 0.6 s: no ball is gone at the first check, at least one
    // at the second.
    f.StepSeconds(0.3f);
    EXPECT_EQ(Gone(balls), 0);
    f.StepSeconds(0.3f);
    EXPECT_GE(Gone(balls), 1);
    EXPECT_GE(Count(TakePlayedSounds(), "FireBall"), 1);
}

TEST(Items, RandomItemsNearTheHoleTheVisibleMarginsAndTheGap) {
    PlayFixture f;
    f.WaitForBalls();
    f.StepSeconds(5);
    MainController& flow = f.flow();
    flow.attacks.itemConfig = {100, 100, 1, 5};
    // A loose ball that the test moves about, so it decides where SpawnRandomItem tries to put an
    // item.
    Sphere& probe = SphereController::Spawn();
    probe.status = Sphere::Status::Preparing;
    auto items = [&] { return f.world.scene.FindObjectsOfType<Item>(); };
    auto spawnAt = [&](Vector3 at) {
        probe.SetPosition(at);
        flow.SpawnRandomItem({&probe});
        f.Step();
    };
    // Off the visible area: no item, but the slot and the gap are used up.
    spawnAt({3.5f, 0, 0});
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(flow.numItems, 1);
    spawnAt({0, 1, 0});
    EXPECT_TRUE(items().empty()) << "within the gap";
    // Waits just past the 5 s gap, which the attempt outside the visible area had started.
    f.StepSeconds(5.1f);
    spawnAt({0, 1, 0});
    EXPECT_EQ(items().size(), 1u);
    EXPECT_EQ(flow.numItems, 2);
    // The front ball within 10 of the hole: index 3 of the list, without a sound.
    for (Item* i : items()) f.world.scene.Destroy(i->gameObject());
    Sphere* front = flow.sphereControllers[0]->At(0);
    // Puts the front ball four waypoints from the end of its path; the assertion below confirms
    // that this is within 10 of the hole.
    front->pathIndex = static_cast<int>(front->waypoints().size()) - 4;
    ASSERT_LT(SphereController::instance->KhoangCachLo(), 10);
    f.StepSeconds(5.1f);
    // Throws away earlier sounds, so the count at the end covers this spawn alone.
    TakePlayedSounds();
    spawnAt({0, 1, 0});
    ASSERT_EQ(items().size(), 1u);
    EXPECT_TRUE(dynamic_cast<ItemBackward*>(items()[0]));
    EXPECT_EQ(Count(TakePlayedSounds(), "booter"), 0);
}

// A colour shot (item or booster) may recolour a multi-colour ball of the chain; the chain's
// next settling must not take it for a multi-colour ball again (it recursed until the stack ran out).
TEST(Items, AMultiColourChainBallRecolouredByAColourShotSettlesOnce) {
    PlayFixture f;
    f.WaitForBalls();
    f.StepSeconds(3);
    SphereController* c = f.flow().sphereControllers[0].get();
    ASSERT_GE(c->Count(), 6);
    Sphere* m = c->At(3);
    SphereController::ChangeSphereType(*m, Kind::MultiColor);
    // Listing the ball and then giving it a plain colour leaves an entry in listMultiColors that
    // no longer matches its type, which is the state under test.
    c->listMultiColors.push_back(m);
    SphereController::ChangeSphereType(*m, Kind::Sphere1);
    Sphere* other = c->At(1);
    // Picks a colour that differs from ball 0: Sphere3 if that one is Sphere2, otherwise Sphere2.
    // The changed ball therefore cannot match the one in front.
    SphereController::ChangeSphereType(*other, c->At(0)->type == Kind::Sphere2 ? Kind::Sphere3 : Kind::Sphere2);
    c->OnListSpheresChanged(*other, 3);
    f.Step();
    EXPECT_GE(c->Count(), 5);
}

// A shot flying on through the chain (ultimate, laser, arrow) can destroy a part that was rolling
// back to close a gap before it met the part ahead; its reversing state must not hold the cannon
// for the rest of the level.
TEST(Items, AReversingStateNoPartWillEndIsLetGo) {
    // Left alone: no part rolls back. Rolling back with nothing behind: the part turns forward.
    for (bool lastPartRollsBack : {false, true}) {
        PlayFixture f;
        f.WaitForBalls();
        f.StepSeconds(3);
        SphereController* c = f.flow().sphereControllers[0].get();
        // Sets the state directly, with no part that would meet another and end it.
        GameState::BeginReversing();
        if (lastPartRollsBack)
            for (auto& r : c->spheres) r->SetDirection(-1);
        // The state must hold for 0.4 s, 24 frames, and be gone after 14 more: two inside FireAt
        // and twelve from the 0.2 s step.
        f.StepSeconds(0.4f);
        EXPECT_TRUE(GameState::IsReversing()) << lastPartRollsBack;
        EXPECT_FALSE(FireAt(f, {0, 3, 0}));
        // In the second pass the balls were set to -1, so this shows the part turned forward
        // before the state itself ended.
        for (auto& r : c->spheres) EXPECT_EQ(r->direction(), 1) << lastPartRollsBack;
        f.StepSeconds(0.2f);
        EXPECT_FALSE(GameState::IsReversing()) << lastPartRollsBack;
        f.StepSeconds(0.3f);
        EXPECT_TRUE(FireAt(f, {0, 3, 0})) << lastPartRollsBack;
    }
}
