/*
 * Runs an edit session over a class built in memory, feeds it keys and pasted text, and checks
 * both the painted cells and the class record behind them. EditRun puts the record into the
 * program's context, opens the session and passes keys on until handleKey returns false. Most
 * expected marks follow from the scores in smallClass, so a change there moves numbers throughout.
 * Rows and columns count from 1; the list runs from row 5 to row 49 in two halves, at columns 3
 * and 42.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classfile/password.h"
#include "edit/edit_session.h"
#include "logic/marks/recalculation.h"
#include "logic/text/cp437.h"
#include "logic/text/text_helpers.h"
#include "platform/terminal/key_decoder.h"
#include "services/file_services.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;
using test_support::X;

// The high hex digit of an attribute is the background and the low one the text colour, so 0x1E is
// yellow (E) on blue (1). CURSOR has the same value as BRIGHT_WHITE_ON_RED, so a cell drawn in
// that tone for another reason, such as the grade mode letter at column 79 of row 1, would also
// count as highlighted.
constexpr std::uint8_t WHITE_ON_BLUE = 0x17, CYAN_ON_BLUE = 0x13, LIGHT_CYAN_ON_BLUE = 0x1B,
                       YELLOW_ON_BLUE = 0x1E, LIGHT_MAGENTA_ON_BLUE = 0x1D,
                       LIGHT_GREEN_ON_BLUE = 0x1A, BRIGHT_WHITE_ON_RED = 0x4F,
                       CURSOR = 0x4F;  // cursor colour 4: bright white on red
constexpr std::uint8_t YELLOW_ON_RED = 0x4E;

// The scan codes of Ctrl-F1 to Ctrl-F10 are consecutive, so F5 lies four after F1.
constexpr Key ALT_Z{0, scan::AltZ}, CTRL_F5{0, scan::CtrlF1 + 4};
// The cast gives the value the type of the characters in a std::string, where plain char may be
// signed.
constexpr char UNFILLED = static_cast<char>(0xF9);

// A class of three tests and three students, marks derived.
std::unique_ptr<ClassRecord> smallClass() {
    // The first list holds maximum and weight for each test, the second one row of scores for each
    // student. Ames has 17 of 20 (85%, weight 30) and 8 of 10 (80%, weight 70), which gives 25.5 +
    // 56 = 81.5, shown as 82. Test 3 has weight 0 and leaves the student averages alone. In the
    // record, tests and students count from 1.
    auto record = buildClass({{20, 30}, {10, 70}, {50, 0}}, {{17, 8, N}, {X, 5, 40}, {10, N, 25}});
    record->className = "CHE-3A1";
    record->schoolName = "Hillside School";
    record->tests[1].name = "Lab.1";
    record->tests[1].date = "Mar 14";
    record->tests[1].description = "Titration";
    record->students[1].name = "Ames, Ann";
    record->students[1].category1 = "12B";
    record->students[2].name = "Baker, Bo";
    record->students[3].name = "Cole, Cy";
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

// A Test-screen list line: name (22), two blanks, raw score (4), blank, percentage (3), two
// blanks, student average (3), blank.
std::string studentLine(std::string_view name, std::string_view raw, std::string_view per,
                        std::string_view average) {
    // The widths add up to 38, one half of the list, so a comparison also covers the blanks
    // between the fields. From column 3 the raw score falls at column 27, the percentage at 32 and
    // the average at 37.
    return padRight(name, 22) + "  " + padLeft(raw, 4) + " " + padLeft(per, 3) + "  " +
           padLeft(average, 3) + " ";
}
// A Student-screen list line: name (6), date (8), maximum (3), raw score (4), percentage (3),
// weight (4), test average (3), each followed by a blank.
std::string testLine(std::string_view name, std::string_view date, std::string_view max,
                     std::string_view raw, std::string_view per, std::string_view weight,
                     std::string_view average) {
    // Also 38 wide. From column 3 the date falls at column 10, the maximum at 19, the raw score at
    // 23, the percentage at 28, the weight at 32 and the average at 37; the tests use these
    // columns for the cursor.
    return padRight(name, 6) + " " + padRight(date, 8) + " " + padLeft(max, 3) + " " +
           padLeft(raw, 4) + " " + padLeft(per, 3) + " " + padLeft(weight, 4) + " " +
           padLeft(average, 3) + " ";
}

// The Edit screens on the virtual PC over a given class.
struct EditRun {
    // The order inside matters: the directories, cursor colour and class are set first, then
    // prepare may change them or save and load the class, and the session opens on the result. The
    // lock is applied after open(), so the opening itself runs unlocked.
    explicit EditRun(std::unique_ptr<ClassRecord> record, bool locked = false,
                     std::function<void(ProgramContext&)> prepare = {}) {
        // A lambda that captured the unique_ptr could not be copied; the shared_ptr keeps it
        // copyable.
        std::shared_ptr<ClassRecord> shared(record.release());
        run.start([shared, locked, prepare](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            // Colour 4 becomes the background of the cursor's cells, which is why CURSOR is 0x4F.
            // Another colour here would make highlighted() fail everywhere.
            ctx.setup.cursorColour = 4;
            ctx.classRecord = *shared;
            if (prepare) prepare(ctx);
            EditSession session(ctx);
            session.open();
            if (locked) session.navigation().locked = true;
            // The program ends when handleKey returns false, as it does once the exit dialogue is
            // confirmed.
            while (session.handleKey(readKey(ctx, false))) {
            }
        });
    }
    // The cells of a row range, for checking that nothing else changed.
    std::string area(int top, int bottom) {
        // Each row adds its 80 characters and then its 80 attributes, 160 bytes in all. Tests rely
        // on that size when they cut row 1 off with substr(160). Row 1 holds the clock, so
        // comparisons over time start at row 2.
        std::string out;
        for (int r = top; r <= bottom; ++r) {
            out += run.row(r);
            for (int c = 1; c <= SCREEN_COLS; ++c) out.push_back(static_cast<char>(run.attr(r, c)));
        }
        return out;
    }
    bool highlighted(int row, int col, int width) {
        // Every cell of the width must carry the cursor colour and the cell just after it must
        // not, so a cursor painted too wide fails as well. When the width ends at the last column
        // there is no next cell to look at. The cell to the left is not examined.
        for (int c = col; c < col + width; ++c)
            if (run.attr(row, c) != CURSOR) return false;
        return col + width > SCREEN_COLS || run.attr(row, col + width) != CURSOR;
    }
    // The count runs from the start of the program, so a test reads it before a key and expects
    // one more afterwards.
    int errorTones() { return run.platform().bells(); }
    // This is the live record, which changes as keys are handled. A test that needs an earlier
    // state must copy it.
    ClassRecord& record() { return run.ctx().classRecord; }

    ProgramRunner run;
};

// Types UTF-8 text as a terminal sends it, each character read through the key decoder.
void typeUtf8(ProgramRunner& run, std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    std::size_t at = 0;
    while (at < utf8.size()) {
        // The decoder gets all bytes that are left and reports how many belong to the next key, so
        // a letter of two or three bytes arrives as a single press.
        const KeyDecodeResult r =
            decodeKey(std::span(bytes + at, utf8.size() - at), ESC_TIMEOUT_MS);
        // A fatal failure here leaves only this helper, not the calling test.
        ASSERT_EQ(r.status, KeyDecodeResult::Status::Complete) << utf8.substr(at);
        // A complete sequence may carry no key; its bytes are skipped all the same.
        if (r.hasKey) run.press(r.key);
        at += r.length;
    }
}

// A text expected at a position. attr is compared with the first cell only, and 0 means that the
// colour is not checked.
struct Text {
    int row, col;
    std::string text;
    std::uint8_t attr;
};

// Because only the first cell's colour is compared, a line of several colours needs more entries:
// "Wgt:30%" from column 3 is checked as text, and the "3" at column 7 again for its colour.
void expectTexts(EditRun& e, const std::vector<Text>& texts) {
    for (const Text& t : texts) {
        EXPECT_EQ(e.run.text(t.row, t.col, static_cast<int>(t.text.size())), t.text)
            << "row " << t.row << ", column " << t.col << "\n"
            << e.run.screenText();
        if (t.attr != 0) {
            EXPECT_EQ(e.run.attr(t.row, t.col), t.attr) << "row " << t.row << ", column " << t.col;
        }
    }
}

TEST(EditScreens, TheTestScreenShowsTheCurrentTestAndEveryStudent) {
    EditRun e(smallClass());
    // Lab.1 averages 68: Ames has 85% and Cole 50%, the mean is 67.5, and Baker's excused mark is
    // left out. Baker's own average is the 50% of test 2 alone, as test 3 weighs nothing.
    expectTexts(e, {
                       {1, 19, "  Test Screen [Alt-Z for ", LIGHT_CYAN_ON_BLUE},
                       {1, 44, "Student Screen", YELLOW_ON_BLUE},
                       {1, 58, "]  ", LIGHT_CYAN_ON_BLUE},
                       {1, 71, " 09:30 ", LIGHT_GREEN_ON_BLUE},
                       {1, 79, "M", BRIGHT_WHITE_ON_RED},
                       {1, 1, "\xC9\xCD", CYAN_ON_BLUE},
                       {2, 3, "Class:", YELLOW_ON_BLUE},
                       {2, 9, "CHE-3A1  Test:Lab.1  Topic:Titration", 0},
                       {2, 9, "C", WHITE_ON_BLUE},
                       {2, 18, "Test:", YELLOW_ON_BLUE},
                       {2, 30, "Topic:", YELLOW_ON_BLUE},
                       {3, 3, "Wgt:30%   TAvg:68  ", 0},
                       {3, 7, "3", WHITE_ON_BLUE},
                       {3, 24, "Max: 20 Per SAvg", 0},
                       {3, 24, "M", YELLOW_ON_BLUE},
                       {3, 28, " 20", WHITE_ON_BLUE},
                       {3, 43, "TDate:Mar 14  ", 0},
                       {3, 63, "Max: 20 Per SAvg", 0},
                       {4, 1, "\xC7\xC4\xC4", CYAN_ON_BLUE},
                       {4, 41, "\xC2", CYAN_ON_BLUE},
                       {4, 80, "\xB6", CYAN_ON_BLUE},
                       {5, 41, "\xB3", CYAN_ON_BLUE},
                       {50, 41, "\xCF", CYAN_ON_BLUE},
                       // name (22), raw (4), blank, per (3), two blanks, SAvg (3)
                       {5, 3, studentLine("Ames, Ann", "17", "85", "82"), 0},
                       {6, 3, studentLine("Baker, Bo", "x", "x", "50"), 0},
                       {7, 3, studentLine("Cole, Cy", "10", "50", "50"), 0},
                       {8, 3, std::string(38, ' '), WHITE_ON_BLUE},
                   });
    EXPECT_TRUE(e.highlighted(5, 3, 22)) << "the cursor starts on the first student";
    // The raw score beside the cursor keeps the normal colour: one cell is highlighted, not the
    // row.
    EXPECT_EQ(e.run.attr(5, 27), WHITE_ON_BLUE);
}

TEST(EditScreens, TheStudentScreenShowsTheCurrentStudentAndEveryTest) {
    EditRun e(smallClass());
    e.run.press(ALT_Z);
    // The total weight is 30 + 70 + 0 = 100. T3 still has an average although it weighs nothing:
    // Baker's 40 of 50 is 80% and Cole's 25 is 50%, so 65. Ames has no score there, hence the
    // stars.
    expectTexts(e, {
                       {1, 19, "  Student Screen [Alt-Z for ", YELLOW_ON_BLUE},
                       {1, 47, "Test Screen", LIGHT_CYAN_ON_BLUE},
                       {1, 79, "M", BRIGHT_WHITE_ON_RED},
                       {1, 71, " 09:30 ", LIGHT_GREEN_ON_BLUE},
                       {2, 3, "Class:CHE-3A1  Name:Ames, Ann", 0},
                       {2, 3, "C", LIGHT_CYAN_ON_BLUE},
                       {2, 18, "N", LIGHT_CYAN_ON_BLUE},
                       {2, 23, "A", WHITE_ON_BLUE},
                       {2, 45, " HRm:12B           SN:", 0},
                       {2, 46, "H", LIGHT_CYAN_ON_BLUE},
                       {2, 64, "SN:", LIGHT_CYAN_ON_BLUE},
                       {2, 50, "1", WHITE_ON_BLUE},
                       {3, 3, "SAvg:82%  LG:A  Max RawS Per Wgt% TAvg  TotWgt:100%   ", 0},
                       {3, 3, "S", LIGHT_CYAN_ON_BLUE},
                       {3, 8, "8", WHITE_ON_BLUE},
                       {3, 16, "A", WHITE_ON_BLUE},
                       {3, 43, "TotWgt:", LIGHT_CYAN_ON_BLUE},
                       {3, 50, "1", WHITE_ON_BLUE},
                       {3, 58, "Max RawS Per Wgt% TAvg", LIGHT_CYAN_ON_BLUE},
                       // name (6), date (8), max (3), raw (4), per (3), weight (4), TAvg (3)
                       {5, 3, testLine("Lab.1", "Mar 14", "20", "17", "85", "30", "68"), 0},
                       {6, 3, testLine("T2", "", "10", "8", "80", "70", "65"), 0},
                       {7, 3, testLine("T3", "", "50", "*", "*", "0", "65"), 0},
                       {8, 3, std::string(38, ' '), 0},
                   });
    EXPECT_TRUE(e.highlighted(5, 3, 6)) << "the cursor starts on the first test name";
}

TEST(EditScreens, TotalMarksModeAndTheEmptyClassHints) {
    auto marks = smallClass();
    for (int t = 1; t <= 3; ++t) marks->tests[t].weight = 0;
    // Set by hand together with the weights, so that the stored sum agrees with them before the
    // marks are derived again. With no weight at all the header shows total marks instead: 20 + 10
    // + 50 = 80.
    marks->totalWeight = 0;
    deriveAllMarks(*marks, SetupRecord{});
    EditRun e(std::move(marks));
    e.run.press(ALT_Z);
    expectTexts(e, {{3, 43, "TotMks:80    ", 0}, {3, 43, "T", LIGHT_MAGENTA_ON_BLUE}});

    auto empty = std::make_unique<ClassRecord>();
    clearClassRecord(*empty);
    empty->className = "NEW";
    const std::uint32_t before = 0;
    EditRun blank(std::move(empty));
    EXPECT_GE(blank.run.platform().state().ticks, before + 36) << "the name hint stood 36 ticks";
    // The hint replaces the rule of row 4 over the name column only: it is 22 cells wide, and
    // column 25 shows the rule again. Below it the cursor already stands on the blank first row.
    expectTexts(blank, {{4, 3, "[    Student Name    ]", YELLOW_ON_BLUE},
                        {4, 25, "\xC4", CYAN_ON_BLUE},
                        {5, 3, std::string(22, ' '), CURSOR}});
    blank.run.press(ALT_Z);
    // The two hints cover the 6 cells of the test name and the 8 cells of the date, with the rule
    // between them at column 9.
    expectTexts(blank, {{4, 3, "[Test]", LIGHT_CYAN_ON_BLUE},
                        {4, 9, "\xC4", CYAN_ON_BLUE},
                        {4, 10, "[SpcBar]", LIGHT_CYAN_ON_BLUE}});
}

TEST(EditScreens, MovingTheCursorRepaintsOnlyTheTwoCells) {
    EditRun e(smallClass());
    const std::string header = e.area(1, 4);
    e.run.press(RIGHT);
    EXPECT_TRUE(e.highlighted(5, 27, 4));
    EXPECT_EQ(e.run.attr(5, 3), WHITE_ON_BLUE);
    e.run.press(DOWN);
    EXPECT_TRUE(e.highlighted(6, 27, 4));
    e.run.press(UP);
    // The first Up returns from Baker to Ames; the second leaves the list for the header.
    e.run.press(UP);
    EXPECT_TRUE(e.highlighted(3, 28, 3)) << "up from row 5 reaches the maximum";
    e.run.press(Key{0, 66});  // F8: End
    EXPECT_TRUE(e.highlighted(8, 3, 22)) << "the blank row after the last student";
    e.run.press(Key{0, 65});  // F7: Home
    EXPECT_TRUE(e.highlighted(2, 23, 6));
    // 160 bytes are row 1 alone. Rows 2 to 4 cannot be compared as a whole, because the cursor now
    // stands in row 2.
    EXPECT_EQ(e.area(1, 1), header.substr(0, 160)) << "the title is untouched";
}

TEST(EditScreens, PagingAndZoomKeepTheScreensInStep) {
    EditRun e(smallClass());
    e.run.press(DOWN);  // Baker
    // Alt-Z takes the student under the cursor along, so the Student screen opens on Baker and not
    // on the first student.
    e.run.press(ALT_Z);
    expectTexts(e, {{2, 23, "Baker, Bo", 0}, {5, 3, "Lab.1  Mar 14    20    x   x", 0}});
    e.run.press(DOWN);  // test 2
    // PgUp goes forward on these screens: from Baker, student 2, two presses pass Cole and reach
    // slot 4, the blank one after the last student.
    e.run.press(PGUP);
    e.run.press(PGUP);  // student 4: the blank slot
    expectTexts(e, {{2, 23, std::string(22, ' '), 0}, {3, 8, "*   ", 0}, {6, 23, "   *   *", 0}});
    e.run.press(TAB);
    expectTexts(e, {{2, 23, "Ames, Ann", 0}});
    // PgDn goes back, and from student 1 it wraps round to the blank slot.
    e.run.press(PGDN);
    expectTexts(e, {{2, 23, std::string(22, ' '), 0}});
    e.run.press(Key{0, 67});  // F9
    expectTexts(e, {{2, 23, "Cole, Cy", 0}});
    // The Student screen's cursor stayed on test 2 while the students changed, so that is the test
    // the Test screen opens with.
    e.run.press(ALT_Z);  // test 2 under the cursor
    expectTexts(e, {{2, 23, "T2    ", 0}, {7, 3, studentLine("Cole, Cy", "*", "*", "50"), 0}});
    EXPECT_TRUE(e.highlighted(7, 3, 22)) << "the Test screen's cursor followed to Cole";
    // Two presses climb from Cole on row 7 to row 5 and the third enters the header, where no
    // student is under the cursor. Alt-Z then has nobody new to show and keeps Cole.
    e.run.press(UP);
    e.run.press(UP);
    e.run.press(UP);
    e.run.press(ALT_Z);  // from the header: back without a new student
    expectTexts(e, {{2, 23, "Cole, Cy", 0}});
}

TEST(EditScreens, TheBlankStudentSlotOfALoadedClassShowsNoScores) {
    // The class goes through its file, as when it is opened from the class list: the file
    // keeps raw scores only, and a slot with no student has none.
    EditRun e(smallClass(), false, [](ProgramContext& ctx) {
        saveClass(ctx);
        loadClass(ctx);
    });
    e.run.press(ALT_Z);
    e.run.press(Key{0, scan::F10});
    e.run.press(Key{0, scan::F10});
    e.run.press(Key{0, scan::F10});  // student 4: the blank slot after the last student
    // RawS (4) and Per (3) of each test, at column 23; SAvg in the header.
    const std::string noScore = "   *   *";
    // A missing score shows as a star in both columns: right-aligned in four cells, a blank, then
    // three cells, which makes the eight characters of noScore.
    auto expectNoScores = [&](std::string_view name) {
        expectTexts(e, {{2, 23, padRight(name, 22), 0},
                        {3, 8, "*   ", 0},
                        {5, 23, noScore, 0},
                        {6, 23, noScore, 0},
                        {7, 23, noScore, 0}});
    };
    expectNoScores("");
    // Home reaches the name cell in the header. Naming the slot turns it into the fourth student,
    // and that must not bring up scores either.
    e.run.press(HOME);
    e.run.type("Dunn, Di");
    e.run.press(ENTER);
    EXPECT_EQ(e.record().onlineCount, 4);
    expectNoScores("Dunn, Di");
}

TEST(EditScreens, TypingAScoreStoresItAndRepaintsWhatDependsOnIt) {
    EditRun e(smallClass());
    e.run.press(DOWN);
    e.run.press(DOWN);
    e.run.press(RIGHT);  // Cole on Lab.1
    // The first character replaces the old 10 instead of being added to it, and the rest of the
    // cell shows as unfilled.
    e.run.press(ch('1'));
    expectTexts(e, {{7, 27, std::string("1") + UNFILLED + UNFILLED + UNFILLED, 0x1F}});
    e.run.type("8.5");
    e.run.press(ENTER);
    // 18.5 of 20 is 92.5%, shown as 93. It is also Cole's average, since test 2 has no score and
    // test 3 no weight. The test average becomes (85 + 92.5) / 2 = 88.75, shown as 89.
    expectTexts(e,
                {{7, 3, studentLine("Cole, Cy", "18.5", "93", "93"), 0}, {3, 13, "TAvg:89  ", 0}});
    EXPECT_TRUE(e.highlighted(7, 27, 4));
    ClassRecord& r = e.record();
    EXPECT_EQ(r.rawScores(3, 1), 18.5f);
    EXPECT_TRUE(r.changesMade);
    // A copy with every mark derived afresh must agree with the live record, which shows that
    // storing one score updates all that depends on it.
    auto expected = std::make_unique<ClassRecord>(r);
    deriveAllMarks(*expected, SetupRecord{});
    EXPECT_EQ(r.students[3].average, expected->students[3].average);
    EXPECT_EQ(r.tests[1].average, expected->tests[1].average);
    e.run.press(ALT_Z);
    expectTexts(e, {{2, 23, "Cole, Cy", 0},
                    {3, 8, "93% ", 0},
                    {5, 3, testLine("Lab.1", "Mar 14", "20", "18.5", "93", "30", "89"), 0}});

    // An arrow ends the entry and then moves; the space bar opens an edit box.
    e.run.press(RIGHT);
    e.run.press(RIGHT);
    // Three steps lead from the test name over date and maximum to the raw score.
    e.run.press(RIGHT);
    e.run.press(ch('x'));
    e.run.press(DOWN);
    EXPECT_EQ(r.rawScores(3, 1), EXCUSED);
    EXPECT_TRUE(e.highlighted(6, 23, 4));
    e.run.press(ch(' '));
    expectTexts(e,
                {{14, 7, "Score *=no score,x=excused:", 0}, {16, 7, std::string(4, UNFILLED), 0}});
    e.run.type("9.94");
    e.run.press(ENTER);
    // 9.94 is cut to one decimal. 9.9 of 10 is 99%, and the average of test 2 becomes (80 + 50 +
    // 99) / 3, shown as 76.
    EXPECT_EQ(r.rawScores(3, 2), 9.9f);
    expectTexts(e, {{6, 3, testLine("T2", "", "10", "9.9", "99", "70", "76"), 0},
                    {14, 7, std::string(27, ' '), 0}});
}

TEST(EditScreens, EachRefusalShowsItsMessageBeepsAndKeepsTheOldValue) {
    // One refused entry: the keys that reach the cell, what is typed, the lines of the message,
    // and the cell with the value it must still show afterwards.
    struct Case {
        const char* name;
        std::vector<Key> moves;  // from the Test screen's first student
        std::string typed;
        std::vector<std::string> lines;
        int row, col;
        std::string shown;  // the cell afterwards
    };
    const std::string incomplete = "One or more of the following item(s) is incomplete:";
    // clang-format off
    const std::vector<Case> cases = {
        {"score before the student has a name", {DOWN, DOWN, DOWN, RIGHT}, "5",
         {incomplete, "Test name, Maximum score, Student name"}, 8, 27, "    "},
        {"score too large", {RIGHT}, "181", {"Raw score is too large."}, 5, 27, "  17"},
        {"maximum of zero", {UP}, "0", {"Maximum score cannot be zero."}, 3, 28, " 20"},
        {"maximum below a ninth of a score", {UP}, "1", {"Maximum score is too small for existing raw scores."}, 3, 28, " 20"},
        {"weight above the total", {UP, LEFT}, "31", {"This would give a total weight of 101% --", "Total weight cannot be greater than 100%"}, 3, 7, "30% "},
        {"a name already in the class", {}, "Baker, Bo", {"This name already exists."}, 5, 3, padRight("Ames, Ann", 22)},
        {"category before the student has a name", {ALT_Z, PGDN, HOME, RIGHT}, "7", {incomplete, "Student name."}, 2, 50, "            "},
        {"maximum before the test has a name", {ALT_Z, DOWN, DOWN, DOWN, RIGHT, RIGHT}, "9", {incomplete, "Test name"}, 8, 19, "   "},
        {"weight before the test has a maximum", {UP, PGUP, PGUP, PGUP, LEFT}, "1", {incomplete, "Test name, Maximum score"}, 3, 7, "0%  "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditRun e(smallClass());
        for (Key k : c.moves) e.run.press(k);
        const int bells = e.errorTones();
        // The typed values lie past the limits: 181 exceeds nine times the maximum of 20, a
        // maximum of 1 would allow 9 where Ames has 17, and a weight of 31 beside test 2's 70
        // makes 101.
        e.run.type(c.typed);
        // An incomplete item is refused at the first key, so its message already stands. The other
        // entries are checked only when Enter ends them.
        if (c.lines.front() != incomplete) e.run.press(ENTER);
        // The box is as wide as its longest line and each line is centred in it, so a line's
        // column depends on both lengths. Front and back are enough because no case has more than
        // two lines.
        const int longest =
            static_cast<int>(std::max(c.lines.front().size(), c.lines.back().size()));
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const int col = centredBoxLineColumn(longest, static_cast<int>(c.lines[i].size()));
            EXPECT_EQ(
                e.run.text(25 + 2 * static_cast<int>(i), col, static_cast<int>(c.lines[i].size())),
                c.lines[i])
                << e.run.screenText();
            EXPECT_EQ(e.run.attr(25, col), YELLOW_ON_RED);
        }
        EXPECT_EQ(e.errorTones(), bells + 1);
        EXPECT_FALSE(e.record().changesMade);
        e.run.press(ENTER);
        EXPECT_EQ(e.run.text(c.row, c.col, static_cast<int>(c.shown.size())), c.shown)
            << e.run.screenText();
        EXPECT_TRUE(e.highlighted(c.row, c.col, static_cast<int>(c.shown.size())));
    }
}

TEST(EditScreens, TypedRawScoresAreStoredOrRefusedAsNotAScore) {
    // Ames has 17 on Lab.1 (out of 20); the grade table gains "B+" from 75 to 79, so that it
    // gives 15 (lower boundary), 15.4 (the mean, 77) and 15.8 (upper) of 20.
    constexpr float REFUSED = -99.0f;  // the old value stays and the message shows
    struct Case {
        const char* typed;  // the cell is 4 wide: "17/20" arrives as "17/2"
        float lower, middle, upper;
    };
    // clang-format off
    const Case cases[] = {
        {"abs",   REFUSED, REFUSED, REFUSED},
        {"ex",    REFUSED, REFUSED, REFUSED},
        {"X",     REFUSED, REFUSED, REFUSED},
        {"-",     REFUSED, REFUSED, REFUSED},
        {"17/20", REFUSED, REFUSED, REFUSED},
        {"85%",   REFUSED, REFUSED, REFUSED},
        {"-7",    7.0f,    7.0f,    7.0f},
        {"*",     N,       N,       N},
        {"x",     X,       X,       X},
        {"B+",    15.0f,   15.4f,   15.8f},
        {"170",   170.0f,  170.0f,  170.0f},  // extra credit up to nine times the maximum
    };
    // clang-format on
    const std::string message = "Not a score: type a number, * for no score or x for excused.";
    for (int mode : {1, 2, 3}) {
        EditRun e(smallClass(), false, [mode](ProgramContext& ctx) {
            ctx.setup.letterGrades[2] = {"B+", 75, 79};
            ctx.setup.letterGradeEntryPoint = mode;
        });
        e.run.press(RIGHT);  // Ames on Lab.1
        // The cases share one session and run in order, each starting from the score the last one
        // left. That is why the old value is read again every time and not taken to be 17.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " in mode " + std::to_string(mode));
            const float before = e.record().rawScores(1, 1);
            // Mode 1 takes the lower boundary of the letter grade, 2 the middle and 3 the upper.
            // For the other entries the three values are equal, so the mode must make no
            // difference.
            const float expected = mode == 1 ? c.lower : mode == 2 ? c.middle : c.upper;
            const int bells = e.errorTones();
            e.run.type(c.typed);
            e.run.press(ENTER);
            const bool shown = e.run.screenText().find(message) != std::string::npos;
            if (expected == REFUSED) {
                EXPECT_TRUE(shown) << e.run.screenText();
                EXPECT_EQ(e.errorTones(), bells + 1);
                EXPECT_EQ(e.record().rawScores(1, 1), before);
                // Closes the message; otherwise the next case would type into the box instead of
                // the cell.
                e.run.press(ENTER);
            } else {
                EXPECT_FALSE(shown);
                EXPECT_EQ(e.record().rawScores(1, 1), expected);
            }
            // Enter leaves the cursor on the same cell, after a refusal too, so the next case can
            // type at once.
            EXPECT_TRUE(e.highlighted(5, 27, 4));
        }
    }
}

TEST(EditScreens, AccentedLettersAreKeptInTheCodePageAndOthersBeep) {
    auto empty = std::make_unique<ClassRecord>();
    clearClassRecord(*empty);
    empty->className = "NEW";
    EditRun e(std::move(empty));
    // í, á and é are the code page's 0xA1, 0xA0 and 0x82.
    const std::string stored =
        "Garc\xA1"
        "a-Fern\xA0"
        "ndez, Jos\x82";
    // The name has 22 characters and just fills the cell, though it is longer in UTF-8. A width
    // counted in bytes would cut it short.
    typeUtf8(e.run, "García-Fernández, José");
    e.run.press(DOWN);
    ASSERT_EQ(e.record().onlineCount, 1);
    EXPECT_EQ(e.record().students[1].name, stored);
    EXPECT_EQ(e.run.text(5, 3, 22), padRight(stored, 22));
    EXPECT_EQ(cp437ToUtf8(e.run.text(5, 3, 22)), "García-Fernández, José") << "shown as typed";

    // A letter the code page lacks is refused with the error beep, the rest of the name kept.
    const int bells = e.errorTones();
    typeUtf8(e.run, "Z€a, ß");
    EXPECT_EQ(e.errorTones(), bells + 1);
    e.run.press(ENTER);
    EXPECT_EQ(e.record().students[2].name, "Za, \xE1");

    // A test name takes them too.
    e.run.press(ALT_Z);
    typeUtf8(e.run, "Déf");
    e.run.press(ENTER);
    // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
    // "f" is one.
    EXPECT_EQ(e.record().tests[1].name,
              "D\x82"
              "f");
}

TEST(EditScreens, NamingTheBlankRowsMakesNewStudentsAndTests) {
    auto empty = std::make_unique<ClassRecord>();
    clearClassRecord(*empty);
    empty->className = "NEW";
    EditRun e(std::move(empty));
    e.run.type("Ames, Ann");
    // Down stores the name and moves on in one step. The new student brings a new blank row below,
    // and the name hint in row 4 gives way to the plain rule.
    e.run.press(DOWN);
    EXPECT_EQ(e.record().onlineCount, 1);
    expectTexts(e, {{4, 3, "\xC4\xC4\xC4", CYAN_ON_BLUE},
                    {5, 3, studentLine("Ames, Ann", "*", "*", "*"), 0}});
    EXPECT_TRUE(e.highlighted(6, 3, 22)) << "the new blank row is reachable";
    e.run.press(DOWN);
    EXPECT_TRUE(e.highlighted(2, 23, 6)) << "and nothing below it";

    e.run.press(ALT_Z);
    e.run.type("Quiz");
    // Right ends the entry like Down does, but moves to the date cell. The new test starts without
    // a maximum, with weight 0 and with stars for its marks.
    e.run.press(RIGHT);
    EXPECT_EQ(e.record().testCount, 1);
    expectTexts(e, {{5, 3, testLine("Quiz", "", "*", "*", "*", "0", "*"), 0}});
    EXPECT_TRUE(e.highlighted(5, 10, 8));
    e.run.press(ch(' '));  // the date box offers today
    expectTexts(e, {{13, 7, "Date due (Tab, Enter, Esc):", 0},
                    {15, 7, std::string("Dec 13") + UNFILLED + UNFILLED, 0}});
    // Tab changes the offered date to the other format, and the box opens with that format next
    // time.
    e.run.press(TAB);
    expectTexts(e, {{15, 7, "26-12-13", 0}});
    e.run.press(ENTER);
    EXPECT_EQ(e.record().tests[1].date, "26-12-13");
    e.run.press(ch(' '));
    expectTexts(e, {{15, 7, "26-12-13", 0}});  // the format last used stays
    // A typed character replaces the offered date. Free text such as "wk 3" is stored as it
    // stands, without being checked as a date.
    e.run.press(ch('w'));
    e.run.type("k 3");
    e.run.press(ENTER);
    EXPECT_EQ(e.record().tests[1].date, "wk 3");
}

TEST(EditScreens, CommandsStillToComeGiveTheErrorToneAndChangeNothing) {
    EditRun e(smallClass());
    const std::vector<Key> keys = {Key{0, 60} /* F2 */, Key{0, 0x86} /* F12 */};
    const std::string screen = e.area(1, 50);
    for (Key k : keys) {
        const int bells = e.errorTones();
        e.run.press(k);
        EXPECT_EQ(e.errorTones(), bells + 1) << int(k.ascii) << "/" << int(k.scan);
        // The saved string begins at row 1, so its first 160 bytes are dropped to line it up with
        // an area that begins at row 2.
        EXPECT_EQ(e.area(2, 50), screen.substr(160)) << int(k.ascii) << "/" << int(k.scan);
    }
}

TEST(EditScreens, AltPChangesTheTrendPeriodAndRedraws) {
    EditRun e(smallClass());
    const std::string screen = e.area(2, 50);
    e.run.press(alt('P'));
    ASSERT_TRUE(e.run.find("[Change Trend Period]")) << e.run.screenText();
    EXPECT_TRUE(e.run.find("Trends are currently based on the last  3 test(s)."))
        << e.run.screenText();
    // One step from the initial period of 3 gives the 4 that is expected in the setup below.
    e.run.press(RIGHT);
    e.run.press(ENTER);
    EXPECT_EQ(e.run.ctx().setup.trendPeriod, 4);
    EXPECT_TRUE(e.run.ctx().setup.setupChanged);
    EXPECT_FALSE(e.run.find("Change Trend Period")) << e.run.screenText();
    EXPECT_EQ(e.area(2, 50), screen) << "both screens drawn again";
}

TEST(EditScreens, SpaceOnTheClassCellOpensTheAdministrativeDetails) {
    EditRun e(smallClass());
    // Home goes to the test name in row 2, and Left from there to the class cell.
    e.run.press(HOME);
    e.run.press(LEFT);
    ASSERT_TRUE(e.highlighted(2, 9, 8)) << e.run.screenText();
    const std::string screen = e.area(2, 50);
    e.run.press(ch(' '));
    ASSERT_TRUE(e.run.find("Administrative Details")) << e.run.screenText();
    EXPECT_TRUE(e.run.find("Return to Edit screens."));
    e.run.press(ESC);
    EXPECT_FALSE(e.run.find("Administrative Details")) << e.run.screenText();
    EXPECT_EQ(e.area(2, 50), screen) << "the Edit screen drawn again";
}

TEST(EditScreens, AltTLeavesForTheCommandProcessorAndComesBackToTheSameScreen) {
    // The class is marked as changed before the session opens. The mark must still be set after
    // the return, since going to the command processor does not save.
    EditRun e(smallClass(), false, [](ProgramContext& ctx) { ctx.classRecord.changesMade = true; });
    e.run.press(ALT_Z);  // the Student screen, page 1
    const std::string screen = e.area(2, 50);
    e.run.press(alt('T'));
    ASSERT_TRUE(e.run.find("[CAUTION!]")) << e.run.screenText();
    e.run.press(ENTER);
    // The virtual platform records each command processor run, so the test can check that there
    // was one and which program it named.
    const auto& calls = e.run.platform().commandProcessorCalls();
    ASSERT_EQ(calls.runs.size(), 1u);
    EXPECT_EQ(calls.runs[0], "/bin/sh");
    EXPECT_EQ(e.area(2, 50), screen) << "the same Edit screen";
    EXPECT_TRUE(e.record().changesMade);
}

TEST(EditScreens, AltKDialsTheStudentsNumberOrAsksForOne) {
    struct DialCase {
        const char* name;
        std::vector<Key> moves;
        int cursorCol;  // on row 2 of the Student screen; 0 on the Test screen
        bool asks;
    };
    const DialCase cases[] = {
        {"Test screen: the dialer asks", {}, 0, true},
        {"Student screen, filled category cell: dialled straight away",
         {ALT_Z, HOME, RIGHT},
         50,
         false},
        {"Student screen, empty category cell: the dialer asks",
         {ALT_Z, HOME, RIGHT, RIGHT},
         67,
         true},
    };
    for (const DialCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditRun e(smallClass());
        for (Key k : c.moves) e.run.press(k);
        if (c.cursorCol != 0) {
            // Makes sure that the moves reached the intended cell. Ames has a first category and
            // no second one, and that alone decides between dialling and asking in these two
            // cases.
            ASSERT_TRUE(e.highlighted(2, c.cursorCol, 12)) << e.run.screenText();
        }
        const std::string screen = e.area(2, 50);
        e.run.press(alt('K'));
        EXPECT_EQ(static_cast<bool>(e.run.find("Enter a phone number:")), c.asks)
            << e.run.screenText();
        // No modem on the virtual PC: a number dialled ends in the dialer's error box.
        EXPECT_EQ(static_cast<bool>(e.run.find("This attempt to dial was unsuccessful.")), !c.asks)
            << e.run.screenText();
        e.run.press(ESC);
        // Sent only while the dialer is still asking. On the Edit screen itself another Esc would
        // open the exit dialogue and spoil the comparison.
        if (e.run.find("Enter a phone number:")) e.run.press(ESC);
        EXPECT_EQ(e.area(2, 50), screen) << e.run.screenText();
    }
}

TEST(EditScreens, Alt0LocksWithAPasswordAndOpensWithIt) {
    // Without a stored password Alt-0 must not lock, because there would be nothing to open the
    // lock with. The score typed afterwards proves that editing still works.
    EditRun none(smallClass());
    const std::string screen = none.area(2, 50);
    none.run.press(alt('0'));
    EXPECT_EQ(none.errorTones(), 1) << "no password: no lock";
    none.run.press(RIGHT);
    none.run.type("5");
    none.run.press(ENTER);
    EXPECT_EQ(none.record().rawScores(1, 1), 5.0f) << "still unlocked";

    EditRun e(smallClass(), false,
              [](ProgramContext& ctx) { ctx.storedPasswordField = hashPassword("OPEN"); });
    e.run.press(alt('0'));
    expectTexts(e, {{1, 71, " 09:30 ", LIGHT_GREEN_ON_BLUE}});
    e.run.press(RIGHT);
    e.run.type("5");
    EXPECT_EQ(e.errorTones(), 1) << "locked: a digit only beeps";
    e.run.press(alt('0'));
    ASSERT_TRUE(e.run.find("ENTER PASSWORD:")) << e.run.screenText();
    // The stored hash was made from capitals and small letters are typed: the case of the letters
    // must not matter.
    e.run.type("open");
    e.run.press(ENTER);
    EXPECT_FALSE(e.run.find("ENTER PASSWORD:")) << e.run.screenText();
    // The cursor had moved to the raw score while the screens were locked, so the digit goes
    // straight into Ames's Lab.1 cell.
    e.run.type("5");
    e.run.press(ENTER);
    EXPECT_EQ(e.record().rawScores(1, 1), 5.0f) << "unlocked: the score is taken";
}

TEST(EditScreens, ClassStatsAttendanceAndScreenPrintOpenFromTheirKeys) {
    EditRun e(smallClass());
    const std::string screen = e.area(2, 50);
    e.run.press(alt('C'));
    ASSERT_TRUE(e.run.find("Class average")) << e.run.screenText();
    e.run.press(ESC);
    EXPECT_EQ(e.area(2, 50), screen) << "the Edit screen comes back as it was";

    // On the Test screen the window is for the student under the cursor (the first one when
    // the screens open); PgDn stores the counts and goes on to the next student, from the
    // last one round to the first, PgUp back.
    e.run.press(alt('X'));
    ASSERT_TRUE(e.run.find("[Ames, Ann]")) << e.run.screenText();
    for (const char* next : {"[Baker, Bo]", "[Cole, Cy]", "[Ames, Ann]"}) {
        // In this window PgDn goes forward, the reverse of the Edit screens, where PgUp does.
        e.run.press(PGDN);
        EXPECT_TRUE(e.run.find(next)) << next << "\n" << e.run.screenText();
    }
    e.run.press(PGUP);
    EXPECT_TRUE(e.run.find("[Cole, Cy]")) << e.run.screenText();
    e.run.press(ESC);
    EXPECT_FALSE(e.run.find("Total absences")) << e.run.screenText();
    // Paging stores the counts of each student passed, but counts that did not change must not
    // mark the class as changed.
    EXPECT_FALSE(e.record().changesMade);

    // Alt-F prints the Edit screen to a file.
    e.run.press(alt('F'));
    EXPECT_TRUE(e.run.find("[Print Screen To A File]")) << e.run.screenText();
    e.run.press(ESC);
    EXPECT_FALSE(e.run.find("[Print Screen To A File]")) << e.run.screenText();

    // In the header there is no student under the cursor.
    const int bells = e.errorTones();
    e.run.press(HOME);
    // With the cursor in the header the key is refused with one tone and no window opens.
    e.run.press(alt('X'));
    EXPECT_FALSE(e.run.find("Total absences")) << e.run.screenText();
    EXPECT_EQ(e.errorTones(), bells + 1);
}

TEST(EditScreens, LockedOnlyTheMovingKeysWork) {
    EditRun e(smallClass(), true);
    // Esc and Tab are refused as well as the keys that edit or save, so Esc does not lead out of a
    // locked session. F10 still pages, as the end of the test shows.
    for (Key k : {ch('5'), ESC, TAB, alt('S'), CTRL_ENTER}) {
        const int bells = e.errorTones();
        e.run.press(k);
        EXPECT_EQ(e.errorTones(), bells + 1) << int(k.ascii) << "/" << int(k.scan);
    }
    EXPECT_FALSE(e.record().changesMade);
    e.run.press(RIGHT);
    EXPECT_TRUE(e.highlighted(5, 27, 4));
    e.run.press(ch('5'));
    EXPECT_EQ(e.record().rawScores(1, 1), 17.0f) << "a digit in a score cell only beeps";
    e.run.press(Key{0, 68});  // F10
    expectTexts(e, {{2, 23, "T2", 0}});
}

TEST(EditScreens, FillGradeModeCursorColourHelpAndSound) {
    EditRun e(smallClass());
    e.run.press(PGUP);  // test 2: Cole has no score
    e.run.press(RIGHT);
    // Ctrl-Enter copies the value under the cursor, Ames's 8, to students without a score. Baker's
    // 5 stays and only Cole is filled: 80% here and 50% on Lab.1 give 15 + 56 = 71.
    e.run.press(CTRL_ENTER);
    EXPECT_EQ(e.record().rawScores(3, 2), 8.0f);
    expectTexts(e, {{7, 3, studentLine("Cole, Cy", "8", "80", "71"), 0}});
    const int bells = e.errorTones();
    e.run.press(DOWN);  // Baker: nobody is left without a score
    e.run.press(CTRL_ENTER);
    EXPECT_EQ(e.errorTones(), bells + 1);

    // Steps the grade entry mode from M to U, which is entry point 3, the upper boundary.
    e.run.press(CTRL_F5);
    expectTexts(e, {{1, 79, "U", BRIGHT_WHITE_ON_RED}});
    EXPECT_EQ(e.run.ctx().setup.letterGradeEntryPoint, 3);
    EXPECT_TRUE(e.run.ctx().setup.setupChanged);

    // The colour steps from 4 to 5, so the cursor is 0x5F from here on and highlighted() would no
    // longer find it.
    e.run.press(alt('B'));
    EXPECT_EQ(e.run.attr(6, 27), 0x5F) << "cursor colour 5";

    const std::string before = e.area(1, 50);
    e.run.press(F1);
    expectTexts(e,
                {{1, 34, "  Edit Help  ", LIGHT_MAGENTA_ON_BLUE},
                 {3, 4, "\x10 To move the cursor", LIGHT_CYAN_ON_BLUE},
                 {3, 6, "T", WHITE_ON_BLUE},
                 {4, 4, "  left corner;", 0},
                 {23, 6,
                  "Ctrl-U\x1A"
                  "D: Position test/student.  Ctrl-Enter: Fill RawS column with value.",
                  0},
                 {48, 4, "\x10 Press Prt Sc to print this screen, or Esc to return to Edit.", 0}});
    // An ordinary letter closes the help page too, and the screen must return exactly, cursor
    // colour included.
    e.run.press(ch('q'));
    EXPECT_EQ(e.area(1, 50), before);

    e.run.press(CTRL_S);
    // The refused fill above already counted as a tone. Clearing the record makes sure that the
    // checks see only what happens after Ctrl-S.
    e.run.platform().clearSounds();
    e.run.press(alt('A'));
    EXPECT_TRUE(e.run.platform().tones().empty());
    EXPECT_EQ(e.errorTones(), 0);
}

TEST(EditScreens, EscLeavesThroughTheExitDialogueAndSavedEditsLoadBack) {
    EditRun e(smallClass());
    e.run.press(RIGHT);
    e.run.type("19");
    e.run.press(ENTER);
    e.run.press(alt('S'));
    EXPECT_FALSE(e.record().changesMade);
    // A copy, because record() refers to the live record of the run.
    const ClassRecord saved = e.record();
    e.run.press(ESC);
    EXPECT_NE(e.run.row(25).find("Exit to the Main Menu."), std::string::npos)
        << e.run.screenText();
    // In the dialogue a second Esc means staying; only Enter, pressed after the next Esc, ends the
    // program.
    e.run.press(ESC);  // stay
    EXPECT_FALSE(e.run.ended());
    e.run.press(ESC);
    e.run.press(ENTER);
    EXPECT_TRUE(e.run.ended());

    // A second program with a drive of its own, so nothing can come from the first run's memory.
    // The file is copied before the start, because loadClass looks for it during the start and
    // finds it by the class name set there.
    ProgramRunner reload;
    std::filesystem::copy_file(e.run.platform().driveFolder('C') / "CHE-3A1.SVD",
                               reload.platform().driveFolder('C') / "CHE-3A1.SVD");
    reload.start([](ProgramContext& ctx) {
        ctx.data.dataDrive = "C:\\";
        ctx.data.dataDirectory = "C:\\";
        ctx.classRecord.className = "CHE-3A1";
        loadClass(ctx);
    });
    const ClassRecord& back = reload.ctx().classRecord;
    EXPECT_EQ(back.rawScores.data(), saved.rawScores.data());
    // The file holds raw scores but no averages, so equal averages show that loading derives them
    // again.
    EXPECT_EQ(back.students[1].average, saved.students[1].average);
    EXPECT_EQ(back.tests[1].average, saved.tests[1].average);
    EXPECT_EQ(back.tests[1].name, "Lab.1");
    EXPECT_EQ(back.onlineCount, 3);
}

TEST(EditScreens, OpeningMessagesComeInOrder) {
    auto record = smallClass();
    // A placeholder instead of a real school name counts as incomplete, which brings up the
    // message checked below.
    record->schoolName = "<<School name>>";
    EditRun e(std::move(record), false, [](ProgramContext& ctx) {
        ctx.setup.createdWithDefaults = true;  // the setup file was just made
    });
    EXPECT_GE(e.run.platform().state().ticks, 36u) << "the help hint stood 36 ticks";
    EXPECT_FALSE(e.run.ctx().setup.createdWithDefaults) << "shown on the first opening only";
    const std::vector<std::string> lines = {
        "One or more of School Name, Tel. Number, and Course Description",
        "is incomplete. Move cursor to Course Name (upper left corner)",
        "and press the Space Bar to edit this information."};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(e.run.row(25 + 2 * static_cast<int>(i)).find(lines[i]), std::string::npos)
            << e.run.screenText();
    // Enter closes the message, and the cursor is then on the first student as in an ordinary
    // opening.
    e.run.press(ENTER);
    EXPECT_EQ(e.run.row(25).find("School"), std::string::npos);
    EXPECT_TRUE(e.highlighted(5, 3, 22));
}

TEST(EditScreens, PastedTextIsTakenAsTypedUpToTheCellWidth) {
    EditRun e(smallClass());
    e.run.press(RIGHT);
    // "12.5" fills the four cells, so the two nines are dropped. Enter and Down, arriving in the
    // same burst, must still be handled as keys.
    e.run.pressTogether({ch('1'), ch('2'), ch('.'), ch('5'), ch('9'), ch('9'), ENTER, DOWN});
    EXPECT_EQ(e.record().rawScores(1, 1), 12.5f) << "the fifth and sixth characters found it full";
    EXPECT_TRUE(e.highlighted(6, 27, 4));
}

TEST(EditScreens, APastedColumnFillsOneRowALine) {
    auto empty = std::make_unique<ClassRecord>();
    clearClassRecord(*empty);
    empty->className = "NEW";
    EditRun roster(std::move(empty));
    // Each line end stores the entry and moves down a row, whereas a typed Enter stays on its
    // cell. Every name therefore lands on the blank row that the name before it has just created.
    roster.run.paste("Ames, Ann\nBaker, Bo\nCole, Cy\n");
    ASSERT_EQ(roster.record().onlineCount, 3);
    EXPECT_EQ(roster.record().students[1].name, "Ames, Ann");
    EXPECT_EQ(roster.record().students[2].name, "Baker, Bo");
    EXPECT_EQ(roster.record().students[3].name, "Cole, Cy");
    expectTexts(roster, {{7, 3, studentLine("Cole, Cy", "*", "*", "*"), 0}});
    EXPECT_TRUE(roster.highlighted(8, 3, 22)) << "the next blank row, ready for more";

    // Scores down Lab.1 from Ames: each line checked as if typed.
    EditRun scores(smallClass());
    scores.run.press(RIGHT);
    scores.run.paste("12\n*\n19.5\n");
    EXPECT_EQ(scores.record().rawScores(1, 1), 12.0f);
    // A star in the pasted column takes away Baker's excused mark and leaves no score.
    EXPECT_EQ(scores.record().rawScores(2, 1), N);
    EXPECT_EQ(scores.record().rawScores(3, 1), 19.5f);
    EXPECT_TRUE(scores.highlighted(8, 27, 4));
}

TEST(EditScreens, ARefusedPastedLineStopsThePasteWithItsMessage) {
    EditRun e(smallClass());
    e.run.press(RIGHT);
    e.run.paste("12\nabs\n15\n");
    EXPECT_NE(e.run.screenText().find("Not a score"), std::string::npos) << e.run.screenText();
    e.run.press(ENTER);
    // The line before the refusal stays stored: a paste is taken line by line and is not undone as
    // a whole.
    EXPECT_EQ(e.record().rawScores(1, 1), 12.0f);
    EXPECT_EQ(e.record().rawScores(2, 1), X) << "Baker keeps the old mark";
    EXPECT_EQ(e.record().rawScores(3, 1), 10.0f) << "the line after the refusal is not typed";
    // The cursor waits on the refused cell, so the entry can be corrected there.
    EXPECT_TRUE(e.highlighted(6, 27, 4));
}

TEST(EditScreens, TheLastFreeSlotIsTakenOnlyAfterEnter) {
    // With 89 students one slot is left. The rows are empty because the class has no tests.
    test_support::ScoreRows online(89, std::vector<float>{}), offline(30, std::vector<float>{});
    for (Key answer : {ESC, ENTER}) {
        EditRun e(buildClass({}, online, offline));
        e.run.press(Key{0, 79});  // End: row 49 of the left half, student 45
        e.run.press(DOWN);        // the right half down to student 90, the blank slot
        // The Down before moved from student 45 to student 46 at the top of the right half; 44
        // more reach student 90 on row 49.
        for (int i = 0; i < 44; ++i) e.run.press(DOWN);
        EXPECT_TRUE(e.highlighted(49, 42, 22));
        e.run.type("Last, Lu");
        e.run.press(ENTER);
        EXPECT_NE(e.run.screenText().find("Press Esc to cancel or Enter to proceed."),
                  std::string::npos);
        e.run.press(answer);
        // Esc must leave the count at 89 and the row blank; only Enter creates the student.
        EXPECT_EQ(e.record().onlineCount, answer == ENTER ? 90 : 89);
        EXPECT_EQ(e.run.text(49, 42, 8), answer == ENTER ? "Last, Lu" : "        ");
    }
}

TEST(EditScreens, AClassAtEveryLimitNavigatesAndEdits) {
    std::vector<test_support::TestColumn> tests(90, {10, 0});
    // Ten of the ninety tests weigh 10 each, which makes a total of exactly 100. The vector counts
    // from 0, so these are tests 1 to 10 of the class.
    for (int t = 0; t < 10; ++t) tests[static_cast<std::size_t>(t)].weight = 10;
    test_support::ScoreRows online(90, std::vector<float>(90, 9.0f));
    test_support::ScoreRows offline(30, std::vector<float>(90, 5.0f));
    auto full = buildClass(tests, online, offline);
    deriveAllMarks(*full, SetupRecord{});
    EditRun e(std::move(full));
    e.run.press(HOME);
    // Up from the header wraps to the end of the list. With all 90 slots taken there is no blank
    // row, so the end is the last student.
    e.run.press(UP);  // the last student, 90, on row 49 of the right half
    EXPECT_TRUE(e.highlighted(49, 42, 22));
    e.run.press(RIGHT);
    e.run.press(ch(' '));  // the edit box goes above a cell in the lower rows
    expectTexts(e, {{40, 47, "Score *=no score,x=excused:", 0}});
    e.run.press(ch('9'));
    e.run.press(ch('0'));
    e.run.press(ch('1'));  // 9 x 10 = 90 is the most
    e.run.press(ENTER);
    EXPECT_NE(e.run.screenText().find("Raw score is too large."), std::string::npos);
    e.run.press(ENTER);
    e.run.type("4");
    e.run.press(ENTER);
    EXPECT_EQ(e.record().rawScores(90, 1), 4.0f);
    // 4 of 10 is 40%. With nine other weighted tests at 90% the average is (40 + 9 x 90) / 10 =
    // 85.
    expectTexts(e, {{49, 42, studentLine("Student 90", "4", "40", "85"), 0}});
    e.run.press(PGDN);  // from test 1 back to test 90: every slot is used
    expectTexts(e, {{2, 23, "T90   ", 0}});
    e.run.press(DOWN);
    EXPECT_TRUE(e.highlighted(2, 23, 6)) << "below the last student is the header";
    EXPECT_EQ(e.record().onlineCount, 90);
}

}  // namespace
}  // namespace svnx
