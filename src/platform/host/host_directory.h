// What the program sees of a host folder. An entry is visible when its host name is a valid
// 8.3 name and it is a regular file or a folder. A symbolic link is followed only when its
// target, fully resolved, lies inside the drive's folder; a link that leads out of the drive
// (or nowhere) is not visible, so no DOS path can reach past the drive's folder through it.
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

namespace svnx {

struct HostEntry {
    std::string dosName;  // upper case
    std::filesystem::path path;
    bool directory = false;
    std::uint64_t size = 0;
};

// The drive folder with every link resolved, or nothing when it does not exist.
std::optional<std::filesystem::path> canonicalRoot(const std::filesystem::path& folder);

// The visible entry of `folder` whose DOS name is `dosName` (upper case).
std::optional<HostEntry> findEntry(const std::filesystem::path& root,
                                   const std::filesystem::path& folder, const std::string& dosName);

// Every visible entry of `folder`, one per DOS name, sorted by DOS name. With `wanted`, only
// the DOS names it accepts are looked at (the others are never examined on the disk).
std::vector<HostEntry> listEntries(
    const std::filesystem::path& root, const std::filesystem::path& folder,
    const std::function<bool(const std::string& dosName)>& wanted = {});

// The host folder reached from `root` through the given DOS directory names; PathNotFound
// when one of them is missing or is not a directory.
DosResult<std::filesystem::path> walkDirectories(const std::filesystem::path& root,
                                                 std::span<const std::string> components);

}  // namespace svnx
