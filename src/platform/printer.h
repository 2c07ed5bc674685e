// Parallel printer ports LPT1..LPT4 and the default printer PRN. A port is opened for one print
// job and receives the raw byte stream of that job; a port with nothing behind it is a printer
// that is not ready.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace svnx {

// Outcome of opening, writing or closing a print destination.
enum class PrintError {
    None,
    NotReady,     // nothing is connected to the port
    WriteFailed,  // the printer, file or command stopped taking the stream
    Failed,       // the job did not finish well (a print command ended with an error)
};

// One open print destination: a printer port or a file. Closing happens on destruction;
// close() reports whether the whole job got through.
class PrintStream {
  public:
    virtual ~PrintStream() = default;
    virtual PrintError write(std::span<const std::uint8_t> bytes) = 0;
    virtual PrintError close() = 0;
    // The job is given up (the teacher pressed a key to abort it): what was written is all that
    // comes, and closing need not wait for the destination to finish with it. A destination
    // stopped that way is no failure.
    virtual void abandon() {}
    // The host file a closed job became when the destination makes a file of its own for each
    // job (a PDF in a folder), so that the teacher can be told where it went; empty otherwise.
    virtual std::string madeFile() const { return {}; }
};

// What a destination takes: the job's bytes as the printer receives them, or the job laid
// out on paper as a PDF document (written to the stream when the job ends).
enum class PrintForm { Raw, Pdf };

// The paper the host prints on, from its locale.
enum class PaperKind { Letter, A4 };

struct PrintOpen {
    std::unique_ptr<PrintStream> stream;
    PrintError error = PrintError::None;
    PrintForm form = PrintForm::Raw;
};

class Printers {
  public:
    virtual ~Printers() = default;
    // Device names "LPT1".."LPT4" and "PRN" (upper case); any other name is not ready.
    virtual PrintOpen open(std::string_view device) = 0;
    virtual PaperKind paper() const { return PaperKind::Letter; }
};

// True for the names that are printer devices rather than files.
constexpr bool isPrinterDevice(std::string_view name) {
    return name == "PRN" || name == "LPT1" || name == "LPT2" || name == "LPT3" || name == "LPT4";
}

}  // namespace svnx
