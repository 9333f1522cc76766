/*
 * Plays level 1 headlessly and checks how the footer boosters, the ultimate meter and a ruby
 * pickup change the cannon, the saved counts and the balance. A test builds a PlayFixture, brings
 * it into play with Ready, acts through a tap, a shot or a direct call, and steps frames before
 * reading the result. Much of that result sits in statics such as PlayUtils::instance and
 * GameState, so table cases build a fresh fixture for each row.
 */
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/FallingBomb.h"
#include "game/shooter/FooterBooster.h"
#include "game/shooter/QuillonUtils.h"
#include "game/shooter/RubyIncrease.h"
#include "game/shooter/UltiMate.h"
#include "meta/progress/CurrencyController.h"
#include "shooter/ItemsFixture.h"
#include "support/UiPointer.h"
#include "ui/screens/ShopDialog.h"
#include "ui/screens/TabBehaviour.h"

using Kind = SphereKinds::Type;
using engine::Vector3;

namespace {

// Throws when the id is missing, because a reference has no null to return; the exception fails
// the test at once.
engine::GameObject& Button(PlayFixture& f, int id) {
    for (FooterBooster* b : f.world.scene.FindObjectsOfType<FooterBooster>())
        if (b->boosterID == id) return b->gameObject();
    throw std::logic_error("no footer booster " + std::to_string(id));
}

void Tap(PlayFixture& f, const engine::GameObject& o) {
    // The click advances time through f.Step, so its frames also run Input::BeginFrame.
    ClickElement(o, [&f] { f.Step(); });
}

std::string Label(PlayFixture& f, int id) {
    return Button(f, id).GetComponentInChildren<engine::Text>(true)->text;
}

// An empty slot reads as Kind::Trace, so comparing kinds never dereferences a null sphere.
Kind SlotKind(PlayFixture& f, int k) {
    Sphere* s = f.shooter().slots[k].sphere.get();
    return s ? s->type : Kind::Trace;
}

/// A level in play: the chain in and both balls waiting.
void Ready(PlayFixture& f) {
    f.WaitForBalls();
    f.StepSeconds(3);
}

}  // namespace

TEST(Boosters, ANewInstallShowsTwoOfEachAndEveryTapDoesWhatItsButtonShows) {
    struct Case {
        int id;
        std::function<void(PlayFixture&)> check;
    };
    const Case cases[] = {
        {0, [](PlayFixture& f) {
             EXPECT_EQ(PlayUtils::instance->numDroppingBomb, 1);
             f.StepSeconds(1);
             // Fails only if the rain is still counted after one second and no bomb is in the
             // scene; a falling bomb or a changed count passes.
             EXPECT_FALSE(f.world.scene.FindObjectsOfType<FallingBomb>().empty() && PlayUtils::instance->numDroppingBomb == 1);
         }},
        {1, [](PlayFixture& f) { EXPECT_EQ(SlotKind(f, 0), Kind::Bomb); }},
        {2, [](PlayFixture& f) { EXPECT_EQ(SlotKind(f, 0), Kind::MultiColor); EXPECT_EQ(SlotKind(f, 1), Kind::MultiColor); }},
        {3, [](PlayFixture& f) { EXPECT_EQ(SlotKind(f, 0), Kind::Color); EXPECT_NE(SlotKind(f, 1), Kind::Color); }},
        {4, [](PlayFixture&) { EXPECT_TRUE(GameState::IsBackwarding()); }},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        Ready(f);
        // The fixture's new store holds no saved counts, so the 2 shown here is the starting
        // stock.
        for (int id = 0; id < 5; ++id) EXPECT_EQ(Label(f, id), "2") << id;
        Tap(f, Button(f, c.id));
        f.Step();
        EXPECT_EQ(Quillon::Utils::GetBoosterNumber(c.id), 1) << c.id;
        EXPECT_EQ(Label(f, c.id), "1") << c.id;
        // With stock left, the tap must spend a booster and not open the shop.
        EXPECT_FALSE(DialogController::AnyDialogShowing()) << c.id;
        c.check(f);
    }
}

TEST(Boosters, WithNoneLeftATapOpensTheShopOnItsBoosterTabAndSpendsNothing) {
    PlayFixture f;
    Ready(f);
    Quillon::Utils::SetBoosterNumber(1, 0);
    const Kind before = SlotKind(f, 0);
    Tap(f, Button(f, 1));
    f.Step(30);
    auto* shop = CurrentDialog<ShopDialog>();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->tabs);
    EXPECT_EQ(shop->tabs->currentTab, 0);
    EXPECT_EQ(Quillon::Utils::GetBoosterNumber(1), 0);
    EXPECT_EQ(SlotKind(f, 0), before);
}

TEST(Boosters, ARefusedBoosterKeepsItsCount) {
    struct Case {
        const char* name;
        int id;
        std::function<void(PlayFixture&)> refuse;
    };
    // Each refuse puts the level into a state in which that row's booster has to be turned down.
    const Case cases[] = {
        {"rain during a rain", 0, [](PlayFixture&) { PlayUtils::instance->StartRoutine(PlayUtils::instance->RainBomb()); }},
        {"bomb on a bomb", 1, [](PlayFixture& f) { f.shooter().SpawnBalls(Kind::Bomb, 1); }},
        {"multi-colour on one", 2, [](PlayFixture& f) { f.shooter().SpawnBalls(Kind::MultiColor, 1); }},
        {"colour on one", 3, [](PlayFixture& f) { f.shooter().SpawnBalls(Kind::Color, 1); }},
        {"backward while a ball flies", 4, [](PlayFixture& f) { ASSERT_TRUE(FireAt(f, {0, 3, 0})); }},
        {"a finished level", 1, [](PlayFixture& f) { f.flow().status = MainController::Status::Completed; }},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        Ready(f);
        c.refuse(f);
        // Read after refuse, since the rain row has already raised the counter to 1; a second rain
        // would make it 2.
        const int drops = PlayUtils::instance->numDroppingBomb;
        const Kind current = SlotKind(f, 0);
        Quillon::Utils::onBoosterNumberChanged.Raise(-1);
        // Calls the handler directly, so the refusal has to come from OnClick itself and not from
        // the pointer failing to reach the button.
        Button(f, c.id).GetComponent<FooterBooster>()->OnClick();
        f.Step(2);
        EXPECT_EQ(Quillon::Utils::GetBoosterNumber(c.id), 2) << c.name;
        EXPECT_EQ(PlayUtils::instance->numDroppingBomb, drops) << c.name;
        // The backward row has just fired a ball, so the cannon is refilling and slot 0 may change
        // for that reason alone.
        if (c.id != 4) {
            EXPECT_EQ(SlotKind(f, 0), current) << c.name;
        }
        EXPECT_FALSE(GameState::IsBackwarding()) << c.name;
    }
}

TEST(Boosters, TheMeterFillsFromPlayGlowsWhenFullAndATapGivesTheUltimateBall) {
    PlayFixture f;
    Ready(f);
    UltiMate* meter = UltiMate::instance;
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->value, 0);
    f.Step();
    EXPECT_FLOAT_EQ(meter->ultimate->fillAmount, 0);
    Tap(f, meter->gameObject());
    f.Step(2);
    EXPECT_NE(SlotKind(f, 0), Kind::Ultimate) << "an empty meter does nothing";
    // The bound of 40 charges makes a meter that never fills fail at the next assertion instead of
    // looping forever.
    for (int i = 0; i < 40 && !meter->IsFull(); ++i) meter->Charge(3, 2);
    ASSERT_TRUE(meter->IsFull());
    f.Step(2);
    EXPECT_FLOAT_EQ(meter->ultimate->fillAmount, 1);
    EXPECT_TRUE(meter->animator->IsInState("Glass_animation"));
    Tap(f, meter->gameObject());
    f.Step(2);
    EXPECT_EQ(SlotKind(f, 0), Kind::Ultimate);
    // Taking the ball empties the meter, so a new one has to be earned from 0.
    EXPECT_EQ(meter->value, 0);
    EXPECT_TRUE(meter->animator->IsInState("Idle"));
}

TEST(Boosters, ARubyPickupCreditsOneToFourAndTurnsTheFlagOver) {
    // Several seeds vary the random amount; the range check must hold for each of them.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        PlayFixture f(1, seed);
        Ready(f);
        // The flag is static and carries over from one seed to the next, so it is compared with
        // its earlier value, not with a fixed one.
        const bool flagBefore = RubyIncrease::flag;
        const int balance = CurrencyController::GetBalance();
        RubyIncrease* ruby = RubyIncrease::Create(f.world.scene, kBesideCannon);
        ASSERT_TRUE(ruby);
        // The ref turns false once the ruby is destroyed, where the raw pointer would dangle.
        engine::Ref<RubyIncrease> ref(ruby);
        f.Step();
        EXPECT_EQ(ruby->skeletoAnimation->CurrentName(0), "idle");
        ASSERT_TRUE(FireAt(f, kBesideCannon));
        // x stays 0 until the shot hits, so the loop ends at the pickup or after 60 frames, one
        // second.
        for (int i = 0; i < 60 && ref && ref->x == 0; ++i) f.Step();
        ASSERT_TRUE(ref);
        const int x = ref->x;
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 4);
        EXPECT_EQ(ref->skeletoAnimation->CurrentName(0), RubyIncrease::BurstName(x));
        EXPECT_EQ(CurrencyController::GetBalance(), balance + x);
        EXPECT_EQ(RubyIncrease::flag, !flagBefore);
        f.StepSeconds(0.3f);
        EXPECT_FALSE(ref);
        EXPECT_EQ(CurrencyController::GetBalance(), balance + x) << "one pickup pays once";
    }
}
