/*
 * Moves whole files between memory and the host by two routes. The ToolFolder methods turn a name
 * into an upper-case path on drive C:, pass it to DriveFiles and report DosError codes, while
 * readHostFile and writeHostFile call the system directly, keep the name's case and report
 * failures as text. splitFileArgument cuts an argument into the folder and name that these routes
 * take. Both writing routes finish a new file before it takes over the name, so a write that fails
 * leaves the old file in place.
 */
#include "tool/tool_files.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <span>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/dos_path.h"
#include "platform/host/host_fd.h"
#include "versions/class_versions.h"

namespace svnx {

// The drive map has the single entry C:, which is why dosPath puts every name on that drive.
ToolFolder::ToolFolder(const std::filesystem::path& folder)
    : folder_(folder),
      files_(std::make_unique<DriveFiles>(std::map<char, std::filesystem::path>{{'C', folder}},
                                          'C')) {}

std::string ToolFolder::dosPath(std::string_view name) {
    return "C:\\" + dospath::upper(name);
}

DosResult<std::vector<std::uint8_t>> ToolFolder::read(std::string_view name) {
    DosResult<std::unique_ptr<File>> opened = files_->open(dosPath(name), Access::Read, 0);
    if (!opened.ok()) return {{}, opened.error};
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    // A read may return less than the buffer holds, so only a count of zero ends the loop. A file
    // of 150,000 bytes takes at least three reads and then the empty one. An error midway drops
    // what was gathered, so a caller never gets part of a file.
    for (;;) {
        const DosResult<std::size_t> got = opened.value->read(buffer);
        if (!got.ok()) return {{}, got.error};
        if (got.value == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got.value);
    }
    return {std::move(bytes)};
}

DosResult<FileTime> ToolFolder::fileTime(std::string_view name) {
    DosResult<std::unique_ptr<File>> opened = files_->open(dosPath(name), Access::Read, 0);
    if (!opened.ok()) return {{}, opened.error};
    return opened.value->fileTime();
}

bool ToolFolder::exists(std::string_view name) {
    return files_->attributes(dosPath(name)).ok();
}

DosError ToolFolder::write(std::string_view name, std::string_view bytes) {
    DosResult<std::unique_ptr<Replacement>> created = files_->replace(dosPath(name));
    if (!created.ok()) return created.error;
    const DosError written = created.value->write(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // The commit is reached only when every byte was accepted; otherwise the Replacement is
    // destroyed uncommitted.
    return written != DosError::None ? written : created.value->commit();
}

DosError ToolFolder::writeClass(std::string_view name, std::string_view bytes,
                                DosError& versionError) {
    // Cleared first, so that an early return does not leave the caller with the value of an
    // earlier save.
    versionError = DosError::None;
    DosResult<std::unique_ptr<Replacement>> created = files_->replace(dosPath(name));
    if (!created.ok()) return created.error;
    const DosError written = created.value->write(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (written != DosError::None) return written;
    // This has to be asked for before the commit, which is the step that replaces the old file;
    // how the keeping went can be read only afterwards.
    created.value->keepReplacedVersion(versionPruningToday());
    const DosError committed = created.value->commit();
    versionError = created.value->versionError();
    return committed;
}

DosResult<std::vector<FileVersion>> ToolFolder::versions(std::string_view name) {
    return files_->versions(dosPath(name));
}

DosResult<std::vector<std::uint8_t>> ToolFolder::readVersion(std::string_view name, int number) {
    return files_->readVersion(dosPath(name), number);
}

VersionPruning versionPruningToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0: 5 March 2024 arrives as 124, 2, 5
    // and is passed on as 2024, 3, 5.
    return classVersionPruning({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

NamedFile splitFileArgument(std::string_view argument) {
    const std::filesystem::path path{std::string(argument)};
    std::filesystem::path folder = path.parent_path();
    // A bare "grades.json" has no parent path, and an empty folder could not be opened, so it
    // becomes the current one. "out/grades.json" gives "out" and "grades.json".
    if (folder.empty()) folder = ".";
    return {folder, path.filename().string()};
}

std::string dosErrorText(DosError error) {
    switch (error) {
        case DosError::None:
            return "no error";
        case DosError::FileNotFound:
            return "file not found";
        case DosError::PathNotFound:
            return "folder not found";
        case DosError::AccessDenied:
            return "access denied";
        case DosError::WriteProtected:
            return "write protected";
        case DosError::SharingViolation:
        case DosError::LockViolation:
            return "in use by another program";
        case DosError::DiskFull:
            return "the disk is full";
        default:
            return "DOS error " + std::to_string(static_cast<int>(error));
    }
}

HostRead readHostFile(const std::string& path, std::size_t limit) {
    HostRead result;
    std::error_code error;
    // Opening a folder for reading succeeds on POSIX systems and only the read fails, so it is
    // refused here with a clearer reason. When the check itself fails, the path counts as no
    // folder and open reports why.
    if (path != "-" && std::filesystem::is_directory(path, error)) {
        result.error = "is a folder";
        return result;
    }
    const int fd = path == "-" ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = std::strerror(errno);
            break;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Checked after each block, so memory use passes the limit by one buffer at most, and an
        // input of exactly `limit` bytes is accepted. The shift turns bytes into megabytes:
        // 8,388,608 gives 8.
        if (bytes.size() > limit) {
            result.error = "larger than " + std::to_string(limit >> 20) + " MB";
            break;
        }
    }
    // Descriptor 0 was not opened here and stays open for the rest of the process.
    if (fd != 0) ::close(fd);
    if (result.error.empty()) result.bytes = std::move(bytes);
    return result;
}

std::string writeHostFile(const std::filesystem::path& folder, const std::string& name,
                          std::string_view bytes) {
    // A slash or a dot name would lead out of the folder or name a folder itself.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return "not a file name";
    // The later steps all work relative to this handle, so they stay in the same folder even if
    // its path is renamed meanwhile.
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return std::strerror(errno);
    struct stat old {};
    // Links are not followed: a symbolic link is seen as itself and refused below, not replaced by
    // a plain file.
    const bool replacing = ::fstatat(dir.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return "not a regular file";
    std::string temporary;
    int fd = -1;
    // O_EXCL makes the open fail when the name is taken, and the next number is tried, as in
    // ".grades.json.4321.0" and then ".grades.json.4321.1". Any other error ends the attempt at
    // once. The new file asks for the permission bits of the one it replaces.
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(attempt);
        fd = ::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      replacing ? (old.st_mode & 07777) : 0666);
        if (fd < 0 && errno != EEXIST) return std::strerror(errno);
    }
    if (fd < 0) return "no temporary file could be made";
    const UniqueFd file(fd);
    std::string failure;
    // A write may take only part of the bytes, so `done` moves on by what was taken and the rest
    // is offered again.
    for (std::size_t done = 0; done < bytes.size() && failure.empty();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0)
            failure = std::strerror(errno);
        else
            done += static_cast<std::size_t>(wrote);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (failure.empty() && ::fsync(fd) != 0) failure = std::strerror(errno);
    if (failure.empty() && ::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0)
        failure = std::strerror(errno);
    // The reason was copied before this clean-up, which may change errno.
    if (!failure.empty()) {
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return failure;
    }
    ::fsync(dir.get());
    return {};
}

}  // namespace svnx
