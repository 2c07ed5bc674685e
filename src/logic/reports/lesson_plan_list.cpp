/*
 * Turns the bytes of a course list into a bounded set of lines and prints all of them but the
 * first, one to a row. courseListForReport yields either 2 to 500 lines or nothing, and
 * printLessonPlanList relies on that lower bound for its loop and its total. A rule closes each
 * page, and the header is printed again on the next.
 */
#include "logic/reports/lesson_plan_list.h"

#include "logic/notes/lesson_plans.h"
#include "logic/reports/report_page_elements.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr std::string_view MARGIN = "        ";
constexpr int LINES_PER_PAGE = 48;
constexpr std::size_t RULE_WIDTH = 66;

void pageHeader(ReportWriter& out, const ReportPage& page) {
    printSchoolLine(out, page);
    printTitleBlock(out, page);
}

}  // namespace

std::optional<std::vector<std::string>> courseListForReport(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines = readPlanText(bytes).lines;
    // The cut comes before the count is taken, so a longer list reports at most 499 plans.
    if (lines.size() > static_cast<std::size_t>(COURSE_LIST_MAX_LINES))
        lines.resize(COURSE_LIST_MAX_LINES);
    if (lines.size() < 2) return std::nullopt;
    return lines;
}

ReportEnd printLessonPlanList(const ClassRecord& record, const SetupRecord& setup,
                              const ReportJob& job, const std::vector<std::string>& lines,
                              ReportOutput& output) {
    ReportWriter out(output);
    ReportPage page = reportPageFor(record, setup, job, MARGIN);
    page.reportTitle.clear();
    pageHeader(out, page);
    const int last = static_cast<int>(lines.size());
    for (int n = 2; n <= last; ++n) {
        out.text(page.margin + lines[static_cast<std::size_t>(n - 1)]);
        out.lineEnd();
        if (n % LINES_PER_PAGE != 0 && n != last) continue;
        out.text(page.margin + std::string(RULE_WIDTH, '-'));
        out.lineEnd();
        if (!out.groupDone()) return out.end();
        if (n != last) {
            printBlankLine(out);
            printContinued(out, page);
            out.formFeed();
            printBlankLines3(out);
            pageHeader(out, page);
        }
    }
    out.text(page.margin);
    out.control(setup.printerCodes.boldOn);
    out.text(longText(last - 1) + " lesson plan(s).");
    out.control(setup.printerCodes.boldOff);
    out.lineEnd();
    out.formFeed();
    return out.end();
}

}  // namespace svnx
