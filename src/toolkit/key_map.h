// The one way a screen looks a key up in its key table: a constexpr table of bindings, each
// naming a plain key by its character or an extended key by its scan code.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/keys.h"

namespace svnx {

template <typename Action>
struct KeyBinding {
    Key key;  // {character, 0} for a plain key, {0, scan code} for an extended key
    Action action;
};

// Whether a pressed key is the one a binding names.
constexpr bool keyMatches(Key bound, Key pressed) {
    return pressed.ascii != 0 ? bound.ascii == pressed.ascii
                              : bound.ascii == 0 && bound.scan == pressed.scan;
}

template <typename Action>
class KeyMap {
  public:
    template <std::size_t N>
    constexpr KeyMap(const KeyBinding<Action> (&bindings)[N]) : bindings_(bindings) {}

    // The action of the first binding that names the key.
    constexpr std::optional<Action> find(Key pressed) const {
        for (const KeyBinding<Action>& b : bindings_)
            if (keyMatches(b.key, pressed)) return b.action;
        return std::nullopt;
    }

  private:
    std::span<const KeyBinding<Action>> bindings_;
};

}  // namespace svnx
