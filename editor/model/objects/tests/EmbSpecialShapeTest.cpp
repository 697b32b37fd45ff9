/*
 * Checks shapes made from a numbered table of presets, from the anchors the table yields to the
 * finished object. A preset's anchors and control points are scaled into the given rectangle, and
 * the shape built from them is a closed line that adds no data of its own to the line's record.
 * Numbers outside the table give no anchors instead of an error, and the tests follow that case
 * through the anchors, the aspect and the object.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbSpecialShape.h"

namespace {

class EmbSpecialShapeTest : public HostTest {};

// Keeps the anchor positions alone, so comparisons made through it say nothing about handles or
// flags.
std::vector<CPoint> PlacedPoints(const CAnchorPoints& anchors) {
    std::vector<CPoint> points;
    for (INT_PTR i = 0; i < anchors.GetSize(); ++i)
        points.push_back(CPoint(anchors.GetAt(i).x, anchors.GetAt(i).y));
    return points;
}

// Masks the two flags that say whether an anchor's control points count as handles. Zero under the
// mask means a plain corner, and the full mask means a curve on both sides.
constexpr int kBothHandles = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;

// Each axis is scaled on its own. The star's 32 units over 320 make a factor of 10, so its middle
// at 16 lands on 160. The triangle fills its 200 x 100 rectangle from edge to edge although its
// own proportions differ.
TEST_F(EmbSpecialShapeTest, PresetsPlacedIntoTheRectangle) {
    // The star: plain anchors, scaled from the 0 .. 32 box.
    const CAnchorPoints star = CEmbSpecialShape::MakePresetAnchors(CRect(0, 0, 320, 320), 4);
    EXPECT_EQ(
        PlacedPoints(star),
        (std::vector<CPoint>{
            {160, 320}, {120, 200}, {0, 160}, {120, 120}, {160, 0}, {200, 120}, {320, 160}, {200, 200}}));
    for (INT_PTR i = 0; i < star.GetSize(); ++i)
        EXPECT_EQ(star.GetAt(i).m_nFlags & kBothHandles, 0) << i;

    // The triangle: its apex in the middle of the top edge wherever the rectangle lies; the box
    // starts at the rectangle's corner.
    const CAnchorPoints triangle = CEmbSpecialShape::MakePresetAnchors(CRect(100, 50, 300, 150), 8);
    EXPECT_EQ(PlacedPoints(triangle), (std::vector<CPoint>{{100, 150}, {200, 50}, {300, 150}}));

    // Control points on their anchors lose their handles; real handles keep theirs, scaled.
    const CAnchorPoints diamond = CEmbSpecialShape::MakePresetAnchors(CRect(0, 0, 200, 320), 2);
    // The size is asserted first because the loop would pass on an empty array.
    ASSERT_EQ(diamond.GetSize(), 4);
    for (INT_PTR i = 0; i < diamond.GetSize(); ++i)
        EXPECT_EQ(diamond.GetAt(i).m_nFlags & kBothHandles, 0) << i;
    const CAnchorPoints heart = CEmbSpecialShape::MakePresetAnchors(CRect(0, 0, 320, 320), 1);
    ASSERT_EQ(heart.GetSize(), 6);
    const CAnchorPoint& left = heart.GetAt(1);
    EXPECT_EQ(left.m_nFlags & kBothHandles, kBothHandles);

    // No width: every x on the left edge.
    for (int preset = 0; preset < CEmbSpecialShape::kPresetCount; ++preset) {
        // The width acts as a factor of 0, so control points collapse onto the left edge together
        // with their anchors, even where they lie outside the preset's box.
        const CAnchorPoints flat = CEmbSpecialShape::MakePresetAnchors(CRect(70, 0, 70, 100), preset);
        ASSERT_GT(flat.GetSize(), 2) << preset;
        for (INT_PTR i = 0; i < flat.GetSize(); ++i) {
            const CAnchorPoint& a = flat.GetAt(i);
            EXPECT_EQ(a.x, 70) << preset;
            EXPECT_EQ(a.m_ctrl1.x, 70) << preset;
            EXPECT_EQ(a.m_ctrl2.x, 70) << preset;
        }
    }
    // Outside the table: nothing.
    EXPECT_EQ(CEmbSpecialShape::MakePresetAnchors(CRect(0, 0, 100, 100), 24).GetSize(), 0);
    EXPECT_EQ(CEmbSpecialShape::MakePresetAnchors(CRect(0, 0, 100, 100), -1).GetSize(), 0);
}

// Goes through the finished object and its flattened outline instead of the anchors, since curves
// can reach further than the anchors they join.
TEST_F(EmbSpecialShapeTest, EveryPresetSpansItsRectangle) {
    // The flattened outline is as wide and high as the rectangle; a preset whose curves bulge
    // past the box's origin keeps the bulge outside the rectangle's corner.
    for (int preset = 0; preset < CEmbSpecialShape::kPresetCount; ++preset) {
        CEmbSpecialShape shape(design, CRect(100, 200, 740, 840), preset);
        CPolylineBufI outline;
        shape.GetOutline(outline);
        CRect box;
        outline.GetBoundRect(&box);
        // Size is held to 2 units in 640, which leaves room for rounding and flattening. The
        // position below is allowed 10, because a bulge shifts the whole outline without changing
        // its size.
        EXPECT_NEAR(box.Width(), 640, 2) << preset;
        EXPECT_NEAR(box.Height(), 640, 2) << preset;
        EXPECT_NEAR(box.left, 100, 10) << preset;
        EXPECT_NEAR(box.top, 200, 10) << preset;
    }
}

// The aspect is height over width, so a value above 1 means a tall shape: 32 / 20 = 1.6 for preset
// 2. Numbers outside the table answer 1.0, which leaves a caller with a square.
TEST_F(EmbSpecialShapeTest, AspectOfAPreset) {
    EXPECT_DOUBLE_EQ(CEmbSpecialShape::GetPresetAspect(4), 1.0);
    EXPECT_DOUBLE_EQ(CEmbSpecialShape::GetPresetAspect(8), 277.0 / 320.0);
    EXPECT_DOUBLE_EQ(CEmbSpecialShape::GetPresetAspect(24), 1.0);
    EXPECT_DOUBLE_EQ(CEmbSpecialShape::GetPresetAspect(-3), 1.0);
    // Preset 2 is 20 wide and 32 high.
    EXPECT_DOUBLE_EQ(CEmbSpecialShape::GetPresetAspect(2), 320.0 / 200.0);
}

TEST_F(EmbSpecialShapeTest, AShapeIsAClosedLineWithItsPositionsAtTheEnds) {
    // The odd width shows the rounding of the base point: 321 / 2 is cut to 160. Eight anchors
    // make eight segments because the line is closed, and segment 7 leads from the last anchor
    // back to the first.
    CEmbSpecialShape star(design, CRect(0, 0, 321, 320), 4);
    EXPECT_FALSE(star.IsOpen());
    EXPECT_EQ(star.GetPointCount(), 8);
    EXPECT_EQ(star.GetLastAnchorSegment(), 7);
    int k = -1;
    float f = -1;
    star.GetLineExitPos(k, f);
    EXPECT_EQ(k, 7);
    EXPECT_EQ(f, 1.0f);
    star.GetRegionEntryPos(k, f);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(f, 0.0f);
    star.SetRegionKind(REGION_RADIAL);
    CPoint base;
    ASSERT_TRUE(star.GetSewAttrBasePoint(base));
    EXPECT_EQ(base, CPoint(160, 160));

    // Preset 24 makes a line without anchors.
    CEmbSpecialShape none(design, CRect(0, 0, 100, 100), 24);
    EXPECT_EQ(none.GetPointCount(), 0);
}

// Two forms are compared. Serialize alone writes the data, which has to match a plain line's byte
// for byte; writing through a CObject pointer puts the class in front, and that is what brings the
// object back as a special shape.
TEST_F(EmbSpecialShapeTest, TheRecordIsTheLinesUnderItsOwnName) {
    CEmbSpecialShape shape(design, CRect(0, 0, 320, 320), 17);
    shape.SetLineEntryPos(2, 0.5f);
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const Bytes own = Store(medium, [&](CArchive& ar) { shape.Serialize(ar); });
        // Copies just the line part of the shape, so equal bytes prove that the derived class
        // stores nothing extra.
        CEmbLine line(static_cast<const CEmbLine&>(shape));
        EXPECT_EQ(own, Store(medium, [&](CArchive& ar) { line.Serialize(ar); }));

        const Bytes bytes = Store(medium, [&](CArchive& ar) { ar << static_cast<const CObject*>(&shape); });
        std::unique_ptr<CObject> read;
        Load(medium, bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(nullptr)); });
        auto* loaded = dynamic_cast<CEmbSpecialShape*>(read.get());
        ASSERT_NE(loaded, nullptr);
        EXPECT_STREQ(read->GetRuntimeClass()->m_lpszClassName, "CEmbSpecialShape");
        EXPECT_EQ(PlacedPoints(loaded->GetAnchors()), PlacedPoints(shape.GetAnchors()));
        int k = -1;
        float f = -1;
        loaded->GetLineEntryPos(k, f);
        EXPECT_EQ(k, 2);
        EXPECT_EQ(f, 0.5f);
    }
    // Cut anywhere, the object record is refused and the object it was read into is gone.
    const Bytes whole = Store(Medium::Disk, [&](CArchive& ar) { ar << static_cast<const CObject*>(&shape); });
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const Bytes part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        // The delete frees the object should a cut record load after all; in the expected case
        // ReadObject throws and there is no pointer to free.
        EXPECT_THROW(Load(Medium::Disk, part, [&](CArchive& ar) { delete ar.ReadObject(nullptr); }),
                     CArchiveException)
            << cut;
    }

    const std::unique_ptr<CEmbObj> clone = shape.Clone();
    // The clone comes back as a base pointer, so this cast tells a special shape from a plain line
    // with the same anchors.
    auto* copy = dynamic_cast<CEmbSpecialShape*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PlacedPoints(copy->GetAnchors()), PlacedPoints(shape.GetAnchors()));
}

} // namespace
