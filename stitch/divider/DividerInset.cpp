// The underlay divisions: the outline moved inwards until the inset is a sound outline inside it,
// then a run along the inset (edge underlay) or its inside cut into blocks (fill underlay).
#include "stitch/divider/Divider.h"

#include "stitch/model/SewFig.h"
#include "stitch/divider/internal/Chidori.h"

#include "geometry/Geocmn.h"
#include "geometry/LLine.h"

namespace {

// Narrower insets are not tried below this width.
constexpr int narrowestInset = 6;

CPoint At(const CPolylineBufI& line, int i) {
    return line.m_pBuf[size_t(i)];
}

// Whether any two segments of the closed polyline cross, those that meet end to start apart.
bool CrossesItself(const CPolylineBufI& line) {
    const int n = line.m_nCount;
    for (int i = 0; i + 1 < n; ++i) {
        const CLLine seg(At(line, i), At(line, i + 1));
        for (int j = i + 2; j <= n; ++j) {
            const CPoint from = At(line, j - 1), to = At(line, j == n ? 0 : j);
            if (to == seg.m_ptStart || from == seg.m_ptEnd)
                continue;
            CPoint cross;
            if (CLLine(from, to).isCrossTwoLines(seg, &cross))
                return true;
        }
    }
    return false;
}

// The inset that fits inside the outline: tried with widths falling by one from width, down to
// the narrowest. false when none fits.
bool FindInset(const CPolylineBufI& given, const CPolylineBufI& rebased, int width,
               SharpCornerType sharpCorner, CPolylineBufI* inset) {
    if (given.m_nCount < 2)
        return false;
    const CPoint* polygon = given.m_pBuf.get();
    const UINT corners = UINT(given.m_nCount - 1);
    for (int k = 0; k < width; ++k) {
        CPolylineBufI reduced, candidate;
        CChidori(width - k, sharpCorner, ZigzagForSatin).MakeReducedOutline(rebased, &reduced);
        for (int i = 0; i < reduced.m_nCount; ++i)
            if (candidate.m_nCount == 0 || At(candidate, candidate.m_nCount - 1) != At(reduced, i))
                candidate.AddPoint(At(reduced, i));
        if (candidate.m_nCount < 4)
            return false;
        bool inside = true;
        for (int i = 0; i < candidate.m_nCount && inside; ++i)
            inside = CGeocmn::ChkPointInPoly(At(candidate, i), polygon, corners) != 0;
        if (inside &&
            CGeocmn::ChkPolyPolyCross(candidate.m_pBuf.get(), UINT(candidate.m_nCount), polygon, corners) ==
                0 &&
            !CrossesItself(candidate)) {
            *inset = candidate;
            return true;
        }
        if (width - k < narrowestInset)
            return false;
    }
    return false;
}

// The closed outline entered at point start: start to the last point, then 1 to start.
template <class Buf> Buf Rebase(const Buf& outline, int start) {
    Buf out;
    for (int i = start; i < outline.m_nCount; ++i)
        out.AddPoint(outline.m_pBuf[size_t(i)]);
    for (int i = 1; i <= start; ++i)
        out.AddPoint(outline.m_pBuf[size_t(i)]);
    return out;
}

// The points of a closed outline without its repeated last one, as a float working outline.
template <class Buf> CPolylineBufF WithoutLast(const Buf& outline) {
    CPolylineBufF out;
    for (int i = 0; i + 1 < outline.m_nCount; ++i)
        out.AddPoint(float(outline.m_pBuf[size_t(i)].x), float(outline.m_pBuf[size_t(i)].y));
    return out;
}

} // namespace

int CDivider::DivideInset(const CPolylineBufI& outline, CSewFig* fig, int startIndex,
                          const CPolylineBufF* floatOutline) {
    const int start = startIndex >= 0 && startIndex < outline.m_nCount ? startIndex : 0;
    const CPolylineBufI rebased = Rebase(outline, start);
    CPolylineBufI inset;
    const bool found = FindInset(outline, rebased, m_nWidth, m_SharpCornerType, &inset);
    if (m_DivideType == DivideEdgeUnderlay) {
        if (!found)
            return 0;
        MakeRunBlock(inset, fig);
        return 1;
    }
    CPolylineBufF working = found          ? WithoutLast(inset)
                            : floatOutline ? WithoutLast(Rebase(*floatOutline, start))
                                           : WithoutLast(rebased);
    // Without an inset the blocks themselves are drawn in from the edges.
    return MakeNaibuBlock(&working, 0, 0, fig, !found, 0);
}
