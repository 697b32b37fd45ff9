/*
 * Keeps a design's stitch list and its extents box through storing, turning, recolouring and
 * collecting. Rotate90 changes both together, while SetStartPoint moves the box alone and
 * AppendCoordinateStitches adds segments without widening it, so a caller has to keep the two in
 * agreement. Box changes go through extents::Values: unpack the mask, alter fields, make a new
 * mask. The PEC decoder in MorvSewDecode.cpp hands its runs to AppendCoordinateStitches, which
 * picks the segment types.
 */
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/services/SegmentColorForm.h"

#include "charts/ColData.h"
#include "platform/core/archive/Archive.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_SERIAL(CMorvSew, CObject, 0)

CMorvSew::CMorvSew(int left, int bottom) : m_Mask(left, bottom, 0, 0, 0, 0, 0, 0) {}

CMorvSew& CMorvSew::operator=(const CMorvSew& other) {
    if (this != &other) {
        m_Sew = other.m_Sew;
        m_Mask = other.m_Mask;
    }
    return *this;
}

// The order is the file layout: extents first, then stitches. The colour form has to be set before
// the stitch list is serialized, because the segments are read or written under it.
void CMorvSew::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    m_Mask.Serialize(ar);
    // Set for the rest of the archive, as later records may rely on it.
    const CDesignServices& services = CDesignServices::Of(ar);
    if (services.pDocument) {
        const IDesignDocument& document = services.Document();
        const int version = ar.IsStoring() ? document.GetSaveVersion() : document.GetLoadVersion();
        CSewSeg::Serial(ar) = DesignSegmentColorForm(services, version);
    }
    m_Sew.Serialize(ar);
}

BOOL CMorvSew::SetSewAndMask(CSew sew, CMask mask) {
    m_Sew = sew;
    m_Mask = mask;
    return TRUE;
}

// Size and margins are carried over unchanged, so the whole box shifts; the stitches stay where
// they are.
void CMorvSew::SetStartPoint(int x, int y) {
    extents::Values v = extents::Of(m_Mask);
    v.left = x;
    v.bottom = y;
    m_Mask = extents::Make(v);
}

// Run this once per design: a second pass would look up the new ids as if they were basic machine
// colour numbers.
void CMorvSew::ConvertColorsToSewIDs(const CColData& colData) {
    for (int i = 0; i < m_Sew.GetSize(); ++i) {
        CSewSeg seg = m_Sew.GetAt(i);
        const UINT id = colData.ConvToSewID(WORD(seg.GetColor()));
        if (id != seg.GetColor()) {
            seg.SetColor(id);
            m_Sew.SetAt(i, seg);
        }
    }
}

void CMorvSew::Rotate90(int mode) {
    if (mode < 1 || mode > 3)
        return;
    // The centre is kept in doubles because an odd sum puts it on a half unit. With x from 0 to 5
    // and y from 0 to 4, mode 1 takes (0, 0) to (4.5, -0.5), stored as (4, 0).
    const double cx = (m_Mask.Left() + m_Mask.Right()) / 2.0;
    const double cy = (m_Mask.Top() + m_Mask.Bottom()) / 2.0;
    // Results are cut toward zero, as the machine data always was.
    auto turn = [&](int x, int y) {
        double tx = 0, ty = 0;
        switch (mode) {
        case 1:
            tx = cx - (y - cy);
            ty = cy + (x - cx);
            break;
        case 2:
            tx = cx - (x - cx);
            ty = cy - (y - cy);
            break;
        default:
            tx = cx + (y - cy);
            ty = cy - (x - cx);
            break;
        }
        return CPoint(int(tx), int(ty));
    };

    // The turned segments gather in a separate list, so m_Sew stays whole until the end.
    CSew turned;
    for (int i = 0; i < m_Sew.GetSize(); ++i) {
        const CSewSeg seg = m_Sew.GetAt(i);
        const CPoints& points = seg.GetRep()->m_Points;
        CPoints out;
        out.SetSize(points.GetSize());
        for (int k = 0; k < points.GetSize(); ++k) {
            int x = 0, y = 0;
            points.GetAt(k, &x, &y);
            out.SetAt(k, turn(x, y));
        }
        turned.InsertAt(turned.GetSize(), CSewSeg(seg.GetType(), seg.GetColor(), out, 1));
    }

    const extents::Values old = extents::Of(m_Mask);
    extents::Values v = old;
    CPoint corner;
    switch (mode) {
    case 1:
        std::swap(v.width, v.height);
        // Margins travel with their sides: in a clockwise turn the old bottom side becomes the
        // left one.
        v.leftMargin = old.bottomMargin;
        v.topMargin = old.leftMargin;
        v.rightMargin = old.topMargin;
        v.bottomMargin = old.rightMargin;
        // This is the old corner that lands at the new left bottom. Without margins, a box from
        // (0, 0) to (100, 40) turns about (50, 20), and (100, 40) goes to (30, 70). It is read
        // from m_Mask, so the mask must not be replaced before this.
        corner = turn(m_Mask.Right(), m_Mask.Bottom());
        break;
    case 2:
        v.leftMargin = old.rightMargin;
        v.topMargin = old.bottomMargin;
        v.rightMargin = old.leftMargin;
        v.bottomMargin = old.topMargin;
        corner = turn(m_Mask.Right(), m_Mask.Top());
        break;
    default:
        std::swap(v.width, v.height);
        v.leftMargin = old.topMargin;
        v.topMargin = old.rightMargin;
        v.rightMargin = old.bottomMargin;
        v.bottomMargin = old.leftMargin;
        corner = turn(m_Mask.Left(), m_Mask.Top());
        break;
    }
    v.left = corner.x;
    v.bottom = corner.y;
    m_Mask = extents::Make(v);
    m_Sew = turned;
}

// ---- Coordinate runs ----

namespace {

bool Near(const CPoint& a, const CPoint& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

double Distance(const CPoint& a, const CPoint& b) {
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

} // namespace

void CMorvSew::AppendCoordinateStitches(int kind, UINT color, const CPoint* points, int count,
                                        const int* attributes, int satinMode) {
    const bool plainKind = kind == SewSegStitch || kind == SewSegFeed;
    if (plainKind ? count < 2 : count < 3 || !attributes)
        return;
    // With satin mode 0 even a satin run goes in whole, under its own kind.
    if (satinMode == 0 || plainKind) {
        m_Sew.Add(CSewSeg(SewSegType(kind), color, ToPoints(points, count), 1));
        return;
    }
    if (kind != SewSegSatin22 || (satinMode != 1 && satinMode != 2))
        return;

    // A satin column of point pairs; pair i (points 2i + 2, 2i + 3) follows the pair before it.
    // Pairs whose rails touch, or short zigzags far apart, are sewn as plain stitches instead.
    const int pairs = (count - 2) / 2;
    auto p = [&](int i) { return points[i]; };
    auto plain = [&](int i) {
        const int a = 2 * i, b = 2 * i + 1, c = 2 * i + 2, d = 2 * i + 3;
        if (Near(p(a), p(b)) && ((attributes[c] == 1 && attributes[d] == 1) || Near(p(c), p(d))))
            return true;
        // Only mode 2 makes this test. Rails 4 apart that advance 10 on both sides count as plain;
        // at a width of 5 they stay satin.
        if (satinMode == 2 && attributes[c] < 2 && attributes[d] < 2) {
            const double width = std::max(Distance(p(a), p(b)), Distance(p(c), p(d)));
            const double advance = std::min(Distance(p(a), p(c)), Distance(p(b), p(d)));
            if (width < 5.0 && advance > 8.0)
                return true;
        }
        return false;
    };

    auto add = [&](SewSegType type, CPoints& list) { m_Sew.Add(CSewSeg(type, color, list, 1)); };
    // Seeded from pair 0, so the first pass of the loop never sees a change of type and closes no
    // segment.
    bool previousPlain = pairs > 0 && plain(0);
    CPoints list;
    // Plain stitches follow the odd-numbered points alone, so a plain start leaves out point 0.
    if (!previousPlain)
        list.Add(p(0));
    list.Add(p(1));
    for (int i = 0; i < pairs; ++i) {
        const bool isPlain = plain(i);
        if (!isPlain) {
            if (previousPlain) {
                list.Add(p(2 * i + 1));
                add(SewSegStitch, list);
                list.RemoveAll();
                // A satin column needs both rails to start from, so the new list opens with the
                // full pair before this one.
                list.Add(p(2 * i));
                list.Add(p(2 * i + 1));
            }
            list.Add(p(2 * i + 2));
            list.Add(p(2 * i + 3));
        } else {
            if (!previousPlain) {
                list.Add(p(2 * i));
                list.Add(p(2 * i + 1));
                add(SewSegSatin22, list);
                list.RemoveAll();
                // The stitches set out from the odd rail's last point, which keeps them joined to
                // the column. With pair 0 satin and pair 1 plain, the column closes on points 2
                // and 3 and the stitches run from 3 to 5.
                list.Add(p(2 * i + 1));
            }
            list.Add(p(2 * i + 3));
        }
        previousPlain = isPlain;
    }
    add(previousPlain ? SewSegStitch : SewSegSatin22, list);
}
