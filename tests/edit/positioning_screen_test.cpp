/*
 * Drives the edit screen through simulated keys and checks that moving a line changes the display
 * and the class record together. The tests build their class with threeByThree, read the affected
 * lines from the screen, press keys and compare. Lines of the list stand on screen rows 5 to 7,
 * one for each of the three students or tests, so a move shows as text changing rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "support/edit_run.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;

std::shared_ptr<ClassRecord> threeByThree() {
    auto record = buildClass({{10, 30}, {20, 30}, {30, 40}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    record->className = "CHE-3A1";
    record->schoolName = "Hillside School";
    // Distinct names and scores make the three lines differ, so a line can be recognised after it
    // has moved.
    for (int s = 1; s <= 3; ++s) record->students[s].name = "Name " + std::to_string(s);
    for (int t = 1; t <= 3; ++t) record->tests[t].date = "Mar " + std::to_string(t);
    deriveAllMarks(*record, SetupRecord{});
    return shared(std::move(record));
}

// Rows of the screen with their colours, leaving out the given rows.
std::string allBut(EditClasses& e, std::vector<int> skipped) {
    std::string out;
    for (int r = 1; r <= 50; ++r)
        if (std::find(skipped.begin(), skipped.end(), r) == skipped.end()) out += e.area(r, r);
    return out;
}

TEST(PositioningScreen, CtrlDownAndCtrlUpExchangeTwoLinesOnly) {
    EditClasses e({threeByThree()});
    const std::string line1 = e.run.text(5, 3, 37), line2 = e.run.text(6, 3, 37),
                      line3 = e.run.text(7, 3, 37);
    // Taken before the key press; the same rows read afterwards must match in text and colour.
    const std::string rest = allBut(e, {5, 6});
    e.run.press(CTRL_DOWN);
    EXPECT_EQ(e.run.text(5, 3, 37), line2);
    EXPECT_EQ(e.run.text(6, 3, 37), line1);
    EXPECT_TRUE(e.highlighted(6, 3, 22)) << "the cursor goes with the moved student";
    EXPECT_EQ(e.run.attr(5, 3), EDIT_WHITE_ON_BLUE);
    EXPECT_EQ(allBut(e, {5, 6}), rest);
    EXPECT_EQ(e.record().students[2].name, "Name 1");
    // Student 1's score of 1 on test 1 now sits in slot 2: the marks move with the name.
    EXPECT_EQ(e.record().rawScores(2, 1), 1.0f);
    EXPECT_FALSE(e.record().changesMade);

    // Ctrl-U is Ctrl-Up: back again, then round from the first to the last.
    e.run.press(ch('\x15'));
    EXPECT_EQ(e.run.text(5, 3, 37), line1);
    e.run.press(ch('\x15'));
    EXPECT_EQ(e.run.text(5, 3, 37), line3);
    EXPECT_EQ(e.run.text(7, 3, 37), line1);
    EXPECT_TRUE(e.highlighted(7, 3, 22));
}

TEST(PositioningScreen, TestsMoveOnlyWhenEveryTestHasItsDate) {
    auto record = threeByThree();
    // Test 3 takes no part in exchanging tests 1 and 2, yet its empty date is enough to block the
    // move.
    record->tests[3].date = "";
    EditClasses e({record});
    e.run.press(ALT_Z_KEY);
    e.run.press(CTRL_DOWN);
    EXPECT_TRUE(e.run.find("All test dates must first be completed.")) << e.run.screenText();
    e.run.press(ENTER);
    EXPECT_EQ(e.record().tests[1].name, "T1");

    EditClasses dated({threeByThree()});
    dated.run.press(ALT_Z_KEY);
    const std::string line1 = dated.run.text(5, 3, 37), line2 = dated.run.text(6, 3, 37);
    dated.run.press(CTRL_DOWN);
    EXPECT_EQ(dated.run.text(5, 3, 37), line2);
    EXPECT_EQ(dated.run.text(6, 3, 37), line1);
    EXPECT_EQ(dated.record().tests[2].name, "T1");
    EXPECT_EQ(dated.record().rawScores(3, 2), 7.0f);  // every student's mark went along
    EXPECT_TRUE(dated.highlighted(6, 3, 6));
}

}  // namespace
}  // namespace svnx
