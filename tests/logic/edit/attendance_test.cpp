/*
 * Checks the editing of one student's three attendance counts, the paging between students and the
 * class totals. startAttendanceDraft() copies the counts into a draft, applyAttendanceKey()
 * changes the draft and returns what the caller has to do next, and storeAttendance() is the
 * separate step that writes to the student. Because keys touch nothing but the draft, Esc can go
 * back to the stored values.
 */
#include "logic/edit/attendance.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace svnx {
namespace {

using K = AttendanceKey;
using A = AttendanceAction;

StudentEntry studentWith(std::int16_t absences, std::int16_t unauthorised, std::int16_t lates) {
    StudentEntry s;
    s.absences = absences;
    s.unauthorisedAbsences = unauthorised;
    s.lates = lates;
    return s;
}

// Counts stay within 0 and 999, and each line is stepped independently, so unauthorised absences
// may exceed the total. Left or Right raises the changed flag even when the value is at its limit
// or returns to where it began. That flag decides what Esc does: when raised, the first Esc
// restores the values, selects the first line and lowers the flag, so a second Esc closes.
TEST(AttendanceDraft, KeysStepTheSelectedCountWithinItsLimits) {
    struct Case {
        const char* name;
        AttendanceCounts stored;
        std::vector<K> keys;
        AttendanceCounts working;
        AttendanceLine selected;
        bool changed;
        A lastAction;
    };
    const std::vector<Case> cases = {
        {"Right 3 times, Left once",
         {5, 1, 0},
         {K::Right, K::Right, K::Right, K::Left},
         {7, 1, 0},
         AttendanceLine::Absences,
         true,
         A::Stepped},
        {"back to the stored value still counts as a change",
         {5, 1, 0},
         {K::Right, K::Left},
         {5, 1, 0},
         AttendanceLine::Absences,
         true,
         A::Stepped},
        {"Left at 0 changes nothing but the flag",
         {0, 0, 0},
         {K::Left},
         {0, 0, 0},
         AttendanceLine::Absences,
         true,
         A::Stepped},
        {"999 goes no higher",
         {999, 0, 0},
         {K::Right},
         {999, 0, 0},
         AttendanceLine::Absences,
         true,
         A::Stepped},
        {"Down selects the next line",
         {1, 1, 1},
         {K::Down, K::Right},
         {1, 2, 1},
         AttendanceLine::Unauthorised,
         true,
         A::Stepped},
        {"Down from the last line wraps to the first",
         {1, 1, 1},
         {K::Down, K::Down, K::Down},
         {1, 1, 1},
         AttendanceLine::Absences,
         false,
         A::None},
        {"Up from the first line wraps to the last",
         {1, 1, 1},
         {K::Up, K::Left},
         {1, 1, 0},
         AttendanceLine::Lates,
         true,
         A::Stepped},
        {"Esc after a change resets and stays",
         {4, 2, 1},
         {K::Down, K::Right, K::Esc},
         {4, 2, 1},
         AttendanceLine::Absences,
         false,
         A::Reset},
        {"Esc after a reset closes",
         {4, 2, 1},
         {K::Right, K::Esc, K::Esc},
         {4, 2, 1},
         AttendanceLine::Absences,
         false,
         A::Close},
        {"Esc without a change closes",
         {4, 2, 1},
         {K::Esc},
         {4, 2, 1},
         AttendanceLine::Absences,
         false,
         A::Close},
        {"Enter stores",
         {4, 2, 1},
         {K::Right, K::Enter},
         {5, 2, 1},
         AttendanceLine::Absences,
         true,
         A::Store},
        {"other keys are ignored",
         {4, 2, 1},
         {K::Other},
         {4, 2, 1},
         AttendanceLine::Absences,
         false,
         A::None},
        {"unauthorised may exceed the total",
         {1, 1, 0},
         {K::Down, K::Right, K::Right},
         {1, 3, 0},
         AttendanceLine::Unauthorised,
         true,
         A::Stepped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttendanceDraft draft = startAttendanceDraft(
            studentWith(c.stored.absences, c.stored.unauthorisedAbsences, c.stored.lates));
        A action = A::None;
        // Only the action of the last key is kept. For {Right, Esc, Esc} that is Close; the Reset
        // from the first Esc shows in the draft's values instead.
        for (K key : c.keys) action = applyAttendanceKey(draft, key, false);
        EXPECT_EQ(draft.working, c.working);
        EXPECT_EQ(draft.selected, c.selected);
        EXPECT_EQ(draft.changed, c.changed);
        EXPECT_EQ(action, c.lastAction);
        // The stored counts must come through any key sequence untouched, since both the reset and
        // the displayed change are worked out from them.
        EXPECT_EQ(draft.stored, c.stored);
    }
}

// PgDn and Tab do the same. With paging off, these keys return None, so no store is asked for.
TEST(AttendanceDraft, PagingKeysStoreAndMoveOnlyWhenPagingIsOn) {
    const std::vector<std::tuple<K, bool, A>> cases = {
        {K::PgUp, true, A::StorePrevious}, {K::PgDn, true, A::StoreNext},
        {K::Tab, true, A::StoreNext},      {K::PgUp, false, A::None},
        {K::PgDn, false, A::None},         {K::Tab, false, A::None},
    };
    for (const auto& [key, paging, expected] : cases) {
        AttendanceDraft draft = startAttendanceDraft(studentWith(1, 2, 3));
        EXPECT_EQ(applyAttendanceKey(draft, key, paging), expected)
            << static_cast<int>(key) << (paging ? " paging" : "");
    }
}

TEST(AttendanceDraft, ChangeFieldAndStoring) {
    AttendanceDraft draft = startAttendanceDraft(studentWith(5, 0, 20));
    // Absences go from 5 to 7, the two Downs skip to lates, and three Lefts take those from 20 to
    // 17. Unauthorised absences are passed over and keep their 0.
    for (K key : {K::Right, K::Right, K::Down, K::Down, K::Left, K::Left, K::Left})
        applyAttendanceKey(draft, key, false);
    // The text fills four characters, with the sign first and blanks behind. No change gives four
    // blanks instead of a zero, and 999 with its sign uses the full width.
    EXPECT_EQ(attendanceChangeText(attendanceChange(draft, AttendanceLine::Absences)), "+2  ");
    EXPECT_EQ(attendanceChangeText(attendanceChange(draft, AttendanceLine::Unauthorised)), "    ");
    EXPECT_EQ(attendanceChangeText(attendanceChange(draft, AttendanceLine::Lates)), "-3  ");
    EXPECT_EQ(attendanceChangeText(999), "+999");
    EXPECT_EQ(attendanceChangeText(-999), "-999");

    StudentEntry student = studentWith(5, 0, 20);
    EXPECT_TRUE(storeAttendance(draft, student));
    EXPECT_EQ(attendanceOf(student), (AttendanceCounts{7, 0, 17}));

    // Stepped away and back: the same values stored report no change.
    AttendanceDraft same = startAttendanceDraft(student);
    applyAttendanceKey(same, K::Right, false);
    applyAttendanceKey(same, K::Left, false);
    // The draft's changed flag is up after the two steps, yet the result is false: it reports
    // whether the student's values differ, not whether keys were pressed.
    EXPECT_FALSE(storeAttendance(same, student));
    EXPECT_EQ(attendanceOf(student), (AttendanceCounts{7, 0, 17}));
}

// The second argument is the number of online students. Going back from 1 leads to the last and
// going on from the last leads to 1; a lone student is his own neighbour.
TEST(AttendancePaging, WrapsRoundTheOnlineStudents) {
    EXPECT_EQ(neighbouringStudent(1, 5, A::StorePrevious), 5);
    EXPECT_EQ(neighbouringStudent(3, 5, A::StorePrevious), 2);
    EXPECT_EQ(neighbouringStudent(5, 5, A::StoreNext), 1);
    EXPECT_EQ(neighbouringStudent(3, 5, A::StoreNext), 4);
    EXPECT_EQ(neighbouringStudent(90, 90, A::StoreNext), 1);
    EXPECT_EQ(neighbouringStudent(1, 1, A::StoreNext), 1);
}

TEST(AttendanceTotals, ThirtyTwoBitSumsOverTheOnlineStudents) {
    ClassRecord record;
    record.onlineCount = MAX_ONLINE;
    // 90 students with 999 absences make 89,910, and 90 * 500 makes 45,000; both exceed the 32,767
    // that a 16-bit count can hold, so the sums need a wider type than the fields.
    for (int s = 1; s <= MAX_ONLINE; ++s) record.students[s] = studentWith(999, 500, 1);
    record.offlineCount = 1;
    // An offline student within the offline count must still stay out of the totals; adding his 7
    // lates would turn 90 into 97.
    record.students[FIRST_OFFLINE_SLOT] = studentWith(7, 7, 7);
    record.students[MAX_ONLINE + 2] = studentWith(7, 7, 7);  // beyond the offline count
    EXPECT_EQ(attendanceTotals(record), (AttendanceTotals{89910, 45000, 90}));

    // The entries remain filled, so zero totals show that onlineCount, not the contents of the
    // entries, sets the range.
    record.onlineCount = 0;
    EXPECT_EQ(attendanceTotals(record), (AttendanceTotals{0, 0, 0}));
}

}  // namespace
}  // namespace svnx
