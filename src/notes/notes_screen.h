// Notes on a student, a test or the class: the entry opened (or begun) in its Notes file and
// shown in the text editor until the teacher leaves it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "logic/notes/notes_file.h"
#include "services/program_context.h"

namespace svnx {

struct NotesRequest {
    NotesKind kind = NotesKind::Student;
    std::string entryName;              // the student's name, the test's notes name, the class
    std::vector<std::string> newLines;  // below the header of a new entry
    std::function<void()> attendance;   // student notes: the student's attendance window
};

void runNotes(ProgramContext& ctx, const NotesRequest& request);

// "You must enter a test date to use Notes."
void refuseUndatedTestNotes(ProgramContext& ctx);

}  // namespace svnx
