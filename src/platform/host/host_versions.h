// Earlier versions of the files of a folder. Before a save replaces a file, a copy of the file
// it replaces goes into the folder's versions folder, one folder per file name:
// ".svnx-versions/CLASS.SVD/". Neither name is an 8.3 name, so the program's own view never
// shows them. Its name holds the date and time at which the replaced file was saved.
//
// A save never writes into the file it replaces: it writes a new file and renames it over the
// old name. So the replaced file is kept by giving it a second name in the versions folder (a
// hard link) just before that rename: nothing is copied, and the version is whole or absent
// whenever the program is killed. Where the file system makes no links (or the folder is on
// another one), the version is copied instead, like any saved file: an exclusive temporary
// file, synced and renamed into place (a program killed half way leaves only a temporary
// file, which the next keep removes); the copy keeps the date and time and the mode bits.
// After each keep, old versions are pruned by the rule the caller gives.
//
// A versions folder (or a file's folder within it) that is a symbolic link, or that this
// user cannot read and write, is refused: nothing is kept there and nothing is followed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/host/host_directory.h"
#include "platform/host/injected_failures.h"

namespace svnx {

inline constexpr std::string_view VERSIONS_FOLDER = ".svnx-versions";

// The name under which tests plant failures of keeping a version of dosName ("CLASS.SVD"): a
// link planted there is refused (a full disk fails the version, any other error makes it a
// copy), a write planted there fails the copy; neither fails the save.
std::string versionFailureName(std::string_view dosName);

// Keeps the present contents of `entry`, a file of `folder`, as its newest version, then
// prunes that file's versions by `prune`.
DosError keepVersion(const HostRoot& root, const HostFolder& folder, const HostEntry& entry,
                     const VersionPruning& prune,
                     const std::shared_ptr<InjectedFailures>& failures);

// keepVersion in two steps, for a save: putVersion before the new file is renamed over the old
// one gives the old one its version name and returns the versions folder; settleVersions after
// the save has synced its own folder makes the version's name durable and prunes.
//
// On a file system that writes every change of names through one journal in the order made
// (ext3/ext4, XFS), the save's own sync has already written out the version's earlier new
// name, and settleVersions does not sync again; elsewhere it syncs the versions folder.
DosResult<HostFolder> putVersion(const HostRoot& root, const HostFolder& folder,
                                 const HostEntry& entry,
                                 const std::shared_ptr<InjectedFailures>& failures);
void settleVersions(const HostFolder& versions, const VersionPruning& prune,
                    bool savedAfterwards = false);

// The kept versions of the file dosName of `folder`, newest first and numbered from 1. None
// kept is an empty list.
DosResult<std::vector<FileVersion>> listVersions(const HostFolder& folder,
                                                 const std::string& dosName);

// The bytes of version `number` (as listVersions numbers them).
DosResult<std::vector<std::uint8_t>> readVersion(const HostFolder& folder,
                                                 const std::string& dosName, int number);

}  // namespace svnx
