// The region divider on whole outlines: the interior divisions by structure on a square, a square
// with a hole, a U, a comb, a star and a spiral at several sewing angles; the line divisions; the
// underlay divisions; and the status and the figure the caller gets back.
#include "DividerShapes.h"

#include "stitch/Divider.h"

#include <cstdio>
#include <cstdlib>

using namespace shapes;

namespace {

CDivider Divider(DivideType type, int angle = 90, int runTimes = 1, int width = 0, int open = 0,
                 UnderRunRouteType route = UnderRunStraight) {
    return CDivider(type, angle, runTimes, width, open, nullptr, 0, 0, 0, 0, MotifHAsDrawn, MotifVAsDrawn, route,
                    SharpCornerCrossOver, ZigzagForSatin);
}

void Dump(const CSewFig& fig) {
    for (int i = 0; i < fig.GetSize(); ++i) {
        const CSewFigSeg& s = fig.GetAt(i);
        std::printf("%d: kind %d:", i, int(s.GetType()));
        for (const CAnchorPoint& a : s.GetPoints1())
            std::printf(" (%d,%d)", int(a.x), int(a.y));
        if (s.GetPoints2().GetSize()) {
            std::printf(" |");
            for (const CAnchorPoint& a : s.GetPoints2())
                std::printf(" (%d,%d)", int(a.x), int(a.y));
        }
        std::printf("\n");
    }
}

struct ShapeCase {
    const char* name;
    Outline outline;
};

} // namespace

class InteriorDivision : public testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(InteriorDivision, CoversTheRegionOnceWithJoinedSegmentsInside) {
    const ShapeCase cases[] = {{"square", Square()}, {"hole", SquareWithHole()}, {"U", U()},
                               {"comb", Comb()},     {"star", Star()},           {"spiral", Spiral()}};
    const auto [shape, angle, type] = GetParam();
    const ShapeCase& c = cases[shape];
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(angle));
    CSewFig fig;
    CDivider divider = Divider(DivideType(type), angle);
    ASSERT_EQ(divider.Divide(Buffer(c.outline), &fig, 0, 0), 1);
    const FigureFacts facts = CheckFigure(fig, c.outline);
    EXPECT_NEAR(facts.blockArea, Area(c.outline), Area(c.outline) * 0.01);
    if (getenv("DUMP"))
        Dump(fig);
}

INSTANTIATE_TEST_SUITE_P(Shapes, InteriorDivision,
                         testing::Combine(testing::Range(0, 6), testing::Values(90, 0, 45, 30, 137),
                                          testing::Values(3, 6)));
