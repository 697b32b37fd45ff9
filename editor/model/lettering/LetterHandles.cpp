// The handles of letter editing hit and dragged: which handle lies under the mouse, and the new
// shift, angle, height or offset a drag of it gives. The text's class speaks only through the
// owner's questions (deformation, design-space layout, run direction).
#include "editor/model/lettering/Letter.h"

#include "editor/model/lettering/EmbText.h"

#include "geometry/Geocmn.h"

#include "platform/core/base/Rect.h"

#include <algorithm>
#include <cmath>

namespace {

float HandleDistance(const CFPoint& a, const CFPoint& b) {
    return float(std::hypot(double(b.x) - a.x, double(b.y) - a.y));
}

} // namespace

// Only three anchor codes carry a handle, and any other code answers FALSE. The mouse point is
// moved to device space first, because the handle shape it is tested against comes from the view.
BOOL CLetter::HitTestHandle(int code, IDesignView& view, int x, int y) {
    if (code != AnchorTopRight && code != AnchorBottomCentre && code != AnchorTopLeft)
        return FALSE;
    // Monogram text has no top-left handle to hit, so DragAngle can't be started from it there.
    if (code == AnchorTopLeft && m_pText && m_pText->IsMonogram())
        return FALSE;
    CPoint p(x, y);
    view.LogicalToDevicePoint(p);
    CRect rect;
    POINT diamond[4] = {};
    GetHandleShape(code, view, &rect, diamond);
    // The top-left handle is tested as a rectangle and the other two as the four-cornered diamond.
    // PtInRect leaves out the right and bottom edges.
    if (code == AnchorTopLeft)
        return rect.PtInRect(p) ? TRUE : FALSE;
    const CPoint corners[4] = {CPoint(diamond[0].x, diamond[0].y), CPoint(diamond[1].x, diamond[1].y),
                               CPoint(diamond[2].x, diamond[2].y), CPoint(diamond[3].x, diamond[3].y)};
    return CGeocmn::ChkPointInPoly(p, corners, 4) ? TRUE : FALSE;
}

// Answers 4, 3 or 1 for a handle, 2 for the letter's body and 0 for a miss. The order is the
// priority: handles come before the body, so one lying over the letter can still be grabbed.
int CLetter::HitTestHandles(IDesignView& view, int x, int y) {
    if (HitTestHandle(AnchorTopRight, view, x, y))
        return 4;
    if (HitTestHandle(AnchorTopLeft, view, x, y))
        return 3;
    if (HitTestHandle(AnchorBottomCentre, view, x, y))
        return 1;
    if (HitTest(CPoint(x, y), -1))
        return 2;
    return 0;
}

// Drops p at a right angle onto the endless line through a and b. t is 0 at a and 1 at b and isn't
// clamped: with a (0,0), b (10,0) and p (15,4), q is (15,0) and t is 1.5. Callers use its sign or
// order as the drag direction.
void CLetter::ProjectOnLine(CFPoint p, CFPoint a, CFPoint b, CFPoint* q, float* t) {
    // Equal ends give no direction and would divide by zero below.
    if (a == b) {
        *q = a;
        *t = 0.0f;
        return;
    }
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y;
    const double s = ((double(p.x) - a.x) * ux + (double(p.y) - a.y) * uy) / (ux * ux + uy * uy);
    *t = float(s);
    *q = CFPoint(float(a.x + s * ux), float(a.y + s * uy));
}

// The owner's transform, the identity for a letter without one.
static CAffineTrans HandleOwnerTransform(const CEmbText* text) {
    return text ? *const_cast<CEmbText*>(text)->GetTransform() : CAffineTrans();
}

// A design point back in the text's space: through the inverse owner transform, then (deformed
// text) the inverse deformation. A collapsed owner leaves the point where it is.
static CFPoint HandleIntoTextSpace(const CEmbText* text, CFPoint p) {
    const CAffineTrans owner = HandleOwnerTransform(text);
    if (owner.Invertible())
        owner.InverseTransform(&p.x, &p.y);
    if (text && text->DeformsLetters())
        p = text->UndeformLetterPoint(p);
    return p;
}

// The drag counts only along the line from the bottom centre to the second anchor, and its length
// is measured in the text's space. With m_ShiftY 5 and an owner scaling by 2, dragging horizontal
// text 20 towards its top centre is 10 there, so the shift becomes -5.
void CLetter::DragShift(int dx, int dy, float* shift) {
    const BOOL vertical = m_pText && m_pText->IsVertical();
    const int second = !vertical || IsTurnedGlyph() ? AnchorTopCentre : AnchorBottomRight;
    // The anchors are read with the letter unturned, so its own angle doesn't tilt the shift line.
    // The angle must be put back before anything can return.
    const float angle = m_Angle;
    m_Angle = 0.0f;
    float x = 0.0f, y = 0.0f;
    GetAnchorPos(AnchorBottomCentre, &x, &y);
    const CFPoint a = TransformPointF(x, y);
    GetAnchorPos(second, &x, &y);
    const CFPoint b = TransformPointF(x, y);
    m_Angle = angle;

    CFPoint q;
    float t = 0.0f;
    ProjectOnLine(CFPoint(a.x + float(dx), a.y + float(dy)), a, b, &q, &t);
    const CAffineTrans owner = HandleOwnerTransform(m_pText);
    if (!owner.Invertible()) {
        *shift = m_ShiftY;
        return;
    }
    CFPoint qa = q, aa = a;
    owner.InverseTransform(&qa.x, &qa.y);
    owner.InverseTransform(&aa.x, &aa.y);
    float d = HandleDistance(qa, aa);
    // Distance has no sign, so t gives it: in horizontal text a drag towards the second anchor
    // lowers the shift, in vertical text it raises it.
    if ((!vertical && t > 0.0f) || (vertical && t < 0.0f))
        d = -d;
    *shift = m_ShiftY + d;
}

// The handle's old and new places are compared as seen from the font anchor point, and the turn
// between them is added to m_Angle. All three points go through the same inverse first, so the
// turn is measured free of the text's or letter's distortion.
void CLetter::DragAngle(int dx, int dy, float* angle) {
    float x = 0.0f, y = 0.0f;
    GetAnchorPos(AnchorTopLeft, &x, &y);
    CFPoint c = TransformPointF(x, y);
    GetFontAnchorPoint(&x, &y);
    CFPoint a = TransformPointF(x, y);
    CFPoint p(c.x + float(dx), c.y + float(dy));
    if (m_pText && m_pText->DeformsLetters()) {
        p = HandleIntoTextSpace(m_pText, p);
        a = HandleIntoTextSpace(m_pText, a);
        c = HandleIntoTextSpace(m_pText, c);
    } else {
        const CAffineTrans trans = GetTransform(TRUE);
        if (trans.Invertible()) {
            trans.InverseTransform(&p.x, &p.y);
            trans.InverseTransform(&a.x, &a.y);
            trans.InverseTransform(&c.x, &c.y);
        }
    }
    // fmod keeps the sign of its input, hence the step after it: 350 plus 30 gives 20, while 10
    // minus 30 gives -20 and then 340.
    float turned = std::fmod(CGeocmn::Angle(a.x, a.y, c.x, c.y, p.x, p.y) + m_Angle, 360.0f);
    if (turned < 0.0f)
        turned += 360.0f;
    // A remainder just below 0 comes back as 360 in floats: a full turn is 0.
    if (!(turned < 360.0f))
        turned = 0.0f;
    *angle = turned;
}

// Only movement along the letter's right side counts, since the mouse point is projected on the
// line from the bottom-right to the top-right anchor. The new height is the distance from the
// bottom anchor to that projection.
void CLetter::DragHeight(int dx, int dy, float* height) {
    float x = 0.0f, y = 0.0f;
    GetAnchorPos(AnchorBottomRight, &x, &y);
    CFPoint b = TransformPointF(x, y);
    GetAnchorPos(AnchorTopRight, &x, &y);
    const CFPoint e = TransformPointF(x, y);
    CFPoint q;
    float t = 0.0f;
    ProjectOnLine(CFPoint(e.x + float(dx), e.y + float(dy)), b, e, &q, &t);
    // Points taken back into text space already measure the letter's height, so this branch skips
    // the design conversion.
    if (m_pText && m_pText->DeformsLetters()) {
        q = HandleIntoTextSpace(m_pText, q);
        b = HandleIntoTextSpace(m_pText, b);
        *height = HandleDistance(q, b);
        return;
    }
    const double d = std::max(double(HandleDistance(q, b)), GetMinimumHeight());
    *height = DesignHeightToLetter(float(d));
}

// Both mouse positions are projected on one axis along the run of the text, and the offset is the
// signed distance between them. Movement across the axis has no effect.
void CLetter::DragOffset(int x0, int y0, int x1, int y1, float* offset) {
    const BOOL vertical = m_pText && m_pText->IsVertical();
    const bool alongX = !vertical || (IsTrueType() && IsVerticalFace());
    const CAffineTrans owner = HandleOwnerTransform(m_pText);
    CFPoint a, b;
    const bool deformed = m_pText && m_pText->DeformsLetters();
    if (m_pText && m_pText->LaysOutInDesign()) {
        const bool forward = !m_pText->RunsBackward();
        const float length = forward ? 100.0f : -100.0f;
        const bool mirrored = owner.Det() < 0;
        // For backward text the negative length and the half turn cancel out. With baseline angle
        // 0 and alongX, b lies at x 100 in an unmirrored owner and at x -100 in a mirrored one,
        // whichever way the text runs.
        const float turn = m_BaselineAngle + (forward == mirrored ? 180.0f : 0.0f);
        CAffineTrans axis;
        axis.Rotate(turn);
        axis.Transform(0.0f, 0.0f, &a.x, &a.y);
        axis.Transform(alongX ? length : 0.0f, alongX ? 0.0f : length, &b.x, &b.y);
    } else if (deformed) {
        // A deformation varies from place to place, so the axis passes through this letter's
        // centre, one unit to either side.
        float cx = 0.0f, cy = 0.0f;
        GetAnchorPos(AnchorCentre, &cx, &cy);
        CAffineTrans axis;
        axis.Rotate(m_BaselineAngle);
        axis.PostMultiply(owner);
        axis.Transform(alongX ? cx - 1.0f : cx, alongX ? cy : cy - 1.0f, &a.x, &a.y);
        axis.Transform(alongX ? cx + 1.0f : cx, alongX ? cy : cy + 1.0f, &b.x, &b.y);
    } else {
        CAffineTrans axis;
        axis.Rotate(m_BaselineAngle);
        axis.PostMultiply(owner);
        axis.Transform(0.0f, 0.0f, &a.x, &a.y);
        axis.Transform(alongX ? 100.0f : 0.0f, alongX ? 0.0f : 100.0f, &b.x, &b.y);
    }
    CFPoint qs, qe;
    float ts = 0.0f, te = 0.0f;
    ProjectOnLine(CFPoint(float(x0), float(y0)), a, b, &qs, &ts);
    ProjectOnLine(CFPoint(float(x1), float(y1)), a, b, &qe, &te);
    if (deformed) {
        qs = HandleIntoTextSpace(m_pText, qs);
        qe = HandleIntoTextSpace(m_pText, qe);
    }
    float d = HandleDistance(qs, qe);
    // The sign comes from the order along the axis, taken before the points were undeformed.
    if (te < ts)
        d = -d;
    *offset = deformed ? d : DesignOffsetToLetter(d);
}
