/*
 * Checks the score bar with its stars, the compliment pictures and the cannon's look on small
 * hand-built worlds, without a play scene. Each test wires the components together itself, changes
 * a score, a task or a level, and steps frames where the result depends on the animator or a
 * per-frame update.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/shooter/CProgress.h"
#include "game/shooter/Compliment.h"
#include "game/shooter/GetCanonData.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/ScoreNumber.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessWorld.h"

namespace {
// A score wired to a progress bar with three stars; the targets are shares of 1000, so the stars
// fall due at 300, 600 and 900 points.
struct Bar {
    HeadlessWorld w;
    CProgress* progress;
    ScoreNumber* score;
    std::vector<engine::GameObject*> stars;
    Bar() {
        auto& o = w.scene.CreateObject("Bar");
        progress = &o.AddComponent<CProgress>();
        progress->targetsPercent = {0.3f, 0.6f, 0.9f};
        progress->maxProgress = 1000;
        for (int i = 0; i < 3; ++i) {
            stars.push_back(&w.scene.CreateObject("Star"));
            // Stars start hidden, so an active one must have been switched on by the progress bar.
            stars.back()->SetActive(false);
            progress->stars.emplace_back(stars.back());
        }
        score = &w.scene.CreateObject("Score").AddComponent<ScoreNumber>();
        score->progress = progress;
        w.Step();
    }
};
}  // namespace

TEST(ScoreDisplay, StarsFollowTheThresholds) {
    // Pairs sit on both sides of a threshold: 299 gives no star, 300 gives one. 5000 is beyond the
    // maximum and still gives three.
    const std::pair<int, int> table[] = {{0, 0}, {299, 0}, {300, 1}, {600, 2}, {899, 2}, {1000, 3}, {5000, 3}};
    for (auto [points, stars] : table) {
        Bar b;
        b.score->AddScore(points);
        EXPECT_EQ(b.progress->GetReachedTarget(), stars) << points;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b.stars[i]->activeSelf(), i < stars) << points;
    }
}

TEST(ScoreDisplay, ReachedStarsStayAfterTheScoreFalls) {
    Bar b;
    b.score->AddScore(20000);
    // The score and bar return to 0, but the reached target must not go back with them.
    b.score->AddScore(-20000);
    EXPECT_EQ(b.score->Number(), 0);
    EXPECT_EQ(b.progress->Current(), 0);
    EXPECT_EQ(b.progress->GetReachedTarget(), 3);
    EXPECT_EQ(b.progress->width, 0);
}

TEST(ScoreDisplay, ComplimentWhileOneShowsIsDropped) {
    HeadlessWorld w;
    auto& o = w.scene.CreateObject("Compliment");
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    auto& c = o.AddComponent<Compliment>();
    auto& a = o.AddComponent<engine::Animator>();
    a.AddState("Idle");
    a.AddState("Show", 1.0f);
    a.AddTransition(engine::Animator::OnTrigger("Idle", "show", "Show"));
    a.AddTransition(engine::Animator::AfterExit("Show", "Idle"));
    c.anim = &a;
    c.sRenderer = &r;
    c.sprites.assign(7, nullptr);
    // Entries 0 and 1 stay null, which gives the last task below a type without a picture.
    for (int t = 2; t < 7; ++t)
        c.sprites[t] = engine::ArtBuilder::Get("test_compliment_" + std::to_string(t), 10, 10, [](cairo_t*, double, double) {});
    c.DoTask(Compliment::Type::Great);
    w.Step();
    EXPECT_EQ(a.GetCurrentStateName(), "Show");
    c.DoTask(Compliment::Type::Awesome);
    w.Step();
    // Entry 3 belongs to Great, so the Awesome request neither replaced the picture nor waited its
    // turn.
    EXPECT_EQ(r.sprite, c.sprites[3]);
    // Show lasts 1.0 s, so 1.1 s brings the animator back to Idle and a new compliment is
    // possible.
    w.StepSeconds(1.1f);
    EXPECT_TRUE(c.IsAvailable2Show());
    c.DoTask(Compliment::Type::Threehit);  // no picture: nothing shows
    w.Step();
    EXPECT_TRUE(c.IsAvailable2Show());
}

TEST(ScoreDisplay, CannonLookStepsUpOncePerFrameToTheLevel) {
    HeadlessWorld w;
    auto& pu = w.scene.CreateObject("PlayUtils").AddComponent<PlayUtils>();
    pu.levelCannon = {10, 30, 60};
    auto& canon = w.scene.CreateObject("Canon").AddComponent<GetCanonData>();
    EXPECT_EQ(GetCanonData::i, 1);
    // 45 is past 10 and 30 but short of 60, so the look has two steps to climb from 1 and ends at
    // 3.
    canon.level = 45;
    w.Step();
    EXPECT_EQ(GetCanonData::i, 2);
    // Five more frames raise it by only one, which shows that it stops at the look the level has
    // earned.
    w.Step(5);
    EXPECT_EQ(GetCanonData::i, 3);
    EXPECT_EQ(GetCanonData::Animation("ban"), "ban3");
}
