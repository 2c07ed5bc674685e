/*
 * Runs print jobs through HostPrinters against real shell commands, files and folders, and checks
 * the error that each step reports. The text mapped to a port picks its kind: "|" starts a
 * command, "pdf|" a command that gets a PDF document, "pdf:" names a folder, and other text is the
 * path of a file. A job goes through open, write and close in that order, and an open that fails
 * gives no stream. Each test works in a temporary folder of its own, and the tests that start
 * commands also check that no child process outlives its job.
 */
#include "platform/host/host_printers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/virtual/temporary_folder.h"

namespace svnx {
namespace {

using namespace std::chrono_literals;

// A file that is missing or cannot be opened reads as an empty string, which groupEnds relies on
// while the process id is not yet written. Binary mode keeps each CR, LF and NUL for an exact
// comparison.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The span borrows the string's memory. A temporary made from a literal lives until the end of the
// full expression, which is long enough for a write in that same expression.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// No child of this process is left behind, running or as a zombie.
bool noChildren() {
    // With WNOHANG, waitpid returns 0 while a child still runs and a process id when it has just
    // collected a zombie, so both count as a child left behind. Only -1 with ECHILD means that
    // there was none.
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// As an expected value, {} for the whole struct takes the defaults, so all three steps succeed. In
// {NotReady, {}, {}} the inner {} leaves write empty instead, and its outcome is then not
// compared.
struct Job {
    PrintError open = PrintError::None;
    std::optional<PrintError> write = PrintError::None;  // nothing: either outcome is right
    PrintError close = PrintError::None;
};

// When open fails, write and close keep their default None. Close is called even after a failed
// write, so a case can expect WriteFailed followed by Failed.
Job printJob(HostPrinters& printers, const std::string& bytes) {
    Job job;
    PrintOpen opened = printers.open("LPT1");
    job.open = opened.error;
    if (!opened.stream) return job;
    job.write = opened.stream->write(bytesOf(bytes));
    job.close = opened.stream->close();
    return job;
}

TEST(HostPrinters, CommandsAndFiles) {
    TemporaryFolder folder("svnx-lpt");
    const std::filesystem::path out = folder.path() / "out.prn";
    // The NUL is added as a string of length 1 because a literal would end at it. Escape codes,
    // line ends, a form feed and a NUL together show that the bytes pass through unchanged.
    const std::string page = std::string("\x1b@\x1bP", 4) + "Page\r\n\f" + std::string(1, '\0');
    // At 1 MiB the write cannot finish into the pipe's buffer alone, so it has to notice a command
    // that stops reading or never starts to.
    const std::string big(1 << 20, 'x');  // more than a pipe holds
    struct Case {
        std::string what;
        std::string value;  // SVNX_LPT1; empty: unmapped
        std::string bytes;
        Job expected;
    };
    const std::vector<Case> cases = {
        {"command receives the stream", "|cat >> '" + out.string() + "'", page, {}},
        {"unmapped port", "", page, {PrintError::NotReady, {}, {}}},
        {"PDF command receives the document", "pdf|cat >> '" + out.string() + "'", page, {}},
        {"PDF command ends with an error",
         "pdf|cat > /dev/null; exit 3",
         page,
         {PrintError::None, PrintError::None, PrintError::Failed}},
        {"PDF folder that cannot be made",
         "pdf:" + (folder.path() / "out.prn" / "below").string(),
         page,
         {PrintError::NotReady, {}, {}}},
        // The shell may or may not have ended before the write.
        {"missing command",
         "|no-such-print-command-svnx",
         page,
         {PrintError::None, std::nullopt, PrintError::Failed}},
        {"command ends with an error",
         "|cat > /dev/null; exit 3",
         page,
         {PrintError::None, PrintError::None, PrintError::Failed}},
        {"command stops reading",
         "|head -c 10 > /dev/null; exit 0",
         big,
         {PrintError::None, PrintError::WriteFailed, PrintError::Failed}},
        {"command neither reads nor ends",
         "|sleep 30",
         big,
         {PrintError::None, PrintError::WriteFailed, PrintError::Failed}},
        {"file receives the stream", out.string(), page, {}},
        {"file in a missing folder",
         (folder.path() / "none" / "x").string(),
         page,
         {PrintError::NotReady, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostPrinterOptions options;
        // An unmapped port has no entry at all, rather than an entry with an empty value.
        if (!c.value.empty()) options.ports["LPT1"] = c.value;
        // Short time-outs keep the "sleep 30" case well inside the 5 s bound below; waiting for
        // the command to end by itself would break it.
        options.writeTimeout = 300ms;
        options.exitTimeout = 300ms;
        HostPrinters printers(options);
        // The commands append with >>, so output left by an earlier case would spoil the
        // comparison at the end.
        std::filesystem::remove(out);
        // A plain file where a parent folder is needed makes "out.prn/below" impossible to create.
        // The temporary stream closes at the end of the statement, before the job starts.
        if (c.what == "PDF folder that cannot be made") std::ofstream(out) << "a file";
        const auto started = std::chrono::steady_clock::now();
        const Job got = printJob(printers, c.bytes);
        EXPECT_EQ(got.open, c.expected.open);
        if (c.expected.write) {
            EXPECT_EQ(got.write, c.expected.write);
        }
        EXPECT_EQ(got.close, c.expected.close);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << "never hangs";
        EXPECT_TRUE(noChildren());
        // Only cases that succeed throughout leave a result in the output file, and all of them
        // are mapped to write there.
        if (c.expected.close == PrintError::None && c.expected.open == PrintError::None) {
            EXPECT_EQ(readFile(out), c.bytes);
        }
    }
}

// The process group whose leader wrote its process id into the file has ended, every member
// of it gone; waits a few seconds at most for the members' parents to collect them.
bool groupEnds(const std::filesystem::path& pidFile) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    for (;;) {
        const std::string text = readFile(pidFile);
        // A group's id is its leader's process id, so the negated number addresses the whole
        // group, and signal 0 only asks whether it exists. A zombie still counts as a member,
        // hence the polling until ESRCH. The empty text is tested first because std::stoi throws
        // on it.
        if (!text.empty() && ::kill(-std::stoi(text), 0) != 0 && errno == ESRCH) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
}

// A job the teacher gave up: closing closes the command's input and waits only a short grace
// for it before its whole process group is stopped, however long the command would run.
TEST(HostPrinters, AnAbandonedJobStopsItsCommandAfterAShortGrace) {
    TemporaryFolder folder("svnx-lpt");
    const std::filesystem::path pid = folder.path() / "pid";
    HostPrinterOptions options;  // the time-outs of the program
    // The shell writes its own process id, cat ends once its input is closed, and the sleep then
    // keeps the group alive. Closing in under 10 s therefore shows that the 30 s were not waited
    // out.
    options.ports["LPT1"] = "|echo $$ > '" + pid.string() + "'; cat > /dev/null; sleep 30";
    HostPrinters printers(options);
    PrintOpen opened = printers.open("LPT1");
    ASSERT_TRUE(opened.stream);
    EXPECT_EQ(opened.stream->write(bytesOf("the first student\r\n")), PrintError::None);
    opened.stream->abandon();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(opened.stream->close(), PrintError::None) << "giving up is no failure";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_TRUE(noChildren());
    EXPECT_TRUE(groupEnds(pid));
}

TEST(HostPrinters, APdfFolderGetsEachJobAsAFileOfItsOwn) {
    TemporaryFolder folder("svnx-lpt");
    // Neither "made" nor "PRINTS" exists yet, so both levels have to be created for the jobs to
    // succeed.
    const std::filesystem::path prints = folder.path() / "made" / "PRINTS";
    HostPrinterOptions options;
    options.ports["LPT2"] = "pdf:" + prints.string();
    options.paper = PaperKind::A4;
    HostPrinters printers(options);
    EXPECT_EQ(printers.paper(), PaperKind::A4);
    const std::vector<std::string> jobs = {"%PDF-1 first", "%PDF-1 second", "%PDF-1 third"};
    for (const std::string& job : jobs) {
        PrintOpen opened = printers.open("LPT2");
        ASSERT_TRUE(opened.stream);
        EXPECT_EQ(opened.form, PrintForm::Pdf);
        EXPECT_EQ(opened.stream->write(bytesOf(job)), PrintError::None);
        EXPECT_EQ(opened.stream->madeFile(), "") << "no file before the job is whole";
        EXPECT_EQ(opened.stream->close(), PrintError::None);
        // The job tells which file it became, so that the teacher can be told.
        EXPECT_EQ(readFile(opened.stream->madeFile()), job);
        EXPECT_EQ(std::filesystem::path(opened.stream->madeFile()).parent_path(), prints);
    }
    // Jobs of the same second keep their own files; nothing else stays in the folder.
    std::vector<std::string> found;
    const std::regex name(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(-[23])?\.pdf)");
    for (const auto& entry : std::filesystem::directory_iterator(prints)) {
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(), name)) << entry.path();
        found.push_back(readFile(entry.path()));
    }
    // Directory order is unspecified. The three texts are already in alphabetical order, so
    // sorting what was found makes it comparable with the jobs.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, jobs);
    PrintOpen nothing = printers.open("LPT2");
    ASSERT_TRUE(nothing.stream);
    EXPECT_EQ(nothing.stream->close(), PrintError::WriteFailed) << "a job with no document";
    // The empty job must add no file, so the count stays at the three written above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(prints), {}), 3);
    // Root is not held back by permission bits, so the check would fail for that user.
    if (::geteuid() != 0) {
        std::filesystem::permissions(
            prints, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_EQ(printers.open("LPT2").error, PrintError::NotReady) << "a folder not writable";
        // Write permission is given back because files in a folder cannot be removed without it.
        std::filesystem::permissions(prints, std::filesystem::perms::owner_all);
    }
}

TEST(HostPrinters, FilesCollectJobsAndReadOnlyFilesAreNotReady) {
    TemporaryFolder folder("svnx-lpt");
    const std::filesystem::path out = folder.path() / "printer";
    HostPrinterOptions options;
    options.ports["PRN"] = out.string();
    HostPrinters printers(options);
    // Each job opens the port anew, so the joined text shows that the second one appends instead
    // of replacing the first.
    for (const std::string job : {"first\r\n", "second\r\n"}) {
        PrintOpen opened = printers.open("PRN");
        ASSERT_TRUE(opened.stream);
        EXPECT_EQ(opened.stream->write(bytesOf(job)), PrintError::None);
        EXPECT_EQ(opened.stream->close(), PrintError::None);
    }
    EXPECT_EQ(readFile(out), "first\r\nsecond\r\n");
    if (::geteuid() != 0) {
        std::filesystem::permissions(out, std::filesystem::perms::owner_read);
        EXPECT_EQ(printers.open("PRN").error, PrintError::NotReady);
    }
    // Mapping PRN does not make any other port ready.
    EXPECT_EQ(printers.open("LPT2").error, PrintError::NotReady);
}

}  // namespace
}  // namespace svnx
