// The Ctrl-arrow keys of the Edit screens: the test (Student screen) or student (Test screen)
// under the cursor changes places with its neighbour, or with the item on the same line of the
// other half.
#pragma once

#include "logic/edit/positioning.h"

namespace svnx {

class EditSession;

void positionItem(EditSession& session, PositionKey key);

}  // namespace svnx
