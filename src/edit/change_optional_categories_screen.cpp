// "Change Optional Categories": the abbreviations and titles of the two categories every
// student has besides the name.
#include <array>
#include <string>

#include "edit/class_options.h"
#include "logic/edit/class_options.h"
#include "logic/text/text_helpers.h"
#include "toolkit/cell_editor.h"
#include "toolkit/toolkit.h"
#include "toolkit/type_ahead.h"

namespace svnx {
namespace {

// Line i goes on row 3 + i, so the five lines end on row 7. There is room for one more before the
// question on row 9, whose row is cleared again and again.
constexpr std::array<std::string_view, 5> HELP_LINES{
    "Two data categories are available to store additional information about",
    "each  student.  The title and  abbreviation  for each  category  may be",
    "changed to suit your needs, and  each category can contain twelve char-",
    "acters.  If you wish to print reports using student numbers rather than",
    "names, do not change `SN' in category #2 to anything else.",
};
constexpr int QUESTION_ROW = 9;
constexpr int LIST_ROW = 10;  // category i is listed on row 10 + i
// These columns follow from the string showList prints at column 6: "1.  " fills 6 to 9, the
// abbreviation 10 to 12 and " :" 13 and 14, so the title starts at 15. If that string changes,
// these must change too, or the edit field opens beside the listed text.
constexpr int ABBREVIATION_COL = 10;
constexpr int TITLE_COL = 15;
constexpr std::size_t ABBREVIATION_WIDTH = 3;
constexpr std::size_t TITLE_WIDTH = 12;

// Points at the strings inside ctx.setup, not at copies, so a text stored through it changes the
// setup at once.
struct CategoryTexts {
    std::string* abbreviation;
    std::string* title;
};

// Expects 1 or 2; every number other than 1 gives the second category.
CategoryTexts category(ProgramContext& ctx, int i) {
    SetupRecord& s = ctx.setup;
    if (i == 1) return {&s.category1Abbreviation, &s.category1Title};
    return {&s.category2Abbreviation, &s.category2Title};
}

void drawScreen(ProgramContext& ctx) {
    setColour(ctx, Role::White, Role::Blue);
    drawTitle(ctx, "Change Optional Categories", Role::Yellow);
    clearWorkArea(ctx);
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, 3, 4);
    printBullet(ctx);
    print(ctx, HELP_LINES[0]);
    for (std::size_t i = 1; i < HELP_LINES.size(); ++i)
        printAt(ctx, 3 + static_cast<int>(i), 6, HELP_LINES[i]);
}

// Clears from the question row down, so the last question goes together with the old list;
// changeCategories must therefore draw its own question after this.
void showList(ProgramContext& ctx) {
    clearWindow(ctx, QUESTION_ROW, 2, 49, 79, 0, Role::Blue);
    setColour(ctx, Role::White, Role::Blue);
    for (int i = 1; i <= 2; ++i) {
        const CategoryTexts c = category(ctx, i);
        printAt(ctx, LIST_ROW + i, 6,
                std::to_string(i) + ".  " + padRight(*c.abbreviation, ABBREVIATION_WIDTH) + " :" +
                    padRight(*c.title, TITLE_WIDTH + 1));
    }
}

// Clears from column 6 only, which keeps the bullet that changeCategories printed at column 4.
void showQuestion(ProgramContext& ctx, std::string_view text) {
    clearWindow(ctx, QUESTION_ROW, 6, QUESTION_ROW, 79, 0, Role::Blue);
    setColour(ctx, Role::White, Role::Blue);
    printAt(ctx, QUESTION_ROW, 6, text);
}

// Edits one text in place with the cell editor: the field starts empty, in "∙" fill, and
// the text is stored as typed (trailing blanks removed). False when the teacher cancelled
// (Esc on an empty entry): the text stays as it was.
bool editText(ProgramContext& ctx, int row, int col, std::size_t width, std::string& value) {
    CellEditorRequest request;
    request.row = row;
    request.col = col;
    request.width = static_cast<int>(width);
    request.accepted = TEXT_CHARACTERS;
    TypeAheadScope keys(ctx);
    const CellEditorResult entry = editCell(ctx, request);
    if (entry.cancelled) return false;
    std::string text = entry.text;
    // A text of blanks only finds nothing, and npos + 1 wraps to 0, so the whole text is erased.
    // For "SN " the last non-blank is at 1 and the erasing starts at 2.
    text.erase(text.find_last_not_of(' ') + 1);
    // A refused text ends like a cancelled one: false is returned, the old text stays and the
    // caller asks for nothing more.
    if (!validCategoryText(text, width)) return false;
    value = text;
    ctx.setup.setupChanged = true;
    return true;
}

// Which categories to change: "1", "2", "B" (both), or nothing on Esc.
std::string chooseCategories(ProgramContext& ctx) {
    showQuestion(ctx, "Change #1, #2, or Both? (1,2,B)");
    for (;;) {
        const Key key = readKey(ctx, true);
        if (key.ascii == ascii::Esc || key.ascii == '1' || key.ascii == '2' || key.ascii == 'B') {
            click(ctx);
            if (key.ascii == ascii::Esc) return {};
            // Each character of the result is one category number, worked through in order, so B
            // becomes "12". The empty result on Esc makes the caller's loop run no times, and its
            // first question comes back.
            return key.ascii == 'B' ? "12" : std::string(1, static_cast<char>(key.ascii));
        }
    }
}

}  // namespace

void changeCategories(ProgramContext& ctx) {
    drawScreen(ctx);
    for (;;) {
        showList(ctx);
        setColour(ctx, Role::White, Role::Blue);
        locate(ctx, QUESTION_ROW, 4);
        printBullet(ctx);
        print(ctx, "Do you want to change one or both category titles?");
        bool yes = false;
        const std::uint8_t ending = askYesNo(ctx, yes, Role::Blue, Role::Red);
        if (ending == ascii::Esc || !yes) break;
        for (const char which : chooseCategories(ctx)) {
            const int i = which - '0';
            const CategoryTexts c = category(ctx, i);
            showQuestion(ctx, "Enter 1 - 3 characters for the category title and press Enter.");
            // Leaves the loop over the chosen categories, not only this one: after "B", a cancel
            // in category 1 skips category 2 as well. An abbreviation already stored stays stored
            // when its title is then cancelled.
            if (!editText(ctx, LIST_ROW + i, ABBREVIATION_COL, ABBREVIATION_WIDTH, *c.abbreviation))
                break;
            showQuestion(ctx, "Enter from 1 - 12 characters and press Enter when finished.");
            if (!editText(ctx, LIST_ROW + i, TITLE_COL, TITLE_WIDTH, *c.title)) break;
        }
    }
    setColour(ctx, Role::White, Role::Blue);
}

}  // namespace svnx
