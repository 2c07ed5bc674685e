// Kept versions of class files on the real file system: what the rule keeps over many saves,
// the exact bytes of a version, a save killed half way, a full disk and a refused folder.
#include "versions/class_versions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/drive_files.h"
#include "platform/host/host_versions.h"
#include "support/in_child.h"

namespace svnx {
namespace {

namespace fs = std::filesystem;
using svnx::testing::inChild;
using svnx::testing::NOBODY;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* CLASS = "C:\\HIST-7A.SVD";

Bytes textBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string readHost(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The local moment `daysAgo` days before today at hour:minute, and today's local date.
std::time_t localMoment(int daysAgo, int hour, int minute) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    t.tm_mday -= daysAgo;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = 0;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

DateTime today() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0};
}

class ClassVersionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "svnx-versions-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        c_ = base_ / "c";
        fs::create_directory(c_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    DriveFiles files() { return DriveFiles({{'C', c_}}, 'C'); }
    fs::path versionsFolder() const { return c_ / VERSIONS_FOLDER / "HIST-7A.SVD"; }

    // One save through the safe save, keeping the file it replaces.
    static DosError save(Files& files, const Bytes& bytes, DosError* versionError = nullptr) {
        auto made = files.replace(CLASS);
        if (!made.ok()) return made.error;
        if (const DosError e = made.value->write(bytes); e != DosError::None) return e;
        made.value->keepReplacedVersion(classVersionPruning(today()));
        const DosError committed = made.value->commit();
        if (versionError) *versionError = made.value->versionError();
        return committed;
    }

    std::vector<std::string> hostNames(const fs::path& folder) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path base_, c_;
};

TEST_F(ClassVersionsTest, TwentyFiveSavesKeepTheNewestTwentyAndEachEarlierDaysNewest) {
    // Save k writes "version k" and is then dated: 0 forty days ago, 1-3 three days ago at
    // 9, 10 and 11 o'clock, 4-5 yesterday, 6-24 today. Saves 1-24 each keep the one before.
    // The newest 20 kept are 4..23; of the rest only 3 is the newest of a day of the last 30.
    auto f = files();
    const auto dated = [](int k) -> std::time_t {
        if (k == 0) return localMoment(40, 12, 0);
        if (k <= 3) return localMoment(3, 8 + k, 0);
        if (k <= 5) return localMoment(1, 8 + k, 0);
        return localMoment(0, 0, k);
    };
    for (int k = 0; k < 25; ++k) {
        ASSERT_EQ(save(f, textBytes("version " + std::to_string(k))), DosError::None);
        const timespec times[2] = {{dated(k), 0}, {dated(k), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (c_ / "HIST-7A.SVD").c_str(), times, 0), 0);
    }
    EXPECT_EQ(readHost(c_ / "HIST-7A.SVD"), "version 24");

    const auto listed = f.versions(CLASS);
    ASSERT_TRUE(listed.ok());
    std::vector<int> expected;
    for (int k = 23; k >= 3; --k) expected.push_back(k);
    ASSERT_EQ(listed.value.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const FileVersion& v = listed.value[i];
        EXPECT_EQ(v.number, static_cast<int>(i) + 1);
        EXPECT_EQ(v.time.seconds, dated(expected[i])) << "version " << v.number;
        const auto bytes = f.readVersion(CLASS, v.number);
        ASSERT_TRUE(bytes.ok());
        EXPECT_EQ(std::string(bytes.value.begin(), bytes.value.end()),
                  "version " + std::to_string(expected[i]));
    }
    // Nothing of the versions shows in the program's own view of the folder.
    const auto seen = f.find("C:\\*.*", attr::Directory | attr::Hidden | attr::System);
    ASSERT_TRUE(seen.ok());
    ASSERT_EQ(seen.value.size(), 1u);
    EXPECT_EQ(seen.value[0].name, "HIST-7A.SVD");
}

TEST_F(ClassVersionsTest, AVersionHoldsTheExactBytesModeAndTimeOfTheFileItReplaced) {
    auto f = files();
    Bytes first(70'000);
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_EQ(save(f, first), DosError::None);
    ::chmod((c_ / "HIST-7A.SVD").c_str(), 0640);
    struct stat before {};
    ::stat((c_ / "HIST-7A.SVD").c_str(), &before);
    ASSERT_EQ(save(f, textBytes("second")), DosError::None);

    const auto listed = f.versions(CLASS);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value.size(), 1u);
    EXPECT_EQ(listed.value[0].size, first.size());
    EXPECT_EQ(listed.value[0].time.seconds, before.st_mtim.tv_sec);
    EXPECT_EQ(listed.value[0].time.nanoseconds, before.st_mtim.tv_nsec);
    EXPECT_EQ(f.readVersion(CLASS, 1).value, first);
    const std::vector<std::string> inside = hostNames(versionsFolder());
    ASSERT_EQ(inside.size(), 1u);
    struct stat kept {};
    ::stat((versionsFolder() / inside[0]).c_str(), &kept);
    EXPECT_EQ(kept.st_mode & 07777, 0640u);
    EXPECT_EQ(f.readVersion(CLASS, 2).error, DosError::FileNotFound);
}

TEST_F(ClassVersionsTest, ASaveKilledAtAnyMomentLeavesWholeFilesAndNoPartialVersion) {
    // A child saves 256 KB files of one repeated byte over and over; it is killed at varied
    // moments after its first save has ended (however slow the disk, each round keeps at least
    // one version). Every file under a name (class or version) must be whole.
    constexpr std::size_t SIZE = 256 * 1024;
    {
        auto f = files();
        ASSERT_EQ(save(f, Bytes(SIZE, 0)), DosError::None);
    }
    for (int round = 0; round < 6; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(saved[0]);
            auto f = files();
            for (unsigned k = 1;; ++k) {
                save(f, Bytes(SIZE, static_cast<std::uint8_t>(k)));
                if (k == 1 && ::write(saved[1], "s", 1) != 1) ::_exit(1);
            }
        }
        ::close(saved[1]);
        char mark = 0;
        ASSERT_EQ(::read(saved[0], &mark, 1), 1);
        ::close(saved[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    const auto whole = [&](const fs::path& path) {
        const std::string bytes = readHost(path);
        return bytes.size() == SIZE && bytes.find_first_not_of(bytes[0]) == std::string::npos;
    };
    EXPECT_TRUE(whole(c_ / "HIST-7A.SVD"));
    int versions = 0;
    for (const std::string& name : hostNames(versionsFolder())) {
        if (name.front() == '.') continue;  // a temporary, never listed as a version
        ++versions;
        EXPECT_TRUE(whole(versionsFolder() / name)) << name;
    }
    EXPECT_GT(versions, 0);
    // The next save clears whatever temporary the killed saves left.
    auto f = files();
    ASSERT_EQ(save(f, Bytes(SIZE, 0xEE)), DosError::None);
    for (const fs::path& folder : {c_, versionsFolder()})
        for (const std::string& name : hostNames(folder))
            EXPECT_FALSE(name.ends_with(".tmp")) << folder / name;
}

// A version is a second name for the replaced file; where the file system makes none it is a
// copy. A full disk stops either, never the save, and leaves nothing behind.
TEST_F(ClassVersionsTest, AFullDiskStopsTheVersionNotTheSaveAndALinkRefusedMakesACopy) {
    struct Case {
        const char* what;
        std::vector<std::pair<FileOp, DosError>> planted;
        DosError versionError;
        bool linked;  // the version is the replaced file itself, not a copy
    };
    const Case cases[] = {
        {"linked", {}, DosError::None, true},
        {"full disk when linking", {{FileOp::Link, DosError::DiskFull}}, DosError::DiskFull, false},
        {"no links here: copied", {{FileOp::Link, DosError::AccessDenied}}, DosError::None, false},
        {"no links here, full disk when copying",
         {{FileOp::Link, DosError::AccessDenied}, {FileOp::Write, DosError::DiskFull}},
         DosError::DiskFull,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(c_);
        fs::create_directory(c_);
        auto f = files();
        ASSERT_EQ(save(f, textBytes("first")), DosError::None);
        const fs::path saved = c_ / "HIST-7A.SVD";
        const timespec dated[2] = {{localMoment(2, 9, 30), 0}, {localMoment(2, 9, 30), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, saved.c_str(), dated, 0), 0);
        ASSERT_EQ(::chmod(saved.c_str(), 0640), 0);
        struct stat before {};
        ASSERT_EQ(::stat(saved.c_str(), &before), 0);

        for (const auto& [op, error] : c.planted)
            f.injectFailure(op, versionFailureName("HIST-7A.SVD"), error);
        DosError versionError = DosError::None;
        ASSERT_EQ(save(f, textBytes("second"), &versionError), DosError::None);
        EXPECT_EQ(versionError, c.versionError);
        EXPECT_EQ(readHost(saved), "second");
        if (c.versionError != DosError::None) {
            EXPECT_TRUE(hostNames(versionsFolder()).empty());  // no version, no temporary left
            continue;
        }
        // The version is the replaced file's bytes, date and mode, whichever way it was kept;
        // the new class file is a file of its own.
        ASSERT_EQ(hostNames(versionsFolder()).size(), 1u);
        const fs::path version = versionsFolder() / hostNames(versionsFolder()).front();
        EXPECT_EQ(readHost(version), "first");
        struct stat kept {};
        ASSERT_EQ(::stat(version.c_str(), &kept), 0);
        EXPECT_EQ(kept.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(kept.st_mode & 07777, 0640u);
        EXPECT_EQ(kept.st_nlink, 1u);
        EXPECT_EQ(kept.st_ino == before.st_ino, c.linked);
        EXPECT_EQ(f.readVersion(CLASS, 1).value, textBytes("first"));
    }
    // Room again: the next save keeps its version.
    auto f = files();
    DosError versionError = DosError::None;
    ASSERT_EQ(save(f, textBytes("third"), &versionError), DosError::None);
    EXPECT_EQ(versionError, DosError::None);
    EXPECT_EQ(f.readVersion(CLASS, 1).value, textBytes("second"));
}

TEST_F(ClassVersionsTest, AVersionsFolderThatIsALinkOrUnreadableIsRefusedNeverFollowed) {
    const fs::path outside = base_ / "outside";
    fs::create_directory(outside);
    {
        auto f = files();
        ASSERT_EQ(save(f, textBytes("first")), DosError::None);
        fs::create_directory_symlink(outside, c_ / VERSIONS_FOLDER);
        DosError versionError = DosError::None;
        ASSERT_EQ(save(f, textBytes("second"), &versionError), DosError::None);
        EXPECT_EQ(versionError, DosError::AccessDenied);
        EXPECT_EQ(readHost(c_ / "HIST-7A.SVD"), "second");
        EXPECT_TRUE(hostNames(outside).empty());
        EXPECT_EQ(f.versions(CLASS).error, DosError::AccessDenied);
        fs::remove(c_ / VERSIONS_FOLDER);
    }
    // A folder this user may not read: as another user, so that the refusal bites for root.
    fs::create_directory(c_ / VERSIONS_FOLDER);
    fs::permissions(c_ / VERSIONS_FOLDER, fs::perms::none);
    fs::permissions(base_, fs::perms::all);
    fs::permissions(c_, fs::perms::all);
    fs::permissions(c_ / "HIST-7A.SVD", fs::perms::all);
    const std::string report = inChild(
        [this] {
            auto f = files();
            DosError versionError = DosError::None;
            if (save(f, textBytes("third"), &versionError) != DosError::None)
                return std::string("save failed");
            if (versionError == DosError::None) return std::string("version said kept");
            return readHost(c_ / "HIST-7A.SVD") == "third" ? std::string()
                                                           : std::string("class not saved");
        },
        NOBODY);
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace svnx
