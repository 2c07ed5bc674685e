#include "platform/host/host_printers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <thread>

#include "platform/host/host_child_signals.h"
#include "platform/host/host_fd.h"
#include "platform/host/host_modes.h"

extern char** environ;

namespace svnx {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view COMMAND_PREFIX = "|";
constexpr std::string_view PDF_FOLDER_PREFIX = "pdf:";
constexpr std::string_view PDF_COMMAND_PREFIX = "pdf|";
constexpr auto EXIT_POLL = std::chrono::milliseconds(5);

int pollMilliseconds(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Writes everything to a non-blocking descriptor, waiting for room at most `timeout` each
// time no byte goes out. A reader that has gone away is reported as EPIPE with the SIGPIPE
// it raises taken back, so the program never dies of it.
PrintError writeAll(int fd, std::span<const std::uint8_t> bytes,
                    std::chrono::milliseconds timeout) {
    const PipeSignalBlocked blocked;
    PrintError result = PrintError::None;
    std::size_t done = 0;
    Clock::time_point deadline = Clock::now() + timeout;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            deadline = Clock::now() + timeout;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, pollMilliseconds(deadline));
            if (ready == 0) {
                result = PrintError::WriteFailed;  // no progress within the time-out
                break;
            }
            if (ready < 0 && errno != EINTR) {
                result = PrintError::WriteFailed;
                break;
            }
            continue;
        }
        result = PrintError::WriteFailed;
        break;
    }
    return result;
}

// A host file or device; each job is added to its end.
class FileStream : public PrintStream {
  public:
    FileStream(int fd, std::chrono::milliseconds timeout) : fd_(fd), timeout_(timeout) {}
    ~FileStream() override { close(); }

    PrintError write(std::span<const std::uint8_t> bytes) override {
        if (fd_ < 0) return PrintError::WriteFailed;
        return writeAll(fd_, bytes, timeout_);
    }
    PrintError close() override {
        if (fd_ < 0) return PrintError::None;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? PrintError::None : PrintError::WriteFailed;
    }

  private:
    int fd_;
    std::chrono::milliseconds timeout_;
};

// A command that reads the job on its standard input. The command runs in a process group of
// its own, so that a command that has to be stopped is stopped with everything it started.
class CommandStream : public PrintStream {
  public:
    CommandStream(pid_t pid, int fd, const HostPrinterOptions& options)
        : pid_(pid),
          fd_(fd),
          writeTimeout_(options.writeTimeout),
          exitTimeout_(options.exitTimeout),
          abandonGrace_(options.abandonGrace) {}
    ~CommandStream() override { close(); }

    PrintError write(std::span<const std::uint8_t> bytes) override {
        if (fd_ < 0 || failed_) return PrintError::WriteFailed;
        const PrintError e = writeAll(fd_, bytes, writeTimeout_);
        if (e != PrintError::None) failed_ = true;
        return e;
    }

    // The end of its input tells the command the job is over; an abandoned job's command has
    // only the short grace to finish, and what becomes of it is no failure.
    PrintError close() override {
        if (pid_ <= 0) return PrintError::None;
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        const bool exitedWell = reap(abandoned_ ? abandonGrace_ : exitTimeout_);
        pid_ = -1;
        return abandoned_ || (exitedWell && !failed_) ? PrintError::None : PrintError::Failed;
    }

    void abandon() override { abandoned_ = true; }

  private:
    // Waits for the command to end; one that outlives the time-out is stopped with its
    // process group. True when it ended by itself with status 0.
    bool reap(std::chrono::milliseconds timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        int status = 0;
        for (;;) {
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (r < 0 && errno != EINTR) return false;
            if (Clock::now() >= deadline) break;
            std::this_thread::sleep_for(EXIT_POLL);
        }
        ::kill(-pid_, SIGKILL);
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        return false;
    }

    pid_t pid_;
    int fd_;
    std::chrono::milliseconds writeTimeout_;
    std::chrono::milliseconds exitTimeout_;
    std::chrono::milliseconds abandonGrace_;
    bool failed_ = false;
    bool abandoned_ = false;
};

PrintOpen openCommand(const std::string& command, const HostPrinterOptions& options) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {nullptr, PrintError::NotReady};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The command starts with the default signal handling and mask, in a group of its own.
    posix_spawnattr_setpgroup(&attributes, 0);
    setDefaultChildSignals(attributes, POSIX_SPAWN_SETPGROUP);
    std::string shell = "/bin/sh", dashC = "-c", text = command;
    char* argv[] = {shell.data(), dashC.data(), text.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[0]);
    if (spawned != 0) {
        ::close(fds[1]);
        return {nullptr, PrintError::NotReady};
    }
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    return {std::make_unique<CommandStream>(pid, fds[1], options), PrintError::None};
}

// Each job a PDF of its own in a folder, named by the date and time the job started. The
// document is written under a hidden temporary name and given its own name once it is whole, so
// that the folder never shows half a document; a name already taken gets "-2", "-3" and so on.
class PdfFolderStream : public PrintStream {
  public:
    PdfFolderStream(std::filesystem::path folder, std::string stem, std::filesystem::path temporary,
                    int fd, std::chrono::milliseconds timeout)
        : folder_(std::move(folder)),
          stem_(std::move(stem)),
          temporary_(std::move(temporary)),
          fd_(fd),
          timeout_(timeout) {}
    ~PdfFolderStream() override { close(); }

    PrintError write(std::span<const std::uint8_t> bytes) override {
        if (fd_ < 0 || failed_) return PrintError::WriteFailed;
        const PrintError e = writeAll(fd_, bytes, timeout_);
        if (e != PrintError::None) failed_ = true;
        written_ += bytes.size();
        return e;
    }

    // A job that gave no document at all leaves no file.
    PrintError close() override {
        if (fd_ < 0) return PrintError::None;
        failed_ = ::close(fd_) != 0 || failed_ || written_ == 0;
        fd_ = -1;
        bool named = false;
        for (int n = 1; !failed_ && !named && n <= MAX_SAME_NAME; ++n) {
            const std::string name = stem_ + (n == 1 ? "" : "-" + std::to_string(n)) + ".pdf";
            if (::link(temporary_.c_str(), (folder_ / name).c_str()) == 0) {
                named = true;
                made_ = (folder_ / name).string();
            } else if (errno != EEXIST)
                break;
        }
        ::unlink(temporary_.c_str());
        return named ? PrintError::None : PrintError::WriteFailed;
    }
    std::string madeFile() const override { return made_; }

  private:
    static constexpr int MAX_SAME_NAME = 1000;
    std::filesystem::path folder_;
    std::string stem_;
    std::filesystem::path temporary_;
    int fd_;
    std::chrono::milliseconds timeout_;
    std::size_t written_ = 0;
    bool failed_ = false;
    std::string made_;
};

PrintOpen openPdfFolder(const std::filesystem::path& folder, const HostPrinterOptions& options) {
    std::error_code ec;
    // A folder made here is as private as the files that go into it.
    if (std::filesystem::create_directories(folder, ec)) {
        const UniqueFd parent(
            ::open(folder.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent || !grantsGroup(parent.get())) ::chmod(folder.c_str(), 0700);
    }
    if (ec || !std::filesystem::is_directory(folder, ec)) return {nullptr, PrintError::NotReady};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stem[32];
    std::strftime(stem, sizeof stem, "%Y-%m-%d_%H-%M-%S", &local);
    // A printed page is as private as the class it comes from.
    const UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const mode_t pdfMode = folderFd ? newFileMode(folderFd.get()) : 0600;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path temporary =
            folder /
            (".svnx-print-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part");
        const int fd = ::open(temporary.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, pdfMode);
        if (fd >= 0)
            return {std::make_unique<PdfFolderStream>(folder, stem, temporary, fd,
                                                      options.writeTimeout),
                    PrintError::None, PrintForm::Pdf};
        if (errno != EEXIST) break;
    }
    return {nullptr, PrintError::NotReady};
}

PrintOpen openHostFile(const std::string& path, const HostPrinterOptions& options) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return {nullptr, PrintError::NotReady};
    return {std::make_unique<FileStream>(fd, options.writeTimeout), PrintError::None};
}

}  // namespace

PrintOpen HostPrinters::open(std::string_view device) {
    const auto it = options_.ports.find(std::string(device));
    if (it == options_.ports.end() || it->second.empty()) return {nullptr, PrintError::NotReady};
    const std::string& value = it->second;
    if (value.starts_with(PDF_FOLDER_PREFIX))
        return openPdfFolder(value.substr(PDF_FOLDER_PREFIX.size()), options_);
    if (value.starts_with(PDF_COMMAND_PREFIX)) {
        PrintOpen opened = openCommand(value.substr(PDF_COMMAND_PREFIX.size()), options_);
        opened.form = PrintForm::Pdf;
        return opened;
    }
    if (value.starts_with(COMMAND_PREFIX))
        return openCommand(value.substr(COMMAND_PREFIX.size()), options_);
    return openHostFile(value, options_);
}

}  // namespace svnx
