#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/main_menu.h"
#include "shell/toolkit.h"
#include "support/program_runner.h"

namespace svnx {
namespace {

using namespace svnx::testing;

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A row inside the screen frame: columns 1..79, trailing blanks removed.
std::string line(ProgramRunner& run, int row) {
    return trimmed(run.text(row, 1, 79));
}

struct MainMenuTest : ::testing::Test {
    ProgramRunner run;
    void SetUp() override {
        run.startProgram();
        ASSERT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    }
};

TEST_F(MainMenuTest, ScreenShowsPathPrinterAndMissingTeacher) {
    EXPECT_EQ(line(run, 3), "\xBA \x10 Data pathname: C:\\SVNX");
    EXPECT_EQ(line(run, 5),
              "\xBA \x10 Use the arrow keys and Enter to select one of the following, or press");
    EXPECT_EQ(line(run, 6), "\xBA   a number key for immediate execution.");
    const char* items[] = {"1. Edit a class.",         "2. Start a new class.",
                           "3. Select data pathname.", "4. Select a new data drive.",
                           "5. Change program setup.", "6. Delete a class.",
                           "7. Quit Scorvane."};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(trimmed(run.text(8 + i, 6, 40)), items[i]);
    EXPECT_EQ(run.text(16, 9, 12), "KBytes free:");
    EXPECT_EQ(line(run, 46),
              "\xBA \x10 <<< NO TEACHER NAME -- PLEASE GO TO `CHANGE PROGRAM SETUP' >>>");
    EXPECT_EQ(run.attr(46, 7), 0x1F);
    EXPECT_EQ(line(run, 48), "\xBA \x10 Printer setup: Epson FX-85 at LPT1");
}

TEST_F(MainMenuTest, ClockShowsAgainWheneverTheFrameIsRedrawn) {
    EXPECT_EQ(run.text(1, 71, 7), " 09:30 ");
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
    run.press(ENTER);
    EXPECT_FALSE(run.ended());
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos);
    EXPECT_EQ(run.row(25).find("Quit"), std::string::npos) << "the box is taken away";
}

TEST_F(MainMenuTest, QuitWithYesEndsTheProgram) {
    run.press(alt('Q'));
    run.press(ch('y'));
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(run.exitStatus(), 0);
}

TEST_F(MainMenuTest, StartNewClassSubMenuAndBack) {
    run.press(ch('2'));
    EXPECT_EQ(trimmed(run.text(25, 25, 32)), "1. Start new class from scratch.");
    EXPECT_EQ(trimmed(run.text(26, 25, 32)), "2. Duplicate an existing roster.");
    EXPECT_EQ(run.attr(26, 28), 0x30) << "black on cyan";
    EXPECT_EQ(static_cast<unsigned char>(run.text(23, 22, 1)[0]), 0xC9);
    EXPECT_EQ(static_cast<unsigned char>(run.text(28, 57, 1)[0]), 0xBC) << "36 columns wide";
    run.press(ESC);
    EXPECT_EQ(run.row(25).find("Start new class"), std::string::npos);
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos);
}

// The Edit screens reach the exit dialogue with a class open; these run it on its own.
struct ExitPromptTest : ::testing::Test {
    ProgramRunner run;
    std::int16_t lastKey = 0;
    void startWithChanges(int mode) {
        run.start([this, mode](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            ctx.classRecord.className = "ALG1";
            ctx.classRecord.changesMade = true;
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            exitPrompt(ctx, mode);
            lastKey = ctx.toolkit.lastKey;
            waitKey(ctx);
        });
    }
};

TEST_F(ExitPromptTest, ExitToMainMenuWithoutSaving) {
    startWithChanges(2);
    EXPECT_EQ(trimmed(run.text(25, 25, 30)), "1. Exit to the Main Menu.");
    EXPECT_EQ(trimmed(run.text(26, 25, 30)), "2. Quit Scorvane Plus.");
    run.press(ENTER);
    EXPECT_NE(run.row(25).find("Changes have been made to this file."), std::string::npos);
    EXPECT_NE(run.row(27).find("Do you want to save these changes? [YES] no"), std::string::npos)
        << run.row(27);
    run.press(ch('N'));
    EXPECT_EQ(lastKey, 1);
    EXPECT_FALSE(std::filesystem::exists(run.platform().driveFolder('C') / "ALG1.SVD"));
}

TEST_F(ExitPromptTest, EscAtTheSavePromptKeepsTheEditScreen) {
    startWithChanges(3);
    run.press(ESC);
    EXPECT_EQ(lastKey, 27);
    EXPECT_TRUE(run.ctx().classRecord.changesMade);
}

TEST_F(ExitPromptTest, YesSavesThenReturnsToTheMainMenu) {
    startWithChanges(3);
    run.press(ch('Y'));
    EXPECT_EQ(lastKey, 1);
    EXPECT_TRUE(std::filesystem::exists(run.platform().driveFolder('C') / "ALG1.SVD"));
    EXPECT_FALSE(run.ctx().classRecord.changesMade);
}

TEST_F(ExitPromptTest, SaveCancelledWithEscKeepsTheEditScreen) {
    startWithChanges(3);
    run.pressTogether({ch('Y'), ESC});
    EXPECT_EQ(lastKey, 27);
    EXPECT_TRUE(run.ctx().classRecord.changesMade);
    EXPECT_FALSE(std::filesystem::exists(run.platform().driveFolder('C') / "ALG1.SVD"));
}

TEST_F(ExitPromptTest, QuitAfterSavingEndsTheProgram) {
    startWithChanges(4);
    run.press(ch('Y'));
    EXPECT_TRUE(run.ended());
    EXPECT_TRUE(std::filesystem::exists(run.platform().driveFolder('C') / "ALG1.SVD"));
}

struct ChangeSetupTest : MainMenuTest {
    void SetUp() override {
        MainMenuTest::SetUp();
        run.press(ch('5'));
        ASSERT_NE(run.row(1).find("Change Setup"), std::string::npos) << run.screenText();
    }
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
    run.platform().clearSounds();
    run.press(ENTER);
    EXPECT_EQ(run.platform().bells(), 1) << "only underscores are refused";
    run.type("Ms. E. Smith");
    run.press(ENTER);
    EXPECT_EQ(run.text(33, 20, 18), "Ms. E. Smith   OK?");
    run.press(ch('N'));  // not right: the field starts again
    EXPECT_EQ(run.text(33, 20, 12), std::string(12, '\xF9'));
    run.type("Liz Smith");
    run.press(ENTER);
    run.press(ch('Y'));
    EXPECT_EQ(run.ctx().setup.teacherName, "Liz Smith");
    EXPECT_TRUE(run.ctx().setup.setupChanged);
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
    run.press(ch('4'));
    run.press(ch('p'));
    EXPECT_EQ(run.text(25, 49, 1), "4");
    EXPECT_EQ(run.text(25, 52, 5), "PULSE");
    run.press(ENTER);
    EXPECT_EQ(run.ctx().setup.comPort, 4);
    EXPECT_EQ(run.ctx().setup.dialMode, 'P');
    run.press(ch('6'));
    run.press(ch('1'));
    run.press(ESC);
    EXPECT_EQ(run.ctx().setup.comPort, 4) << "Esc leaves the settings unchanged";
}

TEST_F(ChangeSetupTest, CursorColourWrapsBothWays) {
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
    EXPECT_FALSE(run.ctx().setup.setupChanged);
    EXPECT_NE(setupFile().find("\r\nC:\\1\r\n"), std::string::npos) << setupFile();
}

}  // namespace
}  // namespace svnx
