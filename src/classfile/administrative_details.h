// "Administrative Details": the school, telephone, class name and course of a new class or of
// the open class, and the checks a new class name goes through.
#pragma once

#include <string_view>

#include "services/program_context.h"

namespace svnx {

enum class AdminMode {
    NewClass = 1,          // a class started from scratch
    DuplicatedRoster = 2,  // a class started from another class's roster
    OpenClass = 3,         // the open class, from the class cell of the Edit screens
};

// Ends normally when the teacher goes on to (or back to) the Edit screens, and with lastKey
// 27 when the teacher leaves towards the Main Menu (changesMade is then cleared). In the
// open-class mode a new class name also renames the class file and its notes files.
void administrativeDetails(ProgramContext& ctx, AdminMode mode);

// True when the name may be given to the open class: it is its current name, or no class
// file of that name exists in the data directory. A refusal shows why (lastKey 27).
bool checkNewClassName(ProgramContext& ctx, std::string_view name);

// Fills the empty school name and telephone from the first class file of the data directory
// that is not a sample class (no "!" in its name). Errors are ignored.
void schoolFromDirectory(ProgramContext& ctx);

}  // namespace svnx
