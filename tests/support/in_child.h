// Runs a check in a child process and returns what it reports ("" when all is well). With
// asUser, the child first becomes that unprivileged user, so permission checks bite even when
// the tests run as root. A child that dies (killed, crashed) reports so.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace svnx::testing {

inline constexpr uid_t NOBODY = 65534;

inline std::string inChild(const std::function<std::string()>& check, uid_t asUser = 0) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string report;
        if (asUser != 0 && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) {
            report = "cannot change user";
        } else {
            report = check();
        }
        if (::write(pipeFds[1], report.data(), report.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char chunk[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0) report.append(chunk, chunk + n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child failed)";
    return report;
}

}  // namespace svnx::testing
