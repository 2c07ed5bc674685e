// The password: kept as a bcrypt hash in the program file's last 60 bytes, asked for at
// start-up and when the Edit screens' lock is opened, changed from Change Setup.
#pragma once

#include <string>
#include <string_view>

#include "logic/classfile/password_field.h"
#include "services/program_context.h"

namespace svnx {

// The bcrypt field of a password ("$2b$", 60 characters); empty when hashing failed.
std::string hashPassword(std::string_view password);
// The password (upper case, as typed) opens the field: a hash or the older digit groups.
bool passwordMatches(std::string_view password, std::string_view field);

// A password is set in the stored field.
bool passwordSet(const ProgramContext& ctx);

// Reads the password field from the program file, with the file error dialogue; giving up
// ends the program.
void readStoredPassword(ProgramContext& ctx);

enum class PasswordCheckMode : int {
    StartUp = 1,  // three wrong tries end the program
    Unlock = 3,   // opening the Edit screens' lock: three wrong tries keep it locked
};
// Asks for the password (when one is set). True when the right one was typed or none is set.
// At start-up with none set it only clears the title to the screen frame: the start-up
// sequence has kept the title NO_PASSWORD_PAUSE_TICKS longer first.
bool checkPassword(ProgramContext& ctx, PasswordCheckMode mode);
inline constexpr int NO_PASSWORD_PAUSE_TICKS = 6;

// "Change Password", from Change Setup.
void changePassword(ProgramContext& ctx);
// Writes a new field into the program file (copy, change, rename). lastKey is 27 when it
// was not written.
void savePasswordField(ProgramContext& ctx, const std::string& field);

}  // namespace svnx
