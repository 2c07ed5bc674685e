/*
 * Turns a local date into a reusable pruning rule that stamps the file versions it is given and
 * lets versionsToKeep choose among them.
 */
#include "versions/class_versions.h"

#include <vector>

#include "logic/classfile/version_rules.h"

namespace svnx {

VersionPruning classVersionPruning(const DateTime& today) {
    // Captured by value, so the returned rule does not depend on the lifetime of today.
    const std::int64_t day = civilDay(today.year, today.month, today.day);
    return [day](std::span<const FileVersion> versions) {
        std::vector<VersionStamp> stamps;
        stamps.reserve(versions.size());
        for (const FileVersion& v : versions)
            stamps.push_back({v.time.seconds, v.time.nanoseconds, v.localDay});
        return versionsToKeep(stamps, day);
    };
}

}  // namespace svnx
