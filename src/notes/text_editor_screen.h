// The full-screen text editor of Notes entries and lesson plans: the title line, 48 rows of
// text, the command bar, and the commands of its keys (save, quit, print, export, help...).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "logic/notes/text_editor.h"
#include "services/program_context.h"
#include "toolkit/colours.h"

namespace svnx {

struct EditorDocument {
    std::string title;  // "Notes on ..." or "Lesson Plan: ..."
    int pages = 0;      // shown as Max Pages
    // Writes the text; true when it was saved (false: cancelled, the text stays in memory).
    std::function<bool(TextEditorState&)> save;
    // Notes only: the entry's name, its Notes file, the export file of its kind, and the
    // header lines put back when an export empties the screen.
    std::string entryName;
    std::string notesFile;
    std::string exportFile;
    std::string exportExtension;
    std::string line1, line2;
    // Student notes only: the attendance window of the student.
    std::function<void()> attendance;
};

// Runs the editor until the teacher leaves it. The caller restores its own screen.
void editText(ProgramContext& ctx, const EditorDocument& doc, TextEditorState& state);

// A box of `lines` in fg on bg, the last of them "Press Enter to go ahead, or Esc to cancel.":
// true for Enter, false for Esc; any other key gives the error beep.
bool confirmGoAhead(ProgramContext& ctx, Role fg, Role bg,
                    std::initializer_list<std::string_view> lines);

}  // namespace svnx
