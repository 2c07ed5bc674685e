// "Change Modem Settings": the COM port and tone or pulse dialling.
#include "classfile/modem_dialogue.h"

#include <string>

#include "toolkit/toolkit.h"

namespace svnx {

// Lets the teacher choose the COM port and the dialling mode in a dialogue box. The keys change
// only the local copies port and dial, which are repainted on each pass; Enter copies them to
// ctx.setup, so Esc has nothing to undo.
void modemDialogue(ProgramContext& ctx) {
    const std::string settingsLine =
        "    [Current settings are: COM port =  ," + std::string(7, ' ') + "dialing]   ";
    BoxOnScreen box =
        dialogueBox(ctx, "Change Modem Settings", Role::Black, Role::Cyan,
                    {settingsLine, "Press #'s 1 to 4 for COM port, T or P for Tone/Pulse dialing.",
                     "Then press Enter to accept, or Esc to cancel."});
    const std::uint8_t valueAttr = colourAttr(ctx, Role::Yellow, Role::Cyan);
    int port = ctx.setup.comPort;
    char dial = ctx.setup.dialMode;
    for (;;) {
        // The values go to fixed screen places meant for the gaps in settingsLine, so a change to
        // that text or to the box's position must be matched here.
        putText(ctx, 25, 49, std::to_string(port), valueAttr);
        // The blank after TONE covers the last letter of PULSE.
        putText(ctx, 25, 52, dial == 'P' ? "PULSE" : "TONE ", valueAttr);
        const Key key = readKey(ctx, true);
        if (key.ascii >= '1' && key.ascii <= '4') {
            port = key.ascii - '0';
            click(ctx);
        } else if (key.ascii == 'T' || key.ascii == 'P') {
            dial = static_cast<char>(key.ascii);
            click(ctx);
        } else if (key.ascii == ascii::Enter) {
            // Accepting unchanged values leaves setupChanged alone, so a mark set by an earlier
            // change stays.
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
}

}  // namespace svnx
