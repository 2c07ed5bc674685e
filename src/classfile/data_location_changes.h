// What the data location screens change: the location a mode works on, and putting it back
// or applying a change.
#pragma once

#include <string>

#include "logic/classfile/data_location_rules.h"
#include "services/program_context.h"

namespace svnx {

// The location a mode works on.
struct Location {
    std::string drive;
    std::string directory;
};
Location workingLocation(const ProgramContext& ctx, PathnameMode mode);

// The locations as they were on entry to a screen.
struct SavedLocation {
    std::string dataDrive, dataDirectory, defaultDrive, defaultDirectory;
    bool setupChanged;
};
SavedLocation saveLocation(const ProgramContext& ctx);
// Puts the locations back as they were and ends with lastKey 27.
void restoreLocation(ProgramContext& ctx, const SavedLocation& s, PathnameMode mode);
// An accepted change: the current location, and in the default mode the default location too.
void applyLocation(ProgramContext& ctx, PathnameMode mode, const Location& to);

}  // namespace svnx
