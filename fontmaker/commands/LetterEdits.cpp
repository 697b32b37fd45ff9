/*
 * Turns the editor's actions on the selected figures or points into undoable steps, and works out
 * the geometry of dragging. Each CLetterEdits method builds commands from the selection, adds them
 * to a CStepBuilder, which applies them at once, and commits them as one step. The letterview
 * functions change no figure: they tell which points can be converted and turn pointer positions
 * into frames, scale factors, angles and offsets. SizedFrame and GetScaleFactors fit together, the
 * first giving the new frame and the dragged corner from which the second recognises a flip.
 */
#include "fontmaker/commands/LetterEdits.h"

#include "fontmaker/model/GlyphwrightDoc.h"

#include "shared/letters/FigureEdits.h"
#include "shared/letters/FigurePoints.h"

#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>

namespace {

// The point numbering of the figure as it is now.
CPointForDrawArray EditPointsOf(const CFntPunch& figure) {
    CPointForDrawArray points;
    CPoints positions;
    BuildFigureEditPoints(figure.GetSewFig(), points, positions);
    return points;
}

} // namespace

void CLetterEdits::AddNewObject(std::unique_ptr<CFntObj> figure) {
    if (!figure)
        return;
    CStepBuilder step(m_Doc);
    step.Add(std::make_unique<CNewCmd>(std::move(figure)));
    step.Commit();
}

// All figures go into one step, so one undo removes them together. Null entries are skipped, and
// if nothing is left Commit has no step to push.
void CLetterEdits::AddSelectionAsNew(std::vector<std::unique_ptr<CFntObj>> figures) {
    CStepBuilder step(m_Doc);
    for (auto& figure : figures)
        if (figure)
            step.Add(std::make_unique<CNewCmd>(std::move(figure)));
    step.Commit();
}

void CLetterEdits::DeleteSelection() {
    COneLetter* letter = m_Doc.GetCurrentLetter();
    if (!letter)
        return;
    CStepBuilder step(m_Doc);
    // Each command is made only after the previous one has been done, so it records its
    // predecessor from the list as already shortened.
    for (CFntObj* figure : m_Sel.Figures())
        step.Add(std::make_unique<CDeleteCmd>(letter->GetFigures(), figure));
    step.Commit();
}

void CLetterEdits::MoveSelectionBy(int dx, int dy, bool merge) {
    if (m_Sel.IsEmpty())
        return;
    CStepBuilder step(m_Doc);
    for (CFntObj* figure : m_Sel.Figures())
        step.Add(std::make_unique<CMoveCmd>(figure, dx, dy));
    // A held key's first press made the step the later ones add to.
    if (merge && m_Doc.GetUndoStore().NewestUndo())
        step.CommitAsMergedMove(dx, dy);
    else
        step.Commit();
}

void CLetterEdits::CopySelectionBy(int dx, int dy) {
    if (m_Sel.IsEmpty())
        return;
    std::vector<std::unique_ptr<CFntObj>> copies;
    for (CFntObj* figure : m_Sel.Figures()) {
        std::unique_ptr<CFntObj> copy = figure->Clone();
        if (!copy)
            continue;
        copy->Move(dx, dy);
        copies.push_back(std::move(copy));
    }
    // The selection takes the raw pointers before ownership passes to the commands. Moving the
    // owning pointers does not move the figures, so the selection then points at the copies in the
    // letter.
    m_Sel.Clear();
    for (auto& copy : copies)
        m_Sel.Add(nullptr, copy.get(), false);
    AddSelectionAsNew(std::move(copies));
}

// Grips 11 and 12 are upright lines and take x; the others take y. The value is written as given,
// so limits such as those of ClampGuideDrag must be applied beforehand. m_bRead is set outside the
// command, and undo does not put it back.
void CLetterEdits::MoveGuideLine(int x, int y, int grip) {
    int value = y;
    if (grip == 11 || grip == 12) {
        if (COneLetter* letter = m_Doc.GetCurrentLetter())
            letter->m_bRead = 1;
        value = x;
    }
    CStepBuilder step(m_Doc);
    step.Add(std::make_unique<CLineMoveCmd>(m_Doc, value, grip));
    step.Commit();
}

// Undo scales by the reciprocals about the same point, so neither factor may be zero.
void CLetterEdits::ScaleSelection(int cx, int cy, float sx, float sy) {
    CStepBuilder step(m_Doc);
    for (CFntObj* figure : m_Sel.Figures())
        step.Add(std::make_unique<CScaleCmd>(figure, cx, cy, sx, sy));
    step.Commit();
}

void CLetterEdits::RotateSelection(int cx, int cy, float angle) {
    CStepBuilder step(m_Doc);
    for (CFntObj* figure : m_Sel.Figures())
        step.Add(std::make_unique<CRotateCmd>(figure, cx, cy, angle));
    step.Commit();
}

void CLetterEdits::AlignSelection(int mode) {
    if (m_Sel.IsEmpty())
        return;
    // The common bounds are fixed before any figure moves, because each Add below moves its figure
    // at once and would shift the reference for the rest.
    CRect all = *m_Sel.Figures().front()->GetBoundRect();
    for (CFntObj* figure : m_Sel.Figures()) {
        const CRect& b = *figure->GetBoundRect();
        all = CRect(std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
                    std::max(all.bottom, b.bottom));
    }
    CStepBuilder step(m_Doc);
    for (CFntObj* figure : m_Sel.Figures()) {
        const CRect r = *figure->GetBoundRect();
        int dx = 0, dy = 0;
        // Modes 0 to 2 align left, middle and right; 3 to 5 top, middle and bottom. For figures
        // spanning 10 to 30 and 50 to 90, mode 1 uses the middle 50: the first, centred on 20,
        // moves by 30 and the second, centred on 70, by -20. Any other mode gives moves of zero.
        switch (mode) {
        case 0: dx = all.left - r.left; break;
        case 1: dx = (all.left + all.right) / 2 - (r.left + r.right) / 2; break;
        case 2: dx = all.right - r.right; break;
        case 3: dy = all.top - r.top; break;
        case 4: dy = (all.top + all.bottom) / 2 - (r.top + r.bottom) / 2; break;
        case 5: dy = all.bottom - r.bottom; break;
        default: break;
        }
        step.Add(std::make_unique<CMoveCmd>(figure, dx, dy));
    }
    step.Commit();
}

void CLetterEdits::ApplySewingOrder(const std::vector<CFntObj*>& order) {
    CStepBuilder step(m_Doc);
    step.Add(std::make_unique<CSewOrderCmd>(order));
    step.Commit();
}

// Needs a point selection. One index or two are accepted; for any other count the command throws
// when it is done.
void CLetterEdits::AddPoint(std::vector<int> indices, const CAddPunchPointCmd::Group& rail1,
                            const CAddPunchPointCmd::Group& rail2) {
    if (!m_Sel.HasPoints() || indices.empty())
        return;
    CStepBuilder step(m_Doc);
    step.Add(std::make_unique<CAddPunchPointCmd>(m_Sel.Target(), std::move(indices), rail1, rail2));
    step.Commit();
}

void CLetterEdits::MoveSelectedPoints(int dx, int dy, bool merge) {
    if (!m_Sel.HasPoints())
        return;
    CStepBuilder step(m_Doc);
    step.Add(std::make_unique<CMovePunchPointCmd>(m_Sel.Target(), m_Sel.Points(), dx, dy));
    if (merge && m_Doc.GetUndoStore().NewestUndo())
        step.CommitAsMergedMove(dx, dy);
    else
        step.Commit();
}

// Only the first selected point is used, even when several are selected.
void CLetterEdits::MoveControlPoint(const CAnchorPoint& anchor, int whichRecord) {
    if (!m_Sel.HasPoints())
        return;
    CStepBuilder step(m_Doc);
    step.Add(std::make_unique<CMovePunchControlPointCmd>(m_Sel.Target(), int(m_Sel.Points()[0]), anchor, whichRecord));
    step.Commit();
}

void CLetterEdits::DeleteSelectedPoints() {
    if (!m_Sel.HasPoints())
        return;
    CFntPunch* target = m_Sel.Target();
    CDWordArray points;
    points.Copy(m_Sel.Points());
    letteredit::AddRungPartners(target->GetSewFig(), points);
    // The selection is widened to whole rungs before the trial, so it stays widened even when the
    // deletion is refused.
    m_Sel.SelectPoints(points);
    // Tried on a copy first, so that a refused deletion beeps without leaving an empty change in
    // the undo store.
    CSewFig trial = target->GetSewFig();
    if (!letteredit::DeleteFigurePoints(trial, points)) {
        m_Doc.Host().Beep();
        return;
    }
    CStepBuilder step(m_Doc);
    step.Add(std::make_unique<CDeletePunchPointCmd>(m_Doc, target, points));
    step.Commit();
}

// Points outside blocks are passed over, and if none qualifies no step is pushed. Each conversion
// is applied before the next point is examined, so the test reads the figure as it then is.
void CLetterEdits::ConvertPoints(Conversion to) {
    if (!m_Sel.HasPoints())
        return;
    CFntPunch* target = m_Sel.Target();
    CDWordArray points;
    points.Copy(m_Sel.Points());
    CStepBuilder step(m_Doc);
    for (INT_PTR k = 0; k < points.GetSize(); ++k) {
        const int i = int(points[k]);
        bool block = false;
        const bool inner = letterview::IsInnerBlockPoint(target->GetSewFig(), i, block);
        if (!block)
            continue;
        switch (to) {
        case Conversion::Straight:
            step.Add(std::make_unique<CPunchLineCmd>(target, i, CPunchLineCmd::To::Straight));
            break;
        case Conversion::Curve:
            step.Add(std::make_unique<CPunchLineCmd>(target, i, CPunchLineCmd::To::Curved));
            break;
        case Conversion::Smooth:
        case Conversion::Symmetric:
        case Conversion::Cusp:
            // The line conversions accept every block point, but these three need an inner one;
            // end points of a block are left alone.
            if (inner)
                step.Add(std::make_unique<CPunchPointKindCmd>(
                    target, i,
                    to == Conversion::Smooth      ? CPunchPointKindCmd::To::Smooth
                    : to == Conversion::Symmetric ? CPunchPointKindCmd::To::Symmetric
                                                  : CPunchPointKindCmd::To::Cusp));
            break;
        }
    }
    step.Commit();
}

void CLetterEdits::ToStraightLine() { ConvertPoints(Conversion::Straight); }
void CLetterEdits::ToCurve() { ConvertPoints(Conversion::Curve); }
void CLetterEdits::ToSmoothPoint() { ConvertPoints(Conversion::Smooth); }
void CLetterEdits::ToSymmetryPoint() { ConvertPoints(Conversion::Symmetric); }
void CLetterEdits::ToCuspPoint() { ConvertPoints(Conversion::Cusp); }

// One convertible point is enough for true, matching ConvertPoints, which skips the points that do
// not qualify. Kinds 6 to 8 also require an inner point, as the smooth, symmetric and cusp
// conversions do.
bool CLetterEdits::CanConvertSelectedPoints(int kind) const {
    if (!m_Sel.HasPoints())
        return false;
    CFntPunch* target = m_Sel.Target();
    const CPointForDrawArray points = EditPointsOf(*target);
    for (INT_PTR k = 0; k < m_Sel.Points().GetSize(); ++k) {
        const int i = int(m_Sel.Points()[k]);
        if (i < 0 || size_t(i) >= points.size())
            continue;
        bool block = false;
        const bool inner = letterview::IsInnerBlockPoint(target->GetSewFig(), i, block);
        if (!block || (kind >= 6 && kind <= 8 && !inner))
            continue;
        if (letterview::CanConvertPoint(points[size_t(i)].m_Anchor, kind))
            return true;
    }
    return false;
}

namespace letterview {

// Tests two groups of flag bits separately. Flags 0x15 give c = 0x11 and k = 0x04, so kinds 1, 6
// and 8 are possible and 2 and 7 are not. Flags 0x01 allow only kind 1, since kinds 6 to 8 need
// both bits of 0x11.
bool CanConvertPoint(const CAnchorPoint& anchor, int kind) {
    const int c = anchor.m_nFlags & 0x11;
    const int k = anchor.m_nFlags & 0x0C;
    switch (kind) {
    case 1: return c != 0;
    case 2: return c == 0;
    case 6: return c == 0x11 && k != 0;
    case 7: return c == 0x11 && k != 0x04;
    case 8: return c == 0x11 && k != 0x08;
    default: return false;
    }
}

// There are two answers: isBlock tells whether the point belongs to a block at all, the result
// whether it lies away from the block's ends. An index out of range gives false for both.
bool IsInnerBlockPoint(const CSewFig& figure, int index, bool& isBlock) {
    isBlock = false;
    CPointForDrawArray points;
    CPoints positions;
    BuildFigureEditPoints(figure, points, positions);
    if (index < 0 || size_t(index) >= points.size())
        return false;
    const PointForDraw& p = points[size_t(index)];
    if (!p.m_nBlock || p.m_nSegment < 0 || p.m_nSegment >= figure.GetSize())
        return false;
    isBlock = true;
    const int l = p.m_nPoint;
    const int n = figure.GetAt(p.m_nSegment).GetPointsCount();
    // Excludes the first two and the last two points of the segment. With 8 points, 2 to 5 are
    // inner; with 4 points none is.
    return l != 0 && l != 1 && n != l + 2 && n != l + 1;
}

// Compares the old frame b with the new frame n, whose edges must be in order, and finds the point
// that stays put. A side of zero length gives the factor 1 instead of a division by zero.
ScaleFactors GetScaleFactors(const CRect& b, const CRect& n, CPoint anchor, int handle, bool centre) {
    ScaleFactors f;
    const int c = n.left, d = n.top, e = n.right, g = n.bottom;
    const int a = anchor.x, bb = anchor.y;
    f.sx = b.right != b.left ? float(e - c) / float(b.right - b.left) : 1.0f;
    f.sy = b.bottom != b.top ? float(g - d) / float(b.bottom - b.top) : 1.0f;
    // Corner handles scale evenly. The two ratios can differ slightly through whole-number
    // rounding, so the larger serves both; the signs are set afterwards and may still differ.
    if (handle == 2 || handle == 4 || handle == 6 || handle == 8)
        f.sx = f.sy = std::max(f.sx, f.sy);
    // The fixed point is normally opposite the handle. If the dragged corner lies on that very
    // edge, the drag has crossed it: the factor turns negative and the other edge is the fixed
    // one. With handle 5, an old frame from 0 to 100 and the right edge dragged to -50, n spans
    // -50 to 0 and anchor.x is -50, so sx becomes -0.5 about x = 0.
    switch (handle) {
    case 2:
        f.fixed = CPoint(e, g);
        if (a == e) f.sx = -f.sx, f.fixed.x = c;
        if (bb == g) f.sy = -f.sy, f.fixed.y = d;
        break;
    case 3:
        f.fixed = CPoint(c, g);
        if (bb == g) f.sy = -f.sy, f.fixed.y = d;
        break;
    case 4:
        f.fixed = CPoint(c, g);
        if (a == c) f.sx = -f.sx, f.fixed.x = e;
        if (bb == g) f.sy = -f.sy, f.fixed.y = d;
        break;
    case 5:
        f.fixed = CPoint(c, d);
        if (a == c) f.sx = -f.sx, f.fixed.x = e;
        break;
    case 6:
        f.fixed = CPoint(c, d);
        if (a == c) f.sx = -f.sx, f.fixed.x = e;
        if (bb == d) f.sy = -f.sy, f.fixed.y = g;
        break;
    case 7:
        f.fixed = CPoint(c, d);
        if (bb == d) f.sy = -f.sy, f.fixed.y = g;
        break;
    case 8:
        f.fixed = CPoint(e, d);
        if (a == e) f.sx = -f.sx, f.fixed.x = c;
        if (bb == d) f.sy = -f.sy, f.fixed.y = g;
        break;
    case 9:
        f.fixed = CPoint(e, g);
        if (a == e) f.sx = -f.sx, f.fixed.x = c;
        break;
    default:
        f.fixed = CPoint((c + e) / 2, (d + g) / 2);
        break;
    }
    // Sizing about the centre replaces only the fixed point; the factors keep any negative sign
    // found above.
    if (centre)
        f.fixed = CPoint((c + e) / 2, (d + g) / 2);
    return f;
}

// The angle runs from the grabbed handle's place to the pointer, seen from the middle of the
// frame, which is also handed back as the centre of rotation.
float GetRotationAngle(const CRect& s, int handle, CPoint pointer, bool snap, CPoint& centre) {
    centre = CPoint((s.left + s.right) / 2, (s.top + s.bottom) / 2);
    CPoint r(centre.x, s.top);
    switch (handle) {
    case 2: r = CPoint(s.left, s.top); break;
    case 3: r = CPoint(centre.x, s.top); break;
    case 4: r = CPoint(s.right, s.top); break;
    case 5: r = CPoint(s.right, centre.y); break;
    case 6: r = CPoint(s.right, s.bottom); break;
    case 7: r = CPoint(centre.x, s.bottom); break;
    case 8: r = CPoint(s.left, s.bottom); break;
    case 9: r = CPoint(s.left, centre.y); break;
    // Handle 10 lies straight above the centre. In a flat frame the top nearly meets the centre
    // and would give no usable direction, so the reference moves up: with top 100 and bottom 110
    // the centre is 105, and r.y becomes 80.
    case 10: r = CPoint(centre.x, centre.y - s.top < 20 ? s.top - 20 : s.top); break;
    default: break;
    }
    float angle = CGeocmn::Angle(centre, r, pointer);
    // Steps of 15 degrees. From zero up, adding half a step before cutting off rounds to the
    // nearest: 22 gives 15 and 22.5 gives 30.
    if (snap)
        angle = 15.0f * std::trunc((angle + 7.5f) / 15.0f);
    return angle;
}

CRect SizedFrame(const CRect& r, int handle, CPoint p, bool centre, int w0, int h0, CPoint& corner) {
    const int width = r.Width(), height = r.Height();
    const bool left = handle == 2 || handle == 8 || handle == 9;
    const bool right = handle == 4 || handle == 5 || handle == 6;
    const bool top = handle == 2 || handle == 3 || handle == 4;
    const bool bottom = handle == 6 || handle == 7 || handle == 8;
    // The fixed edges, and the direction in which the dragged edges lie from them.
    const int fixedX = left ? r.right : r.left, fixedY = top ? r.bottom : r.top;
    const int dirX = left ? -1 : 1, dirY = top ? -1 : 1;
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    int newW = width, newH = height; // signed lengths in the dragged direction
    const bool cornerHandle = (left || right) && (top || bottom);
    if (cornerHandle) {
        // Fits one minimum to the proportions, using a whole-number ratio: a frame of 250 by 100
        // with h0 = 10 gets w0 = 20.
        if (width > 0 && height > 0) {
            if (width >= height)
                w0 = h0 * (width / height);
            else
                h0 = w0 * (height / width);
        }
        const float fx = width ? float(dirX * (p.x - (centre ? cx : fixedX)) * (centre ? 2 : 1)) / float(width) : 1.0f;
        const float fy = height ? float(dirY * (p.y - (centre ? cy : fixedY)) * (centre ? 2 : 1)) / float(height) : 1.0f;
        // The smaller change governs both sides, which keeps the proportions. For a frame of 100
        // by 50 at the origin, handle 6 and the pointer at (150, 60), fx is 1.5 and fy 1.2, giving
        // 120 by 60. With centre the distance is taken from the middle and doubled.
        const float f = std::fabs(fx) < std::fabs(fy) ? fx : fy;
        newW = int(f * float(width));
        newH = int(f * float(height));
        // The minimum applies to the length without its sign, so a frame dragged past its fixed
        // edge stays flipped. Height is raised first and width follows in proportion; the width
        // test then does the same the other way round.
        if (std::abs(newH) < h0) {
            const int sign = newH < 0 ? -1 : 1;
            newH = sign * h0;
            newW = height ? int(float(newH) * float(width) / float(height)) : sign * w0;
        }
        if (std::abs(newW) < w0) {
            const int sign = newW < 0 ? -1 : 1;
            newW = sign * w0;
            newH = width ? int(float(newW) * float(height) / float(width)) : sign * h0;
        }
    } else {
        // Keeps the direction while enforcing the minimum: with 10, a length of 4 or 0 becomes 10
        // and -3 becomes -10.
        auto side = [&](int d, int minimum) {
            if (d >= 0 && d < minimum)
                return minimum;
            if (d < 0 && d > -minimum)
                return -minimum;
            return d;
        };
        if (left || right)
            newW = side(dirX * (p.x - (centre ? cx : fixedX)) * (centre ? 2 : 1), w0);
        if (top || bottom)
            newH = side(dirY * (p.y - (centre ? cy : fixedY)) * (centre ? 2 : 1), h0);
    }
    CRect frame = r;
    if (left || right) {
        if (centre) {
            frame.left = cx - newW / 2;
            // Derived from the left edge, not from cx, so that an odd width is not lost to the
            // halving.
            frame.right = frame.left + newW;
        } else if (left) {
            frame.left = fixedX - newW;
        } else {
            frame.right = fixedX + newW;
        }
    }
    if (top || bottom) {
        if (centre) {
            frame.top = cy - newH / 2;
            frame.bottom = frame.top + newH;
        } else if (top) {
            frame.top = fixedY - newH;
        } else {
            frame.bottom = fixedY + newH;
        }
    }
    // Must be taken before NormalizeRect, which may swap the edges. The corner then still tells
    // which side was dragged, and GetScaleFactors needs that to notice a flip.
    corner = CPoint(left ? frame.left : right ? frame.right : (frame.left + frame.right) / 2,
                    top ? frame.top : bottom ? frame.bottom : (frame.top + frame.bottom) / 2);
    frame.NormalizeRect();
    return frame;
}

// The three guide lines get adjoining bands of 300, so they can meet but not cross. Grips 11 and
// 12 are limited to 0 to 900 but not against each other, and any other grip passes unchanged.
CPoint ClampGuideDrag(int grip, CPoint p) {
    if (grip == 11 || grip == 12)
        p.x = std::clamp(p.x, 0, 900);
    else if (grip == 13)
        p.y = std::clamp(p.y, 0, 300);
    else if (grip == 14)
        p.y = std::clamp(p.y, 300, 600);
    else if (grip == 15)
        p.y = std::clamp(p.y, 600, 900);
    return p;
}

// Rounds a fractional offset to whole units without losing a small move or its slope. An offset of
// (0.6, 0.2) would round to (1, 0); instead v is raised to 1 and u becomes 0.6 * 1 / 0.2 = 3,
// giving (3, 1).
CPoint PointKeyOffset(double dx, double dy) {
    int u = int(std::round(dx));
    int v = int(std::round(dy));
    const auto sign = [](double d) { return d > 0 ? 1 : -1; };
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    if (ax >= ay) {
        // Beyond a slope of 10 to 1 the smaller part may vanish and only the larger is kept from
        // being zero: (0.3, 0.01) gives (1, 0). Testing dy for zero first also guards the
        // division.
        if (dy == 0 || ax / ay > 10) {
            if (u == 0)
                u = sign(dx);
        } else {
            if (v == 0)
                v = sign(dy);
            u = int(std::round(dx * std::abs(v) / ay));
        }
    } else {
        if (dx == 0 || ay / ax > 10) {
            if (v == 0)
                v = sign(dy);
        } else {
            if (u == 0)
                u = sign(dx);
            v = int(std::round(dy * std::abs(u) / ax));
        }
    }
    return CPoint(u, v);
}

} // namespace letterview
