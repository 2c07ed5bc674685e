/*
 * Reads, snapshots, restores and applies the data location held in the program context, for the
 * current location alone or for the setup's default as well. A screen takes its snapshot before
 * the first change, since a later one would record the change as the state to go back to. The
 * directory depths are derived from the paths and are recomputed whenever a path is written.
 */
#include "classfile/data_location_changes.h"

#include "toolkit/toolkit.h"

namespace svnx {

// Returns copies, so a Location already taken does not follow a later applyLocation; call this
// again after a change.
Location workingLocation(const ProgramContext& ctx, PathnameMode mode) {
    if (mode == PathnameMode::Default)
        return {ctx.setup.defaultDataDrive, ctx.setup.defaultDataDirectory};
    return {ctx.data.dataDrive, ctx.data.dataDirectory};
}

SavedLocation saveLocation(const ProgramContext& ctx) {
    return {ctx.data.dataDrive, ctx.data.dataDirectory, ctx.setup.defaultDataDrive,
            ctx.setup.defaultDataDirectory, ctx.setup.setupChanged};
}

void restoreLocation(ProgramContext& ctx, const SavedLocation& s, PathnameMode mode) {
    ctx.data.dataDrive = s.dataDrive;
    ctx.data.dataDirectory = s.dataDirectory;
    ctx.data.dataDepth = directoryDepth(s.dataDirectory);
    if (mode == PathnameMode::Default) {
        ctx.setup.defaultDataDrive = s.defaultDrive;
        ctx.setup.defaultDataDirectory = s.defaultDirectory;
        ctx.data.defaultDepth = directoryDepth(s.defaultDirectory);
        // Puts back the earlier flag instead of clearing it, so a change made elsewhere in the
        // setup before this screen still counts.
        ctx.setup.setupChanged = s.setupChanged;
    }
    setLastKey(ctx, ascii::Esc);
}

void applyLocation(ProgramContext& ctx, PathnameMode mode, const Location& to) {
    ctx.data.dataDrive = to.drive;
    ctx.data.dataDirectory = to.directory;
    ctx.data.dataDepth = directoryDepth(to.directory);
    if (mode == PathnameMode::Default) {
        ctx.setup.defaultDataDrive = to.drive;
        ctx.setup.defaultDataDirectory = to.directory;
        ctx.data.defaultDepth = ctx.data.dataDepth;
        ctx.setup.setupChanged = true;
    }
}

}  // namespace svnx
