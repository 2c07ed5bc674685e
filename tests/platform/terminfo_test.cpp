/*
 * Builds small compiled terminal entries in memory and checks what parseTerminfo reads from them,
 * whole, cut short or altered. Other tests cover the two steps around the parser:
 * terminfoCandidates lists the paths where an entry may lie, and fillParameters turns a capability
 * and its numbers into the characters to send. One test joins the search and the parser on the
 * entry installed on the machine, and is skipped where there is none.
 */
#include "platform/terminal/terminfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace svnx {
namespace {

// A compiled entry made as term(5) lays it out: the header, names, flags, numbers (16 or 32
// bits), string offsets and table, then an extended part with string capabilities by name.
struct Compiled {
    // Changes the magic number and the width of the numbers section; counts and offsets stay at 16
    // bits.
    bool wideNumbers = false;
    // In this list and the next two, the position is what identifies a capability, so absent ones
    // must still hold their place.
    std::vector<bool> flags;
    std::vector<int> numbers;
    std::vector<const char*> strings;  // nullptr: absent
    // Name first, then value; these are found by name, so their position carries no meaning.
    std::vector<std::pair<const char*, const char*>> extended;

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        // Low byte first. An offset or number of -1 comes out as FF FF, the mark for an absent
        // capability.
        auto put16 = [&out](int v) {
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        };
        // The low half goes first: 16777216 is 0x01000000 and is written 00 00 00 01.
        auto putNumber = [&](int v) {
            put16(v);
            if (wideNumbers) put16(v >> 16);
        };
        // Numbers and the extended part must start at an even position, so a zero is added after
        // an odd count of bytes.
        auto evenUp = [&out] {
            if (out.size() % 2 != 0) out.push_back(0);
        };
        // The table is built before anything is written because the header has to state its size.
        std::string table;
        std::vector<int> offsets;
        for (const char* s : strings) {
            // The offset is taken before the string is added. In smallEntry the clear string
            // starts at 0 and fills 8 bytes with its zero, so the cursor string starts at 8.
            offsets.push_back(s ? static_cast<int>(table.size()) : -1);
            if (s) table += std::string(s) + '\0';
        }
        const std::string names = "test|a terminal made by the test";
        put16(wideNumbers ? 01036 : 0432);
        // The size includes the closing zero: 32 characters give 33.
        put16(static_cast<int>(names.size() + 1));
        put16(static_cast<int>(flags.size()));
        put16(static_cast<int>(numbers.size()));
        put16(static_cast<int>(strings.size()));
        put16(static_cast<int>(table.size()));
        out.insert(out.end(), names.begin(), names.end());
        out.push_back(0);
        for (bool f : flags) out.push_back(f ? 1 : 0);
        evenUp();
        for (int n : numbers) putNumber(n);
        for (int o : offsets) put16(o);
        out.insert(out.end(), table.begin(), table.end());
        if (extended.empty()) return out;
        // With smallEntry in 16-bit form the string table ends at byte 125, so one zero brings the
        // extended header to 126.
        evenUp();
        std::string values, extendedNames;
        std::vector<int> valueOffsets, nameOffsets;
        for (const auto& [name, value] : extended) {
            valueOffsets.push_back(static_cast<int>(values.size()));
            values += std::string(value) + '\0';
            // Name offsets count from the first name, not from the first value. For smallEntry the
            // values start at 0 and 6 and the names at 0 and 3.
            nameOffsets.push_back(static_cast<int>(extendedNames.size()));
            extendedNames += std::string(name) + '\0';
        }
        const int count = static_cast<int>(extended.size());
        put16(0);  // flags
        put16(0);  // numbers
        put16(count);
        // Each capability has two offsets, one for its value and one for its name, so two
        // capabilities give 4.
        put16(2 * count);
        put16(static_cast<int>(values.size() + extendedNames.size()));
        for (int o : valueOffsets) put16(o);
        for (int o : nameOffsets) put16(o);
        // Values must come before names: a reader finds the start of the names from the end of the
        // values.
        out.insert(out.end(), values.begin(), values.end());
        out.insert(out.end(), extendedNames.begin(), extendedNames.end());
        return out;
    }
};

Compiled smallEntry(bool wide) {
    Compiled c;
    c.wideNumbers = wide;
    // Only indexes 1 and 4 are set. The list stops at index 4, so asking for a later flag tests
    // reading beyond the section.
    c.flags = {false, true, false, false, true};  // am, xenl
    c.numbers = std::vector<int>(14, -1);
    // The larger value does not fit in 16 bits, so it comes back right only if both halves are
    // read.
    c.numbers[13] = wide ? 16777216 : 256;  // colors
    // Index 10 is the last one present; a capability with a higher index must read as empty, not
    // run into the table.
    c.strings = std::vector<const char*>(11, nullptr);
    c.strings[5] = "\x1b[H\x1b[2J";
    c.strings[10] = "\x1b[%i%p1%d;%p2%dH";
    c.extended = {{"Se", "\x1b[2 q"}, {"Ss", "\x1b[%p1%d q"}};
    return c;
}

TEST(Terminfo, ReadsBothNumberSizesAndTheExtendedStrings) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "32-bit numbers" : "16-bit numbers");
        const auto entry = parseTerminfo(smallEntry(wide).bytes());
        ASSERT_TRUE(entry.has_value());
        EXPECT_TRUE(entry->flag(TerminfoFlag::AutoRightMargin));
        EXPECT_TRUE(entry->flag(TerminfoFlag::EatNewlineGlitch));
        EXPECT_FALSE(entry->flag(TerminfoFlag::BackColourErase));  // beyond the flags given
        EXPECT_EQ(entry->number(TerminfoNumber::MaxColours), wide ? 16777216 : 256);
        EXPECT_EQ(entry->text(TerminfoString::CursorAddress), "\x1b[%i%p1%d;%p2%dH");
        EXPECT_EQ(entry->text(TerminfoString::ClearScreen), "\x1b[H\x1b[2J");
        EXPECT_EQ(entry->text(TerminfoString::CarriageReturn), "");  // absent
        EXPECT_EQ(entry->text(TerminfoString::SetForeground), "");   // beyond the table
        EXPECT_EQ(entry->extended("Ss"), "\x1b[%p1%d q");
        EXPECT_EQ(entry->extended("Se"), "\x1b[2 q");
        EXPECT_EQ(entry->extended("Smulx"), "");
    }
}

// Bytes that are not a whole entry are refused or read as far as they hold, never beyond.
TEST(Terminfo, BrokenEntriesAreRefusedWithoutReadingPastThem) {
    const std::vector<std::uint8_t> whole = smallEntry(false).bytes();
    // The longest cut drops just the zero that ends the name "Ss". The standard part may still be
    // readable then, but that name must not be found.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        // An own copy of exactly this length, so that a read past its end leaves the buffer
        // instead of quietly finding the rest of the entry.
        const std::vector<std::uint8_t> part(whole.begin(),
                                             whole.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto entry = parseTerminfo(part);  // must not read outside `part`
        if (entry) {
            EXPECT_EQ(entry->extended("Ss"), "") << "cut at " << cut;
        }
    }
    std::vector<std::uint8_t> wrongMagic = whole;
    // The first byte was 0x1A, the low half of 0432; 0x1B fits neither of the two known magic
    // numbers.
    wrongMagic[0] = 0x1B;
    EXPECT_FALSE(parseTerminfo(wrongMagic).has_value());
    std::vector<std::uint8_t> badOffset = whole;
    // Byte 8 is the low half of the string count. 64 offsets need 128 bytes from position 78, up
    // to 206, but the entry has only 166.
    badOffset[8] = 0x40;  // more string offsets than the file holds
    EXPECT_FALSE(parseTerminfo(badOffset).has_value());
}

// The system's own entries, read as the curses library reads them.
TEST(Terminfo, ReadsTheInstalledXtermEntry) {
    const std::vector<std::string> files = terminfoCandidates("xterm-256color", TerminfoPlaces{});
    std::vector<std::uint8_t> bytes;
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        // A path that does not open is passed over; the first that does wins, so the order of the
        // candidates matters.
        if (!in) continue;
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        break;
    }
    if (bytes.empty()) GTEST_SKIP() << "no xterm-256color entry installed";
    const auto entry = parseTerminfo(bytes);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->text(TerminfoString::CursorAddress), "\x1b[%i%p1%d;%p2%dH");
    EXPECT_EQ(entry->number(TerminfoNumber::MaxColours), 256);
    EXPECT_TRUE(entry->flag(TerminfoFlag::BackColourErase));
    EXPECT_EQ(entry->extended("Ss"), "\x1b[%p1%d q");
}

TEST(Terminfo, LooksInTheSameFoldersAsTheCursesLibrary) {
    const struct {
        const char* what;
        // The three values are TERMINFO, the home folder and TERMINFO_DIRS, in that order.
        TerminfoPlaces places;
        std::vector<std::string> firstFolders;  // before the system folders at the end
    } cases[] = {
        {"nothing set", {}, {}},
        {"home", {std::nullopt, "/home/t", std::nullopt}, {"/home/t/.terminfo"}},
        {"TERMINFO first", {"/opt/ti", "/home/t", std::nullopt}, {"/opt/ti", "/home/t/.terminfo"}},
        {"TERMINFO_DIRS, the empty one standing for the system folders",
         {std::nullopt, std::nullopt, "/a::/b"},
         {"/a", "/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo", "/b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& folder : c.firstFolders) {
            // Each folder is tried under the first letter of the name and then under that letter's
            // code in hexadecimal, 78 for x, since systems use either layout.
            expected.push_back(folder + "/x/xterm");
            expected.push_back(folder + "/78/xterm");
        }
        // These come last in every case, even where an empty part of TERMINFO_DIRS has already put
        // them in the middle; repeats are not removed.
        for (const char* folder : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
            expected.push_back(std::string(folder) + "/x/xterm");
            expected.push_back(std::string(folder) + "/78/xterm");
        }
        EXPECT_EQ(terminfoCandidates("xterm", c.places), expected) << c.what;
    }
    // The name becomes part of a path, so an empty one, one with a slash or one starting with a
    // dot gives no candidates, though all three places are set.
    for (const char* name : {"", "../../etc/passwd", "x/../../y", ".hidden"})
        EXPECT_TRUE(terminfoCandidates(name, {"/opt/ti", "/home/t", "/a"}).empty()) << name;
}

// term(5)'s parameter language, with the capabilities of real entries among the cases.
TEST(Terminfo, FillsParametersAsTparmDoes) {
    // Parameters go through a stack. %i adds 1 to both, so 49 and 79 print as 50 and 80. With
    // %+%c, 2 + 32 = 34 is a double quote and 5 + 32 = 37 a percent sign. Letters after %P and %g
    // store and fetch: Z holds 2 and a holds 1, and the inverse of 0 is -1, which gives "21-1".
    // Division by zero yields 0.
    const struct {
        const char* control;
        // A string that uses one parameter still gets a second, given here as 0.
        int p1, p2;
        const char* filled;
    } cases[] = {
        {"\x1b[%i%p1%d;%p2%dH", 0, 0, "\x1b[1;1H"},
        {"\x1b[%i%p1%d;%p2%dH", 49, 79, "\x1b[50;80H"},
        // xterm-256color setaf: 3N below 8, 9(N-8) below 16, else 38;5;N
        {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 3, 0, "\x1b[33m"},
        {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 11, 0, "\x1b[93m"},
        {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 200, 0,
         "\x1b[38;5;200m"},
        // vt52-style addressing by characters
        {"\x1bY%p1%' '%+%c%p2%' '%+%c", 2, 5, "\x1bY\"%"},
        {"%p1%02d:%p2%3d|%p1%x|%p1%X|%p1%o|%p2%:-3d|", 10, 7, "10:  7|a|A|12|7  |"},
        {"%p1%{3}%*%{2}%/%d %p1%{4}%m%d %p1%{6}%&%d %p1%{1}%|%d %p1%{3}%^%d", 5, 0, "7 1 4 5 6"},
        {"%?%p1%p2%=%tsame%eother%;,%?%p1%!%tzero%;", 4, 4, "same,"},
        {"%?%p1%{1}%>%p2%{1}%>%A%tboth%e%p1%{1}%>%p2%{1}%>%O%tone%enone%;", 5, 0, "one"},
        {"%p1%Pa%p2%PZ%gZ%d%ga%d%{0}%~%d", 1, 2, "21-1"},
        {"%?%p1%t%?%p2%tAB%eA%;%eN%;", 1, 0, "A"},
        {"100%%", 0, 0, "100%"},
        {"%p1%{2147483647}%+%d", 1, 0, "-2147483648"},  // wraps, never undefined
        {"%p1%{0}%/%d", 1, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillParameters(c.control, c.p1, c.p2), c.filled) << c.control;
}

}  // namespace
}  // namespace svnx
