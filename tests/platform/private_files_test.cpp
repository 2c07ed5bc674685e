// The modes of what the program makes: its owner's alone, unless the folder it is made in
// grants its group access; files that exist keep theirs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/drive_files.h"
#include "platform/terminal/terminal_config.h"

namespace svnx {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 01000;  // no such file: matches no mode
    return st.st_mode & 07777;
}

class PrivateFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldMask_ = ::umask(002);  // a common umask that lets the group write
        std::string pattern = (fs::path(::testing::TempDir()) / "svnx-modes-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
    }
    void TearDown() override {
        ::umask(oldMask_);
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    // Everything the program makes in a folder of the given mode: a file created, a file
    // saved for the first time, a folder, a folder installed whole with its file, and a
    // file that existed (mode 0644) saved over.
    std::vector<unsigned> madeIn(unsigned folderMode) {
        const fs::path c = base_ / ("c" + std::to_string(folderMode));
        fs::create_directory(c);
        ::chmod(c.c_str(), folderMode);
        std::ofstream(c / "OLD.SVD") << "old";
        ::chmod((c / "OLD.SVD").c_str(), 0644);
        DriveFiles files({{'C', c}}, 'C');
        EXPECT_TRUE(files.create("C:\\NOTES.TXT").ok());
        for (const char* name : {"C:\\NEW.SVD", "C:\\OLD.SVD"}) {
            auto saved = files.replace(name);
            EXPECT_TRUE(saved.ok());
            EXPECT_EQ(saved.value->commit(), DosError::None);
        }
        EXPECT_EQ(files.makeDirectory("C:\\DATA"), DosError::None);
        const std::uint8_t bytes[] = {'x'};
        const NamedBytes inside[] = {{"COMMENTS.TXT", bytes}};
        EXPECT_EQ(files.installDirectory("C:\\SVNX", inside), DosError::None);
        return {modeOf(c / "NOTES.TXT"),
                modeOf(c / "NEW.SVD"),
                modeOf(c / "DATA"),
                modeOf(c / "SVNX"),
                modeOf(c / "SVNX" / "COMMENTS.TXT"),
                modeOf(c / "OLD.SVD")};
    }

    mode_t oldMask_ = 0;
    fs::path base_;
};

TEST_F(PrivateFilesTest, WhatTheProgramMakesIsTheOwnersUnlessTheFolderGrantsItsGroup) {
    EXPECT_EQ(madeIn(0700), (std::vector<unsigned>{0600, 0600, 0700, 0700, 0600, 0644}));
    // Readable by all is not shared: the marks stay private in it.
    EXPECT_EQ(madeIn(0755), (std::vector<unsigned>{0600, 0600, 0700, 0700, 0600, 0644}));
    // A shared folder (its group may make files there): the usual modes less the umask.
    EXPECT_EQ(madeIn(02770), (std::vector<unsigned>{0664, 0664, 02775, 02775, 0664, 0644}));
}

TEST_F(PrivateFilesTest, TheFolderForDriveCIsMadeForItsOwnerAlone) {
    const fs::path home = base_ / "share" / "svnx";
    ASSERT_EQ(prepareHomeFolder(home), "");
    EXPECT_EQ(modeOf(home), 0700u);
    // One the teacher made already keeps its mode.
    const fs::path own = base_ / "own";
    fs::create_directory(own);
    ::chmod(own.c_str(), 0750);
    ASSERT_EQ(prepareHomeFolder(own), "");
    EXPECT_EQ(modeOf(own), 0750u);
}

}  // namespace
}  // namespace svnx
