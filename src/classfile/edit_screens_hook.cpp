// The hand-over to the Edit screens.
#include "classfile/edit_screens_hook.h"

#include "edit/edit_session.h"

namespace svnx {

void runEditScreens(ProgramContext& ctx) {
    editScreens(ctx);
}

}  // namespace svnx
