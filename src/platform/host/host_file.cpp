/*
 * Serves DOS file calls on a host descriptor and turns host errors into DOS ones. Each public
 * operation first checks fd_, which holds CLOSED once close() has run, and then answers
 * AccessDenied. write, sync and close also ask the shared InjectedFailures for an error planted
 * under the file's DOS name. Reads and writes move the descriptor's own position, which seek sets.
 */
#include "platform/host/host_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace svnx {

namespace {

struct ErrnoMapping {
    int err;
    DosError dos;
};

constexpr ErrnoMapping ERRNO_MAP[] = {
    {ENOENT, DosError::FileNotFound},
    {ENOTDIR, DosError::PathNotFound},
    {ENAMETOOLONG, DosError::PathNotFound},
    {ELOOP, DosError::PathNotFound},
    {EEXIST, DosError::FileExists},
    {EROFS, DosError::WriteProtected},
    {ENOSPC, DosError::DiskFull},
    {EDQUOT, DosError::DiskFull},
    {EFBIG, DosError::DiskFull},
    {EAGAIN, DosError::SharingViolation},
};

// A handle that has been closed: DOS calls it an invalid handle, refused like an access.
constexpr int CLOSED = -1;

}  // namespace

DosError dosErrorFromErrno(int err) {
    for (const ErrnoMapping& m : ERRNO_MAP) {
        if (m.err == err) return m.dos;
    }
    // An errno without a row in the table, such as EACCES, EPERM or EIO, ends up here.
    return DosError::AccessDenied;
}

HostFile::HostFile(int fd, std::string dosName, std::shared_ptr<InjectedFailures> failures)
    : fd_(fd), dosName_(std::move(dosName)), failures_(std::move(failures)) {}

HostFile::~HostFile() {
    // An error from this close is lost; a caller that must know whether the data arrived calls
    // close() first.
    if (fd_ != CLOSED) ::close(fd_);
}

// Without an InjectedFailures object nothing is planted, so callers need no null check of their
// own.
DosError HostFile::planted(FileOp op) {
    return failures_ ? failures_->take(op, dosName_) : DosError::None;
}

DosResult<std::size_t> HostFile::read(std::span<std::uint8_t> buffer) {
    if (fd_ == CLOSED) return {0, DosError::AccessDenied};
    std::size_t done = 0;
    // One read may bring less than asked, so it repeats until the buffer is full or the file ends.
    // With 100 bytes left, a 512-byte buffer yields 100 and no error; on a failure the count still
    // tells how many bytes arrived.
    while (done < buffer.size()) {
        const ssize_t n = ::read(fd_, buffer.data() + done, buffer.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {done, dosErrorFromErrno(errno)};
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return {done, DosError::None};
}

DosError HostFile::write(std::span<const std::uint8_t> bytes) {
    if (fd_ == CLOSED) return DosError::AccessDenied;
    // Asked before the first byte goes out, so a planted failure leaves the file unchanged.
    if (const DosError e = planted(FileOp::Write); e != DosError::None) return e;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return dosErrorFromErrno(errno);
        }
        if (n == 0) return DosError::DiskFull;
        // Continues after a partial write. If a later round fails, the bytes already written stay
        // in the file and the position stays behind them.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return DosError::None;
}

DosError HostFile::seek(std::uint64_t offset) {
    if (fd_ == CLOSED) return DosError::AccessDenied;
    // A larger value would turn negative in the cast to off_t.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        return DosError::AccessDenied;
    }
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return dosErrorFromErrno(errno);
    return DosError::None;
}

DosResult<std::uint64_t> HostFile::length() {
    if (fd_ == CLOSED) return {0, DosError::AccessDenied};
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return {0, dosErrorFromErrno(errno)};
    return {static_cast<std::uint64_t>(st.st_size), DosError::None};
}

DosError HostFile::sync() {
    if (fd_ == CLOSED) return DosError::AccessDenied;
    if (const DosError e = planted(FileOp::Sync); e != DosError::None) return e;
    if (::fsync(fd_) != 0) return dosErrorFromErrno(errno);
    return DosError::None;
}

DosResult<FileTime> HostFile::fileTime() {
    if (fd_ == CLOSED) return {{}, DosError::AccessDenied};
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return {{}, dosErrorFromErrno(errno)};
    return {{st.st_mtim.tv_sec, st.st_mtim.tv_nsec}, DosError::None};
}

DosError HostFile::setFileTime(FileTime time) {
    if (fd_ == CLOSED) return DosError::AccessDenied;
    // The first element is the access time, which UTIME_OMIT leaves as it is; only the
    // modification time is set.
    const struct timespec times[2] = {
        {0, UTIME_OMIT}, {static_cast<time_t>(time.seconds), static_cast<long>(time.nanoseconds)}};
    if (::futimens(fd_, times) != 0) return dosErrorFromErrno(errno);
    return DosError::None;
}

DosError HostFile::close() {
    if (fd_ == CLOSED) return DosError::AccessDenied;
    const int fd = fd_;
    // Cleared before the call, because the system may soon give the same number to another file,
    // which a second close would then hit.
    fd_ = CLOSED;
    // The handle is gone either way; a planted failure only changes what is reported.
    const int result = ::close(fd);
    // Saved at once, since the planted() call may change errno before it is used.
    const int err = errno;
    if (const DosError e = planted(FileOp::Close); e != DosError::None) return e;
    // A failed close (data that could not reach the disk) is reported; the descriptor is
    // released all the same, so it is never closed twice.
    if (result != 0) return dosErrorFromErrno(err);
    return DosError::None;
}

}  // namespace svnx
