// The text-screen toolkit: the screen and keyboard operations every screen is built from.
// All operations work on the program context: its console grid (or a screen page chosen
// as the drawing target), its keyboard, clock and speaker, and the toolkit state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "toolkit/boxes.h"
#include "toolkit/ui_context.h"

namespace svnx {

// ---- Colours and drawing ---------------------------------------------------------------

// Attribute of a foreground role on a background role.
std::uint8_t colourAttr(const UiContext& ctx, Role fg, Role bg);
// Bright white on the teacher's cursor colour: the selected cell, the confirmed menu item.
std::uint8_t cursorAttr(const UiContext& ctx);
// The grid drawing operations write to: the visible screen, or page 1..4 when selected.
ScreenGrid& drawTarget(UiContext& ctx);
// Chooses the drawing target: 0 the visible screen, 1..4 a screen page.
void selectDrawTarget(UiContext& ctx, int page);

// Sets the text colour used by print().
void setColour(UiContext& ctx, Role fg, Role bg);
void setAttr(UiContext& ctx, std::uint8_t attr);
// Moves the cursor (print position and the hardware cursor).
void locate(UiContext& ctx, int row, int col);
void showCursor(UiContext& ctx, bool visible, CursorShape shape = CursorShape::Underline);
// Prints text at the cursor in the current colour and moves the cursor past it.
void print(UiContext& ctx, std::string_view text);
void printAt(UiContext& ctx, int row, int col, std::string_view text);
// Writes text at a position with an attribute, leaving the cursor where it is.
void putText(UiContext& ctx, int row, int col, std::string_view text, std::uint8_t attr);
// Clears the whole visible screen to an attribute.
void clearScreen(UiContext& ctx, std::uint8_t attr);

void saveScreen(UiContext& ctx, int page);
void restoreScreen(UiContext& ctx, int page);

// Clears (lines 0) or scrolls up by `lines` the window to the background of the role.
void clearWindow(UiContext& ctx, int top, int left, int bottom, int right, int lines,
                 Role background);
// Fills with blanks, white on the background.
void fillRectangle(UiContext& ctx, Role background, int top, int left, int bottom, int right);
void drawScreenFrame(UiContext& ctx, int style, Role colour);
// Clears the work area inside the screen frame, rows 2..49 and columns 2..79, to blue.
void clearWorkArea(UiContext& ctx);

// The heading of a full screen: the work area cleared, the frame when asked for, the title in
// the top edge, and the help lines from row 3, the first behind a bullet at `bulletCol` and
// the others two columns further in.
struct ScreenHeading {
    std::string_view title;
    Role titleColour = Role::Yellow;
    bool frame = false;
    int bulletCol = 3;
    std::vector<std::string_view> lines;
};
void drawScreenHeading(UiContext& ctx, const ScreenHeading& heading);
void drawTitle(UiContext& ctx, std::string_view title, Role colour);
void printBullet(UiContext& ctx);

// ---- Time, sound and keys --------------------------------------------------------------

// Waits a number of clock ticks (keys stay queued).
void delayTicks(UiContext& ctx, int ticks);
// Shows the screen for discardTicks, throwing away every key typed meanwhile, then keepTicks
// more, keeping the keys typed then for whatever reads keys next. When nothing is typed this
// is one sleep.
void delayDiscardingKeys(UiContext& ctx, int discardTicks, int keepTicks);
// The rising beep sounds at once and waits its length. The falling one, the error beep of a
// refused key, is held until the program next looks for a key and finds none, or sounds or
// waits anyway; it then sounds without waiting its length. So a beep never holds up reading
// the keys typed after it, and a burst of refused keys gives one beep.
void beep(UiContext& ctx, bool rising);
void click(UiContext& ctx);
// Sounds a tone for a number of ticks and waits its length; silent when sound is off.
void sound(UiContext& ctx, int hertz, int ticks);

// Waits for one key (emptying the buffer first unless type-ahead is allowed), showing the
// clock while it waits. Plain keys come back with their ASCII code (upper-cased when asked),
// extended keys with ASCII 0 and their scan code. Ctrl+S toggles the sound.
Key readKey(UiContext& ctx, bool upperCase);
// Empties the keyboard buffer and waits for any key.
Key waitKey(UiContext& ctx);
// Waits for any key, keeping one already typed.
Key waitNextKey(UiContext& ctx);
void flushKeys(UiContext& ctx);
// Shows the screen as drawn so far, then a key if one is waiting, without waiting.
std::optional<Key> pollKey(UiContext& ctx);
void showClock(UiContext& ctx);
void todayTexts(UiContext& ctx);
// Day number of a date (form 5 of todayTexts).
std::int32_t dayNumber(int year, int month, int day);

// ---- Dialogues -------------------------------------------------------------------------

struct MenuOptions {
    int mode = 2;      // 1 Main Menu; 2 and more start with item mode-1 selected
    int firstRow = 0;  // item i is printed at firstRow + i
    int textColumn = 0;
    std::string hotKeys;  // letters and digits that Alt+key returns
    Role textFg = Role::White, textBg = Role::Blue;
    Role highlightFg = Role::Black, highlightBg = Role::White;
    bool escMeansLast = false;
    std::uint64_t kilobytesFree = 0;  // shown under the items in mode 1
};
struct MenuResult {
    int item = 0;     // the chosen item, 0 when none
    Key key{};        // the key that ended the menu (27 for Esc)
    char hotKey = 0;  // the Alt+key letter, "^", "_" or "`" for Ctrl+F1..F3, 0 if none
};
// The numbered vertical menu over the list buffer's items 1..listCount.
MenuResult verticalMenu(UiContext& ctx, const MenuOptions& options);
// Fills the list buffer with the given items.
void setListItems(UiContext& ctx, std::initializer_list<std::string_view> items);

// Message box over the message lines (see the toolkit notes in toolkit_message.cpp).
void messageBox(UiContext& ctx, Role fg, Role bg, BoxMode mode, bool withBeep, int top, int left,
                int bottom, int width, std::string_view title);
// Column where a centred box (modes 2 and more) prints a line of the given length.
int centredBoxLineColumn(int longest, int length);
// Fills message line slots 1..n.
void setMessage(UiContext& ctx, std::initializer_list<std::string_view> lines);

// "  yes  no " at the cursor; value in/out, returns the ending key (27 for Esc).
std::uint8_t askYesNo(UiContext& ctx, bool& yes, Role background, Role highlight);
// Masked input of up to 20 characters at a position; returns the ending key.
std::uint8_t readPassword(UiContext& ctx, std::string& text, int row, int col);

struct FieldResult {
    Key endKey{};
    int length = 0;
};
// The text field editor at the cursor position.
FieldResult editField(UiContext& ctx, int width, std::uint8_t attr, std::string& text);

// ---- The toolkit's settings and shared values ----------------------------------------
// Screens read `ctx.toolkit`; these are the only ways they change it.

// The key that ended the last prompt, as the screens hand it on (27 for Esc, 13 for Enter,
// 0 for none): the one place it is set outside the toolkit's own prompts.
void setLastKey(UiContext& ctx, std::int16_t key);
// The clock is drawn again at the next chance (after a screen covered it).
void invalidateClock(UiContext& ctx);
void setClockColour(UiContext& ctx, Role colour);
// Whether readKey keeps keys typed ahead.
void setTypeAhead(UiContext& ctx, bool keep);
void setSound(UiContext& ctx, bool on);
void setColours(UiContext& ctx, const ColourTable& colours);
// The teacher's cursor colour to the next of the eight, the setup marked changed; false (and
// nothing changed) on a monochrome display.
bool stepCursorColour(UiContext& ctx);
// The box shown last is gone from the screen (or, with `showing`, is still up): the next
// message box draws itself whole.
void setBoxShowing(UiContext& ctx, bool showing);
// Fills the list buffer's items 1..n (at most its capacity), or message line slots 1..n.
void setListItems(UiContext& ctx, const std::vector<std::string>& items);
void setMessage(UiContext& ctx, const std::vector<std::string>& lines);
// Empties all message line slots.
void clearMessage(UiContext& ctx);

// ---- Helpers ---------------------------------------------------------------------------

struct CellPosition {
    int row = 0;
    int col = 0;
};
CellPosition listCellPosition(int entry);
// 0 when enough memory is free; -1 after the "Not enough free memory." box; -2 for a
// request of exactly 50,000 bytes that cannot be met (the caller shows its own message).
int requireMemory(UiContext& ctx, std::int32_t bytesNeeded);

}  // namespace svnx
