// Texts of the class maintenance screens.
#include "logic/classfile/class_maintenance_rules.h"

namespace svnx {
namespace {

// The blanks on both sides let callers join it straight to words: number(5) gives " 5 ". A line
// that starts with a number therefore starts with a blank.
std::string number(int n) {
    return " " + std::to_string(n) + " ";
}

}  // namespace

std::vector<std::string> classSummaryLines(const ClassSummary& s) {
    std::vector<std::string> lines;
    lines.push_back("School: " + s.schoolName);
    lines.push_back("Class: " + s.className);
    lines.push_back(s.courseDescription);
    const bool one = s.onlineCount == 1;
    lines.push_back("There" + std::string(one ? " is" : " are") + number(s.onlineCount) +
                    (one ? "student " : "students ") + "in this class.");
    if (s.offlineCount > 0)
        lines.push_back("Another" + number(s.offlineCount) + "student(s) are offline.");
    lines.push_back(number(s.testCount) + "tests/assignments have been recorded.");
    // With nobody online the heading and the names are both left out, whatever firstStudents
    // holds.
    if (s.onlineCount > 0) {
        // 20 students give "The 20 students are:", 21 give "The first 20 students are:". The names
        // below are listed as supplied, so the caller must keep firstStudents in step with this
        // heading.
        lines.push_back(s.onlineCount > DELETE_LISTED_STUDENTS
                            ? "The first" + number(DELETE_LISTED_STUDENTS) + "students are:"
                            : "The" + number(s.onlineCount) + "students are:");
        for (const std::string& name : s.firstStudents) lines.push_back(name);
    }
    return lines;
}

std::vector<std::string> foreignFormatLines(ClassFileKind kind, std::string_view fileName) {
    // Copied because a string_view cannot be joined to a literal with +.
    const std::string name(fileName);
    switch (kind) {
        case ClassFileKind::OlderVersion:
            return {name + " is in an older format and", "cannot be read by this version of SVN.",
                    "Use REFORM to convert to new format."};
        case ClassFileKind::SisterProduct:
            return {name + " is in SVN format and", "cannot be read by SVN Plus."};
        // The empty result tells the caller that there is no foreign format to report.
        default:
            return {};
    }
}

}  // namespace svnx
