// The cell editor: the one-line entry of the Edit screens' cells, typed in place or into an
// edit box, and of the small number and symbol fields of other screens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logic/edit/cell_entry.h"
#include "platform/keys.h"
#include "toolkit/ui_context.h"

namespace svnx {

struct CellEditorRequest {
    int row = 0;  // the field: in place, the cell itself
    int col = 0;
    int width = 1;
    CellCharacters accepted;
    // The edit box (message box of the prompt and the field), drawn with its top left corner
    // at boxTop, boxLeft; empty for editing in place.
    std::string_view prompt;
    int boxTop = 0;
    int boxLeft = 0;
    // The key that opened the editor: in place, its character starts the entry when the cell
    // takes it; the space that opens an edit box is not part of the entry.
    std::optional<Key> firstKey;
};

struct CellEditorResult {
    std::string text;  // the entry as typed
    Key lastKey{};     // Enter or the arrow that ended it; Esc when cancelled
    bool cancelled = true;
};

// Keys: an accepted character is added while the field is not full; Backspace removes the
// last one; Esc empties a typed entry or cancels an empty one; Enter or an arrow accepts a
// non-empty entry (and is ignored, like a leading space, while the entry is empty). A
// prompt beginning with "Date" first offers today's date, Tab stepping through its formats.
CellEditorResult editCell(UiContext& ctx, const CellEditorRequest& request);

}  // namespace svnx
