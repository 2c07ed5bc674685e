// Which kept versions of a class file stay: the newest 20, and besides them the newest
// version of each of the 30 calendar days before today. Every other version goes. Time is
// given, never read: each version comes with its local calendar day, and today is a parameter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace svnx {

inline constexpr std::size_t VERSIONS_KEPT_NEWEST = 20;
inline constexpr std::int64_t VERSION_DAYS_KEPT = 30;

// When a version was saved: seconds and nanoseconds since 1970-01-01 00:00 UTC, and the local
// calendar day (a day number, see civilDay) of that moment.
struct VersionStamp {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::int64_t localDay = 0;
};

// Days since 1970-01-01 of a date of the Gregorian calendar.
std::int64_t civilDay(int year, int month, int day);

// For each version (in any order), whether it stays. Of two versions of one moment the later
// in the list counts as newer.
std::vector<bool> versionsToKeep(std::span<const VersionStamp> versions, std::int64_t today);

}  // namespace svnx
