// Class files for the data location and class maintenance tests, written straight into a
// drive's host folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/embedded_data.h"
#include "logic/classfile/sample_class.h"

namespace svnx::testing {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, just as an empty file does, so a caller
// cannot tell the two apart from the result.
inline Bytes readHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. Binary mode keeps the bytes as given, and a failed open or write is
// not reported to the caller.
inline void writeHostFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline void writeHostFile(const std::filesystem::path& path, const Bytes& bytes) {
    writeHostFile(path,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A small class of this program: the given school and students, no tests.
inline Bytes classFileBytes(std::string_view school, std::vector<std::string> students) {
    auto owned = std::make_unique<ClassRecord>();
    ClassRecord& record = *owned;
    clearClassRecord(record);
    record.schoolName = std::string(school);
    record.schoolPhone = "(555) 555-0100";
    record.courseDescription = "Grade 10 History";
    record.onlineCount = static_cast<std::int16_t>(students.size());
    // Student slots count from 1 while the vector counts from 0: two names go to slots 1 and 2,
    // and onlineCount is 2. The record is cleared beforehand, so this loop sets names only.
    for (std::size_t i = 0; i < students.size(); ++i) record.students[i + 1].name = students[i];
    return encodeClassFile(record);
}

// Returns a copy of the embedded bytes, which a test may alter before writing it out.
inline Bytes sampleClassBytes() {
    const auto bytes = embeddedFile(SAMPLE_CLASS_FILE);
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace svnx::testing
