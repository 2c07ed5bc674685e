// DOS names and paths as text: which names are valid 8.3 names, how a search pattern with
// * and ? matches a name, and how a DOS path turns into drive and components. No host access.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace svnx::dospath {

// Longest path text DOS accepts in a call.
inline constexpr std::size_t MAX_PATH_TEXT = 127;
// Longest directory DOS keeps as a current directory: "\" followed by up to 63 characters.
inline constexpr std::size_t MAX_DIRECTORY = 64;

// Letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~ (either case).
bool isNameChar(char c);
// A 1-8 character name with an optional 1-3 character extension, in either case.
bool isValidName(std::string_view name);
// As isValidName, but * and ? may stand for characters.
bool isValidPattern(std::string_view pattern);
std::string upper(std::string_view text);

// DOS directory-search matching: name and extension are compared as blank-padded 8 and 3
// character fields, ? matches any character (a blank too) and * fills the rest of its field
// with ?. So "*.*" matches every name, "*" only names without an extension. "." and ".."
// are fields of their own and match "*.*" but not "*.SVD".
bool matchesPattern(std::string_view pattern, std::string_view name);

struct DriveAndRest {
    char drive = 0;  // upper-case letter, 0 when the path names no drive
    std::string_view rest;
};
DriveAndRest splitDrive(std::string_view path);

// Turns the part of a path after its drive into components from the drive's root,
// upper case, with "." and ".." applied (".." at the root stays at the root). A relative
// path starts at currentDirectory. "\" and "/" both separate. An invalid directory
// component gives PathNotFound, an invalid last component FileNotFound; with
// lastIsPattern the last component may hold * and ?. The directory holding the last
// component must fit the DOS directory limit.
DosResult<std::vector<std::string>> absoluteComponents(
    std::string_view rest, const std::vector<std::string>& currentDirectory, bool lastIsPattern);

// "\" for the root, else "\SVNX\DATA".
std::string directoryText(const std::vector<std::string>& components);

}  // namespace svnx::dospath
