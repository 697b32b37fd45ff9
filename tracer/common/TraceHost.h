// What the tracing program's shared routines need of the running program, filled by the
// application: where the installation and the user's data lie, the product language, the name
// of the chosen attribute set (the profile value "SADVTableName" of "Sysenv") and the name of the
// factory set (string 190).
#pragma once

#include "platform/core/strings/String.h"

#include <functional>

struct TraceHostRecord {
    // The edition's installation folder ("TargetDir"), else the program's own folder.
    CString installFolder;
    // The edition's user data folder, which holds the user's set file.
    CString userDataFolder;
    // 1041 in the Japanese edition.
    int language = 0;
    // Read at every use: loading another set changes it while the program runs.
    std::function<CString()> readSetName;
    // The factory set's name, used when no set was chosen.
    CString factorySetName;
};
