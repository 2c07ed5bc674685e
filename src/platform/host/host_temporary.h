// Temporary files and folders beside the things they will replace. Their host names start
// with a dot, so they are never valid 8.3 names and the program never sees them. A temporary
// file is locked for as long as the program that made it holds it open; one that nobody
// holds was left by a program that was killed, and the next save into that folder (or the
// next start) removes it. An install folder is locked the same way while it is being built.
#pragma once

#include <span>
#include <string>

#include "platform/files.h"
#include "platform/host/host_directory.h"
#include "platform/host/host_fd.h"

namespace svnx {

struct TemporaryFile {
    UniqueFd fd;  // open for writing, locked
    std::string name;
};

// A new temporary file in `folder`, made exclusively under a unique name.
DosResult<TemporaryFile> makeTemporaryFile(const HostFolder& folder);

// Removes the temporary files and install folders in `folder` that nobody holds.
void removeTemporaryLeftovers(const HostFolder& folder);

// Flushes a folder's entries (a rename into it) to the disk.
void syncFolder(int folderFd);

// Builds the directory `name` of `parent` whole: the files go into a temporary folder that
// is then renamed into place in one step. When `name` turns up meanwhile (made by another
// start), the temporary folder goes and the result is success.
DosError installWhole(const HostFolder& parent, const std::string& name,
                      std::span<const NamedBytes> files);

}  // namespace svnx
