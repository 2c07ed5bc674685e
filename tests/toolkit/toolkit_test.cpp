/*
 * Checks the toolkit's menus, boxes, prompts, field editor, sounds, frames and date texts, mostly
 * by running a small body on the virtual PC and reading back its screen and sounds. The body runs
 * on the program thread and writes its results into the test's locals by reference; start() and
 * press() return once it waits for a key or has ended, and the locals are read after that.
 * startOnBlue() paints the screen first and adds a last waitKey(), so the screen stays readable
 * after the call under test returns. Table-driven tests that run a body build a new ProgramRunner
 * for each case, so no state carries over.
 */
#include <gtest/gtest.h>

#include "support/program_runner.h"
#include "support/typed_at_ticks.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

// Runs a piece of the program with the usual colours (white on blue).
void startOnBlue(ProgramRunner& run, std::function<void(ProgramContext&)> body) {
    // The lambda owns the body, because the program thread goes on using it after this function
    // has returned.
    run.start([body = std::move(body)](ProgramContext& ctx) {
        clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
        body(ctx);
        waitKey(ctx);  // hold the final screen for the test to read
    });
}

// The high half of an attribute is the background and the low half the foreground: 0x17 is 7
// (white) on 1 (blue), 0x4E is 14 (yellow) on 4 (red).
constexpr std::uint8_t WHITE_ON_BLUE = 0x17, BLACK_ON_WHITE = 0x70, YELLOW_ON_RED = 0x4E;

TEST(VerticalMenu, NumbersItemsAndMovesWithWrapAround) {
    ProgramRunner run;
    MenuResult result;
    startOnBlue(run, [&](ProgramContext& ctx) {
        setListItems(ctx, {"First.", "Second.", "Third."});
        MenuOptions o;
        // Item n stands on row firstRow + n, so item 1 is on row 8. Its text starts in column 9,
        // the number "1. " takes columns 6 to 8, and the highlight begins two blanks earlier, in
        // column 4.
        o.firstRow = 7;
        o.textColumn = 9;
        result = verticalMenu(ctx, o);
    });
    EXPECT_EQ(run.text(8, 4, 11), "  1. First.");
    EXPECT_EQ(run.text(10, 6, 9), "3. Third.");
    EXPECT_EQ(run.attr(8, 4), BLACK_ON_WHITE) << "item 1 starts highlighted from column 4";
    EXPECT_EQ(run.attr(9, 6), WHITE_ON_BLUE);

    run.press(UP);  // from the first item to the last
    EXPECT_EQ(run.attr(10, 6), BLACK_ON_WHITE);
    EXPECT_EQ(run.attr(8, 6), WHITE_ON_BLUE);
    run.press(DOWN);  // and from the last back to the first
    EXPECT_EQ(run.attr(8, 6), BLACK_ON_WHITE);
    run.press(DOWN);
    run.press(ENTER);
    EXPECT_EQ(result.item, 2);
    // The confirmed item is bright white on the cursor colour (black by default).
    EXPECT_EQ(run.attr(9, 6), 0x0F);
}

TEST(VerticalMenu, EndingKeys) {
    struct Case {
        const char* name;
        int itemCount;
        bool escMeansLast;
        std::vector<Key> keys;
        // 0 when the menu ended without a choice.
        int item;
        // 0 for keys that have only a scan code, such as F1 or the Alt keys.
        std::uint8_t endAscii;
        char hotKey;
    };
    // Alt+M works though hotKeys holds only "Q", and it returns the selected item along with the
    // letter. In the last case the '2' is refused and Down moves from item 1 to 2: the ending key
    // 13 shows that Enter chose the item, as a digit that confirmed would have left '2' there.
    const Case cases[] = {
        {"digit confirms at once", 3, false, {ch('3')}, 3, '3', 0},
        {"Esc with the flag picks the last item", 4, true, {ESC}, 4, 27, 0},
        {"Esc without the flag ends with 27", 4, false, {ESC}, 0, 27, 0},
        {"Alt+Q among the hot keys", 3, false, {alt('Q')}, 0, 0, 'Q'},
        {"Ctrl+F1 returns ^", 3, false, {CTRL_F1}, 0, 0, '^'},
        {"Alt+M confirms the selection", 3, false, {DOWN, alt('M')}, 2, 0, 'M'},
        {"F1 ends without a choice", 3, false, {F1}, 0, 0, 0},
        {"ten items take no digits", 10, false, {ch('2'), DOWN, ENTER}, 2, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRunner run;
        MenuResult result;
        startOnBlue(run, [&](ProgramContext& ctx) {
            std::vector<std::string> items;
            for (int i = 1; i <= c.itemCount; ++i) items.push_back("Item " + std::to_string(i));
            setListItems(ctx, items);
            MenuOptions o;
            o.firstRow = 5;
            o.textColumn = 9;
            o.hotKeys = "Q";
            o.escMeansLast = c.escMeansLast;
            result = verticalMenu(ctx, o);
        });
        // Each list stops at the key that ends the menu. One more key would release the closing
        // waitKey() and end the program.
        for (Key k : c.keys) run.press(k);
        EXPECT_EQ(result.item, c.item);
        EXPECT_EQ(result.key.ascii, c.endAscii);
        EXPECT_EQ(result.hotKey, c.hotKey);
    }
}

TEST(VerticalMenu, TenItemsShowNoNumbers) {
    ProgramRunner run;
    startOnBlue(run, [&](ProgramContext& ctx) {
        setListItems(ctx, std::vector<std::string>(10, "Item"));
        MenuOptions o;
        o.firstRow = 5;
        o.textColumn = 9;
        verticalMenu(ctx, o);
    });
    EXPECT_EQ(run.text(6, 4, 6), "  Item") << "text starts three columns further left";
    // Forgets sounds made so far, so the count below belongs to the refused digit alone.
    run.platform().clearSounds();
    run.press(ch('1'));
    EXPECT_EQ(run.platform().bells(), 1) << "a digit is refused with the error beep";
}

TEST(MessageBox, OneLineErrorBoxIsFiveRowsHighAndWaits) {
    ProgramRunner run;
    // Copied inside the body as soon as the box closes, before the closing waitKey() can read
    // another key.
    std::int16_t lastKey = 0;
    startOnBlue(run, [&](ProgramContext& ctx) {
        setMessage(ctx, {"Cannot read X"});
        messageBox(ctx, Role::White, Role::Black, BoxMode::Error, true, 0, 0, 0, 0, "");
        lastKey = ctx.toolkit.lastKey;
    });
    // Longest line 13: left column 37 - 6 = 31, top row 23, bottom 27.
    EXPECT_EQ(static_cast<unsigned char>(run.text(23, 31, 1)[0]), 0xC9);
    // A char above 0x7F is negative where char is signed, so it is made unsigned before it is
    // compared with the code page 437 corner.
    EXPECT_EQ(static_cast<unsigned char>(run.text(27, 31, 1)[0]), 0xC8);
    EXPECT_EQ(static_cast<unsigned char>(run.text(28, 31, 1)[0]), ' ') << "shadow keeps the text";
    EXPECT_EQ(run.text(25, 34, 13), "Cannot read X");
    // The call passes White and Black, yet the box is yellow on red: the error mode brings its own
    // colours.
    EXPECT_EQ(run.attr(25, 34), YELLOW_ON_RED);
    EXPECT_EQ(run.platform().bells(), 1);
    run.press(ESC);
    EXPECT_EQ(lastKey, 27);
    EXPECT_EQ(run.text(25, 34, 13), std::string(13, ' ')) << "the screen is restored";
    EXPECT_EQ(run.attr(25, 34), WHITE_ON_BLUE);
}

// A speaker that stands for a teacher who presses Enter as soon as the box shows, while its
// beep is still sounding.
class KeyDuringBell : public Speaker {
  public:
    explicit KeyDuringBell(VirtualState& state) : state_(state) {}
    void tone(int, int) override {}
    // Called on the program thread. It takes the state's mutex itself, so the caller must not hold
    // it. The Enter is already queued when the box comes to wait for its answer.
    void bell() override {
        std::lock_guard lock(state_.mutex);
        state_.keys.push_back(ENTER);
        state_.changed.notify_all();
    }

  private:
    VirtualState& state_;
};

TEST(MessageBox, AKeyPressedWhileTheBoxBeepsAnswersItAndOneTypedBeforeDoesNot) {
    ProgramRunner run;
    // The speaker is replaced and the first key queued before start(), while no program thread
    // exists that could use them at the same time.
    run.platform().speaker = std::make_unique<KeyDuringBell>(run.platform().state());
    std::vector<std::int16_t> lastKeys;
    run.platform().state().keys.push_back(ch('x'));  // typed before the box appears
    run.start([&](ProgramContext& ctx) {
        setMessage(ctx, {"PRINTER NOT READY AT LPT2"});
        messageBox(ctx, Role::White, Role::Black, BoxMode::Error, true, 0, 0, 0, 0, "");
        lastKeys.push_back(ctx.toolkit.lastKey);
        waitKey(ctx);
    });
    ASSERT_EQ(lastKeys.size(), 1u) << "the Enter pressed during the beep closed the box";
    // 13 is the Enter from the beep. Had the 'x' typed earlier answered the box, this would be
    // 120; had the box dropped both keys, it would still be waiting and lastKeys would be empty.
    EXPECT_EQ(lastKeys[0], 13);
}

TEST(MessageBox, InformationBoxStaysAndNextBoxRestoresFirst) {
    ProgramRunner run;
    startOnBlue(run, [&](ProgramContext& ctx) {
        setMessage(ctx, {"Loading a very long class name...", "second"});
        // The false makes messageBox() return without waiting for a key, so the body goes straight
        // on to the second box.
        messageBox(ctx, Role::LightMagenta, Role::Black, BoxMode::Centred, false, 0, 0, 0, 0, "");
        setMessage(ctx, {"Short"});
        messageBox(ctx, Role::LightMagenta, Role::Black, BoxMode::Centred, false, 0, 0, 0, 0,
                   "Title");
    });
    EXPECT_NE(run.row(25).find("Short"), std::string::npos);
    // The first text is much wider than "Short" and would stick out on both sides of the new box
    // if the screen under the first had not been put back.
    EXPECT_EQ(run.row(25).find("Loading"), std::string::npos) << run.screenText();
    EXPECT_EQ(run.row(27).find("second"), std::string::npos);
    EXPECT_NE(run.row(23).find("[Title]"), std::string::npos);
    // Still set, because no key was awaited to close the second box and it remains on the screen.
    EXPECT_TRUE(run.ctx().toolkit.boxShowing);
}

TEST(AskYesNo, KeysAndTheirAnswers) {
    struct Case {
        const char* name;
        bool start;
        std::vector<Key> keys;
        bool answer;
        std::uint8_t ending;
    };
    // Y and N end the prompt at once and report 13, just as Enter does. Left, Right, Left from no
    // gives yes, no, yes. Esc after one Left drops the yes and hands back the no it started with,
    // with 27 as the ending.
    const Case cases[] = {
        {"Y answers yes", false, {ch('y')}, true, 13},
        {"N answers no", true, {ch('N')}, false, 13},
        {"Enter keeps the start", true, {ENTER}, true, 13},
        {"arrows toggle", false, {LEFT, RIGHT, LEFT, ENTER}, true, 13},
        {"Esc restores the start after toggles", false, {LEFT, ESC}, false, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRunner run;
        bool yes = c.start;
        std::uint8_t ending = 0;
        startOnBlue(run, [&](ProgramContext& ctx) {
            locate(ctx, 25, 49);
            ending = askYesNo(ctx, yes, Role::Blue, Role::Red);
        });
        // Both forms fill ten columns from the cursor place; the brackets and capitals mark the
        // current answer.
        EXPECT_EQ(run.text(25, 49, 10), c.start ? " [YES] no " : "  yes [NO]");
        for (Key k : c.keys) run.press(k);
        EXPECT_EQ(yes, c.answer);
        EXPECT_EQ(ending, c.ending);
    }
}

TEST(ReadPassword, MasksUpToTwentyAndRefusesBlanks) {
    ProgramRunner run;
    std::string password;
    startOnBlue(run, [&](ProgramContext& ctx) { readPassword(ctx, password, 20, 30); });
    run.press(ENTER);  // nothing typed yet: Enter does not end
    run.press(ESC);    // not on row 12: ignored
    EXPECT_FALSE(run.ended());
    run.platform().clearSounds();
    run.press(ch(' '));
    EXPECT_EQ(run.platform().bells(), 1) << "a blank gets the error beep";
    EXPECT_EQ(run.text(20, 30, 1), " ");
    // The 21st letter, 'u', is refused, which leaves 'a' to 't'. Backspace then takes off the 't'
    // and 'Z' fills the twentieth place again, so the password ends in "rsZ".
    run.type("abcdefghijklmnopqrstu");  // 21 characters
    EXPECT_EQ(run.text(20, 30, 21), std::string(20, '*') + " ");
    run.press(BACKSPACE);
    run.press(ch('Z'));
    run.press(ENTER);
    EXPECT_EQ(password, "abcdefghijklmnopqrsZ");
}

TEST(EditField, EditingKeys) {
    struct Case {
        const char* name;
        std::string start;
        std::vector<Key> keys;
        std::string result;
        // The ending key's ASCII code or, where that is 0, its scan code: 13 for Enter, 72 for Up.
        std::uint8_t endScanOrAscii;
        int errorBeeps = 0;
    };
    const std::vector<Key> twelve = {ch('a'), ch('b'), ch('c'), ch('d'), ch('e'), ch('f'),
                                     ch('g'), ch('h'), ch('i'), ch('j'), ch('k'), ch('l')};
    // Takes the keys by value, so `twelve` stays unchanged for the next case that builds on it.
    auto then = [](std::vector<Key> keys, std::initializer_list<Key> more) {
        keys.insert(keys.end(), more);
        return keys;
    };
    // Editing starts in overtype mode on the first character, so "Jo" over "Smith" gives "Joith".
    // In "Smiith" three Rights reach the second 'i'; Backspace removes the first and Del the
    // second, leaving "Smth". Ctrl+Right in "Liz Smith" goes to the 'S' and Ctrl+End cuts from
    // there; the blank left after "Liz" is not part of the result. Twelve characters fill the
    // field, and each refused character costs one error beep.
    const Case cases[] = {
        {"overtype from the start", "Smith", {ch('J'), ch('o'), ENTER}, "Joith", 13},
        {"typing past the end is refused", "", then(twelve, {ch('Z'), ENTER}), "abcdefghijkl", 13,
         1},
        {"Right stays on a full field's last place", "", then(twelve, {RIGHT, ch('Z'), ENTER}),
         "abcdefghijkl", 13, 1},
        {"Backspace at the end of a full field", "", then(twelve, {BACKSPACE, ch('Z'), ENTER}),
         "abcdefghijkZ", 13},
        {"insert into a full field is refused",
         "abcdefghijkl",
         {INS, ch('Z'), ENTER},
         "abcdefghijkl",
         13,
         1},
        {"End then type appends", "Smith", {END, ch('s'), TAB}, "Smiths", 9},
        {"Ins inserts", "Smth", {RIGHT, RIGHT, INS, ch('i'), ENTER}, "Smith", 13},
        {"Backspace and Del", "Smiith", {RIGHT, RIGHT, RIGHT, BACKSPACE, DEL, ENTER}, "Smth", 13},
        {"Ctrl+End deletes to the end", "Liz Smith", {CTRL_RIGHT, CTRL_END, ENTER}, "Liz", 13},
        {"Ctrl+Left goes a word back",
         "Liz Smith",
         {END, CTRL_LEFT, ch('X'), ENTER},
         "Liz Xmith",
         13},
        {"Up ends the edit", "A", {UP}, "A", 72},
        {"Esc ends the edit", "A", {ch('B'), ESC}, "B", 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRunner run;
        std::string text = c.start;
        FieldResult result;
        startOnBlue(run, [&](ProgramContext& ctx) {
            locate(ctx, 10, 20);
            result = editField(ctx, 12, 0x30, text);
        });
        run.platform().clearSounds();
        for (Key k : c.keys) run.press(k);
        EXPECT_EQ(run.platform().bells(), c.errorBeeps);
        EXPECT_EQ(text, c.result);
        EXPECT_EQ(result.length, static_cast<int>(c.result.size()));
        const Key end = result.endKey;
        EXPECT_EQ(end.ascii != 0 ? end.ascii : end.scan, c.endScanOrAscii);
    }
}

// Keys that arrive together (a paste, fast typing, a burst over a slow line) all count; only the
// explicit empties drop keys typed before their prompt appeared.
TEST(KeyReader, KeysTypedAheadAllCountExceptAtTheExplicitEmpties) {
    {
        ProgramRunner run;
        std::string text;
        startOnBlue(run, [&](ProgramContext& ctx) {
            locate(ctx, 10, 20);
            editField(ctx, 26, 0x30, text);
        });
        // All six keys are queued before the program can take the first, so a field that emptied
        // the queue between keys would lose part of the name or the Enter.
        run.pressTogether({ch('L'), ch('i'), ch('z'), ch(' '), ch('S'), ENTER});
        EXPECT_EQ(text, "Liz S");
    }
    {
        ProgramRunner run;
        std::string password;
        {
            // Four keys, Enter among them, are ready before the program starts. If the prompt read
            // them, they would answer it with "old"; the result "new" shows that they were thrown
            // away.
            std::lock_guard lock(run.platform().state().mutex);
            for (Key k : {ch('o'), ch('l'), ch('d'), ENTER})
                run.platform().state().keys.push_back(k);
        }
        startOnBlue(run, [&](ProgramContext& ctx) { readPassword(ctx, password, 20, 30); });
        EXPECT_FALSE(run.ended()) << "keys typed before the password prompt are dropped";
        run.type("new");
        run.press(ENTER);
        EXPECT_EQ(password, "new");
    }
}

TEST(EditField, UnfilledPositionsShowDots) {
    ProgramRunner run;
    std::string text = "Ab";
    startOnBlue(run, [&](ProgramContext& ctx) {
        locate(ctx, 10, 20);
        editField(ctx, 5, 0x30, text);
    });
    // Two characters in a field of five leave three places, shown with the code page 437 dot 0xF9.
    EXPECT_EQ(run.text(10, 20, 5), "Ab\xF9\xF9\xF9");
    EXPECT_TRUE(run.cursorVisible());
    // The cursor stands on the first character and not behind the text, which is why typing
    // without Ins or End replaces what is there.
    EXPECT_EQ(run.cursorCol(), 20);
}

TEST(Sound, OffSilencesBeepsAndClicksAndCtrlSToggles) {
    ProgramRunner run;
    bool yes = false;
    startOnBlue(run, [&](ProgramContext& ctx) {
        beep(ctx, true);
        click(ctx);
        locate(ctx, 5, 5);
        askYesNo(ctx, yes, Role::Blue, Role::Red);
        beep(ctx, false);
    });
    // beep(ctx, true) gives 700 then 900, and click() gives 8000. The error beep after the prompt
    // has not run yet: the body is still waiting in askYesNo().
    EXPECT_EQ(run.platform().tones(), (std::vector<Tone>{{700, 1}, {900, 1}, {8000, 1}}));
    run.platform().clearSounds();
    // The prompt takes Ctrl+S without treating it as an answer; the 'Y' then ends it, and the
    // error beep that follows must stay silent as well.
    run.press(CTRL_S);  // sound off
    run.press(ch('Y'));
    EXPECT_TRUE(run.platform().tones().empty()) << "no click and no error beep with sound off";
    EXPECT_EQ(run.platform().bells(), 0);
    EXPECT_FALSE(run.ctx().toolkit.soundOn);
}

// Refused keys typed in a burst (a paste, a key held down, a stream of bytes) are all read
// at once: their error beep waits no clock tick, and it sounds once, when the burst is read.
TEST(Sound, ABurstOfRefusedKeysGivesOneErrorBeepWithoutWaiting) {
    ProgramRunner run;
    MenuResult result;
    startOnBlue(run, [&](ProgramContext& ctx) {
        setListItems(ctx, {"First.", "Second.", "Third."});
        MenuOptions o;
        o.firstRow = 7;
        o.textColumn = 9;
        result = verticalMenu(ctx, o);
    });
    run.platform().clearSounds();
    const std::uint32_t ticks = run.ctx().platform.clock->ticks();
    // Five refused keys and then Down, all queued at once. The five share one bell and one falling
    // pair of tones, and Down still moves the highlight to item 2.
    run.pressTogether({ch('x'), ch('y'), ch('z'), ch('x'), ch('x'), DOWN});
    EXPECT_EQ(run.platform().bells(), 1);
    EXPECT_EQ(run.platform().tones(), (std::vector<Tone>{{900, 1}, {700, 1}}));
    EXPECT_EQ(run.ctx().platform.clock->ticks(), ticks) << "the beeps held up reading";
    EXPECT_EQ(run.attr(9, 6), BLACK_ON_WHITE) << "the key after the burst was read";
    run.press(ch('x'));
    EXPECT_EQ(run.platform().bells(), 2) << "a refused key on its own beeps";
    run.press(ENTER);
    EXPECT_EQ(result.item, 2);
}

TEST(DelayDiscardingKeys, KeysOfTheFirstPartAreThrownAwayThoseOfTheSecondKept) {
    struct Case {
        const char* name;
        int discardTicks, keepTicks;
        std::vector<std::pair<std::uint32_t, Key>> typed;  // ticks from the start
        // Must be in rising order, as the keyboard hands them out one after the other.
        std::vector<std::int16_t> kept;                    // the keys read afterwards
        int waits;                                         // sleeps on the keyboard
    };
    // With 36 and 6 the delay ends at tick 42. Keys at 5 and 20 each break a sleep and are
    // dropped, and a third sleep runs to the end. A key at 38 breaks the first sleep and is kept,
    // and the rest of the pause passes without another counted sleep. Tick 36 already belongs to
    // the second part, so the 'c' typed there is kept.
    const Case cases[] = {
        {"nothing typed: one sleep", 36, 6, {}, {}, 1},
        {"typed while the title shows", 36, 6, {{5, ch('a')}, {20, ch('b')}}, {}, 3},
        {"typed in the pause after it", 36, 6, {{38, ch('c')}}, {'c'}, 1},
        {"both", 36, 6, {{5, ch('a')}, {36, ch('c')}}, {'c'}, 2},
        {"no pause", 36, 0, {{35, ch('a')}}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRunner run;
        const std::uint32_t start = run.platform().state().ticks;
        // Installed before the program starts. The platform owns the keyboard, so the pointer is
        // good only as long as `run` lives.
        TypedAtTicks* counted = typeAtTicks(run.platform(), c.typed);
        std::vector<std::int16_t> kept;
        std::uint32_t ended = 0;
        run.start([&](ProgramContext& ctx) {
            delayDiscardingKeys(ctx, c.discardTicks, c.keepTicks);
            ended = ctx.clock().ticks();
            // Empties the queue before waitKey() can take a key from it; what is found here is
            // what the delay let through.
            while (const std::optional<Key> key = ctx.keyboard().poll())
                kept.push_back(static_cast<std::int16_t>(key->ascii));
            waitKey(ctx);
        });
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(ended - start, static_cast<std::uint32_t>(c.discardTicks + c.keepTicks));
        EXPECT_EQ(counted->waits, c.waits);
    }
}

TEST(ScreenFrame, TitleAndFrameCells) {
    ProgramRunner run;
    startOnBlue(run, [&](ProgramContext& ctx) {
        drawScreenFrame(ctx, 3, Role::White);
        drawTitle(ctx, "Main Menu", Role::BrightWhite);
        locate(ctx, 3, 2);
        printBullet(ctx);
        print(ctx, "Data pathname: ");
    });
    // Screen columns count from 1 but the string from 0, so column 80 is top[79]. The title with
    // two blanks on each side is 13 wide and starts at (80 - 13) / 2 = 33, which puts its 'M' in
    // column 36.
    const std::string top = run.row(1);
    EXPECT_EQ(static_cast<unsigned char>(top[0]), 0xC9);
    EXPECT_EQ(static_cast<unsigned char>(top[79]), 0xBB);
    EXPECT_EQ(top.substr(33, 13), "  Main Menu  ");
    EXPECT_EQ(run.attr(1, 36), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(run.row(50)[79]), 0xBC);
    EXPECT_EQ(static_cast<unsigned char>(run.row(20)[0]), 0xBA);
    EXPECT_EQ(run.text(3, 2, 17), "\x10 Data pathname: ");
}

TEST(TextHelpersOfTheToolkit, ListCellsAndDayNumbers) {
    // Two columns of 45 entries on rows 5 to 49. Entry 45 ends the first column, and 46 starts
    // again on row 5 in column 42.
    const struct {
        int entry, row, col;
    } cells[] = {{1, 5, 3}, {45, 49, 3}, {46, 5, 42}, {90, 49, 42}};
    for (const auto& c : cells) {
        EXPECT_EQ(listCellPosition(c.entry).row, c.row) << "entry " << c.entry;
        EXPECT_EQ(listCellPosition(c.entry).col, c.col) << "entry " << c.entry;
    }
    // Julian day numbers. The last two rows follow each other by one, so 29 February 2024 has a
    // day of its own.
    const struct {
        int y, m, d;
        std::int32_t day;
    } days[] = {{2000, 1, 1, 2451545},
                {2026, 12, 13, 2461388},
                {2024, 2, 29, 2460370},
                {2024, 3, 1, 2460371}};
    for (const auto& c : days)
        EXPECT_EQ(dayNumber(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
}

TEST(TodayTexts, FiveForms) {
    VirtualOptions options;
    // Month and day differ, so a swapped order would show, and both have one digit: the numeric
    // forms pad them with a zero, while "Mar 5, 2027" does not.
    options.date = DateTime{2027, 3, 5, 8, 0, 0, 0};
    ProgramRunner run(options);
    run.start([](ProgramContext& ctx) {
        todayTexts(ctx);
        waitKey(ctx);
    });
    const auto& t = run.ctx().toolkit.today;
    EXPECT_EQ(t[1], "27-03-05");
    EXPECT_EQ(t[2], "03-05-27");
    EXPECT_EQ(t[3], "05-03-27");
    EXPECT_EQ(t[4], "Mar 5, 2027");
    EXPECT_EQ(t[5], std::to_string(dayNumber(2027, 3, 5)));
}

TEST(RequireMemory, EnoughShortAndTheFiftyThousandCase) {
    VirtualOptions options;
    options.freeMemoryBytes = 40000;
    ProgramRunner run(options);
    // 9 is none of the expected results, so a call that never returned would show.
    int small = 9, exact = 9, large = 9;
    run.start([&](ProgramContext& ctx) {
        small = requireMemory(ctx, 1000);
        exact = requireMemory(ctx, 50000);
        large = requireMemory(ctx, 60000);
    });
    EXPECT_NE(run.row(25).find("Not enough free memory."), std::string::npos);
    // One Enter lets the remaining calls finish, so only one of the two requests above the 40000
    // free bytes stops at a box. The request for exactly 50000 gets its own answer, -2, instead of
    // -1.
    run.press(ENTER);
    EXPECT_EQ(small, 0);
    EXPECT_EQ(exact, -2);
    EXPECT_EQ(large, -1);
}

TEST(ShowClock, ShowsHoursAndMinutesWhileWaitingForAKey) {
    VirtualOptions options;
    options.date = DateTime{2026, 12, 13, 14, 7, 30, 0};
    ProgramRunner run(options);
    // No key is pressed, so the call is still waiting when the clock is read; the runner's
    // destructor stops it. The 30 seconds of the set time do not appear.
    run.start([](ProgramContext& ctx) { readKey(ctx, false); });
    EXPECT_EQ(run.text(1, 71, 7), " 14:07 ");
}

}  // namespace
}  // namespace svnx
