// The commands of the Edit screens, as one table: what each does, the key that runs it and
// its handler. The commands still to come give the error tone; wiring one in means replacing
// its entry's handler.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys.h"

namespace svnx {

class EditSession;

using EditCommand = void (*)(EditSession&);

enum class EditAction {
    Arrange,
    CursorColour,
    ClassStatistics,
    DeleteOrOffline,
    PrintToFile,
    Graphs,
    Help,
    Dial,
    LessonPlanner,
    Clipboard,
    Notes,
    MoveOnline,
    TrendPeriod,
    Quit,
    Reports,
    Save,
    QuickCopyA,
    QuickCopyB,
    TemporaryExit,
    GroupWeights,
    Attendance,
    Position,
    FillColumn,
    GradeEntryMode,
    Lock,
    ClassDetails,  // space or a character on the class cell
};

struct EditCommandEntry {
    EditAction action;
    std::uint8_t ascii;  // 0 for an extended key; 0 and 0 for a command without a key
    std::uint8_t scan;   // extended keys only
    EditCommand run;
};

// The handler of a key (already read as the Edit screens read keys: Esc as Alt-Q, F1 as
// Alt-H, Ctrl-U and Ctrl-D as Ctrl-Up and Ctrl-Down), or nullptr.
EditCommand findEditCommand(Key key);
// The command of a key, read as findEditCommand reads it.
std::optional<EditAction> findEditAction(Key key);
// Whether a command leaves the class as it is (it may be used on a class opened read-only).
bool leavesClassAlone(EditAction action);
// The handler of a command.
EditCommand editCommandFor(EditAction action);

// A command that has not landed: the error tone, nothing else.
void notYetAvailable(EditSession& session);

}  // namespace svnx
