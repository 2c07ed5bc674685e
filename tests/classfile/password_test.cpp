/*
 * Plays whole sessions with simulated keys, then checks both the screen and the password field,
 * the last bytes of the program file. The first test takes the field that Change Password wrote
 * and hands it to new runs as their file tail, so writing and asking at start-up are tested as a
 * pair. Later tests begin from prepared tails, such as filler, an older digit-group field or a
 * fresh hash. The last one leaves out the normal start-up and calls the unlock check over a screen
 * of its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "classfile/password.h"
#include "logic/classfile/password_field.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Counts back from the end of the file. The file must hold at least PASSWORD_FIELD_SIZE bytes,
// since a shorter one makes the unsigned subtraction wrap and substr throw.
std::string fieldOf(const std::filesystem::path& path) {
    const std::string bytes = fileBytes(path);
    return bytes.substr(bytes.size() - PASSWORD_FIELD_SIZE);
}

// Asks ended() first, so the screen row is read only while the program still runs.
bool atMainMenu(ProgramRunner& run) {
    return !run.ended() && run.row(1).find("Main Menu") != std::string::npos;
}

// From the Main Menu to Change Password: the teacher's name first, then item 3 again.
void openChangePassword(ProgramRunner& run) {
    // A failed ASSERT returns from this helper only; the test that called it runs on.
    ASSERT_TRUE(atMainMenu(run)) << run.screenText();
    run.press(ch('5'));
    run.press(ch('3'));
    run.type("Liz Smith");
    run.press(ENTER);
    run.press(ch('Y'));
    run.press(ch('3'));
    ASSERT_NE(run.row(1).find("Change Password"), std::string::npos) << run.screenText();
}

// Types a new password at the Change Password screen.
void enterNewPassword(ProgramRunner& run, std::string_view password) {
    ASSERT_NE(run.row(10).find("Enter your new password (edit with Esc and \x1B Backspace):"),
              std::string::npos)
        << run.screenText();
    run.type(password);
    run.press(ENTER);
}

TEST(Password, SetThroughChangePasswordThenAskedAtStartUp) {
    // Declared outside the block so that the hash outlives the first runner and can seed the later
    // ones.
    std::string field;
    {
        ProgramRunner run;
        run.startProgram();
        openChangePassword(run);
        const std::filesystem::path program = run.platform().programFilePath();
        const std::string before = fileBytes(program);
        // A program file with no password yet ends in 60 characters of filler.
        EXPECT_EQ(before.substr(before.size() - 60), PASSWORD_FILLER);
        enterNewPassword(run, "pickle%anvils");
        field = fieldOf(program);
        // Seven characters are compared: four of "$2b$", two digits of cost and the closing "$".
        // The cost must therefore have two digits.
        EXPECT_EQ(field.substr(0, 7), "$2b$" + std::to_string(BCRYPT_COST) + "$") << field;
        EXPECT_EQ(classifyPasswordField(field), PasswordFieldKind::Hash);
        // The bytes in front of the field must come through the rewrite unchanged.
        EXPECT_EQ(fileBytes(program).substr(0, before.size() - 60),
                  before.substr(0, before.size() - 60));
        EXPECT_EQ(std::filesystem::status(program).permissions(), std::filesystem::perms(0755));
        EXPECT_EQ(run.ctx().storedPasswordField, field);
        EXPECT_EQ(run.screenText().find("PICKLE"), std::string::npos) << "never shown";
    }

    // The near misses are one character short (PICKLE%ANVIL) and one too long (PICKLE%ANVILS!), so
    // matching only the beginning would not pass.
    struct Case {
        const char* name;
        std::vector<std::string> tries;
        bool admitted;
    };
    const Case cases[] = {
        {"right at once, typed in lower case", {"pickle%anvils"}, true},
        {"right at the last try", {"pickle", "PICKLE%ANVIL", "PICKLE%ANVILS"}, true},
        {"three wrong tries", {"pickle", "anvils", "PICKLE%ANVILS!"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualOptions options;
        options.programFileTail = field;
        ProgramRunner run(options);
        run.startProgram();
        EXPECT_EQ(run.text(7, 51, 15), "ENTER PASSWORD:") << run.screenText();
        EXPECT_EQ(run.cursorRow(), 9);
        EXPECT_EQ(run.cursorCol(), 51);
        // Indexed by the number of the try, so a case may have three tries at most. The last
        // prompt is padded to 22 characters, the length of the second, which shows that no end of
        // the longer text is left behind.
        const std::string_view prompts[] = {
            "ENTER PASSWORD:", "INCORRECT - TRY AGAIN:", "YOUR LAST TRY:        "};
        for (std::size_t i = 0; i < c.tries.size(); ++i) {
            EXPECT_EQ(run.text(7, 51, static_cast<int>(prompts[i].size())), prompts[i]);
            run.type(c.tries[i]);
            // Read before Enter, while the entry still stands on the screen: one asterisk for each
            // character typed.
            EXPECT_EQ(run.text(9, 51, static_cast<int>(c.tries[i].size())),
                      std::string(c.tries[i].size(), '*'));
            run.press(ENTER);
        }
        if (c.admitted) {
            EXPECT_TRUE(atMainMenu(run)) << run.screenText();
            continue;
        }
        EXPECT_EQ(run.text(26, 29, 24), "A C C E S S  D E N I E D") << run.screenText();
        EXPECT_EQ(run.attr(26, 29), 0x80 | 0x4E) << "blinking yellow on red";
        EXPECT_FALSE(run.ended()) << "waits for a key";
        run.press(ENTER);
        EXPECT_TRUE(run.ended());
    }
}

// Each tail is 60 characters long, for example 3 + 57 or 7 + 53. The zero bytes are built by count
// because a literal would end at the first of them.
TEST(Password, FieldsWithoutAPasswordGoStraightOn) {
    // The last: a hash whose cost was raised to the highest, which would take days to check.
    for (const std::string& tail :
         {std::string(PASSWORD_FILLER), std::string(60, 'x'), std::string(60, '\0'),
          "123" + std::string(57, '+'), "$2b$31$" + std::string(53, 'a')}) {
        VirtualOptions options;
        options.programFileTail = tail;
        ProgramRunner run(options);
        run.startProgram();
        EXPECT_TRUE(atMainMenu(run)) << run.screenText();
    }
}

TEST(Password, OlderDigitGroupFieldStillOpensAndIsReplacedByAHash) {
    VirtualOptions options;
    options.programFileTail = encodeDigitGroups("OLD+WORD");
    ProgramRunner run(options);
    run.startProgram();
    run.type("old+word");
    run.press(ENTER);
    openChangePassword(run);
    // With a password set, the old one is asked for before the new one; in the first test the new
    // one was asked for at once.
    EXPECT_NE(run.row(10).find("First, enter the old password:"), std::string::npos);
    run.type("wrong");
    run.press(ENTER);
    EXPECT_NE(run.row(10).find("Press Enter to try again, or Esc to exit:"), std::string::npos);
    // This Enter answers the try-again message and is not itself an empty try.
    run.press(ENTER);
    run.type("OLD+WORD");
    run.press(ENTER);
    enterNewPassword(run, "new");
    const std::string field = fieldOf(run.platform().programFilePath());
    EXPECT_EQ(classifyPasswordField(field), PasswordFieldKind::Hash);
    // passwordMatches does not change case itself: "new" was typed, yet only "NEW" matches. Code
    // that calls it has to pass upper case.
    EXPECT_TRUE(passwordMatches("NEW", field));
    EXPECT_FALSE(passwordMatches("new", field)) << "compared in upper case";
}

TEST(Password, SamePasswordWritesNothingAndAnEmptyOneTurnsTheCheckOff) {
    const std::string field = hashPassword("SECRET1");
    VirtualOptions options;
    options.programFileTail = field;
    ProgramRunner run(options);
    run.startProgram();
    run.type("SECRET1");
    run.press(ENTER);
    const std::filesystem::path program = run.platform().programFilePath();
    // The inode number is kept because replacing the file by a new one would normally change it,
    // even if the contents were equal.
    struct stat before {};
    ::stat(program.c_str(), &before);

    openChangePassword(run);
    run.type("secret1");
    run.press(ENTER);
    enterNewPassword(run, "secret1");
    struct stat after {};
    ::stat(program.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same password is not written again";
    EXPECT_EQ(fieldOf(program), field);

    run.press(ch('3'));
    run.type("SECRET1");
    run.press(ENTER);
    // An empty entry puts the filler back, the same state as a program that never had a password.
    enterNewPassword(run, "");
    EXPECT_EQ(fieldOf(program), PASSWORD_FILLER);
    EXPECT_FALSE(passwordSet(run.ctx()));
}

TEST(Password, ReadOnlyProgramFileDisablesTheChange) {
    ProgramRunner run;
    run.startProgram();
    const std::filesystem::path program = run.platform().programFilePath();
    std::filesystem::permissions(program, std::filesystem::perms(0555));
    const std::string before = fileBytes(program);
    openChangePassword(run);
    // The refusal comes only after the new password is entered; the screen itself still opens on a
    // read-only file.
    enterNewPassword(run, "anything");
    EXPECT_TRUE(run.find("Password change/installation has been disabled")) << run.screenText();
    run.press(ENTER);
    EXPECT_EQ(fileBytes(program), before);
    EXPECT_FALSE(passwordSet(run.ctx()));
    EXPECT_EQ(std::filesystem::directory_iterator(program.parent_path())->path(), program)
        << "no copy left beside the program";
}

TEST(Password, UnlockKeepsTheLockAfterThreeWrongTries) {
    VirtualOptions options;
    options.programFileTail = hashPassword("OPEN");
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right password" : "three wrong tries");
        ProgramRunner run(options);
        // Starts as the opposite of the expected answer, so a check that never returned would fail
        // the test.
        bool opened = !right;
        run.start([&](ProgramContext& ctx) {
            // This body stands in for the normal start-up, so it must read the stored password
            // itself before checking it.
            readStoredPassword(ctx);
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            putText(ctx, 20, 10, "Edit screen", colourAttr(ctx, Role::White, Role::Blue));
            opened = checkPassword(ctx, PasswordCheckMode::Unlock);
            // Keeps the program alive after the check, so that the restored screen can be
            // examined.
            waitKey(ctx);
        });
        for (int i = 0; i < (right ? 1 : 3); ++i) {
            run.type(right ? "open" : "shut");
            run.press(ENTER);
        }
        // After the third wrong try, checkPassword returns only when a key has dismissed the
        // denial.
        if (!right) {
            EXPECT_TRUE(run.find("A C C E S S  D E N I E D"));
            run.press(ENTER);
        }
        EXPECT_EQ(opened, right);
        EXPECT_EQ(run.rowText(20), std::string(9, ' ') + "Edit screen");
        EXPECT_EQ(run.rowText(7), "") << "the box is gone";
        EXPECT_FALSE(run.find("PASSWORD")) << run.screenText();
        EXPECT_FALSE(run.ended());
    }
}

}  // namespace
}  // namespace svnx
