// The Notes of a class on the disk: finding or creating an entry, saving it, exporting it to
// plain text, and exporting every entry before the class is deleted. All file work goes
// through the file services' retry loop in the data directory; a refusal shows its message and
// leaves lastKey 27.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "logic/notes/notes_file.h"
#include "services/program_context.h"

namespace svnx {

// The data directory as the file services' messages name it ("C:\SVNX"), and entering it as
// the current directory; false when it cannot be entered. Shared by the notes and the lesson
// planner.
std::string dataPath(const ProgramContext& ctx);
bool enterData(ProgramContext& ctx);

// An entry as the editor holds it while open.
struct OpenNotesEntry {
    NotesKind kind = NotesKind::Student;
    std::string fileName;   // "<class>.STP" or "<class>.TTP"
    std::string entryName;  // the name it is filed under
    int pages = NOTES_DEFAULT_PAGES;
    NotesEntryStatus status = NotesEntryStatus::Plain;
    std::vector<std::string> lines;  // pages x 58
    bool isNew = false;              // not yet in the file (nor, maybe, the file itself)
};

// Opens the entry of that name, adding it (with the header lines and `newLines` below them)
// when it is not there yet, and asking for the pages of a new file. Nothing when cancelled
// or refused.
std::optional<OpenNotesEntry> openNotesEntry(ProgramContext& ctx, NotesKind kind,
                                             const std::string& entryName,
                                             const std::vector<std::string>& newLines);

// Writes the entry (enciphered while a teacher name is set). False when the teacher gave up.
bool saveNotesEntry(ProgramContext& ctx, OpenNotesEntry& entry,
                    const std::vector<std::string>& lines);

// Appends the lines as plain text to an export file of the data directory.
bool exportNotesLines(ProgramContext& ctx, const std::string& notesFile,
                      const std::string& exportFile, std::span<const std::string> lines);

// Before the class is deleted: every entry of both Notes files exported in plain text, then
// the Notes files deleted. False when the teacher cancelled: the class must stay.
bool exportAllNotesForDeletion(ProgramContext& ctx);

// The header lines of an entry of this class.
std::string notesTitleLine(const ProgramContext& ctx, NotesKind kind, const std::string& entryName);

}  // namespace svnx
