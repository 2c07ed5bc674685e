// Printer ports on the host. Each port name maps to a value:
//   "|<command>"  the command (run by /bin/sh -c) receives the print stream on its standard
//                 input; its own output is discarded; the job fails when it cannot be started,
//                 stops reading, or ends with a non-zero status; an abandoned job's command
//                 is given a short grace to finish and then stopped with its process group;
//   any other     a host file (or device) that receives the raw stream, appended to.
//   "pdf:<folder>" each job, laid out as a PDF document, is a new file in the folder (made
//                 when missing), named by the date and time the job started;
//   "pdf|<command>" each job's PDF document goes to the command's standard input.
// A port without a value is a printer that is not ready.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "platform/printer.h"

namespace svnx {

struct HostPrinterOptions {
    std::map<std::string, std::string> ports;  // "LPT1" -> "|lp -d office -o raw"
    PaperKind paper = PaperKind::Letter;
    // A write that makes no progress for this long fails (a printer or command that stopped
    // taking data).
    std::chrono::milliseconds writeTimeout{30000};
    // After the stream ends, a command has this long to finish before it is stopped and the
    // job counts as failed.
    std::chrono::milliseconds exitTimeout{30000};
    // After an abandoned job's stream ends, a command has this long to finish before it is
    // stopped; the teacher who aborted waits no longer for the menu.
    std::chrono::milliseconds abandonGrace{1000};
};

class HostPrinters : public Printers {
  public:
    explicit HostPrinters(HostPrinterOptions options) : options_(std::move(options)) {}
    PrintOpen open(std::string_view device) override;
    PaperKind paper() const override { return options_.paper; }

  private:
    HostPrinterOptions options_;
};

}  // namespace svnx
