/*
 * Draws runs of text on cairo pages and gathers the resulting PDF in memory. The constructor opens
 * a PDF surface that hands its output to take(), and measures the font at one point so that text()
 * can scale it to any pitch. text() and endPage() record whether a page is under way, from which
 * finish() decides if one more must be shown. Cairo holds on to errors, so drawing calls report
 * nothing; ok() and finish() tell.
 */
#include "platform/pdf/cairo_document.h"

#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <string_view>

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
    // Both substitutions must precede the match: they turn the generic name into configured
    // families and fill in defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        // The name belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name != nullptr)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

std::size_t glyphCount(std::string_view utf8) {
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) are skipped: C3 A9 counts as one character.
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

CairoDocument::CairoDocument(double width, double height) {
    surface_ = cairo_pdf_surface_create_for_stream(&CairoDocument::take, this, width, height);
    cr_ = cairo_create(surface_);
    const std::string family = monospaceFamily();
    regular_ = cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                          CAIRO_FONT_WEIGHT_NORMAL);
    bold_ =
        cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_font_options_t* options = cairo_font_options_create();
    // Rounded metrics would spoil the measurement at one point, where an advance of 0.6 could
    // become 1.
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
    // text() divides by this, so it must stay above zero.
    unitAdvance_ = m.x_advance > 0 ? m.x_advance : 0.6;
    ascent_ = f.ascent;
    descent_ = f.descent;
    cairo_set_source_rgb(cr_, 0, 0, 0);
}

CairoDocument::~CairoDocument() {
    if (regular_ != nullptr) cairo_font_face_destroy(regular_);
    if (bold_ != nullptr) cairo_font_face_destroy(bold_);
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

bool CairoDocument::ok() const {
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

void CairoDocument::text(const PdfText& t) {
    // Skipped text leaves drawn_ alone and so starts no page.
    if (t.utf8.empty() || t.advance <= 0) return;
    // The height of a pica character whatever the pitch: wide and condensed print keep the
    // height of the line and change the width only.
    const double em = std::min(t.lineHeight, PICA_ADVANCE / unitAdvance_);
    // With a unit advance of 0.6 and a line height of 12, em is 12; an advance of 7.2 gives a
    // width scale of 12, one of 3.6 gives 6.
    const double widthScale = t.advance / unitAdvance_;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, widthScale, em);
    cairo_set_font_face(cr_, t.bold ? bold_ : regular_);
    cairo_set_font_matrix(cr_, &matrix);
    // Centres ascent plus descent in the line: top 0, line height 18, em 12, ascent 0.8 and
    // descent 0.2 give 3 + 9.6 = 12.6.
    const double baseline = t.top + (t.lineHeight - (ascent_ + descent_) * em) / 2 + ascent_ * em;
    cairo_move_to(cr_, t.x, baseline);
    // The view need not end in a null, which cairo_show_text requires.
    text_.assign(t.utf8);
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

void CairoDocument::endPage() {
    cairo_show_page(cr_);
    drawn_ = false;
    pages_++;
}

const std::string* CairoDocument::finish() {
    // Text after the last endPage() still gets its page, and a document without pages gets a blank
    // one.
    if (drawn_ || pages_ == 0) cairo_show_page(cr_);
    // Finishing flushes the rest of the PDF through take(), so bytes_ is complete only afterwards.
    cairo_surface_finish(surface_);
    if (!ok() || failed_) return nullptr;
    return &bytes_;
}

cairo_status_t CairoDocument::take(void* self, const unsigned char* data, unsigned int length) {
    auto* writer = static_cast<CairoDocument*>(self);
    // No exception may pass through cairo's C code; it becomes a status and failed_.
    try {
        writer->bytes_.append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        writer->failed_ = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace svnx
