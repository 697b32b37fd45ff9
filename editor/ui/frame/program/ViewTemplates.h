// The frame's answers to the editing view's template sequence: the three template dialogs over
// the active document, the template file opened into it, the frame minimised around the
// dialogs, and the new empty design a cancelled sequence ends with.
#pragma once

#include "platform/core/strings/String.h"

namespace viewtemplates {

int RunSelect(int unit, CString& path, int* values);
int RunText(const CString& path, const int* values);
int RunOutput(const CString& path);
BOOL OpenTemplate(const CString& path);
BOOL MinimizeFrame();
void RestoreFrame(BOOL maximized);
void NewEmptyDesign();

} // namespace viewtemplates
