// Writes the installed default attribute set ("sastd.txt"): set 0 with the table's built-in
// defaults, every key in both units.
#include "editor/attrsets/AttrSetWriter.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/StdioFile.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <sastd.txt>\n", argv[0]);
        return 2;
    }
    try {
        CStdioFile file(argv[1], CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        CAttrSetWriter::WriteSet(file, 0, CBuiltInAttrSet());
        file.Close();
    } catch (CException& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
