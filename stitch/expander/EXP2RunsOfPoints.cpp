// The expansion of a figure of runs and feeds given as plain pieces over one point array: the walk
// of Expander2Expand.cpp with each piece's points read straight from the array, and no figure or
// expander segment made for any of them. A generator that makes thousands of short runs (a cross
// stitch), hundreds of rings or the long paths of a stippling hands them over this way; the
// stitches are the figure's to the last point.
#include "stitch/expander/Expander2.h"

#include "stitch/expander/FastenStitch.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/EXP2Runs.h"
#include "stitch/expander/internal/EXP2SegArena.h"
#include "stitch/expander/internal/EqualIntervalRun.h"
#include "stitch/expander/internal/NearlyStraightRun.h"
#include "stitch/expander/internal/KeptShapes.h"
#include "stitch/expander/internal/WalkLimits.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/internal/PointMath.h"

#include "geometry/Points.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Two sewn pieces this close are joined by one stitch; farther apart a feed goes between them
// (as between the segments of a figure).
constexpr double sewnPiecesGap = 3.0;

// Needle points gathered and put into the buffer a batch at a time (CEXP2PointBuffer::
// AddNeedlePoints), each as AppendNeedlePoint would put it: the buffer's ends stay in registers
// over a batch instead of being read and written back for every point of a long run.
// The batch's room is left as it is until written: a ring of a few stitches would otherwise pay
// for zeroing all of it.
struct NeedleBatch {
    static constexpr int kRoom = 256;
    NeedleBatch(CEXP2PointBuffer& buffer, int bForced) : to(buffer), forced(bForced) {}
    CEXP2PointBuffer& to;
    const int forced;
    int count = 0;
    alignas(CFPoint) unsigned char room[kRoom * sizeof(CFPoint)];
    CFPoint* Points() { return reinterpret_cast<CFPoint*>(room); }
    void Add(const CFPoint& p) {
        new (room + size_t(count) * sizeof(CFPoint)) CFPoint(p);
        if (++count == kRoom)
            Flush();
    }
    void Flush() {
        to.AddNeedlePoints(Points(), count, forced);
        count = 0;
    }
    void AddAll(const CFPoint* more, int n) {
        Flush();
        to.AddNeedlePoints(more, n, forced);
    }
    // Points that follow one another closely (CEXP2PointBuffer::AddNearNeedlePoints).
    double MoveLimit() const {
        return forced > 0 ? CEXP2PointBuffer::ForcedMoveLimit : CEXP2PointBuffer::MachineMoveLimit;
    }
    static constexpr double NearRange = CEXP2PointBuffer::NearRange;
    void AddAllNear(const CFPoint* more, int n) {
        Flush();
        to.AddNearNeedlePoints(more, n, forced);
    }
};

// Whether the points b[1 .. last] lie from b[0] where a[1 .. last] lie from a[0]: whole points
// within 32768 units of the origin, whose differences are exact, two points at a time.
bool SameSteps(const CFPoint* a, const CFPoint* b, int last) {
    int k = 1;
#if defined(__SSE2__)
    static_assert(sizeof(CFPoint) == 2 * sizeof(float));
    const __m128 a0 = _mm_setr_ps(a[0].x, a[0].y, a[0].x, a[0].y), b0 = _mm_setr_ps(b[0].x, b[0].y, b[0].x, b[0].y);
    int equal = 0xF;
    for (; k + 1 <= last; k += 2)
        equal &= _mm_movemask_ps(_mm_cmpeq_ps(_mm_sub_ps(_mm_loadu_ps(&a[k].x), a0),
                                              _mm_sub_ps(_mm_loadu_ps(&b[k].x), b0)));
    if (equal != 0xF)
        return false;
#endif
    int differ = 0;
    for (; k <= last; ++k)
        differ |= int(a[k].x - a[0].x != b[k].x - b[0].x) | int(a[k].y - a[0].y != b[k].y - b[0].y);
    return differ == 0;
}

// A segment's few words (at most kMostCopied) copied four at a time, the last four ending at the
// count (over some copied already), and fewer one by one: without a loop, which the compiler
// would make a string move, whose start-up costs more than the copy of a dozen.
constexpr int kMostCopied = 20;
void CopyFewWords(const std::uint32_t* from, int count, DWORD* to) {
    static_assert(sizeof(DWORD) == sizeof(std::uint32_t));
#if defined(__SSE2__)
    const auto four = [&](int k) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
    };
    if (count >= 4) {
        for (int k : {0, 4, 8, 12, 16})
            if (k + 4 <= count)
                four(k);
        four(count - 4);
        return;
    }
    if (count > 0)
        to[0] = from[0];
    if (count > 1)
        to[1] = from[1];
    if (count > 2)
        to[2] = from[2];
#else
    std::copy(from, from + count, to);
#endif
}

} // namespace

ExpandStatus CExpander2::ExpandPieces(const CFPoint* points, const CExpander2Piece* pieces, int count,
                                      CSew* result, bool bAppended, CSew* reuse) {
    // Runs sewn at a shrinking pitch, as fill rows or as triple runs go the figure's way.
    if (m_Settings.m_RunType == RunShrinkPitch || m_Settings.m_bUseRunBlock ||
        m_Settings.m_LineKind == EXP2LineTriple) {
        CSewFig fig;
        std::vector<CPoint> whole;
        for (int i = 0; i < count; ++i) {
            const CFPoint* from = points + pieces[i].nFirst;
            whole.resize(size_t(pieces[i].nCount > 0 ? pieces[i].nCount : 0));
            for (size_t k = 0; k < whole.size(); ++k)
                whole[k] = CPoint(LONG(from[k].x), LONG(from[k].y));
            fig.AddNew(pieces[i].bFeed ? SewFigFeed : SewFigRun, whole.data(), pieces[i].nCount,
                       m_Settings.m_nSewColor);
        }
        if (!bAppended)
            return Expand(fig, result);
        CSew made;
        const ExpandStatus status = Expand(fig, &made);
        result->RemoveAll();
        result->Append(std::move(made));
        return status;
    }
    m_LastStatus = ExpandStatus::Complete;
    m_nStopSegment = -1;
    result->RemoveAll();
    m_pPointBuffer->RemoveAll();
    m_Segs.clear();
    m_pSegArena->Reset();
    // Expanded up to the first piece that a figure segment could not be expanded from.
    int walked = count;
    std::ptrdiff_t lowest = 0, highest = 0; // the points that those pieces read
    int longest = 0;                        // the most points of a run among them
    for (int i = 0; i < count; ++i) {
        if (pieces[i].nCount < (pieces[i].bFeed ? 1 : 2)) {
            m_LastStatus = ExpandStatus::MalformedSegment;
            m_nStopSegment = i;
            walked = i;
            break;
        }
        const std::ptrdiff_t first = pieces[i].nFirst, end = first + pieces[i].nCount;
        lowest = i == 0 ? first : std::min(lowest, first);
        highest = i == 0 ? end : std::max(highest, end);
        if (!pieces[i].bFeed)
            longest = std::max(longest, pieces[i].nCount);
    }
    // The few long paths of a stippling: room for about as many needle points as the longest has
    // points (its stitches are mostly as long as its edges), made at once.
    if (m_Settings.m_RunType == RunEqualInterval || m_Settings.m_RunType == RunEqualIntervalWide)
        m_pPointBuffer->Reserve(longest);
    // The segments appended are kept apart for this walk only (about one a piece), and put into
    // the result however the walk ends.
    CSewAppender appender;
    const struct Appending {
        CSewAppender*& at;
        ~Appending() { at = nullptr; }
    } appending{m_pAppender};
    if (bAppended) {
        appender.Reserve(size_t(walked) + 2);
        if (reuse && reuse != result)
            appender.ReuseSegmentsOf(*reuse);
        m_pAppender = &appender;
    }
    try {
        WalkPieces(points, pieces, walked, lowest, highest, result);
    } catch (const CMemoryException&) {
        m_LastStatus = ExpandStatus::OutOfMemory;
    } catch (const std::bad_alloc&) {
        m_LastStatus = ExpandStatus::OutOfMemory;
    } catch (const CException&) {
        m_LastStatus = ExpandStatus::Failed;
    }
    if (bAppended)
        appender.MoveInto(*result);
    return m_LastStatus;
}

void CExpander2::WalkPieces(const CFPoint* points, const CExpander2Piece* pieces, int n, std::ptrdiff_t lowest,
                            std::ptrdiff_t highest, CSew* result) {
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
    // The pieces fasten along a few directions over and over (the arms of crosses), and short
    // ones sewn edge by edge between feeds come in a few shapes.
    CFastenSteps steps;
    const bool everyEdge = settings.m_RunType == RunEveryEdge;
    const float edgePitch = WalkLimits::Pitch(float(settings.m_nRunPitch));
    // The pieces' points, read once to see whether all are whole.
    const bool allWhole = everyEdge && CPieceShapes::AllWhole(points, lowest, highest);
    CPieceShapes shapes(double(edgePitch) * double(edgePitch) * (1.0 - 0x1p-40), allWhole);
    // Whether two points differ as CFPoint's tolerance tells them apart: whole ones differ by at
    // least one unit when they do, and are compared as they are.
    const auto differ = [allWhole](const CFPoint& a, const CFPoint& b) {
        return allWhole ? (a.x != b.x) | (a.y != b.y) : a != b;
    };
    // A point as it is, rounded as a needle coordinate (which a whole one is already).
    const auto add = [&](const CFPoint& p) {
        if (allWhole)
            buffer.Add(LONG(p.x), LONG(p.y));
        else
            buffer.Add(p);
    };
    // The shape of the piece sewn last, whose first fasten stitches came from it or went into it.
    CPieceShapes::Shape* shape = nullptr;
    // A piece between feeds whose shape is known whole (a cross's arm met before) is cut as its
    // own segment at once, straight from its shape: the buffer, which would hold just those
    // points until the feed after it cuts them, is left empty, and that feed cuts nothing.
    const bool cutKnown = m_pAppender != nullptr;
    bool cutAlready = false;
    // A segment of the words given (as a point list packs them), as AddSewSeg cuts the buffer
    // that held their points: a single point is no segment.
    const auto cutWords = [&](SewSegType type, const std::uint32_t* words, int count) {
        if (count <= 1)
            return;
        LONG x = 0, y = 0, ex = 0, ey = 0;
        CPoints::Unpack(words[0], &x, &y);
        CPoints::Unpack(words[count - 1], &ex, &ey);
        DWORD* out = m_pAppender->AddNew(m_pJointRoom.get(), type, settings.OutputColor(), count, CPoint(x, y),
                                         CPoint(ex, ey));
        CopyFewWords(words, count, out);
    };
    const auto cutShape = [&](const CPieceShapes::Shape& known, const CFPoint& from, const CFPoint& to) {
        std::uint32_t words[CPieceShapes::kMostHead + CPieceShapes::kMostTail];
        cutWords(SewSegStitch, words, CPieceShapes::SegmentWords(known, 1, from, to, words));
    };
    // Past one such piece the walk goes on pair by pair while a short feed is followed by another
    // of them: the feed's points (with the ends that the buffer would add before and after them)
    // and the piece each cut straight into their segments.
    constexpr int kFewFeedPoints = 6;
    static_assert(CPieceShapes::kMostHead + CPieceShapes::kMostTail <= kMostCopied && kFewFeedPoints + 2 <= kMostCopied);
    const auto whole = [](const CFPoint& p) { return std::uint32_t(CPoints::Pack(int(p.x), int(p.y))); };
    // And the equal-interval runs keep their room for the whole walk. (Made here whatever the
    // pieces: an optional one would be zeroed whole before it is made.)
    EqualIntervalRun::RunScratch scratch;
    // Out of line, so that the walk's own loop (the rings' and the stippling's too) is laid out as
    // without it. Gives the piece to go on from.
    const auto knownPairs = [&](int i) __attribute__((noinline)) {
        while (i + 2 < n && pieces[i].bFeed && !pieces[i + 1].bFeed && pieces[i + 2].bFeed &&
               pieces[i].nCount <= kFewFeedPoints) {
            const CFPoint* feed = points + pieces[i].nFirst;
            const CFPoint* next = points + pieces[i + 1].nFirst;
            const int nextLast = pieces[i + 1].nCount - 1;
            // A piece of the same steps as the one before it (the next cross of a row) has its
            // shape, which is in its slot still: no other was looked for since.
            const CFPoint* before = points + pieces[i - 1].nFirst;
            const bool same = shape && pieces[i - 1].nCount == pieces[i + 1].nCount &&
                              SameSteps(before, next, nextLast);
            CPieceShapes::Shape* const known = same ? shape : shapes.Find(next, nextLast);
            if (!known || !CPieceShapes::Known(*known, 1))
                break;
            const CFPoint& end = before[pieces[i - 1].nCount - 1];
            std::uint32_t words[kFewFeedPoints + 2];
            int count = 0;
            if (differ(end, feed[0]))
                words[count++] = whole(end);
            for (int k = 0; k < pieces[i].nCount; ++k)
                words[count++] = whole(feed[k]);
            if (differ(feed[pieces[i].nCount - 1], next[0]))
                words[count++] = whole(next[0]);
            cutWords(SewSegFeed, words, count);
            cutShape(*known, next[0], next[nextLast]);
            shape = known;
            i += 2;
        }
        return i;
    };
    for (int i = 0; i < n; ++i) {
        if (cutAlready && allWhole)
            i = knownPairs(i);
        CPieceShapes::Shape* const shapeBefore = shape;
        shape = nullptr;
        const CFPoint* now = points + pieces[i].nFirst;
        const int last = pieces[i].nCount - 1;
        const CFPoint start = now[0];
        const bool sewn = !pieces[i].bFeed;
        // The previous piece, after the first.
        const CFPoint* before = i > 0 ? points + pieces[i - 1].nFirst : nullptr;
        const int beforeLast = i > 0 ? pieces[i - 1].nCount - 1 : 0;
        // The first fasten stitches take no notice of what follows. Into the empty buffer, with
        // the start and, edge by edge, the points: from the piece's shape when it has one.
        bool walked = false;
        const auto firstFasten = [&](int /*bNoStitchAfter*/, bool betweenFeeds = false) {
            const auto sew = [&] {
                EXP2RunSteps::FirstFasten(now, last, settings, buffer, &steps);
                needle(start);
            };
            shape = everyEdge && buffer.IsEmpty() ? shapes.Find(now, last) : nullptr;
            if (!shape) {
                sew();
                return;
            }
            // Its last fasten stitches come with the feed after it, whose bNoStitchBefore is 1.
            if (betweenFeeds && CPieceShapes::Known(*shape, 1)) {
                cutShape(*shape, start, now[last]);
                cutAlready = true;
                walked = true;
                return;
            }
            CPieceShapes::Head(*shape, start, buffer, steps, [&] {
                sew();
                EXP2RunSteps::EveryEdge(now, last, settings, buffer);
            });
            walked = true;
        };
        const auto lastFasten = [&](const CFPoint* points, int pointsLast, int bNoStitchBefore,
                                    CPieceShapes::Shape* shaped) {
            const auto sew = [&] {
                EXP2RunSteps::LastFasten(points, pointsLast, bNoStitchBefore, settings, buffer, &steps);
            };
            if (shaped)
                CPieceShapes::Tail(*shaped, bNoStitchBefore, points[pointsLast], buffer, steps, sew);
            else
                sew();
        };
        const auto lastFastenBefore = [&](int bNoStitchBefore) {
            lastFasten(before, beforeLast, bNoStitchBefore, shapeBefore);
        };
        if (i == 0) {
            if (!sewn) {
                add(start);
            } else if (lockStart) {
                firstFasten(noStitchAfter(i));
            } else {
                needle(start);
            }
        } else {
            const CFPoint end = before[beforeLast];
            const bool prevSewn = !pieces[i - 1].bFeed;
            if (!sewn && prevSewn) {
                if (!cutAlready) {
                    lastFastenBefore(noStitchBefore(i - 1));
                    cut(SewSegStitch);
                }
                cutAlready = false;
                if (differ(end, start))
                    add(end);
                add(start);
            } else if (sewn && !prevSewn) {
                if (differ(end, start))
                    add(start);
                cut(SewSegFeed);
                firstFasten(noStitchAfter(i), cutKnown && i + 1 < n && pieces[i + 1].bFeed);
            } else if (sewn && differ(end, start)) {
                if (Hypot(double(start.x) - end.x, double(start.y) - end.y) > sewnPiecesGap) {
                    lastFastenBefore(noStitchBefore(i - 1));
                    cut(SewSegStitch);
                    add(end);
                    add(start);
                    cut(SewSegFeed);
                    firstFasten(noStitchAfter(i));
                } else {
                    needle(start);
                }
            }
        }
        if (walked) {
            // The points came with the first fasten stitches.
        } else if (sewn && everyEdge) {
            EXP2RunSteps::EveryEdge(now, last, settings, buffer);
        } else if (sewn && (settings.m_RunType == RunPreferVertex || settings.m_RunType == RunPreferVertex2)) {
            // Rings and spirals: as a run segment lays them (CEXP2Runs::Expand), a batch at a time.
            NeedleBatch batch(buffer, settings.m_bUseForcedDivision);
            EmitNearlyStraightRun(now, 0, last, WalkLimits::Pitch(float(settings.m_nRunPitch)),
                                  settings.m_RunType == RunPreferVertex2,
                                  [&batch](const CFPoint& p) { batch.Add(p); });
            batch.Flush();
            needle(now[last]);
        } else if (sewn) {
            // The equal intervals (the stippling's paths), as a run segment lays them too, their
            // needle points put into the buffer a batch at a time.
            NeedleBatch batch(buffer, settings.m_bUseForcedDivision);
            EqualIntervalRun::PreferIntervalEquality<false>(now, 0, last, float(settings.m_nRunPitch), batch,
                                                            settings.m_RunType == RunEqualInterval ? 2.0 : 100.0,
                                                            scratch);
            batch.Flush();
            needle(now[last]);
        } else {
            for (int k = 1; k <= last; ++k)
                add(now[k]);
        }
        if (i == n - 1) {
            if (!sewn) {
                AddSewSeg(SewSegFeed, result);
            } else {
                if (lockEnd)
                    lastFasten(now, last, noStitchBefore(i), shape);
                AddSewSeg(SewSegStitch, result);
            }
        }
    }
}
