// The class record as JSON: every stored field of the class file, offline students included,
// so that a class written out and read back gives the same file byte for byte. Text is UTF-8
// (each code page 437 byte as the character it shows; byte 0 as "\u0000"), averages and
// maxima without a value are null, a missing mark null and an excused mark "EX". What the
// class file keeps in slots the class does not use is listed under "otherSlots" only where it
// differs from an emptied slot.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/exchange/exchange_text.h"

namespace svnx {

inline constexpr std::string_view CLASS_JSON_FORMAT = "svnx-class";
inline constexpr int CLASS_JSON_VERSION = 1;

std::string classToJson(const ClassRecord& record);

struct ClassJsonResult {
    std::unique_ptr<ClassRecord> record;    // set only when there are no problems
    std::vector<ExchangeProblem> problems;  // row and column are the JSON text's line and column
};

// Reads a class made by classToJson. Refused, each with its place: text that is not JSON, a
// member missing, unknown or of the wrong type, more students or tests than a class holds, a
// text longer than its field in the class file (or a header text holding a line break), a
// number outside its field's range, a character code page 437 lacks, and values no teacher
// could have entered (as the class file's own check finds them). The record has no className
// and its derived tables are not computed.
ClassJsonResult classFromJson(std::string_view json);

}  // namespace svnx
