// Steps the file services share: the information box shown while a file is worked on, the
// change to a drive and directory, reading a whole file, and replacing a file safely through
// a temporary file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "shell/program_context.h"

namespace svnx {

// Shows the lines in the information box (light magenta on black, no beep); it stays on the
// screen while the work goes on.
void showInformationBox(ProgramContext& ctx, std::initializer_list<std::string_view> lines);
// Takes a box left on the screen away again.
void removeInformationBox(ProgramContext& ctx);
// The error box (with the error beep) over the given lines, with no retry: whatever key
// takes it away, lastKey is 27.
void showFinalError(ProgramContext& ctx, std::initializer_list<std::string_view> lines);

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
