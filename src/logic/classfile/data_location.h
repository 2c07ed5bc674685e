// Where class files are read and written: the current data drive and directory, the start
// directory of the setup file, the usable drives, and the class and subdirectory lists of the
// directory last listed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace svnx {

inline constexpr std::size_t MAX_DRIVES = 15;
// The most entries of each list (classes, subdirectories) and of the class list screen.
inline constexpr std::size_t MAX_LISTED = 90;
inline constexpr std::size_t MAX_USER_DIRECTORIES = 300;
// The most characters of a data directory.
inline constexpr std::size_t MAX_DIRECTORY_TEXT = 60;

struct DataLocation {
    std::string dataDrive;      // "C:\"
    std::string dataDirectory;  // "C:\SVNX"
    int dataDepth = 0;          // backslashes in dataDirectory; 0 for a root
    int defaultDepth = 0;       // the same for the setup's default data directory
    std::string startDrive;     // where the setup file lives
    std::string startDirectory;
    std::vector<std::string> drives;  // "X:\" of every usable drive, at most 15
    // The directory last listed: class names (file names of "*.SVD" without the extension)
    // and subdirectory names, each at most 90, and the drive's free kilobytes.
    std::vector<std::string> classNames;
    std::vector<std::string> subdirectories;
    std::uint64_t kilobytesFree = 0;
    std::string noClassesText = "<No classes>";
    std::string noSubdirsText = "<No subdirs>";
};

}  // namespace svnx
