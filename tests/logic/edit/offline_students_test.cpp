/*
 * Exercises the operations that move students between a class's online and offline lists, delete
 * students or tests, and carry an offline student to another class by way of the clipboard. One
 * slot table serves both lists: online students start at slot 1 and offline students at MAX_ONLINE
 * + 1, which is 91, and a removal must close the gap within its own list. The helpers build
 * classes with known marks, so each expected average can be worked out by hand. A transfer goes
 * from copyOfflineToClipboard on the source class to transferFromClipboard on the target, with the
 * Clipboard carrying the data between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "logic/edit/offline_students.h"
#include "logic/marks/recalculation.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::N;
using test_support::ScoreRows;
using test_support::X;

// n online students, each with a score of 10 out of 10 on two tests, except student `low`,
// who has 0 on both; offline students with 5 each.
std::unique_ptr<ClassRecord> classOf(int online, int offline, int low = 0) {
    ScoreRows rows(static_cast<std::size_t>(online), std::vector<float>{10, 10});
    // Students are numbered from 1 but rows from 0, so student 5 is row 4. The default 0 stands
    // for nobody and leaves all marks full.
    if (low > 0) rows[static_cast<std::size_t>(low - 1)] = {0, 0};
    ScoreRows off(static_cast<std::size_t>(offline), std::vector<float>{5, 5});
    auto record = buildClass({{10, 40}, {10, 60}}, rows, off);
    record->className = "CHE-3A1";
    // The absence count equals the student's number, so a test can tell whose entry landed in a
    // slot after a shift.
    for (int s = 1; s <= online; ++s) {
        record->students[s].name = "Online " + std::to_string(s);
        record->students[s].absences = static_cast<std::int16_t>(s);
    }
    for (int i = 1; i <= offline; ++i)
        record->students[MAX_ONLINE + i].name = "Offline " + std::to_string(i);
    deriveAllMarks(*record, SetupRecord{});
    // Cleared last, after building and deriving, so that a true flag later can come only from the
    // operation under test.
    record->changesMade = false;
    return record;
}

TEST(OfflineStudents, MovingAStudentOfflineAppendsItAndClosesTheGap) {
    auto record = classOf(20, 2, 5);
    // 19 students at 100% and one at 0% give 1900 / 20 = 95, which shows that the 100 expected
    // further down is an effect of the move.
    ASSERT_EQ(record->tests[1].average, (19 * 100 + 0) / 20);
    ASSERT_TRUE(moveStudentOffline(*record, 5));

    // Slots 6 to 20 move down by one, and entries, raw scores and percentages must shift together.
    // Moving the names alone would give "Online 6" the zeros of student 5, which the raw score of
    // 10 rules out.
    EXPECT_EQ(record->onlineCount, 19);
    EXPECT_EQ(record->offlineCount, 3);
    EXPECT_EQ(record->students[5].name, "Online 6");
    EXPECT_EQ(record->students[5].absences, 6);
    EXPECT_EQ(record->rawScores(5, 1), 10.0f);
    EXPECT_EQ(record->students[19].name, "Online 20");
    // The last online slot is empty again, attendance included.
    EXPECT_EQ(record->students[20].name, "");
    EXPECT_EQ(record->students[20].absences, 0);
    EXPECT_EQ(record->rawScores(20, 1), NO_SCORE);
    EXPECT_EQ(record->percentScores(20, 2), NO_SCORE_PERCENT);
    // The moved student keeps everything as the third offline student.
    EXPECT_EQ(record->students[93].name, "Online 5");
    // Slot 93 is 90 + 3, behind the two students who were offline already.
    EXPECT_EQ(record->students[93].absences, 5);
    EXPECT_EQ(record->students[93].average, 0);
    EXPECT_EQ(record->rawScores(93, 2), 0.0f);
    EXPECT_EQ(record->percentScores(93, 1), 0);
    EXPECT_EQ(record->students[91].name, "Offline 1");
    // The test averages no longer count the student with 0.
    EXPECT_EQ(record->tests[1].average, 100);
    EXPECT_EQ(record->tests[2].average, 100);
    EXPECT_TRUE(record->changesMade);
}

TEST(OfflineStudents, TheThirtyFirstOfflineStudentIsRefusedAndNothingChanges) {
    auto record = classOf(3, MAX_OFFLINE);
    const ClassRecord before = *record;
    EXPECT_FALSE(moveStudentOffline(*record, 2));
    EXPECT_EQ(record->onlineCount, before.onlineCount);
    EXPECT_EQ(record->offlineCount, MAX_OFFLINE);
    EXPECT_EQ(record->students[2].name, "Online 2");
    EXPECT_FALSE(record->changesMade);
}

TEST(OfflineStudents, DeletingAStudentClosesTheGapAndRecountsTheTestAverages) {
    // Student 2 has 0 on both tests, so the average starts at 300 / 4 = 75 and must rise to 100.
    auto record = classOf(4, 0, 2);
    deleteOnlineStudent(*record, 2);
    EXPECT_EQ(record->onlineCount, 3);
    EXPECT_EQ(record->offlineCount, 0);
    EXPECT_EQ(record->students[2].name, "Online 3");
    EXPECT_EQ(record->students[4].name, "");
    EXPECT_EQ(record->tests[1].average, 100);
    // Searches the whole table, offline slots included, because a deleted student must not turn up
    // in the offline list.
    for (const StudentEntry& s : record->students) EXPECT_NE(s.name, "Online 2");
}

TEST(OfflineStudents, DeletingATestMovesTheLaterTestsUpAndKeepsEveryOtherMark) {
    // Ten tests of maximum 10 + t and weight t; every student's raw score on test t is t.
    std::vector<test_support::TestColumn> tests;
    std::vector<float> scores;
    // Weight, maximum and raw score all depend on t, so a column left behind or shifted twice
    // shows up as a wrong number.
    for (int t = 1; t <= 10; ++t) {
        tests.push_back({static_cast<std::int16_t>(10 + t), static_cast<float>(t)});
        scores.push_back(static_cast<float>(t));
    }
    auto record = buildClass(tests, {scores, scores}, {scores});
    deriveAllMarks(*record, SetupRecord{});
    record->tests[4].name = "Four";
    const float weightBefore = record->totalWeight;  // 55
    const std::int32_t marksBefore = record->totalMarks;

    // Test 3 has weight 3 and maximum 13, so the stored totals must fall from 55 to 52 and from
    // 155 to 142 along with the shift of the columns.
    deleteTest(*record, SetupRecord{}, 3);

    EXPECT_EQ(record->testCount, 9);
    EXPECT_EQ(record->tests[3].name, "Four");
    EXPECT_EQ(record->tests[3].maxScore, 14);
    EXPECT_FLOAT_EQ(record->totalWeight, weightBefore - 3.0f);
    EXPECT_EQ(record->totalMarks, marksBefore - 13);
    for (int s : {1, 2, FIRST_OFFLINE_SLOT}) {
        for (int t = 1; t <= 9; ++t) {
            // Maps a position back to the test's number before the deletion: 1 and 2 stay,
            // position 3 now holds test 4 and position 9 holds test 10.
            const int original = t < 3 ? t : t + 1;
            EXPECT_EQ(record->rawScores(s, t), static_cast<float>(original)) << s << " " << t;
            // Integer form of rounding to the nearest percent, halves upwards. For test 4 it is (2
            // * 4 * 100 + 14) / 28 = 814 / 28 = 29, where the exact value is 28.57%.
            const int percent = (2 * original * 100 + (10 + original)) / (2 * (10 + original));
            EXPECT_EQ(record->percentScores(s, t), percent) << s << " " << t;
        }
        // The vacated column must read as unscored in all three score tables, since a 0 would be a
        // real mark.
        EXPECT_EQ(record->rawScores(s, 10), NO_SCORE);
        EXPECT_EQ(record->percentScores(s, 10), NO_SCORE_PERCENT);
        EXPECT_EQ(record->weightedScores(s, 10), -1.0f);
    }
    EXPECT_EQ(record->tests[10].name, "");
    EXPECT_EQ(record->tests[10].maxScore, NO_VALUE);
    EXPECT_EQ(record->tests[10].weight, 0.0f);
    EXPECT_TRUE(record->changesMade);
}

TEST(OfflineStudents, MovingOnlineIsRefusedForEachFullArea) {
    struct Case {
        int online, offline;
        std::vector<std::string> lines;
    };
    // An empty list of lines means that the move is allowed. With 90 online and 29 offline one
    // offline slot is still free, so the advice is to move someone offline first; with 30 offline
    // that way is shut as well, and a student has to be deleted. With 89 online a full offline
    // list is no obstacle.
    const std::vector<Case> cases = {
        {5, 0, {"There are no students offline."}},
        {MAX_ONLINE,
         29,
         {"No space left to move a student online.", "You must first move a student offline."}},
        {MAX_ONLINE,
         MAX_OFFLINE,
         {"No space left to move a student online.", "You must first delete a student."}},
        {89, MAX_OFFLINE, {}},
    };
    for (const Case& c : cases) {
        auto record = buildClass({{10, 0}}, ScoreRows(static_cast<std::size_t>(c.online)),
                                 ScoreRows(static_cast<std::size_t>(c.offline)));
        EXPECT_EQ(moveOnlineRefusal(*record), c.lines) << c.online << " + " << c.offline;
    }
}

TEST(OfflineStudents, MovingOnlineAppendsTheStudentAndClosesTheOfflineGap) {
    auto record = classOf(3, 3);
    // The last argument counts within the offline list, so 2 means slot 92. The test average
    // becomes (300 + 50) / 4 = 87.5, which rounds up to 88; the + 2 in the check below does that
    // rounding.
    moveStudentOnline(*record, SetupRecord{}, 2);
    EXPECT_EQ(record->onlineCount, 4);
    EXPECT_EQ(record->offlineCount, 2);
    EXPECT_EQ(record->students[4].name, "Offline 2");
    EXPECT_EQ(record->rawScores(4, 1), 5.0f);
    EXPECT_EQ(record->students[91].name, "Offline 1");
    EXPECT_EQ(record->students[92].name, "Offline 3");
    EXPECT_EQ(record->students[93].name, "");
    // Three students with 100% and one with 50% on each test.
    EXPECT_EQ(record->tests[1].average, (300 + 50 + 2) / 4);
    EXPECT_TRUE(record->changesMade);
}

// The same call works as a toggle that depends on the clipboard: an empty one takes the student, a
// second call for the student it holds clears it, and a call for a different student is turned
// away.
TEST(Clipboard, AltMInTheOfflineListCopiesClearsOrKeeps) {
    auto record = classOf(2, 2);
    Clipboard clipboard;
    EXPECT_EQ(copyOfflineToClipboard(clipboard, *record, 1), ClipboardCopy::Copied);
    EXPECT_TRUE(clipboard.occupied);
    EXPECT_EQ(clipboard.studentName, "Offline 1");
    EXPECT_EQ(clipboard.fromClass, "CHE-3A1");
    // Maxima and weights travel with the marks because a transfer compares them with the tests of
    // the target class.
    EXPECT_EQ(clipboard.testCount, 2);
    EXPECT_EQ(clipboard.tests[2].maxScore, 10);
    EXPECT_EQ(clipboard.tests[2].weight, 60.0f);
    EXPECT_EQ(clipboard.tests[1].rawScore, 5.0f);
    EXPECT_EQ(clipboard.tests[1].percent, 50);
    EXPECT_EQ(record->offlineCount, 2);  // the student stays offline here
    EXPECT_FALSE(record->changesMade);
    EXPECT_TRUE(clipboardHoldsStudentOf(clipboard, *record));

    EXPECT_EQ(copyOfflineToClipboard(clipboard, *record, 2), ClipboardCopy::AlreadyFull);
    EXPECT_EQ(clipboardCopyText(ClipboardCopy::AlreadyFull, clipboard, "Offline 2"),
              "Clipboard already full (Offline 1)");
    EXPECT_EQ(clipboard.studentName, "Offline 1");

    EXPECT_EQ(copyOfflineToClipboard(clipboard, *record, 1), ClipboardCopy::Cleared);
    EXPECT_FALSE(clipboard.occupied);
    EXPECT_EQ(clipboard.tests[1].rawScore, NO_SCORE);
    EXPECT_FALSE(clipboardHoldsStudentOf(clipboard, *record));
}

// A clipboard holding "Offline 1" of CHE-3A1 (two tests: maximum 10, weights 40 and 60).
Clipboard clipboardFromSource() {
    // The source class is destroyed when this function returns, so the clipboard must hold its own
    // copies of all that a transfer needs.
    auto source = classOf(1, 1);
    source->students[91].category1 = "12B";
    source->students[91].lates = 4;
    Clipboard clipboard;
    copyOfflineToClipboard(clipboard, *source, 1);
    return clipboard;
}

TEST(Clipboard, EveryRefusedTransferLeavesTheClassAsItWas) {
    struct Case {
        const char* what;
        std::function<void(ClassRecord&, Clipboard&)> prepare;
        std::vector<std::string> lines;
        // Whether the clipboard is still occupied afterwards. A name clash in the target class
        // empties it, while the other refusals of an occupied clipboard keep the student for
        // another try.
        bool clipboardKept;
    };
    const std::vector<Case> cases = {
        {"empty",
         [](ClassRecord&, Clipboard& c) { clearClipboard(c); },
         {"Clipboard is empty."},
         false},
        {"same class",
         [](ClassRecord& r, Clipboard&) { r.className = "CHE-3A1"; },
         {"Offline 1 cannot be transferred to same class."},
         true},
        {"offline full",
         [](ClassRecord& r, Clipboard&) { r.offlineCount = MAX_OFFLINE; },
         {"Not enough room in offline area for a transfer."},
         true},
        {"online clash",
         [](ClassRecord& r, Clipboard&) { r.students[2].name = "Offline 1"; },
         {"Student already exists online."},
         false},
        {"offline clash",
         [](ClassRecord& r, Clipboard&) { r.students[91].name = "Offline 1"; },
         {"Student already exists offline."},
         false},
        {"weight of test 2",
         [](ClassRecord& r, Clipboard&) { r.tests[2].weight = 50; },
         {"Cannot transfer Offline 1 from CHE-3A1.",
          "Number/order of tests, maximum scores, or weights do not match."},
         true},
        {"maximum of test 1",
         [](ClassRecord& r, Clipboard&) { r.tests[1].maxScore = 20; },
         {"Cannot transfer Offline 1 from CHE-3A1.",
          "Number/order of tests, maximum scores, or weights do not match."},
         true},
        {"fewer tests",
         [](ClassRecord& r, Clipboard&) { r.testCount = 1; },
         {"Cannot transfer Offline 1 from CHE-3A1.",
          "Number/order of tests, maximum scores, or weights do not match."},
         true},
    };
    for (const Case& c : cases) {
        auto target = classOf(3, 1);
        target->className = "PHY-2B";
        // classOf names this student "Offline 1", like the one on the clipboard. Without the new
        // name the clash check could answer in cases meant for another refusal.
        target->students[91].name = "Kept 1";
        Clipboard clipboard = clipboardFromSource();
        c.prepare(*target, clipboard);
        // Taken after prepare, so that only the effects of the transfer itself are compared.
        const ClassRecord before = *target;
        const TransferOutcome outcome = transferFromClipboard(*target, clipboard);
        EXPECT_FALSE(outcome.transferred) << c.what;
        EXPECT_EQ(outcome.lines, c.lines) << c.what;
        EXPECT_EQ(clipboard.occupied, c.clipboardKept) << c.what;
        EXPECT_EQ(target->offlineCount, before.offlineCount) << c.what;
        for (int slot = 1; slot < STUDENT_SLOTS; ++slot)
            EXPECT_EQ(target->students[slot].name, before.students[slot].name) << c.what;
        EXPECT_TRUE(target->rawScores.data() == before.rawScores.data()) << c.what;
        EXPECT_FALSE(target->changesMade) << c.what;
    }
}

TEST(Clipboard, ATransferIntoAClassWithMoreTestsLeavesTheExtraTestsUnscored) {
    // The first two tests match the clipboard's in order, maximum and weight. The third has weight
    // 0, so the moved student's average is (50 * 40 + 50 * 60) / 100 = 50.
    auto target = buildClass({{10, 40}, {10, 60}, {25, 0}}, {{1, 2, 3}}, {{4, 5, 6}});
    target->className = "PHY-2B";
    deriveAllMarks(*target, SetupRecord{});
    Clipboard clipboard = clipboardFromSource();

    const TransferOutcome outcome = transferFromClipboard(*target, clipboard);
    EXPECT_TRUE(outcome.transferred);
    EXPECT_EQ(outcome.lines, (std::vector<std::string>{"Offline 1 was successfully moved.",
                                                       "Clipboard is now empty."}));
    EXPECT_FALSE(clipboard.occupied);
    EXPECT_EQ(target->offlineCount, 2);
    const int slot = 92;
    EXPECT_EQ(target->students[slot].name, "Offline 1");
    EXPECT_EQ(target->students[slot].category1, "12B");
    EXPECT_EQ(target->students[slot].lates, 4);
    EXPECT_EQ(target->students[slot].average, 50);
    EXPECT_EQ(target->rawScores(slot, 1), 5.0f);
    EXPECT_EQ(target->percentScores(slot, 2), 50);
    EXPECT_EQ(target->rawScores(slot, 3), NO_SCORE);
    EXPECT_EQ(target->percentScores(slot, 3), NO_SCORE_PERCENT);
    EXPECT_EQ(target->weightedScores(slot, 3), -1.0f);
    EXPECT_EQ(target->onlineCount, 1);  // it waits offline to be moved online
    EXPECT_TRUE(target->changesMade);
}

}  // namespace
}  // namespace svnx

namespace svnx {
namespace {

// 90 online and 30 offline students, 90 tests: every move at the ends of the tables.
std::unique_ptr<ClassRecord> fullClass() {
    // Raw scores differ by list, 7 online and 3 offline, so a score read at the edge of the table
    // shows which list its row came from.
    std::vector<test_support::TestColumn> tests(MAX_TESTS, test_support::TestColumn{10, 1});
    ScoreRows online(MAX_ONLINE, std::vector<float>(MAX_TESTS, 7));
    ScoreRows offline(MAX_OFFLINE, std::vector<float>(MAX_TESTS, 3));
    auto record = buildClass(tests, online, offline);
    record->className = "FULL";
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

TEST(OfflineStudents, EveryMoveIsSafeAtTheLimitsOfTheTables) {
    auto record = fullClass();
    EXPECT_FALSE(moveStudentOffline(*record, MAX_ONLINE));
    EXPECT_EQ(moveOnlineRefusal(*record).size(), 2u);

    // No later column exists to move up, so the deletion comes down to clearing column 90, and
    // column 89 must keep its marks.
    deleteTest(*record, SetupRecord{}, MAX_TESTS);
    EXPECT_EQ(record->testCount, MAX_TESTS - 1);
    EXPECT_EQ(record->rawScores(MAX_ONLINE + MAX_OFFLINE, MAX_TESTS), NO_SCORE);
    EXPECT_EQ(record->rawScores(MAX_ONLINE + MAX_OFFLINE, MAX_TESTS - 1), 3.0f);

    // The last online student leaves no gap to close. Slot 90 is then free for the student from
    // slot 120.
    deleteOnlineStudent(*record, MAX_ONLINE);
    EXPECT_EQ(record->onlineCount, MAX_ONLINE - 1);
    EXPECT_EQ(record->students[MAX_ONLINE].name, "");
    moveStudentOnline(*record, SetupRecord{}, MAX_OFFLINE);  // the last offline slot, 120
    EXPECT_EQ(record->onlineCount, MAX_ONLINE);
    EXPECT_EQ(record->students[MAX_ONLINE].name, "Student 120");
    EXPECT_EQ(record->students[MAX_ONLINE + MAX_OFFLINE].name, "");
    EXPECT_EQ(record->offlineCount, MAX_OFFLINE - 1);

    // The last offline slot, 120, takes a transfer from another class with the same tests.
    auto target = fullClass();
    deleteOnlineStudent(*target, 1);
    moveStudentOnline(*target, SetupRecord{}, 1);  // 90 online, 29 offline
    auto other = fullClass();
    // Classes from fullClass share their class name and student names. Without these two new names
    // the transfer would meet the same-class or name-clash refusal.
    other->className = "OTHER";
    other->students[91].name = "Visitor";
    Clipboard clipboard;
    copyOfflineToClipboard(clipboard, *other, 1);
    EXPECT_FALSE(clipboardHoldsStudentOf(clipboard, *target));
    EXPECT_TRUE(transferFromClipboard(*target, clipboard).transferred);
    EXPECT_EQ(target->offlineCount, MAX_OFFLINE);
    EXPECT_EQ(target->students[MAX_ONLINE + MAX_OFFLINE].name, "Visitor");
    EXPECT_EQ(target->rawScores(MAX_ONLINE + MAX_OFFLINE, MAX_TESTS), 3.0f);

    // A class of one student.
    auto one = buildClass({{10, 10}}, {{5}});
    deleteOnlineStudent(*one, 1);
    EXPECT_EQ(one->onlineCount, 0);
    // With no online student left there is nothing to average, so the result is NO_VALUE and not
    // 0, which would read as a real average.
    EXPECT_EQ(one->tests[1].average, NO_VALUE);
}

}  // namespace
}  // namespace svnx
