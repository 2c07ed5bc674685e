// The program's own data files (comment bank, sample class), built into the executable.
#pragma once

#include <span>
#include <string_view>

namespace svnx {

// The bytes of a data file by its name ("COMMENTS.TXT"); empty when there is none.
std::span<const unsigned char> embeddedFile(std::string_view name);

}  // namespace svnx
