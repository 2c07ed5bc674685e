/*
 * Checks that DriveFiles presents host folders as DOS drives, by comparing what it reports with
 * what is on the host disk. The fixture builds two drives in a new temporary folder; a test
 * prepares files from the host side, acts through DOS paths, then looks at the result from either
 * side. Failures come back as DosError values, so refusals are checked as exactly as successes.
 * Within a test the steps build on one another, and an open handle can decide what a later open
 * gives. Work that changes process limits or the user runs through inChild, which hands its
 * findings back as text.
 */
#include "platform/host/drive_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/in_child.h"

namespace svnx {
namespace {

using svnx::testing::inChild;

namespace fs = std::filesystem;

// Iterators of char cannot form a list of bytes, so the braces pick the range constructor and the
// text is copied byte for byte.
std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Replaces existing contents. The stream is a temporary, so it is flushed and closed at the end of
// the statement and the text is on disk before the caller's next step.
void writeHost(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file gives the same empty string as an empty one, so a test that must tell them apart
// also asks fs::exists.
std::string readHost(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes a single read from the handle's current position, so it returns at most 4096 bytes; test
// contents must stay below that. The check is an EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::string readAll(File& file) {
    std::vector<std::uint8_t> buffer(4096);
    const auto n = file.read(buffer);
    EXPECT_TRUE(n.ok());
    return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n.value)};
}

// Turns a failed open into text such as "<error 5>", which no test uses as contents, so the
// comparison in the caller fails and shows the code. It opens with sharing mode 0, and the handle
// is dropped on return.
std::string readDos(Files& files, std::string_view path) {
    auto file = files.open(path, Access::Read, 0);
    if (!file.ok()) return "<error " + std::to_string(static_cast<int>(file.error)) + ">";
    return readAll(*file.value);
}

// Keeps the order of the entries, so comparing with a list of names also checks the order in which
// find returns them.
std::vector<std::string> names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> out;
    for (const DirEntry& e : entries) out.push_back(e.name);
    return out;
}

// Drives C: and D: in fresh temporary folders, next to a folder outside both drives.
class DriveFilesTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against folders
    // that were not made.
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "svnx-drives-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string and
        // afterwards holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        c_ = base_ / "c";
        d_ = base_ / "d";
        outside_ = base_ / "outside";
        for (const fs::path& p : {c_, d_, outside_}) fs::create_directory(p);
        // Lies beside the drives and not in them, so a test can tell whether a path or a link got
        // out of C:.
        writeHost(outside_ / "SECRET.TXT", "secret");
    }
    // GoogleTest calls this even after SetUp failed. The error code overloads keep a failed
    // clean-up from throwing out of the fixture, and the owner's rights come back first because
    // emptying a folder needs write and search permission on it.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(base_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(base_, ec);
    }
    // Builds a new object on each call, with C: as the current drive and no directory changes
    // carried over. The host files belong to the fixture, so they may be written before or after
    // this call.
    DriveFiles files() { return DriveFiles({{'C', c_}, {'D', d_}}, 'C'); }

    fs::path base_, c_, d_, outside_;
};

// The host names mix cases, so an exact host lookup of the DOS spelling would fail on a
// case-sensitive file system. Both separators, a lower-case drive letter and a path without a
// drive must lead to the same file.
TEST_F(DriveFilesTest, NamesResolveWithoutRegardToCase) {
    fs::create_directories(c_ / "Svnx" / "data");
    writeHost(c_ / "Svnx" / "data" / "Che-3a1!.svd", "sample");
    auto f = files();
    EXPECT_EQ(readDos(f, "C:\\SVNX\\DATA\\CHE-3A1!.SVD"), "sample");
    EXPECT_EQ(readDos(f, "c:/svnx/Data/che-3A1!.svd"), "sample");
    const auto listed = f.find("C:\\SVNX\\DATA\\*.SVD", 0);
    ASSERT_TRUE(listed.ok());
    // The listing gives the upper-case DOS form although the host file is called Che-3a1!.svd.
    EXPECT_EQ(names(listed.value), std::vector<std::string>{"CHE-3A1!.SVD"});
    // Replacing keeps the host name it found.
    auto replacement = f.replace("\\svnx\\DATA\\CHE-3A1!.SVD");
    ASSERT_TRUE(replacement.ok());
    ASSERT_EQ(replacement.value->write(bytes("new")), DosError::None);
    ASSERT_EQ(replacement.value->commit(), DosError::None);
    EXPECT_EQ(readHost(c_ / "Svnx" / "data" / "Che-3a1!.svd"), "new");
}

// Needs a case-sensitive host file system to hold both spellings. Of two names that are equal in
// DOS, the one first in byte order wins: N is 0x4E and n is 0x6E, so NOTES.TXT hides notes.txt for
// opening as well as listing.
TEST_F(DriveFilesTest, NamesDifferingOnlyInCaseShowOnceUpperCaseFirst) {
    writeHost(c_ / "notes.txt", "lower");
    writeHost(c_ / "NOTES.TXT", "upper");
    writeHost(c_ / "plan.txt", "lower");
    writeHost(c_ / "Plan.txt", "mixed");
    auto f = files();
    EXPECT_EQ(readDos(f, "notes.txt"), "upper");
    EXPECT_EQ(readDos(f, "PLAN.TXT"), "mixed");  // "Plan.txt" sorts before "plan.txt"
    EXPECT_EQ(names(f.find("*.*", 0).value), (std::vector<std::string>{"NOTES.TXT", "PLAN.TXT"}));
}

// Each bad name breaks the 8.3 form in its own way: twelve characters before the dot, two dots,
// nothing before the dot, a four-letter extension, a space and a plus sign. ok.txt is the control
// that must still appear.
TEST_F(DriveFilesTest, OnlyValidShortNamesAreVisible) {
    for (const char* name : {"longfilename.txt", "a.b.c", ".hidden", "name.text", "sp ace.txt",
                             "plus+.txt", "ok.txt"}) {
        writeHost(c_ / name, "x");
    }
    fs::create_directory(c_ / "longdirectory");
    // PIPE is a valid short name but not a regular file. It must be hidden by its kind, since
    // opening a FIFO for reading can block until a writer comes.
    ASSERT_EQ(::mkfifo((c_ / "PIPE").c_str(), 0600), 0);
    auto f = files();
    EXPECT_EQ(names(f.find("*.*", attr::Directory).value), std::vector<std::string>{"OK.TXT"});
    // A star without a dot matches names that have no extension, which is the pattern PIPE and
    // longdirectory would answer to if they were visible.
    EXPECT_EQ(names(f.find("*", attr::Directory).value), std::vector<std::string>{});
    for (const char* name : {"longfilename.txt", "a.b.c", "PIPE"}) {
        EXPECT_EQ(f.open(name, Access::Read, 0).error, DosError::FileNotFound) << name;
    }
    EXPECT_EQ(f.changeDirectory("longdirectory"), DosError::PathNotFound);
}

// Two ways out are tried: ".." steps past the root, and symbolic links whose target lies outside
// the drive. The link to DATA shows that links as such are not refused, only those that lead out.
TEST_F(DriveFilesTest, PathsNeverLeaveTheDrive) {
    fs::create_directories(c_ / "SUB");
    fs::create_directories(c_ / "DATA");
    writeHost(c_ / "DATA" / "IN.TXT", "inside");
    fs::create_directory_symlink("/etc", c_ / "ETC");
    fs::create_directory_symlink(outside_, c_ / "SUB" / "OUT");
    fs::create_symlink(outside_ / "SECRET.TXT", c_ / "SECRET.TXT");
    fs::create_directory_symlink(c_ / "DATA", c_ / "LINK");  // stays inside: followed
    auto f = files();
    ASSERT_EQ(f.changeDirectory("\\SUB"), DosError::None);

    // The first path starts in \SUB, is held at the root, and so becomes \ETC\PASSWD, which then
    // meets the link to /etc. The second becomes \OUTSIDE\SECRET.TXT, which C: does not have. The
    // others go through a link directly.
    for (const char* path : {"..\\..\\..\\etc\\passwd", "\\..\\..\\OUTSIDE\\SECRET.TXT",
                             "C:\\ETC\\PASSWD", "OUT\\SECRET.TXT", "\\SECRET.TXT"}) {
        EXPECT_FALSE(f.open(path, Access::Read, 0).ok()) << path;
        EXPECT_FALSE(f.attributes(path).ok()) << path;
    }
    EXPECT_EQ(f.changeDirectory("\\ETC"), DosError::PathNotFound);
    EXPECT_EQ(f.changeDirectory("OUT"), DosError::PathNotFound);
    // Links that lead out are missing from the listing as well, so ETC and SECRET.TXT do not
    // appear, while LINK is listed as a directory.
    EXPECT_EQ(names(f.find("\\*.*", attr::Directory).value),
              (std::vector<std::string>{"DATA", "LINK", "SUB"}));

    // Making a name that a link out of the drive already holds must not write through it.
    EXPECT_FALSE(f.create("\\SECRET.TXT").ok());
    EXPECT_EQ(readHost(outside_ / "SECRET.TXT"), "secret");

    // ".." at the root stays at the root: the file lands inside the drive.
    auto made = f.create("..\\..\\..\\ESCAPE.TXT");
    ASSERT_TRUE(made.ok());
    EXPECT_TRUE(fs::exists(c_ / "ESCAPE.TXT"));
    // base_ is the parent of the drive folder, where the file would be if a single ".." had been
    // passed on to the host.
    EXPECT_FALSE(fs::exists(base_ / "ESCAPE.TXT"));

    EXPECT_EQ(readDos(f, "\\LINK\\IN.TXT"), "inside");
}

// Every drive has a directory of its own, and a path without a leading backslash starts from the
// one of the drive it names, or of the current drive. X.TXT exists on both drives with different
// contents, so the text read shows which directory was used.
TEST_F(DriveFilesTest, EachDriveKeepsItsCurrentDirectory) {
    fs::create_directories(c_ / "SVNX" / "DATA");
    fs::create_directories(d_ / "TMP");
    writeHost(c_ / "SVNX" / "DATA" / "X.TXT", "c-data");
    writeHost(d_ / "TMP" / "X.TXT", "d-tmp");
    writeHost(c_ / "SVNX" / "FILE.TXT", "file");
    auto f = files();
    EXPECT_EQ(f.drives(), "CD");
    EXPECT_EQ(f.currentDirectory('C').value, "\\");

    EXPECT_EQ(f.changeDirectory("svnx\\data"), DosError::None);
    EXPECT_EQ(f.currentDirectory('C').value, "\\SVNX\\DATA");
    EXPECT_EQ(readDos(f, "X.TXT"), "c-data");
    EXPECT_EQ(readDos(f, "..\\FILE.TXT"), "file");

    // A path on another drive changes that drive's directory, not the current drive.
    EXPECT_EQ(f.changeDirectory("D:TMP"), DosError::None);
    EXPECT_EQ(f.currentDrive(), 'C');
    EXPECT_EQ(f.currentDirectory('d').value, "\\TMP");
    EXPECT_EQ(readDos(f, "D:X.TXT"), "d-tmp");
    EXPECT_EQ(f.changeDrive('d'), DosError::None);
    EXPECT_EQ(readDos(f, "X.TXT"), "d-tmp");
    // Changing to D: leaves the directory of C: at \SVNX\DATA, so the relative path still finds
    // its file.
    EXPECT_EQ(readDos(f, "C:X.TXT"), "c-data");

    EXPECT_EQ(f.changeDrive('Q'), DosError::InvalidDrive);
    EXPECT_EQ(f.currentDirectory('Q').error, DosError::InvalidDrive);
    EXPECT_EQ(f.open("Q:\\X.TXT", Access::Read, 0).error, DosError::InvalidDrive);
    EXPECT_EQ(f.changeDirectory("C:\\NOPE"), DosError::PathNotFound);
    // A file in the place of a directory gives the same error as a missing path.
    EXPECT_EQ(f.changeDirectory("C:\\SVNX\\FILE.TXT"), DosError::PathNotFound);
    EXPECT_EQ(f.changeDirectory("C:\\..\\.."), DosError::None);
    EXPECT_EQ(f.currentDirectory('C').value, "\\");
}

// Follows one file from creation to reading, then checks what handles refuse and which error a bad
// path gets.
TEST_F(DriveFilesTest, CreatedFileReadsBack) {
    auto f = files();
    {
        auto made = f.create("new.txt");
        ASSERT_TRUE(made.ok());
        File& file = *made.value;
        EXPECT_EQ(file.write(bytes("hello, ")), DosError::None);
        EXPECT_EQ(file.write(bytes("world")), DosError::None);
        EXPECT_EQ(file.sync(), DosError::None);
        EXPECT_EQ(file.close(), DosError::None);
        // A closed handle stays a valid object; writing to it is refused with an error and changes
        // nothing on disk.
        EXPECT_EQ(file.write(bytes("late")), DosError::AccessDenied);
    }
    EXPECT_TRUE(fs::exists(c_ / "NEW.TXT"));  // names the program makes are upper case

    auto opened = f.open("NEW.TXT", Access::Read, 0);
    ASSERT_TRUE(opened.ok());
    File& file = *opened.value;
    // "hello, " has 7 bytes and "world" has 5, which makes 12. Seeking to 7 therefore leaves
    // exactly the 5 bytes that the next read returns, although the buffer has room for 100.
    EXPECT_EQ(file.length().value, 12u);
    EXPECT_EQ(file.seek(7), DosError::None);
    std::vector<std::uint8_t> buffer(100);
    const auto n = file.read(buffer);
    EXPECT_EQ(n.value, 5u);  // fewer at the end of the file
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "world");
    EXPECT_EQ(file.write(bytes("x")), DosError::AccessDenied);  // opened for reading

    // Creating an existing file empties it and keeps its host name.
    writeHost(c_ / "old.txt", "old contents");
    // The result is a temporary, so the new handle is gone before the host file is read.
    ASSERT_TRUE(f.create("OLD.TXT").ok());
    EXPECT_EQ(readHost(c_ / "old.txt"), "");
    EXPECT_FALSE(fs::exists(c_ / "OLD.TXT"));

    EXPECT_EQ(f.create("\\NOPE\\X.TXT").error, DosError::PathNotFound);
    // A name that breaks the short name rules counts as a path that cannot exist, not as a missing
    // file. The lines around it show the other half: FileNotFound is kept for a good name in a
    // directory that exists.
    EXPECT_EQ(f.create("BAD+NAME.TXT").error, DosError::PathNotFound);
    EXPECT_EQ(f.open("MISSING.TXT", Access::Read, 0).error, DosError::FileNotFound);
    EXPECT_EQ(f.open("\\NOPE\\X.TXT", Access::Read, 0).error, DosError::PathNotFound);
}

// The limit applies to a whole process, and a lowered hard limit cannot be raised again without
// privilege, so it is set in the child. An empty report means success; otherwise the text names
// the step that failed.
TEST_F(DriveFilesTest, WriteTheDiskCannotTakeWholeIsDiskFull) {
    // A file-size limit stops the write part-way, as a full disk does.
    const std::string report = inChild([this] {
        // The default action of SIGXFSZ ends the process. With it ignored, a write beyond the
        // limit returns an error that can be mapped to a DosError.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
        auto f = files();
        auto made = f.create("BIG.DAT");
        if (!made.ok()) return std::string("create failed");
        // The block is larger than the limit, so the first 1000 of the 4096 bytes fit and the rest
        // do not. A partial write must not be reported as success.
        const std::vector<std::uint8_t> block(4096, 'x');
        const DosError e = made.value->write(block);
        return e == DosError::DiskFull ? std::string()
                                       : "write gave " + std::to_string(static_cast<int>(e));
    });
    EXPECT_EQ(report, "");
}

// The last argument of rename says whether an existing target file may be replaced. The steps run
// in order on the same files: refused, replaced, then moved into a subdirectory.
TEST_F(DriveFilesTest, RenameKeepsOrReplacesTarget) {
    writeHost(c_ / "^^TEMP^^.SVD", "new");
    writeHost(c_ / "math.svd", "old");
    fs::create_directory(c_ / "SUB");
    auto f = files();

    // A refused rename must leave both files as they were, hence the two reads that follow.
    EXPECT_EQ(f.rename("^^TEMP^^.SVD", "MATH.SVD", false), DosError::AccessDenied);
    EXPECT_EQ(readHost(c_ / "^^TEMP^^.SVD"), "new");
    EXPECT_EQ(readHost(c_ / "math.svd"), "old");

    EXPECT_EQ(f.rename("^^TEMP^^.SVD", "MATH.SVD", true), DosError::None);
    EXPECT_FALSE(fs::exists(c_ / "^^TEMP^^.SVD"));
    EXPECT_EQ(readHost(c_ / "math.svd"), "new");  // replaced under its own host name
    EXPECT_FALSE(fs::exists(c_ / "MATH.SVD"));

    // The source is found whatever its case, SUB is found from its lower-case spelling, and the
    // new name is made in upper case.
    EXPECT_EQ(f.rename("math.svd", "sub\\algebra.svd", false), DosError::None);
    EXPECT_EQ(readHost(c_ / "SUB" / "ALGEBRA.SVD"), "new");

    writeHost(c_ / "A.TXT", "a");
    // Permission to replace does not extend to a directory, and a rename cannot move a file
    // between drives. A.TXT is read once more at the end to show that none of the refusals touched
    // it.
    EXPECT_EQ(f.rename("A.TXT", "SUB", true), DosError::AccessDenied);
    EXPECT_EQ(f.rename("A.TXT", "D:\\A.TXT", false), DosError::AccessDenied);
    EXPECT_EQ(f.rename("GONE.TXT", "B.TXT", false), DosError::FileNotFound);
    EXPECT_EQ(f.rename("A.TXT", "NOPE\\B.TXT", false), DosError::PathNotFound);
    EXPECT_EQ(readHost(c_ / "A.TXT"), "a");
}

// Expected lists are in sorted order. Directories appear only when the attribute asks for them,
// and "." and ".." are listed in a subdirectory but not in the root.
TEST_F(DriveFilesTest, FindMatchesPatternsAndAttributes) {
    for (const char* name : {"CHE-3A1!.SVD", "MATH.SVD", "README", "NOTES.TXT"}) {
        writeHost(c_ / name, "12345");
    }
    fs::create_directories(c_ / "SUB" / "INNER");
    writeHost(c_ / "SUB" / "X.SVD", "");
    auto f = files();
    using V = std::vector<std::string>;
    struct Case {
        const char* pattern;
        std::uint8_t attributes;
        V expected;
    };
    // A pattern without a dot matches names without an extension, so "*" finds README alone, while
    // "*.*" finds names with or without one. A good pattern that matches nothing gives an empty
    // list and no error.
    const Case cases[] = {
        {"*.*", 0, {"CHE-3A1!.SVD", "MATH.SVD", "NOTES.TXT", "README"}},
        {"*.*", attr::Directory, {"CHE-3A1!.SVD", "MATH.SVD", "NOTES.TXT", "README", "SUB"}},
        {"*.SVD", attr::Directory, {"CHE-3A1!.SVD", "MATH.SVD"}},
        {"*", 0, {"README"}},
        {"M???.*", 0, {"MATH.SVD"}},
        {"C:\\SUB\\*.*", 0, {"X.SVD"}},
        {"\\sub\\*.*", attr::Directory, {".", "..", "INNER", "X.SVD"}},
        {"SUB\\*.SVD", attr::Directory, {"X.SVD"}},
        {"*.XYZ", 0, {}},
    };
    for (const Case& c : cases) {
        const auto found = f.find(c.pattern, c.attributes);
        ASSERT_TRUE(found.ok()) << c.pattern;
        EXPECT_EQ(names(found.value), c.expected) << c.pattern;
    }
    // Unlike a pattern without matches, a directory that does not exist is an error.
    EXPECT_EQ(f.find("\\NOPE\\*.*", 0).error, DosError::PathNotFound);

    // Sorting puts CHE-3A1!.SVD first and the directory SUB last, so front and back give one entry
    // of each kind. The size is 5 because the files hold "12345".
    const auto root = f.find("*.*", attr::Directory).value;
    EXPECT_EQ(root.front().attributes, attr::Archive);
    EXPECT_EQ(root.front().size, 5u);
    EXPECT_EQ(root.back().attributes, attr::Directory);
    EXPECT_EQ(f.attributes("SUB").value, attr::Directory);
    EXPECT_EQ(f.attributes("C:\\").value, attr::Directory);
    EXPECT_EQ(f.attributes("readme").value, attr::Archive);
    EXPECT_EQ(f.attributes("GONE").error, DosError::FileNotFound);
}

TEST_F(DriveFilesTest, FileThisUserMayNotWriteIsReadOnly) {
    writeHost(c_ / "RO.TXT", "ro");
    writeHost(c_ / "RW.TXT", "rw");
    fs::permissions(c_ / "RO.TXT", fs::perms(0444));
    fs::permissions(c_ / "RW.TXT", fs::perms(0666));
    // Returns a list of complaints and uses no GoogleTest checks, because a failure recorded in a
    // child process would not reach the parent. The empty string means all is well.
    auto check = [this] {
        auto f = files();
        std::ostringstream out;
        if (f.attributes("RO.TXT").value != (attr::Archive | attr::ReadOnly)) out << "RO attr; ";
        if (f.attributes("RW.TXT").value != attr::Archive) out << "RW attr; ";
        if (f.open("RO.TXT", Access::Write, 0).error != DosError::AccessDenied) out << "RO open; ";
        // On the host, deleting depends on the rights to the folder and not to the file, so the
        // refusal must come from the read-only attribute.
        if (f.remove("RO.TXT") != DosError::AccessDenied) out << "RO removed; ";
        if (f.remove("RW.TXT") != DosError::None) out << "RW kept; ";
        return out.str();
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(check(), "");
        return;
    }
    // Root may write anything, so the check runs as an unprivileged user that may use the
    // drive's folder but does not own the files.
    fs::permissions(base_, fs::perms(0755));
    fs::permissions(c_, fs::perms(0777));
    // Every folder above must let others pass as well. If one does not, the unprivileged user
    // could not reach the files for reasons that have nothing to do with the drive, so the test is
    // skipped.
    for (fs::path p = base_.parent_path(); p != p.root_path(); p = p.parent_path()) {
        if ((fs::status(p).permissions() & fs::perms::others_exec) == fs::perms::none) {
            GTEST_SKIP() << "temporary folder not reachable by an unprivileged user";
        }
    }
    EXPECT_EQ(inChild(check, svnx::testing::NOBODY), "");
}

// Handles opened with mode 1 check one another: readers may share, while a writer needs the file
// alone. Both come from one DriveFiles object, so the locks must work between handles of the same
// process.
TEST_F(DriveFilesTest, SharingModeOneLocksAgainstOtherHandles) {
    writeHost(c_ / "CLASS.SVD", "data");
    auto f = files();
    auto reader = f.open("CLASS.SVD", Access::Read, 1);
    ASSERT_TRUE(reader.ok());
    EXPECT_TRUE(f.open("CLASS.SVD", Access::Read, 1).ok());  // readers share
    // The second reader is already dropped here. The refusal shows that its going did not release
    // the lock the first reader still holds.
    EXPECT_EQ(f.open("CLASS.SVD", Access::Write, 1).error, DosError::SharingViolation);
    EXPECT_EQ(f.open("CLASS.SVD", Access::ReadWrite, 1).error, DosError::SharingViolation);
    EXPECT_TRUE(f.open("CLASS.SVD", Access::Write, 0).ok());  // mode 0 takes no locks

    EXPECT_EQ(reader.value->close(), DosError::None);
    auto writer = f.open("CLASS.SVD", Access::Write, 1);
    ASSERT_TRUE(writer.ok());
    EXPECT_EQ(f.open("CLASS.SVD", Access::Read, 1).error, DosError::SharingViolation);
    writer.value.reset();  // dropping the handle releases the lock
    EXPECT_TRUE(f.open("CLASS.SVD", Access::Read, 1).ok());
}

// A directory name is checked like a file name, so TOOLONGNAME with its 11 characters is refused
// with PathNotFound. An existing name gives AccessDenied instead.
TEST_F(DriveFilesTest, DirectoriesAreMadeAndRemovedAsDos) {
    auto f = files();
    EXPECT_EQ(f.makeDirectory("spring24"), DosError::None);
    EXPECT_TRUE(fs::is_directory(c_ / "SPRING24"));
    EXPECT_EQ(f.makeDirectory("SPRING24"), DosError::AccessDenied);
    EXPECT_EQ(f.makeDirectory("TOOLONGNAME"), DosError::PathNotFound);
    EXPECT_EQ(f.makeDirectory("\\NOPE\\X"), DosError::PathNotFound);

    writeHost(c_ / "SPRING24" / "X.SVD", "");
    EXPECT_EQ(f.removeDirectory("SPRING24"), DosError::AccessDenied);  // not empty
    fs::remove(c_ / "SPRING24" / "X.SVD");
    ASSERT_EQ(f.changeDirectory("SPRING24"), DosError::None);
    EXPECT_EQ(f.removeDirectory("\\SPRING24"), DosError::AccessDenied);  // current directory
    ASSERT_EQ(f.changeDirectory("\\"), DosError::None);
    EXPECT_EQ(f.removeDirectory("SPRING24"), DosError::None);
    EXPECT_FALSE(fs::exists(c_ / "SPRING24"));
    // A missing directory gives PathNotFound, whereas remove on a missing file gives FileNotFound.
    EXPECT_EQ(f.removeDirectory("SPRING24"), DosError::PathNotFound);
    EXPECT_EQ(f.remove("GONE.TXT"), DosError::FileNotFound);
}

TEST_F(DriveFilesTest, DriveQueries) {
    // Letters are given in either case and reported in upper case. The last argument lists the
    // removable drives, so A: is removable and C: is not.
    DriveFiles f({{'A', d_}, {'c', c_}}, 'c', "a");
    EXPECT_EQ(f.drives(), "AC");
    EXPECT_EQ(f.currentDrive(), 'C');
    EXPECT_TRUE(f.isRemovable('A'));
    EXPECT_FALSE(f.isRemovable('C'));
    EXPECT_FALSE(f.isRemote('C'));  // a temporary folder is local
    const auto free = f.freeSpace('C');
    ASSERT_TRUE(free.ok());
    EXPECT_GT(free.value, 0u);
    EXPECT_EQ(f.freeSpace('Q').error, DosError::InvalidDrive);
}

// The cases share files and depend on their order: Create leaves ^^TEMP^^.SVD for the ones after
// it, and Rename turns it into COPY.SVD, which Remove then deletes. Each operation runs twice,
// first meeting the injected error and then succeeding.
TEST_F(DriveFilesTest, InjectedFailureFiresOnce) {
    writeHost(c_ / "MATH.SVD", "old");
    auto f = files();
    struct Case {
        FileOp op;
        std::function<DosError()> run;
    };
    // Carries on after a failed step and returns the result of the step asked for, so one function
    // serves the Write, Sync and Close cases.
    const auto writeOnce = [&f](FileOp op) {
        auto made = f.create("^^TEMP^^.SVD");
        if (!made.ok()) return made.error;
        const DosError w = made.value->write(bytes("x"));
        const DosError s = made.value->sync();
        const DosError c = made.value->close();
        if (op == FileOp::Write) return w;
        return op == FileOp::Sync ? s : c;
    };
    const Case cases[] = {
        {FileOp::Create, [&] { return f.create("^^temp^^.svd").error; }},
        {FileOp::Write, [&] { return writeOnce(FileOp::Write); }},
        {FileOp::Sync, [&] { return writeOnce(FileOp::Sync); }},
        {FileOp::Close, [&] { return writeOnce(FileOp::Close); }},
        {FileOp::Open, [&] { return f.open("^^TEMP^^.SVD", Access::Read, 0).error; }},
        {FileOp::Rename, [&] { return f.rename("^^TEMP^^.SVD", "COPY.SVD", true); }},
        {FileOp::Remove, [&] { return f.remove("COPY.SVD"); }},
    };
    for (const Case& c : cases) {
        // The names are in lower case to show that an injection matches without regard to case.
        // For a rename it is the source name that counts.
        const std::string name = c.op == FileOp::Remove ? "copy.svd" : "^^temp^^.svd";
        if (c.op == FileOp::Remove) {
            // Puts a file under the name before the failure is injected, and shows on the way that
            // a rename may replace an existing COPY.SVD.
            ASSERT_EQ(f.rename("MATH.SVD", "COPY.SVD", true), DosError::None);
        }
        f.injectFailure(c.op, name, DosError::DiskFull);
        f.injectFailure(FileOp::Open, "OTHER.SVD", DosError::AccessDenied);  // never matches
        EXPECT_EQ(c.run(), DosError::DiskFull) << static_cast<int>(c.op);
        EXPECT_EQ(c.run(), DosError::None) << static_cast<int>(c.op);
    }
    // The successful second rename took the file away, so the name must be free at the end.
    EXPECT_EQ(f.open("^^TEMP^^.SVD", Access::Read, 0).error, DosError::FileNotFound);
}

}  // namespace
}  // namespace svnx
