/*
 * Turns dates into day numbers and decides which saved versions stay. The decision walks the
 * versions from newest to oldest, so the first one met on a day is that day's newest.
 */
#include "logic/classfile/version_rules.h"

#include <algorithm>
#include <numeric>

namespace svnx {

std::int64_t civilDay(int year, int month, int day) {
    // Days from the civil date, counting years from March so that February comes last.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Subtracting 399 first makes the division round down for years below zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Traced for 1970-01-01: y is 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and
    // 584388 + 135080 - 719468 gives 0.
    return era * 146097 + dayOfEra - 719468;
}

std::vector<bool> versionsToKeep(std::span<const VersionStamp> versions, std::int64_t today) {
    std::vector<std::size_t> newestFirst(versions.size());
    std::iota(newestFirst.begin(), newestFirst.end(), std::size_t{0});
    std::sort(newestFirst.begin(), newestFirst.end(), [&](std::size_t a, std::size_t b) {
        const VersionStamp& x = versions[a];
        const VersionStamp& y = versions[b];
        if (x.seconds != y.seconds) return x.seconds > y.seconds;
        if (x.nanoseconds != y.nanoseconds) return x.nanoseconds > y.nanoseconds;
        return a > b;
    });

    std::vector<bool> keep(versions.size(), false);
    std::vector<std::int64_t> daysKept;
    for (std::size_t rank = 0; rank < newestFirst.size(); ++rank) {
        const std::size_t index = newestFirst[rank];
        const std::int64_t day = versions[index].localDay;
        // With today 100, days 70 to 99 qualify; today itself and later days do not.
        const bool previousDay = day < today && today - day <= VERSION_DAYS_KEPT;
        const bool newestOfDay =
            previousDay && std::find(daysKept.begin(), daysKept.end(), day) == daysKept.end();
        if (newestOfDay) daysKept.push_back(day);
        // A day's newest version uses up that day even when its rank alone would keep it.
        keep[index] = rank < VERSIONS_KEPT_NEWEST || newestOfDay;
    }
    return keep;
}

}  // namespace svnx
