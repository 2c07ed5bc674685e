// The program file on the host: a path, resolved once (the running executable for the real
// program, a copy in a temporary folder for the tests).
#pragma once

#include <filesystem>

#include "platform/program_file.h"

namespace svnx {

class HostProgramFile : public ProgramFile {
  public:
    explicit HostProgramFile(std::filesystem::path path) : path_(std::move(path)) {}

    ProgramFileResult readTail(std::size_t size, std::string& tail) override;
    bool readOnly() override;
    ProgramFileResult replaceTail(std::string_view tail) override;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The running executable's path (from /proc/self/exe); empty when it cannot be found.
std::filesystem::path runningExecutable();

}  // namespace svnx
