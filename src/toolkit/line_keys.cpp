#include "toolkit/line_keys.h"

#include "toolkit/key_map.h"

namespace svnx {
namespace {

// Ctrl+S would move left in WordStar, but the key reader keeps it for the sound toggle.
constexpr KeyBinding<LineKey> LINE_KEYS[] = {
    {{0, scan::Left}, LineKey::Left},
    {{0, scan::Right}, LineKey::Right},
    {{0, scan::Home}, LineKey::Home},
    {{0, scan::End}, LineKey::End},
    {{0, scan::CtrlLeft}, LineKey::WordLeft},
    {{0, scan::CtrlRight}, LineKey::WordRight},
    {{0, scan::Del}, LineKey::Delete},
    {{0, scan::Ins}, LineKey::ToggleInsert},
    {{0, scan::CtrlEnd}, LineKey::ClearToEnd},
    {{ascii::Backspace, 0}, LineKey::Backspace},
    {{1, 0}, LineKey::WordLeft},       // Ctrl+A
    {{4, 0}, LineKey::Right},          // Ctrl+D
    {{6, 0}, LineKey::WordRight},      // Ctrl+F
    {{7, 0}, LineKey::Delete},         // Ctrl+G
    {{22, 0}, LineKey::ToggleInsert},  // Ctrl+V
    {{25, 0}, LineKey::ClearToEnd},    // Ctrl+Y
};

}  // namespace

LineInput lineInputOf(const Key& key) {
    if (const auto bound = KeyMap(LINE_KEYS).find(key)) return {*bound, 0};
    if (key.extended()) return {};
    return {LineKey::Character, key.ascii};
}

}  // namespace svnx
