/*
 * Dials a phone number through the serial port, guides the user with boxes, and then hangs up.
 * autoDial settles the number from its argument, from the screen row under the cursor or by
 * asking, and must read that row before a box covers it. The dialling step sends the command,
 * repeats it as long as R is pressed, and then works through the hang-up steps in order. A port
 * failure comes back as false and ends in one error box that shows the port settings.
 */
#include "util/auto_dialer.h"

#include <memory>
#include <optional>
#include <string>

#include "logic/util/auto_dialer.h"
#include "toolkit/toolkit.h"
#include "toolkit/type_ahead.h"

namespace svnx {
namespace {

// The field must fit the blanks in the prompt line. That line is 21 + 15 = 36 characters, so the
// centred box starts its text at column 37 - 18 + 3 = 22. The prompt ends at column 42, one blank
// follows, and the field fills columns 44 to 57. The box's top row is 23 and its first line is two
// rows below, at 25.
constexpr int NUMBER_ROW = 25;
constexpr int NUMBER_COL = 44;
constexpr int NUMBER_WIDTH = 14;

// The teacher's number; nothing when the prompt was left with Esc.
std::optional<std::string> askForNumber(ProgramContext& ctx) {
    setMessage(ctx, {"Enter a phone number:" + std::string(15, ' ')});
    messageBox(ctx, Role::LightRed, Role::Black, BoxMode::Centred, false, 0, 0, 0, 0,
               "Auto-Dialer");
    BoxOnScreen box(ctx);
    const std::uint8_t attr = colourAttr(ctx, Role::LightRed, Role::Black);
    flushKeys(ctx);
    TypeAheadScope keys(ctx);
    for (;;) {
        std::string text;
        locate(ctx, NUMBER_ROW, NUMBER_COL);
        const FieldResult field = editField(ctx, NUMBER_WIDTH, attr, text);
        showCursor(ctx, false);
        // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so everything
        // is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        // Esc on a filled field clears it and starts again, because `text` is new in each round;
        // Esc on an empty field leaves the prompt.
        if (field.endKey.ascii == ascii::Esc && !text.empty()) continue;
        box.close();
        click(ctx);
        if (field.endKey.ascii == ascii::Esc) return std::nullopt;
        return text;
    }
}

// A key straight from the keyboard: no clock, no sound toggle, keys typed earlier count.
Key rawKey(ProgramContext& ctx) {
    // The wait below goes straight to the keyboard, so the box drawn before it is first brought to
    // the screen here.
    ctx.platform.console->present();
    for (;;)
        if (std::optional<Key> key = ctx.platform.keyboard->wait(std::nullopt)) return *key;
}

// Dials and hangs up; false when the port failed on the way.
bool dialAndHangUp(ProgramContext& ctx, const std::string& number, const std::string& line) {
    SerialResult result = SerialResult::Ok;
    // The pointer owns the port, so the early returns below close it too.
    std::unique_ptr<SerialPort> port = ctx.platform.serialPorts->open(ctx.setup.comPort, result);
    if (!port) return false;
    {
        BoxOnScreen box =
            dialogueBox(ctx, "Dial A Number", Role::LightRed, Role::Black,
                        {line, "Wait until phone rings once. Pick up handset. Press any key.",
                         "[If the modem isn't dialing, instead press R to Retry]"});
        // The command is sent once per round: R, R and then Space dials three times before hanging
        // up.
        for (;;) {
            if (port->write(dialCommand(ctx.setup.dialMode, number)) != SerialResult::Ok)
                return false;
            const Key key = rawKey(ctx);
            if (key.ascii != 'R' && key.ascii != 'r') break;
        }
    }
    {
        BoxOnScreen box =
            dialogueBox(ctx, "", Role::LightRed, Role::Black, {"Hanging up modem..."});
        // The order of the table matters, as its waits separate the signal change from the bytes
        // sent.
        for (const HangUpStep& step : HANG_UP_STEPS) {
            switch (step.kind) {
                case HangUpStep::Kind::DropDtr:
                    port->dropDtr();
                    break;
                case HangUpStep::Kind::Wait:
                    delayTicks(ctx, step.ticks);
                    break;
                case HangUpStep::Kind::Send:
                    if (port->write(step.bytes) != SerialResult::Ok) return false;
                    break;
            }
        }
        port.reset();  // closed, with the port's settings put back
    }
    sound(ctx, 6000, 2);
    BoxOnScreen clickBox = dialogueBox(ctx, "", Role::LightRed, Role::Black, {"CLICK"});
    delayTicks(ctx, 18);
    return true;
}

}  // namespace

void autoDial(ProgramContext& ctx, std::string_view number, std::string_view studentName) {
    const std::string settings = dialerSettingsLine(ctx.setup.comPort, ctx.setup.dialMode);
    const ScreenGrid& screen = ctx.platform.console->screen();
    const int cursorRow = screen.cursorRow;
    std::string rowText;
    // Screen columns count from 1 and the text from 0, so the character at column 5 is rowText[4].
    for (int col = 1; col <= SCREEN_COLS; ++col)
        rowText += static_cast<char>(screen.at(cursorRow, col).ch);
    NumberChoice choice = chooseNumber(number, rowText, screen.cursorCol, studentName);
    if (choice.kind == NumberChoice::Kind::Beep) {
        beep(ctx, false);
        return;
    }
    if (choice.kind == NumberChoice::Kind::Ask) {
        std::optional<std::string> typed = askForNumber(ctx);
        if (!typed) return;
        choice.number = *typed;
        // The line was made without the number just typed, so it is built again.
        choice.dialingLine = dialingLineFor(choice.number);
    }
    if (dialAndHangUp(ctx, choice.number, choice.dialingLine)) return;
    // A failed attempt can return with a dialogue still marked as showing; it is taken away before
    // the error box.
    closeBox(ctx);
    errorBox(ctx, {"This attempt to dial was unsuccessful.",
                   "Check comm port and tone/pulse settings.", settings});
}

}  // namespace svnx
