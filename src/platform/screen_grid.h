// The program's own text screen: 80 x 50 cells of a code-page-437 byte and a DOS colour
// attribute (background x 16 + foreground), with the hardware cursor. Rows and columns are
// 1-based, as every screen of the program names them.
#pragma once

#include <array>
#include <cstdint>

namespace svnx {

inline constexpr int SCREEN_COLS = 80;
inline constexpr int SCREEN_ROWS = 50;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    constexpr bool operator==(const Cell&) const = default;
};

enum class CursorShape : std::uint8_t { Underline, Block };

struct ScreenGrid {
    std::array<Cell, SCREEN_COLS * SCREEN_ROWS> cells{};
    int cursorRow = 1;
    int cursorCol = 1;
    bool cursorVisible = false;
    CursorShape cursorShape = CursorShape::Underline;

    static constexpr bool inside(int row, int col) {
        return row >= 1 && row <= SCREEN_ROWS && col >= 1 && col <= SCREEN_COLS;
    }
    Cell& at(int row, int col) { return cells[(row - 1) * SCREEN_COLS + (col - 1)]; }
    const Cell& at(int row, int col) const { return cells[(row - 1) * SCREEN_COLS + (col - 1)]; }
    bool operator==(const ScreenGrid&) const = default;
};

}  // namespace svnx
