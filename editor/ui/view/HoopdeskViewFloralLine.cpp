// The floral line and the lines fitted through anchors: the floral line dialog's result fitted
// with Bezier sections, and the image wizards' mask outline, each a new line object built by one
// routine with fixed line sewing.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/path/PolylineSelfCross.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/tools/EmbTool.h"
#include "editor/ui/view/tools/SmoothSection.h"

#include "geometry/AnchorPoints.h"
#include "geometry/PolylineBuf.h"
#include "makerlibs/segmentor/Segmentor.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/CmdUI.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// CreateLineFromAnchors adds up the straight distances between neighbouring anchors and makes no
// line while the sum is below this value; exactly 20 passes.
constexpr int kFloralMinLength = 20; // design units: 2.0 mm

SSectionPoint FloralSec(const CPoint& p) { return SSectionPoint{double(p.x), double(p.y)}; }
// The cast cuts toward zero instead of rounding, so 12.9 becomes 12 and -12.9 becomes -12. Handles
// set from computed points can therefore lie up to one unit nearer the origin.
CPoint FloralTruncated(const SSectionPoint& p) { return CPoint(int(p.x), int(p.y)); }

// Colour codes 100 to 103 are the applique and mark colours, which no thread chart holds.
COLORREF FloralRgbOf(UINT code, const CDesignServices& services) {
    switch (code) {
    case 100:
        return RGB(255, 200, 100);
    case 101:
        return RGB(255, 200, 150);
    case 102:
        return RGB(255, 200, 200);
    case 103:
        return RGB(220, 220, 220);
    default:
        // Without an application object to ask, the colour falls back to black.
        return services.pApplication ? services.pApplication->GetRGBValue(code) : RGB(0, 0, 0);
    }
}

// The opposite handle of an anchor turned to stay in line with the one just set.
void FloralAlignOpposite(CAnchorPoint& anchor, const CPoint& set, CCtrlPnt& opposite) {
    int rx = 0, ry = 0;
    MirrorSmoothHandle(anchor.x, anchor.y, set.x, set.y, opposite.x, opposite.y, rx, ry);
    opposite = CCtrlPnt(rx, ry);
}

BOOL FloralOutlineSelfCrosses(CEmbPath* path) {
    CPolylineBufI outline;
    path->GetOutline(outline);
    return ChkPolylineSelfCross(outline);
}

} // namespace

// Appends to the given list without clearing it, so the caller passes an empty one. FALSE means
// that nothing was added: fewer than two points, or a fit without sections.
BOOL CHoopdeskView::FitBezierToPoints(const CPoint* points, int count, CAnchorPoints& anchors) {
    if (!points || count < 2)
        return FALSE;
    CSegmentor segmentor;
    CGTPolygon polygon;
    segmentor.ConvertToBezier(points, count, &polygon);
    // The stated count is capped by the lines really held, so the loop below cannot index past the
    // vector.
    const int sections = std::min(polygon.m_nCount, int(polygon.m_lines.size()));
    if (sections < 1)
        return FALSE;
    // One anchor per section start and one at the last end; each takes its handles from the
    // sections on either side.
    const int n = sections + 1;
    // Three sections give four anchors. Anchor 1, for example, starts section 1 and ends section
    // 0: its m_ctrl2 is the first control point of section 1 and its m_ctrl1 the second control
    // point of section 0.
    for (int i = 0; i < n; ++i) {
        const CGTLine* out = i < sections ? &polygon.m_lines[size_t(i)] : nullptr;
        const CGTLine* in = i > 0 ? &polygon.m_lines[size_t(i - 1)] : nullptr;
        CAnchorPoint anchor;
        // The start of the outgoing section gives the position; only the last anchor, which has
        // none, uses the end of the incoming one.
        anchor.x = int(out ? out->m_fStartX : in->m_fEndX);
        anchor.y = int(out ? out->m_fStartY : in->m_fEndY);
        // Both handles first lie on the anchor itself. The first anchor keeps m_ctrl1 there and
        // the last one m_ctrl2, each without its flag, because no section lies on that side.
        anchor.m_ctrl1 = CCtrlPnt(anchor.x, anchor.y);
        anchor.m_ctrl2 = CCtrlPnt(anchor.x, anchor.y);
        if (out) {
            anchor.m_ctrl2 = CCtrlPnt(int(out->m_fCtrl1X), int(out->m_fCtrl1Y));
            anchor.m_nFlags |= CAnchorPoint::FlagCtrl2;
        }
        if (in) {
            anchor.m_ctrl1 = CCtrlPnt(int(in->m_fCtrl2X), int(in->m_fCtrl2Y));
            anchor.m_nFlags |= CAnchorPoint::FlagCtrl1;
        }
        anchor.CheckControlPointFlag();
        anchor.SetControlPointTypeByTheirPosition();
        anchors.Add(anchor);
    }
    return TRUE;
}

// Reshapes only the last section. It changes a handle only if the anchor's flag for it is set, so
// anchors without flags pass through unchanged.
void CHoopdeskView::SmoothEndAnchors(CAnchorPoints& anchors) {
    const int n = int(anchors.GetSize());
    if (n < 2)
        return;
    if (n == 2) {
        CAnchorPoint& p0 = anchors[0];
        CAnchorPoint& p1 = anchors[1];
        // Handles a third of the way along the chord keep a two-anchor line straight. From (0,0)
        // to (30,0) the third is (10,0): p0 gets the handles (-10,0) and (10,0), p1 gets (20,0)
        // and (40,0). Only a flagged handle still lying on its anchor is replaced, so a fitted one
        // survives.
        const CPoint third((p1.x - p0.x) / 3, (p1.y - p0.y) / 3);
        if ((p0.m_nFlags & CAnchorPoint::FlagCtrl2) && p0.m_ctrl2.x == p0.x && p0.m_ctrl2.y == p0.y) {
            p0.m_ctrl1 = CCtrlPnt(p0.x - third.x, p0.y - third.y);
            p0.m_ctrl2 = CCtrlPnt(p0.x + third.x, p0.y + third.y);
        }
        if ((p1.m_nFlags & CAnchorPoint::FlagCtrl1) && p1.m_ctrl1.x == p1.x && p1.m_ctrl1.y == p1.y) {
            p1.m_ctrl1 = CCtrlPnt(p1.x - third.x, p1.y - third.y);
            p1.m_ctrl2 = CCtrlPnt(p1.x + third.x, p1.y + third.y);
        }
        return;
    }
    CAnchorPoint& a = anchors[n - 3];
    CAnchorPoint& b = anchors[n - 2];
    CAnchorPoint& c = anchors[n - 1];
    // The last section on the circle through its ends whose tangent at B follows A to C.
    SSectionPoint nearC, nearB;
    ArcSectionControls(FloralSec(c), FloralSec(b), FloralSec(a), nearC, nearB);
    // Only the two handles inside the section from b to c are replaced; the handle of b toward a
    // keeps the shape fitted before.
    if (b.m_nFlags & CAnchorPoint::FlagCtrl2) {
        const CPoint p = FloralTruncated(nearB);
        b.m_ctrl2 = CCtrlPnt(p.x, p.y);
    }
    if (c.m_nFlags & CAnchorPoint::FlagCtrl1) {
        const CPoint p = FloralTruncated(nearC);
        c.m_ctrl1 = CCtrlPnt(p.x, p.y);
    }
}

// Adds its command to the caller's step but does not push it. With fewer than two anchors or too
// short a line the step stays as it was. The anchors are changed in place on the way to the
// finished line.
void CHoopdeskView::CreateLineFromAnchors(CAnchorPoints& anchors, CAge& step, BOOL running) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    const int n = int(anchors.GetSize());
    if (!document || n < 2) {
        m_pFrame->OnSelectionChanged();
        return;
    }
    double length = 0.0;
    // The sum stops as soon as it reaches the minimum, so length is not the full length of the
    // line afterwards.
    for (int i = 1; i < n && length < kFloralMinLength; ++i)
        length += std::hypot(double(anchors[i].x - anchors[i - 1].x), double(anchors[i].y - anchors[i - 1].y));
    if (length < kFloralMinLength) {
        InvalidateView();
        m_pFrame->OnSelectionChanged();
        return;
    }
    // This has to come before the seam below, which reads m_ctrl2 of the last anchor but one, a
    // handle that may be set here.
    SmoothEndAnchors(anchors);
    CAnchorPoint& first = anchors[0];
    CAnchorPoint& last = anchors[n - 1];
    constexpr int both = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
    // After a fit the first anchor has only its outgoing handle flagged and the last one only its
    // incoming handle. Flagging both sides opens the two handles that face each other across the
    // seam; without it the tests in the seam step would skip them.
    if ((first.m_nFlags & CAnchorPoint::FlagCtrl2) && (last.m_nFlags & CAnchorPoint::FlagCtrl1)) {
        first.m_nFlags |= both;
        last.m_nFlags |= both;
    }
    if (n > 2) {
        // The seam between the last and the first anchor joins smoothly.
        SSectionPoint nearLast, nearFirst;
        ArcSectionControls4(FloralSec(CPoint(anchors[n - 2].m_ctrl2.x, anchors[n - 2].m_ctrl2.y)), FloralSec(last),
                            FloralSec(first), FloralSec(CPoint(anchors[1].m_ctrl1.x, anchors[1].m_ctrl1.y)), nearLast,
                            nearFirst);
        if (last.m_nFlags & CAnchorPoint::FlagCtrl2) {
            const CPoint p = FloralTruncated(nearLast);
            last.m_ctrl2 = CCtrlPnt(p.x, p.y);
            // The new seam handle turns the handle on the other side of the anchor with it,
            // otherwise the curve would have a corner where it passes through the anchor.
            FloralAlignOpposite(last, p, last.m_ctrl1);
        }
        if (first.m_nFlags & CAnchorPoint::FlagCtrl1) {
            const CPoint p = FloralTruncated(nearFirst);
            first.m_ctrl1 = CCtrlPnt(p.x, p.y);
            FloralAlignOpposite(first, p, first.m_ctrl2);
        }
    }
    // Flags and types are worked out again for the whole list, because the steps above moved
    // handles after the anchors were built.
    anchors.CheckControlPointFlag();
    anchors.SetControlPointTypeByTheirPosition();

    std::vector<CAnchorPoint> copy(anchors.GetData(), anchors.GetData() + n);
    auto line = std::make_unique<CEmbLine>(document->GetDesignServices(), CRect(0, 0, 0, 0), copy.data(), n, FALSE);
    line->SetLineKind(running ? LINE_RUN : LINE_ZIGZAG);
    line->SetRegionSew(FALSE, TRUE);
    // The values start as a full copy of the line's attributes, while apply names just the two
    // changed for the chosen line kind. A further attribute set here needs its entry in apply as
    // well.
    CPathAttributes values = line->GetAttributes();
    CPathAttrSet apply;
    if (running) {
        values.SetInt(PathAttr::LineRunPitch, 20);
        values.SetInt(PathAttr::LineRunTime, 1);
        apply.Set(PathAttr::LineRunPitch).Set(PathAttr::LineRunTime);
    } else {
        values.SetInt(PathAttr::LineZigzagWidth, 20);
        values.SetInt(PathAttr::LineZigzagDensity, 45);
        apply.Set(PathAttr::LineZigzagWidth).Set(PathAttr::LineZigzagDensity);
    }
    line->SetSewAttributes(values, apply);
    line->RemoveRegionIfInvalid();
    // The smart pointer gives the line up before the command takes it; the plain pointer is kept
    // for the redraw and the selection that follow.
    CEmbLine* added = line.release();
    RunEditCommand(step, new CNewCmd(added));
    InvalidateObject(added);
    m_pFrame->EnableImportControls(TRUE);
    AddToSelection(added, FALSE);
    m_pFrame->BackToSelect();
}

void CHoopdeskView::OnUpdateFloralLine(CCmdUI* cmdUI) {
    // Exactly one closed path with a valid region and an outline that does not cross itself
    // enables the command. The crossing test needs the whole outline, so it stands last and runs
    // only when the cheaper tests have passed.
    BOOL enable = IsDisplayChangeAllowed() && m_pTools->m_nCurrentTool == TOOL_SELECT && m_SelectList.GetCount() == 1;
    if (enable) {
        auto* path = dynamic_cast<CEmbPath*>(GetFirstSelected());
        enable = path && !path->IsOpen() && !path->IsRegionInvalid() && !FloralOutlineSelfCrosses(path);
    }
    cmdUI->Enable(enable);
}

void CHoopdeskView::OnFloralLine() {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    auto* path = dynamic_cast<CEmbPath*>(GetFirstSelected());
    if (!document || !path)
        return;
    const CDesignServices services = ViewDesignServices();
    CPolylineBufI outline;
    path->GetOutline(outline);
    CPoints points;
    for (int i = 0; i < outline.m_nCount; ++i)
        points.Add(outline.m_pBuf[size_t(i)]);
    CPoints result;
    // Leaving the dialog without a result ends here, before a step exists, so the document stays
    // unchanged.
    if (!m_pFrame->RunFloralLineDialog(FloralRgbOf(path->GetLineColor(FALSE), services),
                                       FloralRgbOf(document->m_PathSewing.m_nLineColor, services), points, result))
        return;
    std::vector<CPoint> polyline(size_t(result.GetSize()));
    for (int i = 0; i < result.GetSize(); ++i)
        result.GetAt(i, &polyline[size_t(i)]);
    CAnchorPoints anchors;
    // If the fit fails, the first and last points become the two anchors. A single point gives two
    // anchors at the same place, whose length of 0 CreateLineFromAnchors turns down; an empty
    // result gives no anchors and is turned down there too.
    if (!FitBezierToPoints(polyline.data(), int(polyline.size()), anchors) && !polyline.empty()) {
        for (const CPoint& end : {polyline.front(), polyline.back()}) {
            CAnchorPoint anchor;
            anchor.x = end.x;
            anchor.y = end.y;
            anchor.m_ctrl1 = anchor.m_ctrl2 = CCtrlPnt(end.x, end.y);
            anchors.Add(anchor);
        }
    }
    // Two anchors mean a straight line. With the flags cleared and the handles on the anchors,
    // neither SmoothEndAnchors nor the flag test in CreateLineFromAnchors gives them handles
    // again.
    if (anchors.GetSize() == 2)
        for (int i = 0; i < 2; ++i) {
            anchors[i].m_nFlags = 0;
            anchors[i].m_ctrl1 = anchors[i].m_ctrl2 = CCtrlPnt(anchors[i].x, anchors[i].y);
        }
    auto step = std::make_unique<CAge>();
    CreateLineFromAnchors(anchors, *step, TRUE);
    PushEditStep(std::move(step));
    m_pFrame->OnSelectionChanged();
}

void CHoopdeskView::AddImageMaskOutline(const ImageMaskRecord& image, CAge& step) {
    // Both sizes are divisors below, so an image without extent has to leave here.
    if (image.width <= 0 || image.height <= 0)
        return;
    CWaitCursor wait;
    const CRect& placed = image.placed;
    const CRect& crop = image.crop;
    // Maps image pixels to design units, multiplying before dividing to keep precision, in 64 bits
    // because the product can exceed an int. An image 400 pixels wide, placed 1000 units wide from
    // 50 on and cropped from 100 to 300, gives w = 200 * 1000 / 400 = 500 and x0 = 1000 * 100 /
    // 400 + 50 = 300.
    const long long w = (long long)crop.Width() * placed.Width() / image.width;
    const long long h = (long long)crop.Height() * placed.Height() / image.height;
    const long long x0 = (long long)placed.Width() * crop.left / image.width + placed.left;
    const long long y0 = (long long)placed.Height() * crop.top / image.height + placed.top;
    std::vector<CPoint> points;
    if (image.maskShape && image.maskShape->GetSize() > 0) {
        for (INT_PTR i = 0; i < image.maskShape->GetSize(); ++i) {
            // Shape points are thousandths of the cropped area. With x0 = 300 and w = 500 a point
            // at 500 lands on 300 + 250 = 550.
            const CFPoint& p = image.maskShape->GetAt(i);
            points.emplace_back(int(x0 + (long long)std::trunc(double(w) * p.x / 1000.0)),
                                int(y0 + (long long)std::trunc(double(h) * p.y / 1000.0)));
        }
    } else {
        // Without a mask shape the outline is the cropped rectangle. Its right and bottom corners
        // lie on the last unit inside, so x0 = 300 and w = 500 end at 799.
        points = {CPoint(int(x0), int(y0)), CPoint(int(x0 + w - 1), int(y0)), CPoint(int(x0 + w - 1), int(y0 + h - 1)),
                  CPoint(int(x0), int(y0 + h - 1))};
    }
    CAnchorPoints anchors;
    for (const CPoint& p : points) {
        CAnchorPoint anchor;
        anchor.x = p.x;
        anchor.y = p.y;
        anchor.m_ctrl1 = anchor.m_ctrl2 = CCtrlPnt(p.x, p.y);
        anchors.Add(anchor);
    }
    CreateLineFromAnchors(anchors, step, FALSE);
}
