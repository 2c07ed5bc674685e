// Notes and the Lesson planner opened from the Edit screens on the virtual PC.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "logic/marks/recalculation.h"
#include "logic/notes/notes_file.h"
#include "platform/host/drive_files.h"
#include "support/class_files.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;
namespace fs = std::filesystem;

// Two tests and two students are enough for the notes tests. Tests and students are numbered from
// 1. The second test is left without a date on purpose of AnUndatedTestHasNoNotes, and the first
// test's 20 and 30 reappear there as its maximum score and weight in
// ClassNotesFollowARenamedClassAndTestNotesStartWithTheTest.
std::unique_ptr<ClassRecord> smallClass() {
    auto record = buildClass({{20, 30}, {10, 70}}, {{17, 8}, {12, N}});
    record->className = "CHE-3A1";
    record->courseDescription = "Chemistry 11";
    record->tests[1].name = "Lab.1";
    record->tests[1].date = "94-10-12";
    record->tests[1].description = "Titration";
    record->tests[2].name = "Quiz";
    record->students[1].name = "Ames, Ann";
    record->students[2].name = "Baker, Bo";
    // Comes last, because the marks are worked out from the scores and tests filled in above.
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

// Runs an edit session on the small class, with the given teacher name in the setup; an empty name
// stands for no teacher. The tests open notes from it by key and then look at the screen or at the
// files in the drive's folder.
struct NotesRun {
    explicit NotesRun(std::string teacher) {
        // A shared pointer keeps the lambda below copyable, which a captured unique pointer would
        // not. It is captured by value because the session goes on reading keys after this
        // constructor has returned.
        std::shared_ptr<ClassRecord> shared(smallClass().release());
        run.start([shared, teacher](ProgramContext& ctx) {
            // All directories point to the root of drive C, so the files the program writes land
            // directly in the folder that bytes() reads.
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            ctx.setup.teacherName = teacher;
            ctx.classRecord = *shared;
            EditSession session(ctx);
            session.open();
            // The session lasts until handleKey returns false; all the work is done in the
            // condition, so the body is empty.
            while (session.handleKey(readKey(ctx, false))) {
            }
        });
        folder = run.platform().driveFolder('C');
    }
    bool shows(std::string_view text) { return run.screenText().find(text) != std::string::npos; }
    // Returns the raw contents, including bytes above 127 and line ends, so that offsets into a
    // file can be checked exactly.
    std::string bytes(const std::string& name) {
        const auto b = readHostFile(folder / name);
        return {b.begin(), b.end()};
    }
    ProgramRunner run;
    fs::path folder;
};

// Named after the class: notes on students go into .STP, while notes on the class and its tests go
// into .TTP.
const std::string STP = "CHE-3A1.STP";

TEST(NotesEditor, ANewStudentEntryIsBegunSavedEncipheredAndReadBack) {
    NotesRun n("Ms Smith");
    n.run.press(alt('N'));
    ASSERT_TRUE(n.shows("New Notes File")) << n.run.screenText();
    EXPECT_TRUE(n.shows("number of pages allocated per student, or"));
    EXPECT_EQ(n.run.text(31, 57, 2), "2 ");
    EXPECT_EQ(n.run.text(33, 57, 4), "674K");
    EXPECT_NE(n.run.row(33).find("has a maximum size of: 674K"), std::string::npos)
        << "the number beside its line, not over it";
    // The page count starts at 2 and six steps take it to 8. One more wraps to 1, and a step left
    // from 1 wraps back to 8, so the six further steps left return to 2, the size the saved file
    // must have.
    for (int i = 0; i < 6; ++i) n.run.press(RIGHT);
    EXPECT_EQ(n.run.text(31, 57, 2), "8 ");
    EXPECT_EQ(n.run.text(33, 57, 5), "2693K");
    n.run.press(RIGHT);
    EXPECT_EQ(n.run.text(31, 57, 2), "1 ");
    n.run.press(LEFT);
    for (int i = 0; i < 6; ++i) n.run.press(LEFT);
    EXPECT_EQ(n.run.text(31, 57, 2), "2 ");
    n.run.press(ENTER);

    EXPECT_NE(n.run.row(1).find("Notes on Ames, Ann"), std::string::npos) << n.run.screenText();
    EXPECT_EQ(n.run.text(1, 4, 13), " Max Pages:2 ");
    EXPECT_EQ(n.run.text(2, 7, 36), "Class: CHE-3A1    Student: Ames, Ann");
    EXPECT_EQ(n.run.text(3, 7, 17), "Teacher: Ms Smith");
    // The bar from column 3 with its command letters written over it.
    std::string bar =
        "      ave notes    rint notes    xport notes    uit Notes     elp" + std::string(11, ' ');
    // Screen columns are turned into string positions by taking off 3, the column where the bar
    // starts. The letters fill the gaps left in the words, such as P before "rint notes".
    bar.replace(4 - 3, 5, "Alt-S");
    for (auto [col, letter] : {std::pair{21, 'P'}, {35, 'E'}, {50, 'Q'}, {64, 'H'}})
        bar[static_cast<std::size_t>(col - 3)] = letter;
    // Only columns 3 to 71 are compared, since the cursor position is written over the bar from
    // column 72.
    EXPECT_EQ(n.run.text(50, 3, static_cast<int>(bar.size())).substr(0, 69), bar.substr(0, 69));
    EXPECT_EQ(n.run.text(50, 72, 6), "   3,7");
    EXPECT_EQ(n.run.attr(50, 4), 0x3E) << "yellow command letters on cyan";
    EXPECT_EQ(n.run.attr(50, 9), 0x30) << "black on cyan";
    EXPECT_EQ(n.run.attr(4, 7), 0x1B) << "light cyan text on blue";
    n.run.type("Hello");
    EXPECT_EQ(n.run.text(4, 7, 5), "Hello");
    EXPECT_EQ(n.run.text(50, 72, 6), "  3,12");
    EXPECT_FALSE(fs::exists(n.folder / STP)) << "nothing is written before a save";
    n.run.press(alt('S'));
    const std::string file = n.bytes(STP);
    // A header of 3864 bytes comes first, then the entry with 3828 bytes for each of its 2 pages:
    // 11520 bytes in all, however little was typed.
    ASSERT_EQ(file.size(), 3864u + 2 * 3828);
    // The header starts with names of 24 characters each, padded with blanks, and holds the page
    // count in a field of the same width at offset 3840.
    EXPECT_EQ(file.substr(0, 24), "Ames, Ann" + std::string(15, ' '));
    EXPECT_EQ(file.substr(3840, 24), "2" + std::string(23, ' '));
    // The first entry begins straight after the header, and its first line is 66 characters wide.
    // The mark sits at offset 36 of that line.
    const std::string line1 = file.substr(3864, 66);
    EXPECT_EQ(line1.substr(36, 3), "\xDB\xDB\xDB") << "marked as enciphered";
    EXPECT_EQ(file.find("Hello"), std::string::npos);
    // The name may stand in the clear in the header, so the search starts after its 24 characters.
    EXPECT_EQ(file.find("Ames, Ann", 24), std::string::npos);

    n.run.press(ESC);  // nothing changed since the save: straight back
    EXPECT_EQ(n.run.row(1).find("Notes on"), std::string::npos) << n.run.screenText();
    n.run.press(alt('N'));
    EXPECT_EQ(n.run.text(4, 7, 5), "Hello") << n.run.screenText();
    EXPECT_EQ(n.run.text(50, 72, 6), "  3,12");
    n.run.type(" again");
    n.run.press(ESC);
    EXPECT_TRUE(n.shows("Quit Notes")) << n.run.screenText();
    EXPECT_TRUE(n.shows("Changes have been made to this file."));
    EXPECT_TRUE(n.shows("Do you want to save these changes?"));
    // Declining the save drops " again", which is why the file must match the bytes read after the
    // first save.
    n.run.press(ch('N'));
    EXPECT_EQ(n.bytes(STP), file) << "left without saving";
}

TEST(NotesEditor, AnotherTeachersNotesAreRefused) {
    NotesRun n("Ms Smith");
    NotesHeader header;
    header.names[1] = "Ames, Ann";
    std::vector<std::uint8_t> bytes;
    // Builds the file as another teacher's program would have left it: slot 1 carries the
    // student's name so that the entry is found, but its text is enciphered with Mr Jones while
    // the setup says Ms Smith.
    putNotesEntry(
        bytes, header, 1,
        encodeNotesEntry({"Class: CHE-3A1    Student: Ames, Ann", "Teacher: Mr Jones", "x"}, 2,
                         "Mr Jones"));
    writeHostFile(n.folder / STP, bytes);
    n.run.press(alt('N'));
    EXPECT_TRUE(n.shows("Access denied to encrypted notes on Ames, Ann.")) << n.run.screenText();
    EXPECT_TRUE(n.shows("(Have you changed the Teacher Name?)"));
    EXPECT_FALSE(n.shows("Press Esc to cancel entire operation."));
    n.run.press(ENTER);
    EXPECT_EQ(n.run.row(1).find("Notes on"), std::string::npos) << n.run.screenText();
    // A refused entry must stay as it was, byte for byte, for its own teacher to open.
    EXPECT_EQ(n.bytes(STP), std::string(bytes.begin(), bytes.end()));
}

TEST(NotesEditor, PlainNotesAreEncipheredAtTheirFirstSaveAfterTheNoticeAndOldFormsRewritten) {
    NotesRun n("Ms Smith");
    NotesHeader header;
    header.names[1] = "Ames, Ann";
    std::vector<std::uint8_t> bytes;
    // An empty teacher name makes a plain entry, and its teacher line has 26 underscores in place
    // of a name.
    putNotesEntry(bytes, header, 1,
                  encodeNotesEntry({"Class: CHE-3A1    Student: Ames, Ann",
                                    "Teacher: " + std::string(26, '_'), "old note"},
                                   2, ""));
    writeHostFile(n.folder / STP, bytes);
    n.run.press(alt('N'));
    EXPECT_EQ(n.run.text(4, 7, 8), "old note") << n.run.screenText();
    n.run.press(alt('S'));
    EXPECT_TRUE(n.shows("For the first time, these notes will be saved")) << n.run.screenText();
    EXPECT_TRUE(n.shows("in encrypted format with the teacher's name:"));
    // Esc at the notice cancels the save and leaves the plain file alone. The notice has to come
    // again at the next save, where Enter accepts it.
    n.run.press(ESC);
    EXPECT_EQ(n.bytes(STP), std::string(bytes.begin(), bytes.end()));
    n.run.press(alt('S'));
    n.run.press(ENTER);
    // Saving also puts the name into the teacher line on screen, in place of the underscores.
    EXPECT_EQ(n.run.text(3, 7, 17), "Teacher: Ms Smith") << n.run.screenText();
    const std::string file = n.bytes(STP);
    EXPECT_EQ(file.find("old note"), std::string::npos);
    EXPECT_EQ(file.substr(3864 + 36, 3), "\xDB\xDB\xDB");
    const NotesEntry back = decodeNotesEntry(
        {reinterpret_cast<const std::uint8_t*>(file.data()) + 3864, 2 * 3828}, 2, "Ms Smith");
    EXPECT_EQ(back.status, NotesEntryStatus::Enciphered);
    EXPECT_EQ(back.lines[2], "old note");
}

TEST(NotesEditor, AnUndatedTestHasNoNotes) {
    NotesRun n("");
    n.run.press(alt('Z'));  // the Student screen, its list of tests
    // Moves from the dated first test to the second, which has no date.
    n.run.press(DOWN);
    n.run.press(alt('N'));
    EXPECT_TRUE(n.shows("You must enter a test date to use Notes.")) << n.run.screenText();
    n.run.press(ENTER);
    EXPECT_FALSE(fs::exists(n.folder / "CHE-3A1.TTP"));
}

TEST(NotesEditor, BlocksAreMarkedWithShiftOrAltAndDeletedAfterTheQuestion) {
    NotesRun n("");
    n.run.press(alt('N'));
    n.run.press(ENTER);  // a new file of 2 pages
    for (const char* text : {"one", "two", "three", "four"}) {
        n.run.type(text);
        n.run.press(ENTER);
    }
    n.run.press(Key{0, scan::CtrlHome});
    EXPECT_EQ(n.run.text(50, 72, 6), "   3,7");
    n.run.press(DOWN);
    n.run.pressShifted(DOWN);  // marks "two"
    n.run.press(alt('M'));     // and "three"
    // Taken from the line "one", which stays outside the block. The other rows are compared with
    // it, so the test does not depend on the colour used for a block.
    const std::uint8_t normal = n.run.attr(4, 7);
    EXPECT_NE(n.run.attr(5, 7), normal);
    EXPECT_NE(n.run.attr(6, 7), normal);
    EXPECT_EQ(n.run.attr(7, 7), normal);
    n.run.type("x");  // typing does nothing while a block is marked
    EXPECT_EQ(n.run.text(7, 7, 5), "four ");
    // Shrinks the block from its lower end, leaving "two" as the one marked line for the deletion.
    n.run.pressShifted(UP);  // "three" leaves the block
    EXPECT_EQ(n.run.attr(6, 7), normal);
    n.run.press(BACKSPACE);
    EXPECT_TRUE(n.shows("DELETE marked block?")) << n.run.screenText();
    EXPECT_TRUE(n.shows("(No UNDO)"));
    n.run.press(ch('Y'));
    // Deleting "two" moves the lines below it up by one row, and the mark is gone from the row it
    // was on.
    EXPECT_EQ(n.run.text(4, 7, 4), "one ") << n.run.screenText();
    EXPECT_EQ(n.run.text(5, 7, 6), "three ");
    EXPECT_EQ(n.run.text(6, 7, 5), "four ");
    EXPECT_EQ(n.run.attr(5, 7), normal);
}

TEST(NotesEditor, ExportAppendsPlainTextAndEmptiesTheScreenUntilSaved) {
    NotesRun n("Ms Smith");
    n.run.press(alt('N'));
    n.run.press(ENTER);
    n.run.type("Private");
    // Saved before the export, so that the file has an entry to compare with once the screen has
    // been emptied.
    n.run.press(alt('S'));
    const std::string saved = n.bytes(STP);
    n.run.press(alt('E'));
    EXPECT_TRUE(n.shows("Export Notes Data")) << n.run.screenText();
    EXPECT_TRUE(n.shows("EXPORT will copy the Notes data on Ames, Ann"));
    EXPECT_TRUE(n.shows("to an unencrypted ASCII text file named CHE-3A1.XSP."));
    EXPECT_TRUE(n.shows("The notes on screen will be erased but will remain in the Notes file"));
    EXPECT_TRUE(n.shows("(CHE-3A1.STP) until you save the file again."));
    n.run.press(ENTER);
    // An export has the header lines, the text, a line of 66 asterisks and a blank line. The
    // divider separates it from the next export appended to the same file.
    const std::string first =
        "Class: CHE-3A1    Student: Ames, Ann\r\nTeacher: Ms Smith\r\nPrivate\r\n" +
        std::string(66, '*') + "\r\n\r\n";
    EXPECT_EQ(n.bytes("CHE-3A1.XSP"), first);
    EXPECT_EQ(n.run.text(4, 7, 7), "       ") << "the text on screen is emptied";
    EXPECT_EQ(n.run.text(2, 7, 14), "Class: CHE-3A1");
    n.run.press(ESC);
    EXPECT_TRUE(n.shows("Changes have been made due to EXPORT.")) << n.run.screenText();
    // Saving here would replace the entry with the emptied text; declining keeps it, and the next
    // Alt-N brings the text back for the second export.
    n.run.press(ch('N'));
    EXPECT_EQ(n.bytes(STP), saved) << "the Notes file keeps the entry";

    // Another export of the same entry comes after the first; F names another file.
    n.run.press(alt('N'));
    n.run.press(alt('E'));
    n.run.press(ch('F'));
    EXPECT_TRUE(n.shows("EXPORT file name:")) << n.run.screenText();
    // The asterisk cannot be part of a file name, so the question is asked again, and "mine" can
    // be typed without erasing the earlier text.
    n.run.type("bad*");
    n.run.press(ENTER);
    EXPECT_TRUE(n.shows("EXPORT file name:"));
    n.run.type("mine");
    n.run.press(ENTER);
    EXPECT_TRUE(n.shows("text file named MINE.XSP.")) << n.run.screenText();
    n.run.press(ENTER);
    // The name was put in capitals and given the extension. A new file starts with this export
    // alone.
    EXPECT_EQ(n.bytes("MINE.XSP"), first);
    n.run.press(ESC);
    n.run.press(ch('N'));
    n.run.press(alt('N'));
    n.run.press(alt('E'));
    n.run.press(ENTER);
    // The file name chosen with F held for one export only: this one goes to the usual file again,
    // after the first, and the text sent to MINE.XSP is not in it.
    EXPECT_EQ(n.bytes("CHE-3A1.XSP"), first + first);
}

TEST(NotesEditor, PrintSendsTheBlockOrEveryLineAndHelpListsTheKeys) {
    NotesRun n("");
    n.run.press(alt('N'));
    n.run.press(ENTER);
    n.run.type("first");
    n.run.press(ENTER);
    n.run.type("second");
    n.run.press(alt('P'));
    ASSERT_TRUE(n.shows("Ready To Print")) << n.run.screenText();
    n.run.press(ENTER);
    // Without a block the print covers all lines, the two header lines included, and ends with a
    // form feed. The teacher line has underscores because the setup has no teacher name.
    const std::string all =
        "Class: CHE-3A1    Student: Ames, Ann\r\nTeacher: " + std::string(26, '_') +
        "\r\nfirst\r\nsecond\r\n\f";
    EXPECT_EQ(n.run.platform().printed("LPT1"), n.run.ctx().setup.printerCodes.initialise + all);
    EXPECT_NE(n.run.row(1).find("Notes on Ames, Ann"), std::string::npos) << n.run.screenText();
    // Moves from "second" up to "first", the line that Alt-M then marks.
    n.run.press(UP);
    n.run.press(alt('M'));
    n.run.press(alt('P'));
    n.run.press(ENTER);
    // The printer's output adds up over both jobs, so the first is expected again in front. Each
    // job sends the initialising codes anew, and a block is printed without the header lines.
    EXPECT_EQ(n.run.platform().printed("LPT1"), n.run.ctx().setup.printerCodes.initialise + all +
                                                    n.run.ctx().setup.printerCodes.initialise +
                                                    "first\r\n\f");

    n.run.press(alt('H'));
    EXPECT_TRUE(n.shows("Notes Editing Keys")) << n.run.screenText();
    EXPECT_TRUE(n.shows("Shift-\x19: Mark block.     Shift-\x18: Unmark block."));
    EXPECT_TRUE(n.shows("Alt-X: Attendance."));
    // The override belongs to the lesson planner, so the help for student notes does not list it.
    EXPECT_FALSE(n.shows("Alt-O: Override"));
    n.run.press(ch(' '));
    EXPECT_FALSE(n.shows("Notes Editing Keys"));
    EXPECT_EQ(n.run.text(4, 7, 5), "first");
}

TEST(NotesEditor, AFullFileTakesNoMoreEntries) {
    NotesRun n("");
    NotesHeader header;
    header.pages = 1;
    // Each slot is taken by a name other than Ames, Ann, so there is neither an entry to open nor
    // a place to begin one. The header alone is enough for this; no entries follow it.
    for (int slot = 1; slot <= NOTES_SLOTS; ++slot)
        header.names[static_cast<std::size_t>(slot)] = "Student " + std::to_string(slot);
    const std::vector<std::uint8_t> bytes = encodeNotesHeader(header);
    writeHostFile(n.folder / STP, bytes);
    n.run.press(alt('N'));
    EXPECT_TRUE(n.shows("Not enough room for more Notes.")) << n.run.screenText();
    n.run.press(ESC);
    EXPECT_EQ(n.run.row(1).find("Notes on"), std::string::npos) << n.run.screenText();
    EXPECT_EQ(n.bytes(STP), std::string(bytes.begin(), bytes.end()));
}

TEST(NotesEditor, ASaveThatFailsKeepsTheTextAndCanBeTriedAgain) {
    NotesRun n("");
    n.run.press(alt('N'));
    n.run.press(ENTER);
    n.run.type("keep me");
    // The cast reaches injectFailure, which is called on DriveFiles and not on the platform's
    // general file interface. It is unchecked, so the runner must really hold a DriveFiles here.
    auto& files = static_cast<DriveFiles&>(*n.run.platform().files);
    files.injectFailure(FileOp::Create, STP, DosError::AccessDenied);
    n.run.press(alt('S'));
    EXPECT_TRUE(n.shows("Could not create new file: " + STP)) << n.run.screenText();
    EXPECT_TRUE(n.shows("Check disk/drive and press Enter to try again"));
    // Gives up the retry. Neither the text nor its state as changed may be lost, which is why the
    // next Esc asks about saving.
    n.run.press(ESC);
    EXPECT_FALSE(fs::exists(n.folder / STP));
    EXPECT_EQ(n.run.text(4, 7, 7), "keep me") << n.run.screenText();
    n.run.press(ESC);
    EXPECT_TRUE(n.shows("Changes have been made to this file.")) << n.run.screenText();
    // The injected failure does not outlast the first attempt, so the same save now succeeds with
    // no further preparation.
    n.run.press(ch('Y'));  // saves this time, then leaves
    EXPECT_EQ(n.run.row(1).find("Notes on"), std::string::npos) << n.run.screenText();
    EXPECT_TRUE(fs::exists(n.folder / STP));
}

TEST(NotesEditor, ClassNotesFollowARenamedClassAndTestNotesStartWithTheTest) {
    NotesRun n("");
    NotesHeader header;
    header.pages = 1;
    // Slot 1 of the .TTP file holds the class notes. They open although the name stored there
    // differs from the present class name.
    header.names[1] = "OLDNAME";
    std::vector<std::uint8_t> bytes;
    putNotesEntry(bytes, header, 1,
                  encodeNotesEntry({"Class: OLDNAME      C O U R S E   O U T L I N E",
                                    "Teacher: " + std::string(26, '_'), "Unit plan"},
                                   1, ""));
    writeHostFile(n.folder / "CHE-3A1.TTP", bytes);
    n.run.press(UP);
    n.run.press(UP);
    n.run.press(LEFT);  // the class cell of the Test screen's header
    n.run.press(alt('N'));
    EXPECT_NE(n.run.row(1).find("Notes on CHE-3A1"), std::string::npos) << n.run.screenText();
    EXPECT_EQ(n.run.text(4, 7, 9), "Unit plan");
    n.run.press(alt('S'));
    // Saving renames the slot, so the header now agrees with the class; the name is padded to the
    // full 24 characters.
    EXPECT_EQ(n.bytes("CHE-3A1.TTP").substr(0, 24), "CHE-3A1" + std::string(17, ' '));
    n.run.press(ESC);

    // The first test, dated: its notes begin with its topic, maximum and weight.
    n.run.press(alt('Z'));
    n.run.press(alt('N'));
    EXPECT_NE(n.run.row(1).find("Notes on Lab.1     94-10-12"), std::string::npos)
        << n.run.screenText();
    EXPECT_EQ(n.run.text(2, 7, 40), "Class: CHE-3A1       Lab.1     94-10-12 ");
    EXPECT_EQ(n.run.text(5, 7, 16), "Topic: Titration");
    // The figures come from the first test of smallClass, with maximum 20 and weight 30.
    EXPECT_EQ(n.run.text(6, 7, 28), "Max Score: 20   Weight: 30% ");
    n.run.press(alt('S'));
    // The test's notes take the second slot, at offset 24, after the class notes. Its key is the
    // name padded to 10 characters followed by the date, then blanks.
    EXPECT_EQ(n.bytes("CHE-3A1.TTP").substr(24, 24), "Lab.1     94-10-12      ");
}

TEST(LessonPlanner, APlanIsBegunFromTheTemplateSavedListedAndDeletedAfterTwoYeses) {
    NotesRun n("Ms Smith");
    n.run.press(alt('L'));
    EXPECT_TRUE(n.shows("Pick/Begin Lesson Plan")) << n.run.screenText();
    EXPECT_TRUE(n.shows("NU-PLAN!.001  [Enter a lesson description here, 52 spaces maximum]"));
    n.run.press(ENTER);
    EXPECT_TRUE(n.shows("Enter a number between 001 and 500 -- 001 is next available"))
        << n.run.screenText();
    // Clears the offered 001 from its end so that a number of one digit can be tried. It is
    // refused, and the question returns with 001 offered again, so Enter alone accepts it.
    n.run.press(END);
    for (int i = 0; i < 3; ++i) n.run.press(BACKSPACE);
    n.run.type("7");
    n.run.press(ENTER);  // one digit: asked again
    EXPECT_TRUE(n.shows("Enter a number between 001 and 500")) << n.run.screenText();
    EXPECT_FALSE(n.shows("Now enter a lesson description"));
    n.run.press(ENTER);  // 001
    EXPECT_TRUE(n.shows("Now enter a lesson description")) << n.run.screenText();
    n.run.type("Atoms");
    n.run.press(ENTER);
    EXPECT_NE(n.run.row(1).find("Lesson Plan: CHE-3A1.001"), std::string::npos)
        << n.run.screenText();
    EXPECT_EQ(n.run.text(50, 72, 6), "  4,14");
    n.run.type("Matter");
    n.run.press(UP);
    n.run.press(UP);
    n.run.press(UP);
    EXPECT_EQ(n.run.text(50, 72, 6), "   3,7") << "the lock keeps the header lines";
    n.run.platform().clearSounds();
    n.run.press(alt('O'));  // the override: its box shows for 18 ticks with a beep
    const std::vector<Tone> tones = n.run.platform().tones();
    EXPECT_NE(std::find(tones.begin(), tones.end(), Tone{3000, 1}), tones.end());
    n.run.press(UP);
    EXPECT_EQ(n.run.text(50, 72, 6), "   2,7");
    n.run.press(alt('S'));
    // The name and the creation date are set at the two ends of a line of 66 characters: 17, then
    // 32 blanks, then 17.
    const std::string teacher = "Teacher: Ms Smith" + std::string(32, ' ') + "Created: 12-13-26";
    // A plan is stored as plain text with a carriage return and line feed after each line, unlike
    // the enciphered notes, even though a teacher name is set.
    EXPECT_EQ(n.bytes("CHE-3A1.001"),
              "CHE-3A1.001   Atoms\r\n" + teacher +
                  "\r\n\r\nUNIT:  Matter\r\n\r\n"
                  "NUMBER OF DAYS:        DATES: -- to --\r\n\r\n\r\nGOALS & OBJECTIVES\r\n\r\n\r\n"
                  "METHODS\r\n\r\n\r\nMATERIALS\r\n\r\n\r\nEVALUATION METHODS\r\n\r\n\r\n"
                  "LESSON SUMMARY\r\n");
    n.run.press(ESC);
    EXPECT_TRUE(n.shows("NU-PLAN!.002")) << n.run.screenText();
    EXPECT_TRUE(n.shows("CHE-3A1   .001Atoms"));
    // The .000 file lists the plans: the course description first, then one line per plan with the
    // class name padded to 10 characters, the number and the description.
    EXPECT_EQ(n.bytes("CHE-3A1.000"), "-= Chemistry 11 =-\r\nCHE-3A1   .001Atoms\r\n");

    // The list opens on the line for a new plan, so one step down selects the first existing plan.
    // The same step is needed again after the cancelled deletion.
    n.run.press(DOWN);
    n.run.press(alt('D'));
    EXPECT_TRUE(n.shows("DELETE CHE-3A1.001?")) << n.run.screenText();
    n.run.press(ch('Y'));
    EXPECT_TRUE(n.shows("Are you sure?")) << n.run.screenText();
    // Esc at the second question cancels, although the first was answered with yes.
    n.run.press(ESC);
    EXPECT_TRUE(fs::exists(n.folder / "CHE-3A1.001"));
    n.run.press(DOWN);
    n.run.press(alt('D'));
    n.run.press(ch('Y'));
    n.run.press(ch('Y'));
    EXPECT_FALSE(fs::exists(n.folder / "CHE-3A1.001"));
    // The number of the deleted plan is free again and is offered for the next one.
    EXPECT_TRUE(n.shows("NU-PLAN!.001")) << n.run.screenText();
    n.run.press(ESC);
    EXPECT_EQ(n.run.row(1).find("Lesson"), std::string::npos) << n.run.screenText();
}

TEST(LessonPlanner, PlanFilesBeyondTheEditorsLimitsOpenAndWarnBeforeTheyAreCut) {
    NotesRun n("");
    // The second line has 70 characters, 4 more than the editor holds, and the lines end in a line
    // feed alone. No .000 file is written, yet both plans can be picked from the list.
    std::string text = "CHE-3A1.002   Long\n" + std::string(70, 'w') + "\n\xE9t\xE9\n";
    writeHostFile(n.folder / "CHE-3A1.002", text);
    writeHostFile(n.folder / "CHE-3A1.003", "");
    n.run.press(alt('L'));
    // The lowest free number is offered, not the one after the highest: 002 and 003 exist, so it
    // is 001.
    EXPECT_TRUE(n.shows("NU-PLAN!.001")) << n.run.screenText();
    n.run.press(DOWN);
    n.run.press(ENTER);
    EXPECT_EQ(n.run.text(3, 7, 66), std::string(66, 'w')) << n.run.screenText();
    EXPECT_EQ(n.run.text(4, 7, 3), "\xE9t\xE9");
    n.run.press(alt('S'));
    EXPECT_TRUE(n.shows("Saving keeps only the text the editor shows.")) << n.run.screenText();
    // Cancelling leaves all 70 characters in the file. The text on screen is cut already, so the
    // next save must warn again.
    n.run.press(ESC);
    EXPECT_EQ(n.bytes("CHE-3A1.002"), text);
    n.run.press(alt('S'));
    n.run.press(ENTER);
    // The save drops the 4 extra characters and writes both line-end characters; the bytes above
    // 127 come through unchanged.
    EXPECT_EQ(n.bytes("CHE-3A1.002"),
              "CHE-3A1.002   Long\r\n" + std::string(66, 'w') + "\r\n\xE9t\xE9\r\n");
    n.run.press(ESC);
    // Two steps down pass the line for a new plan and 002, and reach the empty 003, which gives a
    // message instead of opening.
    n.run.press(DOWN);
    n.run.press(DOWN);
    n.run.press(ENTER);
    EXPECT_TRUE(n.shows("CHE-3A1.003 is an empty file.")) << n.run.screenText();
    n.run.press(ENTER);
    EXPECT_TRUE(n.shows("Pick/Begin Lesson Plan")) << n.run.screenText();
}

}  // namespace
}  // namespace svnx
