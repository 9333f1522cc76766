/*
 * Feeds small level records with one fault each to the parser and checks that the error names the
 * file, the field and the problem. A helper supplies the parts a record needs besides the section
 * under test, so the fault comes from that section. A second test loads the real levels that have
 * a boss or hazards.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/level/LevelRecord.h"

namespace {
// `sections` is pasted in after a comma, so it must hold at least one key with its value and no
// comma at the end.
std::string Record(const std::string& sections) {
    return R"({"attacks": [{"listBalls": "1 2"}], "pathNodes": [[[0, 0], [1, 1]]], )" + sections + "}";
}
}  // namespace

// A faulty boss or hazard section is refused with the file and the field it is about.
TEST(BossRecord, FaultsNameTheFileAndTheField) {
    struct Row {
        const char* sections;
        const char* field;
        const char* what;
    };
    // List positions in the messages count from 1: the single entry of a list is reported as
    // `hazards[1]`, not `hazards[0]`.
    const Row rows[] = {
        {R"("boss": {"look": "slime"})", "boss.controller", "is missing"},
        {R"("boss": {"look": "blob", "controller": {"script": "BossManager"}})", "boss.look", "names no look"},
        {R"("boss": {"look": "slime", "controller": {"script": "Move"}})", "boss.controller.script", "must be a boss controller"},
        {R"("boss": {"look": "slime", "controller": {"script": "BossManager", "lives": "six"}})", "boss.controller.lives",
         "whole number"},
        {R"("boss": {"look": "slime", "controller": {"script": "BossManager", "lives": 0}})", "boss.controller.lives", "1 or more"},
        {R"("boss": {"look": "slime", "controller": {"script": "BossManager"}, "scripts": [{"script": "Move", "A": [1]}]})",
         "boss.scripts[1].A", "must be a point"},
        {R"("boss": {"look": "slime", "controller": {"script": "BossManager"}, "scripts": [{"script": "Ban1", "ballBoss": "Pie"}]})",
         "boss.scripts[1].ballBoss", "names no template"},
        {R"("boss": {"look": "slime", "controller": {"script": "BossManager"}, "scripts": [{"script": "Ban1", "speed": 2}]})",
         "boss.scripts[1].speed", "is not a setting of Ban1"},
        {R"("hazards": [{"script": "Teleporter"}])", "hazards[1].script", "names no script"},
        {R"("hazards": [{"script": "TimerCountdown", "_winOrLose": 1}])", "hazards[1]._winOrLose", "true or false"},
        {R"("hazards": [{"script": "BossManager"}])", "hazards[1].script", "belongs in the \"boss\" section"},
        {R"("hazards": {"script": "BombTime"})", "hazards", "must be a list"},
    };
    for (const Row& r : rows) {
        try {
            ParseAttacks(Record(r.sections), "Level_77.json");
            ADD_FAILURE() << "accepted: " << r.sections;
        } catch (const LevelRecordError& e) {
            const std::string m = e.what();
            // The closing quote is part of the search, so an error about `boss.controller.script`
            // does not pass for one about `boss.controller`.
            EXPECT_NE(m.find("Level_77.json: field \"" + std::string(r.field) + "\""), std::string::npos) << m;
            EXPECT_NE(m.find(r.what), std::string::npos) << m;
        }
    }
}

TEST(BossRecord, EveryShippedBossAndHazardLevelLoads) {
    for (int level : {6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}) {
        Attacks a;
        // The record is declared outside the macro so that it can be used after it. The check is
        // fatal because there would be nothing to examine after a failed load.
        ASSERT_NO_THROW(a = LoadAttacks(level)) << level;
        // Either section is enough, since a level may have hazards and no boss.
        EXPECT_TRUE(a.boss.is_object() || a.hazards.is_array()) << level;
    }
}
