// Writes the sample class file, "CHE-3A1!.SVD", to the path given (the data folder's copy is
// made with this tool and built into the program).
#include <fstream>
#include <iostream>

#include "logic/classfile/sample_class.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sample_class <output file>\n";
        return 2;
    }
    const std::vector<std::uint8_t> bytes = svnx::sampleClassFile();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
