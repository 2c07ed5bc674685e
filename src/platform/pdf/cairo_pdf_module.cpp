// The PDF module: printed pages drawn with cairo, text in a monospace font that fontconfig finds
// (DejaVu Sans Mono on most systems), its bold face for bold, each character stretched or
// squeezed to the width of its pitch the way a printer's wide and condensed print are.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/pdf_module.h"

namespace svnx {
namespace {

constexpr const char* FALLBACK_FAMILY = "DejaVu Sans Mono";
constexpr double PICA_ADVANCE = 7.2;          // points: 10 characters per inch
constexpr double UNDERLINE_DROP = 0.15;       // below the baseline, in ems
constexpr double UNDERLINE_THICKNESS = 0.06;  // in ems

// The family of the monospace font fontconfig prefers.
std::string monospaceFamily() {
    std::string family = FALLBACK_FAMILY;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace:spacing=mono"));
    if (pattern == nullptr) return family;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name != nullptr)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

class CairoPdfWriter {
  public:
    CairoPdfWriter(double width, double height) {
        surface_ = cairo_pdf_surface_create_for_stream(&CairoPdfWriter::take, this, width, height);
        cr_ = cairo_create(surface_);
        const std::string family = monospaceFamily();
        regular_ = cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                              CAIRO_FONT_WEIGHT_NORMAL);
        bold_ = cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                           CAIRO_FONT_WEIGHT_BOLD);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_set_font_options(cr_, options);
        cairo_font_options_destroy(options);
        // The font's own character width and height at a size of one point.
        cairo_set_font_face(cr_, regular_);
        cairo_set_font_size(cr_, 1.0);
        cairo_text_extents_t m{};
        cairo_text_extents(cr_, "0", &m);
        cairo_font_extents_t f{};
        cairo_font_extents(cr_, &f);
        unitAdvance_ = m.x_advance > 0 ? m.x_advance : 0.6;
        ascent_ = f.ascent;
        descent_ = f.descent;
        cairo_set_source_rgb(cr_, 0, 0, 0);
    }

    ~CairoPdfWriter() {
        if (regular_ != nullptr) cairo_font_face_destroy(regular_);
        if (bold_ != nullptr) cairo_font_face_destroy(bold_);
        if (cr_ != nullptr) cairo_destroy(cr_);
        if (surface_ != nullptr) cairo_surface_destroy(surface_);
    }

    bool ok() const {
        return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
               cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
    }

    void text(const SvnxPdfText& t) {
        if (t.length == 0 || t.advance <= 0) return;
        // The height of a pica character whatever the pitch: wide and condensed print keep the
        // height of the line and change the width only.
        const double em = std::min(t.lineHeight, PICA_ADVANCE / unitAdvance_);
        const double widthScale = t.advance / unitAdvance_;
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, widthScale, em);
        cairo_set_font_face(cr_, t.bold ? bold_ : regular_);
        cairo_set_font_matrix(cr_, &matrix);
        const double baseline =
            t.top + (t.lineHeight - (ascent_ + descent_) * em) / 2 + ascent_ * em;
        cairo_move_to(cr_, t.x, baseline);
        text_.assign(t.utf8, t.length);
        cairo_show_text(cr_, text_.c_str());
        if (t.underline) {
            const double y = baseline + UNDERLINE_DROP * em;
            const double count = static_cast<double>(glyphCount(text_));
            cairo_set_line_width(cr_, UNDERLINE_THICKNESS * em * (t.bold ? 1.5 : 1.0));
            cairo_move_to(cr_, t.x, y);
            cairo_line_to(cr_, t.x + count * t.advance, y);
            cairo_stroke(cr_);
        }
        drawn_ = true;
    }

    void endPage() {
        cairo_show_page(cr_);
        drawn_ = false;
        pages_++;
    }

    // The document's bytes; nothing when drawing failed.
    const std::string* finish() {
        if (drawn_ || pages_ == 0) cairo_show_page(cr_);
        cairo_surface_finish(surface_);
        if (!ok() || failed_) return nullptr;
        return &bytes_;
    }

  private:
    static cairo_status_t take(void* self, const unsigned char* data, unsigned int length) {
        auto* writer = static_cast<CairoPdfWriter*>(self);
        try {
            writer->bytes_.append(reinterpret_cast<const char*>(data), length);
        } catch (...) {
            writer->failed_ = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }

    static std::size_t glyphCount(std::string_view utf8) {
        std::size_t n = 0;
        for (char c : utf8)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
        return n;
    }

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

// Nothing escapes into the program: a failure to draw is a failed document.
void* create(double width, double height) {
    try {
        auto* writer = new CairoPdfWriter(width, height);
        if (writer->ok()) return writer;
        delete writer;
    } catch (...) {
    }
    return nullptr;
}

void text(void* document, const SvnxPdfText* t) {
    try {
        static_cast<CairoPdfWriter*>(document)->text(*t);
    } catch (...) {
    }
}

void endPage(void* document) {
    static_cast<CairoPdfWriter*>(document)->endPage();
}

int finish(void* document, const char** bytes, std::size_t* length) {
    const std::string* pdf = static_cast<CairoPdfWriter*>(document)->finish();
    if (pdf == nullptr) return 0;
    *bytes = pdf->data();
    *length = pdf->size();
    return 1;
}

void destroy(void* document) {
    delete static_cast<CairoPdfWriter*>(document);
}

constexpr SvnxPdfModule MODULE{svnx::PDF_MODULE_VERSION, create, text, endPage, finish, destroy};

}  // namespace
}  // namespace svnx

extern "C" __attribute__((visibility("default"))) const SvnxPdfModule* svnx_pdf_module(void) {
    return &svnx::MODULE;
}
