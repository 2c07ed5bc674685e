// The command keys of the Edit screens, as one table: each key and what it runs. The keys of
// commands still to come give the error tone; wiring one in replaces its entry's handler.
#pragma once

#include <cstdint>
#include <span>

#include "platform/keys.h"

namespace svnx {

class EditSession;

using EditCommand = void (*)(EditSession&);

struct EditCommandKey {
    std::uint8_t ascii;  // 0 for an extended key
    std::uint8_t scan;   // extended keys only
    EditCommand run;
};

// The handler of a key (already normalised: Esc as Alt-Q, F1 as Alt-H...), or nullptr.
EditCommand findEditCommand(Key key);

// A command that has not landed: the error tone, nothing else.
void notYetAvailable(EditSession& session);

}  // namespace svnx
