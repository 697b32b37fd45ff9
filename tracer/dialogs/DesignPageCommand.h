// The design page command's two halves around the design page dialog: the dialog filled from the
// page settings (the engine's CPageGeometry and the program's values) and, on OK, the choice
// checked and stored again, with the "Sysenv" values it writes. The view runs the dialog between
// them.
#pragma once

#include "platform/core/strings/String.h"

#include <functional>

class CSsizdlg;
class CPageGeometry;
class CTraceProgramValues;

void FillDesignPageDialog(CSsizdlg& dialog, const CPageGeometry& sheet, const CTraceProgramValues& values);

// Stores what the dialog gives back: the colours, the custom and list flags, a changed page
// (a pair that is no row of its list becomes 100 x 100), a changed turn through the engine's
// setter, a changed custom size (inches x 25.4, at least 100 mm). Then every page value is
// written through writeProfile. True when the figures are to be marked modified (stages 5, 6).
bool StoreDesignPageChoice(const CSsizdlg& dialog, CPageGeometry& sheet, CTraceProgramValues& values,
                           const std::function<void(const char* key, const CString& value)>& writeProfile);
