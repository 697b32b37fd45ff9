/*
 * Words the caption from the document and places it on the page. Print asks Text for the wording,
 * then picks one of four spots from the sheet, the orientation, the actual-size setting and the
 * page number; two of them need the text turned along the paper's edge. The fonts are local, so
 * each function deselects its own before it returns.
 */
#include "editor/model/print/worksheet/PageCaption.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/print/worksheet/PrintFont.h"
#include "editor/model/print/worksheet/PrintPage.h"
#include "editor/model/print/worksheet/SheetFacts.h"

#include "platform/gdi/dc/DC.h"

#include <cstdio>

namespace {

constexpr UINT kStrCaptionTitle = 901;
constexpr UINT kStrActualSizeNote = 907;
constexpr UINT kStrReducedNote = 908;

// Prints the text turned a quarter counter-clockwise with a font of its own, then puts the
// upright font back.
void CaptionTurned(const CPrintPage& page, CFont* upright, int x, int y, const CString& text) {
    CDC* dc = page.pDC;
    CPrintFont turned(page.Fixed(50), page.IsJapanese(), 900);
    CFont* before = turned.Get() ? dc->SelectObject(turned.Get()) : nullptr;
    dc->TextOut(x, y, text);
    // The turned font is destroyed on return and must not stay selected. Without an upright font,
    // the one found on entry goes back instead.
    if (upright)
        dc->SelectObject(upright);
    else if (before)
        dc->SelectObject(before);
}

} // namespace

CString CPageCaption::Text(const CPrintPage& page) {
    CString text = page.String(kStrCaptionTitle);
    if (!page.pDoc)
        return text;
    const CHoopdeskDoc& doc = *page.pDoc;
    text += doc.GetPathName();
    const CWrkSheet& sheet = doc.m_WrkSheet;
    const BOOL custom = CSheetFacts::Of(sheet).custom;
    // Page 1 and hoop 19 get no part number. Elsewhere the zero-based part 0 of 4 prints as " ( 1
    // / 4 )".
    if (page.nPage > 1 && (sheet.IsMultiPositionHoop() || custom) && !sheet.IsHoop19()) {
        char part[48];
        std::snprintf(part, sizeof part, " ( %d / %d )", doc.m_nCurrentPart + 1, int(doc.m_HoopSewArray.GetSize()));
        text += part;
    }
    return text;
}

void CPageCaption::Print(const CPrintPage& page, BOOL halfPage) {
    if (!page.pDoc)
        return;
    CDC* dc = page.pDC;
    const CWrkSheet& sheet = page.pDoc->m_WrkSheet;
    const BOOL custom = CSheetFacts::Of(sheet).custom;
    CPrintFont upright(page.Fixed(50), page.IsJapanese());
    CFont* previous = upright.Get() ? dc->SelectObject(upright.Get()) : nullptr;
    const CString text = Text(page);
    const BOOL actual = page.settings.bActualSize;
    const CSize size = sheet.GetSheetSize();
    if (sheet.IsHoop2() && actual && page.nPage == 1 && !custom) {
        if (page.IsLandscape())
            dc->TextOut(150, 1870, text);
        else
            CaptionTurned(page, upright.Get(), 1870, 2500, text);
    } else if (actual && page.IsLandscape() &&
               ((size.cx == 300 && halfPage) || (size.cy == 200 && page.nPage == 1))) {
        CaptionTurned(page, upright.Get(), 75, page.rectDraw.bottom - 150, text);
    } else {
        dc->TextOut(150, page.Fixed(25), text);
    }
    // A multi-position hoop gets its note by hoop type alone, while custom pages and hoop 19 go by
    // the scale, which must equal 1 exactly for the actual-size note. Other sheets print none.
    if (page.nPage == 1) {
        UINT note = 0;
        if (sheet.IsMultiPositionHoop())
            note = sheet.IsHoop12() ? kStrActualSizeNote : kStrReducedNote;
        else if (custom || sheet.IsHoop19())
            note = page.fScale == 1.0f ? kStrActualSizeNote : kStrReducedNote;
        if (note)
            dc->TextOut(page.Fixed(75) + 150, page.Fixed(100), page.String(note));
    }
    if (previous)
        dc->SelectObject(previous);
}
