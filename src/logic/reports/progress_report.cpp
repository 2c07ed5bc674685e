/*
 * Lays out the progress letters, two to a page, and sends them through one ReportWriter.
 * printProgressPages walks the selected students once per copy and calls the helpers in the order
 * of the letter, from the heading down to the signature. Text and printer codes share one stream,
 * so order matters: a code left on by one step carries into the next until it is switched off.
 * Optional parts still send their line ends when they print nothing, which keeps the letters
 * equally high.
 */
#include "logic/reports/progress_report.h"

#include <algorithm>
#include <string>

#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr std::string_view MARGIN = STUDENT_REPORT_MARGIN;
constexpr std::string_view PAD3 = "   ";
constexpr std::string_view PAD4 = "    ";
constexpr std::string_view REPORT_NAME = "Progress Report";
constexpr int CENTRE = 33;
constexpr std::size_t RULE = 65;
constexpr std::size_t TEACHER_INDENT = 26;
constexpr std::size_t SIGNATURE_INDENT = 18;
constexpr std::size_t SIGN_PLACE = 30;
constexpr int EMPTY_LINES_BETWEEN = 7;
// The KX-P1124's typefaces: the first for the comments, the second back again.
constexpr std::string_view COMMENT_TYPEFACE = "\x1bk4";
constexpr std::string_view BODY_TYPEFACE = "\x1bk2";

// A title longer than the centre column gives a negative count, which as a size_t would be a huge
// length; held at 0, the title starts at the margin.
std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// A text counts half its length when centred on a printer without double width.
int centringLength(std::string_view text, const PrinterControlSet& codes) {
    const int length = static_cast<int>(text.size());
    // Double width gives a character two columns, so half the printed width is the whole length.
    // "Progress Report" has 15 characters: wide, it starts after 33 - 15 = 18 blanks and fills 30
    // columns; otherwise it starts after 33 - 7 = 26.
    return codes.wideOn.empty() ? length / 2 : length;
}

void boldLabel(ReportWriter& out, const PrinterControlSet& codes, std::string_view label) {
    out.control(codes.boldOn);
    out.text(label);
    out.control(codes.boldOff);
}

void printHeading(ReportWriter& out, const ClassRecord& record, const SetupRecord& setup,
                  const ReportJob& job) {
    const PrinterControlSet& codes = setup.printerCodes;
    ReportPage page = reportPageFor(record, setup, job, MARGIN);
    page.item = ReportItem::Progress;
    printSchoolLine(out, page);
    out.text(std::string(MARGIN) + record.schoolPhone);
    out.lineEnd();
    out.lineEnd();

    // The indent is counted in normal columns, so wide printing goes on only after the blanks. An
    // empty title still takes up its line.
    out.control(codes.wideOff);
    out.text(std::string(MARGIN) + blanks(CENTRE - centringLength(job.reportTitle, codes)));
    out.control(codes.wideOn);
    out.control(codes.boldOn);
    out.text(job.reportTitle);
    out.lineEnd();

    // The title left wide printing on, which would double the width of this indent. Bold stays on
    // until the report name is done.
    out.control(codes.wideOff);
    out.text(std::string(MARGIN) + blanks(CENTRE - centringLength(REPORT_NAME, codes)));
    out.control(codes.wideOn);
    out.control(codes.boldOn);
    out.text(upperCase(REPORT_NAME));
    out.control(codes.wideOff);
    out.control(codes.boldOff);
    out.control(codes.pica);
    out.lineEnd();

    if (job.quality == PrintQuality::NearLetter) out.control(codes.letterQualityOn);
    out.text(MARGIN);
    out.control(codes.underlineOn);
    out.text(std::string(RULE, ' '));
    out.control(codes.underlineOff);
    out.lineEnd();
    out.lineEnd();
}

void printStudentLines(ReportWriter& out, const ClassRecord& record, const ReportJob& job,
                       const PrinterControlSet& codes, int student) {
    out.text(MARGIN);
    boldLabel(out, codes, "STUDENT: ");
    out.text(record.students[student].name);
    out.lineEnd();
    out.lineEnd();

    out.text(MARGIN);
    boldLabel(out, codes, "COURSE: ");
    out.text(record.className);
    out.lineEnd();
    out.text(std::string(MARGIN) + std::string(MARGIN) + record.courseDescription);
    out.lineEnd();
    out.lineEnd();

    out.text(MARGIN);
    boldLabel(out, codes, "Current grade: ");
    out.text(gradeText(job.gradeFormat, record.students[student].average,
                       record.letterGrades[student], 2));
    out.lineEnd();
    out.lineEnd();
}

void printAttendance(ReportWriter& out, const StudentEntry& entry, const ReportJob& job,
                     const PrinterControlSet& codes) {
    // With no figure chosen the absences label is printed anyway, followed by three underlined
    // blanks instead of a number.
    const bool none = !job.showAbsences && !job.showUnauthorised && !job.showLates;
    out.text(MARGIN);
    if (job.showAbsences || none) boldLabel(out, codes, "Total absences: ");
    if (none) {
        out.control(codes.underlineOn);
        out.text(PAD3);
        out.control(codes.underlineOff);
    }
    if (job.showAbsences) out.text(intText(entry.absences) + std::string(PAD4));
    if (job.showUnauthorised) {
        boldLabel(out, codes, "Unauth'd absences: ");
        out.text(intText(entry.unauthorisedAbsences) + std::string(PAD4));
    }
    if (job.showLates) {
        boldLabel(out, codes, "Times late: ");
        out.text(intText(entry.lates));
    }
    out.lineEnd();
    out.lineEnd();
}

}  // namespace

std::string gradeText(GradeFormat format, std::int16_t average, std::string_view letter,
                      std::size_t gap) {
    std::string text;
    // With an average of 87, letter B and a gap of 2, Numeric gives "87%" and two blanks, Letter
    // gives "B", and Both gives the two joined. A negative average means there is none and prints
    // "*" without the percent sign.
    if (format != GradeFormat::Letter)
        text = (average < 0 ? std::string("*") : intText(average) + "%") + std::string(gap, ' ');
    if (format != GradeFormat::Numeric) text += letter;
    return text;
}

void printCommentBlock(ReportWriter& out, const CommentBlockStyle& style,
                       const StudentComments& comments) {
    const PrinterControlSet& codes = style.codes;
    for (std::size_t k = 0; k < comments.size(); ++k) {
        out.control(codes.underlineOff);
        out.text(MARGIN);
        if (k == 0) {
            boldLabel(out, codes, "Comments: ");
            // Sent after the label, so the label keeps the body typeface; it then holds for the
            // later comment lines until BODY_TYPEFACE ends the block.
            if (style.typefaceSwitch) out.control(COMMENT_TYPEFACE);
        } else {
            out.text("          ");
        }
        out.control(codes.underlineOn);
        // Padding makes the underline run the full width, so an empty comment leaves a ruled line.
        out.text(padRight(printableComment(comments[k]), COMMENT_WIDTH));
        out.control(codes.underlineOff);
        out.lineEnd();
    }
    if (style.typefaceSwitch) out.control(BODY_TYPEFACE);
    out.lineEnd();
}

void printTeacherLine(ReportWriter& out, const PrinterControlSet& codes) {
    out.text(std::string(MARGIN) + std::string(TEACHER_INDENT, ' '));
    boldLabel(out, codes, "Teacher: ");
    out.control(codes.underlineOn);
    out.text(std::string(SIGN_PLACE, ' '));
    out.control(codes.underlineOff);
    out.lineEnd();
}

void printSignatureLine(ReportWriter& out, const ReportJob& job, const PrinterControlSet& codes) {
    out.text(std::string(MARGIN) + std::string(SIGNATURE_INDENT, ' '));
    // The line the signature step chose, from its parts: its label is printed text, its
    // printer codes are sent as codes.
    if (!job.signatureLine.empty()) {
        boldLabel(out, codes, "Parent/Guardian: ");
        out.control(codes.underlineOn);
        out.text(std::string(SIGN_PLACE, ' '));
        out.control(codes.underlineOff);
    }
    out.lineEnd();
}

ReportEnd printProgressPages(const ClassRecord& record, const SetupRecord& setup,
                             const ReportJob& job, const StudentSelection& selection,
                             const TaggedComments& comments, ReportOutput& output) {
    ReportWriter out(output);
    const PrinterControlSet& codes = setup.printerCodes;
    const CommentBlockStyle style{codes, typefaceSwitch(setup, job.quality)};
    const int copies = std::clamp(job.copies, 1, MAX_COPIES);
    const int students = std::clamp<int>(record.onlineCount, 0, MAX_ONLINE);
    int selected = 0;
    // Counted before printing, because the paging below has to know which letter is the last and
    // whether a copy ends on a half-filled page.
    for (int s = 1; s <= students; ++s)
        if (selection.selected[static_cast<std::size_t>(s)]) ++selected;

    for (int copy = 1; copy <= copies; ++copy) {
        const bool lastCopy = copy == copies;
        int number = 0;
        for (int s = 1; s <= students; ++s) {
            if (!selection.selected[static_cast<std::size_t>(s)]) continue;
            // Counts letters within this copy, not slots: with slots 2, 5 and 6 selected they are
            // letters 1, 2 and 3. Odd letters take the top of a page, even ones the bottom.
            ++number;
            printHeading(out, record, setup, job);
            printStudentLines(out, record, job, codes, s);
            printAttendance(out, record.students[s], job, codes);
            if (!out.groupDone()) return out.end();
            printCommentBlock(out, style, comments[static_cast<std::size_t>(s)]);
            out.lineEnd();
            printTeacherLine(out, codes);
            out.lineEnd();
            printSignatureLine(out, job, codes);
            if (number % 2 == 1) {
                for (int i = 0; i < EMPTY_LINES_BETWEEN; ++i) out.lineEnd();
            } else {
                out.formFeed();
                // The blank lines lead into a following page, so they are left out after the last
                // letter of the last copy.
                if (!(lastCopy && number == selected)) printBlankLines3(out);
            }
            if (out.stopped()) return out.end();
        }
        // An odd selection leaves the copy's last page with one letter and no form feed yet. For
        // three students in two copies, letter 2 feeds its own page and letter 3 is fed here, with
        // blank lines after the first copy only.
        if (selected % 2 == 1) {
            out.formFeed();
            if (!lastCopy) printBlankLines3(out);
        }
    }
    return out.end();
}

}  // namespace svnx
