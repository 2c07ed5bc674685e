// The Edit screens while they are open: the navigation state, the two screens kept in step
// with the class record, and what each key does. editScreens() runs it; tests and benchmarks
// can also open it and hand it keys one at a time.
#pragma once

#include "logic/edit/cell_entry.h"
#include "logic/edit/edit_navigation.h"
#include "platform/keys.h"
#include "services/program_context.h"

namespace svnx {

class EditSession {
  public:
    explicit EditSession(ProgramContext& ctx);
    ~EditSession();
    EditSession(const EditSession&) = delete;
    EditSession& operator=(const EditSession&) = delete;

    // Recomputes the class, draws both screens and shows the Test screen with the opening
    // messages.
    void open();
    // One key of the key loop. False once the teacher has chosen to leave for the Main Menu.
    bool handleKey(Key key);

    ProgramContext& context() { return ctx_; }
    const EditNavigation& navigation() const { return nav_; }
    EditNavigation& navigation() { return nav_; }

    // Item under cursor: the entry under a list cursor becomes the current test (Student
    // screen) or student (Test screen), both screens following; says which kind it is.
    EditItem takeItemUnderCursor();

    // One move of the cursor keys (or Alt-Z), the screens following as for the key itself.
    void apply(NavKey key);
    // The list counts taken again from the class record (after a command added or removed
    // tests or students), the cursors kept within reach.
    void takeListCounts();

    // Both screens drawn afresh from the class record (after a command that changed much or
    // drew over the screen).
    void redrawAll();
    // The lock: on while a password guards the Edit screens. Switching it on shows "LOCK ON"
    // in place of the clock for a moment.
    void switchLockOn();
    void switchLockOff() { nav_.locked = false; }
    // Ends the key loop: back to the Main Menu.
    void leave() { leaving_ = true; }

    // Commands of the key table.
    void quitDialogue();
    void showHelp();
    void stepCursorColour();
    void cycleGradeEntryMode();
    void fillRawScoreColumn();
    // The attendance window for the current student (Student screen) or the student under
    // the cursor (Test screen), where PgUp, PgDn and Tab go on to the neighbouring students.
    void updateAttendanceUnderCursor();

  private:
    // The screens brought in step with a new navigation state (cursor, current items,
    // counts, the screen shown).
    void sync(const EditNavigation& before);
    void repaintCell(const CursorCell& cell);
    void editCellUnderCursor(Key first);
    void afterEntry(const CellTarget& target, bool created);
    void showRefusal(const std::vector<std::string>& lines);

    ProgramContext& ctx_;
    EditNavigation nav_;
    bool leaving_ = false;
    bool savedTypeAhead_;
    Role savedClockColour_;
};

// Runs the Edit screens on the class record until the teacher leaves for the Main Menu (quitting
// the program ends it from inside).
void editScreens(ProgramContext& ctx);

}  // namespace svnx
