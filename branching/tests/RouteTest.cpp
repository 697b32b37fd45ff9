/*
 * Checks whole routes, from InputSew to the segments Convert writes. Sample letters are converted
 * under different connect types and underlays, and the route helpers then look for jumps, gaps in
 * the satin, the order of the underlay and the place of the exit. LetterArea keeps a set of its
 * own, so that the input's columns can be compared with a route made by another set. Later tests
 * fix exact points for simple letters, feed in degenerate shapes and go up to the size limits.
 */
#include "Route.h"
#include "Letters.h"
#include "Support.h"

#include <functional>

using letters::Pt;

namespace {

struct Letter {
    const char* name;
    // Called anew for each combination, so that no test works on segments another has used.
    std::function<CFKSew()> make;
};

// The small i is left out: with closest pairs its dot is reached by a jump, while the structure
// test allows none. SeparatePiecesOfALetter covers it.
const Letter kLetters[] = {
    {"I", letters::LetterI},           {"T", letters::LetterT},       {"O", letters::LetterO},
    {"X", letters::LetterX},           {"loop", letters::LetterLoop}, {"t", letters::LetterSmallT},
    {"script", letters::LetterScript},
};

// The middles of the input's columns, sampled along every quad.
std::vector<CFKFPoint> Middles(const CFKSew& sew) {
    std::vector<CFKFPoint> samples;
    for (const CFKSewSeg* s : sew) {
        if (s->GetKind() != FKSEG_COLUMN)
            continue;
        const CFKFPoints& p = s->m_Points;
        for (INT_PTR i = 0; i + 3 < p.GetSize(); i += 2)
            for (float f : {0.1f, 0.5f, 0.9f}) {
                // Blends the centres of two neighbouring rungs; the division by 2 turns the sums
                // of two rails into centres. Between rungs at y = 0 and y = 20, f = 0.1 gives (0 *
                // 0.9 + 40 * 0.1) / 2 = 2.
                const float x = ((p[i].x + p[i + 1].x) * (1 - f) + (p[i + 2].x + p[i + 3].x) * f) / 2;
                const float y = ((p[i].y + p[i + 1].y) * (1 - f) + (p[i + 2].y + p[i + 3].y) * f) / 2;
                samples.push_back(CFKFPoint(x, y));
            }
    }
    return samples;
}

// The letter's columns with their boxes, to tell whether a point lies in one of them.
class LetterArea {
public:
    explicit LetterArea(const CFKSew& input) {
        EXPECT_EQ(m_Set.InputSew(input), 1);
        for (const auto& c : m_Set.GetColumns()) {
            // The box starts from a real point rather than from zero, which would stretch it to
            // the origin. Rail 1 must therefore have at least one point.
            Box box{c->m_Rail1[0].x, c->m_Rail1[0].y, c->m_Rail1[0].x, c->m_Rail1[0].y};
            for (const CFKFPoints* rail : {&c->m_Rail1, &c->m_Rail2})
                for (const CFKFPoint& q : *rail) {
                    box.left = std::min(box.left, q.x);
                    box.right = std::max(box.right, q.x);
                    // `top` is the smallest y, although y points up in these letters.
                    box.top = std::min(box.top, q.y);
                    box.bottom = std::max(box.bottom, q.y);
                }
            m_Boxes.push_back(box);
        }
    }
    // Counts the columns as they were input. This set is never converted, so pieces cut during a
    // conversion do not add to the number.
    int ColumnCount() const { return int(m_Boxes.size()); }
    // Every point within half a unit of one of the columns.
    bool Holds(const CFKFPoints& points) {
        for (const CFKFPoint& p : points) {
            bool inside = false;
            for (size_t i = 0; i < m_Boxes.size() && !inside; ++i) {
                const Box& b = m_Boxes[i];
                // The box is a cheap first test that spares most calls of ChkPointIn. Its slack of
                // 1 is wider than the half unit allowed, so it does not turn away a point the
                // exact test would take.
                inside = p.x >= b.left - 1 && p.x <= b.right + 1 && p.y >= b.top - 1 && p.y <= b.bottom + 1 &&
                         m_Set.Column(i)->ChkPointIn(p);
            }
            if (!inside)
                return false;
        }
        return true;
    }

private:
    struct Box {
        float left, top, right, bottom;
    };
    // Boxes and columns share their index: m_Boxes[i] belongs to m_Set.Column(i).
    TestSet m_Set;
    std::vector<Box> m_Boxes;
};

CFKSew Route(CFKColumnSet& set, FKUnderlayKind underlay) {
    // Set on every call, so one set can be routed again with another underlay.
    set.SetUnderlayKind(underlay);
    CFKSew out;
    set.Convert(&out);
    return out;
}

int FirstTopBlock(const CFKSew& sew) {
    for (INT_PTR i = 0; i < sew.GetSize(); ++i)
        if (sew[i]->GetKind() == FKSEG_COLUMN && !sew[i]->IsUnderlay())
            return int(i);
    // With no top block the result is -1, and a check that underlay comes before it then fails for
    // any index.
    return -1;
}

// The pointers refer to segments of `sew`, so the caller keeps the route in a variable for as long
// as it uses them.
std::vector<const CFKSewSeg*> TopBlocks(const CFKSew& sew) {
    std::vector<const CFKSewSeg*> blocks;
    for (const CFKSewSeg* s : sew)
        if (s->GetKind() == FKSEG_COLUMN && !s->IsUnderlay())
            blocks.push_back(s);
    return blocks;
}

void ExpectSameRoute(const CFKSew& a, const CFKSew& b) {
    // The sizes are asserted first because the loops index both routes with the bounds of `a`.
    // Points are compared exactly, since a repeated conversion should not drift even by rounding.
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        EXPECT_EQ(a[i]->m_Flags, b[i]->m_Flags) << i;
        ASSERT_EQ(a[i]->m_Points.GetSize(), b[i]->m_Points.GetSize()) << i;
        for (INT_PTR k = 0; k < a[i]->m_Points.GetSize(); ++k)
            EXPECT_TRUE(a[i]->m_Points[k] == b[i]->m_Points[k]) << i << " " << k;
    }
}

} // namespace

// Every letter, every connect type, every underlay: one connected route that sews every column
// on top, lays the underlay first, travels only inside the letter and ends at the exit.
TEST(FKRoute, StructureOfTheRoute) {
    // No underlay, each kind alone, two together, and all kinds with a density in the upper bits.
    const FKUnderlayKind underlays[] = {0,
                                        FKUNDER_CONTOUR,
                                        FKUNDER_INSET,
                                        FKUNDER_CONTOUR | FKUNDER_INSET,
                                        FKUNDER_PASSES,
                                        FKUNDER_KINDS | (1 << FKUNDER_DENSITY_SHIFT)};
    for (const Letter& letter : kLetters)
        for (FKConnectType type : {FKCONNECT_CLOSEST, FKCONNECT_FURTHEST, FKCONNECT_DEFAULT})
            for (FKUnderlayKind underlay : underlays) {
                SCOPED_TRACE(std::string(letter.name) + " connect " + std::to_string(type) + " underlay " +
                             std::to_string(underlay));
                const CFKSew input = letter.make();
                TestSet set(3.0, type);
                ASSERT_EQ(set.InputSew(input), 1);
                LetterArea area(input);
                const CFKSew out = Route(set, underlay);
                ASSERT_GT(out.GetSize(), 0);

                EXPECT_TRUE(route::Jumps(out).empty());
                for (const CFKFPoint& p : Middles(input))
                    EXPECT_GE(route::BlocksCovering(out, p, false), 1) << p.x << "," << p.y;
                const int inputColumns = area.ColumnCount();
                const int top = route::CountBlocks(out, false);
                // A column may take more than one block, for instance when the exit lies inside
                // it. For the two columns of the T the count must lie between 2 and 6.
                EXPECT_GE(top, inputColumns);
                EXPECT_LE(top, 2 * inputColumns + 2);
                // Inset underlay is laid as one block per column. The other kinds must not add
                // underlay blocks.
                if (underlay & FKUNDER_INSET)
                    EXPECT_EQ(route::CountBlocks(out, true), inputColumns);
                else
                    EXPECT_EQ(route::CountBlocks(out, true), 0);

                const int firstTop = FirstTopBlock(out);
                for (INT_PTR i = 0; i < out.GetSize(); ++i) {
                    const CFKSewSeg& s = *out[i];
                    ASSERT_GE(s.m_Points.GetSize(), 2);
                    if (s.GetKind() == FKSEG_COLUMN) {
                        EXPECT_EQ(s.m_Points.GetSize() % 2, 0);
                        if (s.IsUnderlay()) {
                            // This holds for underlay blocks; the position of underlay runs is not
                            // tested here.
                            EXPECT_LT(i, firstTop);
                        }
                    }
                    // Applies to the travelling runs as well as to the blocks, so a shortcut
                    // across open fabric fails here.
                    EXPECT_TRUE(area.Holds(s.m_Points)) << "segment " << i;
                }
                const CFKFPoint exit = set.GetExitPoint();
                ExpectPoint(route::End(*out[out.GetSize() - 1]), exit.x, exit.y);
                // A route starts up to 3 in and 3 up from the entry corner, which is sqrt(18),
                // about 4.243, away.
                EXPECT_LE(route::Distance(route::Start(*out[0]), set.GetEntryPoint()), 4.25);
            }
}

TEST(FKRoute, OneColumn) {
    for (FKConnectType type : {FKCONNECT_CLOSEST, FKCONNECT_FURTHEST, FKCONNECT_DEFAULT}) {
        SCOPED_TRACE(type);
        TestSet set(3.0, type);
        // The stem is 30 wide around x = 0, so its corner of entry is (-15, 0).
        ASSERT_EQ(set.InputSew(letters::LetterI()), 1);
        const CFKSew out = Route(set, FKUNDER_CONTOUR | FKUNDER_INSET);
        // The route starts 3 up and 3 in from the corner of entry.
        ExpectPoint(route::Start(*out[0]), -12, 3);
        // The outbound pass ends at the column's first position, or back at the entry.
        const int top = FirstTopBlock(out);
        ASSERT_GT(top, 0);
        // With closest pairs the pass comes back to where the route started, otherwise to the
        // corner itself.
        const CFKFPoint back = type == FKCONNECT_CLOSEST ? CFKFPoint(-12, 3) : CFKFPoint(-15, 0);
        bool returned = false;
        // Looks for a segment that ends at `back` and is the last before the top block or is
        // followed by something other than underlay. Index i + 1 is at most `top`, so it stays
        // inside the route.
        for (int i = 0; i < top; ++i)
            returned =
                returned || (route::End(*out[i]) == back && (i + 1 == top || !out[i + 1]->IsUnderlay()));
        EXPECT_TRUE(returned);
        // One block over the whole column, ending at the exit.
        const auto blocks = TopBlocks(out);
        ASSERT_EQ(blocks.size(), 1u);
        // 300 units at a step of 20 make 15 quads, so 16 rungs of two points each.
        EXPECT_EQ(blocks[0]->m_Points.GetSize(), 32);
        ExpectPoint(route::End(*blocks[0]), 15, 300);
        // The same segment, not just the same end point: nothing is sewn after the block.
        EXPECT_EQ(out[out.GetSize() - 1], blocks[0]);
    }
    // In a column narrower than 6 the start goes to mid-width.
    TestSet narrow(3.0, FKCONNECT_CLOSEST);
    // In a column 5 wide, 3 in would pass the middle at 2.5. The start stays 3 up but moves to x =
    // 0.
    ASSERT_EQ(narrow.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 300}, 5)})), 1);
    ExpectPoint(route::Start(*Route(narrow, 0)[0]), 0, 3);
}

TEST(FKRoute, AnExitInsideAColumnTakesTwoBlocks) {
    TestSet set(3.0, FKCONNECT_DEFAULT);
    ASSERT_EQ(set.InputSew(letters::LetterI()), 1);
    // Rail 2, half way between rung 7 at y = 140 and rung 8 at y = 160, which is the point (15,
    // 150). The exit is moved after InputSew and before the conversion.
    set.SetExitCoPoint(CFKCoPoint(set.Column(0), 1, 7, 0.5f));
    const CFKSew out = Route(set, 0);
    const auto blocks = TopBlocks(out);
    ASSERT_EQ(blocks.size(), 2u);
    // Up past the exit by 4, round to the far end and back down to the exit.
    EXPECT_NEAR(route::End(*blocks[0]).y, 154, 1e-3);
    EXPECT_NEAR(route::Start(*blocks[1]).y, 300, 1e-3);
    ExpectPoint(route::End(*blocks[1]), 15, 150);
    ExpectPoint(route::End(*out[out.GetSize() - 1]), 15, 150);
    EXPECT_TRUE(route::Jumps(out).empty());
}

TEST(FKRoute, SeparatePiecesOfALetter) {
    // With closest pairs the dot is its own tree, reached by one jump; otherwise the input's
    // run leads there.
    for (FKConnectType type : {FKCONNECT_CLOSEST, FKCONNECT_DEFAULT}) {
        SCOPED_TRACE(type);
        TestSet set(3.0, type);
        ASSERT_EQ(set.InputSew(letters::LetterSmallI()), 1);
        for (FKUnderlayKind underlay : {0u, 3u}) {
            const CFKSew out = Route(set, underlay);
            EXPECT_EQ(route::Jumps(out).size(), type == FKCONNECT_CLOSEST ? 1u : 0u);
            // One block for the stem and one for the dot, whichever way the dot is reached.
            EXPECT_EQ(route::CountBlocks(out, false), 2);
            const CFKFPoint exit = set.GetExitPoint();
            ExpectPoint(route::End(*out[out.GetSize() - 1]), exit.x, exit.y);
        }
    }
}

TEST(FKRoute, TwoLettersAndTheirConnection) {
    for (FKConnectType type : {FKCONNECT_CLOSEST, FKCONNECT_FURTHEST, FKCONNECT_DEFAULT}) {
        SCOPED_TRACE(type);
        TestSet t(3.0, type), i(3.0, type);
        ASSERT_EQ(t.InputSew(letters::LetterSmallT()), 1);
        CFKSew below = letters::LetterI();
        for (CFKSewSeg* s : below)
            for (CFKFPoint& p : s->m_Points)
                p.y -= 400;
        ASSERT_EQ(i.InputSew(below), 1);
        // Sets the exit of t and the entry of i, so both must have their input by now and neither
        // may be routed before it.
        t.DecideConnectPoint(i);
        if (type == FKCONNECT_CLOSEST) {
            // The stem's foot and the top of the letter below.
            ExpectPoint(t.GetExitPoint(), -15, 0);
            ExpectPoint(i.GetEntryPoint(), -15, -100);
        }
        // Each letter is routed by itself; the step from one to the other belongs to neither
        // route.
        for (TestSet* set : {&t, &i}) {
            const CFKSew out = Route(*set, FKUNDER_CONTOUR | FKUNDER_INSET);
            EXPECT_TRUE(route::Jumps(out).empty());
            const CFKFPoint exit = set->GetExitPoint();
            ExpectPoint(route::End(*out[out.GetSize() - 1]), exit.x, exit.y);
            EXPECT_LE(route::Distance(route::Start(*out[0]), set->GetEntryPoint()), 4.25);
        }
        // Converting again gives the same route, splits and all.
        const CFKSew first = Route(t, FKUNDER_CONTOUR | FKUNDER_INSET);
        ExpectSameRoute(first, Route(t, FKUNDER_CONTOUR | FKUNDER_INSET));
        for (const CFKFPoint& p : Middles(letters::LetterSmallT()))
            EXPECT_GE(route::BlocksCovering(first, p, false), 1);
    }
}

TEST(FKRoute, ACoveredStemIsCutWhereTheExitLeavesIt) {
    // Exit at the foot of the t's stem: the stem is cut at the bar, its upper piece sewn before the
    // bar and its lower piece last, down to the exit.
    TestSet set(3.0, FKCONNECT_CLOSEST);
    ASSERT_EQ(set.InputSew(letters::LetterSmallT()), 1);
    // Vertex 1 is the start of rail 1, here (-15, 0).
    set.SetExitCoPoint(set.Column(0)->GetVertex1());
    const CFKSew out = Route(set, 0);
    // Two columns went in; Convert itself enlarges the set's list when it cuts.
    EXPECT_EQ(set.GetColumns().size(), 4u);
    const auto blocks = TopBlocks(out);
    // The upper piece of the stem, the bar and the lower piece.
    ASSERT_GE(blocks.size(), 3u);
    ExpectPoint(route::End(*blocks.back()), -15, 0);
    // The bar is 30 wide around y = 200, so its upper edge is at 215. The last block starts there
    // and runs under the whole width of the bar, which leaves no gap at the cut.
    EXPECT_NEAR(route::Start(*blocks.back()).y, 215, 1e-3);
    EXPECT_TRUE(route::Jumps(out).empty());
}

TEST(FKRoute, BrokenAndOddInputGivesARouteOrNone) {
    const struct {
        const char* name;
        std::function<CFKSew()> make;
    } cases[] = {
        {"a rail of one point",
         [] {
             // Rail 1 stays at (0, 0) on all three rungs, so it has no length and the quads shrink
             // to triangles.
             return letters::Sew(
                 {letters::Column({{{0, 0}, {20, 0}}, {{0, 0}, {20, 50}}, {{0, 0}, {20, 100}}})});
         }},
        {"the same column twice",
         [] {
             return letters::Sew(
                 {letters::Straight({0, 0}, {0, 100}, 20), letters::Straight({0, 0}, {0, 100}, 20)});
         }},
        {"a column inside another",
         [] {
             return letters::Sew(
                 {letters::Straight({0, 0}, {0, 100}, 40), letters::Straight({0, 20}, {0, 80}, 10)});
         }},
        {"tiny columns",
         [] {
             // Both columns are 1 by 1 and lie 2 apart, less than the 4.5 within which a run end
             // attaches to a corner at this scale.
             return letters::Sew(
                 {letters::Straight({0, 0}, {0, 1}, 1, 0.5f), letters::Straight({3, 0}, {3, 1}, 1, 0.5f)});
         }},
        {"a column folding straight back",
         [] {
             // The rungs go up to y = 100 and return over themselves, so the second half lies
             // exactly on the first and the direction turns right round at the top.
             return letters::Sew({letters::Column({{{0, 0}, {10, 0}},
                                                   {{0, 50}, {10, 50}},
                                                   {{0, 100}, {10, 100}},
                                                   {{0, 50}, {10, 50}},
                                                   {{0, 0}, {10, 0}}})});
         }},
        {"duplicated points and runs",
         [] {
             // Equal rungs give quads of no height, and equal run points give steps of no length,
             // where dividing by a length would yield values that are not finite.
             return letters::Sew({letters::Run({{5, -20}, {5, -20}, {5, -20}}),
                                  letters::Column({{{0, 0}, {10, 0}},
                                                   {{0, 0}, {10, 0}},
                                                   {{0, 50}, {10, 50}},
                                                   {{0, 50}, {10, 50}},
                                                   {{0, 100}, {10, 100}}}),
                                  letters::Run({{5, 100}, {5, 100}}),
                                  letters::Straight({5, 100}, {100, 100}, 10)});
         }},
    };
    for (const auto& c : cases)
        for (FKConnectType type : {FKCONNECT_CLOSEST, FKCONNECT_DEFAULT})
            for (FKUnderlayKind underlay : {0u, 7u}) {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(type) + " " +
                             std::to_string(underlay));
                TestSet set(3.0, type);
                // Refusing such input is a valid answer. Once it is accepted, the route must be
                // well formed: two points or more in a segment, whole rungs in a block and finite
                // coordinates. Jumps and coverage are not demanded here.
                if (!set.InputSew(c.make()))
                    continue;
                const CFKSew out = Route(set, underlay);
                for (const CFKSewSeg* s : out) {
                    EXPECT_GE(s->m_Points.GetSize(), 2);
                    if (s->GetKind() == FKSEG_COLUMN) {
                        EXPECT_EQ(s->m_Points.GetSize() % 2, 0);
                    }
                    for (const CFKFPoint& p : s->m_Points)
                        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                }
            }
}

TEST(FKRoute, ALetterOfAThousandColumns) {
    // A zigzag of touching strokes: every one sewn, and in time.
    std::vector<CFKSewSeg*> strokes;
    // Even strokes climb and odd ones come down, each starting where the last ended: (0, 0) to
    // (20, 100), then (20, 100) to (40, 0). A stroke is about 102 long, so a step of 50 gives it
    // three quads and keeps the number of points low.
    for (int i = 0; i < CFKColumnSet::kMaxColumns; ++i) {
        const float x = float(i * 20);
        strokes.push_back(i % 2 ? letters::Straight({x, 100}, {x + 20, 0}, 16, 50)
                                : letters::Straight({x, 0}, {x + 20, 100}, 16, 50));
    }
    const CFKSew input = letters::Sew(strokes);
    TestSet set(3.0, FKCONNECT_CLOSEST);
    ASSERT_EQ(set.InputSew(input), 1);
    const CFKSew out = Route(set, FKUNDER_CONTOUR | FKUNDER_INSET);
    EXPECT_TRUE(route::Jumps(out).empty());
    // Exactly one inset block per column, while the top may have more because columns can be cut.
    EXPECT_EQ(route::CountBlocks(out, true), CFKColumnSet::kMaxColumns);
    EXPECT_GE(route::CountBlocks(out, false), CFKColumnSet::kMaxColumns);
}

TEST(FKRoute, ALongColumn) {
    // Nearly all the points a set takes, in one column: the route still comes in one piece.
    TestSet set(3.0, FKCONNECT_CLOSEST);
    // A step of 1 over 4998 units gives 4999 rungs. The one top block must keep them all, hence 2
    // * 4999 points.
    ASSERT_EQ(set.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 4998}, 20, 1)})), 1);
    const CFKSew out = Route(set, FKUNDER_KINDS);
    EXPECT_TRUE(route::Jumps(out).empty());
    ASSERT_EQ(TopBlocks(out).size(), 1u);
    EXPECT_EQ(TopBlocks(out)[0]->m_Points.GetSize(), 2 * 4999);
}

TEST(FKRoute, SideBranchesAreVisitedFromTheEndBeyondTheEntry) {
    // Entered at 30, left at 60: branches at 10, 20 and 50 lie on the entry's side and are taken
    // from the column's start toward the exit; those at 70 and 80 follow from the far end.
    TestSet set;
    TestColumn c = Upright(20, Heights(100, 10));
    // Held by pointer so that the columns and links keep their addresses while the vectors grow;
    // links and positions refer to them.
    std::vector<std::unique_ptr<TestColumn>> children;
    std::vector<std::unique_ptr<CFKLink>> links;
    auto link = [&](CFKCoPoint childPoint, CFKCoPoint parentPoint) {
        links.push_back(std::make_unique<CFKLink>());
        CFKLink* l = links.back().get();
        // Kind first, then the ends: the columns list a link under the kind it has when an end is
        // set.
        l->SetKind(FKLINK_TOP);
        l->SetFlag(FKLINKF_FORWARD | FKLINKF_CONNECTED, TRUE);
        l->SetColumn1LP(childPoint);
        l->SetColumn2LP(parentPoint);
        return l;
    };
    // The entry link has no child column and the exit link no parent, so an empty position stands
    // for the outside. Rung 3 is at height 30 and rung 6 at height 60.
    CFKLink* in = link(CFKCoPoint(), c.At(0, 3, 0));
    CFKLink* out = link(c.At(1, 6, 0), CFKCoPoint());
    // Added out of order, so the expected order cannot come from the order of the list. Height 80
    // gives rung 8.
    for (float y : {80.0f, 20.0f, 50.0f, 70.0f, 10.0f}) {
        children.push_back(std::make_unique<TestColumn>(Upright(10, {0, 10})));
        CFKColumn* child = children.back().get();
        link(CFKCoPoint(child, 0, 0, 1), c.At(0, int(y / 10), 0));
    }
    CFKLinks order;
    CFKCoPoint nearEnd, farEnd;
    c.DecideChildrenExpandOrder(&set, in, out, FKLINK_TOP, 1, order, nearEnd, farEnd);
    std::vector<float> ys;
    // Column 2 is the parent's end of these links, so y is the height at which the branch leaves
    // c.
    for (CFKLink* l : order)
        ys.push_back(l->GetColumn2LP().GetRealCoordinate().y);
    // The near group climbs from the foot, 10, 20, 50. The far group is taken from the top down,
    // so 80 comes before 70.
    EXPECT_EQ(ys, (std::vector<float>{10, 20, 50, 80, 70}));
    ExpectCoPoint(nearEnd, 0, 0, 0);
    // Quad 9 at fraction 1 on rail 2 is the column's top at height 100.
    ExpectCoPoint(farEnd, 9, 1, 1);
    for (auto& l : links)
        l->Detach();
}
