// A small menu in a box of its own.
#include "toolkit/boxed_menu.h"
#include "toolkit/toolkit_access.h"

#include "toolkit/toolkit.h"

namespace svnx {

int boxedMenu(UiContext& ctx, int width, std::initializer_list<std::string_view> items) {
    toolkitState(ctx).messageLines.fill({});
    // The empty box counts its two borders in its width.
    messageBox(ctx, Role::Black, Role::Cyan, BoxMode::Empty, false, 23, 22, 28, width + 2, "");
    BoxOnScreen box(ctx);
    setListItems(ctx, items);
    MenuOptions o;
    o.firstRow = 24;
    o.textColumn = 28;
    o.textFg = Role::Black;
    o.textBg = Role::Cyan;
    return verticalMenu(ctx, o).item;
}

}  // namespace svnx
