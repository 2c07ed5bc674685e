// Alt-W on the Edit screens: a group of tests (or all of them) given a new combined weight on
// the Student screen.
#pragma once

namespace svnx {

class EditSession;

void adjustGroupWeights(EditSession& session);

}  // namespace svnx
