// The settings the terminal program takes from its environment:
//   SVNX_HOME              the folder of drive C: (default $XDG_DATA_HOME/svnx, that is
//                          ~/.local/share/svnx)
//   SVNX_DRIVE_<letter>    maps (or re-maps) a drive letter to a folder; a folder that does
//                          not exist yet is still the drive, like a drive with no disk in it
//   SVNX_LPT1..SVNX_LPT4   printer ports; each one set counts as an installed printer port
//   SVNX_PRN               the default printer device PRN
//                          ("|command", "pdf:folder", "pdf|command", or a file; relative files
//                          and folders from the working directory); LPT1 unset is
//                          "pdf:" the folder PRINTS of drive C:
//   LC_ALL, LC_PAPER, LANG the paper of PDF output: A4, or Letter for the countries that use it
//                          and for a locale without a country
//   SVNX_NETWORK=1         the installation is set up for a network
//   SVNX_NEW_USERS=0       new users may not make their own user directory (network)
//   NO_COLOR               (any value but empty) shows no colours
// An empty value counts as not set. Relative folders are taken from the working directory.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace svnx {

struct TerminalConfig {
    std::map<char, std::filesystem::path> drives;  // upper-case letter to folder; C: always
    bool noColour = false;
    bool networkConfigured = false;
    bool newUsersWithheld = false;  // SVNX_NEW_USERS=0
    int printerCount = 0;
    std::map<std::string, std::string> printerPorts;  // "LPT1" -> value
    PaperKind paper = PaperKind::Letter;
};

struct TerminalConfigResult {
    TerminalConfig config;
    std::string error;  // one line for the user; empty when the settings are usable
};

// environment: "NAME=value" entries as the process received them.
TerminalConfigResult readTerminalConfig(const std::vector<std::string>& environment,
                                        const std::filesystem::path& workingDirectory);

// The paper of the locale the environment names (LC_ALL, else LC_PAPER, else LANG).
PaperKind paperOfLocale(const std::vector<std::string>& environment);

// Makes the folder of drive C: (with its parents) when it is missing and checks that it is a
// folder this user can write in. Returns a message for the user, or nothing.
std::string prepareHomeFolder(const std::filesystem::path& folder);

}  // namespace svnx
