// The frame of a name field: whatever name it shows, the letters are fitted into a rectangle of
// the frame's own space, which the frame transform places in the design; stretched onto it, or
// with their proportions kept and placed in it.
#include "editor/model/lettering/EmbText.h"

#include "editor/model/lettering/FontServices.h"

#include "geometry/Points.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out the transform that carries the letters of a name into the frame rectangle and from
// there into the design. UpdateFrame lays the letters out under no transform, measures them with
// ExtentOf, builds the fit and lays them out again under the result; when no fit can be taken, the
// earlier m_Trans comes back. GetFrameLettersFit finds the stretch of the frame letters alone, and
// RebaseFrameFor moves that stretch out of m_FrameRect into m_FrameTrans before it refits.
// m_FrameCorners supplies the lengths the proportions are judged by, m_FrameRect the place and
// size.
float FrameDistance(const CPoint& a, const CPoint& b) {
    return float(std::hypot(double(b.x) - a.x, double(b.y) - a.y));
}

} // namespace

// The x range comes from the outer box corners and the y range from the inner ones. The first
// corner seeds all four limits, so no made-up starting value can widen the extent; for an empty
// list any stays false.
CEmbText::LetterExtent CEmbText::ExtentOf(const CLetterList& letters, bool firstOnly) {
    LetterExtent e;
    for (const auto& letter : letters) {
        CFPoint inner[4], outer[4];
        letter->GetBoxCorners(TRUE, FALSE, &inner[0], &inner[1], &inner[2], &inner[3]);
        letter->GetBoxCorners(FALSE, FALSE, &outer[0], &outer[1], &outer[2], &outer[3]);
        for (int c = 0; c < 4; ++c) {
            if (!e.any) {
                e.minX = e.maxX = outer[c].x;
                e.minY = e.maxY = inner[c].y;
                e.any = true;
            }
            e.minX = std::min(e.minX, outer[c].x);
            e.maxX = std::max(e.maxX, outer[c].x);
            e.minY = std::min(e.minY, inner[c].y);
            e.maxY = std::max(e.maxY, inner[c].y);
        }
        if (firstOnly)
            break;
    }
    return e;
}

void CEmbText::UpdateFrame(CEmbText* other) {
    const CAffineTrans before = m_Trans;
    // Measuring needs the letters in their own space: under the old transform the extent would
    // already hold the previous fit, and each call would scale it again.
    m_Trans = CAffineTrans();
    RecalcLayout();
    LetterExtent all = ExtentOf(m_Letters);
    if (!m_bVertical) {
        if (m_FrameLetters.empty())
            AfxThrowInvalidArgException();
        // In a horizontal text the height comes from the first frame letter, not from the name
        // shown, so names with and without tall letters get the same vertical fit.
        const LetterExtent first = ExtentOf(m_FrameLetters, true);
        all.minY = first.minY;
        all.maxY = first.maxY;
    }
    // The clamp keeps the conversion to int defined, and the spans are taken in double because 2e9
    // minus -2e9 is 4e9, more than an int holds.
    const int minX = int(std::clamp(all.minX, -2e9f, 2e9f)), maxX = int(std::clamp(all.maxX, -2e9f, 2e9f));
    const int minY = int(std::clamp(all.minY, -2e9f, 2e9f)), maxY = int(std::clamp(all.maxY, -2e9f, 2e9f));
    const float W = float(double(maxX) - minX), H = float(double(maxY) - minY);
    const float cx = float((double(maxX) + minX) / 2.0), cy = float((double(maxY) + minY) / 2.0);
    const float l = float(m_FrameRect.left), t = float(m_FrameRect.top), r = float(m_FrameRect.right),
                b = float(m_FrameRect.bottom);
    const float RW = r - l, RH = b - t;
    const float topLen = FrameDistance(m_FrameCorners[0], m_FrameCorners[1]);
    const float sideLen = FrameDistance(m_FrameCorners[1], m_FrameCorners[3]);
    // Letters without extent, or a frame collapsed to a line, have no fit: the text stays.
    if (W == 0.0f || H == 0.0f || topLen == 0.0f || sideLen == 0.0f) {
        m_Trans = before;
        RecalcLayout();
        return;
    }
    // True when the frame is wider in proportion than the letters, so that the height limits the
    // fit. With W 200 and H 100, a frame of 300 by 100 is wide (300 > 200) and one of 150 by 100
    // is not.
    const bool wide = topLen > W * (sideLen / H);
    float sx = 1.0f, sy = 1.0f, tx = 0.0f, ty = 0.0f;
    if (!m_bVertical) {
        // Without the frame mode a horizontal text is stretched in x only; ty = cy puts its centre
        // back at the height it had.
        if (!m_bFrameMode) {
            sx = RW / W;
            sy = 1.0f;
            tx = l + W * sx / 2;
            ty = cy;
        } else if (!wide) {
            sx = RW / W;
            sy = (topLen / W) * (H / sideLen);
            tx = l + W * sx / 2;
            ty = t + H * sy / 2;
            if (m_FrameVPlacement == 1)
                ty += RH * (1 - sy) / 2;
            else if (m_FrameVPlacement == 2)
                ty += RH * (1 - sy);
        } else {
            // The frame's height is filled and the width follows from the proportions. With W 200,
            // H 100, sides 300 and 100 and RW 300, sx is 300 * 1 * (200 / 300) / 200 = 1: the
            // letters take 200 of the 300, and the horizontal placement decides where the rest
            // goes.
            sx = RW * (sideLen / H) * (W / topLen) / W;
            sy = RH / H;
            tx = m_FrameHPlacement == 1   ? l + RW / 2
                 : m_FrameHPlacement == 2 ? r - W * sx / 2
                                          : l + W * sx / 2;
            ty = t + H * sy / 2;
        }
    } else {
        if (!m_bFrameMode) {
            sx = RW / W;
            sy = RH / H;
            tx = l + W * sx / 2;
            ty = t + H * sy / 2;
        } else if (!wide) {
            sx = RW / W;
            sy = RH * topLen / (W * sideLen);
            tx = l + W * sx / 2;
            ty = m_FrameVPlacement == 1   ? t + RH / 2
                 : m_FrameVPlacement == 2 ? b - H * sy / 2
                                          : t + H * sy / 2;
        } else {
            sx = (sideLen / H) * (W / topLen);
            sy = RH / H;
            tx = m_FrameHPlacement == 1   ? l + RW / 2
                 : m_FrameHPlacement == 2 ? r - W * sx / 2
                                          : l + W * sx / 2;
            ty = t + H * sy / 2;
        }
    }
    // The order matters: the letters' centre goes to the origin, is scaled there, then moves to
    // its target. This is why tx and ty above are centres and not corners.
    CAffineTrans fit;
    fit.Translate(-cx, -cy);
    fit.Scale(sx, sy);
    fit.Translate(tx, ty);
    // Copied before the frame transform is joined on, so that other receives the fit within the
    // frame's space only.
    const CAffineTrans letterFit = fit;
    fit.PostMultiply(m_FrameTrans);
    // A fit beyond the design's coordinates (a frame read from a damaged file) is not taken.
    const bool taken = IsPlacementInRange(fit) != 0;
    m_Trans = taken ? fit : before;
    RecalcLayout();
    if (taken && other)
        other->StoreFramePlacement(letterFit);
}

// Measures the frame letters as they are now laid out. With x from 0 to 200 and a rectangle from
// 50 to 150, sx is 0.5 and the centre 100 goes to 50 + 200 * 0.5 / 2 = 100, so the ends land on 50
// and 150. A horizontal text keeps its y.
CAffineTrans CEmbText::GetFrameLettersFit() const {
    const LetterExtent e = ExtentOf(m_FrameLetters);
    const float w = e.maxX - e.minX, h = e.maxY - e.minY;
    const float cx = (e.maxX + e.minX) / 2, cy = (e.maxY + e.minY) / 2;
    const float l = float(m_FrameRect.left), t = float(m_FrameRect.top);
    const float RW = float(m_FrameRect.right) - l, RH = float(m_FrameRect.bottom) - t;
    CAffineTrans fit;
    // Frame letters without extent have no stretch.
    if (w == 0.0f || (m_bVertical && h == 0.0f))
        return fit;
    const float sx = RW / w;
    fit.Translate(-cx, -cy);
    if (!m_bVertical) {
        fit.Scale(sx, 1.0f);
        fit.Translate(l + w * sx / 2, cy);
    } else {
        const float sy = RH / h;
        fit.Scale(sx, sy);
        fit.Translate(l + w * sx / 2, t + h * sy / 2);
    }
    return fit;
}

void CEmbText::RebaseFrame() { RebaseFrameFor(nullptr); }

void CEmbText::RebaseFrameFor(CEmbText* target) {
    const CAffineTrans fit = GetFrameLettersFit();
    // A fit that cannot be undone would lose the frame, one beyond the design's coordinates its
    // place.
    CAffineTrans rebased = m_FrameTrans;
    // The fit is applied first and the old frame transform after it. The work is done on a copy,
    // so the return below leaves the frame as it was.
    rebased.PreMultiply(fit);
    if (!fit.Invertible() || !IsPlacementInRange(rebased))
        return;
    m_FrameTrans = rebased;
    // UpdateFrame keeps the m_Trans it finds as its fallback, so it must find the rebased one
    // here.
    m_Trans = m_FrameTrans;
    CPoints corners;
    corners.Add(CPoint(m_FrameRect.left, m_FrameRect.top));
    corners.Add(CPoint(m_FrameRect.right, m_FrameRect.bottom));
    // Taking the fit back out of the rectangle balances its joining to m_FrameTrans, so the frame
    // stays in place in the design up to rounding. With the stretch of 0.5 about 100, a rectangle
    // from 50 to 150 becomes one from 0 to 200.
    fit.InverseTransform(&corners);
    CPoint topLeft, bottomRight;
    corners.GetAt(0, &topLeft);
    corners.GetAt(1, &bottomRight);
    m_FrameRect = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    if (m_bFrameMode)
        m_bFrameMode = 1;
    UpdateFrame(target);
    RecalcLayout();
}

// The frame is rebased only when the letters no longer have the font they were fitted with: for a
// TrueType first letter when its face is not found, otherwise when the document reports a
// substitution.
void CEmbText::RefitFrameAfterLoad() {
    const CLetter& first = *ListLetter(m_Letters, 0);
    bool rebase = false;
    if (first.IsTrueType())
        rebase = m_Services.Fonts().FindLogFont(first.GetFaceName()) == nullptr;
    else
        rebase = (m_Services.Document().GetFontSubstitution() & IDesignDocument::kFontSubstituted) != 0;
    if (!rebase)
        return;
    RebaseFrame();
    LayoutFrameLetters();
    RecalcLayout();
}
