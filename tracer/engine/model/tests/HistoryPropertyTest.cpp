// Random edits on random networks, each sequence undone to its start and redone to its end: the
// design is the same at every step on the way, and the network stays a valid forest.
#include "EngineFixture.h"

#include <cstdlib>
#include <random>

namespace {

// One generator runs through the whole test, so the seed alone fixes the network and the edits
// drawn on it. BuildNetwork makes the starting design, RandomEdit changes the model and names what
// it tried, and the test keeps a picture per opened step to compare against on the way back and
// forward. Adding or removing a single draw shifts the ones after it and turns each seed into a
// different case.
class HistoryPropertyTest : public EngineTest {
protected:
    using Random = std::mt19937;

    // The standard fixes the output of mt19937 but not how this distribution uses it, so a failing
    // seed is sure to repeat only with the same standard library.
    static float Uniform(Random& r, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(r); }
    // Gives 0 to n - 1, so n must be at least 1: zero would divide by zero. The remainder is taken
    // unsigned, which keeps the result from going negative.
    static int Pick(Random& r, int n) { return int(r() % unsigned(n)); }

    // A polyline of 2 to 5 points from start, each step 40 to 300 units in a random direction.
    static std::vector<CFPoint> Walk(Random& r, CFPoint start) {
        std::vector<CFPoint> points{start};
        const int n = 1 + Pick(r, 4);
        for (int i = 0; i < n; ++i) {
            const float angle = Uniform(r, 0, 6.2831853f), length = Uniform(r, 40, 300);
            // The reference is read only while the new point is being built, before push_back can
            // move the vector's storage. Rounding gives the added points whole coordinates, though
            // the start is kept as given and may have a fraction: from x 3000 at angle 0, a length
            // of 100.4 leads to 3100.
            const CFPoint& last = points.back();
            points.push_back(CFPoint(std::round(last.x + length * std::cos(angle)),
                                     std::round(last.y + length * std::sin(angle))));
        }
        return points;
    }

    // A few trees grown line by line at the ends of earlier lines, some of their free ends closed
    // onto other junctions of the same tree, and an area with a hole.
    void BuildNetwork(Random& r) {
        std::vector<LineItem*> lines;
        const int trees = 1 + Pick(r, 3);
        for (int t = 0; t < trees; ++t) {
            // Trees start at x 3000, 6000 and 9000. Their lines may still cross on the plane,
            // which joins nothing: a junction exists only where Link makes one.
            std::vector<LineItem*> tree{Line(Walk(r, CFPoint(float(3000 + 3000 * t), Uniform(r, 3000, 9000))))};
            const int grow = 2 + Pick(r, 6);
            for (int g = 0; g < grow; ++g) {
                // Any earlier line may be chosen, at its start (0) or its end (1), so a tree can
                // branch as well as lengthen. The new line begins exactly at that point, which
                // puts both linked ends in one place.
                LineItem* at = tree[size_t(Pick(r, int(tree.size())))];
                const int end = Pick(r, 2);
                LineItem* added = Line(Walk(r, World(at, end ? -1 : 0)));
                int count = 0;
                BYTE lastEnd = BYTE(end);
                // The chosen end may already hold several lines. Walk goes forward through them
                // and hands back the last line and which of its ends lies there, so the new line
                // is linked behind it and the links already made at the junction stay.
                LineItem* last = model.Walk(WalkWay::Forward, at, true, count, lastEnd);
                Link(last, lastEnd, added, 0);
                tree.push_back(added);
            }
            // Close one free end onto another junction of the tree.
            for (LineItem* l : tree) {
                // Lines whose end is already linked are passed over without a draw, and about half
                // of the free ones are skipped too, so some trees stay open.
                if (l->endPrev || l->endNext || Pick(r, 2))
                    continue;
                LineItem* onto = tree[size_t(Pick(r, int(tree.size())))];
                if (onto == l)
                    continue;
                const int ontoEnd = Pick(r, 2);
                const CFPoint p = World(onto, ontoEnd ? -1 : 0);
                // The last point is moved onto the junction before the link is made, since linked
                // ends must meet. The point is written in the item's own coordinates, and the
                // frame is then brought back in line with the changed points.
                CGeocore::WorldToItem(l, l->points->back(), p.x, p.y);
                CGeocore::NormaliseLineFrame(l);
                int count = 0;
                BYTE lastEnd = BYTE(ontoEnd);
                LineItem* last = model.Walk(WalkWay::Forward, onto, true, count, lastEnd);
                // Here the line's own start is the last one at that junction, and linking would
                // tie the line to itself. The search goes on with the next line of the tree.
                if (last == l)
                    continue;
                // The last argument makes this a closing link. It completes a loop on the plane
                // while the tree links alone remain free of loops, which is what lets the network
                // count as a forest.
                Link(last, lastEnd, l, 1, true);
                break;
            }
            lines.insert(lines.end(), tree.begin(), tree.end());
        }
        // The lines enter the step only after their links are complete. These additions open no
        // undo step, so the finished network is the state that the last undo must reach.
        for (LineItem* l : lines)
            Add({l});
        AreaItem* area = Area({{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}});
        AreaItem* hole = Area({{800, 800}, {1000, 800}, {1000, 1000}});
        // The hole hangs under the area before the area is added, so only the outer one gets an
        // entry. The seed point (600, 600) lies inside the area and outside the hole, and both it
        // and the circle centre differ from the defaults.
        area->child = hole;
        hole->parent = area;
        area->seedPoint = CPoint(600, 600);
        area->regionSew.cCircleCenterX = 700;
        Add({area});
    }

    // Null when no line is visible, in which case nothing is drawn from the generator.
    LineItem* RandomLine(Random& r) {
        std::vector<LineItem*> lines = VisibleLines();
        return lines.empty() ? nullptr : lines[size_t(Pick(r, int(lines.size())))];
    }
    // Selects the whole tree the line belongs to, not the line alone; null leaves nothing
    // selected. Old picks are cleared as well, so an edit cannot act on what an earlier one left
    // behind.
    void SelectOnly(LineItem* line) {
        model.ClearSelectionInCurrentStep();
        model.ClearPickInCurrentStep();
        if (line)
            SelectTree(line);
    }
    void PickOnly(LineItem* line) {
        model.ClearSelectionInCurrentStep();
        model.ClearPickInCurrentStep();
        model.PickInCurrentStep(EntryOf(line), line);
    }
    // Draws 1 to most indices from 0 to count - 1. The same index may come up more than once, and
    // count must not be 0.
    CPSelIndex SomeIndices(Random& r, int count, int most) {
        CPSelIndex s;
        const int n = 1 + Pick(r, most);
        for (int i = 0; i < n; ++i)
            s.Select(DWORD(Pick(r, count)), TRUE, TRUE);
        return s;
    }

    // One random edit; the name of what was tried.
    std::string RandomEdit(Random& r) {
        RECT rect;
        LineItem* line = RandomLine(r);
        if (!line)
            return "nothing";
        const int count = int(line->PointCount());
        switch (Pick(r, 13)) {
        case 0: {
            SelectOnly(line);
            EditRecord move(EDIT_MOVE);
            move.pivotX = Uniform(r, -300, 300);
            move.pivotY = Uniform(r, -300, 300);
            model.ApplyEditToSelection(rect, move, 3);
            return "move";
        }
        case 1: {
            SelectOnly(line);
            // The box takes in the area as it was built at 500 to 1500, so areas and their holes
            // are scaled together with the tree.
            model.CurrentStep().SelectAreasInBox(CRect(0, 0, 24000, 24000));
            // Half of the draws use free factors, the others one of the kinds 1 to 8. One factorX
            // in four is negative, between -1.8 and -0.5, which also turns the selection over.
            EditRecord scale(Pick(r, 2) ? EDIT_SCALE_FACTORS : 1 + Pick(r, 8));
            scale.pivotX = Uniform(r, 0, 12000);
            scale.pivotY = Uniform(r, 0, 12000);
            scale.factorX = Uniform(r, 0.5f, 1.8f) * (Pick(r, 4) ? 1.0f : -1.0f);
            scale.factorY = Uniform(r, 0.5f, 1.8f);
            model.ApplyEditToSelection(rect, scale, 3);
            return "scale";
        }
        case 2: {
            SelectOnly(line);
            EditRecord rotate(EDIT_ROTATE);
            rotate.factorX = Uniform(r, -3, 3);
            rotate.p1 = Pick(r, 12000);
            rotate.p2 = Pick(r, 12000);
            rotate.p3 = rotate.p1 + Pick(r, 3000);
            rotate.p4 = rotate.p2 + Pick(r, 3000);
            model.ApplyEditToSelection(rect, rotate, 3);
            return "rotate";
        }
        case 3: {
            SelectOnly(line);
            const bool horizontal = Pick(r, 2);
            EditRecord mirror(horizontal ? EDIT_MIRROR_HORIZONTAL : EDIT_MIRROR_VERTICAL);
            mirror.factorX = horizontal ? -1.0f : 1.0f;
            mirror.factorY = horizontal ? 1.0f : -1.0f;
            mirror.p3 = Pick(r, 12000);
            mirror.p4 = Pick(r, 12000);
            model.ApplyEditToSelection(rect, mirror, 3);
            return "mirror";
        }
        case 4: {
            // The record names its line in target, so this case leaves the selection and the pick
            // as earlier edits left them.
            EditRecord move(EDIT_POINT_MOVE);
            move.target = line;
            move.pointList = SomeIndices(r, count, 3);
            move.pivotX = Uniform(r, -80, 80);
            move.pivotY = Uniform(r, -80, 80);
            model.ApplyPointMove(move, rect, 3);
            return "point move";
        }
        case 5: {
            // A line with one point has no segment, and Pick would be called with 0. With two
            // points the only choice is segment 0.
            if (count < 2)
                return "insert (too short)";
            PickOnly(line);
            const int segment = Pick(r, count - 1);
            const CFPoint a = World(line, segment), b = World(line, segment + 1);
            EditRecord insert(EDIT_INSERT_POINTS);
            insert.target = line;
            insert.pointList.Add(DWORD(segment));
            // The new point lies within 20 units of the segment's middle in each direction:
            // between (0, 0) and (100, 0) it gets x from 30 to 70 and y from -20 to 20.
            insert.points = std::make_unique<ItemPoints>(
                ItemPoints{{(a.x + b.x) / 2 + Uniform(r, -20, 20), (a.y + b.y) / 2 + Uniform(r, -20, 20)}});
            model.ApplyEditToSelection(rect, insert, 3);
            return "insert points";
        }
        case 6: {
            PickOnly(line);
            EditRecord del(EDIT_DELETE_POINTS);
            del.target = line;
            // On a line of two points this can ask for both of them, so the model also has to cope
            // with a line losing all it has.
            del.pointList = SomeIndices(r, count, 2);
            model.ApplyEditToSelection(rect, del, 3);
            return "delete points";
        }
        case 7: {
            EditRecord split(EDIT_SPLIT);
            split.target = line;
            // The first and last points can be drawn too, where there is nothing to cut off on one
            // side.
            split.pointList.Add(DWORD(Pick(r, count)));
            model.SplitAtSelectedPoint(rect, split);
            return "split";
        }
        case 8: {
            // The target may be the same line, or one of the same tree. It must be set before
            // ConnectPoints, because the record describes only the other side.
            LineItem* target = RandomLine(r);
            EditRecord connect(EDIT_CONNECT);
            connect.target = line;
            connect.pointList.Add(DWORD(Pick(r, count)));
            model.SetConnectTarget(target, Pick(r, int(target->PointCount())));
            model.ConnectPoints(connect, rect);
            return "connect";
        }
        case 9: {
            // Deleting whole trees now and then, while enough is left to edit.
            if (VisibleLines().size() < 8)
                return "delete (kept)";
            // The whole tree goes, so eight visible lines forming one tree can all vanish at once.
            // From then on RandomLine finds nothing and the remaining attempts pass without an
            // edit.
            SelectOnly(line);
            EditRecord del(EDIT_DELETED);
            model.ApplyEditToSelection(rect, del, 3);
            return "delete";
        }
        case 10: {
            SelectOnly(line);
            model.CopySelection();
            model.PasteClipList(rect);
            return "paste";
        }
        case 11: {
            SelectOnly(line);
            model.DuplicateSelection(rect, Uniform(r, -500, 500), Uniform(r, -500, 500));
            return "duplicate";
        }
        default: {
            EditRecord colour(EDIT_SEW_ATTRIBUTES);
            colour.index = 1 + Pick(r, 2);
            colour.target = line;
            colour.lineColour = Pick(r, 5);
            colour.lineSew.kind = BYTE(Pick(r, 4));
            int index = 0;
            model.ApplySewAttributes(index, colour, rect, false);
            return "colour";
        }
        }
    }
};

// TRACE_PROPERTY_FIRST and TRACE_PROPERTY_SEEDS choose other seeds for a longer run by hand.
TEST_F(HistoryPropertyTest, RandomEditsAreUndoneAndRedoneExactly) {
    // TRACE_PROPERTY_SEEDS is the last seed to run, not a count: first 100 with seeds 120 gives 21
    // rounds, and a first seed above the last gives none.
    const unsigned seeds = std::getenv("TRACE_PROPERTY_SEEDS") ? unsigned(std::atoi(std::getenv("TRACE_PROPERTY_SEEDS"))) : 40;
    const unsigned first = std::getenv("TRACE_PROPERTY_FIRST") ? unsigned(std::atoi(std::getenv("TRACE_PROPERTY_FIRST"))) : 1;
    for (unsigned seed = first; seed <= seeds; ++seed) {
        // A failed ASSERT leaves the whole test, so later seeds do not run; the trace tells which
        // seed to repeat.
        SCOPED_TRACE("seed " + std::to_string(seed));
        model.ClearHistory();
        Random r(seed);
        BuildNetwork(r);
        ASSERT_EQ(NetworkFault(), "");
        // pictures[i] is the design after i steps, and edits[i - 1] is the edit that led to it
        // from pictures[i - 1].
        std::vector<DesignPicture> pictures{Picture(model)};
        std::vector<std::string> edits;
        // The limit of 16 steps stays below the 20 the history can hold, so no step drops out and
        // the first picture stays within reach. There are more attempts than steps because some
        // edits are refused.
        for (int attempt = 0; attempt < 40 && model.StepsBack() < 16; ++attempt) {
            const int before = model.StepsBack();
            const std::string what = RandomEdit(r);
            const std::string fault = NetworkFault();
            // Checked after refused edits as well: an edit that opens no step must not have harmed
            // the network either.
            ASSERT_EQ(fault, "") << "after " << what;
            if (model.StepsBack() > before) {
                pictures.push_back(Picture(model));
                edits.push_back(what);
            }
        }
        const int steps = model.StepsBack();
        // Fails if one edit opened two steps, since only one picture is taken for it. Five
        // recorded edits must give five steps and six pictures.
        ASSERT_EQ(steps + 1, int(pictures.size()));
        // With three steps the undos must show pictures 2, 1 and 0 in turn, so a mistake is found
        // at the step that causes it and not only at the end.
        for (int i = steps; i > 0; --i) {
            RECT rect;
            model.StepBack(rect, 0);
            ASSERT_EQ(Picture(model), pictures[size_t(i - 1)]) << "undoing " << edits[size_t(i - 1)];
            ASSERT_EQ(NetworkFault(), "") << "undoing " << edits[size_t(i - 1)];
        }
        EXPECT_EQ(model.StepsBack(), 0);
        for (int i = 1; i <= steps; ++i) {
            RECT rect;
            model.StepForward(rect, 0);
            ASSERT_EQ(Picture(model), pictures[size_t(i)]) << "redoing " << edits[size_t(i - 1)];
            ASSERT_EQ(NetworkFault(), "") << "redoing " << edits[size_t(i - 1)];
        }
    }
}

} // namespace
