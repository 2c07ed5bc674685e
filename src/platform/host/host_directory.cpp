/*
 * Finds, lists and opens the entries of a host folder by DOS name. walkDirectories starts from a
 * copy of the root handle and, for each component, looks it up with findEntry and opens it with
 * openEntry; visibleEntry decides for lookups and listings alike what counts as an entry. Links
 * take a path of their own: linkTarget turns the link's text into a path below the root, and
 * openBeneath has the kernel resolve that path from the root handle.
 */
#include "platform/host/host_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/host/dos_path.h"

namespace svnx {

namespace {

namespace fs = std::filesystem;

// Bounds the retries, so that constant renaming elsewhere ends in a failure with EAGAIN in errno
// and not in an endless loop.
constexpr int TRIES_AFTER_RACE = 8;

std::string joined(const std::string& folder, std::string_view name) {
    return folder.empty() ? std::string(name) : folder + "/" + std::string(name);
}

// Opens a path relative to the drive's folder; the kernel refuses any step (a "..", an
// absolute link, a link to elsewhere) that would leave it.
UniqueFd openBeneath(const HostRoot& root, const std::string& relative, int flags) {
    open_how how{};
    // openat2 refuses O_PATH together with flags that do not go with it.
    const int extra = (flags & O_PATH) != 0 ? O_CLOEXEC : O_CLOEXEC | O_NOCTTY;
    how.flags = static_cast<std::uint64_t>(flags | extra);
    // RESOLVE_BENEATH refuses an absolute path even when it names a place inside the root, hence
    // the relative paths that linkTarget makes. RESOLVE_NO_MAGICLINKS refuses the /proc kind of
    // link, which jumps straight to an object without walking a path.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int attempt = 0; attempt < TRIES_AFTER_RACE; ++attempt) {
        const long fd = ::syscall(SYS_openat2, root.fd.get(), relative.c_str(), &how, sizeof how);
        if (fd >= 0) return UniqueFd(static_cast<int>(fd));
        // A rename elsewhere on the system during the walk: try again.
        if (errno != EAGAIN) break;
    }
    // Kernels without openat2 follow no links at all.
    if (errno == ENOSYS) errno = ELOOP;
    return UniqueFd();
}

// Where a link of `folder` points, as a path below the drive's folder; nothing when it
// names a place outside it.
std::optional<std::string> linkTarget(const HostRoot& root, const HostFolder& folder,
                                      const std::string& hostName) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlinkat(folder.fd.get(), hostName.c_str(), buffer, sizeof buffer);
    // readlinkat adds no terminating zero and cuts a long target without an error, so a full
    // buffer may hold only part of the target and counts as a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return std::nullopt;
    const std::string target(buffer, static_cast<std::size_t>(n));
    // Any ".." stays in the text for the kernel to judge: in folder "SVNX/DATA" the target
    // "../OLD" becomes "SVNX/DATA/../OLD".
    if (target.front() != '/') return joined(folder.relative, target);
    // An absolute link counts only when it names a place inside the drive's folder.
    const std::string& r = root.realPath();
    // With the root at "/srv/c", "/srv/c/DATA" gives "DATA" and "/srv/c" itself gives ".".
    // "/srv/cd" passes this prefix test too and is turned away by the slash check below.
    if (target.compare(0, r.size(), r) != 0) return std::nullopt;
    if (target.size() == r.size()) return std::string(".");
    if (target[r.size()] != '/') return std::nullopt;
    std::string rest = target.substr(r.size() + 1);
    return rest.empty() ? std::string(".") : rest;
}

std::optional<HostEntry> visibleEntry(const HostRoot& root, const HostFolder& folder,
                                      const std::string& hostName) {
    if (!dospath::isValidName(hostName)) return std::nullopt;
    struct stat st {};
    // The link itself is examined, not its target: following it here would let the lookup leave
    // the drive before openBeneath could check it.
    if (::fstatat(folder.fd.get(), hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    const bool link = S_ISLNK(st.st_mode);
    if (link) {
        const auto target = linkTarget(root, folder, hostName);
        if (!target) return std::nullopt;
        // O_PATH gives a handle good enough for fstat without needing read permission on the
        // target or really opening a device or pipe. The fstat overwrites st, so type and size are
        // the target's while the names stay the link's.
        const UniqueFd fd = openBeneath(root, *target, O_PATH);
        if (!fd || ::fstat(fd.get(), &st) != 0) return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return std::nullopt;
    return HostEntry{dospath::upper(hostName), hostName, S_ISDIR(st.st_mode), link,
                     S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0};
}

std::vector<std::string> hostNames(const HostFolder& folder) {
    std::vector<std::string> names;
    // A fresh open and not a dup: duplicated descriptors share one read position, so a second
    // listing would start where the first ended. It also gives closedir a descriptor of its own to
    // close.
    const int fd = ::openat(folder.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    struct CloseDir {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    std::unique_ptr<DIR, CloseDir> dir(::fdopendir(fd));
    // fdopendir takes over the descriptor only when it succeeds, so after a failure it must be
    // closed here.
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir.get())) names.emplace_back(entry->d_name);
    return names;
}

// The first visible entry among host names that share one DOS name: the upper-case one,
// then the others in byte order.
std::optional<HostEntry> preferredEntry(const HostRoot& root, const HostFolder& folder,
                                        std::vector<std::string> candidates,
                                        const std::string& dosName) {
    std::sort(candidates.begin(), candidates.end());
    std::stable_partition(candidates.begin(), candidates.end(),
                          [&dosName](const std::string& name) { return name == dosName; });
    // A candidate that is not visible does not hide the rest: if "DATA" is a dangling link, a
    // folder "data" is still found.
    for (const std::string& name : candidates) {
        if (auto entry = visibleEntry(root, folder, name)) return entry;
    }
    return std::nullopt;
}

}  // namespace

// Resolved at the first call and kept in the mutable field for later links. The reference points
// into this HostRoot, so it must not outlive it.
const std::string& HostRoot::realPath() const {
    if (!resolved) {
        struct Free {
            void operator()(char* p) const { std::free(p); }
        };
        std::unique_ptr<char, Free> real(::realpath(folder.c_str(), nullptr));
        resolved = real ? std::string(real.get()) : std::string();
    }
    return *resolved;
}

std::optional<HostRoot> openRoot(const fs::path& folder) {
    // Links in the configured path are followed here; the limits on links apply only below this
    // folder. O_DIRECTORY makes the open fail on anything but a folder.
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    return HostRoot{std::move(fd), folder.string(), std::nullopt};
}

// dosName must already be in upper case, as it is compared with upper-cased host names; a
// lower-case letter in it would rule out every name in the listing.
std::optional<HostEntry> findEntry(const HostRoot& root, const HostFolder& folder,
                                   const std::string& dosName) {
    // The upper-case name is the usual case and needs no listing.
    if (auto entry = visibleEntry(root, folder, dosName)) return entry;
    std::vector<std::string> candidates;
    for (std::string& name : hostNames(folder)) {
        // The exact name was tried above and found not visible, so only other spellings are
        // gathered.
        if (name != dosName && dospath::upper(name) == dosName) {
            candidates.push_back(std::move(name));
        }
    }
    return preferredEntry(root, folder, std::move(candidates), dosName);
}

std::vector<HostEntry> listEntries(const HostRoot& root, const HostFolder& folder,
                                   const std::function<bool(const std::string&)>& wanted) {
    // Groups the spellings of one DOS name, so "a.svd" and "A.SVD" give a single entry, and the
    // map's key order makes the result sorted.
    std::map<std::string, std::vector<std::string>> byDosName;
    for (std::string& name : hostNames(folder)) {
        if (!dospath::isValidName(name)) continue;
        std::string dosName = dospath::upper(name);
        if (wanted && !wanted(dosName)) continue;
        byDosName[std::move(dosName)].push_back(std::move(name));
    }
    std::vector<HostEntry> entries;
    for (auto& [dosName, candidates] : byDosName) {
        if (auto entry = preferredEntry(root, folder, std::move(candidates), dosName)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

DosResult<HostFolder> walkDirectories(const HostRoot& root,
                                      std::span<const std::string> components) {
    // The folder owns its descriptor, so it gets a duplicate; the root's handle must stay open for
    // resolving links. With no components this duplicate is the result.
    HostFolder folder{UniqueFd(::dup(root.fd.get())), {}};
    if (!folder.fd) return {{}, DosError::PathNotFound};
    for (const std::string& component : components) {
        const auto entry = findEntry(root, folder, component);
        if (!entry || !entry->directory) return {{}, DosError::PathNotFound};
        std::string relative = joined(folder.relative, entry->hostName);
        if (entry->link) {
            auto target = linkTarget(root, folder, entry->hostName);
            if (!target) return {{}, DosError::PathNotFound};
            // For a link the place recorded is where it leads, so that relative links met further
            // down are joined to the folder really entered.
            relative = std::move(*target);
        }
        UniqueFd next = openEntry(root, folder, *entry, O_RDONLY | O_DIRECTORY);
        if (!next) return {{}, DosError::PathNotFound};
        // Replaced only after the next folder is open, because openEntry still works relative to
        // the old handle.
        folder = HostFolder{std::move(next), std::move(relative)};
    }
    return {std::move(folder), DosError::None};
}

UniqueFd openEntry(const HostRoot& root, const HostFolder& folder, const HostEntry& entry,
                   int flags) {
    // The entry may have changed since it was looked up; O_NOFOLLOW keeps a name that has become a
    // link from being followed unchecked.
    if (!entry.link) {
        return UniqueFd(::openat(folder.fd.get(), entry.hostName.c_str(),
                                 flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    }
    const auto target = linkTarget(root, folder, entry.hostName);
    if (!target) {
        // linkTarget can fail without setting errno, for instance on a target outside the drive,
        // so a definite value is set for callers that read it.
        errno = ELOOP;
        return UniqueFd();
    }
    return openBeneath(root, *target, flags);
}

bool isWritable(int fd) {
    // The empty path with AT_EMPTY_PATH tests the open object itself, whatever its name leads to
    // now. AT_EACCESS uses the effective user, the one the kernel checks when a file is opened.
    return ::faccessat(fd, "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0;
}

}  // namespace svnx
