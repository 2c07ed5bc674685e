/*
 * Opens one notes entry, hands its lines to the text editor and writes them back each time the
 * editor calls the save callback. The entry lives in runNotes and is shared with that callback, so
 * the status one save leaves behind decides whether the next one has to ask about encryption.
 */
#include "notes/notes_screen.h"

#include "logic/notes/text_editor.h"
#include "notes/notes_store.h"
#include "notes/text_editor_screen.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

EditorKind editorKindOf(NotesKind kind) {
    switch (kind) {
        case NotesKind::Student:
            return EditorKind::StudentNotes;
        case NotesKind::Test:
            return EditorKind::TestNotes;
        case NotesKind::Class:
            return EditorKind::ClassNotes;
    }
    // Reached only by a value outside the three kinds above; it gives that path a defined result.
    return EditorKind::StudentNotes;
}

// Before notes written without a teacher name are first saved enciphered. True for Enter.
bool confirmFirstEncryption(ProgramContext& ctx) {
    return confirmGoAhead(ctx, Role::BrightWhite, Role::Magenta,
                          {"For the first time, these notes will be saved",
                           "in encrypted format with the teacher's name:", ctx.setup.teacherName,
                           "Press Enter to go ahead, or Esc to cancel."});
}

}  // namespace

void refuseUndatedTestNotes(ProgramContext& ctx) {
    clearMessage(ctx);
    setMessage(ctx, {"You must enter a test date to use Notes."});
    messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 0, 0, 0, 0, "");
}

void runNotes(ProgramContext& ctx, const NotesRequest& request) {
    std::optional<OpenNotesEntry> entry =
        openNotesEntry(ctx, request.kind, request.entryName, request.newLines);
    if (!entry) return;
    const int capacity = entry->pages * NOTES_PAGE_LINES;
    TextEditorState state = openEditor(editorKindOf(request.kind), entry->lines, capacity);
    // An entry read in the earlier enciphered form is offered for saving in the current one.
    if (entry->status == NotesEntryStatus::Earlier) state.changed = true;

    EditorDocument doc;
    doc.title = "Notes on " + request.entryName;
    doc.pages = entry->pages;
    doc.entryName = request.entryName;
    doc.notesFile = entry->fileName;
    doc.exportFile = notesExportName(ctx.classRecord.className, request.kind);
    doc.exportExtension = std::string(notesExportExtension(request.kind));
    doc.line1 = notesTitleLine(ctx, request.kind, request.entryName);
    doc.line2 = notesLine2(ctx.setup.teacherName);
    doc.attendance = request.attendance;
    // Captures entry and request by reference, so the callback may run only while editText below
    // is running.
    doc.save = [&](TextEditorState& text) {
        if (entry->status == NotesEntryStatus::FirstEncryption) {
            if (!confirmFirstEncryption(ctx)) return false;
            // saveNotesEntry puts this line only into its own copy. Setting it here too keeps the
            // editor's text equal to what is written. Once the save succeeds the status changes,
            // and the question is not asked again.
            text.lines[1] = notesLine2(ctx.setup.teacherName);
        }
        return saveNotesEntry(ctx, *entry, text.lines);
    };
    editText(ctx, doc, state);
}

}  // namespace svnx
