// The expansion of a whole sewing figure: one expander segment per figure segment, the joins
// between neighbours, the shared preparation, and the walk that lays every segment's needle
// points and cuts them into stitch and feed segments with fasten stitches at every border.
#include "stitch/expander/Expander2.h"

#include "stitch/expander/internal/EXP2Blocks.h"
#include "stitch/expander/internal/EXP2Feeds.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/EXP2Runs.h"
#include "stitch/expander/internal/EXP2SegArena.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/internal/PointMath.h"
#include "stitch/patterns/internal/TransStamp.h"

#include "platform/core/base/Exceptions.h"

#include <cmath>
#include <new>

namespace {

// Two sewn segments this close are joined by one stitch; farther apart a feed goes between them.
constexpr double sewnGap = 3.0;

bool IsFeed(const CEXP2Seg& seg) {
    return seg.GetType() == SewFigFeed;
}

} // namespace

ExpandStatus CExpander2::Expand(CSewFig& fig, CSew* result) {
    m_LastStatus = ExpandStatus::Complete;
    m_nStopSegment = -1;
    result->RemoveAll();
    m_pPointBuffer->RemoveAll();
    m_Segs.clear();
    m_pSegArena->Reset();
    try {
        ExpandSegments(fig, result);
    } catch (const CMemoryException&) {
        m_LastStatus = ExpandStatus::OutOfMemory;
    } catch (const std::bad_alloc&) {
        m_LastStatus = ExpandStatus::OutOfMemory;
    } catch (const CException&) {
        m_LastStatus = ExpandStatus::Failed;
    }
    m_Segs.clear();
    m_pSegArena->Reset();
    return m_LastStatus;
}

void CExpander2::SegDelete::operator()(CEXP2Seg* seg) const noexcept {
    seg->~CEXP2Seg();
}

template <class Seg> CExpander2::SegPtr CExpander2::MakeSeg(const CSewFigSeg& seg) {
    static_assert(alignof(Seg) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* room = m_pSegArena->Allocate(sizeof(Seg), alignof(Seg));
    return SegPtr(new (room) Seg(this, seg));
}

CExpander2::SegPtr CExpander2::Create(const CSewFigSeg& seg) {
    // A feed's or run's points are its side-1 anchors: counted without filling the segment's list.
    const bool plain = seg.GetType() == SewFigFeed || seg.GetType() == SewFigRun;
    const int points = plain ? seg.GetSide1Size() : seg.GetPoints().GetSize();
    const auto malformed = [&] {
        m_LastStatus = ExpandStatus::MalformedSegment;
        return nullptr;
    };
    switch (seg.GetType()) {
    case SewFigFeed:
        if (points < 1)
            return malformed();
        return MakeSeg<CEXP2Feeds>(seg);
    case SewFigRun:
        if (points < 2)
            return malformed();
        if (m_Settings.m_bUseRunBlock)
            return MakeSeg<CEXP2RunBlocks>(seg);
        if (m_Settings.m_LineKind == EXP2LineTriple)
            return MakeSeg<CEXP2Triples>(seg);
        return MakeSeg<CEXP2Runs>(seg);
    case SewFigBlock11:
    case SewFigBlock12:
    case SewFigBlock21:
    case SewFigBlock22:
        if (m_Settings.m_bUseRunBlock)
            break;
        if (points < 3) // a single rung
            return malformed();
        return MakeSeg<CEXP2Blocks>(seg);
    default:
        break;
    }
    m_LastStatus = ExpandStatus::UnsupportedSegment;
    return nullptr;
}

void CExpander2::ExpandSegments(CSewFig& fig, CSew* result) {
    if (fig.GetSize() == 0)
        return;
    // A figure is expanded up to its first segment that cannot be.
    m_Segs.reserve(size_t(fig.GetSize()));
    for (int i = 0; i < fig.GetSize(); ++i) {
        SegPtr seg = Create(fig.GetAt(i));
        if (!seg) {
            m_nStopSegment = i;
            break;
        }
        m_Segs.push_back(std::move(seg));
    }
    JoinSegments();
    m_fExtentMin = 100000.0f;
    m_fExtentMax = -100000.0f;
    for (const auto& seg : m_Segs)
        seg->MeasureExtent();
    CalculateParallelStitchDivPosition();
    CreateTransformedStampPoints(fig);
    WalkSegments(result);
}

void CExpander2::JoinSegments() {
    // Every join removes a point, a rung or a segment, so the pass ends. A join looks only at its
    // two segments and changes nothing when it reports no change, so after a change only the pair
    // before it can have become joinable: the pairs further back would answer as before.
    for (size_t i = 0; i + 1 < m_Segs.size();) {
        int removeThis = 0, removeNext = 0;
        const int changed = m_Segs[i]->ConnectNext(m_Segs[i + 1].get(), &removeThis, &removeNext);
        if (removeThis)
            m_Segs.erase(m_Segs.begin() + std::ptrdiff_t(i));
        else if (removeNext)
            m_Segs.erase(m_Segs.begin() + std::ptrdiff_t(i) + 1);
        i = changed ? (i > 0 ? i - 1 : 0) : i + 1;
    }
}

void CExpander2::WalkSegments(CSew* result) {
    const int n = int(m_Segs.size());
    const STOP_PATTERN stop = m_Settings.m_StopPattern;
    const bool lockStart = stop == StopBothEnds || stop == StopStartOnly;
    const bool lockEnd = stop == StopBothEnds || stop == StopEndOnly;
    // Whether a segment's other end also borders a feed or an end of the figure.
    const auto noStitchAfter = [&](int i) { return i == n - 1 || IsFeed(*m_Segs[size_t(i) + 1]) ? 1 : 0; };
    const auto noStitchBefore = [&](int i) { return i == 0 || IsFeed(*m_Segs[size_t(i) - 1]) ? 1 : 0; };
    const auto cut = [&](SewSegType type) {
        AddSewSeg(type, result);
        m_pPointBuffer->RemoveAll();
    };

    for (int i = 0; i < n; ++i) {
        CEXP2Seg& seg = *m_Segs[size_t(i)];
        const CFPoint start = seg.GetStartPoint();
        const bool sewn = !IsFeed(seg);
        if (i == 0) {
            if (!sewn) {
                m_pPointBuffer->Add(start);
            } else {
                if (lockStart)
                    seg.AddFirstFastenStitch(noStitchAfter(i));
                seg.AddNeedlePoint(start);
            }
        } else {
            CEXP2Seg& prev = *m_Segs[size_t(i) - 1];
            const CFPoint end = prev.GetEndPoint();
            const bool prevSewn = !IsFeed(prev);
            if (!sewn && prevSewn) {
                prev.AddLastFastenStitch(noStitchBefore(i - 1));
                cut(SewSegStitch);
                if (end != start)
                    m_pPointBuffer->Add(end);
                m_pPointBuffer->Add(start);
            } else if (sewn && !prevSewn) {
                if (end != start)
                    m_pPointBuffer->Add(start);
                cut(SewSegFeed);
                seg.AddFirstFastenStitch(noStitchAfter(i));
                seg.AddNeedlePoint(start);
            } else if (sewn && end != start) {
                if (Hypot(double(start.x) - end.x, double(start.y) - end.y) > sewnGap) {
                    prev.AddLastFastenStitch(noStitchBefore(i - 1));
                    cut(SewSegStitch);
                    m_pPointBuffer->Add(end);
                    m_pPointBuffer->Add(start);
                    cut(SewSegFeed);
                    seg.AddFirstFastenStitch(noStitchAfter(i));
                }
                seg.AddNeedlePoint(start);
            }
        }
        seg.Expand();
        if (i == n - 1) {
            if (!sewn) {
                AddSewSeg(SewSegFeed, result);
            } else {
                if (lockEnd)
                    seg.AddLastFastenStitch(noStitchBefore(i));
                AddSewSeg(SewSegStitch, result);
            }
        }
    }
}
