// A fixed table indexed by 1-based slot numbers, as every table of the program is: slot 0
// exists (and stays cleared where a table does not use it), slots 1..Count-1 hold the
// entries. Slot numbers are plain ints, so they index without casts.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace svnx {

template <class T, int Count>
class SlotTable {
  public:
    static constexpr int SLOTS = Count;

    constexpr T& operator[](int slot) {
        assert(slot >= 0 && slot < Count);
        return items_[static_cast<std::size_t>(slot)];
    }
    constexpr const T& operator[](int slot) const {
        assert(slot >= 0 && slot < Count);
        return items_[static_cast<std::size_t>(slot)];
    }
    constexpr void fill(const T& value) { items_.fill(value); }
    constexpr auto begin() { return items_.begin(); }
    constexpr auto end() { return items_.end(); }
    constexpr auto begin() const { return items_.begin(); }
    constexpr auto end() const { return items_.end(); }
    friend bool operator==(const SlotTable&, const SlotTable&) = default;

  private:
    std::array<T, static_cast<std::size_t>(Count)> items_{};
};

}  // namespace svnx
