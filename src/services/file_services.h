// File services: all class, setup and comment-bank file work goes through here, with one
// common error dialogue. Operations report through lastKey (27: the teacher gave up or
// cancelled) and the message lines, never through an error code.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "services/program_context.h"

namespace svnx {

inline constexpr std::string_view CHECK_DISK_LINE = "Check disk/drive and press Enter to try again";
inline constexpr std::string_view OR_ESC_LINE = "or press Esc to cancel.";

// The outcome of one attempt at a piece of file work.
struct FileAttempt {
    enum class Outcome {
        Done,    // the work is done
        Failed,  // offered again through the error dialogue, with `failureLine` first
        Ended,   // the attempt ended the work itself (a cancel, or its own final message)
    };
    Outcome outcome = Outcome::Done;
    std::string failureLine;

    static FileAttempt done() { return {}; }
    static FileAttempt failed(std::string line) { return {Outcome::Failed, std::move(line)}; }
    static FileAttempt ended() { return {Outcome::Ended, {}}; }
};

// The one retry loop of all file work. lastKey is cleared first, so that an Esc left over
// from an earlier prompt never skips the work. Each failure shows the error dialogue: Enter
// repeats the attempt from its start, Esc gives up. True when the work was done; otherwise
// lastKey is 27.
bool retryFileWork(UiContext& ctx, const std::function<FileAttempt()>& attempt);

// Shows the error box with the given first line (unless line 1 is already filled) and the
// two standard lines. True when the teacher pressed Enter to try again; otherwise lastKey
// is 27.
bool fileErrorDialogue(UiContext& ctx, std::string_view firstLine);

// Finds the program's own directory and makes it current; one that does not exist yet is
// installed whole with the program's data files, or not at all. A failure offers the error
// dialogue; false when the teacher gave up.
bool enterProgramDirectory(ProgramContext& ctx);

// Reads className.SVD from the data drive and directory into the class record.
void loadClass(ProgramContext& ctx);
// Writes the class record to className.SVD in the data directory through "^^TEMP^^.SVD".
void saveClass(ProgramContext& ctx);
// The same save into the current directory of drive A: or B:; changesMade stays as it was.
void saveClassCopy(ProgramContext& ctx, char drive);
// Reads the comment bank "COMMENTS.TXT" of the program directory.
void loadComments(ProgramContext& ctx);
// Reads "SET_UPM.SVC" of the start directory, or creates it with the defaults.
void loadSetup(ProgramContext& ctx);
// Reads "SET_UPM.SVC" of the program directory, the current one, while the title shows, for
// the loadSetup that follows to take when the start directory is the program directory. A file
// that is missing or cannot be read or decoded is left to loadSetup and its dialogues.
void readSetupAhead(ProgramContext& ctx);
// Writes "SET_UPM.SVC" into the start directory.
void saveSetup(ProgramContext& ctx);

}  // namespace svnx
