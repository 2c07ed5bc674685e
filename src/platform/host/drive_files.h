// The DOS file system on host folders: each drive letter is a host folder. Paths are
// resolved one component at a time from the drive's folder, case-insensitively, and only
// host names that are valid 8.3 names are visible (see host_directory.h for links). Names
// the program creates are upper case.
//
// DOS rules kept here:
// - a path text longer than 127 characters, or one whose directory part is longer than 64
//   characters ("\" and 63 more), is PathNotFound; so is a current directory that long;
// - an invalid or missing directory component is PathNotFound, an invalid or missing last
//   component FileNotFound (PathNotFound where the name is to be made: create, rename
//   target, make and remove directory);
// - a read-only file (one this user may not write) cannot be removed;
// - rename without replace refuses an existing target with AccessDenied;
// - a directory search of a subdirectory also returns "." and ".." when directories are
//   asked for, as DOS does; the root has neither. Entries come sorted by name, and no
//   match is an empty list, not an error.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host/host_directory.h"
#include "platform/host/host_versions.h"
#include "platform/host/injected_failures.h"

namespace svnx {

class DriveFiles final : public Files {
  public:
    // drives: letter to host folder. removableDrives: letters reported as removable.
    DriveFiles(std::map<char, std::filesystem::path> drives, char currentDrive,
               std::string removableDrives = {});

    std::string drives() const override;
    bool isRemovable(char drive) const override;
    // The drive's folder lies on a network file system (NFS, SMB/CIFS, AFS, Coda, NCP, Ceph)
    // or on a FUSE file system such as sshfs.
    bool isRemote(char drive) const override;

    char currentDrive() const override { return current_; }
    DosError changeDrive(char drive) override;
    DosResult<std::string> currentDirectory(char drive) const override;
    DosError changeDirectory(std::string_view path) override;

    DosResult<std::unique_ptr<File>> open(std::string_view path, Access access,
                                          int shareMode) override;
    DosResult<std::unique_ptr<File>> create(std::string_view path) override;
    DosError remove(std::string_view path) override;
    DosError rename(std::string_view from, std::string_view to, bool replace) override;
    DosError makeDirectory(std::string_view path) override;
    DosError removeDirectory(std::string_view path) override;
    DosResult<std::vector<DirEntry>> find(std::string_view pattern,
                                          std::uint8_t attributes) const override;
    DosResult<std::uint8_t> attributes(std::string_view path) const override;
    DosResult<std::uint64_t> freeSpace(char drive) const override;
    DosResult<std::unique_ptr<Replacement>> replace(std::string_view path) override;
    void removeLeftovers(std::string_view directory) override;
    DosError installDirectory(std::string_view path, std::span<const NamedBytes> files) override;
    DosError keepVersion(std::string_view path, const VersionPruning& prune) override;
    DosResult<std::vector<FileVersion>> versions(std::string_view path) const override;
    DosResult<std::vector<std::uint8_t>> readVersion(std::string_view path,
                                                     int number) const override;

    LockAttempt lockForEditing(std::string_view path) override;

    // For tests: the next `op` on a file whose DOS name (last component, upper case) is
    // dosName fails once with `error`. A rename matches on either name.
    void injectFailure(FileOp op, std::string dosName, DosError error);

  private:
    struct Drive {
        std::filesystem::path folder;
        std::vector<std::string> currentDirectory;  // DOS names from the root
        bool removable = false;
    };
    // A DOS path taken apart: its drive, the drive's folder and the components from the root.
    struct Located {
        char drive = 0;
        HostRoot root;
        std::vector<std::string> components;
    };
    // The host folder that holds the last component, and that component's entry if visible.
    struct Placed {
        HostFolder folder;
        std::string name;
        std::optional<HostEntry> entry;
    };
    // letter 0 is the current drive.
    const Drive* drive(char letter) const;
    // invalidName: the error for a last component that is not a valid name (or pattern).
    DosResult<Located> locate(std::string_view path, DosError invalidName,
                              bool pattern = false) const;
    DosResult<Placed> place(const Located& located) const;
    DosError planted(FileOp op, const std::string& dosName);

    std::map<char, Drive> drives_;
    char current_;
    std::shared_ptr<InjectedFailures> failures_ = std::make_shared<InjectedFailures>();
};

}  // namespace svnx
