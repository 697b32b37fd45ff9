// Lines entering the network: traced contours and trees from the line tracing, and polylines
// clicked with the pen tool.
#include "tracer/engine/top/Othc.h"

#include "tracer/engine/image/Cdpnts.h"

#include "platform/gdi/dc/DC.h"

namespace {

// Turns traced image points into page coordinates, thins and smooths them, and measures their
// bounds. An empty trace, or one of which nothing is left, gives null and leaves the bounds unset.
// The points returned are still absolute; CreateLineFromTrace makes them relative to the frame.
std::unique_ptr<ItemPoints> Convert(COthc& model, CFRect& bounds, const std::vector<CPoint>& traced, bool closed) {
    const int n = int(traced.size());
    if (n < 1)
        return nullptr;
    const CPageGeometry& g = model.GetPage();
    const float sx = g.GetImageScaleX(), sy = g.GetImageScaleY();
    const int ox = g.GetImageOffsetX(), oy = g.GetImageOffsetY();
    std::vector<CPoint> pts(size_t(n) + 1);
    auto map = [&](const CPoint& p) {
        // The y axis is turned over, as the image and the page count in opposite directions. With
        // a scale of 10 and an offset of 100, the point (3, 5) becomes (130, 23850).
        return CPoint(int(float(float(p.x) * sx) + float(ox)), 24000 - int(float(float(p.y) * sy) + float(oy)));
    };
    // The first point stays and the others are reversed: A B C D becomes A D C B. Turning over the
    // y axis mirrors a contour's direction, and this reversal turns it back. Callers with open
    // runs must allow for it, as BuildTracedBranches does.
    pts[0] = map(traced[0]);
    for (int i = 1; i < n; ++i)
        pts[size_t(i)] = map(traced[size_t(n - i)]);
    CCdpnts reducer(g.GetReductionFactor());
    int count = closed ? CGeocore::ReduceClosedRun(pts.data(), reducer, n) : CGeocore::ReduceOpenRun(reducer, pts.data(), n);
    pts.resize(size_t(std::max(count, 0)));
    pts = CGeocore::SmoothCorners(pts);
    if (pts.empty())
        return nullptr;
    // The bounds start as an empty rectangle at the first point. The right and bottom edges lie
    // one past the largest coordinate: x values of 10, 20 and 5 give 5 to 21.
    bounds = MakeFrame(float(pts[0].x), float(pts[0].y), float(pts[0].x), float(pts[0].y));
    for (size_t i = 1; i < pts.size(); ++i) {
        const float x = float(pts[i].x), y = float(pts[i].y);
        if (x < bounds.left)
            bounds.left = x;
        else if (x + 1.0f > bounds.right)
            bounds.right = x + 1.0f;
        if (y < bounds.top)
            bounds.top = y;
        else if (y + 1.0f > bounds.bottom)
            bounds.bottom = y + 1.0f;
    }
    auto out = std::make_unique<ItemPoints>();
    out->reserve(pts.size());
    for (const CPoint& p : pts)
        out->emplace_back(float(p.x), float(p.y));
    return out;
}

} // namespace

std::unique_ptr<ItemPoints> COthc::ConvertTracedPoints(CFRect& bounds, const std::vector<CPoint>& traced) {
    return Convert(*this, bounds, traced, false);
}

std::unique_ptr<ItemPoints> COthc::ConvertTracedContour(CFRect& bounds, const std::vector<CPoint>& traced) {
    return Convert(*this, bounds, traced, true);
}

// Adds half the width and 1 more on each side, so a width of 4 moves every edge out by 3.
// DrawDesign skips items by their extent, so too small a margin would make thick lines vanish at
// the clip edge.
void COthc::WidenRect(const CFRect& src, CFRect& dst, float width) {
    const float w = width * 0.5f + 1.0f;
    dst = MakeFrame(src.left - w, src.top - w, src.right + w, src.bottom + w);
}

// Must run before the extent is computed, since LineDrawWidth takes the width from these sewing
// settings.
void COthc::SetNewLineDefaults(LineItem* line) {
    line->colour = NearestThread(m_program.GetNewLineColor());
    line->lineSew.kind = 1;
}

// Makes a line from at least two traced points and appends it to the current step; null means that
// nothing was added. For an open line only its own link to the neighbour is set. The neighbour's
// link back is left to the caller.
LineItem* COthc::CreateLineFromTrace(const std::vector<CPoint>& traced, LineItem* neighbour, BYTE kind, bool closed) {
    if (traced.size() < 2)
        return nullptr;
    LineItem* line = NewLineItem();
    if (!line)
        return nullptr;
    SetNewLineDefaults(line);
    CFRect bounds;
    line->points = ConvertTracedPoints(bounds, traced);
    if (!line->points) {
        FreeItem(line);
        return nullptr;
    }
    line->frame = bounds;
    WidenRect(bounds, line->extent, float(LineDrawWidth(line->lineSew, 1000)));
    // Stored points are relative to the frame's top left corner, so that corner is subtracted.
    // Offsets below 0.01 on both axes are not worth the pass.
    if (std::fabs(bounds.left) >= 0.01f || std::fabs(bounds.top) >= 0.01f)
        ShiftPoints(*line->points, bounds.left, bounds.top);
    if (closed) {
        // A loop is linked to itself at both ends. DrawLine recognises it by these links and
        // closes the figure.
        line->startPrev = line;
        line->startPrevKind = LINK_END_CLOSING;
        line->endNext = line;
        line->endNextKind = LINK_START_CLOSING;
    } else {
        line->startPrev = neighbour;
        line->startPrevKind = neighbour ? kind : 0;
    }
    CObjlst& step = Step();
    step.InsertEntry(line, nullptr, step.GetCount(), STATE_NONE, nullptr, 0, 0);
    return line;
}

// The first point is put in twice so that the loop meets itself. The contour A B C is passed on as
// A A B C, which the reversal in Convert turns into A C B A.
int COthc::AddTracedLoop(const std::vector<CPoint>& contour) {
    if (contour.empty())
        return 0;
    std::vector<CPoint> pts;
    pts.reserve(contour.size() + 1);
    pts.push_back(contour[0]);
    pts.insert(pts.end(), contour.begin(), contour.end());
    return CreateLineFromTrace(pts, nullptr, 0, true) ? 1 : 0;
}

// Makes a line for each branch at a node and descends into the nodes beyond. Returns the line made
// last, or null if there was none. At most four branches are read. If a line cannot be made, its
// whole subtree is left out and the next branch joins the last one that succeeded.
LineItem* COthc::BuildTracedBranches(const TraceNode& node, LineItem* parent) {
    LineItem* previous = nullptr; // the previous line made at this node
    LineItem* last = nullptr;
    for (int b = 0; b < node.nChildren && b < 4; ++b) {
        const TraceNode::Child& child = node.children[b];
        if (!child.branch || child.branch->empty())
            continue;
        std::vector<CPoint> pts;
        pts.reserve(child.branch->size() + 1);
        pts.emplace_back(node.x, node.y);
        // The branch is added backwards because Convert reverses everything after the first point.
        // With node N and branch A B C the list is N C B A, and the line comes out as N A B C,
        // leading away from the node.
        for (auto it = child.branch->rbegin(); it != child.branch->rend(); ++it)
            pts.push_back(*it);
        // The first line made at a node joins the end of the line that arrived, whatever its
        // branch index; the further ones chain at their starts.
        LineItem* line = previous ? CreateLineFromTrace(pts, previous, LINK_START, false)
                                  : CreateLineFromTrace(pts, parent, LINK_END, false);
        if (!line)
            continue;
        // CreateLineFromTrace has set the new line's backward link; this adds the matching forward
        // one. With parent P and branches A, B and C, the end of P leads to the start of A, that
        // start to the start of B, and that one to the start of C.
        if (previous) {
            previous->startNext = line;
            previous->startNextKind = LINK_START;
        } else if (parent) {
            parent->endNext = line;
            parent->endNextKind = LINK_START;
        }
        last = line;
        if (child.node) {
            LineItem* deeper = BuildTracedBranches(*child.node, line);
            if (deeper)
                last = deeper;
        }
        previous = line;
    }
    return last;
}

// Builds the lines of a traced tree, sets the sewing start on the last one, closes small gaps and
// joins lines that simply continue one another. Returns 1 even if the tree yielded no line.
int COthc::AddTracedTree(const TraceNode& root) {
    LineItem* last = BuildTracedBranches(root, nullptr);
    if (!last)
        return 1;
    BYTE side = 0;
    LineItem* head = FindTreeHead(last, side);
    // The sewing start at the lowest point on the page, the first of equal ones.
    if (last->points && !last->points->empty()) {
        const std::vector<CPoint> pts = NewWorldPoints(last->points.get(), last->frame, last->scaleX, last->scaleY);
        const int n = int(last->points->size());
        int best = 0;
        for (int i = 1; i < n && i < int(pts.size()); ++i)
            if (pts[size_t(i)].y > pts[size_t(best)].y)
                best = i;
        // A start is a segment and a fraction along it, and no segment begins at the last point.
        // With 5 points, a best index of 4 becomes segment 3 at fraction 1.0, while 2 becomes
        // segment 2 at 0.0.
        if (best == n - 1 && n >= 2) {
            last->startSegment = n - 2;
            last->startFraction = 1.0f;
        } else {
            last->startSegment = best;
            last->startFraction = 0.0f;
        }
    }
    const CPageGeometry& g = GetPage();
    // The tolerance is 8 image pixels in page units, plus 1: a scale of 10.5 gives 84, then 85.
    CloseTreeGaps(head, float(int(g.GetImageScaleX() * 8.0f) + 1), float(int(g.GetImageScaleY() * 8.0f) + 1));
    MergeThroughJunctions(head, side);
    return 1;
}

// Removes a line that another has absorbed. The entry must be looked up while the line still
// exists, because the search goes by its pointer. A line without an entry is simply freed.
void COthc::DeleteMergedLine(LineItem* line) {
    CObjlst& step = Step();
    const int i = step.IndexOfItem(line);
    if (i >= 0) {
        // The entry's snapshot (an imported line's) goes with it.
        TraceItem* snapshot = step.Entry(i).snapshot;
        step.Entry(i).snapshot = nullptr;
        step.RemoveEntry(i);
        FreeItem(snapshot);
    }
    FreeItem(line);
}

// Joins lines where a junction connects just two of them, first around the head and then along the
// rest of the tree. A loop linked to itself has nothing to join. The guards bound the loops in
// case the links run in a circle.
void COthc::MergeThroughJunctions(LineItem* head, BYTE side) {
    if (!head)
        return;
    if (((side & 1) == 0 && head->startNext == head) || ((side & 1) == 1 && head->endNext == head))
        return;
    const int slot = GetCurrentSlot();
    for (int guard = 0; head->startNext && IsClosingLink(head->startNextKind) && guard < 100000; ++guard) {
        LineItem* survivor = MergeAtJunction(slot, 0, head);
        if (!survivor)
            break;
        // The merge may have used up the old head, so the walk goes on from the survivor.
        head = survivor;
    }
    // Merges only when the chain at this end counts exactly one; with more, it is a real branching
    // and must stay. The given line survives and the absorbed one is deleted, so callers can go on
    // using their pointer.
    auto mergeAt = [this](LineItem* line, int end) {
        BYTE e = BYTE(end);
        int count = 0;
        JunctionChain(line, e, count);
        if (count != 1)
            return false;
        LineItem* absorbed = MergeWithNeighbour(end, line);
        if (!absorbed)
            return false;
        DeleteMergedLine(absorbed);
        return true;
    };
    const int e = (side & 1) ? 1 : 0;
    // After a merge the line reaches to the next junction, which may again allow one, so this
    // repeats until a merge is refused.
    for (int guard = 0; guard < 100000 && mergeAt(head, e); ++guard) {
    }
    BYTE end = side;
    for (LineItem* line = NextInTree(head, side, end, head); line; line = NextInTree(line, side, end, head)) {
        // Ends 0 and 2 lead to end 1, and 1 and 3 to end 0, so the merge is tried at the far side
        // of the line.
        const int opposite = (end == 0 || end == 2) ? 1 : 0;
        for (int guard = 0; guard < 100000 && mergeAt(line, opposite); ++guard) {
        }
    }
}

// ---- The pen tool ----

int COthc::AddPenPoint(int x, int y, bool first) {
    // A first point throws away any unfinished line and starts a new buffer. Coordinates are kept
    // in view pixels, two floats per point, until FinishPenLine converts them.
    if (first) {
        m_penPoints.clear();
        m_nPenCapacity = kPenBlock;
        m_penPoints.reserve(size_t(2 * m_nPenCapacity));
        m_bPenBuffer = true;
        m_bRubberShown = 0;
    } else {
        if (!m_bPenBuffer || GetPenCount() > kPenMaxPoints - 1)
            return 0;
        if (GetPenCount() >= m_nPenCapacity) {
            m_nPenCapacity += kPenBlock;
            m_penPoints.reserve(size_t(2 * m_nPenCapacity));
        }
        // A click on the same pixel as the last point succeeds but stores nothing, so a double
        // click adds no segment of zero length.
        const CFPoint last = GetPenPoint(GetPenCount() - 1);
        if (Round(last.x) == x && Round(last.y) == y)
            return 1;
    }
    m_ptRubber[0] = POINT{x, y};
    m_penPoints.push_back(float(x));
    m_penPoints.push_back(float(y));
    // The flag is cleared without inverting again, so a rubber line on the screen stays there. If
    // it ended at the click, it now serves as the new segment.
    m_bRubberShown = 0;
    return 1;
}

// Inverts the pixels between the two rubber points; a second call with the same points restores
// them. Callers must therefore keep m_bRubberShown in step with each call.
void COthc::DrawRubber(CDC* dc) {
    if (!dc)
        return;
    const int old = dc->SetROP2(R2_NOT);
    dc->MoveTo(m_ptRubber[0].x, m_ptRubber[0].y);
    dc->LineTo(m_ptRubber[1].x, m_ptRubber[1].y);
    dc->SetROP2(old);
}

void COthc::MoveRubber(CDC* dc, int x, int y) {
    if (!m_bPenBuffer)
        return;
    if (m_bRubberShown && m_ptRubber[1].x == x && m_ptRubber[1].y == y)
        return;
    // The old line must be erased before m_ptRubber[1] changes, because it can only be removed
    // with the points it was drawn with.
    if (m_bRubberShown)
        DrawRubber(dc);
    m_ptRubber[1] = POINT{x, y};
    DrawRubber(dc);
    m_bRubberShown = 1;
}

// Takes back the last point and returns how many remain. With three points it returns 2 and the
// rubber line starts from the second. Taking back the only point ends the pen line and returns 0.
int COthc::RemovePenPoint(CDC* dc, POINT* newLast, int mouseX, int mouseY) {
    if (!m_bPenBuffer)
        return 0;
    if (m_bRubberShown) {
        DrawRubber(dc);
        m_bRubberShown = 0;
    }
    if (GetPenCount() <= 1) {
        m_penPoints.clear();
        m_nPenCapacity = 0;
        m_bPenBuffer = false;
        return 0;
    }
    const int n = GetPenCount();
    // Both points are read before the buffer shrinks: inverting the segment between them erases
    // it, and a becomes the new anchor.
    const CFPoint a = GetPenPoint(n - 2), b = GetPenPoint(n - 1);
    if (dc) {
        const int old = dc->SetROP2(R2_NOT);
        dc->MoveTo(Round(a.x), Round(a.y));
        dc->LineTo(Round(b.x), Round(b.y));
        dc->SetROP2(old);
    }
    m_penPoints.resize(m_penPoints.size() - 2);
    if (newLast)
        *newLast = POINT{Round(a.x), Round(a.y)};
    m_ptRubber[0] = POINT{Round(a.x), Round(a.y)};
    m_ptRubber[1] = POINT{mouseX, mouseY};
    DrawRubber(dc);
    m_bRubberShown = 1;
    return GetPenCount();
}

// Turns the clicked points into a line in a step of its own. Fewer than two points, or a refused
// zoom, discards the buffer and returns 0.
int COthc::FinishPenLine(const TraceViewInfo& view) {
    const int z = view.zoom;
    if (!m_bPenBuffer || GetPenCount() < 2 || ZoomRefused(z)) {
        m_penPoints.clear();
        m_nPenCapacity = 0;
        m_bPenBuffer = false;
        return 0;
    }
    LineItem* line = NewLineItem();
    if (!line) {
        ReportOutOfMemory();
        return 0;
    }
    SetNewLineDefaults(line);
    auto pts = std::make_unique<ItemPoints>();
    for (int i = 0; i < GetPenCount(); ++i) {
        const CFPoint p = GetPenPoint(i);
        // At zoom 500, pixel 250 becomes 500 model units. The frame, extent and relative points
        // are then set up as for a traced line.
        pts->emplace_back(p.x * 1000.0f / float(z), p.y * 1000.0f / float(z));
    }
    CFRect frame = MakeFrame((*pts)[0].x, (*pts)[0].y, (*pts)[0].x, (*pts)[0].y);
    BoundsOfPoints(frame, *pts);
    line->frame = frame;
    WidenRect(frame, line->extent, float(LineDrawWidth(line->lineSew, 1000)));
    if (std::fabs(frame.left) >= 0.01f || std::fabs(frame.top) >= 0.01f)
        ShiftPoints(*pts, frame.left, frame.top);
    line->points = std::move(pts);
    int previous = 0;
    NewStep(previous);
    EditRecord* record = NewEditRecord(EDIT_CREATED);
    TraceItem* snapshot = nullptr;
    SnapshotItem(line, snapshot, MASK_FRAME);
    // The list is fetched only after NewStep, since that call may change which one Step() returns.
    CObjlst& step = Step();
    step.InsertEntry(line, record, step.GetCount(), STATE_NONE, snapshot, EDIT_CREATED, ENTRY_FORWARD_VALID);
    m_penPoints.clear();
    m_nPenCapacity = 0;
    m_bPenBuffer = false;
    m_bRubberShown = 0;
    return 1;
}
