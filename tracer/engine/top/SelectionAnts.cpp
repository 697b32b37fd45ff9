// The outlines of the selection for the marching outline, in the view's logical pixels.
#include "tracer/engine/top/Othc.h"

namespace {

// An outline needs two points when open and three when closed.
void AddOutline(std::vector<CMAntPointArray>& out, const TraceItem* item, int zoom, bool open) {
    if (!item || !item->points)
        return;
    int n = 0;
    std::vector<CPoint> pts =
        CGeocore::NewUserPointsKeepAll(item->points.get(), item->frame, item->scaleX, item->scaleY, zoom, n);
    // The count comes back through n; clamping it at zero keeps a negative value from turning into
    // a huge size.
    pts.resize(size_t(std::max(n, 0)));
    if (int(pts.size()) < (open ? 2 : 3))
        return;
    out.push_back(CMAntPointArray{std::move(pts), open ? 1 : 0});
}

} // namespace

// Mode 0 outlines m_pCurObj, other modes outline the given list. SetOutlines runs in either case,
// so a zoom below 1 passes on an empty list.
void COthc::BuildSelectionAnts(CDC* dc, int zoom, const std::vector<TraceItem*>& selection, int selectionMode,
                               bool singleLine) {
    std::vector<CMAntPointArray> outlines;
    if (zoom >= 1) {
        std::vector<TraceItem*> objects;
        if (selectionMode != 0)
            objects = selection;
        else if (m_pCurObj)
            objects.push_back(m_pCurObj);
        for (TraceItem* object : objects) {
            if (const AreaItem* area = AsArea(object)) {
                AddOutline(outlines, area, zoom, false);
                // Only the direct children with regionKind 0 are added as holes; deeper levels are
                // not visited.
                for (const TraceItem* h = area->child; h; h = h->next)
                    if (const AreaItem* hole = AsArea(h); hole && hole->regionSew.regionKind == 0)
                        AddOutline(outlines, hole, zoom, false);
            } else if (LineItem* line = AsLine(object)) {
                if (singleLine || selectionMode == 2) {
                    AddOutline(outlines, line, zoom, true);
                    continue;
                }
                // Unless a single line is wanted, the outline covers the whole colour run. The
                // walk starts at the head of the run, not at the selected line, so that parts on
                // both sides of it are included.
                BYTE headEnd = 0;
                LineItem* head = FindColourRunHead(line, false, headEnd);
                BYTE end = headEnd;
                int guard = 0;
                // An open run ends with null and a closed one on coming back to the head; the
                // guard bounds a chain that does neither.
                for (LineItem* cur = head; cur && guard < 1000000; ++guard) {
                    AddOutline(outlines, cur, zoom, true);
                    cur = NextInColourRun(cur, end, head, headEnd, false);
                    if (cur == head)
                        break;
                }
            }
        }
    }
    m_ants.SetOutlines(dc, outlines);
}

void COthc::BuildSelectionAnts(CDC* dc, int zoom) {
    BuildSelectionAnts(dc, zoom, m_selectionList, m_nSelectionMode, false);
}

// The list is cleared before it is copied, so objects must not be m_selectionList itself. With
// mode 0 it stays empty, because the outlines then come from m_pCurObj.
void COthc::SetSelectionList(const std::vector<TraceItem*>& objects, int mode) {
    m_nSelectionMode = mode;
    m_selectionList.clear();
    if (mode != 0)
        m_selectionList = objects;
}
