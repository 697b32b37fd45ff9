#include "tracer/engine/model/tests/EngineFixture.h"

namespace {

class SewingOrderTest : public EngineTest {
protected:
    std::vector<TraceItem*> Items(const CObjlst& list) {
        std::vector<TraceItem*> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.Entry(i).item);
        return out;
    }
    LineItem* Coloured(int colour, float y) {
        LineItem* line = Line({{0.0f, y}, {100.0f, y}});
        line->colour = colour;
        return line;
    }
};

} // namespace

TEST_F(SewingOrderTest, ColoursComeInFirstAppearanceWithTheDefaultLast) {
    std::vector<int> list;
    int n = 0;
    for (int colour : {3, 94, 7, 3, 94})
        n = model.AddColourOnce(n, colour, list);
    EXPECT_EQ(list, (std::vector<int>{3, 7, 94}));
    EXPECT_EQ(n, 3);
    program.language = 1041;
    EXPECT_EQ(model.DefaultColourId(), 65);
}

TEST_F(SewingOrderTest, AreasByColourAndAnUnsewnAreaUnderTheDefault) {
    AreaItem* a = Area({{0, 0}, {10, 0}, {10, 10}});
    AreaItem* unsewn = Area({{20, 0}, {30, 0}, {30, 10}});
    AreaItem* b = Area({{40, 0}, {50, 0}, {50, 10}});
    AreaItem* c = Area({{60, 0}, {70, 0}, {70, 10}});
    a->regionColour = 7;
    unsewn->regionColour = 3;
    unsewn->regionSew.regionKind = 0;
    b->regionColour = 3;
    c->regionColour = 7;
    Add({a, unsewn, b, c});
    CObjlst out;
    out.Empty();
    EXPECT_EQ(model.OrderAreasByColour(model.CurrentStep(), out), 1);
    // Colours 7, then 3 ahead of the default 94 that the unsewn area brought in.
    EXPECT_EQ(Items(out), (std::vector<TraceItem*>{a, c, b, unsewn}));
}

// Two separate runs of colour 5 (two joined lines each), with a line of colour 9 between them in
// the list: both runs come under 5 in run order before the colour 9 line.
TEST_F(SewingOrderTest, SeparateRunsOfOneColourBothComeUnderIt) {
    LineItem* a1 = Coloured(5, 0);
    LineItem* other = Coloured(9, 50);
    LineItem* b1 = Coloured(5, 100);
    LineItem* a2 = Line({{100, 0}, {200, 0}});
    LineItem* b2 = Line({{100, 100}, {200, 100}});
    a2->colour = b2->colour = 5;
    Link(a1, 1, a2, 0);
    Link(b1, 1, b2, 0);
    Add({a1, other, b1, a2, b2});
    CObjlst out;
    out.Empty();
    EXPECT_EQ(model.OrderLinesByColour(model.CurrentStep(), out, false), 1);
    EXPECT_EQ(Items(out), (std::vector<TraceItem*>{a1, a2, b1, b2, other}));
}

TEST_F(SewingOrderTest, NextRunStartPassesOverTheGivenRun) {
    LineItem* a1 = Coloured(5, 0);
    LineItem* a2 = Line({{100, 0}, {200, 0}});
    a2->colour = 5;
    LineItem* b = Coloured(5, 100);
    Link(a1, 1, a2, 0);
    Add({a1, a2, b});
    CObjlst& list = model.CurrentStep();
    list.SetCursor(1);
    EXPECT_EQ(model.NextRunStart(list, nullptr, a1, false), b);
    EXPECT_EQ(model.NextRunStart(list, nullptr, a1, false), nullptr);
}
