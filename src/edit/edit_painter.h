// Drawing of the Student screen and the Test screen: the fixed parts, the headers and the list
// lines, each into the screen's own target (the visible screen while it is shown, its screen
// page while it is not).
#pragma once

#include "logic/edit/edit_navigation.h"
#include "services/program_context.h"

namespace svnx {

// Selects where a screen is drawn while it lives: the visible screen when it is shown.
class EditTarget {
  public:
    EditTarget(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen);
    ~EditTarget();
    EditTarget(const EditTarget&) = delete;
    EditTarget& operator=(const EditTarget&) = delete;

  private:
    ProgramContext& ctx_;
    int saved_;
};

// The fixed parts: frame, title, labels, the divider (or the empty-list hint), the mode letter.
void drawEditFrame(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen);
// Row 4: the divider, or the hint while the list is empty.
void drawDivider(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen);
// The letter-grade entry mode letter in row 1, column 79.
void drawModeLetter(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen);

void drawHeader(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen);
// The line of one entry (a test on the Student screen, a student on the Test screen).
void drawLine(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen, int entry);
void drawAllLines(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen);

// The cursor cell in the cursor colour, or back to white on blue.
void drawCursor(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen, bool on);
// Bright white on the cursor colour; black text on a monochrome display.
std::uint8_t editCursorAttr(const ProgramContext& ctx);

}  // namespace svnx
