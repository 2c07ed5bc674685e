// "Select a Class to Edit", "Select a Roster to Duplicate", "Select a Class to Delete".
#include "classfile/class_list_screen.h"

#include <algorithm>
#include <array>

#include "classfile/data_location_service.h"
#include "classfile/location_screen_parts.h"
#include "logic/text/text_helpers.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

struct PurposeLook {
    std::string_view title;
    Role colour;
};
// Indexed by the numeric value of ClassListPurpose, so the rows must stay in the enum's order:
// Edit, Duplicate, Delete.
constexpr std::array<PurposeLook, 3> PURPOSES = {{
    {"Select a Class to Edit", Role::LightGreen},
    {"Select a Roster to Duplicate", Role::LightCyan},
    {"Select a Class to Delete", Role::Yellow},
}};

// Below this many free kilobytes the free-space line flashes: a class and its temporary file
// take 58 KB each.
constexpr std::uint64_t LOW_SPACE_KILOBYTES = 58;
constexpr int FLASHES = 3;
constexpr int FLASH_TICKS = 4;
constexpr int FREE_LINE_ROW = 3, FREE_LINE_END = 78;

void showFreeSpace(ProgramContext& ctx) {
    const std::string text =
        "[" + std::to_string(ctx.data.kilobytesFree) + "K Bytes free on this disk]";
    // Right-aligns the text so that its last character falls in column 78: with 120 KB free it is
    // 30 characters long and starts at column 49.
    const int col = FREE_LINE_END - static_cast<int>(text.size()) + 1;
    putText(ctx, FREE_LINE_ROW, col, text, colourAttr(ctx, Role::LightCyan, Role::Blue));
    // Exactly 58 KB free does not flash; 57 does.
    if (ctx.data.kilobytesFree >= LOW_SPACE_KILOBYTES) return;
    // The last colours written are yellow on red, so the line stays in warning colours after the
    // third flash.
    for (int i = 0; i < FLASHES; ++i) {
        putText(ctx, FREE_LINE_ROW, col, text, colourAttr(ctx, Role::Black, Role::White));
        beep(ctx, true);
        putText(ctx, FREE_LINE_ROW, col, text, colourAttr(ctx, Role::Yellow, Role::Red));
        delayTicks(ctx, FLASH_TICKS);
    }
}

// With no class to pick, other keys are read and dropped, and the list stays on view until Esc.
void waitForEsc(ProgramContext& ctx) {
    while (readKey(ctx, false).ascii != ascii::Esc) {
    }
    setLastKey(ctx, ascii::Esc);
}

}  // namespace

void selectClass(ProgramContext& ctx, ClassListPurpose purpose) {
    const PurposeLook& look = PURPOSES[static_cast<std::size_t>(purpose)];
    DataLocation& data = ctx.data;
    drawLocationHead(ctx, look.title, look.colour, data.dataDrive, data.dataDirectory, 4, 7);
    clearWindow(ctx, 6, 2, 49, 79, 0, Role::Blue);
    // Must run before the free-space line and the grid, since it fills the names and the free
    // kilobytes that both of them show.
    if (!listClasses(ctx, data.dataDrive, data.dataDirectory)) return;
    showFreeSpace(ctx);
    const std::vector<ListEntry> entries = classListEntries(data, ListOrder::ClassesFirst);
    drawGridEntries(ctx, entries);

    // Classes come first in the entries, so their count is also the number of the last entry the
    // cursor may reach; the subdirectories after them are shown but cannot be picked.
    const int classes = static_cast<int>(std::count_if(
        entries.begin(), entries.end(), [](auto& e) { return e.kind == ListEntryKind::Class; }));
    if (classes == 0) {
        waitForEsc(ctx);
        return;
    }
    const int entry = pickGridEntry(ctx, entries, GridCursor{1, classes, 0, true}, cursorAttr(ctx));
    if (entry == 0) {
        setLastKey(ctx, ascii::Esc);
        return;
    }
    // Entry numbers start at 1 and 0 means Esc, hence the subtraction. The grid text is cut to the
    // name's width before its padding is trimmed.
    const std::string& name = entries[static_cast<std::size_t>(entry - 1)].text;
    ctx.classRecord.className = trimTrailingBlanks(name.substr(0, CLASS_NAME_WIDTH));
    setLastKey(ctx, ascii::Enter);
}

}  // namespace svnx
