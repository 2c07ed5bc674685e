/*
 * Runs a helper program over three pipes and gathers what it writes. runChild makes the pipes and
 * spawns the child on their far ends, then one poll loop feeds the input and drains both outputs
 * in turn, so that a full pipe on one cannot stall the others. The loop ends when both outputs
 * have ended or nothing moves within the quiet limit, and the child is then reaped, by force if
 * need be.
 */
#include "platform/host/host_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/host/host_child_signals.h"
#include "platform/host/host_fd.h"

extern char** environ;

namespace svnx {
namespace {

constexpr std::size_t READ_CHUNK = 64u << 10;
constexpr useconds_t WAIT_STEP_US = 1000;

// A pipe: the end the child uses and the end the program keeps (non-blocking).
struct Pipe {
    UniqueFd child;
    UniqueFd ours;
};

bool makePipe(Pipe& pipe, bool childReads) {
    int fds[2];
    // Close-on-exec keeps these descriptors out of the child, which gets only the dup2 copies.
    // Otherwise it would hold the writing end of its own input and never see that input end.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pipe.child = UniqueFd(childReads ? fds[0] : fds[1]);
    pipe.ours = UniqueFd(childReads ? fds[1] : fds[0]);
    ::fcntl(pipe.ours.get(), F_SETFL, ::fcntl(pipe.ours.get(), F_GETFL) | O_NONBLOCK);
    return true;
}

pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, Pipe& in,
            Pipe& out, Pipe& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.child.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.child.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.child.get(), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    setDefaultChildSignals(attributes);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers are taken only once `words` is complete, since its growth could move the
    // strings.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return spawned == 0 ? pid : -1;
}

// Reads what is there; false once the pipe has ended.
bool drain(int fd, std::string& into) {
    std::array<char, READ_CHUNK> buffer;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            into.append(buffer.data(), static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // An empty pipe that is still open gives true; end of file (0) or another error gives
        // false.
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

}  // namespace

ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  std::string_view input, const ChildOptions& options) {
    ChildRun run;
    Pipe in, out, err;
    if (!makePipe(in, true) || !makePipe(out, false) || !makePipe(err, false)) return run;
    const PipeSignalBlocked blocked;
    const pid_t pid = spawn(program, arguments, in, out, err);
    // While the program held these write ends itself, reading the outputs would never report their
    // end.
    in.child.reset();
    out.child.reset();
    err.child.reset();
    if (pid < 0) return run;
    run.started = true;

    std::size_t written = 0;
    if (input.empty()) in.ours.reset();
    const int quietMs = static_cast<int>(options.quietLimit.count());
    bool stopped = false;
    while (out.ours || err.ours) {
        std::array<pollfd, 3> fds{{{in.ours.get(), POLLOUT, 0},
                                   {out.ours.get(), POLLIN, 0},
                                   {err.ours.get(), POLLIN, 0}}};
        // Each wait starts the limit afresh, so it bounds silence and not the total run time.
        const int ready = ::poll(fds.data(), fds.size(), quietMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            ::kill(pid, SIGKILL);
            stopped = true;
            break;
        }
        if (in.ours && fds[0].revents != 0) {
            const ssize_t n =
                ::write(in.ours.get(), input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // The child takes no more (it ended or closed its input): it is left to its output.
            const bool refused = n < 0 && errno != EINTR && errno != EAGAIN;
            // A write may take only part: of 100000 bytes, if 65536 go, the next round offers the
            // other 34464. Closing the pipe is what tells the child that its input has ended.
            if (written == input.size() || refused) in.ours.reset();
        }
        if (out.ours && fds[1].revents != 0 && !drain(out.ours.get(), run.output)) out.ours.reset();
        if (err.ours && fds[2].revents != 0 && !drain(err.ours.get(), run.errors)) err.ours.reset();
    }
    in.ours.reset();
    // A child that closed its outputs but goes on running gets the same time to end.
    const auto deadline = std::chrono::steady_clock::now() + options.quietLimit;
    int status = 0;
    bool reaped = false;
    for (;;) {
        // After a kill the wait may block; otherwise it polls in 1 ms steps so that the deadline
        // can be checked.
        const pid_t ended = ::waitpid(pid, &status, stopped ? 0 : WNOHANG);
        reaped = ended == pid;
        if (reaped || (ended < 0 && errno != EINTR)) break;
        if (ended == 0 && std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            stopped = true;
        } else if (ended == 0) {
            ::usleep(WAIT_STEP_US);
        }
    }
    // A child stopped here or ended by a signal keeps the -1 from ChildRun.
    if (reaped && !stopped && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

}  // namespace svnx
