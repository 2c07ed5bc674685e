// File system with drive letters, seen the way DOS sees it. Paths are DOS paths
// ("C:\SVNX\SET_UPM.SVC", "CHE-3A1!.SVD", "..\DATA"): a missing drive means the current
// drive, a relative path starts at the drive's current directory. Names are matched without
// regard to case; only names that are valid 8.3 names are visible; a path never leaves its
// drive's folder. Failures come back as DOS error codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace svnx {

enum class DosError : int {
    None = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    InvalidDrive = 15,
    NoMoreFiles = 18,
    WriteProtected = 19,
    SharingViolation = 32,
    LockViolation = 33,
    DiskFull = 39,
    FileExists = 80,
    CannotMake = 82,
};

template <class T>
struct DosResult {
    T value{};
    DosError error = DosError::None;
    bool ok() const { return error == DosError::None; }
};

// File attribute bits of a directory entry.
namespace attr {
inline constexpr std::uint8_t ReadOnly = 0x01, Hidden = 0x02, System = 0x04, Volume = 0x08,
                              Directory = 0x10, Archive = 0x20;
}

struct DirEntry {
    std::string name;  // upper-case 8.3 name as DOS reports it
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;
};

enum class Access { Read, Write, ReadWrite };

// A file's date and time of last change, as the host keeps it.
struct FileTime {
    std::int64_t seconds = 0;  // since 1970-01-01 00:00 UTC
    std::int64_t nanoseconds = 0;
    bool operator==(const FileTime&) const = default;
};

// A kept earlier version of a file: numbered from 1 (the newest), with the date and time at
// which that version was saved and that moment's local calendar day (days since 1970-01-01).
struct FileVersion {
    int number = 0;
    FileTime time;
    std::int64_t localDay = 0;
    std::uint64_t size = 0;
};

// The rule that prunes a file's kept versions: given them newest first, whether each stays.
using VersionPruning = std::function<std::vector<bool>(std::span<const FileVersion>)>;

// Who holds a file open on the Edit screens, as that program recorded it in its lock.
struct LockHolder {
    std::string user;
    std::string host;
    long pid = 0;
    DateTime since;  // local date and time
};

// A lock held for as long as this object lives.
class FileLock {
  public:
    virtual ~FileLock() = default;
};

struct LockAttempt {
    std::unique_ptr<FileLock> lock;    // the lock, when taken
    std::optional<LockHolder> heldBy;  // when another program holds it
    DosError error = DosError::None;
};

// An open file handle. Closing happens on destruction; close() reports the outcome.
class File {
  public:
    virtual ~File() = default;
    // Reads up to buffer.size() bytes; fewer at the end of the file.
    virtual DosResult<std::size_t> read(std::span<std::uint8_t> buffer) = 0;
    virtual DosError write(std::span<const std::uint8_t> bytes) = 0;
    virtual DosError seek(std::uint64_t offset) = 0;
    virtual DosResult<std::uint64_t> length() = 0;
    // Flushes the file's data to the disk.
    virtual DosError sync() = 0;
    // The date and time of the file's last change, read and set through the handle (set
    // after the last write, so that a copy keeps the date and time of its original).
    virtual DosResult<FileTime> fileTime() = 0;
    virtual DosError setFileTime(FileTime time) = 0;
    virtual DosError close() = 0;
};

// A new version of a file, being written. It lives under a temporary name of its own beside
// the file it replaces, a name the program's 8.3 view never shows; commit() flushes it to the
// disk and puts it in place in one step, keeping the old file's mode bits and group. Dropped
// without a commit, the temporary goes.
class Replacement : public File {
  public:
    // AccessDenied, with the old file left as it was, when that file is read-only. On any
    // failure the temporary is removed.
    virtual DosError commit() = 0;
    // Asks commit() to keep the file it replaces as that file's newest version first, pruned
    // by `prune` (see Files::keepVersion). A failure to keep it never stops the commit;
    // versionError() tells.
    virtual void keepReplacedVersion(VersionPruning prune) = 0;
    // How keeping the replaced version went at the last commit: None when it was kept, or
    // none was asked for, or there was no file to keep.
    virtual DosError versionError() const = 0;
};

// One file of a directory that is installed whole.
struct NamedBytes {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

class Files {
  public:
    virtual ~Files() = default;

    // Drive letters that are mapped, in order ("C" or "ACD").
    virtual std::string drives() const = 0;
    virtual bool isRemovable(char drive) const = 0;
    virtual bool isRemote(char drive) const = 0;

    virtual char currentDrive() const = 0;
    virtual DosError changeDrive(char drive) = 0;
    // Current directory of a drive as DOS gives it: "\" or "\SVNX\DATA".
    virtual DosResult<std::string> currentDirectory(char drive) const = 0;
    virtual DosError changeDirectory(std::string_view path) = 0;

    // shareMode 1 takes advisory locks: a read lock for reading, a write lock for writing.
    virtual DosResult<std::unique_ptr<File>> open(std::string_view path, Access access,
                                                  int shareMode) = 0;
    // Creates the file, or empties it when it exists, opened for writing.
    virtual DosResult<std::unique_ptr<File>> create(std::string_view path) = 0;
    // Deletes a file; the deletion is flushed to the disk with its directory.
    virtual DosError remove(std::string_view path) = 0;
    // Renames a file; with replace, an existing target is replaced in one step.
    virtual DosError rename(std::string_view from, std::string_view to, bool replace) = 0;
    virtual DosError makeDirectory(std::string_view path) = 0;
    virtual DosError removeDirectory(std::string_view path) = 0;
    // Entries matching a pattern with * and ? ("*.SVD", "C:\SVNX\*.*"); entries with the
    // directory, hidden or system attribute are included only when asked for in attributes.
    virtual DosResult<std::vector<DirEntry>> find(std::string_view pattern,
                                                  std::uint8_t attributes) const = 0;
    virtual DosResult<std::uint8_t> attributes(std::string_view path) const = 0;
    // Free bytes on a drive.
    virtual DosResult<std::uint64_t> freeSpace(char drive) const = 0;

    // Starts a new version of a file (see Replacement); a directory of that name is
    // AccessDenied.
    virtual DosResult<std::unique_ptr<Replacement>> replace(std::string_view path) = 0;
    // Removes the temporary files that a program killed during a save left in a directory.
    virtual void removeLeftovers(std::string_view directory) = 0;
    // Makes a directory holding the given files, whole or not at all. A directory of that
    // name that already exists (another start made it meanwhile) counts as made.
    virtual DosError installDirectory(std::string_view path, std::span<const NamedBytes> files) = 0;

    // Keeps the present contents of a file as its newest version, in a versions folder of its
    // directory that the 8.3 view never shows, and prunes its versions by the rule given.
    virtual DosError keepVersion(std::string_view path, const VersionPruning& prune) = 0;
    // The kept versions of a file (which itself need not exist any more), newest first.
    virtual DosResult<std::vector<FileVersion>> versions(std::string_view path) const = 0;
    // The bytes of one kept version of a file.
    virtual DosResult<std::vector<std::uint8_t>> readVersion(std::string_view path,
                                                             int number) const = 0;

    // Takes the advisory lock that says a file (which need not exist yet) is open on the Edit
    // screens of this program, recording who holds it. A lock held by another program is
    // refused with SharingViolation and that program's record; one whose holder has died is
    // taken over.
    virtual LockAttempt lockForEditing(std::string_view path) = 0;
};

}  // namespace svnx
