// The stitch simulator's drawing: the steps that the timer runs (plain and realistic look), the
// part sewn so far that the view paints into its picture, the needle marker, the cut marks of the
// cutwork needles, the run over stitches outside the view and auto-scrolling.
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"

#include "charts/ColData.h"
#include "geometry/EMath.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/gdiplus/Gdiplus.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Auto-scroll keeps the needle this many pixels inside the inner part of the view.
constexpr int kSimulatorScrollMargin = 50;

// The index must lie within the points; callers test the size or clamp first.
CPoint SimulatorPointAt(const CPoints& points, int index) {
    CPoint p;
    points.GetAt(index, &p);
    return p;
}

// The contrast colour of the plain look's current stitch.
COLORREF SimulatorContrastOf(COLORREF thread) {
    // Only the red part decides: a green RGB(0, 120, 0) is marked in red, while RGB(220, 30, 30)
    // and white are marked in blue.
    return GetRValue(thread) < 200 ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

// A thread colour of the realistic look: the light and dark shades.
struct SimulatorShades {
    // The first is the light shade, used in the middle of a stitch and for cut marks; the second
    // is the dark one at its ends.
    Gdiplus::Color first;
    Gdiplus::Color second;
};

SimulatorShades SimulatorShadesOf(COLORREF thread, int brightness, int contrast) {
    int r = 0, g = 0, b = 0, r2 = 0, g2 = 0, b2 = 0;
    CColData::GetTruerenderColor(thread & 0x00FFFFFF, brightness, contrast, r, g, b, r2, g2, b2);
    return {Gdiplus::Color(255, BYTE(r), BYTE(g), BYTE(b)), Gdiplus::Color(255, BYTE(r2), BYTE(g2), BYTE(b2))};
}

// One stitch of the realistic look: a line of the thread width whose colour runs from the dark
// shade at both needle points to the light shade at 45 % of the stitch.
void SimulatorRealisticStitch(Gdiplus::Graphics& graphics, float width, const SimulatorShades& shades, CPoint from,
                              CPoint to) {
    Gdiplus::Pen pen(shades.first, width);
    // A gradient needs two different points to have a direction, so a stitch of no length is drawn
    // with the pen's flat first shade. DrawIntoView relies on this for a segment's first point.
    if (from != to) {
        Gdiplus::LinearGradientBrush brush(Gdiplus::Point(from.x, from.y), Gdiplus::Point(to.x, to.y), shades.second,
                                           shades.first);
        brush.SetBlendBellShape(0.45f, 1.0f);
        pen.SetBrush(&brush);
        graphics.DrawLine(&pen, from.x, from.y, to.x, to.y);
        return;
    }
    graphics.DrawLine(&pen, from.x, from.y, to.x, to.y);
}

} // namespace

// ---- positions

BOOL CStitchSimulatorDlg::GetCurrentSegment(CSewSeg& segment) const {
    // Only the entry and segment indexes are tested here. A segment without points still gives
    // TRUE, so callers compare m_nPoint with the number of points themselves. On FALSE the
    // argument is unchanged.
    if (m_nEntry < 0 || m_nEntry >= int(m_PlayList.size()))
        return FALSE;
    const CSew& entry = m_PlayList[size_t(m_nEntry)];
    if (m_nSegment < 0 || m_nSegment >= entry.GetSize())
        return FALSE;
    segment = entry.GetAt(m_nSegment);
    return TRUE;
}

BOOL CStitchSimulatorDlg::GetPositionPoint(CPoint& point) const {
    if (m_PlayList.empty())
        return FALSE;
    CSewSeg segment;
    if (GetCurrentSegment(segment)) {
        const CPoints points = segment.GetPoints();
        if (points.GetSize() > 0) {
            // A point index past the end is clamped: index 7 in a segment of 5 points gives point
            // 4.
            point = SimulatorPointAt(points, std::min(m_nPoint, points.GetSize() - 1));
            return TRUE;
        }
    }
    if (m_nEntry >= int(m_PlayList.size())) {
        const CSew& last = m_PlayList.back();
        for (int s = 0; s < last.GetSize(); ++s) {
            const CPoints points = last.GetAt(s).GetPoints();
            if (points.GetSize() > 0) {
                point = SimulatorPointAt(points, 0);
                return TRUE;
            }
        }
    }
    // Reached when the current segment has no points, or when the list is finished and its last
    // entry has none; the needle's last known point then stands in.
    point = m_ptNeedle;
    return TRUE;
}

BOOL CStitchSimulatorDlg::AdvancePoint(int pointCount) {
    // With 3 points, moving on from point 2 gives point 0 of the next segment; if that was the
    // entry's last segment, AdvanceEntryAtEnd goes on to segment 0 of the next entry.
    if (++m_nPoint >= pointCount) {
        m_nPoint = 0;
        ++m_nSegment;
    }
    return AdvanceEntryAtEnd();
}

BOOL CStitchSimulatorDlg::AdvanceEntryAtEnd() {
    const int entries = int(m_PlayList.size());
    // The loop, rather than a single test, passes over entries without segments. At the end of the
    // list m_nEntry equals the number of entries with segment and point 0, the state that the
    // other methods recognise as finished.
    while (m_nEntry < entries && m_nSegment >= m_PlayList[size_t(m_nEntry)].GetSize()) {
        m_nSegment = 0;
        m_nPoint = 0;
        ++m_nEntry;
    }
    return m_nEntry >= entries;
}

// ---- the auxiliary routines

BOOL CStitchSimulatorDlg::GetCutMarkLine(int x, int y, UINT color, BOOL rotated, CPoint* from, CPoint* to) {
    // Each id has its own direction, 45 degrees apart, and a rotated sheet turns it by a quarter.
    // At (10, 10), id 97 runs from (16, 10) to (4, 10), rotated from (10, 16) to (10, 4).
    // Diagonals reach 4 units on both axes and straight marks 6 on one, so all are about equally
    // long.
    CPoint a, b;
    switch (color) {
    case 96:
        a = rotated ? CPoint(x + 4, y + 4) : CPoint(x + 4, y - 4);
        b = rotated ? CPoint(x - 4, y - 4) : CPoint(x - 4, y + 4);
        break;
    case 97:
        a = rotated ? CPoint(x, y + 6) : CPoint(x + 6, y);
        b = rotated ? CPoint(x, y - 6) : CPoint(x - 6, y);
        break;
    case 98:
        a = rotated ? CPoint(x + 4, y - 4) : CPoint(x + 4, y + 4);
        b = rotated ? CPoint(x - 4, y + 4) : CPoint(x - 4, y - 4);
        break;
    case 99:
        a = rotated ? CPoint(x + 6, y) : CPoint(x, y + 6);
        b = rotated ? CPoint(x - 6, y) : CPoint(x, y - 6);
        break;
    default:
        // Other colours have no cut mark; from and to are then not written.
        return FALSE;
    }
    if (from)
        *from = a;
    if (to)
        *to = b;
    return TRUE;
}

BOOL CStitchSimulatorDlg::IsShortStitch(int x1, int y1, int x2, int y2) {
    // Both distances must be below 3: (0, 0) to (2, 2) is short, (0, 0) to (3, 0) is not.
    // StepRealistic leaves short stitches undrawn but still counts them.
    return std::abs(x1 - x2) < 3 && std::abs(y1 - y2) < 3;
}

BOOL CStitchSimulatorDlg::IsStitchVisible(CPoint from, CPoint to) {
    // The test uses the box around the stitch, not the line itself, so a diagonal that just passes
    // a corner of the window counts as visible. The box is normalized after conversion because the
    // view's mapping may flip an axis.
    CRect span(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y));
    m_pHost->LogicalToDeviceRect(span);
    span.NormalizeRect();
    const CRect client = m_pHost->GetClientRect();
    // IntersectRect reports no overlap for a rectangle without width or height, so horizontal and
    // vertical stitches and single points are compared with the edges by hand below. With a client
    // width of 100, a level stitch from x 90 to 120 at a height inside the window is visible.
    if (span.Width() > 0 && span.Height() > 0) {
        CRect common;
        return common.IntersectRect(span, client);
    }
    if (span.Width() > 0)
        return span.top >= client.top && span.top <= client.bottom && span.right >= client.left &&
               span.left <= client.right;
    return span.left >= client.left && span.left <= client.right && span.bottom >= client.top &&
           span.top <= client.bottom;
}

BOOL CStitchSimulatorDlg::FindNextVisibleStitch(int& skipped) {
    // Moves the real position, needle and stitch count along as it searches. On TRUE the position
    // is at the visible point and m_ptNeedle at the point before it, possibly in another segment
    // or entry, so the caller must read the segment again.
    skipped = 0;
    const int entries = int(m_PlayList.size());
    while (m_nEntry < entries) {
        CSewSeg segment;
        if (!GetCurrentSegment(segment)) {
            // Putting the segment index at the entry's end makes AdvanceEntryAtEnd move to the
            // next entry; without it the loop would not get on.
            m_nSegment = entries > 0 ? m_PlayList[size_t(m_nEntry)].GetSize() : 0;
            AdvanceEntryAtEnd();
            continue;
        }
        const CPoints points = segment.GetPoints();
        if (m_nPoint >= points.GetSize()) {
            m_nPoint = 0;
            ++m_nSegment;
            AdvanceEntryAtEnd();
            continue;
        }
        const CPoint p = SimulatorPointAt(points, m_nPoint);
        // At a segment's first point in an entry that IsPartStart accepts, the way from the
        // previous position is not tested. The needle is simply put there, and the next point is
        // tested from it.
        const bool untested = m_nPoint == 0 && IsPartStart(m_nEntry);
        if (!untested && IsStitchVisible(m_ptNeedle, p))
            return TRUE;
        m_ptNeedle = p;
        // A segment of 4 stitch points holds 3 stitches, as its first point only places the
        // needle. m_bCounted says that the stitch at the position is already in m_nStitch; it is
        // used up here instead of counting that stitch twice. The skipped number grows in both
        // cases.
        if (segment.GetType() == SewSegStitch && m_nPoint > 0) {
            if (m_bCounted)
                m_bCounted = FALSE;
            else
                ++m_nStitch;
            ++skipped;
        }
        AdvancePoint(points.GetSize());
    }
    return FALSE;
}

void CStitchSimulatorDlg::WaitForSkipped(int skipped) {
    // Slower speeds wait longer for each stitch, up to the time of 200 stitches. At speed 3 the
    // pace is 3: 50 skipped stitches give 150, 500 give the limit of 600.
    const int pace = 6 - m_nSpeed;
    const int wait = std::min(skipped * pace, pace * 200);
    if (wait > 0)
        m_pHost->Wait(wait);
}

void CStitchSimulatorDlg::DrawCutMark(CDC* dc, CPoint p, UINT colorId, BOOL rotated) {
    CPoint from, to;
    // Draws with the pen the caller has selected, and nothing for a colour that is not a cutwork
    // one.
    if (dc && GetCutMarkLine(p.x, p.y, colorId, rotated, &from, &to)) {
        dc->MoveTo(from);
        dc->LineTo(to);
    }
}

void CStitchSimulatorDlg::DrawDot(CDC* dc, CPoint p, COLORREF color, UINT colorId, BOOL rotated) {
    if (!dc)
        return;
    if (IsCutworkColor(colorId)) {
        CPen pen(PS_SOLID, 0, color);
        CPen* old = dc->SelectObject(&pen);
        DrawCutMark(dc, p, colorId, rotated);
        dc->SelectObject(old);
        return;
    }
    // A square of 3 logical units is converted only to measure the zoom. At 2 pixels a unit it is
    // 6 pixels wide and the dot keeps 3 units; at 4 pixels a unit it is 12 wide and the dot
    // shrinks to 2.
    CRect device(p.x - 1, p.y - 1, p.x + 2, p.y + 2);
    m_pHost->LogicalToDeviceRect(device);
    device.NormalizeRect();
    // Zoomed far in, the dot keeps to the needle point.
    const CRect dot = device.Width() >= 10 ? CRect(p.x - 1, p.y - 1, p.x + 1, p.y + 1)
                                           : CRect(p.x - 1, p.y - 1, p.x + 2, p.y + 2);
    CBrush brush(color);
    dc->FillRect(&dot, &brush);
}

void CStitchSimulatorDlg::RepaintLastStitch(CDC* dc) {
    // Cutwork stitches are skipped because they have a mark in place of a line. Otherwise the line
    // is drawn again over the highlight, in the pen style and colour saved with it, since the
    // current segment may be another one by now.
    if (!dc || !m_bLastStitchValid || m_bLastCutwork)
        return;
    CPen pen(m_nLastPenStyle, 0, m_crLastStitch);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(m_ptLastFrom);
    dc->LineTo(m_ptLastTo);
    dc->SelectObject(old);
}

void CStitchSimulatorDlg::ReachedEndOfList() {
    // The last stitch still has the contrast colour, and no further step will come to repaint it.
    RepaintLastStitch(m_pPictureDC);
    EndPlayback();
    // Sets the count to the total, so the counters end exactly there whatever the steps added up
    // to.
    m_nStitch = m_nTotalStitches;
    m_bCounted = FALSE;
}

// ---- the plain step

void CStitchSimulatorDlg::StepPlain() {
    const BOOL autoScroll = IsAutoScrollChecked();
    // The picture may be missing. Each drawing call is guarded, so the position and the stitch
    // count still advance without it.
    m_pPictureDC = m_pHost->GetPictureDC();
    CDC* picture = m_pPictureDC;
    const BOOL rotated = Rotated();
    if (m_nEntry >= int(m_PlayList.size())) {
        Pause();
        CopyPictureToWindow(autoScroll);
        return;
    }
    CSewSeg segment;
    const BOOL haveSegment = GetCurrentSegment(segment);
    CPoints points = haveSegment ? segment.GetPoints() : CPoints();
    BOOL atEnd = FALSE;
    if (!haveSegment || m_nPoint >= points.GetSize()) {
        // An empty segment holds nothing to step to.
        m_nPoint = 0;
        ++m_nSegment;
        atEnd = AdvanceEntryAtEnd();
    } else {
        UINT colorId = segment.GetColor();
        int type = segment.GetType();
        COLORREF thread = ThreadColor(colorId);
        BOOL cutwork = IsCutworkColor(colorId);
        int style = type == SewSegStitch ? PS_SOLID : PS_DASHDOT;
        CPoint p = SimulatorPointAt(points, m_nPoint);
        std::vector<CPoint> dots;
        bool drawn = true;
        bool firstPoint = m_nPoint == 0;
        if (!firstPoint) {
            // The previous highlight is taken back only when another stitch is due, so it stays
            // visible while the needle moves to a segment's first point.
            RepaintLastStitch(picture);
            // With auto-scroll the view follows the needle, so nothing is run over; without it,
            // stitches outside the window are passed quickly.
            if (!autoScroll && !IsStitchVisible(m_ptNeedle, p)) {
                int skipped = 0;
                if (!FindNextVisibleStitch(skipped)) {
                    UpdateCounters();
                    // The search has already moved the position past the last entry, so neither
                    // drawing nor AdvancePoint may follow.
                    drawn = false;
                    atEnd = TRUE;
                } else {
                    // The search may have ended in another segment, so everything derived from the
                    // old one is read again, including the points whose number AdvancePoint needs
                    // below.
                    GetCurrentSegment(segment);
                    points = segment.GetPoints();
                    colorId = segment.GetColor();
                    type = segment.GetType();
                    thread = ThreadColor(colorId);
                    cutwork = IsCutworkColor(colorId);
                    style = type == SewSegStitch ? PS_SOLID : PS_DASHDOT;
                    p = SimulatorPointAt(points, m_nPoint);
                    firstPoint = m_nPoint == 0;
                    WaitForSkipped(skipped);
                }
            }
        }
        if (drawn) {
            CPen contrastPen(style, 0, SimulatorContrastOf(thread));
            CPen threadPen(style, 0, thread);
            // The first selection serves to get hold of the old pen. It is selected again at the
            // end of this block, before the two local pens are destroyed, as a pen must not be
            // deleted while a context holds it.
            CPen* oldPen = picture ? picture->SelectObject(&contrastPen) : nullptr;
            const auto line = [&](CPen& pen, CPoint from, CPoint to) {
                // Cutwork draws no line; its mark comes from DrawDot.
                if (!picture || cutwork)
                    return;
                picture->SelectObject(&pen);
                picture->MoveTo(from);
                picture->LineTo(to);
            };
            if (firstPoint) {
                // A segment's first point: the needle goes there without a stitch.
                if (picture)
                    picture->MoveTo(p);
                m_ptNeedle = p;
                // At the very start of the list there is no earlier stitch, so a highlight left
                // from a previous run must not be repainted.
                if (m_nStitch == 0 && m_nEntry == 0 && m_nSegment == 0)
                    m_bLastStitchValid = FALSE;
            } else {
                if (m_nSpeed < 5) {
                    line(contrastPen, m_ptNeedle, p);
                } else {
                    const int count = points.GetSize();
                    line(threadPen, m_ptNeedle, p);
                    // At full speed one step draws up to 10 stitches, the first and m_nBatch (9)
                    // more, but stays within the segment. From point 1 of 5 it draws to points 1,
                    // 2, 3 and 4. Three of these are counted in the loop and the last one below,
                    // like a single stitch.
                    for (int extra = 0; extra < m_nBatch && m_nPoint + 1 < count; ++extra) {
                        dots.push_back(p);
                        if (type == SewSegStitch && !m_bCounted)
                            ++m_nStitch;
                        m_bCounted = FALSE;
                        ++m_nPoint;
                        m_ptNeedle = p;
                        p = SimulatorPointAt(points, m_nPoint);
                        // Only the last of the extra stitches is highlighted; the ones before it
                        // get their thread colour at once, as RepaintLastStitch knows just one
                        // stitch.
                        const bool last = extra == m_nBatch - 1 || m_nPoint + 1 >= count;
                        line(last ? contrastPen : threadPen, m_ptNeedle, p);
                    }
                }
                // The start must be saved before the needle moves on, or the repaint would draw a
                // line of no length.
                m_ptLastFrom = m_ptNeedle;
                m_ptNeedle = p;
                m_ptLastTo = p;
                m_bLastStitchValid = TRUE;
                m_bLastCutwork = cutwork;
                m_nLastPenStyle = style;
                m_crLastStitch = thread;
                // A stitch that is already counted only clears the flag; the next one counts
                // normally again.
                if (type == SewSegStitch && !m_bCounted)
                    ++m_nStitch;
                m_bCounted = FALSE;
            }
            // The dots come after all lines, so that no later line of the batch covers them.
            for (const CPoint& dot : dots)
                DrawDot(picture, dot, thread, colorId, rotated);
            if (type == SewSegStitch)
                DrawDot(picture, m_ptNeedle, thread, colorId, rotated);
            if (picture)
                picture->SelectObject(oldPen);
            atEnd = AdvancePoint(points.GetSize());
        }
    }
    if (atEnd && m_nEntry >= int(m_PlayList.size())) {
        ReachedEndOfList();
        if (autoScroll)
            ScrollToNeedle();
        UpdateCounters();
    }
    CopyPictureToWindow(autoScroll);
}

// ---- the realistic step

void CStitchSimulatorDlg::StepRealistic() {
    m_pPictureDC = m_pHost->GetPictureDC();
    CDC* picture = m_pPictureDC;
    const BOOL rotated = Rotated();
    if (m_nEntry >= int(m_PlayList.size())) {
        Pause();
        return;
    }
    int lineWidth = 5, contrast = 5, brightness = 5;
    m_pHost->GetRealisticValues(lineWidth, contrast, brightness);
    std::unique_ptr<Gdiplus::Graphics> graphics;
    // Without a picture there is no graphics object; the helpers below then draw nothing while the
    // position still moves.
    if (picture)
        graphics = std::make_unique<Gdiplus::Graphics>(picture->GetSafeHdc());
    CSewSeg segment;
    const BOOL haveSegment = GetCurrentSegment(segment);
    CPoints points = haveSegment ? segment.GetPoints() : CPoints();
    BOOL atEnd = FALSE;
    if (!haveSegment || m_nPoint >= points.GetSize()) {
        m_nPoint = 0;
        ++m_nSegment;
        atEnd = AdvanceEntryAtEnd();
    } else {
        UINT colorId = segment.GetColor();
        int type = segment.GetType();
        COLORREF thread = ThreadColor(colorId);
        BOOL cutwork = IsCutworkColor(colorId);
        CPoint p = SimulatorPointAt(points, m_nPoint);
        SimulatorShades shades = SimulatorShadesOf(thread, brightness, contrast);
        // Both helpers capture by reference, so after a run over hidden stitches they use the
        // colour, type and shades read again further down.
        const auto cutMark = [&](CPoint at) {
            CPoint from, to;
            if (graphics && GetCutMarkLine(at.x, at.y, colorId, rotated, &from, &to)) {
                Gdiplus::Pen pen(shades.first, 0.0f);
                graphics->DrawLine(&pen, from.x, from.y, to.x, to.y);
            }
        };
        const auto stitch = [&](CPoint from, CPoint to) {
            // Feeds are not drawn in the realistic look; the needle just moves along them.
            if (!graphics || type != SewSegStitch)
                return;
            if (cutwork)
                cutMark(to);
            else if (!IsShortStitch(from.x, from.y, to.x, to.y))
                SimulatorRealisticStitch(*graphics, float(lineWidth), shades, from, to);
        };
        bool drawn = true;
        if (m_nPoint == 0) {
            m_ptNeedle = p;
            if (m_nStitch == 0 && m_nEntry == 0 && m_nSegment == 0)
                m_bLastStitchValid = FALSE;
            if (cutwork)
                cutMark(p);
        } else {
            // Unlike the plain step this does not ask for auto-scroll, because ScrollToNeedle does
            // nothing in the realistic look.
            if (!IsStitchVisible(m_ptNeedle, p)) {
                int skipped = 0;
                if (!FindNextVisibleStitch(skipped)) {
                    UpdateCounters();
                    drawn = false;
                    atEnd = TRUE;
                } else {
                    GetCurrentSegment(segment);
                    points = segment.GetPoints();
                    colorId = segment.GetColor();
                    type = segment.GetType();
                    thread = ThreadColor(colorId);
                    cutwork = IsCutworkColor(colorId);
                    shades = SimulatorShadesOf(thread, brightness, contrast);
                    p = SimulatorPointAt(points, m_nPoint);
                    WaitForSkipped(skipped);
                }
            }
            // The search can stop on a segment's first point, which is no stitch: the needle is
            // placed there, and nothing is counted.
            if (drawn && m_nPoint == 0) {
                m_ptNeedle = p;
                if (cutwork)
                    cutMark(p);
            } else if (drawn) {
                stitch(m_ptNeedle, p);
                // The same batch as in the plain step, up to 10 stitches within the segment, but
                // without a highlight.
                if (m_nSpeed == 5) {
                    const int count = points.GetSize();
                    for (int extra = 0; extra < m_nBatch && m_nPoint + 1 < count; ++extra) {
                        if (type == SewSegStitch && !m_bCounted)
                            ++m_nStitch;
                        m_bCounted = FALSE;
                        ++m_nPoint;
                        m_ptNeedle = p;
                        p = SimulatorPointAt(points, m_nPoint);
                        stitch(m_ptNeedle, p);
                    }
                }
                m_ptLastFrom = m_ptNeedle;
                m_ptNeedle = p;
                m_ptLastTo = p;
                m_bLastStitchValid = TRUE;
                m_bLastCutwork = cutwork;
                m_crLastStitch = thread;
                if (type == SewSegStitch && !m_bCounted)
                    ++m_nStitch;
                m_bCounted = FALSE;
            }
        }
        if (drawn)
            atEnd = AdvancePoint(points.GetSize());
    }
    // GDI+ may hold back drawing until its object is gone, so it is released before
    // CopyPictureToWindow reads the same context with BitBlt.
    graphics.reset();
    if (atEnd && m_nEntry >= int(m_PlayList.size())) {
        // Ends as ReachedEndOfList does, but without its repaint, as this look highlights no
        // stitch.
        EndPlayback();
        m_nStitch = m_nTotalStitches;
        m_bCounted = FALSE;
    }
    UpdateCounters();
    CopyPictureToWindow(FALSE);
}

void CStitchSimulatorDlg::CopyPictureToWindow(BOOL autoScroll) {
    // A one-time request: the whole view is redrawn once and the flag cleared, so later copies do
    // not invalidate it again.
    if (m_bPaneMoved) {
        m_pHost->InvalidateView(TRUE);
        m_bPaneMoved = FALSE;
    }
    if (m_pPictureDC) {
        if (std::unique_ptr<CDC> client = m_pHost->GetClientDC()) {
            // The window's context first gets the view's mapping. The client area is then
            // converted to logical units, and the same coordinates serve as source and target of
            // the copy. It is normalized because a flipped axis would swap its edges.
            m_pHost->PrepareDC(client.get());
            CRect area = m_pHost->GetClientRect();
            client->DPtoLP(&area);
            area.NormalizeRect();
            client->BitBlt(area.left, area.top, area.Width(), area.Height(), m_pPictureDC, area.left, area.top,
                           SRCCOPY);
        }
    }
    // The marker goes onto the window and not into m_pPictureDC, so the next copy wipes it without
    // any erasing. It must therefore follow the copy.
    DrawNeedleMarker();
    if (autoScroll)
        ScrollToNeedle();
    UpdateCounters();
}

// ---- the sewn part

void CStitchSimulatorDlg::DrawIntoView(CDC* dc) {
    if (!dc)
        return;
    const BOOL rotated = Rotated();
    const int cutworkMode = rotated ? 2 : 1;
    const BOOL realistic = m_nLook == 2;
    int lineWidth = 5, contrast = 5, brightness = 5;
    m_pHost->GetRealisticValues(lineWidth, contrast, brightness);
    CColData* colors = m_pHost->GetColData();
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    const int entries = int(m_PlayList.size());
    // Finished entries are drawn whole; only the current one is then drawn segment by segment and
    // point by point.
    for (int e = 0; e < std::min(m_nEntry, entries); ++e)
        m_PlayList[size_t(e)].Draw(dc, 1, 1, 0, colors, realistic, float(lineWidth), contrast, brightness, 0,
                                   cutworkMode);
    // The sewn part is painted entirely in thread colours, so no highlight is left for the next
    // step to take back.
    m_bLastStitchValid = FALSE;
    if (m_nEntry >= entries) {
        // This gives the first point of the last entry or leaves the needle where it is; the loop
        // below then replaces it when that entry has points.
        GetPositionPoint(m_ptNeedle);
        if (entries > 0) {
            // The needle stands on the last point of the last segment.
            const CSew& last = m_PlayList.back();
            for (int s = last.GetSize() - 1; s >= 0; --s) {
                const CPoints points = last.GetAt(s).GetPoints();
                if (points.GetSize() > 0) {
                    m_ptNeedle = SimulatorPointAt(points, points.GetSize() - 1);
                    break;
                }
            }
        }
        return;
    }
    const CSew& entry = m_PlayList[size_t(m_nEntry)];
    for (int s = 0; s < std::min(m_nSegment, entry.GetSize()); ++s) {
        const CSewSeg segment = entry.GetAt(s);
        if (realistic)
            segment.DrawReal(&graphics, dc, 0, 0, 0, colors, float(lineWidth), contrast, brightness, cutworkMode);
        else
            segment.Draw(dc, 1, 1, 0, colors, cutworkMode);
        const CPoints points = segment.GetPoints();
        // The needle follows each finished segment, so it already stands at the last sewn point if
        // the current segment turns out to be empty or missing.
        if (points.GetSize() > 0)
            m_ptNeedle = SimulatorPointAt(points, points.GetSize() - 1);
    }
    CSewSeg segment;
    if (!GetCurrentSegment(segment))
        return;
    const CPoints points = segment.GetPoints();
    // Points 0 to m_nPoint are drawn, both included: at point 3 that is three stitches. A segment
    // without points gives -1 and ends the drawing here.
    const int last = std::min(m_nPoint, points.GetSize() - 1);
    if (last < 0)
        return;
    const UINT colorId = segment.GetColor();
    const COLORREF thread = ThreadColor(colorId);
    const BOOL cutwork = IsCutworkColor(colorId);
    const int type = segment.GetType();
    if (realistic) {
        if (type == SewSegStitch) {
            const SimulatorShades shades = SimulatorShadesOf(thread, brightness, contrast);
            for (int i = 0; i <= last; ++i) {
                const CPoint p = SimulatorPointAt(points, i);
                if (cutwork) {
                    CPoint from, to;
                    GetCutMarkLine(p.x, p.y, colorId, rotated, &from, &to);
                    Gdiplus::Pen pen(shades.first, 0.0f);
                    graphics.DrawLine(&pen, from.x, from.y, to.x, to.y);
                } else {
                    // The first point is passed as both ends, which draws it in the flat shade
                    // instead of a gradient.
                    SimulatorRealisticStitch(graphics, float(lineWidth), shades,
                                             i > 0 ? SimulatorPointAt(points, i - 1) : p, p);
                }
            }
        }
    } else {
        CPen pen(type == SewSegStitch ? PS_SOLID : PS_DASHDOT, 0, thread);
        CPen* oldPen = dc->SelectObject(&pen);
        if (cutwork) {
            for (int i = 0; i <= last; ++i)
                DrawCutMark(dc, SimulatorPointAt(points, i), colorId, rotated);
        } else {
            std::vector<POINT> polyline;
            for (int i = 0; i <= last; ++i) {
                const CPoint p = SimulatorPointAt(points, i);
                polyline.push_back(POINT{p.x, p.y});
            }
            // At point 0 the polyline has a single point and shows no line; in a stitch segment
            // the dot below still marks the place.
            dc->Polyline(polyline.data(), int(polyline.size()));
            if (type == SewSegStitch)
                for (const POINT& p : polyline)
                    DrawDot(dc, CPoint(p.x, p.y), thread, colorId, rotated);
        }
        dc->SelectObject(oldPen);
    }
    m_ptNeedle = SimulatorPointAt(points, last);
}

// ---- the needle marker

std::vector<CPoint> CStitchSimulatorDlg::NeedleMarkerPolygon(CPoint d, BOOL cutwork) {
    // Device y grows downwards, so the knife stands above the needle point. At (100, 100) it
    // covers y 58 to 100 and x 96 to 104, with its 4 pixel wide end at the point. The plus reaches
    // 10 pixels to each side, from 90 to 110.
    const int x = d.x, y = d.y;
    if (cutwork)
        return {CPoint(x - 2, y),      CPoint(x + 2, y),      CPoint(x + 2, y - 14), CPoint(x + 4, y - 22),
                CPoint(x + 4, y - 40), CPoint(x + 2, y - 42), CPoint(x - 2, y - 42), CPoint(x - 4, y - 40),
                CPoint(x - 4, y - 22), CPoint(x - 2, y - 14), CPoint(x - 2, y)};
    return {CPoint(x - 1, y - 10), CPoint(x + 1, y - 10), CPoint(x + 1, y - 1),  CPoint(x + 10, y - 1),
            CPoint(x + 10, y + 1), CPoint(x + 1, y + 1),  CPoint(x + 1, y + 10), CPoint(x - 1, y + 10),
            CPoint(x - 1, y + 1),  CPoint(x - 10, y + 1), CPoint(x - 10, y - 1), CPoint(x - 1, y - 1)};
}

void CStitchSimulatorDlg::DrawNeedleMarker(CDC* paintDC) {
    // At the end of the list there is no current entry, so no marker is drawn.
    if (m_nEntry < 0 || m_nEntry >= int(m_PlayList.size()))
        return;
    const CSew& entry = m_PlayList[size_t(m_nEntry)];
    // The first segment's colour decides for the whole entry; an empty entry counts as colour id 0
    // and gets no marker.
    const UINT colorId = entry.GetSize() > 0 ? entry.GetAt(0).GetColor() : 0;
    if (colorId == 0)
        return;
    std::unique_ptr<CDC> own;
    CDC* dc = paintDC;
    if (!dc) {
        own = m_pHost->GetClientDC();
        dc = own.get();
    }
    if (!dc)
        return;
    CPoint device = m_ptNeedle;
    m_pHost->LogicalToDevicePoint(device);
    // The marker is drawn in device pixels.
    const int saved = dc->SaveDC();
    // A context passed in carries the view's mapping, which would scale the marker with the zoom.
    // It is switched to plain pixels here, and RestoreDC brings the caller's mapping back.
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    CPen* oldPen = dc->SelectObject(&m_penNeedle);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    const BOOL cutwork = IsCutworkColor(colorId);
    const std::vector<CPoint> polygon = NeedleMarkerPolygon(device, cutwork);
    dc->Polygon(polygon.data(), int(polygon.size()));
    if (cutwork) {
        const int x = device.x, y = device.y;
        // Cross lines at the heights where the knife's outline changes: half width 2 at 14 pixels,
        // 4 at 22 and 40, matching NeedleMarkerPolygon.
        for (int dy : {14, 22, 40}) {
            const int half = dy == 14 ? 2 : 4;
            dc->MoveTo(x - half, y - dy);
            dc->LineTo(x + half, y - dy);
        }
        // Ids 96 to 99 show as needles 1 to 4; the last case can only be 99, as cutwork is already
        // established.
        const char* number = colorId == 96 ? "1" : colorId == 97 ? "2" : colorId == 98 ? "3" : "4";
        dc->TextOut(x + 8, y - 25, CString(number));
    }
    dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(oldBrush);
    dc->RestoreDC(saved);
}

// ---- auto-scroll

BOOL CStitchSimulatorDlg::ScrollToNeedle() {
    if (m_nLook == 2)
        return FALSE;
    const CRect client = m_pHost->GetClientRect();
    CRect inner = client;
    // A tenth of the window on each side forms the border zone: a client area of 1000 by 600
    // leaves x 100 to 900 and y 60 to 540 as the inner part. Nothing scrolls while the needle is
    // within it.
    inner.DeflateRect(CEMath::round(0.1 * client.Width()), CEMath::round(0.1 * client.Height()));
    CPoint needle;
    if (!GetPositionPoint(needle))
        return FALSE;
    m_pHost->LogicalToDevicePoint(needle);
    int dx = 0, dy = 0;
    if (needle.y < inner.top)
        dy = inner.top - needle.y + kSimulatorScrollMargin;
    else if (needle.y > inner.bottom)
        dy = inner.bottom - needle.y - kSimulatorScrollMargin;
    if (needle.x < inner.left)
        dx = inner.left - needle.x + kSimulatorScrollMargin;
    else if (needle.x > inner.right)
        dx = inner.right - needle.x - kSimulatorScrollMargin;
    if (dx == 0 && dy == 0)
        return FALSE;
    // The centre moves against the wanted shift. With an inner part from 100 to 900 and the needle
    // at x 950, dx is 900 - 950 - 50 = -100, so the new centre is 500 + 100 = 600. The needle then
    // appears at 850, 50 pixels inside the inner edge.
    CPoint centre(inner.CenterPoint().x - dx, inner.CenterPoint().y - dy);
    m_pHost->DeviceToLogicalPoint(centre);
    m_pHost->ScrollToCenter(centre);
    return TRUE;
}
