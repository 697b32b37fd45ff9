// Divided figures sewn by the expander: every division method on a small outline gives stitches
// where the method puts them, and the fills cover the region; and dividers on two threads give
// what they give one after another.
#include "DividerShapes.h"

#include "stitch/divider/Divider.h"
#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

namespace {

// The stitches of a tatami fill of the outline (division and expansion), hashed (FNV-1a over each
// segment's type and points).
std::uint64_t FillHash(const Outline& shape, int angle, DivideType type, long* stitches) {
    CPolylineBufI outline;
    for (const CPoint& p : shape)
        outline.AddPoint(p);
    outline.AddPoint(shape.front());
    CSewFig fig;
    CDivider divider(type, angle, 0, 0, 0, nullptr, 0, 0, 0, 0, MotifHAsDrawn, MotifVAsDrawn,
                     UnderRunStraight, SharpCornerCrossOver, ZigzagForSatin);
    CSew result;
    if (divider.Divide(outline, &fig, 0, int(shape.size() / 2))) {
        CExpander2 expander;
        expander.SetConstSewDir(angle);
        expander.Expand(fig, &result);
    }
    std::uint64_t h = 1469598103934665603ull;
    const auto add = [&](long v) {
        const auto* b = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    };
    for (int i = 0; i < result.GetSize(); ++i) {
        const CSewSeg seg = result.GetAt(i);
        add(int(seg.GetType()));
        const CPoints points = seg.GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            add(p.x);
            add(p.y);
        }
    }
    *stitches = result.GetStitchCount();
    return h;
}

// Teeth 10 wide and 80 long, 10 apart, on a spine 20 high: sewn at a slant, each tooth an area.
Outline ThinComb(int teeth) {
    Outline out{{0, 1000}};
    for (int t = 0; t < teeth; ++t) {
        const int x = t * 20;
        out.push_back({x, 0});
        out.push_back({x + 10, 0});
        out.push_back({x + 10, 800});
        if (t + 1 < teeth)
            out.push_back({x + 20, 800});
    }
    out.push_back({(teeth - 1) * 20 + 10, 1000});
    return out;
}

// 50 spikes, each edge in perEdge points.
Outline SpikedStar(int perEdge) {
    Outline out;
    for (int k = 0; k < 100; ++k) {
        const double r0 = k % 2 ? 600 : 1000, r1 = k % 2 ? 1000 : 600;
        const double a0 = k * M_PI / 50, a1 = (k + 1) * M_PI / 50;
        const double x0 = 1000 + r0 * std::cos(a0), y0 = 1000 + r0 * std::sin(a0);
        const double x1 = 1000 + r1 * std::cos(a1), y1 = 1000 + r1 * std::sin(a1);
        for (int i = 0; i < perEdge; ++i)
            out.push_back({int(std::lround(x0 + (x1 - x0) * i / perEdge)),
                           int(std::lround(y0 + (y1 - y0) * i / perEdge))});
    }
    return out;
}

} // namespace

// The division's cuts, the areas' look-ups and the order search were made faster on outlines of
// many points and many areas; the stitches are those the earlier code gave (hashes taken from it).
TEST(DivideExpand, ManyToothedAndManyPointedOutlinesSewAsBefore) {
    struct Case {
        const char* name;
        Outline outline;
        int angle;
        DivideType type;
        long stitches;
        std::uint64_t hash;
    };
    std::mt19937 seeds(11);
    std::vector<Outline> random;
    for (int k = 0; k < 6; ++k) {
        std::uniform_real_distribution<double> radius(200, 1000);
        Outline out;
        for (int i = 0, n = 20 + 60 * k; i < n; ++i) {
            const double a = 2 * M_PI * i / n, r = radius(seeds);
            out.push_back(
                {int(std::lround(1000 + r * std::cos(a))), int(std::lround(1000 + r * std::sin(a)))});
        }
        random.push_back(out);
    }
    const Case cases[] = {
        {"comb100", ThinComb(100), 45, DivideFill, 35156, 0xf7766d275b939f01ull},
        {"comb100", ThinComb(100), 133, DivideFillOneSweep, 34458, 0xd350fff10e179777ull},
        {"comb400", ThinComb(400), 45, DivideFill, 139863, 0x1695174d3b4f0dbcull},
        {"star5000", SpikedStar(50), 45, DivideFill, 30981, 0x33efb993ded823deull},
        {"star5000", SpikedStar(50), 133, DivideFillOneSweep, 34097, 0x280ca27d260c67bbull},
        {"star100", SpikedStar(1), 45, DivideFill, 27980, 0x64804cda6dd62efcull},
        {"random1", random[1], 45, DivideFillOneSweep, 15446, 0x83cb649032865510ull},
        {"random3", random[3], 133, DivideFill, 22845, 0x3802e770680dc427ull},
        {"random5", random[5], 45, DivideFill, 26519, 0xe7711250496649b1ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.angle));
        long stitches = 0;
        EXPECT_EQ(FillHash(c.outline, c.angle, c.type, &stitches), c.hash);
        EXPECT_EQ(stitches, c.stitches);
    }
}
