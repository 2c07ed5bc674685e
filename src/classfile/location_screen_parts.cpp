// Pieces the data location screens share.
#include "classfile/location_screen_parts.h"

#include "logic/text/line_edit.h"
#include "logic/text/text_helpers.h"
#include "toolkit/line_keys.h"
#include "toolkit/toolkit.h"
#include "toolkit/type_ahead.h"

namespace svnx {

// Paints the head and name grid of the data location screens, runs the highlight, and reads and
// creates new directory names. Entries are numbered from 1 although their vector starts at 0;
// classListCell gives an entry's place and applyKey decides each move, so the code here paints and
// passes keys on. The grid must be drawn before pickGridEntry runs, since that repaints only the
// entry under the highlight. directoryNameField just collects text; makeNewDirectory does the
// checking and creating.
void drawLocationHead(ProgramContext& ctx, std::string_view title, Role titleColour,
                      std::string_view drive, std::string_view directory, int pathRow,
                      int pathCol) {
    const std::string driveLine = "Data drive: " + std::string(drive.substr(0, 2));
    drawScreenHeading(ctx, {title, titleColour, true, 3, {driveLine}});
    printAt(ctx, pathRow, pathCol,
            "Data path: " + std::string(directory.substr(0, MAX_DIRECTORY_TEXT)));
}

void drawGridEntry(ProgramContext& ctx, int entry, std::string_view text, std::uint8_t attr) {
    const GridCell cell = classListCell(entry);
    // Starting one column early puts the name itself at cell.col with a blank on each side. Every
    // repaint of the same text has the same width, so it fully covers the earlier colour.
    putText(ctx, cell.row, cell.col - 1, " " + std::string(text) + " ", attr);
}

void drawGridEntries(ProgramContext& ctx, const std::vector<ListEntry>& entries) {
    const std::uint8_t normal = colourAttr(ctx, Role::White, Role::Blue);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int entry = static_cast<int>(i) + 1;
        // A message takes only its row from the grid and starts at column 3. It is written with
        // print, which uses the current colour, hence the setColour that the other entries do not
        // need.
        if (entries[i].kind == ListEntryKind::Message) {
            const GridCell cell = classListCell(entry);
            setColour(ctx, Role::White, Role::Blue);
            locate(ctx, cell.row, 3);
            printBullet(ctx);
            print(ctx, entries[i].text);
            continue;
        }
        drawGridEntry(ctx, entry, entries[i].text, normal);
    }
}

GridKey gridKeyOf(Key key) {
    if (key.ascii == ascii::Enter) return GridKey::Enter;
    if (key.ascii == ascii::Esc) return GridKey::Esc;
    if (!key.extended()) return GridKey::Other;
    switch (key.scan) {
        case scan::Up:
            return GridKey::Up;
        case scan::Down:
            return GridKey::Down;
        case scan::Left:
            return GridKey::Left;
        case scan::Right:
            return GridKey::Right;
        default:
            return GridKey::Other;
    }
}

// The entries must not be empty and the cursor must stand on one of them, as the index is not
// checked. The cursor is a copy, so the caller's own does not move.
int pickGridEntry(ProgramContext& ctx, const std::vector<ListEntry>& entries, GridCursor cursor,
                  std::uint8_t chosenAttr) {
    const std::uint8_t normal = colourAttr(ctx, Role::White, Role::Blue);
    const std::uint8_t highlight = colourAttr(ctx, Role::Black, Role::White);
    for (;;) {
        // Taken before applyKey changes the cursor: after a move, entry and name still mean the
        // old place, which is painted plain, and the next pass highlights the new one.
        const int entry = cursorEntry(cursor);
        const std::string& name = entries[static_cast<std::size_t>(entry - 1)].text;
        drawGridEntry(ctx, entry, name, highlight);
        switch (applyKey(cursor, gridKeyOf(readKey(ctx, false)))) {
            case GridOutcome::Moved:
                drawGridEntry(ctx, entry, name, normal);
                break;
            case GridOutcome::Chosen:
                drawGridEntry(ctx, entry, name, chosenAttr);
                click(ctx);
                return entry;
            case GridOutcome::Cancelled:
                drawGridEntry(ctx, entry, name, normal);
                return 0;
            case GridOutcome::Refused:
                beep(ctx, false);
                break;
        }
    }
}

}  // namespace svnx

namespace svnx {

NameFieldResult directoryNameField(ProgramContext& ctx, int row, int col) {
    constexpr int WIDTH = 8;
    const std::uint8_t attr = colourAttr(ctx, Role::Black, Role::Cyan);
    // The backslash is only painted; it is not part of the returned name.
    putText(ctx, row, col, "\\", attr);
    // Lets in codes 33 to 126, so blanks and control characters are refused while typing. The
    // stricter name rules are applied in makeNewDirectory.
    const LineEditRules rules{WIDTH, LineEditing::Append,
                              [](unsigned char c) { return c > 32 && c < 127; }};
    LineEditState field = startLineEdit(rules);
    NameFieldResult result;
    const TypeAheadScope typed(ctx);
    showCursor(ctx, true);
    for (;;) {
        putText(ctx, row, col + 1, lineEditShown(field, rules, ' '), attr);
        locate(ctx, row, col + 1 + lineEditCursor(field, rules));
        const Key key = readKey(ctx, true);
        if (key.ascii == ascii::Enter || key.ascii == ascii::Esc) {
            // The text typed so far is returned after Esc as well, and Enter may return an empty
            // name, so the caller has to look at endKey first.
            result.endKey = key.ascii;
            break;
        }
        // Extended keys are refused here and do not reach the line editor, so arrow keys just
        // beep.
        if (key.extended() ||
            applyLineKey(field, rules, lineInputOf(key)) == LineEditOutcome::Refused)
            beep(ctx, false);
    }
    result.name = lineEditText(field, rules);
    showCursor(ctx, false);
    return result;
}

bool makeNewDirectory(ProgramContext& ctx, std::string_view name) {
    Files& files = *ctx.platform.files;
    const std::string text(name);
    // The order matters: the name is checked before the disk is asked, and makeDirectory, the only
    // step that changes anything, comes last. NEW is refused when either NEW or NEW.DIR is found.
    if (!isValidDirectoryName(text) || files.attributes(text).ok() ||
        files.attributes(text + ".DIR").ok() || files.makeDirectory(text) != DosError::None) {
        beep(ctx, false);
        return false;
    }
    return true;
}

}  // namespace svnx
