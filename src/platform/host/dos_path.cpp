/*
 * Handles DOS names and paths purely as text. The same field check serves plain names and search
 * patterns, a search compares two names as padded 11-character fields, and path resolution applies
 * the pieces of a path one by one to a starting directory. A caller splits off the drive first,
 * then passes the rest on with that drive's current directory. No state is kept between calls, and
 * the host is not asked whether a name exists.
 */
#include "platform/host/dos_path.h"

#include <algorithm>

namespace svnx::dospath {

namespace {

constexpr std::string_view NAME_PUNCTUATION = "!#$%&'()-@^_`{}~";
constexpr std::size_t NAME_WIDTH = 8;
constexpr std::size_t EXTENSION_WIDTH = 3;

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

char upperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// An empty field fails, so neither "NAME." nor ".SVD" is valid. A second dot fails too: "A.B.C"
// splits at its first dot and leaves "B.C", whose dot is no name character.
bool isFieldValid(std::string_view field, std::size_t width, bool wildcards) {
    if (field.empty() || field.size() > width) return false;
    return std::all_of(field.begin(), field.end(), [wildcards](char c) {
        return isNameChar(c) || (wildcards && (c == '*' || c == '?'));
    });
}

bool isValid(std::string_view name, bool wildcards) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return isFieldValid(name, NAME_WIDTH, wildcards);
    return isFieldValid(name.substr(0, dot), NAME_WIDTH, wildcards) &&
           isFieldValid(name.substr(dot + 1), EXTENSION_WIDTH, wildcards);
}

// One blank-padded field of a directory entry; * turns the rest of the field into ?.
void appendField(std::string& out, std::string_view field, std::size_t width) {
    // The field comes out exactly width characters long: at width 8, "AB*" gives AB and six
    // question marks, "AB" gives AB and six blanks. Longer text is cut off.
    std::size_t used = 0;
    for (char c : field) {
        if (used == width) break;
        if (c == '*') {
            out.append(width - used, '?');
            return;
        }
        out.push_back(upperChar(c));
        ++used;
    }
    out.append(width - used, ' ');
}

// The 11-character name-and-extension form DOS compares during a search.
std::string entryForm(std::string_view name) {
    std::string out;
    // Split at the first dot, these two would get an empty name field, so they are padded whole to
    // the same 11 characters.
    if (name == "." || name == "..") {
        out = name;
        out.resize(NAME_WIDTH + EXTENSION_WIDTH, ' ');
        return out;
    }
    const std::size_t dot = name.find('.');
    appendField(out, name.substr(0, dot), NAME_WIDTH);
    appendField(out, dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1),
                EXTENSION_WIDTH);
    return out;
}

}  // namespace

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           NAME_PUNCTUATION.find(c) != std::string_view::npos;
}

bool isValidName(std::string_view name) {
    return isValid(name, false);
}

bool isValidPattern(std::string_view pattern) {
    return isValid(pattern, true);
}

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperChar);
    return out;
}

bool matchesPattern(std::string_view pattern, std::string_view name) {
    const std::string want = entryForm(pattern);
    const std::string have = entryForm(name);
    // Both forms are 11 upper-case characters long, so one index serves both and case plays no
    // part.
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i] != '?' && want[i] != have[i]) return false;
    }
    return true;
}

DriveAndRest splitDrive(std::string_view path) {
    // Without a letter before the colon the whole path comes back, and absoluteComponents() then
    // refuses the colon as a name character.
    if (path.size() >= 2 && path[1] == ':') {
        const char letter = upperChar(path[0]);
        if (letter >= 'A' && letter <= 'Z') return {letter, path.substr(2)};
    }
    return {0, path};
}

DosResult<std::vector<std::string>> absoluteComponents(
    std::string_view rest, const std::vector<std::string>& currentDirectory, bool lastIsPattern) {
    std::vector<std::string> components;
    if (!rest.empty() && isSeparator(rest.front())) {
        rest.remove_prefix(1);
    } else {
        components = currentDirectory;
    }
    if (!rest.empty() && isSeparator(rest.back())) rest.remove_suffix(1);

    std::vector<std::string_view> pieces;
    // An empty rest yields no pieces and leaves the starting directory as the result. A doubled
    // separator inside the path yields an empty piece, which the name check below refuses.
    for (std::size_t start = 0; !rest.empty();) {
        const auto found = std::find_if(rest.begin() + static_cast<std::ptrdiff_t>(start),
                                        rest.end(), isSeparator);
        const auto end = static_cast<std::size_t>(found - rest.begin());
        pieces.push_back(rest.substr(start, end - start));
        if (end == rest.size()) break;
        start = end + 1;
    }

    // From \SVNX\DATA, "..\NOTES\A.SVD" drops DATA and adds the other two, giving SVNX, NOTES,
    // A.SVD.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        const bool last = i + 1 == pieces.size();
        if (piece == ".") continue;
        if (piece == "..") {
            if (!components.empty()) components.pop_back();
            continue;
        }
        const bool valid = (last && lastIsPattern) ? isValidPattern(piece) : isValidName(piece);
        if (!valid) return {{}, last ? DosError::FileNotFound : DosError::PathNotFound};
        components.push_back(upper(piece));
    }

    // The last component is left out of the measured length, so a caller that uses it as a
    // directory has to check the full text itself.
    if (!components.empty()) {
        const std::vector<std::string> directory(components.begin(), components.end() - 1);
        if (directoryText(directory).size() > MAX_DIRECTORY) {
            return {{}, DosError::PathNotFound};
        }
    }
    return {std::move(components), DosError::None};
}

std::string directoryText(const std::vector<std::string>& components) {
    if (components.empty()) return "\\";
    std::string out;
    for (const std::string& component : components) {
        out += '\\';
        out += component;
    }
    return out;
}

}  // namespace svnx::dospath
