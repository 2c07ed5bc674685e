// Steps the file services share: the change to a drive and directory, reading a whole file,
// and replacing a file safely through a temporary file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "services/program_context.h"

namespace svnx {

// Makes the drive current and, when directory is not empty, its directory. The drive is
// given as "C:\" (only its letter counts); an empty drive means the directory's own.
DosError enterDirectory(Files& files, std::string_view drive, std::string_view directory);

// Everything from the file's current position to its end.
DosResult<std::vector<std::uint8_t>> readWholeFile(File& file);

// Writes the bytes into a temporary file of their own, flushes them to the disk and puts them
// in place of `target` in one step. On any failure `target` is untouched and no temporary
// file stays.
DosError replaceFile(Files& files, std::string_view target, std::span<const std::uint8_t> bytes);

}  // namespace svnx
