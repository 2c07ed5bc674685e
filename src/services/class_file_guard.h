// A save that finds the class file changed on the disk since the program loaded it (another
// program, another computer) asks before it overwrites anything.
#pragma once

#include <optional>

#include "services/program_context.h"

namespace svnx {

// The class file className.SVD of the data directory as it is on the disk now; nothing when
// there is none (or it cannot be read).
std::optional<ClassFileStamp> classFileStamp(ProgramContext& ctx);

// Starts watching the open class's file as it is now (after a load, or after a save).
void watchClassFile(ProgramContext& ctx);

// Before a save into the data directory. True to go on: the file is as it was loaded, or the
// teacher chose to overwrite it, or to save under a new class name (which is then the class's
// name, its lock taken). False when the teacher cancelled the save, or the class is open
// read-only (lastKey Esc).
bool confirmSaveOverChanges(ProgramContext& ctx);

}  // namespace svnx
