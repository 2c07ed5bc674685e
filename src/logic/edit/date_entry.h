// Today's date as the date edit box offers it, in the formats Tab steps through.
#pragma once

#include <string>

namespace svnx {

// Formats: 0 "Mar 14", 1 yy-mm-dd, 2 mm-dd-yy, 3 dd-mm-yy, 5 the day number.
inline constexpr int FIRST_DATE_FORMAT = 0;

// The format after `format`: 0, 1, 2, 3, 5, then 0 again.
int nextDateFormat(int format);

std::string dateEntryText(int format, int year, int month, int day);

}  // namespace svnx
