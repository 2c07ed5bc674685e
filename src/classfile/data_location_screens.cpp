// "Change Data Drive", "Change Data Pathname" / "Change Default Data Pathname" and "Create New
// Subdirectory".
#include "classfile/data_location_screens.h"

#include <algorithm>

#include "classfile/data_location_service.h"
#include "classfile/location_screen_parts.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Where the head of both screens shows the path.
constexpr int PATH_ROW = 4, PATH_COL = 7;
constexpr int BOX_BOTTOM = 48, BOX_RIGHT = 77;
constexpr int SUBDIR_FIELD_ROW = 27, SUBDIR_FIELD_COL = 14;

// The location a mode works on, with what it was on entry.
struct Location {
    std::string drive;
    std::string directory;
};

// The strings are copied, so the result keeps its values while applyLocation overwrites the
// context.
Location workingLocation(const ProgramContext& ctx, PathnameMode mode) {
    if (mode == PathnameMode::Default)
        return {ctx.setup.defaultDataDrive, ctx.setup.defaultDataDirectory};
    return {ctx.data.dataDrive, ctx.data.dataDirectory};
}

// Depths are left out because restoreLocation works them out again from the directories.
struct Saved {
    std::string dataDrive, dataDirectory, defaultDrive, defaultDirectory;
    bool setupChanged;
};

// Call on entry, before a change is applied; changeDataPathname applies changes as they are made
// and relies on this copy to cancel them all.
Saved saveLocation(const ProgramContext& ctx) {
    return {ctx.data.dataDrive, ctx.data.dataDirectory, ctx.setup.defaultDataDrive,
            ctx.setup.defaultDataDirectory, ctx.setup.setupChanged};
}

void restoreLocation(ProgramContext& ctx, const Saved& s, PathnameMode mode) {
    ctx.data.dataDrive = s.dataDrive;
    ctx.data.dataDirectory = s.dataDirectory;
    ctx.data.dataDepth = directoryDepth(s.dataDirectory);
    // In the current mode the default location was not written by applyLocation, so it is left
    // alone here too.
    if (mode == PathnameMode::Default) {
        ctx.setup.defaultDataDrive = s.defaultDrive;
        ctx.setup.defaultDataDirectory = s.defaultDirectory;
        ctx.data.defaultDepth = directoryDepth(s.defaultDirectory);
        ctx.setup.setupChanged = s.setupChanged;
    }
    setLastKey(ctx, ascii::Esc);
}

// An accepted change: the current location, and in the default mode the default location too.
void applyLocation(ProgramContext& ctx, PathnameMode mode, const Location& to) {
    ctx.data.dataDrive = to.drive;
    ctx.data.dataDirectory = to.directory;
    ctx.data.dataDepth = directoryDepth(to.directory);
    if (mode == PathnameMode::Default) {
        ctx.setup.defaultDataDrive = to.drive;
        ctx.setup.defaultDataDirectory = to.directory;
        // Both locations now name the same directory, so the depth just computed serves for both.
        ctx.data.defaultDepth = ctx.data.dataDepth;
        ctx.setup.setupChanged = true;
    }
}

// The highlight over the subdirectory entries (the first ones of the grid); the chosen name,
// or empty for Esc.
std::string chooseSubdirectory(ProgramContext& ctx, const std::vector<ListEntry>& entries) {
    // The range ends at the number of subdirectories, which keeps the cursor off the classes
    // listed after them. This holds only while the entries are built with SubdirectoriesFirst.
    const GridCursor cursor{1, static_cast<int>(ctx.data.subdirectories.size()), 0, false};
    const int entry = pickGridEntry(ctx, entries, cursor, colourAttr(ctx, Role::White, Role::Blue));
    if (entry == 0) return {};
    return entries[static_cast<std::size_t>(entry - 1)].text;
}

// "Create New Subdirectory": the box stays until a directory is made or the teacher leaves an
// empty field.
void createSubdirectory(ProgramContext& ctx) {
    // The first two characters of the date part go into the example name; "26" would give
    // \SPRING26.
    const std::string year = ctx.toolkit.today[1].substr(0, 2);
    const BoxOnScreen box =
        dialogueBox(ctx, "Create New Subdirectory", Role::Black, Role::Cyan,
                    {"Enter the name of a new subdirectory (e.g. \\SPRING" + year + ")", " "});
    for (;;) {
        const NameFieldResult field = directoryNameField(ctx, SUBDIR_FIELD_ROW, SUBDIR_FIELD_COL);
        // The empty test comes before the Esc test, so Esc in an empty field ends the dialogue
        // instead of starting it again.
        if (field.name.empty()) break;
        if (field.endKey == ascii::Esc) continue;  // starts again with an empty field
        if (makeNewDirectory(ctx, field.name)) break;
    }
}

// The action box at the bottom right with its menu; the chosen action, or nullopt for Esc.
std::optional<PathnameAction> chooseAction(ProgramContext& ctx,
                                           const std::vector<PathnameMenuItem>& items) {
    std::size_t longest = 0;
    for (const auto& item : items) longest = std::max(longest, item.text.size());
    const int count = static_cast<int>(items.size());
    // The box grows up and left from its fixed bottom right corner to fit the menu. With 5 items,
    // the longest 30 characters, the text starts at column 45, the left side is 39, the first row
    // 40 and the width 39.
    const int textCol = BOX_RIGHT - 2 - static_cast<int>(longest);
    const int left = textCol - 6;
    const int firstRow = BOX_BOTTOM - count - 3;
    clearMessage(ctx);
    messageBox(ctx, Role::Black, Role::Cyan, BoxMode::Empty, false, firstRow, left, BOX_BOTTOM,
               BOX_RIGHT - left + 1, "");
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.text);
    // Hands over the menu texts in the order of items, which is what lets the chosen number index
    // items below.
    setListItems(ctx, texts);
    MenuOptions o;
    o.mode = 1;
    o.firstRow = firstRow;
    o.textColumn = textCol;
    o.textFg = Role::Black;
    o.textBg = Role::Cyan;
    o.kilobytesFree = ctx.data.kilobytesFree;
    const MenuResult chosen = verticalMenu(ctx, o);
    setBoxShowing(ctx, false);  // the next pass draws the whole screen again
    if (chosen.item == 0) return std::nullopt;
    // Menu items are numbered from 1, with 0 for Esc.
    return items[static_cast<std::size_t>(chosen.item - 1)].action;
}

}  // namespace

void changeDataDrive(ProgramContext& ctx, PathnameMode mode) {
    // Taken before the menu, though no location is changed until a different drive is chosen; on
    // Esc the restore mainly serves to set the last key.
    const Saved saved = saveLocation(ctx);
    const Location here = workingLocation(ctx, mode);
    drawLocationHead(ctx, "Change Data Drive", Role::LightCyan, here.drive, here.directory,
                     PATH_ROW, PATH_COL);
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, 6, 3);
    printBullet(ctx);
    print(ctx, "Use the arrow keys and Enter to select a drive, or press a number key");
    printAt(ctx, 7, 5, "for immediate execution.");

    const auto& drives = ctx.data.drives;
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
    // Zero tells the caller that a drive was chosen, as opposed to the 27 left by Esc.
    setLastKey(ctx, 0);
    const std::string& drive = drives[static_cast<std::size_t>(chosen.item - 1)];
    // Choosing the drive already in use keeps its directory; going on would reset it to the root.
    if (!here.drive.empty() && drive[0] == here.drive[0]) return;
    applyLocation(ctx, mode, {drive, drive});
}

void changeDataPathname(ProgramContext& ctx, PathnameMode mode) {
    const Saved saved = saveLocation(ctx);
    const std::string_view title =
        mode == PathnameMode::Current ? "Change Data Pathname" : "Change Default Data Pathname";
    // Each pass lists and draws the location afresh, so an added or dropped level, or a newly made
    // subdirectory, shows up at once. Accept, cancel and a failed listing are the ways out.
    for (;;) {
        // Read again in each pass because the previous action may have moved the location.
        Location here = workingLocation(ctx, mode);
        drawLocationHead(ctx, title, Role::LightCyan, here.drive, here.directory, PATH_ROW,
                         PATH_COL);
        // Giving up on an unreadable directory undoes all the steps of this visit, not just the
        // last one.
        if (!listClasses(ctx, here.drive, here.directory)) {
            restoreLocation(ctx, saved, mode);
            return;
        }
        const std::vector<ListEntry> entries =
            classListEntries(ctx.data, ListOrder::SubdirectoriesFirst);
        drawGridEntries(ctx, entries);
        // The menu depends on the listing just read and on the directory, so it is built after
        // listClasses.
        const std::optional<PathnameAction> action =
            chooseAction(ctx, pathnameActions(ctx.data, here.directory, mode));
        if (!action || *action == PathnameAction::Cancel) {
            restoreLocation(ctx, saved, mode);
            return;
        }
        switch (*action) {
            case PathnameAction::Accept:
                // Every change was applied as it was made.
                setLastKey(ctx, 0);
                return;
            case PathnameAction::AddLevel:
                // Esc in the grid gives an empty name, which changes nothing and leads back to the
                // action menu.
                if (const std::string name = chooseSubdirectory(ctx, entries); !name.empty()) {
                    // No value means the level could not be added; the location stays as it was
                    // and a beep says so.
                    if (auto longer = addDirectoryLevel(here.directory, name))
                        applyLocation(ctx, mode, {here.drive, *longer});
                    else
                        beep(ctx, false);
                }
                break;
            case PathnameAction::DropLevel:
                applyLocation(ctx, mode, {here.drive, dropDirectoryLevel(here.directory)});
                break;
            case PathnameAction::CreateSubdirectory:
                // The new subdirectory is not entered; the next listing offers it for adding as a
                // level.
                createSubdirectory(ctx);
                break;
            case PathnameAction::Cancel:
                break;
        }
    }
}

}  // namespace svnx
