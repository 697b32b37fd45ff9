// One printed page as the work-sheet painters see it: the context in the page's mapping, the
// page's number and printable area, the print scale, the settings and what they read of the
// document and the application. The editing view makes it for each painter call.
#pragma once

#include "editor/model/print/worksheet/PrintSettings.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"
#include "platform/resources/ResourceStrings.h"

class CColData;
class CDC;
class CHoopdeskDoc;
class CPalette;

struct CPrintPage {
    static constexpr int kJapanese = 1041;

    CDC* pDC = nullptr;
    CHoopdeskDoc* pDoc = nullptr;
    CRect rectDraw;           // the printable area in logical units
    int nPage = 1;            // 1-based
    BOOL bPreview = FALSE;
    float fScale = 1.0f;      // one logical unit prints as 0.1 mm / scale
    CPrintSettings settings;
    int nLanguage = 1033;
    int nUnit = 0;            // 0 millimetres, 1 inch
    CColData* pColData = nullptr;
    CPalette* pPalette = nullptr; // the frame's thread palette; null when there is none

    int W() const { return rectDraw.Width(); }
    int H() const { return rectDraw.Height(); }
    BOOL IsLandscape() const { return W() > H(); }
    BOOL IsJapanese() const { return nLanguage == kJapanese; }
    // A length that prints as tenths of a millimetre whatever the scale: (int)(s x k).
    int Fixed(double tenths) const { return int(fScale * tenths); }
    // The program's resource strings that the painters print, from the resource library the
    // program loaded; empty when it holds none.
    CString String(UINT id) const { return AfxLoadString(id); }
};
