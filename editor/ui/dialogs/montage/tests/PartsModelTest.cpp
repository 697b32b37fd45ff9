// The parts objects, their panels and profile texts, the face layout and the part catalogue.
#include "editor/ui/dialogs/montage/FaceCatalogue.h"
#include "editor/ui/dialogs/montage/FaceLayout.h"
#include "editor/ui/dialogs/montage/MontageObj.h"
#include "editor/ui/dialogs/montage/PtProfile.h"
#include "editor/ui/dialogs/montage/tests/MontageHostFake.h"

#include "platform/ui/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PartsModel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        // Stops here when the library is missing, before a null handle could be set.
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    static HINSTANCE s_library;
    // Built with false, so no face fonts are installed for these tests.
    CMontageHostFake host{false};
};
HINSTANCE PartsModel::s_library = nullptr;

TEST_F(PartsModel, ProfileTextsAreReadBoundedAndMalformedOnesGiveTheDefault) {
    // A lone number is the whole COLORREF, so "255" is pure red. Parts are not cut to a byte: 300
    // stays 300, which spills into green as 1 * 256 + 44. A number too long for an int stops at
    // INT32_MAX, a fourth number is ignored, and empty or non-numeric text gives the default.
    struct Case {
        const char* text;
        COLORREF expected;
    } cases[] = {
        {"255", 0x0000FF},    {"1,2,3,4", RGB(1, 2, 3)}, {"300,0,0", 300},
        {"", 0x123456},       {"red,0,0", 0x123456},     {"99999999999999999999,0,0", COLORREF(INT32_MAX)},
        {" 7 , 8 ,9", RGB(7, 8, 9)},
    };
    for (const Case& c : cases) {
        host.profile["face/C"] = c.text;
        EXPECT_EQ(ReadProfileColor(host, "face", "C", 0x123456), c.expected) << c.text;
    }
    // The nines show which entries a call writes: an empty field has to store 0, not leave the 9.
    int values[4] = {9, 9, 9, 9};
    ParseCommaInts("5,,7", values, 0, 3);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 7);
    // Asks for four numbers from an empty text, so even the last entry, untouched by the call
    // before, becomes 0.
    ParseCommaInts("", values, 0, 4);
    EXPECT_EQ(values[3], 0);
    // Skips one field and reads one: the 2 lands in values[0], and the result 4 is the offset of
    // "3", just past the second comma.
    EXPECT_EQ(ParseCommaInts("1,2,3", values, 1, 1), 4u);
    EXPECT_EQ(values[0], 2);

    RECT rect{1, 2, 3, 4};
    // A missing key returns FALSE and leaves the caller's rectangle as it was.
    EXPECT_FALSE(ReadProfileRect(host, "face", "Missing", rect));
    EXPECT_EQ(rect.right, 3);
    WriteProfileRect(host, "face", "R", RECT{10, -20, 30, 40});
    EXPECT_EQ(host.profile["face/R"], "10,-20,30,40");
    ASSERT_TRUE(ReadProfileRect(host, "face", "R", rect));
    EXPECT_EQ(rect.top, -20);
    WriteProfileColor(host, "face", "W", RGB(250, 200, 160));
    EXPECT_EQ(host.profile["face/W"], "250,200,160");
}

TEST_F(PartsModel, PanelsTakeTheLanguagesDefaultsSaveOnlyColoursAndCopyTheFirstPanel) {
    // Set before the object is made, because making it also creates the panel with the language's
    // defaults.
    host.language = 1041;
    CPtObj first(&host);
    ASSERT_EQ(host.panels.size(), 1u);
    auto* panel = dynamic_cast<CPtPanel*>(host.panels[0].get());
    ASSERT_NE(panel, nullptr);
    // A COLORREF holds red in its low byte, so this is RGB(255, 220, 200).
    EXPECT_EQ(panel->BkColor, 0xC8DCFFu);
    EXPECT_EQ(panel->EyeColor, 0u);
    EXPECT_EQ(panel->ROPMode, 9);
    EXPECT_EQ(first.BkColor, 0xC8DCFFu);

    panel->BkColor = RGB(1, 2, 3);
    panel->SaveProfile();
    EXPECT_EQ(host.profile["face/BkColor"], "1,2,3");
    // Counting the keys tells a value that was never saved from one saved as empty text.
    EXPECT_EQ(host.profile.count("face/ROPMode"), 0u);
    EXPECT_EQ(host.profile.count("face/PenStyle"), 0u);

    // The montage panel made after the plain one copies its attributes.
    CMontageObj face(&host);
    // The plain panel does not serve a montage object, so a second one is added.
    ASSERT_EQ(host.panels.size(), 2u);
    auto* montage = dynamic_cast<CMontagePanel*>(host.panels[1].get());
    ASSERT_NE(montage, nullptr);
    EXPECT_EQ(montage->BkColor, RGB(1, 2, 3));
    EXPECT_EQ(face.BkColor, RGB(1, 2, 3));
    // The part numbers come from the language, not from the plain panel, which has no layout to
    // copy.
    EXPECT_EQ(face.m_layout.m_partNo, DefaultPartNumbers(1041));
}

TEST_F(PartsModel, AttributeGroupsAreExchangedByMask) {
    CPtObj obj(&host);
    CPtObj source(&host);
    // Calls that would change nothing return FALSE.
    EXPECT_FALSE(obj.Offset(0, 0));
    EXPECT_FALSE(obj.SetRect(obj.m_rect));
    EXPECT_FALSE(obj.SetAngle(0));
    obj.m_rect = CRect(0, 0, 40, 20);
    // A quarter turn swaps the sides: 40 by 20 becomes 20 by 40.
    EXPECT_TRUE(obj.SetAngle(90));
    EXPECT_EQ(obj.m_rect.Width(), 20);

    // Object and panel get different values, so the checks show which way the attributes went.
    obj.PenArrowBgn = 3;
    obj.BrushStyle = 7;
    CPtPanel* panel = obj.GetPanel();
    panel->PenArrowBgn = 5;
    panel->BrushStyle = 1;
    // Mask 64 alone loads nothing and returns FALSE. 65 adds bit 1, which brings over both the
    // arrow and the brush style.
    EXPECT_FALSE(obj.LoadAttributes(64, 0, nullptr));
    EXPECT_EQ(obj.PenArrowBgn, 3);
    EXPECT_TRUE(obj.LoadAttributes(65, 0, nullptr));
    EXPECT_EQ(obj.PenArrowBgn, 5);
    EXPECT_EQ(obj.BrushStyle, 1);

    // A montage object has no mix mode: it keeps copy-pen whatever the source holds.
    CMontageObj face(&host);
    source.ROPMode = 7;
    face.CopyAttributes(source, 16);
    EXPECT_EQ(face.ROPMode, 13);
    // A plain object leaves the face's layout alone.
    face.m_layout.m_partNo[3] = 7;
    // A mask of -1 has every bit set, so the layout stays because of the source's type and not
    // because of the mask.
    face.CopyAttributes(source, -1);
    EXPECT_EQ(face.m_layout.m_partNo[3], 7);

    // Store narrows the colours by `which`.
    obj.BkColor = RGB(9, 9, 9);
    obj.PenColor = RGB(8, 8, 8);
    panel->PenColor = 0;
    // Both colours differ from the panel's beforehand; with `which` at 3 the background colour
    // goes over and the pen colour stays 0.
    obj.StoreAttributes(8, 3, nullptr);
    EXPECT_EQ(panel->BkColor, RGB(9, 9, 9));
    EXPECT_EQ(panel->PenColor, 0u);
}

TEST_F(PartsModel, FittingKeepsProportionsAndAlignsAtTheNineAnchors) {
    CPtObj obj(&host);
    obj.m_rect = CRect(0, 0, 0, 30);
    obj.SetRectFitted(CRect(0, 0, 100, 50), 1, 0);
    EXPECT_EQ(obj.m_rect.Height(), 50); // a source without width takes the target's height

    // A square fitted into a wide and into a tall target: the anchor places it along the free side.
    struct Case {
        // The 10 by 10 square grows to 50 by 50 and leaves 50 units free on one side, so the
        // offsets are 0, 25 or 50. Anchors 1 to 3 run along the top, 4 and 5 are the left and
        // right middle, 6 to 8 run along the bottom, 9 is the centre, and 0 acts like 1.
        int anchor;
        CPoint inWide, inTall;
    } cases[] = {{1, {0, 0}, {0, 0}},   {2, {25, 0}, {0, 0}},  {3, {50, 0}, {0, 0}},
                 {4, {0, 0}, {0, 25}},  {5, {50, 0}, {0, 25}}, {6, {0, 0}, {0, 50}},
                 {7, {25, 0}, {0, 50}}, {8, {50, 0}, {0, 50}}, {9, {25, 0}, {0, 25}},
                 {0, {0, 0}, {0, 0}}};
    for (const Case& c : cases) {
        obj.m_rect = CRect(0, 0, 10, 10);
        obj.SetRectFitted(CRect(0, 0, 100, 50), 1, c.anchor);
        EXPECT_EQ(obj.m_rect.TopLeft(), c.inWide) << c.anchor;
        EXPECT_EQ(obj.m_rect.Size(), CSize(50, 50)) << c.anchor;
        // Starts from the 50 by 50 result of the first fit, which is still a square, so the
        // proportions are unchanged.
        obj.SetRectFitted(CRect(0, 0, 50, 100), 1, c.anchor);
        EXPECT_EQ(obj.m_rect.TopLeft(), c.inTall) << c.anchor;
    }
}

TEST_F(PartsModel, TheLayoutLoadsClampsAndResizes) {
    FaceLayout layout;
    // With an empty profile the layout takes the language's part numbers and the rectangles of
    // face type 0.
    layout.LoadProfile(host);
    EXPECT_EQ(layout.m_partNo, DefaultPartNumbers(1033));
    RECT first{};
    ASSERT_TRUE(FaceLayout::GetFaceTypeRect(0, 0, first));
    EXPECT_EQ(CRect(layout.m_partRect[0]), CRect(first));

    // One number in range, one above and one below: 3 stays, 999 drops to 158 and -5 rises to 0.
    host.profile["face/PartNo"] = "3,999,-5";
    host.profile["face/PartRgn2"] = "1,2,3,4";
    layout.LoadProfile(host);
    EXPECT_EQ(layout.m_partNo[0], 3);
    EXPECT_EQ(layout.m_partNo[1], 158); // clamped to the kind's highest part
    EXPECT_EQ(layout.m_partNo[2], 0);
    EXPECT_EQ(layout.m_partNo[5], 0); // a short text leaves zeros
    EXPECT_EQ(CRect(layout.m_partRect[2]), CRect(1, 2, 3, 4));
    layout.SaveProfile(host);
    // Saving writes the clamped numbers, and the last one is followed by a comma too.
    EXPECT_EQ(host.profile["face/PartNo"], "3,158,0,0,0,0,0,0,0,0,0,0,0,");

    // Undoes the rectangle the profile gave part 2, so the size checks start from the face type's
    // own sizes.
    layout.LoadFaceTypeRects(0, -1);
    RECT d{};
    FaceLayout::GetFaceTypeRect(0, 3, d);
    struct Case {
        // Growth decides before shrinking: 4 wider and 4 lower still counts as wider, 1372.
        // Shrinking counts only when both sides do it, 1371, so 4 narrower alone stays at 1369,
        // the same as no change.
        int dw, dh, relation;
    } cases[] = {{0, 0, 1369}, {4, 4, 1370}, {-4, -4, 1371}, {4, 0, 1372}, {0, 4, 1373}, {-4, 0, 1369}, {4, -4, 1372}};
    for (const Case& c : cases) {
        layout.m_partRect[3] = RECT{d.left, d.top, d.right + c.dw, d.bottom + c.dh};
        EXPECT_EQ(layout.GetSizeRelation(3), c.relation) << c.dw << "," << c.dh;
    }
    layout.LoadFaceTypeRects(0, -1);
    layout.SetSizeRelation(3, 1370);
    EXPECT_EQ(layout.GetSizeRelation(3), 1370);
    // 1373 means taller, so with the bottom edge fixed the added height has to go upwards.
    const int bottom = layout.m_partRect[8].bottom;
    layout.SetSizeRelation(8, 1373);
    EXPECT_EQ(layout.m_partRect[8].bottom, bottom);
    EXPECT_EQ(layout.GetSizeRelation(8), 1373);
}

TEST_F(PartsModel, TheCatalogueGivesGlyphsAndLayers) {
    using namespace FaceCatalogue;
    // The codes have a gap: part 94 gives 126 and part 95 gives 128, so 127 is skipped.
    EXPECT_EQ(GlyphCode(1, 94), 126);
    EXPECT_EQ(GlyphCode(1, 95), 128);
    EXPECT_EQ(GlyphCode(0, 51), 192);
    EXPECT_EQ(GlyphCode(9, 1), 129);
    // One past kind 1's highest part, 158, gives 0, as does a kind without glyphs.
    EXPECT_EQ(GlyphCode(1, 159), 0);
    EXPECT_EQ(GlyphCode(13, 1), 0);
    EXPECT_EQ(LayersBefore(0, 51, 192).items[0].code, 128);
    // Extra layers depend on the single part: part 8 of kind 6 has one on top, its neighbour 7 has
    // none.
    EXPECT_EQ(LayersAfter(6, 8, GlyphCode(6, 8)).items[0].code, 67);
    EXPECT_EQ(LayersAfter(6, 7, GlyphCode(6, 7)).count, 0);
    const Layers eye = LayersBefore(4, 39, GlyphCode(4, 39));
    // Fatal, because the next lines read the only layer, which has to be the one in the eye
    // colour.
    ASSERT_EQ(eye.count, 1); // no white under part 39
    EXPECT_EQ(eye.items[0].code, 71);
    EXPECT_EQ(eye.items[0].colour, Colour::Eye);
    const Layers white = LayersBefore(5, 1, GlyphCode(5, 1));
    EXPECT_EQ(white.items[0].font, 4);
    EXPECT_EQ(MouthUnder1(76), 128);
    EXPECT_EQ(MouthOver(70), 221);
    EXPECT_EQ(TacheUnder(65), 238);
    // The same input, 104, leads to two different glyphs, 100 for the white and 109 for the iris.
    EXPECT_EQ(EyeWhite(104), 100);
    EXPECT_EQ(EyeIris(104), 109);
}

} // namespace
