/*
 * Checks how settings given as NAME=value strings turn into drive folders, printer ports, switches
 * and a paper size. The environment and the working directory are passed in as arguments, so those
 * cases neither read nor alter the settings of the process. A failed reading is told by a
 * non-empty error text, which is also how prepareHomeFolder reports; its test is the one that
 * works on real folders.
 */
#include "platform/terminal/terminal_config.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace svnx {
namespace {

using Env = std::vector<std::string>;
// Relative settings are resolved against this folder and tidied: "../stick" becomes /work/stick.
const std::filesystem::path WORK = "/work/dir";

// For drive C: the order is SVNX_DRIVE_C, then SVNX_HOME, then svnx below XDG_DATA_HOME, then
// .local/share/svnx below HOME. An empty or unusable value falls through to the next.
TEST(TerminalConfig, DriveFolders) {
    struct Case {
        const char* what;
        Env env;
        std::map<char, std::filesystem::path> drives;
    };
    const Case cases[] = {
        {"SVNX_HOME is C:", {"SVNX_HOME=/data/svnx", "HOME=/home/t"}, {{'C', "/data/svnx"}}},
        {"XDG data folder", {"XDG_DATA_HOME=/x", "HOME=/home/t"}, {{'C', "/x/svnx"}}},
        {"relative XDG folder ignored",
         {"XDG_DATA_HOME=x", "HOME=/home/t"},
         {{'C', "/home/t/.local/share/svnx"}}},
        {"empty SVNX_HOME ignored", {"SVNX_HOME=", "HOME=/h"}, {{'C', "/h/.local/share/svnx"}}},
        {"relative folders from the working directory",
         {"SVNX_HOME=home", "SVNX_DRIVE_A=../stick"},
         {{'A', "/work/stick"}, {'C', "/work/dir/home"}}},
        {"lower-case letter, remapped C:, empty value unmapped",
         {"HOME=/h", "SVNX_DRIVE_a=/media/a", "SVNX_DRIVE_C=/srv/c", "SVNX_DRIVE_D="},
         {{'A', "/media/a"}, {'C', "/srv/c"}}},
    };
    for (const Case& c : cases) {
        const TerminalConfigResult r = readTerminalConfig(c.env, WORK);
        EXPECT_EQ(r.error, "") << c.what;
        // Whole maps are compared, so a drive too many fails as surely as one missing.
        EXPECT_EQ(r.config.drives, c.drives) << c.what;
    }
}

TEST(TerminalConfig, UnusableSettingsAreReported) {
    // Without any setting there is no folder to use for drive C:, which is an error rather than a
    // guess.
    EXPECT_NE(readTerminalConfig({}, WORK).error, "");
    const TerminalConfigResult bad = readTerminalConfig({"HOME=/h", "SVNX_DRIVE_AB=/x"}, WORK);
    EXPECT_NE(bad.error.find("SVNX_DRIVE_AB"), std::string::npos) << bad.error;
}

TEST(TerminalConfig, PrintersColoursAndNetwork) {
    const TerminalConfig plain = readTerminalConfig({"HOME=/h", "NO_COLOR="}, WORK).config;
    // With nothing set, LPT1 makes PDF files in the folder PRINTS of drive C:.
    EXPECT_EQ(plain.printerCount, 1);
    EXPECT_EQ(plain.printerPorts,
              (std::map<std::string, std::string>{{"LPT1", "pdf:/h/.local/share/svnx/PRINTS"}}));
    // NO_COLOR was given but empty, which counts as not set.
    EXPECT_FALSE(plain.noColour);
    EXPECT_FALSE(plain.networkConfigured);
    EXPECT_FALSE(plain.newUsersWithheld);
    const TerminalConfig set =
        readTerminalConfig({"HOME=/h", "SVNX_LPT1=|lp", "SVNX_LPT3=/tmp/p",
                            "SVNX_LPT2=", "NO_COLOR=1", "SVNX_NETWORK=1", "SVNX_NEW_USERS=0"},
                           WORK)
            .config;
    // LPT1 and LPT3 count; the empty SVNX_LPT2 adds no port.
    EXPECT_EQ(set.printerCount, 2);
    const TerminalConfig pdf =
        readTerminalConfig({"HOME=/h", "SVNX_LPT2=pdf:out", "SVNX_LPT3=pdf|lp -d x"}, WORK).config;
    // The folder after "pdf:" is resolved like a drive folder, giving pdf:/work/dir/out, while a
    // command after "pdf|" is kept as written.
    EXPECT_EQ(pdf.printerPorts.at("LPT2"), "pdf:" + (WORK / "out").string());
    EXPECT_EQ(pdf.printerPorts.at("LPT3"), "pdf|lp -d x");
    EXPECT_TRUE(set.noColour);
    EXPECT_TRUE(set.networkConfigured);
    EXPECT_TRUE(set.newUsersWithheld);
    EXPECT_FALSE(
        readTerminalConfig({"HOME=/h", "SVNX_NETWORK=yes"}, WORK).config.networkConfigured);
}

// LC_ALL outranks LC_PAPER, which outranks LANG. The territory decides, whatever codeset or @
// modifier follows it; no locale, or plain C, gives Letter.
TEST(TerminalConfig, ThePaperComesFromTheLocale) {
    struct Case {
        std::vector<std::string> environment;
        PaperKind paper;
    };
    const std::vector<Case> cases = {
        {{}, PaperKind::Letter},
        {{"LANG=C.UTF-8"}, PaperKind::Letter},
        {{"LANG=en_US.UTF-8"}, PaperKind::Letter},
        {{"LANG=fr_CA.UTF-8"}, PaperKind::Letter},
        {{"LANG=en_GB.UTF-8"}, PaperKind::A4},
        {{"LANG=de_DE@euro"}, PaperKind::A4},
        {{"LANG=en_US.UTF-8", "LC_PAPER=en_AU.UTF-8"}, PaperKind::A4},
        {{"LC_ALL=en_US.UTF-8", "LC_PAPER=en_AU.UTF-8"}, PaperKind::Letter},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& e : c.environment) shown += e + " ";
        EXPECT_EQ(paperOfLocale(c.environment), c.paper) << shown;
    }
}

TEST(TerminalConfig, HomeFolderIsMadeOrRefused) {
    // The process id keeps test runs going on at the same time out of each other's folder;
    // leftovers under a reused id are removed first.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("svnx-home-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    EXPECT_EQ(prepareHomeFolder(base / "a" / "b"), "");
    EXPECT_TRUE(std::filesystem::is_directory(base / "a" / "b"));
    std::ofstream(base / "file") << "x";
    // A plain file is refused both as the folder itself and as a parent of it.
    EXPECT_NE(prepareHomeFolder(base / "file"), "");
    EXPECT_NE(prepareHomeFolder(base / "file" / "below"), "");
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace svnx
