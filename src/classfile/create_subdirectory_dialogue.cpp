/*
 * Asks for a directory name in a box and repeats until makeNewDirectory succeeds or the field
 * comes back empty. The name is passed on without a path, and neither the data location nor its
 * listing is updated here, so a caller that shows the directory has to list it again.
 */
#include "classfile/create_subdirectory_dialogue.h"

#include <string>

#include "classfile/location_screen_parts.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int SUBDIR_FIELD_ROW = 27, SUBDIR_FIELD_COL = 14;

}  // namespace

void createSubdirectory(ProgramContext& ctx) {
    const std::string year = ctx.toolkit.today[1].substr(0, 2);
    const BoxOnScreen box =
        dialogueBox(ctx, "Create New Subdirectory", Role::Black, Role::Cyan,
                    {"Enter the name of a new subdirectory (e.g. \\SPRING" + year + ")", " "});
    for (;;) {
        const NameFieldResult field = directoryNameField(ctx, SUBDIR_FIELD_ROW, SUBDIR_FIELD_COL);
        // Tested before the end key, so Esc in an empty field leaves the dialogue, while Esc after
        // some typing clears the field and asks again.
        if (field.name.empty()) break;
        if (field.endKey == ascii::Esc) continue;  // starts again with an empty field
        if (makeNewDirectory(ctx, field.name)) break;
    }
}

}  // namespace svnx
