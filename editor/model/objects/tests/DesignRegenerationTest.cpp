/*
 * Checks that regenerating a design on a pool of workers gives the same stitches as making them
 * one object at a time, that cancelling leaves no half-made state, and that stippling is left out.
 * Designs are built from a seed, so a test can make the same one twice and keep one as the
 * reference. Stitches are flattened to text, which turns the comparison into string equality. The
 * stitch getters make whatever is still invalid, so validity has to be checked before they are
 * called.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/sewing/DesignRegeneration.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "shared/generation/GenerationPool.h"

#include "stitch/expander/Expander2Enums.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every segment's type, colour, cut and needle points, as one text to compare.
std::string RegenText(const CSew& sew) {
    std::ostringstream out;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        out << int(seg.GetType()) << ':' << seg.GetColor() << ':' << seg.GetCut() << '[';
        const CPoints points = seg.GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            out << p.x << ',' << p.y << ' ';
        }
        out << ']';
    }
    return out.str();
}

// A ring of `corners` points around a centre, its radius wavering by the seed: a different
// outline for every object.
CPoints RegenBlob(std::mt19937& random, int cx, int cy, int radius, int corners) {
    // Integer division sets the range: radius 100 wavers between 75 and 125, radius 30 between 23
    // and 37, so a hole stays inside its shape. One number is drawn per corner, so changing the
    // order or count of the calls changes every later outline of the design.
    std::uniform_int_distribution<int> waver(-radius / 4, radius / 4);
    CPoints points;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * std::numbers::pi * i / corners;
        const int r = radius + waver(random);
        points.Add(CPoint(cx + int(std::lround(r * std::cos(a))), cy + int(std::lround(r * std::sin(a)))));
    }
    return points;
}

// Owns the shapes and holes; order only points into shapes, in sewing order, and is valid as long
// as the design lives. Growing or moving the vectors does not move the objects themselves.
struct RegenDesign {
    std::vector<std::unique_ptr<CEmbLine>> shapes;
    std::vector<std::unique_ptr<CEmbLine>> holes;
    std::vector<CEmbPath*> order;
};

// Shapes of every region kind the workers take, some with a hole, some with line sewing of
// their own, all with invalid stitches; the same seed gives the same design.
RegenDesign MakeRegenDesign(const CDesignServices& services, unsigned seed, int count) {
    // The kinds repeat every nine objects, so a design of 27 holds each kind three times.
    static constexpr RegionSewKind kKinds[] = {REGION_SATIN, REGION_FILL,   REGION_PROG,  REGION_CROSS,
                                               REGION_CCS,   REGION_RADIAL, REGION_SPIRAL, REGION_PIPE,
                                               REGION_NETFILL};
    std::mt19937 random(seed);
    RegenDesign design;
    for (int i = 0; i < count; ++i) {
        // Six shapes to a row, 250 apart: object 7 is centred on (550, 550). With radii of at most
        // 125, neighbours do not overlap.
        const int cx = 300 + 250 * (i % 6), cy = 300 + 250 * (i / 6);
        auto shape = std::make_unique<CEmbLine>(services, CRect(0, 0, 1, 1), RegenBlob(random, cx, cy, 100, 24), FALSE);
        shape->SetRegionSew(TRUE, TRUE);
        shape->SetRegionKind(kKinds[size_t(i) % std::size(kKinds)]);
        shape->SetSewAttribute<PathAttr::RegionDirectionType>(i % 2);
        shape->SetRegionEntryPos(0, 0.25f);
        shape->SetRegionExitPos(12, 0.5f);
        // Nine is a multiple of three, so the holes always fall to the same kinds: satin, cross
        // and spiral.
        if (i % 3 == 0) {
            auto hole =
                std::make_unique<CEmbLine>(services, CRect(0, 0, 1, 1), RegenBlob(random, cx, cy, 30, 12), FALSE);
            CObList list;
            list.AddTail(hole.get());
            shape->SetDoughnut(list);
            design.holes.push_back(std::move(hole));
        }
        shape->SetRegionColor(UINT(i % 4));
        if (i % 2 == 1)
            shape->SetLineSew(TRUE, TRUE);
        // The plain pointer is taken before the move below, which leaves shape empty.
        design.order.push_back(shape.get());
        design.shapes.push_back(std::move(shape));
    }
    return design;
}

// Two texts per object, region stitches and then line stitches. On a fresh design the getters make
// them here on the calling thread, which is what serves as the reference.
std::vector<std::string> RegenStitches(const RegenDesign& design) {
    std::vector<std::string> all;
    for (CEmbPath* path : design.order) {
        all.push_back(RegenText(*path->GetRegionStitches(StopNone)));
        all.push_back(RegenText(*path->GetLineStitches(StopNone)));
    }
    return all;
}

// The name design inside the tests is the services object inherited from the fixture, not a
// RegenDesign.
class DesignRegenerationTest : public HostTest {};

TEST_F(DesignRegenerationTest, ObjectsMadeOnEveryWorkerHaveTheStitchesOfOneThread) {
    CGenerationPool pool(4);
    for (const unsigned seed : {1u, 7u, 42u}) {
        // The reference needs a design of its own, because reading its stitches makes them valid
        // and would leave the pool nothing to do.
        RegenDesign alone = MakeRegenDesign(design, seed, 27);
        const std::vector<std::string> expected = RegenStitches(alone);

        RegenDesign together = MakeRegenDesign(design, seed, 27);
        std::vector<int> reported;
        // Returning true lets the run go on. The list is filled without a lock, so the test counts
        // on progress calls not overlapping.
        EXPECT_EQ(CDesignRegeneration::Regenerate(together.order, &pool,
                                                  [&](int done, int total) {
                                                      EXPECT_EQ(total, 27);
                                                      reported.push_back(done);
                                                      return true;
                                                  }),
                  CDesignRegeneration::End::Finished);
        // Everything was made by the workers: nothing is left for the walk to make.
        for (CEmbPath* path : together.order) {
            EXPECT_TRUE(path->IsRegionStitchesValid());
            // Line stitches become valid only where line sewing is on: true for object 1, false
            // for object 2.
            EXPECT_EQ(path->IsLineStitchesValid(), path->GetSewing().m_bLineSew);
            EXPECT_FALSE(CDesignRegeneration::TakesApart(*path));
        }
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.front(), 0);
        EXPECT_EQ(reported.back(), 27);
        // Has to follow the validity checks, since these getters would quietly make any stitches
        // the workers had left out.
        EXPECT_EQ(RegenStitches(together), expected) << "seed " << seed;

        // A second run finds nothing to make.
        reported.clear();
        CDesignRegeneration::Regenerate(together.order, &pool, [&](int done, int total) {
            reported.push_back(total);
            return done >= 0;
        });
        // Progress is reported even when there is no work, with a total of 0; front() depends on
        // that one call.
        EXPECT_EQ(reported.front(), 0);
    }
}

TEST_F(DesignRegenerationTest, ACancelledRegenerationLeavesEveryObjectInvalidAsBefore) {
    CGenerationPool pool(2);
    RegenDesign design1 = MakeRegenDesign(design, 3, 30);
    // One object already made before keeps its stitches.
    const std::string kept = RegenText(*design1.order[0]->GetRegionStitches(StopNone));
    design1.order[0]->GetLineStitches(StopNone);
    // Refusing the very first report cancels the run.
    EXPECT_EQ(CDesignRegeneration::Regenerate(design1.order, &pool, [](int, int) { return false; }),
              CDesignRegeneration::End::Cancelled);
    EXPECT_TRUE(design1.order[0]->IsRegionStitchesValid());
    EXPECT_EQ(RegenText(*design1.order[0]->GetRegionStitches(StopNone)), kept);
    // Starts at 1 because object 0 was valid before the run and must stay so.
    for (size_t i = 1; i < design1.order.size(); ++i) {
        EXPECT_FALSE(design1.order[i]->IsRegionStitchesValid()) << i;
    }

    // Cancelled once some objects are done: those are invalid again too.
    RegenDesign design2 = MakeRegenDesign(design, 3, 30);
    // Reports of 0, 1 and 2 objects done let the run continue; the first report of 3 or more
    // cancels it.
    EXPECT_EQ(CDesignRegeneration::Regenerate(design2.order, &pool, [](int done, int) { return done < 3; }),
              CDesignRegeneration::End::Cancelled);
    for (CEmbPath* path : design2.order)
        EXPECT_FALSE(path->IsRegionStitchesValid());
    // And the next regeneration makes the same stitches as ever.
    EXPECT_EQ(CDesignRegeneration::Regenerate(design2.order, &pool), CDesignRegeneration::End::Finished);
    // The reference is a fresh design that was never cancelled, so anything left behind by the
    // cancelled run would show as a difference.
    EXPECT_EQ(RegenStitches(design2), RegenStitches(MakeRegenDesign(design, 3, 30)));
}

TEST_F(DesignRegenerationTest, StipplingAndObjectsWithoutAPoolAreLeftToTheCallingThread) {
    RegenDesign made = MakeRegenDesign(design, 5, 4);
    // Object 1 was a plain fill; its neighbours keep satin, progressive and cross kinds, which the
    // workers do take.
    made.order[1]->SetRegionKind(REGION_STIPP);
    CGenerationPool pool(2);
    EXPECT_FALSE(CDesignRegeneration::TakesApart(*made.order[1]));
    EXPECT_EQ(CDesignRegeneration::Regenerate(made.order, &pool), CDesignRegeneration::End::Finished);
    // Finished does not promise that every object is valid: one that was left out stays as it was.
    EXPECT_FALSE(made.order[1]->IsRegionStitchesValid());
    EXPECT_TRUE(made.order[0]->IsRegionStitchesValid());

    // Without a pool the calling thread makes them one after the other, the same.
    RegenDesign alone = MakeRegenDesign(design, 5, 4);
    alone.order[1]->SetRegionKind(REGION_STIPP);
    EXPECT_EQ(CDesignRegeneration::Regenerate(alone.order, nullptr), CDesignRegeneration::End::Finished);
    EXPECT_TRUE(alone.order[2]->IsRegionStitchesValid());
    // Object 2 went through the pool in one design and through the calling thread in the other;
    // both texts must agree.
    EXPECT_EQ(RegenText(*alone.order[2]->GetRegionStitches(StopNone)),
              RegenText(*made.order[2]->GetRegionStitches(StopNone)));
}

} // namespace
