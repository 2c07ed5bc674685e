// A helper program run to its end: bytes given on its standard input, what it writes on its
// standard output and standard error taken, and how it ended.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace svnx {

struct ChildRun {
    bool started = false;  // the program could be started at all
    int exitStatus = -1;   // its exit status; -1 when a signal ended it
    std::string output;    // its standard output
    std::string errors;    // its standard error
};

struct ChildOptions {
    // A program that neither reads nor writes for this long is stopped.
    std::chrono::milliseconds quietLimit{30'000};
};

// Runs `program` (a path; no shell, no search) with `arguments` after its name, the program's
// environment and the default signal handling. Its standard input gets `input` and then its
// end.
ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  std::string_view input, const ChildOptions& options = {});

}  // namespace svnx
