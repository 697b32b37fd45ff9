// The archive forms of the parts panel, the face layout, the montage panel and the montage
// object: their exact bytes, and short input refused without touching what was there.
#include "editor/ui/dialogs/montage/FaceLayout.h"
#include "editor/ui/dialogs/montage/MontageObj.h"
#include "editor/ui/dialogs/montage/PtPanel.h"
#include "editor/ui/dialogs/montage/tests/MontageHostFake.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using testsupport::ByteList;
using testsupport::ByteVector;
using testsupport::LoadBytes;
using testsupport::StoreBytes;
using testsupport::Words;
using testsupport::operator+;

// The little-endian bytes of 32-bit values.
ByteVector Longs(std::initializer_list<int> values) {
    // Going through unsigned makes the shifts work on the plain bit pattern: -1 gives four bytes
    // of 0xFF, and 0x10203 gives 3, 2, 1, 0.
    ByteVector bytes;
    for (int v : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(BYTE(unsigned(v) >> shift));
    return bytes;
}

// The values are chosen to show mistakes in the format: -1 tests the sign, 0x10203 has a different
// value in each byte, and filling the first and last rectangles fixes both ends of the array.
FaceLayout SampleLayout() {
    FaceLayout layout;
    layout.m_reserved1 = 0x1234;
    layout.m_faceType = 3;
    layout.m_reserved2 = 7;
    layout.m_partRect[0] = RECT{80, 60, 320, -1};
    layout.m_partRect[12] = RECT{306, 44, 366, 0x10203};
    layout.m_partNo = {54, 158, 81, 47, 49, 49, 1, 1, 21, 49, 0, 0, 13};
    layout.m_extra = {2, 1, 3, 0};
    return layout;
}

// Four header words (8 bytes), thirteen rectangles of 16 bytes (208), thirteen part numbers (26)
// and four extra bytes make the 246 bytes expected below. The leading 0 is the version word.
const ByteVector kSampleLayoutBytes = Words({0, 0x1234, 3, 7}) + Longs({80, 60, 320, -1}) + ByteVector(11 * 16, 0) +
                                      Longs({306, 44, 366, 0x10203}) +
                                      Words({54, 158, 81, 47, 49, 49, 1, 1, 21, 49, 0, 0, 13}) + ByteList({2, 1, 3, 0});

// The rectangles are compared one by one through CRect, because a plain RECT has no equality
// operator.
bool SameLayout(const FaceLayout& a, const FaceLayout& b) {
    if (a.m_reserved1 != b.m_reserved1 || a.m_faceType != b.m_faceType || a.m_reserved2 != b.m_reserved2 ||
        a.m_partNo != b.m_partNo || a.m_extra != b.m_extra)
        return false;
    for (size_t k = 0; k < a.m_partRect.size(); ++k)
        if (!(CRect(a.m_partRect[k]) == b.m_partRect[k]))
            return false;
    return true;
}

TEST(FaceArchive, TheLayoutIsWrittenWordByWordAndReadBack) {
    FaceLayout layout = SampleLayout();
    const ByteVector bytes = StoreBytes(layout);
    ASSERT_EQ(bytes.size(), 246u);
    EXPECT_EQ(bytes, kSampleLayoutBytes);

    FaceLayout read{};
    LoadBytes(read, bytes);
    EXPECT_TRUE(SameLayout(read, layout));

    // The version is not looked at; the words are widened without sign; a part number beyond its
    // kind's parts is taken to the nearer end, as from the profile.
    ByteVector odd = bytes;
    odd[0] = 0x05;
    odd[2] = odd[3] = 0xFF;
    // The part numbers start after the 8 header bytes and the 208 bytes of rectangles, at offset
    // 216, with two bytes for each kind.
    const size_t numbers = 8 + 13 * 16;
    odd[numbers] = 0;        // kind 0 starts at part 1
    odd[numbers + 1] = 0;
    odd[numbers + 2] = 0xFF; // kind 1 ends at part 158
    odd[numbers + 3] = 0xFF;
    LoadBytes(read, odd);
    // A signed widening of the word would give -1 here.
    EXPECT_EQ(read.m_reserved1, 0xFFFF);
    EXPECT_EQ(read.m_partNo[0], 1);
    EXPECT_EQ(read.m_partNo[1], 158);
    // The last kind's number was not altered and must come through unchanged next to the corrected
    // ones.
    EXPECT_EQ(read.m_partNo[12], 13);
}

TEST(FaceArchive, ThePanelKeepsItsAttributesButNotTheFeatureColours) {
    CPtPanel panel;
    static_cast<PtAttributes&>(panel) = PtAttributes::Defaults(0);
    panel.PenStyle = 6;
    panel.PenWidth = panel.PenWidth2 = 5;
    panel.PenColor = 0x010203;
    panel.BrushStyle = 3;
    panel.BrushColor = 0x00F0F0;
    panel.BrushHatch = 2;
    panel.BkColor = 0xF0E1FF;
    panel.ROPMode = 9;
    panel.PenArrowBgn = 1;
    // A value above 0x7F shows that the arrow is widened without sign: it is stored as 0xFE, 0.
    panel.PenArrowEnd = 0xFE;
    const ByteVector bytes = StoreBytes(panel);
    EXPECT_EQ(bytes, ByteList({6, 0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0, 3, 2, 1, 0,   // pen
                               3, 0, 0, 0, 0xF0, 0xF0, 0, 0, 2, 0, 0, 0,         // brush
                               0xFF, 0xE1, 0xF0, 0, 9, 0, 1, 0, 0xFE, 0}));      // background, mix, arrows

    // Read into a panel with other feature colours: those stay; an arrow keeps its low byte.
    ByteVector wide = bytes;
    // Byte 35 is the high half of the first arrow's word: 16 bytes of pen, 12 of brush, 4 of
    // background and 2 of mix mode come before that word. The word becomes 0x1201 and must still
    // be read as 1.
    wide[35] = 0x12;
    CPtPanel read;
    // These defaults differ from the stored panel's in both kinds of colour. BkColor must
    // therefore change with the load, while EyeColor must stay 0 although the stored panel had
    // 0xFF0000.
    static_cast<PtAttributes&>(read) = PtAttributes::Defaults(1041);
    read.MouColor = 0x445566;
    LoadBytes(read, wide);
    EXPECT_EQ(read.PenColor, 0x010203u);
    EXPECT_EQ(read.BrushHatch, 2);
    EXPECT_EQ(read.BkColor, 0xF0E1FFu);
    EXPECT_EQ(read.ROPMode, 9);
    EXPECT_EQ(read.PenArrowBgn, 1);
    EXPECT_EQ(read.PenArrowEnd, 0xFE);
    EXPECT_EQ(read.MouColor, 0x445566u);
    EXPECT_EQ(read.EyeColor, 0u);
}

TEST(FaceArchive, TheMontagePanelAndObjectWriteTheirLayoutOnly) {
    CMontageHostFake host(false);
    CMontagePanel panel(&host);
    // A colour unlike the default would appear as extra bytes if the inherited attributes were
    // written as well.
    panel.PenColor = 0xABCDEF;
    panel.m_layout = SampleLayout();
    EXPECT_EQ(StoreBytes(panel), kSampleLayoutBytes);

    CMontageObj face(&host);
    face.m_rect = CRect(0, 0, 180, 180);
    face.m_layout = SampleLayout();
    EXPECT_EQ(StoreBytes(face), kSampleLayoutBytes);
    CMontageObj read(&host);
    // Noted before the load, so that the comparison shows the object's own attributes untouched by
    // it.
    const COLORREF pen = read.PenColor;
    LoadBytes(read, kSampleLayoutBytes);
    EXPECT_TRUE(SameLayout(read.m_layout, face.m_layout));
    EXPECT_EQ(read.PenColor, pen);
}

TEST(FaceArchive, HostileCoordinatesAreKeptWhereTheLayoutsArithmeticCannotOverflow) {
    ByteVector bytes = Words({0, 0, 0, 0}) + Longs({INT_MIN, INT_MIN, INT_MAX, INT_MAX}) + ByteVector(12 * 16, 0) +
                       Words({54, 158, 81, 47, 49, 49, 1, 1, 21, 49, 0, 0, 13}) + ByteList({0, 0, 0, 0});
    FaceLayout read{};
    LoadBytes(read, bytes);
    // Edges are held within 16777216 either way, so a width is at most 33554432 and fits an int;
    // INT_MAX minus INT_MIN would not.
    EXPECT_EQ(read.m_partRect[0].left, -(1 << 24));
    EXPECT_EQ(read.m_partRect[0].right, 1 << 24);
    // Under the sanitizers an overflow here ends the test.
    EXPECT_EQ(read.GetSizeRelation(0), kSizeLarger);
    read.SetSizeRelation(0, kSizeSmaller);
}

TEST(FaceArchive, ShortInputIsRefusedAndLeavesWhatWasThere) {
    CPtPanel panel;
    static_cast<PtAttributes&>(panel) = PtAttributes::Defaults(0);
    const ByteVector panelBytes = StoreBytes(panel);
    // Lengths 0 to 37 cut the record at each byte, including the middle of a number.
    for (size_t size = 0; size < panelBytes.size(); ++size) {
        CPtPanel read;
        static_cast<PtAttributes&>(read) = PtAttributes::Defaults(1041);
        // From 16 bytes on, the stored pen colour has been read completely before the exception
        // comes, so this marker would be lost if the fields went straight into the panel.
        read.PenColor = 0x111111;
        EXPECT_THROW(LoadBytes(read, ByteVector(panelBytes.begin(), panelBytes.begin() + std::ptrdiff_t(size))),
                     CArchiveException)
            << size;
        EXPECT_EQ(read.PenColor, 0x111111u) << size;
    }
    for (size_t size = 0; size < kSampleLayoutBytes.size(); ++size) {
        FaceLayout read{};
        // The sample holds 49 for this kind, so 27 can only be the value from before the load.
        read.m_partNo[4] = 27;
        EXPECT_THROW(
            LoadBytes(read, ByteVector(kSampleLayoutBytes.begin(), kSampleLayoutBytes.begin() + std::ptrdiff_t(size))),
            CArchiveException)
            << size;
        EXPECT_EQ(read.m_partNo[4], 27) << size;
        // The face type is the third word of the record. A load that stored its fields as they
        // came would leave 3 here for most of the cut lengths.
        EXPECT_EQ(read.m_faceType, 0) << size;
    }
}

} // namespace
