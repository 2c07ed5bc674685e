/*
 * Types text into single cells of a class record and checks the status, the message, the stored
 * value and the marks that depend on it. Most tests build a small class, pass a cell and a string
 * to applyCellEntry, and compare the outcome with a table row. Cells are given as kind, student,
 * test, with 0 for an index the kind does not use. Where an entry changes marks, a copy of the
 * record is run through deriveAllMarks, so the entry's own update must agree with a full
 * recalculation. The remaining tests cover reading scores, prerequisites, column filling, cell
 * texts and date formats.
 */
#include "logic/edit/cell_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/edit/date_entry.h"
#include "logic/marks/marks_calculator.h"
#include "logic/marks/recalculation.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::N;
using test_support::X;

constexpr GradeEntryMode L = GradeEntryMode::Lower;
constexpr GradeEntryMode M = GradeEntryMode::Middle;
constexpr GradeEntryMode U = GradeEntryMode::Upper;

const std::vector<std::string> NO_MESSAGE;

// Takes ownership, brings the derived marks up to date and hands the same record back. Starting
// from consistent marks matters: a refused entry recalculates nothing, yet the comparison with a
// full recalculation must still hold afterwards.
std::unique_ptr<ClassRecord> derived(std::unique_ptr<ClassRecord> record,
                                     const SetupRecord& setup) {
    deriveAllMarks(*record, setup);
    return record;
}

// Reads text without touching a record. The rows fix the order of the rules: exact "x" and any "*"
// come first, a sign is dropped, and letters are looked up as grades. Trailing characters after a
// number refuse the whole entry instead of being cut off.
TEST(RawScoreEntry, TypedTextBecomesAScoreOrIsNotAScore) {
    SetupRecord setup;  // A 80-100, B 65-79, C 50-64, F 0-49
    SetupRecord bFrom70 = setup;
    // Grades are numbered from 1 here, so index 2 is B. Raising its lower bound to 70 puts the
    // midpoint at 74.5, which tests a half percent in Middle mode.
    bFrom70.letterGrades[2] = {"B", 70, 79};
    // Only a marker inside the table: rows carrying it are checked for the kind NotAScore, and
    // their value is not compared.
    constexpr float REFUSED = -99.0f;  // the entry is refused
    struct Case {
        const char* entry;
        // A reference, so the setups must be declared before the table and outlive it. Changing
        // one after this point would also change what the rows see.
        const SetupRecord& setup;
        GradeEntryMode mode;
        std::int16_t max;
        float expected;
    };
    // clang-format off
    const Case cases[] = {
        {"x", setup, M, 10, EXCUSED},
        {"*", setup, M, 10, NO_SCORE},
        {"1*", setup, M, 10, NO_SCORE},       // any "*" means no score
        {"-7", setup, M, 10, 7.0f},
        {"+7", setup, M, 10, 7.0f},
        {"12.25", setup, M, 20, 12.3f},       // one decimal, halves up
        {".5", setup, M, 20, 0.5f},
        {"12.", setup, M, 20, 12.0f},
        {"b", bFrom70, M, 20, 14.9f},         // floor(20 x 74.5 + .001) / 100
        {"B", bFrom70, L, 20, 14.0f},
        {"B", bFrom70, U, 20, 15.8f},
        {"a", setup, M, 10, 9.0f},            // upper-cased, then the grade
        {"X", setup, M, 10, REFUSED},     // not a grade, not "x"
        {"7.5abc", setup, M, 10, REFUSED},
        {"A.", setup, M, 10, REFUSED},    // a point: never a grade
        {"abs", setup, M, 10, REFUSED},
        {"-", setup, M, 10, REFUSED},
        {".", setup, M, 10, REFUSED},
        {"1.2.", setup, M, 10, REFUSED},
        {"17/2", setup, M, 20, REFUSED},
        {"85%", setup, M, 100, REFUSED},
        {"1e2", setup, M, 100, REFUSED},
        {"--7", setup, M, 10, REFUSED},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ScoreReading r = readRawScoreEntry(c.entry, c.setup, c.mode, c.max);
        // Exact float comparison is fine here, because the marker is copied unchanged from the
        // same constant.
        if (c.expected == REFUSED) {
            EXPECT_EQ(r.kind, ScoreReading::Kind::NotAScore) << c.entry;
            continue;
        }
        // ASSERT ends the test on a wrong kind, since the value means nothing unless a score was
        // read.
        ASSERT_EQ(r.kind, ScoreReading::Kind::Score) << c.entry;
        // Compared exactly, so the reader must deliver the very float nearest the rounded tenth:
        // 12.25 becomes floor(122.5 + 0.5) / 10 = 12.3.
        EXPECT_EQ(r.value, c.expected) << c.entry;
    }
    // Empty input has a kind of its own, apart from NotAScore, so that applying it can leave the
    // cell unchanged without a message.
    EXPECT_EQ(readRawScoreEntry("", setup, M, 10).kind, ScoreReading::Kind::Empty);

    SetupRecord xGrade = setup;
    // Replaces the lowest grade, 0-49, by one named X. A capital X then reads as 0 x 10 / 100 = 0
    // in Lower mode and 49 x 10 / 100 = 4.9 in Upper mode. The lower-case x must be recognised
    // before the text is upper-cased, or it would turn into this grade.
    xGrade.letterGrades[4] = {"X", 0, 49};
    EXPECT_EQ(readRawScoreEntry("X", xGrade, L, 10).value, 0.0f);
    EXPECT_EQ(readRawScoreEntry("X", xGrade, U, 10).value, 4.9f) << "X is a grade symbol here";
    EXPECT_EQ(readRawScoreEntry("x", xGrade, U, 10).value, EXCUSED) << "exactly x is excused";
}

// Test 1 has a maximum of 20, so the limit is 9 x 20 = 180: that score is still stored, and one
// tenth more is refused. The cell starts at 15, which is therefore the expected content after a
// refusal, an empty entry or the same score typed again.
TEST(RawScoreEntry, StoresWithinNineTimesTheMaximumAndRecomputes) {
    const SetupRecord setup;
    struct Case {
        const char* entry;
        EntryStatus status;
        std::vector<std::string> message;
        float stored;
    };
    const Case cases[] = {
        {"180", EntryStatus::Stored, NO_MESSAGE, 180.0f},
        {"180.1", EntryStatus::Refused, {"Raw score is too large."}, 15.0f},
        {"15", EntryStatus::Unchanged, NO_MESSAGE, 15.0f},
        {"", EntryStatus::Unchanged, NO_MESSAGE, 15.0f},
        {"x", EntryStatus::Stored, NO_MESSAGE, EXCUSED},
        {"*", EntryStatus::Stored, NO_MESSAGE, NO_SCORE},
        {"abs", EntryStatus::Refused, {std::string(NOT_A_SCORE)}, 15.0f},
    };
    for (const Case& c : cases) {
        // Built anew for each row, because a stored score would otherwise become the starting
        // value of the next row and upset the Unchanged cases.
        auto record = derived(buildClass({{20, 40}, {10, 60}}, {{15, 8}, {10, N}}), setup);
        const EntryResult r =
            applyCellEntry(*record, setup, {CellKind::RawScore, 1, 1}, c.entry, {});
        EXPECT_EQ(r.status, c.status) << c.entry;
        EXPECT_EQ(r.message, c.message) << c.entry;
        EXPECT_EQ(record->rawScores(1, 1), c.stored) << c.entry;
        // The flag must stay false after Unchanged and Refused, so it reports real edits and not
        // mere attempts.
        EXPECT_EQ(record->changesMade, c.status == EntryStatus::Stored) << c.entry;
        // What is left in the record is what the calculator derives from the raw scores.
        auto expected = std::make_unique<ClassRecord>(*record);
        // Recalculates the copy and leaves the edited record alone. Any average, grade or
        // percentage the entry forgot to refresh then differs between the two.
        deriveAllMarks(*expected, setup);
        EXPECT_EQ(record->students[1].average, expected->students[1].average) << c.entry;
        EXPECT_EQ(record->letterGrades[1], expected->letterGrades[1]) << c.entry;
        EXPECT_EQ(record->tests[1].average, expected->tests[1].average) << c.entry;
        EXPECT_EQ(record->percentScores(1, 1), expected->percentScores(1, 1)) << c.entry;
    }
}

// The lower bound comes from the nine-times rule read backwards. Student 1 has 19 on test 1: a
// maximum of 2 would allow 9 x 2 = 18, which is too little, while 3 allows 27. An offline 50
// exceeds 27 and still does not block the change.
TEST(MaxScoreEntry, RefusesZeroAndMaximaBelowAStoredScore) {
    const SetupRecord setup;
    struct Case {
        const char* name;
        const char* entry;
        float offlineScore;
        EntryStatus status;
        std::vector<std::string> message;
        std::int16_t max;
    };
    const Case cases[] = {
        {"zero", "0", N, EntryStatus::Refused, {"Maximum score cannot be zero."}, 10},
        {"an online 19 needs at least 3",
         "2",
         N,
         EntryStatus::Refused,
         {"Maximum score is too small for existing raw scores."},
         10},
        {"3 holds 19 (9 x 3 = 27)", "3", N, EntryStatus::Stored, NO_MESSAGE, 3},
        {"offline scores are not checked", "3", 50, EntryStatus::Stored, NO_MESSAGE, 3},
        {"the same maximum", "010", N, EntryStatus::Unchanged, NO_MESSAGE, 10},
    };
    for (const Case& c : cases) {
        // The third list holds the offline students. The first of them lands in slot 91, after the
        // 90 online slots.
        auto record = derived(
            buildClass({{10, 50}, {20, 50}}, {{19, 10}, {5, 10}}, {{c.offlineScore, 1}}), setup);
        const EntryResult r =
            applyCellEntry(*record, setup, {CellKind::MaxScore, 0, 1}, c.entry, {});
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(record->tests[1].maxScore, c.max) << c.name;
        // The other test has a maximum of 20, so the sum of maxima goes from 30 to 23 when 3 is
        // stored and stays at 30 after a refusal.
        EXPECT_EQ(record->totalMarks, c.max + 20) << c.name;
        auto expected = std::make_unique<ClassRecord>(*record);
        deriveAllMarks(*expected, setup);
        // Two online students and the first offline one: changing a maximum has to refresh offline
        // averages too.
        for (int s : {1, 2, 91})
            EXPECT_EQ(record->students[s].average, expected->students[s].average)
                << c.name << ", student " << s;
        EXPECT_EQ(record->tests[1].average, expected->tests[1].average) << c.name;
    }
}

// The other test weighs 80, so this one may go up to 20. The entry is rounded to a tenth before
// the limit is applied: 20.04 becomes 20.0 and fits, while 20.06 becomes 20.1 and would give
// 100.1.
TEST(WeightEntry, KeepsTheTotalAtOrBelowAHundred) {
    const SetupRecord setup;
    struct Case {
        const char* entry;
        EntryStatus status;
        std::vector<std::string> message;
        float weight;
        float total;
    };
    const Case cases[] = {
        {"25",
         EntryStatus::Refused,
         {"This would give a total weight of 105% --", "Total weight cannot be greater than 100%"},
         10,
         90},
        {"20", EntryStatus::Stored, NO_MESSAGE, 20, 100},
        {"20.04", EntryStatus::Stored, NO_MESSAGE, 20, 100},
        {"20.06",
         EntryStatus::Refused,
         {"This would give a total weight of 100.1% --",
          "Total weight cannot be greater than 100%"},
         10,
         90},
        {"0", EntryStatus::Stored, NO_MESSAGE, 0, 80},  // lowering is never refused
        {"2.35", EntryStatus::Stored, NO_MESSAGE, 2.4f, 82.4f},
        {"10.", EntryStatus::Unchanged, NO_MESSAGE, 10, 90},
    };
    for (const Case& c : cases) {
        auto record = derived(buildClass({{10, 80}, {10, 10}}, {{5, 7}}), setup);
        // The upper figure is 100 less the weight of the other tests, 100 - 80 = 20, and does not
        // depend on the cell's present weight of 10. The two blanks before it belong to the
        // expected text.
        EXPECT_EQ(cellPrompt(*record, setup, {CellKind::Weight, 0, 2}), "Test weight (0 to  20%):");
        const EntryResult r = applyCellEntry(*record, setup, {CellKind::Weight, 0, 2}, c.entry, {});
        EXPECT_EQ(r.status, c.status) << c.entry;
        EXPECT_EQ(r.message, c.message) << c.entry;
        EXPECT_EQ(record->tests[2].weight, c.weight) << c.entry;
        EXPECT_EQ(record->totalWeight, c.total) << c.entry;
        auto expected = std::make_unique<ClassRecord>(*record);
        deriveAllMarks(*expected, setup);
        EXPECT_EQ(record->students[1].average, expected->students[1].average) << c.entry;
    }
}

// A name typed in the slot just after the last item creates that item. The steps share one record,
// so each count builds on the step before.
TEST(NameEntry, NewTestsAndStudentsComeIntoBeingOnTheBlankSlot) {
    const SetupRecord setup;
    auto record = derived(buildClass({{10, 0}}, {{5}, {6}}), setup);

    EntryResult r = applyCellEntry(*record, setup, {CellKind::TestName, 0, 2}, "Lab.1  ", {});
    EXPECT_EQ(r.status, EntryStatus::Stored);
    EXPECT_TRUE(r.created);
    EXPECT_EQ(record->testCount, 2);
    EXPECT_EQ(record->tests[2].name, "Lab.1");
    // A new test starts without a maximum and with weight 0, so it cannot disturb existing
    // averages until those cells are filled in.
    EXPECT_EQ(record->tests[2].maxScore, NO_VALUE);
    EXPECT_EQ(record->tests[2].weight, 0.0f);
    EXPECT_EQ(record->rawScores(1, 2), NO_SCORE);
    EXPECT_EQ(record->weightedScores(2, 2), -1.0f);

    r = applyCellEntry(*record, setup, {CellKind::TestName, 0, 1}, "Quiz", {});
    EXPECT_FALSE(r.created) << "renaming";
    EXPECT_EQ(record->testCount, 2);

    EntryOptions clipboard;
    // With this option set, a name in the blank slot gives the error tone and creates no test, so
    // the count must remain 2.
    clipboard.clipboardFromThisClass = true;
    r = applyCellEntry(*record, setup, {CellKind::TestName, 0, 3}, "T3", clipboard);
    EXPECT_EQ(r.status, EntryStatus::ErrorTone);
    EXPECT_EQ(record->testCount, 2);

    r = applyCellEntry(*record, setup, {CellKind::StudentName, 3, 0}, "Ames, Ann", {});
    EXPECT_TRUE(r.created);
    EXPECT_EQ(record->onlineCount, 3);
    EXPECT_EQ(record->students[3].average, NO_VALUE);
    EXPECT_EQ(record->letterGrades[3], "*");
    EXPECT_EQ(record->rawScores(3, 1), NO_SCORE);
    // The two existing scores give (5 + 6) / 20 = 55%. Counting the new student as zero would pull
    // this down to 37%.
    EXPECT_EQ(record->tests[1].average, 55) << "a student without scores changes no average";
}

// Names are compared across online and offline students and with regard to case, and a student's
// own present name does not count as a duplicate.
TEST(NameEntry, RefusesANameAnotherStudentHasAndWarnsBeforeTheLastSlot) {
    const SetupRecord setup;
    // One below the 90 online slots, with 30 offline students, so the next new online student is
    // the one that needs confirmation.
    test_support::ScoreRows online(89, std::vector<float>{}), offline(30, std::vector<float>{});
    auto record = buildClass({}, online, offline);  // "Student 1".., "Student 91"..
    struct Case {
        const char* name;
        int slot;
        EntryStatus status;
        std::vector<std::string> message;
    };
    const Case cases[] = {
        {"Student 2", 1, EntryStatus::Refused, {"This name already exists."}},
        {"Student 95",
         1,
         EntryStatus::Refused,
         {"This name already exists.", "(The other student is offline.)"}},
        {"Student 1", 1, EntryStatus::Unchanged, NO_MESSAGE},
        {"student 2", 1, EntryStatus::Stored, NO_MESSAGE},
        {"New, Nell",
         90,
         EntryStatus::Confirm,
         {"Entering this student will completely fill online",
          "and offline space, with no room to move students",
          "back and forth without first deleting someone.",
          "Press Esc to cancel or Enter to proceed."}},
    };
    // One record serves the whole table, so the row order matters: "student 2" renames slot 1, and
    // the Unchanged row for "Student 1" has to come before it.
    for (const Case& c : cases) {
        const EntryResult r =
            applyCellEntry(*record, setup, {CellKind::StudentName, c.slot, 0}, c.name, {});
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
    // A Confirm result must leave the class as it was; the student is added only when the same
    // entry is repeated with fillConfirmed set.
    EXPECT_EQ(record->onlineCount, 89);
    EntryOptions confirmed;
    confirmed.fillConfirmed = true;
    EXPECT_EQ(applyCellEntry(*record, setup, {CellKind::StudentName, 90, 0}, "New, Nell", confirmed)
                  .status,
              EntryStatus::Stored);
    EXPECT_EQ(record->onlineCount, 90);
}

// A cell can be edited when nullopt comes back; otherwise the text names what must be filled in
// first. Names themselves need nothing, which is how new items get started.
TEST(CellEntry, EachCellNeedsItsItemsFirst) {
    auto record = buildClass({{10, 0}, {NO_VALUE, 0}}, {{5, N}});
    record->tests[3].maxScore = 10;  // beyond the tests: no name
    // Blanks the name so that slot 2 counts as having no student, whatever the builder put there.
    record->students[2].name = "";
    struct Case {
        CellKind kind;
        int student, test;
        std::optional<std::string_view> missing;
    };
    // The full list of requirements comes back whichever item is missing, so three different gaps
    // below share this text.
    const std::string_view score = "Test name, Maximum score, Student name";
    const Case cases[] = {
        {CellKind::RawScore, 1, 1, std::nullopt},
        {CellKind::RawScore, 1, 2, score},  // no maximum
        {CellKind::RawScore, 2, 1, score},  // no student
        {CellKind::RawScore, 1, 3, score},  // no test name
        {CellKind::Weight, 1, 2, "Test name, Maximum score"},
        {CellKind::Weight, 1, 1, std::nullopt},
        {CellKind::MaxScore, 1, 3, "Test name"},
        {CellKind::TestDate, 1, 3, "Test name"},
        {CellKind::TestDescription, 1, 3, "Test name"},
        {CellKind::MaxScore, 1, 2, std::nullopt},
        {CellKind::Category1, 2, 1, "Student name."},
        {CellKind::Category2, 1, 1, std::nullopt},
        {CellKind::TestName, 2, 3, std::nullopt},
        {CellKind::StudentName, 2, 3, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(missingBeforeEditing(*record, {c.kind, c.student, c.test}), c.missing)
            << static_cast<int>(c.kind) << " student " << c.student << " test " << c.test;
}

// Only trailing blanks are cut: " 4471" keeps its leading one. Text made of blanks alone shrinks
// to nothing and counts as no entry, so the date typed before stays.
TEST(CellEntry, TextCellsKeepWhatWasTypedWithoutTrailingBlanks) {
    const SetupRecord setup;
    auto record = buildClass({{10, 0}}, {{5}});
    EXPECT_EQ(applyCellEntry(*record, setup, {CellKind::TestDate, 1, 1}, "Mar 14  ", {}).status,
              EntryStatus::Stored);
    EXPECT_EQ(record->tests[1].date, "Mar 14");
    EXPECT_EQ(applyCellEntry(*record, setup, {CellKind::TestDate, 1, 1}, "   ", {}).status,
              EntryStatus::Unchanged)
        << "a cell is never blanked";
    EXPECT_EQ(applyCellEntry(*record, setup, {CellKind::Category2, 1, 1}, " 4471", {}).status,
              EntryStatus::Stored);
    EXPECT_EQ(record->students[1].category2, " 4471");
    EXPECT_EQ(
        applyCellEntry(*record, setup, {CellKind::TestDescription, 1, 1}, "Unit test", {}).status,
        EntryStatus::Stored);
    EXPECT_EQ(record->tests[1].description, "Unit test");
}

// The arguments are test, then student, and the result is the number of cells filled. Excused
// marks and existing scores are left alone.
TEST(CellEntry, FillGivesEveryStudentWithoutAScoreTheScoreUnderTheCursor) {
    const SetupRecord setup;
    auto record = derived(buildClass({{20, 0}}, {{14}, {N}, {X}, {9}, {N}}), setup);
    // The two calls that must do nothing come first; had either one filled cells, the count of 2
    // from the third call would be wrong.
    EXPECT_EQ(fillRawScoreColumn(*record, setup, 1, 3), 0) << "from an excused mark";
    EXPECT_EQ(fillRawScoreColumn(*record, setup, 1, 2), 0) << "from no score";
    EXPECT_EQ(fillRawScoreColumn(*record, setup, 1, 1), 2);
    const std::vector<float> scores = {14, 14, X, 9, 14};
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(record->rawScores(s, 1), scores[s - 1]) << s;
    auto expected = std::make_unique<ClassRecord>(*record);
    deriveAllMarks(*expected, setup);
    EXPECT_EQ(record->tests[1].average, expected->tests[1].average);
    // Student 5 had no score and now has 14 of 20, so the average must appear as 70 without a
    // separate recalculation.
    EXPECT_EQ(record->students[5].average, 70);
    EXPECT_TRUE(record->changesMade);
    EXPECT_EQ(fillRawScoreColumn(*record, setup, 1, 1), 0) << "nothing left to fill";
}

TEST(CellEntry, ScoreTextsFitTheirCells) {
    // Test 3's maximum of 999 makes 9 x 999 = 8991 the largest score that can be entered for it,
    // which just fills four places. 1234.5 does not fit and loses its decimal, with the half
    // rounded up. The percentage 12.5 / 20 = 62.5 also rounds up, to 63.
    auto record =
        buildClass({{20, 0}, {NO_VALUE, 0}, {999, 0}}, {{12.5f, 7, 8991}, {X, N, 1234.5f}});
    const SetupRecord setup;
    deriveAllMarks(*record, setup);
    EXPECT_EQ(rawScoreText(*record, 1, 1), "12.5");
    EXPECT_EQ(percentText(*record, 1, 1), "63");
    EXPECT_EQ(rawScoreText(*record, 1, 2), "*") << "a test without a maximum";
    EXPECT_EQ(percentText(*record, 1, 2), "*");
    EXPECT_EQ(rawScoreText(*record, 2, 1), "x");
    EXPECT_EQ(percentText(*record, 2, 1), "x");
    EXPECT_EQ(rawScoreText(*record, 1, 3), "8991");
    EXPECT_EQ(rawScoreText(*record, 2, 3), "1235") << "too long for 4 places";
}

// Starts at the first format and steps once per row, so the table also fixes the order. Format 4
// is passed over, and the step after 5 returns to 0.
TEST(DateEntry, TodayInEachFormatTabStepsThrough) {
    const std::vector<std::pair<int, std::string>> formats = {
        {0, "Mar 14"}, {1, "95-03-14"}, {2, "03-14-95"}, {3, "14-03-95"}, {5, "2449791"}};
    int format = FIRST_DATE_FORMAT;
    for (const auto& [expectedFormat, text] : formats) {
        EXPECT_EQ(format, expectedFormat);
        EXPECT_EQ(dateEntryText(format, 1995, 3, 14), text);
        format = nextDateFormat(format);
    }
    EXPECT_EQ(format, 0);
    EXPECT_EQ(dateEntryText(0, 2026, 1, 2), "Jan 2");
    // Format 5 is a running day count: 14 March 1995 to 29 February 2000 is 1813 days, and 2449791
    // + 1813 = 2451604.
    EXPECT_EQ(dateEntryText(5, 2000, 2, 29), "2451604") << "January and February count back";
}

}  // namespace
}  // namespace svnx
