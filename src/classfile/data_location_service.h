// The data location: the drive list, the default location made current at start-up, and the
// listing of a directory's classes and subdirectories.
#pragma once

#include <string_view>

#include "services/program_context.h"

namespace svnx {

// Builds the drive list once at start-up: every mapped drive letter in order, at most 15, as
// "X:\". A drive on a network file system marks a network as present when the program is set
// up for one and network detection is not switched off.
void scanDrives(ProgramContext& ctx);

// Makes the setup's default data drive and directory current; when they cannot be reached, the
// start drive and directory become both the current and the default location.
void useDefaultLocation(ProgramContext& ctx);

// Fills the class list, the subdirectory list and the free kilobytes from a drive and
// directory, which become the current ones of the file system. A directory that cannot be
// entered or read goes through the error dialogue; false (lastKey 27) when the teacher gives
// up.
bool listClasses(ProgramContext& ctx, std::string_view drive, std::string_view directory);

// Free kilobytes of the drive of a location ("C:\"); 0 when it cannot be asked.
std::uint64_t kilobytesFree(ProgramContext& ctx, std::string_view drive);

}  // namespace svnx
