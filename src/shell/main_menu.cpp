// The Main Menu screen and its loop.
#include "shell/main_menu.h"

#include "classfile/administrative_details.h"
#include "classfile/class_list_screen.h"
#include "classfile/data_location_screens.h"
#include "classfile/delete_class_screen.h"
#include "classfile/duplicate_roster.h"
#include "edit/edit_session.h"
#include "services/exit_dialogue.h"
#include "services/file_services.h"
#include "shell/change_setup_menu.h"
#include "toolkit/boxed_menu.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// These are the one-based positions of the entries in the box that startNewClassMenu shows;
// reordering that list means changing them too.
constexpr int NEW_CLASS_SCRATCH = 1;
constexpr int NEW_CLASS_DUPLICATE = 2;

void emptyClassRecord(ProgramContext& ctx) {
    clearClassRecord(ctx.classRecord);
}

std::uint64_t dataDriveKilobytesFree(ProgramContext& ctx) {
    // An empty dataDrive stands for the current drive. If the free space cannot be read the result
    // is 0, the same as for a full disk.
    const char drive =
        ctx.data.dataDrive.empty() ? ctx.platform.files->currentDrive() : ctx.data.dataDrive[0];
    const auto free = ctx.platform.files->freeSpace(drive);
    return free.ok() ? free.value / 1024 : 0;
}

void drawMainMenuScreen(ProgramContext& ctx) {
    clearWorkArea(ctx);
    drawScreenFrame(ctx, 3, Role::White);
    if (ctx.clipboard.occupied) {
        const std::string note =
            "[" + ctx.clipboard.studentName + " from " + ctx.clipboard.fromClass + " on Clipboard]";
        // Aligns the note to the right: one of 30 characters starts at column 49 and ends at
        // column 78.
        putText(ctx, 2, 79 - static_cast<int>(note.size()), note,
                colourAttr(ctx, Role::Yellow, Role::Blue));
    } else {
        // A side effect of drawing: the changed mark is dropped here only while the clipboard is
        // empty.
        ctx.classRecord.changesMade = false;
    }
    drawTitle(ctx, "Main Menu", Role::BrightWhite);
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, 3, 3);
    printBullet(ctx);
    print(ctx, "Data pathname: " + ctx.data.dataDirectory);
    locate(ctx, 5, 3);
    printBullet(ctx);
    print(ctx, "Use the arrow keys and Enter to select one of the following, or press");
    printAt(ctx, 6, 5, "a number key for immediate execution.");
    if (ctx.setup.teacherName.empty()) {
        locate(ctx, 46, 3);
        printBullet(ctx);
        setColour(ctx, Role::BrightWhite, Role::Blue);
        print(ctx, "<<< NO TEACHER NAME -- PLEASE GO TO `CHANGE PROGRAM SETUP' >>>");
        setColour(ctx, Role::White, Role::Blue);
    }
    locate(ctx, 48, 3);
    printBullet(ctx);
    print(ctx, "Printer setup: " + ctx.setup.printerName + " at LPT" +
                   std::to_string(ctx.setup.lptPort));
}

// The screens report a cancel through lastKey rather than a return value, so this must be asked
// before anything else overwrites or clears that key.
bool cancelled(const ProgramContext& ctx) {
    return ctx.toolkit.lastKey == ascii::Esc;
}

// "Edit a class.": a class from the class list, loaded and edited.
void editClass(ProgramContext& ctx) {
    selectClass(ctx, ClassListPurpose::Edit);
    // Nothing here resets lastKey between the steps, so an Esc from the class list skips both the
    // loading and the editing.
    if (!cancelled(ctx)) loadClass(ctx);
    if (!cancelled(ctx)) editScreens(ctx);
    // Runs on the cancelled paths as well, so a class that was loaded but not edited does not stay
    // open behind the menu.
    emptyClassRecord(ctx);
}

void startFromScratch(ProgramContext& ctx) {
    administrativeDetails(ctx, AdminMode::NewClass);
    if (!cancelled(ctx)) editScreens(ctx);
    emptyClassRecord(ctx);
}

// A new class from the roster of another: the source file is only read.
void duplicateRoster(ProgramContext& ctx) {
    // The steps build on one another: the source class is loaded into the open record, its roster
    // details are settled, and then the new class gets its administrative details. An Esc at one
    // step passes over all the later ones, leaving just the emptying of the record.
    selectClass(ctx, ClassListPurpose::Duplicate);
    if (!cancelled(ctx)) loadClass(ctx);
    if (!cancelled(ctx)) duplicateRosterDetails(ctx);
    if (!cancelled(ctx)) administrativeDetails(ctx, AdminMode::DuplicatedRoster);
    if (!cancelled(ctx)) editScreens(ctx);
    emptyClassRecord(ctx);
}

// "Start a new class.": the two ways of starting one.
void startNewClassMenu(ProgramContext& ctx) {
    const int chosen =
        boxedMenu(ctx, 36, {"Start new class from scratch.", "Duplicate an existing roster."});
    // The choice is already held in chosen, so the key that closed the box can be cleared;
    // otherwise an Esc could be taken for a cancel in the steps that follow.
    setLastKey(ctx, 0);
    switch (chosen) {
        case NEW_CLASS_SCRATCH:
            startFromScratch(ctx);
            break;
        case NEW_CLASS_DUPLICATE:
            duplicateRoster(ctx);
            break;
        default:
            break;
    }
}

void deleteAClass(ProgramContext& ctx) {
    selectClass(ctx, ClassListPurpose::Delete);
    // Deletion needs a class picked from the list; after an Esc there the record is merely
    // emptied.
    if (!cancelled(ctx)) deleteClass(ctx);
    emptyClassRecord(ctx);
}

}  // namespace

// The loop has no return or break of its own, so control leaves it only by an exception, such as
// the ProgramExit that endProgram throws.
void mainMenu(ProgramContext& ctx) {
    for (;;) {
        drawMainMenuScreen(ctx);
        setListItems(ctx, {"Edit a class.", "Start a new class.", "Select data pathname.",
                           "Select a new data drive.", "Change program setup.", "Delete a class.",
                           "Quit Scorvane."});
        // The free space is measured again on each pass, so it follows a change of data drive or a
        // deleted class.
        const MenuOptions o{.mode = 1,
                            .firstRow = 7,
                            .textColumn = 9,
                            .hotKeys = "Q",
                            .escMeansLast = true,
                            .kilobytesFree = dataDriveKilobytesFree(ctx)};
        MenuResult chosen = verticalMenu(ctx, o);
        // Q is turned into the last entry, so the hot key and the Quit line share case 7, where
        // the exit is confirmed.
        if (chosen.hotKey == 'Q') chosen.item = 7;
        // Every action starts with no key pending, because cancelled() would read a leftover Esc
        // from the menu as a refusal.
        setLastKey(ctx, 0);
        switch (chosen.item) {
            case 1:
                editClass(ctx);
                break;
            case 2:
                startNewClassMenu(ctx);
                break;
            case 3:
                changeDataPathname(ctx, PathnameMode::Current);
                break;
            case 4:
                changeDataDrive(ctx, PathnameMode::Current);
                // A new drive calls for a pathname on it, so the second question follows unless
                // the first was cancelled.
                if (!cancelled(ctx)) changeDataPathname(ctx, PathnameMode::Current);
                break;
            case 5:
                changeSetupMenu(ctx);
                break;
            case 6:
                deleteAClass(ctx);
                break;
            case 7:
                exitPrompt(ctx, ExitMode::QuitConfirm);
                break;
            default:
                break;
        }
        // Clears the key that ended the action, so that an Esc used to leave a screen is not
        // carried into the next pass.
        setLastKey(ctx, 0);
    }
}

}  // namespace svnx
