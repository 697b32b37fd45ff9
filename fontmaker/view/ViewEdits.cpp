// The view's edit operations and arrow-key moves: each builds its undo step through the
// letter edits over the view's selection, then repaints what changed.
#include "fontmaker/view/GlyphwrightView.h"

#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/rules/ViewRules.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include "platform/framework/Keys.h"
#include "platform/ui/messages/Keys.h"

#include <cmath>

// Each edit below works through a short-lived CLetterEdits that Edits() builds over the document
// and the live selection m_Sel. Edits() dereferences GetDocument() unchecked, so every caller
// tests for a document first. The arrow-key moves turn a key into an offset and go through the
// same public move methods, passing the key's repeat flag as their merge flag.
CLetterEdits CGlyphwrightView::Edits() {
    return CLetterEdits(*GetDocument(), m_Sel);
}

void CGlyphwrightView::AddNewObject(std::unique_ptr<CFntObj> figure) {
    if (!GetDocument() || !figure)
        return;
    // Services are set while the figure is still held here; the next line gives up its ownership.
    figure->SetServices(m_pServices);
    Edits().AddNewObject(std::move(figure));
}

void CGlyphwrightView::AddSelectionAsNew(std::vector<std::unique_ptr<CFntObj>> figures) {
    if (!GetDocument())
        return;
    // Null entries are stepped over here but stay in the vector that is handed on.
    for (auto& figure : figures)
        if (figure)
            figure->SetServices(m_pServices);
    Edits().AddSelectionAsNew(std::move(figures));
}

void CGlyphwrightView::DeleteSelection() {
    if (!GetDocument())
        return;
    Edits().DeleteSelection();
    if (auto* frame = Frame())
        frame->SetStatusInfo();
}

void CGlyphwrightView::MoveSelectionBy(int dx, int dy, BOOL merge) {
    if (GetDocument())
        Edits().MoveSelectionBy(dx, dy, merge != 0);
}

void CGlyphwrightView::CopySelectionBy(int dx, int dy) {
    if (!GetDocument() || m_Sel.IsEmpty())
        return;
    // The clones are made and moved while m_Sel still names the originals, because
    // ClearSelection() below drops that list. A figure whose Clone() returns null is left out.
    std::vector<std::unique_ptr<CFntObj>> copies;
    for (CFntObj* figure : m_Sel.Figures()) {
        std::unique_ptr<CFntObj> copy = figure->Clone();
        if (!copy)
            continue;
        copy->Move(dx, dy);
        copies.push_back(std::move(copy));
    }
    ClearSelection();
    // The selection takes raw pointers, so this loop must run before the vector is moved away in
    // the call below.
    for (auto& copy : copies)
        AddToSelection(copy.get(), false);
    AddSelectionAsNew(std::move(copies));
}

void CGlyphwrightView::MoveGuideLine(int x, int y, int grip) {
    if (GetDocument())
        Edits().MoveGuideLine(x, y, grip);
}

void CGlyphwrightView::ScaleSelection(int cx, int cy, float sx, float sy) {
    if (GetDocument())
        Edits().ScaleSelection(cx, cy, sx, sy);
}

void CGlyphwrightView::RotateSelection(int cx, int cy, float angle) {
    if (GetDocument())
        Edits().RotateSelection(cx, cy, angle);
}

void CGlyphwrightView::AlignSelection(int mode) {
    if (!GetDocument() || m_Sel.IsEmpty())
        return;
    for (CFntObj* figure : m_Sel.Figures()) {
        // Works on a copy of the rectangle, so the conversion to device units leaves the figure's
        // own bounds alone. The old areas are invalidated before aligning, while the figures still
        // report their old places. The margin of 5 is added after the conversion and is therefore
        // in device units.
        CRect r = *figure->GetBoundRect();
        LogicalToDeviceRect(r);
        r.InflateRect(5, 5);
        InvalidateRect(&r, FALSE);
    }
    Edits().AlignSelection(mode);
}

void CGlyphwrightView::ApplySewingOrder() {
    if (GetDocument())
        Edits().ApplySewingOrder(m_SewingOrder);
}

void CGlyphwrightView::AddPoint(std::vector<int> indices, const CAddPunchPointCmd::Group& rail1,
                                const CAddPunchPointCmd::Group& rail2) {
    if (GetDocument())
        Edits().AddPoint(std::move(indices), rail1, rail2);
}

void CGlyphwrightView::MoveSelectedPoints(int dx, int dy, BOOL merge) {
    if (GetDocument())
        Edits().MoveSelectedPoints(dx, dy, merge != 0);
}

void CGlyphwrightView::MoveControlPoint(const CAnchorPoint& anchor, int whichRecord) {
    if (GetDocument())
        Edits().MoveControlPoint(anchor, whichRecord);
}

void CGlyphwrightView::DeleteSelectedPoints() {
    if (GetDocument())
        Edits().DeleteSelectedPoints();
}

void CGlyphwrightView::ToStraightLine() {
    if (GetDocument())
        Edits().ToStraightLine();
}

void CGlyphwrightView::ToCurve() {
    if (GetDocument())
        Edits().ToCurve();
}

void CGlyphwrightView::ToSmoothPoint() {
    if (GetDocument())
        Edits().ToSmoothPoint();
}

void CGlyphwrightView::ToSymmetryPoint() {
    if (GetDocument())
        Edits().ToSymmetryPoint();
}

void CGlyphwrightView::ToCuspPoint() {
    if (GetDocument())
        Edits().ToCuspPoint();
}

BOOL CGlyphwrightView::CanConvertSelectedPoints(int kind) const {
    CGlyphwrightDoc* doc = GetDocument();
    if (!doc)
        return FALSE;
    // CLetterEdits wants a mutable selection, hence the cast in this const method; the query must
    // not change m_Sel.
    return CLetterEdits(*doc, const_cast<CLetterSelection&>(m_Sel)).CanConvertSelectedPoints(kind);
}

void CGlyphwrightView::GetScaleFactors(float& sx, CPoint& fixed, float& sy, BOOL centre, int anchorX, int anchorY,
                                       int left, int top, int right, int bottom, int handle) {
    const letterview::ScaleFactors f = letterview::GetScaleFactors(
        GetSelectionBoundRect(), CRect(left, top, right, bottom), CPoint(anchorX, anchorY), handle, centre != 0);
    // The caller's parameters come in the order sx, fixed, sy, so the results are copied out by
    // name.
    sx = f.sx;
    sy = f.sy;
    fixed = f.fixed;
}

CPoint CGlyphwrightView::GetRotationAngle(float& angle, BOOL snap, int x, int y, int handle) {
    CPoint centre;
    // The angle goes out through the reference, while the centre filled in by this call becomes
    // the return value.
    angle = letterview::GetRotationAngle(GetSelectionShapeRect(), handle, CPoint(x, y), snap != 0, centre);
    return centre;
}

// ---- the arrow keys ----

namespace {

// Y grows downwards, so VK_UP gives (0, -1) and VK_RIGHT gives (1, 0). Any key other than the four
// arrows gives (0, 0).
void KeyDirection(UINT key, int& dx, int& dy) {
    dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
}

} // namespace

void CGlyphwrightView::MoveSelectionByKey(UINT key, BOOL repeat) {
    int dx = 0, dy = 0;
    KeyDirection(key, dx, dy);
    const CPoint corner = GetSelectionShapeRect().TopLeft();
    const CPoint moved = GlyphView::KeyMovedCorner(corner, dx, dy, m_bSnapGrid != 0, m_nGridIndex);
    // KeyMovedCorner returns a position, so the move is its difference from the old corner: from
    // (100, 200) to (110, 200) is a move of (10, 0).
    MoveSelectionBy(moved.x - corner.x, moved.y - corner.y, repeat);
    InvalidateWithPreview();
}

void CGlyphwrightView::MoveSelectedPointsByKey(UINT key, BOOL repeat) {
    CFntPunch* target = m_Sel.Target();
    if (!target || !m_Sel.HasPoints())
        return;
    int kx = 0, ky = 0;
    KeyDirection(key, kx, ky);
    // Just over half a grid space is enough, as the rounding below completes the step. With a
    // spacing of 20 the step is 11: from 470 a right key gives 481, which rounds to 490, and a
    // left key gives 459, which rounds to 450.
    const int step = m_bSnapGrid ? GlyphView::GridSpacing(m_nGridIndex) / 2 + 1 : 1;
    CAnchorPoint a;
    // The first selected point leads: its offset is worked out here and applied to all the
    // selected points.
    target->GetAnchorPoint(int(m_Sel.Points()[0]), a);
    const CAffineTrans& trans = *target->GetTransform();
    float fx = 0, fy = 0;
    trans.Transform(float(a.x), float(a.y), &fx, &fy);
    fx += float(kx * step);
    fy += float(ky * step);
    if (m_bSnapGrid) {
        const float d = float(GlyphView::GridSpacing(m_nGridIndex));
        // Grid lines are counted from (450, 600). Both axes are rounded, so a horizontal key also
        // pulls an off-grid y onto a line.
        fx = 450.0f + d * std::round((fx - 450.0f) / d);
        fy = 600.0f + d * std::round((fy - 600.0f) / d);
    }
    float ox = fx, oy = fy;
    trans.InverseTransform(fx, fy, &ox, &oy);
    // The step was taken in transformed coordinates; the inverse brings it back to the figure's
    // own, in which a is given, before subtracting.
    const CPoint offset = letterview::PointKeyOffset(double(ox) - a.x, double(oy) - a.y);
    MoveSelectedPoints(offset.x, offset.y, repeat);
    InvalidateWithPreview();
}

void CGlyphwrightView::StepSelectedPoint(UINT key) {
    CFntPunch* target = m_Sel.Target();
    if (!target || !m_Sel.HasPoints())
        return;
    const bool forward = key == VK_RIGHT || key == VK_DOWN;
    // Invalidates the old point before the step changes the selection; the new one is invalidated
    // only if StepPoint reports a change.
    InvalidateEditedPoints();
    if (m_Sel.StepPoint(forward, target->GetPointCount()))
        InvalidateEditedPoints();
}

void CGlyphwrightView::ExtendPointRange(UINT key) {
    CFntPunch* target = m_Sel.Target();
    if (!target || !m_Sel.HasPoints())
        return;
    // A lone selected point is repainted through InvalidateEditedPoints, not just its marker. The
    // test is made on both sides of ExtendRange because the count may leave one (1 to 2) or return
    // to it (2 to 1).
    if (m_Sel.Points().GetSize() == 1)
        InvalidateEditedPoints();
    std::vector<int> changed;
    m_Sel.ExtendRange(key == VK_RIGHT || key == VK_DOWN, target->GetPointCount(), changed);
    for (int i : changed)
        InvalidatePointMarker(i);
    if (m_Sel.Points().GetSize() == 1)
        InvalidateEditedPoints();
}
