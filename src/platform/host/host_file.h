// An open host file behind a DOS file handle, and the DOS error for a host errno.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/host/injected_failures.h"

namespace svnx {

// ENOENT is FileNotFound; say so otherwise where a missing directory is meant.
DosError dosErrorFromErrno(int err);

class HostFile final : public File {
  public:
    // Takes ownership of the descriptor.
    HostFile(int fd, std::string dosName, std::shared_ptr<InjectedFailures> failures);
    ~HostFile() override;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    DosResult<std::size_t> read(std::span<std::uint8_t> buffer) override;
    // Writes every byte or fails: a write the disk cannot take whole is DiskFull.
    DosError write(std::span<const std::uint8_t> bytes) override;
    DosError seek(std::uint64_t offset) override;
    DosResult<std::uint64_t> length() override;
    DosError sync() override;
    DosResult<FileTime> fileTime() override;
    DosError setFileTime(FileTime time) override;
    DosError close() override;

  private:
    DosError planted(FileOp op);

    int fd_;
    std::string dosName_;
    std::shared_ptr<InjectedFailures> failures_;
};

}  // namespace svnx
