// The design's stitches in sewing order: where the thread is cut between stitch segments, where
// fasten stitches go on each part, and the assembly of the parts into one stitch list.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/internal/SewnNeighbours.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/sewing/DesignRegeneration.h"
#include "editor/model/services/FrameIds.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/expander/FastenStitch.h"

namespace {

long long SquaredStitchDistance(const CPoint& a, const CPoint& b) {
    const long long dx = static_cast<long long>(a.x) - b.x, dy = static_cast<long long>(a.y) - b.y;
    return dx * dx + dy * dy;
}

// The cut flag of one segment of a stitch list, written only when it changes, so that a list
// whose decisions stand is not copied.
void SetSegmentCut(CSew& sew, int index, int cut) {
    if (index < 0 || index >= sew.GetSize())
        return;
    CSewSeg seg = sew.GetAt(index);
    if (seg.GetCut() == cut)
        return;
    seg.SetCut(cut);
    sew.SetAt(index, seg);
}

// A regeneration of this many objects or more shows its progress.
constexpr int kShownRegeneration = 16;
// The frame's progress kind with the plain label.
constexpr int kRegenerationProgress = 0;

} // namespace

BOOL CHoopdeskDoc::RegenerateInvalidObjects(const CSewOrderList& list, BOOL cancellable) {
    IDesignApplication* application = m_DesignServices.pApplication;
    CGenerationPool* pool = application ? application->GetGenerationPool() : nullptr;
    if (!pool)
        return TRUE;
    std::vector<CEmbPath*> paths;
    const CEmbObj* last = nullptr;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CEmbObj* object = list.GetNext(pos).m_pObject;
        if (object == last)
            continue;
        last = object;
        if (auto* path = dynamic_cast<CEmbPath*>(object); path && CDesignRegeneration::TakesApart(*path))
            paths.push_back(path);
    }
    if (paths.size() < 2)
        return TRUE;
    bool shown = false;
    const CDesignRegeneration::End end = CDesignRegeneration::Regenerate(paths, pool, [&](int done, int total) {
        if (total < kShownRegeneration)
            return true;
        if (!shown) {
            application->SetProgressSource(kRegenerationProgress);
            application->SendProgressMessage(FrameIds::MsgProgressBegin, cancellable ? 1 : 0, 0);
            application->SendProgressMessage(FrameIds::MsgProgressRange, 0, DWORD(total));
            shown = true;
        }
        return application->SendProgressMessage(FrameIds::MsgProgressStep, DWORD(done), 0) !=
                   FrameIds::ProgressStopAsked ||
               !cancellable;
    });
    if (shown)
        application->SendProgressMessage(FrameIds::MsgProgressEnd, 0, 0);
    return end == CDesignRegeneration::End::Finished;
}

void CHoopdeskDoc::ObjectsToStitches(const CSewOrderList& list, CSew* out, int* allIncluded,
                                     BOOL decideTrims) {
    *allIncluded = 1;
    ConvertObjectsToStitches(list, out, allIncluded, decideTrims);
}

void CHoopdeskDoc::ConvertObjectsToStitches(const CSewOrderList& list, CSew* out, int* allIncluded,
                                            BOOL decideTrims) {
    // The objects to be made are made together on every core first; the walk below then finds
    // their stitches ready, in the same order and the same as it would have made them.
    RegenerateInvalidObjects(list);
    if (decideTrims) {
        // The decisions are written into the objects' own stitch lists, where they stay. The
        // previous segment is found again through its element when the next part is reached:
        // fetching a part's stitches may make an object renew the list of another of its parts.
        const long long threshold = (long long)m_nMinimumThreadCutLength * m_nMinimumThreadCutLength;
        bool first = true;
        CSewOrderElement previous;
        int previousIndex = -1;
        CPoint lastPoint;
        UINT previousColor = 0;
        int previousCut = 0;
        int cut = 0;
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = list.GetNext(pos);
            CSew* sew = element.GetSew();
            if (!sew || sew->GetSize() == 0)
                continue;
            const UINT color = element.m_pObject->GetPartColor(element.m_nPart);
            const int active =
                element.m_nPart == 1 && element.m_pObject->IsCutLine() ? 0 : element.m_bThreadCut;
            for (int j = 0; j < sew->GetSize(); ++j) {
                const CSewSeg seg = sew->GetAt(j);
                const CPoints& points = seg.GetRep()->m_Points;
                // A segment without needle points sews nothing and takes no decision.
                if (seg.GetType() == SewSegFeed || points.GetSize() == 0)
                    continue;
                cut = 0;
                CPoint start;
                points.GetAt(0, &start);
                if (!first) {
                    if (j > 0)
                        cut = active && SquaredStitchDistance(lastPoint, start) > threshold ? 1 : 0;
                    else if (color != previousColor)
                        cut = 1;
                    else
                        cut = previousCut && SquaredStitchDistance(lastPoint, start) > threshold ? 1 : 0;
                    if (previous == element) {
                        SetSegmentCut(*sew, previousIndex, cut);
                    } else if (CSew* before = previous.GetSew()) {
                        SetSegmentCut(*before, previousIndex, cut);
                    }
                } else {
                    first = false;
                }
                previous = element;
                previousIndex = j;
                points.GetAt(points.GetSize() - 1, &lastPoint);
            }
            previousColor = color;
            previousCut = active;
        }
        if (!first)
            if (CSew* before = previous.GetSew())
                SetSegmentCut(*before, previousIndex, cut);
    }

    CStitchSewnNeighbours neighbours(m_SewOrderList);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = list.GetNext(pos);
        if (!element.IsPresent())
            continue;
        const CSew* sew = element.GetSew();
        if (!sew || sew->GetStitchCount() == 0)
            continue;
        CEmbObj* object = element.m_pObject;
        if (auto* one = dynamic_cast<CEmbOne*>(object)) {
            out->Append(*sew);
            if (one->GetScalable() == 0)
                *allIncluded = 0;
            continue;
        }
        int joinsPrevious = 0, joinsNext = 0;
        const STOP_PATTERN pattern = neighbours.StopPattern(element, &joinsPrevious, &joinsNext);
        const CPoint start = object->GetStartPoint(element.m_nPart);
        const CPoint end = object->GetEndPoint(element.m_nPart);
        CSew startLocks, endLocks;
        int joined = 0;
        CalcFastenStitch(*sew, pattern, start, end, joinsPrevious, joinsNext, startLocks, endLocks, &joined);
        if (joined)
            if (CSewOrderElement* before = neighbours.Previous(element))
                if (CSew* beforeSew = before->GetSew())
                    SetSegmentCut(*beforeSew, beforeSew->GetSize() - 1, 0);
        out->AppendWithDecision(startLocks, 0);
        out->AppendWithDecision(*sew, 0);
        out->AppendWithDecision(endLocks, 0);
    }
    out->SortCutworkSewSeg();
    // A paint that came while these stitches were being made drew without them.
    RedrawIfStitchesMade();
}

STOP_PATTERN CHoopdeskDoc::GetStopPattern(const CSewOrderElement& element, int* joinsPrevious,
                                          int* joinsNext) {
    CStitchSewnNeighbours neighbours(m_SewOrderList);
    return neighbours.StopPattern(element, joinsPrevious, joinsNext);
}

CSewOrderElement* CHoopdeskDoc::FindPreviousSewnElement(const CSewOrderElement& element) {
    CStitchSewnNeighbours neighbours(m_SewOrderList);
    return neighbours.Previous(element);
}

CSewOrderElement* CHoopdeskDoc::FindNextSewnElement(const CSewOrderElement& element) {
    CStitchSewnNeighbours neighbours(m_SewOrderList);
    return neighbours.Next(element);
}
