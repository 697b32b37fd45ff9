// The view's marching ants: the frames of the parts picked in the sewing-order window (timer 1),
// the outline of the stamp tools' target (timer 2), and the deferred full redraw (timer 3).
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/model/Sew.h"

#include "platform/gdi/dc/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr COLORREF kHighlightAntRed = RGB(255, 0, 0);
constexpr COLORREF kHighlightAntWhite = RGB(255, 255, 255);
// The frames are inflated by this many pixels when invalidated, for the ants on their edges.
constexpr int kHighlightFrameMargin = 5;

// Needs at least one point, since points[0] seeds the rectangle. Right and bottom are the largest
// coordinates themselves, not one past them: (2,7) and (9,3) give left 2, top 3, right 9, bottom
// 7.
CRect HighlightBounds(const CPoint* points, size_t count) {
    CRect r(points[0], points[0]);
    for (size_t i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.right = std::max(r.right, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    return r;
}

} // namespace

// Colours come in runs of dash pixels: with dash 5, phase 0 and no reverse, indexes 0 to 4 are
// red, 5 to 9 white, 10 to 14 red. A growing phase moves the runs towards lower indexes, or
// towards higher ones with reverse. The dash must not be zero; StepHighlightAnimation returns
// before it gets here with one.
BOOL CHoopdeskView::IsAntRed(int index, int phase, int dash, BOOL reverse) {
    // The index moved on (or back) by the phase in 32-bit arithmetic that wraps around.
    const std::uint32_t u = reverse ? std::uint32_t(index) + 0x7FFFFFFFu - std::uint32_t(phase)
                                    : std::uint32_t(index) + std::uint32_t(phase);
    const std::int32_t n = std::int32_t(u);
    // The wrapped number may be negative, where an odd quotient leaves -1. Comparing with 0 rather
    // than 1 handles both signs.
    return (n / dash) % 2 == 0;
}

void CHoopdeskView::OnTimer(UINT_PTR id) {
    if (id == 3) {
        m_bRedraw = TRUE;
        InvalidateViewRect(FALSE, nullptr);
        // Timer 3 works as a one-shot: it is stopped on its first tick, or the full redraw would
        // repeat at every interval.
        KillTimer(3);
    } else if (m_nAnimSkip > 0) {
        // A skipped tick leaves the phase alone, so the ants pause instead of jumping. Timers 1
        // and 2 draw on the same counter; timer 3 does not touch it.
        --m_nAnimSkip;
    } else {
        StepHighlightAnimation(5, TRUE, int(id));
    }
    CScrollView::OnTimer(id);
}

// Every outline pixel is repainted in one of the two colours at each step, so nothing has to be
// erased between steps. The phase advances even when no drawing follows.
void CHoopdeskView::StepHighlightAnimation(int dash, BOOL reverse, int timerId) {
    // The phase runs on for as long as the view lives: it wraps around instead of overflowing.
    m_nAnimPhase = int(std::uint32_t(m_nAnimPhase) + 1u);
    if (dash <= 0)
        return;
    std::unique_ptr<CDC> dc = GetClientDC();
    if (!dc)
        return;
    auto drawAnts = [&](const std::vector<CPoint>& pixels) {
        for (size_t i = 0; i < pixels.size(); ++i)
            dc->SetPixel(pixels[i].x, pixels[i].y,
                         IsAntRed(int(i), m_nAnimPhase, dash, reverse) ? kHighlightAntRed
                                                                                          : kHighlightAntWhite);
    };
    // m_OutlineList holds two kinds of points: corners in design units from
    // ResetOutlineToSelection, read here for timer 2, and finished device pixels from
    // DrawPartHighlight, read below for other timers. Whoever fills the list must match the timer
    // that will read it.
    if (timerId == 2) {
        // The stamp target's outline is kept in design units: it follows scrolling and zoom.
        for (const std::vector<CPoint>& outline : m_OutlineList) {
            // The conversion works on a copy. Converting the stored corners in place would
            // transform them again at the next tick.
            std::vector<CPoint> device(outline);
            for (CPoint& p : device)
                LogicalToDevicePoint(p);
            std::vector<CPoint> pixels;
            RasterizePolyline(pixels, device.data(), int(device.size()));
            drawAnts(pixels);
        }
        return;
    }
    // These pixels were fixed when DrawPartHighlight ran, so they do not follow a scroll or zoom
    // until it runs again.
    for (const std::vector<CPoint>& pixels : m_OutlineList)
        drawAnts(pixels);
}

// The result is in design units; callers pass it through LogicalToDeviceRect before using it on
// screen.
CRect CHoopdeskView::GetHighlightFrameRect(CObject* item) const {
    CRect rect;
    if (auto* sew = dynamic_cast<CSew*>(item)) {
        sew->GetMinRect(&rect, 1);
        CHoopdeskDoc* doc = GetHoopdeskDoc();
        if (m_nDisplayMode == 1 || !doc)
            return rect;
        // Outside the stitch display the object's shape shows, and the frame takes it in.
        const int segments = sew->GetSize();
        // The element is recognised by equal size and equal bounds, not by pointer, so of two
        // elements alike in both the first in sewing order is taken. The search ends at that match
        // even when its object is a CEmbOne or CEmbText, whose shape is not added.
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = doc->m_SewOrderList.GetNext(pos);
            const CSew* own = element.IsPresent() ? element.GetSew() : nullptr;
            if (!own || own->GetSize() != segments)
                continue;
            CRect ownRect;
            own->GetMinRect(&ownRect, 1);
            if (ownRect != rect)
                continue;
            CEmbObj* object = element.m_pObject;
            if (!dynamic_cast<CEmbOne*>(object) && !dynamic_cast<CEmbText*>(object))
                rect.UnionRect(rect, *object->GetShapeRect());
            break;
        }
        return rect;
    }
    if (auto* object = dynamic_cast<CEmbObj*>(item))
        return *object->GetBoundRect();
    if (auto* letter = dynamic_cast<CLetter*>(item)) {
        CFPoint c[4];
        // The four corners need not form an upright box, so the frame is the upright rectangle
        // around all of them, each rounded to the nearest unit: 10.6 becomes 11.
        letter->GetBoxCorners(FALSE, TRUE, &c[0], &c[1], &c[2], &c[3]);
        CPoint corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = CPoint(int(std::lround(c[i].x)), int(std::lround(c[i].y)));
        return HighlightBounds(corners, 4);
    }
    return rect;
}

// Nothing is painted here: the frames are turned into pixel lists, and the next timer step that is
// not skipped draws them. The list order follows m_HighlightList, less the frames that do not meet
// the client area.
void CHoopdeskView::DrawPartHighlight() {
    m_nAnimPhase = 0;
    m_OutlineList.clear();
    CRect client;
    GetClientRect(&client);
    for (POSITION pos = m_HighlightList.GetHeadPosition(); pos;) {
        CRect frame = GetHighlightFrameRect(m_HighlightList.GetNext(pos));
        LogicalToDeviceRect(frame);
        CRect meets;
        if (!meets.IntersectRect(frame, client))
            continue;
        // The first corner is repeated because RasterizePolyline does not close a figure itself. A
        // frame 10 wide and 5 high gives 10 + 5 + 10 + 5 pixels plus the final point, 31 in all,
        // with the starting corner in twice.
        const CPoint corners[5] = {{frame.left, frame.top},
                                   {frame.right, frame.top},
                                   {frame.right, frame.bottom},
                                   {frame.left, frame.bottom},
                                   {frame.left, frame.top}};
        std::vector<CPoint> pixels;
        RasterizePolyline(pixels, corners, 5);
        m_OutlineList.push_back(std::move(pixels));
    }
}

// Each tick sets every pixel singly, so longer outlines get a slower timer. The bounds are
// exclusive: 9999 pixels give 100 ms, 10000 give 200 ms, 60000 give 1000 ms, and from 100000 on it
// is 2000 ms.
int CHoopdeskView::GetHighlightInterval() const {
    size_t total = 0;
    for (const std::vector<CPoint>& pixels : m_OutlineList)
        total += pixels.size();
    static constexpr struct {
        size_t below;
        int interval;
    } steps[] = {{10000, 100}, {20000, 200}, {30000, 300}, {40000, 400}, {50000, 500}, {100000, 1000}};
    for (const auto& step : steps)
        if (total < step.below)
            return step.interval;
    return 2000;
}

void CHoopdeskView::InvalidateHighlightFrame(CObject* item) {
    CRect frame = GetHighlightFrameRect(item);
    LogicalToDeviceRect(frame);
    // Inflating after the conversion keeps the margin at five screen pixels whatever the zoom.
    frame.InflateRect(kHighlightFrameMargin, kHighlightFrameMargin);
    m_bRedraw = TRUE;
    InvalidateRect(&frame, FALSE);
}

// The old frames are invalidated before the list is emptied, as their rectangles are worked out
// from its items; those objects must therefore still exist. The argument must be a list other than
// m_HighlightList, which is cleared before the copying starts.
void CHoopdeskView::StartPartHighlight(const CObList& items) {
    if (m_bHighlightTimer)
        KillTimer(1);
    for (POSITION pos = m_HighlightList.GetHeadPosition(); pos;)
        InvalidateHighlightFrame(m_HighlightList.GetNext(pos));
    m_HighlightList.RemoveAll();
    for (POSITION pos = items.GetHeadPosition(); pos;)
        m_HighlightList.AddTail(items.GetNext(pos));
    // In stamp mode the new parts are remembered, but m_OutlineList stays as it is and timer 1 is
    // not started again.
    if (Frame().GetFrameMode() == IViewFrame::ModeStamp)
        return;
    DrawPartHighlight();
    if (m_bHighlightTimer)
        SetTimer(1, UINT(GetHighlightInterval()));
}

void CHoopdeskView::InvalidateHighlightedParts(const CObList& items) {
    for (POSITION pos = items.GetHeadPosition(); pos;)
        InvalidateHighlightFrame(items.GetNext(pos));
    RefreshSewingOrderWindow();
}

void CHoopdeskView::ResetOutlineToSelection() {
    m_nAnimPhase = 0;
    m_OutlineList.clear();
    if (auto* first = m_SelectList.IsEmpty() ? nullptr : dynamic_cast<CEmbObj*>(m_SelectList.GetHead())) {
        const CRect r = *first->GetShapeRect();
        // Five corners in design units, closed by repeating the first, are what the timer 2 branch
        // of StepHighlightAnimation expects. With nothing selected, or a head that is no CEmbObj,
        // the list stays empty and no ants are drawn.
        m_OutlineList.push_back({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                                 {r.left, r.top}});
    }
    m_nAnimSkip = 0;
}

void CHoopdeskView::SkipNextHighlightTick() {
    // Set, not added to: several calls before a tick still skip just one.
    m_nAnimSkip = 1;
}

void CHoopdeskView::RefreshSewingOrderWindow() {
    if (Frame().HasSewingOrderWindow() && Frame().GetSewingOrderSelectedPartMask(TRUE) != 0)
        Frame().RedrawSewingOrderFrames();
}

CRect CHoopdeskView::GetSelectedPartsRect() const {
    CRect rect;
    if (Frame().HasSewingOrderWindow() && Frame().GetSewingOrderSelectedPartMask(TRUE) != 0 &&
        Frame().GetSewingOrderSelectedPartsRect(rect))
        return rect;
    return GetSelectionFrameRect();
}

// Each segment omits its own end point, so an inner corner appears once, as the start of the next
// segment. The last point is added separately, which also makes a single point yield one pixel.
void CHoopdeskView::RasterizePolyline(std::vector<CPoint>& pixels, const CPoint* points, int count) {
    if (count <= 0)
        return;
    for (int i = 0; i + 1 < count; ++i)
        RasterizeSegment(pixels, points[i], points[i + 1]);
    pixels.push_back(points[count - 1]);
    pixels.shrink_to_fit();
}

// Steps one pixel at a time along the longer axis and moves sideways when the error falls below
// zero. From (0,0) to (5,2) the error starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1),
// (4,2); the end is left to the caller. Equal points add nothing.
void CHoopdeskView::RasterizeSegment(std::vector<CPoint>& pixels, CPoint from, CPoint to) {
    // The differences are taken in 64 bits because two int coordinates can lie further apart than
    // an int can hold.
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    const int sx = to.x < from.x ? -1 : 1, sy = to.y < from.y ? -1 : 1;
    const bool xMajor = dx >= dy;
    const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    pixels.reserve(pixels.size() + size_t(major));
    CPoint p = from;
    long long error = major / 2;
    for (long long k = 0; k < major; ++k) {
        pixels.push_back(p);
        error -= minor;
        if (error < 0) {
            error += major;
            (xMajor ? p.y : p.x) += xMajor ? sy : sx;
        }
        (xMajor ? p.x : p.y) += xMajor ? sx : sy;
    }
}
