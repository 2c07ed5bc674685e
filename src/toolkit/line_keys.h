// The one key map of the program's text fields: which key does what to a field.
#pragma once

#include "logic/text/line_edit.h"
#include "platform/keys.h"

namespace svnx {

// The field's meaning of a key: the cursor keys and their WordStar controls, Backspace,
// Del, Ins, Ctrl+End; a plain key is a character; anything else is LineKey::Other.
LineInput lineInputOf(const Key& key);

}  // namespace svnx
