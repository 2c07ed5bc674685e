/*
 * Works out the raise band, its question and the wrapping seat counts from plain numbers, with no
 * state kept between calls.
 */
#include "logic/reports/listing_report_rules.h"

namespace svnx {

// A pass mark of 4 gives the band 1 to 3; a pass mark of 3 would start at 0 and gives none.
std::optional<RaiseBand> raiseBandOf(int passMark) {
    const int low = passMark > 2 ? passMark - 3 : 0;
    if (low <= 0) return std::nullopt;
    return RaiseBand{low, passMark - 1, passMark};
}

std::string raiseQuestion(const RaiseBand& band) {
    const std::string pass = std::to_string(band.passMark);
    return "Raise an average of " + std::to_string(band.low) + "%-" + std::to_string(band.high) +
           "% to " + pass + "% and " + pass + "% to " + std::to_string(band.passMark + 1) + "%?";
}

std::int16_t raisedAverage(const RaiseBand& band, std::int16_t average) {
    // Each average is raised once: 49 becomes 50 with a pass mark of 50 and is not carried on to
    // 51.
    if (average >= band.low && average <= band.high)
        return static_cast<std::int16_t>(band.passMark);
    if (average == band.passMark) return static_cast<std::int16_t>(band.passMark + 1);
    return average;
}

int stepSeats(int seats, const SeatLimits& limits, SeatKey key) {
    if (key == SeatKey::More) return seats >= limits.highest ? limits.lowest : seats + 1;
    return seats <= limits.lowest ? limits.highest : seats - 1;
}

}  // namespace svnx
