// The suite's own plug-ins: libraries that a library of ours loads the first time a feature needs
// them, so that what they bring (Qt's network or printing and the libraries under those) costs a
// program's start nothing. A plug-in lies beside the library that loads it, where the build and
// an installation put it, and is taken from there only: a bare name would take whatever the
// library search path finds first. Loaded once and kept for the rest of the process.
#pragma once

namespace Plugins {

// The entry function of the plug-in file next to the library that holds anchor (any function of
// that library); what describes the plug-in in the error ("The printing library"). Throws
// std::runtime_error naming the plug-in when it is missing, does not load or has no entry.
void* Entry(void (*anchor)(), const char* file, const char* entry, const char* what);

} // namespace Plugins
