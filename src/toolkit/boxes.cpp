/*
 * Shows messages by storing their lines with setMessage and then having messageBox draw them in a
 * chosen mode. Boxes that stay come back as a BoxOnScreen, which calls closeBox when its scope
 * ends. The shared boxShowing flag tells closeBox whether there is anything to take away.
 */
#include "toolkit/boxes.h"
#include "toolkit/toolkit_access.h"

#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int BOX_PAGE = 3;

}  // namespace

void closeBox(UiContext& ctx) {
    // Without this check a second close would put an outdated page 3 over the present screen.
    if (!toolkitState(ctx).boxShowing) return;
    restoreScreen(ctx, BOX_PAGE);
    toolkitState(ctx).boxShowing = false;
}

std::int16_t errorBox(UiContext& ctx, std::initializer_list<std::string_view> lines) {
    setMessage(ctx, lines);
    messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 0, 0, 0, 0, "");
    return toolkitState(ctx).lastKey;
}

BoxOnScreen informationBox(UiContext& ctx, std::initializer_list<std::string_view> lines) {
    return dialogueBox(ctx, "", Role::LightMagenta, Role::Black, lines);
}

BoxOnScreen dialogueBox(UiContext& ctx, std::string_view title, Role fg, Role bg,
                        std::initializer_list<std::string_view> lines) {
    setMessage(ctx, lines);
    messageBox(ctx, fg, bg, BoxMode::Centred, false, 0, 0, 0, 0, title);
    return BoxOnScreen(ctx);
}

}  // namespace svnx
