/*
 * Parses a JSON text into a tree of JsonValue by recursive descent, and writes strings back as
 * JSON. parseJson first checks the whole text for valid UTF-8 and then hands it to a JsonParser,
 * which moves one shared position forward and keeps line and column in step with it. Each parse
 * step returns false on failure after recording the error, and the callers pass that false
 * straight up, so a failed parse yields a position and a message but no value.
 */
#include "logic/exchange/json_value.h"

#include <cstdint>

#include "logic/exchange/exchange_text.h"
#include "logic/text/cp437.h"

namespace svnx {

// Searches in file order and returns a pointer into `members`, which holds only as long as that
// vector is not changed. On a value that is not an object the list is empty, so the answer is
// nullptr.
const JsonValue* JsonValue::member(std::string_view name) const {
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

namespace {

// Bounds the recursion, and with it the call stack, whatever the input. The outermost value has
// depth 0, so the 64th nested array is read at depth 63 and the 65th is refused.
constexpr int MAX_DEPTH = 64;

// Good for one run over one text. It holds only a view, so the text must outlive it, and it relies
// on parseJson having checked the UTF-8.
class JsonParser {
  public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    JsonParseResult run() {
        JsonParseResult result;
        skipBlanks();
        JsonValue value;
        // The value is handed over only once nothing but blanks follows it; "1 2" parses its first
        // number and still fails.
        if (parseValue(value, 0)) {
            skipBlanks();
            if (pos_ == text_.size()) {
                result.value = std::move(value);
                return result;
            }
            fail("text after the end of the JSON value");
        }
        result.line = errorLine_;
        result.column = errorColumn_;
        result.error = error_;
        return result;
    }

  private:
    // Keeps the first error only, with the place where reading stood at that moment. It returns
    // false so that a parse step can record and leave in one statement.
    bool fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
            errorLine_ = line_;
            errorColumn_ = column_;
        }
        return false;
    }

    // The one way to move forward, since it keeps line and column right; the caller must have
    // checked that a byte is left. UTF-8 continuation bytes do not raise the column, so a two-byte
    // character counts as one.
    void advance() {
        if (text_[pos_] == '\n') {
            ++line_;
            column_ = 1;
        } else if ((static_cast<unsigned char>(text_[pos_]) & 0xC0) != 0x80) {
            ++column_;
        }
        ++pos_;
    }

    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            advance();
    }

    bool literal(std::string_view word) {
        // The whole word is compared before anything is consumed, so an error points at its first
        // letter. A text that ends early gives a shorter piece and simply does not match.
        if (text_.substr(pos_, word.size()) != word) return fail("not a JSON value");
        for (std::size_t i = 0; i < word.size(); ++i) advance();
        return true;
    }

    bool parseValue(JsonValue& value, int depth) {
        // Noted before anything is consumed, so the value carries the place of its first
        // character.
        value.line = line_;
        value.column = column_;
        if (pos_ >= text_.size()) return fail("the JSON text ends where a value should be");
        const char c = text_[pos_];
        switch (c) {
            case '{':
                return parseObject(value, depth);
            case '[':
                return parseArray(value, depth);
            case '"':
                value.kind = JsonValue::Kind::String;
                return parseString(value.text);
            case 't':
                value.kind = JsonValue::Kind::Bool;
                value.boolean = true;
                return literal("true");
            case 'f':
                // `boolean` keeps its default of false here, just as `kind` stays Null for "null"
                // below.
                value.kind = JsonValue::Kind::Bool;
                return literal("false");
            case 'n':
                return literal("null");
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return parseNumber(value);
                return fail("not a JSON value");
        }
    }

    bool digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') advance();
        return pos_ > start;
    }

    bool parseNumber(JsonValue& value) {
        value.kind = JsonValue::Kind::Number;
        const std::size_t start = pos_;
        if (text_[pos_] == '-') advance();
        // A leading zero stands alone: of "012" only "0" is read, and the caller then fails on the
        // "12" left over.
        if (pos_ < text_.size() && text_[pos_] == '0') {
            advance();
        } else if (!digits()) {
            return fail("a number without digits");
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            advance();
            if (!digits()) return fail("a number without digits after its decimal point");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            advance();
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) advance();
            if (!digits()) return fail("a number without digits in its exponent");
        }
        // The text is kept unconverted, so no digit is lost before the reader of the value picks a
        // type.
        value.text = std::string(text_.substr(start, pos_ - start));
        return true;
    }

    // Reads exactly four hex digits, each shifting the earlier ones up by 16: "00E9" goes 0, 0,
    // 14, 233. The position ends just behind the last digit.
    bool hex4(char32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= text_.size()) return fail("an escape \\u without four hex digits");
            const char h = text_[pos_];
            int digit = -1;
            if (h >= '0' && h <= '9') digit = h - '0';
            if (h >= 'a' && h <= 'f') digit = h - 'a' + 10;
            if (h >= 'A' && h <= 'F') digit = h - 'A' + 10;
            if (digit < 0) return fail("an escape \\u without four hex digits");
            out = out * 16 + static_cast<char32_t>(digit);
            advance();
        }
        return true;
    }

    // Copies plain text in runs instead of byte by byte: `runFrom` marks where the uncopied run
    // begins, and the run is appended when an escape or the closing quote ends it. Used for member
    // names as well as values.
    bool parseString(std::string& out) {
        advance();  // the opening quote
        const std::size_t runStart = pos_;
        std::size_t runFrom = runStart;
        for (;;) {
            if (pos_ >= text_.size()) return fail("a string that is never closed");
            // Bytes of multi-byte characters are all 0x80 or above, so none can be taken for a
            // quote, a backslash or a control character. The unsigned type keeps them from looking
            // negative in the test below.
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                out.append(text_.substr(runFrom, pos_ - runFrom));
                advance();
                break;
            }
            if (c < 0x20) return fail("a control character inside a string (escape it)");
            if (c != '\\') {
                advance();
                continue;
            }
            out.append(text_.substr(runFrom, pos_ - runFrom));
            advance();
            if (pos_ >= text_.size()) return fail("a string that is never closed");
            const char e = text_[pos_];
            advance();
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out.push_back(e);
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    char32_t ch = 0;
                    if (!hex4(ch)) return false;
                    // Characters above U+FFFF are written as two escapes, a high half and a low
                    // half. Either half alone is no character and could not be stored as valid
                    // UTF-8.
                    if (ch >= 0xD800 && ch <= 0xDBFF) {
                        char32_t low = 0;
                        if (text_.substr(pos_, 2) != "\\u") return fail("a lone surrogate");
                        advance();
                        advance();
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return fail("a lone surrogate");
                        // Each half brings ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                        // 0x1F600.
                        ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
                    } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
                        return fail("a lone surrogate");
                    }
                    appendUtf8(out, ch);
                    break;
                }
                default:
                    return fail("an unknown escape in a string");
            }
            // The next run begins behind the escape, so its raw characters are not copied as well.
            runFrom = pos_;
        }
        return true;
    }

    bool parseArray(JsonValue& value, int depth) {
        if (depth >= MAX_DEPTH) return fail("arrays and objects nested too deep");
        value.kind = JsonValue::Kind::Array;
        advance();
        skipBlanks();
        // The empty array is settled before the loop because the loop demands a value on each
        // turn; that is also what refuses "[1,]".
        if (pos_ < text_.size() && text_[pos_] == ']') {
            advance();
            return true;
        }
        for (;;) {
            JsonValue item;
            if (!parseValue(item, depth + 1)) return false;
            value.items.push_back(std::move(item));
            skipBlanks();
            if (pos_ >= text_.size()) return fail("an array that is never closed");
            if (text_[pos_] == ']') {
                advance();
                return true;
            }
            if (text_[pos_] != ',') return fail("expected \",\" or \"]\"");
            advance();
            skipBlanks();
        }
    }

    bool parseObject(JsonValue& value, int depth) {
        if (depth >= MAX_DEPTH) return fail("arrays and objects nested too deep");
        value.kind = JsonValue::Kind::Object;
        advance();
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            advance();
            return true;
        }
        for (;;) {
            // Reached for the first member and again after each comma, so a comma before the
            // closing brace is refused here.
            if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a member name");
            std::string key;
            if (!parseString(key)) return false;
            if (value.member(key)) return fail("the member \"" + key + "\" appears twice");
            skipBlanks();
            if (pos_ >= text_.size() || text_[pos_] != ':') return fail("expected \":\"");
            advance();
            skipBlanks();
            JsonValue item;
            if (!parseValue(item, depth + 1)) return false;
            value.members.emplace_back(std::move(key), std::move(item));
            skipBlanks();
            if (pos_ >= text_.size()) return fail("an object that is never closed");
            if (text_[pos_] == '}') {
                advance();
                return true;
            }
            if (text_[pos_] != ',') return fail("expected \",\" or \"}\"");
            advance();
            skipBlanks();
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    std::string error_;
    // Both stay 0 until fail() sets them; the running position above counts from 1.
    int errorLine_ = 0;
    int errorColumn_ = 0;
};

}  // namespace

JsonParseResult parseJson(std::string_view text) {
    // Checked up front so that the parser can copy string bytes unexamined. The place has to be
    // worked out here because no parser has run yet.
    if (const auto bad = firstInvalidUtf8(text)) {
        JsonParseResult result;
        std::string_view before = text.substr(0, *bad);
        int line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        result.line = line;
        // Everything before the bad byte is well formed, so decoding it counts characters exactly:
        // two characters ahead of it on the line give column 3.
        result.column = static_cast<int>(decodeUtf8(before.substr(lineStart)).size()) + 1;
        result.error = "bytes that are not UTF-8 text";
        return result;
    }
    return JsonParser(text).run();
}

// Appends to `out` and leaves what is there. The bytes are not checked, so the caller must pass
// valid UTF-8 to get valid JSON.
void appendJsonString(std::string& out, std::string_view utf8) {
    static constexpr char HEX[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20) {
            out += "\\u00";
            out.push_back(HEX[byte >> 4]);
            out.push_back(HEX[byte & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

}  // namespace svnx
