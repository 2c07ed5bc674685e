/*
 * Carries out DOS file calls on Linux folders that stand for drive letters. A path call goes
 * through locate(), which resolves the text to a drive, an opened root and upper-case components;
 * most then use place() to walk to the holding folder and look up the last name. The method next
 * checks what was found and acts relative to the folder's descriptor. The calls share the drive
 * table with each drive's current directory, the current drive letter, and the planted failures,
 * which are also handed to the file handles.
 */
#include "platform/host/drive_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>

#include "platform/host/dos_path.h"
#include "platform/host/host_file.h"
#include "platform/host/host_lock.h"
#include "platform/host/host_modes.h"
#include "platform/host/host_replacement.h"
#include "platform/host/host_temporary.h"

namespace svnx {

namespace {

namespace fs = std::filesystem;

// File-system magic numbers (statfs f_type) of network file systems, and of FUSE, which
// carries sshfs and the other user-space network mounts.
constexpr std::array<std::uint32_t, 10> REMOTE_FILE_SYSTEMS = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x5346414F,  // AFS
    0x73757245,  // Coda
    0x564C,      // NCP (NetWare)
    0x00C36400,  // Ceph
    0x65735546,  // FUSE
    0x6B414653,  // kAFS
};

// Ties an access to its open flags and its lock. The two must agree, because the kernel grants a
// read lock only on a descriptor open for reading and a write lock only on one open for writing.
struct OpenMode {
    Access access;
    int flags;
    short lockType;
};

// DriveFiles::open() uses the row it finds without checking that there is one, so each Access
// value needs its row here.
constexpr OpenMode OPEN_MODES[] = {
    {Access::Read, O_RDONLY, F_RDLCK},
    {Access::Write, O_WRONLY, F_WRLCK},
    {Access::ReadWrite, O_RDWR, F_WRLCK},
};

// The descriptor is closed when another program is executed, and opening a terminal device never
// makes it the controlling terminal.
constexpr int OPEN_FLAGS = O_CLOEXEC | O_NOCTTY;

char upperLetter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Read-only comes from the host's write permission: a writable file gives 0x20, a read-only one
// 0x21. O_PATH refers to the entry without opening its contents, so a file that may not be read
// can still be judged. Hidden and System are never set.
std::uint8_t attributesOf(const HostRoot& root, const HostFolder& folder, const HostEntry& entry) {
    std::uint8_t bits = entry.directory ? attr::Directory : attr::Archive;
    if (!isWritable(openEntry(root, folder, entry, O_PATH).get())) bits |= attr::ReadOnly;
    return bits;
}

// A failed fstat counts as not regular, so the handle is refused.
bool isRegularFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A whole-file lock on the open file description, so that two handles of this process
// conflict as two processes do.
bool lockWholeFile(int fd, short lockType) {
    // The zeroed fields matter: start 0 with length 0 covers the file to its end however far it
    // grows, and this kind of lock requires l_pid to be 0. F_OFD_SETLK does not wait; a
    // conflicting lock makes it fail at once.
    struct flock lock {};
    lock.l_type = lockType;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Wraps a fresh descriptor in a handle. Anything but a regular file is refused. With a lock
// type the whole file is locked first; whatever stops the lock (a conflicting one, or none
// to be had) stops the open, as DOS refuses an open that sharing cannot cover.
DosResult<std::unique_ptr<File>> handleFor(int fd, const std::string& dosName,
                                           std::shared_ptr<InjectedFailures> failures,
                                           std::optional<short> lockType = std::nullopt) {
    // errno must still be that of the failed open, so a caller may not run anything in between
    // that could change it.
    if (fd < 0) return {nullptr, dosErrorFromErrno(errno)};
    // The handle takes over the descriptor before the checks, so that a refusal below closes it
    // when the handle is destroyed.
    auto file = std::make_unique<HostFile>(fd, dosName, std::move(failures));
    if (!isRegularFile(fd)) return {nullptr, DosError::AccessDenied};
    if (lockType && !lockWholeFile(fd, *lockType)) return {nullptr, DosError::SharingViolation};
    return {std::move(file), DosError::None};
}

// Two names of one host object (a rename onto itself).
bool sameObject(int folderA, const std::string& nameA, int folderB, const std::string& nameB) {
    // Device and inode number together identify an object, so two hard links to one file count as
    // the same, as they do for the host's own rename. Links are compared themselves, not their
    // targets, and a name that cannot be examined matches nothing.
    struct stat a {
    }, b{};
    return ::fstatat(folderA, nameA.c_str(), &a, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstatat(folderB, nameB.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The list must not be empty, or the size would wrap around; callers sort out the drive's root
// first. The result is a view into the caller's vector, which has to outlive it.
std::span<const std::string> allButLast(const std::vector<std::string>& components) {
    return std::span<const std::string>(components).first(components.size() - 1);
}

}  // namespace

DriveFiles::DriveFiles(std::map<char, fs::path> drives, char currentDrive,
                       std::string removableDrives)
    : current_(upperLetter(currentDrive)) {
    // Entries outside A to Z are dropped. If a letter is given in both cases, the lower-case one
    // comes later in the map and wins.
    for (auto& [letter, folder] : drives) {
        const char l = upperLetter(letter);
        if (l < 'A' || l > 'Z') continue;
        const bool removable = std::any_of(removableDrives.begin(), removableDrives.end(),
                                           [l](char r) { return upperLetter(r) == l; });
        drives_[l] = Drive{std::move(folder), {}, removable};
    }
    // A current drive that is not mapped gives way to the first one in the table. With no drives
    // at all it stays unmapped, and path calls then answer InvalidDrive.
    if (!drives_.empty() && !drives_.contains(current_)) current_ = drives_.begin()->first;
}

// Letter 0 stands for the current drive. Null means the letter is not mapped, which callers have
// to test.
const DriveFiles::Drive* DriveFiles::drive(char letter) const {
    const auto it = drives_.find(letter == 0 ? current_ : upperLetter(letter));
    return it == drives_.end() ? nullptr : &it->second;
}

std::string DriveFiles::drives() const {
    std::string letters;
    for (const auto& [letter, d] : drives_) letters += letter;
    return letters;
}

bool DriveFiles::isRemovable(char letter) const {
    const Drive* d = drive(letter);
    return d != nullptr && d->removable;
}

// An unmapped drive, or one whose folder cannot be examined, counts as local.
bool DriveFiles::isRemote(char letter) const {
    const Drive* d = drive(letter);
    struct statfs st {};
    if (d == nullptr || ::statfs(d->folder.c_str(), &st) != 0) return false;
    // f_type is a signed word whose width depends on the architecture. As an unsigned 32-bit
    // value, a number with its top bit set, such as 0xFF534D42, compares equal to the table's.
    const auto type = static_cast<std::uint32_t>(st.f_type);
    return std::find(REMOTE_FILE_SYSTEMS.begin(), REMOTE_FILE_SYSTEMS.end(), type) !=
           REMOTE_FILE_SYSTEMS.end();
}

DosError DriveFiles::changeDrive(char letter) {
    // Letter 0 is refused here by name, because drive() would take it for the current drive and
    // report success.
    if (letter == 0 || drive(letter) == nullptr) return DosError::InvalidDrive;
    current_ = upperLetter(letter);
    return DosError::None;
}

// Answers from the remembered components without asking the host, so a folder removed since by
// another program is still reported.
DosResult<std::string> DriveFiles::currentDirectory(char letter) const {
    const Drive* d = drive(letter);
    if (d == nullptr) return {{}, DosError::InvalidDrive};
    return {dospath::directoryText(d->currentDirectory), DosError::None};
}

// The caller chooses invalidName, the code for an invalid last component: open() wants
// FileNotFound, create() PathNotFound. Empty components in a good result mean the drive's root,
// which has no last name, so callers must handle that before they call place().
DosResult<DriveFiles::Located> DriveFiles::locate(std::string_view path, DosError invalidName,
                                                  bool pattern) const {
    if (path.size() > dospath::MAX_PATH_TEXT) return {{}, DosError::PathNotFound};
    const auto [letter, rest] = dospath::splitDrive(path);
    const char driveLetter = letter == 0 ? current_ : letter;
    const Drive* d = drive(driveLetter);
    if (d == nullptr) return {{}, DosError::InvalidDrive};
    auto components = dospath::absoluteComponents(rest, d->currentDirectory, pattern);
    if (components.error == DosError::FileNotFound) return {{}, invalidName};
    if (!components.ok()) return {{}, components.error};
    // The root is opened afresh on each call, so a drive whose folder has gone gives PathNotFound.
    auto root = openRoot(d->folder);
    if (!root) return {{}, DosError::PathNotFound};
    return {Located{driveLetter, std::move(*root), std::move(components.value)}, DosError::None};
}

// Needs at least one component. A missing folder on the way is an error, but a missing last name
// is not: the entry is then empty and the caller decides, since create() wants it absent and
// remove() does not.
DosResult<DriveFiles::Placed> DriveFiles::place(const Located& located) const {
    auto folder = walkDirectories(located.root, allButLast(located.components));
    if (!folder.ok()) return {{}, folder.error};
    const std::string& name = located.components.back();
    auto entry = findEntry(located.root, folder.value, name);
    return {Placed{std::move(folder.value), name, std::move(entry)}, DosError::None};
}

// Callers ask after the path has been resolved and before they look at the entry, so a planted
// failure shows even when the file does not exist. The name carries no directory, so it applies to
// that name in whichever directory it is used.
DosError DriveFiles::planted(FileOp op, const std::string& dosName) {
    return failures_->take(op, dosName);
}

void DriveFiles::injectFailure(FileOp op, std::string dosName, DosError error) {
    // Stored in upper case because the names that place() delivers are upper case.
    failures_->add(op, dospath::upper(dosName), error);
}

DosError DriveFiles::changeDirectory(std::string_view path) {
    auto located = locate(path, DosError::PathNotFound);
    if (!located.ok()) return located.error;
    std::vector<std::string>& components = located.value.components;
    // absoluteComponents() measured the path without its last component. Here that component is
    // part of the directory, so the full text is measured again.
    if (dospath::directoryText(components).size() > dospath::MAX_DIRECTORY) {
        return DosError::PathNotFound;
    }
    const auto folder = walkDirectories(located.value.root, components);
    if (!folder.ok()) return folder.error;
    // Stored only after the walk succeeded, so a failed change leaves the old directory in force.
    // The path's own drive is changed: "D:\DATA" sets the directory of D and leaves the current
    // drive alone.
    drives_.at(located.value.drive).currentDirectory = std::move(components);
    return DosError::None;
}

DosResult<std::unique_ptr<File>> DriveFiles::open(std::string_view path, Access access,
                                                  int shareMode) {
    const auto located = locate(path, DosError::FileNotFound);
    if (!located.ok()) return {nullptr, located.error};
    if (located.value.components.empty()) return {nullptr, DosError::AccessDenied};
    const auto placed = place(located.value);
    if (!placed.ok()) return {nullptr, placed.error};
    const Placed& p = placed.value;
    if (const DosError e = planted(FileOp::Open, p.name); e != DosError::None) return {nullptr, e};
    if (!p.entry) return {nullptr, DosError::FileNotFound};
    if (p.entry->directory) return {nullptr, DosError::AccessDenied};

    const OpenMode& mode =
        *std::find_if(std::begin(OPEN_MODES), std::end(OPEN_MODES),
                      [access](const OpenMode& m) { return m.access == access; });
    // O_NONBLOCK keeps the open from hanging should the name have become a pipe since the look-up;
    // handleFor() then refuses anything but a regular file. It makes no difference to regular
    // files.
    UniqueFd fd = openEntry(located.value.root, p.folder, *p.entry, mode.flags | O_NONBLOCK);
    return handleFor(fd.release(), p.name, failures_,
                     shareMode == 1 ? std::optional<short>(mode.lockType) : std::nullopt);
}

DosResult<std::unique_ptr<File>> DriveFiles::create(std::string_view path) {
    const auto located = locate(path, DosError::PathNotFound);
    if (!located.ok()) return {nullptr, located.error};
    if (located.value.components.empty()) return {nullptr, DosError::AccessDenied};
    const auto placed = place(located.value);
    if (!placed.ok()) return {nullptr, placed.error};
    const Placed& p = placed.value;
    if (const DosError e = planted(FileOp::Create, p.name); e != DosError::None) {
        return {nullptr, e};
    }
    if (p.entry) {
        if (p.entry->directory) return {nullptr, DosError::AccessDenied};
        // An existing file is emptied by the open itself and keeps the name the host has for it,
        // whatever case that is in.
        UniqueFd fd =
            openEntry(located.value.root, p.folder, *p.entry, O_WRONLY | O_TRUNC | O_NONBLOCK);
        return handleFor(fd.release(), p.name, failures_);
    }
    // A new name is made exclusively: a host entry of that name the program cannot see (a
    // link out of the drive, a device) is never opened through.
    const int fd = ::openat(p.folder.fd.get(), p.name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | OPEN_FLAGS,
                            newFileMode(p.folder.fd.get()));
    // The look-up found nothing, so this name is hidden from the program or was made in the
    // meantime. It gets the same answer as a directory of that name.
    if (fd < 0 && errno == EEXIST) return {nullptr, DosError::AccessDenied};
    return handleFor(fd, p.name, failures_);
}

DosError DriveFiles::remove(std::string_view path) {
    const auto located = locate(path, DosError::FileNotFound);
    if (!located.ok()) return located.error;
    if (located.value.components.empty()) return DosError::AccessDenied;
    const auto placed = place(located.value);
    if (!placed.ok()) return placed.error;
    const Placed& p = placed.value;
    if (const DosError e = planted(FileOp::Remove, p.name); e != DosError::None) return e;
    if (!p.entry) return DosError::FileNotFound;
    // DOS deletes neither a directory nor a read-only file.
    if (p.entry->directory) return DosError::AccessDenied;
    // The host decides a deletion by the permissions of the folder, not of the file, so read-only
    // has to be checked here or unlinkat would remove the file all the same.
    if (!isWritable(openEntry(located.value.root, p.folder, *p.entry, O_PATH).get())) {
        return DosError::AccessDenied;
    }
    if (::unlinkat(p.folder.fd.get(), p.entry->hostName.c_str(), 0) != 0) {
        return dosErrorFromErrno(errno);
    }
    // The removal is on the disk before the caller goes on, as a replacement's rename is.
    syncFolder(p.folder.fd.get());
    return DosError::None;
}

DosError DriveFiles::rename(std::string_view from, std::string_view to, bool replace) {
    const auto source = locate(from, DosError::FileNotFound);
    if (!source.ok()) return source.error;
    const auto target = locate(to, DosError::PathNotFound);
    if (!target.ok()) return target.error;
    // A rename stays on its drive; the root has no name to change.
    if (source.value.drive != target.value.drive || source.value.components.empty() ||
        target.value.components.empty()) {
        return DosError::AccessDenied;
    }
    const auto src = place(source.value);
    if (!src.ok()) return src.error;
    const auto dst = place(target.value);
    if (!dst.ok()) return dst.error;
    const Placed& s = src.value;
    const Placed& d = dst.value;
    // Source and target are both asked about, so a failure planted for either name stops the
    // rename before anything has changed.
    for (const std::string* name : {&s.name, &d.name}) {
        if (const DosError e = planted(FileOp::Rename, *name); e != DosError::None) return e;
    }
    if (!s.entry) return DosError::FileNotFound;
    // This test has to come before the refusal of existing targets: a file renamed to its own
    // name, or to the same name in other case, succeeds even without replace, and nothing on the
    // host changes.
    if (d.entry &&
        sameObject(s.folder.fd.get(), s.entry->hostName, d.folder.fd.get(), d.entry->hostName)) {
        return DosError::None;
    }
    // Only a file is replaced, never a directory.
    if (d.entry && (!replace || d.entry->directory)) return DosError::AccessDenied;

    const int fromFd = s.folder.fd.get();
    const int toFd = d.folder.fd.get();
    const std::string& fromName = s.entry->hostName;
    // An existing target is replaced under its host name. With "data.svd" on the host and DATA.SVD
    // asked for, using the new name would leave two files that differ only in case.
    const std::string& toName = d.entry ? d.entry->hostName : d.name;
    if (replace) {
        if (::renameat(fromFd, fromName.c_str(), toFd, toName.c_str()) != 0) {
            return dosErrorFromErrno(errno);
        }
        return DosError::None;
    }
    // The kernel itself refuses an existing target here, so a file that appears after the look-up
    // is not overwritten.
    int result = ::renameat2(fromFd, fromName.c_str(), toFd, toName.c_str(), RENAME_NOREPLACE);
    // Some network file systems cannot rename without replacing; the look-up above has
    // already found no target there.
    if (result != 0 && errno == EINVAL) {
        result = ::renameat(fromFd, fromName.c_str(), toFd, toName.c_str());
    }
    if (result != 0) {
        // A name that turned up since the look-up above is refused like one found there.
        return errno == EEXIST ? DosError::AccessDenied : dosErrorFromErrno(errno);
    }
    return DosError::None;
}

DosError DriveFiles::makeDirectory(std::string_view path) {
    const auto located = locate(path, DosError::PathNotFound);
    if (!located.ok()) return located.error;
    const std::vector<std::string>& components = located.value.components;
    if (components.empty()) return DosError::AccessDenied;
    // The new directory counts in full, so that it can later become a current directory. The check
    // inside locate() covered only its parent.
    if (dospath::directoryText(components).size() > dospath::MAX_DIRECTORY) {
        return DosError::PathNotFound;
    }
    const auto placed = place(located.value);
    if (!placed.ok()) return placed.error;
    const Placed& p = placed.value;
    // A file and a directory of that name are refused alike; an existing directory does not count
    // as made, unlike in installDirectory().
    if (p.entry) return DosError::AccessDenied;
    if (::mkdirat(p.folder.fd.get(), p.name.c_str(), newFolderMode(p.folder.fd.get())) != 0) {
        return errno == EEXIST ? DosError::AccessDenied : dosErrorFromErrno(errno);
    }
    return DosError::None;
}

DosError DriveFiles::removeDirectory(std::string_view path) {
    const auto located = locate(path, DosError::PathNotFound);
    if (!located.ok()) return located.error;
    const std::vector<std::string>& components = located.value.components;
    if (components.empty()) return DosError::AccessDenied;
    const auto placed = place(located.value);
    if (!placed.ok()) return placed.error;
    const Placed& p = placed.value;
    if (!p.entry || !p.entry->directory) return DosError::PathNotFound;
    // DOS does not remove the drive's current directory (nor, being non-empty, a parent).
    const std::vector<std::string>& current = drives_.at(located.value.drive).currentDirectory;
    // True when the directory is the current one or lies above it: with \SVNX\DATA current, \SVNX
    // matches in its one component and is refused, while \SVNX\OLD differs in its second and goes
    // on. The size test keeps the comparison inside the shorter list.
    if (current.size() >= components.size() &&
        std::equal(components.begin(), components.end(), current.begin())) {
        return DosError::AccessDenied;
    }
    // A link to a directory is not a directory to remove.
    if (p.entry->link) return DosError::AccessDenied;
    if (::unlinkat(p.folder.fd.get(), p.entry->hostName.c_str(), AT_REMOVEDIR) != 0) {
        // Some file systems say EEXIST for a directory that is not empty.
        return errno == EEXIST ? DosError::AccessDenied : dosErrorFromErrno(errno);
    }
    return DosError::None;
}

DosResult<std::vector<DirEntry>> DriveFiles::find(std::string_view pattern,
                                                  std::uint8_t attributes) const {
    const auto located = locate(pattern, DosError::FileNotFound, true);
    if (!located.ok()) return {{}, located.error};
    const std::vector<std::string>& components = located.value.components;
    // A path that names only the root holds no pattern, so the result is an empty list and no
    // error.
    if (components.empty()) return {{}, DosError::None};
    const HostRoot& root = located.value.root;
    const auto folder = walkDirectories(root, allButLast(components));
    if (!folder.ok()) return {{}, folder.error};

    const std::string& wanted = components.back();
    const bool directories = (attributes & attr::Directory) != 0;
    std::vector<DirEntry> found;
    // The pattern is itself a component, so more than one means a subdirectory: "\SVNX\*.*" has
    // two and lists the dot entries, "\*.*" has one and does not, as a DOS root has none.
    if (directories && components.size() > 1) {
        for (const char* dots : {".", ".."}) {
            if (dospath::matchesPattern(wanted, dots)) found.push_back({dots, attr::Directory, 0});
        }
    }
    const auto matches = [&wanted](const std::string& dosName) {
        return dospath::matchesPattern(wanted, dosName);
    };
    // Finding nothing is a success with an empty list, so callers test the list and not only the
    // error. Of the requested attributes only Directory has an effect.
    for (const HostEntry& entry : listEntries(root, folder.value, matches)) {
        if (entry.directory && !directories) continue;
        // DOS sizes have 32 bits. A larger file is shown as 4294967295 bytes; plain truncation
        // would show one of 5368709120 bytes as 1073741824.
        const auto size = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(entry.size, std::numeric_limits<std::uint32_t>::max()));
        found.push_back({entry.dosName, attributesOf(root, folder.value, entry), size});
    }
    return {std::move(found), DosError::None};
}

DosResult<std::uint8_t> DriveFiles::attributes(std::string_view path) const {
    const auto located = locate(path, DosError::FileNotFound);
    if (!located.ok()) return {0, located.error};
    // The root has no entry to look up, so it is answered directly, as a directory without the
    // read-only bit.
    if (located.value.components.empty()) return {attr::Directory, DosError::None};
    const auto placed = place(located.value);
    if (!placed.ok()) return {0, placed.error};
    const Placed& p = placed.value;
    if (!p.entry) return {0, DosError::FileNotFound};
    return {attributesOf(located.value.root, p.folder, *p.entry), DosError::None};
}

DosResult<std::uint64_t> DriveFiles::freeSpace(char letter) const {
    const Drive* d = drive(letter);
    if (d == nullptr) return {0, DosError::InvalidDrive};
    struct statvfs st {};
    if (::statvfs(d->folder.c_str(), &st) != 0) return {0, dosErrorFromErrno(errno)};
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. It is widened first
    // so that the product cannot overflow 32 bits: 2000000 blocks of 4096 bytes are 8192000000
    // bytes.
    return {static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize, DosError::None};
}

DosResult<std::unique_ptr<Replacement>> DriveFiles::replace(std::string_view path) {
    auto located = locate(path, DosError::PathNotFound);
    if (!located.ok()) return {nullptr, located.error};
    if (located.value.components.empty()) return {nullptr, DosError::AccessDenied};
    auto placed = place(located.value);
    if (!placed.ok()) return {nullptr, placed.error};
    Placed& p = placed.value;
    // Shares the Create operation with create(), so a failure planted for it stops either way of
    // writing the file.
    if (const DosError e = planted(FileOp::Create, p.name); e != DosError::None) {
        return {nullptr, e};
    }
    if (p.entry && p.entry->directory) return {nullptr, DosError::AccessDenied};
    // Leftovers in the folder are cleared before this save makes its own temporary.
    removeTemporaryLeftovers(p.folder);
    auto temporary = makeTemporaryFile(p.folder);
    if (!temporary.ok()) return {nullptr, temporary.error};
    // The replacement takes over the opened root and folder, so a later change of drive or
    // directory does not move where the commit lands. The target name goes along in upper case.
    return {std::make_unique<HostReplacement>(std::move(located.value.root), std::move(p.folder),
                                              std::move(temporary.value.name), p.name,
                                              std::move(temporary.value.fd), failures_),
            DosError::None};
}

// Errors are dropped: when the directory is missing or its path invalid, nothing is done and the
// caller is not told.
void DriveFiles::removeLeftovers(std::string_view directory) {
    auto located = locate(directory, DosError::PathNotFound);
    if (!located.ok()) return;
    auto folder = walkDirectories(located.value.root, located.value.components);
    if (folder.ok()) removeTemporaryLeftovers(folder.value);
}

DosError DriveFiles::installDirectory(std::string_view path, std::span<const NamedBytes> files) {
    const auto located = locate(path, DosError::PathNotFound);
    if (!located.ok()) return located.error;
    const std::vector<std::string>& components = located.value.components;
    if (components.empty()) return DosError::None;
    if (dospath::directoryText(components).size() > dospath::MAX_DIRECTORY) {
        return DosError::PathNotFound;
    }
    const auto placed = place(located.value);
    if (!placed.ok()) return placed.error;
    const Placed& p = placed.value;
    // An existing directory is accepted as it stands, without comparing its contents with the
    // files given. A file of that name blocks the installation.
    if (p.entry) return p.entry->directory ? DosError::None : DosError::AccessDenied;
    return installWhole(p.folder, p.name, files);
}

DosError DriveFiles::keepVersion(std::string_view path, const VersionPruning& prune) {
    const auto located = locate(path, DosError::FileNotFound);
    if (!located.ok()) return located.error;
    if (located.value.components.empty()) return DosError::AccessDenied;
    const auto placed = place(located.value);
    if (!placed.ok()) return placed.error;
    const Placed& p = placed.value;
    // Keeping needs present contents, so a missing file is an error here, whereas versions() and
    // readVersion() do without the file.
    if (!p.entry) return DosError::FileNotFound;
    // The namespace has to be spelled out: inside the class the plain name means this method and
    // hides the free function. The same holds for lockForEditing() and readVersion() below.
    return svnx::keepVersion(located.value.root, p.folder, *p.entry, prune, failures_);
}

LockAttempt DriveFiles::lockForEditing(std::string_view path) {
    const auto located = locate(path, DosError::PathNotFound);
    if (!located.ok()) return {nullptr, std::nullopt, located.error};
    if (located.value.components.empty()) return {nullptr, std::nullopt, DosError::AccessDenied};
    const auto placed = place(located.value);
    if (!placed.ok()) return {nullptr, std::nullopt, placed.error};
    // Whether the file exists is not looked at, so a new file can be locked before its first save.
    // The name is upper case by now, so different spellings of one path ask for the same lock.
    return svnx::lockForEditing(placed.value.folder, placed.value.name);
}

DosResult<std::vector<FileVersion>> DriveFiles::versions(std::string_view path) const {
    const auto located = locate(path, DosError::FileNotFound);
    if (!located.ok()) return {{}, located.error};
    if (located.value.components.empty()) return {{}, DosError::AccessDenied};
    const auto placed = place(located.value);
    if (!placed.ok()) return {{}, placed.error};
    // The entry found by place() is ignored on purpose, so that the versions of a deleted file can
    // still be listed. Its folder must exist, though.
    return listVersions(placed.value.folder, placed.value.name);
}

DosResult<std::vector<std::uint8_t>> DriveFiles::readVersion(std::string_view path,
                                                             int number) const {
    const auto located = locate(path, DosError::FileNotFound);
    if (!located.ok()) return {{}, located.error};
    if (located.value.components.empty()) return {{}, DosError::AccessDenied};
    const auto placed = place(located.value);
    if (!placed.ok()) return {{}, placed.error};
    // As in versions(), the file itself may be gone; only its folder and name are passed on.
    return svnx::readVersion(placed.value.folder, placed.value.name, number);
}

}  // namespace svnx
