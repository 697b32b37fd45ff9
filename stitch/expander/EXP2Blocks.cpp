/*
 * Turns a block's point list into two rails joined by rungs and chooses how the area between them
 * is filled. The constructor pairs the points, trims collapsed end rungs and records from them on
 * which rail sewing starts or ends. The entry and exit points, fasten stitches, extent and
 * orientation then build on those rails and that choice. Fill rows are collected in a buffer
 * borrowed from the expander and handed to SewRows together with the block's orientation.
 */
#include "stitch/expander/internal/EXP2Blocks.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/FastenStitch.h"
#include "stitch/expander/RunSpacing.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/expander/internal/LineSeg.h"

#include "geometry/AffineTrans.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>

namespace {

// Tatami up to this pitch gets short fasten stitches at a block's end.
constexpr int shortEndFastenPitch = 50;
// A rung nearer than this to the reference rung tells nothing about the turn.
constexpr double orientationReach = 4.0;
// The edge run's refining tolerance.
constexpr double edgeRunTolerance = 2.0;

} // namespace

CEXP2Blocks::CEXP2Blocks(CExpander2* owner, const CSewFigSeg& seg) : CEXP2Seg(owner, seg) {
    // A block's rungs come straight from its point list, as FloatPoints reads it, without a
    // float copy of the whole list between.
    const bool block = seg.GetType() != SewFigFeed && seg.GetType() != SewFigRun;
    const CFPoints copied = block ? CFPoints() : FloatPoints(seg);
    const CPoints* const listed = block ? &seg.GetPoints() : nullptr;
    const int count = int(block ? listed->GetSize() : copied.GetSize());
    const auto point = [&](int k) {
        if (!block)
            return copied[k];
        CPoint p;
        listed->GetAt(k, &p);
        return CFPoint(float(p.x), float(p.y));
    };
    // Index of the last rung, -1 for an empty list. Five points give 2: three rungs, the third
    // with a single point.
    m_nLast = (count + 1) / 2 - 1;
    const int rungs = m_nLast + 1 > 0 ? m_nLast + 1 : 0;
    m_Side1.SetSize(rungs);
    m_Side2.SetSize(rungs);
    for (int i = 0; i < rungs; ++i) {
        m_Side1[i] = point(2 * i);
        // An odd last point serves as both ends of its rung, so the rails stay equally long.
        m_Side2[i] = 2 * i + 1 < count ? point(2 * i + 1) : m_Side1[i];
    }
    if (m_nLast >= 1) {
        // A first rung collapsed to a point that rail 2 repeats on the next rung only marks the
        // entry rail, so it is dropped once the side is noted. Requiring m_nLast >= 2 leaves at
        // least two rungs, hence one quad, after the removal.
        if (Same(m_Side1[0], m_Side2[0]) && Same(m_Side2[0], m_Side2[1]) && m_nLast >= 2) {
            RemoveRung(0);
            SetStartSide2();
        }
        if (Same(m_Side1[0], m_Side2[0]) && Same(m_Side1[0], m_Side1[1]) && m_nLast >= 2) {
            RemoveRung(0);
            SetStartSide1();
        }
        if (Same(m_Side1[m_nLast], m_Side2[m_nLast]) && Same(m_Side2[m_nLast - 1], m_Side2[m_nLast]) &&
            m_nLast >= 2) {
            RemoveRung(m_nLast);
            SetEndSide2();
        }
        if (Same(m_Side1[m_nLast], m_Side2[m_nLast]) && Same(m_Side1[m_nLast - 1], m_Side1[m_nLast]) &&
            m_nLast >= 2) {
            RemoveRung(m_nLast);
            SetEndSide1();
        }
    }
    // Must follow the trimming, because the arrays hold one entry per quad between the remaining
    // rungs.
    SizeQuadArrays();
}

void CEXP2Blocks::RemoveRung(int i) {
    m_Side1.RemoveAt(i);
    m_Side2.RemoveAt(i);
    --m_nLast;
}

void CEXP2Blocks::SizeQuadArrays() {
    const size_t quads = m_nLast > 0 ? size_t(m_nLast) : 0;
    m_RowShare.assign(quads, 0.0f);
    m_RowNatural.assign(quads, 0.0f);
    m_HalfClass.assign(quads, 0);
}

// Moves both ends outwards along the rung by the compensation length. With 3, the ends (10,0) and
// (0,0) become (13,0) and (-3,0). The points must differ, since their distance is the divisor.
void CEXP2Blocks::PullCompensate(CFPoint& p1, CFPoint& p2) const {
    const int c = Settings().m_nPullCompLength;
    const double length = Distance(p2, p1);
    const double dx = (double(p1.x) - p2.x) / length * c, dy = (double(p1.y) - p2.y) / length * c;
    p1 = CFPoint(float(p1.x + dx), float(p1.y + dy));
    p2 = CFPoint(float(p2.x - dx), float(p2.y - dy));
}

CFPoint CEXP2Blocks::GetStartPoint() const {
    return StartsOnSide1() ? m_Side1[0] : m_Side2[0];
}

CFPoint CEXP2Blocks::GetEndPoint() const {
    return EndsOnSide1() ? m_Side1[m_nLast] : m_Side2[m_nLast];
}

// The guide leads from the entry point to the centre of the first quad, so the block needs at
// least two rungs.
void CEXP2Blocks::AddFirstFastenStitch(int) {
    CFPoint a1, a2, b1, b2;
    GetRungPoints(0, a1, a2, 0);
    GetRungPoints(1, b1, b2, 0);
    const CFPoint centre(float((double(a1.x) + a2.x + b1.x + b2.x) / 4),
                         float((double(a1.y) + a2.y + b1.y + b2.y) / 4));
    CFPoints guide, fasten;
    guide.Add(GetStartPoint());
    guide.Add(centre);
    GetFirstFastenPoints(guide, FastenFull, fasten);
    for (const CFPoint& p : fasten)
        AddNeedlePoint(p);
}

void CEXP2Blocks::AddLastFastenStitch(int) {
    CFPoint a, b;
    GetRungPoints(m_nLast, a, b, 0);
    CFPoints guide;
    // A collapsed last rung gives no direction, so the guide comes from whichever end of the rung
    // before lies farther away.
    if (a == b) {
        CFPoint c, d;
        GetRungPoints(m_nLast - 1, c, d, 0);
        guide.Add(Distance(c, a) >= Distance(d, b) ? c : d);
        guide.Add(b);
    } else if (EndsOnSide1()) {
        guide.Add(b);
        guide.Add(a);
    } else {
        guide.Add(a);
        guide.Add(b);
    }
    const CExpander2Settings& s = Settings();
    const FASTEN_TYPE type =
        s.m_bUseTatami && s.m_nTatamiPitch <= shortEndFastenPitch ? FastenShort : FastenFull;
    CFPoints fasten;
    GetLastFastenPoints(guide, type, fasten);
    for (const CFPoint& p : fasten)
        AddNeedlePoint(p);
}

// Measures the block across the sewing direction: the rungs are turned by that direction less 90
// degrees and only their x values count. A direction of 90 leaves them unturned.
void CEXP2Blocks::MeasureExtent() {
    if (m_nLast < 1)
        return;
    CAffineTrans turn;
    turn.Rotate(float(Settings().m_nConstSewDir) - 90.0f);
    float min1 = 100000.0f, max1 = -100000.0f, min2 = 100000.0f, max2 = -100000.0f;
    float entry = 0;
    for (int i = m_nLast; i >= 0; --i) {
        CFPoint p1, p2;
        GetRungPoints(i, p1, p2, 1);
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        turn.Transform(p1.x, p1.y, &x1, &y1);
        turn.Transform(p2.x, p2.y, &x2, &y2);
        min1 = CEMath::min2(min1, x1);
        max1 = CEMath::max2(max1, x1);
        min2 = CEMath::min2(min2, x2);
        max2 = CEMath::max2(max2, x2);
        if (i == 0)
            entry = StartsOnSide1() ? x1 : x2;
    }
    m_fAcrossMin = CEMath::min2(min1, min2);
    m_fAcrossMax = CEMath::max2(max1, max2);
    // True when the entry is nearer the low edge or exactly midway: with an extent of 0 to 100 and
    // an entry at 30, 70 >= 30 holds.
    m_bEntryAtMin = m_fAcrossMax - entry >= entry - m_fAcrossMin;
    m_pExpander->WidenExtent(m_fAcrossMin, m_fAcrossMax);
}

// Motifs take precedence over piping, and piping over the ordinary fill.
void CEXP2Blocks::Expand() {
    const CExpander2Settings& s = Settings();
    if (s.m_Motif[0].m_bUse || s.m_Motif[1].m_bUse)
        ExpandMotif();
    else if (s.m_bUsePiping)
        ExpandPiping();
    else
        ExpandFill();
}

void CEXP2Blocks::ExpandFill() {
    const CExpander2Settings& s = Settings();
    // The row buffer belongs to the expander and is reused, so rows left from earlier use must be
    // cleared first.
    CLineSegArray& rows = m_pExpander->RowScratch().rows;
    rows.clear();
    // With the block's own sewing direction only the radial flag is consulted; turning and
    // gradation matter only for a constant direction, where turning wins.
    if (s.m_bUseBlockSewDir) {
        if (s.m_bUseRadial)
            FillRadial(rows);
        else
            FillPlain(rows);
    } else if (s.m_TurningPattern == TurningConstDir) {
        FillTurning(rows);
    } else if (s.m_bUseGrad) {
        FillGradation(rows);
    } else {
        FillPlain(rows);
    }
    SewRows(rows, GetOrientation());
}

// Gives 1 or -1 for the way the block turns from rung 0 to the first rung that decides it, and 1
// if none does. Rung 0 stays the reference throughout.
int CEXP2Blocks::GetOrientation() const {
    int sign = 1;
    CFPoint q1, q2;
    GetRungPoints(0, q1, q2, 1);
    for (int i = 1; i <= m_nLast; ++i) {
        CFPoint p1, p2;
        GetRungPoints(i, p1, p2, 1);
        double d1 = 0, d2 = 0;
        if (p1 != p2) {
            d1 = DistanceFromLine(p1, p2, q1);
            d2 = DistanceFromLine(p1, p2, q2);
        } else if (q1 == q2) {
            continue;
        } else {
            // A rung collapsed to a point has no line of its own, so the distance is taken from
            // the reference rung's line instead.
            d1 = DistanceFromLine(q1, q2, p1);
            d2 = DistanceFromLine(q1, q2, p2);
        }
        if (d1 <= orientationReach && d2 <= orientationReach)
            continue;
        // Cross product of the quad's diagonals. For q1 (0,0), q2 (0,10), p1 (10,0), p2 (10,10) it
        // is 10 * -10 - 10 * 10 = -200, so the sign becomes -1. Zero leaves the decision to the
        // next rung.
        const double z =
            (double(p2.x) - q1.x) * (double(p1.y) - q2.y) - (double(p2.y) - q1.y) * (double(p1.x) - q2.x);
        if (z < 0) {
            sign = -1;
            break;
        }
        if (z > 0)
            break;
    }
    // Entering on side 2 swaps the roles of the rails, which reverses the sign.
    return StartsOnSide2() ? -sign : sign;
}

// Runs along one whole rail from first rung to last, spaced by the tatami pitch: side 1 for type
// 2, side 2 for type 5. Other types add nothing.
void CEXP2Blocks::AddEdgeRun() {
    if (m_nType != 2 && m_nType != 5)
        return;
    const CFPoints& rail = m_nType == 2 ? m_Side1 : m_Side2;
    CFPoints points;
    ExpandLinePartToRun_PreferIntervalEquality(
        rail, 0, int(rail.GetSize()) - 1, float(Settings().m_nTatamiPitch), &points, 0, edgeRunTolerance);
    for (const CFPoint& p : points)
        AddNeedlePoint(p);
}
