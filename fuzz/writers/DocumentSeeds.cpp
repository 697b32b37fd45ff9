// Seeds of the design document's files: the user hoop file as the hoop dialog keeps it, one
// hoop given in millimetres, one in inches, and a record the editor drops.
#include "fuzz/writers/Seeds.h"

#include "fuzz/support/TempFolder.h"

#include "platform/core/files/StdioFile.h"

#include <fstream>
#include <iterator>
#include <string>

SeedList UserHoopsSeeds() {
    const std::string path = fuzzfolder::Path() + "/uhi.txt";
    {
        CStdioFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        for (const char* line : {"130,180,51,70,", "Large frame,", "254,127,100,50,", "Inches,", "20,20,7,7,",
                                 "Too small,"}) {
            out.WriteString(line);
            out.WriteString("\n");
        }
        out.Close();
    }
    std::ifstream in(path, std::ios::binary);
    SeedBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fuzzfolder::Remove("uhi.txt");
    return {{"hoops", bytes}};
}
