// "Change Setup": the teacher-wide settings.
#include "classfile/change_setup_menu.h"

#include <string>

#include "classfile/data_location_screens.h"
#include "classfile/file_services.h"
#include "logic/text/text_helpers.h"
#include "marks/change_letter_grade_format_screen.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Runs the setup menu and three of its dialogues: teacher's name, modem and cursor colour. Each
// dialogue works on local values and touches ctx.setup only when the teacher accepts, setting
// setupChanged as it does. The menu comes back after each choice, and the setup is saved once, on
// the way to the Main Menu, if that flag is set. A new dialogue must set the flag too, or its
// change is not written.
constexpr int NAME_ROW = 33;
constexpr int NAME_COL = 20;
constexpr int NAME_WIDTH = static_cast<int>(TEACHER_NAME_WIDTH);

void drawChangeSetupScreen(ProgramContext& ctx) {
    clearWindow(ctx, 2, 2, 49, 79, 0, Role::Blue);
    drawTitle(ctx, "Change Setup", Role::LightMagenta);
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, 3, 3);
    printBullet(ctx);
    print(ctx, "Use the arrow keys and Enter to select one of the following, or press a");
    printAt(ctx, 4, 5, "number key for immediate execution.");
}

// True for an empty text as well, so a name left empty with a key other than Enter or Esc is also
// refused with a beep.
bool onlyUnderscores(const std::string& text) {
    return text.find_first_not_of('_') == std::string::npos;
}

}  // namespace

// Repeats until a name is confirmed or the teacher leaves with Enter or Esc on an empty field,
// which keeps the old name. Every way out is a break, so the screen is always restored at the end.
void teacherNameDialogue(ProgramContext& ctx) {
    setMessage(ctx, {"Your name will appear on all printed reports.",
                     "Decide whether it will be `Ms. E. Smith' or",
                     "`Liz Smith', etc.  IMPORTANT: If you later change",
                     "your name, encrypted Notes files will be UNREADABLE.",
                     "NAME: " + std::string(46, ' ')});
    messageBox(ctx, Role::Black, Role::Cyan, 3, false, 0, 0, 0, 0, "Teacher's Name");
    const std::uint8_t fieldAttr = colourAttr(ctx, Role::Black, Role::Cyan);
    const std::uint8_t boxAttr = colourAttr(ctx, Role::Black, Role::Cyan);
    for (;;) {
        // Declared inside the loop, so each new try, after Esc, a refusal or a "no", begins with
        // an empty field.
        std::string name;
        locate(ctx, NAME_ROW, NAME_COL);
        const FieldResult field = editField(ctx, NAME_WIDTH, fieldAttr, name);
        showCursor(ctx, false);
        name = trimText(name);
        if (name.empty() &&
            (field.endKey.ascii == ascii::Esc || field.endKey.ascii == ascii::Enter))
            break;
        if (field.endKey.ascii == ascii::Esc) continue;  // starts again with an empty field
        if (onlyUnderscores(name)) {
            beep(ctx, false);
            continue;
        }
        // The name as it will be kept, and the question whether it is right.
        const int lineWidth = 52 - 6;
        putText(ctx, NAME_ROW, NAME_COL, padRight("", lineWidth), boxAttr);
        putText(ctx, NAME_ROW, NAME_COL, name, boxAttr);
        // The question stands three columns past the name. For a name of 10 characters it is at 20
        // + 10 + 3 = 33 and covers 33 to 35, and the answer is read at 36.
        const int askCol = NAME_COL + static_cast<int>(name.size()) + 3;
        putText(ctx, NAME_ROW, askCol, "OK?", boxAttr);
        locate(ctx, NAME_ROW, askCol + 3);
        bool yes = false;
        const std::uint8_t ending = askYesNo(ctx, yes, Role::Cyan, Role::Red);
        // Esc counts as "no", whatever yes holds. The line is blanked so that the old name and the
        // question do not show behind the next entry.
        if (ending == ascii::Esc || !yes) {
            putText(ctx, NAME_ROW, NAME_COL, padRight("", lineWidth), boxAttr);
            continue;
        }
        ctx.setup.teacherName = name;
        ctx.setup.setupChanged = true;
        break;
    }
    restoreScreen(ctx, 3);
    ctx.toolkit.boxShowing = false;
}

void modemDialogue(ProgramContext& ctx) {
    setMessage(ctx,
               {"    [Current settings are: COM port =  ," + std::string(7, ' ') + "dialing]   ",
                "Press #'s 1 to 4 for COM port, T or P for Tone/Pulse dialing.",
                "Then press Enter to accept, or Esc to cancel."});
    messageBox(ctx, Role::Black, Role::Cyan, 3, false, 0, 0, 0, 0, "Change Modem Settings");
    const std::uint8_t valueAttr = colourAttr(ctx, Role::Yellow, Role::Cyan);
    // The keys change only these copies, so Esc can leave without undoing anything.
    int port = ctx.setup.comPort;
    char dial = ctx.setup.dialMode;
    for (;;) {
        putText(ctx, 25, 49, std::to_string(port), valueAttr);
        // Both words take five characters, so the blank after TONE covers the E of a PULSE shown
        // before.
        putText(ctx, 25, 52, dial == 'P' ? "PULSE" : "TONE ", valueAttr);
        const Key key = readKey(ctx, true);
        if (key.ascii >= '1' && key.ascii <= '4') {
            port = key.ascii - '0';
            click(ctx);
        } else if (key.ascii == 'T' || key.ascii == 'P') {
            dial = static_cast<char>(key.ascii);
            click(ctx);
        } else if (key.ascii == ascii::Enter) {
            // Enter without a real difference leaves setupChanged alone, which spares a needless
            // save.
            if (port != ctx.setup.comPort || dial != ctx.setup.dialMode) {
                ctx.setup.comPort = port;
                ctx.setup.dialMode = dial;
                ctx.setup.setupChanged = true;
            }
            break;
        } else if (key.ascii == ascii::Esc) {
            break;
        } else {
            beep(ctx, false);
        }
    }
    restoreScreen(ctx, 3);
    ctx.toolkit.boxShowing = false;
}

void cursorColourDialogue(ProgramContext& ctx) {
    if (ctx.settings.monochrome) {
        setMessage(ctx, {"<N/A> on mono video adapters."});
        messageBox(ctx, Role::Yellow, Role::Red, 2, true, 0, 0, 0, 0, "");
        return;
    }
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, 16, 3);
    printBullet(ctx);
    print(ctx, "Use left/right arrow keys and Enter to change Edit cursor color or press");
    printAt(ctx, 17, 5, "Esc to cancel.");
    // Keeps the number within 0 to 7, the range the arrow keys step through; a stored 9 would
    // start as 1.
    int colour = ctx.setup.cursorColour & 7;
    for (;;) {
        // A text attribute holds the background in its upper four bits, hence the times 16, and
        // the foreground in the lower four. With background 4 and foreground 15 it is 4 * 16 + 15
        // = 79.
        const std::uint8_t sample =
            static_cast<std::uint8_t>(ctx.toolkit.colours[static_cast<Role>(colour)] * 16 +
                                      ctx.toolkit.colours[Role::BrightWhite]);
        putText(ctx, 19, 6, " This is the Edit cursor color now. ", sample);
        const Key key = readKey(ctx, true);
        if (key.ascii == 0 && key.scan == scan::Right) {
            // The colours go round in a ring: right from 7 gives 8 % 8 = 0, and left from 0 gives
            // (0 + 7) % 8 = 7. Adding 7 instead of subtracting 1 avoids a negative remainder.
            colour = (colour + 1) % 8;
            click(ctx);
        } else if (key.ascii == 0 && key.scan == scan::Left) {
            colour = (colour + 7) % 8;
            click(ctx);
        } else if (key.ascii == ascii::Enter) {
            if (colour != ctx.setup.cursorColour) {
                ctx.setup.cursorColour = colour;
                ctx.setup.setupChanged = true;
            }
            return;
        } else if (key.ascii == ascii::Esc) {
            return;
        } else {
            beep(ctx, false);
        }
    }
}

// Loops until item 9 is chosen, redrawing the screen each time since the dialogues draw over it.
void changeSetupMenu(ProgramContext& ctx) {
    for (;;) {
        drawChangeSetupScreen(ctx);
        // The case numbers below follow the order of this list, counted from 1, so an inserted
        // item shifts them, and the 9 set for Q as well. The third text depends on whether a
        // teacher's name is known.
        setListItems(
            ctx, {"Printer setup.", "Default data disk location.",
                  ctx.setup.teacherName.empty() ? "Teacher's name." : "Password.",
                  "Letter grade format.", "Optional data categories.", "Modem settings.",
                  "Change Edit cursor color.", "Change trend period.", "Return to the Main Menu."});
        MenuOptions o;
        o.firstRow = 5;
        o.textColumn = 9;
        o.hotKeys = "Q";
        // Esc is treated as the last item, so it leaves by the same path as "Return to the Main
        // Menu" and the setup is still saved.
        o.escMeansLast = true;
        MenuResult chosen = verticalMenu(ctx, o);
        if (chosen.hotKey == 'Q') chosen.item = 9;
        switch (chosen.item) {
            case 2:
                // Cleared first, so that an Esc found after changeDataDrive was surely pressed
                // there. Esc on the drive screen skips the pathname screen, and the key is cleared
                // again so that it does not affect what follows.
                ctx.toolkit.lastKey = 0;
                changeDataDrive(ctx, PathnameMode::Default);
                if (ctx.toolkit.lastKey != ascii::Esc)
                    changeDataPathname(ctx, PathnameMode::Default);
                ctx.toolkit.lastKey = 0;
                break;
            case 3:
                // The password change comes with the password screens.
                if (ctx.setup.teacherName.empty()) teacherNameDialogue(ctx);
                break;
            case 4:
                changeLetterGradeFormat(ctx);
                break;
            case 6:
                modemDialogue(ctx);
                break;
            case 7:
                cursorColourDialogue(ctx);
                break;
            case 9:
                if (ctx.setup.setupChanged) {
                    ctx.toolkit.lastKey = 0;
                    saveSetup(ctx);
                }
                return;
            default:
                // Printers, the optional categories and the
                // trend period come with their own screens.
                break;
        }
    }
}

}  // namespace svnx
