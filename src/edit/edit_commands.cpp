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

constexpr EditCommandKey EDIT_COMMANDS[] = {
    {0, scan::AltA, notYetAvailable},       // arrange
    {0, scan::AltB, cursorColour},          // cursor colour
    {0, scan::AltC, notYetAvailable},       // class statistics
    {0, scan::AltD, notYetAvailable},       // delete or move offline
    {0, scan::AltF, notYetAvailable},       // print the Edit screen to a file
    {0, scan::AltG, notYetAvailable},       // graphs
    {0, scan::AltH, help},                  // Edit Help (F1 too)
    {0, scan::AltK, notYetAvailable},       // dial a number
    {0, scan::AltL, notYetAvailable},       // lesson planner
    {0, scan::AltM, notYetAvailable},       // student to or from the clipboard
    {0, scan::AltN, notYetAvailable},       // notes
    {0, scan::AltO, notYetAvailable},       // move a student online
    {0, scan::AltP, notYetAvailable},       // trend period
    {0, scan::AltQ, quit},                  // quit dialogue (Esc too)
    {0, scan::AltR, notYetAvailable},       // reports
    {0, scan::AltS, save},                  // save
    {0, CTRL_F3, save},                     // save
    {0, scan::CtrlF1, quickCopyA},          // quick copy to A:
    {0, CTRL_F2, quickCopyB},               // quick copy to B:
    {0, scan::AltT, notYetAvailable},       // temporary exit
    {0, scan::AltW, notYetAvailable},       // group weight adjustment
    {0, scan::AltX, notYetAvailable},       // attendance
    {0, scan::CtrlUp, notYetAvailable},     // position (Ctrl-U too)
    {0, scan::CtrlDown, notYetAvailable},   // position (Ctrl-D too)
    {0, scan::CtrlLeft, notYetAvailable},   // position
    {0, scan::CtrlRight, notYetAvailable},  // position
    {ascii::CtrlEnter, 0, fillColumn},      // fill the raw-score column
    {0, CTRL_F5, gradeEntryMode},           // letter-grade entry mode
    {0, scan::Alt0, notYetAvailable},       // lock: needs the password
};

}  // namespace

void notYetAvailable(EditSession& session) {
    beep(session.context(), false);
}

EditCommand findEditCommand(Key key) {
    for (const EditCommandKey& entry : EDIT_COMMANDS) {
        if (key.ascii != 0 ? entry.ascii == key.ascii : entry.ascii == 0 && entry.scan == key.scan)
            return entry.run;
    }
    return nullptr;
}

}  // namespace svnx
