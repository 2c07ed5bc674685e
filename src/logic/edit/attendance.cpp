/*
 * Changes a student's attendance counts through a draft and sums the counts for the class.
 * startAttendanceDraft copies the counts, applyAttendanceKey changes only the draft and answers
 * with an action, and the student is written only when storeAttendance is called. The paging
 * actions then go to neighbouringStudent to find who comes next.
 */
#include "logic/edit/attendance.h"

#include <algorithm>

namespace svnx {
namespace {

// The count a line shows, writable or not as the counts are.
template <class Counts>
auto& countRef(Counts& counts, AttendanceLine line) {
    // Both reading and stepping go through this mapping, so a line always shows the count its keys
    // change.
    switch (line) {
        case AttendanceLine::Unauthorised:
            return counts.unauthorisedAbsences;
        case AttendanceLine::Lates:
            return counts.lates;
        case AttendanceLine::Absences:
            break;
    }
    return counts.absences;
}

AttendanceLine nextLine(AttendanceLine line) {
    switch (line) {
        case AttendanceLine::Absences:
            return AttendanceLine::Unauthorised;
        case AttendanceLine::Unauthorised:
            return AttendanceLine::Lates;
        case AttendanceLine::Lates:
            break;
    }
    return AttendanceLine::Absences;
}

AttendanceLine previousLine(AttendanceLine line) {
    // With three lines in a ring, two steps forward are one step back: from Absences by way of
    // Unauthorised to Lates.
    return nextLine(nextLine(line));
}

}  // namespace

AttendanceCounts attendanceOf(const StudentEntry& student) {
    return {student.absences, student.unauthorisedAbsences, student.lates};
}

std::int16_t countOn(const AttendanceCounts& counts, AttendanceLine line) {
    return countRef(counts, line);
}

AttendanceDraft startAttendanceDraft(const StudentEntry& student) {
    AttendanceDraft draft;
    draft.stored = attendanceOf(student);
    draft.working = draft.stored;
    return draft;
}

int attendanceChange(const AttendanceDraft& draft, AttendanceLine line) {
    return countOn(draft.working, line) - countOn(draft.stored, line);
}

std::string attendanceChangeText(int change) {
    if (change == 0) return std::string(4, ' ');
    std::string text = change > 0 ? "+" + std::to_string(change) : std::to_string(change);
    // Pads to 4 columns but never cuts: "+999" just fits, and anything longer keeps its full
    // length.
    text.resize(std::max<std::size_t>(text.size(), 4), ' ');
    return text;
}

AttendanceAction applyAttendanceKey(AttendanceDraft& draft, AttendanceKey key, bool paging) {
    switch (key) {
        case AttendanceKey::Down:
            draft.selected = nextLine(draft.selected);
            return AttendanceAction::None;
        case AttendanceKey::Up:
            draft.selected = previousLine(draft.selected);
            return AttendanceAction::None;
        case AttendanceKey::Right: {
            std::int16_t& count = countRef(draft.working, draft.selected);
            // At the limit the count stays put, yet the key still counts as a change and is
            // answered with Stepped.
            if (count < MAX_ATTENDANCE_COUNT) ++count;
            draft.changed = true;
            return AttendanceAction::Stepped;
        }
        case AttendanceKey::Left: {
            std::int16_t& count = countRef(draft.working, draft.selected);
            if (count > 0) --count;
            draft.changed = true;
            return AttendanceAction::Stepped;
        }
        case AttendanceKey::Enter:
            return AttendanceAction::Store;
        case AttendanceKey::Esc:
            // The flag decides, not the counts: after one step right and one left the numbers
            // match again, but the first Esc still resets and only the next one closes.
            if (!draft.changed) return AttendanceAction::Close;
            draft.working = draft.stored;
            draft.selected = AttendanceLine::Absences;
            draft.changed = false;
            return AttendanceAction::Reset;
        case AttendanceKey::PgUp:
            return paging ? AttendanceAction::StorePrevious : AttendanceAction::None;
        case AttendanceKey::PgDn:
        case AttendanceKey::Tab:
            return paging ? AttendanceAction::StoreNext : AttendanceAction::None;
        case AttendanceKey::Other:
            break;
    }
    return AttendanceAction::None;
}

bool storeAttendance(const AttendanceDraft& draft, StudentEntry& student) {
    student.absences = draft.working.absences;
    student.unauthorisedAbsences = draft.working.unauthorisedAbsences;
    student.lates = draft.working.lates;
    // Compares the counts themselves, so steps that cancel out report no change even though
    // draft.changed is set.
    return draft.working != draft.stored;
}

int neighbouringStudent(int student, int onlineCount, AttendanceAction action) {
    // With nobody online there is no one to go to. Otherwise, with 5 online, next from 5 gives 1
    // and previous from 1 gives 5.
    if (onlineCount < 1) return student;
    if (action == AttendanceAction::StorePrevious) return student <= 1 ? onlineCount : student - 1;
    if (action == AttendanceAction::StoreNext) return student >= onlineCount ? 1 : student + 1;
    return student;
}

AttendanceTotals attendanceTotals(const ClassRecord& record) {
    AttendanceTotals totals;
    // Keeps the loop inside the online slots even if the record's count is out of range.
    const int lastOnline = std::clamp<int>(record.onlineCount, 0, MAX_ONLINE);
    for (int s = 1; s <= lastOnline; ++s) {
        const StudentEntry& student = record.students[s];
        totals.absences += student.absences;
        totals.unauthorisedAbsences += student.unauthorisedAbsences;
        totals.lates += student.lates;
    }
    return totals;
}

}  // namespace svnx
