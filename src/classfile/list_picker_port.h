// The scrolling list picker as the user directory screen uses it: a framed window over the
// list buffer's items 1..count with a highlight bar and paging keys.
//
// LIST PICKER PORT: the shared list picker (pickFromList) takes this place once it lands; the
// body in list_picker_port.cpp is the interim picker, with the same arguments and results.
#pragma once

#include <string>

#include "toolkit/program_context.h"

namespace svnx {

struct ListPickerArea {
    int top = 0;  // items occupy rows top..bottom
    int left = 0;
    int bottom = 0;
    int width = 0;  // window width, borders included
    Role textFg = Role::White, textBg = Role::Blue;
    Role barFg = Role::Black, barBg = Role::White;
    Role titleColour = Role::Yellow;
    std::string title;  // empty: no title
};

struct ListPick {
    int item = 0;            // the chosen item (Enter)
    bool cancelled = false;  // Esc
};

ListPick pickListItem(ProgramContext& ctx, int count, const ListPickerArea& area);

}  // namespace svnx
