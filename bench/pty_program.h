// A program on the slave side of a pseudo-terminal of 80 x 50, the bench being the terminal:
// its output is read until it has been quiet for a while, and its processor time and write(2)
// calls are read from /proc. Shared by the pseudo-terminal benchmarks.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/virtual/temporary_folder.h"

namespace svnx::bench {

using Clock = std::chrono::steady_clock;

// Output that has stopped for this long means the program waits for a key.
constexpr int QUIET_MS = 150;
// The title screen shows for two seconds before the Main Menu.
constexpr int TITLE_MS = 2600;
constexpr int GIVE_UP_MS = 15000;

// Down as a terminal sends it: normally, and once a program has asked for the keypad's
// application mode (as curses programs do).
constexpr const char* DOWN = "\x1b[B";
constexpr const char* DOWN_KEYPAD = "\x1bOB";

struct ProcessIo {
    long writes = 0;
    long cpuNanoseconds = 0;
    long minorFaults = 0;  // pages the kernel mapped in for it: each costs processor time
};

// A program running on the slave side of a pseudo-terminal; the bench is the terminal.
class PtyProgram {
  public:
    PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::filesystem::path& folder) {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 50;
        int slave = -1;
        char slaveName[256];
        if (openpty(&master_, &slave, slaveName, nullptr, &size) != 0) return;
        ::close(slave);
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        // Spawned, not forked: a fork of this process would charge the child for copying the
        // bench's memory before the program even starts. The program gets a session of its
        // own whose controlling terminal is the slave, opened first after setsid.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, slaveName, O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&actions, 0, 1);
        posix_spawn_file_actions_adddup2(&actions, 0, 2);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        std::vector<char*> args, vars;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const std::string& e : env) vars.push_back(const_cast<char*>(e.c_str()));
        args.push_back(nullptr);
        vars.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, &attributes, args.data(), vars.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    ~PtyProgram() {
        if (master_ < 0) return;
        if (pid_ <= 0) {
            ::close(master_);
            return;
        }
        ::kill(pid_, SIGKILL);
        drain(50);
        ::close(master_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    // Reads output until it has been quiet for QUIET_MS, no sooner than minimumMs after the
    // call. Returns the number of bytes read.
    long settle(int minimumMs = 0) {
        const auto start = Clock::now();
        long bytes = 0;
        for (;;) {
            const long n = drain(QUIET_MS);
            bytes += n;
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if ((n == 0 && elapsed >= minimumMs) || elapsed > GIVE_UP_MS) return bytes;
        }
    }

    void send(std::string_view keys) const {
        if (::write(master_, keys.data(), keys.size()) < 0) {
            // The program has gone; the measurement shows it.
        }
    }

    ProcessIo io() const {
        ProcessIo io;
        std::ifstream ioFile("/proc/" + std::to_string(pid_) + "/io");
        std::string name;
        long value = 0;
        while (ioFile >> name >> value)
            if (name == "syscw:") io.writes = value;
        std::ifstream sched("/proc/" + std::to_string(pid_) + "/schedstat");
        sched >> io.cpuNanoseconds;
        // /proc/PID/stat: the command name in parentheses, then the fields from the state on;
        // minflt is the tenth field of all.
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 10 && fields >> field; ++i)
            if (i == 10) io.minorFaults = std::stol(field);
        return io;
    }

    const std::string& output() const { return output_; }

  private:
    // Reads what arrives until nothing has come for quietMs.
    long drain(int quietMs) {
        long bytes = 0;
        char buffer[65536];
        for (;;) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, quietMs) <= 0) return bytes;
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) return bytes;
            bytes += n;
            if (output_.size() < (1u << 20)) output_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
};

inline std::string programPath() {
    if (const char* p = std::getenv("SVNX_BENCH_PROGRAM"); p != nullptr && *p != '\0') return p;
    return SVNX_PROGRAM;
}

inline std::optional<std::string> installed(const char* name) {
    for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        const std::string path = std::string(dir) + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return std::nullopt;
}

inline std::vector<std::string> environmentFor(const std::filesystem::path& folder) {
    return {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=" + folder.string(),
            "SVNX_HOME=" + (folder / "svnx").string(), "PATH=/usr/bin:/bin"};
}

}  // namespace svnx::bench
