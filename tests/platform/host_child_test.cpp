/*
 * Checks runChild, which starts a program, feeds it input and collects its output, errors and exit
 * status. One test covers programs that end by themselves, the other a missing program and ones
 * that stay quiet past a time limit.
 */
#include "platform/host/host_child.h"

#include <gtest/gtest.h>

namespace svnx {
namespace {

using namespace std::chrono_literals;

// Gives a little over 1 MiB. The lines are numbered, so lost or reordered parts would show.
std::string lotsOfText() {
    std::string text;
    for (int i = 0; text.size() < (1u << 20); ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST(RunChild, GivesTheInputAndTakesTheOutputsAndTheExitStatus) {
    const std::string big = lotsOfText();  // more than a pipe holds, both ways at once
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> arguments;
        std::string input;
        int exitStatus;
        std::string output;
        std::string errors;
    };
    const Case cases[] = {
        {"input copied to the output", "/bin/cat", {}, big, 0, big, ""},
        {"no input", "/bin/cat", {}, "", 0, "", ""},
        {"standard error and a status",
         "/bin/sh",
         {"-c", "cat >/dev/null; echo out; echo why >&2; exit 3"},
         "ignored\n",
         3,
         "out\n",
         "why\n"},
        // The child ends without reading: the rest of the input is dropped, the program lives.
        {"input not read", "/bin/sh", {"-c", "echo done"}, big, 0, "done\n", ""},
    };
    for (const Case& c : cases) {
        const ChildRun run = runChild(c.program, c.arguments, c.input);
        EXPECT_TRUE(run.started) << c.what;
        EXPECT_EQ(run.exitStatus, c.exitStatus) << c.what;
        EXPECT_EQ(run.output.size(), c.output.size()) << c.what;
        // Compared as a plain truth value, so a mismatch does not print a megabyte of text.
        EXPECT_TRUE(run.output == c.output) << c.what;
        EXPECT_EQ(run.errors, c.errors) << c.what;
    }
}

TEST(RunChild, AProgramThatCannotStartOrStaysQuietGivesNoStatus) {
    const ChildRun missing = runChild("/nonexistent/svnx-pdf", {}, "input");
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.exitStatus, -1);

    // Quiet with its outputs open, and quiet with them closed.
    for (const char* script : {"exec sleep 30", "exec sleep 30 >&- 2>&-"}) {
        const ChildRun quiet = runChild("/bin/sh", {"-c", script}, "", {50ms});
        EXPECT_TRUE(quiet.started) << script;
        EXPECT_EQ(quiet.exitStatus, -1) << script;
    }
}

}  // namespace
}  // namespace svnx
