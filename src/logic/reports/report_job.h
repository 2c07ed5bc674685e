// One report as the report menu collects it, and the sink a report's page layout writes to.
// A report is a function from the class record, the setup and a ReportJob to what it sends, so
// it can be laid out and checked without a screen, and rendered to another form later.
#pragma once

#include <string>
#include <string_view>

namespace svnx {

// The items of the "Print a Report" menu, numbered as the menu shows them.
enum class ReportItem : int {
    Gradebook1 = 1,
    Gradebook2 = 2,
    Progress = 3,
    Attendance = 4,
    StudentInformation = 5,
    MissingAssignments = 6,
    ClassSummary = 7,
    BlankAttendanceForm = 8,
    BlankSeatingPlan = 9,
    BlankScoreSheet = 10,
    IndividualGradeReport = 11,
    ListOfAssignments = 12,
    LessonPlanList = 13,
    GraphPaper = 14,
    LinedPaper = 15,
    ChooseAnotherPrinter = 16,
};

enum class PrintQuality : int { Draft = 1, NearLetter = 2 };
enum class GradeFormat : int { Numeric = 1, Letter = 2, Both = 3 };

inline constexpr int MAX_COPIES = 999;
inline constexpr std::size_t DATE_TEXT_WIDTH = 12;
inline constexpr std::size_t TYPED_TITLE_WIDTH = 20;

// The options collected for one report; each report uses the ones its option steps ask for.
struct ReportJob {
    ReportItem reportNumber = ReportItem::Gradebook1;
    std::string reportName;  // "Gradebook Report 1 (9)"
    int firstTest = 1;       // inclusive range of test numbers
    int lastTest = 0;
    bool useStudentNumber = false;
    std::string dateText;     // up to 12 characters, printed in the school line
    std::string reportTitle;  // may be empty
    PrintQuality quality = PrintQuality::Draft;
    int copies = 1;  // 1..999
    bool showAbsences = true;
    bool showUnauthorised = true;
    bool showLates = true;
    // Student information: the optional categories to print (neither: a roster with two
    // blank fields per student).
    bool includeCategory1 = true;
    bool includeCategory2 = true;
    // Missing assignments: each missing test with its description (condensed), and then the
    // column headings over every student.
    bool testDescriptions = false;
    bool headingsPerStudent = false;
    // Class summary: averages just below the pass mark raised for the printed page only.
    bool raiseAverages = false;
    // Blank seating plan: bands of seats down the page, and seats side by side in a band.
    int seatsAcross = 7;
    int seatsDeep = 7;
    GradeFormat gradeFormat = GradeFormat::Numeric;
    std::string signatureLine;  // with its printer codes, or empty
};

// Where a report's page layout writes. Text, with its line ends and form feeds, is shown when
// printing to the screen; the printer's control sequences (pitches, bold, underline, quality)
// go only to a printer or a file. Each call returns false when the destination stopped taking
// output, and the report then stops at once. groupDone is called at each student or group of
// lines: false there means the teacher pressed a key to abort, and the report stops with no more
// output.
class ReportOutput {
  public:
    virtual ~ReportOutput() = default;
    virtual bool text(std::string_view bytes) = 0;
    virtual bool control(std::string_view bytes) = 0;
    virtual bool groupDone() = 0;
};

}  // namespace svnx
