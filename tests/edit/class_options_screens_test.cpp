/*
 * Works the Change Setup items by key press in a whole program run and checks the painted cells,
 * the setup record and its changed flag. The fixture opens the Change Setup menu first, so its
 * tests begin with the digit of their item. Esc is tried beside Enter because a cancelled change
 * must leave both the value and the flag alone. The last test presses no keys: it calls
 * stepCursorColour on the context of a started program.
 */
#include <gtest/gtest.h>

#include "edit/class_options.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

const Key LEFT{0, scan::Left}, RIGHT{0, scan::Right};

// The two category lines of Change Optional Categories, from column 6.
std::vector<std::string> listed(ProgramRunner& run) {
    std::vector<std::string> rows;
    for (int row : {11, 12}) {
        std::string text = run.text(row, 6, 30);
        // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so erase(0)
        // leaves an empty string instead of throwing.
        rows.push_back(text.erase(text.find_last_not_of(' ') + 1));
    }
    return rows;
}

struct ChangeSetupItems : ::testing::Test {
    ProgramRunner run;
    void SetUp() override {
        run.startProgram();
        run.press(ch('5'));
        // A fatal failure in SetUp keeps the test body from running, so no keys go to some other
        // screen.
        ASSERT_NE(run.row(1).find("Change Setup"), std::string::npos) << run.screenText();
    }
};

TEST_F(ChangeSetupItems, TrendPeriodBox) {
    run.press(ch('8'));
    EXPECT_NE(run.row(23).find("[Change Trend Period]"), std::string::npos) << run.screenText();
    EXPECT_EQ(run.text(25, 15, 50), "Trends are currently based on the last  3 test(s).");
    EXPECT_EQ(run.attr(25, 55), 0x3F) << "bright white on cyan";
    // Six steps from 3 show 9. The number is right-aligned in columns 53 to 55, so 10 must grow to
    // the left.
    for (int i = 0; i < 6; ++i) run.press(RIGHT);
    EXPECT_EQ(run.text(25, 53, 3), "  9");
    run.press(RIGHT);
    EXPECT_EQ(run.text(25, 53, 3), " 10") << "ends at column 55";
    run.press(ESC);
    EXPECT_EQ(run.ctx().setup.trendPeriod, 3);
    EXPECT_FALSE(run.ctx().setup.setupChanged);
    EXPECT_FALSE(run.find("Change Trend Period")) << "the box is gone";

    run.press(ch('8'));
    // From 3 the steps are 2, 1 and then 89: going below 1 wraps round to the top.
    run.press(LEFT);
    run.press(LEFT);
    run.press(LEFT);
    EXPECT_EQ(run.text(25, 54, 2), "89");
    run.press(ENTER);
    EXPECT_EQ(run.ctx().setup.trendPeriod, 89);
    EXPECT_TRUE(run.ctx().setup.setupChanged);
}

TEST_F(ChangeSetupItems, OptionalCategories) {
    run.press(ch('5'));
    ASSERT_NE(run.row(1).find("Change Optional Categories"), std::string::npos);
    EXPECT_EQ(listed(run), (std::vector<std::string>{"1.  HRm :Homeroom", "2.  SN  :Student No."}));
    EXPECT_NE(run.row(9).find("Do you want to change one or both category titles?"),
              std::string::npos);

    // Both, then a cancelled first abbreviation: one Esc on the empty field goes back to the
    // list with nothing changed.
    run.press(ch('Y'));
    EXPECT_NE(run.row(9).find("Change #1, #2, or Both? (1,2,B)"), std::string::npos);
    run.press(ch('b'));
    EXPECT_NE(run.row(9).find("Enter 1 - 3 characters for the category title and press Enter."),
              std::string::npos);
    EXPECT_EQ(run.cursorRow(), 11);
    // Column 10 is the abbreviation: the line starts at column 6 and "1.  " takes four cells.
    // Three cells, a blank and the colon follow, which puts the title at column 15.
    EXPECT_EQ(run.cursorCol(), 10);
    constexpr std::uint8_t BRIGHT_WHITE_ON_BLUE = 0x1F;
    const std::string unfilled3(3, '\xF9'), unfilled12(12, '\xF9');
    EXPECT_EQ(run.text(11, 10, 3), unfilled3) << "the field starts empty";
    EXPECT_EQ(run.attr(11, 10), BRIGHT_WHITE_ON_BLUE);
    run.press(ESC);
    EXPECT_FALSE(run.ctx().setup.setupChanged);
    EXPECT_EQ(listed(run), (std::vector<std::string>{"1.  HRm :Homeroom", "2.  SN  :Student No."}));
    EXPECT_NE(run.row(9).find("Do you want to change one or both category titles?"),
              std::string::npos);

    // Both again: texts shorter than the old ones are stored exactly as typed; the last
    // title is cancelled, keeping the three stored before it.
    run.press(ch('Y'));
    run.press(ch('B'));
    run.type("Rm");
    EXPECT_EQ(run.text(11, 10, 3), "Rm" + unfilled3.substr(2));
    run.press(ENTER);
    EXPECT_NE(run.row(9).find("Enter from 1 - 12 characters and press Enter when finished."),
              std::string::npos);
    EXPECT_EQ(run.cursorCol(), 15);
    EXPECT_EQ(run.text(11, 15, 12), unfilled12);
    run.type("Room");
    run.press(ENTER);
    run.type("sn");
    run.press(ENTER);
    run.type("x");
    run.press(ESC);  // clears the typed text
    run.press(ESC);  // cancels on the empty field
    // The list pads the abbreviation to three cells, while the record must hold "Rm" without the
    // blank.
    EXPECT_EQ(listed(run), (std::vector<std::string>{"1.  Rm  :Room", "2.  sn  :Student No."}));
    const SetupRecord& s = run.ctx().setup;
    EXPECT_EQ(s.category1Abbreviation, "Rm");
    EXPECT_EQ(s.category1Title, "Room");
    EXPECT_EQ(s.category2Abbreviation, "sn");
    EXPECT_EQ(s.category2Title, "Student No.");
    EXPECT_TRUE(s.setupChanged);
    run.press(ESC);
    EXPECT_NE(run.row(1).find("Change Setup"), std::string::npos);
}

TEST(ClassOptions, CursorColourStep) {
    struct Case {
        const char* tail;
        int before, after;
        bool changed;
    };
    // An empty command tail lets the colour step, from 2 to 3 and from 7 round to 0; with /M it
    // stays at 7, the call returns false and the flag stays clear.
    const Case cases[] = {{"", 7, 0, true}, {"", 2, 3, true}, {"/M", 7, 7, false}};
    for (const Case& c : cases) {
        VirtualOptions options;
        options.commandTail = c.tail;
        ProgramRunner run(options);
        run.startProgram();
        bool changed = false;
        run.ctx().setup.cursorColour = c.before;
        run.ctx().setup.setupChanged = false;
        changed = stepCursorColour(run.ctx());
        EXPECT_EQ(changed, c.changed) << c.tail;
        EXPECT_EQ(run.ctx().setup.cursorColour, c.after);
        EXPECT_EQ(run.ctx().setup.setupChanged, c.changed);
    }
}

}  // namespace
}  // namespace svnx
