// Row planning of blocks: how many rows a block gets and how they are shared among its quads, the
// half stitches that shorten rows at the narrow rail of a wedge, and the feathered edges.
#include "stitch/expander/internal/EXP2Blocks.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/BlockRows.h"
#include "stitch/expander/internal/WalkLimits.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// The half-stitch grades start at these ratios of the wide rail to the narrow one; the products
// are formed with the single-precision values.
constexpr float gradeRatio[] = {2.6f, 3.9f, 5.2f, 6.5f, 7.8f};
// A wide rail this short or shorter gets no half stitches.
constexpr double halfStitchMinWide = 2.0;

// How far the rows of a half-stitched quad reach toward the narrow rail, by grade; read in turn.
constexpr int halfGrade1[] = {100, 96, 100, 80, 100, 88, 100, 76, 100, 92, 100, 84};
constexpr int halfGrade2[] = {100, 96, 68, 100, 92, 72, 100, 88, 76, 100, 84, 80};
constexpr int halfGrade3[] = {100, 76, 96, 64, 100, 84, 92, 68, 100, 80, 88, 72};
constexpr int halfGrade4[] = {100, 70, 95, 60, 85, 100, 65, 90, 75, 80};
constexpr int halfGrade5[] = {100, 84, 72, 96, 60, 80, 100, 76, 92, 64, 88, 68};
struct GradeTable {
    const int* entries;
    int count;
};
constexpr GradeTable halfGrades[] = {{halfGrade1, 12}, {halfGrade2, 12}, {halfGrade3, 12}, {halfGrade4, 10},
                                     {halfGrade5, 12}};

// Lines whose cross product is below this count as parallel.
constexpr double parallelCross = 0.5;
// A fan's arc is walked at most this many pitches (a bound for rays nearly along the rail).
constexpr int maxFanSteps = 1 << 20;

[[gnu::always_inline]] inline double DistanceTo(double x0, double y0, double x1, double y1) {
    return Hypot(x1 - x0, y1 - y0);
}

// d(x; a, b): the distance of x from the line through a and b.
[[gnu::always_inline]] inline double D(const CFPoint& x, const CFPoint& a, const CFPoint& b) {
    return DistanceFromLine(a, b, x);
}

// Non-negative remainder.
int Wrap(int k, int n) {
    const int r = k % n;
    return r < 0 ? r + n : r;
}

} // namespace

int HalfStitchGrade(double wide, double narrow) {
    int grade = 0;
    for (float ratio : gradeRatio)
        if (double(ratio) * narrow <= wide)
            ++grade;
    return grade;
}

void HalfStitchPercents(int startSide, int halfClass, int j, int m, int& startPercent, int& finishPercent) {
    startPercent = 100;
    finishPercent = 100;
    const int grade = halfClass % 10;
    if (halfClass != 0 && grade >= 1 && grade <= 5) {
        const int narrow = halfClass > 10 ? 1 : 2;
        const int rowStart = j % 2 != 0 ? startSide : 3 - startSide;
        const int k = j % 2 != 0 ? (j - 1) / 2 : startSide == narrow ? j / 2 : j / 2 - 1;
        const GradeTable& table = halfGrades[grade - 1];
        const int percent = table.entries[Wrap(k, table.count)];
        if (rowStart == narrow)
            startPercent = percent;
        else
            finishPercent = percent;
    }
    if (j == 1 || j == m) {
        startPercent = 100;
        finishPercent = 100;
    }
    if (j == 2)
        startPercent = 100;
    if (j == m - 1)
        finishPercent = 100;
}

int LineCrossParams(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                    double& t, double& u) {
    const double den = (x1 - x0) * (y2 - y3) - (x2 - x3) * (y1 - y0);
    if (std::fabs(den) < parallelCross) {
        t = u = 0;
        return 0;
    }
    t = ((y2 - y3) * (x2 - x0) + (x3 - x2) * (y2 - y0)) / den;
    u = ((y0 - y1) * (x2 - x0) + (x1 - x0) * (y2 - y0)) / den;
    return 1;
}

double FanArcLength(const CFPoint& a, const CFPoint& b, double cx, double cy, double step) {
    const CFPoint c{float(cx), float(cy)};
    if (c == a || c == b)
        return 0;
    double theta = CGeocmn::Angle(cx, cy, double(a.x), double(a.y), double(b.x), double(b.y)) * pi / 180;
    if (theta >= pi)
        theta -= 2 * pi;
    const double s = theta >= 0 ? 1 : -1;
    double r = DistanceTo(cx, cy, a.x, a.y);
    double alpha = step / r;
    // The direction of a is needed only for an arc longer than a step.
    const double phi =
        std::fabs(theta) > alpha ? CGeocmn::Angle(cx, cy, cx + 1, cy, double(a.x), double(a.y)) * pi / 180 : 0.0;
    int k = 0;
    while (std::fabs(theta) > alpha && k < maxFanSteps) {
        const double psi = s * alpha + phi;
        double x = 0, y = 0;
        CGeocmn::GetSegSegCrossPoint(cx, cy, cx + std::cos(psi), cy + std::sin(psi), double(a.x), double(a.y),
                                     double(b.x), double(b.y), &x, &y);
        r = DistanceTo(cx, cy, x, y);
        ++k;
        alpha += step / r;
    }
    return (std::fabs(theta) - alpha + step / r) * r + k * step;
}

int CEXP2Blocks::RowDensity() const {
    const int density = WalkLimits::Density(Settings().m_nThreadDensity);
    return density >= 1 ? density : 1;
}

void CEXP2Blocks::PlanRows() {
    SizeQuadArrays();
    const CExpander2Settings& s = Settings();
    const int density = RowDensity();
    float sum = 0;
    CFPoint p1, p2;
    if (m_nLast >= 1)
        GetRungPoints(0, p1, p2, 1);
    for (int i = 0; i < m_nLast; ++i) {
        CFPoint q1, q2;
        GetRungPoints(i + 1, q1, q2, 1);
        float length = 0;
        int halfClass = 0;
        MeasureQuad(p1, p2, q1, q2, length, halfClass);
        m_RowShare[size_t(i)] = length;
        m_HalfClass[size_t(i)] = halfClass;
        m_RowNatural[size_t(i)] = float(density) * length / 100;
        sum += length;
        p1 = q1;
        p2 = q2;
    }
    m_fRows = float(density) * sum / 100;
    m_nRows = CEMath::round(m_fRows);
    if (m_nRows == 0)
        m_nRows = 1;
    const bool sameRail = m_nType == 2 || m_nType == 5;
    if ((m_nRows % 2 == 0) != sameRail) {
        if (m_fRows - float(m_nRows) >= 0 || m_nRows == 1)
            ++m_nRows;
        else
            --m_nRows;
    }
    // A block without quads has nowhere to put its rows.
    if (m_nLast < 1)
        return;
    if (sum == 0) {
        for (float& share : m_RowShare)
            share = 0;
        m_RowShare.back() = float(m_nRows);
        return;
    }
    const float rows = float(s.m_TurningPattern == TurningConstDir ? m_nRows - 1 : m_nRows);
    for (float& share : m_RowShare)
        share *= rows / sum;
}

void CEXP2Blocks::MeasureQuad(const CFPoint& p1, const CFPoint& p2, const CFPoint& q1, const CFPoint& q2,
                              float& length, int& halfClass) const {
    if (Settings().m_bUseRadial)
        MeasureQuadRadial(p1, p2, q1, q2, length, halfClass);
    else
        MeasureQuadPlain(p1, p2, q1, q2, length, halfClass);
}

namespace {

// The length and half-stitch class of a quad from its gaps along rail 1 (a) and rail 2 (b).
void ByGaps(const CExpander2Settings& s, double a, double b, float& length, int& halfClass) {
    halfClass = 0;
    if (a > b) {
        length = float(a);
        if (s.m_bUseHalfStitch && !s.m_bUseFeatherBot && a > halfStitchMinWide)
            halfClass = HalfStitchGrade(a, b);
    } else {
        length = float(b);
        if (s.m_bUseHalfStitch && !s.m_bUseFeatherTop && b > halfStitchMinWide) {
            const int grade = HalfStitchGrade(b, a);
            halfClass = grade > 0 ? 10 + grade : 0;
        }
    }
}

// A quad with a collapsed rung: 1 with its length, else 0.
int CollapsedQuad(const CFPoint& p1, const CFPoint& p2, const CFPoint& q1, const CFPoint& q2, float& length) {
    if (Same(p1, p2)) {
        if (Same(q1, q2))
            length = Same(q1, p1) ? 0.0f : float(Distance(p1, q1));
        else
            length = float(D(p1, q1, q2));
        return 1;
    }
    if (Same(q1, q2)) {
        length = float(D(q1, p1, p2));
        return 1;
    }
    return 0;
}

} // namespace

void CEXP2Blocks::MeasureQuadPlain(const CFPoint& p1, const CFPoint& p2, const CFPoint& q1, const CFPoint& q2,
                                   float& length, int& halfClass) const {
    halfClass = 0;
    if (CollapsedQuad(p1, p2, q1, q2, length))
        return;
    if (CGeocmn::ChkSegSegCross(p1, p2, q1, q2) == SEG_CROSS && !Same(q1, p2) && !Same(p1, q2) &&
        !Same(p1, q1) && !Same(q2, p2)) {
        // A twisted quad.
        const float sum = float(D(p1, q1, p2) + D(p2, p1, q2) + D(q1, p1, q2) + D(q2, q1, p2));
        length = sum / 4;
        return;
    }
    if (Same(p1, q1) && (D(p2, q1, q2) < 1.0 || D(q2, p1, p2) < 1.0)) {
        length = 0;
        return;
    }
    if (Same(p2, q2) && (D(q1, p1, p2) < 1.0 || D(p1, q1, q2) < 1.0)) {
        length = 0;
        return;
    }
    const double a = (D(p1, q1, q2) + D(q1, p1, p2)) / 2;
    const double b = (D(p2, q1, q2) + D(q2, p1, p2)) / 2;
    ByGaps(Settings(), a, b, length, halfClass);
}

void CEXP2Blocks::MeasureQuadRadial(const CFPoint& p1, const CFPoint& p2, const CFPoint& q1, const CFPoint& q2,
                                    float& length, int& halfClass) const {
    halfClass = 0;
    if (CollapsedQuad(p1, p2, q1, q2, length))
        return;
    double t = 0, u = 0;
    if (!LineCrossParams(p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y, t, u)) {
        length = float(D(q1, p1, p2));
        return;
    }
    const auto inUnit = [](double v) { return v >= 0 && v <= 1; };
    const auto atEnd = [](double v) { return v == 0 || v == 1; };
    if ((inUnit(t) || inUnit(u)) && !(atEnd(t) && atEnd(u))) {
        // The rung lines meet within a stitch: no fan.
        const double a = (D(p1, q1, q2) + D(q1, p1, p2)) / 2;
        const double b = (D(p2, q1, q2) + D(q2, p1, p2)) / 2;
        ByGaps(Settings(), a, b, length, halfClass);
        return;
    }
    const double cx = p1.x + t * (double(p2.x) - p1.x), cy = p1.y + t * (double(p2.y) - p1.y);
    const bool rail1Outer = FartherAtMost(cx, cy, p2, q2, p1, q1);
    const double step = 100.0 / RowDensity();
    const double outer = rail1Outer ? FanArcLength(p1, q1, cx, cy, step) : FanArcLength(p2, q2, cx, cy, step);
    length = float(outer);
    const CExpander2Settings& s = Settings();
    if (!s.m_bUseHalfStitch || outer <= halfStitchMinWide)
        return;
    // The narrow rail's feathering wins over half stitches.
    if (rail1Outer ? s.m_bUseFeatherBot : s.m_bUseFeatherTop)
        return;
    // The inner arc only grades half stitches: walked only for them.
    const double inner = rail1Outer ? FanArcLength(p2, q2, cx, cy, step) : FanArcLength(p1, q1, cx, cy, step);
    const int grade = HalfStitchGrade(outer, inner);
    halfClass = grade == 0 ? 0 : rail1Outer ? grade : 10 + grade;
}

void CEXP2Blocks::ShapeRowEnds(CFPoint& start, CFPoint& finish, int row, int startPercent, int finishPercent,
                               int& startMoved, int& finishMoved) const {
    const CExpander2Settings& s = Settings();
    const bool fromRail1 = StartsOnSide1() == (row % 2 != 0);
    // The fraction by which an end on the rail moves toward the other end.
    const auto cut = [&](int rail, int percent) {
        const bool top = rail == 1 && s.m_bUseFeatherTop, bottom = rail == 2 && s.m_bUseFeatherBot;
        if (!top && !bottom)
            return percent == 100 ? 0.0 : (100.0 - percent) / 100.0; // the quotient 0 without the division
        const CFeatherPat& pattern = top ? s.m_FeatherTopPat : s.m_FeatherBotPat;
        const int maxLength = top ? s.m_nFeatherTopMaxLen : s.m_nFeatherBotMaxLen;
        const int k = fromRail1 ? (row - 1) / 2 : top ? row / 2 : row / 2 - 1;
        const int count = int(pattern.GetSize());
        const double f = count == 0 ? 0.0 : (100.0 - pattern[Wrap(k, count)]) / 100.0 * maxLength;
        const double length = Distance(start, finish); // only feathered ends need it
        return f > length || length == 0 ? 1.0 : f / length;
    };
    const double ts = row == 1 ? 0.0 : cut(fromRail1 ? 1 : 2, startPercent);
    const double tf = row == m_nRows ? 0.0 : cut(fromRail1 ? 2 : 1, finishPercent);
    const CFPoint a = start, b = finish;
    start = CFPoint(float(a.x + (double(b.x) - a.x) * ts), float(a.y + (double(b.y) - a.y) * ts));
    finish = CFPoint(float(b.x + (double(a.x) - b.x) * tf), float(b.y + (double(a.y) - b.y) * tf));
    startMoved = ts != 0;
    finishMoved = tf != 0;
}
