/*
 * Reads compiled terminfo entries and expands the parameterised strings in them. Parsing checks
 * that each section lies inside the bytes, then keeps a copy of them with the offsets of the
 * sections; the lookups rely on those checks and index without repeating them. A capability that
 * an entry lacks reads as false, -1 or an empty text, not as an error. The list of candidate paths
 * is made from names alone, without touching the disk. Expansion runs a small stack machine over a
 * string with two numbers and skips what it does not understand.
 */
#include "platform/terminal/terminfo.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

namespace svnx {
namespace {

// The two magic numbers of a compiled entry: numbers of 16 bits, and of 32 bits.
constexpr int MAGIC_16 = 0432;
constexpr int MAGIC_32 = 01036;
// Six 16-bit numbers: the magic number, then the sizes of the names, flags, numbers, string
// offsets and string table.
constexpr int HEADER_BYTES = 12;
// Five 16-bit numbers, of which the fourth, at byte 6, is not used.
constexpr int EXTENDED_HEADER_BYTES = 10;

// The system's folders of terminal descriptions, in the order they are looked in.
constexpr std::array<std::string_view, 3> SYSTEM_FOLDERS{"/etc/terminfo", "/lib/terminfo",
                                                         "/usr/share/terminfo"};

// Reads the parts of a compiled entry, refusing any that lies outside it.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool has(std::size_t at, std::size_t count) const {
        // Written as a subtraction because at + count could wrap round. With 12 bytes, has(10, 2)
        // holds and has(10, 3) does not.
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    // Low byte first and signed: the bytes FF FF give -1, the mark of an absent capability. The
    // caller must have checked that both bytes exist.
    int short16(std::size_t at) const {
        return static_cast<std::int16_t>(bytes_[at] | bytes_[at + 1] << 8);
    }
    int number(std::size_t at, int width) const {
        if (width == 2) return short16(at);
        // The bytes are joined as unsigned values so that shifting the top one cannot overflow a
        // signed int; the cast then restores the sign.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes_[at]) |
                                         static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
                                         static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
                                         static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }
    // The length of the NUL-ended text at `offset` of the table [table, table + size);
    // nothing when it does not end inside the table.
    std::optional<std::size_t> textLength(std::size_t table, std::size_t size, int offset) const {
        // Absent strings have negative offsets, so they end here too: a caller cannot tell a
        // missing text from a damaged one.
        if (offset < 0 || static_cast<std::size_t>(offset) >= size) return std::nullopt;
        const auto* begin = bytes_.data() + table + static_cast<std::size_t>(offset);
        const auto* end = bytes_.data() + table + size;
        const auto* nul = std::find(begin, end, std::uint8_t{0});
        if (nul == end) return std::nullopt;
        return static_cast<std::size_t>(nul - begin);
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

// What a %[flags][width][.precision]conversion of a parameterised string prints.
std::string formatted(std::string_view flagsAndWidth, char conversion, int value) {
    // For "03", 'd' and 7 the format becomes "%03d" and the result "007". The caller passes only
    // flag, digit and point characters, so the format takes exactly one int.
    std::string format = "%";
    format += flagsAndWidth;
    format += conversion == 's' ? 'd' : conversion;  // parameters are numbers here
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    // snprintf returns the length the full text would have had, even when it was cut. A width of
    // 100 returns 100, but the buffer holds 63 characters and the NUL.
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(std::min<int>(n, 63))) : "";
}

// From just after a %t whose condition failed (or a %e reached after its then-part): where
// to go on, just after the %e (only when `toElse`) or the %; of the same level.
std::size_t skipBranch(std::string_view s, std::size_t i, bool toElse) {
    // Counts the conditionals opened inside the skipped part, so that their %e and %; are not
    // taken for those of the level being left.
    int level = 0;
    while (i < s.size()) {
        if (s[i] != '%' || i + 1 >= s.size()) {
            ++i;
            continue;
        }
        const char c = s[i + 1];
        // Both characters are passed together, so the second % of "%%e" does not start a false %e.
        i += 2;
        if (c == '?') {
            ++level;
        } else if (c == ';') {
            if (level == 0) return i;
            --level;
        } else if (c == 'e' && level == 0 && toElse) {
            return i;
        }
    }
    // An unclosed conditional skips to the end of the string, which ends the expansion.
    return i;
}

}  // namespace

// The view points into bytes_, so it is valid only while the entry lives unchanged; the public
// lookups copy it into a string before returning.
std::optional<std::string_view> TerminfoEntry::textAt(Table table, int offset) const {
    const std::optional<std::size_t> length =
        Reader(bytes_).textLength(table.at, table.size, offset);
    if (!length) return std::nullopt;
    return std::string_view(
        reinterpret_cast<const char*>(bytes_.data()) + table.at + static_cast<std::size_t>(offset),
        *length);
}

// The enumerator's value is the index in the section. An entry may hold fewer flags than there are
// names for, and a byte other than 1, such as a cancelled mark, also reads as false.
bool TerminfoEntry::flag(TerminfoFlag f) const {
    const auto i = static_cast<std::size_t>(f);
    return i < flagCount_ && bytes_[flagsAt_ + i] == 1;
}

int TerminfoEntry::number(TerminfoNumber n) const {
    const auto i = static_cast<std::size_t>(n);
    if (i >= numberCount_) return -1;
    const int value =
        Reader(bytes_).number(numbersAt_ + i * static_cast<std::size_t>(width_), width_);
    // Absent and cancelled numbers are stored as different negative values; both become -1.
    return value < 0 ? -1 : value;
}

std::string TerminfoEntry::text(TerminfoString s) const {
    const auto i = static_cast<std::size_t>(s);
    if (i >= stringCount_) return {};
    // String offsets take two bytes in both formats; only the numbers widen to four. An absent
    // string and an empty one look the same to the caller.
    return std::string(textAt(table_, Reader(bytes_).short16(stringsAt_ + 2 * i)).value_or(""));
}

std::string TerminfoEntry::extended(std::string_view name) const {
    // The last of the same name that has a value counts.
    const Reader r(bytes_);
    std::optional<std::string_view> found;
    for (std::size_t i = 0; i < extendedCount_; ++i) {
        // Entry i of the values belongs to entry i of the names, because extendedNamesAt_ already
        // lies past the names of flags and numbers. A name that cannot be read is an empty
        // optional and equals no text.
        const std::optional<std::string_view> value =
            textAt(extendedTable_, r.short16(extendedValuesAt_ + 2 * i));
        if (value && textAt(extendedNames_, r.short16(extendedNamesAt_ + 2 * i)) == name)
            found = value;
    }
    return std::string(found.value_or(""));
}

std::optional<TerminfoEntry> parseTerminfo(std::span<const std::uint8_t> bytes) {
    const Reader r(bytes);
    if (!r.has(0, HEADER_BYTES)) return std::nullopt;
    const int magic = r.short16(0);
    if (magic != MAGIC_16 && magic != MAGIC_32) return std::nullopt;
    const int width = magic == MAGIC_16 ? 2 : 4;
    const int nameSize = r.short16(2), flagCount = r.short16(4), numberCount = r.short16(6),
              stringCount = r.short16(8), tableSize = r.short16(10);
    // A negative count would become a huge size once converted, so it is refused before any sum is
    // made with it.
    if (nameSize < 0 || flagCount < 0 || numberCount < 0 || stringCount < 0 || tableSize < 0)
        return std::nullopt;
    TerminfoEntry entry;
    entry.width_ = width;
    // The names of the terminal are stepped over and not recorded. The sum may lie beyond the
    // bytes; the next check catches that.
    std::size_t at = HEADER_BYTES + static_cast<std::size_t>(nameSize);
    if (!r.has(at, static_cast<std::size_t>(flagCount))) return std::nullopt;
    entry.flagsAt_ = at;
    entry.flagCount_ = static_cast<std::size_t>(flagCount);
    at += static_cast<std::size_t>(flagCount);
    // With 5 bytes of names and 2 flags the position is 12 + 5 + 2 = 19, so the numbers start at
    // 20.
    if (at % 2 != 0) ++at;  // numbers start on an even byte
    if (!r.has(at, static_cast<std::size_t>(numberCount * width))) return std::nullopt;
    entry.numbersAt_ = at;
    entry.numberCount_ = static_cast<std::size_t>(numberCount);
    at += static_cast<std::size_t>(numberCount * width);
    // The table follows the offsets directly. The counts are at most 32767, so these sums cannot
    // wrap before they are checked.
    const std::size_t table = at + 2 * static_cast<std::size_t>(stringCount);
    const auto size = static_cast<std::size_t>(tableSize);
    if (!r.has(at, 2 * static_cast<std::size_t>(stringCount)) || !r.has(table, size))
        return std::nullopt;
    entry.stringsAt_ = at;
    entry.stringCount_ = static_cast<std::size_t>(stringCount);
    entry.table_ = {table, size};

    // The extended part after the standard one: only its strings are used (by name). An
    // entry without one, or with one that does not fit, has no extended strings.
    [&] {
        // Inside the lambda a failed check gives up only the extended part; the function still
        // returns the entry with its standard capabilities.
        at = table + size;
        if (at % 2 != 0) ++at;
        if (!r.has(at, EXTENDED_HEADER_BYTES)) return;
        const int xFlags = r.short16(at), xNumbers = r.short16(at + 2),
                  xStrings = r.short16(at + 4), xTableSize = r.short16(at + 8);
        if (xFlags < 0 || xNumbers < 0 || xStrings < 0 || xTableSize < 0) return;
        at += EXTENDED_HEADER_BYTES + static_cast<std::size_t>(xFlags);
        if (at % 2 != 0) ++at;
        at += static_cast<std::size_t>(xNumbers) * static_cast<std::size_t>(width);
        const std::size_t valueOffsets = at;
        const std::size_t nameOffsets = valueOffsets + 2 * static_cast<std::size_t>(xStrings);
        // Flags, numbers and strings all have names, listed in that order, while only strings have
        // value offsets. With 1 flag, 2 numbers and 3 strings there are 3 value offsets and then 6
        // name offsets, of which the last 3 are used.
        const auto nameCount = static_cast<std::size_t>(xFlags + xNumbers + xStrings);
        const std::size_t xTable = nameOffsets + 2 * nameCount;
        const auto xSize = static_cast<std::size_t>(xTableSize);
        // This one check also covers both lists of offsets, since they end where the table begins.
        if (!r.has(xTable, xSize)) return;
        // The values come first in the table, then the names.
        std::size_t namesStart = 0;
        // Name offsets count from the end of the last value, which is not stored and has to be
        // found. Values "ab" at 0 and "c" at 3, each with its NUL, put the names at 3 + 1 + 1 = 5.
        // Absent values have no length and are passed over.
        for (int i = 0; i < xStrings; ++i) {
            const int offset = r.short16(valueOffsets + 2 * static_cast<std::size_t>(i));
            if (const auto length = r.textLength(xTable, xSize, offset))
                namesStart = std::max(namesStart, static_cast<std::size_t>(offset) + *length + 1);
        }
        if (namesStart > xSize) return;
        entry.extendedCount_ = static_cast<std::size_t>(xStrings);
        entry.extendedValuesAt_ = valueOffsets;
        entry.extendedNamesAt_ = nameOffsets + 2 * static_cast<std::size_t>(xFlags + xNumbers);
        entry.extendedTable_ = {xTable, xSize};
        entry.extendedNames_ = {xTable + namesStart, xSize - namesStart};
    }();
    // Only offsets were recorded, so they hold for this copy as well, and the caller need not keep
    // its own bytes.
    entry.bytes_.assign(bytes.begin(), bytes.end());
    return entry;
}

// Gives the paths in the order they should be tried: the single folder, the one under the home
// folder, the listed folders, then the system's. None is checked for existence.
std::vector<std::string> terminfoCandidates(std::string_view name, const TerminfoPlaces& places) {
    std::vector<std::string> files;
    // front() needs a name that is not empty, and a slash or a leading dot would lead to something
    // other than an entry in a letter's folder.
    if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos)
        return files;
    std::vector<std::string> folders;
    if (places.terminfo && !places.terminfo->empty()) folders.push_back(*places.terminfo);
    if (places.home && !places.home->empty()) folders.push_back(*places.home + "/.terminfo");
    auto addSystem = [&folders] {
        for (std::string_view folder : SYSTEM_FOLDERS) folders.emplace_back(folder);
    };
    if (places.terminfoDirs) {
        std::string_view rest = *places.terminfoDirs;
        for (;;) {
            const std::size_t colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            // An empty item stands for the system's folders: "/a::/b" gives /a, the three system
            // folders, then /b. They are added again after the list, so a path may occur twice.
            if (folder.empty()) {
                addSystem();
            } else {
                folders.emplace_back(folder);
            }
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    addSystem();
    char hex[3];
    // Entries are filed under their first letter or under its code in hex: "xterm" is looked for
    // as x/xterm and 78/xterm. The cast keeps a character above 127 from being negative, which
    // would print more than two digits.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name.front()));
    for (const std::string& folder : folders) {
        files.push_back(folder + "/" + name.front() + "/" + std::string(name));
        files.push_back(folder + "/" + hex + "/" + std::string(name));
    }
    return files;
}

// Plain characters are copied and each % operation works on a stack of numbers. "%i%p1%d;%p2%d"
// with 4 and 9 gives "5;10": %i raises both parameters, %p pushes one and %d pops and prints it.
// Parameters 3 to 9 are zero.
std::string fillParameters(std::string_view s, int p1, int p2) {
    std::array<int, 9> params{p1, p2};
    // Both sets of variables start at zero in each call, so nothing stored by one string reaches
    // the next.
    std::array<int, 26> lower{}, upper{};
    std::vector<int> stack;
    auto push = [&stack](int v) { stack.push_back(v); };
    auto pop = [&stack] {
        // A string that pops more than it pushed gets zeros.
        if (stack.empty()) return 0;
        const int v = stack.back();
        stack.pop_back();
        return v;
    };
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i >= s.size()) break;
        const char op = s[i++];
        switch (op) {
            case '%':
                out += '%';
                break;
            case 'c':
                // A value of 0 adds a NUL byte, so the result has to be used by its length and not
                // as a C string.
                out += static_cast<char>(pop());
                break;
            case 'p':
                // The digit is consumed only when it is valid; otherwise the character stays and
                // is copied as plain text.
                if (i < s.size() && s[i] >= '1' && s[i] <= '9') push(params[s[i++] - '1']);
                break;
            case 'P':
            case 'g':
                if (i < s.size() &&
                    ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z'))) {
                    const char v = s[i++];
                    int& slot = v >= 'a' ? lower[static_cast<std::size_t>(v - 'a')]
                                         : upper[static_cast<std::size_t>(v - 'A')];
                    if (op == 'P') {
                        slot = pop();
                    } else {
                        push(slot);
                    }
                }
                break;
            case '\'':
                if (i < s.size()) push(static_cast<unsigned char>(s[i++]));
                if (i < s.size() && s[i] == '\'') ++i;
                break;
            case '{': {
                long long value = 0;
                bool negative = false;
                if (i < s.size() && s[i] == '-') {
                    negative = true;
                    ++i;
                }
                while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                    // Held at INT_MAX after each digit, so however many digits follow, the long
                    // long cannot overflow and the cast to int fits.
                    value = std::min<long long>(value * 10 + (s[i] - '0'), INT_MAX);
                    ++i;
                }
                if (i < s.size() && s[i] == '}') ++i;
                push(static_cast<int>(negative ? -value : value));
                break;
            }
            case 'l':
                // The operand is still popped, so that the stack keeps the depth the string
                // expects.
                pop();
                push(0);  // the length of a string parameter: there are none here
                break;
            case '+':
            case '-':
            case '*':
            case '/':
            case 'm':
            case '&':
            case '|':
            case '^':
            case '=':
            case '>':
            case '<':
            case 'A':
            case 'O': {
                // The top of the stack is the right-hand operand, so b must be popped first:
                // "%p1%{8}%-" with 10 gives 10 - 8 = 2.
                const int b = pop(), a = pop();
                int r = 0;
                switch (op) {
                    // Wrapping as the processor does, whatever an entry asks for.
                    case '+':
                        r = static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
                        break;
                    case '-':
                        r = static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
                        break;
                    case '*':
                        r = static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
                        break;
                    case '/':
                        // Division by zero and INT_MIN / -1 have no defined result and can stop
                        // the process; both give 0 here, as in the remainder below.
                        r = b != 0 && !(b == -1 && a == INT_MIN) ? a / b : 0;
                        break;
                    case 'm':
                        r = b != 0 && !(b == -1 && a == INT_MIN) ? a % b : 0;
                        break;
                    case '&':
                        r = a & b;
                        break;
                    case '|':
                        r = a | b;
                        break;
                    case '^':
                        r = a ^ b;
                        break;
                    case '=':
                        r = a == b;
                        break;
                    case '>':
                        r = a > b;
                        break;
                    case '<':
                        r = a < b;
                        break;
                    case 'A':
                        r = a && b;
                        break;
                    // Only 'O' gets here, as the outer case lets no other operator in.
                    default:
                        r = a || b;
                        break;
                }
                push(r);
                break;
            }
            case '!':
                push(!pop());
                break;
            case '~':
                push(~pop());
                break;
            case 'i':
                // Changes the parameters and not what is already on the stack, so it affects only
                // a %p that comes after it.
                ++params[0];
                ++params[1];
                break;
            case '?':
            // Mere marks when reached in sequence; %t and %e do the jumping.
            case ';':
                break;
            case 't':
                // In "%?%p1%{8}%<%tlow%ehigh%;" the value 3 leaves 1 and goes on to "low"; 9
                // leaves 0 and continues after %e with "high". A further condition there is tested
                // in the same way, which makes else-if chains work.
                if (pop() == 0) i = skipBranch(s, i, true);
                break;
            case 'e':
                // Reached only after a then-part has run, so everything up to the closing %; is
                // passed over, further %e parts included.
                i = skipBranch(s, i, false);
                break;
            default: {
                // %[:][flags][width][.precision]conversion
                std::size_t at = i - 1;
                // The colon lets a flag be '-' or '+', which directly after the % would be
                // arithmetic: "%:-5d" prints left-aligned, "%-" subtracts.
                if (s[at] == ':') ++at;
                const std::size_t start = at;
                while (at < s.size() &&
                       std::string_view("-+# 0123456789.").find(s[at]) != std::string_view::npos)
                    ++at;
                // Without a known conversion nothing is popped or printed and i stays just after
                // op, so the characters that follow are copied as plain text.
                if (at < s.size() &&
                    std::string_view("doxXs").find(s[at]) != std::string_view::npos) {
                    out += formatted(s.substr(start, at - start), s[at], pop());
                    i = at + 1;
                }
                break;
            }
        }
    }
    return out;
}

}  // namespace svnx
