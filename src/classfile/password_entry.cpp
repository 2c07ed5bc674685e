// Reading the password field at start-up and asking for the password: at start-up and when
// the Edit screens' lock is opened.
#include <string.h>

#include <array>

#include "classfile/password.h"
#include "logic/classfile/password_field.h"
#include "logic/text/text_helpers.h"
#include "services/file_services.h"
#include "services/program_end.h"
#include "toolkit/toolkit.h"
#include "toolkit/type_ahead.h"

namespace svnx {
namespace {

// Loads the stored password field from the program file and checks typed passwords against it.
// readStoredPassword has to come first, because checkPassword compares with
// ctx.storedPasswordField. Both modes share the prompt and its three tries and differ in how they
// end: at start-up success leads to the empty screen frame and failure ends the program, while a
// failed unlock puts the earlier screen back and returns false.
constexpr int BOX_TOP = 5;
constexpr int BOX_LEFT = 48;
constexpr int PROMPT_ROW = 7;
constexpr int INPUT_ROW = 9;
constexpr int INPUT_COL = 51;
// Also sizes TRY_PROMPTS, so another number of tries needs prompts to match.
constexpr int TRIES = 3;
// The prompt line before each try.
constexpr std::array<std::string_view, TRIES> TRY_PROMPTS{
    "", "INCORRECT - TRY AGAIN:", "YOUR LAST TRY:        "};

constexpr int DENIED_BOXES = 6;
constexpr int DENIED_ROW = 26;
constexpr int DENIED_COL = 29;
constexpr std::string_view DENIED_TEXT = "A C C E S S  D E N I E D";
// The top bit of a text attribute: 0x4E becomes 0xCE.
constexpr std::uint8_t BLINK = 0x80;

constexpr int ACK_ROW = 14;
constexpr std::array<int, 2> ACK_COLS{29, 31};
constexpr std::string_view ACK_BLOCKS = "\xDB\xDB";

void upperCase(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void frameAndClear(ProgramContext& ctx) {
    drawScreenFrame(ctx, 3, Role::LightCyan);
    clearWorkArea(ctx);
}

// The short tune and flashing blocks of a correct password on the title screen.
void acknowledge(ProgramContext& ctx) {
    const Cell found = drawTarget(ctx).at(ACK_ROW, ACK_COLS[0]);
    // Bits 4 to 6 hold the background colour. If it is not the blue in use, nothing is played or
    // drawn.
    if ((found.attr >> 4 & 0x07) != ctx.toolkit.colours[Role::Blue]) return;
    // The text colour sets the pitch: with c = 14 the tones are 950 and 1850, then 1650 and 2550.
    const int c = found.attr & 0x0F;
    auto blocks = [&] {
        for (int col : ACK_COLS) putText(ctx, ACK_ROW, col, ACK_BLOCKS, found.attr);
    };
    for (int k = 1; k <= 2; ++k) {
        blocks();
        sound(ctx, 250 + 50 * k * c, 1);
        blocks();
        sound(ctx, 1150 + 50 * k * c, 1);
    }
}

// Six boxes closing in with falling tones, then the blinking verdict; waits for a key.
void denyAccess(ProgramContext& ctx) {
    for (int i = 0; i < DENIED_BOXES; ++i) {
        const int top = 1 + 2 * i;
        const int left = 1 + 2 * i;
        const int bottom = SCREEN_ROWS - 2 * i;
        // Left moves in by 2 and the width shrinks by 5, so the right edge moves in by 3 a step.
        // The tones fall from 3900 for the first box to 2900 for the sixth.
        const int width = SCREEN_COLS - 5 * i;
        setBoxShowing(ctx, false);  // each box stays under the next
        messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Empty, false, top, left, bottom, width,
                   "");
        sound(ctx, 4000 - 100 * top, 1);
    }
    setBoxShowing(ctx, false);
    const std::uint8_t attr =
        static_cast<std::uint8_t>(BLINK | colourAttr(ctx, Role::Yellow, Role::Red));
    putText(ctx, DENIED_ROW, DENIED_COL, DENIED_TEXT, attr);
    // Without this a key typed ahead would take the verdict away at once.
    flushKeys(ctx);
    waitKey(ctx);
}

}  // namespace

void readStoredPassword(ProgramContext& ctx) {
    // An Esc still in lastKey on entry counts as giving up, before the file is read.
    if (ctx.toolkit.lastKey == ascii::Esc) endProgram(ctx);
    const std::string& name = ctx.settings.programFileName;
    std::string tail;
    // The lambda fills tail and turns each result into done or a message naming the file; read is
    // false once the teacher gives up.
    const bool read = retryFileWork(ctx, [&] {
        switch (ctx.platform.programFile->readTail(PASSWORD_FIELD_SIZE, tail)) {
            case ProgramFileResult::Ok:
                return FileAttempt::done();
            case ProgramFileResult::NotFound:
                return FileAttempt::failed("Cannot find " + name);
            default:
                return FileAttempt::failed("Cannot read " + name);
        }
    });
    if (!read) endProgram(ctx);
    ctx.storedPasswordField = tail;
}

bool checkPassword(ProgramContext& ctx, PasswordCheckMode mode) {
    if (!passwordSet(ctx)) {
        // Keys typed in the start-up pause are kept for the Main Menu.
        if (mode == PasswordCheckMode::StartUp)
            frameAndClear(ctx);
        else
            flushKeys(ctx);
        return true;
    }
    // Keys pressed before the box appears must not end up in the password.
    flushKeys(ctx);
    // The screen under the box, for the way back after three wrong tries.
    const ScreenGrid before = drawTarget(ctx);
    // The blank second line makes the box wide enough for the longest password.
    setMessage(ctx, {"ENTER PASSWORD:", std::string(PASSWORD_MAX_LENGTH, ' ')});
    messageBox(ctx, Role::Black, Role::Cyan, BoxMode::AtPlace, false, BOX_TOP, BOX_LEFT, 0, 0, "");
    BoxOnScreen box(ctx);
    setColour(ctx, Role::Black, Role::Cyan);
    bool correct = false;
    for (int attempt = 0; attempt < TRIES && !correct; ++attempt) {
        if (attempt > 0) {
            beep(ctx, false);
            // The first try keeps the box's own heading, so entry 0 is not shown. The other two
            // prompts are both 22 characters long, and the last one covers the one before.
            putText(ctx, PROMPT_ROW, INPUT_COL, TRY_PROMPTS[static_cast<std::size_t>(attempt)],
                    ctx.toolkit.textAttr);
        }
        std::string typed;
        {
            // The block ends this scope as soon as the password is read, before it is compared.
            TypeAheadScope keys(ctx);
            readPassword(ctx, typed, INPUT_ROW, INPUT_COL);
        }
        // The comparison expects capitals, so letters a to z are raised first; other characters
        // stay as typed.
        upperCase(typed);
        correct = passwordMatches(typed, ctx.storedPasswordField);
        // Wipes the typed text on every pass, right or wrong, once the comparison is done with it.
        // A plain memset could be optimised away, as the string is not read again.
        explicit_bzero(typed.data(), typed.size());
    }
    if (correct) {
        box.close();
        if (mode == PasswordCheckMode::StartUp) {
            // Has to run after the box is closed and before frameAndClear, since it looks at the
            // colours of the title screen.
            acknowledge(ctx);
            delayTicks(ctx, 6);
            frameAndClear(ctx);
        }
        return true;
    }
    box.close();
    denyAccess(ctx);
    if (mode == PasswordCheckMode::StartUp) endProgram(ctx);
    // Only a failed unlock gets here. The saved copy removes the denial boxes, and the drawing
    // colour is set back to white on blue for the screen that returns.
    drawTarget(ctx) = before;
    setColour(ctx, Role::White, Role::Blue);
    return false;
}

}  // namespace svnx
