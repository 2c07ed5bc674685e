// The Change Setup menu and the setup dialogues it owns: the teacher's name, the modem
// settings and the Edit cursor colour.
#pragma once

#include "toolkit/program_context.h"

namespace svnx {

void changeSetupMenu(ProgramContext& ctx);
void teacherNameDialogue(ProgramContext& ctx);
void modemDialogue(ProgramContext& ctx);
void cursorColourDialogue(ProgramContext& ctx);

}  // namespace svnx
