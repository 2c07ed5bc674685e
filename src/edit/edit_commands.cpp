#include "edit/edit_commands.h"

#include "classfile/file_services.h"
#include "edit/edit_session.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

void save(EditSession& s) {
    saveClass(s.context());
}
void quickCopyA(EditSession& s) {
    saveClassCopy(s.context(), 'A');
}
void quickCopyB(EditSession& s) {
    saveClassCopy(s.context(), 'B');
}
void quit(EditSession& s) {
    s.quitDialogue();
}
void help(EditSession& s) {
    s.showHelp();
}
void cursorColour(EditSession& s) {
    s.stepCursorColour();
}
void gradeEntryMode(EditSession& s) {
    s.cycleGradeEntryMode();
}
void fillColumn(EditSession& s) {
    s.fillRawScoreColumn();
}

constexpr std::uint8_t CTRL_F2 = scan::CtrlF1 + 1, CTRL_F3 = scan::CtrlF1 + 2,
                       CTRL_F5 = scan::CtrlF1 + 4;

using A = EditAction;

// clang-format off
constexpr EditCommandEntry EDIT_COMMANDS[] = {
    {A::Arrange,         0, scan::AltA,      notYetAvailable},
    {A::CursorColour,    0, scan::AltB,      cursorColour},
    {A::ClassStatistics, 0, scan::AltC,      notYetAvailable},
    {A::DeleteOrOffline, 0, scan::AltD,      notYetAvailable},
    {A::PrintToFile,     0, scan::AltF,      notYetAvailable},
    {A::Graphs,          0, scan::AltG,      notYetAvailable},
    {A::Help,            0, scan::AltH,      help},
    {A::Dial,            0, scan::AltK,      notYetAvailable},
    {A::LessonPlanner,   0, scan::AltL,      notYetAvailable},
    {A::Clipboard,       0, scan::AltM,      notYetAvailable},
    {A::Notes,           0, scan::AltN,      notYetAvailable},
    {A::MoveOnline,      0, scan::AltO,      notYetAvailable},
    {A::TrendPeriod,     0, scan::AltP,      notYetAvailable},
    {A::Quit,            0, scan::AltQ,      quit},
    {A::Reports,         0, scan::AltR,      notYetAvailable},
    {A::Save,            0, scan::AltS,      save},
    {A::Save,            0, CTRL_F3,         save},
    {A::QuickCopyA,      0, scan::CtrlF1,    quickCopyA},
    {A::QuickCopyB,      0, CTRL_F2,         quickCopyB},
    {A::TemporaryExit,   0, scan::AltT,      notYetAvailable},
    {A::GroupWeights,    0, scan::AltW,      notYetAvailable},
    {A::Attendance,      0, scan::AltX,      notYetAvailable},
    {A::Position,        0, scan::CtrlUp,    notYetAvailable},
    {A::Position,        0, scan::CtrlDown,  notYetAvailable},
    {A::Position,        0, scan::CtrlLeft,  notYetAvailable},
    {A::Position,        0, scan::CtrlRight, notYetAvailable},
    {A::FillColumn,      ascii::CtrlEnter, 0, fillColumn},
    {A::GradeEntryMode,  0, CTRL_F5,         gradeEntryMode},
    {A::Lock,            0, scan::Alt0,      notYetAvailable},  // needs the password
    {A::ClassDetails,    0, 0,               notYetAvailable},  // the school and class details screen
};
// clang-format on

}  // namespace

void notYetAvailable(EditSession& session) {
    beep(session.context(), false);
}

EditCommand findEditCommand(Key key) {
    if (key.ascii == 0 && key.scan == 0) return nullptr;
    for (const EditCommandEntry& entry : EDIT_COMMANDS) {
        if (key.ascii != 0 ? entry.ascii == key.ascii : entry.ascii == 0 && entry.scan == key.scan)
            return entry.run;
    }
    return nullptr;
}

EditCommand editCommandFor(EditAction action) {
    for (const EditCommandEntry& entry : EDIT_COMMANDS)
        if (entry.action == action) return entry.run;
    return notYetAvailable;
}

}  // namespace svnx
