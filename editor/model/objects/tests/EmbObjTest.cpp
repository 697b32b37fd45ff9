/*
 * Checks the base object CEmbObj: its stored record, placement, mirror flags, bounds, copying and
 * entries in the sewing order. Objects are made through the fixture's design services, whose host
 * supplies the default sewing and the view scale, so tests set those before the step that depends
 * on them. Records are built by hand, word by word, to fix the exact layout and to feed in
 * placements that a normal object would not have. The base's neutral answers are what a derived
 * class inherits where it does not override them.
 */
#include "ObjectsSupport.h"

#include <limits>

namespace {

class EmbObjTest : public HostTest {};

// The record holds two rectangles as eight 16-bit words, then the six floats of the placement.
// 40000 does not fit a signed word, so it reads back as 40000 - 65536 = -25536.
TEST_F(EmbObjTest, RecordKeepsTheLow16BitsOfEachCoordinate) {
    CEmbObj obj(design, CRect(40000, -5, 10, 20));
    obj.GetTransform()->Translate(3.5f, -2.0f);
    const Bytes bytes = Store(Medium::Memory, [&](CArchive& ar) { obj.Serialize(ar); });
    const Bytes expected =
        Record().Ws({40000, -5, 10, 20, 40000, -5, 10, 20}).F(1).F(0).F(0).F(1).F(3.5f).F(-2.0f).bytes();
    EXPECT_EQ(bytes, expected);

    CEmbObj loaded;
    // Written for memory and read as a disk file: the base record has the same layout in both.
    Load(Medium::Disk, bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(*loaded.GetShapeRect(), CRect(-25536, -5, 10, 20));
    EXPECT_TRUE(*loaded.GetTransform() == *obj.GetTransform());
    // Derived data is not part of the record, so it has to count as out of date after a load.
    EXPECT_FALSE(loaded.IsDerivedDataValid());
}

TEST_F(EmbObjTest, TruncatedRecordLeavesTheObjectAsItWas) {
    CEmbObj source(design, CRect(1, 2, 3, 4));
    const Bytes bytes = Store(Medium::Memory, [&](CArchive& ar) { source.Serialize(ar); });
    // Cuts at each byte, including an empty record. Those that fall in the placement come after
    // both rectangles were read, so loading must hold back the rectangles until the floats are in
    // as well.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CEmbObj obj(design, CRect(7, 7, 9, 9));
        const Bytes part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_THROW(Load(Medium::Memory, part, [&](CArchive& ar) { obj.Serialize(ar); }), CArchiveException) << cut;
        EXPECT_EQ(*obj.GetShapeRect(), CRect(7, 7, 9, 9)) << cut;
    }
}

struct PlacementCase {
    const char* name;
    float m11, m12, m21, m22, dx, dy;
    bool accepted;
};

// A placement must keep the 16-bit object coordinates within +-2^29 of the design origin.
TEST_F(EmbObjTest, PlacementsBeyondTheCoordinateRangeAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const PlacementCase cases[] = {
        {"scale reaching 2^29", 16384, 0, 0, 1, 0, 0, true},
        {"scale past 2^29", 16385, 0, 0, 1, 0, 0, false},
        {"shear reaching 2^29", 1, 16383, 0, 1, 0, 0, true},
        {"shear past 2^29", 1, 16384, 0, 1, 0, 0, false},
        {"offset past 2^29", 1, 0, 0, 1, 0, 6.0e8f, false},
        {"not a number", nan, 0, 0, 1, 0, 0, false},
        {"infinite offset", 1, 0, 0, 1, 0, -inf, false},
        // Found by fuzzing: the outline's points saturated and their differences overflowed.
        {"huge scale from a damaged file", 32.0f, 12.078431f, 12.078431f, -1.701425e38f, 12.078612f, 12.078485f, false},
    };
    for (const PlacementCase& c : cases) {
        const Bytes record =
            Record().Ws({0, 0, 10, 10, 0, 0, 10, 10}).F(c.m11).F(c.m12).F(c.m21).F(c.m22).F(c.dx).F(c.dy).bytes();
        CEmbObj obj(design, CRect(7, 7, 9, 9));
        if (c.accepted) {
            Load(Medium::Disk, record, [&](CArchive& ar) { obj.Serialize(ar); });
            EXPECT_EQ(*obj.GetShapeRect(), CRect(0, 0, 10, 10)) << c.name;
        } else {
            EXPECT_THROW(Load(Medium::Disk, record, [&](CArchive& ar) { obj.Serialize(ar); }), CArchiveException)
                << c.name;
            EXPECT_EQ(*obj.GetShapeRect(), CRect(7, 7, 9, 9)) << c.name;
        }
    }
}

struct MirrorCase {
    std::vector<std::pair<float, float>> scales;
    BOOL h, v;
};

// Only a scale of exactly -1 on one axis and 1 on the other toggles a flag, and a second one
// toggles it back. (-1, -1) in one step is a half turn and changes neither, whereas the two
// mirrorings one after the other set both.
TEST_F(EmbObjTest, ExactMirroringScalesToggleTheMirrorFlags) {
    const MirrorCase cases[] = {
        {{{-1.0f, 1.0f}}, TRUE, FALSE},
        {{{1.0f, -1.0f}}, FALSE, TRUE},
        {{{-1.0f, 1.0f}, {-1.0f, 1.0f}}, FALSE, FALSE},
        {{{-1.0f, -1.0f}}, FALSE, FALSE},
        {{{-1.0f, 2.0f}}, FALSE, FALSE},
        {{{1.0f, -1.0f}, {-1.0f, 1.0f}}, TRUE, TRUE},
    };
    for (const MirrorCase& c : cases) {
        CEmbObj obj(design, CRect(0, 0, 10, 10));
        for (auto [sx, sy] : c.scales)
            obj.Scale(5, 5, sx, sy);
        EXPECT_EQ(obj.GetHMirror(), c.h);
        EXPECT_EQ(obj.GetVMirror(), c.v);
    }
}

TEST_F(EmbObjTest, ScaleAndRotateAboutACentre) {
    CEmbObj obj;
    obj.Scale(10, 20, 2.0f, 3.0f);
    int x = 11, y = 21;
    obj.GetTransform()->Transform(&x, &y);
    // Relative to the centre, (1, 1) becomes (2, 3), giving (12, 23).
    EXPECT_EQ(CPoint(x, y), CPoint(12, 23));
    obj.Rotate(12, 23, 90.0f);
    x = 13, y = 21;
    obj.GetTransform()->Transform(&x, &y);
    EXPECT_EQ(CPoint(x, y), CPoint(12, 27)); // scaled to (16, 23), then turned a quarter about (12, 23)
}

struct IntersectCase {
    const char* name;
    CRect bound;
    CRect query;
    int scale; // design units per pixel
    BOOL meets;
};

// A side thinner than the limit is widened by 4 pixels each way, as a straight line would
// otherwise have no area to meet. At scale 1 the flat bound at y = 50 reaches up to 46, so a query
// ending at 47 meets it and one ending at 45 does not. At scale 10 it reaches up to 10.
TEST_F(EmbObjTest, FlatBoundRectanglesAreWidenedByFourScreenPixels) {
    const IntersectCase cases[] = {
        {"flat, query within 4 units above", {0, 50, 100, 50}, {10, 40, 20, 47}, 1, TRUE},
        {"flat, query 5 units above", {0, 50, 100, 50}, {10, 40, 20, 45}, 1, FALSE},
        {"ten high does not grow", {0, 50, 100, 60}, {10, 40, 20, 49}, 1, FALSE},
        {"zoomed out, 4 pixels are 40 units", {0, 50, 100, 50}, {10, 0, 20, 11}, 10, TRUE},
        {"thin in x as well", {50, 0, 50, 100}, {53, 10, 60, 20}, 1, TRUE},
        {"touching does not intersect", {0, 0, 100, 100}, {100, 0, 200, 100}, 1, FALSE},
        {"unnormalised query", {0, 0, 100, 100}, {60, 60, 40, 40}, 1, TRUE},
    };
    for (const IntersectCase& c : cases) {
        host.m_nScale = c.scale;
        CEmbObj obj(design, c.bound);
        EXPECT_EQ(obj.IntersectsRect(c.query), c.meets) << c.name;
    }
}

TEST_F(EmbObjTest, CopiesLeaveTheGroupMarkerAndEntriesBehind) {
    CEmbObj obj(design, CRect(0, 0, 10, 10));
    // The cast only yields a non-null pointer to tell from null; no group object exists here.
    obj.SetGroup(reinterpret_cast<CGroupObject*>(&obj));
    obj.SetMarker(TRUE);
    obj.SetHMirror(TRUE);
    obj.GetSewOrderList()->AddTail(CSewOrderElement(&obj, 0));
    obj.GetTransform()->Translate(5, 5);

    CEmbObj copy(obj);
    EXPECT_EQ(copy.GetGroup(), nullptr);
    EXPECT_FALSE(copy.GetMarker());
    EXPECT_TRUE(copy.GetHMirror());
    // An entry names its object by address, so a copied one would still refer to the source.
    EXPECT_TRUE(copy.GetSewOrderList()->IsEmpty());
    EXPECT_TRUE(*copy.GetTransform() == *obj.GetTransform());

    CEmbObj assigned;
    assigned.GetSewOrderList()->AddTail(CSewOrderElement(&assigned, 1));
    assigned = obj;
    EXPECT_EQ(assigned.GetGroup(), nullptr);
    EXPECT_FALSE(assigned.GetMarker());
    EXPECT_EQ(assigned.GetSewOrderList()->GetCount(), 1); // the entries stay
    EXPECT_EQ(*assigned.GetShapeRect(), CRect(0, 0, 10, 10));
}

struct MarginCase {
    LineSewKind kind;
    int margin;
};

// The bound grows by the stitch's reach beyond the line: half the width, rounded up, for zigzag
// (21 gives 11) and motif (31 gives 16), but the full stroke for E/V. An unknown kind such as 42
// adds nothing. The shape rectangle stays as given.
TEST_F(EmbObjTest, NewObjectsLeaveRoomForTheDefaultLineStitch) {
    // Zigzag width 21, motif height 31, E/V stroke 25, stem width 20, candle size 50.
    host.m_Default.m_Attr.SetInt(PathAttr::LineZigzagWidth, 21);
    host.m_Default.m_Attr.SetInt(PathAttr::LineMotifHeight, 31);
    const MarginCase cases[] = {
        {LINE_ZIGZAG, 11}, {LINE_RUN, 0},    {LINE_MOTIF, 16}, {LINE_EV, 25},   {LINE_TRIPLE, 1},
        {LINE_STEM, 10},   {LINE_CANDLE, 25}, {LINE_CUT, 0},   {LineSewKind(42), 0},
    };
    host.m_Default.m_bLineSew = TRUE;
    for (const MarginCase& c : cases) {
        host.m_Default.m_LineKind = c.kind;
        CEmbObj obj(design, CRect(0, 0, 100, 50));
        EXPECT_EQ(*obj.GetBoundRect(), CRect(-c.margin, -c.margin, 100 + c.margin, 50 + c.margin)) << c.kind;
        EXPECT_EQ(*obj.GetShapeRect(), CRect(0, 0, 100, 50));
    }
    // With line sewing off, even the candle adds no margin.
    host.m_Default.m_bLineSew = FALSE;
    host.m_Default.m_LineKind = LINE_CANDLE;
    EXPECT_EQ(*CEmbObj(design, CRect(0, 0, 100, 50)).GetBoundRect(), CRect(0, 0, 100, 50));
}

TEST_F(EmbObjTest, NeutralAnswersOfTheBase) {
    CEmbObj obj(design, CRect(0, 0, 10, 10));
    int index = 5;
    EXPECT_EQ(obj.HitTestPoint(CPoint(1, 1)), -1);
    EXPECT_EQ(obj.GetPartColor(0), 1u);
    EXPECT_EQ(obj.Clone(), nullptr);
    EXPECT_EQ(obj.GetPartRect(3), CRect(0, 0, 10, 10));
    EXPECT_EQ(obj.HitTestStamp(CPoint(1, 1), &index).m_nWidth, 0);
    // A miss must overwrite the caller's index, here 5, so that no old value is taken for a hit.
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(obj.IsSewnPath());
    EXPECT_FALSE(obj.CanHaveStamps());
}

// Empty services cannot supply the defaults a new object needs, so construction throws. The
// default constructor, used for loading, does without them.
TEST_F(EmbObjTest, WithoutTheEditorANewObjectCannotBeMade) {
    EXPECT_THROW(CEmbObj(CDesignServices{}, CRect(0, 0, 1, 1)), CNotSupportedException);
}

// Lists the entries from head to tail as object and part; GetNext moves pos on and leaves it null
// after the last entry.
std::vector<std::pair<CEmbObj*, int>> Order(const CSewOrderList& list) {
    std::vector<std::pair<CEmbObj*, int>> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = list.GetNext(pos);
        out.emplace_back(e.m_pObject, e.m_nPart);
    }
    return out;
}

// Each remaining part drops by the number of removed parts below it: with 0 and 2 gone, 3 becomes
// 1, 1 becomes 0 and 4 becomes 2. The entries keep their places in the order, and those of b are
// untouched although one has the same part number 0.
TEST_F(EmbObjTest, RemovingPartsClosesUpThePartNumbersInPlace) {
    CEmbObj a(design), b(design);
    for (auto [obj, part] : {std::pair{&a, 3}, {&b, 0}, {&a, 1}, {&a, 0}, {&a, 4}, {&a, 2}})
        host.m_SewOrder.AddTail(CSewOrderElement(obj, part));
    CDWordArray parts;
    parts.Add(0);
    parts.Add(2);
    parts.Add(7); // not in the list
    CEmbObj::RemovePartsFromSewingOrder(&a, parts);
    using E = std::pair<CEmbObj*, int>;
    EXPECT_EQ(Order(host.m_SewOrder), (std::vector<E>{{&a, 1}, {&b, 0}, {&a, 0}, {&a, 2}}));
}

} // namespace
