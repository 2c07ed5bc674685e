/*
 * Checks what clearClassRecord leaves of a filled class under different options, and that
 * ScoreMatrix tables made on demand read the same as tables filled at once. Each clearing test
 * builds its own record with smallClass, because clearing changes the record in place, and then
 * looks for empty markers or kept values. The matrix test stands apart and uses bare ScoreMatrix
 * objects.
 */
#include "logic/classfile/class_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace svnx {
namespace {

// A small class with two online and one offline student, two tests, marks and attendance.
std::unique_ptr<ClassRecord> smallClass() {
    auto r = std::make_unique<ClassRecord>();
    // Clearing first puts the empty markers in the slots that the loops below do not fill.
    clearClassRecord(*r);
    r->schoolName = "Lakeside Secondary";
    r->schoolPhone = "555-0100";
    r->className = "ALG1";
    r->courseDescription = "Algebra 1";
    r->onlineCount = 2;
    r->offlineCount = 1;
    r->testCount = 2;
    r->totalWeight = 100.0f;
    r->totalMarks = 40;
    // Online students take the slots from 1 and offline ones start at FIRST_OFFLINE_SLOT, which
    // matches the counts of two and one above.
    const int slots[] = {1, 2, FIRST_OFFLINE_SLOT};
    const std::int16_t averages[] = {72, 58, 90};
    for (int i = 0; i < 3; ++i) {
        StudentEntry& s = r->students[slots[i]];
        s.name = "Student " + std::to_string(i + 1);
        s.category1 = "HR" + std::to_string(i);
        s.absences = static_cast<std::int16_t>(i + 1);
        s.lates = 2;
        s.average = averages[i];
        r->letterGrades[slots[i]] = "B";
    }
    for (int t = 1; t <= 2; ++t) {
        // The figures agree with the totals above: two weights of 50 make 100, two maximum scores
        // of 20 make 40, and 13 out of 20 is the average of 65 per cent.
        r->tests[t] = TestEntry{"T" + std::to_string(t), "Unit test", "09-14-26", 50.0f, 20, 65};
        for (int s : slots) r->rawScores(s, t) = 13.0f;
    }
    return r;
}

TEST(ClearClassRecord, NewEmptyClassKeepsOnlyTheSchool) {
    auto r = smallClass();
    clearClassRecord(*r, {.forwardAverages = true,
                          .keepAttendance = true});  // forwarding and attendance need the roster
    EXPECT_EQ(r->schoolName, "Lakeside Secondary");
    EXPECT_EQ(r->schoolPhone, "555-0100");
    EXPECT_EQ(r->className, "");
    EXPECT_EQ(r->courseDescription, "");
    EXPECT_EQ(r->onlineCount, 0);
    EXPECT_EQ(r->offlineCount, 0);
    EXPECT_EQ(r->testCount, 0);
    EXPECT_EQ(r->totalWeight, 0.0f);
    EXPECT_EQ(r->totalMarks, 0);
    // Students and tests count from 1, so index 0 is left out of both loops. ASSERT ends the test
    // at the first bad slot instead of reporting a failure for each cell.
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        const StudentEntry& e = r->students[s];
        ASSERT_TRUE(e.name.empty() && e.category1.empty()) << "slot " << s;
        ASSERT_EQ(e.absences + e.unauthorisedAbsences + e.lates, 0) << "slot " << s;
        ASSERT_EQ(e.average, NO_VALUE) << "slot " << s;
        ASSERT_TRUE(r->letterGrades[s].empty()) << "slot " << s;
        for (int t = 1; t < TEST_SLOTS; ++t) {
            ASSERT_EQ(r->rawScores(s, t), NO_SCORE) << s << "," << t;
            ASSERT_EQ(r->percentScores(s, t), NO_SCORE_PERCENT) << s << "," << t;
            ASSERT_EQ(r->weightedScores(s, t), -1.0f) << s << "," << t;
        }
    }
    for (int t = 1; t < TEST_SLOTS; ++t) {
        const TestEntry& e = r->tests[t];
        ASSERT_EQ(e.maxScore, NO_VALUE) << "test " << t;
        ASSERT_EQ(e.average, NO_VALUE) << "test " << t;
        ASSERT_TRUE(e.name.empty() && e.description.empty() && e.date.empty()) << "test " << t;
        ASSERT_EQ(e.weight, 0.0f) << "test " << t;
    }
}

TEST(ClearClassRecord, DuplicatedRosterVariants) {
    struct Case {
        const char* name;
        bool forward, keepAttendance;
        // smallClass gives student 1 one absence, so 1 means attendance was kept and 0 that it was
        // cleared.
        std::int16_t absencesOfStudent1;
        std::int16_t averageOfStudent2;
        std::int16_t testCount;
    };
    const Case cases[] = {
        {"roster only", false, false, 0, NO_VALUE, 0},
        {"roster and attendance", false, true, 1, NO_VALUE, 0},
        {"roster with the averages forwarded", true, false, 0, 58, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = smallClass();
        clearClassRecord(*r, {.keepRoster = true,
                              .forwardAverages = c.forward,
                              .keepAttendance = c.keepAttendance,
                              .today = "26-12-13"});
        EXPECT_EQ(r->onlineCount, 2);
        EXPECT_EQ(r->offlineCount, 1);
        EXPECT_EQ(r->students[2].name, "Student 2");
        EXPECT_EQ(r->students[FIRST_OFFLINE_SLOT].category1, "HR2");
        EXPECT_EQ(r->courseDescription, "Algebra 1");
        EXPECT_EQ(r->className, "");
        EXPECT_EQ(r->students[1].absences, c.absencesOfStudent1);
        EXPECT_EQ(r->students[2].average, c.averageOfStudent2);
        EXPECT_EQ(r->testCount, c.testCount);
        // Slot 2 is checked because slot 1 may hold the forwarded averages.
        EXPECT_EQ(r->tests[2].maxScore, NO_VALUE) << "every old test is gone";
    }
}

TEST(ClearClassRecord, ForwardedAveragesBecomeTheFirstTest) {
    auto r = smallClass();
    clearClassRecord(*r, {.keepRoster = true, .forwardAverages = true, .today = "26-12-13"});
    const TestEntry& t = r->tests[1];
    EXPECT_EQ(t.name, "So.Far");
    // The text holds the old class name, which clearing also empties, so the name has to be read
    // before it is wiped.
    EXPECT_EQ(t.description, "Student averages from ALG1");
    EXPECT_EQ(t.date, "26-12-13");
    EXPECT_EQ(t.maxScore, 100);
    // Counting the offline student's 90 as well would give 220 / 3, about 73.
    EXPECT_EQ(t.average, 65) << "online students only: (72 + 58) / 2";
    // Out of a maximum of 100, an average of 72 carries over unchanged as a raw mark. The offline
    // student gets a mark too, though it stays out of the test average.
    EXPECT_EQ(r->rawScores(1, 1), 72.0f);
    EXPECT_EQ(r->rawScores(FIRST_OFFLINE_SLOT, 1), 90.0f);

    auto empty = smallClass();
    // The students still have averages here, so it is the test count of 0 that stops the
    // forwarding.
    empty->testCount = 0;
    clearClassRecord(*empty, {.keepRoster = true, .forwardAverages = true, .today = "26-12-13"});
    EXPECT_EQ(empty->testCount, 0) << "a class without tests forwards nothing";
    EXPECT_TRUE(empty->tests[1].name.empty());
}

// The score tables are made when first used: whenever that is, they hold what filling them
// cell by cell would have left, slot 0's cells included, and a copy is a copy of its own.
TEST(ScoreMatrix, HoldsTheSameWhenMadeLateAsWhenFilledCellByCell) {
    auto expected = [](float edge, float slots) {
        std::vector<float> cells(STUDENT_SLOTS * TEST_SLOTS);
        // Cells lie test by test: student s of test t is at t * STUDENT_SLOTS + s, and cells with
        // either index 0 get the edge value.
        for (int t = 0; t < TEST_SLOTS; ++t)
            for (int s = 0; s < STUDENT_SLOTS; ++s)
                cells[static_cast<std::size_t>(t * STUDENT_SLOTS + s)] =
                    s == 0 || t == 0 ? edge : slots;
        return cells;
    };
    auto cellsOf = [](const ScoreMatrix<float>& m) {
        return std::vector<float>(m.data().begin(), m.data().end());
    };
    ScoreMatrix<float> fresh;
    EXPECT_EQ(cellsOf(fresh), expected(0.0f, 0.0f));

    ScoreMatrix<float> cleared;  // filled before any cell is made
    cleared.fillSlots(NO_SCORE);
    // The copy has to take over the pending fill value, since there are no cells to copy yet.
    const ScoreMatrix<float> copied = cleared;  // copied before any cell is made
    EXPECT_EQ(cleared(0, 5), 0.0f);
    EXPECT_EQ(cleared(7, 0), 0.0f);
    EXPECT_EQ(cleared(7, 5), NO_SCORE);
    EXPECT_EQ(cellsOf(copied), expected(0.0f, NO_SCORE));

    ScoreMatrix<float> used;  // filled after its cells are made
    // The first cell lies on the edge and must outlive the fill; the second is an ordinary slot
    // and must be overwritten.
    used(0, 3) = 4.5f;
    used(9, 9) = 12.0f;
    used.fillSlots(EXCUSED);
    std::vector<float> wanted = expected(0.0f, EXCUSED);
    wanted[3 * STUDENT_SLOTS] = 4.5f;
    EXPECT_EQ(cellsOf(used), wanted);

    ScoreMatrix<float> copy = used;
    copy(1, 1) = 99.0f;
    EXPECT_EQ(used(1, 1), EXCUSED);
    EXPECT_FALSE(copy == used);
    copy = used;
    EXPECT_TRUE(copy == used);
}

}  // namespace
}  // namespace svnx
