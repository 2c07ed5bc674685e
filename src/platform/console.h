// Text console: shows the program's 80 x 50 grid on the display.
#pragma once

#include <string_view>
#include <utility>

#include "platform/screen_grid.h"

namespace svnx {

struct TerminalSize {
    int cols = 0;
    int rows = 0;
};

class Console {
  public:
    virtual ~Console() = default;

    // The grid the program draws into. Drawing changes nothing on the display until present().
    // Taking the grid for drawing marks it as changed since the last frame.
    ScreenGrid& screen() {
        changed_ = true;
        return screen_;
    }
    const ScreenGrid& screen() const { return screen_; }

    // Brings the display up to date with the grid (only changed cells are written).
    virtual void present() = 0;
    // Asks the display to become cols x rows (the xterm resize request on a terminal).
    virtual void requestSize(int cols, int rows) = 0;
    // Prints a line the way DOS prints text before the full-screen display is set up
    // (usage text, display check): on a terminal it goes to the normal screen and stays
    // there after the program ends.
    virtual void writeLine(std::string_view cp437Text) = 0;
    // The size the display has now.
    virtual TerminalSize size() const = 0;
    // False when the display shows no colours (a monochrome display).
    virtual bool hasColours() const = 0;

  protected:
    // True once after the grid was taken for drawing: the next frame may differ.
    bool takeChanged() { return std::exchange(changed_, false); }

  private:
    ScreenGrid screen_;
    bool changed_ = false;
};

}  // namespace svnx
