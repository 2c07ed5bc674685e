#include "logic/reports/report_page_elements.h"
#include "logic/text/text_helpers.h"

#include <algorithm>
#include <array>

namespace svnx {
namespace {

// Where the page elements of each report differ.
struct ItemLayout {
    int dateEnd;           // column (after the margin) where the school line's date ends
    int ruleWidth;         // the title block's underlined rule
    int nameCentreWide;    // centring blanks for the report name, before its length counts
    int nameCentreNarrow;  // the same for a printer without double width
    bool courseInHeading;  // ": " and the course description after the class name
    bool titleLine;        // the report title has a line of its own
    int continuedBlanks;   // blanks before "[Cont'd]"
};

constexpr ItemLayout STANDARD{65, 65, 33, 33, false, true, 57};
constexpr ItemLayout BLANK_FORM{73, 73, 37, 35, false, true, 57};
constexpr ItemLayout SEATING_PLAN{73, 65, 33, 33, false, true, 57};
constexpr ItemLayout WITH_COURSE{65, 65, 33, 33, true, true, 57};
constexpr ItemLayout LESSON_PLANS{65, 66, 33, 33, true, false, 58};

// By menu item.
constexpr std::array<ItemLayout, 17> ITEM_LAYOUTS{
    STANDARD,      // (no item)
    STANDARD,      // 1 gradebook report 1
    STANDARD,      // 2 gradebook report 2
    STANDARD,      // 3 progress report
    STANDARD,      // 4 attendance report
    STANDARD,      // 5 student information
    STANDARD,      // 6 missing assignments
    STANDARD,      // 7 class summary
    BLANK_FORM,    // 8 blank attendance form
    SEATING_PLAN,  // 9 blank seating plan
    BLANK_FORM,    // 10 blank score sheet
    WITH_COURSE,   // 11 individual grade report
    WITH_COURSE,   // 12 list of assignments
    LESSON_PLANS,  // 13 lesson plan list
    STANDARD,      // 14 graph paper
    STANDARD,      // 15 lined paper
    STANDARD,      // 16 choose another printer
};

const ItemLayout& layoutOf(ReportItem item) {
    const int n = static_cast<int>(item);
    return ITEM_LAYOUTS[static_cast<std::size_t>(n >= 1 && n <= 16 ? n : 0)];
}

std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// The length a text counts for when centred in double width: a printer without double width
// prints it at normal width, so it counts half.
int centringLength(std::string_view text, const PrinterControlSet& codes) {
    const int length = static_cast<int>(text.size());
    return codes.wideOn.empty() ? length / 2 : length;
}

}  // namespace

ReportPage reportPageFor(const ClassRecord& record, const SetupRecord& setup, const ReportJob& job,
                         std::string_view margin) {
    ReportPage page;
    page.margin = std::string(margin);
    page.codes = setup.printerCodes;
    page.item = job.reportNumber;
    page.schoolName = record.schoolName;
    page.teacherName = setup.teacherName;
    page.dateText = job.dateText;
    page.className = record.className;
    page.courseDescription = record.courseDescription;
    page.reportTitle = job.reportTitle;
    page.reportName = job.reportName;
    page.quality = job.quality;
    return page;
}

void printBlankLine(ReportWriter& out) {
    out.lineEnd();
}

void printBlankLines3(ReportWriter& out) {
    for (int i = 0; i < 3; ++i) out.lineEnd();
}

void printSchoolLine(ReportWriter& out, const ReportPage& page) {
    const int gap = layoutOf(page.item).dateEnd - static_cast<int>(page.schoolName.size()) -
                    static_cast<int>(page.dateText.size());
    out.text(page.margin + page.schoolName + blanks(gap) + page.dateText);
    out.lineEnd();
    out.text(page.margin + "Teacher: " + page.teacherName);
    out.lineEnd();
}

void printTitleBlock(ReportWriter& out, const ReportPage& page) {
    const ItemLayout& layout = layoutOf(page.item);
    const PrinterControlSet& codes = page.codes;

    std::string heading = page.margin + page.className;
    if (layout.courseInHeading) heading += ": " + page.courseDescription;
    out.text(heading);
    out.lineEnd();
    out.lineEnd();

    if (layout.titleLine) {
        out.control(codes.wideOff);
        out.text(page.margin + blanks(33 - centringLength(page.reportTitle, codes)));
        out.control(codes.wideOn);
        out.control(codes.boldOn);
        out.text(page.reportTitle);
        out.lineEnd();
    }

    const std::string name = upperCase(page.reportName);
    const int centre = codes.wideOn.empty() ? layout.nameCentreNarrow : layout.nameCentreWide;
    out.control(codes.wideOff);
    out.text(page.margin + blanks(centre - centringLength(name, codes)));
    out.control(codes.wideOn);
    out.control(codes.boldOn);
    out.text(name);
    out.control(codes.wideOff);
    out.control(codes.boldOff);
    out.control(codes.pica);
    out.lineEnd();

    if (page.quality == PrintQuality::NearLetter) out.control(codes.letterQualityOn);
    out.text(page.margin);
    out.control(codes.underlineOn);
    out.text(blanks(layout.ruleWidth));
    out.control(codes.underlineOff);
    out.lineEnd();

    if (!page.compact) out.lineEnd();
}

void printContinued(ReportWriter& out, const ReportPage& page) {
    out.text(page.margin + blanks(layoutOf(page.item).continuedBlanks) + "[Cont'd]");
    out.lineEnd();
}

}  // namespace svnx
