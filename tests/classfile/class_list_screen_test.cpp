// The class list screen and deleting a class, reached from the Main Menu of the whole program
// on the virtual PC (data directory C:\SVNX, which holds the sample class).
#include "classfile/class_list_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "logic/notes/notes_file.h"
#include "platform/host/drive_files.h"
#include "support/class_files.h"
#include "support/program_runner.h"

namespace svnx {
namespace {

using namespace svnx::testing;
namespace fs = std::filesystem;

// Each test begins on the Main Menu with one class, CHE-3A1!, in the data folder. Files are added
// or removed directly on the host folder behind drive C, so a test can change the disk while the
// program is running.
struct ClassListTest : ::testing::Test {
    ProgramRunner run;
    fs::path data;
    void SetUp() override {
        data = run.platform().driveFolder('C') / "SVNX";
        run.startProgram();
        ASSERT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    }
    bool shows(std::string_view text) { return run.screenText().find(text) != std::string::npos; }
    // Reads 79 columns from column 1, so an expected string starts with the left border byte \xBA,
    // and trimming drops the blanks after the text.
    std::string line(int row) { return trimmed(run.text(row, 1, 79)); }
    // The cast is unchecked and holds only while the platform's files object really is a
    // DriveFiles. A test that wraps or replaces that object must not use this helper.
    DriveFiles& files() { return static_cast<DriveFiles&>(*run.platform().files); }
};

TEST_F(ClassListTest, GridOfAtMostNinetyClassesWithTheLocationAndFreeSpace) {
    // Numbers below 10 get a leading zero, so name order equals number order: C00 to C94. Digits
    // sort before letters, which puts the sample CHE-3A1! last, as the 96th.
    for (int i = 0; i < 95; ++i) {
        const std::string n = (i < 10 ? "C0" : "C") + std::to_string(i);
        writeHostFile(data / (n + ".SVD"), "x");
    }
    writeHostFile(data / "longclassname.SVD", "x");  // not an 8.3 name: never seen
    run.press(ch('1'));
    EXPECT_NE(run.row(1).find("  Select a Class to Edit  "), std::string::npos);
    EXPECT_EQ(run.attr(1, 30), 0x1A) << "light green title";
    EXPECT_EQ(line(3).substr(0, 18), "\xBA \x10 Data drive: C:");
    EXPECT_EQ(line(4), "\xBA     Data path: C:\\SVNX");
    const std::string free = "K Bytes free on this disk]";
    // The free space figure varies from host to host, so only the 26 characters after it are
    // compared. They start at column 79 - 26 = 53 and end at column 78.
    EXPECT_EQ(run.text(3, 79 - static_cast<int>(free.size()), static_cast<int>(free.size())), free);
    // 96 class files in name order; the first 90 are listed down the five grid columns.
    struct Cell {
        // A grid column holds 18 names, on rows 6 to 23, and the columns are 14 apart, from 5 to
        // 61. So C17 ends the first column, C18 starts the second at column 19, and C89, at 4 * 18
        // + 17, takes the last cell.
        int row, col;
        std::string text;
    } cells[] = {{6, 5, " C00 "}, {23, 5, " C17 "}, {6, 19, " C18 "}, {23, 61, " C89 "}};
    for (const Cell& c : cells)
        EXPECT_EQ(run.text(c.row, c.col, static_cast<int>(c.text.size())), c.text) << c.text;
    // C90 would be the 91st name, one more than the 5 * 18 cells can hold.
    EXPECT_FALSE(shows("C90")) << run.screenText();
    EXPECT_FALSE(shows("LONGCLAS"));
    // Each cell starts with a blank, so the attribute is read one column in, at the first letter.
    // 0x70 is black on light grey, the highlight; 0x17 is light grey on blue, an ordinary cell.
    EXPECT_EQ(run.attr(6, 6), 0x70) << "the highlight starts on the first class";
    run.press(RIGHT);
    EXPECT_EQ(run.attr(6, 20), 0x70);
    EXPECT_EQ(run.attr(6, 6), 0x17);
    run.press(ESC);
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos);
}

// The list goes by file name alone, so JUNK appears beside the real class. The contents are
// examined when Enter loads the file.
TEST_F(ClassListTest, AFileThatIsNoClassIsListedAndRefusedOnLoading) {
    writeHostFile(data / "JUNK.SVD", "not a class\r\n");
    run.press(ch('1'));
    EXPECT_EQ(run.text(6, 5, 10), " CHE-3A1! ");
    EXPECT_EQ(run.text(7, 5, 6), " JUNK ");
    // With no subdirectory to show, a placeholder takes the cell after the last class.
    EXPECT_EQ(run.text(8, 5, 14), " <No subdirs> ");
    run.press(DOWN);
    run.press(ENTER);
    EXPECT_TRUE(shows("Not an SVN Plus data file.")) << run.screenText();
    // Enter dismisses the message and leads to the Main Menu, not back to the list.
    run.press(ENTER);
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    EXPECT_EQ(line(3), "\xBA \x10 Data pathname: C:\\SVNX");
    // A refused file must not leave a half-loaded class in the record.
    EXPECT_EQ(run.ctx().classRecord.className, "");
}

TEST_F(ClassListTest, NoClassFilesWaitsForEsc) {
    // Removed after the program has started, so the delete screen has to find the folder empty
    // when it opens, not rely on what was there at startup.
    fs::remove(data / "CHE-3A1!.SVD");
    run.press(ch('6'));
    EXPECT_NE(run.row(1).find("Select a Class to Delete"), std::string::npos);
    EXPECT_EQ(line(6), "\xBA \x10 There are no class files or subdirectories under this pathname.");
    // Neither key has anything to act on in an empty list, and neither may leave the screen or
    // fail.
    run.press(ENTER);
    run.press(DOWN);
    EXPECT_NE(run.row(1).find("Select a Class to Delete"), std::string::npos);
    run.press(ESC);
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos);
}

TEST_F(ClassListTest, AFolderThatCannotBeReadGoesThroughTheErrorDialogue) {
    fs::create_directory(data / "TERM1");
    // Into TERM1 through the pathname screen: add a level, choose TERM1, accept.
    run.press(ch('3'));
    run.press(ch('2'));
    run.press(ENTER);
    run.press(ch('1'));
    ASSERT_EQ(line(3), "\xBA \x10 Data pathname: C:\\SVNX\\TERM1") << run.screenText();
    // The folder vanishes after its pathname was accepted, so the next listing fails on a location
    // the program still holds as current.
    fs::remove(data / "TERM1");
    run.press(ch('1'));
    EXPECT_TRUE(shows("Cannot find C:\\SVNX\\TERM1")) << run.screenText();
    // The folder comes back while the error message is still showing, so the retry has something
    // to find. The class file holds just "x", which is enough to be listed.
    fs::create_directory(data / "TERM1");
    writeHostFile(data / "TERM1" / "HIST10.SVD", "x");
    run.press(ENTER);  // try again
    EXPECT_EQ(run.text(6, 5, 8), " HIST10 ") << run.screenText();
    // Removed again to reach the other way out: the list is left, opening it once more fails, and
    // this time Esc gives up and returns to the Main Menu.
    fs::remove_all(data / "TERM1");
    run.press(ESC);
    run.press(ch('1'));
    run.press(ESC);  // give up
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
}

// ---- Deleting --------------------------------------------------------------------------

struct DeleteTest : ClassListTest {
    // Enter takes the first class in name order. That is CHE-3A1! while it exists; tests that
    // remove or delete it get whichever class is then first, such as OLD or HIST10.
    void chooseSample() {
        run.press(ch('6'));
        run.press(ENTER);
    }
};

// A Notes file holding the given entries, each of its lines as the program lays them out.
std::string notesFile(const std::vector<std::pair<std::string, std::vector<std::string>>>& entries,
                      const std::string& teacher) {
    // The teacher name goes into the encoding of each entry. Notes made here for a teacher other
    // than the program's own are refused when the delete tries to export them.
    NotesHeader header;
    header.pages = 1;
    std::vector<std::uint8_t> bytes;
    // Entries are numbered from 1, so slot 0 of the names is left alone. The first entry goes into
    // slot 1 and is placed below under the same number.
    for (std::size_t i = 0; i < entries.size(); ++i) header.names[i + 1] = entries[i].first;
    for (std::size_t i = 0; i < entries.size(); ++i)
        putNotesEntry(bytes, header, static_cast<int>(i + 1),
                      encodeNotesEntry(entries[i].second, 1, teacher));
    // Built from the iterators, so the length is that of the byte vector and zero bytes inside the
    // file are kept.
    return {bytes.begin(), bytes.end()};
}

// Gives the file's bytes as they are, so the comparisons below also check each carriage return and
// line feed.
std::string hostText(const fs::path& path) {
    const Bytes bytes = readHostFile(path);
    return {bytes.begin(), bytes.end()};
}

const std::string UNDERSCORES(26, '_');
// What the export writes after each entry: a line of 66 stars, then a blank line.
const std::string STARS = std::string(66, '*') + "\r\n\r\n";

// One file of each kind that can accompany a class is set up, to show what happens to it: the
// notes are exported and then deleted, the recovery copy goes with the class file, and the lesson
// plan stays.
TEST_F(DeleteTest, ShowsTheClassAndDeletesAfterTwoYesesExportingItsNotesFirst) {
    writeHostFile(data / "CHE-3A1!.STP", notesFile({{"ADAMS, ANN",
                                                     {"Class: CHE-3A1!   Student: ADAMS, ANN",
                                                      "Teacher: " + UNDERSCORES, "", "Good work"}}},
                                                   ""));
    writeHostFile(
        data / "CHE-3A1!.TTP",
        notesFile(
            {{"UNIT1     94-10-12", {"Class: CHE-3A1!      UNIT1     94-10-12"}},
             {"CHE-3A1!",
              {"Class: CHE-3A1!      C O U R S E   O U T L I N E", "Teacher: " + UNDERSCORES}}},
            ""));
    // An export left from an earlier time must be added to, not overwritten. Its line is expected
    // at the top of the finished file below.
    writeHostFile(data / "CHE-3A1!.XTP", "earlier export\r\n");
    writeHostFile(data / "CHE-3A1!.001", "CHE-3A1!.001  plan\r\n");
    writeHostFile(data / "CHE-3A1!.SVR", "recovery copy of unsaved work");
    chooseSample();
    EXPECT_NE(run.row(1).find("<< DELETE CHE-3A1! >>"), std::string::npos) << run.screenText();
    // Bit 7 of a text attribute makes the character blink. The mask leaves the colours out of the
    // check.
    EXPECT_EQ(run.attr(1, 32) & 0x80, 0x80) << "blinking";
    EXPECT_EQ(line(3),
              "\xBA \x10 Notes will be exported to ASCII files CHE-3A1!.XSP and CHE-3A1!.XTP,");
    EXPECT_EQ(line(4),
              "\xBA   which are not encrypted and can be edited with a word processor. Lesson");
    EXPECT_EQ(line(5), "\xBA   plans are not deleted and remain in their original format.");
    EXPECT_EQ(line(8), "\xBA   Class: CHE-3A1!");
    EXPECT_EQ(line(10), "\xBA   There are 25 students in this class.");
    // This line appears because the sample has an offline student. A class without one moves the
    // lines below it up by a row.
    EXPECT_EQ(line(11), "\xBA   Another 1 student(s) are offline.");
    EXPECT_EQ(line(12), "\xBA    12 tests/assignments have been recorded.");
    EXPECT_EQ(line(13), "\xBA   The first 20 students are:");
    // Rows 14 to 33 hold the 20 names. The test checks that the first and last of these rows show
    // more than the border, without tying itself to the sample's names, and that row 34 is empty
    // although the class has 25 students.
    EXPECT_NE(line(14), "\xBA");
    EXPECT_NE(line(33), "\xBA") << "the twentieth name";
    EXPECT_EQ(line(34), "\xBA");
    EXPECT_NE(run.row(45).find("Go ahead and DELETE this class?"), std::string::npos);
    run.press(ch('Y'));
    EXPECT_NE(run.row(45).find("Are you absolutely sure?"), std::string::npos);
    // The second question replaces the first on the same row, so nothing of the first may be left
    // behind.
    EXPECT_EQ(run.row(45).find("Go ahead"), std::string::npos);
    run.press(ch('Y'));
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    EXPECT_FALSE(fs::exists(data / "CHE-3A1!.SVD"));
    EXPECT_FALSE(fs::exists(data / "CHE-3A1!.SVR"));
    EXPECT_FALSE(fs::exists(data / "CHE-3A1!.STP"));
    EXPECT_FALSE(fs::exists(data / "CHE-3A1!.TTP"));
    EXPECT_TRUE(fs::exists(data / "CHE-3A1!.001"));
    EXPECT_EQ(hostText(data / "CHE-3A1!.XSP"),
              "Class: CHE-3A1!   Student: ADAMS, ANN\r\nTeacher: " + UNDERSCORES +
                  "\r\n\r\nGood work\r\n" + STARS);
    // The UNIT1 entry has a single line and is exported with a blank second line. The course
    // outline already has two lines and is written as it stands.
    EXPECT_EQ(hostText(data / "CHE-3A1!.XTP"),
              "earlier export\r\nClass: CHE-3A1!      UNIT1     94-10-12\r\n\r\n" + STARS +
                  "Class: CHE-3A1!      C O U R S E   O U T L I N E\r\nTeacher: " + UNDERSCORES +
                  "\r\n" + STARS);
}

// Export comes before deletion, so notes that cannot be read stop the operation while the class
// and its notes are still whole.
TEST_F(DeleteTest, NotesThatCannotBeReadCancelTheWholeDelete) {
    writeHostFile(
        data / "CHE-3A1!.STP",
        notesFile({{"ADAMS, ANN",
                    {"Class: CHE-3A1!   Student: ADAMS, ANN", "Teacher: Ms Other", "", "Private"}}},
                  "Ms Other"));
    chooseSample();
    run.press(ch('Y'));
    run.press(ch('Y'));
    EXPECT_TRUE(shows("Access denied to encrypted notes on ADAMS, ANN.")) << run.screenText();
    EXPECT_TRUE(shows("(Have you changed the Teacher Name?)"));
    EXPECT_TRUE(shows("Press Esc to cancel entire operation."));
    run.press(ESC);
    EXPECT_TRUE(shows("DELETE operation on CHE-3A1! cancelled.")) << run.screenText();
    run.press(ENTER);
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    EXPECT_TRUE(fs::exists(data / "CHE-3A1!.SVD"));
    EXPECT_TRUE(fs::exists(data / "CHE-3A1!.STP"));
    // The cancelled export leaves no file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(data / "CHE-3A1!.XSP"));

    // A Notes file too short to hold its names is refused the same way.
    writeHostFile(data / "CHE-3A1!.STP", "notes");
    // Possible because the cancelled delete above kept the class file, so the same class can be
    // chosen again.
    chooseSample();
    run.press(ch('Y'));
    run.press(ch('Y'));
    EXPECT_TRUE(shows("Cannot read CHE-3A1!.STP")) << run.screenText();
    run.press(ESC);
    EXPECT_TRUE(shows("DELETE operation on CHE-3A1! cancelled.")) << run.screenText();
    run.press(ENTER);
    EXPECT_TRUE(fs::exists(data / "CHE-3A1!.SVD"));
}

TEST_F(DeleteTest, AnyNoOrEscKeepsTheFile) {
    // The first two answers refuse the first question and the next two the second. A bare Enter
    // counts as No, so a delete needs Y pressed twice.
    const std::vector<std::vector<Key>> answers = {
        {ch('N')}, {ESC}, {ch('Y'), ch('N')}, {ch('Y'), ESC}, {ENTER}};
    // Each round leaves the class in place, which is what lets the next round choose it again.
    for (const auto& keys : answers) {
        chooseSample();
        for (Key k : keys) run.press(k);
        EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
        EXPECT_TRUE(fs::exists(data / "CHE-3A1!.SVD")) << keys.size();
    }
}

TEST_F(DeleteTest, AFileThatCannotBeDeletedIsOfferedAgain) {
    // The failure hits one removal and is then used up: the second pass below deletes the same
    // file without any change to the setup.
    files().injectFailure(FileOp::Remove, "CHE-3A1!.SVD", DosError::AccessDenied);
    chooseSample();
    run.press(ch('Y'));
    run.press(ch('Y'));
    EXPECT_TRUE(shows("Cannot delete CHE-3A1!.SVD")) << run.screenText();
    EXPECT_TRUE(fs::exists(data / "CHE-3A1!.SVD"));
    // Enter does not simply repeat the failed removal. The user has to confirm both questions
    // again.
    run.press(ENTER);  // the whole operation again, with both questions
    EXPECT_NE(run.row(45).find("Go ahead and DELETE this class?"), std::string::npos);
    run.press(ch('Y'));
    run.press(ch('Y'));
    EXPECT_FALSE(fs::exists(data / "CHE-3A1!.SVD"));

    // The failure is tied to the file name, so it can be set up before HIST10.SVD is written. With
    // the sample now deleted, HIST10 is the first class in the list.
    files().injectFailure(FileOp::Remove, "HIST10.SVD", DosError::AccessDenied);
    writeHostFile(data / "HIST10.SVD", classFileBytes("Lakeview", {"Ann"}));
    chooseSample();
    run.press(ch('Y'));
    run.press(ch('Y'));
    run.press(ESC);  // give up
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    EXPECT_TRUE(fs::exists(data / "HIST10.SVD"));
}

TEST_F(DeleteTest, FilesOfOtherFormatsAreNotDeleted) {
    // With the sample gone, OLD.SVD is the one class file and chooseSample picks it.
    fs::remove(data / "CHE-3A1!.SVD");
    struct Case {
        std::string firstLine, message;
    } cases[] = {
        {"rp", "OLD.SVD is in an older format and"},
        {"cp", "OLD.SVD is in SVN format and"},
        {"something", "Not an SVN Plus data file."},
    };
    // The first line of the file decides which refusal is shown. In all three cases the message
    // leads back to the Main Menu and the file survives, then the next round overwrites it with
    // its own first line.
    for (const Case& c : cases) {
        writeHostFile(data / "OLD.SVD", c.firstLine + "\r\nSchool\r\n");
        chooseSample();
        EXPECT_TRUE(shows(c.message)) << run.screenText();
        run.press(ENTER);
        EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
        EXPECT_TRUE(fs::exists(data / "OLD.SVD"));
    }
}

TEST_F(DeleteTest, OneStudentAndNoTests) {
    fs::remove(data / "CHE-3A1!.SVD");
    writeHostFile(data / "HIST10.SVD", classFileBytes("Lakeview", {"ADAMS, ANN"}));
    chooseSample();
    EXPECT_EQ(line(7), "\xBA \x10 School: Lakeview");
    EXPECT_EQ(line(9), "\xBA   Grade 10 History");
    // The wording changes to the singular here, while the heading above the names keeps its
    // plural.
    EXPECT_EQ(line(10), "\xBA   There is 1 student in this class.");
    // No student is offline, so that line is left out and the test count stands on row 11 instead
    // of 12.
    EXPECT_EQ(line(11), "\xBA    0 tests/assignments have been recorded.");
    EXPECT_EQ(line(12), "\xBA   The 1 students are:");
    EXPECT_EQ(line(13), "\xBA     ADAMS, ANN");
}

}  // namespace
}  // namespace svnx
