// The piping fill of blocks: an odd number of running-stitch lines lengthwise through the block,
// each at a fixed fraction of the way across every rung, sewn back and forth from one rail to the
// other and shifted along by a growing share of the pitch so that neighbouring lines' needle
// points do not lie side by side.
#include "stitch/expander/internal/EXP2Blocks.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/Piping.h"
#include "stitch/expander/internal/WalkLimits.h"

#include "geometry/EMath.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>

namespace {

// Needle points of a line keep this far from its ends.
constexpr double lineEndMargin = 3.0;
// Lines at least this far apart at a rung keep the points of the lines that turn there.
constexpr double turnRoom = 5.0;
// Dense piping (more lines than this) gets its corners cleaned.
constexpr int denseLines = 10;
// The leading run's refining tolerance.
constexpr double leadingRunTolerance = 2.0;

} // namespace

int PipingLineCount(int density, float width) {
    const float lines = float(density) * width / 100;
    int n = CEMath::round(lines);
    if (n % 2 == 0)
        n = lines - float(n) >= 0 || n == 0 ? n + 1 : n - 1;
    return n >= 1 ? n : 1;
}

float PipingShift(int line, int deviation, float pitch) {
    int percent = int((long long)(line - 1) * deviation % 100);
    if (percent < 0) // a negative deviation would shift before the line's start
        percent += 100;
    return float(percent) / 100 * pitch;
}

int SpacePipingLine(const CFPoints& line, float pitch, float shift, CFPoints* out) {
    const int count = int(line.GetSize());
    if (count < 2)
        return 0;
    const CFPoint& first = line[0];
    const CFPoint& last = line[count - 1];
    out->Add(first);
    double passed = 0;
    int k = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const CFPoint &a = line[i], &b = line[i + 1];
        const double length = Distance(a, b);
        for (double at = shift + double(k) * pitch; at < passed + length; at = shift + double(++k) * pitch) {
            const CFPoint p = InterpolateFPoint(a, b, float((at - passed) / length));
            if (Distance(p, first) >= lineEndMargin && Distance(p, last) >= lineEndMargin)
                out->Add(p);
        }
        passed += length;
    }
    out->Add(last);
    return 1;
}

void CEXP2Blocks::ExpandPiping() {
    if (m_nLast < 0)
        return; // no rung at all
    const CExpander2Settings& s = Settings();
    const float pitch = WalkLimits::Pitch(float(s.m_nPipingPitch));
    const int density = WalkLimits::Density(s.m_nPipingDensity);

    // The widest quad; a flat first quad is left out, and the lines start at rung 1.
    float width = 0;
    int firstRung = 0;
    CFPoint a, b;
    GetRungPoints(0, a, b, 1);
    for (int i = 1; i <= m_nLast; ++i) {
        CFPoint c, d;
        GetRungPoints(i, c, d, 1);
        bool measured = true;
        if (i == 1) {
            const double e = Distance(a, d);
            if (e == 0 || (DistanceFromLine(a, d, b) + DistanceFromLine(a, d, c)) * e == 0) {
                firstRung = 1;
                measured = false;
            }
        }
        if (measured) {
            float length = 0;
            int unused = 0;
            MeasureQuadPlain(a, c, b, d, length, unused);
            width = CEMath::max2(width, length);
        }
        a = c;
        b = d;
    }
    const int n = PipingLineCount(density, width);

    CFPoint p1, p2;
    GetRungPoints(firstRung, p1, p2, 1);
    bool skipFirst = true;
    if (m_nType == 2 || m_nType == 5) {
        // Across the first rung to the rail the first line lies on.
        CFPoints across, run;
        across.Add(m_nType == 5 ? p2 : p1);
        across.Add(m_nType == 5 ? p1 : p2);
        ExpandLinePartToRun_PreferIntervalEquality(across, 0, 1, pitch, &run, 0, leadingRunTolerance);
        for (const CFPoint& p : run)
            AddNeedlePoint(p);
        skipFirst = false;
    }
    CFPoint q1, q2;
    GetRungPoints(m_nLast, q1, q2, 1);
    const bool firstOK = n <= 1 || Distance(p1, p2) / (n - 1) >= turnRoom;
    const bool lastOK = n <= 1 || Distance(q1, q2) / (n - 1) >= turnRoom;

    const bool forward = EndsOnSide2();
    const int firstLine = forward ? 1 : n, lastLine = forward ? n : 1;
    CFPoints points, line, run;
    CFPoint f0, f1, g0, g1;
    for (int k = 0; k < n; ++k) {
        const int j = forward ? k + 1 : n - k;
        const float f = n == 1 ? 0.0f : float(1.0 / (n - 1) * (j - 1));
        line.RemoveAll();
        for (int i = firstRung; i <= m_nLast; ++i) {
            CFPoint r1, r2;
            GetRungPoints(i, r1, r2, 1);
            line.Add(InterpolateFPoint(r1, r2, f));
        }
        run.RemoveAll();
        if (!SpacePipingLine(line, pitch, PipingShift(j, s.m_nPipingDeviation, pitch), &run))
            continue;
        const int count = int(run.GetSize());
        if (j == firstLine) {
            f0 = run[0];
            f1 = run[count - 1];
        }
        if (j == lastLine) {
            g0 = run[0];
            g1 = run[count - 1];
        }
        const bool odd = j % 2 != 0;
        for (int m = 0; m < count; ++m) {
            const int at = odd ? m : count - 1 - m;
            if (skipFirst) {
                skipFirst = false;
                continue;
            }
            if (!odd && ((at == 0 && !firstOK) || (at == count - 1 && !lastOK)))
                continue;
            points.Add(run[at]);
        }
    }
    if (n > denseLines)
        CleanPipingCorners(points, f0, f1, g0, g1, pitch, density);
    for (const CFPoint& p : points)
        AddNeedlePoint(p);
}
