// The resource libraries without windows: each program loads its library (deskres, ...) by name at
// start-up and reads its strings by the numeric ids the program uses, a program without windows as
// well as one with (the window layer's Resources.h adds icons, pictures, keys, menus and dialog
// layouts). A library is found beside the program or in the library folder next to it.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/framework/UiTypes.h"

// The libraries are modules: "deskres.dll", "deskres" and "libdeskres.so" name the same one.
// Null when it cannot be found or holds no resources.
HINSTANCE LoadLibrary(LPCTSTR name);
BOOL FreeLibrary(HINSTANCE module);
// The program itself, as a module (it holds no resources of its own).
HINSTANCE AfxGetInstanceHandle();
// The module that resource lookups search first. Setting it points CString::LoadString and the
// drawing layer's bitmap resources at the modules.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
// The module that holds the resource (the resource module, else the program's built-in ones).
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);

// Copies the string into the buffer (cut to fit); its length, 0 when there is no such string.
int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int maxCount);
// The string of the resource modules in the program's code page; empty when there is none.
// *found tells which.
CString AfxLoadString(UINT id, bool* found = nullptr);
// Replaces %1 (and %2) in the resource string by the arguments.
void AfxFormatString1(CString& out, UINT id, LPCTSTR arg1);
void AfxFormatString2(CString& out, UINT id, LPCTSTR arg1, LPCTSTR arg2);
void AfxFormatStrings(CString& out, LPCTSTR format, LPCTSTR const* args, int count);
