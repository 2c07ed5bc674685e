/*
 * Makes temporary files and folders that are filled under a hidden name before being renamed into
 * place, and clears away those an interrupted run left behind. A lock on the open descriptor tells
 * one in use from a leftover: the maker holds it while working, and the cleanup deletes only what
 * it can lock itself. A name can change hands between opening and locking, so the cleanup and
 * makeTemporaryFile then check that it still leads to the file they opened. installWhole uses the
 * same scheme to make a folder with all its files appear in one step.
 */
#include "platform/host/host_temporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/host/host_file.h"
#include "platform/host/host_modes.h"

namespace svnx {
namespace {

constexpr std::string_view PREFIX = ".svnx-";
constexpr std::string_view FILE_SUFFIX = ".tmp";
constexpr std::string_view FOLDER_SUFFIX = ".new";
constexpr int NAME_TRIES = 64;
// An install folder this young is never taken for a leftover: its maker may not have
// locked it yet.
constexpr std::time_t FOLDER_GRACE_SECONDS = 60;

// Builds names such as ".svnx-00000000000000ff.tmp" for the value 255. Nothing here proves the
// name free; the callers create it exclusively and try another on EEXIST.
std::string uniqueName(std::string_view suffix) {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != sizeof bits) {
        // Without random bytes, the process number, the time and a stack address are mixed to keep
        // names apart.
        bits = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ULL ^
               static_cast<std::uint64_t>(std::time(nullptr)) ^
               reinterpret_cast<std::uintptr_t>(&bits);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return std::string(PREFIX) + hex + std::string(suffix);
}

bool hasForm(std::string_view name, std::string_view suffix) {
    // The strict comparison asks for at least one character between prefix and suffix:
    // ".svnx-.tmp" has exactly 6 + 4 characters and is refused.
    return name.size() > PREFIX.size() + suffix.size() && name.starts_with(PREFIX) &&
           name.ends_with(suffix);
}

bool lockFile(int fd, bool wait) {
    // Zero start and length cover the whole file. An open-file-description lock belongs to this
    // opening of the file, so it also holds against another opening in the same process, and it
    // lasts until that opening is closed.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0;
}

// Compares device and inode, since the name may by now be gone or belong to a different file.
bool stillNamed(int folderFd, const std::string& name, int fd) {
    struct stat named {
    }, open{};
    return ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

std::vector<std::string> namesIn(int folderFd) {
    std::vector<std::string> names;
    // Opened afresh because closedir closes the descriptor given to fdopendir, while the caller's
    // must stay open and keep its lock.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// Empties and removes a temporary folder of ours (it holds only plain files).
void removeFolder(int parentFd, const std::string& name, int folderFd) {
    for (const std::string& inside : namesIn(folderFd)) {
        if (inside != "." && inside != "..") ::unlinkat(folderFd, inside.c_str(), 0);
    }
    ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
}

void removeLeftoverFile(int folderFd, const std::string& name) {
    // Write access is needed for the exclusive lock. O_NONBLOCK keeps a named pipe with no reader
    // from hanging the open, and anything but a regular file is dropped below.
    const UniqueFd fd(::openat(folderFd, name.c_str(),
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // Held by a save in progress: not a leftover.
    if (!lockFile(fd.get(), false)) return;
    // A save may have renamed its file into place and let go of the lock after the open above. The
    // lock then succeeds on a finished file, and only this check shows that the temporary name no
    // longer leads to it.
    if (stillNamed(folderFd, name, fd.get())) ::unlinkat(folderFd, name.c_str(), 0);
}

void removeLeftoverFolder(int parentFd, const std::string& name) {
    const UniqueFd fd(
        ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) return;
    // A folder changed 59 seconds ago is left alone; at 60 the lock decides.
    if (std::time(nullptr) - st.st_mtime < FOLDER_GRACE_SECONDS) return;
    // flock, unlike the lock used for files, works on a descriptor opened only for reading, the
    // only way a directory can be opened.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
    if (stillNamed(parentFd, name, fd.get())) removeFolder(parentFd, name, fd.get());
}

DosError writeFileIn(int folderFd, const NamedBytes& file) {
    const std::string name(file.name);
    const int fd = ::openat(folderFd, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                            newFileMode(folderFd));
    if (fd < 0) return dosErrorFromErrno(errno);
    HostFile out(fd, name, nullptr);
    DosError error = out.write(file.bytes);
    if (error == DosError::None) error = out.sync();
    // Closed even after a failed write or sync, but the earlier error is the one returned.
    const DosError closed = out.close();
    return error != DosError::None ? error : closed;
}

}  // namespace

// The returned descriptor carries the lock, so the caller must keep it open until the file has
// been renamed or removed; closing it earlier makes the file look like a leftover.
DosResult<TemporaryFile> makeTemporaryFile(const HostFolder& folder) {
    for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
        std::string name = uniqueName(FILE_SUFFIX);
        UniqueFd fd(::openat(folder.fd.get(), name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                             newFileMode(folder.fd.get())));
        if (!fd) {
            if (errno == EEXIST) continue;
            return {{}, dosErrorFromErrno(errno)};
        }
        // Another save may be looking at this name as a possible leftover for a moment; the
        // lock waits for it, and a file it took away is given up for a new name.
        if (!lockFile(fd.get(), true)) {
            ::unlinkat(folder.fd.get(), name.c_str(), 0);
            return {{}, DosError::AccessDenied};
        }
        // The cleanup got the lock first and removed the name, so this file can no longer be
        // reached.
        if (!stillNamed(folder.fd.get(), name, fd.get())) continue;
        return {TemporaryFile{std::move(fd), std::move(name)}, DosError::None};
    }
    return {{}, DosError::AccessDenied};
}

void removeTemporaryLeftovers(const HostFolder& folder) {
    for (const std::string& name : namesIn(folder.fd.get())) {
        if (hasForm(name, FILE_SUFFIX)) removeLeftoverFile(folder.fd.get(), name);
        if (hasForm(name, FOLDER_SUFFIX)) removeLeftoverFolder(folder.fd.get(), name);
    }
}

void syncFolder(int folderFd) {
    ::fsync(folderFd);
}

DosError installWhole(const HostFolder& parent, const std::string& name,
                      std::span<const NamedBytes> files) {
    // On success the folder holds the complete set of files, unless another process made a
    // directory of that name first; that one is then kept and counts as success.
    const int parentFd = parent.fd.get();
    removeTemporaryLeftovers(parent);
    std::string temporary;
    for (int attempt = 0; attempt < NAME_TRIES && temporary.empty(); ++attempt) {
        std::string candidate = uniqueName(FOLDER_SUFFIX);
        if (::mkdirat(parentFd, candidate.c_str(), newFolderMode(parentFd)) == 0) {
            temporary = std::move(candidate);
        } else if (errno != EEXIST) {
            return dosErrorFromErrno(errno);
        }
    }
    if (temporary.empty()) return DosError::AccessDenied;
    // This descriptor also carries the flock that keeps other cleanups away, so it stays open
    // until the function returns.
    const UniqueFd folder(
        ::openat(parentFd, temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) {
        ::unlinkat(parentFd, temporary.c_str(), AT_REMOVEDIR);
        return DosError::AccessDenied;
    }
    ::flock(folder.get(), LOCK_EX);

    DosError error = DosError::None;
    for (const NamedBytes& file : files) {
        error = writeFileIn(folder.get(), file);
        if (error != DosError::None) break;
    }
    // Each file was synced as it was written; this syncs their names, before the folder gets its
    // final one.
    if (error == DosError::None) syncFolder(folder.get());
    if (error == DosError::None) {
        int moved =
            ::renameat2(parentFd, temporary.c_str(), parentFd, name.c_str(), RENAME_NOREPLACE);
        // EINVAL is how a filesystem without support for the flag answers. A plain rename is still
        // no danger to a filled directory, as it can replace only an empty one.
        if (moved != 0 && errno == EINVAL) {
            moved = ::renameat(parentFd, temporary.c_str(), parentFd, name.c_str());
        }
        if (moved == 0) {
            syncFolder(parentFd);
            return DosError::None;
        }
        // Another start put the directory in place first: theirs is as good as ours.
        const int err = errno;
        // The rename's error was saved first because fstatat may overwrite errno.
        struct stat st {};
        const bool madeMeanwhile =
            (err == EEXIST || err == ENOTEMPTY) &&
            ::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        error = madeMeanwhile ? DosError::None : dosErrorFromErrno(err);
    }
    // Reached after a failed write or rename and after losing the race; in each case the temporary
    // folder still has its own name.
    removeFolder(parentFd, temporary, folder.get());
    return error;
}

}  // namespace svnx
