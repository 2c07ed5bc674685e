/*
 * Checks the exact bytes sent to a terminal to change its screen from one known state to the next.
 * The controls come from the terminal's terminfo entry; appendRuns writes the text with its moves
 * and colours, and appendCursor then places and shapes the cursor. Both add to an output string
 * and update a TerminalState, which records what the terminal shows now. That record lets a frame
 * leave out whatever is already right, so the state must be carried from one call to the next in
 * the order the bytes are sent.
 */
#include "platform/terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace svnx {
namespace {

// Shows control bytes readably in a failure message: ESC as \e, other controls as \xNN.
std::string visible(const std::string& bytes) {
    std::string out;
    // The type must be unsigned: where char is signed, the bytes of a UTF-8 character would be
    // negative, count as less than 0x20 and be shown as controls.
    for (unsigned char c : bytes) {
        if (c == 0x1B) {
            out += "\\e";
        } else if (c < 0x20) {
            // Holds a backslash, an x, two hex digits and the closing zero, which is 5 of the 8
            // bytes.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Needs the terminfo entry of the terminal on the machine that runs the tests. If it cannot be
// read, the failure shows the reason and default controls are returned, so the caller goes on
// without touching an empty optional.
TerminalControls controlsOf(const char* term) {
    std::string error;
    const std::optional<TerminalControls> controls = readTerminalControls(term, error);
    EXPECT_TRUE(controls.has_value()) << term << ": " << error;
    return controls.value_or(TerminalControls{});
}

// Columns come first here and rows second, while shows and ScreenRun take the row first.
constexpr TerminalSize FULL{80, 50};
// A style is foreground, background, then the flags for bold, blink and reverse. The numbers
// follow the terminal's colour order: on 16 colours foreground 3 is sent as 33, background 4 as 44
// and foreground 15 as 97, which is 90 + 15 - 8.
constexpr TextStyle GREY_ON_BLACK{7, 0};
constexpr TextStyle WHITE_ON_BLUE{15, 4};            // bright white: 16 colours
constexpr TextStyle BOLD_WHITE_ON_BLUE{7, 4, true};  // bright white: 8 colours
constexpr TextStyle BROWN_ON_BLUE{3, 4};
constexpr CursorLook HIDDEN{};

// A terminal with the cursor at a row and column, in a style, with a cursor look.
TerminalState shows(int row, int col, std::optional<TextStyle> style, CursorLook cursor) {
    // Rows and columns count from 1, as in the sequences sent. A style of nullopt means that the
    // colours are not known, so the next text cannot rely on them.
    TerminalState state;
    state.row = row;
    state.col = col;
    state.style = style;
    state.cursor = cursor;
    return state;
}

// The expected bytes are the terminals' terminfo capabilities with their parameters filled
// in by hand:
//   xterm-256color  cup \e[%i%p1%d;%p2%dH  hpa \e[%i%p1%dG  cuf \e[%p1%dC  sgr0 \e(B\e[m
//                   setaf 0-7 \e[3Nm, 8-15 \e[9(N-8)m  setab 0-7 \e[4Nm  rev \e[7m
//                   cvvis \e[?12;25h  cnorm \e[?12l\e[?25h  civis \e[?25l  Ss \e[%p1%d q
//   linux           cup, hpa, cuf as xterm  sgr0 \e[m\x0F  setaf \e[3%p1%dm  setab \e[4%p1%dm
//                   bold \e[1m  cvvis \e[?25h\e[?8c  civis \e[?25l\e[?1c  no Ss
// A frame joins the SGR parts into one sequence.
TEST(FrameWriter, WritesTheFewestBytesForACase) {
    struct Case {
        const char* name;
        const char* term;
        ColourMode mode;
        TerminalState before;
        std::vector<ScreenRun> runs;
        CursorLook cursor;
        std::string expected;
        TerminalSize size = FULL;
    };
    const CursorLook underline{true, 33, 21, CursorShape::Underline};
    // The cursor look already asks for column 21 while the terminal stands at 20. Typing one
    // character moves it to 21 by itself, so the frame that follows needs no move.
    const TerminalState fieldState = shows(33, 20, WHITE_ON_BLUE, underline);
    // Moves are chosen by length. From column 11 to 20, \e[9C takes 4 bytes and \e[20G takes 5, so
    // the relative move wins. After "xy" at column 3 the cursor is at 5, and \e[35C and \e[40G
    // both take 5 bytes; there the column address is expected. Text that reaches column 80 leaves
    // the position unknown, since terminals differ on where the cursor then stands, and a full
    // address must follow.
    const Case cases[] = {
        {"one cell elsewhere: address, both colours in one SGR",
         "xterm-256color",
         ColourMode::Colours16,
         shows(1, 1, GREY_ON_BLACK, HIDDEN),
         {{5, 10, WHITE_ON_BLUE, L"A"}},
         HIDDEN,
         "\x1b[5;10H\x1b[97;44mA"},
        {"a run further along the row: the short move, no colour sent again",
         "xterm-256color",
         ColourMode::Colours16,
         shows(5, 11, WHITE_ON_BLUE, HIDDEN),
         {{5, 20, WHITE_ON_BLUE, L"ab\u2550"}},
         HIDDEN,
         "\x1b[9Cab\xE2\x95\x90"},
        {"two runs of one row: the second moves by column",
         "linux",
         ColourMode::Colours8,
         shows(1, 1, GREY_ON_BLACK, HIDDEN),
         {{7, 3, BROWN_ON_BLUE, L"xy"}, {7, 40, BROWN_ON_BLUE, L"z"}},
         HIDDEN,
         "\x1b[7;3H\x1b[33;44mxy\x1b[40Gz"},
        {"only the colour that changed",
         "linux",
         ColourMode::Colours8,
         shows(7, 3, BROWN_ON_BLUE, HIDDEN),
         {{7, 3, TextStyle{2, 4}, L"q"}},
         HIDDEN,
         "\x1b[32mq"},
        {"bright to normal on 8 colours: a reset joined with the colours",
         "linux",
         ColourMode::Colours8,
         shows(2, 2, BOLD_WHITE_ON_BLUE, HIDDEN),
         {{2, 2, BROWN_ON_BLUE, L"m"}},
         HIDDEN,
         "\x1b[0;33;44m\x0Fm"},
        {"normal to bright on 8 colours: bold added",
         "linux",
         ColourMode::Colours8,
         shows(2, 2, TextStyle{7, 4}, HIDDEN),
         {{2, 2, BOLD_WHITE_ON_BLUE, L"m"}},
         HIDDEN,
         "\x1b[1mm"},
        {"typed character where the cursor stands: the character alone",
         "xterm-256color",
         ColourMode::Colours16,
         fieldState,
         {{33, 20, WHITE_ON_BLUE, L"x"}},
         CursorLook{true, 33, 21, CursorShape::Underline},
         "x"},
        {"typed character where the cursor stands, 8 colours",
         "linux",
         ColourMode::Colours8,
         shows(33, 20, BOLD_WHITE_ON_BLUE, underline),
         {{33, 20, BOLD_WHITE_ON_BLUE, L"x"}},
         CursorLook{true, 33, 21, CursorShape::Underline},
         "x"},
        {"cursor shown as a block after being hidden",
         "xterm-256color",
         ColourMode::Colours16,
         shows(1, 1, GREY_ON_BLACK, HIDDEN),
         {},
         CursorLook{true, 10, 5, CursorShape::Block},
         "\x1b[10;5H\x1b[?12;25h\x1b[1 q"},
        {"cursor shown as a block, no cursor styles",
         "linux",
         ColourMode::Colours8,
         shows(1, 1, GREY_ON_BLACK, HIDDEN),
         {},
         CursorLook{true, 10, 5, CursorShape::Block},
         "\x1b[10;5H\x1b[?25h\x1b[?8c"},
        {"cursor hidden: no move",
         "linux",
         ColourMode::Colours8,
         fieldState,
         {},
         HIDDEN,
         "\x1b[?25l\x1b[?1c"},
        {"unknown colours in monochrome: reset and reverse",
         "xterm-256color",
         ColourMode::Monochrome,
         shows(3, 1, std::nullopt, HIDDEN),
         {{3, 1, TextStyle{7, 0, false, false, true}, L"hi"}},
         HIDDEN,
         "\x1b(B\x1b[0;7mhi"},
        {"the last column leaves the cursor's place unknown",
         "xterm-256color",
         ColourMode::Colours16,
         shows(4, 79, GREY_ON_BLACK, HIDDEN),
         {{4, 79, GREY_ON_BLACK, L"ab"}, {4, 3, GREY_ON_BLACK, L"c"}},
         HIDDEN,
         "ab\x1b[4;3Hc"},
        {"cells beyond a smaller terminal are left out",
         "xterm-256color",
         ColourMode::Colours16,
         shows(1, 1, GREY_ON_BLACK, HIDDEN),
         {{1, 1, GREY_ON_BLACK, std::wstring(80, L'-')}, {50, 1, GREY_ON_BLACK, L"x"}},
         HIDDEN,
         std::string(60, '-'),
         TerminalSize{60, 40}},
    };
    for (const Case& c : cases) {
        const TerminalControls controls = controlsOf(c.term);
        // A copy, because both calls below change the state. The runs must come first: where their
        // text leaves the cursor decides whether appendCursor has to move it.
        TerminalState state = c.before;
        std::string out;
        appendRuns(out, controls, c.mode, c.runs, c.size, state);
        appendCursor(out, controls, c.cursor, state);
        // Both sides go through visible, so a failure prints readable sequences and does not act
        // on the terminal running the test.
        EXPECT_EQ(visible(out), visible(c.expected)) << c.term << ": " << c.name;
    }
}

// One state passes through all the frames. If either function failed to record what it sent, a
// later frame would repeat colours or moves and come out longer than expected.
TEST(FrameWriter, TheNextFrameBuildsOnWhatTheLastOneLeft) {
    const TerminalControls controls = controlsOf("xterm-256color");
    TerminalState state = shows(1, 1, GREY_ON_BLACK, HIDDEN);
    const CursorLook field{true, 33, 20, CursorShape::Underline};
    std::string first;
    // The text has 6 characters and starts at column 14, so it ends with the cursor at 20, exactly
    // where the field wants it. The frame therefore sets the look of the cursor but sends no
    // second move.
    appendRuns(first, controls, ColourMode::Colours16,
               std::vector{ScreenRun{33, 14, WHITE_ON_BLUE, L"NAME: "}}, FULL, state);
    appendCursor(first, controls, field, state);
    EXPECT_EQ(visible(first), visible("\x1b[33;14H\x1b[97;44mNAME: \x1b[?12l\x1b[?25h\x1b[3 q"));
    // Typing: each character where the cursor already stands, in the colours already set.
    for (const wchar_t* typed : {L"L", L"i", L"z"}) {
        // The column comes from the state and not from a count kept here, so it also tests the
        // tracking: 20, 21 and 22 for the three letters.
        const int col = *state.col;
        std::string out;
        appendRuns(out, controls, ColourMode::Colours16,
                   std::vector{ScreenRun{33, col, WHITE_ON_BLUE, typed}}, FULL, state);
        appendCursor(out, controls, CursorLook{true, 33, col + 1, CursorShape::Underline}, state);
        EXPECT_EQ(out.size(), 1u) << visible(out);
    }
    // Nothing changed: nothing written.
    std::string none;
    // After three letters the cursor stands at column 23, the place asked for below, and its look
    // is unchanged.
    appendRuns(none, controls, ColourMode::Colours16, {}, FULL, state);
    appendCursor(none, controls, CursorLook{true, 33, 23, CursorShape::Underline}, state);
    EXPECT_EQ(none, "");
}

// Motions filled without the terminfo interpreter: text, %i, %p1%d, %p2%d and %% only; any
// other form is left to terminfo.
TEST(FrameWriter, MotionsOfTheSimpleFormAreFilledWithoutTerminfo) {
    // Parameters count from 0 when the source has %i, which adds 1 to both: 4 and 6 become row 5
    // and column 7. Without %i they are used as they are, so 12 gives \e[12C. An empty source is
    // not ready either.
    const struct {
        const char* source;
        int p1, p2;
        std::optional<std::string> filled;  // nothing: not ready
    } cases[] = {
        {"\x1b[%i%p1%d;%p2%dH", 4, 6, "\x1b[5;7H"},
        {"\x1b[%i%p1%d;%p2%dH", 49, 79, "\x1b[50;80H"},
        {"\x1b[%p1%dC", 12, 0, "\x1b[12C"},
        {"%p2%d,%p1%d%%", 3, 10, "10,3%"},
        {"\x1b[%p1%dx%i%p2%d", 1, 2, std::nullopt},  // %i after a parameter
        {"\x1b=%p1%' '%+%c%p2%' '%+%c", 1, 2, std::nullopt},
        {"\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%d%;m", 1, 0, std::nullopt},
        {"", 1, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(visible(c.source));
        const ParameterisedControl control(c.source);
        ASSERT_EQ(control.ready(), c.filled.has_value());
        // A control that is not ready has no bytes to compare, so append and length are not called
        // on it.
        if (!c.filled) continue;
        // The string starts with a character to show that append adds to it and does not overwrite
        // it.
        std::string out = "x";
        control.append(out, c.p1, c.p2);
        EXPECT_EQ(visible(out), visible("x" + *c.filled));
        // The length leaves out what was in the string before: for \e[12C it is 5.
        EXPECT_EQ(control.length(c.p1, c.p2), c.filled->size());
    }
}

// A change of style is worked out once and then remembered: going through the same styles
// again, from whatever the terminal shows, sends what a terminal seen for the first time gets.
TEST(FrameWriter, ARememberedChangeOfStyleIsTheOneWorkedOut) {
    const TextStyle REVERSE_BLINK{7, 0, false, true, true};
    // The order goes back to earlier styles from different ones, such as reverse from bold white
    // and from grey. Round 1 starts from the last style of round 0 and then repeats the same
    // changes.
    const TextStyle styles[] = {GREY_ON_BLACK, WHITE_ON_BLUE, BOLD_WHITE_ON_BLUE, REVERSE_BLINK,
                                BROWN_ON_BLUE, GREY_ON_BLACK, REVERSE_BLINK,      WHITE_ON_BLUE};
    for (const char* term : {"xterm-256color", "linux"}) {
        const TerminalControls controls = controlsOf(term);
        for (ColourMode mode :
             {ColourMode::Colours16, ColourMode::Colours8, ColourMode::Monochrome}) {
            // Starts anew for each terminal and mode, because the bytes for a change of style
            // depend on both.
            TerminalState remembering;
            for (int round = 0; round < 2; ++round) {
                for (std::size_t i = 0; i < std::size(styles); ++i) {
                    TerminalState fresh;
                    // Takes over the style alone, and does so before the calls below change it.
                    // Both states then make the same change, but fresh has made none before.
                    fresh.style = remembering.style;
                    std::string once, again;
                    appendStyle(once, controls, mode, styles[i], fresh);
                    appendStyle(again, controls, mode, styles[i], remembering);
                    ASSERT_EQ(visible(again), visible(once))
                        << term << ", mode " << static_cast<int>(mode) << ", round " << round
                        << ", style " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace svnx
