// The program's own file (the running executable). Its last 60 bytes are the password
// field; the file is never written in place: a changed copy is renamed over it.
#pragma once

#include <string>
#include <string_view>

namespace svnx {

enum class ProgramFileResult {
    Ok,
    NotFound,     // the file is gone
    CannotRead,   // it cannot be opened or read, or is shorter than its field
    CannotWrite,  // the copy could not be written or renamed into place
};

class ProgramFile {
  public:
    virtual ~ProgramFile() = default;
    // The last `size` bytes of the file.
    virtual ProgramFileResult readTail(std::size_t size, std::string& tail) = 0;
    // The user may not replace the file (the file or its folder is not writable).
    virtual bool readOnly() = 0;
    // Replaces the file's last tail.size() bytes: the file is copied beside itself with the
    // new tail, flushed, given the file's mode bits and group, and renamed over it.
    virtual ProgramFileResult replaceTail(std::string_view tail) = 0;
};

}  // namespace svnx
