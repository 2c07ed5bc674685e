#include "platform/host/host_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/host/host_temporary.h"

namespace svnx {

HostReplacement::HostReplacement(HostRoot root, HostFolder folder, std::string temporaryName,
                                 std::string dosName, UniqueFd fd,
                                 std::shared_ptr<InjectedFailures> failures)
    : root_(std::move(root)),
      folder_(std::move(folder)),
      temporaryName_(std::move(temporaryName)),
      dosName_(std::move(dosName)),
      fd_(fd.get()),
      file_(fd.release(), dosName_, failures),
      failures_(std::move(failures)) {}

HostReplacement::~HostReplacement() {
    discard();
}

void HostReplacement::discard() {
    if (!pending_) return;
    pending_ = false;
    ::unlinkat(folder_.fd.get(), temporaryName_.c_str(), 0);
}

DosResult<std::size_t> HostReplacement::read(std::span<std::uint8_t> buffer) {
    return file_.read(buffer);
}
DosError HostReplacement::write(std::span<const std::uint8_t> bytes) {
    return file_.write(bytes);
}
DosError HostReplacement::seek(std::uint64_t offset) {
    return file_.seek(offset);
}
DosResult<std::uint64_t> HostReplacement::length() {
    return file_.length();
}
DosResult<FileTime> HostReplacement::fileTime() {
    return file_.fileTime();
}

DosError HostReplacement::setFileTime(FileTime time) {
    return file_.setFileTime(time);
}

DosError HostReplacement::sync() {
    return file_.sync();
}

DosError HostReplacement::close() {
    const DosError closed = file_.close();
    discard();
    return closed;
}

DosError HostReplacement::commit() {
    if (!pending_) return DosError::AccessDenied;
    const DosError error = putInPlace();
    if (error != DosError::None) {
        file_.close();
        discard();
    }
    return error;
}

DosError HostReplacement::putInPlace() {
    if (const DosError e = file_.sync(); e != DosError::None) return e;
    // The file replaced: a read-only one stays; the new version takes over its mode bits and
    // group.
    const auto old = findEntry(root_, folder_, dosName_);
    std::string hostName = dosName_;
    if (old) {
        if (old->directory) return DosError::AccessDenied;
        const UniqueFd oldFd = openEntry(root_, folder_, *old, O_PATH);
        struct stat st {};
        if (!oldFd || ::fstat(oldFd.get(), &st) != 0 || !isWritable(oldFd.get())) {
            return DosError::AccessDenied;
        }
        if (::fchown(fd_, static_cast<uid_t>(-1), st.st_gid) != 0) {
            // Not a member of that group: the file keeps this user's group.
        }
        if (::fchmod(fd_, st.st_mode & 07777) != 0) return dosErrorFromErrno(errno);
        hostName = old->hostName;
    }
    // The file about to be replaced is kept first; failing that never stops the save.
    versionError_ = DosError::None;
    std::optional<HostFolder> versions;
    if (old && prune_) {
        auto put = putVersion(root_, folder_, *old, failures_);
        versionError_ = put.error;
        if (put.ok()) versions = std::move(put.value);
    }
    // The temporary is renamed while it is still open, and so still locked: no other save
    // can take it for a leftover in between.
    if (failures_) {
        for (const FileOp op : {FileOp::Close, FileOp::Rename}) {
            if (const DosError e = failures_->take(op, dosName_); e != DosError::None) return e;
        }
    }
    if (::renameat(folder_.fd.get(), temporaryName_.c_str(), folder_.fd.get(), hostName.c_str()) !=
        0) {
        return dosErrorFromErrno(errno);
    }
    // The data is on the disk already (synced above), so closing can lose nothing.
    file_.close();
    pending_ = false;
    syncFolder(folder_.fd.get());
    if (versions) settleVersions(*versions, prune_, true);
    return DosError::None;
}

}  // namespace svnx
