// Divided figures sewn by the expander: every division method on a small outline gives stitches
// where the method puts them, and the fills cover the region; and dividers on two threads give
// what they give one after another.
#include "DividerShapes.h"

#include "stitch/divider/Divider.h"
#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"

#include <cmath>
#include <thread>

using namespace shapes;

namespace {

// A 30 mm hexagon with a notch, so that the fill takes more than one area at most angles.
Outline Small() {
    return Closed({{150, 0}, {300, 80}, {300, 220}, {150, 300}, {0, 220}, {120, 150}, {0, 80}});
}

// A bump, halfway up the motif's box in the middle.
CTilePat Bump() {
    CTilePat pattern;
    CPoints poly;
    for (const CPoint& p : {CPoint(0, 512), CPoint(512, 1024), CPoint(1024, 512)})
        poly.Add(p);
    CPatData piece(PolyTypeLine, &poly, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

CDivider BumpDivider(DivideType type, int angle, int width) {
    const CTilePat bump = Bump();
    return CDivider(type, angle, 1, width, 0, &bump, 50, 40, 0, 0, MotifHAsDrawn, MotifVAsDrawn,
                    UnderRunStraight, SharpCornerCut, ZigzagForSatin);
}

// The greatest signed distance of a stitch from the outline (negative: all inside).
double Farthest(const CSew& sew, const Outline& outline, long* stitches) {
    double farthest = -1e9;
    *stitches = 0;
    for (int s = 0; s < sew.GetSize(); ++s) {
        const CSewSeg seg = sew.GetAt(s);
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints points = seg.GetPoints();
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            farthest = std::fmax(farthest, SignedDistance(outline, p));
            ++*stitches;
        }
    }
    return farthest;
}

// The points of a 20-unit grid at least 10 units inside the outline that no stitch passes within
// reach of.
int Uncovered(const CSew& sew, const Outline& outline, double reach) {
    std::vector<std::pair<CPoint, CPoint>> stitches;
    for (int s = 0; s < sew.GetSize(); ++s) {
        const CSewSeg seg = sew.GetAt(s);
        const CPoints points = seg.GetPoints();
        for (int i = 1; seg.GetType() == SewSegStitch && i < points.GetSize(); ++i) {
            CPoint a, b;
            points.GetAt(i - 1, &a);
            points.GetAt(i, &b);
            stitches.push_back({a, b});
        }
    }
    int uncovered = 0;
    for (int x = 0; x <= 300; x += 20)
        for (int y = 0; y <= 300; y += 20) {
            if (SignedDistance(outline, CPoint(x, y)) > -10)
                continue;
            bool near = false;
            for (const auto& [a, b] : stitches) {
                const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
                const double t =
                    len2 > 0 ? std::fmax(0, std::fmin(1, ((x - a.x) * dx + (y - a.y) * dy) / len2)) : 0;
                if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) <= reach) {
                    near = true;
                    break;
                }
            }
            uncovered += !near;
        }
    return uncovered;
}

CSewFig DivideStar(DivideType type, int start, int end) {
    CSewFig fig;
    CDivider divider(type, 30, 1, 10, 0, nullptr, 0, 0, 0, 0, MotifHAsDrawn, MotifVAsDrawn, UnderRunInside,
                     SharpCornerCrossOver, ZigzagForSatin);
    divider.Divide(Buffer(Star(12)), &fig, start, end);
    return fig;
}

} // namespace

TEST(DivideExpand, EveryMethodSewsWhereItsFigureLies) {
    struct Case {
        DivideType type;
        double reach; // how far outside the outline a stitch may lie
    };
    // Runs and fills stay on or inside the outline (within the rounding of needle points and of
    // the turned frame), underlays 1 mm inside it;
    // zigzag stitches lie on rails 20 either side of it, out to where the outer rails meet at
    // the two 58-degree corners (41 out); motifs 40 high stand on the outline, to one side of it.
    for (const Case& c : {Case{DivideRun, 0.75}, Case{DivideZigzag, 41.5}, Case{DivideMotifLine, 20.75},
                          Case{DivideFill, 1.5}, Case{DivideFillUnderlay, -8}, Case{DivideEdgeUnderlay, -9},
                          Case{DivideFillOneSweep, 1.5}}) {
        for (int angle : {90, 0, 33}) {
            SCOPED_TRACE("type " + std::to_string(c.type) + " at " + std::to_string(angle));
            CSewFig fig;
            CDivider divider = BumpDivider(c.type, angle, c.type == DivideZigzag ? 40 : 10);
            ASSERT_EQ(divider.Divide(Buffer(Small()), &fig, 2, 5), 1);
            CExpander2 expander;
            expander.SetConstSewDir(angle);
            CSew sew;
            EXPECT_EQ(expander.Expand(fig, &sew), ExpandStatus::Complete);
            long stitches = 0;
            EXPECT_LE(Farthest(sew, Small(), &stitches), c.reach);
            EXPECT_GT(stitches, 30);
            // Fills cover the region: rows 2.2 units apart at 4.5 rows per millimetre.
            if (c.type == DivideFill || c.type == DivideFillOneSweep) {
                EXPECT_EQ(Uncovered(sew, Small(), 2.0), 0);
            }
        }
    }
}

TEST(DivideExpand, DividersOnTwoThreadsShareNothing) {
    const CSewFig first = DivideStar(DivideFill, 3, 9), second = DivideStar(DivideFillOneSweep, 20, 1);
    ASSERT_GT(first.GetSize(), 3);
    const auto same = [](const CSewFig& a, const CSewFig& b) {
        if (a.GetSize() != b.GetSize())
            return false;
        for (int i = 0; i < a.GetSize(); ++i)
            if (a.GetAt(i).GetType() != b.GetAt(i).GetType() ||
                a.GetAt(i).GetPoints() != b.GetAt(i).GetPoints())
                return false;
        return true;
    };
    bool firstSame = true, secondSame = true;
    std::thread one([&] {
        for (int i = 0; i < 30; ++i)
            firstSame = firstSame && same(DivideStar(DivideFill, 3, 9), first);
    });
    std::thread two([&] {
        for (int i = 0; i < 30; ++i)
            secondSame = secondSame && same(DivideStar(DivideFillOneSweep, 20, 1), second);
    });
    one.join();
    two.join();
    EXPECT_TRUE(firstSame);
    EXPECT_TRUE(secondSame);
}
