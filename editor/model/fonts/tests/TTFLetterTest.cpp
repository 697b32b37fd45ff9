/*
 * Exercises the letters that take their shape from a font: CTTFLetter from a TrueType face and
 * CUDLetter from a user font file. Most tests store a letter to bytes and load them into a fresh
 * one, whose fields are preset so that a value the load should have replaced is noticed. A user
 * font letter looks its font up through design.pFonts, which has to point to live services before
 * it is stored or loaded. host.m_nLoadVersion decides whether a loaded TrueType letter gets the
 * old height correction.
 */
#include "FontTestSupport.h"

#include "editor/model/fonts/FontServices.h"
#include "editor/model/fonts/TTFLetter.h"

#include "makerlibs/glyphtrace/tests/TtfFile.h"

#include "platform/core/base/Exceptions.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Underline is left unset between two styles that are set, so flags stored or read in the wrong
// order would show.
CTTFLetter StyledLetter() {
    CTTFLetter letter;
    letter.m_Code = 'H';
    letter.m_Size = 10.0f;
    letter.m_FaceName = "DejaVu Sans";
    letter.m_Weight = 700;
    letter.m_Italic = 1;
    letter.m_StrikeOut = 1;
    letter.m_CharSet = 0;
    letter.m_Lines = {CFLine(CFPoint(1, 2), CFPoint(3, 4)), CFLine(CFPoint(-5, 6.5f), CFPoint(7, 8))};
    return letter;
}

} // namespace

TEST_F(FontFolderTest, TrueTypeLetterRoundTripsItsFaceAndComesBackWithTheEmptyBox) {
    CTTFLetter letter = StyledLetter();
    const auto bytes = Store(letter);
    CTTFLetter read;
    // A box of 7 by 9 that the load has to replace: the record does not bring the mask back, and
    // the letter returns with 100 by 100.
    read.m_LetterSew.m_Mask = CMask(0, 0, 7, 9, 1, 1, 1, 1);
    Load(read, bytes);
    EXPECT_EQ(read.m_FaceName, CString("DejaVu Sans"));
    EXPECT_EQ(read.m_Weight, 700);
    EXPECT_EQ(read.m_Italic, 1);
    EXPECT_EQ(read.m_Underline, 0);
    EXPECT_EQ(read.m_StrikeOut, 1);
    EXPECT_EQ(read.m_CharSet, 0);
    ASSERT_EQ(read.m_Lines.size(), 2u);
    EXPECT_TRUE(read.m_Lines[1] == letter.m_Lines[1]);
    const CMask box = read.m_LetterSew.m_Mask;
    EXPECT_EQ(box.FWidth(), 100);
    EXPECT_EQ(box.FHeight(), 100);
    EXPECT_EQ(Store(read), bytes);
}

TEST_F(FontFolderTest, TrueTypeLetterRecordCutAnywhereRaisesTheArchiveError) {
    CTTFLetter letter = StyledLetter();
    const auto bytes = Store(letter);
    // Runs from an empty record to one byte short of the whole; the full length is left out
    // because it loads.
    for (size_t length = 0; length < bytes.size(); ++length) {
        CTTFLetter read;
        const testsupport::ByteVector cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(length));
        EXPECT_THROW(Load(read, cut), CArchiveException) << length;
    }
}

TEST(TTFLetter, LogFontCarriesTheStyleAndCutsALongFace) {
    CTTFLetter letter = StyledLetter();
    letter.m_FaceName = CString('x', 40);
    const LOGFONTA lf = letter.GetLogFont();
    // lfFaceName holds 32 bytes with the closing zero, so 31 of the 40 characters fit.
    EXPECT_EQ(std::strlen(lf.lfFaceName), 31u);
    // The height stays 0 although the letter has a size of 10: the structure carries the style,
    // not the size.
    EXPECT_EQ(lf.lfHeight, 0);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    CTTFLetter other;
    other.SetLogFont(lf);
    EXPECT_EQ(other.m_FaceName, CString('x', 31));
    EXPECT_EQ(other.m_Weight, 700);

    EXPECT_FALSE(CTTFLetter().IsVerticalFace());
    // On Windows a leading @ in the face name marks the form for vertical writing.
    letter.m_FaceName = "@Face";
    EXPECT_TRUE(letter.IsVerticalFace());
}

// A font change or a name drop reaches the face through the letter base, which must see the
// TrueType letter's own face and hand a new one to it.
TEST(TTFLetter, TheFaceTravelsThroughTheLetterBase) {
    CTTFLetter styled = StyledLetter();
    const CLetter& asLetter = styled;
    LOGFONTA face{};
    ASSERT_TRUE(asLetter.GetTrueTypeFace(&face));
    EXPECT_EQ(std::string(face.lfFaceName), std::string(static_cast<const char*>(styled.m_FaceName)));
    EXPECT_EQ(face.lfWeight, 700);

    CTTFLetter other;
    // Called through the base on purpose: the call has to reach the TrueType letter's own fields.
    static_cast<CLetter&>(other).SetTrueTypeFace(face);
    EXPECT_EQ(other.m_FaceName, styled.m_FaceName);
    EXPECT_EQ(other.m_Weight, 700);
    EXPECT_EQ(other.m_Italic, styled.m_Italic);
}

// The letter is now 10 * 0.8 = 8 high and was 10, so 2 are lost. Mode 1 shifts by half of that,
// mode 2 by all of it, and modes 0 and 3 leave the shift alone.
TEST(TTFLetter, OldHeightMovesTheShiftByTheAlignmentMode) {
    for (const auto& [mode, shift] : {std::pair{1, 1.0f}, {2, 2.0f}, {0, 0.0f}, {3, 0.0f}}) {
        CTTFLetter letter;
        letter.m_Size = 10.0f;
        letter.m_Scale = 0.8f;
        letter.m_OldLetterHeight = 10.0f;
        letter.AdjustShiftForOldHeight(mode);
        EXPECT_FLOAT_EQ(letter.m_ShiftY, shift) << mode;
    }
}

TEST_F(FontFolderTest, FactoriesGiveTheClassesAndAFailedRebuildLeavesTheLetter) {
    CFontServices services(Install(), User());
    CLetter plain;
    plain.m_Code = 'A';
    auto tt = services.MakeTrueTypeLetter(plain);
    ASSERT_TRUE(tt);
    EXPECT_TRUE(tt->IsTrueType());
    auto* letter = dynamic_cast<CTTFLetter*>(tt.get());
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->m_Weight, 400);
    EXPECT_EQ(letter->m_CharSet, 1);
    letter->m_FaceName = "DejaVu Sans";
    // The known width of 100 serves twice: it must survive the failed rebuild and be gone after
    // the successful one.
    letter->m_LetterSew.m_Mask = CMask(0, 0, 100, 100, 0, 0, 0, 0);
    // A character the face does not map: the rebuild fails and changes nothing.
    letter->m_Code = 0xE123;
    EXPECT_FALSE(letter->RebuildGlyph());
    EXPECT_EQ(letter->m_LetterSew.m_Mask.FWidth(), 100);
    EXPECT_TRUE(letter->m_Outline.empty());
    // One it maps: stitches, extent and both outline arrays.
    letter->m_Code = 'A';
    ASSERT_TRUE(letter->RebuildGlyph());
    EXPECT_NE(letter->m_LetterSew.m_Mask.FWidth(), 100);
    EXPECT_GT(letter->m_LetterSew.m_Sew.GetSize(), 0);
    // An A has two contours, its outer edge and the hole, and each array gets one entry for each.
    EXPECT_EQ(letter->m_Outline.size(), 2u);
    EXPECT_EQ(letter->m_DeformOutline.size(), 2u);
    // A face without an installed vertical form is left as it was.
    EXPECT_TRUE(letter->SetVerticalFace(TRUE));
    EXPECT_EQ(letter->m_FaceName, CString("DejaVu Sans"));
    EXPECT_TRUE(letter->Clone()->IsTrueType());

    auto user = services.MakeUserFontLetter(plain);
    ASSERT_TRUE(dynamic_cast<CUDLetter*>(user.get()));
}

// User font ids follow the sorted file names, so they change when files come or go. Mine.vgf is
// 600 while alone and 601 once Abc.vgf sorts before it. The stored id can't be relied on, and the
// letter has to find its font by name.
TEST_F(FontFolderTest, UserFontLetterFindsItsFontAgainOrIsLost) {
    const COneLetter b = Letter(350, 610);
    WriteFont(UserPath("Mine.vgf"), fontfile::Kind::User, {{'B', &b}});
    CFontServices services(Install(), User());
    design.pFonts = &services;
    CUDLetter letter;
    letter.m_Code = 'B';
    letter.m_FontID = 600;
    const auto bytes = Store(letter);

    // Another font sorted before it: the letter's font now has another id.
    WriteFont(UserPath("Abc.vgf"), fontfile::Kind::User, {{'B', &b}});
    CFontServices moved(Install(), User());
    design.pFonts = &moved;
    // The code belongs to CLetter's part of the record; the reader starts with it so that only
    // the user font's tail is under test here.
    CUDLetter read;
    read.m_Code = 'B';
    EXPECT_EQ(LoadWithFlags(read, bytes), 0u);
    EXPECT_EQ(read.m_FontID, moved.Catalogue().FindUserFontId("Mine.vgf"));
    EXPECT_EQ(read.m_FontID, 601);
    // Its shape is the font's letter again, not the placeholder box.
    EXPECT_EQ(read.m_OneLetter.m_Right, 610);
    EXPECT_EQ(read.m_OneLetter.GetFigures().size(), 1u);

    std::filesystem::remove(UserPath("Mine.vgf"));
    // Built after the file is removed, so its catalogue no longer has the font.
    CFontServices removed(Install(), User());
    design.pFonts = &removed;
    CUDLetter lost;
    lost.m_Code = 'B';
    // Set to an id that was valid before, so the 0 below can come only from the load, which also
    // reports 1 for a lost font.
    lost.m_FontID = 601;
    EXPECT_EQ(LoadWithFlags(lost, bytes), 1u);
    EXPECT_EQ(lost.m_FontID, 0);

    for (size_t length = 0; length < bytes.size(); ++length) {
        CUDLetter cut;
        EXPECT_THROW(Load(cut, testsupport::ByteVector(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))),
                     CArchiveException)
            << length;
    }
}

TEST_F(FontFolderTest, DesignsBeforeVersion70ShrinkTrueTypeLettersToTheLetterBox) {
    // The engine's text metrics at height 100 from the face's own tables.
    const glyphtrace::test::TtfFile file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(file.Ok());
    // Scales font units so that ascent plus descent make 100. The leading is what this cell has
    // beyond the em, and the letter box is the ascent without it. With an ascent of 80 and a
    // leading of 14 the ratio is 66 / 80 = 0.825, and a scale of 1.25 becomes about 1.03.
    const double s = 100.0 / (file.WinAscent() + file.WinDescent());
    const long ascent = std::lround(file.WinAscent() * s);
    const long leading = ascent + std::lround(file.WinDescent() * s) - std::lround(file.UnitsPerEm() * s);
    ASSERT_GT(leading, 0);
    const double ratio = double(ascent - leading) / double(ascent);

    CTTFLetter letter = StyledLetter();
    // The metrics above come from the upright bold file, so the letter must not ask for the italic
    // face.
    letter.m_Italic = 0;
    letter.m_Scale = 1.25f;
    letter.m_ShiftY = 3.0f;
    const auto bytes = Store(letter);
    // 69 and 70 are the two sides of the boundary: the first is corrected, the second is not.
    for (const auto& [version, corrected] : {std::pair{60, true}, {69, true}, {70, false}, {92, false}}) {
        host.m_nLoadVersion = version;
        CTTFLetter read;
        read.m_Size = 10.0f;
        read.m_Scale = 1.25f;
        read.m_ShiftY = 3.0f;
        Load(read, bytes);
        const double scale = corrected ? 1.25 * ratio : 1.25;
        EXPECT_NEAR(read.m_Scale, scale, 1e-5) << version;
        if (!corrected)
            continue;
        // In a text on a path aligned by mode 1, half the height lost goes to the shift.
        read.AdjustShiftForOldHeight(1);
        // The height before the correction was 10 * 1.25 = 12.5. With a ratio of 0.825 it is now
        // 10.31, and half the difference moves the shift from 3 to about 4.09.
        EXPECT_NEAR(read.m_ShiftY, 3.0 + (12.5 - 10.0 * scale) / 2, 1e-4) << version;
    }
}
