/*
 * Runs the program under a ProgramRunner, opens Change Setup with key 5 and works its items by
 * pressing keys. Results are read in three places: the screen's text and attributes, the setup
 * held in the program context, and the saved SET_UPM.SVC. A new teacher name or cursor colour sets
 * setupChanged in the context, and leaving the menu with 9 writes the setup to the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

// A row inside the screen frame: columns 1..79, trailing blanks removed.
std::string line(ProgramRunner& run, int row) {
    return trimmed(run.text(row, 1, 79));
}

// Each test has its own program, already at Change Setup. If a menu does not appear, the ASSERT in
// SetUp keeps the test body from running, so its keys do not go to the wrong screen.
struct ChangeSetupTest : ::testing::Test {
    ProgramRunner run;
    void SetUp() override {
        run.startProgram();
        ASSERT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
        run.press(ch('5'));
        ASSERT_NE(run.row(1).find("Change Setup"), std::string::npos) << run.screenText();
    }
    // Binary mode keeps the \r\n line ends that the tests search for. A missing file gives an
    // empty string, so a search for saved text fails.
    std::string setupFile() {
        std::ifstream in(run.platform().driveFolder('C') / "SVNX" / "SET_UPM.SVC",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ChangeSetupTest, MenuItems) {
    EXPECT_EQ(trimmed(run.text(6, 6, 40)), "1. Printer setup.");
    EXPECT_EQ(trimmed(run.text(8, 6, 40)), "3. Teacher's name.");
    EXPECT_EQ(trimmed(run.text(14, 6, 40)), "9. Return to the Main Menu.");
    // The first two characters are the frame's border and the blank after it.
    EXPECT_EQ(line(run, 3).substr(2),
              "\x10 Use the arrow keys and Enter to select one of the following, or press a");
}

TEST_F(ChangeSetupTest, TeacherNameIsAskedConfirmedAndSaved) {
    run.press(ch('3'));
    EXPECT_NE(run.row(23).find("[Teacher's Name]"), std::string::npos) << run.screenText();
    EXPECT_EQ(run.text(33, 14, 6), "NAME: ");
    EXPECT_EQ(run.cursorRow(), 33);
    EXPECT_EQ(run.cursorCol(), 20);
    run.type("___");
    // Earlier sounds are dropped, so the one bell counted belongs to this Enter.
    run.platform().clearSounds();
    run.press(ENTER);
    EXPECT_EQ(run.platform().bells(), 1) << "only underscores are refused";
    run.type("Ms. E. Smith");
    run.press(ENTER);
    // The 12 characters of the name from column 20, three blanks and the question make 18.
    EXPECT_EQ(run.text(33, 20, 18), "Ms. E. Smith   OK?");
    run.press(ch('N'));  // not right: the field starts again
    // As many fill characters as the refused name had letters and blanks, so nothing of it may
    // remain.
    EXPECT_EQ(run.text(33, 20, 12), std::string(12, '\xF9'));
    run.type("Liz Smith");
    run.press(ENTER);
    run.press(ch('Y'));
    EXPECT_EQ(run.ctx().setup.teacherName, "Liz Smith");
    EXPECT_TRUE(run.ctx().setup.setupChanged);
    // Once a teacher's name is set, item 3 offers the password instead.
    EXPECT_EQ(trimmed(run.text(8, 6, 40)), "3. Password.");
    run.press(ch('9'));
    EXPECT_NE(setupFile().find("\r\nLiz Smith\r\n"), std::string::npos);
    EXPECT_EQ(run.row(46).find("NO TEACHER NAME"), std::string::npos);
}

TEST_F(ChangeSetupTest, ModemSettings) {
    run.press(ch('6'));
    EXPECT_EQ(run.text(25, 49, 1), "2");
    EXPECT_EQ(run.text(25, 52, 5), "TONE ");
    EXPECT_EQ(run.attr(25, 52), 0x3E) << "yellow on cyan";
    // The digit picks the port and the letter the dialling mode; a small p is stored as a capital
    // P after Enter.
    run.press(ch('4'));
    run.press(ch('p'));
    EXPECT_EQ(run.text(25, 49, 1), "4");
    EXPECT_EQ(run.text(25, 52, 5), "PULSE");
    run.press(ENTER);
    EXPECT_EQ(run.ctx().setup.comPort, 4);
    EXPECT_EQ(run.ctx().setup.dialMode, 'P');
    // On a second visit port 1 is picked, but Esc drops it and 4 stays.
    run.press(ch('6'));
    run.press(ch('1'));
    run.press(ESC);
    EXPECT_EQ(run.ctx().setup.comPort, 4) << "Esc leaves the settings unchanged";
}

TEST_F(ChangeSetupTest, CursorColourWrapsBothWays) {
    // Set before the item opens, because the sample starts from it. The colour is the upper half
    // of the attribute: 7 gives 0x7F, Right wraps to 0 and 0x0F, and two Lefts go back through 7
    // to 6, 0x6F.
    run.ctx().setup.cursorColour = 7;
    run.press(ch('7'));
    EXPECT_EQ(run.text(19, 6, 36), " This is the Edit cursor color now. ");
    EXPECT_EQ(run.attr(19, 6), 0x7F);
    run.press(RIGHT);
    EXPECT_EQ(run.attr(19, 6), 0x0F);
    run.press(LEFT);
    run.press(LEFT);
    EXPECT_EQ(run.attr(19, 6), 0x6F);
    run.press(ENTER);
    EXPECT_EQ(run.ctx().setup.cursorColour, 6);
    EXPECT_TRUE(run.ctx().setup.setupChanged);
}

TEST_F(ChangeSetupTest, LetterGradeFormatIsReachedAndReturns) {
    run.press(ch('4'));
    EXPECT_NE(run.row(1).find("Change Letter Grade Format"), std::string::npos) << run.screenText();
    run.press(ESC);
    EXPECT_NE(run.row(1).find("Change Setup"), std::string::npos) << run.screenText();
}

TEST_F(ChangeSetupTest, AltBAdvancesTheCursorColourInAnyMenu) {
    run.press(alt('B'));
    EXPECT_EQ(run.ctx().setup.cursorColour, 1);
    EXPECT_TRUE(run.ctx().setup.setupChanged);
    run.press(ch('9'));  // leaving Change Setup saves the change
    // Saving clears the flag, so it marks only changes not yet written.
    EXPECT_FALSE(run.ctx().setup.setupChanged);
    EXPECT_NE(setupFile().find("\r\nC:\\1\r\n"), std::string::npos) << setupFile();
}

}  // namespace
}  // namespace svnx
