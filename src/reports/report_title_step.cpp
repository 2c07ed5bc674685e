// The title step: a title built from two lists of words, or typed, shown in a box over the
// report's name.
#include <algorithm>
#include <cctype>
#include <string>

#include "logic/reports/report_option_rules.h"
#include "logic/text/text_helpers.h"
#include "reports/report_option_steps.h"
#include "reports/report_step_screen.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int BOX_TOP = 5;
constexpr int BOX_BOTTOM = 10;
constexpr int BOX_LEFT = 29;
constexpr int BOX_WIDTH = 24;
// 22 columns: the box's 24 less one side line at each edge.
constexpr int INSIDE_WIDTH = BOX_WIDTH - 2;
constexpr int TITLE_ROW = BOX_TOP + 1;
constexpr int NAME_ROW = BOX_TOP + 3;  // the box's fourth row
constexpr int LIST_MENU_ROW = 10;      // items from row 11
constexpr int FIRST_LIST_COL = 14;
constexpr int SECOND_LIST_COL = 44;
// Just below the first list, whose nine items take rows 11 to 19.
constexpr int OWN_TITLE_ROW = 20;
constexpr int FINISHED_ROW = 23;
constexpr int OWN_TITLE_WIDTH = static_cast<int>(TYPED_TITLE_WIDTH);

// Code-page-437 single and double lines of the title box.
constexpr char TOP_LEFT = '\xD5', TOP_RIGHT = '\xB8', BOTTOM_LEFT = '\xD4', BOTTOM_RIGHT = '\xBE',
               DOUBLE = '\xCD', SIDE = '\xB3';

// Half the spare width goes on the left and padRight fills the rest: "GRADE REPORT", 12 characters
// in 22, gets 5 blanks on each side. An odd spare column ends up on the right, and a text wider
// than the field gets no left padding rather than a negative count.
std::string centred(std::string_view text, int width) {
    const int left = std::max(0, (width - static_cast<int>(text.size())) / 2);
    return padRight(std::string(static_cast<std::size_t>(left), ' ') + std::string(text),
                    static_cast<std::size_t>(width));
}

void drawTitleBox(ProgramContext& ctx, const ReportJob& job, std::string_view title) {
    const std::uint8_t attr = colourAttr(ctx, Role::White, Role::Blue);
    std::string top = std::string(1, TOP_LEFT) + std::string(INSIDE_WIDTH, DOUBLE) + TOP_RIGHT;
    const std::string label = " Title ";
    // The label replaces part of the top line without changing its length. Its 7 characters leave
    // 15 of the 22, half of that is 7, and the 1 skips the corner, so it starts at index 8 of the
    // string, screen column 37.
    top.replace(static_cast<std::size_t>(1 + (INSIDE_WIDTH - static_cast<int>(label.size())) / 2),
                label.size(), label);
    putText(ctx, BOX_TOP, BOX_LEFT, top, attr);
    // The inside is blanked along with the sides, so a redraw leaves nothing of an earlier title;
    // the two texts therefore have to be written after this.
    for (int row = BOX_TOP + 1; row < BOX_BOTTOM; ++row)
        putText(ctx, row, BOX_LEFT,
                std::string(1, SIDE) + std::string(INSIDE_WIDTH, ' ') + std::string(1, SIDE), attr);
    putText(ctx, BOX_BOTTOM, BOX_LEFT,
            std::string(1, BOTTOM_LEFT) + std::string(INSIDE_WIDTH, DOUBLE) + BOTTOM_RIGHT, attr);
    const std::uint8_t bright = colourAttr(ctx, Role::BrightWhite, Role::Blue);
    putText(ctx, TITLE_ROW, BOX_LEFT + 1, centred(title, INSIDE_WIDTH), bright);
    putText(ctx, NAME_ROW, BOX_LEFT + 1, centred(upperCase(job.reportName), INSIDE_WIDTH), attr);
}

// Shows the second list as plain text while the first menu is in use. The number, full stop and
// blank take three columns, so starting three to the left puts the words in the column chooseFrom
// later gives the menu.
void showSecondList(ProgramContext& ctx) {
    const std::uint8_t attr = colourAttr(ctx, Role::White, Role::Blue);
    for (std::size_t i = 0; i < TITLE_SECOND_LIST.size(); ++i) {
        const int row = LIST_MENU_ROW + 1 + static_cast<int>(i);
        putText(ctx, row, SECOND_LIST_COL - 3,
                std::to_string(i + 1) + ". " + std::string(TITLE_SECOND_LIST[i]), attr);
    }
}

// A menu over one of the lists; 0 after Esc.
int chooseFrom(ProgramContext& ctx, int column, bool firstList) {
    MenuOptions o;
    o.firstRow = LIST_MENU_ROW;
    o.textColumn = column;
    // The items are set again on every pass, just before the menu that uses them. An ending with
    // no item and a key other than Esc beeps and shows the menu again.
    for (;;) {
        if (firstList)
            setListItems(ctx, {TITLE_FIRST_LIST[0], TITLE_FIRST_LIST[1], TITLE_FIRST_LIST[2],
                               TITLE_FIRST_LIST[3], TITLE_FIRST_LIST[4], TITLE_FIRST_LIST[5],
                               TITLE_FIRST_LIST[6], TITLE_FIRST_LIST[7], TITLE_FIRST_LIST[8]});
        else
            setListItems(ctx, {TITLE_SECOND_LIST[0], TITLE_SECOND_LIST[1], TITLE_SECOND_LIST[2],
                               TITLE_SECOND_LIST[3], TITLE_SECOND_LIST[4], TITLE_SECOND_LIST[5],
                               TITLE_SECOND_LIST[6], TITLE_SECOND_LIST[7]});
        const MenuResult chosen = verticalMenu(ctx, o);
        if (chosen.item != 0) return chosen.item;
        if (chosen.key.ascii == ascii::Esc) return 0;
        beep(ctx, false);
    }
}

enum class OwnTitle { Entered, RestartStep };

// The teacher's own title: Enter takes it (an empty one too), Esc with text typed starts the
// field again, Esc on an empty field starts the step again.
OwnTitle typeOwnTitle(ProgramContext& ctx, TitleBuild& build) {
    const std::optional<std::string> text =
        typeStepField(ctx, OWN_TITLE_ROW, FIRST_LIST_COL, OWN_TITLE_WIDTH);
    if (!text) return OwnTitle::RestartStep;
    setOwnTitle(build, *text);
    click(ctx);
    return OwnTitle::Entered;
}

}  // namespace

// Every pass starts with a cleared screen and a fresh TitleBuild. Esc leaves the step only on the
// first list; on the second list, on an empty own title or at "Finished?" it starts another pass,
// as does answering no. job.reportTitle is written only on acceptance, so after Esc it still holds
// what it held before.
std::uint8_t buildReportTitle(ProgramContext& ctx, ReportJob& job) {
    for (;;) {
        clearStepScreen(ctx, job);
        stepLine(ctx, STEP_QUESTION_ROW, "From the two lists, build a title for the report:");
        TitleBuild build;
        drawTitleBox(ctx, job, build.title);
        showSecondList(ctx);
        const int first = chooseFrom(ctx, FIRST_LIST_COL, true);
        if (first == 0) return ascii::Esc;
        if (chooseFirstTitleWord(build, first) == TitleNext::OwnText) {
            if (typeOwnTitle(ctx, build) == OwnTitle::RestartStep) continue;
        } else {
            // Redrawn so that the first choice shows in the box while the second is made.
            drawTitleBox(ctx, job, build.title);
            const int second = chooseFrom(ctx, SECOND_LIST_COL, false);
            if (second == 0) continue;
            chooseSecondTitleWord(build, second);
        }
        drawTitleBox(ctx, job, build.title);
        bool finished = true;
        const std::uint8_t key = askYesNoStep(ctx, FINISHED_ROW, "Finished?", finished);
        if (key == ascii::Esc || !finished) continue;
        job.reportTitle = build.title;
        return key;
    }
}

}  // namespace svnx
