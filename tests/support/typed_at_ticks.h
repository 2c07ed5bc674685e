// A keyboard of the virtual PC on which keys are typed at given ticks while the program
// sleeps on it: the clock moves to each one as it is typed. It counts those sleeps.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "platform/virtual/virtual_platform.h"

namespace svnx::testing {

class TypedAtTicks : public Keyboard {
  public:
    TypedAtTicks(std::unique_ptr<Keyboard> inner, VirtualState& state,
                 std::vector<std::pair<std::uint32_t, Key>> typed)
        : inner_(std::move(inner)), state_(state), typed_(std::move(typed)) {}
    std::optional<Key> poll() override { return inner_->poll(); }
    std::optional<Key> wait(std::optional<std::uint32_t> untilTick) override {
        return inner_->wait(untilTick);
    }
    bool waitTyped(std::uint32_t untilTick) override {
        ++waits;
        if (next_ < typed_.size() && typed_[next_].first < untilTick) {
            std::lock_guard lock(state_.mutex);
            state_.ticks = typed_[next_].first;
            state_.keys.push_back(typed_[next_++].second);
        }
        return inner_->waitTyped(untilTick);
    }
    void flush() override { inner_->flush(); }
    void setTypematic(int d, int r) override { inner_->setTypematic(d, r); }

    int waits = 0;

  private:
    std::unique_ptr<Keyboard> inner_;
    VirtualState& state_;
    std::vector<std::pair<std::uint32_t, Key>> typed_;
    std::size_t next_ = 0;
};

// Puts a TypedAtTicks in place of the virtual PC's keyboard; `typed` counts ticks from now.
inline TypedAtTicks* typeAtTicks(VirtualPlatform& p,
                                 const std::vector<std::pair<std::uint32_t, Key>>& typed) {
    std::vector<std::pair<std::uint32_t, Key>> at;
    for (const auto& [tick, key] : typed) at.emplace_back(p.state().ticks + tick, key);
    auto keyboard = std::make_unique<TypedAtTicks>(std::move(p.keyboard), p.state(), at);
    TypedAtTicks* raw = keyboard.get();
    p.keyboard = std::move(keyboard);
    return raw;
}

}  // namespace svnx::testing
