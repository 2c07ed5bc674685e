// The toolkit's own way to change its state. Only the toolkit's files include this; the layer
// check refuses it to every screen.
#pragma once

#include "toolkit/ui_context.h"

namespace svnx {

struct ToolkitAccess {
    static ToolkitState& state(UiContext& ui) { return ui.state_; }
};

inline ToolkitState& toolkitState(UiContext& ui) {
    return ToolkitAccess::state(ui);
}
inline const ToolkitState& toolkitState(const UiContext& ui) {
    return ui.toolkit;
}

}  // namespace svnx
