// Changing the data drive and pathname, creating subdirectories, the default location of
// Change Setup, the drive scan and the network user directories.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "classfile/data_location_service.h"
#include "platform/virtual/temporary_folder.h"
#include "support/class_files.h"
#include "support/counting_files.h"
#include "support/program_runner.h"

namespace svnx {
namespace {

using namespace svnx::testing;
namespace fs = std::filesystem;

struct PathnameTest : ::testing::Test {
    // Both folders are declared before run because members are initialised in the order of
    // declaration and the options take their paths. Destruction goes the other way, so the program
    // is gone before its drives are removed.
    TemporaryFolder d;
    TemporaryFolder c;
    ProgramRunner run{[&] {
        VirtualOptions o;
        o.drives = {{'C', c.path()}, {'D', d.path()}};
        return o;
    }()};
    fs::path data = c.path() / "SVNX";
    void SetUp() override { run.startProgram(); }
    bool shows(std::string_view text) { return run.screenText().find(text) != std::string::npos; }
    std::string line(int row) { return trimmed(run.text(row, 1, 79)); }
    // The action box's items, bottom right: the text after "n. " of each.
    std::vector<std::string> actions() {
        // Collects the items from top to bottom, so a test can compare the whole menu and notice
        // an item that is missing, added or in another place. The numbers are left out of the
        // result.
        std::vector<std::string> found;
        for (int r = 30; r <= 48; ++r) {
            const std::string row = run.row(r);
            for (int n = 1; n <= 5; ++n) {
                const std::string mark = std::to_string(n) + ". ";
                const auto at = row.find(mark);
                // Skips numbers in the left part of the row, which belong to something other than
                // the action box.
                if (at == std::string::npos || at < 20) continue;
                const std::string text = row.substr(at + 3);
                // Cuts the text at the box's right border. If the row has no border, find returns
                // npos and the rest of the row is taken.
                found.push_back(trimmed(text.substr(0, text.find('\xBA'))));
            }
        }
        return found;
    }
    std::string mainMenuPath() { return line(3); }
};

// The actions offered depend on the directory, and their numbers move with them. C:\SVNX has no
// subdirectory, so Add is missing and 2 means Drop. The root has nothing above it, so there Drop
// is missing and 2 means Add.
TEST_F(PathnameTest, ScreenAndActionsFollowTheDirectory) {
    run.press(ch('3'));
    EXPECT_NE(run.row(1).find("Change Data Pathname"), std::string::npos) << run.screenText();
    EXPECT_EQ(line(4), "\xBA     Data path: C:\\SVNX");
    EXPECT_EQ(run.text(6, 5, 10), " CHE-3A1! ");
    EXPECT_EQ(actions(),
              (std::vector<std::string>{
                  "Accept pathname shown above.", "Drop a directory level from the pathname.",
                  "Create a new subdirectory.", "Cancel and return to the Main Menu."}))
        << run.screenText();
    EXPECT_TRUE(shows("KBytes free:"));
    run.press(ch('2'));  // drop to the root: one level below gives the root with its backslash
    EXPECT_EQ(line(4), "\xBA     Data path: C:\\");
    EXPECT_EQ(run.text(6, 5, 6), " SVNX ");
    EXPECT_EQ(run.text(7, 5, 14), " <No classes> ");
    EXPECT_EQ(actions(), (std::vector<std::string>{
                             "Accept pathname shown above.", "Add a directory level to pathname.",
                             "Create a new subdirectory.", "Cancel and return to the Main Menu."}));
    // The drop to the root already showed in the pathname, so Cancel has to restore the earlier
    // location, not merely close the screen.
    run.press(ch('4'));  // cancel: the location is as it was
    EXPECT_EQ(mainMenuPath(), "\xBA \x10 Data pathname: C:\\SVNX");
    EXPECT_EQ(run.ctx().data.dataDirectory, "C:\\SVNX");
}

TEST_F(PathnameTest, NewSubdirectoryRefusesBadNamesThenIsListedAndEntered) {
    // Gives the data folder a subdirectory, so that both Add and Drop are offered and Create moves
    // from 3 to 4.
    fs::create_directory(data / "TAKEN");
    writeHostFile(data / "OLD.DIR", "x");
    run.press(ch('3'));
    run.press(ch('4'));  // Accept, Add, Drop, Create, Cancel
    EXPECT_NE(run.row(23).find("[Create New Subdirectory]"), std::string::npos) << run.screenText();
    EXPECT_TRUE(shows("Enter the name of a new subdirectory (e.g. \\SPRING26)"));
    EXPECT_EQ(run.text(27, 14, 1), "\\");
    // The first two names contain characters that are not accepted. TAKEN exists as a directory,
    // and "taken" shows that case makes no difference. The last two match files, CHE-3A1!.SVD and
    // OLD.DIR, by the part before the extension.
    for (const char* bad : {"A.B", "A*", "TAKEN", "taken", "CHE-3A1!", "OLD"}) {
        run.platform().clearSounds();
        run.type(bad);
        run.press(ENTER);
        EXPECT_EQ(run.platform().bells(), 1) << bad;
        // A refused name stays in the field, so it has to be erased before the next one is typed.
        for (std::size_t i = 0; i < std::string_view(bad).size(); ++i) run.press(BACKSPACE);
    }
    run.type("spring26");
    EXPECT_EQ(run.text(27, 15, 8), "SPRING26");
    run.press(ENTER);
    EXPECT_TRUE(fs::is_directory(data / "SPRING26"));
    // The new directory is listed at once, in name order, ahead of TAKEN.
    EXPECT_EQ(run.text(6, 5, 10), " SPRING26 ") << run.screenText();
    EXPECT_EQ(run.text(7, 5, 7), " TAKEN ");
    run.press(ch('2'));  // add a level: SPRING26 is the first subdirectory
    // Enter takes the first subdirectory, which is the new SPRING26.
    run.press(ENTER);
    EXPECT_EQ(line(4), "\xBA     Data path: C:\\SVNX\\SPRING26");
    run.press(ch('1'));
    EXPECT_EQ(mainMenuPath(), "\xBA \x10 Data pathname: C:\\SVNX\\SPRING26");
}

// Choosing a drive leads on to the pathname screen at the root of that drive. The new location
// reaches the Main Menu after it has been accepted there.
TEST_F(PathnameTest, ChangingTheDriveGoesToItsRoot) {
    run.press(ch('4'));
    EXPECT_NE(run.row(1).find("Change Data Drive"), std::string::npos) << run.screenText();
    EXPECT_EQ(trimmed(run.text(9, 6, 10)), "1. C:\\");
    EXPECT_EQ(trimmed(run.text(10, 6, 10)), "2. D:\\");
    run.press(ESC);
    EXPECT_EQ(mainMenuPath(), "\xBA \x10 Data pathname: C:\\SVNX");
    run.press(ch('4'));
    run.press(ch('2'));
    EXPECT_NE(run.row(1).find("Change Data Pathname"), std::string::npos);
    EXPECT_EQ(line(3).substr(0, 18), "\xBA \x10 Data drive: D:");
    EXPECT_EQ(line(4), "\xBA     Data path: D:\\");
    // The folder behind drive D is empty, so neither a class nor a subdirectory can be listed.
    EXPECT_EQ(line(6), "\xBA \x10 There are no class files or subdirectories under this pathname.");
    run.press(ch('1'));
    EXPECT_EQ(mainMenuPath(), "\xBA \x10 Data pathname: D:\\");
}

TEST_F(PathnameTest, ChangeSetupSetsTheDefaultLocation) {
    run.press(ch('5'));
    run.press(ch('2'));
    run.press(ENTER);  // the current drive: nothing changes
    EXPECT_NE(run.row(1).find("Change Default Data Pathname"), std::string::npos)
        << run.screenText();
    // Must stop the test when no action was found, because calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(actions().empty()) << run.screenText();
    EXPECT_EQ(actions().back(), "Cancel and return to Change Setup menu.");
    run.press(ch('2'));  // drop a level
    // The change is flagged as soon as a level is dropped, before the pathname is accepted.
    EXPECT_TRUE(run.ctx().setup.setupChanged);
    run.press(ch('1'));
    EXPECT_NE(run.row(1).find("Change Setup"), std::string::npos);
    EXPECT_EQ(run.ctx().setup.defaultDataDirectory, "C:\\");
    // The current data location follows the default one, both here and when the second visit is
    // cancelled below.
    EXPECT_EQ(run.ctx().data.dataDirectory, "C:\\");

    run.press(ch('2'));
    run.press(ENTER);
    // The location is now the root, where Drop is not offered, so the same key 2 that dropped a
    // level before adds one here.
    run.press(ch('2'));  // add a level
    run.press(ENTER);    // SVNX
    // The default already holds the new level before anything is accepted, so Esc has to put back
    // the value from before the visit.
    EXPECT_EQ(run.ctx().setup.defaultDataDirectory, "C:\\SVNX");
    run.press(ESC);  // cancel: the default location as it was
    EXPECT_EQ(run.ctx().setup.defaultDataDirectory, "C:\\");
    EXPECT_EQ(run.ctx().data.dataDirectory, "C:\\");
}

TEST(ListClasses, SplitsAFolderIntoClassesAndSubdirectories) {
    TemporaryFolder folder;
    VirtualOptions o;
    o.drives = {{'C', folder.path()}};
    const fs::path data = folder.path() / "DATA";
    // A directory counts as a class if its name ends like a class file, so OLD.SVD is listed as
    // OLD. TERM1 has no extension and is a subdirectory. X.Y has one and appears in neither list.
    for (const char* dir : {"DATA", "DATA/TERM1", "DATA/OLD.SVD", "DATA/X.Y"})
        fs::create_directories(folder.path() / dir);
    for (const char* file : {"HIST.SVD", "NOTES.TXT", "ABCSVD", "lower.svd", "toolongname.SVD"})
        writeHostFile(data / file, "x");
    ProgramRunner run(o);
    run.start([](ProgramContext& ctx) { listClasses(ctx, "C:\\", "C:\\DATA"); });
    std::vector<std::string> classes = run.ctx().data.classNames;
    // Sorted in a copy, so the test does not depend on the order in which the host returns the
    // names.
    std::sort(classes.begin(), classes.end());
    // The test for a class looks at the last three letters, then four characters are cut off the
    // end. HIST.SVD becomes HIST, and ABCSVD, which has no dot, becomes AB. lower.svd is listed in
    // upper case, and toolongname.SVD is left out because it is longer than eight characters.
    EXPECT_EQ(classes, (std::vector<std::string>{"AB", "HIST", "LOWER", "OLD"}));
    EXPECT_EQ(run.ctx().data.subdirectories, (std::vector<std::string>{"TERM1"}));
    EXPECT_GT(run.ctx().data.kilobytesFree, 0u);
}

TEST(ScanDrives, MappedDrivesInLetterOrderAtMostFifteen) {
    TemporaryFolder folder;
    VirtualOptions o;
    // A to Q makes 17 drives, two more than are kept, so the list ends at O. The drives can share
    // one folder because only their letters matter here.
    for (char l = 'A'; l <= 'Q'; ++l) o.drives[l] = folder.path();
    ProgramRunner run(o);
    run.start([](ProgramContext& ctx) { scanDrives(ctx); });
    const auto& drives = run.ctx().data.drives;
    ASSERT_EQ(drives.size(), 15u);
    EXPECT_EQ(drives.front(), "A:\\");
    EXPECT_EQ(drives.back(), "O:\\");
}

// ---- Network user directories ----------------------------------------------------------

struct UserDirectoryTest : ::testing::Test {
    TemporaryFolder c;
    // A pointer, because the program can be built only after the test has chosen its options and
    // the files it finds at startup have been written.
    std::unique_ptr<ProgramRunner> run;
    fs::path program = c.path() / "SVNX";
    void start(bool hidden) {
        VirtualOptions o;
        o.drives = {{'C', c.path()}};
        // With this set, startup stops at the list of user directories before it reaches the Main
        // Menu.
        o.networkConfigured = true;
        // Decides whether NEW-USER is offered: when the program file is hidden, the entry is
        // withheld and the screen refers new users to the supervisor.
        o.programFileHidden = hidden;
        fs::create_directories(program / "JONESA");
        fs::create_directories(program / "BROWNB");
        writeHostFile(program / "CHE-3A1!.SVD", sampleClassBytes());
        const auto comments = embeddedFile("COMMENTS.TXT");
        writeHostFile(program / "COMMENTS.TXT", Bytes(comments.begin(), comments.end()));
        // A fixed time that is not the time of the test run, so a copy that keeps the original's
        // time can be told from one stamped when it was written. The value itself does not matter.
        fs::last_write_time(program / "CHE-3A1!.SVD",
                            fs::file_time_type(std::chrono::seconds(1700000000)));
        run = std::make_unique<ProgramRunner>(o);
        run->startProgram();
    }
    bool shows(std::string_view text) { return run->screenText().find(text) != std::string::npos; }
};

TEST_F(UserDirectoryTest, ChoosingADirectoryMakesItTheStartDirectory) {
    start(false);
    EXPECT_NE(run->row(1).find("Select SVN Plus User Directory"), std::string::npos)
        << run->screenText();
    EXPECT_TRUE(shows("or select NEW-USER if your directory isn't listed (maximum 300 users)."));
    const std::string list = run->screenText();
    // Positions in the screen text stand for the order of the list: NEW-USER comes first, then the
    // directories by name. Two presses of Down therefore reach JONESA.
    EXPECT_LT(list.find("NEW-USER"), list.find("BROWNB"));
    EXPECT_LT(list.find("BROWNB"), list.find("JONESA"));
    run->press(DOWN);
    run->press(DOWN);
    run->press(ENTER);
    EXPECT_NE(run->row(1).find("Main Menu"), std::string::npos) << run->screenText();
    EXPECT_EQ(run->ctx().data.startDirectory, "C:\\SVNX\\JONESA");
    // The setup file is written into the chosen user's own directory.
    EXPECT_TRUE(fs::exists(program / "JONESA" / "SET_UPM.SVC"));
}

// Tries two unusable names before a good one. A directory that exists is answered with a message,
// a name with a dot just with a bell, and in both cases the text stays in the field and has to be
// erased.
TEST_F(UserDirectoryTest, NewUserGetsADirectoryWithTheSampleClass) {
    start(false);
    run->press(ENTER);
    EXPECT_NE(run->row(23).find("[Create New User Directory]"), std::string::npos)
        << run->screenText();
    EXPECT_EQ(run->text(27, 21, 1), "\\");
    run->type("jonesa");
    run->press(ENTER);
    EXPECT_TRUE(shows("That directory already exists!")) << run->screenText();
    run->press(ENTER);
    for (int i = 0; i < 6; ++i) run->press(BACKSPACE);
    run->platform().clearSounds();
    run->type("A.B");
    run->press(ENTER);
    EXPECT_EQ(run->platform().bells(), 1);
    for (int i = 0; i < 3; ++i) run->press(BACKSPACE);
    run->type("smithj");
    run->press(ENTER);
    EXPECT_NE(run->row(1).find("Main Menu"), std::string::npos) << run->screenText();
    EXPECT_EQ(run->ctx().data.startDirectory, "C:\\SVNX\\SMITHJ");
    const fs::path copy = program / "SMITHJ" / "CHE-3A1!.SVD";
    EXPECT_EQ(readHostFile(copy), sampleClassBytes());
    // The copy keeps the time of the original as well as its contents.
    EXPECT_EQ(fs::last_write_time(copy), fs::last_write_time(program / "CHE-3A1!.SVD"));
}

// A sample class that cannot be written into the new directory is said, and Enter tries again.
TEST_F(UserDirectoryTest, ASampleClassThatCannotBeWrittenIsOfferedAgain) {
    start(false);
    // The platform's own files object is moved into the wrapper, which then takes its place. This
    // happens after startup, so the failure set below cannot hit a write made while the program
    // was starting.
    auto counting = std::make_unique<CountingFiles>(std::move(run->platform().files));
    // Taken before the move below, after which counting is null and could no longer be used to
    // reach the object.
    CountingFiles& files = *counting;
    run->platform().files = std::move(counting);
    // One write fails, and the sample class is the first thing written after this. The retry on
    // Enter therefore succeeds.
    files.failWrites(1);
    run->press(ENTER);
    run->type("smithj");
    run->press(ENTER);
    EXPECT_TRUE(shows("Error writing C:\\SVNX\\SMITHJ\\CHE-3A1!.SVD")) << run->screenText();
    EXPECT_TRUE(shows("Check disk/drive and press Enter to try again"));
    // The failed attempt must not leave a partial class file in the new directory.
    EXPECT_FALSE(fs::exists(program / "SMITHJ" / "CHE-3A1!.SVD"));
    run->press(ENTER);
    EXPECT_NE(run->row(1).find("Main Menu"), std::string::npos) << run->screenText();
    EXPECT_EQ(readHostFile(program / "SMITHJ" / "CHE-3A1!.SVD"), sampleClassBytes());
}

TEST_F(UserDirectoryTest, WithheldNewUserAndEscAsksToQuit) {
    start(true);
    EXPECT_TRUE(shows("or contact network supervisor if you are a new user. To quit press Esc."));
    EXPECT_FALSE(shows("NEW-USER"));
    run->press(ESC);
    EXPECT_TRUE(shows("Quit Scorvane Plus?")) << run->screenText();
    // Enter alone means No at this question, and the user is back at the list. It takes Y to end
    // the program.
    run->press(ENTER);  // no: the list again
    EXPECT_NE(run->row(1).find("Select SVN Plus User Directory"), std::string::npos);
    run->press(ESC);
    run->press(ch('Y'));
    EXPECT_TRUE(run->ended());
}

}  // namespace
}  // namespace svnx
