/*
 * Opens the Edit screens on small classes, picks a sort key from the Alt-A box and checks the new
 * student order together with the overlay drawn over the Test screen. Each class has its marks
 * derived before it is handed over, since the sorting and the letter grades depend on them. Items
 * are chosen by counting Down presses from the highlighted one, so the tests rely on the box's
 * order and on where it starts. Esc then takes the overlay away while the new order stays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "logic/text/text_helpers.h"
#include "support/edit_run.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::ScoreRows;

constexpr Key ALT_A = alt('a');
constexpr std::uint8_t RED_ON_BLACK = 0x04, BLACK_ON_WHITE = 0x70, YELLOW_ON_BLUE = 0x1E,
                       BRIGHT_WHITE_ON_GREEN = 0x2F, BRIGHT_WHITE_ON_RED = 0x4F;

// Students with the given averages on one test of maximum 100 (raw score = average).
std::shared_ptr<ClassRecord> classOf(const std::vector<std::string>& names,
                                     const std::vector<float>& scores) {
    // One row per student with a single score. The values -1 and -2 are not marks: they stand for
    // no score and excused.
    ScoreRows rows;
    for (float s : scores) rows.push_back({s});
    auto record = buildClass({{100, 100}}, rows);
    record->className = "CHE-3A1";
    record->schoolName = "Hillside School";
    record->tests[1].name = "Quiz";
    // Names are counted from 0 but students from 1, hence the + 1.
    for (std::size_t i = 0; i < names.size(); ++i)
        record->students[static_cast<int>(i) + 1].name = names[i];
    // Has to follow the scores, because the averages and letter grades are worked out from them.
    deriveAllMarks(*record, SetupRecord{});
    return shared(std::move(record));
}

TEST(ArrangeScreen, ThePickerOffersTheFourteenKeys) {
    EditClasses e({classOf({"Ames, Ann", "Kim", "Cole, Cy"}, {70, 80, 70})});
    e.run.press(ALT_A);
    const ScreenPlace title = e.run.find("[Arrange By]");
    ASSERT_TRUE(title) << e.run.screenText();
    EXPECT_EQ(title.row, 16);
    EXPECT_EQ(e.run.text(16, 26, 1), "\xC9");
    // The box is 27 columns wide, so its right edge is 26 + 27 - 1 = 52. Rows 16 to 33 leave 18 to
    // 31 for the fourteen items.
    EXPECT_EQ(e.run.text(33, 26 + 27 - 1, 1), "\xBC");
    // The tenth item carries the name of the current test, and the two in angle brackets are not
    // available for this class.
    const std::vector<std::string> items = {
        "Student Name",          "Student Average",   "Homeroom",         "Student No.",
        "Total Absences",        "Unauth'd Absences", "Times Late",       "Total No Scores",
        "No Scores w/o Excused", "Results of Quiz",   "Random Selection", "<Trend N/A>",
        "<First Name N/A>",      "Inverting List"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int row = 18 + static_cast<int>(i);
        EXPECT_EQ(trimmed(e.run.text(row, 30, 22)), items[i]) << "row " << row;
    }
    EXPECT_EQ(e.run.attr(18, 30), BLACK_ON_WHITE) << "item 1 the first time";
    EXPECT_EQ(e.run.attr(19, 30), RED_ON_BLACK);
    // Esc: nothing changes, the box goes.
    e.run.press(ESC);
    EXPECT_FALSE(e.run.find("Arrange By"));
    EXPECT_EQ(e.record().students[1].name, "Ames, Ann");
    // An item that cannot be used ends the command silently.
    e.run.press(ALT_A);
    for (int i = 0; i < 12; ++i) e.run.press(DOWN);  // item 13, "<First Name N/A>"
    // Counted after the Down presses, so only a bell from Enter itself could make a difference.
    const int bells = e.bells();
    e.run.press(ENTER);
    EXPECT_FALSE(e.run.find("Arrange"));
    EXPECT_EQ(e.bells(), bells);
    EXPECT_EQ(e.record().students[1].name, "Ames, Ann");
}

TEST(ArrangeScreen, ByAverageTheOverlayShowsGradesAndGroupCounts) {
    EditClasses e({classOf({"First", "Second", "Third"}, {70, 80, 70})});
    e.run.press(DOWN);  // the cursor on the second student
    e.run.press(ALT_A);
    e.run.press(DOWN);
    e.run.press(ENTER);
    // 80, 70, 70 with the former third student last.
    ClassRecord& r = e.record();
    EXPECT_EQ(r.students[1].name, "Second");
    EXPECT_EQ(r.students[2].name, "First");
    EXPECT_EQ(r.students[3].name, "Third");
    // Arranging alone does not mark the class as changed, so it gives no reason to save.
    EXPECT_FALSE(r.changesMade);

    EXPECT_EQ(
        e.run.text(1, 1, 80).find("[Alt-F prints to file, Esc to clear]") != std::string::npos,
        true)
        << e.run.screenText();
    const std::string title = "Arranged By Student Average (Letter Grade)";
    // Centred on column 40: the title has 42 characters, so it starts at 40 - 21 = 19.
    EXPECT_EQ(
        e.run.text(3, 40 - static_cast<int>(title.size()) / 2, static_cast<int>(title.size())),
        title);
    EXPECT_EQ(e.run.attr(3, 40), YELLOW_ON_BLUE);
    EXPECT_EQ(trimmed(e.run.text(2, 2, 78)), "") << "row 2 is cleared";
    // Each value framed by blanks at column 3 + 23, bright white on the cursor colour; the two
    // students with 70 share a grade: the count stands on the upper one.
    const std::string a = padRight(r.letterGrades[1], 2), b = padRight(r.letterGrades[2], 2);
    // The lines below use one grade text for both students, so the test stops here if the grades
    // differ.
    ASSERT_EQ(r.letterGrades[2], r.letterGrades[3]);
    // Nine columns: a blank, the grade in two, two blanks, the count in brackets and a blank.
    EXPECT_EQ(e.run.text(5, 26, 9), " " + a + "  (1) ");
    EXPECT_EQ(e.run.text(6, 26, 9), " " + b + "  (2) ");
    EXPECT_EQ(e.run.text(7, 26, 9), " " + b + "      ");
    EXPECT_EQ(e.run.attr(5, 26), EDIT_CURSOR);
    EXPECT_EQ(e.run.text(5, 3, 6), "Second");

    // Esc: the Test screen in its new order, student 1 current, the cursor where it was.
    e.run.press(ESC);
    EXPECT_FALSE(e.run.find("Arranged By"));
    EXPECT_EQ(e.run.text(5, 3, 6), "Second");
    EXPECT_EQ(e.run.text(7, 3, 5), "Third");
    EXPECT_EQ(e.run.text(5, 27, 4), "  80");
    // The highlight keeps its line, not its student: row 6 held Second before the sort and holds
    // First now.
    EXPECT_TRUE(e.highlighted(6, 3, 22));
    EXPECT_EQ(e.run.ctx().arrange.lastChoice, 2);
    // The next Alt-A starts on the item chosen last.
    e.run.press(ALT_A);
    // Item 2 stands on row 17 + 2 = 19.
    EXPECT_EQ(e.run.attr(19, 30), BLACK_ON_WHITE);
    e.run.press(ESC);
}

TEST(ArrangeScreen, TestResultsShowTheTestLetterGradeAndItsGroupCount) {
    // The default letter grades: A 80..100, B 65..79, C 50..64, F 0..49.
    auto record = classOf({"P", "Q", "R", "S", "T"}, {85, -1, 90, 70, -2});
    EditClasses e({record});
    e.run.press(ALT_A);
    for (int i = 0; i < 9; ++i) e.run.press(DOWN);  // item 10
    e.run.press(ENTER);
    // 90, 85, 70, then no score after the scores, excused last.
    const std::vector<std::string> order = {"R", "P", "S", "Q", "T"};
    // The expected names are counted from 0 and the students from 1.
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(e.record().students[s].name, order[s - 1]);
    const std::string title = "Arranged By Results of Quiz (Test Letter Grade)";
    // With 47 characters the half is rounded down to 23, so this title starts at column 17.
    EXPECT_EQ(
        e.run.text(2, 40 - static_cast<int>(title.size()) / 2, static_cast<int>(title.size())),
        title);
    // The heading stands over both halves of the screen, 39 columns apart, although five students
    // need only the left one.
    EXPECT_EQ(e.run.text(3, 36, 4), " TLG");
    EXPECT_EQ(e.run.text(3, 75, 4), " TLG");
    // At column 3 + 32: the grade padded to 2, a blank and the run's size on its top line.
    const std::vector<std::string> values = {"A    2", "A     ", "B    1", "*    1", "x    1"};
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(e.run.text(4 + s, 35, 6), values[s - 1]) << "line " << s;
        EXPECT_EQ(e.run.attr(4 + s, 35), EDIT_CURSOR);
    }
    EXPECT_EQ(e.run.text(5, 27, 4), "  90") << "the raw score stays in sight";
    e.run.press(ESC);
}

TEST(ArrangeScreen, AttendanceOverlaysHeadTheirColumns) {
    auto record = classOf({"A", "B"}, {50, 60});
    record->students[1].absences = 3;
    record->students[1].lates = 12;
    record->students[2].unauthorisedAbsences = 4;
    EditClasses e({record});
    e.run.press(ALT_A);
    for (int i = 0; i < 6; ++i) e.run.press(DOWN);  // item 7, times late
    e.run.press(ENTER);
    // The greater count comes first: A was late 12 times, B never.
    EXPECT_EQ(e.record().students[1].name, "A");
    const std::string title = "Arranged By Times Late";
    EXPECT_EQ(
        e.run.text(2, 40 - static_cast<int>(title.size()) / 2, static_cast<int>(title.size())),
        title);
    EXPECT_EQ(e.run.text(3, 28, 10), "LA  AB  UA");
    EXPECT_EQ(e.run.text(3, 67, 10), "LA  AB  UA");
    // Each count is right-aligned in four columns from column 26, with one blank at the end. The
    // 12 thus ends in column 29, just under the LA heading in columns 28 and 29.
    EXPECT_EQ(e.run.text(5, 26, 13), "  12   3   0 ");
    EXPECT_EQ(e.run.text(6, 26, 13), "   0   0   4 ");
    // Alt-F offers to print the overlay to a file; other keys do nothing; Esc clears it.
    e.run.press(alt('F'));
    EXPECT_TRUE(e.run.find("[Print Screen To A File]")) << e.run.screenText();
    e.run.press(ESC);
    EXPECT_TRUE(e.run.find("Arranged By Times Late")) << e.run.screenText();
    // Neither a letter nor a cursor key may close the overlay; both reach it while it waits for
    // Alt-F or Esc.
    e.run.press(ch('x'));
    e.run.press(DOWN);
    EXPECT_TRUE(e.run.find("Arranged By Times Late"));
    e.run.press(ESC);
    EXPECT_FALSE(e.run.find("Arranged By"));
    EXPECT_EQ(e.run.text(5, 26, 14), "   50  50   50") << "the Test screen back as it was";
}

TEST(ArrangeScreen, TheTrendOverlayColoursRisesAndFalls) {
    // Out of 10, the first student's scores are 20, 60 and 100 percent, the second's stay level
    // and the third's fall.
    auto record = buildClass({{10, 0}, {10, 0}, {10, 0}}, {{2, 6, 10}, {5, 5, 5}, {10, 6, 2}});
    record->className = "CHE-3A1";
    record->schoolName = "Hillside School";
    for (int t = 1; t <= 3; ++t) record->tests[t].name = "Q" + std::to_string(t);
    record->students[1].name = "Up";
    record->students[2].name = "Flat";
    record->students[3].name = "Down";
    deriveAllMarks(*record, SetupRecord{});
    // The trend period is set while the program is being prepared, before the first key is
    // pressed.
    EditClasses e({shared(std::move(record))},
                  [](ProgramContext& ctx) { ctx.setup.trendPeriod = 2; });
    e.run.press(PGUP);
    e.run.press(PGUP);  // test 3 current
    e.run.press(ALT_A);
    // From item 1, eleven steps lead to item 12 on row 29, which now names the two tests compared
    // instead of showing N/A.
    for (int i = 0; i < 11; ++i) e.run.press(DOWN);
    EXPECT_EQ(trimmed(e.run.text(29, 30, 22)), "Trend: Q1 \x1A Q3");
    e.run.press(ENTER);
    EXPECT_EQ(e.run.text(2, 30, 13), "Trend period:");
    EXPECT_EQ(e.run.text(3, 23, 8), "Trend(%)");
    // The +40 is the rise from one test to the next (20 to 60 to 100), not the 80 points between
    // Q1 and Q3. A rise and a fall carry a sign and a colour; zero has neither.
    EXPECT_EQ(e.run.text(5, 27, 4), " +40");
    EXPECT_EQ(e.run.attr(5, 27), BRIGHT_WHITE_ON_GREEN);
    EXPECT_EQ(e.run.text(6, 27, 4), "   0");
    EXPECT_EQ(e.run.attr(6, 27), EDIT_WHITE_ON_BLUE);
    EXPECT_EQ(e.run.text(7, 27, 4), " -40");
    EXPECT_EQ(e.run.attr(7, 27), BRIGHT_WHITE_ON_RED);
    e.run.press(ESC);
}

}  // namespace
}  // namespace svnx
