// A PDF document drawn with cairo: text in a monospace font that fontconfig finds (DejaVu Sans
// Mono on most systems), its bold face for bold, each character stretched or squeezed to the
// width of its pitch the way a printer's wide and condensed print are.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "platform/host/pdf_writer.h"

namespace svnx {

class CairoDocument {
  public:
    CairoDocument(double width, double height);
    ~CairoDocument();
    CairoDocument(const CairoDocument&) = delete;
    CairoDocument& operator=(const CairoDocument&) = delete;

    // False once cairo has failed: the document cannot be made.
    bool ok() const;
    void text(const PdfText& text);
    // Ends the page being drawn; the next text starts a new one.
    void endPage();
    // Ends the document: its bytes, or nothing (null) when drawing failed.
    const std::string* finish();

  private:
    static cairo_status_t take(void* self, const unsigned char* data, unsigned int length);

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_font_face_t* regular_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
    double unitAdvance_ = 0.6;
    double ascent_ = 0.8;
    double descent_ = 0.2;
    std::string bytes_;
    std::string text_;
    bool drawn_ = false;
    bool failed_ = false;
    int pages_ = 0;
};

}  // namespace svnx
