// A link inside a drive swapped between a folder of the drive and a folder outside it while
// the program works through it: no operation may ever reach the outside folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/host/drive_files.h"
#include "platform/virtual/temporary_folder.h"

namespace svnx {
namespace {

namespace fs = std::filesystem;

// The clock bounds the test because the interleaving of the two threads cannot be fixed; a shorter
// run gives the swap fewer chances to land inside an operation.
constexpr auto STRESS_TIME = std::chrono::seconds(2);

std::string readHost(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string listing(const fs::path& folder) {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder))
        names += entry.path().filename().string() + " ";
    return names;
}

TEST(DriveFilesRace, ALinkSwappedUnderTheProgramNeverLeadsOutOfTheDrive) {
    TemporaryFolder base("svnx-race");
    const fs::path drive = base.path() / "c", inside = drive / "IN", outside = base.path() / "out";
    fs::create_directories(inside);
    fs::create_directories(outside);
    std::ofstream(inside / "X.TXT") << "inside";
    std::ofstream(outside / "X.TXT") << "outside";
    const std::string outsideBefore = listing(outside);
    // LINK points into the drive ("IN") or out of it, swapped in one step each time.
    fs::create_directory_symlink("IN", drive / "LINK");

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (bool out = true; !stop; out = !out) {
            // A symlink cannot be created over an existing name, so the new one is made beside
            // LINK and renamed over it. The rename replaces LINK in one step, leaving no gap in
            // which it is missing.
            const fs::path next = drive / "link.next";
            // Failures go into ec, because an exception leaving the thread would end the whole
            // test program.
            std::error_code ec;
            fs::remove(next, ec);
            if (out) {
                fs::create_directory_symlink(outside, next, ec);
            } else {
                fs::create_directory_symlink("IN", next, ec);
            }
            fs::rename(next, drive / "LINK", ec);
        }
    });

    DriveFiles files({{'C', drive}}, 'C');
    std::string seen;
    const auto end = std::chrono::steady_clock::now() + STRESS_TIME;
    while (std::chrono::steady_clock::now() < end) {
        // A refused open is an acceptable outcome while LINK points outside, so only successful
        // opens are looked at.
        if (auto opened = files.open("\\LINK\\X.TXT", Access::ReadWrite, 0); opened.ok()) {
            std::uint8_t buffer[16];
            const auto got = opened.value->read(buffer);
            const std::string text(buffer, buffer + got.value);
            if (text != "inside") seen = text;
            opened.value->seek(0);
            // Puts back the bytes just read, so X.TXT in IN still reads "inside" on the next pass.
            opened.value->write(std::span(buffer, got.value));
        }
        if (auto made = files.create("\\LINK\\NEW.TXT"); made.ok()) made.value->write({});
        // Each call looks the path up afresh, so LINK may have moved since the last one. Failures
        // and leftovers in IN are expected and ignored.
        files.rename("\\LINK\\NEW.TXT", "\\LINK\\MOVED.TXT", true);
        files.remove("\\LINK\\MOVED.TXT");
        files.makeDirectory("\\LINK\\SUB");
        files.removeDirectory("\\LINK\\SUB");
    }
    // The swapper must end before the checks, and a thread still joinable when destroyed would
    // terminate the program.
    stop = true;
    swapper.join();

    EXPECT_EQ(seen, "") << "read through the link out of the drive";
    EXPECT_EQ(listing(outside), outsideBefore);
    EXPECT_EQ(readHost(outside / "X.TXT"), "outside");
}

}  // namespace
}  // namespace svnx
