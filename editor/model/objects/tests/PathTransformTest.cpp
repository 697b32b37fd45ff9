/*
 * Checks how moving, scaling and turning a path carries over to its holes, stitches, stamps and
 * fitted text. A transform reaches the whole doughnut family and leaves a moved mark on its
 * members; until ClearMovedMark is called, further transforms are ignored, so tests that transform
 * a shape twice clear the marks in between. Other tests cover the doughnut links themselves: the
 * consistency check, the shared marker and the invalidation of the owner's stitches.
 */
#include "ObjectsSupport.h"

#include <functional>

namespace {

class PathTransformTest : public HostTest {
protected:
    // An owner of side 300 with two holes of side 50.
    struct Family {
        explicit Family(const CDesignServices& design)
            : owner(Square(design, 300)), hole1(Square(design, 50, FALSE, 50, 50)),
              hole2(Square(design, 50, FALSE, 150, 150)) {
            // The list is local, but the shapes it points to are members of the Family and live on
            // after it. A test must therefore keep the Family in place as long as it uses the
            // links between them.
            CObList holes;
            holes.AddTail(&hole1);
            holes.AddTail(&hole2);
            owner.SetDoughnut(holes);
        }
        CTestShape owner, hole1, hole2;
    };

    // Gives the first outline point, which for a Square is the corner it was placed at: (0, 0) for
    // the owner, (50, 50) and (150, 150) for the holes. The outline must have at least one point.
    static CPoint Corner(CEmbPath& path) {
        CPolylineBufI outline;
        path.GetOutline(outline);
        return outline.m_pBuf[0];
    }
};

TEST_F(PathTransformTest, AFamilyMovesOnceWhateverMemberIsMoved) {
    for (int start = 0; start < 3; ++start) {
        Family f(design);
        CTestShape* members[] = {&f.owner, &f.hole1, &f.hole2};
        members[start]->Move(10, 0);
        EXPECT_EQ(Corner(f.owner), CPoint(10, 0)) << start;
        EXPECT_EQ(Corner(f.hole1), CPoint(60, 50)) << start;
        EXPECT_EQ(Corner(f.hole2), CPoint(160, 150)) << start;
        EXPECT_EQ(*f.hole2.GetShapeRect(), CRect(160, 150, 210, 200)) << start;

        // Until the marks are cleared nothing moves again.
        f.hole1.Move(10, 0);
        // With the marks still set, both calls are ignored. Otherwise the move would take the
        // owner's corner to (20, 0) and the quarter turn would then carry it to (0, 20).
        f.owner.Rotate(0, 0, 90.0f);
        EXPECT_EQ(Corner(f.owner), CPoint(10, 0)) << start;
        // The marks are cleared through a different member from the one that was moved, which
        // shows that clearing reaches the whole family from wherever it starts.
        members[(start + 1) % 3]->ClearMovedMark(TRUE);
        for (CTestShape* m : members)
            EXPECT_FALSE(m->GetMovedMark()) << start;
        f.hole1.Move(0, 5);
        EXPECT_EQ(Corner(f.owner), CPoint(10, 5)) << start;
    }
}

TEST_F(PathTransformTest, MovedStitchesAreKeptScaledAndTurnedOnesMadeAgain) {
    const std::pair<const char*, std::function<void(CTestShape&)>> cases[] = {
        {"scale", [](CTestShape& s) { s.Scale(0, 0, 2.0f, 2.0f); }},
        {"rotate", [](CTestShape& s) { s.Rotate(50, 50, 30.0f); }},
    };
    for (const auto& [name, change] : cases) {
        CTestShape shape = Square(design);
        shape.SetLineSew(TRUE, TRUE);
        shape.SetRegionSew(TRUE, TRUE);
        // Puts the line's entry halfway along segment 1, the side from (100, 0) to (100, 100), so
        // the stitches start at (100, 50). After the move by (10, 20) they must start at (110,
        // 70).
        shape.SetLineEntryPos(1, 0.5f);
        shape.GetLineStitches(0);
        shape.GetRegionStitches(0);

        shape.Move(10, 20);
        // Without this the scale or turn below would be ignored as a second transform, and the
        // stitches would stay valid.
        shape.ClearMovedMark(TRUE);
        EXPECT_TRUE(shape.IsLineStitchesValid()) << name;
        EXPECT_TRUE(shape.IsRegionStitchesValid()) << name;
        EXPECT_EQ(shape.GetLineStitches(0)->GetStartPoint(), CPoint(110, 70)) << name;
        EXPECT_EQ(shape.GetRegionStitches(0)->GetStartPoint(), CPoint(10, 20)) << name;
        // Still one build after the move: the existing stitches were shifted along, not made
        // again.
        EXPECT_EQ(shape.m_nLineBuilds, 1) << name;

        change(shape);
        EXPECT_FALSE(shape.IsLineStitchesValid()) << name;
        EXPECT_FALSE(shape.IsRegionStitchesValid()) << name;
        EXPECT_FALSE(shape.IsUnderStitchesValid()) << name;
        // Invalid stitches are made again when next asked for, so the build count rises here to 2.
        shape.GetLineStitches(0);
        EXPECT_EQ(shape.m_nLineBuilds, 2) << name;
    }
}

TEST_F(PathTransformTest, AZigzagLineBuildsItsFigureAgainAfterAMove) {
    CTestShape shape = Square(design);
    shape.SetLineSew(TRUE, TRUE);
    shape.SetLineKind(LINE_ZIGZAG);
    // The count is taken just before the move, so that the figures built while the line was set up
    // do not matter. A move must add exactly one.
    const int built = shape.m_nFigureBuilds;
    shape.Move(5, 5);
    EXPECT_EQ(shape.m_nFigureBuilds, built + 1);
    EXPECT_TRUE(shape.IsLineFigureValid());
}

TEST_F(PathTransformTest, StampsMoveWithTheObjectButNotWithItsShape) {
    for (bool wholeObject : {true, false}) {
        CTestShape shape = Square(design);
        FakeText text(design);
        shape.SetFittedText(&text);
        shape.InsertStamp(Stamp(10, 10, 4, 4), -1);
        text.m_object.InsertStamp(Stamp(20, 20, 4, 4), -1);
        if (wholeObject)
            shape.Move(10, 0);
        else
            shape.MoveShape(10, 0);
        // Move carries the stamps of the object and of its text along, while MoveShape shifts the
        // outline under them. The text is laid out once and marked as moved in both cases.
        const int dx = wholeObject ? 10 : 0;
        EXPECT_EQ(shape.GetStamp(0).m_nCenterX, 10 + dx);
        EXPECT_EQ(text.m_object.GetStamp(0).m_nCenterX, 20 + dx);
        EXPECT_EQ(Corner(shape), CPoint(10, 0));
        EXPECT_EQ(text.m_nLayouts, 1);
        EXPECT_TRUE(text.m_bMoved);
    }
}

// One transform with the expected state of the object's stamp; textAngle is for the fitted text's
// stamp, which follows different angle rules.
struct StampTurnCase {
    const char* name;
    std::function<void(CEmbPath&)> change;
    int angle, textAngle;
    BOOL hMirror, vMirror;
    CPoint centre;
};

TEST_F(PathTransformTest, StampAnglesAndMirrorsFollowTheTurnsAndFlips) {
    // The object's stamp starts at 30 degrees centred at (20, 10), the text's at 100.
    const StampTurnCase cases[] = {
        {"flip upside down", [](CEmbPath& s) { s.Scale(0, 50, 1.0f, -1.0f); }, 330, 100, FALSE, TRUE, {20, 90}},
        {"flip sideways", [](CEmbPath& s) { s.Scale(50, 0, -1.0f, 1.0f); }, 330, 100, TRUE, FALSE, {80, 10}},
        {"scale up", [](CEmbPath& s) { s.Scale(0, 0, 2.0f, 2.0f); }, 30, 100, FALSE, FALSE, {20, 10}},
        {"turn a quarter", [](CEmbPath& s) { s.Rotate(0, 0, 90.0f); }, 300, 370, FALSE, FALSE, {-10, 20}},
        {"turn a whole round", [](CEmbPath& s) { s.Rotate(0, 0, 360.0f); }, 30, 100, FALSE, FALSE, {20, 10}},
    };
    // A flip turns the object's angle into 360 minus itself, 30 to 330, but leaves the text's at
    // 100 and toggles just its mirror. A quarter turn adds 270: 30 becomes 300 and the text's 100
    // becomes 370, which is not reduced. Centres follow flips and turns, so y 10 flipped about 50
    // gives 90, while the enlargement leaves them in place.
    for (const StampTurnCase& c : cases) {
        CTestShape shape = Square(design);
        FakeText text(design);
        shape.SetFittedText(&text);
        shape.InsertStamp(Stamp(20, 10, 4, 4, 30), -1);
        text.m_object.InsertStamp(Stamp(20, 10, 4, 4, 100), -1);
        c.change(shape);
        const CStampInfo stamp = shape.GetStamp(0);
        EXPECT_EQ(stamp.m_nAngle, c.angle) << c.name;
        EXPECT_EQ(stamp.m_bHMirror, c.hMirror) << c.name;
        EXPECT_EQ(stamp.m_bVMirror, c.vMirror) << c.name;
        EXPECT_EQ(CPoint(stamp.m_nCenterX, stamp.m_nCenterY), c.centre) << c.name;
        EXPECT_EQ(text.m_object.GetStamp(0).m_nAngle, c.textAngle) << c.name;
        EXPECT_EQ(text.m_object.GetStamp(0).m_bVMirror, c.vMirror) << c.name;
    }
}

TEST_F(PathTransformTest, StampAngleEdgeCases) {
    CTestShape shape = Square(design);
    shape.InsertStamp(Stamp(20, 10, 4, 4, 0), -1);
    shape.InsertStamp(Stamp(20, 10, 4, 4, 100), -1);
    shape.Scale(0, 0, 1.0f, -1.0f);
    // 360 minus 0 stays 360, and a second flip brings it back to 0 and undoes the mirror.
    EXPECT_EQ(shape.GetStamp(0).m_nAngle, 360); // not reduced
    shape.ClearMovedMark(FALSE);
    shape.Scale(0, 0, 1.0f, -1.0f);
    EXPECT_EQ(shape.GetStamp(0).m_nAngle, 0);
    EXPECT_FALSE(shape.GetStamp(0).m_bVMirror);
    shape.ClearMovedMark(FALSE);
    shape.Rotate(0, 0, 90.0f);
    // Two flips took this stamp from 100 to 260 and back. The turn then gives 100 + 270 = 370,
    // reduced to 10 for an object's own stamp.
    EXPECT_EQ(shape.GetStamp(1).m_nAngle, 10);
}

TEST_F(PathTransformTest, MirroringTheObjectTogglesItsOwnFlags) {
    CTestShape shape = Square(design);
    shape.Scale(50, 50, -1.0f, 1.0f);
    EXPECT_TRUE(shape.GetHMirror());
    // Flipped about its middle at x 50, the square covers the same area as before, so the mirror
    // flag is what records the flip.
    EXPECT_EQ(*shape.GetShapeRect(), CRect(0, 0, 100, 100));
}

TEST_F(PathTransformTest, DoughnutConsistency) {
    Family f(design);
    EXPECT_TRUE(f.owner.IsDoughnutConsistent());
    EXPECT_TRUE(f.hole1.IsDoughnutConsistent());

    // A hole poking out of its owner.
    f.hole2.SetAnchor(2, CPoint(350, 200));
    // Anchor 2 was the hole's far corner at (200, 200); at x 350 it lies outside the owner, which
    // ends at 300. The hole and its owner both report this, the other hole does not.
    EXPECT_FALSE(f.hole2.IsDoughnutConsistent());
    EXPECT_FALSE(f.owner.IsDoughnutConsistent());
    EXPECT_TRUE(f.hole1.IsDoughnutConsistent());

    // Two holes overlapping.
    f.hole2.SetAnchor(2, CPoint(200, 200));
    f.hole1.SetAnchor(2, CPoint(170, 170));
    // Hole 1 now reaches to (170, 170), into hole 2, which starts at (150, 150). The two holes
    // report the overlap, but the owner does not, since both lie inside it.
    EXPECT_FALSE(f.hole1.IsDoughnutConsistent());
    EXPECT_FALSE(f.hole2.IsDoughnutConsistent());
    EXPECT_TRUE(f.owner.IsDoughnutConsistent());

    CTestShape alone = Square(design);
    EXPECT_TRUE(alone.IsDoughnutConsistent());
}

TEST_F(PathTransformTest, TheMarkerCoversTheWholeFamilyAndItsTexts) {
    Family f(design);
    CTestShape inner = Square(design, 10, FALSE, 60, 60);
    CObList holes;
    holes.AddTail(&inner);
    f.hole1.SetDoughnut(holes);
    FakeText text(design);
    f.hole2.SetFittedText(&text);

    // The call starts at the deepest member, a hole within a hole, and must climb to the owner and
    // come down again to the other hole and its text.
    inner.SetDoughnutMarker(1);
    for (CEmbPath* p : {&f.owner, &f.hole1, &f.hole2, &inner})
        EXPECT_TRUE(p->GetMarker());
    EXPECT_TRUE(text.m_object.GetMarker());
    f.owner.SetDoughnutMarker(0);
    EXPECT_FALSE(inner.GetMarker());
    EXPECT_FALSE(text.m_object.GetMarker());
}

TEST_F(PathTransformTest, AnEditOfAHoleMakesItsOwnerSewAgain) {
    Family f(design);
    f.owner.SetRegionSew(TRUE, TRUE);
    // Makes the owner's stitches valid first, so that finding them invalid below can be put down
    // to the call on the hole.
    f.owner.GetRegionStitches(0);
    f.hole1.InvalidateDoughnutRelatives();
    EXPECT_FALSE(f.owner.IsRegionStitchesValid());
}

} // namespace
