// The lesson plan list (report menu item 13): the class's course list file printed, one plan
// a line, 48 lines of the file to a page, with the number of plans at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

inline constexpr int COURSE_LIST_MAX_LINES = 500;

// The course list file's lines, each cut to 66 characters, at most 500; nothing when it holds
// fewer than 2 lines (no plans to list).
std::optional<std::vector<std::string>> courseListForReport(std::span<const std::uint8_t> bytes);

ReportEnd printLessonPlanList(const ClassRecord& record, const SetupRecord& setup,
                              const ReportJob& job, const std::vector<std::string>& lines,
                              ReportOutput& output);

}  // namespace svnx
