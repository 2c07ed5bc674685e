// Changing the Edit cursor colour from the Change Setup menu.
#include "classfile/cursor_colour_dialogue.h"

#include "toolkit/toolkit.h"

namespace svnx {

// The choice lives in a local variable until Enter, so Esc has nothing to undo.
void cursorColourDialogue(ProgramContext& ctx) {
    if (ctx.monochrome) {
        errorBox(ctx, {"<N/A> on mono video adapters."});
        return;
    }
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, 16, 3);
    printBullet(ctx);
    print(ctx, "Use left/right arrow keys and Enter to change Edit cursor color or press");
    printAt(ctx, 17, 5, "Esc to cancel.");
    // Keeps the low three bits so that the start value lies in 0 to 7, the range the arrow keys
    // cycle through.
    int colour = ctx.setup.cursorColour & 7;
    for (;;) {
        const std::uint8_t sample =
            ctx.toolkit.colours.attr(Role::BrightWhite, static_cast<Role>(colour));
        // Painted at the top of each pass, so the sample shows the starting colour before a key is
        // read and the new one after each arrow.
        putText(ctx, 19, 6, " This is the Edit cursor color now. ", sample);
        const Key key = readKey(ctx, true);
        if (key.ascii == 0 && key.scan == scan::Right) {
            colour = (colour + 1) % 8;
            click(ctx);
        } else if (key.ascii == 0 && key.scan == scan::Left) {
            // Adding 7 modulo 8 steps back by one without going negative: 3 becomes 2, and 0 wraps
            // to 7.
            colour = (colour + 7) % 8;
            click(ctx);
        } else if (key.ascii == ascii::Enter) {
            // Compared with the stored value, so Enter on an unchanged colour does not mark the
            // setup as changed.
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

}  // namespace svnx
