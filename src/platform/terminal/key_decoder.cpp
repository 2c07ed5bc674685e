// Decodes what an xterm-compatible terminal sends into BIOS enhanced-keyboard pairs.
//
// Every sequence is first read into a Press: a named key (arrow, Home, F1...) or a character
// code, with the Shift/Alt/Ctrl modifiers the terminal reported. A Press becomes a BIOS pair
// through the form tables below: each key has a plain, Shift, Ctrl and Alt form, chosen the
// way the PC keyboard chooses them (Alt before Ctrl before Shift).
//
// Choices where terminals are ambiguous:
// - Esc Esc is the Esc key followed by whatever the second Esc begins, unless the second Esc
//   begins a cursor or function key sequence: then it is Alt with that key (Esc Esc [ A is
//   Alt-Up). A doubled Esc typed quickly is two Esc keys, never Alt-Esc.
// - Esc followed by a byte that is not part of a sequence is Alt with that key (Esc a is
//   Alt-A). Esc followed by a byte that has no Alt form is the Esc key on its own.
// - "Esc [" and "Esc O" that the timeout leaves unfinished are Alt-[ and Alt-O.
// - CSI 1;m R is Shift/Alt/Ctrl-F3, not a cursor position report (this program asks for none).
// - Esc followed by ], P, _, X or ^ and more bytes begins a control string (OSC, DCS, APC, SOS,
//   PM: terminal reports), read up to its end (ST or BEL) and ignored. Only on its own does it
//   stay Alt with that key, so a key typed at once after such an Alt key is lost with it.
#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/terminal_made_keys.h"

namespace svnx {
namespace {

using Status = KeyDecodeResult::Status;

constexpr std::uint8_t ESC = 0x1B;
constexpr std::uint8_t BEL = 0x07;

// Modifier bits as terminals report them (the parameter minus 1). Only these three reach the
// BIOS pair; Meta, Super, Hyper and the lock bits are ignored.
constexpr std::uint8_t MOD_SHIFT = 1, MOD_ALT = 2, MOD_CTRL = 4;
constexpr std::uint8_t MOD_MASK = MOD_SHIFT | MOD_ALT | MOD_CTRL;

// ---------------------------------------------------------------------------------------------
// Key forms

// The four pairs a key can give. Key{0, 0} means "no key" (the PC ignores that combination).
struct Forms {
    Key plain, shift, ctrl, alt;
};

constexpr Key NO_KEY{};
constexpr Key ext(std::uint8_t scanCode) {
    return Key{0, scanCode};
}

// The form the PC keyboard gives for a set of modifiers: Alt wins over Ctrl, Ctrl over Shift.
constexpr Key pick(const Forms& f, std::uint8_t mods) {
    if (mods & MOD_ALT) return f.alt;
    if (mods & MOD_CTRL) return f.ctrl;
    if (mods & MOD_SHIFT) return f.shift;
    return f.plain;
}

// Keys that send a sequence of their own rather than a character.
// clang-format off
enum class Named : std::uint8_t {
    None,
    Up, Down, Right, Left, Home, End, Ins, Del, PgUp, PgDn,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    BackTab,
    Count
};
// clang-format on

constexpr Forms fkey(int i) {  // F1..F10, i from 0
    const auto n = static_cast<std::uint8_t>(i);
    return {ext(scan::F1 + n), ext(scan::ShiftF1 + n), ext(scan::CtrlF1 + n), ext(scan::AltF1 + n)};
}

// Indexed by Named. Shift with a cursor key gives the plain key, as on the PC.
constexpr std::array<Forms, static_cast<std::size_t>(Named::Count)> kNamedForms = {{
    {},
    {ext(scan::Up), ext(scan::Up), ext(scan::CtrlUp), ext(scan::AltUp)},
    {ext(scan::Down), ext(scan::Down), ext(scan::CtrlDown), ext(scan::AltDown)},
    {ext(scan::Right), ext(scan::Right), ext(scan::CtrlRight), ext(scan::AltRight)},
    {ext(scan::Left), ext(scan::Left), ext(scan::CtrlLeft), ext(scan::AltLeft)},
    {ext(scan::Home), ext(scan::Home), ext(scan::CtrlHome), ext(scan::AltHome)},
    {ext(scan::End), ext(scan::End), ext(scan::CtrlEnd), ext(scan::AltEnd)},
    {ext(scan::Ins), ext(scan::Ins), ext(scan::CtrlIns), ext(scan::AltIns)},
    {ext(scan::Del), ext(scan::Del), ext(scan::CtrlDel), ext(scan::AltDel)},
    {ext(scan::PgUp), ext(scan::PgUp), ext(scan::CtrlPgUp), ext(scan::AltPgUp)},
    {ext(scan::PgDn), ext(scan::PgDn), ext(scan::CtrlPgDn), ext(scan::AltPgDn)},
    fkey(0),
    fkey(1),
    fkey(2),
    fkey(3),
    fkey(4),
    fkey(5),
    fkey(6),
    fkey(7),
    fkey(8),
    fkey(9),
    {ext(scan::F11), ext(scan::ShiftF11), ext(scan::CtrlF11), ext(scan::AltF11)},
    {ext(scan::F12), ext(scan::ShiftF12), ext(scan::CtrlF12), ext(scan::AltF12)},
    {ext(scan::ShiftTab), ext(scan::ShiftTab), ext(scan::CtrlTab), ext(scan::AltTab)},
}};

// The US keyboard's character keys: the first key's scan code, then each key's character
// without and with Shift.
struct KeyRow {
    std::uint8_t firstScan;
    std::string_view plain, shifted;
};
constexpr KeyRow kKeyRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", " "},
};

// Ctrl with a character key other than a letter; the keys not listed give nothing.
struct ScanKey {
    std::uint8_t scanCode;
    Key key;
};
constexpr ScanKey kCtrlPunctuation[] = {
    {0x03, ext(3)},     {0x07, {30, 0x07}}, {0x0C, {31, 0x0C}}, {0x1A, {27, 0x1A}},
    {0x1B, {29, 0x1B}}, {0x2B, {28, 0x2B}}, {0x39, {32, 0x39}},
};

// Alt with a character key: the key's scan code, except the top row (Alt-1..Alt-=, 120..131)
// and Space, which stays a blank.
constexpr std::uint8_t ALT_TOP_ROW_OFFSET = scan::Alt1 - 0x02;
constexpr ScanKey kAltSpecial[] = {{0x39, {32, 0x39}}};

// Character codes that are keys of their own: Tab, Enter, Esc and Backspace (127).
struct CodeForms {
    std::uint8_t code;
    Forms forms;
};
constexpr CodeForms kControlKeyForms[] = {
    {9, {{9, 15}, ext(scan::ShiftTab), ext(scan::CtrlTab), ext(scan::AltTab)}},
    {13, {{13, 28}, {13, 28}, {ascii::CtrlEnter, 28}, ext(scan::AltEnter)}},
    {27, {{27, 1}, {27, 1}, {27, 1}, ext(scan::AltEsc)}},
    {127, {{8, 14}, {8, 14}, {127, 14}, ext(scan::AltBackspace)}},
};

constexpr Key ctrlForm(char c, std::uint8_t scanCode) {
    if (c >= 'a' && c <= 'z') return Key{static_cast<std::uint8_t>(c - 'a' + 1), scanCode};
    for (const ScanKey& k : kCtrlPunctuation)
        if (k.scanCode == scanCode) return k.key;
    return NO_KEY;
}

constexpr Key altForm(std::uint8_t scanCode) {
    for (const ScanKey& k : kAltSpecial)
        if (k.scanCode == scanCode) return k.key;
    if (scanCode <= 0x0D) return ext(static_cast<std::uint8_t>(scanCode + ALT_TOP_ROW_OFFSET));
    return ext(scanCode);
}

// Forms of every ASCII character code.
constexpr std::array<Forms, 128> buildCharForms() {
    std::array<Forms, 128> t{};
    for (const KeyRow& row : kKeyRows) {
        for (std::size_t i = 0; i < row.plain.size(); ++i) {
            const auto scanCode = static_cast<std::uint8_t>(row.firstScan + i);
            const char p = row.plain[i], s = row.shifted[i];
            const Key plainKey{static_cast<std::uint8_t>(p), scanCode};
            const Key shiftKey{static_cast<std::uint8_t>(s), scanCode};
            const Key ctrl = ctrlForm(p, scanCode), alt = altForm(scanCode);
            t[static_cast<std::uint8_t>(p)] = {plainKey, shiftKey, ctrl, alt};
            t[static_cast<std::uint8_t>(s)] = {shiftKey, shiftKey, ctrl, alt};
        }
    }
    for (const CodeForms& c : kControlKeyForms) t[c.code] = c.forms;
    return t;
}
constexpr std::array<Forms, 128> kCharForms = buildCharForms();

// Code page 437 characters 128..255 as Unicode code points.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The code page 437 byte of a character typed on the terminal; 0 if it has none.
constexpr std::uint8_t cp437For(char32_t cp) {
    for (std::size_t i = 0; i < 128; ++i)
        if (kCp437High[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Presses

// A key as the terminal reported it: a named key, or else a character code; with modifiers.
struct Press {
    Named named = Named::None;
    char32_t code = 0;
    std::uint8_t mods = 0;
};

constexpr Press named(Named n, std::uint8_t mods = 0) {
    return {n, 0, mods};
}
constexpr Press character(char32_t c, std::uint8_t mods = 0) {
    return {Named::None, c, mods};
}
constexpr Press ESC_KEY = character(27);

std::optional<Key> toBios(const Press& p) {
    Key k = NO_KEY;
    if (p.named != Named::None) {
        k = pick(kNamedForms[static_cast<std::size_t>(p.named)], p.mods);
    } else if (p.code < 128) {
        k = pick(kCharForms[p.code], p.mods);
    } else if (const std::uint8_t b = cp437For(p.code); b != 0) {
        k = Key{b, 0};  // typed characters beyond ASCII have no key of their own
    } else {
        k = UNTYPEABLE_CHARACTER;
    }
    if (k == NO_KEY) return std::nullopt;
    return k;
}

// A single byte as a key: printable characters stand for themselves, control bytes are Ctrl
// with a key (LF is Ctrl-Enter; BS and DEL are both Backspace).
struct BytePress {
    std::uint8_t byte;
    Press press;
};
constexpr BytePress kControlBytes[] = {
    {0x00, character('2', MOD_CTRL)},
    {0x08, character(127)},
    {0x09, character(9)},
    {0x0A, character(13, MOD_CTRL)},
    {0x0D, character(13)},
    {0x1B, character(27)},
    {0x1C, character('\\', MOD_CTRL)},
    {0x1D, character(']', MOD_CTRL)},
    {0x1E, character('6', MOD_CTRL)},
    {0x1F, character('-', MOD_CTRL)},
    {0x7F, character(127)},
};

constexpr std::array<Press, 128> buildBytePresses() {
    std::array<Press, 128> t{};
    for (std::uint8_t b = 0x20; b < 0x7F; ++b) t[b] = character(b);
    for (std::uint8_t b = 1; b <= 26; ++b) t[b] = character(U'a' + b - 1, MOD_CTRL);
    for (const BytePress& c : kControlBytes) t[c.byte] = c.press;
    return t;
}
constexpr std::array<Press, 128> kBytePresses = buildBytePresses();

// ---------------------------------------------------------------------------------------------
// Sequence tables

struct FinalKey {
    std::uint8_t finalByte;
    Named key;
};
// CSI 1;m <final> and SS3 <final>.
constexpr FinalKey kFinalKeys[] = {
    {'A', Named::Up},   {'B', Named::Down}, {'C', Named::Right},   {'D', Named::Left},
    {'H', Named::Home}, {'F', Named::End},  {'P', Named::F1},      {'Q', Named::F2},
    {'R', Named::F3},   {'S', Named::F4},   {'Z', Named::BackTab},
};

// rxvt's Shift with the arrows: CSI a, b, c, d.
constexpr FinalKey kRxvtShiftFinals[] = {
    {'a', Named::Up},
    {'b', Named::Down},
    {'c', Named::Right},
    {'d', Named::Left},
};
// rxvt ends a CSI <number> key with ^ for Ctrl (CSI 7 ^ is Ctrl-Home, CSI 8 ^ Ctrl-End).
constexpr std::uint8_t RXVT_CTRL_FINAL = '^';

struct NumberKey {
    unsigned number;
    Named key;
};
// CSI <number>;m ~
constexpr NumberKey kTildeKeys[] = {
    {1, Named::Home}, {2, Named::Ins},  {3, Named::Del},  {4, Named::End},  {5, Named::PgUp},
    {6, Named::PgDn}, {7, Named::Home}, {8, Named::End},  {11, Named::F1},  {12, Named::F2},
    {13, Named::F3},  {14, Named::F4},  {15, Named::F5},  {17, Named::F6},  {18, Named::F7},
    {19, Named::F8},  {20, Named::F9},  {21, Named::F10}, {23, Named::F11}, {24, Named::F12},
};
constexpr unsigned TILDE_OTHER_KEY = 27;                // CSI 27;m;code ~ (modifyOtherKeys)
constexpr unsigned PASTE_START = 200, PASTE_END = 201;  // bracketed paste markers

struct CodePress {
    unsigned code;
    Press press;
};
// CSI <code>;m u: the keypad keys the kitty protocol numbers in the private use area.
constexpr CodePress kKittyKeys[] = {
    {57399, character('0')},      {57400, character('1')},     {57401, character('2')},
    {57402, character('3')},      {57403, character('4')},     {57404, character('5')},
    {57405, character('6')},      {57406, character('7')},     {57407, character('8')},
    {57408, character('9')},      {57409, character('.')},     {57410, character('/')},
    {57411, character('*')},      {57412, character('-')},     {57413, character('+')},
    {57414, character(13)},       {57415, character('=')},     {57417, named(Named::Left)},
    {57418, named(Named::Right)}, {57419, named(Named::Up)},   {57420, named(Named::Down)},
    {57421, named(Named::PgUp)},  {57422, named(Named::PgDn)}, {57423, named(Named::Home)},
    {57424, named(Named::End)},   {57425, named(Named::Ins)},  {57426, named(Named::Del)},
};

// SS3 <final> from the keypad in application mode.
struct FinalChar {
    std::uint8_t finalByte;
    char32_t code;
};
constexpr FinalChar kKeypadFinals[] = {
    {'M', 13},  {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
    {'n', '.'}, {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'},
    {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};

// SS3 a..d: rxvt's Ctrl with the cursor keys.
struct FinalPress {
    std::uint8_t finalByte;
    Press press;
};
constexpr FinalPress kSs3CtrlArrows[] = {
    {'a', named(Named::Up, MOD_CTRL)},
    {'b', named(Named::Down, MOD_CTRL)},
    {'c', named(Named::Right, MOD_CTRL)},
    {'d', named(Named::Left, MOD_CTRL)},
};

// CSI finals of the terminal's answers and notices: focus in and out, cursor position,
// device attributes, status and window reports. They carry no key.
constexpr std::string_view kReportFinals = "IORcnt";

// Linux console: CSI [ A..E are F1..F5.
constexpr Named kConsoleFunctionKeys[] = {Named::F1, Named::F2, Named::F3, Named::F4, Named::F5};

template <typename Table, typename Value>
constexpr auto findIn(const Table& table, Value v) -> decltype(&table[0]) {
    for (const auto& e : table)
        if (e.finalByte == v) return &e;
    return nullptr;
}

constexpr std::optional<Named> tildeKey(unsigned number) {
    for (const NumberKey& k : kTildeKeys)
        if (k.number == number) return k.key;
    return std::nullopt;
}

constexpr std::optional<Press> kittyKey(unsigned code) {
    for (const CodePress& k : kKittyKeys)
        if (k.code == code) return k.press;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Parsing

struct Parsed {
    Status status = Status::NeedMore;
    std::size_t length = 0;
    std::optional<Press> press;  // Complete: the key, or nothing for a report
    KeyDecodeResult::PasteMark paste = KeyDecodeResult::PasteMark::None;
};

constexpr Parsed needMore() {
    return {};
}
constexpr Parsed notMine(std::size_t n) {
    return {Status::NotMine, n, std::nullopt};
}
constexpr Parsed report(std::size_t n) {
    return {Status::Complete, n, std::nullopt};
}
constexpr Parsed pressed(std::size_t n, Press p) {
    return {Status::Complete, n, p};
}

using Bytes = std::span<const std::uint8_t>;

constexpr bool isParameterByte(std::uint8_t b) {
    return b >= 0x30 && b <= 0x3F;
}
constexpr bool isIntermediateByte(std::uint8_t b) {
    return b >= 0x20 && b <= 0x2F;
}
constexpr bool isFinalByte(std::uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}

// The parameter bytes of a control sequence: fields separated by ';', each with sub-fields
// separated by ':'. Empty or missing numbers are 0.
class Params {
  public:
    static constexpr int FIELDS = 4, SUBS = 3;
    static constexpr unsigned NUMBER_CAP = 1'000'000;

    explicit Params(Bytes bytes) {
        std::size_t i = 0;
        if (!bytes.empty() && bytes[0] >= '<' && bytes[0] <= '?') marker_ = bytes[i++];
        if (i < bytes.size()) count_ = 1;
        int field = 0, sub = 0;
        for (; i < bytes.size(); ++i) {
            const std::uint8_t b = bytes[i];
            if (b >= '0' && b <= '9') {
                if (field < FIELDS && sub < SUBS) {
                    unsigned& v = values_[field][sub];
                    v = v * 10 + (b - '0');
                    if (v > NUMBER_CAP) v = NUMBER_CAP;
                }
            } else if (b == ';') {
                ++field;
                sub = 0;
                ++count_;
            } else if (b == ':') {
                ++sub;
            } else {
                valid_ = false;
            }
        }
    }

    bool valid() const { return valid_; }
    bool privateMarker() const { return marker_ != 0; }
    int count() const { return count_; }
    unsigned at(int field, int sub = 0) const {
        return field < FIELDS && sub < SUBS ? values_[field][sub] : 0;
    }
    // The modifiers of a field holding "1 + bitmask".
    std::uint8_t mods(int field) const {
        const unsigned v = at(field);
        return v == 0 ? 0 : static_cast<std::uint8_t>((v - 1) & MOD_MASK);
    }
    // A key release (kitty's event type 3 in the modifier field's second place).
    bool release(int field) const { return at(field, 1) == 3; }

  private:
    std::uint8_t marker_ = 0;
    int count_ = 0;
    bool valid_ = true;
    unsigned values_[FIELDS][SUBS] = {};
};

// A character code reported with modifiers (CSI-u, modifyOtherKeys).
Parsed characterReport(std::size_t length, unsigned code, unsigned shiftedCode, std::uint8_t mods) {
    if ((mods & MOD_SHIFT) && shiftedCode != 0) code = shiftedCode;
    return pressed(length, character(code, mods));
}

// CSI: ESC [ parameters intermediates final.
Parsed parseCsi(Bytes p, bool timedOut) {
    const std::size_t n = p.size();
    std::size_t i = 2;
    while (i < n && isParameterByte(p[i])) ++i;
    const std::size_t paramEnd = i;
    while (i < n && isIntermediateByte(p[i])) ++i;
    if (i == n) {
        if (!timedOut) return needMore();
        return n == 2 ? pressed(2, character('[', MOD_ALT)) : notMine(n);
    }
    if (!isFinalByte(p[i])) {
        // Broken off by a byte that cannot be in a sequence: drop what came before it.
        return i == 2 ? pressed(2, character('[', MOD_ALT)) : notMine(i);
    }
    const std::uint8_t finalByte = p[i];
    const std::size_t length = i + 1;
    const Params params(p.subspan(2, paramEnd - 2));

    if (finalByte == '[' && paramEnd == 2) {  // Linux console F1..F5: ESC [ [ A..E
        if (length == n) return timedOut ? notMine(n) : needMore();
        const std::uint8_t c = p[length];
        if (c >= 'A' && c <= 'E') return pressed(length + 1, named(kConsoleFunctionKeys[c - 'A']));
        return notMine(length);
    }
    if (finalByte == 'M' && length == 3) {  // X10 mouse report: ESC [ M and three bytes
        if (n < 6) return timedOut ? notMine(n) : needMore();
        return report(6);
    }
    if (params.privateMarker()) return report(length);
    if (!params.valid() || paramEnd != i) return notMine(length);

    switch (finalByte) {
        case '~': {
            const unsigned number = params.at(0);
            if (number == TILDE_OTHER_KEY)
                return characterReport(length, params.at(2), 0, params.mods(1));
            if (number == PASTE_START || number == PASTE_END)
                return {Status::Complete, length, std::nullopt,
                        number == PASTE_START ? KeyDecodeResult::PasteMark::Start
                                              : KeyDecodeResult::PasteMark::End};
            const std::optional<Named> key = tildeKey(number);
            if (!key || params.count() > 2) return notMine(length);
            if (params.release(1)) return report(length);
            return pressed(length, named(*key, params.mods(1)));
        }
        case 'u': {
            if (params.release(1)) return report(length);
            if (std::optional<Press> key = kittyKey(params.at(0))) {
                key->mods = params.mods(1);
                return pressed(length, *key);
            }
            return characterReport(length, params.at(0), params.at(0, 1), params.mods(1));
        }
        case RXVT_CTRL_FINAL: {
            const std::optional<Named> key = tildeKey(params.at(0));
            if (!key || params.count() != 1) return notMine(length);
            return pressed(length, named(*key, MOD_CTRL));
        }
        default:
            break;
    }
    if (const FinalKey* key = findIn(kRxvtShiftFinals, finalByte);
        key != nullptr && params.count() == 0)
        return pressed(length, named(key->key, MOD_SHIFT));
    if (const FinalKey* key = findIn(kFinalKeys, finalByte);
        key != nullptr && params.at(0) <= 1 && params.count() <= 2) {
        if (params.release(1)) return report(length);
        return pressed(length, named(key->key, params.mods(1)));
    }
    if (kReportFinals.find(static_cast<char>(finalByte)) != std::string_view::npos)
        return report(length);
    return notMine(length);
}

// SS3: ESC O [modifier parameters] final.
Parsed parseSs3(Bytes p, bool timedOut) {
    const std::size_t n = p.size();
    std::size_t i = 2;
    while (i < n && isParameterByte(p[i])) ++i;
    const Press altO = character('O', MOD_ALT);
    if (i == n) {
        if (!timedOut) return needMore();
        return n == 2 ? pressed(2, altO) : notMine(n);
    }
    if (!isFinalByte(p[i])) return i == 2 ? pressed(2, altO) : notMine(i);
    const std::size_t length = i + 1;
    const Params params(p.subspan(2, i - 2));
    if (!params.valid() || params.privateMarker()) return notMine(length);
    const std::uint8_t mods = params.count() == 0 ? 0 : params.mods(params.count() - 1);
    if (const FinalKey* key = findIn(kFinalKeys, p[i]))
        return pressed(length, named(key->key, mods));
    if (const FinalChar* key = findIn(kKeypadFinals, p[i]))
        return pressed(length, character(key->code, mods));
    if (const FinalPress* key = findIn(kSs3CtrlArrows, p[i])) return pressed(length, key->press);
    // Not a key this decoder knows: with no parameters it was Alt-O and a key typed after it.
    return i == 2 ? pressed(2, altO) : notMine(length);
}

// Esc and a byte: Alt with that byte's key, or the Esc key alone when it has no Alt form.
Parsed altWith(std::uint8_t b) {
    if (b >= 0x80) return pressed(1, ESC_KEY);
    Press alt = kBytePresses[b];
    alt.mods |= MOD_ALT;
    if (!toBios(alt)) return pressed(1, ESC_KEY);
    return pressed(2, alt);
}

// The second bytes of the control strings: OSC, DCS, APC, SOS and PM.
constexpr std::string_view kStringIntroducers = "]P_X^";

// A control string: Esc, its introducer, then any bytes up to the string terminator (Esc \)
// or BEL. An Esc that begins anything else ends the string there, and begins what follows.
Parsed parseControlString(Bytes p, int waitedMs) {
    const std::size_t n = p.size();
    if (n == 2) return waitedMs >= ESC_TIMEOUT_MS ? altWith(p[1]) : needMore();
    const std::size_t end = std::min(n, CONTROL_STRING_LIMIT);
    for (std::size_t i = 2; i < end; ++i) {
        if (p[i] == BEL) return report(i + 1);
        if (p[i] != ESC) continue;
        if (i + 1 == n) break;
        return p[i + 1] == '\\' ? report(i + 2) : notMine(i);
    }
    if (n >= CONTROL_STRING_LIMIT) return notMine(CONTROL_STRING_LIMIT);
    return waitedMs >= GIVE_UP_MS ? notMine(n) : needMore();
}

Parsed parseEscape(Bytes p, int waitedMs) {
    const bool timedOut = waitedMs >= ESC_TIMEOUT_MS;
    const std::size_t n = p.size();
    if (n == 1) return timedOut ? pressed(1, ESC_KEY) : needMore();
    const std::uint8_t b = p[1];
    if (b == '[') return parseCsi(p, timedOut);
    if (b == 'O') return parseSs3(p, timedOut);
    if (kStringIntroducers.find(static_cast<char>(b)) != std::string_view::npos)
        return parseControlString(p, waitedMs);
    if (b == ESC) {
        // Esc Esc: Alt with a cursor or function key sequence, else the Esc key on its own.
        if (n == 2) return timedOut ? pressed(1, ESC_KEY) : needMore();
        if (p[2] == '[' || p[2] == 'O') {
            Parsed inner = parseEscape(p.subspan(1), waitedMs);
            if (inner.status == Status::NeedMore) return inner;
            if (inner.press && inner.press->named != Named::None) {
                inner.press->mods |= MOD_ALT;
                return pressed(inner.length + 1, *inner.press);
            }
        }
        return pressed(1, ESC_KEY);
    }
    return altWith(b);
}

// The valid UTF-8 lead bytes: sequence length and the range of the second byte that keeps
// the character neither overlong nor a surrogate nor beyond U+10FFFF.
struct Utf8Lead {
    std::uint8_t first, last, length, secondMin, secondMax;
};
constexpr Utf8Lead kUtf8Leads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

Parsed parseUtf8(Bytes p, bool timedOut) {
    const Utf8Lead* lead = nullptr;
    for (const Utf8Lead& l : kUtf8Leads)
        if (p[0] >= l.first && p[0] <= l.last) lead = &l;
    if (lead == nullptr) return notMine(1);
    char32_t cp = p[0] & (0x7F >> lead->length);
    for (std::size_t i = 1; i < lead->length; ++i) {
        if (i == p.size()) return timedOut ? notMine(i) : needMore();
        const std::uint8_t lo = i == 1 ? lead->secondMin : 0x80;
        const std::uint8_t hi = i == 1 ? lead->secondMax : 0xBF;
        if (p[i] < lo || p[i] > hi) return notMine(i);
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    return pressed(lead->length, character(cp));
}

Parsed parse(Bytes p, int waitedMs) {
    const std::uint8_t b = p[0];
    if (b == ESC) return parseEscape(p, waitedMs);
    if (b < 0x80) return pressed(1, kBytePresses[b]);
    return parseUtf8(p, waitedMs >= ESC_TIMEOUT_MS);
}

}  // namespace

KeyDecodeResult decodeKey(std::span<const std::uint8_t> pending, int waitedMs) {
    KeyDecodeResult result;
    if (pending.empty()) return result;
    const Parsed parsed = parse(pending, waitedMs);
    result.status = parsed.status;
    result.length = parsed.length;
    result.paste = parsed.paste;
    if (parsed.status != Status::Complete || !parsed.press) return result;
    if (const std::optional<Key> key = toBios(*parsed.press)) {
        result.hasKey = true;
        result.key = *key;
        result.shift = (parsed.press->mods & MOD_SHIFT) != 0;
    }
    return result;
}

std::optional<Key> PasteFilter::take(const KeyDecodeResult& decoded) {
    using PasteMark = KeyDecodeResult::PasteMark;
    if (decoded.paste != PasteMark::None) {
        inPaste_ = decoded.paste == PasteMark::Start;
        dropping_ = dropping_ && inPaste_;
        afterCarriageReturn_ = false;
        return std::nullopt;
    }
    if (!decoded.hasKey || dropping_) return std::nullopt;
    if (!inPaste_) return decoded.key;
    const bool carriageReturn = decoded.key == Key{ascii::Enter, 28};
    const bool lineFeed = decoded.key == Key{ascii::CtrlEnter, 28};
    const bool lfOfCrLf = lineFeed && afterCarriageReturn_;
    afterCarriageReturn_ = carriageReturn;
    if (lfOfCrLf) return std::nullopt;
    if (carriageReturn || lineFeed) return PASTED_LINE_BREAK;
    return decoded.key;
}

void PasteFilter::flushed() {
    dropping_ = inPaste_;
}

}  // namespace svnx
