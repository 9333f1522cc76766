/*
 * Checks that option text is accepted or refused at the exact edges of its range, and that the
 * refusal names that range.
 */
#include <gtest/gtest.h>

#include "tools/OptionChecks.h"

namespace {

TEST(OptionChecks, RefuseWithTheRealRangeAndNeverWrap) {
    struct Row { const char* text; bool seedOk; bool levelOk; };
    // 18446744073709551615 and 2147483647 are the largest 64-bit unsigned and 32-bit signed
    // values; one more must be refused, not wrapped round.
    for (const Row& r : {Row{"0", true, false}, Row{"1", true, true}, Row{"-5", false, false}, Row{"+5", false, false},
                         Row{"18446744073709551615", true, false}, Row{"18446744073709551616", false, false},
                         Row{"2147483647", true, true}, Row{"2147483648", true, false}, Row{"", false, false},
                         Row{"7x", false, false}, Row{" 7", false, false}}) {
        EXPECT_EQ(SeedProblem(r.text).empty(), r.seedOk) << r.text;
        EXPECT_EQ(WholeNumberProblem(r.text, 1, 2147483647).empty(), r.levelOk) << r.text;
    }
    EXPECT_EQ(SeedProblem("-5"), "must be a whole number from 0 to 18446744073709551615, not -5");
    EXPECT_EQ(WholeNumberProblem("0", 1, 2147483647), "must be a whole number from 1 to 2147483647, not 0");
    // Five hundred digits must not be echoed in full.
    EXPECT_LT(WholeNumberProblem(std::string(500, '9'), 1, 10).size(), 120u);
}

}  // namespace
