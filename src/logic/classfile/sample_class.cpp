/*
 * Builds a complete class record from fixed tables of tests and students, with no random source,
 * so repeated runs give the same raw scores. buildSampleClass blanks the score tables, fills in
 * the tests, then the students with their raw scores, and finally has the marks calculator derive
 * the rest. A raw score comes from the student's ability, the test's difficulty and a hashed
 * variation, unless that student and test are listed as missing or excused. sampleClassFile
 * encodes the finished record as bytes.
 */
#include "logic/classfile/sample_class.h"

#include <array>
#include <cmath>
#include <string_view>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/setup_record.h"
#include "logic/marks/marks_calculator.h"
#include "logic/marks/recalculation.h"

namespace svnx {

namespace {

struct SampleTest {
    std::string_view name;
    std::string_view description;
    std::string_view date;
    std::int16_t maxScore;
    float weight;
    float difficulty;  // added to every student's ability on this test
};

// The row order fixes the test numbers, counted from 1. The lists of missing and excused marks and
// the variation go by that number, so moving a row changes which marks they affect. The weights
// add up to 100.
constexpr std::array<SampleTest, 12> TESTS = {{
    {"Lab1", "Lab: Density of common materials", "Sep 12", 20, 5.0f, 0.06f},
    {"Quiz1", "Quiz: Measurement and significant figures", "Sep 19", 10, 5.0f, -0.02f},
    {"Lab2", "Lab: Separating a mixture", "Sep 26", 25, 5.0f, 0.04f},
    {"Unit1", "Unit test: Matter and measurement", "Oct 3", 50, 12.0f, -0.05f},
    {"Quiz2", "Quiz: Atomic structure", "Oct 10", 15, 5.0f, 0.0f},
    {"Poster", "Assignment: Periodic trends poster", "Oct 17", 30, 8.0f, 0.08f},
    {"Lab3", "Lab: Flame tests of metal ions", "Oct 24", 20, 5.0f, 0.03f},
    {"Unit2", "Unit test: Atoms and the periodic table", "Oct 31", 60, 15.0f, -0.08f},
    {"Quiz3", "Quiz: Naming ionic compounds", "Nov 7", 20, 5.0f, -0.04f},
    {"Lab4", "Lab: Types of chemical reactions", "Nov 14", 25, 7.5f, 0.02f},
    {"Proj", "Project: Chemistry in everyday life", "Nov 21", 40, 10.0f, 0.05f},
    {"Midtrm", "Midterm examination", "Dec 5", 100, 17.5f, -0.06f},
}};

struct SampleStudent {
    std::string_view name;
    std::string_view homeroom;
    std::string_view studentNumber;
    float ability;  // the usual fraction of a test's marks
    std::int16_t absences, unauthorised, lates;
};

// Online students in slots 1..25, then one student who has moved to another class (offline).
constexpr std::array<SampleStudent, 26> STUDENTS = {{
    {"Abernethy, Claire", "214", "26041187", 0.84f, 1, 0, 0},
    {"Bautista, Marco", "214", "26040932", 0.71f, 3, 1, 2},
    {"Chen, Wei", "216", "26041356", 0.93f, 0, 0, 0},
    {"Delacroix, Amelie", "214", "26040518", 0.77f, 2, 0, 1},
    {"Dunmore, Kyle", "218", "26041402", 0.55f, 6, 2, 4},
    {"Eriksen, Ingrid", "216", "26040770", 0.88f, 0, 0, 1},
    {"Fairweather, Owen", "218", "26041023", 0.62f, 4, 1, 3},
    {"Gallagher, Siobhan", "214", "26040611", 0.79f, 1, 0, 0},
    {"Haddad, Yasmin", "216", "26041288", 0.90f, 0, 0, 0},
    {"Ivanova, Daria", "218", "26040845", 0.74f, 2, 0, 0},
    {"Jackson, Tyrone", "214", "26041139", 0.66f, 5, 1, 2},
    {"Kowalski, Piotr", "216", "26040597", 0.81f, 1, 0, 1},
    {"Lambert, Chloe", "218", "26041470", 0.58f, 3, 0, 5},
    {"MacLeod, Fiona", "214", "26040706", 0.86f, 0, 0, 0},
    {"Nakamura, Kenji", "216", "26041061", 0.95f, 0, 0, 0},
    {"Okafor, Chinedu", "218", "26040883", 0.73f, 2, 1, 1},
    {"Patel, Anika", "214", "26041315", 0.89f, 1, 0, 0},
    {"Quinn, Liam", "216", "26040654", 0.48f, 8, 3, 6},
    {"Rasmussen, Freya", "218", "26041194", 0.82f, 1, 0, 0},
    {"Santos, Gabriel", "214", "26040927", 0.69f, 3, 0, 2},
    {"Thibodeau, Marc", "216", "26041243", 0.63f, 4, 2, 1},
    {"Underwood, Grace", "218", "26040562", 0.91f, 0, 0, 0},
    {"Vasquez, Elena", "214", "26041378", 0.76f, 2, 0, 1},
    {"Whitfield, Noah", "216", "26040819", 0.68f, 3, 1, 3},
    {"Zielinski, Hanna", "218", "26041106", 0.85f, 1, 0, 0},
    {"Morrison, Ethan", "214", "26040688", 0.72f, 2, 0, 1},
}};
// Splits STUDENTS by position: the rows after this many go to the offline slots. A new online
// student must stand before them, and this number must rise with it.
constexpr int ONLINE_STUDENTS = 25;

// Marks the teacher has not entered yet or has excused: {student index, test index}.
struct Mark {
    // Both count from 1, like the loops that look them up: {4, 3} is the fourth student on Lab2,
    // not the fifth on Unit1.
    int student, test;
};
constexpr std::array<Mark, 5> MISSING = {{{4, 3}, {17, 7}, {10, 10}, {20, 11}, {25, 11}}};
constexpr std::array<Mark, 4> EXCUSED_MARKS = {{{1, 4}, {12, 8}, {17, 1}, {24, 9}}};

// A fixed, spread-out variation per mark, so that the class looks like real marking.
float variation(int student, int test) {
    // The product is unsigned, so its overflow wraps around instead of being undefined.
    const std::uint32_t h =
        static_cast<std::uint32_t>(student * 7919 + test * 104729) * 2654435761u;
    // The upper half of the hash is reduced to 0..2000, scaled to 0..0.2 and centred on zero: 1500
    // gives 0.15 - 0.1 = +0.05.
    return static_cast<float>((h >> 16) % 2001) / 10000.0f - 0.1f;  // -0.10 .. +0.10
}

// Raw scores are entered to the half mark.
float rawScoreFor(float fraction, std::int16_t maxScore) {
    // The sum passed in can exceed 1, for example 0.95 + 0.08 + 0.10 = 1.13, which would give a
    // score above the test's maximum.
    const float clamped = std::fmin(1.0f, std::fmax(0.0f, fraction));
    // Doubling before rounding makes the half mark the unit: 0.873 of 25 is 21.825, doubled 43.65,
    // rounded 44, halved 22.
    return std::floor(clamped * static_cast<float>(maxScore) * 2.0f + 0.5f) / 2.0f;
}

template <std::size_t N>
bool listed(const std::array<Mark, N>& marks, int student, int test) {
    for (const Mark& m : marks)
        if (m.student == student && m.test == test) return true;
    return false;
}

}  // namespace

std::unique_ptr<ClassRecord> buildSampleClass() {
    auto record = std::make_unique<ClassRecord>();
    ClassRecord& r = *record;
    // Slots without a student or test are blanked too, so the loops below need to write only the
    // marks that exist. Slot 0 is left out because tests and students count from 1.
    for (int t = 1; t < TEST_SLOTS; ++t)
        for (int s = 1; s < STUDENT_SLOTS; ++s) {
            r.rawScores(s, t) = NO_SCORE;
            r.percentScores(s, t) = NO_SCORE_PERCENT;
            r.weightedScores(s, t) = -1.0f;
        }

    r.schoolName = "Lakeview Secondary School";
    r.schoolPhone = "(555) 014-2270";
    r.className = SAMPLE_CLASS_NAME;
    r.courseDescription = "Chemistry 11, Semester 1, Period 3, Room 214";

    r.testCount = static_cast<std::int16_t>(TESTS.size());
    for (int t = 1; t <= r.testCount; ++t) {
        const SampleTest& sample = TESTS[static_cast<std::size_t>(t - 1)];
        TestEntry& test = r.tests[t];
        test.name = sample.name;
        test.description = sample.description;
        test.date = sample.date;
        test.maxScore = sample.maxScore;
        test.weight = sample.weight;
        r.totalWeight = totalWeightAfterChange(r.totalWeight, 0.0f, sample.weight);
    }

    r.onlineCount = ONLINE_STUDENTS;
    r.offlineCount = static_cast<std::int16_t>(STUDENTS.size() - ONLINE_STUDENTS);
    for (int i = 1; i <= static_cast<int>(STUDENTS.size()); ++i) {
        const SampleStudent& sample = STUDENTS[static_cast<std::size_t>(i - 1)];
        // Students 1..25 use their number as slot; number 26 gets FIRST_OFFLINE_SLOT + 26 - 25 -
        // 1, the first offline slot itself.
        const int slot = i <= ONLINE_STUDENTS ? i : FIRST_OFFLINE_SLOT + i - ONLINE_STUDENTS - 1;
        StudentEntry& student = r.students[slot];
        student.name = sample.name;
        student.category1 = sample.homeroom;
        student.category2 = sample.studentNumber;
        student.absences = sample.absences;
        student.unauthorisedAbsences = sample.unauthorised;
        student.lates = sample.lates;
        // The student who moved away left before the project and the midterm.
        const int lastTest = i <= ONLINE_STUDENTS ? r.testCount : 9;
        // Scores are stored by slot, but the lists and the variation go by the row number i. A
        // missing mark takes neither branch and keeps the NO_SCORE written at the start.
        for (int t = 1; t <= lastTest; ++t) {
            float& raw = r.rawScores(slot, t);
            if (listed(EXCUSED_MARKS, i, t)) {
                raw = EXCUSED;
            } else if (!listed(MISSING, i, t)) {
                const SampleTest& test = TESTS[static_cast<std::size_t>(t - 1)];
                raw =
                    rawScoreFor(sample.ability + test.difficulty + variation(i, t), test.maxScore);
            }
        }
    }

    // Runs last, because it works from the scores, weights and counts set above. The default
    // SetupRecord supplies the grade table (A from 80, B from 65, C from 50), so the sample does
    // not depend on a user's own setup.
    deriveAllMarks(r, SetupRecord{});
    return record;
}

std::vector<std::uint8_t> sampleClassFile() {
    return encodeClassFile(*buildSampleClass());
}

}  // namespace svnx
