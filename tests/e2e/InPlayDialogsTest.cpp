// Every dialog that can come up over a level in play, closed by the back key: play goes on, or
// the level ends, or another dialog is up. None leaves the board stopped with nothing to press.
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "meta/progress/CurrencyController.h"
#include "ui/screens/CompleteDialog.h"
#include "ui/screens/PauseDialog.h"
#include "ui/screens/ShopDialog.h"
#include "ui/screens/VideoBack.h"

namespace {

bool Ended() { return MainController::instance && MainController::instance->status == MainController::Status::Completed; }

struct Case {
    const char* name;
    std::function<void(GameFixture&)> open;
    std::function<void(GameFixture&)> afterBack;
};

void Show(DialogType t) { DialogController::instance->ShowDialog(t, DialogShow::REPLACE_CURRENT); }

}  // namespace

TEST(InPlayDialogs, TheBackKeyNeverLeavesTheBoardFrozen) {
    const Case cases[] = {
        {"pause", [](GameFixture& g) { g.Back(); },
         [](GameFixture& g) {
             EXPECT_FALSE(g.current());
             EXPECT_FALSE(GameState::pauseGame) << "back goes on as continue does";
         }},
        {"shop", [](GameFixture&) { Show(DialogType::Shop); },
         [](GameFixture& g) {
             EXPECT_FALSE(g.current());
             EXPECT_FALSE(GameState::pauseGame);
         }},
        {"continue offer", [](GameFixture&) { MainController::instance->OnPreComplete(); },
         [](GameFixture& g) {
             EXPECT_TRUE(Ended()) << "back gives up as the give-up button does";
             auto* done = dynamic_cast<CompleteDialog*>(g.current());
             ASSERT_TRUE(done);
             EXPECT_FALSE(done->isWin);
         }},
        {"shop from the continue offer",
         [](GameFixture& g) {
             MainController::instance->OnPreComplete();
             g.Seconds(0.6f);
             auto* offer = dynamic_cast<VideoBack*>(g.current());
             ASSERT_TRUE(offer);
             CurrencyController::SetBalance(0);
             offer->RubiesClick();  // too few rubies: the shop replaces the offer
         },
         [](GameFixture& g) {
             EXPECT_FALSE(g.current());
             EXPECT_FALSE(GameState::pauseGame);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture g;
        g.OpenLevel(2);
        g.Seconds(1);
        ASSERT_TRUE(MainController::instance);
        c.open(g);
        g.Seconds(0.6f);
        ASSERT_TRUE(g.current()) << "a dialog is up";
        ASSERT_TRUE(GameState::pauseGame) << "and it stopped the board";
        g.Back();
        g.Seconds(0.6f);
        c.afterBack(g);
        // Whatever the dialog did, a board with no dialog over it and the level unfinished moves.
        if (!g.current() && !Ended()) {
            EXPECT_FALSE(GameState::pauseGame);
        }
    }
}
