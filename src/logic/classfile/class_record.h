// The gradebook of the one open class, held in memory as fixed parallel tables indexed by
// student slot (0..120: 1..90 online, 91..120 offline) and test slot (0..90).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "logic/classfile/slot_table.h"

namespace svnx {

inline constexpr int MAX_ONLINE = 90;
inline constexpr int MAX_OFFLINE = 30;
inline constexpr int MAX_TESTS = 90;
inline constexpr int STUDENT_SLOTS = MAX_ONLINE + MAX_OFFLINE + 1;  // 121, slot 0 included
inline constexpr int TEST_SLOTS = MAX_TESTS + 1;                    // 91, slot 0 included
inline constexpr int FIRST_OFFLINE_SLOT = MAX_ONLINE + 1;           // 91

inline constexpr float NO_SCORE = -1.0f;
inline constexpr float EXCUSED = -2.0f;
inline constexpr std::int16_t NO_SCORE_PERCENT = -1;
inline constexpr std::int16_t EXCUSED_PERCENT = -2;
inline constexpr std::int16_t NO_VALUE = -1;

// Field widths (the class-file widths; longer values are cut when saved).
inline constexpr std::size_t SCHOOL_NAME_WIDTH = 50;
inline constexpr std::size_t SCHOOL_PHONE_WIDTH = 14;
inline constexpr std::size_t CLASS_NAME_WIDTH = 8;
inline constexpr std::size_t COURSE_DESCRIPTION_WIDTH = 60;
inline constexpr std::size_t STUDENT_NAME_WIDTH = 22;
inline constexpr std::size_t CATEGORY_WIDTH = 12;
inline constexpr std::size_t TEST_NAME_WIDTH = 6;
inline constexpr std::size_t TEST_DESCRIPTION_WIDTH = 44;
inline constexpr std::size_t TEST_DATE_WIDTH = 8;

struct StudentEntry {
    std::string name;
    std::string category1;
    std::string category2;
    std::int16_t absences = 0;
    std::int16_t unauthorisedAbsences = 0;
    std::int16_t lates = 0;
    std::int16_t average = NO_VALUE;
};

struct TestEntry {
    std::string name;
    std::string description;
    std::string date;
    float weight = 0.0f;
    std::int16_t maxScore = NO_VALUE;
    std::int16_t average = NO_VALUE;
};

// A student-by-test matrix, stored student-fastest: element (s, t) is element t * 121 + s.
// Its cells are made when first used, so that the empty record the program starts with costs
// nothing until a class is opened: until then the cells of students 1..120 on tests 1..90
// hold one value and the cells of student slot 0 and test slot 0 another (both 0 at first).
template <class T>
class ScoreMatrix {
  public:
    using Cells = std::array<T, STUDENT_SLOTS * TEST_SLOTS>;

    ScoreMatrix() = default;
    ScoreMatrix(const ScoreMatrix& other)
        : cells_(other.cells_ ? std::make_unique<Cells>(*other.cells_) : nullptr),
          edge_(other.edge_),
          slots_(other.slots_) {}
    ScoreMatrix& operator=(const ScoreMatrix& other) {
        if (this != &other) {
            cells_ = other.cells_ ? std::make_unique<Cells>(*other.cells_) : nullptr;
            edge_ = other.edge_;
            slots_ = other.slots_;
        }
        return *this;
    }
    ScoreMatrix(ScoreMatrix&&) noexcept = default;
    ScoreMatrix& operator=(ScoreMatrix&&) noexcept = default;
    ~ScoreMatrix() = default;

    T& operator()(int student, int test) { return data()[index(student, test)]; }
    const T& operator()(int student, int test) const { return data()[index(student, test)]; }

    Cells& data() { return cells(); }
    const Cells& data() const { return cells(); }

    // Sets the cells of students 1..120 on tests 1..90 to `value`; slot 0's cells keep theirs.
    void fillSlots(T value) {
        if (!cells_) {
            slots_ = value;
            return;
        }
        for (int t = 1; t < TEST_SLOTS; ++t)
            std::fill_n(cells_->begin() + index(1, t), STUDENT_SLOTS - 1, value);
    }

    bool operator==(const ScoreMatrix& other) const { return data() == other.data(); }

  private:
    static constexpr std::size_t index(int student, int test) {
        return static_cast<std::size_t>(test * STUDENT_SLOTS + student);
    }
    Cells& cells() const {
        if (!cells_) {
            cells_.reset(new Cells);  // every cell is set just below
            cells_->fill(slots_);
            std::fill_n(cells_->begin(), STUDENT_SLOTS, edge_);  // test slot 0
            for (int t = 1; t < TEST_SLOTS; ++t) (*cells_)[index(0, t)] = edge_;
        }
        return *cells_;
    }

    mutable std::unique_ptr<Cells> cells_;
    T edge_{};
    T slots_{};
};

struct ClassRecord {
    std::string schoolName;
    std::string schoolPhone;
    std::string className;
    std::string courseDescription;
    std::int16_t onlineCount = 0;
    std::int16_t testCount = 0;
    std::int16_t offlineCount = 0;
    float totalWeight = 0.0f;
    std::int32_t totalMarks = 0;
    bool changesMade = false;

    SlotTable<StudentEntry, STUDENT_SLOTS> students{};
    SlotTable<TestEntry, TEST_SLOTS> tests{};
    ScoreMatrix<float> rawScores{};
    ScoreMatrix<std::int16_t> percentScores{};
    ScoreMatrix<float> weightedScores{};
    SlotTable<std::string, STUDENT_SLOTS> letterGrades{};
};

// What emptying the record keeps. All false: a new, empty class. A duplicated roster keeps
// the students and, on request, their attendance and their averages, which become a first
// test dated `today` (yy-mm-dd). Forwarding and attendance need the roster.
struct ClearOptions {
    bool keepRoster = false;
    bool forwardAverages = false;
    bool keepAttendance = false;
    std::string_view today{};
};

void clearClassRecord(ClassRecord& record, const ClearOptions& options = {});

}  // namespace svnx
