/*
 * Turns page drawing into lines of text and reads those lines back. The append functions only add
 * to the end of the caller's string, so the caller puts the header first, then each page's texts,
 * then its page end. The reader works through its bytes from the front with one shared position:
 * header() has to come before next(), which would reject the header line as an unknown command.
 * Once a read fails, next() gives nothing more, so the caller checks failed() to tell a clean end
 * from bad input.
 */
#include "platform/host/pdf_commands.h"

#include <charconv>
#include <cstdint>
#include <system_error>
#include <vector>

namespace svnx {
namespace {

constexpr std::string_view MAGIC = "svnx-pdf";
constexpr char TEXT = 'T', PAGE_END = 'P';

// A space and the number in its shortest exact form.
template <typename Number>
void appendNumber(std::string& out, Number value) {
    // Large enough for either type used here: a shortest-form double takes at most 24 characters,
    // a 64-bit size 20.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out += ' ';
    if (error == std::errc{}) out.append(buffer, end);
}

// The space-separated fields of a line.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    while (!line.empty()) {
        // Two spaces in a row give an empty field, which number() and flag() both refuse.
        const std::size_t end = line.find(' ');
        parts.push_back(line.substr(0, end));
        line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    }
    return parts;
}

template <typename Number>
std::optional<Number> number(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
    // check that the whole field was read.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> flag(std::string_view text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

}  // namespace

void appendPdfHeader(std::string& out, PdfPageSize size) {
    out += MAGIC;
    appendNumber(out, static_cast<std::size_t>(PDF_COMMANDS_VERSION));
    appendNumber(out, size.width);
    appendNumber(out, size.height);
    out += '\n';
}

void appendPdfText(std::string& out, const PdfText& text) {
    out += TEXT;
    appendNumber(out, text.x);
    appendNumber(out, text.top);
    appendNumber(out, text.lineHeight);
    appendNumber(out, text.advance);
    out += text.bold ? " 1" : " 0";
    out += text.underline ? " 1" : " 0";
    // The length counts bytes, not characters, and lets the text itself hold line ends. "Hi" at
    // 10, 20 with line height 12 and advance 6 becomes "T 10 20 12 6 0 0 2", then "Hi".
    appendNumber(out, text.utf8.size());
    out += '\n';
    out += text.utf8;
    out += '\n';
}

void appendPdfPageEnd(std::string& out) {
    out += PAGE_END;
    out += '\n';
}

std::optional<std::string_view> PdfCommandReader::line() {
    const std::size_t end = rest_.find('\n');
    // A last line without its line end counts as cut off, and the position stays where it was.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view text = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return text;
}

std::optional<PdfPageSize> PdfCommandReader::header() {
    const std::optional<std::string_view> first = line();
    const std::vector<std::string_view> f =
        first ? fields(*first) : std::vector<std::string_view>{};
    // The field count is tested first so that the indexing is valid; an unreadable version is an
    // empty optional, which equals no number.
    if (f.size() != 4 || f[0] != MAGIC || number<int>(f[1]) != PDF_COMMANDS_VERSION) {
        failed_ = true;
        return std::nullopt;
    }
    const auto width = number<double>(f[2]), height = number<double>(f[3]);
    if (!width || !height || *width <= 0 || *height <= 0) {
        failed_ = true;
        return std::nullopt;
    }
    return PdfPageSize{*width, *height};
}

std::optional<PdfCommand> PdfCommandReader::next() {
    if (failed_ || rest_.empty()) return std::nullopt;
    auto fail = [this]() -> std::optional<PdfCommand> {
        failed_ = true;
        return std::nullopt;
    };
    const std::optional<std::string_view> command = line();
    if (!command) return fail();
    const std::vector<std::string_view> f = fields(*command);
    if (f.size() == 1 && f[0].size() == 1 && f[0][0] == PAGE_END) return PdfPageEnd{};
    if (f.size() != 8 || f[0].size() != 1 || f[0][0] != TEXT) return fail();
    const auto x = number<double>(f[1]), top = number<double>(f[2]),
               lineHeight = number<double>(f[3]), advance = number<double>(f[4]);
    const auto bold = flag(f[5]), underline = flag(f[6]);
    const auto length = number<std::size_t>(f[7]);
    if (!x || !top || !lineHeight || !advance || !bold || !underline || !length) return fail();
    // The text and the line end after it.
    if (rest_.size() <= *length || rest_[*length] != '\n') return fail();
    // The test above compares without adding 1 to the length, which would wrap to 0 for the
    // largest value. For "Hi" three bytes go: the text and its line end.
    const std::string_view utf8 = rest_.substr(0, *length);
    rest_.remove_prefix(*length + 1);
    return PdfText{*x, *top, *lineHeight, *advance, *bold, *underline, utf8};
}

}  // namespace svnx
