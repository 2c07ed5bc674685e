/*
 * Small helpers shared by the listing reports, which pad text, pick the name to print and bound
 * the counts taken from the record and the job.
 */
#include "logic/reports/listing_pages.h"

#include <algorithm>

#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr std::string_view LEADER = " .........................";

}  // namespace

std::string blankRun(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// At width 24 a text of 20 characters gains a blank and three full stops. The leader is only 26
// long, so a wider gap leaves the line short of `width`.
std::string withLeader(std::string_view text, int width) {
    std::string line(text);
    const int missing = width - static_cast<int>(text.size());
    if (missing > 0)
        line += LEADER.substr(
            0, std::min<std::size_t>(static_cast<std::size_t>(missing), LEADER.size()));
    return line;
}

std::string plainNumber(std::int32_t value) {
    return (value < 0 ? "" : " ") + longText(value) + " ";
}

std::string printedStudentName(const ClassRecord& record, const SetupRecord& setup,
                               bool studentNumber, int student) {
    const StudentEntry& entry = record.students[student];
    if (!studentNumber) return entry.name;
    return upperCase(setup.category2Abbreviation) == "SN" ? entry.category2 : entry.category1;
}

// The count comes from the record, so it is clamped before callers use it to index the student
// table.
int listedStudents(const ClassRecord& record) {
    return std::clamp<int>(record.onlineCount, 0, MAX_ONLINE);
}

void startNextPage(ReportWriter& out) {
    out.formFeed();
    printBlankLines3(out);
}

void endCopy(ReportWriter& out, int copy, int copies) {
    if (copy < copies) printBlankLines3(out);
}

int copiesOf(const ReportJob& job) {
    return std::clamp(job.copies, 1, MAX_COPIES);
}

}  // namespace svnx
