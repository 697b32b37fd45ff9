// The rails of a punched satin column.
#include "shared/letters/PunchRails.h"

#include "shared/letters/SectionArcs.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace {

SSectionPoint RailSectionPoint(CPoint p) { return SSectionPoint{double(p.x), double(p.y)}; }
CPoint RailAnchorPosition(const CAnchorPoint& p) { return CPoint(p.x, p.y); }
CPoint RailRounded(SSectionPoint p) { return CPoint(CEMath::round(p.x), CEMath::round(p.y)); }
CPoint RailTruncated(SSectionPoint p) { return CPoint(int(p.x), int(p.y)); }

void RailLine(CPolylineBufI& polyline, CPoint from, CPoint to) {
    polyline.MoveTo(from.x, from.y);
    polyline.LineTo(to.x, to.y);
}

void RailCubic(CPolylineBufI& polyline, CPoint c1, CPoint c2, CPoint to) {
    polyline.BezierTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
}

} // namespace

void AppendPunchRailAnchor(CAnchorPoints& rail, CPoint at, int flags) {
    CAnchorPoint anchor;
    anchor.x = at.x;
    anchor.y = at.y;
    anchor.m_ctrl1.x = anchor.m_ctrl2.x = at.x;
    anchor.m_ctrl1.y = anchor.m_ctrl2.y = at.y;
    anchor.m_nFlags = flags;
    rail.Add(anchor);
}

void SetPunchRailSectionControls(CAnchorPoints& rail, CPoint c1, CPoint c2) {
    const INT_PTR n = rail.GetSize();
    if (n < 3)
        return;
    CAnchorPoint& a = rail[n - 3];
    CAnchorPoint& b = rail[n - 2];
    if (a.m_nFlags & CAnchorPoint::FlagCtrl2) {
        a.m_ctrl2.x = c1.x;
        a.m_ctrl2.y = c1.y;
    }
    if (b.m_nFlags & CAnchorPoint::FlagCtrl1) {
        b.m_ctrl1.x = c2.x;
        b.m_ctrl1.y = c2.y;
        b.m_nFlags |= CAnchorPoint::FlagCtrl2;
    }
}

void AddPunchRailPoint(CAnchorPoints& rail, CPoint at, CPoint device, bool curved, const PunchRailToDevice& toDevice,
                       CPolylineBufI& settled, CPolylineBufI& pending) {
    const INT_PTR n = rail.GetSize();
    if (!curved) {
        AppendPunchRailAnchor(rail, at, 0);
        if (n >= 1)
            RailLine(settled, toDevice(RailAnchorPosition(rail[n - 1])), device);
        return;
    }
    AppendPunchRailAnchor(rail, at, n == 0 ? CAnchorPoint::FlagCtrl2 : CAnchorPoint::FlagCtrl1);
    if (n == 1) {
        RailLine(pending, toDevice(RailAnchorPosition(rail[0])), toDevice(at));
        return;
    }
    if (n < 2)
        return;
    // The section before the last point becomes final now that the point after it is known.
    const CPoint p1 = RailAnchorPosition(rail[n - 2]), p2 = RailAnchorPosition(rail[n - 1]);
    const CPoint d1 = toDevice(p1), d2 = toDevice(p2), d3 = toDevice(at);
    if (!(rail[n - 1].m_nFlags & CAnchorPoint::FlagCtrl1)) {
        // The previous point was placed straight: the section after it stays a line.
        RailLine(pending, d2, d3);
        return;
    }
    SSectionPoint c1, c2;
    if (n == 2)
        ArcSectionControls(RailSectionPoint(p1), RailSectionPoint(p2), RailSectionPoint(at), c1, c2);
    else
        ArcSectionControls4(RailSectionPoint(RailAnchorPosition(rail[n - 3])), RailSectionPoint(p1),
                            RailSectionPoint(p2), RailSectionPoint(at), c1, c2);
    const CPoint r1 = RailRounded(c1), r2 = RailRounded(c2);
    const bool curvedStart = (rail[n - 2].m_nFlags & CAnchorPoint::FlagCtrl2) != 0;
    SetPunchRailSectionControls(rail, r1, r2);
    settled.MoveTo(d1.x, d1.y);
    RailCubic(settled, curvedStart ? toDevice(r1) : d1, toDevice(r2), d2);
    SSectionPoint nearNew, nearLast;
    ArcSectionControls(RailSectionPoint(at), RailSectionPoint(p2), RailSectionPoint(p1), nearNew, nearLast);
    pending.MoveTo(d2.x, d2.y);
    RailCubic(pending, toDevice(RailRounded(nearLast)), toDevice(RailRounded(nearNew)), d3);
}

void AppendPunchRailPath(CAnchorPoints& rail, const CFPoints& path, const PunchRailToDevice& toDevice,
                         CPolylineBufI& settled) {
    const CPoint from = toDevice(RailAnchorPosition(rail[rail.GetSize() - 1]));
    settled.MoveTo(from.x, from.y);
    for (INT_PTR i = 0; i < path.GetSize(); ++i) {
        const CPoint at(CEMath::round(path[i].x), CEMath::round(path[i].y));
        AppendPunchRailAnchor(rail, at, 0);
        const CPoint shown = toDevice(at);
        settled.LineTo(shown.x, shown.y);
    }
}

void SettlePunchRailEnd(CAnchorPoints& rail) {
    const INT_PTR n = rail.GetSize();
    if (n < 2)
        return;
    if (n == 2) {
        CAnchorPoint& p0 = rail[0];
        CAnchorPoint& p1 = rail[1];
        const int dx = p1.x - p0.x, dy = p1.y - p0.y;
        if (p0.m_nFlags & CAnchorPoint::FlagCtrl2) {
            p0.m_ctrl2.x = p0.x + dx / 3;
            p0.m_ctrl2.y = p0.y + dy / 3;
        }
        if (p1.m_nFlags & CAnchorPoint::FlagCtrl1) {
            p1.m_ctrl1.x = p1.x - dx / 3;
            p1.m_ctrl1.y = p1.y - dy / 3;
        }
        return;
    }
    SSectionPoint a, b;
    ArcSectionControls(RailSectionPoint(RailAnchorPosition(rail[n - 1])), RailSectionPoint(RailAnchorPosition(rail[n - 2])),
                       RailSectionPoint(RailAnchorPosition(rail[n - 3])), a, b);
    if (rail[n - 2].m_nFlags & CAnchorPoint::FlagCtrl2) {
        const CPoint c = RailTruncated(b);
        rail[n - 2].m_ctrl2.x = c.x;
        rail[n - 2].m_ctrl2.y = c.y;
    }
    if (rail[n - 1].m_nFlags & CAnchorPoint::FlagCtrl1) {
        const CPoint c = RailTruncated(a);
        rail[n - 1].m_ctrl1.x = c.x;
        rail[n - 1].m_ctrl1.y = c.y;
    }
}

void CleanPunchRailEnd(CAnchorPoints& rail, EPunchRailEnd keep) {
    CAnchorPoint& last = rail[rail.GetSize() - 1];
    if (last.m_nFlags & CAnchorPoint::FlagCtrl1)
        last.m_nFlags = CAnchorPoint::FlagCtrl1;
    else if (keep == EPunchRailEnd::InControlOnly)
        last.m_nFlags = 0;
    last.m_ctrl2.x = last.x;
    last.m_ctrl2.y = last.y;
}

void DropPunchRailOutControl(CAnchorPoints& rail) {
    if (rail.GetSize() == 0)
        return;
    CAnchorPoint& last = rail[rail.GetSize() - 1];
    if (last.m_nFlags & CAnchorPoint::FlagCtrl2) {
        last.m_nFlags &= ~CAnchorPoint::FlagCtrl2;
        last.m_ctrl2.x = last.x;
        last.m_ctrl2.y = last.y;
    }
}

void CutPunchRailClick(CAnchorPoints& rail, int count) {
    if (rail.GetSize() > count) {
        rail.SetSize(rail.GetSize() - count);
        CleanPunchRailEnd(rail, EPunchRailEnd::InControlOnly);
    } else {
        rail.SetSize(1);
    }
}

void FinishPunchColumn(CAnchorPoints& rail0, CAnchorPoints& rail1, EPunchRailEnd keep) {
    SettlePunchRailEnd(rail0);
    SettlePunchRailEnd(rail1);
    if (rail0.GetSize() > rail1.GetSize()) {
        rail0.SetSize(rail1.GetSize());
        CleanPunchRailEnd(rail0, keep);
    }
    for (CAnchorPoints* rail : {&rail0, &rail1}) {
        rail->CheckControlPointFlag();
        rail->SetControlPointTypeByTheirPosition();
    }
}

void PunchRailMovePreview(const CAnchorPoints& rail, bool curved, CPoint mouse, const PunchRailToDevice& toDevice,
                          CPolylineBufI& pending) {
    pending.RemoveAll();
    const INT_PTR n = rail.GetSize();
    if (n == 0)
        return;
    const CPoint last = toDevice(RailAnchorPosition(rail[n - 1]));
    if (n == 1 || !curved || !(rail[n - 1].m_nFlags & CAnchorPoint::FlagCtrl1)) {
        RailLine(pending, last, mouse);
        return;
    }
    const CPoint before = toDevice(RailAnchorPosition(rail[n - 2]));
    SSectionPoint c1, c2;
    if (n == 2)
        ArcSectionControls(RailSectionPoint(before), RailSectionPoint(last), RailSectionPoint(mouse), c1, c2);
    else
        ArcSectionControls4(RailSectionPoint(toDevice(RailAnchorPosition(rail[n - 3]))), RailSectionPoint(before),
                            RailSectionPoint(last), RailSectionPoint(mouse), c1, c2);
    pending.MoveTo(before.x, before.y);
    RailCubic(pending, (rail[n - 2].m_nFlags & CAnchorPoint::FlagCtrl2) ? RailTruncated(c1) : before,
              RailTruncated(c2), last);
    SSectionPoint nearMouse, nearLast;
    ArcSectionControls(RailSectionPoint(mouse), RailSectionPoint(last), RailSectionPoint(before), nearMouse, nearLast);
    RailCubic(pending, RailTruncated(nearLast), RailTruncated(nearMouse), mouse);
}

void PunchRailPreviewAfterTakeBack(const CAnchorPoints& rail, const PunchRailToDevice& toDevice, CPolylineBufI& preview) {
    preview.RemoveAll();
    const INT_PTR k = rail.GetSize();
    if (k < 2 || !(rail[k - 1].m_nFlags & CAnchorPoint::FlagCtrl1))
        return;
    if (k == 2) {
        RailLine(preview, toDevice(RailAnchorPosition(rail[0])), toDevice(RailAnchorPosition(rail[1])));
        return;
    }
    const CPoint a = toDevice(RailAnchorPosition(rail[k - 1])), b = toDevice(RailAnchorPosition(rail[k - 2])),
                 c = toDevice(RailAnchorPosition(rail[k - 3]));
    SSectionPoint nearA, nearB;
    ArcSectionControls(RailSectionPoint(a), RailSectionPoint(b), RailSectionPoint(c), nearA, nearB);
    preview.MoveTo(b.x, b.y);
    RailCubic(preview, RailTruncated(nearB), RailTruncated(nearA), a);
}

void PunchFlattenSideFrom(const CAnchorPoints& rail, INT_PTR index, CPolylineBufI& polyline) {
    polyline.MoveTo(rail[index].x, rail[index].y);
    for (INT_PTR i = index + 1; i < rail.GetSize(); ++i)
        polyline.BezierTo(rail[i - 1].m_ctrl2.x, rail[i - 1].m_ctrl2.y, rail[i].m_ctrl1.x, rail[i].m_ctrl1.y, rail[i].x,
                          rail[i].y);
}

std::vector<double> PunchCumulativeLengths(const CPolylineBufI& polyline) {
    std::vector<double> cum;
    double length = 0.0;
    for (int j = 1; j < polyline.m_nCount; ++j) {
        const CPoint a = polyline.m_pBuf[j - 1], b = polyline.m_pBuf[j];
        length += std::hypot(double(b.x - a.x), double(b.y - a.y));
        cum.push_back(length);
    }
    return cum;
}

CPoint PunchPointAtDistance(const CPolylineBufI& polyline, int i, double distance) {
    const CPoint a = polyline.m_pBuf[i - 1], b = polyline.m_pBuf[i];
    const double length = std::hypot(double(b.x - a.x), double(b.y - a.y));
    if (length <= 0.0)
        return a;
    const double t = distance / length;
    return CPoint(CEMath::round(a.x + t * (b.x - a.x)), CEMath::round(a.y + t * (b.y - a.y)));
}

std::vector<CPoint> PunchMergeByArcLength(const CPolylineBufI& polyline, const std::vector<double>& own,
                                          const std::vector<double>& other, int n, int m) {
    std::vector<CPoint> merged;
    int next = 1; // the next vertex of the polyline not yet appended
    if (n > 0 && m > 0 && own[size_t(n - 1)] > 0.0 && other[size_t(m - 1)] > 0.0) {
        const double total = own[size_t(n - 1)];
        for (int j = 1; j < m; ++j) {
            const double t = other[size_t(j - 1)] / other[size_t(m - 1)];
            while (next <= n && own[size_t(next - 1)] / total < t)
                merged.push_back(polyline.m_pBuf[next++]);
            if (next > n)
                continue;
            const double before = next >= 2 ? own[size_t(next - 2)] : 0.0;
            merged.push_back(PunchPointAtDistance(polyline, next, total * t - before));
        }
    }
    while (next <= n)
        merged.push_back(polyline.m_pBuf[next++]);
    while (int(merged.size()) < n + m && polyline.m_nCount > 0)
        merged.push_back(polyline.m_pBuf[polyline.m_nCount - 1]);
    return merged;
}

bool PunchSideHasAnchorAt(const CAnchorPoints& rail, CPoint point) {
    for (INT_PTR i = 0; i < rail.GetSize(); ++i)
        if (rail[i].x == point.x && rail[i].y == point.y)
            return true;
    return false;
}

int BalancePunchRails(CAnchorPoints& rail0, CAnchorPoints& rail1, int count0, int count1,
                      const SPunchRailLimits& limits) {
    const INT_PTR i0 = rail0.GetSize() - 1 - count0, i1 = rail1.GetSize() - 1 - count1;
    if (i0 < 0 || i1 < 0)
        return -1;
    CPolylineBufI l0, l1;
    PunchFlattenSideFrom(rail0, i0, l0);
    PunchFlattenSideFrom(rail1, i1, l1);
    const std::vector<double> cum0 = PunchCumulativeLengths(l0), cum1 = PunchCumulativeLengths(l1);
    const int n0 = l0.m_nCount - 1, n1 = l1.m_nCount - 1;
    std::vector<CPoint> list0{RailAnchorPosition(rail0[i0])}, list1{RailAnchorPosition(rail1[i1])};
    const std::vector<CPoint> merged0 = PunchMergeByArcLength(l0, cum0, cum1, n0, n1);
    const std::vector<CPoint> merged1 = PunchMergeByArcLength(l1, cum1, cum0, n1, n0);
    list0.insert(list0.end(), merged0.begin(), merged0.end());
    list1.insert(list1.end(), merged1.begin(), merged1.end());
    const size_t size = std::min(list0.size(), list1.size());
    list0.resize(size);
    list1.resize(size);
    for (size_t i = 0; i + 1 < list0.size();) {
        if (list0[i + 1] == list0[i] && list1[i + 1] == list1[i]) {
            list0.erase(list0.begin() + std::ptrdiff_t(i + 1));
            list1.erase(list1.begin() + std::ptrdiff_t(i + 1));
        } else {
            ++i;
        }
    }
    // The first pair holds both rails' anchors at the indices, so it always stays.
    for (size_t i = 0; i < list0.size();) {
        if (!PunchSideHasAnchorAt(rail0, list0[i]) && !PunchSideHasAnchorAt(rail1, list1[i])) {
            list0.erase(list0.begin() + std::ptrdiff_t(i));
            list1.erase(list1.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    const INT_PTR added = INT_PTR(list0.size());
    if (list0.empty() || (limits.keepClickAnchors && added < 2) || i0 + added > limits.maxAnchors ||
        i1 + added > limits.maxAnchors)
        return -1;
    rail0.SetSize(i0 + 1);
    rail1.SetSize(i1 + 1);
    for (size_t i = 1; i < list0.size(); ++i) {
        AppendPunchRailAnchor(rail0, list0[i], 0);
        AppendPunchRailAnchor(rail1, list1[i], 0);
    }
    return int(list0.size()) - 1;
}
