// The drawing of a PDF document as the program hands it to the PDF program (svnx-pdf) on its
// standard input. One command a line, numbers in their shortest exact decimal form:
//   "svnx-pdf 1 <width> <height>"   the first line: the format's version and the page size
//   "T <x> <top> <lineHeight> <advance> <bold> <underline> <length>", then <length> bytes of
//                                    UTF-8 text and a line end: characters side by side
//   "P"                              the end of a page
// Pure: the writer and the PDF program do the reading and writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/host/pdf_writer.h"

namespace svnx {

inline constexpr int PDF_COMMANDS_VERSION = 1;

struct PdfPageSize {
    double width = 0;
    double height = 0;
    bool operator==(const PdfPageSize&) const = default;
};

struct PdfPageEnd {
    bool operator==(const PdfPageEnd&) const = default;
};

using PdfCommand = std::variant<PdfText, PdfPageEnd>;

void appendPdfHeader(std::string& out, PdfPageSize size);
void appendPdfText(std::string& out, const PdfText& text);
void appendPdfPageEnd(std::string& out);

// Reads the commands from the bytes they were written to; the texts it gives point into them.
class PdfCommandReader {
  public:
    explicit PdfCommandReader(std::string_view bytes) : rest_(bytes) {}
    // The page size of the first line; nothing when it is not this format's.
    std::optional<PdfPageSize> header();
    // The next command; nothing at the end of the bytes or at a command that cannot be read
    // (then failed() says so).
    std::optional<PdfCommand> next();
    bool failed() const { return failed_; }

  private:
    std::optional<std::string_view> line();
    std::string_view rest_;
    bool failed_ = false;
};

}  // namespace svnx
