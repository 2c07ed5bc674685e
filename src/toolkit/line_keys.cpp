#include "toolkit/line_keys.h"

#include <array>

namespace svnx {
namespace {

struct ExtendedBinding {
    std::uint8_t scan;
    LineKey key;
};
constexpr std::array<ExtendedBinding, 9> EXTENDED_KEYS{{
    {scan::Left, LineKey::Left},
    {scan::Right, LineKey::Right},
    {scan::Home, LineKey::Home},
    {scan::End, LineKey::End},
    {scan::CtrlLeft, LineKey::WordLeft},
    {scan::CtrlRight, LineKey::WordRight},
    {scan::Del, LineKey::Delete},
    {scan::Ins, LineKey::ToggleInsert},
    {scan::CtrlEnd, LineKey::ClearToEnd},
}};

// Ctrl+S would move left in WordStar, but the key reader keeps it for the sound toggle.
struct ControlBinding {
    std::uint8_t ascii;
    LineKey key;
};
constexpr std::array<ControlBinding, 7> CONTROL_KEYS{{
    {ascii::Backspace, LineKey::Backspace},
    {1, LineKey::WordLeft},       // Ctrl+A
    {4, LineKey::Right},          // Ctrl+D
    {6, LineKey::WordRight},      // Ctrl+F
    {7, LineKey::Delete},         // Ctrl+G
    {22, LineKey::ToggleInsert},  // Ctrl+V
    {25, LineKey::ClearToEnd},    // Ctrl+Y
}};

}  // namespace

LineInput lineInputOf(const Key& key) {
    if (key.extended()) {
        for (const ExtendedBinding& b : EXTENDED_KEYS)
            if (b.scan == key.scan) return {b.key, 0};
        return {};
    }
    for (const ControlBinding& b : CONTROL_KEYS)
        if (b.ascii == key.ascii) return {b.key, 0};
    return {LineKey::Character, key.ascii};
}

}  // namespace svnx
