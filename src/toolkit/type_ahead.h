// Keeps keys typed ahead for as long as it lives: a field that is being typed into counts
// every key of a fast burst or a paste, while the prompt itself emptied the buffer once.
#pragma once

#include "toolkit/program_context.h"

namespace svnx {

class [[nodiscard]] TypeAheadScope {
  public:
    explicit TypeAheadScope(ProgramContext& ctx) : ctx_(ctx), before_(ctx.toolkit.typeAhead) {
        ctx.toolkit.typeAhead = true;
    }
    ~TypeAheadScope() { ctx_.toolkit.typeAhead = before_; }
    TypeAheadScope(const TypeAheadScope&) = delete;
    TypeAheadScope& operator=(const TypeAheadScope&) = delete;

  private:
    ProgramContext& ctx_;
    bool before_;
};

}  // namespace svnx
