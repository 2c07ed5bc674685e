// Runs the program (or a piece of it) on the virtual PC on its own thread. A test types keys,
// lets the program run until it waits for a key, then reads the screen.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/virtual/virtual_platform.h"
#include "toolkit/program_context.h"

namespace svnx::testing {

// Keys as the keyboard delivers them.
inline constexpr Key ENTER{13, 28}, ESC{27, 1}, TAB{9, 15}, BACKSPACE{8, 14};
inline constexpr Key UP{0, 72}, DOWN{0, 80}, LEFT{0, 75}, RIGHT{0, 77}, HOME{0, 71}, END{0, 79},
    DEL{0, 83}, INS{0, 82}, CTRL_LEFT{0, 115}, CTRL_RIGHT{0, 116}, CTRL_END{0, 117}, F1{0, 59},
    CTRL_F1{0, 94}, CTRL_S{19, 31};
constexpr Key ch(char c) {
    return Key{static_cast<std::uint8_t>(c), 0};
}
constexpr Key alt(char c) {
    return Key{0, altScanFor(c)};
}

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
    void type(std::string_view text);  // one key per character, settling after each
    // Queues several keys at once (typed ahead), then settles: the later keys are there
    // for the program to find while it works.
    void pressTogether(std::initializer_list<Key> keys);
    // Lets clock ticks pass while the program waits.
    void advanceTicks(std::uint32_t ticks);

    bool ended();
    int exitStatus();  // the ProgramExit status, or -1 when it did not end that way

    // Screen reading, 1-based rows and columns, code-page-437 bytes.
    std::string row(int r);
    std::string text(int r, int c, int length);
    std::uint8_t attr(int r, int c);
    std::string screenText();  // all rows, trailing blanks removed, for failure messages
    int cursorRow();
    int cursorCol();
    bool cursorVisible();

    ProgramContext& ctx() { return ctx_; }
    VirtualPlatform& platform() { return platform_; }

  private:
    VirtualPlatform platform_;
    ProgramContext ctx_;
    std::thread thread_;
    bool ended_ = false;  // guarded by the platform's state mutex
    int exitStatus_ = -1;
    std::exception_ptr failure_;
};

}  // namespace svnx::testing
