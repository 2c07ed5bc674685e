/*
 * Pure decisions behind choosing and creating a user directory: one function builds the list, and
 * the other two turn what the teacher did into the next step.
 */
#include "logic/classfile/user_directory_rules.h"

#include <algorithm>

#include "logic/classfile/data_location.h"

namespace svnx {

std::vector<std::string> userDirectoryList(std::vector<std::string> subdirectories,
                                           bool offerNewUser) {
    std::sort(subdirectories.begin(), subdirectories.end());
    std::vector<std::string> names;
    if (offerNewUser) names.emplace_back(NEW_USER);
    names.insert(names.end(), subdirectories.begin(), subdirectories.end());
    // The cut comes last, so NEW-USER counts towards the limit and the names that sort last drop
    // out.
    if (names.size() > MAX_USER_DIRECTORIES) names.resize(MAX_USER_DIRECTORIES);
    return names;
}

UserDirectoryPick userDirectoryPick(int item, bool cancelled, bool offerNewUser) {
    if (cancelled || item == 0) return UserDirectoryPick::AskToQuit;
    if (offerNewUser && item == 1) return UserDirectoryPick::CreateNew;
    return UserDirectoryPick::Existing;
}

NewDirectoryStep newDirectoryStep(std::string_view name, bool endedWithEsc,
                                  const std::vector<std::string>& listed) {
    // Empty is tested before Esc: Esc on an empty field gives up, while Esc after typing only
    // restarts the field.
    if (name.empty()) return NewDirectoryStep::GiveUp;
    if (endedWithEsc) return NewDirectoryStep::TypeAgain;
    if (std::find(listed.begin(), listed.end(), name) != listed.end())
        return NewDirectoryStep::AlreadyListed;
    return NewDirectoryStep::Create;
}

}  // namespace svnx
