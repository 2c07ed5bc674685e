// The text console on a terminal: the program's 80 x 50 grid shown through ncursesw.
//
// The full-screen display (the terminal's alternate screen) starts with the first present()
// of a grid that has been drawn on; until then lines written with writeLine() go to the
// normal screen and stay there after the program ends. present() writes only the cells that
// changed. A terminal larger than the grid shows it at the top left; one that shrinks below
// 80 x 50 while the program runs shows a short notice instead and the whole grid again once
// it is large enough. A terminal that was smaller from the start (the program skipped its
// display check) shows the grid clipped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_session.h"

struct screen;  // the curses SCREEN

namespace svnx {

inline constexpr const char* TERMINAL_TOO_SMALL_NOTICE = "Terminal too small: 80 x 50 needed";

// What the terminal can do, read from its terminfo entry before the display is taken.
struct TerminalCapabilities {
    ColourMode mode = ColourMode::Monochrome;
    std::string cursorShape;         // "Ss": DECSCUSR with the style as its parameter
    std::string cursorShapeDefault;  // "Se"
    std::string leaveFullScreen;     // sgr0, cnorm, Se, rmcup: what leaving writes
};

// Reads the terminfo entry of the terminal named by TERM on `fd`. Nothing, with `error` set,
// when the terminal type is unknown. noColour: show no colours even where the terminal has
// them.
std::optional<TerminalCapabilities> probeTerminal(int fd, bool noColour, std::string& error);

class TerminalConsole : public Console {
  public:
    TerminalConsole(TerminalSession& session, TerminalCapabilities caps);
    // Leaves the full-screen display and prints the lines written while it showed.
    ~TerminalConsole() override;

    void present() override;
    void requestSize(int cols, int rows) override;
    void writeLine(std::string_view cp437Text) override;
    TerminalSize size() const override;
    bool hasColours() const override { return mode_ != ColourMode::Monochrome; }
    // True while the terminal is too small and shows only the notice.
    bool showsSizeNotice() const { return noticeShown_; }

  private:
    struct CursorState {
        int row = 0;
        int col = 0;
        bool visible = false;
        CursorShape shape = CursorShape::Underline;
        bool operator==(const CursorState&) const = default;
    };

    bool startFullScreen();
    void endFullScreen();
    void fitToTerminal();
    void showNotice();
    void drawRun(const ScreenRun& run);
    short colourPair(std::uint8_t fg, std::uint8_t bg);
    CursorState wantedCursor() const;
    void showCursor(const CursorState& cursor);

    TerminalSession& session_;
    TerminalCapabilities caps_;
    ColourMode mode_;
    ::screen* curses_ = nullptr;  // set while the full-screen display shows
    TerminalSize visible_;        // the terminal's size as curses knows it
    bool clipAllowed_ = false;    // the display started smaller than the grid
    bool noticeShown_ = false;
    std::optional<ScreenGrid> shown_;  // what the terminal shows; none: unknown
    std::optional<CursorState> shownCursor_;
    std::map<int, short> pairs_;  // fg * 16 + bg to its colour pair
    short nextPair_ = 1;
    std::vector<std::string> deferredLines_;  // written during the full-screen display
};

}  // namespace svnx
