// What the text-screen toolkit works with: the console, keyboard, clock and speaker, the
// display settings and the toolkit's own state. Screens read the toolkit's state (the last
// key, the list buffer, today's dates); only the toolkit's operations change it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/screen_grid.h"
#include "platform/speaker.h"
#include "toolkit/colours.h"

namespace svnx {

inline constexpr int MESSAGE_LINES = 5;
inline constexpr int LIST_CAPACITY = 500;
inline constexpr int SCREEN_PAGES = 4;

// State of the text-screen toolkit.
struct ToolkitState {
    ColourTable colours;
    bool soundOn = true;
    bool errorBeepHeld = false;  // a refused key's error beep waits for the keys after it
    std::int16_t lastKey = 0;
    bool boxShowing = false;
    std::array<std::string, MESSAGE_LINES + 1> messageLines{};         // slots 1..5
    std::vector<std::string> listItems = std::vector<std::string>(1);  // 1..listCount, up to 500
    int listCount = 0;
    // Pages 1..4, each made when first drawn on or saved to: most runs never use them all.
    std::array<std::unique_ptr<ScreenGrid>, SCREEN_PAGES + 1> pages{};
    int drawTarget = 0;                    // 0 = the visible screen, 1..4 a page
    std::array<std::string, 6> today{};    // todayTexts forms 1..5
    int lastClockMinute = -1;              // showClock's last shown minute
    Role clockColour = Role::BrightWhite;  // showClock's text, on blue
    int dateEntryFormat = 0;               // date edit box: the format last used
    bool typeAhead = true;                 // readKey keeps keys typed ahead (pastes, fast typing)
    std::function<void()> whileIdle;       // done by readKey at each minute without a key
    std::uint8_t textAttr = 0x1F;          // colour of print()
    int printRow = 1;                      // print position
    int printCol = 1;
};

// The teacher's cursor colour (0..7) lives in the setup record, which is saved with the
// setup; the toolkit draws with it and steps it on Alt-B in a menu, marking the setup changed.
struct CursorColourSetting {
    int& colour;
    bool& changed;
};

class UiContext {
  public:
    UiContext(Platform& platform, CursorColourSetting cursor)
        : cursorColour(cursor.colour),
          cursorColourChanged(cursor.changed),
          toolkit(state_),
          platform_(platform) {}
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    Console& console() const { return *platform_.console; }
    Keyboard& keyboard() const { return *platform_.keyboard; }
    Clock& clock() const { return *platform_.clock; }
    Speaker& speaker() const { return *platform_.speaker; }
    Machine& machine() const { return *platform_.machine; }  // the free memory

    bool monochrome = false;
    int& cursorColour;
    bool& cursorColourChanged;
    const ToolkitState& toolkit;

  private:
    friend struct ToolkitAccess;  // toolkit/toolkit_access.h, for the toolkit's own files
    ToolkitState state_;
    // The facilities are looked up at each use: a test may put in its own speaker.
    Platform& platform_;
};

}  // namespace svnx
