/*
 * Pins down how CMorvSew turns stitches into code bytes and back, and how it handles coordinate
 * runs, quarter turns, serialising and thread colours. Encoding tests build a small CSew, encode
 * it and compare the bytes with a hand-made list. Decoding tests go the other way: Running puts a
 * header before a body, Decoded runs the decoder, and Shape or PointsOf shows what was kept, also
 * after a failure. The serial tests attach a Design to the archive, because the colour form
 * depends on its version, language and threads. Only the message tests share a fixture, which
 * swaps global resource and message box state and must put it back.
 */
#include "IoSupport.h"

#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/ui/io/CodingMessage.h"

#include "charts/ColData.h"
#include "charts/StitchCodes.h"
#include "charts/EmbThreadColArray.h"
#include "testsupport/ArchiveBytes.h"
#include "testsupport/FakeDesignServices.h"
#include "platform/core/files/File.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

// Returns the design even when decoding fails, with the outcome in ok and the reason in status, so
// that tests can check which stitches a failed decode leaves behind. Units are fixed at 1, which
// takes the header sizes as they stand.
CMorvSew Decoded(const Bytes& codes, const std::vector<int>& colors, BOOL* ok, int satinMode = 0,
                 CodingStatus* status = nullptr) {
    CMorvSew design;
    *ok = design.DecodePecCodes(codes.data(), int(codes.size()), 1, colors.data(), int(colors.size()),
                                satinMode, status);
    return design;
}

// Codes after a 0xF0 header of 100 x 0 (so that code and design coordinates agree), in
// running-stitch mode.
Bytes Running(const Bytes& body) {
    // Sizes are 16-bit words with the low byte first, so 100, 0 is the width and 0, 0 the height.
    // No end code is added here: the body brings its own 0xFF, or leaves it out to test an
    // unterminated stream.
    Bytes v = B({0xF0, 100, 0, 0, 0, 0xE0, 0x01});
    Append(v, body);
    return v;
}

} // namespace

// The points span (100, 100) to (3111, 181), which gives the header 3011 x 81, and 3011 is 0x0BC3,
// stored as 0xC3, 0x0B. After the header the codes are relative moves, starting from the corner of
// that box.
TEST(StitchCodeEncoding, TinyDesignGivesTheCodesBuiltFromTheByteLayout) {
    // A stitch run, a long trimmed feed and a second colour.
    const CSew sew = SewOf({Seg(SewSegStitch, 5, {{100, 100}, {110, 100}, {110, 180}}),
                            Seg(SewSegFeed, 5, {{110, 180}, {3110, 180}}),
                            Seg(SewSegStitch, 7, {{3110, 180}, {3111, 181}})});
    const CMorvSew design = DesignOf(sew);
    std::vector<BYTE> codes, colors;
    int units = 0;
    ASSERT_TRUE(design.EncodePecStitches(codes, units, colors, CColData()));

    // A short move is one signed 7-bit byte, so 10 is 0x0A, while 80 is too large and takes two
    // bytes: 0x80 with the high four bits, then the low eight. Jumps use the same 12 bits under
    // their own flag: 1500 is 0x5DC, giving 0xA5, 0xDC. As 12 signed bits end at 2047, the 3000
    // feed has to be split.
    const Bytes expected = B({
        0xF0, 0xC3, 0x0B, 0x51, 0x00, // 3011 x 81
        0xE0, 0x01,                   // running stitches follow
        0xB0, 0x01,                   // first colour
        0x90, 0x00, 0x90, 0x00,       // jump to the first point, the box's corner
        0x0A, 0x00,                   // stitch (10, 0)
        0x00, 0x80, 0x50,             // stitch (0, 80): y in the long form
        0xA5, 0xDC, 0xA0, 0x00,       // the trimmed 3000 feed in two jumps of 1500
        0xA5, 0xDC, 0xA0, 0x00,       //
        0xFE, 0xB0, 0x02,             // colour change
        0x01, 0x01,                   // stitch (1, 1) from where the feed ended
        0xFF,
    });
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(units, 1);
    // The stream holds only the change values 1 and 2. The real colours come out in this separate
    // list, one per block in sewing order, and the decoder has to be given them again.
    EXPECT_EQ(colors, B({5, 7}));
}

// Satin points still count for the box: the height 9 comes only from the satin point (5, 9),
// although that point is never written.
TEST(StitchCodeEncoding, SatinSegmentsSwitchTheModeAndWriteNoPoints) {
    const CSew sew =
        SewOf({Seg(SewSegStitch, 1, {{0, 0}, {5, 0}}), Seg(SewSegSatin22, 1, {{5, 0}, {5, 9}, {8, 0}}),
               Seg(SewSegStitch, 1, {{8, 0}, {9, 0}})});
    std::vector<BYTE> codes, colors;
    int units = 0;
    ASSERT_TRUE(DesignOf(sew).EncodePecStitches(codes, units, colors, CColData()));
    // The last written point is (5, 0) and the next running segment starts at (8, 0), hence the
    // jump of 3. Without it the later stitches would land 3 units short, since moves are relative.
    const Bytes expected =
        B({0xF0, 9,    0,    9,    0,    0xE0, 0x01, 0xB0, 0x01,
           0x90, 0x00, 0x90, 0x00, 0x05, 0x00, 0xE0, 0x00, // satin follows: nothing of it is written
           0xE0, 0x01,                                     // running again
           0xA0, 0x03, 0xA0, 0x00,                         // reached by a jump from the last written point
           0x01, 0x00, 0xFF});
    EXPECT_EQ(codes, expected);
}

// A jump flagged 0xA0 cuts the thread and one flagged 0x90 does not. With cuts {0, 1} the feed's
// first move follows the stitches' 0 and gets 0x90, and its other moves follow the feed's own 1
// and get 0xA0; {1, 0} gives the reverse.
TEST(StitchCodeEncoding, AFeedsFirstMoveTakesTheCutBeforeItAndTheRestItsOwn) {
    struct Case {
        int stitchCut, feedCut;
        BYTE first, rest; // the flag nibbles of the feed's first move and of its other moves
    } cases[] = {{0, 1, 0x90, 0xA0}, {1, 0, 0xA0, 0x90}};
    for (const Case& c : cases) {
        const CSew sew = SewOf({Seg(SewSegStitch, 1, {{0, 0}, {10, 0}}, c.stitchCut),
                                Seg(SewSegFeed, 1, {{10, 0}, {20, 0}, {3020, 0}, {3030, 0}}, c.feedCut),
                                Seg(SewSegStitch, 1, {{3030, 0}, {3040, 0}})});
        std::vector<BYTE> codes, colors;
        int units = 0;
        ASSERT_TRUE(DesignOf(sew).EncodePecStitches(codes, units, colors, CColData()));
        const BYTE f = c.first, r = c.rest;
        // The width 3040 is 0x0BE0, stored low byte first.
        Bytes expected = B({0xF0, 0xE0, 0x0B, 0x00, 0x00, 0xE0, 0x01, 0xB0, 0x01});
        Append(expected, B({0x90, 0x00, 0x90, 0x00}));                           // to the first point
        Append(expected, B({0x0A, 0x00}));                                       // stitch (10, 0)
        Append(expected, B({f, 0x0A, f, 0x00}));                                 // the feed: (10, 0)
        // The flag is combined with the high four bits of the distance, so r | 0x05 followed by
        // 0xDC is a jump of 1500, and two of them cover 3000.
        Append(expected, B({r | 0x05, 0xDC, r, 0x00, r | 0x05, 0xDC, r, 0x00})); // (3000, 0) in two
        Append(expected, B({r, 0x0A, r, 0x00}));                                 // (10, 0)
        Append(expected, B({0x0A, 0x00, 0xFF}));                                 // stitch (10, 0), end
        EXPECT_EQ(codes, expected) << c.stitchCut << c.feedCut;
    }

    // A feed of one point moves nothing and leaves the cut to the move after it.
    const CSew sew = SewOf({Seg(SewSegStitch, 1, {{0, 0}, {10, 0}}, 1), Seg(SewSegFeed, 1, {{10, 0}}, 0),
                            Seg(SewSegStitch, 1, {{30, 0}, {40, 0}})});
    std::vector<BYTE> codes, colors;
    int units = 0;
    ASSERT_TRUE(DesignOf(sew).EncodePecStitches(codes, units, colors, CColData()));
    // The feed's own cut is 0 and would give 0x90. As it moves nothing, the cut of the stitches
    // before it is still pending and marks the jump of 20 from (10, 0) to (30, 0).
    Bytes expected =
        B({0xF0, 40, 0x00, 0x00, 0x00, 0xE0, 0x01, 0xB0, 0x01, 0x90, 0x00, 0x90, 0x00, 0x0A, 0x00});
    Append(expected, B({0xA0, 0x14, 0xA0, 0x00})); // the cut stitches' move to (30, 0)
    Append(expected, B({0x0A, 0x00, 0xFF}));
    EXPECT_EQ(codes, expected);
}

TEST(StitchCodeEncoding, EmptyDesignIsHeaderAndEndCode) {
    CMorvSew design;
    design.m_Mask = extents::OfRect(0, 0, 300, 200);
    // The list starts with a stray 9 to show that the encoder replaces the caller's colours
    // instead of adding to them.
    std::vector<BYTE> codes, colors{9};
    int units = 0;
    ASSERT_TRUE(design.EncodePecStitches(codes, units, colors, CColData()));
    // With no stitches the size can only come from the mask: 300 is 0x012C and 200 is 0x00C8.
    // Neither a stitch mode nor a colour code is written.
    EXPECT_EQ(codes, B({0xF0, 0x2C, 0x01, 0xC8, 0x00, 0xFF}));
    EXPECT_TRUE(colors.empty());
}

TEST(StitchCodeDecoding, EncodedRandomWalkDecodesToTheSameStitchesAndColours) {
    const CSew sew = RandomWalk(10000, 5, 60, 2500, 7);
    const CMorvSew design = DesignOf(sew);
    std::vector<BYTE> codes, colors;
    int units = 0;
    ASSERT_TRUE(design.EncodePecStitches(codes, units, colors, CColData()));

    // The codes hold only positions relative to the box, so the receiving design must start with
    // the same left and bottom for the absolute points to match.
    CMorvSew back(design.m_Mask.Left(), design.m_Mask.Bottom());
    ASSERT_TRUE(
        back.DecodePecBytes(codes.data(), int(codes.size()), units, colors.data(), int(colors.size())));
    // The comparison is made on sewn moves, because long feeds are split into several jumps on the
    // way out and the jumps themselves need not match the original feed.
    EXPECT_EQ(SewnMoves(back.m_Sew), SewnMoves(sew));
    EXPECT_EQ(back.m_Mask.FWidth(), design.m_Mask.FWidth());
    EXPECT_EQ(back.m_Mask.FHeight(), design.m_Mask.FHeight());
}

// A change value starts the next colour only when its parity differs from the one before. In {1,
// 2, 1} each value flips it, so colours 10, 11 and 12 are used in turn; {1, 1, 1} and {2, 6, 8}
// never flip it and stay on colour 10. The decoder needs no 0xFE before 0xB0.
TEST(StitchCodeDecoding, ColourChangeValuesStartBlocksByParity) {
    struct Case {
        std::vector<int> values;
        std::string shape;
        std::vector<WORD> starts;
    } cases[] = {
        {{1, 2, 1}, "f10 s10 f11 s11 f12 s12", {0, 2, 4}},
        {{1, 1, 1}, "f10 s10 f10 s10 f10 s10", {0, 0, 0}},
        {{2, 6, 8}, "f10 s10 f10 s10 f10 s10", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bytes body;
        for (size_t i = 0; i < c.values.size(); ++i) {
            Append(body, B({0xB0, c.values[i], 0x90, 0x0A, 0x90, 0x00, 0x05, 0x05, 0x05, 0x05}));
        }
        body.push_back(0xFF);
        const Bytes codes = Running(body);
        CMorvSew design;
        CWordArray starts;
        const std::vector<int> colors{10, 11, 12};
        ASSERT_TRUE(
            design.DecodePecCodesWithColors(codes.data(), int(codes.size()), 1, colors.data(), 3, starts));
        EXPECT_EQ(Shape(design.m_Sew), c.shape) << c.values[1];
        ASSERT_EQ(starts.GetSize(), 3);
        // The starts are segment indexes: with a feed and a stitch run in each block, three
        // colours begin at segments 0, 2 and 4. Where the colour never changes, the three entries
        // are 0.
        EXPECT_EQ((std::vector<WORD>{starts[0], starts[1], starts[2]}), c.starts) << c.values[1];
    }
}

// The needle is tracked while output is off. It stops at (10, 0), two silent moves of 16 take it
// to (42, 0), and the feed inserted on switching on covers that whole distance in the new block's
// colour. Dropping the silent moves would shift what follows by 32.
TEST(StitchCodeDecoding, OutputComesBackOnWithAJumpFromWhereItStopped) {
    // Sewn, switched off (value 4), moved without sewing, switched on again (value 2).
    const Bytes codes = Running(B({0xB0, 0x01, 0x05, 0x00, 0x05, 0x00, 0xB0, 0x04, 0x10, 0x00, 0x10, 0x00,
                                   0xB0, 0x02, 0x01, 0x00, 0x01, 0x00, 0xFF}));
    BOOL ok = FALSE;
    const CMorvSew design = Decoded(codes, {1, 2}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Shape(design.m_Sew), "s1 f2 s2");
    EXPECT_EQ(PointsOf(design.m_Sew.GetAt(1).GetPoints()), (std::vector<CPoint>{{10, 0}, {42, 0}}));
    EXPECT_EQ(PointsOf(design.m_Sew.GetAt(2).GetPoints()), (std::vector<CPoint>{{42, 0}, {43, 0}, {44, 0}}));
}

// The forms starting with 0xF0 and 0xF1 hold words, the second with margins after the size. In the
// byte form with units 0 the numbers count tens, so 5 and 6 become 50 x 60. The top bit of the
// first byte announces margins; set on the second byte, as in 0x86, it changes nothing.
TEST(StitchCodeDecoding, HeaderFormsAndUnitsPlaceTheStitches) {
    struct Case {
        Bytes header;
        int units;
        int width, height, left, top; // of the extents, after the units
    } cases[] = {
        {B({0xF0, 0x2C, 0x01, 0x64, 0x00}), 1, 300, 100, 0, 0},
        {B({0xF1, 10, 0, 20, 0, 1, 0, 2, 0, 3, 0, 4, 0}), 1, 10, 20, 1, 2},
        {B({0x85, 0x06, 1, 2, 3, 4}), 0, 50, 60, 10, 20},
        {B({0x05, 0x86}), 0, 50, 60, 0, 0},
    };
    for (const Case& c : cases) {
        Bytes codes = c.header;
        Append(codes, B({0xE0, 0x01, 0x03, 0x04, 0xFF}));
        // The left and bottom given here stay put whatever the header says, and the box grows
        // upwards from 1000.
        CMorvSew design(0, 1000);
        std::vector<int> colors{1};
        ASSERT_TRUE(design.DecodePecCodes(codes.data(), int(codes.size()), c.units, colors.data(), 1, 0));
        EXPECT_EQ(design.m_Mask.FWidth(), c.width);
        EXPECT_EQ(design.m_Mask.FHeight(), c.height);
        EXPECT_EQ(design.m_Mask.FLeft() - design.m_Mask.Left(), c.left);
        EXPECT_EQ(design.m_Mask.Left(), 0);
        EXPECT_EQ(design.m_Mask.Bottom(), 1000);
        // Codes are relative to the outer box's top-left corner.
        ASSERT_EQ(design.m_Sew.GetSize(), 1);
        // The first header puts the top at 1000 - 100 = 900, so the stitch (3, 4) ends at (3,
        // 904). The units do not scale stitches: with units 0 it is still (3, 4).
        EXPECT_EQ(design.m_Sew.GetAt(0).GetEndPoint(), CPoint(3, design.m_Mask.Top() + 4));
    }
}

// The good stitches before a fault are dropped as well. A run is added to the design only when
// something closes it, and a bad byte or a missing end does not.
TEST(StitchCodeDecoding, BadBytesAndMissingEndFailWithEmptyStitches) {
    struct Case {
        const char* what;
        Bytes body;
        bool ok;
    } cases[] = {
        {"0xE2 and its byte are skipped", B({0x05, 0x00, 0xE2, 0x77, 0x05, 0x00, 0xFF}), true},
        {"0xB1 starts no code", B({0x05, 0x00, 0x05, 0x00, 0xB1, 0x01, 0xFF}), false},
        {"0xD0 starts no code", B({0x05, 0x00, 0x05, 0x00, 0xD0, 0xFF}), false},
        {"no end code", B({0x05, 0x00, 0x05, 0x00}), false},
        {"a long stitch cut short", B({0x05, 0x00, 0x85}), false},
    };
    for (const Case& c : cases) {
        BOOL ok = FALSE;
        const CMorvSew design = Decoded(Running(c.body), {1}, &ok);
        EXPECT_EQ(ok != FALSE, c.ok) << c.what;
        EXPECT_EQ(design.m_Sew.GetSize(), c.ok ? 1 : 0) << c.what;
    }
}

TEST(StitchCodeDecoding, TheFirstFaultInTheCodesDecides) {
    // The stitch (2047, 0), seventeen of which carry the needle past the coordinates.
    Bytes farOut;
    // 17 x 2047 is 34799, past the 16-bit limit of 32767, while sixteen such stitches reach 32752
    // and still fit.
    for (int i = 0; i < 17; ++i)
        Append(farOut, B({0x87, 0xFF, 0x00}));
    struct Case {
        const char* what;
        Bytes body;
        CodingStatus status;
        std::string shape;
    } cases[] = {
        {"a colour block beyond the list, then a bad byte",
         B({0xB0, 0x01, 0x05, 0x00, 0x05, 0x00, 0xB0, 0x02, 0x05, 0x00, 0xD0}), CodingStatus::BadColorBlock,
         "s1"},
        {"a bad byte, then a colour block beyond the list",
         B({0xB0, 0x01, 0x05, 0x00, 0xD0, 0xB0, 0x02, 0xFF}), CodingStatus::Invalid, ""},
        {"the needle leaving the coordinates, then no end code", farOut, CodingStatus::OutOfRange, ""},
    };
    for (const Case& c : cases) {
        // Both results start as success, so the checks below pass only if the decoder really
        // writes its failure into them.
        BOOL ok = TRUE;
        CodingStatus status = CodingStatus::Ok;
        const CMorvSew design = Decoded(Running(c.body), {1}, &ok, 0, &status);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(Shape(design.m_Sew), c.shape) << c.what;
    }
}

// The second 0xB0 closes the first run before its colour is looked up, so s1 is already in the
// design when the one-entry list runs out. This differs from a bad byte, which leaves the open run
// out.
TEST(StitchCodeDecoding, ColourBlockBeyondTheListFailsKeepingWhatWasDecoded) {
    const Bytes codes =
        Running(B({0xB0, 0x01, 0x05, 0x00, 0x05, 0x00, 0xB0, 0x02, 0x05, 0x00, 0x05, 0x00, 0xFF}));
    BOOL ok = TRUE;
    const CMorvSew design = Decoded(codes, {1}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Shape(design.m_Sew), "s1");
}

// The coders' failures reach the user as the editor's message 8850, shown by the caller that has a
// window; the coders themselves show nothing.
class CodingMessages : public ::testing::Test {
protected:
    // AfxSetResourceHandle makes string lookups go to the loaded library, where the message text
    // is. The answerer stands in for the user: it records the text and returns IDOK, so no box
    // waits for a click.
    void SetUp() override {
        m_library = LoadLibrary("deskres.dll");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
        SetMessageBoxAnswerer([this](const CString& text, UINT) {
            m_shown.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        // The answerer holds a pointer to this fixture and has to go before the fixture does. The
        // resource handle is reset before the library is freed, so that it never refers to an
        // unloaded module.
        SetMessageBoxAnswerer(nullptr);
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }

    HINSTANCE m_library = nullptr;
    std::vector<CString> m_shown;
};

TEST_F(CodingMessages, AColourBlockBeyondTheListShowsTheMessage) {
    const Bytes codes =
        Running(B({0xB0, 0x01, 0x05, 0x00, 0x05, 0x00, 0xB0, 0x02, 0x05, 0x00, 0x05, 0x00, 0xFF}));
    BOOL ok = TRUE;
    CodingStatus status = CodingStatus::Ok;
    Decoded(codes, {1}, &ok, 0, &status);
    EXPECT_FALSE(ok);
    EXPECT_EQ(status, CodingStatus::BadColorBlock);
    // Decoding alone must leave this list empty; the text appears only once the status is passed
    // to ShowCodingMessage.
    EXPECT_TRUE(m_shown.empty());
    EXPECT_TRUE(ShowCodingMessage(status));
    ASSERT_EQ(m_shown.size(), 1u);
    // The equality below would also hold for two empty strings, so the text is first checked to be
    // there at all.
    EXPECT_FALSE(m_shown[0].IsEmpty());
    EXPECT_EQ(m_shown[0], AfxLoadString(8850));
}

// The stream simply stops without 0xFF. Such a status has no message, and ShowCodingMessage tells
// its caller so by returning false.
TEST_F(CodingMessages, DamagedCodesFailWithoutAMessage) {
    BOOL ok = TRUE;
    CodingStatus status = CodingStatus::Ok;
    Decoded(Running(B({0x05, 0x00})), {1}, &ok, 0, &status);
    EXPECT_FALSE(ok);
    EXPECT_EQ(status, CodingStatus::Invalid);
    EXPECT_FALSE(ShowCodingMessage(status));
    EXPECT_TRUE(m_shown.empty());
}

// A message number of 0 means that the failure is reported to the caller but has no text for the
// user.
TEST(CodingStatuses, OnlyColourMemoryAndSizeFailuresHaveTheMessage) {
    const std::pair<CodingStatus, UINT> cases[] = {
        {CodingStatus::Ok, 0},           {CodingStatus::Invalid, 0},       {CodingStatus::BadColorBlock, 8850},
        {CodingStatus::OutOfMemory, 8850}, {CodingStatus::OutOfRange, 0}, {CodingStatus::TooLarge, 8850},
    };
    for (const auto& [status, message] : cases)
        EXPECT_EQ(CodingStatusMessage(status), message) << int(status);
}

TEST(StitchCodeDecoding, EveryTruncationOfABlockFailsWithinItsBytes) {
    std::vector<BYTE> codes, colors;
    int units = 0;
    ASSERT_TRUE(
        DesignOf(RandomWalk(40, 3, 100, 3000, 3)).EncodePecStitches(codes, units, colors, CColData()));
    // The end code is the last byte of the block, so each shorter prefix lacks it and has to be
    // rejected, whether the cut falls between two codes or inside one.
    ForEveryTruncation(codes, [&](const Bytes& cut) {
        // Exact-size copies let the sanitizer see any read past the end.
        std::unique_ptr<BYTE[]> exact(new BYTE[cut.size() + 1]);
        std::copy(cut.begin(), cut.end(), exact.get());
        CMorvSew design;
        EXPECT_FALSE(
            design.DecodePecBytes(exact.get(), int(cut.size()), units, colors.data(), int(colors.size())))
            << cut.size();
    });
}

TEST(StitchCodeDecoding, LongStitchRunsContinueInFreshSegments) {
    // Back and forth, so that the needle stays within the coordinates.
    Bytes body = B({0xB0, 0x01});
    // 0x01 is a step of +1 and 0x7F a step of -1, so x only alternates between 0 and 1 however
    // long the run gets.
    for (int i = 0; i < 60010; ++i)
        Append(body, B({i % 2 ? 0x7F : 0x01, 0x00}));
    body.push_back(0xFF);
    BOOL ok = FALSE;
    const CMorvSew design = Decoded(Running(body), {1}, &ok);
    ASSERT_TRUE(ok);
    // A run of kMaxRun points holds one stitch fewer, because its first point is only the start.
    // The split must neither lose nor repeat a stitch, which the total of 60010 confirms.
    ASSERT_EQ(design.m_Sew.GetSize(), 2);
    EXPECT_EQ(design.m_Sew.GetAt(0).GetPoints().GetSize(), CMorvSew::kMaxRun);
    EXPECT_EQ(design.m_Sew.GetStitchCount(), 60010);
}

TEST(StitchCodeDecoding, ARefusedStitchKeepsOnlyTheRunsHandedOnBeforeIt) {
    // A full run is handed on by the stitch after it, once that stitch is taken: a stitch refused
    // right after a full run leaves nothing, one refused a stitch later leaves the run.
    const Bytes far = B({0x87, 0xFF, 0x00}); // (2047, 0)
    struct Case {
        int stitches; // taken before the refused one
        std::string shape;
    } cases[] = {{CMorvSew::kMaxRun - 1, ""}, {CMorvSew::kMaxRun, "s1"}};
    // With kMaxRun - 1 stitches the run has just reached kMaxRun points but is still held back, so
    // the refused stitch loses it. One more accepted stitch hands it on, and only the newly begun
    // run is lost.
    for (const Case& c : cases) {
        // Out to 32752, back and forth there, then a stitch out of the coordinates.
        Bytes body;
        for (int i = 0; i < 16; ++i)
            Append(body, far);
        for (int i = 16; i < c.stitches; ++i)
            Append(body, B({i % 2 ? 0x7F : 0x01, 0x00}));
        // From about 32752 another 2047 goes past 32767 and is refused. The header's width of 100
        // is no limit; only the coordinate range is.
        Append(body, far);
        body.push_back(0xFF);
        BOOL ok = TRUE;
        CodingStatus status = CodingStatus::Ok;
        const CMorvSew design = Decoded(Running(body), {1}, &ok, 0, &status);
        EXPECT_FALSE(ok) << c.stitches;
        EXPECT_EQ(status, CodingStatus::OutOfRange) << c.stitches;
        EXPECT_EQ(Shape(design.m_Sew), c.shape) << c.stitches;
        if (!c.shape.empty()) {
            EXPECT_EQ(design.m_Sew.GetAt(0).GetPoints().GetSize(), CMorvSew::kMaxRun) << c.stitches;
        }
    }
}

// The points are taken in pairs, one from each rail. The middle pair is (10, 5) twice, which is
// where the rails touch.
TEST(CoordinateRuns, SatinColumnKeepsItsKindOrSplitsWhereItsRailsTouch) {
    const CPoint p[6] = {{0, 0}, {0, 10}, {10, 5}, {10, 5}, {20, 5}, {20, 6}};
    const int attributes[6] = {1, 1, 1, 1, 1, 1};

    CMorvSew whole;
    whole.AppendCoordinateStitches(SewSegSatin22, 3, p, 6, attributes, 0);
    EXPECT_EQ(Shape(whole.m_Sew), "53");
    EXPECT_EQ(whole.m_Sew.GetAt(0).GetPoints().GetSize(), 6);

    CMorvSew split;
    // The last argument of 1 asks for the split; with 0 the six points above stay in one satin
    // segment. Here the satin ends at the touching pair, and the rest becomes a plain stitch run.
    split.AppendCoordinateStitches(SewSegSatin22, 3, p, 6, attributes, 1);
    ASSERT_EQ(Shape(split.m_Sew), "53 s3");
    EXPECT_EQ(PointsOf(split.m_Sew.GetAt(0).GetPoints()),
              (std::vector<CPoint>{p[0], p[1], p[2], p[3], p[2], p[3]}));
    // The remaining run goes from the touching point (10, 5) straight to (20, 6). The other point
    // of the last pair, (20, 5), is left out.
    EXPECT_EQ(PointsOf(split.m_Sew.GetAt(1).GetPoints()), (std::vector<CPoint>{p[3], p[5]}));
}

TEST(CoordinateRuns, ShortRunsAddNothingAndGapsGetAFeed) {
    const CPoint a[2] = {{0, 0}, {5, 0}}, b[2] = {{9, 0}, {12, 0}};
    const int attributes[3] = {1, 1, 1};
    CMorvSew design;
    // A single point makes no stitch, and one satin pair makes no column, so neither call may
    // leave a segment behind.
    design.AppendCoordinateStitches(SewSegStitch, 1, a, 1, nullptr, 0);
    design.AppendCoordinateStitches(SewSegSatin22, 1, a, 2, attributes, 1);
    design.AppendCoordinateStitches(SewSegSatin22, 1, a, 3, nullptr, 1);
    EXPECT_EQ(design.m_Sew.GetSize(), 0);
    design.AppendCoordinateStitches(SewSegStitch, 1, a, 2, nullptr, 0);
    // The first run ends at (5, 0) and this one starts at (9, 0), so a feed over the gap is put in
    // first, in the colour of the run it leads to.
    design.AppendCoordinateStitches(SewSegStitch, 2, b, 2, nullptr, 0);
    EXPECT_EQ(Shape(design.m_Sew), "s1 f2 s2");
    EXPECT_EQ(design.m_Sew.GetAt(2).GetCut(), 1);
}

// Relative to the centre, (10, 20) is (-92, -27). Mode 1 maps (dx, dy) to (-dy, dx), here (27,
// -92), which is (129, -45); mode 2 negates both values and mode 3 gives (dy, -dx). The margins
// move along: in mode 1 the old bottom margin 4 becomes the left one. Mode 4 changes nothing.
TEST(QuarterTurns, PointsAndExtentsTurnAboutTheBoxCentre) {
    // Box: left 0, right 204, top -6, bottom 100 (margins 1, 2, 3, 4): centre (102, 47).
    struct Case {
        int mode;
        CPoint point;
        extents::Values box;
    } cases[] = {
        {1, {129, -45}, {49, 149, 100, 200, 4, 1, 2, 3}},
        {2, {194, 74}, {0, 100, 200, 100, 3, 4, 1, 2}},
        {3, {75, 139}, {49, 149, 100, 200, 2, 3, 4, 1}},
        {4, {10, 20}, {0, 100, 200, 100, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        CMorvSew design;
        design.SetSewAndMask(SewOf({Seg(SewSegStitch, 1, {{10, 20}, {10, 20}}, 0)}),
                             CMask(0, 100, 200, 100, 1, 2, 3, 4));
        design.Rotate90(c.mode);
        const extents::Values v = extents::Of(design.m_Mask);
        EXPECT_EQ(design.m_Sew.GetAt(0).GetStartPoint(), c.point) << c.mode;
        EXPECT_EQ((std::vector<int>{v.left, v.bottom, v.width, v.height, v.leftMargin, v.topMargin,
                                    v.rightMargin, v.bottomMargin}),
                  (std::vector<int>{c.box.left, c.box.bottom, c.box.width, c.box.height, c.box.leftMargin,
                                    c.box.topMargin, c.box.rightMargin, c.box.bottomMargin}))
            << c.mode;
        // A real turn sets the segment's cut to 1; mode 4 leaves the 0 it was built with.
        EXPECT_EQ(design.m_Sew.GetAt(0).GetCut(), c.mode == 4 ? 0 : 1);
    }
}

TEST(QuarterTurns, TwoHalfTurnsComeBackWithinOneUnit) {
    const CSew sew = RandomWalk(300, 2, 50, 500, 11);
    CMorvSew design = DesignOf(sew);
    // The extra unit changes the parity of the width. A box of odd size has its centre between two
    // coordinates, so a turn has to round, and the comparison below allows one unit for that.
    design.m_Mask = CMask(design.m_Mask.Left(), design.m_Mask.Bottom(), design.m_Mask.FWidth() + 1,
                          design.m_Mask.FHeight(), 0, 0, 0, 0);
    design.Rotate90(2);
    design.Rotate90(2);
    const std::vector<Move> before = SewnMoves(sew), after = SewnMoves(design.m_Sew);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_LE(std::abs(before[i].to.x - after[i].to.x), 1);
        EXPECT_LE(std::abs(before[i].to.y - after[i].to.y), 1);
    }
}

// 0xC0 takes one byte after it. From 0 the scan passes two such pairs and finds the stitch 0x05;
// from 6 it finds the jump 0x90. At 12 the codes end inside the pair, which counts as no stitch
// and must not be read past.
TEST(StitchCodeLookAhead, AttributesAreSkippedToTheNextCode) {
    const Bytes codes = B({0xC0, 0x02, 0xC0, 0x03, 0x05, 0x00, 0xC0, 0x01, 0x90, 0x00, 0x90, 0x00, 0xC0});
    const CStitchCodeView view(codes);
    EXPECT_TRUE(CMorvSew::StitchFollowsAttributes(view, 0));
    EXPECT_FALSE(CMorvSew::StitchFollowsAttributes(view, 6));
    EXPECT_FALSE(CMorvSew::StitchFollowsAttributes(view, 12));
}

namespace {

// A design of the file version and language, with the system colour chart and the threads.
class Design : public testsupport::FakeDesignServices {
public:
    // Loading and saving use the same version, so one host serves both directions of a round trip.
    Design(int version, int language, std::vector<UINT> threads = {}) {
        m_nSaveVersion = m_nLoadVersion = version;
        m_nLanguage = language;
        m_pColData = &SystemColors();
        m_Threads = std::move(threads);
    }
};

// A design file on disk whose archives carry the design's services (memory files always take the
// thread list).
testsupport::ArchiveBytes DesignFile(Design& design) {
    // The lambda keeps its own copy of the services, but these point back to the design, which
    // therefore has to outlive the returned object.
    return testsupport::ArchiveBytes(testsupport::Medium::Disk, [services = design.Services()](CArchive& ar) {
        CDesignServices::Of(ar) = services;
    });
}

// The stitch record of a design of one segment of that colour from (1, 2) to (30, 40), as it ends
// the design's record.
Bytes SegmentRecord(int storedColor) {
    using testsupport::operator+;
    // A new class tag comes first because this is the first segment in the archive; the last four
    // words are its two points.
    return testsupport::NewClassTag("CSewSeg") + testsupport::Words({0, storedColor, 2, 1, 2, 30, 40});
}

// The size check must come first, or the iterator would be moved back past the start of a shorter
// array.
bool EndsWith(const Bytes& bytes, const Bytes& tail) {
    return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - std::ptrdiff_t(tail.size()));
}

} // namespace

// The file version and the language choose the colour form of the stitch records: thread-list
// indexes in newer files, basic colour numbers in older ones, read back through the basic colours
// first in the Japanese edition. Stored 70 (a second-set number) tells the two basic forms apart.
TEST(SerialForm, TheFileVersionChoosesTheColourForm) {
    const CColData& db = SystemColors();
    const UINT red = db.ConvToSewID(5);
    const UINT basicRead = db.ConvToSewID(70), basicTwiceRead = db.ConvToSewID(WORD(db.ConvToBasicColor(70)));
    // If both ways of reading 70 gave the same thread, the last two cases could not be told apart,
    // so the test stops here.
    ASSERT_NE(basicRead, basicTwiceRead);
    const struct Case {
        int version, language;
        int stored; // the word red is written as
        UINT read;  // what a stored 70 reads back as
    } cases[] = {{93, 1033, 1, 103},  // index 1; index 70 is past the list
                 {41, 1041, 1, 103},
                 {40, 1041, 5, basicTwiceRead},
                 {30, 1033, 5, basicRead}};
    for (const Case& c : cases) {
        // Red is the second thread, so the list form stores its index 1, while the older form
        // stores its basic number 5. Versions 41 and 40 sit on either side of the change, under
        // the same language.
        Design host(c.version, c.language, {300, red});
        CMorvSew design;
        design.SetSewAndMask(SewOf({Seg(SewSegStitch, red, {{1, 2}, {30, 40}})}), CMask(1, 40, 29, 38, 1, 2, 3, 4));
        const Bytes bytes = DesignFile(host).StoreObject(design);
        EXPECT_TRUE(EndsWith(bytes, SegmentRecord(c.stored))) << c.version << " " << c.language;

        // The colour takes one word whatever its value, so the record for 70 is as long as the one
        // it replaces and the bytes before it still fit.
        Bytes other = bytes;
        other.resize(bytes.size() - SegmentRecord(0).size());
        Append(other, SegmentRecord(70));
        CMorvSew back;
        DesignFile(host).LoadObject(back, other);
        ASSERT_EQ(back.m_Sew.GetSize(), 1);
        EXPECT_EQ(back.m_Sew.GetAt(0).GetColor(), c.read) << c.version << " " << c.language;
    }
}

// What one archive's design chose stays with that archive: the next archive, without a design,
// writes the form its own context holds.
TEST(SerialForm, TheDesignsFormEndsWithItsArchive) {
    Design host(30, 1033);
    CMorvSew design;
    design.SetSewAndMask(SewOf({Seg(SewSegStitch, 300, {{1, 2}, {30, 40}})}), CMask(1, 40, 29, 38, 1, 2, 3, 4));
    EXPECT_TRUE(EndsWith(DesignFile(host).StoreObject(design),
                         SegmentRecord(int(SystemColors().ConvToBasicColor(300)))));
    // This has to run after the archive above. If that archive's choice leaked, the basic number
    // would be written here again instead of 300.
    const Bytes bytes = testsupport::ArchiveBytes(testsupport::Medium::Disk, [](CArchive& ar) {
                            CSewSeg::Serial(ar).m_Version = SewSegVersionColorID;
                        }).StoreObject(design);
    EXPECT_TRUE(EndsWith(bytes, SegmentRecord(300)));
}

// The colour form needs the design's application (language, colour database) as well as its
// document: an archive that carries only the document is refused plainly, not read in a guessed form.
TEST(SerialForm, ADocumentWithoutItsApplicationIsRefused) {
    Design host(30, 1033);
    CMorvSew design;
    design.SetSewAndMask(SewOf({Seg(SewSegStitch, 300, {{1, 2}, {30, 40}})}),
                         CMask(1, 40, 29, 38, 1, 2, 3, 4));
    const testsupport::ArchiveBytes documentOnly(testsupport::Medium::Disk, [&host](CArchive& ar) {
        // Only the document pointer is set; the two null entries leave out the application side,
        // and storing must then throw instead of writing a colour.
        CDesignServices::Of(ar) = CDesignServices{&host, nullptr, nullptr};
    });
    EXPECT_THROW(documentOnly.StoreObject(design), CNotSupportedException);
}

TEST(SerialForm, ExtentsThenStitchesComeBackFromAFile) {
    Design host(30, 1033);
    // Version 30 stores basic colour numbers, so the test uses the thread of basic colour 5: it is
    // written as 5 and read back as the same ID.
    const UINT red = SystemColors().ConvToSewID(5);
    CMorvSew design;
    design.SetSewAndMask(SewOf({Seg(SewSegStitch, red, {{1, 2}, {30, 40}})}),
                         CMask(1, 40, 29, 38, 1, 2, 3, 4));
    // The process ID keeps test runs going on at the same time from sharing one file.
    const auto path =
        std::filesystem::temp_directory_path() / ("hoopdesk-morvsew-" + std::to_string(::getpid()));
    {
        CFile file(path.string().c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        CDesignServices::Of(ar) = host.Services();
        design.Serialize(ar);
        // The archive buffers its output, so it has to be closed while the file is still open.
        ar.Close();
        file.Close();
    }
    CMorvSew back;
    {
        CFile file(path.string().c_str(), CFile::modeRead);
        // Declared after the file, the archive is destroyed before it, and leaving the block
        // closes the file ahead of its removal.
        CArchive ar(&file, CArchive::load);
        CDesignServices::Of(ar) = host.Services();
        back.Serialize(ar);
    }
    std::filesystem::remove(path);
    EXPECT_EQ(extents::Of(back.m_Mask).bottomMargin, 4);
    EXPECT_EQ(back.m_Mask.Right(), design.m_Mask.Right());
    ASSERT_EQ(back.m_Sew.GetSize(), 1);
    EXPECT_EQ(back.m_Sew.GetAt(0).GetColor(), red);
    EXPECT_EQ(PointsOf(back.m_Sew.GetAt(0).GetPoints()), (std::vector<CPoint>{{1, 2}, {30, 40}}));
}

TEST(MachineThreadIds, BasicColoursBecomeTheirChartThreads) {
    CMorvSew design;
    design.SetSewAndMask(
        SewOf({Seg(SewSegStitch, 5, {{0, 0}, {1, 0}}), Seg(SewSegStitch, 62, {{1, 0}, {2, 0}})}), CMask());
    design.ConvertColorsToSewIDs(SystemColors());
    // The neighbouring blocks must stay separate and each get its own thread, 62 becoming 100.
    EXPECT_EQ(ColourRuns(design.m_Sew), (std::vector<UINT>{SystemColors().ConvToSewID(5), 100}));
    // Guards against a chart that maps 5 to itself, where the check above would pass without any
    // conversion.
    EXPECT_NE(design.m_Sew.GetAt(0).GetColor(), 5u);
}
