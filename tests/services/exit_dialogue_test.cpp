/*
 * Runs the exit prompt inside an emulated program and checks what each answer leaves behind.
 * startWithChanges starts it with unsaved changes, and the tests then send keys and look at the
 * screen, the class file on drive C: and the changes flag. The key left by the prompt tells its
 * caller what to do: 27 keeps the Edit screen, 1 leads to the main menu.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/exit_dialogue.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

// The Edit screens reach the exit dialogue with a class open; these run it on its own.
struct ExitPromptTest : ::testing::Test {
    ProgramRunner run;
    std::int16_t lastKey = 0;
    void startWithChanges(ExitMode mode) {
        run.start([this, mode](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            ctx.classRecord.className = "ALG1";
            ctx.classRecord.changesMade = true;
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            exitPrompt(ctx, mode);
            // Copied before waitKey, which takes a further key, can alter the toolkit's value.
            lastKey = ctx.toolkit.lastKey;
            // Keeps the program waiting after the prompt returns, so ended() in the Quit test is
            // true only if the prompt itself ended the program.
            waitKey(ctx);
        });
    }
};

TEST_F(ExitPromptTest, ExitToMainMenuWithoutSaving) {
    startWithChanges(ExitMode::ExitOrQuit);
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
    startWithChanges(ExitMode::ExitToMainMenu);
    run.press(ESC);
    EXPECT_EQ(lastKey, 27);
    EXPECT_TRUE(run.ctx().classRecord.changesMade);
}

TEST_F(ExitPromptTest, YesSavesThenReturnsToTheMainMenu) {
    startWithChanges(ExitMode::ExitToMainMenu);
    run.press(ch('Y'));
    EXPECT_EQ(lastKey, 1);
    EXPECT_TRUE(std::filesystem::exists(run.platform().driveFolder('C') / "ALG1.SVD"));
    EXPECT_FALSE(run.ctx().classRecord.changesMade);
}

TEST_F(ExitPromptTest, SaveCancelledWithEscKeepsTheEditScreen) {
    startWithChanges(ExitMode::ExitToMainMenu);
    // Both keys are queued at once, so Esc is already there when the save started by Y polls the
    // keyboard.
    run.pressTogether({ch('Y'), ESC});
    EXPECT_EQ(lastKey, 27);
    EXPECT_TRUE(run.ctx().classRecord.changesMade);
    EXPECT_FALSE(std::filesystem::exists(run.platform().driveFolder('C') / "ALG1.SVD"));
}

TEST_F(ExitPromptTest, QuitAfterSavingEndsTheProgram) {
    startWithChanges(ExitMode::Quit);
    run.press(ch('Y'));
    EXPECT_TRUE(run.ended());
    EXPECT_TRUE(std::filesystem::exists(run.platform().driveFolder('C') / "ALG1.SVD"));
}

}  // namespace
}  // namespace svnx
