// The companion command's files. A class, setup or output file is reached the way the program
// reaches its files: its folder becomes a drive, the file a DOS name in it, looked up through
// directory handles that never leave the folder, and every write goes through the safe save
// (an exclusive temporary file, synced, renamed into place).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/drive_files.h"

namespace svnx {

// A folder of the host seen as drive C:.
class ToolFolder {
  public:
    explicit ToolFolder(const std::filesystem::path& folder);

    const std::filesystem::path& path() const { return folder_; }
    DriveFiles& files() { return *files_; }
    // "C:\NAME.EXT"
    static std::string dosPath(std::string_view name);

    // The whole file; nothing with the error when it cannot be read.
    DosResult<std::vector<std::uint8_t>> read(std::string_view name);
    // The file's date and time of last change.
    DosResult<FileTime> fileTime(std::string_view name);
    bool exists(std::string_view name);
    // Writes the whole file through the safe save.
    DosError write(std::string_view name, std::string_view bytes);
    // The same for a class file, which first keeps the file it replaces among its versions;
    // versionError tells when that failed (the write itself is done all the same).
    DosError writeClass(std::string_view name, std::string_view bytes, DosError& versionError);
    // The kept versions of a class file, newest first, and the bytes of one.
    DosResult<std::vector<FileVersion>> versions(std::string_view name);
    DosResult<std::vector<std::uint8_t>> readVersion(std::string_view name, int number);

  private:
    std::filesystem::path folder_;
    std::unique_ptr<DriveFiles> files_;
};

// The rule that prunes the versions of class files, as of the host's date today.
VersionPruning versionPruningToday();

// A file named on the command line: its folder and its name there.
struct NamedFile {
    std::filesystem::path folder;
    std::string name;
};
NamedFile splitFileArgument(std::string_view argument);

// What a DOS error means, for a message.
std::string dosErrorText(DosError error);

// Any file of the host, read whole, at most `limit` bytes ("-" is the standard input);
// nothing with a reason when it cannot be.
struct HostRead {
    std::optional<std::string> bytes;
    std::string error;
};
HostRead readHostFile(const std::string& path, std::size_t limit);

// Writes an output file whose name is not a DOS name ("grades.json") with the same protocol
// as the safe save: an exclusive temporary file beside it, synced, renamed over it, the folder
// synced. An empty text on success, else the reason.
std::string writeHostFile(const std::filesystem::path& folder, const std::string& name,
                          std::string_view bytes);

}  // namespace svnx
