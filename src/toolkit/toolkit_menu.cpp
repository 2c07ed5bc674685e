// The numbered vertical menu over the list buffer.
#include <algorithm>
#include <array>

#include "toolkit/toolkit.h"
#include "toolkit/toolkit_access.h"

namespace svnx {
namespace {

// Letters that Alt+letter may return as a hot key: the top two letter rows up to G, and H
// (help, F1 too) and C (class statistics), which the report menu takes.
constexpr std::string_view HOT_LETTERS = "QWERTYUIOPASDFGHC";

// Extended keys with a scan code up to 68 that do not end the menu: Esc, Backspace, Tab,
// the bracket, semicolon, quote, backquote, backslash, comma, period and slash keys, the
// shift keys and Space.
constexpr std::array<std::uint8_t, 15> NON_ENDING_SCANS{1,  14, 15, 26, 27, 39, 40, 41,
                                                        42, 43, 51, 52, 53, 54, 57};

// Flashes the free-space figure three times when the data drive is nearly full.
void flashKilobytes(UiContext& ctx, int row, int col, const std::string& text) {
    for (int i = 0; i < 3; ++i) {
        putText(ctx, row, col, text, colourAttr(ctx, Role::Black, Role::White));
        beep(ctx, true);
        putText(ctx, row, col, text, colourAttr(ctx, Role::Yellow, Role::Red));
        delayTicks(ctx, 2);
    }
}

}  // namespace

void setListItems(UiContext& ctx, std::initializer_list<std::string_view> items) {
    ToolkitState& state = toolkitState(ctx);
    const std::size_t count = std::min<std::size_t>(items.size(), LIST_CAPACITY);
    if (state.listItems.size() <= count) state.listItems.resize(count + 1);
    std::size_t slot = 0;
    for (std::string_view item : items) {
        if (slot == count) break;
        state.listItems[++slot] = std::string(item);
    }
    state.listCount = static_cast<int>(count);
}

MenuResult verticalMenu(UiContext& ctx, const MenuOptions& o) {
    const int count = toolkitState(ctx).listCount;
    const bool numbered = count <= 9;
    const int textCol = numbered ? o.textColumn : o.textColumn - 3;
    const std::uint8_t normal = colourAttr(ctx, o.textFg, o.textBg);
    const std::uint8_t highlight = colourAttr(ctx, o.highlightFg, o.highlightBg);
    auto& items = toolkitState(ctx).listItems;

    // The highlight runs from two columns left of the number to the end of the text.
    const int barLeft = numbered ? o.textColumn - 5 : textCol - 2;
    auto drawItem = [&](int i, std::uint8_t attr) {
        std::string lead(static_cast<std::size_t>(textCol - barLeft), ' ');
        if (numbered) lead.replace(2, 3, std::to_string(i) + ". ");
        putText(ctx, o.firstRow + i, barLeft, lead + items[static_cast<std::size_t>(i)], attr);
    };
    for (int i = 1; i <= count; ++i) drawItem(i, normal);

    if (o.mode == 1) {
        const int row = o.firstRow + count + 2;
        const std::string label = "KBytes free:";
        putText(ctx, row, textCol, label, normal);
        const std::string number = " " + std::to_string(o.kilobytesFree);
        const int col = textCol + static_cast<int>(label.size());
        if (o.kilobytesFree < 58) flashKilobytes(ctx, row, col, number);
        putText(ctx, row, col, number, normal);
    }

    int selected = 1;
    if (o.mode >= 2) selected = o.mode - 1;
    if (toolkitState(ctx).lastKey >= 9991) {
        selected = toolkitState(ctx).lastKey - 9990;
        toolkitState(ctx).lastKey = 0;
    }
    selected = std::clamp(selected, 1, std::max(count, 1));

    MenuResult result;
    auto confirm = [&](int item) {
        drawItem(selected, normal);
        selected = item;
        drawItem(selected, cursorAttr(ctx));
        result.item = item;
        click(ctx);
        setColour(ctx, Role::White, Role::Blue);
    };

    for (;;) {
        drawItem(selected, highlight);
        const Key key = readKey(ctx, true);
        result.key = key;
        auto move = [&](int to) {
            drawItem(selected, normal);
            selected = to;
        };
        if (key.ascii == ascii::Enter) {
            confirm(selected);
            return result;
        }
        if (key.ascii == ascii::Esc) {
            if (o.escMeansLast) {
                confirm(count);
                return result;
            }
            drawItem(selected, normal);
            return result;
        }
        if (numbered && key.ascii >= '1' && key.ascii <= '0' + count) {
            confirm(key.ascii - '0');
            return result;
        }
        if (key.ascii != 0) {
            beep(ctx, false);
            continue;
        }
        // F1 counts as Alt+H.
        const std::uint8_t s = key.scan == scan::F1 ? scan::AltH : key.scan;
        result.key.scan = s;
        if (s == scan::Up || s == scan::Left) {
            move(selected == 1 ? count : selected - 1);
            continue;
        }
        if (s == scan::Down || s == scan::Right) {
            move(selected == count ? 1 : selected + 1);
            continue;
        }
        if (s == scan::CtrlF1 || s == scan::CtrlF1 + 1 || s == scan::CtrlF1 + 2) {
            result.hotKey = "^_`"[s - scan::CtrlF1];
            drawItem(selected, normal);
            return result;
        }
        if (s == scan::AltM) {
            result.hotKey = 'M';
            confirm(selected);
            return result;
        }
        if (s == scan::AltB) {
            if (stepCursorColour(ctx))
                click(ctx);
            else
                beep(ctx, false);
            continue;
        }
        const char hot = charForAltScan(s);
        const bool hotAllowed = hot != 0 && (HOT_LETTERS.find(hot) != std::string_view::npos ||
                                             (hot >= '0' && hot <= '9'));
        if (hotAllowed && o.hotKeys.find(hot) != std::string::npos) {
            result.hotKey = hot;
            drawItem(selected, normal);
            return result;
        }
        if (s <= 68 && std::find(NON_ENDING_SCANS.begin(), NON_ENDING_SCANS.end(), s) ==
                           NON_ENDING_SCANS.end()) {
            drawItem(selected, normal);
            return result;
        }
        beep(ctx, false);
    }
}

}  // namespace svnx
