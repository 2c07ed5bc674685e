// A small JSON reader and the pieces of a JSON writer, for the class record's exchange file.
// Numbers are kept as their text so that each is read in the type it stands for.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace svnx {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a number's text, or a string's characters as UTF-8
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;  // in file order
    int line = 1;                                            // where the value begins
    int column = 1;

    // The member of an object with this name, or nullptr.
    const JsonValue* member(std::string_view name) const;
};

struct JsonParseResult {
    std::optional<JsonValue> value;
    int line = 0;  // where reading stopped on an error
    int column = 0;
    std::string error;
};

// A whole JSON text (RFC 8259): one value with white space around it. Strings must be UTF-8
// and may not hold U+0000 except as the escape "\u0000"; arrays and objects nest at most 64 deep.
JsonParseResult parseJson(std::string_view text);

// A string as JSON text, in quotes, with the quote, the backslash and the control characters
// escaped; other characters are written as they are (UTF-8).
void appendJsonString(std::string& out, std::string_view utf8);

}  // namespace svnx
