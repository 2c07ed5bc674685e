/*
 * Drives the letter grade format screen with key presses and checks the text, colours and cursor
 * it shows and the setup record it leaves behind. FormatScreen starts the screen in a program
 * runner; the tests then type entries and read the virtual display or the live setup. An entry
 * runs from the question to the passing percentage, then through symbol and lower boundary for
 * each grade, and returns to the question. The order of keys matters, since the same key means
 * different things at each step.
 */
#include "marks/change_letter_grade_format_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "logic/text/text_helpers.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

// In a text attribute byte the high digit is the background and the low digit the foreground, so
// all of these share the 1 of blue.
constexpr std::uint8_t WHITE_ON_BLUE = 0x17, BRIGHT_WHITE_ON_BLUE = 0x1F, LIGHT_CYAN_ON_BLUE = 0x1B,
                       LIGHT_RED_ON_BLUE = 0x1C, YELLOW_ON_BLUE = 0x1E;

// The answer "yes [NO]" is left out, so that the 58 characters can also be used alone as the sign
// that the screen is back at its opening step.
constexpr std::string_view QUESTION = "or two symbols.  Do you wish to change the current format?";
constexpr std::string_view PASS_PROMPT = "Enter a whole number from 0 - 100 and press Enter:";
constexpr std::string_view GRADES_HINT =
    "Enter a zero at the last interval to indicate you have finished.";
constexpr std::string_view SYMBOL_PROMPT = "   Enter 1 or 2 symbols and press Enter: ";
constexpr std::string_view LOWER_PROMPT = " Enter a lower boundary and press Enter:";

// A grade as the screen lists it from column 47.
std::string listed(const LetterGrade& g) {
    // The parts add up to 14 columns, the width expectListed reads: A with 80 and 100 gives "A
    // 80 - 100".
    return padRight(g.symbol, 4) + padLeft(std::to_string(g.lower), 4) + " -" +
           padLeft(std::to_string(g.upper), 4);
}

std::vector<LetterGrade> tableOf(const SetupRecord& setup) {
    std::vector<LetterGrade> grades;
    // Grades are stored from index 1, and letterGradeCount says how many are in use; later slots
    // are not compared.
    for (int g = 1; g <= setup.letterGradeCount; ++g) grades.push_back(setup.letterGrades[g]);
    return grades;
}

// Grades run from the highest down without gaps: each upper boundary is one less than the lower
// boundary before it, from 100 at the top to 0 at the bottom.
const std::vector<LetterGrade> DEFAULT_TABLE = {
    {"A", 80, 100}, {"B", 65, 79}, {"C", 50, 64}, {"F", 0, 49}};

// The screen running on the virtual PC over a blue screen, with the default setup.
struct FormatScreen {
    FormatScreen() {
        // The program consists of this one screen, so it ends when changeLetterGradeFormat
        // returns. That is what ended() reports after the question is answered with no.
        run.start([](ProgramContext& ctx) {
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            changeLetterGradeFormat(ctx);
        });
    }
    void enter(std::string_view text) {
        run.type(text);
        run.press(ENTER);
    }
    // Works only while a symbol is being asked for, because the two entries go to the symbol field
    // and then to the lower boundary field.
    void enterGrade(std::string_view symbol, std::string_view lower) {
        enter(symbol);
        enter(lower);
    }
    // Checks the table listed by the opening step against the expected grades.
    void expectListed(const std::vector<LetterGrade>& grades) {
        // Grade 1 is on row 6, so a table of 18 reaches row 23. The row after the last grade must
        // be blank, which catches leftovers of a longer table.
        for (std::size_t i = 0; i < grades.size(); ++i)
            EXPECT_EQ(run.text(6 + static_cast<int>(i), 47, 14), listed(grades[i]))
                << "grade " << i + 1 << "\n"
                << run.screenText();
        EXPECT_EQ(run.text(6 + static_cast<int>(grades.size()), 47, 14), std::string(14, ' '))
            << "no grade beyond the table\n"
            << run.screenText();
    }
    // Gives the running program's own record, so a test can look at it between two keys and see
    // when a value is stored.
    SetupRecord& setup() { return run.ctx().setup; }

    ProgramRunner run;
};

TEST(ChangeLetterGradeFormat, ShowsTheFormatAndAsksWhetherToChangeIt) {
    FormatScreen s;
    ProgramRunner& run = s.run;
    EXPECT_EQ(run.text(1, 25, 30), "  Change Letter Grade Format  ");
    EXPECT_EQ(run.attr(1, 27), LIGHT_RED_ON_BLUE);
    EXPECT_EQ(run.text(3, 4, 69),
              "\x10 As many as 18 letter grades can be assigned, each consisting of one");
    EXPECT_EQ(run.attr(3, 4), LIGHT_CYAN_ON_BLUE);
    EXPECT_EQ(run.text(4, 6, 68), std::string(QUESTION) + "  yes [NO]");
    s.expectListed(DEFAULT_TABLE);
    // The two bars and the arrow fill columns 7 to 9, which is why the colour is yellow at 9 and
    // white at 11, where the words begin.
    EXPECT_EQ(run.text(6, 7, 27), "\xCD\xCD\x10 Passing percentage: 50%");
    EXPECT_EQ(run.attr(6, 7), YELLOW_ON_BLUE);
    EXPECT_EQ(run.attr(6, 9), YELLOW_ON_BLUE);
    EXPECT_EQ(run.attr(6, 11), WHITE_ON_BLUE);

    run.press(ch('n'));
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(tableOf(s.setup()), DEFAULT_TABLE);
    EXPECT_FALSE(s.setup().setupChanged);
}

TEST(ChangeLetterGradeFormat, EntersANewFormatGradeByGrade) {
    FormatScreen s;
    ProgramRunner& run = s.run;
    run.press(ch('y'));
    EXPECT_EQ(run.text(3, 6, 50), PASS_PROMPT);
    EXPECT_EQ(run.text(4, 1, 80), std::string(80, ' ')) << "the question is cleared";
    // Each position still to be filled in a field shows the character 0xF9, so three of them mean
    // an empty field of three digits.
    EXPECT_EQ(run.text(6, 30, 3), "\xF9\xF9\xF9");
    EXPECT_EQ(run.attr(6, 30), BRIGHT_WHITE_ON_BLUE);
    EXPECT_EQ(run.cursorRow(), 6);
    EXPECT_EQ(run.cursorCol(), 30);

    s.enter("60");
    EXPECT_EQ(s.setup().passMark, 60) << "stored as soon as it is accepted";
    EXPECT_EQ(run.text(3, 6, 64), GRADES_HINT);
    EXPECT_EQ(run.text(4, 6, 28), "Press Esc to back up a step.");
    // The prompt is 41 characters long from column 6, which puts the symbol field at column 47.
    // Three blanks later the lower boundary field takes columns 52 to 54.
    EXPECT_EQ(run.text(6, 6, 64),
              std::string(SYMBOL_PROMPT) + "\xF9\xF9   \xF9\xF9\xF9 - 100      (1)");
    EXPECT_EQ(run.cursorCol(), 47);

    s.enter("A+");
    EXPECT_EQ(run.text(6, 6, 40), LOWER_PROMPT);
    EXPECT_EQ(run.text(6, 47, 8), "A+   \xF9\xF9\xF9");
    s.enter("90");
    EXPECT_EQ(run.text(6, 6, 40), std::string(40, ' ')) << "the prompt is cleared";
    EXPECT_EQ(run.text(6, 47, 23), "A+    90 - 100      (1)");
    // Grade 2 reaches down from one below grade 1's lower boundary, with a 2-digit field.
    EXPECT_EQ(run.text(7, 6, 64),
              std::string(SYMBOL_PROMPT) + "\xF9\xF9    \xF9\xF9 -  89      (2)");
    s.enter("B");
    // The field for grade 2 is right-aligned with that of grade 1, so with two digits it starts at
    // column 53 instead of 52.
    EXPECT_EQ(run.cursorCol(), 53);
    s.enter("65");
    // Grade 3 is offered 64 as its upper boundary, one below the 65 just entered.
    EXPECT_EQ(run.text(8, 55, 6), " -  64");
    EXPECT_EQ(tableOf(s.setup()), DEFAULT_TABLE) << "the table changes only when completed";

    // A lower boundary of 0 leaves nothing to divide, so it completes the table without a further
    // question.
    s.enterGrade("F", "0");
    // Back to the opening step with the new table.
    EXPECT_EQ(run.text(4, 6, 58), QUESTION);
    const std::vector<LetterGrade> expected = {{"A+", 90, 100}, {"B", 65, 89}, {"F", 0, 64}};
    s.expectListed(expected);
    EXPECT_EQ(run.text(6, 7, 27), "\xCD\xCD\x10 Passing percentage: 60%");
    run.press(ch('n'));
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(tableOf(s.setup()), expected);
    EXPECT_TRUE(s.setup().setupChanged);
}

// Each case types a whole table and checks it three ways: as listed on the screen, as stored, and
// by its count.
TEST(ChangeLetterGradeFormat, CompletedEntriesReplaceTheTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> typed;  // symbol, lower boundary
        std::vector<LetterGrade> expected;
    };
    std::vector<Case> cases = {
        {"a single grade covers everything", {{"P", "0"}}, {{"P", 0, 100}}},
        {"grade 1 holding only 100", {{"A+", "100"}, {"A", "0"}}, {{"A+", 100, 100}, {"A", 0, 99}}},
        {"a grade may hold a single percentage",
         {{"A", "80"}, {"X", "79"}, {"F", "0"}},
         {{"A", 80, 100}, {"X", 79, 79}, {"F", 0, 78}}},
    };
    // Eighteen grades: the last is taken down to 0 whatever was typed for it.
    Case eighteen{"grade 18 ends at 0", {}, {}};
    // Grade g gets the lower boundary 100 - 5g and the upper boundary 104 - 5g: grade 2 holds 90
    // to 94 and grade 17 holds 15 to 19. Grade 18 has the upper boundary 14, and the 42 typed for
    // it ends up as 0.
    for (int g = 1; g <= MAX_LETTER_GRADES; ++g) {
        const std::string symbol(1, static_cast<char>('a' + g - 1));
        const int lower = g < MAX_LETTER_GRADES ? 100 - 5 * g : 0;
        eighteen.typed.emplace_back(symbol, g < MAX_LETTER_GRADES ? std::to_string(lower) : "42");
        eighteen.expected.push_back(
            {symbol, static_cast<std::int16_t>(lower), static_cast<std::int16_t>(104 - 5 * g)});
    }
    // The formula gives 99 for grade 1, but the first grade has to reach 100.
    eighteen.expected.front().upper = 100;
    cases.push_back(eighteen);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormatScreen s;
        s.run.press(ch('y'));
        // The passing percentage is 50 already, and entering the same value does not mark the
        // setup, so the change flag checked below comes from the table.
        s.enter("50");
        for (const auto& [symbol, lower] : c.typed) s.enterGrade(symbol, lower);
        EXPECT_EQ(s.run.text(4, 6, 58), QUESTION) << s.run.screenText();
        s.expectListed(c.expected);
        EXPECT_EQ(tableOf(s.setup()), c.expected);
        EXPECT_EQ(s.setup().letterGradeCount, static_cast<int>(c.expected.size()));
        EXPECT_TRUE(s.setup().setupChanged) << "a new table marks the setup as changed";
        s.run.press(ch('n'));
        EXPECT_TRUE(s.run.ended());
    }
}

TEST(ChangeLetterGradeFormat, RefusesValuesThatBreakTheFormatWithTheErrorTone) {
    struct Place {
        int row, col;
    };
    // The entries in before lead up to the field under test. The refused value must leave that
    // field empty with the cursor at its start, and the accepted one is the highest value the
    // field allows.
    struct Case {
        const char* name;
        std::vector<std::string> before;  // entries typed before the refused one
        std::string refused;
        Place field;  // the field asked again
        int width;
        std::string accepted;
        Place after;  // where the accepted value shows its effect
        std::string afterText;
    };
    // clang-format off
    const Case cases[] = {
        {"passing percentage above 100", {}, "101", {6, 30}, 3, "100", {3, 6}, "Enter a zero"},
        {"grade 1 lower boundary above 100", {"50", "A"}, "101", {6, 52}, 3, "100",
         {7, 57}, "  99"},
        {"grade 2 lower boundary above its upper boundary", {"50", "A", "80", "B"}, "85",
         {7, 53}, 2, "79", {8, 57}, "  78"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormatScreen s;
        ProgramRunner& run = s.run;
        run.press(ch('y'));
        for (const std::string& text : c.before) s.enter(text);
        // Clears what the entries before may have sounded, so the count below belongs to the
        // refused value alone.
        run.platform().clearSounds();
        s.enter(c.refused);
        EXPECT_EQ(run.platform().bells(), 1) << "the error tone";
        // The width is part of the check: grade 2 has 79 as its upper boundary and therefore a
        // field of two digits.
        EXPECT_EQ(run.text(c.field.row, c.field.col, c.width), std::string(c.width, '\xF9'))
            << "asked again\n"
            << run.screenText();
        EXPECT_EQ(run.cursorRow(), c.field.row);
        EXPECT_EQ(run.cursorCol(), c.field.col);
        s.enter(c.accepted);
        EXPECT_EQ(run.text(c.after.row, c.after.col, static_cast<int>(c.afterText.size())),
                  c.afterText)
            << run.screenText();
        // Still one, so accepting the highest allowed value makes no error tone.
        EXPECT_EQ(run.platform().bells(), 1);
    }
}

TEST(ChangeLetterGradeFormat, BackingOutKeepsTheOldTable) {
    // Here leaves tells whether the keys end the screen or lead back to its question. The last two
    // fields show that the passing percentage is kept apart from the table: 55 stays stored after
    // Esc, while the table entries are dropped.
    struct Case {
        const char* name;
        std::vector<Key> keys;
        bool leaves;
        std::int16_t passMark;
        bool setupChanged;
    };
    // clang-format off
    const Case cases[] = {
        {"Esc at the question", {ESC}, true, 50, false},
        {"Enter keeps the answer no", {ENTER}, true, 50, false},
        {"Esc empties the passing percentage, a second Esc backs out",
         {ch('y'), ch('6'), ch('0'), ESC, ESC}, false, 50, false},
        {"Esc on grade 1 keeps the accepted passing percentage",
         {ch('y'), ch('5'), ch('5'), ENTER, ESC}, false, 55, true},
        {"Esc steps back through a half-entered table",
         {ch('y'), ch('5'), ch('0'), ENTER,         // passing percentage
          ch('A'), ENTER, ch('8'), ch('0'), ENTER,  // grade 1
          ch('B'), ENTER,                           // grade 2's symbol
          ESC,                                      // from its lower boundary to its symbol
          ESC,                                      // back to grade 1
          ESC},                                     // out of the entry
         false, 50, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormatScreen s;
        for (const Key& key : c.keys) s.run.press(key);
        EXPECT_EQ(s.run.ended(), c.leaves);
        // Where the screen is still running, the question must be back with the old table listed.
        // Answering it with no ends the program, so the checks that follow see the final record in
        // both kinds of case.
        if (!c.leaves) {
            EXPECT_EQ(s.run.text(4, 6, 58), QUESTION) << s.run.screenText();
            s.expectListed(DEFAULT_TABLE);
            s.run.press(ch('n'));
            EXPECT_TRUE(s.run.ended());
        }
        EXPECT_EQ(tableOf(s.setup()), DEFAULT_TABLE);
        EXPECT_EQ(s.setup().passMark, c.passMark);
        EXPECT_EQ(s.setup().setupChanged, c.setupChanged);
    }
}

TEST(ChangeLetterGradeFormat, EscOnALaterGradeReentersThePreviousOne) {
    FormatScreen s;
    ProgramRunner& run = s.run;
    run.press(ch('y'));
    s.enter("50");
    s.enterGrade("A", "80");
    s.enter("B");
    run.press(ESC);  // from the lower boundary back to the symbol of grade 2
    EXPECT_EQ(run.text(7, 6, 43), std::string(SYMBOL_PROMPT) + "\xF9\xF9");
    EXPECT_EQ(run.text(7, 57, 4), "  79");
    run.press(ESC);  // back to grade 1
    // The line of grade 2 is wiped from column 6 to the edge at column 80, because its range
    // depends on the boundary about to be entered again.
    EXPECT_EQ(run.text(7, 6, 75), std::string(75, ' ')) << run.screenText();
    EXPECT_EQ(run.text(6, 6, 64),
              std::string(SYMBOL_PROMPT) + "\xF9\xF9   \xF9\xF9\xF9 - 100      (1)");

    // Grade 1 is asked for from its symbol on, not just for its boundary, so both entries are
    // typed again.
    s.enterGrade("A", "70");
    EXPECT_EQ(run.text(7, 57, 4), "  69") << "grade 2 follows the new boundary";
    s.enterGrade("F", "0");
    s.expectListed({{"A", 70, 100}, {"F", 0, 69}});
}

TEST(ChangeLetterGradeFormat, FieldsTakeOnlyTheirCharacters) {
    FormatScreen s;
    ProgramRunner& run = s.run;
    run.press(ch('y'));
    // The letter and the minus sign are dropped without disturbing the 7 already entered.
    run.type("7x-");
    EXPECT_EQ(run.text(6, 30, 3), "7\xF9\xF9") << "digits only";
    run.press(BACKSPACE);
    // After the backspace the field is empty again; the fourth digit, 6, finds no room and is
    // ignored.
    run.type("5556");
    EXPECT_EQ(run.text(6, 30, 3), "555") << "three digits at most";
    // Esc has two meanings here: it empties a field that holds something, and backs out of an
    // empty one.
    run.press(ESC);
    EXPECT_EQ(run.text(6, 30, 3), "\xF9\xF9\xF9") << "Esc empties the entry";
    EXPECT_EQ(run.text(3, 6, 50), PASS_PROMPT) << "and stays in the field";
    run.press(ENTER);
    EXPECT_EQ(run.text(3, 6, 50), PASS_PROMPT) << "an empty entry is not accepted";
    s.enter("45");
    EXPECT_EQ(s.setup().passMark, 45);

    run.type(" b");
    EXPECT_EQ(run.text(6, 47, 2), "b\xF9") << "blanks are not symbol characters";
    run.type("++");
    EXPECT_EQ(run.text(6, 47, 2), "b+");
    run.press(ENTER);
    // Zero for the first grade closes the table at once, with one grade from 0 to 100.
    s.enter("0");
    s.expectListed({{"b+", 0, 100}});
}

}  // namespace
}  // namespace svnx
