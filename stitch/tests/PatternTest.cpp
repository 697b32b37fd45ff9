/*
 * Checks how tile patterns compare, how their table numbers them, and which words an archive
 * stores for them in each version. Sample builds a pattern of three pieces, and the word constants
 * spell out its stored form by hand, so the bytes are not judged by the serializer's own output. A
 * test sets the fixture's form before it calls IO, which carries that form to archives on the
 * chosen medium. Round trips then show what a form keeps or loses.
 */
#include "StitchSupport.h"

#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Exceptions.h"

namespace {

// The elements of an initializer_list are const, while the list takes its items by non-const
// reference, so each polyline is copied into a variable first.
CPatData Piece(POLY_TYPE kind, std::initializer_list<CPoints> polylines, CPoint setPoint = {}) {
    CArray<CPoints, CPoints&> list;
    for (CPoints p : polylines)
        list.Add(p);
    return CPatData(kind, &list, setPoint);
}

// Two lines and an area between them.
CTilePat Sample() {
    CTilePat pattern;
    CPatData pieces[] = {Piece(PolyTypeLine, {Pts({{0, 0}, {1024, 512}}), Pts({{5, 5}})}),
                         Piece(PolyTypeArea, {Pts({{0, 0}, {9, 0}, {9, 9}})}, CPoint(-5, 7)),
                         Piece(PolyTypeLine, {Pts({{7, 7}})})};
    for (CPatData& p : pieces)
        pattern.Add(p);
    return pattern;
}

// A piece in the full form.
Bytes FullPiece(int kind, CPoint setPoint, std::initializer_list<Bytes> polylines) {
    Bytes bytes = Words({kind, setPoint.x, setPoint.y, int(polylines.size())});
    for (const Bytes& p : polylines)
        bytes = bytes + p;
    return bytes;
}

const Bytes line1 = Words({2, 0, 0, 1024, 512});
const Bytes line2 = Words({1, 5, 5});
const Bytes area = Words({3, 0, 0, 9, 0, 9, 9});
const Bytes line3 = Words({1, 7, 7});
// Kind 0 is a line piece and 1 an area. These constants are initialized in the order they are
// written, so this one must stay below the polylines it joins.
const Bytes fullPieces = FullPiece(0, {0, 0}, {line1, line2}) + FullPiece(1, {-5, 7}, {area}) +
                         FullPiece(0, {0, 0}, {line3});

class PatternArchive : public ::testing::Test {
protected:
    // Archives on the medium carrying the form the test sets.
    ArchiveBytes IO(Medium medium) const { return WithForms(medium, form); }
    CTilePat::SerialForm form;
};

} // namespace

TEST(TilePat, EqualityAndTheTable) {
    CTilePat a, b;
    EXPECT_EQ(a.m_wSize, 750);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_TRUE(a == b);
    b.m_wSize = 0;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(Sample() == Sample());
    CTilePat moved = Sample();
    moved[1] = Piece(PolyTypeArea, {Pts({{0, 0}, {9, 0}, {9, 9}})}, CPoint(-5, 8));
    EXPECT_FALSE(moved == Sample());

    CTilePatArray table;
    table.Add(a);
    CTilePat sample = Sample();
    table.Add(sample);
    EXPECT_EQ(table.GetTilePatID(Sample()), 1);
    // A pattern not yet in the table is added and gets the next number: entries 0 and 1 exist, so
    // b becomes 2.
    EXPECT_EQ(table.GetTilePatID(b), 2); // sizes 750 and 0 are different entries
    CTilePat out = b;
    table.GetTilePat(2, &out);
    EXPECT_TRUE(out == b);
    table.GetTilePat(1, &out);
    EXPECT_TRUE(out == Sample());
    EXPECT_THROW(table.GetTilePat(-1, &out), CInvalidArgException);
    // The first piece has two polylines, so index 2 is just past the end.
    EXPECT_THROW(Sample()[0].GetPolyAt(2), CInvalidArgException);
}

// The sized form stores size, piece count and pieces; version 1 leaves out the size, so 750 stays.
// Version 0 stores the first polyline of each line piece: the area and the polyline (5, 5) are
// lost, and the count drops from 3 to 2.
TEST_F(PatternArchive, FormsByVersion) {
    const struct {
        int version;
        Medium medium;
        Bytes stored;
        bool areaKept;
        WORD loadedSize; // the loaded pattern starts at 750
    } cases[] = {
        {2, Medium::Disk, Words({321, 3}) + fullPieces, true, 321},
        {1, Medium::Disk, Words({3}) + fullPieces, true, 750},
        {0, Medium::Disk, Words({2}) + line1 + line3, false, 750},
        // Memory files always carry the sized full form.
        {0, Medium::Memory, Words({321, 3}) + fullPieces, true, 321},
        {1, Medium::Memory, Words({321, 3}) + fullPieces, true, 321},
        // A version past the known ones is the sized form both ways.
        {7, Medium::Disk, Words({321, 3}) + fullPieces, true, 321},
    };
    for (const auto& c : cases) {
        form.m_Version = TileFormatVersion(c.version);
        const ArchiveBytes io = IO(c.medium);
        CTilePat pattern = Sample();
        pattern.m_wSize = 321;
        EXPECT_EQ(io.StoreObject(pattern), c.stored) << c.version;
        const CTilePat loaded = io.RoundTrip(pattern);
        EXPECT_EQ(loaded.m_wSize, c.loadedSize) << c.version;
        if (c.areaKept) {
            CTilePat expected = pattern;
            expected.m_wSize = c.loadedSize;
            EXPECT_TRUE(loaded == expected) << c.version;
        } else {
            ASSERT_EQ(loaded.GetSize(), 2) << c.version;
            EXPECT_EQ(loaded[0], Piece(PolyTypeLine, {Pts({{0, 0}, {1024, 512}})}));
            EXPECT_EQ(loaded[1], Piece(PolyTypeLine, {Pts({{7, 7}})}));
        }
    }
}

TEST_F(PatternArchive, ValuesTheFormCannotHoldAreRefused) {
    CTilePat far;
    // 40000 is above 32767, the largest value of a signed 16-bit word.
    CPatData piece = Piece(PolyTypeArea, {Pts({{0, 0}})}, CPoint(40000, 0));
    far.Add(piece);
    EXPECT_THROW(IO(Medium::Disk).StoreObject(far), CArchiveException);

    CArray<CPoints, CPoints&> many;
    // Makes 32768 empty polylines, one more than a signed word can count.
    many.SetSize(32768);
    CTilePat crowded;
    CPatData big(PolyTypeArea, &many, CPoint());
    crowded.Add(big);
    EXPECT_THROW(IO(Medium::Disk).StoreObject(crowded), CArchiveException);

    // Each row has a valid start and then a count its data cannot meet: -1 polylines, 60000 pieces
    // with words for one, or three points with a single word left.
    const struct {
        const char* name;
        Bytes bytes;
    } damaged[] = {
        {"negative polyline count", Words({750, 1}) + Words({1, 0, 0, -1})},
        {"more pieces than bytes", Words({750, 60000}) + FullPiece(0, {0, 0}, {})},
        {"truncated polyline", Words({750, 1}) + Words({0, 0, 0, 1, 3, 1})},
    };
    for (const auto& d : damaged) {
        CTilePat loaded;
        EXPECT_THROW(IO(Medium::Disk).LoadObject(loaded, d.bytes), CArchiveException) << d.name;
    }
}
