// Keys the terminal makes that no PC key does.
#pragma once

#include "platform/keys.h"

namespace svnx {

// A character typed on the terminal that the PC's character set lacks: the key reader answers
// it with the error beep, so that it never vanishes without a word.
inline constexpr Key UNTYPEABLE_CHARACTER{0, 0xFF};

// A line break inside pasted text: Enter to every screen but the Edit screens, where it moves
// down a row, so that a pasted column fills one row per line.
inline constexpr Key PASTED_LINE_BREAK{ascii::Enter, 0xFE};

}  // namespace svnx
