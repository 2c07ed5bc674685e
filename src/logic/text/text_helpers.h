// Small text helpers used everywhere: fixed-width fields, trimming, and the program's decimal
// number texts in both directions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace svnx {

// Left-justified in a field of the given width: padded with blanks, or cut to the width.
std::string padRight(std::string_view text, std::size_t width);

// Right-justified in a field of the given width: blanks in front, or cut on the left so that
// the last characters remain.
std::string padLeft(std::string_view text, std::size_t width);

// The text with the letters a to z in upper case; every other byte (code page 437 letters
// included) stays as it is, whatever the host's locale.
std::string upperCase(std::string_view text);

// Removes blanks and control characters (codes 0..32) at both ends.
std::string trimText(std::string_view text);

// Removes trailing blanks only (a fixed-width field read back).
std::string trimTrailingBlanks(std::string_view text);

// --- Numbers as text --------------------------------------------------------------------------
//
// The shortest decimal form: no blanks, a minus sign only for negative values, no zero before
// the decimal point (.452, -.5), no decimal point for a whole value. A single is written with
// the fewest significant digits that read back to the same single; it takes an exponent
// ("1E-10", "3.4028235E+38") only where the plain form would need more than 9 digits and the
// exponent form is shorter.

std::string intText(std::int16_t value);
std::string longText(std::int32_t value);
std::string singleText(float value);

// Decimal text to a value. The text is an optional sign, digits with at most one decimal point
// (at least one digit) and an optional exponent (E or e, optional sign, digits); nothing else,
// not even blanks. Whole-number results are rounded by adding .5 and taking the floor. nullopt
// for any other text and for a value that does not fit the type; a value too close to 0 for a
// single ("1e-50") is 0, as a single would hold it.
std::optional<std::int16_t> parseInt16(std::string_view text);
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<float> parseSingle(std::string_view text);

}  // namespace svnx
