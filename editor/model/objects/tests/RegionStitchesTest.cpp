#include "ObjectsSupport.h"

#include "shared/generation/GenerationPool.h"
#include "shared/generation/GenerationRunner.h"
#include "editor/model/objects/sewing/MotifInput.h"
#include "editor/model/objects/sewing/OrnafillFunc.h"
#include "editor/model/objects/sewing/internal/FigurePoints.h"
#include "editor/model/objects/shapes/EmbLine.h"

#include "makerlibs/meanderfill/Meanderfill.h"
#include "makerlibs/ornafill/Ornafill.h"

#include "stitch/expander/Expander2Enums.h"

#include "geometry/Geocmn.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

// An outline object whose region-stitch library and under-sewing the test can look into.
class RegionShape : public CEmbLine {
public:
    RegionShape(const CDesignServices& design, std::initializer_list<CPoint> points)
        : CEmbLine(design, CRect(0, 0, 100, 100), List(points), FALSE) {}
    RegionShape(const RegionShape& other) : CEmbLine(other) {}

    std::unique_ptr<COrnafillFunc> CreateOrnafillFunc() override {
        if (!m_pCalls)
            return CEmbLine::CreateOrnafillFunc();
        return std::make_unique<COrnafillFunc>(m_Limit, *m_pCalls, m_pApplication);
    }
    void GenerateRegionUnderlay() override {
        CEmbLine::GenerateRegionUnderlay();
        m_Underlay = *m_pUnderSew;
    }
    using CEmbPath::OnDivisionRefused;

    const COrnafillCalls* m_pCalls = nullptr;
    std::chrono::milliseconds m_Limit{1000};
    IDesignApplication* m_pApplication = nullptr; // with m_pCalls: keeps the window alive
    CSew m_Underlay;

private:
    static CPoints List(std::initializer_list<CPoint> points) {
        CPoints list;
        for (const CPoint& p : points)
            list.Add(p);
        return list;
    }
};

// A square of side 400 with a square hole of side 100 in its middle.
constexpr int kSide = 400, kHoleFrom = 150, kHoleTo = 250;

class RegionStitchesTest : public HostTest {
protected:
    RegionStitchesTest() { holes.AddTail(&hole); }

    // Region sewing of the kind, entry a quarter along the top edge, exit halfway along the
    // bottom edge.
    void Prepare(RegionShape& shape, RegionSewKind kind, bool withHole = true) {
        PrepareWith(shape, kind, withHole ? &holes : nullptr);
    }
    // The same with the holes of another design's shapes.
    static void PrepareWith(RegionShape& shape, RegionSewKind kind, CObList* holeList) {
        shape.SetRegionSew(TRUE, TRUE);
        shape.SetRegionKind(kind);
        shape.SetRegionColor(5);
        if (holeList)
            shape.SetDoughnut(*holeList);
        shape.SetRegionEntryPos(0, 0.25f);
        shape.SetRegionExitPos(2, 0.5f);
    }

    RegionShape owner{design, {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}};
    RegionShape hole{
        design, {{kHoleFrom, kHoleFrom}, {kHoleTo, kHoleFrom}, {kHoleTo, kHoleTo}, {kHoleFrom, kHoleTo}}};
    CObList holes;
};

struct Needle {
    std::vector<CPoint> all;      // every needle point in order, feeds included
    std::vector<CPoint> stitched; // the points of stitched segments
    std::vector<std::pair<CPoint, CPoint>> stitches;
    std::set<UINT> colors;
};

Needle NeedlePoints(const CSew& sew) {
    Needle n;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        n.colors.insert(seg.GetColor());
        const CPoints points = seg.GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            n.all.push_back(p);
            if (seg.GetType() == SewSegFeed)
                continue;
            if (k > 0)
                n.stitches.emplace_back(n.stitched.back(), p);
            n.stitched.push_back(p);
        }
    }
    return n;
}

double Distance(const CPoint& a, const CPoint& b) {
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

// How far a point lies outside the square of the box, and how deep inside the hole.
double Outside(const CPoint& p, int from, int to) {
    const double dx = std::max({double(from - p.x), 0.0, double(p.x - to)});
    const double dy = std::max({double(from - p.y), 0.0, double(p.y - to)});
    return std::hypot(dx, dy);
}
double Inside(const CPoint& p, int from, int to) {
    if (p.x <= from || p.x >= to || p.y <= from || p.y >= to)
        return 0;
    return std::min({double(p.x - from), double(to - p.x), double(p.y - from), double(to - p.y)});
}

// Whether two stitches that do not follow each other cross.
bool CrossesItself(const std::vector<std::pair<CPoint, CPoint>>& stitches) {
    for (size_t i = 0; i < stitches.size(); ++i)
        for (size_t j = i + 2; j < stitches.size(); ++j) {
            const auto& [a, b] = stitches[i];
            const auto& [c, d] = stitches[j];
            if (a == b || c == d || b == c || a == d || a == c || b == d)
                continue;
            if (CGeocmn::ChkSegSegCross(a, b, c, d) == SEG_CROSS)
                return true;
        }
    return false;
}

// The directions (degrees, 0 to below 180, y down) of the stitches at least `length` long, in
// steps of 15 degrees, with how many stitches run each way.
std::map<int, int> Directions(const std::vector<std::pair<CPoint, CPoint>>& stitches, double length) {
    std::map<int, int> count;
    for (const auto& [a, b] : stitches) {
        if (Distance(a, b) < length)
            continue;
        double angle = std::atan2(double(b.y) - a.y, double(b.x) - a.x) * 180 / std::numbers::pi;
        angle = std::fmod(angle + 360, 180);
        count[(int(std::lround(angle / 15)) * 15) % 180]++;
    }
    return count;
}

TEST_F(RegionStitchesTest, EveryKindSewsTheRegionAroundItsHoleFromEntryToExit) {
    struct Case {
        const char* what;
        RegionSewKind kind;
        int directionType;
        bool stitchesFromEntry; // the first stitch lies at the entry, not only the needle
        int leastPoints;
    } cases[] = {
        {"satin", REGION_SATIN, 0, true, 200},
        {"satin following the shape", REGION_SATIN, 1, true, 200},
        {"fill", REGION_FILL, 0, true, 500},
        {"fill following the shape", REGION_FILL, 1, true, 500},
        {"programmable fill", REGION_PROG, 0, true, 200},
        {"programmable fill following the shape", REGION_PROG, 1, true, 200},
        {"motif fill", REGION_MOTIF, 0, true, 50},
        // Crosses go row by row from the row at the entry; the needle travels to the first.
        {"cross", REGION_CROSS, 0, false, 500},
        {"concentric circles", REGION_CCS, 0, true, 500},
        {"radial", REGION_RADIAL, 0, true, 500},
        // The spiral winds out from its innermost turn to the exit.
        {"spiral", REGION_SPIRAL, 0, false, 500},
        {"piping", REGION_PIPE, 0, true, 200},
        {"stippling", REGION_STIPP, 0, true, 100},
        {"net fill", REGION_NETFILL, 0, true, 200},
        {"a kind out of range: the divided fill", RegionSewKind(11), 0, true, 200},
    };
    for (const Case& c : cases) {
        RegionShape shape = owner;
        Prepare(shape, c.kind);
        shape.SetSewAttribute<PathAttr::RegionDirectionType>(c.directionType);
        const Needle n = NeedlePoints(*shape.GetRegionStitches(StopBothEnds));
        ASSERT_GE(int(n.stitched.size()), c.leastPoints) << c.what;
        EXPECT_EQ(n.colors, std::set<UINT>{5}) << c.what;
        double outside = 0, inHole = 0;
        for (const CPoint& p : n.stitched) {
            outside = std::max(outside, Outside(p, 0, kSide));
            inHole = std::max(inHole, Inside(p, kHoleFrom, kHoleTo));
        }
        EXPECT_LE(outside, 1.5) << c.what;
        EXPECT_LE(inHole, 1.5) << c.what;
        const CPoint entry = shape.GetRegionEntryPoint(), exit = shape.GetRegionExitPoint();
        EXPECT_LE(Distance(n.all.front(), entry), 2.0) << c.what;
        EXPECT_LE(Distance(n.all.back(), exit), 2.0) << c.what;
        if (c.stitchesFromEntry) {
            EXPECT_LE(Distance(n.stitched.front(), entry), 2.0) << c.what;
        }
        if (c.kind == REGION_STIPP) {
            EXPECT_FALSE(CrossesItself(n.stitches)) << c.what;
        }
    }
}

TEST_F(RegionStitchesTest, UnderSewingComesFirstAndTheTopStitchesDoNotLockTheirStart) {
    // The top stitches after the under-sewing are those of the same region without it, asked for
    // with the stop pattern the rule gives.
    struct Case {
        int asked, sewn;
    } cases[] = {{StopBothEnds, StopEndOnly},
                 {StopNone, StopNone},
                 {StopStartOnly, StopNone},
                 {StopEndOnly, StopEndOnly}};
    for (RegionSewKind kind : {REGION_SATIN, REGION_FILL, RegionSewKind(11)}) {
        for (const Case& c : cases) {
            RegionShape plain = owner;
            Prepare(plain, kind);
            const std::string top = Describe(*plain.GetRegionStitches(c.sewn));

            RegionShape under = owner;
            Prepare(under, kind);
            under.SetSewAttribute<PathAttr::RegionUndersew>(1);
            const std::string whole = Describe(*under.GetRegionStitches(c.asked));
            const std::string underlay = Describe(under.m_Underlay);
            ASSERT_FALSE(under.m_Underlay.GetSize() == 0) << kind;
            ASSERT_GT(whole.size(), top.size()) << kind << " asked " << c.asked;
            EXPECT_EQ(whole.substr(0, underlay.size()), underlay) << kind << " asked " << c.asked;
            EXPECT_EQ(whole.substr(whole.size() - top.size()), top) << kind << " asked " << c.asked;
            for (const CPoint& p : NeedlePoints(under.m_Underlay).stitched) {
                EXPECT_LE(Outside(p, 0, kSide), 0.0);
                EXPECT_LE(Inside(p, kHoleFrom, kHoleTo), 0.0);
            }
        }
    }
    // The kinds from motif fill on have no under-sewing.
    RegionShape net = owner;
    Prepare(net, REGION_NETFILL);
    net.SetSewAttribute<PathAttr::RegionUndersew>(1);
    net.GetRegionStitches(StopBothEnds);
    EXPECT_EQ(net.m_Underlay.GetSize(), 0);
}

TEST_F(RegionStitchesTest, UnderSewingRunsAcrossTheSewingDirection) {
    // Direction 0: one pass at 90 degrees, two passes at 135 and 45. The long stitches are the
    // under-sewing's fill rows.
    RegionShape one = owner;
    Prepare(one, REGION_FILL, false);
    one.SetSewAttribute<PathAttr::RegionDirectionAngle>(0);
    one.SetSewAttribute<PathAttr::RegionUndersew>(1);
    one.GetRegionStitches(StopBothEnds);
    const std::map<int, int> single = Directions(NeedlePoints(one.m_Underlay).stitches, 25);
    ASSERT_FALSE(single.empty());
    EXPECT_EQ(single.begin()->first, 90);
    EXPECT_EQ(single.size(), 1u);

    RegionShape two = owner;
    Prepare(two, REGION_FILL, false);
    two.SetSewAttribute<PathAttr::RegionDirectionAngle>(0);
    two.SetSewAttribute<PathAttr::RegionUndersew>(1);
    two.SetSewAttribute<PathAttr::RegionUndersewType>(1);
    two.GetRegionStitches(StopBothEnds);
    const std::map<int, int> crossed = Directions(NeedlePoints(two.m_Underlay).stitches, 25);
    EXPECT_GT(crossed.count(45) ? crossed.at(45) : 0, 10);
    EXPECT_GT(crossed.count(135) ? crossed.at(135) : 0, 10);
    EXPECT_EQ(crossed.count(90), 0u);
}

TEST_F(RegionStitchesTest, TheSecondColourFollowsTheGradation) {
    RegionShape shape = owner;
    Prepare(shape, REGION_FILL);
    shape.SetRegionColor2(9);
    shape.SetSewAttribute<PathAttr::RegionGradation>(1);
    EXPECT_EQ(shape.GetRegion2Stitches(StopBothEnds)->GetSize(), 0);
    shape.SetSewAttribute<PathAttr::RegionUseColor2>(1);
    const Needle second = NeedlePoints(*shape.GetRegion2Stitches(StopBothEnds));
    ASSERT_FALSE(second.stitched.empty());
    EXPECT_EQ(second.colors, std::set<UINT>{9});
}

TEST_F(RegionStitchesTest, ASatinThatRunsOutOfTimeLeavesTheRegionToTheDividedFill) {
    struct Slow {
        static int Satin(const tagOFRegion*, const tagOFSatinParam*, tagOFStitches*,
                         COrnafillCalls::Cancel cancel) {
            while (!cancel->load())
                std::this_thread::sleep_for(1ms);
            return 0;
        }
    };
    COrnafillCalls slow = COrnafillCalls::Library();
    slow.satin = &Slow::Satin;

    RegionShape divided = owner;
    Prepare(divided, REGION_FILL);
    const std::string expected = Describe(*divided.GetRegionStitches(StopBothEnds));

    RegionShape turning = owner;
    Prepare(turning, REGION_FILL);
    turning.SetSewAttribute<PathAttr::RegionDirectionType>(1);
    const std::string followed = Describe(*turning.GetRegionStitches(StopBothEnds));
    EXPECT_NE(followed, expected); // the satin that follows the shape, when it has the time

    turning.m_pCalls = &slow;
    turning.m_Limit = 100ms;
    turning.InvalidateStitches();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Describe(*turning.GetRegionStitches(StopBothEnds)), expected);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// An application whose window, kept alive while a generation is waited for, is painted once:
// the paint asks for the stitches of the objects it shows.
class PaintingHost : public FakeHost {
public:
    void WaitWhileWorking(const std::function<bool()>& finished) override {
        ++m_nWaits;
        if (m_Paint && !m_bPainted) {
            m_bPainted = true;
            m_Paint();
        }
        while (!finished())
            ++m_nWaitTurns;
    }

    std::function<void()> m_Paint;
    bool m_bPainted = false;
};

// The satin that follows the shape takes longer than the quiet wait, so the window is kept alive
// and painted meanwhile; the paint finds the same object's generation in progress and gets the
// list as it stands, and the generation ends as it would without the paint.
TEST_F(RegionStitchesTest, APaintDuringAGenerationDoesNotStartTheSameGenerationAgain) {
    static std::atomic<int> satins{0};
    struct Slow {
        static int Satin(const tagOFRegion* region, const tagOFSatinParam* param, tagOFStitches* out,
                         COrnafillCalls::Cancel cancel) {
            ++satins;
            std::this_thread::sleep_for(CGenerationRunner::kQuietWait + 40ms);
            return COrnafillCalls::Library().satin(region, param, out, cancel);
        }
    };
    COrnafillCalls slow = COrnafillCalls::Library();
    slow.satin = &Slow::Satin;

    RegionShape plain = owner;
    Prepare(plain, REGION_FILL);
    plain.SetSewAttribute<PathAttr::RegionDirectionType>(1);
    const std::string expected = Describe(*plain.GetRegionStitches(StopBothEnds));

    PaintingHost painting;
    const CDesignServices paintedDesign = painting.Services();
    RegionShape shown{paintedDesign, {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}};
    RegionShape shownHole{
        paintedDesign,
        {{kHoleFrom, kHoleFrom}, {kHoleTo, kHoleFrom}, {kHoleTo, kHoleTo}, {kHoleFrom, kHoleTo}}};
    CObList shownHoles;
    shownHoles.AddTail(&shownHole);
    PrepareWith(shown, REGION_FILL, &shownHoles);
    shown.SetSewAttribute<PathAttr::RegionDirectionType>(1);
    shown.m_pCalls = &slow;
    shown.m_pApplication = &painting;
    shown.m_Limit = 10s;
    std::string seenByPaint = "none";
    painting.m_Paint = [&] {
        seenByPaint = Describe(*shown.GetRegionStitches(StopBothEnds));
        shown.GetRegion2Stitches(StopBothEnds);
        EXPECT_FALSE(shown.IsRegionStitchesValid());
    };

    satins = 0;
    EXPECT_EQ(Describe(*shown.GetRegionStitches(StopBothEnds)), expected);
    EXPECT_TRUE(painting.m_bPainted);
    EXPECT_EQ(painting.m_nWaits, 1);
    EXPECT_EQ(satins.load(), 1);
    EXPECT_EQ(seenByPaint, Describe(CSew()));
    EXPECT_TRUE(shown.IsRegionStitchesValid());
    // Asked again, the list is kept; changed, it is made anew.
    EXPECT_EQ(Describe(*shown.GetRegionStitches(StopBothEnds)), expected);
    EXPECT_EQ(satins.load(), 1);
    shown.InvalidateStitches();
    EXPECT_EQ(Describe(*shown.GetRegionStitches(StopBothEnds)), expected);
    EXPECT_EQ(satins.load(), 2);
}

TEST_F(RegionStitchesTest, ARegionTooNarrowToFollowIsDivided) {
    RegionShape strip{design, {{0, 0}, {400, 0}, {400, 5}, {0, 5}}};
    Prepare(strip, REGION_FILL, false);
    const std::string divided = Describe(*strip.GetRegionStitches(StopBothEnds));
    strip.SetSewAttribute<PathAttr::RegionDirectionType>(1);
    strip.m_pCalls = nullptr;
    EXPECT_EQ(Describe(*strip.GetRegionStitches(StopBothEnds)), divided);
}

// The share of the stitches at least 10 long whose line passes within 3 units of the point.
double PointingAt(const Needle& n, const CPoint& centre) {
    int rays = 0, all = 0;
    for (const auto& [a, b] : n.stitches) {
        const double length = Distance(a, b);
        if (length < 10)
            continue;
        ++all;
        const double cross = std::fabs((double(b.x) - a.x) * (double(centre.y) - a.y) -
                                       (double(b.y) - a.y) * (double(centre.x) - a.x));
        rays += cross / length < 3.0;
    }
    return all ? double(rays) / all : 0.0;
}

TEST_F(RegionStitchesTest, TheRadialCentreMovesWithTheObject) {
    struct Case {
        const char* what;
        int dx, dy;
        float turn;
        CPoint centre; // where the rays meet afterwards
    } cases[] = {
        {"in place", 0, 0, 0, CPoint(120, 80)},
        {"moved", 100, 50, 0, CPoint(220, 130)},
        {"turned a quarter about the middle", 0, 0, 90, CPoint(0, 0)},
    };
    for (const Case& c : cases) {
        RegionShape shape = owner;
        Prepare(shape, REGION_RADIAL, false);
        shape.SetSewAttrBasePoint(CPoint(120, 80));
        shape.Move(c.dx, c.dy);
        shape.ClearMovedMark(TRUE);
        if (c.turn != 0)
            shape.Rotate(200, 200, c.turn);
        shape.ClearMovedMark(TRUE);
        shape.InvalidateStitches();
        CPoint centre = c.centre;
        if (c.turn != 0) {
            // A quarter turn takes (120, 80) to one of these two, by the turning sense.
            CPoint base;
            ASSERT_TRUE(shape.GetSewAttrBasePoint(base));
            EXPECT_TRUE(base == CPoint(320, 120) || base == CPoint(80, 280)) << base.x << "," << base.y;
            centre = base;
        }
        // The rays point at the centre; the runs between them follow the outline.
        const Needle n = NeedlePoints(*shape.GetRegionStitches(StopBothEnds));
        const double there = PointingAt(n, centre);
        EXPECT_GT(there, 0.4) << c.what;
        EXPECT_LT(PointingAt(n, CPoint(centre.x + 60, centre.y)), there / 3) << c.what;
        EXPECT_LT(PointingAt(n, CPoint(centre.x, centre.y + 60)), there / 3) << c.what;
    }
}

TEST_F(RegionStitchesTest, NetFillLaysItsFamiliesOfLines) {
    struct Case {
        int pattern;
        std::set<int> directions;
    } cases[] = {{0, {0, 90}}, {1, {0, 60, 120}}, {2, {0, 45, 90, 135}}};
    for (const Case& c : cases) {
        RegionShape shape = owner;
        Prepare(shape, REGION_NETFILL, false);
        shape.SetSewAttribute<PathAttr::RegionNetFillPattern>(c.pattern);
        const std::map<int, int> directions =
            Directions(NeedlePoints(*shape.GetRegionStitches(StopBothEnds)).stitches, 15);
        // Each family's lines give hundreds of stitches, the runs along the outline a few dozen.
        std::set<int> seen;
        for (const auto& [angle, count] : directions)
            if (count >= 100)
                seen.insert(angle);
        EXPECT_EQ(seen, c.directions) << "pattern " << c.pattern;
    }
}

TEST_F(RegionStitchesTest, StipplingEndsAtTheExitAndReportsItsProgress) {
    RegionShape plain = owner;
    Prepare(plain, REGION_STIPP);
    const CSew stitches = *plain.GetRegionStitches(StopBothEnds);
    EXPECT_EQ(stitches.GetEndPoint(), plain.GetRegionExitPoint());
    EXPECT_EQ(host.m_nProgressSource, 12);
    EXPECT_FALSE(host.m_Progress.empty());

    // With motifs each stippling line is sewn as a motif line: more needle points, all inside.
    RegionShape motifs = owner;
    Prepare(motifs, REGION_STIPP);
    motifs.SetSewAttribute<PathAttr::RegionStipplingMotifUse>(1);
    const Needle n = NeedlePoints(*motifs.GetRegionStitches(StopBothEnds));
    EXPECT_GT(n.stitched.size(), NeedlePoints(stitches).stitched.size());
    for (const CPoint& p : n.stitched) {
        EXPECT_LE(Outside(p, 0, kSide), 1.5);
        EXPECT_LE(Inside(p, kHoleFrom, kHoleTo), 1.5);
    }
}

// A host with the application's generation pool, whose watch lets short work run on the calling
// thread.
class PooledRegionHost : public FakeHost {
public:
    CGenerationPool* GetGenerationPool() override { return &m_Pool; }

    CGenerationPool m_Pool{2};
};

TEST_F(RegionStitchesTest, StipplingTriedOnTheCallingThreadSewsWhatTheWorkerSews) {
    // The region holds a few dozen cells of the spacing: with the application's pool it is tried
    // on the calling thread, without one it goes to a worker. The same stitches, plain and as
    // motif lines, and the progress reported either way.
    PooledRegionHost pooled;
    const CDesignServices pooledDesign = pooled.Services();
    RegionShape pooledHole{
        pooledDesign, {{kHoleFrom, kHoleFrom}, {kHoleTo, kHoleFrom}, {kHoleTo, kHoleTo}, {kHoleFrom, kHoleTo}}};
    CObList pooledHoles;
    pooledHoles.AddTail(&pooledHole);
    for (const int motifs : {0, 1}) {
        SCOPED_TRACE(motifs);
        RegionShape onWorker = owner;
        Prepare(onWorker, REGION_STIPP);
        onWorker.SetSewAttribute<PathAttr::RegionStipplingMotifUse>(motifs);
        RegionShape here{pooledDesign, {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}};
        PrepareWith(here, REGION_STIPP, &pooledHoles);
        here.SetSewAttribute<PathAttr::RegionStipplingMotifUse>(motifs);
        pooled.m_Progress.clear();
        const Needle made = NeedlePoints(*here.GetRegionStitches(StopBothEnds));
        EXPECT_FALSE(pooled.m_Progress.empty());
        const Needle expected = NeedlePoints(*onWorker.GetRegionStitches(StopBothEnds));
        ASSERT_FALSE(expected.all.empty());
        EXPECT_EQ(made.all, expected.all);
        EXPECT_EQ(made.stitched, expected.stitched);
    }
}

TEST_F(RegionStitchesTest, AHoleTheJoinCannotReachIsNeverSewnOver) {
    // Two holes on the same place: from the lowest point of each the bridge ends on the other at
    // once, so neither is reached from the outer outline. The under-sewing, which joins from the
    // lowest points, is then left out instead of covering the holes.
    RegionShape twin = hole;
    holes.AddTail(&twin);
    RegionShape shape = owner;
    Prepare(shape, REGION_FILL);
    shape.SetSewAttribute<PathAttr::RegionUndersew>(1);
    const Needle n = NeedlePoints(*shape.GetRegionStitches(StopBothEnds));
    EXPECT_EQ(shape.m_Underlay.GetSize(), 0);
    double inHole = 0;
    for (const CPoint& p : n.stitched)
        inHole = std::max(inHole, Inside(p, kHoleFrom, kHoleTo));
    EXPECT_LE(inHole, 1.5);
}

TEST_F(RegionStitchesTest, ARefusedDivisionTellsTheEditor) {
    struct Case {
        int code;
        BOOL suppressed;
        std::vector<UINT> messages;
    } cases[] = {
        {1, FALSE, {640}},
        {2, FALSE, {8850}},
        {3, FALSE, {}},
        {2, TRUE, {}},
    };
    for (const Case& c : cases) {
        host.m_Messages.clear();
        host.m_bDividerMessageOff = c.suppressed;
        host.m_nDisplayMode = 1;
        host.m_pSelected = nullptr;
        const int back = host.m_nBackToSelect;
        owner.OnDivisionRefused(c.code);
        EXPECT_EQ(host.m_Messages, c.messages) << c.code;
        EXPECT_EQ(host.m_nDisplayMode, 0);
        EXPECT_EQ(host.m_pSelected, &owner);
        EXPECT_EQ(host.m_StatusTexts.back(), 57345u);
        EXPECT_EQ(host.m_nBackToSelect, back + 1);
    }
}

// The stippling's anchors become the pieces' points two at a time as one by one through the
// figure's 16-bit packing: in range, at and beyond its ends (wrapped), at the ends of the int
// range, for even and odd counts.
TEST(FigurePointsTest, WholeUnitsTwoAtATimeAsPackedOneByOne) {
    const std::int32_t values[] = {0,      1,      -1,      1000,   -1000,  32767,     32768,    -32768,
                                   -32769, 65535,  65536,   -65536, 100000, -123456,   INT32_MAX, INT32_MIN,
                                   70000,  -70000, 0x12345, 7,      -7,     1 << 20,   -(1 << 24)};
    std::vector<tagMeanderAnchor> anchors;
    const int n = int(std::size(values));
    for (int i = 0; i < n; ++i) {
        tagMeanderAnchor anchor;
        anchor.x = values[i];
        anchor.y = values[(i * 7 + 3) % n];
        anchor.nFlags = 0x11;
        anchors.push_back(anchor);
    }
    for (int count = 0; count <= n; ++count) {
        std::vector<CFPoint> got(size_t(count) + 1, CFPoint(-0.5f, -0.5f));
        const CFPoint* end = WholeUnitFigurePoints(anchors.data(), count, got.data());
        EXPECT_EQ(end - got.data(), count);
        for (int i = 0; i < count; ++i) {
            CPoints held;
            held.Add(CPoint(anchors[size_t(i)].x, anchors[size_t(i)].y));
            CPoint packed;
            held.GetAt(0, &packed);
            EXPECT_EQ(got[size_t(i)].x, float(packed.x)) << "count " << count << " point " << i;
            EXPECT_EQ(got[size_t(i)].y, float(packed.y)) << "count " << count << " point " << i;
        }
        EXPECT_EQ(got[size_t(count)].x, -0.5f) << "written past the end, count " << count;
    }
}

TEST(MotifInputTest, SlotsTakeTheOnlyPieceScaledToTheMotifSize) {
    CPoints bump;
    for (const CPoint& p : {CPoint(0, 512), CPoint(512, 1024), CPoint(1024, 512)})
        bump.Add(p);
    CPatData piece(PolyTypeLine, &bump, CPoint(0, 0));
    CTilePat one;
    one.Add(piece);
    CTilePat two = one;
    two.Add(piece);
    struct Case {
        const char* what;
        const CTilePat* pattern;
        int h, v;
        int hStored, vStored;
        std::vector<std::pair<float, float>> points;
    } cases[] = {
        {"one piece, scaled to 50 x 20", &one, 1, 2, 1, 2, {{0, 10}, {25, 20}, {50, 10}}},
        {"arrangements of 3 or more go in as 0", &one, 3, 7, 0, 0, {{0, 10}, {25, 20}, {50, 10}}},
        {"two pieces: a straight line", &two, 0, 0, 0, 0, {{0, 10}, {50, 10}}},
        {"no piece: a straight line", nullptr, -1, 0, 0, 0, {{0, 10}, {50, 10}}},
    };
    for (const Case& c : cases) {
        tagMFMotif motif;
        int h = -5, v = -5;
        SetMotifInput(c.pattern ? *c.pattern : CTilePat(), 50, 20, c.h, c.v, v, h, motif);
        EXPECT_EQ(h, c.hStored) << c.what;
        EXPECT_EQ(v, c.vStored) << c.what;
        EXPECT_EQ(motif.fWidth, 50.0f);
        std::vector<std::pair<float, float>> points;
        for (UINT i = 0; i < motif.shape.nCount; ++i)
            points.emplace_back(motif.shape.pPoints[i].x, motif.shape.pPoints[i].y);
        EXPECT_EQ(points, c.points) << c.what;
    }
}

} // namespace
