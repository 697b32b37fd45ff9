// The monogram: its reference letter, the codes of the positional fonts, its layout along one
// line, its record, and the frame ornament of older design files split off into a punched object
// in the letter's sewing-order place.
#include "editor/model/lettering/EmbMText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "editor/model/objects/punch/EmbPunch.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using namespace lettertest;
using testsupport::ArchiveBytes;
using testsupport::ByteVector;
using testsupport::Medium;

namespace {

// A square letter shape (300 x 300 in the cell), as wide as it is high.
COneLetter SquareShape() {
    // At size 100 this shape is laid out 100 wide, so expected positions below can be read
    // straight from the letter sizes.
    return Shape(300, 600, {Stem(320, 580, 320, 580)});
}

// Puts the shape under its font and code in the design's fonts as well as in the letter list, and
// lays the monogram out before returning it, so positions and bounds can be read at once. The 7 is
// the kept value that the copy and record tests look for.
std::unique_ptr<CEmbMText> Monogram(Design& design, const std::vector<std::pair<WORD, float>>& letters,
                                    int font = 400, int baseX = 1000, int baseY = 500) {
    CLetterList list;
    for (const auto& [code, size] : letters) {
        design.fonts.m_Shapes[{font, code}] = SquareShape();
        list.push_back(FontLetter(font, code, size, SquareShape(), 5));
    }
    auto monogram = std::make_unique<CEmbMText>(design.services, std::move(list), FALSE, 7, CLineStarts{},
                                                baseX, baseY, 0, 100, 0, FALSE, 0, 0);
    monogram->RecalcLayout();
    return monogram;
}

// The callback outlives this call inside the returned archive, so it captures its own copy of the
// services and not a reference to the local.
ArchiveBytes DiskArchive(const Design& design) {
    const CDesignServices services = design.services;
    return ArchiveBytes(Medium::Disk, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
}

// The record's last fields: base x, base y, ornament flag, kept value.
constexpr size_t kOrnamentFromEnd = 8;
// The four fields take four bytes each. Counted back from the end of the record, base x starts at
// 16, base y at 12, the flag at 8 and the kept value at 4.
constexpr size_t kBaseXFromEnd = 16;

// Overwrites one field in place and leaves the record's length alone. The distance runs from the
// end to the field's first byte: with 100 bytes and a distance of 8, bytes 92 to 95 change. The
// distance must be at least the size of an int and no more than the record's length; nothing here
// checks it. Copying bytes avoids any need for the field to be aligned.
void PutInt(ByteVector& bytes, size_t fromEnd, int value) {
    std::memcpy(bytes.data() + bytes.size() - fromEnd, &value, sizeof value);
}

int IntAt(const ByteVector& bytes, size_t fromEnd) {
    int value = 0;
    std::memcpy(&value, bytes.data() + bytes.size() - fromEnd, sizeof value);
    return value;
}

std::vector<WORD> Codes(const CEmbText& text) {
    std::vector<WORD> codes;
    for (const auto& letter : text.GetLetters())
        codes.push_back(letter->m_Code);
    return codes;
}

// Flattens the order into pairs of object address and part number, so that a whole sequence can be
// compared in one expectation. GetNext moves the position on and the loop ends when it becomes
// null; an empty order gives an empty vector.
std::vector<std::pair<const CEmbObj*, int>> Order(const CSewOrderList& order) {
    std::vector<std::pair<const CEmbObj*, int>> out;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = order.GetNext(pos);
        out.emplace_back(e.m_pObject, e.m_nPart);
    }
    return out;
}

} // namespace

TEST(Monogram, TheReferenceLetterIsTheMiddleOfThreeElseTheFirst) {
    struct Case {
        std::vector<float> sizes;
        float height;
    };
    // Only a count of exactly three picks the second letter. Four letters fall back to the first,
    // so 100 is expected there and not 200.
    for (const Case& c : {Case{{100, 200, 300}, 200}, Case{{100, 200}, 100}, Case{{150}, 150},
                          Case{{100, 200, 300, 400}, 100}}) {
        Design design;
        std::vector<std::pair<WORD, float>> letters;
        for (float size : c.sizes)
            letters.push_back({WORD('A'), size});
        auto monogram = Monogram(design, letters);
        float height = 0.0f;
        ASSERT_TRUE(monogram->GetAllLetterHeight(&height));
        EXPECT_FLOAT_EQ(height, c.height) << c.sizes.size() << " letters";
        // The same letter's height in design units, through the monogram's scaling.
        monogram->Scale(0, 0, 2.0f, 2.0f);
        int designHeight = 0;
        ASSERT_TRUE(monogram->GetAllLetterHeightInDesign(&designHeight));
        // The scaling by 2 shows up only in the design height: the middle letter of 200 gives 400.
        EXPECT_EQ(designHeight, int(2 * c.height)) << c.sizes.size() << " letters";
    }
    // With no letters there is no reference letter, so both queries must report failure through
    // their return value.
    Design design;
    CEmbMText empty(design.services, CLetterList{}, FALSE, 0, CLineStarts{}, 0, 0, 0, 100, 0, FALSE, 0, 0);
    float height = -1.0f;
    int designHeight = -1;
    EXPECT_FALSE(empty.GetAllLetterHeight(&height));
    EXPECT_FALSE(empty.GetAllLetterHeightInDesign(&designHeight));
}

// The offset follows from a letter's place and the number of letters. Of three, the left has 0,
// the middle 32 and the right 64; of two, the second counts as right and has 64; a single letter
// counts as middle and has 32; a fourth has 0. Leaving a positional font subtracts the offset,
// entering one adds it.
TEST(Monogram, PositionalFontCodesLoseAndGainTheirOffsets) {
    constexpr WORD A = 'A', B = 'B', C = 'C';
    struct Case {
        const char* name;
        std::vector<WORD> codes;
        int from;
        std::vector<DWORD> selection;
        int to;
        std::vector<WORD> after;
    };
    // In the case with one selected letter, C + 64 becomes C, which shows that the place is judged
    // within the whole monogram: counted within the selection, it would be a lone middle letter
    // and lose only 32. In the wrapping case, 0x10 less 0x20 gives 0xFFF0 in a WORD.
    const Case cases[] = {
        {"three leave", {A, B + 32, C + 64}, 400, {0, 1, 2}, 1, {A, B, C}},
        {"three enter", {A, B, C}, 1, {0, 1, 2}, 401, {A, B + 32, C + 64}},
        {"four leave, the fourth a left letter", {A, B + 32, C + 64, A}, 401, {0, 1, 2, 3}, 5, {A, B, C, A}},
        {"two are left and right", {A, B + 64}, 400, {0, 1}, 5, {A, B}},
        {"one is a middle letter", {A + 32}, 401, {0}, 5, {A}},
        {"one enters", {A}, 5, {0}, 400, {A + 32}},
        {"between positional fonts nothing moves",
         {A, B + 32, C + 64},
         400,
         {0, 1, 2},
         401,
         {A, B + 32, C + 64}},
        {"402 is no positional font here", {A, B + 32, C + 64}, 400, {0, 1, 2}, 402, {A, B, C}},
        {"only the selected letter", {A, B + 32, C + 64}, 400, {2}, 1, {A, B + 32, C}},
        {"codes wrap in 16 bits", {0x10}, 400, {0}, 5, {0xFFF0}},
    };
    for (const Case& c : cases) {
        Design design;
        std::vector<std::pair<WORD, float>> letters;
        for (WORD code : c.codes)
            letters.push_back({code, 100.0f});
        auto monogram = Monogram(design, letters, c.from);
        CDWordArray selection;
        for (DWORD i : c.selection)
            selection.Add(i);
        // The fonts run parallel to the selection, one target for each selected index. The font
        // being left is the one the letters were built with.
        monogram->ConvertCodesForFonts(selection, std::vector<int>(c.selection.size(), c.to));
        EXPECT_EQ(Codes(*monogram), c.after) << c.name;
    }
    EXPECT_TRUE(CEmbMText::IsPositionalFont(400));
    EXPECT_TRUE(CEmbMText::IsPositionalFont(401));
    EXPECT_FALSE(CEmbMText::IsPositionalFont(499));
}

TEST(Monogram, LettersStandSideBySideFromTheBasePoint) {
    Design design;
    CLetterList letters;
    letters.push_back(FontLetter(400, 'A', 100, Shape(300, 600, {Stem(320, 580, 320, 580)})));
    letters.push_back(FontLetter(400, 'B', 100, Shape(300, 540, {Stem(320, 520, 320, 580)})));
    // Starts with angles other than zero, one of each kind, so the zero checks below prove that
    // the layout resets them.
    letters[0]->m_LayoutAngle = letters[1]->m_BaselineAngle = 30.0f;
    CEmbMText monogram(design.services, std::move(letters), FALSE, 0, CLineStarts{}, 0, 70, 25, 100, 0, FALSE,
                       0, 0);
    monogram.RecalcLayout();
    // Widths 100 and 80; the text spacing plays no part.
    EXPECT_FLOAT_EQ(monogram.GetLetter(0)->m_LayoutX, 50.0f);
    // The second centre is the first width plus half its own, 100 + 40. Adding the spacing of 25
    // would give 165.
    EXPECT_FLOAT_EQ(monogram.GetLetter(1)->m_LayoutX, 140.0f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(monogram.GetLetter(i)->m_LayoutY, 70.0f);
        EXPECT_FLOAT_EQ(monogram.GetLetter(i)->m_LayoutAngle, 0.0f);
        EXPECT_FLOAT_EQ(monogram.GetLetter(i)->m_BaselineAngle, 0.0f);
    }
    // A letter's own shift is added on top of its computed place, 140 + 10, and survives a new
    // layout.
    monogram.GetLetter(1)->m_ShiftX = 10.0f;
    monogram.RecalcLayout();
    EXPECT_FLOAT_EQ(monogram.GetLetter(1)->m_LayoutX, 150.0f);
    // The letters are centred on the base line: anchor 4.
    const CPoint centre = monogram.GetLetter(0)->GetCentrePoint();
    EXPECT_EQ(centre, CPoint(50, 70));
}

TEST(Monogram, MovingKeepsTheLayoutAndBringsTheFramesAlong) {
    Design design;
    auto monogram = Monogram(design, {{'A', 100.0f}, {'B' + 32, 100.0f}});
    CTilePat pattern;
    monogram->InsertStamp(CStampInfo(&pattern, 1000, 500, 40, 30, 0), -1);
    // Taken by value before the move, since the later checks compare against the old bounds.
    const CRect before = *monogram->GetBoundRect();
    const float layoutX = monogram->GetLetter(1)->m_LayoutX;

    monogram->Move(30, -20);
    EXPECT_FLOAT_EQ(monogram->GetLetter(1)->m_LayoutX, layoutX);
    CRect moved = before;
    moved.OffsetRect(30, -20);
    EXPECT_EQ(*monogram->GetBoundRect(), moved);
    EXPECT_EQ(monogram->GetStamp(0).m_nCenterX, 1030);
    EXPECT_EQ(monogram->GetStamp(0).m_nCenterY, 480);
    // The two base points differ after a move: GetBasePoint gives the moved place, while
    // GetBasePointF still gives the one the layout starts from. The move therefore lies on top of
    // the layout and does not rewrite it.
    EXPECT_EQ(monogram->GetBasePoint(), CPoint(1030, 480));
    EXPECT_FLOAT_EQ(monogram->GetBasePointF().x, 1000.0f);

    // Undoes the first move for the letters only, which brings the bounds back to where they
    // began. The quarter turn below then swaps width and height.
    monogram->MoveShape(-30, 20);
    EXPECT_EQ(*monogram->GetBoundRect(), before);
    EXPECT_EQ(monogram->GetStamp(0).m_nCenterX, 1030); // the stamps stay

    monogram->Rotate(1000, 500, 90.0f);
    EXPECT_FLOAT_EQ(monogram->GetLetter(1)->m_LayoutX, layoutX);
    EXPECT_EQ(monogram->GetBoundRect()->Width(), before.Height());
}

TEST(Monogram, CopiesKeepTheBasePointAndTheKeptValue) {
    Design design;
    auto monogram = Monogram(design, {{'A', 100.0f}});
    const auto copy = monogram->Clone();
    // The cast checks that the clone is a monogram itself; a copy made as a base type would lose
    // the base point and the kept value.
    const auto* clone = dynamic_cast<const CEmbMText*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->m_BaseX, 1000.0f);
    EXPECT_FLOAT_EQ(clone->m_BaseY, 500.0f);
    EXPECT_EQ(clone->GetLegacyValue(), 7);
    EXPECT_EQ(clone->GetLetterCount(), 1);
    EXPECT_FALSE(clone->IsOrnamentPending());
}

TEST(MonogramRecord, ReadsBackAndNeverStoresAnOrnament) {
    for (Medium medium : {Medium::Disk, Medium::Memory}) {
        Design design;
        design.fake.m_Threads = {5};
        auto monogram = Monogram(design, {{'A', 100.0f}, {'B' + 32, 120.0f}, {'C' + 64, 100.0f}});
        const CDesignServices services = design.services;
        const ArchiveBytes archive(medium, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
        // Kept writable because the ornament flag is patched into these same bytes further down.
        ByteVector bytes = archive.StoreObject(*monogram);
        EXPECT_EQ(IntAt(bytes, kOrnamentFromEnd), 0);
        EXPECT_EQ(IntAt(bytes, 4), 7);
        CEmbMText back;
        archive.LoadObject(back, bytes);
        EXPECT_EQ(Codes(back), Codes(*monogram)) << medium;
        EXPECT_FLOAT_EQ(back.m_BaseX, 1000.0f);
        EXPECT_EQ(back.GetLegacyValue(), 7);
        EXPECT_FALSE(back.IsOrnamentPending());
        EXPECT_EQ(*back.GetBoundRect(), *monogram->GetBoundRect()) << medium;

        // Read with the flag set, the last letter waits as the ornament; stored again it is gone.
        PutInt(bytes, kOrnamentFromEnd, 1);
        CEmbMText ornamented;
        archive.LoadObject(ornamented, bytes);
        EXPECT_TRUE(ornamented.IsOrnamentPending());
        // Waiting does not take the frame out of the letters: it still counts as the third until
        // the split.
        EXPECT_EQ(ornamented.GetLetterCount(), 3);
        const ByteVector again = archive.StoreObject(ornamented);
        EXPECT_EQ(IntAt(again, kOrnamentFromEnd), 0);
        EXPECT_EQ(ornamented.GetOrnamentFlag(), 0);
        CEmbMText plain;
        archive.LoadObject(plain, again);
        EXPECT_FALSE(plain.IsOrnamentPending());
        // Storing drops the flag but not the letter. A monogram stored before its split comes back
        // with the frame as an ordinary third letter, and nothing marks it as an ornament any
        // more.
        EXPECT_EQ(plain.GetLetterCount(), 3);
    }
}

TEST(MonogramRecord, ADamagedRecordRaisesTheArchiveError) {
    Design design;
    design.fake.m_Threads = {5};
    auto monogram = Monogram(design, {{'A', 100.0f}, {'B' + 64, 100.0f}});
    const ArchiveBytes archive = DiskArchive(design);
    const ByteVector good = archive.StoreObject(*monogram);
    struct Case {
        const char* name;
        ByteVector bytes;
    };
    std::vector<Case> cases;
    // Both values have the right length and can be read as floats, so only a check of the value
    // itself can reject them.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        ByteVector b = good;
        std::memcpy(b.data() + b.size() - kBaseXFromEnd, &bad, sizeof bad);
        cases.push_back({"base x not finite", b});
    }
    // Two bytes short leaves half of the last four-byte field, so the error must come even when
    // everything before it was read.
    cases.push_back({"cut in the kept value", ByteVector(good.begin(), good.end() - 2)});
    // The last four fields take 16 bytes, so cutting 17 removes them all and one byte of what
    // stands before them.
    cases.push_back({"cut before the base point", ByteVector(good.begin(), good.end() - 17)});
    for (const Case& c : cases) {
        CEmbMText back;
        // The macro matches an exception thrown as an object; one thrown as a pointer would not
        // satisfy it.
        EXPECT_THROW(archive.LoadObject(back, c.bytes), CArchiveException) << c.name;
    }
}

// A monogram of an older file whose last letter is its frame ornament, read from a design file
// and then split by the document.
class MonogramOrnament : public ::testing::Test {
protected:
    // Storing writes the flag as 0, so the pending state is reached by patching the stored bytes
    // and reading them back. The frame's region values differ from one another where the split
    // copies them, which lets the test tell a mixed-up field from a right one.
    void SetUp() override {
        design.fake.m_Threads = {5, 9};
        design.fake.m_pPunchSewing = &punchSewing;
        auto monogram = Monogram(design, {{'A', 100.0f}, {'B' + 32, 100.0f}, {'O', 300.0f}});
        CLetter& frame = *monogram->GetLetter(2);
        frame.SetRegionColor(9);
        frame.m_RegionKind = 1;
        frame.m_RegionDensity = 33;
        frame.m_RegionFillPitch = 44;
        frame.m_RegionFillFrequency = 21;
        frame.m_RegionUndersew = 1;
        frame.m_RegionUndersewDens = 3;
        frame.m_RegionTileWidth = 90;
        frame.m_RegionPullCompensation = 6;
        ByteVector bytes = DiskArchive(design).StoreObject(*monogram);
        PutInt(bytes, kOrnamentFromEnd, 1);
        DiskArchive(design).LoadObject(loaded, bytes);
        ASSERT_TRUE(loaded.IsOrnamentPending());
        // Letter i owns region part 2i and line part 2i + 1, so the frame, letter 2, owns parts 4
        // and 5. The regions of all three letters come first here, then their lines.
        for (int part : {0, 2, 4, 1, 3, 5})
            design.fake.m_SewOrder.AddTail(CSewOrderElement(&loaded, part));
    }

    // Members are destroyed in reverse order, so the objects and the loaded monogram go before the
    // design they work with. The sewing order holds the address of the loaded monogram, which must
    // therefore stay in place.
    Design design;
    CPunchSewing punchSewing;
    CEmbMText loaded;
    std::vector<std::unique_ptr<CEmbObj>> objects;
};

TEST_F(MonogramOrnament, BecomesAPunchedObjectInTheLettersSewingOrderPlace) {
    const CRect whole = *loaded.GetBoundRect();
    // The hook takes over the raw pointer, and the vector frees the object with the fixture.
    // Returning TRUE tells the split that the document accepted it.
    design.fake.m_AppendObject = [this](CEmbObj* object) {
        objects.emplace_back(object);
        return TRUE;
    };
    ASSERT_TRUE(loaded.SplitOrnament());
    ASSERT_EQ(objects.size(), 1u);
    auto* punch = dynamic_cast<CEmbPunch*>(objects[0].get());
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(loaded.GetLetterCount(), 2);
    EXPECT_FALSE(loaded.IsOrnamentPending());
    EXPECT_EQ(loaded.GetOrnamentFlag(), 0);
    EXPECT_NE(*loaded.GetBoundRect(), whole);
    // The line part's place goes to the punched object, the region part's is dropped.
    const std::vector<std::pair<const CEmbObj*, int>> order = {
        {&loaded, 0}, {&loaded, 2}, {&loaded, 1}, {&loaded, 3}, {punch, 0}};
    EXPECT_EQ(Order(design.fake.m_SewOrder), order);

    EXPECT_EQ(punch->GetColor(), 9u);
    EXPECT_EQ(punch->GetBlockKind(), 1);
    EXPECT_EQ(punch->GetThreadDensity(), 33);
    EXPECT_EQ(punch->GetTatamiPitch(), 44);
    EXPECT_EQ(punch->GetTatamiDeviation(), 21);
    EXPECT_EQ(punch->GetTileWidth(), 90);
    EXPECT_EQ(punch->GetPullCompLength(), 6);
    // No under-sewing whatever the letter had; the rest from the document's punch sewing.
    EXPECT_EQ(punch->GetUseUnderSew(), 0);
    // The letter's own density of 3 must not come through either.
    EXPECT_EQ(punch->GetUnderSewDensity(), 1);
    EXPECT_EQ(punch->GetRunPitch(), punchSewing.m_Attr.GetInt(PunchAttr::RunPitch));
    // Centred on the monogram that remains.
    const CRect box = *punch->GetBoundRect();
    const CRect rest = *loaded.GetBoundRect();
    EXPECT_EQ((box.left + box.right) / 2, (rest.left + rest.right) / 2);
    EXPECT_EQ((box.top + box.bottom) / 2, (rest.top + rest.bottom) / 2);
    EXPECT_GT(box.Width(), rest.Width() / 2); // the 300-high frame, not an empty figure

    // Split once only.
    EXPECT_TRUE(loaded.SplitOrnament());
    EXPECT_EQ(objects.size(), 1u);
    EXPECT_EQ(Order(design.fake.m_SewOrder), order);
}

TEST_F(MonogramOrnament, WithoutItsPartsInTheOrderTheObjectIsOnlyAppended) {
    design.fake.m_SewOrder.RemoveAll();
    // Only the first letter's region part is listed. With neither part 4 nor part 5 there is no
    // place to hand over, so the new object joins the object list and the sewing order stays as it
    // is.
    design.fake.m_SewOrder.AddTail(CSewOrderElement(&loaded, 0));
    design.fake.m_AppendObject = [this](CEmbObj* object) {
        objects.emplace_back(object);
        return TRUE;
    };
    ASSERT_TRUE(loaded.SplitOrnament());
    EXPECT_EQ(objects.size(), 1u);
    const std::vector<std::pair<const CEmbObj*, int>> order = {{&loaded, 0}};
    EXPECT_EQ(Order(design.fake.m_SewOrder), order);
}

// No append hook is set here, so the split cannot hand its object over. It must then report
// failure and leave letters, bounds and order as they were, with the ornament still waiting for a
// later split.
TEST_F(MonogramOrnament, ADocumentWithoutAnObjectListLeavesItPending) {
    const CRect whole = *loaded.GetBoundRect();
    const auto order = Order(design.fake.m_SewOrder);
    EXPECT_FALSE(loaded.SplitOrnament());
    EXPECT_TRUE(loaded.IsOrnamentPending());
    EXPECT_EQ(loaded.GetLetterCount(), 3);
    EXPECT_EQ(*loaded.GetBoundRect(), whole);
    EXPECT_EQ(Order(design.fake.m_SewOrder), order);
}

TEST(Monogram, FontsAreGivenWithoutTheVerticalWritingStep) {
    Design design;
    // The two codes stand for the plain and the vertical form of one character. Their shapes
    // differ in width, so the resulting width tells which one was taken.
    design.fonts.m_Shapes[{1, WORD(0x30FC)}] = ShapeH();
    design.fonts.m_Shapes[{1, WORD(0xFF5C)}] = ShapeI();
    CLetterList letters;
    letters.push_back(FontLetter(400, 0x30FC, 100, SquareShape()));
    letters.push_back(FontLetter(400, 'A', 100, SquareShape()));
    // A record may say vertical; a monogram still takes the plain shapes.
    CEmbMText monogram(design.services, std::move(letters), FALSE, 0, CLineStarts{}, 0, 0, 0, 100, 0, TRUE, 0,
                       0);
    monogram.RecalcLayout();
    CDWordArray selection;
    selection.Add(0);
    std::vector<LOGFONTA> faces;
    monogram.SetFont(selection, {1}, faces);
    EXPECT_EQ(monogram.GetLetter(0)->m_FontID, 1);
    // ShapeH (260 wide) at height 100, not ShapeI (100 wide).
    EXPECT_EQ(monogram.GetLetter(0)->m_LetterSew.m_Mask.FWidth(), 86);
    EXPECT_TRUE(monogram.IsVertical());
    // SetFont lays the letters out again by itself: the second centre follows the new width of the
    // first, 86 plus half of 100, with no call to RecalcLayout in between.
    EXPECT_FLOAT_EQ(monogram.GetLetter(1)->m_LayoutX, 86.0f + 50.0f);

    // A glyph that cannot be made: message 8851 once, the letter keeps its font, the view's
    // conversion is marked failed, the layout is refreshed.
    design.fonts.m_GlyphFails.insert('A');
    selection.SetAt(0, 1);
    faces.assign(1, LOGFONTA{});
    // The font -1 goes with the face at the same index, so the faces must be as many as the
    // selected letters here.
    monogram.SetFont(selection, {-1}, faces);
    EXPECT_EQ(monogram.GetLetter(1)->m_FontID, 400);
    EXPECT_EQ(design.fake.m_Messages, std::vector<UINT>{8851});
    EXPECT_FALSE(design.fake.IsTrueTypeConversionOK());
}
