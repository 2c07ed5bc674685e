// The rules of the own questions of the class summary and the blank seating plan: which
// averages the summary raises to the pass mark, and the seat counts of the plan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace svnx {

// Averages from `low` to `high` (one below the pass mark) print as the pass mark, and the pass
// mark itself as one more.
struct RaiseBand {
    int low = 0;
    int high = 0;
    int passMark = 0;
};

// The band for a pass mark; nothing (no question, nothing raised) when it would start at 0.
std::optional<RaiseBand> raiseBandOf(int passMark);

// "Raise an average of 47%-49% to 50% and 50% to 51%?"
std::string raiseQuestion(const RaiseBand& band);

// The average a student's is raised to, or the same average when it is outside the band.
std::int16_t raisedAverage(const RaiseBand& band, std::int16_t average);

// Seats across (2..12) and deep (5..12), each starting at 7; Left lowers and Right raises,
// wrapping within the limits.
inline constexpr int SEATS_START = 7;
struct SeatLimits {
    int lowest, highest;
};
inline constexpr SeatLimits SEATS_ACROSS{2, 12};
inline constexpr SeatLimits SEATS_DEEP{5, 12};
enum class SeatKey { Fewer, More };
int stepSeats(int seats, const SeatLimits& limits, SeatKey key);

}  // namespace svnx
