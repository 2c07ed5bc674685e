// What the option steps of a report share on the screen: the cleared working area under the
// report's name, the instruction line and the yes/no questions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logic/reports/report_job.h"
#include "platform/keys.h"
#include "services/program_context.h"

namespace svnx {

inline constexpr int STEP_QUESTION_ROW = 3;
inline constexpr int STEP_TEXT_COL = 5;  // after the bullet in column 3

// Clears the working area, draws the double frame with the report's name as the title and
// shows the clock.
void clearStepScreen(ProgramContext& ctx, const ReportJob& job);
// The report's name in the title bar.
void drawReportTitle(ProgramContext& ctx, std::string_view title);
// A bullet and the text on a row; returns the column just after the text.
int stepLine(ProgramContext& ctx, int row, std::string_view text);
// A yes/no question on a row of its own, the prompt one column after the text. Returns the
// ending key; `yes` holds the answer (the starting answer again after Esc).
std::uint8_t askYesNoStep(ProgramContext& ctx, int row, std::string_view question, bool& yes);
// A step's text field at (row, col): the text when Enter ends it; Esc with text typed starts
// the field again, Esc on an empty field gives nothing (the step starts again).
std::optional<std::string> typeStepField(ProgramContext& ctx, int row, int col, int width);

}  // namespace svnx
