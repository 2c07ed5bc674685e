/*
 * Turns a class record into JSON text and back, aiming at a record that is bit for bit the one
 * written. Writing sorts the slots into those in use and the rest, and lists the rest only where
 * they differ from a blank slot. Reading therefore starts from a fully blanked record, takes the
 * list lengths as the class's counts, fills the slots in use by position and the leftovers by slot
 * number. A problem found on the way is recorded with its place and reading goes on with a
 * placeholder where it can. The record is handed over only if the list of problems is still empty
 * at the end.
 */
#include "logic/exchange/class_json.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "logic/classfile/class_file_format.h"
#include "logic/exchange/json_value.h"

namespace svnx {

namespace {

// Written and compared with exactly this spelling, so "ex" or "x" is refused when the JSON is
// read.
constexpr std::string_view EXCUSED_TEXT = "EX";

// What an emptied slot holds.
const StudentEntry BLANK_STUDENT{};
// Both directions share these blanks: the writer leaves out a slot equal to them and the reader
// fills slots with them first. If the two sides used different values, every omitted slot would
// come back changed.
const TestEntry BLANK_TEST{};

// The blank of the score table depends on the place: row 0 and column 0 hold 0.0, all other cells
// NO_SCORE. So (0, 5) and (7, 0) give 0.0, while (7, 5) gives NO_SCORE.
float blankScore(int student, int test) {
    return student >= 1 && test >= 1 ? NO_SCORE : 0.0f;
}

// Compares the stored bits instead of using ==, which takes 0.0 and -0.0 as equal and a NaN as
// unequal to itself. Either would spoil a round trip that has to keep each bit.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Slots in use form two separate runs: online students from slot 1, offline students from
// FIRST_OFFLINE_SLOT. With onlineCount 25 and offlineCount 2, that is slots 1 to 25,
// FIRST_OFFLINE_SLOT and the one after it. Slot 0 is not in the online run, which is why its
// scores are treated as leftovers.
bool isUsedStudent(const ClassRecord& record, int slot) {
    return (slot >= 1 && slot <= record.onlineCount) ||
           (slot >= FIRST_OFFLINE_SLOT && slot < FIRST_OFFLINE_SLOT + record.offlineCount);
}

// Depends on testCount, so the reader has to set the counts before it asks which slots are in use.
bool isUsedTest(const ClassRecord& record, int slot) {
    return slot >= 1 && slot <= record.testCount;
}

// ---- Writing -------------------------------------------------------------------------------

void putText(std::string& out, std::string_view cp437) {
    appendJsonString(out, cp437BytesToUtf8(cp437));
}

// The reader turns null into -1, so the round trip holds only while NO_VALUE is -1.
void putOptional(std::string& out, std::int16_t value) {
    out += value == NO_VALUE ? std::string("null") : std::to_string(value);
}

// The two special marks are tested by their bits before the number is formatted, since both are
// kept as floats in the same table as real scores.
void putScore(std::string& out, float score) {
    if (sameBits(score, NO_SCORE)) {
        out += "null";
    } else if (sameBits(score, EXCUSED)) {
        appendJsonString(out, EXCUSED_TEXT);
    } else {
        out += exactSingleText(score);
    }
}

// Called in two forms that have to match the two member lists in Reader::student: with scores and
// no slot for a student of the class, with the slot and no scores for a leftover. A member added
// here must be added there too, because the reader refuses unknown and missing members alike.
void putStudent(std::string& out, const ClassRecord& record, int slot, bool withScores,
                bool withSlot) {
    const StudentEntry& s = record.students[slot];
    out += "{";
    if (withSlot) out += "\"slot\": " + std::to_string(slot) + ", ";
    out += "\"name\": ";
    putText(out, s.name);
    out += ", \"category1\": ";
    putText(out, s.category1);
    out += ", \"category2\": ";
    putText(out, s.category2);
    out += ", \"absences\": " + std::to_string(s.absences);
    out += ", \"unauthorisedAbsences\": " + std::to_string(s.unauthorisedAbsences);
    out += ", \"lates\": " + std::to_string(s.lates);
    out += ", \"average\": ";
    putOptional(out, s.average);
    if (withScores) {
        out += ", \"scores\": [";
        // Scores go out by position, the first entry being test 1, and cover only the tests in
        // use. Marks under unused tests are left to the "scores" list of "otherSlots".
        for (int t = 1; t <= record.testCount; ++t) {
            if (t > 1) out += ", ";
            putScore(out, record.rawScores(slot, t));
        }
        out += "]";
    }
    out += "}";
}

// The member names have to stay in step with the lists in Reader::test, with "slot" present just
// for leftovers.
void putTest(std::string& out, const ClassRecord& record, int slot, bool withSlot) {
    const TestEntry& t = record.tests[slot];
    out += "{";
    if (withSlot) out += "\"slot\": " + std::to_string(slot) + ", ";
    out += "\"name\": ";
    putText(out, t.name);
    out += ", \"description\": ";
    putText(out, t.description);
    out += ", \"date\": ";
    putText(out, t.date);
    out += ", \"weight\": " + exactSingleText(t.weight);
    out += ", \"maxScore\": ";
    putOptional(out, t.maxScore);
    out += ", \"average\": ";
    putOptional(out, t.average);
    out += "}";
}

// Has to compare every field that putStudent writes. A field left out here would let a slot
// differing only in that field pass as blank, and its content would be lost.
bool sameStudent(const StudentEntry& a, const StudentEntry& b) {
    return a.name == b.name && a.category1 == b.category1 && a.category2 == b.category2 &&
           a.absences == b.absences && a.unauthorisedAbsences == b.unauthorisedAbsences &&
           a.lates == b.lates && a.average == b.average;
}

// Like sameStudent, it must cover each field that putTest writes. The weight is compared by bits
// so that a leftover -0.0 is not mistaken for a blank 0.0.
bool sameTest(const TestEntry& a, const TestEntry& b) {
    return a.name == b.name && a.description == b.description && a.date == b.date &&
           sameBits(a.weight, b.weight) && a.maxScore == b.maxScore && a.average == b.average;
}

// Writes a list of items, one a line.
template <class Each>
void putList(std::string& out, std::string_view indent, const std::vector<int>& items, Each each) {
    // The indent is that of the line on which the list begins; items stand two spaces deeper and
    // the closing bracket returns to it.
    out += "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += indent;
        out += "  ";
        each(items[i]);
    }
    // An empty list skips this and comes out as "[]" on one line.
    if (!items.empty()) {
        out += "\n";
        out += indent;
    }
    out += "]";
}

// ---- Reading -------------------------------------------------------------------------------

class Reader {
  public:
    // Keeps a reference to the caller's list, which must outlive the reader.
    explicit Reader(std::vector<ExchangeProblem>& problems) : problems_(problems) {}

    // Recording a problem does not stop the reading. The methods below return a placeholder after
    // calling this, so one pass can list many problems; the placeholders never reach the caller,
    // as classFromJson gives up the record once the list is not empty.
    void problem(const JsonValue& at, std::string message) {
        problems_.push_back({at.line, at.column, std::move(message)});
    }

    // The object's members must be exactly the names given (all of them present).
    bool members(const JsonValue& object, std::string_view what,
                 std::initializer_list<std::string_view> names) {
        // This has to succeed before text, int16 or array is called on the object, because they
        // dereference member(name) without testing it.
        if (object.kind != JsonValue::Kind::Object) {
            problem(object, std::string(what) + " must be an object");
            return false;
        }
        bool ok = true;
        // Both loops run to the end, so an object with one misspelt name yields two problems: the
        // unknown member, and the expected one it lacks.
        for (const auto& [key, value] : object.members) {
            bool known = false;
            for (std::string_view name : names) known = known || key == name;
            if (!known) {
                problem(value, "unknown member \"" + key + "\" in " + std::string(what));
                ok = false;
            }
        }
        for (std::string_view name : names)
            if (!object.member(name)) {
                problem(object, std::string(what) + " lacks \"" + std::string(name) + "\"");
                ok = false;
            }
        return ok;
    }

    // Code page 437 text of at most `width` bytes.
    std::string text(const JsonValue& object, std::string_view name, std::size_t width,
                     bool header = false) {
        const JsonValue& v = *object.member(name);
        if (v.kind != JsonValue::Kind::String) {
            problem(v, "\"" + std::string(name) + "\" must be a string");
            return {};
        }
        // The whole text is converted first; only when that fails is it tried character by
        // character to name the first one that has no code page 437 byte.
        const std::u32string chars = decodeUtf8(v.text);
        const std::optional<std::string> bytes = utf8ToCp437Bytes(chars);
        if (!bytes) {
            for (char32_t ch : chars)
                if (!utf8ToCp437Bytes(std::u32string(1, ch))) {
                    problem(v, "\"" + std::string(name) + "\" holds " + codePointName(ch) +
                                   ", which code page 437 does not have");
                    break;
                }
            return {};
        }
        // The width counts code page 437 bytes, not UTF-8 bytes: "é" takes two bytes in the JSON
        // text but one in the field. Too long a text is refused, not cut.
        if (bytes->size() > width) {
            problem(v, "\"" + std::string(name) + "\" is " + std::to_string(bytes->size()) +
                           " characters long; the class file holds " + std::to_string(width));
            return {};
        }
        if (header && bytes->find_first_of("\r\n") != std::string::npos) {
            problem(v, "\"" + std::string(name) + "\" holds a line break");
            return {};
        }
        return *bytes;
    }

    // A whole number in [low, high]; null stands for -1 when allowed.
    std::int64_t whole(const JsonValue& v, std::string_view name, std::int64_t low,
                       std::int64_t high, bool nullable) {
        if (nullable && v.kind == JsonValue::Kind::Null) return -1;
        std::int64_t value = 0;
        if (v.kind == JsonValue::Kind::Number) {
            // The number must be used up to its last character, so "1.5" and "1e2" are refused:
            // parsing stops at the "." or the "e". A value too large for 64 bits comes back as an
            // error and is refused as well.
            const auto [end, error] =
                std::from_chars(v.text.data(), v.text.data() + v.text.size(), value);
            if (error == std::errc{} && end == v.text.data() + v.text.size() && value >= low &&
                value <= high)
                return value;
        }
        problem(v, "\"" + std::string(name) + "\" must be a whole number from " +
                       std::to_string(low) + " to " + std::to_string(high) +
                       (nullable ? " or null" : ""));
        // Callers that pass a low limit of 1 and no null can take 0 as the sign of failure, as
        // readOtherSlots does.
        return nullable ? -1 : 0;
    }

    // The limits passed to whole are those of the 16-bit field, so the cast cannot change the
    // value: 32767 is taken and 32768 is reported.
    std::int16_t int16(const JsonValue& object, std::string_view name, bool nullable) {
        return static_cast<std::int16_t>(whole(*object.member(name), name,
                                               std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max(), nullable));
    }

    float single(const JsonValue& v, std::string_view name) {
        if (v.kind == JsonValue::Kind::Number)
            if (const std::optional<float> value = parseExactSingle(v.text)) return *value;
        problem(v, "\"" + std::string(name) + "\" must be a number a single can hold");
        return 0.0f;
    }

    // The inverse of putScore: null, "EX" and a number are the three forms it writes. Whether the
    // number suits the test's maximum is left to the check at the end of classFromJson.
    float score(const JsonValue& v) {
        if (v.kind == JsonValue::Kind::Null) return NO_SCORE;
        if (v.kind == JsonValue::Kind::String && v.text == EXCUSED_TEXT) return EXCUSED;
        if (v.kind == JsonValue::Kind::Number) return single(v, "score");
        problem(v, "a score must be a number, null (no score) or \"EX\" (excused)");
        return NO_SCORE;
    }

    // Returns null when the member is no array or is too long. The limit matters beyond the
    // message: readStudents and the loop over the tests index fixed slots by position and rely on
    // it to stay within their range.
    const JsonValue* array(const JsonValue& object, std::string_view name, std::size_t most) {
        const JsonValue& v = *object.member(name);
        if (v.kind != JsonValue::Kind::Array) {
            problem(v, "\"" + std::string(name) + "\" must be an array");
            return nullptr;
        }
        if (v.items.size() > most) {
            problem(v, "\"" + std::string(name) + "\" has " + std::to_string(v.items.size()) +
                           " entries; a class holds at most " + std::to_string(most));
            return nullptr;
        }
        return &v;
    }

    // A student of the class (with its scores) or another slot's leftovers (with the slot).
    bool student(const JsonValue& v, bool withSlot, StudentEntry& out) {
        // If the members are not right, the entry is left untouched. Otherwise each field is read
        // even when an earlier one failed, so true means that the structure was right, not that
        // the values were.
        const bool ok = withSlot ? members(v, "a student slot",
                                           {"slot", "name", "category1", "category2", "absences",
                                            "unauthorisedAbsences", "lates", "average"})
                                 : members(v, "a student",
                                           {"name", "category1", "category2", "absences",
                                            "unauthorisedAbsences", "lates", "average", "scores"});
        if (!ok) return false;
        out.name = text(v, "name", STUDENT_NAME_WIDTH);
        out.category1 = text(v, "category1", CATEGORY_WIDTH);
        out.category2 = text(v, "category2", CATEGORY_WIDTH);
        out.absences = int16(v, "absences", false);
        out.unauthorisedAbsences = int16(v, "unauthorisedAbsences", false);
        out.lates = int16(v, "lates", false);
        out.average = int16(v, "average", true);
        return true;
    }

    bool test(const JsonValue& v, bool withSlot, TestEntry& out) {
        const bool ok =
            withSlot
                ? members(v, "a test slot",
                          {"slot", "name", "description", "date", "weight", "maxScore", "average"})
                : members(v, "a test",
                          {"name", "description", "date", "weight", "maxScore", "average"});
        if (!ok) return false;
        out.name = text(v, "name", TEST_NAME_WIDTH);
        out.description = text(v, "description", TEST_DESCRIPTION_WIDTH);
        out.date = text(v, "date", TEST_DATE_WIDTH);
        out.weight = single(*v.member("weight"), "weight");
        out.maxScore = int16(v, "maxScore", true);
        out.average = int16(v, "average", true);
        return true;
    }

  private:
    std::vector<ExchangeProblem>& problems_;
};

// Needs testCount to be set, since each student must bring exactly one score per test. Students
// take consecutive slots from firstSlot on: the third offline student goes to FIRST_OFFLINE_SLOT +
// 2.
void readStudents(Reader& reader, const JsonValue& list, int firstSlot, ClassRecord& record) {
    int slot = firstSlot;
    for (const JsonValue& item : list.items) {
        if (reader.student(item, false, record.students[slot])) {
            const JsonValue& scores = *item.member("scores");
            if (scores.kind != JsonValue::Kind::Array ||
                scores.items.size() != static_cast<std::size_t>(record.testCount)) {
                reader.problem(scores, "\"scores\" must be an array of " +
                                           std::to_string(record.testCount) +
                                           " scores, one for each test");
            } else {
                // Slots count from 1 and JSON items from 0, so test 1 takes item 0.
                for (int t = 1; t <= record.testCount; ++t)
                    record.rawScores(slot, t) =
                        reader.score(scores.items[static_cast<std::size_t>(t - 1)]);
            }
        }
        // Advances after a refused student too, so those that follow keep the slot that belongs to
        // their position.
        ++slot;
    }
}

// Runs after the three counts are set, because leftovers may not name a slot that the class uses;
// otherwise an entry here could overwrite a student, test or mark already read.
void readOtherSlots(Reader& reader, const JsonValue& other, ClassRecord& record) {
    if (!reader.members(other, "\"otherSlots\"", {"students", "tests", "scores"})) return;
    if (const JsonValue* students = reader.array(other, "students", STUDENT_SLOTS)) {
        for (const JsonValue& item : students->items) {
            // The slot number is needed before the entry can be read as a whole, so it is looked
            // up first. Here the call to members serves just to record why that failed: no object,
            // or no "slot" in it.
            if (item.kind != JsonValue::Kind::Object || !item.member("slot")) {
                reader.members(item, "a student slot", {"slot"});
                continue;
            }
            const auto slot = static_cast<int>(
                reader.whole(*item.member("slot"), "slot", 1, STUDENT_SLOTS - 1, false));
            // The range starts at 1, so 0 can only mean that whole has already reported a problem.
            if (slot == 0) continue;
            if (isUsedStudent(record, slot)) {
                reader.problem(item, "student slot " + std::to_string(slot) +
                                         " belongs to a student of the class");
                continue;
            }
            reader.student(item, true, record.students[slot]);
        }
    }
    if (const JsonValue* tests = reader.array(other, "tests", TEST_SLOTS)) {
        for (const JsonValue& item : tests->items) {
            if (item.kind != JsonValue::Kind::Object || !item.member("slot")) {
                reader.members(item, "a test slot", {"slot"});
                continue;
            }
            const auto slot = static_cast<int>(
                reader.whole(*item.member("slot"), "slot", 1, TEST_SLOTS - 1, false));
            if (slot == 0) continue;
            if (isUsedTest(record, slot)) {
                reader.problem(
                    item, "test slot " + std::to_string(slot) + " belongs to a test of the class");
                continue;
            }
            reader.test(item, true, record.tests[slot]);
        }
    }
    if (const JsonValue* scores = reader.array(other, "scores", STUDENT_SLOTS * TEST_SLOTS)) {
        for (const JsonValue& item : scores->items) {
            if (item.kind != JsonValue::Kind::Array || item.items.size() != 3) {
                reader.problem(item,
                               "a score of another slot must be [student slot, test "
                               "slot, score]");
                continue;
            }
            // Score entries may name slot 0, unlike the student and test entries, because the
            // score table's row 0 and column 0 are written too when they are not blank. A failed
            // read also gives 0, which is a valid index, and the recorded problem keeps the record
            // from being used.
            const auto s = static_cast<int>(
                reader.whole(item.items[0], "student slot", 0, STUDENT_SLOTS - 1, false));
            const auto t = static_cast<int>(
                reader.whole(item.items[1], "test slot", 0, TEST_SLOTS - 1, false));
            // A score belongs to the class only if both its slots are in use. A leftover mark of a
            // current student on an unused test is accepted here.
            if (isUsedStudent(record, s) && isUsedTest(record, t)) {
                reader.problem(item, "the score of student slot " + std::to_string(s) +
                                         " on test slot " + std::to_string(t) +
                                         " belongs to the class");
                continue;
            }
            record.rawScores(s, t) = reader.score(item.items[2]);
        }
    }
}

}  // namespace

std::string classToJson(const ClassRecord& r) {
    std::string out;
    // Reserves room up front to spare repeated growth; a longer text still fits.
    out.reserve(64 * 1024);
    out += "{\n  \"format\": ";
    appendJsonString(out, CLASS_JSON_FORMAT);
    out += ",\n  \"version\": " + std::to_string(CLASS_JSON_VERSION);
    out += ",\n  \"schoolName\": ";
    putText(out, r.schoolName);
    out += ",\n  \"schoolPhone\": ";
    putText(out, r.schoolPhone);
    out += ",\n  \"courseDescription\": ";
    putText(out, r.courseDescription);
    out += ",\n  \"totalWeight\": " + exactSingleText(r.totalWeight);
    out += ",\n  \"totalMarks\": " + std::to_string(r.totalMarks);

    std::vector<int> tests, online, offline, otherStudents, otherTests;
    // Unused slots that equal the blanks go into no list at all, and the reader restores them from
    // the same blanks.
    for (int t = 1; t < TEST_SLOTS; ++t) {
        if (isUsedTest(r, t))
            tests.push_back(t);
        else if (!sameTest(r.tests[t], BLANK_TEST))
            otherTests.push_back(t);
    }
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        // Online slots are taken out first, so those that isUsedStudent still accepts in the next
        // branch are offline ones.
        if (s <= r.onlineCount)
            online.push_back(s);
        else if (isUsedStudent(r, s))
            offline.push_back(s);
        else if (!sameStudent(r.students[s], BLANK_STUDENT))
            otherStudents.push_back(s);
    }
    out += ",\n  \"tests\": ";
    putList(out, "  ", tests, [&](int t) { putTest(out, r, t, false); });
    out += ",\n  \"students\": ";
    putList(out, "  ", online, [&](int s) { putStudent(out, r, s, true, false); });
    out += ",\n  \"offlineStudents\": ";
    putList(out, "  ", offline, [&](int s) { putStudent(out, r, s, true, false); });

    out += ",\n  \"otherSlots\": {\n    \"students\": ";
    putList(out, "    ", otherStudents, [&](int s) { putStudent(out, r, s, false, true); });
    out += ",\n    \"tests\": ";
    putList(out, "    ", otherTests, [&](int t) { putTest(out, r, t, true); });
    out += ",\n    \"scores\": [";
    bool first = true;
    for (int t = 0; t < TEST_SLOTS; ++t)
        for (int s = 0; s < STUDENT_SLOTS; ++s) {
            // The leftover scores form a sparse list of [student, test, score]. With 5 tests in
            // the class, a mark that student 3 still has under test 6 is written as [3, 6, score],
            // while a NO_SCORE there is skipped. The entries are ordered by test, then by student.
            if (isUsedStudent(r, s) && isUsedTest(r, t)) continue;
            const float score = r.rawScores(s, t);
            if (sameBits(score, blankScore(s, t))) continue;
            out += first ? "\n      [" : ",\n      [";
            first = false;
            out += std::to_string(s) + ", " + std::to_string(t) + ", ";
            putScore(out, score);
            out += "]";
        }
    // With no leftover score written, the bracket closes at once and gives "[]".
    out += first ? "]" : "\n    ]";
    out += "\n  }\n}\n";
    return out;
}

ClassJsonResult classFromJson(std::string_view json) {
    ClassJsonResult result;
    const JsonParseResult parsed = parseJson(json);
    if (!parsed.value) {
        result.problems.push_back({parsed.line, parsed.column, parsed.error});
        return result;
    }
    const JsonValue& root = *parsed.value;
    Reader reader(result.problems);
    // Checked before anything else is looked up, since the lines below dereference each of these
    // members.
    if (!reader.members(
            root, "the class",
            {"format", "version", "schoolName", "schoolPhone", "courseDescription", "totalWeight",
             "totalMarks", "tests", "students", "offlineStudents", "otherSlots"}))
        return result;
    const JsonValue& format = *root.member("format");
    if (format.kind != JsonValue::Kind::String || format.text != CLASS_JSON_FORMAT) {
        reader.problem(format, "not a class exported by this program (\"format\" is not \"" +
                                   std::string(CLASS_JSON_FORMAT) + "\")");
        return result;
    }
    const JsonValue& version = *root.member("version");
    // The version is compared as text, so "1.0" is refused although its value is 1.
    if (version.kind != JsonValue::Kind::Number ||
        version.text != std::to_string(CLASS_JSON_VERSION)) {
        reader.problem(version, "a version of the format this program does not know");
        return result;
    }

    auto record = std::make_unique<ClassRecord>();
    // Every slot is blanked, since the JSON says nothing of a slot that was blank when written.
    // Without this, the row 0, column 0 and unused cells would not get the values that blankScore
    // defines for them.
    for (int s = 0; s < STUDENT_SLOTS; ++s) {
        record->students[s] = BLANK_STUDENT;
        for (int t = 0; t < TEST_SLOTS; ++t) record->rawScores(s, t) = blankScore(s, t);
    }
    for (int t = 0; t < TEST_SLOTS; ++t) record->tests[t] = BLANK_TEST;

    record->schoolName = reader.text(root, "schoolName", SCHOOL_NAME_WIDTH, true);
    record->schoolPhone = reader.text(root, "schoolPhone", MAX_HEADER_LINE, true);
    record->courseDescription = reader.text(root, "courseDescription", MAX_HEADER_LINE, true);
    record->totalWeight = reader.single(*root.member("totalWeight"), "totalWeight");
    record->totalMarks = static_cast<std::int32_t>(reader.whole(
        *root.member("totalMarks"), "totalMarks", std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), false));

    const JsonValue* tests = reader.array(root, "tests", MAX_TESTS);
    const JsonValue* online = reader.array(root, "students", MAX_ONLINE);
    const JsonValue* offline = reader.array(root, "offlineStudents", MAX_OFFLINE);
    // Without all three lists the counts are unknown, and the number of scores per student and the
    // slots in use could not be judged. Problems found so far are still returned.
    if (!tests || !online || !offline) return result;
    // The counts come from the list lengths and must be set before the readers below, which use
    // them for the score count and for isUsedStudent and isUsedTest. The casts rely on the limits
    // that array has just enforced.
    record->testCount = static_cast<std::int16_t>(tests->items.size());
    record->onlineCount = static_cast<std::int16_t>(online->items.size());
    record->offlineCount = static_cast<std::int16_t>(offline->items.size());
    for (int t = 1; t <= record->testCount; ++t)
        reader.test(tests->items[static_cast<std::size_t>(t - 1)], false, record->tests[t]);
    readStudents(reader, *online, 1, *record);
    readStudents(reader, *offline, FIRST_OFFLINE_SLOT, *record);
    readOtherSlots(reader, *root.member("otherSlots"), *record);

    // The check of the values comes after this, so that it does not judge placeholders left by
    // failed reads.
    if (!result.problems.empty()) return result;
    if (checkClassValues(*record) != ClassFileError::None) {
        // This check covers the record as a whole and gives no place in the text, hence line and
        // column 0.
        result.problems.push_back(
            {0, 0,
             "a test weight outside 0 to 100, or a score beyond 9 times its test's maximum: "
             "values the program does not accept"});
        return result;
    }
    result.record = std::move(record);
    return result;
}

}  // namespace svnx
