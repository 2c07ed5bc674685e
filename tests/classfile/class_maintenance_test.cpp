// Starting a class from scratch or from another class's roster, and renaming the open class:
// Administrative Details, Duplicate Roster Details and the class name check.
#include <gtest/gtest.h>

#include <filesystem>

#include "classfile/administrative_details.h"
#include "platform/host/drive_files.h"
#include "services/file_services.h"
#include "support/class_files.h"
#include "support/program_runner.h"

namespace svnx {
namespace {

using namespace svnx::testing;
namespace fs = std::filesystem;

// Starts each test at the Main Menu with the sample class on the disk. The screens are driven by
// key presses, and results are read from the screen, the class record and the files.
struct NewClassTest : ::testing::Test {
    ProgramRunner run;
    fs::path data;
    void SetUp() override {
        data = run.platform().driveFolder('C') / "SVNX";
        run.startProgram();
    }
    bool shows(std::string_view text) { return run.screenText().find(text) != std::string::npos; }
    // Menu item i stands on row 14 + i, so items 1 to 6 are on rows 15 to 20. The highlight checks
    // below use the same rows: attr(17, ...) looks at item 3, the class name.
    std::string item(int i) { return trimmed(run.text(14 + i, 6, 40)); }
    // Chooses menu item i, types the text into the field and accepts it.
    void enter(char itemKey, std::string_view text) {
        run.press(ch(itemKey));
        run.type(text);
        run.press(ENTER);
    }
};

// Follows one class from four empty fields to a saved file. The menu changes on the way: an item's
// wording goes from "Enter" to "Change" once its field is filled, the highlight moves to the next
// empty field, and the way on to the Edit screens appears when none is left.
TEST_F(NewClassTest, FromScratchAllFourFieldsThenSavedUnderItsName) {
    run.press(ch('2'));
    run.press(ch('1'));
    EXPECT_NE(run.row(1).find("Administrative Details"), std::string::npos) << run.screenText();
    EXPECT_EQ(trimmed(run.text(4, 1, 79)), "\xBA \x10 Current course information:");
    struct Label {
        int row;
        std::string text;
    } labels[] = {{6, "School name: "},
                  {7, "School tel: "},
                  {8, "Class name: "},
                  {9, "Course"},
                  {10, "description: "}};
    for (const Label& l : labels) {
        EXPECT_EQ(run.text(l.row, 5, static_cast<int>(l.text.size())), l.text);
        EXPECT_EQ(run.attr(l.row, 5), 0x1B) << "light cyan label";
    }
    EXPECT_NE(run.row(12).find("Select one of the following.  All of the above items must be"),
              std::string::npos);
    EXPECT_NE(run.row(13).find("before continuing to the Edit screens."), std::string::npos);
    const char* empty[] = {"1. Enter a school name.", "2. Enter a school telephone no.",
                           "3. Enter a class name.", "4. Enter a course description.",
                           "5. Exit to Main Menu."};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(item(i + 1), empty[i]);
    EXPECT_EQ(item(6), "") << "no way on while a field is empty";
    EXPECT_EQ(run.attr(15, 9), 0x70) << "the first empty field is preselected";

    run.press(ch('1'));
    EXPECT_TRUE(shows("[e.g. Lakeview Secondary School]")) << run.screenText();
    run.type("Lakeview");
    run.press(ENTER);
    // The blank after the name is part of the check: nothing may follow the typed text in the
    // field.
    EXPECT_EQ(run.text(6, 18, 9), "Lakeview ");
    EXPECT_EQ(item(1), "1. Change school name.");
    EXPECT_EQ(run.attr(16, 9), 0x70) << "the next empty field is preselected";
    // A single filled field already counts as a change.
    EXPECT_TRUE(run.ctx().classRecord.changesMade);

    enter('2', "(555) 555-0147");
    run.press(ch('3'));
    EXPECT_TRUE(shows("[A-Z, 0-9, (){}@#$%&-_'~ are legal characters]"));
    // Earlier sounds are cleared so that the count covers just the keys typed into the class name.
    run.platform().clearSounds();
    run.type("his^ 10");  // "^" and the blank are refused
    // Of the seven keys in "his^ 10", two are refused with a bell each. The other five are taken
    // in upper case, giving HIS10.
    EXPECT_EQ(run.platform().bells(), 2);
    run.press(ENTER);
    EXPECT_EQ(run.ctx().classRecord.className, "HIS10");
    enter('4', "Grade 10 History");
    EXPECT_EQ(item(6), "6. Advance to Edit screens.");
    // With all four fields filled the highlight moves to item 6 on row 20, so a plain Enter is
    // enough to go on.
    EXPECT_EQ(run.attr(20, 9), 0x70);

    // The Edit screens take over from here; leaving them for the Main Menu offers to save.
    run.press(ENTER);
    EXPECT_TRUE(shows("Test:")) << run.screenText();
    run.press(alt('Q'));
    run.press(ENTER);  // Exit to the Main Menu.
    EXPECT_TRUE(shows("Do you want to save these changes?")) << run.screenText();
    run.press(ch('Y'));
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    // The result is checked from the file on the disk, since the record in memory is emptied once
    // the program is back at the Main Menu.
    const Bytes saved = readHostFile(data / "HIS10.SVD");
    ASSERT_FALSE(saved.empty());
    const ClassFileResult read = decodeClassFile(saved);
    // Must stop the test on failure, because the lines below dereference the decoded record.
    ASSERT_EQ(read.error, ClassFileError::None);
    EXPECT_EQ(read.record->schoolName, "Lakeview");
    EXPECT_EQ(read.record->schoolPhone, "(555) 555-0147");
    EXPECT_EQ(read.record->courseDescription, "Grade 10 History");
    EXPECT_EQ(run.ctx().classRecord.className, "") << "the record is emptied";
}

// The school details are filled in from a class already in the folder, which leaves the class name
// as the first field to complete.
TEST_F(NewClassTest, SchoolComesFromTheDirectoryAndAnExistingNameIsRefused) {
    writeHostFile(data / "HIST10.SVD", classFileBytes("Lakeview Secondary", {"Ann"}));
    run.press(ch('2'));
    run.press(ch('1'));
    // The sample class is in the folder too, but the school name offered is the one written into
    // HIST10.SVD above.
    EXPECT_EQ(run.text(6, 18, 18), "Lakeview Secondary");
    EXPECT_EQ(run.text(7, 18, 14), "(555) 555-0100");
    EXPECT_EQ(run.attr(17, 9), 0x70) << "the class name is the first empty field";
    // Typed in lower case, yet the clash with HIST10.SVD is still found.
    enter('3', "hist10");
    EXPECT_TRUE(shows("A file with the name: HIST10.SVD already exists")) << run.screenText();
    EXPECT_TRUE(shows("file name, first delete or rename the original file."));
    run.press(ENTER);
    // The refused name is not kept, so the field counts as empty again.
    EXPECT_EQ(run.ctx().classRecord.className, "");
    run.press(ch('5'));  // Exit to Main Menu
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    // Leaving with item 5 discards the new class without offering to save it, so no change may
    // remain flagged for the next one.
    EXPECT_FALSE(run.ctx().classRecord.changesMade);
}

TEST_F(NewClassTest, DuplicatingARosterNeverTouchesTheSource) {
    // The whole source file is kept as bytes, so the comparison after saving the copy notices any
    // difference, not just one in the roster.
    const Bytes before = readHostFile(data / "CHE-3A1!.SVD");
    run.press(ch('2'));
    run.press(ch('2'));
    EXPECT_NE(run.row(1).find("Select a Roster to Duplicate"), std::string::npos);
    run.press(ENTER);
    EXPECT_NE(run.row(1).find("Duplicate Roster Details"), std::string::npos) << run.screenText();
    EXPECT_EQ(trimmed(run.text(3, 1, 29)), "\xBA \x10 File loaded: CHE-3A1!");
    EXPECT_NE(run.row(5).find("Do you wish to forward the student averages from this file"),
              std::string::npos);
    run.press(ch('Y'));
    EXPECT_NE(run.row(8).find("Do you wish to forward the attendance records?"), std::string::npos);
    // Esc on the second question goes back to the first one, and the second disappears from the
    // screen. Both answers must then be given again: averages yes, attendance no.
    run.press(ESC);  // asked again from the first question
    EXPECT_EQ(run.row(8).find("attendance"), std::string::npos);
    run.press(ch('Y'));
    run.press(ch('N'));
    EXPECT_NE(run.row(1).find("Administrative Details"), std::string::npos) << run.screenText();
    // The school and course details came over with the roster. The class name did not, so the copy
    // cannot be saved over its source by accident.
    EXPECT_EQ(run.attr(17, 9), 0x70) << "only the class name is missing";
    enter('3', "CHE-3A2");
    // All four fields are filled, so item 6 is highlighted and Enter takes it.
    run.press(ENTER);  // Advance to Edit screens.
    run.press(alt('Q'));
    run.press(ENTER);  // Exit to the Main Menu.
    run.press(ch('Y'));
    EXPECT_EQ(readHostFile(data / "CHE-3A1!.SVD"), before);
    const ClassFileResult copy = decodeClassFile(readHostFile(data / "CHE-3A2.SVD"));
    ASSERT_EQ(copy.error, ClassFileError::None);
    const ClassFileResult source = decodeClassFile(before);
    // The roster must match the source student for student in number, while the recorded tests are
    // not carried over as they were.
    EXPECT_EQ(copy.record->onlineCount, source.record->onlineCount);
    EXPECT_EQ(copy.record->students[1].name, source.record->students[1].name);
    // The source's own tests are not copied. Its averages become one new test, so the count is 1.
    EXPECT_EQ(copy.record->testCount, 1) << "the averages forwarded as the first test";
    EXPECT_EQ(copy.record->students[1].absences, 0) << "attendance not forwarded";
}

// There is no earlier question to go back to here, so Esc abandons the copy. The roster was
// already loaded by then and has to be cleared out again.
TEST_F(NewClassTest, EscOnTheFirstDuplicateQuestionEmptiesTheRecord) {
    run.press(ch('2'));
    run.press(ch('2'));
    run.press(ENTER);
    run.press(ESC);
    EXPECT_NE(run.row(1).find("Main Menu"), std::string::npos) << run.screenText();
    EXPECT_EQ(run.ctx().classRecord.onlineCount, 0);
}

// ---- Renaming the open class -----------------------------------------------------------

struct RenameTest : ::testing::Test {
    // These tests skip the program's startup and open the details screen directly, so SetUp has to
    // provide what startup otherwise would: the folder, the data location and an open class.
    ProgramRunner run;
    fs::path data;
    void SetUp() override {
        data = run.platform().driveFolder('C') / "SVNX";
        fs::create_directories(data);
        ProgramContext& c = run.ctx();
        c.data.dataDrive = "C:\\";
        c.data.dataDirectory = "C:\\SVNX";
        writeHostFile(data / "HIST10.SVD", classFileBytes("Lakeview", {"Ann"}));
        writeHostFile(data / "HIST10.STP", "student notes");
        writeHostFile(data / "HIST10.XTP", "exported test notes");
        writeHostFile(data / "HIST10.SVR", "recovery copy");
        // The record and the disk must agree: this name is the one the rename looks for among the
        // files written above.
        c.classRecord.className = "HIST10";
        c.classRecord.schoolName = "Lakeview";
    }
    void rename(std::string_view to) {
        // Runs the screen alone in its mode for an open class, where item 5 returns to the Edit
        // screens and the text about completing all items is not shown.
        run.start([](ProgramContext& ctx) { administrativeDetails(ctx, AdminMode::OpenClass); });
        EXPECT_EQ(trimmed(run.text(19, 6, 30)), "5. Return to Edit screens.");
        EXPECT_EQ(run.row(12).find("All of the above"), std::string::npos);
        run.press(ch('3'));
        // No backspaces are needed first: the typed text takes the place of HIST10 in the field.
        run.type(to);
        run.press(ENTER);
    }
};

TEST_F(RenameTest, RenamesTheClassFileAndItsNotes) {
    rename("HIST11");
    EXPECT_EQ(run.ctx().classRecord.className, "HIST11");
    // The notes, the export and the recovery copy are tied to the class by name alone, so each has
    // to be renamed along with the class file or it would no longer belong to it.
    for (const char* name : {"HIST11.SVD", "HIST11.STP", "HIST11.XTP", "HIST11.SVR"})
        EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_FALSE(fs::exists(data / "HIST10.SVD"));
    run.press(ESC);  // back to the Edit screens
    EXPECT_TRUE(run.ended());
    // 27 is the code of Esc. The screen must not leave it as the last key, or the caller could
    // take it for an Esc of its own.
    EXPECT_NE(run.ctx().toolkit.lastKey, 27);
}

// A journal left under the old name would no longer be found beside the notes it belongs to.
// HIST10.TTP does not exist here, so a journal is moved even without its notes file.
TEST_F(RenameTest, ThePendingSaveJournalsOfItsNotesFollowTheClass) {
    writeHostFile(data / "HIST10.STJ", "student notes journal");
    writeHostFile(data / "HIST10.TTJ", "test notes journal");
    rename("HIST11");
    for (const char* name : {"STJ", "TTJ"}) {
        EXPECT_TRUE(fs::exists(data / ("HIST11." + std::string(name)))) << name;
        EXPECT_FALSE(fs::exists(data / ("HIST10." + std::string(name)))) << name;
    }
}

TEST_F(RenameTest, AFailedRenameKeepsTheOldName) {
    // Only the class file's rename is made to fail; the notes could still be renamed. They must
    // keep the old name all the same, because notes under HIST11 would be cut off from a class
    // still called HIST10.
    static_cast<DriveFiles&>(*run.platform().files)
        .injectFailure(FileOp::Rename, "HIST10.SVD", DosError::AccessDenied);
    rename("HIST11");
    EXPECT_NE(run.screenText().find("Couldn't rename HIST10 to HIST11"), std::string::npos)
        << run.screenText();
    run.press(ENTER);
    EXPECT_EQ(run.ctx().classRecord.className, "HIST10");
    EXPECT_TRUE(fs::exists(data / "HIST10.SVD"));
    EXPECT_TRUE(fs::exists(data / "HIST10.STP"));
}

}  // namespace
}  // namespace svnx
