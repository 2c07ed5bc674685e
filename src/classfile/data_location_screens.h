// "Change Data Drive" and "Change Data Pathname" (one file each): the teacher moves the data
// location, or in Change Setup the default data location.
#pragma once

#include "logic/classfile/data_location_rules.h"
#include "services/program_context.h"

namespace svnx {

// PathnameMode::Current works on the current data location (the Main Menu); Default on the
// setup's default data location, copied to the current one, setting setupChanged.

// A menu of the drives. Esc restores the location and ends with lastKey 27; another drive
// makes its root the directory.
void changeDataDrive(ProgramContext& ctx, PathnameMode mode);

// The directory's subdirectories and classes and a menu to accept the pathname, add or drop
// a level, create a subdirectory or cancel. Cancel (or Esc) restores the location as it was
// on entry and ends with lastKey 27.
void changeDataPathname(ProgramContext& ctx, PathnameMode mode);

}  // namespace svnx
