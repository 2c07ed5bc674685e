// A student's attendance counts (total absences, unauthorised absences, times late) and the
// rules of the window that changes them: one step per key press, each count kept within
// 0..999, stored all three at once or not at all. Also the class-wide totals.
#pragma once

#include <cstdint>
#include <string>

#include "logic/classfile/class_record.h"

namespace svnx {

inline constexpr std::int16_t MAX_ATTENDANCE_COUNT = 999;

// The window's three lines, numbered by their row below the window's top.
enum class AttendanceLine : int { Absences = 2, Unauthorised = 4, Lates = 6 };

struct AttendanceCounts {
    std::int16_t absences = 0;
    std::int16_t unauthorisedAbsences = 0;
    std::int16_t lates = 0;
    bool operator==(const AttendanceCounts&) const = default;
};

AttendanceCounts attendanceOf(const StudentEntry& student);
std::int16_t countOn(const AttendanceCounts& counts, AttendanceLine line);

// The working state of the window.
struct AttendanceDraft {
    AttendanceCounts stored;   // the student's counts when the window opened
    AttendanceCounts working;  // what the window shows
    AttendanceLine selected = AttendanceLine::Absences;
    bool changed = false;  // a step was taken since the window opened or was last reset
};

AttendanceDraft startAttendanceDraft(const StudentEntry& student);

// How far a count has moved from the stored value.
int attendanceChange(const AttendanceDraft& draft, AttendanceLine line);
// The change as the window shows it in 4 columns: blank for no change, "+" and the change
// ("+2  "), or the negative change ("-2  ").
std::string attendanceChangeText(int change);

// What the window does after a key.
enum class AttendanceAction {
    None,           // ignored, or a new line selected: redraw
    Stepped,        // a count was stepped (or would have passed a limit): redraw, exit click
    Reset,          // Esc after a change: back to the stored counts, exit click, stay open
    Store,          // Enter: store the counts and close
    Close,          // Esc with nothing changed: close without storing
    StorePrevious,  // PgUp: store, close, go on to the previous student
    StoreNext,      // PgDn or Tab: store, close, go on to the next student
};

// The keys the window knows; the window maps the keyboard's keys onto them.
enum class AttendanceKey { Up, Down, Left, Right, Enter, Esc, PgUp, PgDn, Tab, Other };

// Applies one key. PgUp, PgDn and Tab only page when `paging` is on (the Test screen opened
// from the Edit screens); otherwise they are ignored like any other key.
AttendanceAction applyAttendanceKey(AttendanceDraft& draft, AttendanceKey key, bool paging);

// Writes the working counts to the student. True when they differ from the counts the window
// opened with (the caller then sets changesMade); storing unchanged counts changes nothing.
bool storeAttendance(const AttendanceDraft& draft, StudentEntry& student);

// The student the Edit screens go on to after PgUp (previous) or PgDn/Tab (next) in the
// window: the online students wrap round from the first to the last and back.
int neighbouringStudent(int student, int onlineCount, AttendanceAction action);

// Three 32-bit sums over the online students 1..onlineCount; offline students never count.
struct AttendanceTotals {
    std::int32_t absences = 0;
    std::int32_t unauthorisedAbsences = 0;
    std::int32_t lates = 0;
    bool operator==(const AttendanceTotals&) const = default;
};

AttendanceTotals attendanceTotals(const ClassRecord& record);

}  // namespace svnx
