/*
 * Turns a date into the text for the edit box and steps the format number that selects its form.
 */
#include "logic/edit/date_entry.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace svnx {
namespace {

constexpr std::string_view MONTHS = "XXJanFebMarAprMayJunJulAugSepOctNovDec";

std::string twoDigits(int n) {
    char buf[8];
    // The second remainder keeps a negative n within 00..99: 2024 gives 24 and -1 gives 99.
    std::snprintf(buf, sizeof buf, "%02d", ((n % 100) + 100) % 100);
    return buf;
}

long dayNumberOf(int year, int month, int day) {
    // January and February count as months 14 and 15 of the year before, so a leap day ends the
    // counted year. 14 March 2000 gives 730500 + 122 + 14 + 1720982 = 2451618.
    const int m = month > 2 ? month + 1 : month + 13;
    const int y = month > 2 ? year : year - 1;
    return static_cast<long>(std::floor(365.25 * y) + std::floor(30.6001 * m)) + day + 1720982;
}

}  // namespace

int nextDateFormat(int format) {
    switch (format) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 5;
        default:
            return 0;
    }
}

std::string dateEntryText(int format, int year, int month, int day) {
    const std::string yy = twoDigits(year), mm = twoDigits(month), dd = twoDigits(day);
    switch (format) {
        case 1:
            return yy + "-" + mm + "-" + dd;
        case 2:
            return mm + "-" + dd + "-" + yy;
        case 3:
            return dd + "-" + mm + "-" + yy;
        case 5:
            return std::to_string(dayNumberOf(year, month, day));
        default:
            // The two leading X's make month m start at 3m - 1, so March is at 8. The month must
            // be 1..12: 0 wraps to a huge position and substr throws.
            return std::string(MONTHS.substr(static_cast<std::size_t>(3 * month) - 1, 3)) + " " +
                   std::to_string(day);
    }
}

}  // namespace svnx
