// Work done while the key reader waits: for as long as the scope lives, readKey does `work` at
// each minute that passes without a key (when it refreshes the clock).
#pragma once

#include <functional>

#include "toolkit/ui_context.h"

namespace svnx {

class [[nodiscard]] IdleWorkScope {
  public:
    IdleWorkScope(UiContext& ctx, std::function<void()> work);
    ~IdleWorkScope();
    IdleWorkScope(const IdleWorkScope&) = delete;
    IdleWorkScope& operator=(const IdleWorkScope&) = delete;

  private:
    UiContext& ctx_;
    std::function<void()> before_;
};

}  // namespace svnx
