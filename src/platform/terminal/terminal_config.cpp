/*
 * Turns environment variables into the program's drives, printer ports, paper size and switches,
 * and makes the folder that serves as drive C:. Settings are read from the list passed in, and an
 * empty value mostly counts as unset. Drives are settled before printer ports, because the default
 * LPT1 folder lies under the final C:. A bad setting ends the reading early with an error text, so
 * the configuration is complete only when that text is empty. Making the folder is a separate step
 * that touches the disk and returns an empty string on success.
 */
#include "platform/terminal/terminal_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>

namespace svnx {
namespace {

constexpr std::string_view DRIVE_PREFIX = "SVNX_DRIVE_";
constexpr std::string_view PDF_FOLDER = "pdf:";
constexpr std::string_view DEFAULT_PRINTS_FOLDER = "PRINTS";
// The countries whose locales print on US Letter; every other one uses A4.
constexpr std::string_view LETTER_TERRITORIES[] = {"US", "CA", "MX", "PH", "CL", "CO", "CR",
                                                   "GT", "NI", "PA", "PR", "SV", "VE", "DO"};

// Both views point into the entry they were split from, so that string must outlive them.
struct Variable {
    std::string_view name;
    std::string_view value;
};

std::optional<Variable> splitEntry(const std::string& entry) {
    // Splits at the first '=', so a value may hold more of them: "A=b=c" gives "A" and "b=c".
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return Variable{std::string_view(entry).substr(0, eq), std::string_view(entry).substr(eq + 1)};
}

// The value of a variable; empty when unset.
std::string_view lookup(const std::vector<std::string>& environment, std::string_view name) {
    // With duplicate names the first entry wins, even when its value is empty.
    for (const std::string& entry : environment)
        if (const auto v = splitEntry(entry); v && v->name == name) return v->value;
    return {};
}

// The territory of a locale name such as "en_GB.UTF-8" ("GB"); empty for "C" or "POSIX".
std::string_view territoryOf(std::string_view locale) {
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return {};
    const std::string_view rest = locale.substr(underscore + 1);
    // With neither '.' nor '@' the search gives npos, and substr then keeps the whole rest:
    // "de_AT" gives "AT".
    return rest.substr(0, rest.find_first_of(".@"));
}

}  // namespace

PaperKind paperOfLocale(const std::vector<std::string>& environment) {
    std::string_view locale = lookup(environment, "LC_ALL");
    if (locale.empty()) locale = lookup(environment, "LC_PAPER");
    if (locale.empty()) locale = lookup(environment, "LANG");
    const std::string_view territory = territoryOf(locale);
    // A locale that names no territory, such as "C", or no locale at all gets Letter, not A4.
    if (territory.empty()) return PaperKind::Letter;
    for (std::string_view letter : LETTER_TERRITORIES)
        if (territory == letter) return PaperKind::Letter;
    return PaperKind::A4;
}

TerminalConfigResult readTerminalConfig(const std::vector<std::string>& environment,
                                        const std::filesystem::path& workingDirectory) {
    TerminalConfigResult result;
    TerminalConfig& config = result.config;
    const auto folder = [&](std::string_view value) {
        // An absolute value replaces the working directory in the join; a relative one is put
        // below it. From "/home/u", "../x" becomes "/home/x".
        return (workingDirectory / std::filesystem::path(value)).lexically_normal();
    };

    if (const std::string_view home = lookup(environment, "SVNX_HOME"); !home.empty()) {
        config.drives['C'] = folder(home);
    } else if (const std::string_view data = lookup(environment, "XDG_DATA_HOME");
               !data.empty() && data.front() == '/') {
        // A relative XDG_DATA_HOME fails the test above and falls through to HOME.
        config.drives['C'] = folder(data) / "svnx";
    } else if (const std::string_view user = lookup(environment, "HOME"); !user.empty()) {
        config.drives['C'] = folder(user) / ".local" / "share" / "svnx";
    } else {
        result.error = "HOME is not set: set SVNX_HOME to the folder for drive C:";
        return result;
    }

    // SVNX_DRIVE_C replaces the C: chosen above. Letters are stored in upper case, so of
    // SVNX_DRIVE_d and SVNX_DRIVE_D the later entry wins.
    for (const std::string& entry : environment) {
        const auto v = splitEntry(entry);
        if (!v || !v->name.starts_with(DRIVE_PREFIX) || v->value.empty()) continue;
        const std::string_view letter = v->name.substr(DRIVE_PREFIX.size());
        if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0]))) {
            result.error = std::string(v->name) + ": the name must end in one drive letter A-Z";
            return result;
        }
        config.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])))] =
            folder(v->value);
    }

    for (std::string_view port : {"LPT1", "LPT2", "LPT3", "LPT4", "PRN"}) {
        const std::string_view value = lookup(environment, "SVNX_" + std::string(port));
        if (value.empty()) continue;
        // A command stays as written; a file or a PDF folder is found from the working
        // directory.
        std::string mapped(value);
        // The prefix is taken off before the path is resolved and put back after, or "pdf:" would
        // become part of a folder name.
        if (value.starts_with(PDF_FOLDER))
            mapped = std::string(PDF_FOLDER) + folder(value.substr(PDF_FOLDER.size())).string();
        else if (!value.starts_with("|") && !value.starts_with("pdf|"))
            mapped = folder(value).string();
        config.printerPorts[std::string(port)] = mapped;
    }
    // Printing works with no setting at all: LPT1 makes PDF files in the folder PRINTS of C:.
    if (!config.printerPorts.contains("LPT1"))
        config.printerPorts["LPT1"] =
            std::string(PDF_FOLDER) + (config.drives['C'] / DEFAULT_PRINTS_FOLDER).string();
    // PRN may be mapped but is not counted. LPT1 is present by now, so the count is at least 1.
    for (std::string_view port : {"LPT1", "LPT2", "LPT3", "LPT4"})
        if (config.printerPorts.contains(std::string(port))) ++config.printerCount;
    config.paper = paperOfLocale(environment);
    // Any value that is not empty sets this, even "0".
    config.noColour = !lookup(environment, "NO_COLOR").empty();
    config.networkConfigured = lookup(environment, "SVNX_NETWORK") == "1";
    config.newUsersWithheld = lookup(environment, "SVNX_NEW_USERS") == "0";
    return result;
}

std::string prepareHomeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The folders above it are made as usual; drive C: itself, holding the teacher's classes,
    // is made for its owner alone.
    std::filesystem::path drive = folder;
    // A path ending in a slash has no filename, and its parent is the same folder without the
    // slash: "/data/c/" gives "/data/c". Without this step the folder itself would be made by
    // create_directories, not with mode 0700.
    if (!drive.has_filename()) drive = drive.parent_path();
    std::filesystem::create_directories(drive.parent_path(), ec);
    if (!ec && ::mkdir(drive.c_str(), 0700) != 0 && errno != EEXIST)
        ec = std::error_code(errno, std::generic_category());
    if (ec) return "cannot make the folder for drive C: " + folder.string() + ": " + ec.message();
    // EEXIST was accepted above, and it is also what mkdir gives when a plain file has that name,
    // so the kind is checked here.
    if (!std::filesystem::is_directory(folder, ec))
        return "the folder for drive C: is not a folder: " + folder.string();
    // On a folder, X_OK is the right to reach the entries inside it; reading and writing alone
    // would not do.
    if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return "the folder for drive C: is not writable: " + folder.string();
    return {};
}

}  // namespace svnx
