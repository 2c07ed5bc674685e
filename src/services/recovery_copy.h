// The recovery copy of unsaved work. While the open class has changes that are not saved, a
// copy of it is kept beside its class file as className + ".SVR", a name the class list never
// shows, written the way a save writes (a temporary file put in place in one step) and never
// touching the class file itself. It is brought up to date at most half a minute after a
// change, by the Edit screens after each key and while they wait, and written at once when
// the program is told to end from outside. Saving the class or declining its changes removes
// it; opening a class that has a newer copy offers it back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/program_context.h"

namespace svnx {

inline constexpr std::string_view RECOVERY_EXTENSION = ".SVR";
// How long a change may wait before the copy takes it: half a minute.
inline constexpr std::uint32_t RECOVERY_DELAY_TICKS = 546;

// The copy's bytes: the class file of the record, then the date and time it was kept.
std::vector<std::uint8_t> encodeRecoveryCopy(const ClassRecord& record, const DateTime& kept);
struct RecoveryContents {
    std::unique_ptr<ClassRecord> record;
    DateTime kept;
};
std::optional<RecoveryContents> decodeRecoveryCopy(std::span<const std::uint8_t> bytes);

// Writes the open class's recovery copy now, quietly: no message, no key read (it is also
// written while the program ends on a signal). The current drive and directory are kept.
// True when written.
bool writeRecoveryCopy(ProgramContext& ctx);
// Removes the open class's recovery copy, if there is one.
void removeRecoveryCopy(ProgramContext& ctx);

// When the open class has a recovery copy at least as new as its class file, asks whether to
// recover it (it becomes the open class, marked as changed so that it is saved) or discard it
// (the copy is removed).
void offerRecoveryCopy(ProgramContext& ctx);

// Keeps the recovery copy of the open class up to date while it is edited.
class RecoveryKeeper {
  public:
    explicit RecoveryKeeper(ProgramContext& ctx) : ctx_(ctx) {}
    // Writes the copy when the class has changes the copy does not hold and the last write is
    // RECOVERY_DELAY_TICKS old (or there was none).
    void check();

  private:
    ProgramContext& ctx_;
    std::optional<std::uint32_t> lastWrite_;
    std::vector<std::uint8_t> written_;  // the class file image the copy holds
};

}  // namespace svnx
