// The date step: one of the five forms of today's date, or a date the teacher types.
#include <string>

#include "logic/reports/report_option_rules.h"
#include "logic/text/text_helpers.h"
#include "reports/report_option_steps.h"
#include "reports/report_step_screen.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int DATE_ROW = 5;
constexpr int DATE_WIDTH = static_cast<int>(DATE_TEXT_WIDTH);

// PgUp, F9 and Tab step forward through the forms; PgDn and F10 step back.
constexpr KeyBinding<DateKey> DATE_KEYS[] = {
    {{0, scan::PgUp}, DateKey::NextForm},    {{0, scan::F9}, DateKey::NextForm},
    {{ascii::Tab, 0}, DateKey::NextForm},    {{0, scan::PgDn}, DateKey::PreviousForm},
    {{0, scan::F10}, DateKey::PreviousForm},
};

std::optional<DateKey> dateKeyOf(Key key) {
    return KeyMap(DATE_KEYS).find(key);
}

enum class Typed { Accepted, RestartStep };

// The 12-character field: Esc with text typed starts it again, Esc on an empty field starts the
// step again, Enter on an empty field is refused.
Typed typeDate(ProgramContext& ctx, ReportJob& job) {
    for (;;) {
        const std::optional<std::string> text =
            typeStepField(ctx, DATE_ROW, STEP_TEXT_COL, DATE_WIDTH);
        if (!text) return Typed::RestartStep;
        // Text that typedDateText turns down, such as an empty field, brings a beep and opens the
        // field again; job.dateText changes only on success.
        if (const std::optional<std::string> date = typedDateText(*text)) {
            job.dateText = *date;
            click(ctx);
            return Typed::Accepted;
        }
        beep(ctx, false);
    }
}

}  // namespace

std::uint8_t askDateText(ProgramContext& ctx, ReportJob& job) {
    for (;;) {
        clearStepScreen(ctx, job);
        stepLine(ctx, STEP_QUESTION_ROW,
                 "Press PgUp, PgDn to select date format, or Space Bar to enter a date:");
        // Made anew on each redraw, so giving up a typed date also forgets the form reached by
        // paging.
        DateFormChoice choice;
        bool restart = false;
        while (!restart) {
            const std::string& form = ctx.toolkit.today[static_cast<std::size_t>(choice.form)];
            // Padding lets a short form wipe out the end of a longer one.
            putText(ctx, DATE_ROW, STEP_TEXT_COL, padRight(form, DATE_TEXT_WIDTH),
                    colourAttr(ctx, Role::BrightWhite, Role::Blue));
            const Key key = readKey(ctx, false);
            if (key.ascii == ascii::Enter) {
                job.dateText = form;
                click(ctx);
                return key.ascii;
            }
            if (key.ascii == ascii::Esc) {
                click(ctx);
                return key.ascii;
            }
            if (key.ascii == ' ') {
                // A typed date answers Enter just as a chosen form does, so the caller need not
                // tell them apart.
                if (typeDate(ctx, job) == Typed::Accepted) return ascii::Enter;
                // Leaves the inner loop so that the step screen is cleared of the typing field.
                restart = true;
                continue;
            }
            if (const std::optional<DateKey> change = dateKeyOf(key))
                applyKey(choice, *change);
            else
                beep(ctx, false);
        }
    }
}

}  // namespace svnx
