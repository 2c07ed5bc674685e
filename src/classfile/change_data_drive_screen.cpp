// "Change Data Drive".
#include "classfile/data_location_changes.h"
#include "classfile/data_location_screens.h"
#include "classfile/location_screen_parts.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Lets the teacher pick a drive from the list in ctx.data and makes it the working or the default
// location, depending on the mode. The old location is saved on entry and put back when no drive
// is chosen. The caller reads lastKey to see whether a choice was made.
constexpr int PATH_ROW = 4, PATH_COL = 7;

}  // namespace

void changeDataDrive(ProgramContext& ctx, PathnameMode mode) {
    const SavedLocation saved = saveLocation(ctx);
    const Location here = workingLocation(ctx, mode);
    drawLocationHead(ctx, "Change Data Drive", Role::LightCyan, here.drive, here.directory,
                     PATH_ROW, PATH_COL);
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, 6, 3);
    printBullet(ctx);
    print(ctx, "Use the arrow keys and Enter to select a drive, or press a number key");
    printAt(ctx, 7, 5, "for immediate execution.");

    const auto& drives = ctx.data.drives;
    // Falls back to the first drive when none matches. If the present drive is the second in the
    // list, current is 2 and the menu mode 3.
    int current = 1;
    for (std::size_t i = 0; i < drives.size(); ++i)
        if (!here.drive.empty() && drives[i][0] == here.drive[0]) current = static_cast<int>(i) + 1;
    setListItems(ctx, drives);
    MenuOptions o;
    o.mode = current + 1;
    o.firstRow = 8;
    o.textColumn = 9;
    const MenuResult chosen = verticalMenu(ctx, o);
    if (chosen.item == 0) {
        restoreLocation(ctx, saved, mode);
        return;
    }
    setLastKey(ctx, 0);
    const std::string& drive = drives[static_cast<std::size_t>(chosen.item - 1)];
    // Choosing the same drive must not reach applyLocation, which would replace the present
    // directory with the bare drive.
    if (!here.drive.empty() && drive[0] == here.drive[0]) return;
    applyLocation(ctx, mode, {drive, drive});
}

}  // namespace svnx
