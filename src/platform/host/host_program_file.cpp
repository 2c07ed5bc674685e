/*
 * Reads the last bytes of a program file and can swap in a new ending without editing the file in
 * place. replaceTail builds a complete copy beside the original, the old body followed by the new
 * tail, gives it the old mode bits, syncs it and renames it over the original, so the path leads
 * to either the old file or the finished new one. readOnly tests what that needs: a writable file
 * in a writable folder.
 */
#include "platform/host/host_program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

namespace svnx {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads at an explicit offset and leaves the descriptor's own position alone. A zero count means
// the file ended before size bytes were found, and counts as failure.
bool readAllAt(int fd, char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// A name beside the program file that no one else uses.
std::filesystem::path temporaryName(const std::filesystem::path& path) {
    // The random number only makes a clash unlikely; O_EXCL in replaceTail is what refuses a name
    // already taken. Staying in the same folder keeps the final rename within one filesystem.
    std::random_device random;
    return path.parent_path() /
           ("." + path.filename().string() + ".new-" + std::to_string(random()));
}

}  // namespace

ProgramFileResult HostProgramFile::readTail(std::size_t size, std::string& tail) {
    Descriptor fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok())
        return errno == ENOENT ? ProgramFileResult::NotFound : ProgramFileResult::CannotRead;
    struct stat st {};
    // Without this check the offset below could be negative. For a file of 1000 bytes and a size
    // of 100, reading starts at 900.
    if (::fstat(fd.get(), &st) != 0 || st.st_size < static_cast<off_t>(size))
        return ProgramFileResult::CannotRead;
    tail.assign(size, '\0');
    if (!readAllAt(fd.get(), tail.data(), size, st.st_size - static_cast<off_t>(size)))
        return ProgramFileResult::CannotRead;
    return ProgramFileResult::Ok;
}

bool HostProgramFile::readOnly() {
    // A file without any write permission counts as installed read-only, also for root.
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 || (st.st_mode & 0222) == 0) return true;
    // The folder counts too, because replaceTail creates its copy there and renames it.
    return ::access(path_.c_str(), W_OK) != 0 ||
           ::access(path_.parent_path().empty() ? "." : path_.parent_path().c_str(), W_OK) != 0;
}

ProgramFileResult HostProgramFile::replaceTail(std::string_view tail) {
    Descriptor source(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!source.ok()) return ProgramFileResult::CannotWrite;
    struct stat st {};
    if (::fstat(source.get(), &st) != 0 || st.st_size < static_cast<off_t>(tail.size()))
        return ProgramFileResult::CannotWrite;
    const std::filesystem::path temporary = temporaryName(path_);
    Descriptor copy(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!copy.ok()) return ProgramFileResult::CannotWrite;
    // From here on the temporary exists, so every later failure before the rename has to remove
    // it; the descriptors close themselves.
    auto fail = [&] {
        ::unlink(temporary.c_str());
        return ProgramFileResult::CannotWrite;
    };
    // The old tail is left out of the copy. A body of 150000 bytes goes over in pieces of 65536,
    // 65536 and 18928.
    const off_t body = st.st_size - static_cast<off_t>(tail.size());
    std::vector<char> buffer(1 << 16);
    for (off_t done = 0; done < body;) {
        const std::size_t n = static_cast<std::size_t>(
            std::min<off_t>(body - done, static_cast<off_t>(buffer.size())));
        if (!readAllAt(source.get(), buffer.data(), n, done) ||
            !writeAll(copy.get(), buffer.data(), n))
            return fail();
        done += static_cast<off_t>(n);
    }
    if (!writeAll(copy.get(), tail.data(), tail.size())) return fail();
    // The group first (it may clear set-id bits), then the mode bits of the old file.
    if (::fchown(copy.get(), static_cast<uid_t>(-1), st.st_gid) != 0) { /* keep our group */
    }
    // The data must reach the disk before the rename, or a crash could leave the program's name on
    // an incomplete file.
    if (::fchmod(copy.get(), st.st_mode & 07777) != 0 || ::fsync(copy.get()) != 0) return fail();
    // Closed by hand because a destructor could not report the error; release() first keeps the
    // destructor from closing the same number again.
    if (::close(copy.release()) != 0) return fail();
    if (::rename(temporary.c_str(), path_.c_str()) != 0) return fail();
    const std::filesystem::path parent = path_.parent_path().empty() ? "." : path_.parent_path();
    Descriptor directory(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Makes the rename itself durable. The new file is already in place, so a failure here is not
    // reported.
    if (directory.ok()) ::fsync(directory.get());
    return ProgramFileResult::Ok;
}

std::filesystem::path runningExecutable() {
    std::error_code ec;
    // Linux adds " (deleted)" to this link's text once the running file has been replaced, so the
    // path has to be taken before replaceTail renames over it.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : path;
}

}  // namespace svnx
