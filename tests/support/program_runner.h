// Runs the program (or a piece of it) on the virtual PC on its own thread. A test types keys,
// lets the program run until it waits for a key, then reads the screen.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/terminal_made_keys.h"
#include "platform/virtual/virtual_platform.h"
#include "services/program_context.h"

namespace svnx::testing {

// Keys as the keyboard delivers them: a typed character is read through the terminal's key
// decoder, so it carries the scan code of its key as it would from a terminal; extended keys
// are the program's own scan codes.
Key ch(char c);
inline const Key ENTER = ch('\r'), ESC{ascii::Esc, 1}, TAB = ch('\t'), BACKSPACE = ch('\x7f'),
                 CTRL_S = ch('\x13'), CTRL_ENTER = ch('\n');
inline constexpr Key UP{0, scan::Up}, DOWN{0, scan::Down}, LEFT{0, scan::Left},
    RIGHT{0, scan::Right}, HOME{0, scan::Home}, END{0, scan::End}, PGUP{0, scan::PgUp},
    PGDN{0, scan::PgDn}, DEL{0, scan::Del}, INS{0, scan::Ins}, CTRL_LEFT{0, scan::CtrlLeft},
    CTRL_RIGHT{0, scan::CtrlRight}, CTRL_END{0, scan::CtrlEnd}, F1{0, scan::F1},
    CTRL_F1{0, scan::CtrlF1};
constexpr Key alt(char c) {
    return Key{0, altScanFor(c)};
}

// The text without its trailing blanks.
inline std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A place on the screen, 1-based; row 0 when nothing was found.
struct ScreenPlace {
    int row = 0;
    int col = 0;
    explicit operator bool() const { return row != 0; }
};

class ProgramRunner {
  public:
    explicit ProgramRunner(VirtualOptions options = {});
    ~ProgramRunner();
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    // Starts the whole program, or a piece of it, and runs it until it waits for a key.
    void startProgram();
    void start(std::function<void(ProgramContext&)> body);

    // Runs until the program waits for a key with none queued, or has ended. A failure
    // thrown inside the program is thrown again here.
    void settle();
    void press(Key key);
    // The key with Shift held down while the program takes it (Shift-Up, Shift-Down).
    void pressShifted(Key key);
    void type(std::string_view text);  // one key per character, settling after each
    // Queues several keys at once (typed ahead), then settles: the later keys are there
    // for the program to find while it works.
    void pressTogether(std::initializer_list<Key> keys);
    // Pastes text as a terminal does, all at once: each line break comes as PASTED_LINE_BREAK.
    void paste(std::string_view text);
    // Lets clock ticks pass while the program waits.
    void advanceTicks(std::uint32_t ticks);

    bool ended();
    int exitStatus();  // the ProgramExit status, or -1 when it did not end that way

    // Screen reading, 1-based rows and columns, code-page-437 bytes.
    std::string row(int r);
    std::string text(int r, int c, int length);
    std::uint8_t attr(int r, int c);
    Cell cell(int r, int c);
    std::string rowText(int r);  // the row without its trailing blanks
    std::string screenText();    // all rows, trailing blanks removed, for failure messages
    // The first place the text stands on the screen, row by row.
    ScreenPlace find(std::string_view text);
    // Compares the rows from `firstRow` on, columns `firstCol`..80 without trailing blanks,
    // with the expected lines; on a difference the failure lists every differing row.
    ::testing::AssertionResult showsRows(int firstRow, const std::vector<std::string>& expected,
                                         int firstCol = 1);
    int cursorRow();
    int cursorCol();
    bool cursorVisible();

    ProgramContext& ctx() { return ctx_; }
    VirtualPlatform& platform() { return platform_; }

  private:
    void queueTogether(const Key* first, const Key* last);

    VirtualPlatform platform_;
    ProgramContext ctx_;
    std::thread thread_;
    bool ended_ = false;  // guarded by the platform's state mutex
    int exitStatus_ = -1;
    std::exception_ptr failure_;
};

}  // namespace svnx::testing
