// The rules of "Select SVN Plus User Directory" and "Create New User Directory": in the
// network configuration every teacher has a directory of their own under the program
// directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace svnx {

inline constexpr std::string_view NEW_USER = "NEW-USER";

// The list the teacher picks from: the subdirectory names sorted, after "NEW-USER" when it is
// offered; at most 300 entries.
std::vector<std::string> userDirectoryList(std::vector<std::string> subdirectories,
                                           bool offerNewUser);

enum class UserDirectoryPick {
    AskToQuit,  // Esc, or nothing picked: the exit dialogue, then the list again
    CreateNew,  // "NEW-USER"
    Existing,   // a listed directory
};
UserDirectoryPick userDirectoryPick(int item, bool cancelled, bool offerNewUser);

enum class NewDirectoryStep {
    GiveUp,         // the field was left empty: back to the list
    TypeAgain,      // Esc with a name typed: the field starts again
    AlreadyListed,  // the name is one of the list's: said, then the field again
    Create,
};
NewDirectoryStep newDirectoryStep(std::string_view name, bool endedWithEsc,
                                  const std::vector<std::string>& listed);

}  // namespace svnx
