// Texts of the class maintenance screens worked out from a class file's contents: what the
// delete screen says about the class, and why a file of another format is not deleted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/class_file_format.h"

namespace svnx {

// The most student names the delete screen lists.
inline constexpr int DELETE_LISTED_STUDENTS = 20;

// The class as the delete screen describes it.
struct ClassSummary {
    std::string schoolName;
    std::string className;
    std::string courseDescription;
    int onlineCount = 0;
    int offlineCount = 0;
    int testCount = 0;
    std::vector<std::string> firstStudents;  // at most 20
};

// The lines from "School: " on: school, class, course, how many students (and offline
// students) and tests, then the names of the first students. Numbers stand with a blank
// before and after them.
std::vector<std::string> classSummaryLines(const ClassSummary& summary);

// The lines that say why a file of an older or a sister format is not deleted; empty for a
// file of this program (or one that is no class file at all).
std::vector<std::string> foreignFormatLines(ClassFileKind kind, std::string_view fileName);

}  // namespace svnx
