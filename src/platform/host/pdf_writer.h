// Draws printed pages as a PDF document with cairo: text in a monospace font that fontconfig
// finds (DejaVu Sans Mono on most systems), its bold face for bold, each character stretched or
// squeezed to the width of its pitch the way a printer's wide and condensed print are. The
// drawing lives in the PDF module (pdf_module.h), loaded when the first document is made.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace svnx {

// Characters side by side on one line, in points from the paper's top left corner.
struct PdfText {
    double x = 0;           // left edge of the first character
    double top = 0;         // top of the line
    double lineHeight = 0;  // the glyphs stand in the middle of the line
    double advance = 0;     // width of one character
    bool bold = false;
    bool underline = false;
    std::string_view utf8;
};

class PdfWriter {
  public:
    // A document of pages of the given size in points; nothing when cairo cannot make one or the
    // PDF module cannot be loaded.
    static std::unique_ptr<PdfWriter> create(double width, double height);
    // Why no document can be made: the PDF module cannot be loaded (the loader's message).
    // Nothing when it loads.
    static std::optional<std::string> unavailable();
    virtual ~PdfWriter() = default;
    virtual void text(const PdfText& text) = 0;
    // Ends the page being drawn; the next text starts a new one.
    virtual void endPage() = 0;
    // Ends the document: its bytes, or nothing when drawing failed.
    virtual std::optional<std::string> finish() = 0;
};

}  // namespace svnx
