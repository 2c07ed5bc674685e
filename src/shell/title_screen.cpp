// The title screen: the program's name in block letters and the version line.
#include <array>
#include <string_view>

#include "shell/startup.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int LETTER_ROWS = 5;
using Glyph = std::array<std::string_view, LETTER_ROWS>;

// Block letters drawn with "#" for a filled cell.
constexpr Glyph LETTER_S{" ####", "#    ", " ### ", "    #", "#### "};
constexpr Glyph LETTER_V{"#   #", "#   #", "#   #", " # # ", "  #  "};
constexpr Glyph LETTER_N{"#   #", "##  #", "# # #", "#  ##", "#   #"};
constexpr Glyph LETTER_P{"#### ", "#   #", "#### ", "#    ", "#    "};
constexpr Glyph LETTER_L{"#    ", "#    ", "#    ", "#    ", "#####"};
constexpr Glyph LETTER_U{"#   #", "#   #", "#   #", "#   #", " ### "};

constexpr std::uint8_t FULL_BLOCK = 0xDB;
constexpr std::uint8_t SHADE = 0xB1;

// Draws a word of block letters from the given row, centred at column 40; every "#" is
// `scale` cells wide and the letters stand one cell apart.
void drawWord(ProgramContext& ctx, int row, std::initializer_list<Glyph> word, int scale,
              std::uint8_t face, std::uint8_t shadow) {
    // Five glyph columns and a one-column gap, all scaled: a letter takes 12 screen columns at
    // scale 2 and 6 at scale 1.
    const int letterWidth = 5 * scale + scale;
    // The gap after the last letter is left out. Three letters at scale 2 are 3 * 12 - 2 = 34
    // wide, so the word starts in column 41 - 17 = 24 and ends in column 57.
    const int width = static_cast<int>(word.size()) * letterWidth - scale;
    const int left = 41 - width / 2;
    int col = left;
    for (const Glyph& g : word) {
        for (int r = 0; r < LETTER_ROWS; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '#') continue;
                for (int k = 0; k < scale; ++k) {
                    const int x = col + c * scale + k;
                    // The shadow falls one row down and one column to the right. The faces of that
                    // lower row are drawn later and cover it, so the shadow shows just where no
                    // face stands.
                    putText(ctx, row + r + 1, x + 1, std::string(1, static_cast<char>(SHADE)),
                            shadow);
                    putText(ctx, row + r, x, std::string(1, static_cast<char>(FULL_BLOCK)), face);
                }
            }
        }
        col += letterWidth;
    }
}

}  // namespace

// Draws and returns at once, leaving the cursor hidden; the waiting is the caller's. The network
// setting must be settled before the call, because the version line depends on it.
void showTitleScreen(ProgramContext& ctx) {
    showCursor(ctx, false);
    clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
    drawScreenFrame(ctx, 3, Role::LightCyan);
    const std::uint8_t face = colourAttr(ctx, Role::Yellow, Role::Blue);
    const std::uint8_t shadow = colourAttr(ctx, Role::Black, Role::Blue);
    drawWord(ctx, 12, {LETTER_S, LETTER_V, LETTER_N}, 2, face, shadow);
    drawWord(ctx, 20, {LETTER_P, LETTER_L, LETTER_U, LETTER_S}, 1, face, shadow);

    std::string version = "SVN Plus  Version " SVNX_VERSION;
    if (ctx.settings.networkMode) version += "  Network";
    const std::uint8_t text = colourAttr(ctx, Role::BrightWhite, Role::Blue);
    putText(ctx, 29, 41 - static_cast<int>(version.size()) / 2, version, text);
    // Centred in the same way as the version line: 23 characters start in column 41 - 11 = 30 and
    // end in column 52.
    const std::string_view line = "The teacher's gradebook";
    putText(ctx, 31, 41 - static_cast<int>(line.size()) / 2, line,
            colourAttr(ctx, Role::LightCyan, Role::Blue));
}

}  // namespace svnx
