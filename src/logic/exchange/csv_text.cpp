/*
 * Reads CSV text into rows of fields and writes rows back as CSV. Reading drops a byte order mark,
 * guesses the separator from the first row and then walks the text once, with one position shared
 * by the row loop and the field reader. Faults in the text are listed by row and column while
 * parsing goes on, so a caller has to look at the problems before using the rows. Writing uses
 * commas and quotes just the fields that need it.
 */
#include "logic/exchange/csv_text.h"

namespace svnx {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The separator the first row uses most outside quotes: ";" only when it beats ",".
char detectSeparator(std::string_view text) {
    // Quotes flip the state, and a doubled quote flips it twice, so separators and line breaks
    // inside quoted fields do not count. "Name;Absences;Lates" gives ";" with 2 to 0; a tie or a
    // single column gives ",".
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (c == '\n' || c == '\r') break;
            if (c == ',') ++commas;
            if (c == ';') ++semicolons;
        }
    }
    return semicolons > commas ? ';' : ',';
}

class CsvParser {
  public:
    CsvParser(std::string_view text, char separator) : text_(text), separator_(separator) {}

    void run(CsvReadResult& result) {
        std::vector<std::string> row;
        while (pos_ < text_.size()) {
            // Row and column count from 1. The row is that of the table, not the text line: a
            // quoted field with a line break still belongs to one row.
            row.push_back(field(result.problems, static_cast<int>(result.document.rows.size()) + 1,
                                static_cast<int>(row.size()) + 1));
            if (pos_ >= text_.size()) break;
            // field stops at a separator, a line end or the end of the text, so what is not a
            // separator here is a line end.
            const char c = text_[pos_];
            if (c == separator_) {
                ++pos_;
                if (pos_ == text_.size()) row.emplace_back();  // a last empty field
                continue;
            }
            // A line end: CR LF, LF or CR.
            ++pos_;
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            // An empty line becomes a row with one empty field.
            result.document.rows.push_back(std::move(row));
            row.clear();
        }
        // Keeps a last row without a line end; a text that ends in one gets no extra row.
        if (!row.empty()) result.document.rows.push_back(std::move(row));
    }

  private:
    bool atFieldEnd() const {
        const char c = text_[pos_];
        return c == separator_ || c == '\n' || c == '\r';
    }

    void checkUtf8(std::vector<ExchangeProblem>& problems, const std::string& value, int row,
                   int column) {
        // Names the first bad byte of the field only; the value is kept as it is.
        if (const auto bad = firstInvalidUtf8(value)) {
            static constexpr char HEX[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(value[*bad]);
            problems.push_back({row, column,
                                std::string("byte 0x") + HEX[byte >> 4] + HEX[byte & 0xF] +
                                    " is not UTF-8 text (save the file as CSV UTF-8)"});
        }
    }

    // Expects pos_ to be inside the text and leaves it on the character that ended the field.
    std::string field(std::vector<ExchangeProblem>& problems, int row, int column) {
        std::string value;
        if (text_[pos_] != '"') {
            bool strayQuote = false;
            while (pos_ < text_.size() && !atFieldEnd()) {
                if (text_[pos_] == '"') strayQuote = true;
                value.push_back(text_[pos_++]);
            }
            if (strayQuote)
                problems.push_back({row, column,
                                    "a quote inside a field that does not begin with one "
                                    "(a field holding quotes must be quoted, its quotes doubled)"});
            checkUtf8(problems, value, row, column);
            return value;
        }
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) {
                problems.push_back(
                    {row, column, "the quoted field that begins here is never closed"});
                return value;
            }
            const char c = text_[pos_++];
            if (c != '"') {
                value.push_back(c);
                continue;
            }
            // Two quotes in a row stand for one: "a ""b""" is read as a "b". A single quote closes
            // the field.
            if (pos_ < text_.size() && text_[pos_] == '"') {
                value.push_back('"');
                ++pos_;
                continue;
            }
            break;
        }
        // The stray text is skipped up to the field's end, so the columns after it keep their
        // numbers.
        if (pos_ < text_.size() && !atFieldEnd()) {
            problems.push_back({row, column, "text after the closing quote of a quoted field"});
            while (pos_ < text_.size() && !atFieldEnd()) ++pos_;
        }
        checkUtf8(problems, value, row, column);
        return value;
    }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
};

bool needsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

CsvReadResult readCsv(std::string_view bytes) {
    CsvReadResult result;
    if (bytes.size() > MAX_CSV_BYTES) {
        result.problems.push_back(
            {0, 0, "the file is larger than " + std::to_string(MAX_CSV_BYTES >> 20) + " MB"});
        return result;
    }
    // Left in place, the mark would become part of the first field and hide an opening quote
    // there.
    if (bytes.starts_with(BYTE_ORDER_MARK)) bytes.remove_prefix(BYTE_ORDER_MARK.size());
    result.document.separator = detectSeparator(bytes);
    CsvParser(bytes, result.document.separator).run(result);
    return result;
}

std::string writeCsv(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out.push_back(',');
            const std::string& field = row[i];
            if (!needsQuotes(field)) {
                out += field;
                continue;
            }
            out.push_back('"');
            for (char c : field) {
                // Doubles each quote, which field undoes on reading.
                if (c == '"') out.push_back('"');
                out.push_back(c);
            }
            out.push_back('"');
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace svnx
