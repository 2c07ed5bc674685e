/*
 * Feeds decodeKey the byte sequences that terminals send and checks its answer: a status, the
 * number of bytes used and perhaps a key. The second argument says how long the bytes have waited,
 * which settles whether an Esc is a key or the start of something longer. Complete with no key
 * means a recognised report to skip, NotMine means bytes to drop, and NeedMore uses up nothing.
 * Most tests are tables run through expectKeys or expectResults; the paste test decodes whole
 * streams through a PasteFilter, and the last test tries many byte combinations to show that a
 * reader always gets on.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_made_keys.h"

namespace svnx {
namespace {

using Status = KeyDecodeResult::Status;

constexpr int NOW = 0;                // bytes that have just arrived
constexpr int LATE = ESC_TIMEOUT_MS;  // bytes that have waited out the timeout

// The view carries its own length, so input may hold NUL bytes. The span points into the caller's
// memory.
std::span<const std::uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Makes failing input readable: "\x1b[A" becomes "ESC [ A ". The bytes are taken as unsigned,
// since a negative char would miss the upper range test and print as a long hex number.
std::string printable(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == 0x1B) {
            out += "ESC ";
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X ", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
            out += ' ';
        }
    }
    return out;
}

std::string describe(const KeyDecodeResult& r) {
    // Indexed by the value of the status, so the order here must follow the order of the
    // enumerators.
    static constexpr const char* names[] = {"Complete", "NotMine", "NeedMore"};
    std::string s = names[static_cast<int>(r.status)];
    s += " length " + std::to_string(r.length);
    if (r.hasKey)
        s += " key (" + std::to_string(r.key.ascii) + ", " + std::to_string(r.key.scan) + ")";
    return s;
}

// A key the bytes decode to, alone: the whole input is one key.
struct KeyCase {
    std::string_view bytes;
    Key key;
};

// The length must equal the whole input, so a right key that leaves bytes behind still fails.
void expectKeys(const std::vector<KeyCase>& cases, int waitedMs = NOW) {
    for (const KeyCase& c : cases) {
        const KeyDecodeResult r = decodeKey(bytesOf(c.bytes), waitedMs);
        EXPECT_TRUE(r.status == Status::Complete && r.hasKey && r.key == c.key &&
                    r.length == c.bytes.size())
            << printable(c.bytes) << "-> " << describe(r) << ", expected key (" << int{c.key.ascii}
            << ", " << int{c.key.scan} << ")";
    }
}

// Any outcome: status, length, and the key when there is one.
struct ResultCase {
    std::string_view bytes;
    int waitedMs;
    Status status;
    std::size_t length;
    std::optional<Key> key;
};

// A row without a key demands that none is reported, so a report wrongly read as a key is caught
// even when its status and length are right.
void expectResults(const std::vector<ResultCase>& cases) {
    for (const ResultCase& c : cases) {
        const KeyDecodeResult r = decodeKey(bytesOf(c.bytes), c.waitedMs);
        const bool keyOk = c.key ? r.hasKey && r.key == *c.key : !r.hasKey;
        EXPECT_TRUE(r.status == c.status && r.length == c.length && keyOk)
            << printable(c.bytes) << "(waited " << c.waitedMs << " ms) -> " << describe(r);
    }
}

// Keys without a character have ascii 0 and are told apart by their scan code alone.
constexpr Key ext(std::uint8_t s) {
    return {0, s};
}

// Shift and Ctrl change the character but not the scan code: a, A and the byte 1 all carry 0x1E.
// DEL and BS both become Backspace {8, 14}, while CR and LF share scan code 28 and differ in the
// character. The NUL row gives its length because a plain literal would be taken as empty.
TEST(KeyDecoder, PlainAndControlBytes) {
    expectKeys({
        {"a", {'a', 0x1E}},   {"A", {'A', 0x1E}},   {"z", {'z', 0x2C}},
        {"1", {'1', 0x02}},   {"!", {'!', 0x02}},   {"0", {'0', 0x0B}},
        {" ", {' ', 0x39}},   {"/", {'/', 0x35}},   {"~", {'~', 0x29}},
        {"\r", {13, 28}},     {"\t", {9, 15}},      {"\x7F", {8, 14}},
        {"\x08", {8, 14}},    {"\n", {10, 28}},     {"\x01", {1, 0x1E}},
        {"\x03", {3, 0x2E}},  {"\x13", {19, 0x1F}}, {"\x1A", {26, 0x2C}},
        {"\x04", {4, 0x20}},  {"\x15", {21, 0x16}}, {std::string_view("\0", 1), ext(3)},
        {"\x1C", {28, 0x2B}}, {"\x1D", {29, 0x1B}}, {"\x1F", {31, 0x0C}},
    });
}

// The same key arrives as ESC [ or ESC O with a letter, or as a number ended by ~. Home, for
// example, has the forms [H, OH, [1~ and [7~, and they must all give one scan code.
TEST(KeyDecoder, CursorAndEditingKeysInEveryForm) {
    expectKeys({
        {"\x1b[A", ext(scan::Up)},       {"\x1b[B", ext(scan::Down)},  {"\x1b[C", ext(scan::Right)},
        {"\x1b[D", ext(scan::Left)},     {"\x1bOA", ext(scan::Up)},    {"\x1bOD", ext(scan::Left)},
        {"\x1b[H", ext(scan::Home)},     {"\x1b[F", ext(scan::End)},   {"\x1bOH", ext(scan::Home)},
        {"\x1bOF", ext(scan::End)},      {"\x1b[1~", ext(scan::Home)}, {"\x1b[4~", ext(scan::End)},
        {"\x1b[7~", ext(scan::Home)},    {"\x1b[8~", ext(scan::End)},  {"\x1b[2~", ext(scan::Ins)},
        {"\x1b[3~", ext(scan::Del)},     {"\x1b[5~", ext(scan::PgUp)}, {"\x1b[6~", ext(scan::PgDn)},
        {"\x1b[Z", ext(scan::ShiftTab)}, {"\x1bOM", {13, 28}},         {"\x1bOx", {'8', 0x09}},
    });
}

// The modifier number is 1 plus Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl and 3 is Alt. In
// combinations Alt wins over Ctrl and Ctrl over Shift: 7 is 1+2+4 and gives AltUp, 6 is 1+1+4 and
// gives CtrlUp. A part after a colon, as in 5:1, leaves the key the same, and a second Esc in
// front counts as Alt.
TEST(KeyDecoder, ModifiedCursorKeys) {
    expectKeys({
        {"\x1b[1;5D", ext(scan::CtrlLeft)}, {"\x1b[1;5C", ext(scan::CtrlRight)},
        {"\x1b[1;5F", ext(scan::CtrlEnd)},  {"\x1b[6;5~", ext(scan::CtrlPgDn)},
        {"\x1b[1;5H", ext(scan::CtrlHome)}, {"\x1b[5;5~", ext(scan::CtrlPgUp)},
        {"\x1b[1;5A", ext(scan::CtrlUp)},   {"\x1b[1;5B", ext(scan::CtrlDown)},
        {"\x1b[2;5~", ext(scan::CtrlIns)},  {"\x1b[3;5~", ext(scan::CtrlDel)},
        {"\x1b[4;5~", ext(scan::CtrlEnd)},  {"\x1b[7;5~", ext(scan::CtrlHome)},
        {"\x1b[1;3A", ext(scan::AltUp)},    {"\x1b[1;3B", ext(scan::AltDown)},
        {"\x1b[1;3D", ext(scan::AltLeft)},  {"\x1b[1;3C", ext(scan::AltRight)},
        {"\x1b[1;3H", ext(scan::AltHome)},  {"\x1b[1;3F", ext(scan::AltEnd)},
        {"\x1b[5;3~", ext(scan::AltPgUp)},  {"\x1b[6;3~", ext(scan::AltPgDn)},
        {"\x1b[2;3~", ext(scan::AltIns)},   {"\x1b[3;3~", ext(scan::AltDel)},
        {"\x1b[1;2A", ext(scan::Up)},       {"\x1b[1;2B", ext(scan::Down)},
        {"\x1b[1;7A", ext(scan::AltUp)},    {"\x1b[1;6A", ext(scan::CtrlUp)},
        {"\x1b[1;1A", ext(scan::Up)},       {"\x1bO5A", ext(scan::CtrlUp)},
        {"\x1b[1;5:1A", ext(scan::CtrlUp)}, {"\x1b[1;5Z", ext(scan::CtrlTab)},
        {"\x1b\x1b[A", ext(scan::AltUp)},   {"\x1b\x1bOB", ext(scan::AltDown)},
    });
}

// The lower-case letter after ESC O is what marks Ctrl here. After ESC [ the same letters mean
// Shift instead, as a later table checks.
TEST(KeyDecoder, RxvtCtrlCursorKeys) {
    expectKeys({
        {"\x1bOa", ext(scan::CtrlUp)},
        {"\x1bOb", ext(scan::CtrlDown)},
        {"\x1bOc", ext(scan::CtrlRight)},
        {"\x1bOd", ext(scan::CtrlLeft)},
    });
}

// Shift with a cursor key has no scan code of its own, so it travels in a separate flag and the
// key still equals the plain one.
TEST(KeyDecoder, ShiftIsReportedBesideThePlainCursorKey) {
    const KeyDecodeResult shifted = decodeKey(bytesOf("\x1b[1;2B"), NOW);
    EXPECT_TRUE(shifted.hasKey && shifted.key == ext(scan::Down) && shifted.shift);
    const KeyDecodeResult plain = decodeKey(bytesOf("\x1b[B"), NOW);
    EXPECT_TRUE(plain.hasKey && plain.key == ext(scan::Down) && !plain.shift);
}

// The Notes editor's block keys and its first and last line, as xterm and VTE (and tmux,
// which passes on xterm's forms) and rxvt send them.
TEST(KeyDecoder, ShiftArrowsAndCtrlHomeEndOfEachTerminal) {
    // KeyCase has no place for the shift flag, so this table carries its own. In the rxvt forms a
    // final ^ in place of ~ means Ctrl, and a lower-case letter after ESC [ means Shift.
    const struct {
        std::string_view bytes;
        Key key;
        bool shift;
    } cases[] = {
        {"\x1b[1;2A", ext(scan::Up), true},        {"\x1b[1;2B", ext(scan::Down), true},
        {"\x1b[a", ext(scan::Up), true},           {"\x1b[b", ext(scan::Down), true},
        {"\x1b[1;5H", ext(scan::CtrlHome), false}, {"\x1b[1;5F", ext(scan::CtrlEnd), false},
        {"\x1b[7^", ext(scan::CtrlHome), false},   {"\x1b[8^", ext(scan::CtrlEnd), false},
        {"\x1b[1^", ext(scan::CtrlHome), false},   {"\x1b[4^", ext(scan::CtrlEnd), false},
        {"\x1b[5^", ext(scan::CtrlPgUp), false},
    };
    for (const auto& c : cases) {
        const KeyDecodeResult r = decodeKey(bytesOf(c.bytes), NOW);
        EXPECT_TRUE(r.status == Status::Complete && r.length == c.bytes.size() && r.hasKey &&
                    r.key == c.key && r.shift == c.shift)
            << printable(c.bytes) << "-> " << describe(r);
    }
    // A number with no key of its own is not taken for one.
    EXPECT_FALSE(decodeKey(bytesOf("\x1b[9^"), NOW).hasKey);
}

// F1 to F10 are 59 to 68, and Shift, Ctrl and Alt add 25, 35 and 45: F3 with modifier 7 counts as
// Alt and gives 61+45 = 106. F11 and F12 lie apart at 133 and 134 and add 2, 4 and 6 instead. The
// numbers before ~ skip 16 and 22, so they cannot be turned into keys by one subtraction.
TEST(KeyDecoder, FunctionKeys) {
    expectKeys({
        {"\x1bOP", ext(59)},      {"\x1bOQ", ext(60)},      {"\x1bOR", ext(61)},
        {"\x1bOS", ext(62)},      {"\x1b[11~", ext(59)},    {"\x1b[12~", ext(60)},
        {"\x1b[13~", ext(61)},    {"\x1b[14~", ext(62)},    {"\x1b[15~", ext(63)},
        {"\x1b[17~", ext(64)},    {"\x1b[18~", ext(65)},    {"\x1b[19~", ext(66)},
        {"\x1b[20~", ext(67)},    {"\x1b[21~", ext(68)},    {"\x1b[23~", ext(133)},
        {"\x1b[24~", ext(134)},   {"\x1b[[A", ext(59)},     {"\x1b[[E", ext(63)},
        {"\x1b[1;2P", ext(84)},   {"\x1b[1;5P", ext(94)},   {"\x1b[1;3P", ext(104)},
        {"\x1b[1;5Q", ext(95)},   {"\x1b[1;5R", ext(96)},   {"\x1b[1;5S", ext(97)},
        {"\x1bO2P", ext(84)},     {"\x1b[15;5~", ext(98)},  {"\x1b[21;2~", ext(93)},
        {"\x1b[21;5~", ext(103)}, {"\x1b[21;3~", ext(113)}, {"\x1b[23;2~", ext(135)},
        {"\x1b[24;2~", ext(136)}, {"\x1b[23;5~", ext(137)}, {"\x1b[24;5~", ext(138)},
        {"\x1b[23;3~", ext(139)}, {"\x1b[24;3~", ext(140)}, {"\x1b[13;7~", ext(106)},
    });
}

// The two forms hold the same facts in a different order: ESC [ 97;5 u has the character first,
// ESC [ 27;5;97 ~ has the modifier first, and both give Ctrl-A as {1, 0x1E}. The final byte
// decides the meaning of a number, since 13 before u is Enter but 13 before ~ is F3. Alt wins over
// Ctrl here too, as 97;7 shows.
TEST(KeyDecoder, ModifiedKeyReports) {
    expectKeys({
        // kitty / fixterms CSI-u
        {"\x1b[13;5u", {10, 28}},
        {"\x1b[13u", {13, 28}},
        {"\x1b[13;3u", ext(28)},
        {"\x1b[97;5u", {1, 0x1E}},
        {"\x1b[115;5u", {19, 0x1F}},
        {"\x1b[97;3u", ext(30)},
        {"\x1b[97;7u", ext(30)},
        {"\x1b[97;2u", {'A', 0x1E}},
        {"\x1b[97u", {'a', 0x1E}},
        {"\x1b[9;5u", ext(148)},
        {"\x1b[9;2u", ext(15)},
        {"\x1b[9;3u", ext(165)},
        {"\x1b[27u", {27, 1}},
        {"\x1b[127u", {8, 14}},
        {"\x1b[127;3u", ext(14)},
        {"\x1b[49;3u", ext(120)},
        {"\x1b[48;3u", ext(129)},
        {"\x1b[45;3u", ext(130)},
        {"\x1b[61;3u", ext(131)},
        {"\x1b[49;2:33u", {'!', 0x02}},
        {"\x1b[97;5:2u", {1, 0x1E}},
        {"\x1b[57419;5u", ext(141)},
        {"\x1b[57414u", {13, 28}},
        {"\x1b[233u", {0x82, 0}},
        // xterm modifyOtherKeys
        {"\x1b[27;5;13~", {10, 28}},
        {"\x1b[27;3;13~", ext(28)},
        {"\x1b[27;5;9~", ext(148)},
        {"\x1b[27;2;9~", ext(15)},
        {"\x1b[27;5;97~", {1, 0x1E}},
        {"\x1b[27;3;107~", ext(37)},
        {"\x1b[27;2;33~", {'!', 0x02}},
        {"\x1b[27;6;65~", {1, 0x1E}},
    });
}

// Alt drops the character and keeps the scan code, so q and Q give the same key; Alt with the
// space bar stays a plain space. Some literals are split after \x1b because a following a, 1 or 0
// would be read as another hex digit of the escape.
TEST(KeyDecoder, AltAsEscPrefix) {
    expectKeys({
        {"\x1b"
         "a",
         ext(scan::AltA)},
        {"\x1bq", ext(scan::AltQ)},
        {"\x1bQ", ext(scan::AltQ)},
        {"\x1bm", ext(scan::AltM)},
        {"\x1b"
         "1",
         ext(120)},
        {"\x1b"
         "0",
         ext(129)},
        {"\x1b-", ext(130)},
        {"\x1b=", ext(131)},
        {"\x1b\r", ext(28)},
        {"\x1b\x7F", ext(14)},
        {"\x1b\t", ext(165)},
        {"\x1b\x01", ext(30)},
        {"\x1bp", ext(scan::AltP)},
        {"\x1b ", {' ', 0x39}},
    });
    // Esc with the introducer of a control string is an Alt key only on its own.
    expectKeys({{"\x1b]", ext(0x1B)}, {"\x1bP", ext(scan::AltP)}, {"\x1b_", ext(130)}}, LATE);
}

// ESC_TIMEOUT_MS itself already counts as waited out: one millisecond less still asks for more. A
// lone Esc, ESC [ or ESC O then becomes a key, but ESC [ 1;5 has gone too far to be one and is
// dropped whole. When a new sequence interrupts an old one, the length stops before its Esc, so
// ESC [ 1; costs 4 bytes and the cursor key after it survives.
TEST(KeyDecoder, EscTimeoutAndAmbiguousPrefixes) {
    const Key esc{27, 1};
    expectResults({
        {"\x1b", NOW, Status::NeedMore, 0, {}},
        {"\x1b", LATE - 1, Status::NeedMore, 0, {}},
        {"\x1b", LATE, Status::Complete, 1, esc},
        {"\x1b\x1b", NOW, Status::NeedMore, 0, {}},
        {"\x1b\x1b", LATE, Status::Complete, 1, esc},  // two Esc keys, one at a time
        {"\x1b\x1bx", NOW, Status::Complete, 1, esc},
        {"\x1b\x1b[", LATE, Status::Complete, 1, esc},
        {"\x1b[", NOW, Status::NeedMore, 0, {}},
        {"\x1b[", LATE, Status::Complete, 2, ext(0x1A)},  // Alt-[
        {"\x1bO", NOW, Status::NeedMore, 0, {}},
        {"\x1bO", LATE, Status::Complete, 2, ext(scan::AltO)},
        {"\x1bOe", NOW, Status::Complete, 2, ext(scan::AltO)},  // Alt-O, then e
        {"\x1b[1;5", NOW, Status::NeedMore, 0, {}},
        {"\x1b[1;5", LATE, Status::NotMine, 5, {}},
        {"\x1b[1;\x1b[A", NOW, Status::NotMine, 4, {}},  // broken off by the next sequence
        {"\x1b[\r", NOW, Status::Complete, 2, ext(0x1A)},
        {"\x1b\xC3\xA9", NOW, Status::Complete, 1, esc},  // no Alt form: Esc, then the character
    });
}

// A read may split a sequence at any byte, so every proper prefix has to ask for more instead of
// settling early on a shorter key.
TEST(KeyDecoder, EveryPrefixOfASequenceWaitsForTheRest) {
    for (std::string_view seq :
         {"\x1b[A", "\x1bOP", "\x1b[1;5D", "\x1b[24;3~", "\x1b[27;5;13~", "\x1b[13;5u", "\x1b[[A",
          "\x1b\x1b[1;2A", "\x1b[200~", "\x1b[M !!", "\xE2\x94\x80", "\xC3\xA9",
          "\x1b]11;rgb:0000/0000/0000\x1b\\", "\x1bP1$r0m\x07"}) {
        for (std::size_t n = 1; n < seq.size(); ++n) {
            const KeyDecodeResult r = decodeKey(bytesOf(seq.substr(0, n)), NOW);
            EXPECT_EQ(r.status, Status::NeedMore) << printable(seq.substr(0, n)) << describe(r);
        }
        // Only status and length are compared, because several of these sequences are reports that
        // carry no key.
        const KeyDecodeResult whole = decodeKey(bytesOf(seq), NOW);
        EXPECT_TRUE(whole.status == Status::Complete && whole.length == seq.size())
            << printable(seq) << describe(whole);
    }
}

// The length must end exactly at the first key, as the caller continues from there. LF followed by
// CR is two keys here; joining line ends is left to the paste handling.
TEST(KeyDecoder, OnlyTheFirstKeyIsTaken) {
    expectResults({
        {"ab", NOW, Status::Complete, 1, Key{'a', 0x1E}},
        {"\n\r", NOW, Status::Complete, 1, Key{10, 28}},
        {"\x1b[Ax", NOW, Status::Complete, 3, ext(scan::Up)},
        {"\x1b[1;5A\x1b[B", NOW, Status::Complete, 6, ext(scan::CtrlUp)},
        {"\x1b"
         "ab",
         NOW, Status::Complete, 2, ext(scan::AltA)},
        {"\x1bOPq", NOW, Status::Complete, 3, ext(scan::F1)},
        {"\x1b[13;5u\r", NOW, Status::Complete, 7, Key{10, 28}},
        {"\x1b[[Bz", NOW, Status::Complete, 4, ext(scan::F2)},
    });
}

// A known report is Complete without a key, an unknown sequence is NotMine; either way the length
// covers all of it, so its digits and letters are not read as typing. The old mouse form carries
// three bytes after the M, which is why ESC [ M, a space and two ! use 6 bytes and the a stays. A
// release, event 3 in 97;5:3, gives no key, whereas the repeat 5:2 above does.
TEST(KeyDecoder, ReportsAndUnknownSequencesAreSkippedWhole) {
    expectResults({
        {"\x1b[I", NOW, Status::Complete, 3, {}},        // focus in
        {"\x1b[O", NOW, Status::Complete, 3, {}},        // focus out
        {"\x1b[24;80R", NOW, Status::Complete, 8, {}},   // cursor position
        {"\x1b[?62;22c", NOW, Status::Complete, 9, {}},  // device attributes
        {"\x1b[>41;371;0c", NOW, Status::Complete, 12, {}},
        {"\x1b[200~", NOW, Status::Complete, 6, {}},  // bracketed paste
        {"\x1b[201~x", NOW, Status::Complete, 6, {}},
        {"\x1b[?1u", NOW, Status::Complete, 5, {}},        // kitty flags
        {"\x1b[97;5:3u", NOW, Status::Complete, 9, {}},    // key release
        {"\x1b[<0;10;5M", NOW, Status::Complete, 10, {}},  // SGR mouse
        {"\x1b[M !!a", NOW, Status::Complete, 6, {}},      // X10 mouse
        {"\x1b[99~", NOW, Status::NotMine, 5, {}},
        {"\x1b[1;2;3;4q", NOW, Status::NotMine, 10, {}},
        {"\x1b[2 q", NOW, Status::NotMine, 5, {}},
        {"\x1b[5A", NOW, Status::NotMine, 4, {}},
        {"\x1b[49;5u", NOW, Status::Complete, 7, {}},  // Ctrl-1: no PC key
        {"\x1bO1;3X", NOW, Status::Complete, 6, ext(131)},
    });
}

// Terminal reports in control strings (OSC, DCS, APC, SOS, PM) end at ST or BEL and are skipped
// whole, however many digits and letters they carry; the key after one is read as itself.
TEST(KeyDecoder, ControlStringsAreSkippedWhole) {
    for (std::string_view report : {
             "\x1b]11;rgb:0000/0000/0000\x1b\\",  // background colour, ended by ST
             "\x1b]10;rgb:ffff/ffff/ffff\x07",    // foreground colour, ended by BEL
             "\x1bP1$r0m\x1b\\",                  // status string
             "\x1bP>|xterm(390)\x1b\\",           // version
             "\x1b_Gi=1;OK\x1b\\",                // application string
             "\x1bX12\x1b\\",                     // SOS
             "\x1b^3\x07",                        // PM
             "\x1b]\x1b\\",                       // empty
             "\x1b]2;\xC3\xA9t\xC3\xA9\x1b\\",    // any bytes
         }) {
        // The added 1 is a key of its own, so a string read too far shows up as a length greater
        // than the report's.
        const std::string bytes = std::string(report) + "1";
        const KeyDecodeResult r = decodeKey(bytesOf(bytes), NOW);
        EXPECT_TRUE(r.status == Status::Complete && !r.hasKey && r.length == report.size())
            << printable(bytes) << "-> " << describe(r);
    }
    expectResults({
        // An unfinished string waits past the Esc timeout for the rest of the report.
        {"\x1b]11;rgb:00", NOW, Status::NeedMore, 0, {}},
        {"\x1b]11;rgb:00", LATE, Status::NeedMore, 0, {}},
        {"\x1b]11;rgb:00\x1b", LATE, Status::NeedMore, 0, {}},
        {"\x1bP1", LATE, Status::NeedMore, 0, {}},
        {"\x1b]11;rgb:00", GIVE_UP_MS, Status::NotMine, 11, {}},  // then it is dropped
        // Broken off by another sequence: the string is dropped, the sequence stays.
        {"\x1b]11;rgb\x1b[A", NOW, Status::NotMine, 8, {}},
        // Control sequences with intermediate bytes (mode reports, cursor style) are not keys.
        {"\x1b[4;2$y", NOW, Status::NotMine, 7, {}},
        {"\x1b[?2026;2$y", NOW, Status::Complete, 11, {}},
        {"\x1b[1 q", NOW, Status::NotMine, 5, {}},
    });
    // A string without an end is dropped in pieces of the bound.
    const std::string endless = "\x1b]" + std::string(CONTROL_STRING_LIMIT, '1');
    const KeyDecodeResult r = decodeKey(bytesOf(endless), NOW);
    EXPECT_TRUE(r.status == Status::NotMine && r.length == CONTROL_STRING_LIMIT) << describe(r);
}

// A character gets its code page value and scan code 0: C3 A9 becomes {0x82, 0}. Malformed input
// gives up a single byte at a time, so a good character behind a broken lead byte is not lost. A
// lead byte alone waits for the rest only until the Esc timeout.
TEST(KeyDecoder, Utf8Characters) {
    expectResults({
        {"\xC3\xA9", NOW, Status::Complete, 2, Key{0x82, 0}},      // é
        {"\xE2\x94\x80", NOW, Status::Complete, 3, Key{0xC4, 0}},  // ─
        {"\xC2\xBD", NOW, Status::Complete, 2, Key{0xAB, 0}},      // ½
        {"\xC2\xA0", NOW, Status::Complete, 2, Key{0xFF, 0}},      // no-break space
        // Not in the code page: a key that the key reader refuses with the error beep.
        {"\xE2\x82\xAC", NOW, Status::Complete, 3, UNTYPEABLE_CHARACTER},  // €
        {"\xF0\x9F\x98\x80x", NOW, Status::Complete, 4, UNTYPEABLE_CHARACTER},
        {"\xC3", NOW, Status::NeedMore, 0, {}},
        {"\xC3", LATE, Status::NotMine, 1, {}},
        {"\xC3x", NOW, Status::NotMine, 1, {}},         // broken: the x stays
        {"\xC0\xA9", NOW, Status::NotMine, 1, {}},      // overlong
        {"\xED\xA0\x80", NOW, Status::NotMine, 1, {}},  // surrogate
        {"\xA9", NOW, Status::NotMine, 1, {}},
    });
}

// The keys queued for a stream of bytes, decoded one result at a time through a PasteFilter;
// `flushAfter` keys in, the keyboard is emptied (a message stops the paste).
std::vector<Key> queuedKeys(std::string_view bytes, int flushAfter = -1) {
    PasteFilter filter;
    std::vector<Key> keys;
    std::size_t at = 0;
    // Each result goes through the filter, including those without a key, since the paste markers
    // are such results and the filter needs them to know where a paste begins and ends.
    while (at < bytes.size()) {
        const KeyDecodeResult r = decodeKey(bytesOf(bytes.substr(at)), NOW);
        if (const std::optional<Key> key = filter.take(r)) keys.push_back(*key);
        // A size never equals -1, so the default means no emptying, and setting it back to -1
        // makes the emptying happen once. The keys returned are then only those that came after
        // it.
        if (static_cast<int>(keys.size()) == flushAfter) {
            keys.clear();
            filter.flushed();
            flushAfter = -1;
        }
        // NeedMore has length 0; stepping at least one byte keeps an unfinished tail from looping
        // forever.
        at += std::max<std::size_t>(r.length, 1);
    }
    return keys;
}

TEST(KeyDecoder, PastedLineBreaksAndAPasteStoppedHalfway) {
    const Key a{'a', 30}, b{'b', 48}, c{'c', 46}, enter{13, 28}, br = PASTED_LINE_BREAK;
    struct Case {
        const char* name;
        std::string_view bytes;
        int flushAfter;
        std::vector<Key> keys;
    };
    // In the mid-paste case a and the first break make two keys, which triggers the emptying; b,
    // its break and c are then dropped up to the end marker, and only the typed a remains. In the
    // last case the emptying comes before the paste starts, so the pasted b is kept.
    const Case cases[] = {
        {"typed Enter stays Enter", "a\r", -1, {a, enter}},
        {"CR, LF and CR LF each break a pasted line once",
         "\x1b[200~a\rb\nc\r\n\x1b[201~",
         -1,
         {a, br, b, br, c, br}},
        {"after the paste Enter is Enter again", "\x1b[200~a\r\x1b[201~\r", -1, {a, br, enter}},
        {"emptied mid-paste: the rest of it is dropped, typing after it kept",
         "\x1b[200~a\rb\rc\x1b[201~a",
         2,
         {a}},
        {"emptied outside a paste drops nothing later", "a\x1b[200~b\x1b[201~", 1, {b}},
    };
    for (const Case& t : cases) EXPECT_EQ(queuedKeys(t.bytes, t.flushAfter), t.keys) << t.name;
}

// Whatever arrives, a decision either waits (only before the give-up time) or takes at least
// one byte and no more than arrived, so the reader can never stall or overrun.
TEST(KeyDecoder, EveryInputMakesProgress) {
    // Each prefix puts the decoder in a different state, such as after ESC [, inside a parameter
    // list or inside a control string. The two bytes that follow then take all 65536 values, at
    // each of the three waiting times.
    const std::vector<std::string> prefixes = {"",        "\x1b",     "\x1b[",    "\x1bO",
                                               "\x1b[1;", "\x1b\x1b", "\x1b]11;", "\x1bP"};
    for (const std::string& prefix : prefixes) {
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                std::string s = prefix;
                s += static_cast<char>(a);
                s += static_cast<char>(b);
                for (int waited : {NOW, LATE, GIVE_UP_MS}) {
                    const KeyDecodeResult r = decodeKey(bytesOf(s), waited);
                    // Waiting must use up nothing and is not allowed once GIVE_UP_MS is reached;
                    // any other status must take from 1 byte up to the whole input.
                    const bool ok = r.status == Status::NeedMore
                                        ? waited < GIVE_UP_MS && r.length == 0
                                        : r.length >= 1 && r.length <= s.size();
                    if (!ok) {
                        ADD_FAILURE()
                            << printable(s) << "(waited " << waited << ") -> " << describe(r);
                        // Stops at the first failure, as one broken rule could otherwise be
                        // reported many thousands of times.
                        return;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace svnx
