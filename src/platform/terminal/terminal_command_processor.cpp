/*
 * Picks a shell from the environment, looks it up along PATH and runs it as a child on the
 * program's own terminal. A run lends the terminal out, forks, waits for the child and takes the
 * terminal back. Whether the shell started and how it ended arrive separately, the first through a
 * pipe and the second through waitpid.
 */
#include "platform/terminal/terminal_command_processor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace svnx {
namespace {

bool isExecutable(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string TerminalCommandProcessor::name() const {
    const char* comspec = std::getenv("COMSPEC");
    if (comspec != nullptr) return comspec;
    const char* shell = std::getenv("SHELL");
    return shell != nullptr ? shell : "";
}

bool TerminalCommandProcessor::exists(const std::string& name) const {
    if (name.find('/') != std::string::npos) return isExecutable(name);
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        // An empty element between colons stands for the current directory: with "/bin::/usr/bin"
        // the second try is "./name".
        if (isExecutable((dir.empty() ? std::string(".") : std::string(dir)) + "/" + name))
            return true;
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return false;
}

ShellOutcome TerminalCommandProcessor::run(const std::string& name) {
    ShellOutcome outcome;
    // A pipe closed by a successful exec: a byte on it says the exec failed.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return outcome;

    console_.handOver();
    session_.handOver();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // Exec keeps ignored signals ignored and blocked ones blocked, so both are reset before
        // the shell starts.
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        sigemptyset(&defaults.sa_mask);
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE})
            ::sigaction(sig, &defaults, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execlp(name.c_str(), name.c_str(), static_cast<char*>(nullptr));
        const int error = errno;
        if (::write(report[1], &error, sizeof error) < 0) {
            // The parent then sees no report and counts an exit status of 127.
        }
        ::_exit(127);
    }
    ::close(report[1]);
    if (child > 0) {
        int error = 0;
        ssize_t n;
        // Blocks until exec closes the child's end (0 bytes) or an errno arrives; with the
        // parent's own write end still open, the end of file would never come.
        do n = ::read(report[0], &error, sizeof error);
        while (n < 0 && errno == EINTR);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        outcome.started = n == 0;
        // A shell killed by signal 9 gives 128 + 9 = 137.
        outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ::close(report[0]);
    // Also reached when fork fails, as the terminal was handed over before it.
    session_.takeBack();
    return outcome;
}

}  // namespace svnx
