// Draws printed pages as a PDF document with cairo: text in a monospace font that fontconfig
// finds (DejaVu Sans Mono on most systems), its bold face for bold, each character stretched or
// squeezed to the width of its pitch the way a printer's wide and condensed print are. The
// drawing is done by the PDF program (svnx-pdf), run when a document ends: the program itself
// links none of the libraries cairo needs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace svnx {

// The PDF program: its file name, and the switch that only tells whether it can run.
inline constexpr const char* PDF_PROGRAM_FILE = "svnx-pdf";
inline constexpr std::string_view PDF_PROGRAM_CHECK = "--check";

// Characters side by side on one line, in points from the paper's top left corner.
struct PdfText {
    double x = 0;           // left edge of the first character
    double top = 0;         // top of the line
    double lineHeight = 0;  // the glyphs stand in the middle of the line
    double advance = 0;     // width of one character
    bool bold = false;
    bool underline = false;
    std::string_view utf8;
    bool operator==(const PdfText&) const = default;
};

class PdfWriter {
  public:
    // A document of pages of the given size in points; nothing when the PDF program is not
    // found.
    static std::unique_ptr<PdfWriter> create(double width, double height);
    // Why no document can be made: the PDF program is not found or cannot run (what it said).
    // Nothing when it runs.
    static std::optional<std::string> unavailable();
    virtual ~PdfWriter() = default;
    virtual void text(const PdfText& text) = 0;
    // Ends the page being drawn; the next text starts a new one.
    virtual void endPage() = 0;
    // Ends the document: its bytes, or nothing when drawing failed (cairo could not make the
    // document, or the PDF program failed).
    virtual std::optional<std::string> finish() = 0;
};

}  // namespace svnx
