/*
 * Times screenChanges at its two extremes, a next grid that differs from the shown one in every
 * cell and one that equals it. Both grids are built before the timed loop, so filling them costs
 * the figures nothing.
 */
#include <benchmark/benchmark.h>

#include "platform/terminal/screen_writer.h"

namespace svnx {
namespace {

// Salts one apart change both the character and the colour of each cell: at row 1, column 9, salt
// 0 gives 16 and 0x11, salt 1 gives 17 and 0x12.
ScreenGrid busyScreen(std::uint8_t salt) {
    ScreenGrid g;
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int col = 1; col <= SCREEN_COLS; ++col)
            g.at(row, col) = Cell{static_cast<std::uint8_t>(row * 7 + col + salt),
                                  static_cast<std::uint8_t>(0x10 + ((col / 9 + salt) & 0x0F))};
    return g;
}

void BM_FullyChangedScreen(benchmark::State& state) {
    const ScreenGrid shown = busyScreen(0);
    const ScreenGrid next = busyScreen(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(screenChanges(&shown, next, ColourMode::Colours16));
}
BENCHMARK(BM_FullyChangedScreen);

void BM_UnchangedScreen(benchmark::State& state) {
    const ScreenGrid shown = busyScreen(0);
    const ScreenGrid next = shown;
    for (auto _ : state)
        benchmark::DoNotOptimize(screenChanges(&shown, next, ColourMode::Colours16));
}
BENCHMARK(BM_UnchangedScreen);

}  // namespace
}  // namespace svnx
