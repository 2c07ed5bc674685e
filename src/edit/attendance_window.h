// The attendance window: the three attendance counts of one student, stepped up and down one
// at a time and stored together. Opened with Alt-X from the Edit screens and from the Notes
// editor while a student's notes are open.
#pragma once

#include "services/program_context.h"

namespace svnx {

enum class AttendanceScreen { Student, Test };

// Where the window opens: on the Student screen at a fixed place; on the Test screen beside
// the cursor, in the other half of the list; from the Notes editor as for the Edit screen
// that was showing, without paging.
struct AttendancePlacement {
    AttendanceScreen screen = AttendanceScreen::Student;
    int cursorRow = 5;  // the Test screen's cursor, in the list (row 5 or below)
    int cursorCol = 3;
    bool fromNotes = false;
};

enum class AttendanceOutcome {
    Closed,           // stored with Enter, or left with Esc
    PreviousStudent,  // stored with PgUp: open it again for the previous student
    NextStudent,      // stored with PgDn or Tab: open it again for the next student
};

// Shows the window for an online student (slot 1..onlineCount) and stores the counts when it
// is left with Enter, PgUp, PgDn or Tab; changesMade is set when they differ from the stored
// ones. Any other slot (the blank row after the last student, an empty class) does nothing.
//
// On the Test screen the Edit screens go on after PgUp with the cursor Up once, or from the
// first student Up 4 times (3 when all 90 online slots are used) to reach the last; after
// PgDn or Tab Down once, or from the last student Down 4 times (3 from student 90) to reach
// the first (neighbouringStudent gives the student it lands on); then they open the window
// again for the student under the cursor.
AttendanceOutcome updateAttendance(ProgramContext& ctx, int student,
                                   const AttendancePlacement& placement);

}  // namespace svnx
