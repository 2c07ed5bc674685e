// Where the Student screen and the Test screen put their editable cells. Both screens list
// entries 1..90 in two halves: entry n (1..45) on row 4 + n at base column 3, entry n
// (46..90) on row n - 41 at base column 42. Header cells sit on rows 2 and 3.
#pragma once

#include <array>
#include <span>

namespace svnx {

enum class EditScreen : int { Student = 1, Test = 2 };

// The screen page each Edit screen is kept in while another screen shows: the Student screen
// in page 1, the Test screen in page 2.
constexpr int pageOf(EditScreen screen) {
    return static_cast<int>(screen);
}

// What an editable cell holds.
enum class CellKind {
    ClassName,
    StudentName,
    Category1,
    Category2,
    TestName,
    TestDescription,
    TestDate,
    MaxScore,
    RawScore,
    Weight,
};

// An editable cell: a header cell at (row, col), or a list cell at (list row, base + col).
struct CellSpot {
    int row;  // header row; 0 for a list cell
    int col;  // column, or the offset from the list's base column
    int width;
    CellKind kind;
};

inline constexpr int LIST_FIRST_ROW = 5;
inline constexpr int LIST_LAST_ROW = 49;
inline constexpr int LEFT_BASE = 3;
inline constexpr int RIGHT_BASE = 42;
inline constexpr int HALF_ENTRIES = 45;
inline constexpr int LIST_ENTRIES = 90;

// Student screen: header row 2, then one line per test.
inline constexpr std::array<CellSpot, 4> STUDENT_HEADER_CELLS{{
    {2, 9, 8, CellKind::ClassName},
    {2, 23, 22, CellKind::StudentName},
    {2, 50, 12, CellKind::Category1},
    {2, 67, 12, CellKind::Category2},
}};
inline constexpr std::array<CellSpot, 5> STUDENT_LIST_CELLS{{
    {0, 0, 6, CellKind::TestName},
    {0, 7, 8, CellKind::TestDate},
    {0, 16, 3, CellKind::MaxScore},
    {0, 20, 4, CellKind::RawScore},
    {0, 29, 4, CellKind::Weight},
}};

// Test screen: header rows 2 and 3, then one line per online student.
inline constexpr std::array<CellSpot, 3> TEST_HEADER_ROW2_CELLS{{
    {2, 9, 8, CellKind::ClassName},
    {2, 23, 6, CellKind::TestName},
    {2, 36, 43, CellKind::TestDescription},
}};
inline constexpr std::array<CellSpot, 3> TEST_HEADER_ROW3_CELLS{{
    {3, 7, 4, CellKind::Weight},
    {3, 28, 3, CellKind::MaxScore},
    {3, 49, 8, CellKind::TestDate},
}};
inline constexpr std::array<CellSpot, 2> TEST_LIST_CELLS{{
    {0, 0, 22, CellKind::StudentName},
    {0, 24, 4, CellKind::RawScore},
}};

// The editable cells of a header row (empty for a row without any).
constexpr std::span<const CellSpot> headerCells(EditScreen screen, int row) {
    if (screen == EditScreen::Student) {
        if (row == 2) return STUDENT_HEADER_CELLS;
        return {};
    }
    if (row == 2) return TEST_HEADER_ROW2_CELLS;
    if (row == 3) return TEST_HEADER_ROW3_CELLS;
    return {};
}

constexpr std::span<const CellSpot> listCells(EditScreen screen) {
    if (screen == EditScreen::Student) return STUDENT_LIST_CELLS;
    return TEST_LIST_CELLS;
}

// List geometry.
constexpr int entryRow(int entry) {
    return entry <= HALF_ENTRIES ? 4 + entry : entry - 41;
}
constexpr int entryBase(int entry) {
    return entry <= HALF_ENTRIES ? LEFT_BASE : RIGHT_BASE;
}
constexpr bool inRightHalf(int col) {
    return col > 32;
}
constexpr int entryAt(int row, int col) {
    return row - 4 + (inRightHalf(col) ? HALF_ENTRIES : 0);
}

}  // namespace svnx
