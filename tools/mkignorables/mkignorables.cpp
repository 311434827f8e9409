// Build-time tool, run by hand when the program moves to another Unicode version: writes the table of
// Default_Ignorable_Code_Point code points (IgnorableTable.h) from Unicode's DerivedCoreProperties.txt.
// Usage: mkignorables <DerivedCoreProperties.txt> <output header>
//   mkignorables /usr/share/unicode/DerivedCoreProperties.txt src/forms/core/DefaultIgnorables.h
#include "IgnorableTable.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkignorables <DerivedCoreProperties.txt> <output header>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkignorables: cannot read %s\n", argv[1]);
        return 1;
    }
    const vexa::tools::IgnorableTable table = vexa::tools::ignorableTable(in, argv[1]);
    if (table.source.empty()) {
        std::fprintf(stderr, "mkignorables: %s: %s\n", argv[1], table.error.c_str());
        return 1;
    }
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << table.source;
        if (!out.flush()) {
            std::fprintf(stderr, "mkignorables: cannot write %s\n", tmp.c_str());
            std::remove(tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "mkignorables: cannot write %s\n", argv[2]);
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
