/*
 * Drives the dialog controller frame by frame and checks which dialog is current, which objects
 * survive and how often the opened and closed events fire. Every test builds a DialogWorld of its
 * own, so no stack or counter carries over. Dialogs are held in engine::Ref, which turns false
 * once the object is destroyed; that tells a hidden dialog from one that is gone. Timing matters:
 * Settle runs past a show or hide animation, while a single Step stops inside it.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/anim/Animator.h"

namespace {

TEST(DialogStack, StackedDialogComesBackAndLastCloseNotifiesOnce) {
    DialogWorld w;
    engine::Ref<Dialog> lower = w.Open(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    w.Settle();
    engine::Ref<Dialog> upper = w.Open(DialogType::Shop, DialogShow::STACK);
    // Stacking deactivates the covered dialog within the call itself, before another frame runs,
    // but keeps it in the list as the one to return to.
    EXPECT_FALSE(lower->gameObject().activeSelf());
    EXPECT_EQ(w.controller->dialogs.size(), 2u);
    w.Settle();

    upper->Close();
    w.Settle();
    EXPECT_FALSE(upper);
    ASSERT_TRUE(lower);
    EXPECT_EQ(w.controller->current, lower);
    EXPECT_TRUE(lower->gameObject().activeSelf());
    EXPECT_TRUE(lower->IsShowing());
    // The lower dialog is back on screen, so the closed event must stay silent here; it fires
    // once, after the lower one has gone too.
    EXPECT_EQ(w.closed, 0);

    lower->Close();
    w.Settle();
    EXPECT_FALSE(lower);
    EXPECT_FALSE(w.controller->IsDialogShowing());
    EXPECT_TRUE(w.controller->dialogs.empty());
    EXPECT_EQ(w.closed, 1);
}

TEST(DialogStack, DontShowIfOthersShowingDestroysTheNewcomer) {
    DialogWorld w;
    engine::Ref<Dialog> open = w.Open(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    w.Settle();
    engine::Ref<Dialog> late = w.Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    // Open had already created the shop object before ShowDialog turned it down, and one frame is
    // enough for that object to disappear. The opened count stays at 1 from the pause dialog.
    w.Step();
    EXPECT_FALSE(late);
    EXPECT_EQ(w.controller->current, open);
    EXPECT_TRUE(open->IsShowing());
    EXPECT_EQ(w.controller->dialogs.size(), 1u);
    EXPECT_EQ(w.opened, 1);
}

TEST(DialogStack, ReplaceClosesTheOldOneForGood) {
    DialogWorld w;
    engine::Ref<Dialog> first = w.Open(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    w.Settle();
    engine::Ref<Dialog> second = w.Open(DialogType::Shop, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(w.controller->current, second);
    w.Settle();
    EXPECT_FALSE(first);  // gone after its hide animation
    // One dialog hands over to the next, so the controller never runs empty and no closed event is
    // due.
    EXPECT_EQ(w.closed, 0);

    // The replaced dialog must not come back when its successor closes.
    second->Close();
    w.Settle();
    EXPECT_FALSE(w.controller->IsDialogShowing());
    EXPECT_TRUE(w.controller->dialogs.empty());
    EXPECT_EQ(w.closed, 1);
}

TEST(DialogStack, ShowingLastsUntilTheObjectIsDestroyed) {
    DialogWorld w;
    engine::Ref<Dialog> d = w.Open(DialogType::Ok, DialogShow::REPLACE_CURRENT);
    EXPECT_TRUE(w.controller->IsDialogShowing());
    EXPECT_TRUE(w.controller->IsDialogShowing(DialogType::Ok));
    EXPECT_FALSE(w.controller->IsDialogShowing(DialogType::Shop));
    w.Settle();
    d->Close();
    w.Step();
    EXPECT_EQ(d->anim->GetCurrentStateName(), "Hide");
    // One frame after Close the hide clip is still playing, and the dialog counts as showing until
    // its object is destroyed.
    EXPECT_TRUE(w.controller->IsDialogShowing());
    w.Settle();
    EXPECT_FALSE(d);
    EXPECT_FALSE(w.controller->IsDialogShowing());
}

TEST(DialogStack, ClosingACoveredOverlayLeavesTheStackAlone) {
    DialogWorld w;
    engine::Ref<Dialog> base = w.Open(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    w.Settle();
    engine::Ref<Dialog> over = w.Open(DialogType::Ok, DialogShow::OVER_CURRENT);
    w.Settle();
    engine::Ref<Dialog> top = w.Open(DialogType::Shop, DialogShow::OVER_CURRENT);
    w.Settle();
    over->Close();
    w.Settle();
    EXPECT_FALSE(over);
    EXPECT_EQ(w.controller->current, top);
    // The list keeps three entries although the middle dialog is destroyed, so its size is no
    // count of living dialogs.
    EXPECT_EQ(w.controller->dialogs.size(), 3u);
    EXPECT_TRUE(base->IsShowing());
}

TEST(DialogStack, BackKeyClosesEveryDialogButTheCompleteOne) {
    struct Case {
        DialogType type;
        bool closes;
    };
    for (Case c : {Case{DialogType::Pause, true}, Case{DialogType::Shop, true}, Case{DialogType::Ok, true},
                   Case{DialogType::Complete, false}}) {
        DialogWorld w;
        engine::Ref<Dialog> d = w.Open(c.type, DialogShow::REPLACE_CURRENT);
        w.Settle();
        w.PressBack();
        w.Settle();
        // A dead Ref makes !d true, which must match closes: true for Pause, Shop and Ok, false
        // for Complete. The streamed number tells which type failed.
        EXPECT_EQ(!d, c.closes) << int(c.type);
        EXPECT_EQ(w.controller->IsDialogShowing(), !c.closes) << int(c.type);
    }
}

TEST(DialogStack, ShowAndCloseWaitForIdle) {
    DialogWorld w;
    engine::Ref<Dialog> d = w.Open(DialogType::Ok, DialogShow::REPLACE_CURRENT);
    w.Step();
    EXPECT_EQ(d->anim->GetCurrentStateName(), "Show");
    d->Close();  // mid-animation: no hide clip, gone at the end of the frame
    w.Step();
    EXPECT_FALSE(d);
    EXPECT_EQ(w.closed, 1);
}

TEST(DialogStack, WithoutAnimatorADialogNeverShows) {
    DialogWorld w;
    engine::Ref<Dialog> d = w.Open(DialogType::Settings, DialogShow::REPLACE_CURRENT);
    w.Settle();
    EXPECT_FALSE(d->IsShowing());
    d->Close();
    w.Settle();
    // This template was made with animated set to false. Close therefore has no effect, and the
    // object is still alive and current after half a second.
    EXPECT_TRUE(d);
    EXPECT_EQ(w.controller->current, d);
}

TEST(DialogStack, YesNoAndOkBoxesCarryTextAndListeners) {
    DialogWorld w;
    int yes = 0, no = 0, ok = 0;
    w.controller->ShowYesNoDialog("Replay", "Do you want to replay the game?", [&] { ++yes; }, [&] { ++no; },
                                  DialogShow::STACK);
    // The controller holds its current dialog as the base type. The cast gives null for any other
    // kind of box, and the assertion then ends the test before the pointer is used.
    auto* box = dynamic_cast<YesNoDialog*>(w.controller->current.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(*box->message), "Do you want to replay the game?");
    w.Settle();
    box->OnYesClick();
    w.Settle();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);

    w.controller->ShowOkDialog("Note", "Saved", [&] { ++ok; }, DialogShow::STACK);
    auto* okBox = dynamic_cast<OkDialog*>(w.controller->current.get());
    ASSERT_NE(okBox, nullptr);
    EXPECT_EQ(TextOf(*okBox->title), "Note");
    w.Settle();
    okBox->OnOkClick();
    w.Settle();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(w.controller->IsDialogShowing());
}

TEST(DialogStack, EmptySlotMakesNothingAndBadIndexSaysWhy) {
    DialogWorld w;
    // DialogWorld puts no template in this slot, so the lookup gives null, and showing by type
    // must accept that without opening anything.
    EXPECT_EQ(w.controller->GetDialog(DialogType::InviteFriends), nullptr);
    w.controller->ShowDialog(DialogType::InviteFriends, DialogShow::STACK);
    EXPECT_FALSE(w.controller->IsDialogShowing());
    // An index outside the slots throws, unlike an empty slot, which quietly yields null.
    EXPECT_THROW(w.controller->GetDialog(static_cast<DialogType>(12)), std::out_of_range);
}

}  // namespace
