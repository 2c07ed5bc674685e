// "Teacher's Name": asks for the name that heads every printed report, and its confirmation.
#include "classfile/teacher_name_dialogue.h"

#include <string>

#include "logic/text/text_helpers.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int NAME_ROW = 33;
constexpr int NAME_COL = 20;
constexpr int NAME_WIDTH = static_cast<int>(TEACHER_NAME_WIDTH);

// Also true for the empty string, which the dialogue relies on.
bool onlyUnderscores(const std::string& text) {
    return text.find_first_not_of('_') == std::string::npos;
}

}  // namespace

void teacherNameDialogue(ProgramContext& ctx) {
    // "NAME: " and 46 blanks fill 52 columns; the confirmation step below clears those same 46
    // columns with its 52 - 6.
    const std::string nameLine = "NAME: " + std::string(46, ' ');
    BoxOnScreen box =
        dialogueBox(ctx, "Teacher's Name", Role::Black, Role::Cyan,
                    {"Your name will appear on all printed reports.",
                     "Decide whether it will be `Ms. E. Smith' or",
                     "`Liz Smith', etc.  IMPORTANT: If you later change",
                     "your name, encrypted Notes files will be UNREADABLE.", nameLine});
    const std::uint8_t fieldAttr = colourAttr(ctx, Role::Black, Role::Cyan);
    const std::uint8_t boxAttr = colourAttr(ctx, Role::Black, Role::Cyan);
    // Repeats until a name is confirmed or an empty field is ended with Esc or Enter. Each round
    // starts with an empty name.
    for (;;) {
        std::string name;
        locate(ctx, NAME_ROW, NAME_COL);
        const FieldResult field = editField(ctx, NAME_WIDTH, fieldAttr, name);
        showCursor(ctx, false);
        // Trimmed before the tests, so a name of blanks counts as empty.
        name = trimText(name);
        // Leaves the setup untouched. An empty name ended by some other key falls through to
        // onlyUnderscores, which beeps and asks again.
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
        // The whole field is blanked first, since the trimmed name may be shorter than what was
        // typed.
        putText(ctx, NAME_ROW, NAME_COL, padRight("", lineWidth), boxAttr);
        putText(ctx, NAME_ROW, NAME_COL, name, boxAttr);
        // For "Liz Smith", 9 characters, the question starts at column 20 + 9 + 3 = 32 and the
        // answer is read at column 35.
        const int askCol = NAME_COL + static_cast<int>(name.size()) + 3;
        putText(ctx, NAME_ROW, askCol, "OK?", boxAttr);
        locate(ctx, NAME_ROW, askCol + 3);
        bool yes = false;
        const std::uint8_t ending = askYesNo(ctx, yes, Role::Cyan, Role::Red);
        // Esc and No both wipe the name together with its question before the next round.
        if (ending == ascii::Esc || !yes) {
            putText(ctx, NAME_ROW, NAME_COL, padRight("", lineWidth), boxAttr);
            continue;
        }
        // Changes the setup in memory only; the flag stays set until saveSetup has written the
        // file.
        ctx.setup.teacherName = name;
        ctx.setup.setupChanged = true;
        break;
    }
}

}  // namespace svnx
