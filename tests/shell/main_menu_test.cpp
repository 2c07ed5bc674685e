/*
 * Checks the Main Menu as the user sees it: its lines and colours, the clock, the question before
 * quitting and the box for starting a new class. The fixture starts the program and stops at the
 * menu; the tests then press keys and read the screen by row and column, both counted from 1.
 * Boxes that open over the menu must be gone again when they are left with Esc or answered with
 * NO.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/main_menu.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

// A row inside the screen frame: columns 1..79, trailing blanks removed.
std::string line(ProgramRunner& run, int row) {
    return trimmed(run.text(row, 1, 79));
}

// A start that does not end at the Main Menu fails in SetUp, and the test body is then skipped.
struct MainMenuTest : ::testing::Test {
    ProgramRunner run;
    void SetUp() override {
        run.startProgram();
        ASSERT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    }
};

TEST_F(MainMenuTest, ScreenShowsPathPrinterAndMissingTeacher) {
    // \xBA is the double vertical line of the frame's left side. The right side, in column 80, is
    // outside what line() reads.
    EXPECT_EQ(line(run, 3), "\xBA \x10 Data pathname: C:\\SVNX");
    EXPECT_EQ(line(run, 5),
              "\xBA \x10 Use the arrow keys and Enter to select one of the following, or press");
    EXPECT_EQ(line(run, 6), "\xBA   a number key for immediate execution.");
    const char* items[] = {"1. Edit a class.",         "2. Start a new class.",
                           "3. Select data pathname.", "4. Select a new data drive.",
                           "5. Change program setup.", "6. Delete a class.",
                           "7. Quit Scorvane."};
    // The items stand in rows 8 to 14, one to a row.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(trimmed(run.text(8 + i, 6, 40)), items[i]);
    EXPECT_EQ(run.text(16, 9, 12), "KBytes free:");
    EXPECT_EQ(line(run, 46),
              "\xBA \x10 <<< NO TEACHER NAME -- PLEASE GO TO `CHANGE PROGRAM SETUP' >>>");
    // 0x1F is bright white (15) on blue (1): the low half is the text colour, the high half the
    // background.
    EXPECT_EQ(run.attr(46, 7), 0x1F);
    EXPECT_EQ(line(run, 48), "\xBA \x10 Printer setup: Epson FX-85 at LPT1");
}

TEST_F(MainMenuTest, ClockShowsAgainWheneverTheFrameIsRedrawn) {
    EXPECT_EQ(run.text(1, 71, 7), " 09:30 ");
    // Change Setup draws the frame anew, and so does the way back with 9. The clock must be put in
    // again each time, or the new frame would leave its place empty.
    run.press(ch('5'));
    EXPECT_EQ(run.text(1, 71, 7), " 09:30 ") << "Change Setup";
    run.press(ch('9'));
    EXPECT_EQ(run.text(1, 71, 7), " 09:30 ") << "the Main Menu drawn again";
}

TEST_F(MainMenuTest, EscAsksToQuitWithNoPreselectedAndEnterKeepsRunning) {
    run.press(ESC);
    const std::string line = run.row(25);
    EXPECT_NE(line.find("Quit Scorvane Plus?"), std::string::npos) << line;
    EXPECT_NE(line.find("  yes [NO]"), std::string::npos) << line;
    // Enter takes the preselected answer, the one in brackets, so a second key pressed by mistake
    // does not end the program.
    run.press(ENTER);
    EXPECT_FALSE(run.ended());
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos);
    EXPECT_EQ(run.row(25).find("Quit"), std::string::npos) << "the box is taken away";
}

TEST_F(MainMenuTest, QuitWithYesEndsTheProgram) {
    run.press(alt('Q'));
    // Alt+Q asks the same kind of question as Esc, and a small y is accepted as yes.
    run.press(ch('y'));
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(run.exitStatus(), 0);
}

TEST_F(MainMenuTest, StartNewClassSubMenuAndBack) {
    run.press(ch('2'));
    EXPECT_EQ(trimmed(run.text(25, 25, 32)), "1. Start new class from scratch.");
    EXPECT_EQ(trimmed(run.text(26, 25, 32)), "2. Duplicate an existing roster.");
    EXPECT_EQ(run.attr(26, 28), 0x30) << "black on cyan";
    // The cast is needed because plain char may be signed, and 0xC9 would then compare as a
    // negative number. 0xC9 is the top left corner of a double-lined box.
    EXPECT_EQ(static_cast<unsigned char>(run.text(23, 22, 1)[0]), 0xC9);
    // 36 columns inside the border, as a box's width counts: the longer item (its number from
    // column 25, its text ending in column 56) keeps two blank columns before the border, as
    // the number has after the left border and the highlight's margin.
    EXPECT_EQ(run.text(25, 57, 2), "  ");
    EXPECT_EQ(run.attr(25, 57), 0x30);
    // The right side stands in column 59 and the left corner in column 22, which leaves 59 - 22 -
    // 1 = 36 columns inside.
    for (int row = 24; row <= 27; ++row)
        EXPECT_EQ(static_cast<unsigned char>(run.text(row, 59, 1)[0]), 0xBA) << row;
    EXPECT_EQ(static_cast<unsigned char>(run.text(28, 59, 1)[0]), 0xBC);
    run.press(ESC);
    EXPECT_EQ(run.row(25).find("Start new class"), std::string::npos);
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos);
}

}  // namespace
}  // namespace svnx
