/*
 * Opens the graph screens on small hand-made classes, presses keys and compares characters and
 * colour attributes at fixed rows and columns. The Graph fixture derives the marks, keeps an
 * encoded copy of the class record, paints an edit page and starts showGraphs on top of it. Its
 * constructor returns while the graph is still waiting for a key, so a test can read the screen,
 * press keys and change the fixture's lock or hooks in between. The exit value has a meaning only
 * once the run has ended. The builder functions supply marks whose averages can be worked out by
 * hand, and the expected bar lengths and rows follow from those.
 */
#include "stats/graph_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/classfile/class_file_format.h"
#include "logic/marks/recalculation.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;
using test_support::X;

// Attributes of the standard palette: background * 16 + foreground.
constexpr std::uint8_t GREY = 0x17, BRIGHT = 0x1F, YELLOW = 0x1E, RED_BAR = 0x14, SHADE = 0x22,
                       LIGHT_BLUE = 0x19, LIGHT_GREEN = 0x1A, LIGHT_CYAN = 0x1B, MAGENTA = 0x15,
                       TAG = 0x4F;
// Single bytes of the DOS character set: the solid block draws the student's bars and the original
// data, the shaded one the class's bars and the adjusted data.
const std::string BLOCK = "\xDB", SHADED = "\xB1";

// Takes a string, not a character, so that a five-character piece of an axis can be repeated as a
// unit. A count of zero gives an empty string.
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A graph shown over a blue screen kept as Edit page 2, on the class a builder gives.
struct Graph {
    // The order of the steps matters. The pass mark and trend period go in before the marks are
    // derived, the name and derived marks are in place before the record is copied and encoded,
    // and prepare runs last, so a palette it sets is in force when the first screen is drawn.
    Graph(std::unique_ptr<ClassRecord> record, GraphItem item, int trendPeriod = 3,
          std::function<void(ProgramContext&)> prepare = {}) {
        ProgramContext& ctx = run.ctx();
        ctx.setup.passMark = 50;
        ctx.setup.trendPeriod = static_cast<decltype(ctx.setup.trendPeriod)>(trendPeriod);
        record->className = "BIO-12";
        deriveAllMarks(*record, ctx.setup);
        ctx.classRecord = *record;
        // Taken after deriveAllMarks, so that a later difference can come only from the graph and
        // not from the derivation itself.
        before = encodeClassFile(ctx.classRecord);
        if (prepare) prepare(ctx);
        run.start([this, item](ProgramContext& c) {
            clearScreen(c, colourAttr(c, Role::White, Role::Blue));
            putText(c, 10, 10, "EDIT SCREEN", colourAttr(c, Role::White, Role::Blue));
            // The fixture's own lock and hooks are handed over, which lets a test set them after
            // the graph has opened and still see them take effect. The assignment to exit happens
            // only when showGraphs returns.
            exit = showGraphs(c, item, 2, locked, hooks);
        });
    }
    // The class record as a class file: the graphs never change it.
    bool recordUnchanged() { return encodeClassFile(run.ctx().classRecord) == before; }

    GraphHooks hooks;
    bool locked = false;
    // Starts with a valid value, so it says nothing until run.ended() is true.
    GraphExit exit = GraphExit::ToEdit;
    std::vector<std::uint8_t> before;
    ProgramRunner run;  // last: its program has ended before the rest goes
};

// Weighted 20, 30, 50 out of 10; student 1 has no score on test 2 (the series of the logic
// tests: student 80, 80, 66; class without the student 80, 68, 66).
std::unique_ptr<ClassRecord> threeTests() {
    // Student 1's running average: 80 after test 1; still 80 after test 2, as a missing score adds
    // neither marks nor weight; then (80 * 20 + 60 * 50) / 70 = 65.7, shown as 66.
    auto record = buildClass({{10, 20}, {10, 30}, {10, 50}}, {{8, N, 6}, {6, 5, 4}, {10, 7, 9}});
    record->students[1].name = "Abernethy, Claire";
    // Slots count from 1. Test 2 is left without a date, and the dates panel needs just those of
    // the first and last tests shown.
    record->tests[1].date = "09/14/26";
    record->tests[3].date = "10/02/26";
    return record;
}

TEST(StudentGraph, DrawsTheFixedPartsAndTheBars) {
    Graph g(threeTests(), {GraphKind::Student, 1}, 2);
    ProgramRunner& run = g.run;
    const ClassRecord& record = run.ctx().classRecord;
    // The average and the letter grade are read from the derived record, so this checks how the
    // title is put together and not the grading. The title is centred by starting half its length
    // to the left of column 40.
    const std::string title = "  Abernethy, Claire (" + std::to_string(record.students[1].average) +
                              "% " + record.letterGrades[1] + "): Cumulative Average  ";
    EXPECT_EQ(run.text(1, 40 - static_cast<int>(title.size()) / 2, static_cast<int>(title.size())),
              title);
    EXPECT_EQ(run.attr(1, 9), YELLOW);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(run.text(19 + 2 * i, 3, 1), std::string(1, "TEST"[i]));
        EXPECT_EQ(run.attr(19 + 2 * i, 3), LIGHT_GREEN);
    }
    EXPECT_EQ(run.text(48, 4, 8), "[BIO-12]");
    EXPECT_EQ(run.attr(48, 4), TAG);
    EXPECT_EQ(run.text(48, 22, 32), "WEIGHTED AVERAGE AS A PERCENTAGE");
    // The axis: odd rows a line, even rows a tee, the scale below.
    EXPECT_EQ(run.text(3, 12, 1), "\xB3");
    EXPECT_EQ(run.text(44, 12, 1), "\xB4");
    EXPECT_EQ(run.attr(44, 12), LIGHT_BLUE);
    // Fifty columns follow the zero point in column 12, so one column stands for 2% and the 100%
    // corner falls in column 62. A bar starts in column 13 and is half its percentage long.
    EXPECT_EQ(run.text(45, 12, 51),
              "\xC3" + repeated("\xC4\xC4\xC4\xC4\xC2", 9) + "\xC4\xC4\xC4\xC4\xBF");
    // The first 11 columns are cut off so that the comparison starts under the zero point. The
    // last digit of each label stands under its tick: the 0 of "10" is in column 17.
    EXPECT_EQ(run.rowText(46).substr(11), "0   10   20   30   40   50   60   70   80   90  100");
    EXPECT_TRUE(run.showsRows(5,
                              {repeated(SHADED, 4) + " Class", "", repeated(BLOCK, 4) + " Student",
                               "", "   * No Score", "", "   x Excused NS"},
                              65));
    EXPECT_EQ(run.attr(5, 65), SHADE);
    EXPECT_EQ(run.attr(7, 65), RED_BAR);
    EXPECT_EQ(run.attr(11, 68), YELLOW);
    // Test 1 at the bottom: student 80 (40 characters), class 80; test 2 "*" with the bars of
    // test 1; test 3 student 66 (33), class 66 (33).
    EXPECT_EQ(run.text(44, 5, 7), "    T1 ");
    // One column more than the bar is read, so a bar that is too long fails as well as one that is
    // too short. The other bars are checked the same way.
    EXPECT_EQ(run.text(44, 13, 41), repeated(BLOCK, 40) + " ");
    EXPECT_EQ(run.attr(44, 13), RED_BAR);
    EXPECT_EQ(run.text(43, 13, 41), repeated(SHADED, 40) + " ");
    EXPECT_EQ(run.attr(43, 13), SHADE);
    // Each test takes two rows, going up from 44: test 2 has its student bar on row 42 and its
    // class bar on row 41. The name ends in column 10 and the mark for a missing score stands in
    // column 11.
    EXPECT_EQ(run.text(42, 5, 7), "    T2*");
    EXPECT_EQ(run.attr(42, 11), BRIGHT);
    EXPECT_EQ(run.text(42, 13, 41), repeated(BLOCK, 40) + " ");
    // The class bar moves on although the student's stands still: (80 * 20 + 60 * 30) / 50 = 68,
    // which is 34 columns.
    EXPECT_EQ(run.text(41, 13, 35), repeated(SHADED, 34) + " ");  // 68
    EXPECT_EQ(run.text(40, 13, 34), repeated(BLOCK, 33) + " ");
    EXPECT_EQ(run.text(39, 13, 34), repeated(SHADED, 33) + " ");
    EXPECT_EQ(run.text(38, 4, 8) + run.text(38, 13, 50), std::string(58, ' '));  // above test 3
    // Dates without arrows; trends over 2 tests from test 1: class 66 - 80, student 66 - 80.
    EXPECT_TRUE(
        run.showsRows(35,
                      {"Dates:", "\xCD\xCD\xCD\xCD\xCD", "09/14/26 to", "10/02/26", "",
                       "Last 2 tests:", repeated("\xCD", 12), "  Class:-14%", "Student:-14%"},
                      65));
    EXPECT_EQ(run.text(37, 64, 1) + run.text(38, 64, 1), "  ");
    EXPECT_TRUE(g.recordUnchanged());
    // Leaving the graph must bring back the page it covered, so the text painted by the fixture
    // has to be there again.
    run.press(alt('E'));
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(run.rowText(10), "         EDIT SCREEN");
}

TEST(StudentGraph, TotalMarksCaptionExcusedMarkAndValuesAbove100) {
    // By total marks; student 1: 30 of 20 (150%) on test 1, excused on test 2.
    auto record = buildClass({{20, 0}, {10, 0}}, {{30, X}, {10, 5}});
    Graph g(std::move(record), {GraphKind::Student, 1}, 3);
    ProgramRunner& run = g.run;
    // Without weights the caption loses its first word and starts five columns further right,
    // which keeps it centred under the axis.
    EXPECT_EQ(run.text(48, 27, 23), "AVERAGE AS A PERCENTAGE");
    EXPECT_EQ(run.text(48, 22, 5), "     ");
    // 150% would need 75 columns. The bar is cut at 49 and an arrow in column 62, the place of
    // 100%, shows that it goes on.
    EXPECT_EQ(run.text(44, 13, 50), repeated(BLOCK, 49) + ">");
    EXPECT_EQ(run.attr(44, 62), BRIGHT);
    EXPECT_EQ(run.text(42, 11, 1), "x");
    EXPECT_EQ(run.attr(42, 11), YELLOW);
    // A period not below the number of tests: no trend panel.
    EXPECT_EQ(run.text(40, 65, 14), std::string(14, ' '));
}

// 22 tests named A1..A22 with dates D1..D22; one student scoring i on test i of 30, another 0.
std::unique_ptr<ClassRecord> manyTests(int count) {
    // Weight 0 makes the averages go by total marks. With i of 30 on test i, student 1's average
    // after n tests is (n + 1) / 60, so it rises with each test and neighbouring windows have
    // different bars to compare.
    std::vector<test_support::TestColumn> tests(static_cast<std::size_t>(count), {30, 0});
    std::vector<float> first, second;
    for (int t = 1; t <= count; ++t) {
        first.push_back(static_cast<float>(t));
        second.push_back(0);
    }
    auto record = buildClass(tests, {first, second});
    for (int t = 1; t <= count; ++t) {
        record->tests[t].name = "A" + std::to_string(t);
        record->tests[t].date = "D" + std::to_string(t);
    }
    return record;
}

TEST(StudentGraph, ScrollsALongHistory) {
    // Rows 44 up to 4 in steps of two hold 21 tests, so 22 is the smallest number that scrolls.
    // The graph opens on the latest ones.
    Graph g(manyTests(22), {GraphKind::Student, 1}, 5);
    ProgramRunner& run = g.run;
    // Tests 2..22: test 2 at the bottom, test 22 at the top; the down arrow before the dates.
    EXPECT_EQ(run.text(44, 5, 6), "    A2");
    EXPECT_EQ(run.text(4, 5, 6), "   A22");
    // The literal is split because D is a hexadecimal digit: written in one piece, the escape
    // would take it in and the arrow would be lost. The up arrow further down is split for the
    // same reason.
    EXPECT_EQ(run.text(37, 64, 14),
              "\x19"
              "D2 to        ");
    EXPECT_EQ(run.text(38, 64, 11), " D22       ");
    // Test 22's bar is kept here and compared after scrolling down and up again, to show that the
    // bars are redrawn along with the names.
    const std::string top = run.text(4, 13, 50);
    run.press(DOWN);
    EXPECT_EQ(run.text(44, 5, 6), "    A1");
    EXPECT_EQ(run.text(42, 5, 6), "    A2");
    EXPECT_EQ(run.text(4, 5, 6), "   A21");
    EXPECT_EQ(run.text(12, 12, 1), "\xB4");  // the axis stays
    EXPECT_EQ(run.text(37, 64, 14), " D1 to        ");
    EXPECT_EQ(run.text(38, 64, 11),
              "\x18"
              "D21       ");
    // The trend now runs from test 16 to test 21: (22 - 17) * 5 / 3 rounded, 37 - 28.
    EXPECT_EQ(run.text(43, 73, 5), "+9%  ");
    run.press(DOWN);  // nothing earlier
    EXPECT_EQ(run.text(44, 5, 6), "    A1");
    run.press(UP);
    EXPECT_EQ(run.text(44, 5, 6), "    A2");
    EXPECT_EQ(run.text(4, 5, 6), "   A22");
    EXPECT_EQ(run.text(4, 13, 50), top);
    // The window is back on tests 2 to 22, for which the graph opened with a down arrow in column
    // 64. After the space bar neither arrow place has anything in it.
    run.press(ch(' '));
    EXPECT_EQ(run.text(37, 64, 1), " ");
    EXPECT_EQ(run.text(38, 64, 1), " ");
}

TEST(StudentGraph, TwentyOneTestsDoNotScroll) {
    // Exactly as many tests as there are rows: test 1 is already at the bottom, so there are no
    // arrows and the down key has nothing to reveal.
    Graph g(manyTests(21), {GraphKind::Student, 1}, 5);
    ProgramRunner& run = g.run;
    EXPECT_EQ(run.text(44, 5, 6), "    A1");
    EXPECT_EQ(run.text(37, 64, 4), " D1 ");
    EXPECT_EQ(run.text(38, 64, 4), " D21");
    run.press(DOWN);
    EXPECT_EQ(run.text(44, 5, 6), "    A1");
}

TEST(StudentGraph, TrendFollowsTheLastTestShown) {
    // 22 tests, period 21: the window 2..22 looks back to test 1; scrolled to 1..21 it would
    // look back to test 0, so both trends are not available. Student i/30 on test i: the
    // running average is sum(i)/(30 i) = (i + 1)/60, 38 after test 22 and 3 after test 1.
    Graph g(manyTests(22), {GraphKind::Student, 1}, 21);
    ProgramRunner& run = g.run;
    EXPECT_EQ(run.text(40, 65, 15), "Last 21 tests: ");
    // The underline is as long as the heading without its colon, so it grows by one when the
    // period has two digits.
    EXPECT_EQ(run.text(41, 65, 14), repeated("\xCD", 13) + " ");
    EXPECT_EQ(run.text(43, 73, 5), "+35% ");  // 38 - 3
    // The panel stays although its values cannot be worked out: whether it appears depends on the
    // period and the number of tests, while the values depend on the tests in view.
    run.press(DOWN);
    EXPECT_EQ(run.text(42, 73, 5), "N/A  ");
    EXPECT_EQ(run.text(43, 73, 5), "N/A  ");
}

TEST(StudentGraph, PagesToTheNextStudentWithAnAverage) {
    auto record = buildClass({{10, 0}}, {{5}, {N}, {7}});
    record->students[1].name = "One";
    record->students[3].name = "Three";
    Graph g(std::move(record), {GraphKind::Student, 3});
    ProgramRunner& run = g.run;
    run.press(PGUP);  // past the last: wraps to student 1
    EXPECT_NE(run.row(1).find(" One (50% "), std::string::npos) << run.row(1);
    run.press(PGDN);  // back past student 2, who has no average
    EXPECT_NE(run.row(1).find(" Three (70% "), std::string::npos) << run.row(1);
    // F10 gives the same result here as PgUp did from student 3.
    run.press({0, scan::F10});
    EXPECT_NE(run.row(1).find(" One (50% "), std::string::npos) << run.row(1);
}

// --- Frequency graphs -----------------------------------------------------------------------

std::unique_ptr<ClassRecord> scores(const std::vector<float>& marks, std::int16_t maxScore = 100) {
    // One row for each student with a single score. With the default maximum of 100 a score is
    // also its percentage, so the intervals can be read straight from the arguments.
    test_support::ScoreRows rows;
    for (float m : marks) rows.push_back({m});
    return buildClass({{maxScore, 100}}, rows);
}

TEST(TestGraph, DrawsTheAxisLegendAndStatistics) {
    // 40, 50, 60, 70, 80, no score: average 60, median 60, SD 14.1, range 40, 5 scores,
    // 1 failing of 5.
    Graph g(scores({40, 50, 60, 70, 80, N}), {GraphKind::Test, 1});
    // The deviation divides by the number of scores: sqrt((400 + 100 + 0 + 100 + 400) / 5) = 14.1.
    // The missing score counts neither there nor in the percentage failing.
    ProgramRunner& run = g.run;
    EXPECT_NE(run.row(1).find("  T1 (100%): Frequency Distribution  "), std::string::npos)
        << run.row(1);
    EXPECT_EQ(run.attr(1, 9), LIGHT_CYAN);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(run.text(16 + 2 * i, 3, 1), std::string(1, "FREQUENCY"[i]));
    EXPECT_EQ(run.text(48, 4, 8), "[BIO-12]");
    EXPECT_EQ(run.text(48, 18, 29), "PERCENTAGE IN INTERVALS OF 10");
    // A count of n reaches up to row 44 - n, so the 41 rows from 43 to 3 are the most a column can
    // show.
    EXPECT_EQ(run.text(3, 6, 3), "41\xB4");
    EXPECT_EQ(run.text(43, 6, 3), " 1\xB4");
    EXPECT_EQ(run.attr(43, 8), MAGENTA);
    EXPECT_EQ(run.text(44, 8, 51),
              "\xC3" + repeated("\xC4\xC4\xC4\xC4\xC2", 9) + "\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(run.rowText(45).substr(8), "0    10   20   30   40   50   60   70   80   90");
    EXPECT_EQ(run.rowText(46).substr(7), "-9   -19  -29  -39  -49  -59  -69  -79  -89  -100");
    EXPECT_TRUE(run.showsRows(
        26,
        {"Statistics", repeated("\xCD", 10), "Average: 60%", " Median: 60%", "     SD: 14.1",
         "  Range: 40%", " Scores: 5", "Failing: 20% (1)", "C.Coeff: N/A"},
        61));
    EXPECT_EQ(run.text(5, 61, 16), repeated(BLOCK, 2) + " Original data");
    EXPECT_EQ(run.text(7, 61, 16), repeated(SHADED, 2) + " Adjusted data");
    // Intervals 5 to 9 (columns 29, 34, ... 49) hold one each, on row 43 only.
    for (int k = 1; k <= 10; ++k) {
        // A percentage p falls in interval p / 10 + 1, rounded down: 40 in interval 5 and 80 in
        // interval 9. Each interval is four columns wide with a gap of one, hence 5 * k + 4.
        const bool one = k >= 5 && k <= 9;
        EXPECT_EQ(run.text(43, 5 * k + 4, 4), one ? repeated(BLOCK, 4) : "    ") << k;
        EXPECT_EQ(run.text(42, 5 * k + 4, 4), "    ") << k;
    }
    EXPECT_EQ(run.attr(43, 29), YELLOW);
    EXPECT_TRUE(g.recordUnchanged());
}

TEST(TestGraph, OneHundredAndOneHundredAndFiveShareTheLastInterval) {
    // Plain division would put 100 and 105 in an eleventh interval. Both are held in the tenth
    // with 90, which makes it three high, while 89 stays alone in the ninth.
    Graph g(scores({100, 105, 90, 89}), {GraphKind::Test, 1});
    ProgramRunner& run = g.run;
    EXPECT_EQ(run.text(43, 54, 4), repeated(BLOCK, 4));
    EXPECT_EQ(run.text(41, 54, 4), repeated(BLOCK, 4));
    EXPECT_EQ(run.text(40, 54, 4), "    ");
    EXPECT_EQ(run.text(43, 49, 4), repeated(BLOCK, 4));  // 89
    EXPECT_EQ(run.text(42, 49, 4), "    ");
}

TEST(TestGraph, ACountTooTallShowsItsNumber) {
    // The parentheses matter: they give 45 scores of 95, where braces would give two scores, 45
    // and 95. The column is four more than the axis can hold, so its top row gives up two cells to
    // the number.
    Graph g(scores(std::vector<float>(45, 95)), {GraphKind::Test, 1});
    ProgramRunner& run = g.run;
    for (int row = 4; row <= 43; ++row) EXPECT_EQ(run.text(row, 54, 4), repeated(BLOCK, 4)) << row;
    EXPECT_EQ(run.text(3, 54, 4), "45" + repeated(BLOCK, 2));
    EXPECT_EQ(run.attr(3, 54), BRIGHT);
    EXPECT_EQ(run.attr(3, 56), YELLOW);
}

TEST(ClassGraph, HasNoTagNoCoefficientAndDoesNotPage) {
    // Only 40 is below the pass mark of 50, so one of two fails. Row 34, where a test graph has
    // its coefficient, must be blank here.
    Graph g(scores({40, 80}), {GraphKind::Class, 0});
    ProgramRunner& run = g.run;
    EXPECT_NE(run.row(1).find("  BIO-12: Frequency Distribution  "), std::string::npos);
    EXPECT_EQ(run.text(48, 4, 8), "        ");
    EXPECT_EQ(run.text(34, 61, 19), std::string(19, ' '));
    EXPECT_EQ(run.text(33, 61, 16), "Failing: 50% (1)");
    const std::string screen = run.screenText();
    run.press(PGUP);
    run.press(PGDN);
    EXPECT_EQ(run.screenText(), screen);
}

// --- Menu, adjustment and tables ------------------------------------------------------------

TEST(GraphMenu, ItemsFollowTheGraph) {
    Graph g(scores({40, 80}), {GraphKind::Test, 1});
    ProgramRunner& run = g.run;
    run.press(ESC);
    // Longest item 31 + 7 = 38 wide, centred on column 40: columns 21..58, rows 22..30.
    EXPECT_EQ(run.text(22, 21, 1), "\xC9");
    EXPECT_EQ(run.text(22, 58, 1), "\xBB");
    EXPECT_EQ(run.text(30, 21, 1), "\xC8");
    const std::vector<std::string> items = {
        "1. Graph another item.", "2. Try a different SD and average.",
        "3. Look at Graph help screen.", "4. Return to Edit screens.",
        "5. Print this graph to file."};
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(run.text(24 + static_cast<int>(i), 24, static_cast<int>(items[i].size())),
                  items[i]);
    run.press(ESC);
    EXPECT_EQ(run.text(22, 21, 1), " ");
    EXPECT_FALSE(run.ended());
    // Alt-G opens the same menu as Esc, and a digit chooses its item at once without Enter.
    run.press(alt('G'));
    run.press(ch('4'));
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(g.exit, GraphExit::ToEdit);
}

TEST(ScoreAdjustment, DialogueBarsPanelAndTables) {
    // Average 60, SD 14.1; to SD 20, average 70: 42, 56, 70, 84, 98 (the logic tests).
    auto record = scores({40, 50, 60, 70, 80, N, X}, 20);
    // Scales the percentages to raw scores out of 20, so 40 becomes 8. The division also passes
    // over the marks for no score and excused, which is why both are put back afterwards. The
    // fixture derives the averages later, from these final scores.
    for (int s = 1; s <= 7; ++s) record->rawScores(s, 1) = record->rawScores(s, 1) / 5;
    record->rawScores(6, 1) = N;
    record->rawScores(7, 1) = X;
    Graph g(std::move(record), {GraphKind::Test, 1});
    ProgramRunner& run = g.run;
    run.press(ESC);
    run.press(ch('2'));
    EXPECT_NE(run.row(12).find("[New SD and Average]"), std::string::npos) << run.row(12);
    EXPECT_EQ(run.text(14, 6, 42), "NOTE: These adjustments are only temporary");
    EXPECT_EQ(run.text(15, 6, 42), "\xCD\xCD\xCD\xCD  and will not alter your file or data");
    EXPECT_EQ(run.text(16, 12, 10), "in memory.");
    EXPECT_EQ(run.text(18, 9, 34), "SD (1-40): 17     Average (1-99): ");
    EXPECT_EQ(run.text(18, 43, 2), "70");
    EXPECT_EQ(run.text(20, 8, 37), "Press Enter to accept default values.");
    EXPECT_EQ(run.text(21, 8, 26), "Use \x11\xCD \xCD\x10 to make changes.");
    // One press changes the deviation by a tenth, so 30 presses add 3. The average field moves by
    // whole numbers.
    for (int i = 0; i < 30; ++i) run.press(RIGHT);  // 17 -> 20
    EXPECT_EQ(run.text(18, 19, 6), " 20   ");
    run.press(ENTER);
    run.press(ENTER);
    EXPECT_EQ(run.text(12, 3, 1), " ");  // the box has gone
    // Adjusted: 42 in interval 5, 56 in 6, 70 in 8, 84 in 9, 98 in 10: the right half of each.
    EXPECT_EQ(run.text(43, 29, 4), repeated(BLOCK, 2) + repeated(SHADED, 2));  // 40 and 42
    EXPECT_EQ(run.text(43, 34, 4), repeated(BLOCK, 2) + repeated(SHADED, 2));  // 50 and 56
    EXPECT_EQ(run.text(43, 39, 4), repeated(BLOCK, 2) + "  ");                 // 60, none
    // The two halves belong to different students: the left is the one who had 70, the right the
    // one raised from 60 to 70.
    EXPECT_EQ(run.text(43, 44, 4), repeated(BLOCK, 2) + repeated(SHADED, 2));  // 70 and 70
    EXPECT_EQ(run.text(43, 56, 2), repeated(SHADED, 2));                       // 98
    EXPECT_EQ(run.attr(43, 56), SHADE);
    EXPECT_TRUE(
        run.showsRows(36,
                      {"Adjusted Stats", repeated("\xCD", 14), "Average: 70%", " Median: 70%",
                       "     SD: 20", "  Range: 56%", "Failing: 20% (1)", "C.Coeff: N/A"},
                      61));
    EXPECT_EQ(run.attr(36, 61), LIGHT_GREEN);

    // The tables over the Student screen's page.
    run.press(ESC);
    // The third item opens the help screen until there is an adjustment, and the table of adjusted
    // data after that.
    EXPECT_EQ(run.text(26, 24, 29), "3. Look at the adjusted data.");
    run.press(ch('3'));
    EXPECT_NE(run.row(1).find("  Adjusted Test Scores  "), std::string::npos) << run.row(1);
    EXPECT_EQ(run.text(10, 10, 11), "EDIT SCREEN");  // the list of students underneath
    EXPECT_EQ(run.text(2, 3, 70),
              "Press `Prt Sc' to print, Alt-F prints to a file. ESC returns to graph.");
    EXPECT_EQ(run.text(3, 3, 2), "T1");
    EXPECT_EQ(run.text(3, 13, 9), "Max Sc:20");
    EXPECT_EQ(run.text(3, 25, 16), "Per Adj Adj.RawS");
    EXPECT_EQ(run.text(3, 43, 6), "SD: 20");
    EXPECT_EQ(run.text(3, 51, 10), "Average:70");
    // 40% -> 42%, 8.4 of 20; 80% -> 98%, 19.6; no score and excused marked three times.
    EXPECT_EQ(run.text(5, 25, 13), " 40  42   8.4");
    EXPECT_EQ(run.attr(5, 29), 0x2F);  // up: bright white on green
    EXPECT_EQ(run.text(9, 25, 13), " 80  98  19.6");
    EXPECT_EQ(run.text(10, 25, 13), "  *   *     *");
    EXPECT_EQ(run.text(11, 25, 13), "  x   x     x");
    EXPECT_EQ(run.attr(50, 2), 0x6E);
    EXPECT_NE(run.row(50).find("`Adj.RawS' = adjusted raw score."), std::string::npos);
    // Esc closes the table only. The adjustment is kept and its panel is on the graph again.
    run.press(ESC);
    EXPECT_EQ(run.text(36, 61, 14), "Adjusted Stats");
    // Paging to another test would drop the adjustment; this class has one test.
    EXPECT_TRUE(g.recordUnchanged());
}

TEST(ScoreAdjustment, ClassTableAndDowngradedAverages) {
    // Averages 40 and 80: class average 60, SD 20; to SD 10, average 60: 50 and 70.
    Graph g(scores({40, 80, N}), {GraphKind::Class, 0});
    ProgramRunner& run = g.run;
    run.press(ESC);
    run.press(ch('2'));
    for (int i = 0; i < 70; ++i) run.press(LEFT);  // 17 -> 10
    run.press(ENTER);
    for (int i = 0; i < 10; ++i) run.press(LEFT);  // 70 -> 60
    run.press(ENTER);
    run.press(ESC);
    run.press(ch('3'));
    EXPECT_NE(run.row(1).find("  Adjusted Student Averages  "), std::string::npos);
    EXPECT_EQ(run.text(3, 3, 6), "BIO-12");
    EXPECT_EQ(run.text(3, 24, 13), "SAvg Adj.SAvg");
    // The new average is 60 + (40 - 60) * 10 / 20 = 50. A deviation smaller than the original
    // pulls both students towards the middle, so the higher one goes down and is shown on red.
    EXPECT_EQ(run.text(5, 25, 10), " 40     50");
    EXPECT_EQ(run.text(6, 25, 10), " 80     70");
    EXPECT_EQ(run.attr(6, 32), 0x4F);  // down: bright white on red
    EXPECT_EQ(run.text(7, 25, 10), "  *      *");
}

TEST(ScoreAdjustment, RefusedWithoutSpreadAndCancelledWithEsc) {
    // With equal scores the deviation is 0, and stretching the scores to a new one would divide by
    // it.
    Graph g(scores({60, 60}), {GraphKind::Test, 1});
    ProgramRunner& run = g.run;
    run.press(ESC);
    run.press(ch('2'));
    EXPECT_TRUE(run.find("Cannot calculate new values when the"));
    EXPECT_TRUE(run.find("original standard deviation is zero."));
    run.press(ENTER);
    EXPECT_FALSE(run.find("Cannot calculate"));

    Graph other(scores({40, 80}), {GraphKind::Test, 1});
    other.run.press(ESC);
    other.run.press(ch('2'));
    other.run.press(RIGHT);
    other.run.press(ESC);  // SD field: cancelled
    EXPECT_EQ(other.run.text(36, 61, 14), "              ");
    // The press moved the field to 17.1, but Esc drops the change: the remembered deviation, kept
    // in tenths, is still 170.
    EXPECT_EQ(other.run.ctx().adjustmentMemory.sdTenths, 170);
}

// --- Refusals, keys and the lock --------------------------------------------------------------

TEST(GraphRefusals, ShowTheMessageAndReturn) {
    struct Case {
        const char* name;
        GraphItem item;
        std::string line;
    };
    // Student 5 is beyond the two students built, student 2 has no scores at all, and test 2 has
    // none from either student. In each case a message takes the place of the graph, and Enter
    // goes straight back to the edit page.
    const std::vector<Case> cases = {
        {"blank", {GraphKind::Student, 5}, "Cannot graph a blank item."},
        {"no average", {GraphKind::Student, 2}, "Cannot graph a student with no average."},
        {"no test average", {GraphKind::Test, 2}, "maximum score and a test average."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph g(buildClass({{10, 0}, {10, 0}}, {{5, N}, {N, N}}), c.item);
        EXPECT_TRUE(g.run.find(c.line));
        g.run.press(ENTER);
        EXPECT_TRUE(g.run.ended());
        EXPECT_EQ(g.run.rowText(10), "         EDIT SCREEN");
    }
}

TEST(GraphKeys, RequestsGoBackToTheCaller) {
    Graph reports(scores({40, 80}), {GraphKind::Test, 1});
    reports.run.press(alt('R'));
    EXPECT_TRUE(reports.run.ended());
    EXPECT_EQ(reports.exit, GraphExit::Reports);

    bool asked = false;
    Graph period(threeTests(), {GraphKind::Student, 1}, 5);
    // Set while the graph is already open. The period goes from 5, too long for three tests, to 1,
    // so the trend panel must appear without the graph being opened again.
    period.hooks.changeTrendPeriod = [&] {
        asked = true;
        period.run.ctx().setup.trendPeriod = 1;
        return true;
    };
    EXPECT_EQ(period.run.text(40, 65, 14), std::string(14, ' '));
    period.run.press(alt('P'));
    EXPECT_TRUE(asked);
    EXPECT_EQ(period.run.text(40, 65, 14), "Last 1 tests: ");
}

TEST(GraphKeys, LockRefusesAllButTheReadingKeys) {
    Graph g(scores({40, 80}), {GraphKind::Test, 1});
    // Locked directly, without Alt-0, so that only the filtering of keys is tested. Esc is refused
    // although it would open the menu when unlocked, yet Alt-G opens that menu and Alt-E still
    // leaves.
    g.locked = true;
    g.hooks.passwordInForce = [] { return true; };
    ProgramRunner& run = g.run;
    run.press(ESC);  // a plain key: refused
    EXPECT_EQ(run.text(22, 21, 1), " ");
    run.press(alt('R'));
    EXPECT_FALSE(run.ended());
    run.press(alt('G'));  // the menu opens
    EXPECT_EQ(run.text(22, 21, 1), "\xC9");
    run.press(ESC);
    run.press(alt('E'));
    EXPECT_TRUE(run.ended());
}

TEST(GraphKeys, QuitToTheMainMenuAndTheLock) {
    Graph quit(scores({40, 80}), {GraphKind::Class, 0});
    quit.run.press(alt('Q'));
    EXPECT_TRUE(quit.run.find("Exit to the Main Menu."));
    quit.run.press(ENTER);
    EXPECT_TRUE(quit.run.ended());
    EXPECT_EQ(quit.exit, GraphExit::Quit);

    Graph g(scores({40, 80}), {GraphKind::Test, 1});
    int asked = 0;
    g.hooks.passwordInForce = [] { return true; };
    // The first Alt-0 locks without asking for anything. The second asks and is refused, the third
    // asks and succeeds, so three presses make two questions.
    g.hooks.unlock = [&] { return ++asked == 2; };  // a wrong password, then the right one
    ProgramRunner& run = g.run;
    run.press(alt('0'));
    EXPECT_TRUE(g.locked);
    run.press(alt('0'));
    EXPECT_TRUE(g.locked);
    run.press(alt('0'));
    EXPECT_FALSE(g.locked);
    EXPECT_EQ(asked, 2);
}

TEST(GraphKeys, HelpAndClassStatsCoverTheGraphAndGiveItBack) {
    Graph g(threeTests(), {GraphKind::Student, 1}, 2);
    ProgramRunner& run = g.run;
    const std::string graph = run.screenText();
    run.press(F1);
    EXPECT_NE(run.row(1).find("  Graph Help  "), std::string::npos) << run.row(1);
    EXPECT_EQ(run.text(3, 5, 70),
              "Select the item you want  to graph from an edit screen (student, test,");
    EXPECT_EQ(run.text(21, 5, 65),
              "Press Prt Sc to print this help screen. Esc returns to the graph.");
    run.press(ENTER);  // only Esc leaves
    EXPECT_NE(run.row(1).find("Graph Help"), std::string::npos);
    run.press(ESC);
    EXPECT_EQ(run.screenText(), graph);
    run.press(alt('C'));
    EXPECT_TRUE(run.find("[Class Stats]"));
    run.press(ESC);
    EXPECT_EQ(run.screenText(), graph);
}

TEST(GraphKeys, PagingATestGraphDropsTheAdjustment) {
    // Two tests are needed so that there is one to page to. Both fields are accepted with their
    // default values, and after paging the panel is gone and the menu offers help again.
    Graph g(buildClass({{10, 50}, {10, 50}}, {{4, 5}, {8, 9}, {6, 7}}), {GraphKind::Test, 1});
    ProgramRunner& run = g.run;
    run.press(ESC);
    run.press(ch('2'));
    run.press(ENTER);
    run.press(ENTER);
    EXPECT_EQ(run.text(36, 61, 14), "Adjusted Stats");
    run.press(PGUP);
    EXPECT_NE(run.row(1).find("  T2 (50%): Frequency Distribution  "), std::string::npos);
    EXPECT_EQ(run.text(36, 61, 14), std::string(14, ' '));
    run.press(ESC);
    EXPECT_EQ(run.text(26, 24, 29), "3. Look at Graph help screen.");
}

TEST(GraphMonochrome, StudentBarsBrightWhite) {
    Graph g(threeTests(), {GraphKind::Student, 1}, 3, [](ProgramContext& ctx) {
        ctx.monochrome = true;
        ColourTable table;
        table.values = MONOCHROME_COLOURS;
        setColours(ctx, table);
    });
    EXPECT_EQ(g.run.attr(44, 13), 0x0F);
    // Foreground and background are the same here, so the shaded character looks like a solid bar.
    // That keeps the class apart from the student's bright white without any colour.
    EXPECT_EQ(g.run.attr(43, 13), 0x77);
}

}  // namespace
}  // namespace svnx
