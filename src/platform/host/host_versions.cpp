#include "platform/host/host_versions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <optional>

#include "platform/host/dos_path.h"
#include "platform/host/host_fd.h"
#include "platform/host/host_file.h"
#include "platform/host/host_modes.h"
#include "platform/host/host_temporary.h"

namespace svnx {
namespace {

constexpr std::size_t COPY_CHUNK = 64 * 1024;
constexpr int NAME_TRIES = 64;

// The folder `name` of `parent`, opened without following a link; made when it does not exist
// yet and `make` is set.
DosResult<UniqueFd> openVersionFolder(int parentFd, const std::string& name, bool make) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        UniqueFd fd(
            ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd) {
            // Entries are made and removed in it: one this user may not write is refused.
            if (::faccessat(fd.get(), ".", R_OK | W_OK | X_OK, AT_EACCESS) != 0)
                return {{}, DosError::AccessDenied};
            return {std::move(fd), DosError::None};
        }
        if (errno != ENOENT) {
            // A link (ELOOP), a file (ENOTDIR) or an unreadable folder.
            return {{},
                    errno == ELOOP || errno == ENOTDIR ? DosError::AccessDenied
                                                       : dosErrorFromErrno(errno)};
        }
        if (!make) return {{}, DosError::FileNotFound};
        if (::mkdirat(parentFd, name.c_str(), newFolderMode(parentFd)) != 0 && errno != EEXIST)
            return {{}, dosErrorFromErrno(errno)};
    }
    return {{}, DosError::AccessDenied};
}

DosResult<HostFolder> versionsOf(const HostFolder& folder, const std::string& dosName, bool make) {
    auto all = openVersionFolder(folder.fd.get(), std::string(VERSIONS_FOLDER), make);
    if (!all.ok()) return {{}, all.error};
    auto own = openVersionFolder(all.value.get(), dosName, make);
    if (!own.ok()) return {{}, own.error};
    return {HostFolder{std::move(own.value), {}}, DosError::None};
}

std::string versionName(FileTime time) {
    std::uint32_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != sizeof bits)
        bits = static_cast<std::uint32_t>(::getpid()) ^ static_cast<std::uint32_t>(std::clock());
    char name[64];
    std::snprintf(name, sizeof name, "%011lld.%09lld-%08x", static_cast<long long>(time.seconds),
                  static_cast<long long>(time.nanoseconds), bits);
    return name;
}

// The time in a version's name; nothing for a name that is not a version's.
std::optional<FileTime> timeOfName(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::size_t dash = name.find('-');
    if (name.empty() || name[0] == '.' || dot == std::string_view::npos ||
        dash == std::string_view::npos || dash < dot)
        return std::nullopt;
    FileTime time;
    const char* begin = name.data();
    if (std::from_chars(begin, begin + dot, time.seconds).ptr != begin + dot ||
        std::from_chars(begin + dot + 1, begin + dash, time.nanoseconds).ptr != begin + dash)
        return std::nullopt;
    return time;
}

struct NamedVersion {
    std::string name;
    FileTime time;
};

bool newer(const FileTime& a, const FileTime& b) {
    return a.seconds != b.seconds ? a.seconds > b.seconds : a.nanoseconds > b.nanoseconds;
}

// The local calendar day of a moment, as days since 1970-01-01.
std::int64_t localDayOf(std::int64_t seconds) {
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (::localtime_r(&moment, &local) == nullptr) return seconds / 86400;
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = 0;
    const std::time_t midnight = ::timegm(&local);
    return static_cast<std::int64_t>(midnight) / 86400;
}

std::vector<NamedVersion> versionNames(int folderFd) {
    std::vector<NamedVersion> found;
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return found;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return found;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (const auto time = timeOfName(entry->d_name)) found.push_back({entry->d_name, *time});
    }
    ::closedir(dir);
    // Newest first; one moment's versions in name order, so the numbering is stable.
    std::sort(found.begin(), found.end(), [](const NamedVersion& a, const NamedVersion& b) {
        return a.time != b.time ? newer(a.time, b.time) : a.name > b.name;
    });
    return found;
}

std::vector<FileVersion> describe(int folderFd, const std::vector<NamedVersion>& names) {
    std::vector<FileVersion> described;
    for (const NamedVersion& version : names) {
        struct stat st {};
        const bool file =
            ::fstatat(folderFd, version.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode);
        described.push_back({static_cast<int>(described.size()) + 1, version.time,
                             localDayOf(version.time.seconds),
                             file ? static_cast<std::uint64_t>(st.st_size) : 0});
    }
    return described;
}

void prune(int folderFd, const VersionPruning& rule) {
    const std::vector<NamedVersion> names = versionNames(folderFd);
    const std::vector<bool> keep = rule(describe(folderFd, names));
    for (std::size_t i = 0; i < names.size() && i < keep.size(); ++i) {
        if (!keep[i]) ::unlinkat(folderFd, names[i].name.c_str(), 0);
    }
}

DosError copyInto(HostFile& out, int fromFd) {
    std::vector<std::uint8_t> buffer(COPY_CHUNK);
    for (;;) {
        const ssize_t got = ::read(fromFd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return dosErrorFromErrno(errno);
        if (got == 0) return DosError::None;
        const DosError e = out.write(std::span(buffer).first(static_cast<std::size_t>(got)));
        if (e != DosError::None) return e;
    }
}

// Errors of a link that say this file system, or this pair of folders, gives a file no second
// name: the version is copied instead. Any other error (a full disk among them) would stop a
// copy as well.
constexpr int NO_LINK_ERRORS[] = {EXDEV, EPERM, EMLINK, EOPNOTSUPP, ENOSYS, EACCES};

struct LinkOutcome {
    bool copyInstead = false;
    DosError error = DosError::None;
};

// Gives the entry's file (opened and examined as `st`) its version name by a hard link. Only
// that very file is linked: a name that has become a link or another file in the meantime is
// copied from what was opened.
LinkOutcome linkVersion(const HostFolder& folder, const HostEntry& entry, const struct stat& st,
                        int versionsFd, FileTime saved,
                        const std::shared_ptr<InjectedFailures>& failures) {
    if (failures) {
        if (const DosError e = failures->take(FileOp::Link, versionFailureName(entry.dosName));
            e != DosError::None)
            return {e != DosError::DiskFull, e};
    }
    struct stat named {};
    if (::fstatat(folder.fd.get(), entry.hostName.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(named.st_mode) || named.st_dev != st.st_dev || named.st_ino != st.st_ino)
        return {true, DosError::None};
    for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
        const std::string name = versionName(saved);
        if (::linkat(folder.fd.get(), entry.hostName.c_str(), versionsFd, name.c_str(), 0) == 0)
            return {};
        if (errno == EEXIST) continue;
        if (std::find(std::begin(NO_LINK_ERRORS), std::end(NO_LINK_ERRORS), errno) !=
            std::end(NO_LINK_ERRORS))
            return {true, DosError::None};
        return {false, dosErrorFromErrno(errno)};
    }
    return {false, DosError::FileExists};
}

// Keeps the file `from` (examined as `st`) as a copy: an exclusive temporary file, synced and
// renamed to its version name.
DosError copyVersion(const HostFolder& versions, const std::string& dosName, int fromFd,
                     const struct stat& st, FileTime saved,
                     const std::shared_ptr<InjectedFailures>& failures) {
    const int versionsFd = versions.fd.get();
    auto temporary = makeTemporaryFile(versions);
    if (!temporary.ok()) return temporary.error;
    const std::string temporaryName = temporary.value.name;
    const int outFd = temporary.value.fd.get();
    HostFile out(temporary.value.fd.release(), versionFailureName(dosName), failures);

    DosError error = copyInto(out, fromFd);
    if (error == DosError::None && ::fchmod(outFd, st.st_mode & 07777) != 0)
        error = dosErrorFromErrno(errno);
    if (error == DosError::None) error = out.setFileTime({saved.seconds, saved.nanoseconds});
    if (error == DosError::None) error = out.sync();
    if (error == DosError::None) {
        error = DosError::FileExists;
        // Renamed while still open and locked, so no other keep takes it for a leftover.
        for (int attempt = 0; attempt < NAME_TRIES && error == DosError::FileExists; ++attempt) {
            const std::string name = versionName(saved);
            if (::renameat2(versionsFd, temporaryName.c_str(), versionsFd, name.c_str(),
                            RENAME_NOREPLACE) == 0)
                error = DosError::None;
            else if (errno != EEXIST)
                error = dosErrorFromErrno(errno);
        }
    }
    out.close();
    if (error != DosError::None) ::unlinkat(versionsFd, temporaryName.c_str(), 0);
    return error;
}

// File systems whose one journal writes out changes of names in the order they were made, so
// that a sync of one folder also makes every earlier change of names durable: ext3/ext4 (the
// magic number they share with ext2, which has no journal and is rarely met today) and XFS.
bool namesJournalledInOrder(int folderFd) {
    constexpr unsigned long EXT_MAGIC = 0xEF53, XFS_MAGIC = 0x58465342;
    struct statfs fs {};
    if (::fstatfs(folderFd, &fs) != 0) return false;
    const auto type = static_cast<unsigned long>(fs.f_type);
    return type == EXT_MAGIC || type == XFS_MAGIC;
}

}  // namespace

std::string versionFailureName(std::string_view dosName) {
    return dospath::upper(std::string(VERSIONS_FOLDER) + "\\" + std::string(dosName));
}

DosResult<HostFolder> putVersion(const HostRoot& root, const HostFolder& folder,
                                 const HostEntry& entry,
                                 const std::shared_ptr<InjectedFailures>& failures) {
    if (entry.directory) return {{}, DosError::AccessDenied};
    const UniqueFd from = openEntry(root, folder, entry, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (!from || ::fstat(from.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return {{}, DosError::AccessDenied};

    auto versions = versionsOf(folder, entry.dosName, true);
    if (!versions.ok()) return {{}, versions.error};
    removeTemporaryLeftovers(versions.value);

    const FileTime saved{st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    const LinkOutcome linked =
        linkVersion(folder, entry, st, versions.value.fd.get(), saved, failures);
    if (!linked.copyInstead && linked.error != DosError::None) return {{}, linked.error};
    if (linked.copyInstead) {
        if (const DosError e =
                copyVersion(versions.value, entry.dosName, from.get(), st, saved, failures);
            e != DosError::None)
            return {{}, e};
    }
    return versions;
}

void settleVersions(const HostFolder& versions, const VersionPruning& rule, bool savedAfterwards) {
    if (!savedAfterwards || !namesJournalledInOrder(versions.fd.get()))
        syncFolder(versions.fd.get());
    if (rule) prune(versions.fd.get(), rule);
}

DosError keepVersion(const HostRoot& root, const HostFolder& folder, const HostEntry& entry,
                     const VersionPruning& rule,
                     const std::shared_ptr<InjectedFailures>& failures) {
    const auto versions = putVersion(root, folder, entry, failures);
    if (!versions.ok()) return versions.error;
    settleVersions(versions.value, rule);
    return DosError::None;
}

DosResult<std::vector<FileVersion>> listVersions(const HostFolder& folder,
                                                 const std::string& dosName) {
    auto versions = versionsOf(folder, dosName, false);
    if (versions.error == DosError::FileNotFound) return {{}, DosError::None};
    if (!versions.ok()) return {{}, versions.error};
    const int fd = versions.value.fd.get();
    return {describe(fd, versionNames(fd)), DosError::None};
}

DosResult<std::vector<std::uint8_t>> readVersion(const HostFolder& folder,
                                                 const std::string& dosName, int number) {
    auto versions = versionsOf(folder, dosName, false);
    if (!versions.ok()) return {{}, versions.error};
    const std::vector<NamedVersion> names = versionNames(versions.value.fd.get());
    if (number < 1 || static_cast<std::size_t>(number) > names.size())
        return {{}, DosError::FileNotFound};
    const UniqueFd fd(::openat(versions.value.fd.get(),
                               names[static_cast<std::size_t>(number) - 1].name.c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd) return {{}, dosErrorFromErrno(errno)};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {{}, DosError::AccessDenied};
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> buffer(COPY_CHUNK);
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {{}, dosErrorFromErrno(errno)};
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
    }
    return {std::move(bytes), DosError::None};
}

}  // namespace svnx
