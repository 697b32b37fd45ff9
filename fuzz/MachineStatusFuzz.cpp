// A machine's status file as a drive holds it: the status is usable or not, and the machine's
// name never carries a character that could lead out of the folder it names.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/TempFolder.h"

#include "editor/model/io/drives/MachineDrives.h"

#include <cstdint>
#include <span>
#include <string>

int FuzzMachineStatus(const uint8_t* data, size_t size) {
    fuzzfolder::Write("M2P.DAT", std::span(data, size));
    const CString root = CString(fuzzfolder::Path().c_str()) + "/";
    const BOOL usable = ReadMachineStatus(root + "M2P.DAT");
    FUZZ_CHECK(usable == (size >= MachineStatusMinBytes ? TRUE : FALSE));
    const CString name = ReadM2PFile(root);
    FUZZ_CHECK(name == MachineNameFromStatus(data, size < MachineStatusReadLimit ? size : MachineStatusReadLimit));
    FUZZ_CHECK(name.GetLength() <= 10);
    FUZZ_CHECK(name != "." && name != "..");
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        FUZZ_CHECK(c >= 0x20 && c < 0x7F && c != '/' && c != '\\');
    }
    if (!usable)
        FUZZ_CHECK(name.IsEmpty());
    return 0;
}
