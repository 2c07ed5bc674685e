// A fresh host folder of its own, removed with everything in it at the end: the drives of
// the virtual PC.
#pragma once

#include <filesystem>
#include <string_view>

namespace svnx {

class TemporaryFolder {
  public:
    explicit TemporaryFolder(std::string_view prefix = "svnx-vpc");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace svnx
