#include "fontmaker/tools/PunchTool.h"

#include "fontmaker/app/GlyphIds.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/SectionArcs.h"

#include "charts/ColData.h"
#include "geometry/EMath.h"
#include "geometry/FPoint.h"
#include "makerlibs/snapline/Snapline.h"
#include "stitch/lines/WaveLine.h"
#include "stitch/model/SewFigSeg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

namespace glyph {

namespace {

SSectionPoint RailSection(CPoint p) { return SSectionPoint{double(p.x), double(p.y)}; }
SSectionPoint RailSection(const CAnchorPoint& p) { return SSectionPoint{double(p.x), double(p.y)}; }
CPoint RailPosition(const CAnchorPoint& p) { return CPoint(p.x, p.y); }
CPoint RailRounded(SSectionPoint p) { return CPoint(CEMath::round(p.x), CEMath::round(p.y)); }
CPoint RailTruncated(SSectionPoint p) { return CPoint(int(p.x), int(p.y)); }

std::vector<CPoint> RailPolylinePoints(const CPolylineBufI& polyline) {
    return std::vector<CPoint>(polyline.m_pBuf.get(), polyline.m_pBuf.get() + polyline.m_nCount);
}

void RailLine(CPolylineBufI& polyline, CPoint from, CPoint to) {
    polyline.MoveTo(from.x, from.y);
    polyline.LineTo(to.x, to.y);
}

void RailCubic(CPolylineBufI& polyline, CPoint c1, CPoint c2, CPoint to) {
    polyline.BezierTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
}

// The rail's new last anchor leads nowhere: only its incoming handle's flag stays.
void RailCleanLastAnchor(CAnchorPoints& rail) {
    CAnchorPoint& last = rail[rail.GetSize() - 1];
    last.m_nFlags = (last.m_nFlags & CAnchorPoint::FlagCtrl1) ? CAnchorPoint::FlagCtrl1 : 0;
    last.m_ctrl2.x = last.x;
    last.m_ctrl2.y = last.y;
}

// The rail from the anchor at the index to its end as one polyline, every step a cubic through
// the controls whatever the flags.
void RailFlattenFrom(const CAnchorPoints& rail, INT_PTR index, CPolylineBufI& polyline) {
    polyline.MoveTo(rail[index].x, rail[index].y);
    for (INT_PTR i = index + 1; i < rail.GetSize(); ++i)
        polyline.BezierTo(rail[i - 1].m_ctrl2.x, rail[i - 1].m_ctrl2.y, rail[i].m_ctrl1.x, rail[i].m_ctrl1.y, rail[i].x,
                          rail[i].y);
}

// cum[j]: the length from the first vertex to vertex j + 1.
std::vector<double> RailLengths(const CPolylineBufI& polyline) {
    std::vector<double> cum;
    double length = 0.0;
    for (int j = 1; j < polyline.m_nCount; ++j) {
        const CPoint a = polyline.m_pBuf[j - 1], b = polyline.m_pBuf[j];
        length += std::hypot(double(b.x - a.x), double(b.y - a.y));
        cum.push_back(length);
    }
    return cum;
}

CPoint RailPointAt(const CPolylineBufI& polyline, int i, double distance) {
    const CPoint a = polyline.m_pBuf[i - 1], b = polyline.m_pBuf[i];
    const double length = std::hypot(double(b.x - a.x), double(b.y - a.y));
    if (length <= 0.0)
        return a;
    const double t = distance / length;
    return CPoint(CEMath::round(a.x + t * (b.x - a.x)), CEMath::round(a.y + t * (b.y - a.y)));
}

// The piece's own vertices with, between them, its points at the other piece's vertex fractions;
// padded with its last vertex to n + m points.
std::vector<CPoint> RailResample(const CPolylineBufI& polyline, const std::vector<double>& own,
                                 const std::vector<double>& other, int n, int m) {
    std::vector<CPoint> merged;
    int next = 1;
    if (n > 0 && m > 0 && own[size_t(n - 1)] > 0.0 && other[size_t(m - 1)] > 0.0) {
        const double total = own[size_t(n - 1)];
        for (int j = 1; j < m; ++j) {
            const double t = other[size_t(j - 1)] / other[size_t(m - 1)];
            while (next <= n && own[size_t(next - 1)] / total < t)
                merged.push_back(polyline.m_pBuf[next++]);
            if (next > n)
                continue;
            const double before = next >= 2 ? own[size_t(next - 2)] : 0.0;
            merged.push_back(RailPointAt(polyline, next, total * t - before));
        }
    }
    while (next <= n)
        merged.push_back(polyline.m_pBuf[next++]);
    while (int(merged.size()) < n + m && polyline.m_nCount > 0)
        merged.push_back(polyline.m_pBuf[polyline.m_nCount - 1]);
    return merged;
}

bool RailHasAnchorAt(const CAnchorPoints& rail, CPoint point) {
    for (INT_PTR i = 0; i < rail.GetSize(); ++i)
        if (rail[i].x == point.x && rail[i].y == point.y)
            return true;
    return false;
}

// The feedback drawn so that drawing it again removes it: dotted, or solid for the edge preview.
void RailXorPolyline(CGlyphwrightView& view, const std::vector<CPoint>& points, bool solid) {
    if (points.size() < 2 || !view.GetSafeHwnd())
        return;
    CClientDC dc(&view);
    CPen pen(solid ? PS_SOLID : PS_DOT, solid ? 0 : 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    const int mode = dc.SetROP2(R2_NOTXORPEN);
    dc.Polyline(points.data(), int(points.size()));
    dc.SetROP2(mode);
    dc.SelectObject(old);
}

CPoint RailToDevice(CGlyphwrightView& view, CPoint letter) {
    view.LogicalToDevicePoint(letter);
    return letter;
}

CPoint RailToDevice(CGlyphwrightView& view, const CAnchorPoint& anchor) {
    return RailToDevice(view, RailPosition(anchor));
}

constexpr UINT kPunchCursors[] = {162, 163, 164, 165, 166};

} // namespace

void CPunchTool::TakePoint(CGlyphwrightView& view, CPoint point, CPoint& device, CPoint& letter) const {
    if (view.SnapGrid()) {
        device = SnapToGrid(view, CPoint(0, 0), point, letter);
        return;
    }
    device = point;
    letter = point;
    view.DeviceToLogicalPoint(letter);
}

void CPunchTool::SetPunching(CGlyphwrightView& view, BOOL punching) {
    view.Values().punchInProgress = punching;
}

void CPunchTool::AddAnchor(int side, CPoint at, int flags) {
    CAnchorPoint anchor;
    anchor.x = at.x;
    anchor.y = at.y;
    anchor.m_ctrl1.x = anchor.m_ctrl2.x = at.x;
    anchor.m_ctrl1.y = anchor.m_ctrl2.y = at.y;
    anchor.m_nFlags = flags;
    m_Rails[side].Add(anchor);
}

void CPunchTool::FinishPendingPiece(int side) {
    CAnchorPoints& rail = m_Rails[side];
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
    ArcControls(RailSection(rail[n - 1]), RailSection(rail[n - 2]), RailSection(rail[n - 3]), a, b);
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

void CPunchTool::AddColumnPoint(CGlyphwrightView& view, CPoint letter, CPoint device, int side) {
    CAnchorPoints& rail = m_Rails[side];
    const INT_PTR n = rail.GetSize();
    if (m_nMode == kEdge && view.EdgeSnapper()) {
        AddEdgePoint(view, letter, device, side);
        return;
    }
    if (n >= kMaxRailAnchors) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    CPolylineBufI settled, pending;
    const bool curved = m_nMode == kCurved;
    if (!curved) {
        AddAnchor(side, letter, 0);
        if (n >= 1)
            RailLine(settled, RailToDevice(view, rail[n - 1]), device);
    } else {
        AddAnchor(side, letter, n == 0 ? CAnchorPoint::FlagCtrl2 : CAnchorPoint::FlagCtrl1);
        if (n == 1) {
            RailLine(pending, RailToDevice(view, rail[0]), RailToDevice(view, rail[1]));
        } else if (n >= 2) {
            const CAnchorPoint& b = rail[n - 2];
            const CAnchorPoint& p = rail[n - 1];
            const CPoint newest = RailPosition(rail[n]);
            const CPoint db = RailToDevice(view, b), dp = RailToDevice(view, p), dn = RailToDevice(view, newest);
            if (p.m_nFlags & CAnchorPoint::FlagCtrl1) {
                SSectionPoint c1, c2;
                if (n == 2)
                    ArcControls(RailSection(b), RailSection(p), RailSection(newest), c1, c2);
                else
                    SplineControls(RailSection(rail[n - 3]), RailSection(b), RailSection(p), RailSection(newest), c1, c2);
                const CPoint r1 = RailRounded(c1), r2 = RailRounded(c2);
                const bool curvedStart = (b.m_nFlags & CAnchorPoint::FlagCtrl2) != 0;
                CAnchorPoint& before = rail[n - 2];
                CAnchorPoint& last = rail[n - 1];
                if (curvedStart) {
                    before.m_ctrl2.x = r1.x;
                    before.m_ctrl2.y = r1.y;
                }
                last.m_ctrl1.x = r2.x;
                last.m_ctrl1.y = r2.y;
                last.m_nFlags |= CAnchorPoint::FlagCtrl2;
                settled.MoveTo(db.x, db.y);
                RailCubic(settled, curvedStart ? RailToDevice(view, r1) : db, RailToDevice(view, r2), dp);
                SSectionPoint nearNew, nearLast;
                ArcControls(RailSection(newest), RailSection(p), RailSection(b), nearNew, nearLast);
                pending.MoveTo(dp.x, dp.y);
                RailCubic(pending, RailToDevice(view, RailRounded(nearLast)), RailToDevice(view, RailRounded(nearNew)), dn);
            } else {
                RailLine(pending, dp, dn);
            }
        }
    }
    m_Clicks[side].push_back({m_nMode, 1});
    ++m_nState;
    EndColumnClick(view, side, settled, pending);
}

void CPunchTool::AddEdgePoint(CGlyphwrightView& view, CPoint letter, CPoint device, int side) {
    CSnakes& snakes = *view.EdgeSnapper();
    CAnchorPoints& rail = m_Rails[side];
    const INT_PTR n = rail.GetSize();
    CPolylineBufI settled;
    if (n == 0) {
        snakes.SetBezierFitParam(1.0, 0, 0.0, 0);
        CPoint start = letter;
        // Only the outline's very first points go onto an edge; later rails start where it is.
        if (m_Figure.GetSize() == 0) {
            view.DesignToImagePoint(start);
            start = snakes.GetNearStrongEdgePoint(start, 5);
            view.ImageToDesignPoint(start);
        }
        AddAnchor(side, start, 0);
        m_Clicks[side].push_back({kEdge, 1});
        ++m_nState;
        DrawRubberLine(view, device);
        EndColumnClick(view, side, settled, CPolylineBufI());
        return;
    }
    RailXorPolyline(view, RailPolylinePoints(m_EdgePreview), true);
    m_EdgePreview.RemoveAll();
    CArray<CPoint, CPoint> guide;
    for (CPoint point : RailPolylinePoints(m_Pending[side])) {
        view.DeviceToLogicalPoint(point);
        guide.Add(point);
    }
    view.DesignToImagePoints(guide);
    if (guide.GetSize() < 3)
        guide.RemoveAll();
    CPoint start = RailPosition(rail[n - 1]), end = letter;
    view.DesignToImagePoint(start);
    view.DesignToImagePoint(end);
    CFPoints path;
    int found = 0;
    {
        CWaitCursor wait;
        found = snakes.Snake(start, end, path, std::span<const CPoint>(guide.GetData(), size_t(guide.GetSize())),
                             CPoint(-9999999, -9999999));
    }
    // A path the record's 16-bit counts could not hold is refused like one not found.
    if (!found || path.GetSize() == 0 || n + path.GetSize() > kMaxRailAnchors) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    view.ImageToDesignFPoints(path);
    const CPoint from = RailToDevice(view, rail[n - 1]);
    settled.MoveTo(from.x, from.y);
    for (INT_PTR i = 0; i < path.GetSize(); ++i) {
        const CPoint at(CEMath::round(path[i].x), CEMath::round(path[i].y));
        AddAnchor(side, at, 0);
        const CPoint shown = RailToDevice(view, at);
        settled.LineTo(shown.x, shown.y);
    }
    m_Clicks[side].push_back({kEdge, int(path.GetSize())});
    ++m_nState;
    EndColumnClick(view, side, settled, CPolylineBufI());
}

void CPunchTool::EndColumnClick(CGlyphwrightView& view, int side, const CPolylineBufI& settled, const CPolylineBufI& pending) {
    if (side == 1 && m_Clicks[0].size() == m_Clicks[1].size() && !m_Clicks[0].empty() && m_Rails[0].GetSize() >= 2 &&
        m_Rails[1].GetSize() >= 2 && (m_Clicks[0].back().m_nMode == kEdge || m_Clicks[1].back().m_nMode == kEdge))
        BalanceRungs(m_Clicks[0].back().m_nCount, m_Clicks[1].back().m_nCount);
    if (view.GetSafeHwnd()) {
        RailXorPolyline(view, RailPolylinePoints(m_Pending[side]), false);
        if (settled.m_nCount >= 2) {
            CClientDC dc(&view);
            CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
            CPen* old = dc.SelectObject(&pen);
            const std::vector<CPoint> points = RailPolylinePoints(settled);
            dc.Polyline(points.data(), int(points.size()));
            dc.SelectObject(old);
        }
        RailXorPolyline(view, RailPolylinePoints(pending), false);
    }
    m_Pending[side] = pending;
    if (m_nMode != kCurved)
        m_Pending[1 - side].RemoveAll();
    if (m_nState == 4)
        m_nState = 2;
}

void CPunchTool::BalanceRungs(int count0, int count1) {
    const INT_PTR i0 = m_Rails[0].GetSize() - 1 - count0, i1 = m_Rails[1].GetSize() - 1 - count1;
    if (i0 < 0 || i1 < 0)
        return;
    CPolylineBufI l0, l1;
    RailFlattenFrom(m_Rails[0], i0, l0);
    RailFlattenFrom(m_Rails[1], i1, l1);
    const std::vector<double> cum0 = RailLengths(l0), cum1 = RailLengths(l1);
    const int n0 = l0.m_nCount - 1, n1 = l1.m_nCount - 1;
    std::vector<CPoint> list0{RailPosition(m_Rails[0][i0])}, list1{RailPosition(m_Rails[1][i1])};
    const std::vector<CPoint> merged0 = RailResample(l0, cum0, cum1, n0, n1);
    const std::vector<CPoint> merged1 = RailResample(l1, cum1, cum0, n1, n0);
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
    for (size_t i = 1; i < list0.size();) {
        if (!RailHasAnchorAt(m_Rails[0], list0[i]) && !RailHasAnchorAt(m_Rails[1], list1[i])) {
            list0.erase(list0.begin() + std::ptrdiff_t(i));
            list1.erase(list1.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    if (list0.size() < 2 || i0 + INT_PTR(list0.size()) > kMaxRailAnchors || i1 + INT_PTR(list1.size()) > kMaxRailAnchors)
        return;
    m_Rails[0].SetSize(i0 + 1);
    m_Rails[1].SetSize(i1 + 1);
    for (size_t i = 1; i < list0.size(); ++i) {
        AddAnchor(0, list0[i], 0);
        AddAnchor(1, list1[i], 0);
    }
    m_Clicks[0].back().m_nCount = int(list0.size()) - 1;
    m_Clicks[1].back().m_nCount = int(list0.size()) - 1;
}

void CPunchTool::CloseSegment(SewFigSegType type) {
    if (CSewFigSeg::IsBlock(type))
        m_Figure.Add(CSewFigSeg(type, m_Rails[0], m_Rails[1], CFntPunch::kFontFigureColor));
    else
        m_Figure.Add(CSewFigSeg(type, m_Rails[0], CFntPunch::kFontFigureColor));
}

void CPunchTool::OnLButtonDown(CGlyphwrightView& view, UINT, CPoint point) {
    if (view.GetSafeHwnd())
        view.SetFocus();
    CPoint device, letter;
    TakePoint(view, point, device, letter);
    const CPoint previous = m_ptLast;
    m_ptLast = device;
    SetPunching(view, TRUE);
    if (!IsColumnMode(m_nMode)) {
        if (m_Rails[0].GetSize() > 0)
            DrawRubberLine(view, previous);
        if (m_Rails[0].GetSize() >= kMaxRailAnchors) {
            MessageBeep(0xFFFFFFFF);
        } else {
            AddAnchor(0, letter, 0);
            DrawClickPiece(view);
        }
    } else {
        DrawRubberLine(view, previous);
        if (m_nState == 0) {
            m_Rails[0].RemoveAll();
            m_Rails[1].RemoveAll();
        }
        const int side = (m_nState == 1 || m_nState == 3) ? 1 : 0;
        AddColumnPoint(view, letter, device, side);
        DrawClickPiece(view);
    }
    SendMouseMove(view);
}

void CPunchTool::OnLButtonDblClk(CGlyphwrightView& view, UINT, CPoint) {
    EndOutline(view);
}

void CPunchTool::EndOutline(CGlyphwrightView& view) {
    if (!IsColumnMode(m_nMode)) {
        if (m_Rails[0].GetSize() >= 2)
            CloseSegment(m_nMode == kRun ? SewFigRun : SewFigFeed);
    } else if (m_Rails[0].GetSize() >= 2 && m_Rails[1].GetSize() >= 2) {
        FinishPendingPiece(0);
        FinishPendingPiece(1);
        if (m_Rails[0].GetSize() > m_Rails[1].GetSize()) {
            m_Rails[0].SetSize(m_Rails[1].GetSize());
            RailCleanLastAnchor(m_Rails[0]);
        }
        for (CAnchorPoints& rail : m_Rails) {
            rail.CheckControlPointFlag();
            rail.SetControlPointTypeByTheirPosition();
        }
        CloseSegment(SewFigBlock12);
    }
    if (m_Figure.GetSize() > 0) {
        auto figure = std::make_unique<CFntPunch>();
        figure->SetServices(view.LetterServices());
        figure->SetSewFig(m_Figure);
        figure->UpdateShapeRect();
        view.AddNewObject(std::move(figure));
    }
    for (int side = 0; side < 2; ++side) {
        m_Rails[side].RemoveAll();
        m_Clicks[side].clear();
        m_Pending[side].RemoveAll();
    }
    m_EdgePreview.RemoveAll();
    m_Figure.RemoveAll();
    m_nState = 0;
    SetPunching(view, FALSE);
    if (view.GetSafeHwnd())
        view.InvalidateWithPreview();
}

void CPunchTool::TakeBackClick(CGlyphwrightView& view, int side) {
    if (m_Clicks[side].empty())
        return;
    const AddModeNumPunch record = m_Clicks[side].back();
    CAnchorPoints& rail = m_Rails[side];
    const INT_PTR k = std::min<INT_PTR>(std::max(record.m_nCount, 1), rail.GetSize());
    rail.SetSize(rail.GetSize() - k);
    if (rail.GetSize() > 0) {
        CAnchorPoint& last = rail[rail.GetSize() - 1];
        if (last.m_nFlags & CAnchorPoint::FlagCtrl2) {
            last.m_nFlags &= ~CAnchorPoint::FlagCtrl2;
            last.m_ctrl2.x = last.x;
            last.m_ctrl2.y = last.y;
        }
    }
    m_Clicks[side].pop_back();
    m_nMode = record.m_nMode;
    m_EdgePreview.RemoveAll();
    if (rail.GetSize() == 0)
        m_Pending[side].RemoveAll();
    RebuildPendingPiece(view, 1 - side);
    m_bRedraw = TRUE;
}

void CPunchTool::RebuildPendingPiece(CGlyphwrightView& view, int side) {
    const CAnchorPoints& rail = m_Rails[side];
    const INT_PTR k = rail.GetSize();
    CPolylineBufI& pending = m_Pending[side];
    pending.RemoveAll();
    if (k < 2 || !(rail[k - 1].m_nFlags & CAnchorPoint::FlagCtrl1))
        return;
    if (k == 2) {
        RailLine(pending, RailToDevice(view, rail[0]), RailToDevice(view, rail[1]));
        return;
    }
    const CPoint a = RailToDevice(view, rail[k - 1]), b = RailToDevice(view, rail[k - 2]), c = RailToDevice(view, rail[k - 3]);
    SSectionPoint nearA, nearB;
    ArcControls(RailSection(a), RailSection(b), RailSection(c), nearA, nearB);
    pending.MoveTo(b.x, b.y);
    RailCubic(pending, RailTruncated(nearB), RailTruncated(nearA), a);
}

void CPunchTool::OnRButtonDown(CGlyphwrightView& view, UINT, CPoint point) {
    TakeBack(view, point);
}

void CPunchTool::TakeBack(CGlyphwrightView& view, CPoint point) {
    const INT_PTR k0 = m_Rails[0].GetSize(), k1 = m_Rails[1].GetSize();
    const int segments = m_Figure.GetSize();
    if (view.GetSafeHwnd())
        view.SetFocus();
    CPoint device, letter;
    TakePoint(view, point, device, letter);
    if (k0 < 2 && k1 == 0 && !(segments == 0 && k0 == 1)) {
        if (segments >= 1 && k0 == 1) {
            // Only the start carried over by a mode switch: the last segment opens again.
            const CSewFigSeg segment = m_Figure.GetAt(segments - 1);
            if (m_Clicks[1].size() < m_Clicks[0].size())
                m_Clicks[0].pop_back();
            m_Rails[0].RemoveAll();
            m_Rails[1].RemoveAll();
            m_Rails[0].Copy(segment.GetPoints1());
            m_Rails[1].Copy(segment.GetPoints2());
            m_Figure.RemoveAt(segments - 1);
            if (CSewFigSeg::IsBlock(segment.GetType())) {
                if (!m_Clicks[1].empty())
                    m_nMode = m_Clicks[1].back().m_nMode;
                TakeBackClick(view, 1);
                m_nState = 3;
            } else {
                m_nMode = segment.GetType() == SewFigRun ? kRun : kFeed;
                if (m_Rails[0].GetSize() > 0)
                    m_Rails[0].SetSize(m_Rails[0].GetSize() - 1);
            }
        }
    } else {
        DrawRubberLine(view, m_ptLast);
        if (!IsColumnMode(m_nMode)) {
            if (m_Rails[0].GetSize() > 0)
                m_Rails[0].SetSize(m_Rails[0].GetSize() - 1);
        } else {
            const int side = m_nState == 2 ? 1 : 0;
            TakeBackClick(view, side);
            m_nState = m_Rails[side].GetSize() > 0 ? side + 2 : side;
        }
    }
    if (segments > 0 || m_Rails[0].GetSize() > 0) {
        if (view.GetSafeHwnd())
            view.Invalidate(FALSE);
        m_bRedraw = TRUE;
    } else {
        SetPunching(view, FALSE);
        m_nState = 0;
    }
    m_ptLast = device;
    ShowModeCursor();
    ShowMode(view);
    SendMouseMove(view);
}

void CPunchTool::SetMode(CGlyphwrightView* view, int mode) {
    if (mode == m_nMode || mode < kStraight || mode > kFeed)
        return;
    if (IsColumnMode(m_nMode) && IsColumnMode(mode)) {
        FinishPendingPiece(0);
        FinishPendingPiece(1);
        m_nMode = mode;
        return;
    }
    if (!IsColumnMode(m_nMode)) {
        if (m_Rails[0].GetSize() == 0) {
            m_nMode = mode;
            return;
        }
        if (m_Rails[0].GetSize() >= 2)
            CloseSegment(m_nMode == kRun ? SewFigRun : SewFigFeed);
        CAnchorPoint start = m_Rails[0][m_Rails[0].GetSize() - 1];
        m_Rails[0].RemoveAll();
        m_nMode = mode;
        if (!IsColumnMode(mode)) {
            m_Rails[0].Add(start);
        } else {
            m_nState = 0;
            m_Rails[1].RemoveAll();
            const CPoint letter(start.x, start.y);
            if (view)
                AddColumnPoint(*view, letter, RailToDevice(*view, letter), 0);
        }
        return;
    }
    // From a column to a line.
    if (m_Rails[0].GetSize() == 0) {
        m_nMode = mode;
        return;
    }
    if (m_Clicks[1].size() < m_Clicks[0].size()) {
        // The last first-side click has no partner: it goes.
        const int c = m_Clicks[0].back().m_nCount;
        m_Clicks[0].pop_back();
        if (m_Rails[0].GetSize() > c) {
            m_Rails[0].SetSize(m_Rails[0].GetSize() - c);
            RailCleanLastAnchor(m_Rails[0]);
        } else {
            m_Rails[0].SetSize(1);
        }
    }
    CAnchorPoint start;
    if (m_Rails[0].GetSize() >= 2 && m_Rails[1].GetSize() >= 2) {
        FinishPendingPiece(0);
        FinishPendingPiece(1);
        CloseSegment(SewFigBlock12);
        start = m_Rails[1][m_Rails[1].GetSize() - 1];
    } else {
        start = m_Rails[0][0];
    }
    for (int side = 0; side < 2; ++side) {
        m_Rails[side].RemoveAll();
        m_Pending[side].RemoveAll();
    }
    m_EdgePreview.RemoveAll();
    m_nMode = mode;
    start.m_nFlags = 0;
    start.m_ctrl1.x = start.m_ctrl2.x = start.x;
    start.m_ctrl1.y = start.m_ctrl2.y = start.y;
    m_Rails[0].Add(start);
}

void CPunchTool::OnKeyDown(CGlyphwrightView& view, UINT key, UINT) {
    if (key == VK_BACK) {
        TakeBack(view, m_ptLast);
        return;
    }
    if (key == VK_RETURN) {
        EndOutline(view);
        if (view.GetSafeHwnd())
            view.Invalidate(TRUE);
        return;
    }
    static constexpr char kKeys[] = "ZXCVB";
    const char upper = char(std::toupper(int(key & 0xFF)));
    const char* found = upper ? std::find(kKeys, kKeys + 5, upper) : kKeys + 5;
    if (found == kKeys + 5)
        return;
    SetMode(&view, int(found - kKeys));
    ShowModeCursor();
    ShowMode(view);
    if (view.GetSafeHwnd())
        view.Invalidate(TRUE);
}

void CPunchTool::BuildPendingPiece(CGlyphwrightView& view, CPoint letter, CPoint m, int side, CPolylineBufI& pending) {
    pending.RemoveAll();
    const CAnchorPoints& rail = m_Rails[side];
    const INT_PTR n = rail.GetSize();
    if (n == 0)
        return;
    if (m_nMode == kEdge && view.EdgeSnapper()) {
        CPoint from = RailPosition(rail[n - 1]), to = letter, c1, c2;
        view.DesignToImagePoint(from);
        view.DesignToImagePoint(to);
        view.EdgeSnapper()->GetInitLine(from, to, c1, c2);
        for (CPoint* point : {&from, &c1, &c2, &to}) {
            view.ImageToDesignPoint(*point);
            view.LogicalToDevicePoint(*point);
        }
        pending.MoveTo(from.x, from.y);
        RailCubic(pending, c1, c2, to);
        return;
    }
    std::vector<CPoint> p;
    for (INT_PTR i = 0; i < n; ++i)
        p.push_back(RailToDevice(view, rail[i]));
    const bool curved = m_nMode == kCurved && n >= 2 && (rail[n - 1].m_nFlags & CAnchorPoint::FlagCtrl1);
    if (n == 1 || !curved) {
        RailLine(pending, p[size_t(n - 1)], m);
        return;
    }
    const size_t last = size_t(n - 1);
    SSectionPoint c1, c2;
    if (n == 2)
        ArcControls(RailSection(p[0]), RailSection(p[1]), RailSection(m), c1, c2);
    else
        SplineControls(RailSection(p[last - 2]), RailSection(p[last - 1]), RailSection(p[last]), RailSection(m), c1, c2);
    const CPoint from = p[last - 1];
    pending.MoveTo(from.x, from.y);
    RailCubic(pending, (rail[n - 2].m_nFlags & CAnchorPoint::FlagCtrl2) ? RailTruncated(c1) : from, RailTruncated(c2), p[last]);
    SSectionPoint nearMouse, nearLast;
    ArcControls(RailSection(m), RailSection(p[last]), RailSection(p[last - 1]), nearMouse, nearLast);
    RailCubic(pending, RailTruncated(nearLast), RailTruncated(nearMouse), m);
}

void CPunchTool::OnMouseMove(CGlyphwrightView& view, UINT, CPoint point) {
    ShowModeCursor();
    CPoint device, letter;
    TakePoint(view, point, device, letter);
    const bool stale = !m_bFeedbackHidden || m_bRedraw;
    if (IsColumnMode(m_nMode)) {
        const int side = (m_nState == 1 || m_nState == 3) ? 1 : 0;
        if (m_Rails[side].GetSize() > 0) {
            CPolylineBufI pending;
            BuildPendingPiece(view, letter, device, side, pending);
            if (stale) {
                RailXorPolyline(view, RailPolylinePoints(m_Pending[side]), false);
                RailXorPolyline(view, RailPolylinePoints(m_EdgePreview), true);
            }
            CPolylineBufI wave;
            if (m_nMode == kEdge && view.EdgeSnapper())
                wave = MakeWavePolyline(pending);
            RailXorPolyline(view, RailPolylinePoints(pending), false);
            RailXorPolyline(view, RailPolylinePoints(wave), true);
            m_Pending[side] = pending;
            m_EdgePreview = wave;
        }
    }
    if (stale)
        DrawRubberLine(view, m_ptLast);
    DrawRubberLine(view, device);
    m_ptLast = device;
    m_bFeedbackHidden = FALSE;
    m_bRedraw = FALSE;
}

void CPunchTool::DrawRubberLine(CGlyphwrightView& view, CPoint device) {
    const CAnchorPoint* from = nullptr;
    if (!IsColumnMode(m_nMode)) {
        if (m_Rails[0].GetSize() > 0)
            from = &m_Rails[0][m_Rails[0].GetSize() - 1];
    } else if (m_nState > 0) {
        const CAnchorPoints& rail = m_nState == 2 ? m_Rails[1] : m_Rails[0];
        if (rail.GetSize() > 0)
            from = &rail[rail.GetSize() - 1];
    }
    if (from)
        RailXorPolyline(view, std::vector<CPoint>{RailToDevice(view, *from), device}, false);
}

void CPunchTool::DrawClickPiece(CGlyphwrightView& view) {
    if (!view.GetSafeHwnd())
        return;
    CPoint a, b;
    if (!IsColumnMode(m_nMode)) {
        const INT_PTR n = m_Rails[0].GetSize();
        if (n < 2)
            return;
        a = RailPosition(m_Rails[0][n - 2]);
        b = RailPosition(m_Rails[0][n - 1]);
    } else if (m_nState == 2 && m_Rails[0].GetSize() > 0 && m_Rails[1].GetSize() > 0) {
        a = RailPosition(m_Rails[0][m_Rails[0].GetSize() - 1]);
        b = RailPosition(m_Rails[1][m_Rails[1].GetSize() - 1]);
    } else {
        return;
    }
    CClientDC dc(&view);
    CPen pen(m_nMode == kFeed ? PS_DASH : PS_SOLID, 0, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    const CPoint points[2] = {RailToDevice(view, a), RailToDevice(view, b)};
    dc.Polyline(points, 2);
    dc.SelectObject(old);
}

void CPunchTool::EraseFeedback(CGlyphwrightView& view) {
    if (m_bFeedbackHidden)
        return;
    DrawRubberLine(view, m_ptLast);
    RailXorPolyline(view, RailPolylinePoints(m_Pending[0]), false);
    RailXorPolyline(view, RailPolylinePoints(m_Pending[1]), false);
    RailXorPolyline(view, RailPolylinePoints(m_EdgePreview), true);
    m_bFeedbackHidden = TRUE;
}

void CPunchTool::DrawFeedback(CGlyphwrightView& view, CDC* dc) {
    if (!view.Values().punchInProgress)
        return;
    CColData* colors = view.GetColData();
    if (dc && colors && m_Figure.GetSize() > 0)
        m_Figure.Draw(dc, 0, 0, colors, 0);
    // The segment being built, in the colour nearest to black.
    if (dc && colors) {
        CAnchorPoints rails[2] = {m_Rails[0], m_Rails[1]};
        const bool column = IsColumnMode(m_nMode);
        if (m_nMode == kCurved)
            for (CAnchorPoints& rail : rails)
                if (rail.GetSize() >= 2 && (rail[rail.GetSize() - 1].m_nFlags & CAnchorPoint::FlagCtrl1))
                    rail.SetSize(rail.GetSize() - 1);
        const UINT black = colors->GetNearestColorID(0, RGB(0, 0, 0));
        const SewFigSegType type = m_nMode == kFeed ? SewFigFeed : m_nMode == kRun ? SewFigRun : SewFigBlock12;
        CSewFig building;
        if (column && rails[0].GetSize() > 0 && rails[1].GetSize() > 0)
            building.Add(CSewFigSeg(type, rails[0], rails[1], black));
        else if (!column && rails[0].GetSize() > 1)
            building.Add(CSewFigSeg(type, rails[0], black));
        if (building.GetSize() > 0)
            building.Draw(dc, 0, 0, colors, 0);
        if (column && m_Rails[1].GetSize() > 0 && m_Rails[0].GetSize() > 0) {
            const INT_PTR n0 = m_Rails[0].GetSize(), n1 = m_Rails[1].GetSize();
            INT_PTR from = n0 - 1;
            if (n0 != n1 && !m_Clicks[0].empty())
                from = std::max<INT_PTR>(0, n0 - 1 - m_Clicks[0].back().m_nCount);
            CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
            CPen* old = dc->SelectObject(&pen);
            dc->MoveTo(m_Rails[0][from].x, m_Rails[0][from].y);
            dc->LineTo(m_Rails[1][n1 - 1].x, m_Rails[1][n1 - 1].y);
            dc->SelectObject(old);
        }
    }
    if (IsColumnMode(m_nMode) && view.GetSafeHwnd()) {
        if (m_bRedraw) {
            RailXorPolyline(view, RailPolylinePoints(m_Pending[0]), false);
            RailXorPolyline(view, RailPolylinePoints(m_Pending[1]), false);
        } else if (m_nMode == kCurved) {
            const int side = m_Rails[0].GetSize() == m_Rails[1].GetSize() ? 1 : 0;
            RailXorPolyline(view, RailPolylinePoints(m_Pending[side]), false);
        }
    }
    m_bFeedbackHidden = TRUE;
    if (m_bRedraw) {
        DrawRubberLine(view, m_ptLast);
        RailXorPolyline(view, RailPolylinePoints(m_EdgePreview), true);
    }
    SendMouseMove(view);
}

void CPunchTool::ShowModeCursor() const {
    const UINT id = kPunchCursors[std::clamp(m_nMode, 0, 4)];
    if (HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id)))
        ::SetCursor(cursor);
}

void CPunchTool::ShowMode(CGlyphwrightView& view) const {
    if (auto* frame = dynamic_cast<CMainFrame*>(view.GetParentFrame()))
        frame->ShowGalleryItemImage(GlyphIds::GalleryPunch, m_nMode, 3, 2);
}

void CPunchTool::SendMouseMove(CGlyphwrightView& view) {
    if (!view.GetSafeHwnd())
        return;
    CPoint point;
    GetCursorPos(&point);
    view.ScreenToClient(&point);
    view.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(WORD(point.x), WORD(point.y)));
}

} // namespace glyph
