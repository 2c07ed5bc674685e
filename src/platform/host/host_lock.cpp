/*
 * Takes and gives up an edit lock kept on a small record file in the folder of the edited file.
 * lockForEditing opens or creates that file, asks for a write lock without waiting, checks that
 * the name still leads to the locked file, and only then writes its own record. When another
 * holder is in the way, readHolder reads that holder's record for the caller. On success the
 * caller gets a HostFileLock, whose destruction removes the file and lets go of the lock.
 */
#include "platform/host/host_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/host/host_fd.h"
#include "platform/host/host_file.h"
#include "platform/host/host_modes.h"

namespace svnx {
namespace {

constexpr std::string_view LOCK_PREFIX = ".svnx-lock-";
constexpr int LOCK_TRIES = 8;
constexpr std::size_t MAX_LOCK_TEXT = 1024;

// The name of the user the program runs as: from the password file, else from the session
// ($USER, $LOGNAME), else the user number. The password file is read as a file: the program is
// linked statically and loads none of the system's name services.
std::string userName() {
    // The effective user, since that is whose rights apply to the files the program opens.
    const uid_t uid = ::geteuid();
    if (std::FILE* file = std::fopen("/etc/passwd", "re")) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        char buffer[4096];
        std::string name;
        // A line too long for the buffer makes the call fail, which ends the search just as the
        // end of the file does; the environment then supplies the name.
        while (::fgetpwent_r(file, &entry, buffer, sizeof buffer, &found) == 0 && found)
            if (found->pw_uid == uid) {
                name = found->pw_name;
                break;
            }
        std::fclose(file);
        if (!name.empty()) return name;
    }
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* user = std::getenv(variable); user != nullptr && *user != '\0') return user;
    return "uid " + std::to_string(uid);
}

std::string hostName() {
    // Zeroed, and one byte longer than gethostname is told, so a name cut to fit still ends in a
    // zero.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "unknown host";
    return name;
}

DateTime localDateTime(std::int64_t seconds) {
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm t{};
    ::localtime_r(&moment, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0};
}

// The holder a lock file records: "user\nhost\nprocess\nsince\n" (since in seconds from 1970).
LockHolder readHolder(int fd) {
    // The record may be read before its holder has written it. Missing lines come out as empty
    // strings, which give pid 0 and second 0 of 1970 in local time.
    std::string text(MAX_LOCK_TEXT, '\0');
    const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    std::string_view rest(text);
    auto nextLine = [&rest] {
        // Without a newline, substr takes all that is left and rest becomes empty, so further
        // calls return empty strings.
        const std::size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        return line;
    };
    LockHolder holder;
    holder.user = nextLine();
    holder.host = nextLine();
    const std::string pid = nextLine();
    const std::string since = nextLine();
    holder.pid = std::atol(pid.c_str());
    holder.since = localDateTime(std::atoll(since.c_str()));
    return holder;
}

// Tells whether the name still leads to the open file by comparing device and inode. A lock file
// removed and made again has the same name but another inode, and the old inode cannot be reused
// while fd holds it open.
bool stillNamed(int folderFd, const std::string& name, int fd) {
    struct stat named {
    }, open{};
    return ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Holds the lock as long as it lives. The destructor's body runs before the members are destroyed,
// so the name is removed first and the lock on fd_ ends after it.
class HostFileLock final : public FileLock {
  public:
    HostFileLock(UniqueFd folder, std::string name, UniqueFd fd)
        : folder_(std::move(folder)), name_(std::move(name)), fd_(std::move(fd)) {}
    ~HostFileLock() override {
        // Removed while still held, so that no other program can hold this very file; one
        // that opened it meanwhile finds it gone and makes a new one.
        if (stillNamed(folder_.get(), name_, fd_.get()))
            ::unlinkat(folder_.get(), name_.c_str(), 0);
    }

  private:
    UniqueFd folder_;
    std::string name_;
    UniqueFd fd_;
};

}  // namespace

// The result has three shapes: a lock with no error, a holder with SharingViolation, or an error
// alone. Giving up after LOCK_TRIES rounds is SharingViolation without a holder.
LockAttempt lockForEditing(const HostFolder& folder, const std::string& dosName) {
    const std::string name = std::string(LOCK_PREFIX) + dosName;
    const int folderFd = folder.fd.get();
    for (int attempt = 0; attempt < LOCK_TRIES; ++attempt) {
        // There is no O_EXCL, because a file left by a program that died must open too; the lock
        // decides, not the file's existence. O_NOFOLLOW refuses a link under this name, and
        // O_NONBLOCK keeps the open from waiting on something other than a regular file, which the
        // check below turns away.
        UniqueFd fd(::openat(folderFd, name.c_str(),
                             O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                             newFileMode(folderFd)));
        struct stat st {};
        if (!fd) return {nullptr, std::nullopt, dosErrorFromErrno(errno)};
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            return {nullptr, std::nullopt, DosError::AccessDenied};
        // Zero l_start and l_len cover the whole file whatever its length, and l_pid has to be 0
        // for this kind of lock.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // The lock belongs to this open of the file and not to the process, so a second attempt
        // within the same program is refused as well.
        if (::fcntl(fd.get(), F_OFD_SETLK, &lock) != 0) {
            // These two values mean that someone else holds the lock; any other is a real failure,
            // with no holder to name.
            if (errno != EAGAIN && errno != EACCES)
                return {nullptr, std::nullopt, dosErrorFromErrno(errno)};
            return {nullptr, readHolder(fd.get()), DosError::SharingViolation};
        }
        // Its holder removed it just before letting go: a new one is made.
        if (!stillNamed(folderFd, name, fd.get())) continue;
        const std::string record =
            userName() + "\n" + hostName() + "\n" + std::to_string(::getpid()) + "\n" +
            std::to_string(static_cast<long long>(std::time(nullptr))) + "\n";
        // Emptied first: a shorter record written over a dead holder's longer one would leave the
        // end of the old text behind it.
        if (::ftruncate(fd.get(), 0) != 0 || ::pwrite(fd.get(), record.data(), record.size(), 0) !=
                                                 static_cast<ssize_t>(record.size()))
            return {nullptr, std::nullopt, dosErrorFromErrno(errno)};
        // The lock needs the folder to remove its file, perhaps after the caller's HostFolder is
        // gone, so it keeps a descriptor of its own.
        UniqueFd folderCopy(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
        if (!folderCopy) return {nullptr, std::nullopt, dosErrorFromErrno(errno)};
        return {std::make_unique<HostFileLock>(std::move(folderCopy), name, std::move(fd)),
                std::nullopt, DosError::None};
    }
    return {nullptr, std::nullopt, DosError::SharingViolation};
}

}  // namespace svnx
