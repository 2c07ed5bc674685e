// The real program on a pseudo-terminal of 80 x 50, side by side with other full-screen
// terminal programs: the processor time until the first screen waits for a key (for the
// program: the Main Menu), and the bytes and write(2) calls that one key costs (a character
// typed into a field, a move in a menu).
//
// Counters: cpu_ms (processor time, user and system, to the first waiting screen), writes
// and bytes (all of the start), bytes_per_key, max_bytes, writes_per_key (the mean and the
// worst over the keys of the run). The program measured is the one built beside this bench,
// or the one named by SVNX_BENCH_PROGRAM. Peers that are not installed are skipped.
#include <benchmark/benchmark.h>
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
#include <string>
#include <vector>

#include "platform/virtual/temporary_folder.h"

namespace {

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

std::string programPath() {
    if (const char* p = std::getenv("SVNX_BENCH_PROGRAM"); p != nullptr && *p != '\0') return p;
    return SVNX_PROGRAM;
}

std::optional<std::string> installed(const char* name) {
    for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        const std::string path = std::string(dir) + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return std::nullopt;
}

std::vector<std::string> environmentFor(const std::filesystem::path& folder) {
    return {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=" + folder.string(),
            "SVNX_HOME=" + (folder / "svnx").string(), "PATH=/usr/bin:/bin"};
}

struct KeyCosts {
    std::vector<long> bytes;
    std::vector<long> writes;
};

// Sends each key, waits until the program is quiet again, and records what it wrote.
KeyCosts measureKeys(PtyProgram& program, const std::vector<std::string>& keys) {
    KeyCosts costs;
    for (const std::string& key : keys) {
        const long before = program.io().writes;
        program.send(key);
        costs.bytes.push_back(program.settle());
        costs.writes.push_back(program.io().writes - before);
    }
    return costs;
}

void report(benchmark::State& state, const KeyCosts& costs) {
    if (costs.bytes.empty()) return;
    double bytes = 0, writes = 0;
    for (long b : costs.bytes) bytes += static_cast<double>(b);
    for (long w : costs.writes) writes += static_cast<double>(w);
    const double keys = static_cast<double>(costs.bytes.size());
    state.counters["bytes_per_key"] = bytes / keys;
    state.counters["max_bytes"] =
        static_cast<double>(*std::max_element(costs.bytes.begin(), costs.bytes.end()));
    state.counters["writes_per_key"] = writes / keys;
    state.counters["max_writes"] =
        static_cast<double>(*std::max_element(costs.writes.begin(), costs.writes.end()));
}

void reportStart(benchmark::State& state, const ProcessIo& io, long bytes) {
    state.counters["cpu_ms"] = static_cast<double>(io.cpuNanoseconds) / 1e6;
    state.counters["writes"] = static_cast<double>(io.writes);
    state.counters["bytes"] = static_cast<double>(bytes);
}

std::vector<std::string> letters(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.emplace_back(1, static_cast<char>('a' + i % 26));
    return keys;
}

// The program from launch to the Main Menu, with its program directory made by an earlier
// run (the first run of all also installs the data files).
void BM_PtyProgramStartToMainMenu(benchmark::State& state) {
    svnx::TemporaryFolder folder;
    {
        PtyProgram first({programPath()}, environmentFor(folder.path()), folder.path());
        first.settle(TITLE_MS);
    }
    std::vector<double> cpu;
    for (auto _ : state) {
        PtyProgram program({programPath()}, environmentFor(folder.path()), folder.path());
        const long bytes = program.settle(TITLE_MS);
        if (program.output().find("Menu") == std::string::npos) {
            state.SkipWithError("the Main Menu did not appear");
            return;
        }
        const ProcessIo io = program.io();
        cpu.push_back(static_cast<double>(io.cpuNanoseconds) / 1e6);
        reportStart(state, io, bytes);
    }
    std::sort(cpu.begin(), cpu.end());
    state.counters["cpu_ms"] = cpu[cpu.size() / 2];  // the median of the runs
}
BENCHMARK(BM_PtyProgramStartToMainMenu)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PtyProgramMenuMove(benchmark::State& state) {
    svnx::TemporaryFolder folder;
    for (auto _ : state) {
        PtyProgram program({programPath()}, environmentFor(folder.path()), folder.path());
        program.settle(TITLE_MS);
        report(state, measureKeys(program, std::vector<std::string>(8, DOWN)));
    }
}
BENCHMARK(BM_PtyProgramMenuMove)->Iterations(1)->Unit(benchmark::kMillisecond);

// Characters typed into the Teacher's Name field of Change Setup.
void BM_PtyProgramTypedCharacter(benchmark::State& state) {
    svnx::TemporaryFolder folder;
    for (auto _ : state) {
        PtyProgram program({programPath()}, environmentFor(folder.path()), folder.path());
        program.settle(TITLE_MS);
        measureKeys(program, {"5", "3"});
        report(state, measureKeys(program, letters(12)));
    }
}
BENCHMARK(BM_PtyProgramTypedCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

// A peer: its start to the first screen, then the same key a number of times.
void runPeer(benchmark::State& state, const char* name, std::vector<std::string> args,
             const std::vector<std::string>& prelude, const std::string& key) {
    const std::optional<std::string> path = installed(name);
    if (!path) {
        state.SkipWithError("not installed");
        return;
    }
    svnx::TemporaryFolder folder;
    {
        std::ofstream lines(folder.path() / "lines.txt");
        for (int i = 1; i <= 400; ++i) lines << "Line " << i << " of a plain text file\n";
    }
    args.insert(args.begin(), *path);
    for (auto _ : state) {
        PtyProgram program(args, environmentFor(folder.path()), folder.path());
        const long bytes = program.settle(300);
        reportStart(state, program.io(), bytes);
        measureKeys(program, prelude);
        report(state, measureKeys(program, std::vector<std::string>(8, key)));
    }
}

void BM_PtyPeerVimTypedCharacter(benchmark::State& state) {
    const std::optional<std::string> path = installed("vim");
    if (!path) {
        state.SkipWithError("vim is not installed");
        return;
    }
    svnx::TemporaryFolder folder;
    for (auto _ : state) {
        PtyProgram program({*path, "-u", "NONE", "new.txt"}, environmentFor(folder.path()),
                           folder.path());
        const long bytes = program.settle(300);
        reportStart(state, program.io(), bytes);
        measureKeys(program, {"i"});
        report(state, measureKeys(program, letters(12)));
    }
}
BENCHMARK(BM_PtyPeerVimTypedCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PtyPeerLessLineDown(benchmark::State& state) {
    runPeer(state, "less", {"lines.txt"}, {}, "j");
}
BENCHMARK(BM_PtyPeerLessLineDown)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PtyPeerDialogMenuMove(benchmark::State& state) {
    std::vector<std::string> args{"--menu", "Choose", "20", "50", "10"};
    for (int i = 1; i <= 10; ++i) {
        args.push_back(std::to_string(i));
        args.push_back("Menu item number " + std::to_string(i));
    }
    runPeer(state, "dialog", args, {}, DOWN_KEYPAD);
}
BENCHMARK(BM_PtyPeerDialogMenuMove)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
