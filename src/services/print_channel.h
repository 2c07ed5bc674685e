// The print channel: every byte the program prints goes through here, to a printer port, a
// file on the drives, or the program's own screen ("SCRN:"). The channel is a plain byte sink;
// reports and pages are laid out elsewhere and handed to it as bytes.
#pragma once

#include <string_view>

#include "services/program_context.h"

namespace svnx {

// "Print ... To A File": asks for a destination. Sets ctx.print.destination, or sets printMode
// to Failed when the teacher cancels.
void askPrintFile(ProgramContext& ctx, PrintMode mode);

// "Ready To Print", then opens the destination and (except for a screen image) shows
// "Printing..." and sends the printer's initialise sequence: with topMargin 0 nothing more,
// otherwise a line end and two empty lines (topMargin 2 also keeps the working area). Quality 2
// sends letter quality on. Returns the key that started the job; 27 when the teacher cancelled,
// and then nothing is open.
std::uint8_t openPrintChannel(ProgramContext& ctx, int topMargin, int quality);

// Sends bytes of text, or a printer control sequence (not shown when printing to the screen).
// False when the destination stopped taking them.
bool sendText(ProgramContext& ctx, std::string_view bytes);
bool sendControl(ProgramContext& ctx, std::string_view bytes);

// True when a key was pressed since the last look (the key is used up); the open job is then
// given up, so that closing it does not wait for a slow print command to finish.
bool checkAbort(ProgramContext& ctx);

// Closes the open job without any message; false when it did not end well.
bool closePrintStream(ProgramContext& ctx);

// Ends a job: closes it (a job that did not end well says "ERROR PRINTING TO: "), waits for a
// key after output to the screen, restores the screen saved under "Printing..." and sounds the
// three rising tones.
void endPrintJob(ProgramContext& ctx);

// Prints the 80 x 50 screen through the open channel, closes it and clears the destination.
void printScreenImage(ProgramContext& ctx);

// The screen print to a file (Alt-F): asks where, then prints the screen as it is.
void printScreenToFile(ProgramContext& ctx);

// Reads the alternate printer file of the current directory (a missing or unreadable file
// means no alternates).
void loadAlternatePrinters(ProgramContext& ctx);

}  // namespace svnx
