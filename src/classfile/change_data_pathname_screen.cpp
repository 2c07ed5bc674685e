// "Change Data Pathname" / "Change Default Data Pathname".
#include "classfile/data_location_screens.h"

#include <algorithm>

#include "classfile/create_subdirectory_dialogue.h"
#include "classfile/data_location_changes.h"
#include "classfile/data_location_service.h"
#include "classfile/location_screen_parts.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Changes the data directory one step at a time: each pass shows the present path, lists the
// directory and offers the actions that fit it. A step is applied at once and the next pass starts
// from the result. Accept therefore has nothing left to store, while Cancel, Esc or a failed
// listing goes back to the location saved on entry.
constexpr int PATH_ROW = 4, PATH_COL = 7;
constexpr int BOX_BOTTOM = 48, BOX_RIGHT = 77;

// The highlight over the subdirectory entries (the first ones of the grid); the chosen name,
// or empty for Esc.
std::string chooseSubdirectory(ProgramContext& ctx, const std::vector<ListEntry>& entries) {
    // The cursor may move only over the first entries, as many as there are subdirectories. That
    // relies on the list being built with SubdirectoriesFirst; in another order the highlight
    // would land on classes.
    const GridCursor cursor{1, static_cast<int>(ctx.data.subdirectories.size()), 0, false};
    const int entry = pickGridEntry(ctx, entries, cursor, colourAttr(ctx, Role::White, Role::Blue));
    if (entry == 0) return {};
    // Entries are counted from 1 and 0 means Esc, hence the minus one.
    return entries[static_cast<std::size_t>(entry - 1)].text;
}

// The action box at the bottom right with its menu; the chosen action, or nullopt for Esc.
std::optional<PathnameAction> chooseAction(ProgramContext& ctx,
                                           const std::vector<PathnameMenuItem>& items) {
    // The box is sized from its contents and grows up and to the left from its fixed corner. With
    // five actions, the longest of 20 characters, firstRow is 48 - 5 - 3 = 40, textCol 77 - 2 - 20
    // = 55, left 49 and the width 29.
    std::size_t longest = 0;
    for (const auto& item : items) longest = std::max(longest, item.text.size());
    const int count = static_cast<int>(items.size());
    const int textCol = BOX_RIGHT - 2 - static_cast<int>(longest);
    const int left = textCol - 6;
    const int firstRow = BOX_BOTTOM - count - 3;
    clearMessage(ctx);
    messageBox(ctx, Role::Black, Role::Cyan, BoxMode::Empty, false, firstRow, left, BOX_BOTTOM,
               BOX_RIGHT - left + 1, "");
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.text);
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
    return items[static_cast<std::size_t>(chosen.item - 1)].action;
}

}  // namespace

void changeDataPathname(ProgramContext& ctx, PathnameMode mode) {
    // Taken once, before the loop, so that Cancel undoes all the steps of this visit and not just
    // the last one.
    const SavedLocation saved = saveLocation(ctx);
    const std::string_view title =
        mode == PathnameMode::Current ? "Change Data Pathname" : "Change Default Data Pathname";
    for (;;) {
        // Read again on each pass, because the actions below change the location through
        // applyLocation.
        Location here = workingLocation(ctx, mode);
        drawLocationHead(ctx, title, Role::LightCyan, here.drive, here.directory, PATH_ROW,
                         PATH_COL);
        if (!listClasses(ctx, here.drive, here.directory)) {
            restoreLocation(ctx, saved, mode);
            return;
        }
        const std::vector<ListEntry> entries =
            classListEntries(ctx.data, ListOrder::SubdirectoriesFirst);
        drawGridEntries(ctx, entries);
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
                // Esc in the list gives an empty name; the path then stays as it is and the action
                // menu returns.
                if (const std::string name = chooseSubdirectory(ctx, entries); !name.empty()) {
                    // addDirectoryLevel may give no result; then the beep sounds and the path is
                    // kept.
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
                createSubdirectory(ctx);
                break;
            case PathnameAction::Cancel:
                break;
        }
    }
}

}  // namespace svnx
