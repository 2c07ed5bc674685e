/*
 * Checks the reordering of students by each sort item, the texts of the picker that offers those
 * items, and the group counts shown beside a sorted list. classOf() fills a record from short
 * student rows, arrangeStudents() reorders it in place and returns the sort keys, and namesOf()
 * reads the new order back. Students, tests and keys are counted from 1, so entry 0 of a returned
 * list is a placeholder. Expected orders include the places of tied students, which makes them
 * depend on the sorting method and not just on the keys.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "logic/edit/arrange.h"
#include "logic/marks/recalculation.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::N;
using test_support::ScoreRows;
using test_support::X;

struct Student {
    std::string name;
    std::int16_t average;
    std::string category1;
    std::int16_t absences, unauthorised, lates;
    std::vector<float> scores;  // three tests of maximum 10
};

// Scores go in through buildClass; the remaining values are then written straight into the
// entries, so the averages are whatever the case states and need not match the scores. Row i
// becomes student i + 1.
std::unique_ptr<ClassRecord> classOf(const std::vector<Student>& students) {
    ScoreRows rows;
    for (const Student& s : students) rows.push_back(s.scores);
    auto record = buildClass({{10, 0}, {10, 0}, {10, 0}}, rows);
    for (std::size_t i = 0; i < students.size(); ++i) {
        StudentEntry& e = record->students[static_cast<int>(i) + 1];
        e.name = students[i].name;
        e.average = students[i].average;
        e.category1 = students[i].category1;
        e.absences = students[i].absences;
        e.unauthorisedAbsences = students[i].unauthorised;
        e.lates = students[i].lates;
    }
    return record;
}

std::vector<std::string> namesOf(const ClassRecord& record) {
    std::vector<std::string> names;
    for (int s = 1; s <= record.onlineCount; ++s) names.push_back(record.students[s].name);
    return names;
}

// The current test is 1 and the trend period 3, followed by the two category titles. TestResults
// therefore sorts on test 1, and Trend is not available with these settings.
const ArrangeSettings SETTINGS{1, 3, "Homeroom", "Student No."};
// Suits items that draw no numbers. For a random order, a constant 0.0 would give number 1 every
// time, and a second student would never get a new one.
const UnitRandom NO_RANDOM = [] { return 0.0; };

TEST(Arrange, EveryKeySortsInItsOrderWithTiesWhereTheGapsPutThem) {
    // Five students; several tie, and where they end up is the gap sequence's doing.
    const std::vector<Student> students = {
        {"Eve, Al", 70, "12B", 2, 0, 1, {5, N, 7}},  {"Bo, Zed", 80, "", 0, 3, 0, {X, X, 1}},
        {"ames, Cy", -1, "12A", 4, 1, 0, {0, N, N}}, {"Bo, Amy", 70, "12B", 2, 0, 5, {N, 4, 3}},
        {"Cole, Di", 95, "12", 1, 2, 2, {10, 9, 8}},
    };
    struct Case {
        ArrangeItem item;
        std::vector<std::string> order;
    };
    // The tie orders rule out swapping in a stable sort. Eve stands before Bo Amy at the start and
    // both have "12B", yet Bo Amy is expected first under Category1, while under Average the same
    // two keep their order. The three attendance counts sort from high to low.
    const std::vector<Case> cases = {
        // Character codes: upper case before lower case, a prefix first.
        {ArrangeItem::Name, {"Bo, Amy", "Bo, Zed", "Cole, Di", "Eve, Al", "ames, Cy"}},
        // Descending, no average (-1) last; Eve and Bo Amy tie at 70 in their first order.
        {ArrangeItem::Average, {"Cole, Di", "Bo, Zed", "Eve, Al", "Bo, Amy", "ames, Cy"}},
        // An empty category first, "12" before "12A"; the two "12B" change places.
        {ArrangeItem::Category1, {"Bo, Zed", "Cole, Di", "ames, Cy", "Bo, Amy", "Eve, Al"}},
        {ArrangeItem::Absences, {"ames, Cy", "Bo, Amy", "Eve, Al", "Cole, Di", "Bo, Zed"}},
        {ArrangeItem::Unauthorised, {"Bo, Zed", "Cole, Di", "ames, Cy", "Bo, Amy", "Eve, Al"}},
        {ArrangeItem::Lates, {"Bo, Amy", "Cole, Di", "Eve, Al", "Bo, Zed", "ames, Cy"}},
        // No scores and excused over all three tests: 1, 2, 2, 1, 0.
        {ArrangeItem::TotalNoScores, {"ames, Cy", "Bo, Zed", "Eve, Al", "Bo, Amy", "Cole, Di"}},
        // No scores alone: 1, 0, 2, 1, 0.
        {ArrangeItem::NoScoresWithoutExcused,
         {"ames, Cy", "Bo, Amy", "Eve, Al", "Bo, Zed", "Cole, Di"}},
        // Raw scores on test 1: 5, excused, 0, no score, 10: no score after 0, excused last.
        {ArrangeItem::TestResults, {"Cole, Di", "Eve, Al", "ames, Cy", "Bo, Amy", "Bo, Zed"}},
        // The text after the first ", ".
        {ArrangeItem::FirstName, {"Al", "Amy", "Cy", "Di", "Zed"}},
        {ArrangeItem::Invert, {"Cole, Di", "Bo, Amy", "ames, Cy", "Bo, Zed", "Eve, Al"}},
    };
    for (const Case& c : cases) {
        // Each item needs a fresh record, because the order left by the previous item would change
        // where ties end up.
        auto record = classOf(students);
        arrangeStudents(*record, c.item, SETTINGS, NO_RANDOM);
        std::vector<std::string> order = namesOf(*record);
        // Reduces "Eve, Al" to "Al": the separator is found at 3, and 3 + 2 skips the comma and
        // the blank. It relies on all five names having a separator.
        if (c.item == ArrangeItem::FirstName)
            for (std::string& n : order) n = n.substr(n.find(", ") + 2);
        EXPECT_EQ(order, c.order) << "item " << static_cast<int>(c.item);
    }
}

TEST(Arrange, EqualAveragesKeepTheOrderTheShellSortGives) {
    auto record = classOf({{"First", 70, "", 0, 0, 0, {}},
                           {"Second", 80, "", 0, 0, 0, {}},
                           {"Third", 70, "", 0, 0, 0, {}}});
    arrangeStudents(*record, ArrangeItem::Average, SETTINGS, NO_RANDOM);
    EXPECT_EQ(namesOf(*record), (std::vector<std::string>{"Second", "First", "Third"}));
}

TEST(Arrange, AStudentTakesAllOfHisDataAlong) {
    auto record = classOf({{"Low", 40, "9C", 1, 2, 3, {4, N, X}}, {"High", 90, "", 0, 0, 0, {9}}});
    // Letter grades and percentages lie in arrays of the record, outside the student entry, so
    // moving the entry alone would leave them with the wrong student. Low goes from place 1 to
    // place 2, and his values must be found there.
    record->letterGrades[1] = "D";
    record->percentScores(1, 1) = 40;
    arrangeStudents(*record, ArrangeItem::Average, SETTINGS, NO_RANDOM);
    const StudentEntry& low = record->students[2];
    EXPECT_EQ(low.name, "Low");
    EXPECT_EQ(low.category1, "9C");
    EXPECT_EQ(low.lates, 3);
    EXPECT_EQ(record->letterGrades[2], "D");
    EXPECT_EQ(record->rawScores(2, 1), 4.0f);
    EXPECT_EQ(record->rawScores(2, 3), X);
    EXPECT_EQ(record->percentScores(2, 1), 40);
    // Arranging does not mark the class as changed.
    EXPECT_FALSE(record->changesMade);
}

// Places 1 and 5 and places 2 and 4 are exchanged, and the middle one stays.
TEST(Arrange, InvertingFiveExchangesTheEndsAndTwiceRestores) {
    std::vector<Student> five;
    for (char c : std::string("ABCDE")) five.push_back({std::string(1, c), 0, "", 0, 0, 0, {}});
    auto record = classOf(five);
    arrangeStudents(*record, ArrangeItem::Invert, SETTINGS, NO_RANDOM);
    EXPECT_EQ(namesOf(*record), (std::vector<std::string>{"E", "D", "C", "B", "A"}));
    arrangeStudents(*record, ArrangeItem::Invert, SETTINGS, NO_RANDOM);
    EXPECT_EQ(namesOf(*record), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST(Arrange, RandomOrderDrawsUntilANewNumberComes) {
    // Draws: student 1 gets INT(.5 * 3) + 1 = 2; student 2 draws 2 again, then 1; student 3
    // draws 1 and 2 again, then 3. Sorted by the numbers descending: 3, 1, 2.
    const std::vector<double> draws = {0.5, 0.5, 0.1, 0.2, 0.4, 0.9};
    std::size_t next = 0;
    // at() throws when more numbers are drawn than listed, and the check on `next` below catches
    // fewer, so together they fix the number of draws at six.
    const UnitRandom random = [&] { return draws.at(next++); };
    auto record = classOf(
        {{"One", 0, "", 0, 0, 0, {}}, {"Two", 0, "", 0, 0, 0, {}}, {"Three", 0, "", 0, 0, 0, {}}});
    const std::vector<int> keys = arrangeStudents(*record, ArrangeItem::Random, SETTINGS, random);
    EXPECT_EQ(next, draws.size());
    EXPECT_EQ(namesOf(*record), (std::vector<std::string>{"Three", "One", "Two"}));
    // The keys come back in the new order: Three drew 3, One drew 2 and Two drew 1.
    EXPECT_EQ(keys, (std::vector<int>{0, 3, 2, 1}));
}

TEST(Arrange, TrendSortsByTheChangeOverThePeriod) {
    // Three tests of maximum 10, total marks: cumulative averages after tests 1 and 3.
    auto record = buildClass({{10, 0}, {10, 0}, {10, 0}}, {{5, 5, 5}, {2, 6, 10}, {10, 6, 2}});
    record->students[1].name = "Flat";
    record->students[2].name = "Up";
    record->students[3].name = "Down";
    deriveAllMarks(*record, SetupRecord{});
    // Test 3 with a period of 2 is compared with test 3 - 2 = 1. Flat stays at 50%, giving 0, and
    // Down falls from 100% to 18 of 30, or 60%, giving -40.
    const ArrangeSettings settings{3, 2, "", ""};
    const std::vector<int> keys = arrangeStudents(*record, ArrangeItem::Trend, settings, NO_RANDOM);
    EXPECT_EQ(namesOf(*record), (std::vector<std::string>{"Up", "Flat", "Down"}));
    // Up: 20% after test 1, 60% after three (18 of 30): +40; Down the other way.
    EXPECT_EQ(keys, (std::vector<int>{0, 40, 0, -40}));
}

TEST(Arrange, PickerItemsThatCannotBeUsed) {
    auto record = classOf({{"Kim", 0, "", 0, 0, 0, {}}, {"Lee, Ann", 0, "", 0, 0, 0, {}}});
    record->tests[1].name = "Quiz";
    record->tests[2].name = "";
    record->tests[3].name = "Lab";
    struct Case {
        int currentTest, period;
        std::string results, trend;
    };
    // With test 3 and period 2 the trend runs from test 1, Quiz, to test 3, Lab. Period 3 would
    // start at test 0, which does not exist. In the last case the period fits, but test 2 has no
    // name, and that disables both items.
    const std::vector<Case> cases = {
        {1, 3, "Results of Quiz", "<Trend N/A>"},
        {3, 3, "Results of Lab", "<Trend N/A>"},  // the test number must exceed the period
        {3, 2, "Results of Lab", std::string("Trend: Quiz \x1A Lab")},
        {2, 1, "<Test Results N/A>", "<Trend N/A>"},  // a test without a name
    };
    for (const Case& c : cases) {
        const auto texts = arrangePickerTexts(*record, {c.currentTest, c.period, "HRm", "SN"});
        EXPECT_EQ(texts[10], c.results);
        EXPECT_EQ(texts[12], c.trend);
        EXPECT_EQ(texts[13], "<First Name N/A>");  // Kim has no ", "
        EXPECT_EQ(texts[3], "HRm");
        // Availability is decided from the text alone, so the wording of the N/A texts matters to
        // the code as well as to the reader. One student without a separator is enough to disable
        // the item for the class.
        EXPECT_FALSE(arrangeItemAvailable(texts[13]));
    }
    record->students[1].name = "Kim, Jo";
    EXPECT_EQ(arrangePickerTexts(*record, SETTINGS)[13], "First Name");
}

TEST(Arrange, GroupCountsStandOnTheTopLineOfEachRun) {
    // Entry 0 is the unused place. A run ends when the value changes, so the two groups of "A"
    // count 2 and 3 separately instead of adding up to 5; the remaining lines of a run get 0.
    EXPECT_EQ(groupCounts({"", "A", "A", "B", "A", "A", "A"}),
              (std::vector<int>{0, 2, 0, 1, 3, 0, 0}));
    EXPECT_EQ(groupCounts({"", "C"}), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace svnx
