// The page painters of the editing view's work sheets: the page dispatch, the standard, the
// multi-position and the hoop-part pages, the background image page, the realistic page image
// and its cache; the page parts they call are editor/model/print/worksheet's.
#include "editor/ui/view/HoopdeskView.h"

#include "geometry/Units.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/print/worksheet/ColorLegend.h"
#include "editor/model/print/worksheet/PageCaption.h"
#include "editor/model/print/worksheet/PageMarks.h"
#include "editor/model/print/worksheet/PartLocator.h"
#include "editor/model/print/worksheet/SheetFacts.h"
#include "editor/model/print/worksheet/TemplateGrid.h"
#include "editor/model/print/worksheet/WorkSheetPages.h"

#include "geometry/AffineTrans.h"

#include "platform/ui/resources/Resources.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/printing/PrintInfo.h"

#include <algorithm>

namespace {

// The scale a reduced page's width and height were computed with.
constexpr double kReducedPageScale = 1.384615421295166;

// Keeps a context's window origin and puts it back.
class CPrintSavedOrigin {
public:
    // The context must not be null and must outlive this object. The page painters open a block
    // around it so that captions and legends drawn after the block use the page's own origin
    // again.
    explicit CPrintSavedOrigin(CDC* dc) : m_pDC(dc), m_Origin(dc->GetWindowOrg()) {}
    ~CPrintSavedOrigin() { m_pDC->SetWindowOrg(m_Origin); }
    CPrintSavedOrigin(const CPrintSavedOrigin&) = delete;
    CPrintSavedOrigin& operator=(const CPrintSavedOrigin&) = delete;

private:
    CDC* m_pDC;
    CPoint m_Origin;
};

// The window origin that puts the centre c a quarter of the paper from the left (landscape) or
// in the middle a little below a quarter down (portrait) at the fit scale s.
CPoint PrintReducedOrigin(CPoint c, const CRect& draw, float s) {
    // The paper size is given in units of the base scale, so s / kReducedPageScale turns it into
    // units of the current one. For landscape 1100 by 800, s 2.0 and centre 1000, 1000, the ratio
    // is about 1.444: x is 1000 - 397 = 603 and y is 1000 - 577 = 423.
    const int W = draw.Width(), H = draw.Height();
    if (W > H)
        return CPoint(c.x - int(W / 4.0 * s / kReducedPageScale), c.y - int(H / 2.0 * s / kReducedPageScale));
    return CPoint(c.x - int(W / 2.0 * s / kReducedPageScale), c.y - int((H / 4.0 + 50.0) * s / kReducedPageScale));
}

} // namespace

// Gathers what the worksheet painters need from the view, the document and the print job. It is
// built anew for each part, so it carries the scale and the current page of that moment.
CPrintPage CHoopdeskView::MakePrintPage(CDC* dc, CPrintInfo* info) {
    CPrintPage page;
    page.pDC = dc;
    page.pDoc = GetHoopdeskDoc();
    // Without info the paper rectangle, page number and preview flag keep the defaults of
    // CPrintPage; PrintPositionDiagram calls it that way.
    if (info) {
        page.rectDraw = info->m_rectDraw;
        page.nPage = int(info->m_nCurPage);
        page.bPreview = info->m_bPreview;
    }
    page.fScale = m_fPrintScale;
    page.settings = GetPrintSettings();
    page.nUnit = m_SysUnit.m_nUnit;
    IDesignApplication* application = page.pDoc ? page.pDoc->GetDesignServices().pApplication : nullptr;
    if (application) {
        page.nLanguage = application->GetLanguageID();
        page.pColData = application->GetColData();
    }
    page.pPalette = Frame().GetThreadPalette();
    return page;
}

// The page painters below use the document and info without testing them, so this check has to
// stay in front of them.
void CHoopdeskView::OnPrint(CDC* dc, CPrintInfo* info) {
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc || !dc || !info)
        return;
    if (GetPrintSettings().nType != 0) {
        PrintImagePage(dc, info);
        return;
    }
    const CWrkSheet& sheet = doc->m_WrkSheet;
    // Custom hoops and hoop 19 are tested first, so a sheet that also counts as multi-position is
    // still printed part by part.
    if (CSheetFacts::Of(sheet).custom || sheet.IsHoop19())
        PrintHoopPartPage(dc, info);
    else if (sheet.IsMultiPositionHoop())
        PrintHoopPositionPage(dc, info);
    else
        PrintStandardPage(dc, info);
}

// ---- the design drawings of a page ----

namespace {

// The design drawn plain or as a realistic image of the rectangle (null: all stitches).
void PrintDesignDrawing(CHoopdeskView& view, CDC* dc, CPrintInfo* info, const CRect* rect) {
    // The rectangle matters to the realistic image alone. A plain drawing is not limited by it,
    // which is why the halved pages set a clip region themselves.
    if (view.GetPrintSettings().bReal)
        view.PrintRealisticDesign(dc, info, rect);
    else
        view.OnDraw(dc);
}

} // namespace

// Three layouts share this method. A divided actual-size sheet has its halves on pages 1 and 2 and
// the legend from page 3; an undivided one has the design on page 1 and the legend from page 2; a
// reduced one puts design and legend together on page 1 and continues the legend after it.
void CHoopdeskView::PrintStandardPage(CDC* dc, CPrintInfo* info) {
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    // Cleared at the start and set just before a design is drawn, so legend pages leave it FALSE.
    m_bPrintImagePass = FALSE;
    const CPrintSettings settings = GetPrintSettings();
    const CWrkSheet& sheet = doc->m_WrkSheet;
    const int n = int(info->m_nCurPage);
    const int W = info->m_rectDraw.Width(), H = info->m_rectDraw.Height();
    const BOOL divided = settings.bActualSize && settings.bDivide2Pages &&
                         CWorkSheetPages::IsHalvedStandardHoop(CWorkSheetPages::HoopEntryOf(sheet));
    if (settings.bActualSize && divided) {
        if (n >= 3) {
            PrintPageCaption(dc, info, FALSE);
            PrintColorLegend(dc, info, FALSE, n == 3, TRUE);
            return;
        }
        const CSize size = sheet.GetSheetSize();
        // R is a local rectangle that is cut down to the half this page shows, while c becomes the
        // middle of that half.
        CRect R = sheet.GetSheetRect();
        CPoint c;
        // The cut goes across the longer side. With R from 200 to 1800 the cut is at 1000; page 1
        // is centred on 600 and page 2 on 1400.
        if (size.cx > size.cy) {
            const int half = R.left + (R.right - R.left) / 2;
            if (n == 1) {
                c = CPoint(R.left + (R.right - R.left) / 4, 1000);
                R.right = half;
            } else {
                c = CPoint(R.left + (R.right - R.left) * 3 / 4, 1000);
                R.left = half;
            }
        } else {
            const int half = R.top + (R.bottom - R.top) / 2;
            if (n == 1) {
                c = CPoint(1000, R.top + (R.bottom - R.top) / 4);
                R.bottom = half;
            } else {
                c = CPoint(1000, R.top + (R.bottom - R.top) * 3 / 4);
                R.top = half;
            }
        }
        m_bPrintImagePass = TRUE;
        {
            CPrintSavedOrigin origin(dc);
            // Puts c in the middle of the paper. This comes before the clipping, because the clip
            // rectangle is given in logical coordinates and would otherwise land elsewhere.
            dc->SetWindowOrg(c.x - W / 2, c.y - H / 2);
            dc->IntersectClipRect(&R);
            PrintDesignDrawing(*this, dc, info, &R);
            // Intersecting can only shrink a clip region, so the old one is removed before the
            // wider one is set.
            dc->SelectClipRgn(nullptr);
            // The grid and the box may reach 100 units past the half, also across the cut, so that
            // the two sheets overlap there.
            R.InflateRect(100, 100);
            dc->IntersectClipRect(&R);
            if (settings.bTemplateGrid)
                PrintTemplateGrid(dc, info, -1);
            if (settings.bAreaBoxAxes)
                PrintDesignBox(dc, 0, FALSE);
            dc->SelectClipRgn(nullptr);
            PrintHalfMarker(dc, info, &R, size.cx, size.cy, n == 1);
        }
        // Printed after the block, when the origin is back, since the caption is placed on the
        // paper and not in the design.
        PrintPageCaption(dc, info, TRUE);
        return;
    }
    if (settings.bActualSize) {
        if (n >= 2) {
            PrintPageCaption(dc, info, FALSE);
            PrintColorLegend(dc, info, FALSE, n == 2, FALSE);
            return;
        }
        m_bPrintImagePass = TRUE;
        {
            CPrintSavedOrigin origin(dc);
            // Design point 1000, 1000 comes to the middle of the paper.
            dc->SetWindowOrg(1000 - W / 2, 1000 - H / 2);
            PrintDesignDrawing(*this, dc, info, nullptr);
            if (settings.bTemplateGrid)
                PrintTemplateGrid(dc, info, -1);
            if (settings.bAreaBoxAxes)
                PrintDesignBox(dc, 0, FALSE);
        }
        PrintPageCaption(dc, info, FALSE);
        return;
    }
    if (n >= 2) {
        PrintPageCaption(dc, info, FALSE);
        PrintColorLegend(dc, info, FALSE, FALSE, FALSE);
        return;
    }
    m_bPrintImagePass = TRUE;
    // Changes m_fPrintScale and hands back the old value, which must be restored below.
    const float s0 = SetFitPrintScale();
    const float s = m_fPrintScale;
    // An inch of paper now holds s times as many design units, so at s 2.0 the design comes out at
    // half its size. The call returns the earlier extent for the restore.
    const CSize extent = dc->SetWindowExt(Units::Truncate(s * Units::kTenthsPerInch), Units::Truncate(s * Units::kTenthsPerInch));
    {
        CPrintSavedOrigin origin(dc);
        dc->SetWindowOrg(PrintReducedOrigin(CPoint(1000, 1000), info->m_rectDraw, s));
        PrintDesignDrawing(*this, dc, info, nullptr);
        if (settings.bTemplateGrid)
            PrintTemplateGrid(dc, info, -1);
    }
    // Extent and scale go back before the legend and the caption, because MakePrintPage copies
    // m_fPrintScale into the page they are drawn from.
    dc->SetWindowExt(extent);
    m_fPrintScale = s0;
    // Page 1 carries the information block, so the later legend pages of this layout pass FALSE
    // for it.
    PrintColorLegend(dc, info, FALSE, TRUE, FALSE);
    PrintPageCaption(dc, info, FALSE);
}

// Page 1 shows the whole design in the hoop. The later pages take the hoop positions one after
// another, and GetHoopPositionForPage tells which position a page belongs to and whether it is a
// legend page.
void CHoopdeskView::PrintHoopPositionPage(CDC* dc, CPrintInfo* info) {
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    m_bPrintImagePass = FALSE;
    const CPrintSettings settings = GetPrintSettings();
    const int n = int(info->m_nCurPage);
    const int W = info->m_rectDraw.Width(), H = info->m_rectDraw.Height();
    if (n == 1) {
        m_bPrintImagePass = TRUE;
        {
            CPrintSavedOrigin origin(dc);
            dc->SetWindowOrg(1000 - W / 2, 1000 - H / 2);
            // Selects the whole design; an earlier page may have left the number of a part here.
            doc->m_nCurrentPart = -1;
            PrintDesignDrawing(*this, dc, info, nullptr);
            if (settings.bTemplateGrid)
                PrintTemplateGrid(dc, info, -1);
        }
        PrintPageCaption(dc, info, FALSE);
        return;
    }
    BOOL legend = FALSE, firstLegend = FALSE;
    const int k = GetHoopPositionForPage(n, &legend, &firstLegend);
    doc->m_nCurrentPart = k;
    CRect positions[3];
    const BOOL hasPositions = doc->m_WrkSheet.GetHoopPositionRects(&positions[0], &positions[1], &positions[2]);
    // The result indexes the three rectangles, so it is held between 0 and 2 whatever the document
    // returns.
    const int kind = std::clamp(doc->GetPartPosition(k), 0, 2);
    // Q and its centre c are used for drawing only where hasPositions is true.
    const CRect Q = positions[kind];
    const CPoint c((Q.left + Q.right) / 2, (Q.top + Q.bottom) / 2);
    // At reduced size the drawing and the first legend share a page, so the legend is printed
    // whether or not a drawing came before it.
    if (!settings.bActualSize) {
        if (!legend && hasPositions) {
            CPrintSavedOrigin origin(dc);
            // The drawing leaves room for the legend: landscape puts the centre 1000 units from
            // the left edge, portrait 1035 units from the top, instead of in the middle of the
            // paper.
            if (W > H)
                dc->SetWindowOrg(c.x - 1000, c.y - H / 2);
            else
                dc->SetWindowOrg(c.x - W / 2, c.y - 1035);
            PrintDesignDrawing(*this, dc, info, &Q);
            if (settings.bTemplateGrid)
                PrintTemplateGrid(dc, info, kind);
            PrintPositionDiagram(dc, kind);
        }
        PrintPageCaption(dc, info, FALSE);
        PrintColorLegend(dc, info, TRUE, firstLegend, FALSE);
        return;
    }
    if (legend) {
        PrintPageCaption(dc, info, FALSE);
        PrintColorLegend(dc, info, TRUE, firstLegend, FALSE);
        return;
    }
    if (hasPositions) {
        CPrintSavedOrigin origin(dc);
        dc->SetWindowOrg(c.x - W / 2, c.y - H / 2);
        PrintDesignDrawing(*this, dc, info, &Q);
        if (settings.bTemplateGrid)
            PrintTemplateGrid(dc, info, kind);
        if (settings.bAreaBoxAxes)
            PrintDesignBox(dc, k, FALSE);
        PrintPositionDiagram(dc, kind);
    }
    PrintPageCaption(dc, info, FALSE);
}

// Page 1 shows the whole design with its total size. The later pages go through the hoop parts,
// reduced, at actual size, or at actual size in two halves.
void CHoopdeskView::PrintHoopPartPage(CDC* dc, CPrintInfo* info) {
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    m_bPrintImagePass = FALSE;
    const CPrintSettings settings = GetPrintSettings();
    const CWrkSheet& sheet = doc->m_WrkSheet;
    const int n = int(info->m_nCurPage);
    const int W = info->m_rectDraw.Width(), H = info->m_rectDraw.Height();
    if (n == 1) {
        m_bPrintImagePass = TRUE;
        {
            CPrintSavedOrigin origin(dc);
            int x0 = 1000 - W / 2;
            const int y0 = 1000 - H / 2;
            // A smaller origin moves the drawing right, here by an eighth of the width. With W
            // 2800, x0 goes from -400 to -750, and design point 1000 lands 1750 units from the
            // left instead of 1400.
            if (W > H)
                x0 -= W / 8;
            dc->SetWindowOrg(x0, y0);
            doc->m_nCurrentPart = -1;
            PrintDesignDrawing(*this, dc, info, nullptr);
            if (settings.bPartialAreaLine)
                PrintPartialAreaLines(dc, info);
        }
        PrintTotalDesignSize(dc, info);
        PrintPageCaption(dc, info, FALSE);
        return;
    }
    BOOL legend = FALSE, firstLegend = FALSE, firstHalf = FALSE;
    // Gives the part for this page and sets the flags: legend page or drawing, first legend page
    // of the part, and first or second half when a part is divided.
    const int k = GetHoopPartForPage(n, &legend, &firstLegend, &firstHalf);
    doc->m_nCurrentPart = k;
    const BOOL hoop19 = sheet.IsHoop19();
    if (!settings.bActualSize) {
        // A legend page skips the change of scale, so there is nothing to restore for it.
        if (!legend) {
            const float s0 = SetFitPrintScale();
            const float s = m_fPrintScale;
            const CSize extent = dc->SetWindowExt(Units::Truncate(s * Units::kTenthsPerInch), Units::Truncate(s * Units::kTenthsPerInch));
            {
                CPrintSavedOrigin origin(dc);
                CRect R;
                GetHoopPartRect(k, &R);
                // Leaves a margin of 50 units around the part, so that stitches on its edge are
                // not cut off in the realistic image.
                R.InflateRect(50, 50);
                dc->SetWindowOrg(PrintReducedOrigin(R.CenterPoint(), info->m_rectDraw, s));
                PrintDesignDrawing(*this, dc, info, &R);
                if (settings.bTemplateGrid)
                    PrintTemplateGrid(dc, info, -1);
            }
            dc->SetWindowExt(extent);
            m_fPrintScale = s0;
        }
        PrintPageCaption(dc, info, FALSE);
        PrintColorLegend(dc, info, TRUE, firstLegend, FALSE);
        if (firstLegend)
            PrintPartLocator(dc, info);
        return;
    }
    int cap = 63;
    BOOL divided = FALSE;
    // The hoop entry together with the user's setting decides whether a part is spread over two
    // sheets; the flag alone is not enough.
    CWorkSheetPages::GetHoopPartRule(CWorkSheetPages::HoopEntryOf(sheet), settings.bDivide2Pages, &cap, &divided);
    if (legend) {
        PrintPageCaption(dc, info, FALSE);
        PrintColorLegend(dc, info, divided ? FALSE : TRUE, firstLegend, divided);
        if (firstLegend)
            PrintPartLocator(dc, info);
        return;
    }
    CRect R;
    GetHoopPartRect(k, &R);
    R.InflateRect(50, 50);
    if (!divided) {
        {
            CPrintSavedOrigin origin(dc);
            const CPoint c = R.CenterPoint();
            dc->SetWindowOrg(c.x - W / 2, c.y - H / 2);
            PrintDesignDrawing(*this, dc, info, &R);
            if (settings.bTemplateGrid)
                PrintTemplateGrid(dc, info, -1);
            // Hoop 19 gets no design box, here as on the divided pages.
            if (settings.bAreaBoxAxes && !hoop19)
                PrintDesignBox(dc, k, FALSE);
        }
        PrintPageCaption(dc, info, FALSE);
        return;
    }
    // The caption comes first on this path: the origin object further down lives until the method
    // returns, so a caption printed after it would be shifted with the design.
    PrintPageCaption(dc, info, TRUE);
    const CSize size = sheet.GetPartialHoopSize();
    CPoint c;
    // The partial hoop's size picks the side to cut, while the cut itself is measured on R with
    // its margin. With R.top 0 and R.bottom 1600, the halves meet at 800 and are centred on 400
    // and 1200.
    if (size.cx > size.cy) {
        const int half = R.left + (R.right - R.left) / 2;
        if (firstHalf) {
            c = CPoint(R.left + (R.right - R.left) / 4, (R.top + R.bottom) / 2);
            R.right = half;
        } else {
            c = CPoint(R.left + (R.right - R.left) * 3 / 4, (R.top + R.bottom) / 2);
            R.left = half;
        }
    } else {
        const int half = R.top + (R.bottom - R.top) / 2;
        if (firstHalf) {
            c = CPoint((R.left + R.right) / 2, R.top + (R.bottom - R.top) / 4);
            R.bottom = half;
        } else {
            c = CPoint((R.left + R.right) / 2, R.top + (R.bottom - R.top) * 3 / 4);
            R.top = half;
        }
    }
    CPrintSavedOrigin origin(dc);
    dc->SetWindowOrg(c.x - W / 2, c.y - H / 2);
    dc->IntersectClipRect(&R);
    PrintDesignDrawing(*this, dc, info, &R);
    // As on the divided standard sheet, the clip is opened again and widened by 100 units for the
    // grid and the box, then removed for the half marker.
    dc->SelectClipRgn(nullptr);
    R.InflateRect(100, 100);
    dc->IntersectClipRect(&R);
    if (settings.bTemplateGrid)
        PrintTemplateGrid(dc, info, -1);
    if (settings.bAreaBoxAxes && !hoop19)
        PrintDesignBox(dc, k, FALSE);
    dc->SelectClipRgn(nullptr);
    PrintHalfMarker(dc, info, &R, size.cx, size.cy, firstHalf);
}

void CHoopdeskView::PrintImagePage(CDC* dc, CPrintInfo* info) {
    m_bPrintImagePass = FALSE;
    // Without an image the page stays empty.
    if (m_Image.IsEmpty())
        return;
    const CPrintSettings settings = GetPrintSettings();
    const int W = info->m_rectDraw.Width(), H = info->m_rectDraw.Height();
    CPrintSavedOrigin origin(dc);
    const CRect R = m_Image.GetPlacedRect();
    const CPoint c((R.left + R.right) / 2, (R.top + R.bottom) / 2);
    // Flipping applies to image type 0 alone; with type 1 the image is printed unflipped and the
    // design's box is laid over it.
    const BOOL mirrored = settings.nImageType == 0 && settings.bFlipImage;
    // The sideways shift changes its sign with the mirroring, so a shift of 30 to the right
    // becomes 30 to the left on a flipped page.
    const int dx = mirrored ? -settings.nImagePosX : settings.nImagePosX;
    dc->SetWindowOrg(c.x - W / 2 - dx, c.y - H / 2 - settings.nImagePosY);
    // The printing alters the view's own image, so its display mode and placement are kept here
    // and put back after Draw, or the flip would show up in the editor.
    const int mode = m_Image.GetDisplayMode();
    const CAffineTrans placement = m_Image.GetTransform();
    if (mirrored)
        m_Image.ScaleAbout(float(c.x), float(c.y), -1.0f, 1.0f);
    m_Image.SetDisplayMode(0);
    m_Image.Draw(dc);
    m_Image.SetDisplayMode(mode);
    m_Image.SetTransform(placement);
    if (settings.nImageType == 1)
        PrintDesignBox(dc, int(info->m_nCurPage) - 1, TRUE);
}

// Sets the scale for a reduced page and returns the one before, which the caller must write back.
// Without a document nothing changes and the current scale is returned.
float CHoopdeskView::SetFitPrintScale() {
    const float previous = m_fPrintScale;
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return previous;
    const CWrkSheet& sheet = doc->m_WrkSheet;
    const int entry = CWorkSheetPages::HoopEntryOf(sheet);
    const auto among = [entry](std::initializer_list<int> entries) {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    };
    if (sheet.IsAnyUserHoop()) {
        const CSize size = sheet.GetSheetSize();
        // A user hoop's scale follows its longer side: 260 gives 260 / 10 / 13 = 2.0. A side of
        // 150 would give about 1.15 and is raised to 1.3846154, the smallest scale used here.
        m_fPrintScale = std::max(float(std::max(size.cx, size.cy) / 10.0 / 13.0), 1.3846154f);
    } else if (among({18, 19, 20, 25})) {
        m_fPrintScale = 2.7692308f;
    } else if (among({4, 6, 7, 21})) {
        m_fPrintScale = 2.3076923f;
    } else if (among({2, 3, 5, 17})) {
        m_fPrintScale = 2.0f;
    } else {
        // This equals kReducedPageScale, so PrintReducedOrigin works with a ratio of 1 and uses
        // the paper size unchanged.
        m_fPrintScale = 1.3846154f;
    }
    return previous;
}

// Finds the box in one of two ways: for an image job it is the stitch rectangle of the whole
// design and the part number is not used; otherwise it is computed from one part's stitches and
// the hoop area that part is sewn in.
void CHoopdeskView::PrintDesignBox(CDC* dc, int part, BOOL imagePage) {
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return;
    const CPrintSettings settings = GetPrintSettings();
    CRect box;
    BOOL mark = imagePage;
    if (settings.nType == 1) {
        box = doc->GetDesignStitchRect();
    } else {
        const CWrkSheet& sheet = doc->m_WrkSheet;
        CRect hoop;
        int mask = 0;
        CRect positions[3];
        // Position rectangles take precedence, then the part rectangle of a custom hoop, then the
        // whole sheet. The document's mask type counts only in that last case; the others use mask
        // 0.
        if (sheet.GetHoopPositionRects(&positions[0], &positions[1], &positions[2])) {
            hoop = positions[std::clamp(doc->GetPartPosition(part), 0, 2)];
        } else if (CSheetFacts::Of(sheet).custom) {
            GetHoopPartRect(part, &hoop);
        } else {
            hoop = sheet.GetSheetRect();
            mask = doc->m_nMaskType == 1 ? 1 : 0;
        }
        // The part is checked before it indexes the stitch array; a number outside it ends the
        // drawing with an exception.
        if (part < 0 || part >= doc->m_HoopSewArray.GetSize())
            AfxThrowInvalidArgException();
        CSew sew = doc->m_HoopSewArray[part];
        sew.AddSpecTransaction();
        sew.ComputeMaskRect(hoop, mask, &box);
        // Outside image pages the mark needs actual size, the area box and the snowman setting
        // together.
        mark = imagePage || (settings.bActualSize & settings.bAreaBoxAxes & settings.bSnowman);
    }
    DrawHoopOutline(dc, box, mark);
}

// ---- the parts of a page (editor/model/print/worksheet) ----

void CHoopdeskView::PrintPageCaption(CDC* dc, CPrintInfo* info, BOOL halfPage) {
    // This and the following methods pass the view's present state on as a fresh CPrintPage, so
    // any scale or current part must be set before the call.
    CPageCaption::Print(MakePrintPage(dc, info), halfPage);
}

void CHoopdeskView::PrintColorLegend(CDC* dc, CPrintInfo* info, BOOL positionPages, BOOL withInfo,
                                     BOOL twoDesignPages) {
    CColorLegend::Print(MakePrintPage(dc, info), positionPages, withInfo, twoDesignPages);
}

void CHoopdeskView::PrintTotalDesignSize(CDC* dc, CPrintInfo* info) {
    CPartLocator::PrintTotalDesignSize(MakePrintPage(dc, info));
}

void CHoopdeskView::PrintPartLocator(CDC* dc, CPrintInfo* info) {
    CPartLocator::PrintPartLocator(MakePrintPage(dc, info));
}

void CHoopdeskView::PrintTemplateGrid(CDC* dc, CPrintInfo* info, int position) {
    // The grid's place is worked out from the page first and then drawn. The position is 0 to 2 on
    // a hoop-position page and -1 where the grid belongs to no single position.
    CTemplateGrid::Draw(dc, CTemplateGrid::PlaceOnPage(MakePrintPage(dc, info), position));
}

void CHoopdeskView::PrintPartialAreaLines(CDC* dc, CPrintInfo* info) {
    CPageMarks::PrintPartialAreaLines(MakePrintPage(dc, info));
}

void CHoopdeskView::PrintPositionDiagram(CDC* dc, int position) {
    // No print info is at hand here, so the page has no paper rectangle or page number of its own.
    CPageMarks::PrintPositionDiagram(MakePrintPage(dc, nullptr), position);
}

void CHoopdeskView::PrintHalfMarker(CDC* dc, CPrintInfo* info, const RECT* rect, int width, int height,
                                    BOOL firstHalf) {
    CPageMarks::PrintHalfMarker(MakePrintPage(dc, info), rect, width, height, firstHalf);
}

// ---- the realistic page image ----

void CHoopdeskView::PrintRealisticDesign(CDC* dc, CPrintInfo* info, const CRect* rect) {
    // Draws the design into a memory bitmap once per page and copies it to the paper or preview,
    // so that repainting a preview page does not draw the stitches again.
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return;
    // The final copy overwrites the inside of R, so what is drawn straight to dc here stays
    // visible outside R.
    doc->m_WrkSheet.DrawHoop(dc, nullptr);
    CRect R;
    if (rect) {
        R = *rect;
    } else {
        // With no rectangle given, the area is the smallest one around the stitches of the hoop
        // parts put together.
        CSew all;
        for (INT_PTR i = 0; i < doc->m_HoopSewArray.GetSize(); ++i)
            all.Append(doc->m_HoopSewArray[i]);
        all.GetMinRect(&R, 1);
    }
    m_bPrintPreviewPage = info->m_bPreview;
    // A preview uses a fixed 150 pixels per inch, which keeps its bitmaps small; a print uses the
    // device's own resolution. An inch of design is thus 150 pixels wide in the preview and 600 on
    // a 600 dpi printer.
    const int dx = info->m_bPreview ? 150 : dc->GetDeviceCaps(LOGPIXELSX);
    const int dy = info->m_bPreview ? 150 : dc->GetDeviceCaps(LOGPIXELSY);
    const int width = MulDiv(R.Width(), dx, Units::kTenthsPerInch);
    const int height = MulDiv(R.Height(), dy, Units::kTenthsPerInch);
    const int n = int(info->m_nCurPage);
    // Odd pages use slot 1 and even pages slot 0, so two neighbouring pages can be held at once.
    // Page 3 takes the place of page 1.
    const int slot = n % 2 == 1 ? 1 : 0;
    // References to the chosen slot's members, so the assignments below change the view itself.
    CDC*& memory = slot == 1 ? m_pPrintDC1 : m_pPrintDC2;
    CBitmap& bitmap = slot == 1 ? m_PrintBitmap1 : m_PrintBitmap2;
    int& held = slot == 1 ? m_nPrintBitmap1 : m_nPrintBitmap2;
    // The page number is the whole key. A changed design is not noticed here; saving and restoring
    // the selection around a print job set both numbers to -1, which forces a new drawing.
    if (held != n) {
        held = n;
        // The slot's old bitmap has to go first, since the same CBitmap object receives the new
        // one.
        FreePrintBitmapCache(slot);
        // An empty area, as with a design without stitches, or a failed bitmap leads to drawing
        // directly on the page.
        if (width <= 0 || height <= 0 || !bitmap.CreateCompatibleBitmap(dc, width, height)) {
            FreePrintBitmapCache(slot);
            doc->m_WrkSheet.DrawHoop(dc, nullptr);
            DrawBackgroundImage(dc);
            doc->DrawStitches(dc, FALSE);
            doc->m_WrkSheet.DrawHoopFrame(dc);
            // Marks the slot as empty, so the next paint of this page tries again instead of
            // copying from a null context.
            held = -1;
            return;
        }
        // The view owns this context from here on; FreePrintBitmapCache deletes it.
        memory = new CDC;
        memory->CreateCompatibleDC(dc);
        memory->m_bPrinting = TRUE;
        // The page's mapping, at the scale the page is drawn with now (a reduced drawing has its
        // own) and at the resolution the bitmap was made for.
        const float scale = m_fPrintScale;
        OnPrepareDC(memory, info);
        m_fPrintScale = scale;
        memory->SetWindowExt(Units::Truncate(scale * Units::kTenthsPerInch), Units::Truncate(scale * Units::kTenthsPerInch));
        memory->SetViewportExt(dx, dy);
        // The bitmap's first pixel stands for the top left corner of R, so drawing in design
        // coordinates lands in the bitmap without further offsets.
        memory->SetWindowOrg(R.left, R.top);
        memory->SelectObject(&bitmap);
        // A new bitmap's contents are undefined, so it is filled white first. The extra unit on
        // each side covers pixels that rounding might leave out at the edge.
        CRect white = R;
        white.InflateRect(1, 1);
        memory->FillSolidRect(&white, RGB(255, 255, 255));
        doc->m_WrkSheet.DrawHoop(memory, nullptr);
        DrawBackgroundImage(memory);
        doc->DrawStitches(memory, FALSE);
    }
    DrawBackgroundImage(dc);
    dc->SetStretchBltMode(HALFTONE);
    // Source and target are both given in design coordinates, and each context maps them by its
    // own scale. Where the resolutions differ, as in the preview, the copy is stretched, for which
    // HALFTONE was set.
    dc->BitBlt(R.left, R.top, R.Width(), R.Height(), memory, R.left, R.top, SRCCOPY);
}

// Slot 1 or 0 frees that one and -1 frees both. The held page numbers are left alone, so the
// caller must also reset them or draw the page anew before the next copy.
void CHoopdeskView::FreePrintBitmapCache(int slot) {
    const auto freeSlot = [this](CDC*& memory, CBitmap& bitmap) {
        // No context means the bitmap is selected nowhere and can be deleted at once.
        if (!memory) {
            bitmap.DeleteObject();
            return;
        }
        // Selecting the null bitmap takes the page's bitmap out of the context, because GDI cannot
        // delete a bitmap that is still selected.
        if (m_NullBitmap.GetSafeHandle())
            memory->SelectObject(&m_NullBitmap);
        bitmap.DeleteObject();
        memory->DeleteDC();
        delete memory;
        // With the pointer null a second call takes the short way above and deletes nothing twice.
        memory = nullptr;
    };
    if (slot == 1 || slot == -1)
        freeSlot(m_pPrintDC1, m_PrintBitmap1);
    if (slot == 0 || slot == -1)
        freeSlot(m_pPrintDC2, m_PrintBitmap2);
}
