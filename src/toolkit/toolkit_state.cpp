// The operations through which screens change the toolkit's settings and shared values.
#include <algorithm>
#include <utility>

#include "logic/edit/class_options.h"
#include "toolkit/idle_work.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_access.h"
#include "toolkit/type_ahead.h"

namespace svnx {

void setLastKey(UiContext& ctx, std::int16_t key) {
    toolkitState(ctx).lastKey = key;
}

// No minute is numbered -1, so the stored value can't match the current time and the clock counts
// as not yet shown.
void invalidateClock(UiContext& ctx) {
    toolkitState(ctx).lastClockMinute = -1;
}

void setClockColour(UiContext& ctx, Role colour) {
    toolkitState(ctx).clockColour = colour;
}

void setTypeAhead(UiContext& ctx, bool keep) {
    toolkitState(ctx).typeAhead = keep;
}

void setSound(UiContext& ctx, bool on) {
    toolkitState(ctx).soundOn = on;
}

void setColours(UiContext& ctx, const ColourTable& colours) {
    toolkitState(ctx).colours = colours;
}

// cursorColour and cursorColourChanged are references to values owned outside the context, so the
// step and the mark reach the owner at once. On a monochrome display nothing changes, and the
// false result makes verticalMenu beep instead of click.
bool stepCursorColour(UiContext& ctx) {
    if (ctx.monochrome) return false;
    ctx.cursorColour = nextCursorColour(ctx.cursorColour);
    ctx.cursorColourChanged = true;
    return true;
}

void setBoxShowing(UiContext& ctx, bool showing) {
    toolkitState(ctx).boxShowing = showing;
}

// Items go to slots 1 and up, so three items need a vector of four. The vector grows but does not
// shrink: slots above listCount may hold older items, and readers must stop at listCount. Of 501
// items the last is dropped.
void setListItems(UiContext& ctx, const std::vector<std::string>& items) {
    ToolkitState& state = toolkitState(ctx);
    const std::size_t count = std::min<std::size_t>(items.size(), LIST_CAPACITY);
    if (state.listItems.size() <= count) state.listItems.resize(count + 1);
    for (std::size_t slot = 1; slot <= count; ++slot) state.listItems[slot] = items[slot - 1];
    state.listCount = static_cast<int>(count);
}

// Lines after the fifth are dropped. Slots not written keep their earlier text; messageBox empties
// them all once it has drawn.
void setMessage(UiContext& ctx, const std::vector<std::string>& lines) {
    ToolkitState& state = toolkitState(ctx);
    int slot = 1;
    for (const std::string& line : lines)
        if (slot <= MESSAGE_LINES) state.messageLines[static_cast<std::size_t>(slot++)] = line;
}

void clearMessage(UiContext& ctx) {
    toolkitState(ctx).messageLines.fill({});
}

TypeAheadScope::TypeAheadScope(UiContext& ctx) : ctx_(ctx), before_(ctx.toolkit.typeAhead) {
    setTypeAhead(ctx, true);
}

TypeAheadScope::~TypeAheadScope() {
    setTypeAhead(ctx_, before_);
}

// The former work is moved out before the new work is stored, so nested scopes must end in reverse
// order to put back the right one.
IdleWorkScope::IdleWorkScope(UiContext& ctx, std::function<void()> work)
    : ctx_(ctx), before_(std::move(toolkitState(ctx).whileIdle)) {
    toolkitState(ctx).whileIdle = std::move(work);
}

IdleWorkScope::~IdleWorkScope() {
    toolkitState(ctx_).whileIdle = std::move(before_);
}

}  // namespace svnx
