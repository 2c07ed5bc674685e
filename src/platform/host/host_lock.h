// The lock that says a file is open on the Edit screens of a program: an open file description
// lock (which also works over NFS) on a hidden file beside it, ".svnx-lock-CLASS.SVD", which
// records who holds it (user, host, process, since when). The kernel lets go of the lock when
// its holder ends in any way, so a lock left by a program that died is free to be taken over.
// The holder removes the file when it lets go.
#pragma once

#include <string>

#include "platform/files.h"
#include "platform/host/host_directory.h"

namespace svnx {

// Takes the lock on the file dosName of `folder` for this program.
LockAttempt lockForEditing(const HostFolder& folder, const std::string& dosName);

}  // namespace svnx
