// A small menu in a black-on-cyan box of rows 23..28 from column 22, `width` columns inside
// its border (as a box with lines counts its width), items from row 25 at column 28; the box
// is taken away again.
#pragma once

#include <initializer_list>
#include <string_view>

#include "toolkit/ui_context.h"

namespace svnx {

// Returns the chosen item, 0 for none.
int boxedMenu(UiContext& ctx, int width, std::initializer_list<std::string_view> items);

}  // namespace svnx
