// The lock of a class open on the Edit screens, across processes: refused while another
// program holds it (with its record), taken over once that program has died, gone when let go.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/host/drive_files.h"

namespace svnx {
namespace {

namespace fs = std::filesystem;

class DriveFilesLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "svnx-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        c_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(c_, ec);
    }
    DriveFiles files() { return DriveFiles({{'C', c_}}, 'C'); }

    // A child process that takes the lock, says so through a pipe and waits to be killed.
    pid_t holdInChild() {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            auto f = files();
            LockAttempt held = f.lockForEditing("C:\\MATH1.SVD");
            const char said = held.lock ? 'y' : 'n';
            if (::write(ready[1], &said, 1) != 1) ::_exit(2);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char said = 0;
        EXPECT_EQ(::read(ready[0], &said, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(said, 'y');
        return pid;
    }

    fs::path c_;
};

TEST_F(DriveFilesLockTest, AnotherProcessIsRefusedWithTheHoldersRecordUntilTheHolderDies) {
    const pid_t holder = holdInChild();
    auto f = files();
    LockAttempt refused = f.lockForEditing("C:\\math1.svd");
    EXPECT_EQ(refused.lock, nullptr);
    EXPECT_EQ(refused.error, DosError::SharingViolation);
    ASSERT_TRUE(refused.heldBy.has_value());
    EXPECT_EQ(refused.heldBy->pid, holder);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(refused.heldBy->host, host);
    EXPECT_FALSE(refused.heldBy->user.empty());
    EXPECT_GE(refused.heldBy->since.year, 2024);
    // Another class is not held.
    EXPECT_NE(f.lockForEditing("C:\\MATH2.SVD").lock, nullptr);

    // kill -9: the lock it left is stale and taken over.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    LockAttempt taken = f.lockForEditing("C:\\MATH1.SVD");
    ASSERT_NE(taken.lock, nullptr);
    // Now this process holds it: a second program (another open of the lock) is refused.
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto other = files();
        const LockAttempt again = other.lockForEditing("C:\\MATH1.SVD");
        ::_exit(again.heldBy && again.heldBy->pid == ::getppid() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DriveFilesLockTest, ALockLetGoLeavesNothingAndCanBeTakenAgain) {
    auto f = files();
    {
        LockAttempt held = f.lockForEditing("C:\\MATH1.SVD");
        ASSERT_NE(held.lock, nullptr);
        // Within one process too, a second open is a second program's.
        auto g = files();
        EXPECT_TRUE(g.lockForEditing("C:\\MATH1.SVD").heldBy.has_value());
        // The lock is nothing the program's own view shows.
        EXPECT_TRUE(f.find("C:\\*.*", attr::Hidden | attr::System).value.empty());
    }
    EXPECT_TRUE(fs::is_empty(c_));
    EXPECT_NE(f.lockForEditing("C:\\MATH1.SVD").lock, nullptr);
}

}  // namespace
}  // namespace svnx
