// The expansion of a figure of runs and feeds given as plain pieces over one point array: the walk
// of Expander2Expand.cpp with each piece's points read straight from the array, and no figure or
// expander segment made for any of them. A generator that makes thousands of short runs (a cross
// stitch) hands them over this way; the stitches are the figure's to the last point.
#include "stitch/expander/Expander2.h"

#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/EXP2Runs.h"
#include "stitch/expander/internal/EXP2SegArena.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/internal/PointMath.h"

#include "geometry/Points.h"

#include "platform/core/base/Exceptions.h"

#include <new>
#include <utility>
#include <vector>

namespace {

// Two sewn pieces this close are joined by one stitch; farther apart a feed goes between them
// (as between the segments of a figure).
constexpr double sewnPiecesGap = 3.0;

// The piece's points as a figure segment gives them to the expander: held in 16 bits, as floats.
void LoadPiece(const CPoint* points, const CExpander2Piece& piece, std::vector<CFPoint>& to) {
    to.resize(size_t(piece.nCount));
    const CPoint* from = points + piece.nFirst;
    for (int k = 0; k < piece.nCount; ++k) {
        LONG x = 0, y = 0;
        CPoints::Unpack(CPoints::Pack(from[k].x, from[k].y), &x, &y);
        to[size_t(k)] = CFPoint(float(x), float(y));
    }
}

} // namespace

ExpandStatus CExpander2::ExpandPieces(const CPoint* points, const CExpander2Piece* pieces, int count,
                                      CSew* result) {
    // Runs sewn other than edge by edge, as fill rows or as triple runs go the figure's way.
    if (m_Settings.m_RunType != RunEveryEdge || m_Settings.m_bUseRunBlock ||
        m_Settings.m_LineKind == EXP2LineTriple) {
        CSewFig fig;
        for (int i = 0; i < count; ++i)
            fig.AddNew(pieces[i].bFeed ? SewFigFeed : SewFigRun, points + pieces[i].nFirst, pieces[i].nCount,
                       m_Settings.m_nSewColor);
        return Expand(fig, result);
    }
    m_LastStatus = ExpandStatus::Complete;
    m_nStopSegment = -1;
    result->RemoveAll();
    m_pPointBuffer->RemoveAll();
    m_Segs.clear();
    m_pSegArena->Reset();
    // Expanded up to the first piece that a figure segment could not be expanded from.
    int walked = count;
    for (int i = 0; i < count; ++i) {
        if (pieces[i].nCount < (pieces[i].bFeed ? 1 : 2)) {
            m_LastStatus = ExpandStatus::MalformedSegment;
            m_nStopSegment = i;
            walked = i;
            break;
        }
    }
    try {
        WalkPieces(points, pieces, walked, result);
    } catch (const CMemoryException&) {
        m_LastStatus = ExpandStatus::OutOfMemory;
    } catch (const std::bad_alloc&) {
        m_LastStatus = ExpandStatus::OutOfMemory;
    } catch (const CException&) {
        m_LastStatus = ExpandStatus::Failed;
    }
    return m_LastStatus;
}

void CExpander2::WalkPieces(const CPoint* points, const CExpander2Piece* pieces, int n, CSew* result) {
    CEXP2PointBuffer& buffer = *m_pPointBuffer;
    const CExpander2Settings& settings = m_Settings;
    const STOP_PATTERN stop = settings.m_StopPattern;
    const bool lockStart = stop == StopBothEnds || stop == StopStartOnly;
    const bool lockEnd = stop == StopBothEnds || stop == StopEndOnly;
    const auto noStitchAfter = [&](int i) { return i == n - 1 || pieces[i + 1].bFeed ? 1 : 0; };
    const auto noStitchBefore = [&](int i) { return i == 0 || pieces[i - 1].bFeed ? 1 : 0; };
    const auto cut = [&](SewSegType type) {
        AddSewSeg(type, result);
        buffer.RemoveAll();
    };
    const auto needle = [&](const CFPoint& p) { AppendNeedlePoint(p, &buffer, settings.m_bUseForcedDivision); };
    // The first fasten stitches take no notice of what follows; the argument stays for the likeness.
    const auto firstFasten = [&](const std::vector<CFPoint>& run, int /*bNoStitchAfter*/) {
        EXP2RunSteps::FirstFasten(run.data(), int(run.size()) - 1, settings, buffer);
    };
    const auto lastFasten = [&](const std::vector<CFPoint>& run, int bNoStitchBefore) {
        EXP2RunSteps::LastFasten(run.data(), int(run.size()) - 1, bNoStitchBefore, settings, buffer);
    };

    std::vector<CFPoint> now, before;
    for (int i = 0; i < n; ++i) {
        std::swap(now, before);
        LoadPiece(points, pieces[i], now);
        const int last = int(now.size()) - 1;
        const CFPoint start = now[0];
        const bool sewn = !pieces[i].bFeed;
        if (i == 0) {
            if (!sewn) {
                buffer.Add(start);
            } else {
                if (lockStart)
                    firstFasten(now, noStitchAfter(i));
                needle(start);
            }
        } else {
            const CFPoint end = before.back();
            const bool prevSewn = !pieces[i - 1].bFeed;
            if (!sewn && prevSewn) {
                lastFasten(before, noStitchBefore(i - 1));
                cut(SewSegStitch);
                if (end != start)
                    buffer.Add(end);
                buffer.Add(start);
            } else if (sewn && !prevSewn) {
                if (end != start)
                    buffer.Add(start);
                cut(SewSegFeed);
                firstFasten(now, noStitchAfter(i));
                needle(start);
            } else if (sewn && end != start) {
                if (Hypot(double(start.x) - end.x, double(start.y) - end.y) > sewnPiecesGap) {
                    lastFasten(before, noStitchBefore(i - 1));
                    cut(SewSegStitch);
                    buffer.Add(end);
                    buffer.Add(start);
                    cut(SewSegFeed);
                    firstFasten(now, noStitchAfter(i));
                }
                needle(start);
            }
        }
        if (sewn) {
            EXP2RunSteps::EveryEdge(now.data(), last, settings, buffer);
        } else {
            for (int k = 1; k <= last; ++k)
                buffer.Add(now[size_t(k)]);
        }
        if (i == n - 1) {
            if (!sewn) {
                AddSewSeg(SewSegFeed, result);
            } else {
                if (lockEnd)
                    lastFasten(now, noStitchBefore(i));
                AddSewSeg(SewSegStitch, result);
            }
        }
    }
}
