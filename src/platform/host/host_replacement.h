// A new version of a host file: written into a locked temporary file beside it and renamed
// over it in one step when committed.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/host/host_directory.h"
#include "platform/host/host_fd.h"
#include "platform/host/host_file.h"
#include "platform/host/host_versions.h"
#include "platform/host/injected_failures.h"

namespace svnx {

class HostReplacement final : public Replacement {
  public:
    // dosName: the DOS name of the file replaced in `folder` (upper case).
    HostReplacement(HostRoot root, HostFolder folder, std::string temporaryName,
                    std::string dosName, UniqueFd fd, std::shared_ptr<InjectedFailures> failures);
    ~HostReplacement() override;
    HostReplacement(const HostReplacement&) = delete;
    HostReplacement& operator=(const HostReplacement&) = delete;

    DosResult<std::size_t> read(std::span<std::uint8_t> buffer) override;
    DosError write(std::span<const std::uint8_t> bytes) override;
    DosError seek(std::uint64_t offset) override;
    DosResult<std::uint64_t> length() override;
    DosError sync() override;
    DosResult<FileTime> fileTime() override;
    DosError setFileTime(FileTime time) override;
    // Closing without a commit gives the new version up.
    DosError close() override;
    DosError commit() override;
    void keepReplacedVersion(VersionPruning prune) override { prune_ = std::move(prune); }
    DosError versionError() const override { return versionError_; }

  private:
    DosError putInPlace();
    void discard();

    HostRoot root_;
    HostFolder folder_;
    std::string temporaryName_;
    std::string dosName_;
    int fd_;  // the temporary's descriptor, owned by file_
    HostFile file_;
    std::shared_ptr<InjectedFailures> failures_;
    bool pending_ = true;   // the temporary still exists
    VersionPruning prune_;  // set when the replaced file is to be kept
    DosError versionError_ = DosError::None;
};

}  // namespace svnx
