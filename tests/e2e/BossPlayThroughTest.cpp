#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/level/MainController.h"
#include "meta/progress/LevelController.h"
#include "tools/BotRun.h"

// Through the real scenes the auto-player defeats a boss of each controller; the win (and the
// defeat bonus on the way) is stored.
TEST(BossPlayThrough, TheAutoPlayerDefeatsEachKindOfBoss) {
    struct Row {
        int level;
        const char* controller;
    };
    for (Row r : {Row{10, "BossManager"}, Row{11, "BossManagerDacBiet"}, Row{6, "BossManager2"}, Row{12, "BossManager3"},
                  Row{13, "BossManager4"}}) {
        GameFixture g;
        std::string error;
        AutoPlayResult res = PlayLevelHeadless(r.level, 1, 60 * 60 * 3, &error);
        ASSERT_EQ(error, "") << r.controller;
        ASSERT_TRUE(res.finished) << r.controller;
        EXPECT_TRUE(res.won) << r.controller;
        ASSERT_NE(MainController::instance, nullptr);
        bool defeated = false;
        for (const auto& b : MainController::instance->bonuses) defeated |= b.score == 20000;
        EXPECT_TRUE(defeated) << r.controller << ": won by the boss, not by clearing the chain";
        EXPECT_EQ(LevelController::GetNumStar(r.level, 0), res.stars) << r.controller;
        EXPECT_GE(res.stars, 1) << r.controller;
    }
}
