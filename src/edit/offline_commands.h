// The Edit screens' commands on whole tests and students: Alt-D (delete a test, delete a
// student or move one offline), Alt-O (the offline list: back online, or to the clipboard with
// Alt-M) and Alt-M (the clipboard's student into this class).
#pragma once

namespace svnx {

class EditSession;

void deleteOrMoveOffline(EditSession& session);
void moveOnlineOrToClipboard(EditSession& session);
void transferFromClipboardKey(EditSession& session);

}  // namespace svnx
