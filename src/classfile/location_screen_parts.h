// Pieces the data location screens share: the screen head with the data drive and path, the
// 18 x 5 grid of class and subdirectory names, and the keys of its highlight.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/data_location_rules.h"
#include "platform/keys.h"
#include "services/program_context.h"

namespace svnx {

// Clears the inside of the frame, draws the title in its colour, then row 3: bullet,
// "Data drive: " and the drive's first two characters; "Data path: " and the directory (cut
// to 60 characters) at row pathRow from column pathCol.
void drawLocationHead(ProgramContext& ctx, std::string_view title, Role titleColour,
                      std::string_view drive, std::string_view directory, int pathRow, int pathCol);

// Draws the entries in the grid (rows 6..23), each as " name " from one column left of its
// place; the message line is written as a bullet line.
void drawGridEntries(ProgramContext& ctx, const std::vector<ListEntry>& entries);
// Redraws one grid entry in the given colour.
void drawGridEntry(ProgramContext& ctx, int entry, std::string_view text, std::uint8_t attr);

GridKey gridKeyOf(Key key);

// Moves the highlight over the grid's entries by the cursor's rules, refusing other keys with
// the error beep. The entry chosen with Enter (redrawn in `chosenAttr`, with a click), or 0
// after Esc (the entry redrawn plain).
int pickGridEntry(ProgramContext& ctx, const std::vector<ListEntry>& entries, GridCursor cursor,
                  std::uint8_t chosenAttr);

// The directory name field: a backslash at (row, col) and 8 places after it (black on cyan),
// letters upper-cased. Returns the ending key (Enter or Esc) with the typed name.
struct NameFieldResult {
    std::uint8_t endKey = 0;
    std::string name;
};
NameFieldResult directoryNameField(ProgramContext& ctx, int row, int col);

// Makes a new directory of that name in the current directory, unless the name has a
// character a directory name may not have, a file or directory of that name (or that name
// plus ".DIR") exists, or the making fails. False for a refusal.
bool makeNewDirectory(ProgramContext& ctx, std::string_view name);

}  // namespace svnx
