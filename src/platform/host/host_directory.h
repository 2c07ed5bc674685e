// What the program sees of a host folder, reached only through directory handles. An entry
// is visible when its host name is a valid 8.3 name and it is a regular file or a folder.
// A symbolic link is followed only while its whole resolution stays beneath the drive's
// folder (the kernel checks that as it resolves, so a link swapped under the program cannot
// lead out); a link that leads out of the drive (or nowhere) is not visible. Every lookup
// starts from a handle on the drive's folder and goes one component at a time, and every
// operation on an entry is made relative to the handle of the folder that holds it.
// Host names that differ only in case show as one DOS name: the upper-case host name wins,
// otherwise the first in byte order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host/host_fd.h"

namespace svnx {

// A drive's folder, held open for the length of one operation.
struct HostRoot {
    UniqueFd fd;
    std::string folder;  // the drive's folder as configured
    // Where absolute link targets inside the drive begin: the folder with its links resolved,
    // worked out when a link first needs it.
    const std::string& realPath() const;
    mutable std::optional<std::string> resolved;
};

// A folder of a drive: its handle and its place below the drive's folder ("" for the
// drive's folder itself, else "SVNX/DATA" as the host spells it, links resolved).
struct HostFolder {
    UniqueFd fd;
    std::string relative;
};

struct HostEntry {
    std::string dosName;   // upper case
    std::string hostName;  // the name in its folder
    bool directory = false;
    bool link = false;
    std::uint64_t size = 0;
};

// The drive's folder, opened; nothing when it is not a folder that can be opened.
std::optional<HostRoot> openRoot(const std::filesystem::path& folder);

// The visible entry of `folder` whose DOS name is `dosName` (upper case).
std::optional<HostEntry> findEntry(const HostRoot& root, const HostFolder& folder,
                                   const std::string& dosName);

// Every visible entry of `folder`, one per DOS name, sorted by DOS name. With `wanted`, only
// the DOS names it accepts are looked at (the others are never examined on the disk).
std::vector<HostEntry> listEntries(
    const HostRoot& root, const HostFolder& folder,
    const std::function<bool(const std::string& dosName)>& wanted = {});

// The folder reached from the drive's folder through the given DOS directory names;
// PathNotFound when one of them is missing or is not a directory.
DosResult<HostFolder> walkDirectories(const HostRoot& root,
                                      std::span<const std::string> components);

// Opens a visible entry of `folder` with the open(2) flags; a link only within the drive.
// -1 with errno set on failure.
UniqueFd openEntry(const HostRoot& root, const HostFolder& folder, const HostEntry& entry,
                   int flags);

// True when this user may write the open object (O_PATH handles too).
bool isWritable(int fd);

}  // namespace svnx
