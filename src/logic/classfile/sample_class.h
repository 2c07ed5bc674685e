// The sample class "CHE-3A1!.SVD" that every new user directory receives: a chemistry class
// with a term of marks, built in code so that its stored averages are the calculator's own.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "logic/classfile/class_record.h"

namespace svnx {

inline constexpr std::string_view SAMPLE_CLASS_NAME = "CHE-3A1!";
inline constexpr std::string_view SAMPLE_CLASS_FILE = "CHE-3A1!.SVD";

// The sample class with every mark derived (percentages, contributions, averages, letter
// grades with the default letter-grade format, total marks).
std::unique_ptr<ClassRecord> buildSampleClass();

// The bytes of the sample class file.
std::vector<std::uint8_t> sampleClassFile();

}  // namespace svnx
