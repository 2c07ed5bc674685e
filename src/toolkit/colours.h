// Colour roles: sixteen named roles holding the text colours 0..15. Every screen names its
// colours through them; start-up fills them (monochrome map, the 25 December swap).
#pragma once

#include <array>
#include <cstdint>

namespace svnx {

enum class Role : std::uint8_t {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    White,
    Grey,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    BrightWhite,
};

struct ColourTable {
    std::array<std::uint8_t, 16> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

    std::uint8_t operator[](Role r) const { return values[static_cast<int>(r)]; }
    // Attribute of a foreground role on a background role.
    std::uint8_t attr(Role fg, Role bg) const {
        return static_cast<std::uint8_t>((*this)[bg] * 16 + (*this)[fg]);
    }
};

inline constexpr std::array<std::uint8_t, 16> MONOCHROME_COLOURS{0, 0,  7,  7,  7,  7,  7,  7,
                                                                 7, 15, 15, 15, 15, 15, 15, 15};

}  // namespace svnx
