// The text console on a terminal: the program's 80 x 50 grid shown with the terminal's own
// controls from its terminfo entry.
//
// The full-screen display (the terminal's alternate screen) starts with the first present()
// of a grid that has been drawn on; until then lines written with writeLine() go to the
// normal screen and stay there after the program ends. present() does nothing when the grid
// has not been touched since the last frame, and otherwise writes only the cells that
// changed, the whole frame in one write. A terminal larger than the grid shows it at the top left;
// one that shrinks below 80 x 50 while the program runs shows a short notice instead and the whole
// grid again once it is large enough. A terminal that was smaller from the start (the program
// skipped its display check) shows the grid clipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal/frame_writer.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_controls.h"
#include "platform/terminal/terminal_session.h"

namespace svnx {

inline constexpr const char* TERMINAL_TOO_SMALL_NOTICE = "Terminal too small: 80 x 50 needed";

// What the terminal can do, read from its terminfo entry before the display is taken.
struct TerminalCapabilities {
    ColourMode mode = ColourMode::Monochrome;
    TerminalControls controls;
    std::string leaveFullScreen;  // sgr0, cnorm, Se, rmcup: what leaving writes
};

// Reads the terminfo entry of the terminal named by TERM. Nothing, with `error` set,
// when the terminal type is unknown. noColour: show no colours even where the terminal has
// them.
std::optional<TerminalCapabilities> probeTerminal(bool noColour, std::string& error);

class TerminalConsole : public Console {
  public:
    TerminalConsole(TerminalSession& session, TerminalCapabilities caps);
    // Leaves the full-screen display and prints the lines written while it showed.
    ~TerminalConsole() override;

    void present() override;
    void requestSize(int cols, int rows) override;
    void writeLine(std::string_view cp437Text) override;
    // Leaves the full-screen display for another program, which goes on from the grid as it
    // stands: the normal screen is cleared and shows the grid, the cursor at the grid's
    // cursor, in the colours of the cell under it. The next present() takes the terminal
    // again and repaints the whole grid.
    void handOver();
    TerminalSize size() const override;
    bool hasColours() const override { return mode_ != ColourMode::Monochrome; }
    // True while the terminal is too small and shows only the notice.
    bool showsSizeNotice() const { return noticeShown_; }

  private:
    void startFullScreen(std::string& out);
    void endFullScreen();
    void fitToTerminal();
    std::optional<ScreenGrid> clearForRepaint(const ScreenGrid& grid, std::string& out);
    void showNotice(std::string& out);
    CursorLook wantedCursor() const;

    TerminalSession& session_;
    TerminalCapabilities caps_;
    ColourMode mode_;
    bool fullScreen_ = false;   // the full-screen display shows
    TerminalSize visible_;      // the terminal's size when the display last fitted it
    bool clipAllowed_ = false;  // the display started smaller than the grid
    bool noticeShown_ = false;
    std::optional<ScreenGrid> shown_;         // what the terminal shows; none: unknown
    TerminalState terminal_;                  // cursor, colours and cursor look on the terminal
    std::string frame_;                       // the bytes of the frame being made
    std::vector<std::string> deferredLines_;  // written during the full-screen display
};

}  // namespace svnx
