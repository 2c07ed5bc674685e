/*
 * Drives the group weight adjustment by key presses and compares the painted screen with the class
 * record behind it. Records come from classWith and go into an EditClasses session that opens on
 * the Test screen; the adjustment itself is painted on the Student screen, where test t stands on
 * row 4 + t. A full pass goes through an introductory page, the choice between all weights and a
 * group, the marking of the group, and the entry of a new total. Expected weights are worked out
 * from the proportions of the old ones, so changing a fixture means recalculating them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "logic/text/text_helpers.h"
#include "support/edit_run.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::TestColumn;

constexpr Key ALT_W = alt('w');
constexpr std::uint8_t LIGHT_CYAN_ON_BLUE = 0x1B, YELLOW_ON_BLUE = 0x1E;

// Each pair in tests is a maximum score and a weight, with -1 as the maximum where none is set.
// The marks are derived before the record is handed over, so a session starts from computed
// figures.
std::shared_ptr<ClassRecord> classWith(const std::vector<TestColumn>& tests) {
    auto record = buildClass(tests, {{5, 5, 5}, {8, 2, 6}});
    record->className = "CHE-3A1";
    record->schoolName = "Hillside School";
    deriveAllMarks(*record, SetupRecord{});
    return shared(std::move(record));
}

// The weight column of a test's line on the Student screen.
std::string weightShown(EditClasses& e, int test) {
    return trimText(e.run.text(4 + test, 3 + 29, 4));
}

TEST(GroupWeightsScreen, AllWeightsHalvedFromTheTestScreen) {
    // The weights add up to 60, so a new total of 30 scales each of them by one half: 10, 20 and
    // 30 become 5, 10 and 15.
    EditClasses e({classWith({{10, 10}, {10, 20}, {10, 30}})});
    e.run.press(ALT_W);
    EXPECT_TRUE(e.run.find("[Group Weight Adjustment]")) << e.run.screenText();
    EXPECT_TRUE(e.run.find("It is recommended that you use Prt Sc to get a hard copy"));
    EXPECT_TRUE(e.run.find("Press any key to continue (Esc to exit)."));
    e.run.press(ENTER);
    EXPECT_EQ(e.run.text(5, 3, 3), "T1 ") << "the Student screen lists the tests";
    EXPECT_EQ(e.run.text(2, 5, 29), "Current total weight is: 60% ");
    EXPECT_EQ(e.run.attr(2, 5), LIGHT_CYAN_ON_BLUE);
    EXPECT_TRUE(e.run.find("-- adjust ALL weights?"));
    // The raw score and percentage columns are cleared while the group is chosen.
    EXPECT_EQ(e.run.text(5, 23, 8), std::string(8, ' '));
    e.run.press(ch('y'));
    const std::string prompt = "Enter a new total weight (0% - 100%):";
    EXPECT_EQ(e.run.text(3, 5, static_cast<int>(prompt.size())), prompt) << e.run.screenText();
    e.run.type("30");
    e.run.press(ENTER);

    EXPECT_EQ(e.record().totalWeight, 30.0f);
    EXPECT_EQ(e.record().tests[1].weight, 5.0f);
    EXPECT_TRUE(e.record().changesMade);
    // The weights can be read here without Alt-Z because the Student screen stays up after the
    // adjustment, although the run began on the Test screen.
    EXPECT_EQ(weightShown(e, 1), "5");
    EXPECT_EQ(weightShown(e, 2), "10");
    EXPECT_EQ(weightShown(e, 3), "15");
    EXPECT_FALSE(e.run.find("Group Weight Adjustment"));
}

TEST(GroupWeightsScreen, AGroupChosenWithTheSpaceBarTakesTheRoundingError) {
    // Three weights of 10 shared out over 20 give 6.67 each, rounded to 6.7. That adds up to 20.1,
    // so the extra .1 comes off the first test, leaving 6.6 + 6.7 + 6.7 = 20. With the untouched 5
    // of test 4 the class total is 25.
    EditClasses e({classWith({{10, 10}, {10, 10}, {10, 10}, {10, 5}})});
    e.run.press(ALT_Z_KEY);
    e.run.press(ALT_W);
    e.run.press(ENTER);
    e.run.press(ch('n'));
    EXPECT_TRUE(e.run.find("Total weight for this group so far is: 0%")) << e.run.screenText();
    EXPECT_TRUE(
        e.run.find("Use space bar to select/deselect tests. Press Enter to end selection."));
    EXPECT_TRUE(e.highlighted(5, 3, 28)) << "the bar on test 1";
    for (int t = 1; t <= 3; ++t) {
        e.run.press(ch(' '));
        EXPECT_EQ(e.run.text(4 + t, 36, 1), "\x11");
        EXPECT_EQ(e.run.attr(4 + t, 36), YELLOW_ON_BLUE);
        // The space bar marks a test but leaves the bar where it is, so Down is needed to reach
        // the next one.
        e.run.press(DOWN);
    }
    EXPECT_EQ(e.run.text(2, 44, 6), "30%   ");
    e.run.press(ENTER);
    // The upper limit is 100 less the weight outside the group, here the 5 of test 4.
    EXPECT_TRUE(e.run.find("Enter a new group weight (0% - 95%):")) << e.run.screenText();
    e.run.type("20");
    e.run.press(ENTER);
    EXPECT_TRUE(e.run.find("A cumulative rounding error of +.1%")) << e.run.screenText();
    EXPECT_TRUE(e.run.find("will be corrected by subtracting .1% from T1."));
    e.run.press(ENTER);
    EXPECT_EQ(e.record().tests[1].weight, 6.6f);
    EXPECT_EQ(e.record().tests[2].weight, 6.7f);
    EXPECT_EQ(e.record().tests[3].weight, 6.7f);
    EXPECT_EQ(e.record().tests[4].weight, 5.0f);
    EXPECT_EQ(e.record().totalWeight, 25.0f);
    EXPECT_EQ(weightShown(e, 1), "6.6");
}

TEST(GroupWeightsScreen, RefusalsLeaveTheWeightsAsTheyWere) {
    // The group will be tests 1 and 2 with 50 between them. Test 3 weighs nothing, so the limit
    // for the group stays at 100.
    EditClasses e({classWith({{10, 20}, {10, 30}, {10, 0}})});
    e.run.press(ALT_Z_KEY);
    e.run.press(ALT_W);
    e.run.press(ENTER);
    e.run.press(ch('n'));
    // A test of weight 0 cannot join.
    e.run.press(UP);  // round to test 3
    e.run.press(ch(' '));
    EXPECT_TRUE(e.run.find("A weight of zero will remain zero even after adjustment."));
    e.run.press(ENTER);
    EXPECT_EQ(e.run.text(7, 36, 1), " ");
    // The bar wraps from the last test back to test 1; the next Down then reaches test 2.
    e.run.press(DOWN);
    e.run.press(ch(' '));
    e.run.press(DOWN);
    e.run.press(ch(' '));
    e.run.press(ENTER);
    // .3 more than 50 is too little for two weights.
    e.run.type("50.3");
    e.run.press(ENTER);
    EXPECT_TRUE(e.run.find("A difference of at least .4% either way")) << e.run.screenText();
    e.run.press(ENTER);
    // Above 100 less the rest.
    e.run.type("101");
    e.run.press(ENTER);
    EXPECT_TRUE(e.run.find("The total weight would be greater than 100%")) << e.run.screenText();
    e.run.press(ENTER);
    // Nought: the caution, and Esc goes back to the prompt.
    e.run.type("0");
    e.run.press(ENTER);
    EXPECT_TRUE(e.run.find("[CAUTION!]")) << e.run.screenText();
    EXPECT_TRUE(e.run.find("All weights will reduce to zero."));
    e.run.press(ESC);
    EXPECT_TRUE(e.run.find("Enter a new group weight (0% - 100%):")) << e.run.screenText();
    // Checked while the prompt is still open: none of the refused entries may have reached the
    // record.
    EXPECT_EQ(e.record().tests[1].weight, 20.0f);
    EXPECT_EQ(e.record().totalWeight, 50.0f);
    EXPECT_FALSE(e.record().changesMade);
    // An empty entry (Esc) starts over; Esc at the question ends with nothing changed.
    e.run.press(ESC);
    EXPECT_TRUE(e.run.find("-- adjust ALL weights?")) << e.run.screenText();
    e.run.press(ESC);
    EXPECT_FALSE(e.run.find("Group Weight Adjustment"));
    EXPECT_EQ(weightShown(e, 1), "20");
    EXPECT_FALSE(e.record().changesMade);
}

TEST(GroupWeightsScreen, ATotalMarksClassBecomesWeighted) {
    // With no weights to scale, the new total is shared out by maximum score. The maxima add up to
    // 100, so a total of 50 gives 10, 20 and 70 marks the weights 5, 10 and 35. The choice of a
    // group is skipped, and the lowest total accepted is 1% instead of 0%.
    EditClasses e({classWith({{10, 0}, {20, 0}, {70, 0}})});
    e.run.press(ALT_W);
    e.run.press(ENTER);
    EXPECT_EQ(e.run.text(2, 5, 28), "Current total weight is: 0% ");
    EXPECT_TRUE(e.run.find("Enter a new total weight (1% - 100%):")) << e.run.screenText();
    e.run.type("50");
    e.run.press(ENTER);
    EXPECT_EQ(e.record().tests[1].weight, 5.0f);
    EXPECT_EQ(e.record().tests[2].weight, 10.0f);
    EXPECT_EQ(e.record().tests[3].weight, 35.0f);
    EXPECT_EQ(e.record().totalWeight, 50.0f);
    EXPECT_TRUE(e.run.find("TotWgt:50%")) << e.run.screenText();
}

TEST(GroupWeightsScreen, OneTestOrNoMaximumGivesTheErrorTone) {
    auto one = classWith({{10, 10}});
    auto noMax = classWith({{-1, 0}, {-1, 0}});
    for (const auto& record : {one, noMax}) {
        EditClasses e({record});
        // The count is taken just before the key, so only a tone caused by Alt-W can raise it.
        const int bells = e.bells();
        e.run.press(ALT_W);
        EXPECT_GT(e.bells(), bells);
        EXPECT_FALSE(e.run.find("Group Weight Adjustment"));
    }
}

}  // namespace
}  // namespace svnx
