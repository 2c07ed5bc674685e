// Moving the test or student under the cursor to another place in its list with the
// Ctrl-arrow keys, and the exchange of two tests or two students with everything that belongs
// to them. Neither sets changesMade: the new order goes to the class file with the next save.
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/edit/edit_navigation.h"

namespace svnx {

// Everything of two online students: names, categories, attendance, average, letter grade,
// and every mark of every test.
void exchangeStudents(ClassRecord& record, int a, int b);
// Everything of two tests: name, description, date, maximum, weight, average, and every online
// and offline student's marks on them.
void exchangeTests(ClassRecord& record, int a, int b);

enum class PositionKey { Up, Down, Left, Right };

enum class PositionOutcome {
    Move,              // move the cursor `steps` times with `move`, then exchange from and to
    Nothing,           // the cursor is in the header
    ErrorTone,         // no partner item, or too few students
    ClipboardRefusal,  // tests may not move while the clipboard holds a student of this class
    DatesRefusal,      // every test needs its date first
};

struct PositionPlan {
    PositionOutcome outcome = PositionOutcome::Nothing;
    NavKey move = NavKey::Down;
    int steps = 0;
    int from = 0;  // n, the item under the cursor
    int to = 0;    // m, the item under the cursor afterwards
};

struct PositionFacts {
    bool clipboardHoldsThisClass = false;
    bool everyTestDated = true;
};

// What a Ctrl-arrow key does on the screen shown; the moves are the ordinary cursor keys, so
// that the cursor ends on item m by the Edit screens' own rules (round through the header and
// the blank line when it wraps).
PositionPlan planPosition(const EditNavigation& nav, PositionKey key, const PositionFacts& facts);

inline constexpr std::string_view CLIPBOARD_REFUSAL_1 = "Can't move, delete, or start a test";
inline constexpr std::string_view CLIPBOARD_REFUSAL_2 = "while a student is on the clipboard.";
inline constexpr std::string_view DATES_REFUSAL = "All test dates must first be completed.";

}  // namespace svnx
