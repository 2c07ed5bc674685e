// Keeps keys typed ahead for as long as it lives: a field that is being typed into counts
// every key of a fast burst or a paste, while the prompt itself emptied the buffer once.
#pragma once

#include "toolkit/ui_context.h"

namespace svnx {

class [[nodiscard]] TypeAheadScope {
  public:
    explicit TypeAheadScope(UiContext& ctx);
    ~TypeAheadScope();
    TypeAheadScope(const TypeAheadScope&) = delete;
    TypeAheadScope& operator=(const TypeAheadScope&) = delete;

  private:
    UiContext& ctx_;
    bool before_;
};

}  // namespace svnx
