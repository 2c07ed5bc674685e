#include "platform/host/host_directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/host/dos_path.h"

namespace svnx {

namespace {

namespace fs = std::filesystem;

bool isInside(const fs::path& root, const fs::path& path) {
    const std::string& r = root.native();
    const std::string& p = path.native();
    if (p.compare(0, r.size(), r) != 0) return false;
    return p.size() == r.size() || r.back() == '/' || p[r.size()] == '/';
}

std::optional<fs::path> realPath(const fs::path& path) {
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> resolved(::realpath(path.c_str(), nullptr));
    if (!resolved) return std::nullopt;
    return fs::path(resolved.get());
}

std::optional<HostEntry> visibleEntry(const fs::path& root, const fs::path& folder,
                                      const std::string& hostName) {
    if (!dospath::isValidName(hostName)) return std::nullopt;
    fs::path path = folder / hostName;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    if (S_ISLNK(st.st_mode)) {
        const auto target = realPath(path);
        if (!target || !isInside(root, *target) || ::stat(path.c_str(), &st) != 0) {
            return std::nullopt;
        }
    }
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return std::nullopt;
    return HostEntry{dospath::upper(hostName), std::move(path), S_ISDIR(st.st_mode),
                     S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0};
}

std::vector<std::string> hostNames(const fs::path& folder) {
    std::vector<std::string> names;
    struct CloseDir {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        names.emplace_back(entry->d_name);
    }
    return names;
}

// The first visible entry among host names that share one DOS name: the upper-case one,
// then the others in byte order.
std::optional<HostEntry> preferredEntry(const fs::path& root, const fs::path& folder,
                                        std::vector<std::string> candidates,
                                        const std::string& dosName) {
    std::sort(candidates.begin(), candidates.end());
    std::stable_partition(candidates.begin(), candidates.end(),
                          [&dosName](const std::string& name) { return name == dosName; });
    for (const std::string& name : candidates) {
        if (auto entry = visibleEntry(root, folder, name)) return entry;
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> canonicalRoot(const fs::path& folder) {
    auto root = realPath(folder);
    struct stat st {};
    if (!root || ::stat(root->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return root;
}

std::optional<HostEntry> findEntry(const fs::path& root, const fs::path& folder,
                                   const std::string& dosName) {
    // The upper-case name is the usual case and needs no listing.
    if (auto entry = visibleEntry(root, folder, dosName)) return entry;
    std::vector<std::string> candidates;
    for (std::string& name : hostNames(folder)) {
        if (name != dosName && dospath::upper(name) == dosName) {
            candidates.push_back(std::move(name));
        }
    }
    return preferredEntry(root, folder, std::move(candidates), dosName);
}

std::vector<HostEntry> listEntries(const fs::path& root, const fs::path& folder,
                                   const std::function<bool(const std::string&)>& wanted) {
    std::map<std::string, std::vector<std::string>> byDosName;
    for (std::string& name : hostNames(folder)) {
        if (!dospath::isValidName(name)) continue;
        std::string dosName = dospath::upper(name);
        if (wanted && !wanted(dosName)) continue;
        byDosName[std::move(dosName)].push_back(std::move(name));
    }
    std::vector<HostEntry> entries;
    for (auto& [dosName, candidates] : byDosName) {
        if (auto entry = preferredEntry(root, folder, std::move(candidates), dosName)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

DosResult<fs::path> walkDirectories(const fs::path& root, std::span<const std::string> components) {
    fs::path folder = root;
    for (const std::string& component : components) {
        auto entry = findEntry(root, folder, component);
        if (!entry || !entry->directory) return {{}, DosError::PathNotFound};
        folder = std::move(entry->path);
    }
    return {std::move(folder), DosError::None};
}

}  // namespace svnx
