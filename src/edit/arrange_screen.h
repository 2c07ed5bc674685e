// Alt-A on the Edit screens: the "Arrange By" picker, the new order of the online students and
// the overlay on the Test screen that shows what they were arranged by.
#pragma once

namespace svnx {

class EditSession;

void arrangeStudentsKey(EditSession& session);

}  // namespace svnx
