/*
 * Drives CFontServices through the IFontServices interface, as its users do. Letters come from
 * font files in the temporary folders, while glyph regions and outlines are made from the DejaVu
 * Sans face, which has to be available. Progress is observed twice: as plain calls on a recording
 * object, and as messages that CHostTrueTypeProgress sends to a fake host. The expected counts
 * depend on the order of the calls, since each successful conversion moves the position on by one.
 */
#include "FontTestSupport.h"

#include "editor/model/fonts/FontServices.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/lettering/Letter.h"

#include "testsupport/FakeDesignServices.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

// vgfnt006 is catalogued as id 5, and the one user font as 600.
TEST_F(FontFolderTest, LettersAndFilesComeFromBothFoldersThroughTheInterface) {
    const COneLetter a = Letter(400, 520), b = Letter(350, 610);
    WriteFont(FontPath("vgfnt006Basic.vg1"), fontfile::Kind::BuiltIn, {{'A', &a}});
    WriteFont(UserPath("Mine.vgf"), fontfile::Kind::User, {{'B', &b}});
    CFontServices services(Install(), User());
    IFontServices& fonts = services;

    COneLetter read = Empty();
    ASSERT_TRUE(fonts.LoadFontLetter('A', 5, &read));
    COneLetter copy = a;
    EXPECT_EQ(Store(read), Store(copy));
    // Reset so that the second comparison cannot pass on what the first load left behind.
    read = Empty();
    ASSERT_TRUE(fonts.LoadFontLetter('B', 600, &read));
    copy = b;
    EXPECT_EQ(Store(read), Store(copy));

    // A code the font lacks gives the placeholder box; an invalid id leaves the shape alone.
    read = Letter(330);
    EXPECT_FALSE(fonts.LoadFontLetter('Z', 5, &read));
    COneLetter box = Letter(330);
    box.MakePlaceholderBox();
    EXPECT_EQ(Store(read), Store(box));
    read = Letter(330);
    const auto before = Store(read);
    EXPECT_FALSE(fonts.LoadFontLetter('A', 200, &read));
    EXPECT_EQ(Store(read), before);
    EXPECT_FALSE(fonts.LoadFontLetter('A', 5, nullptr));

    EXPECT_TRUE(fonts.FontFileExists(5));
    EXPECT_TRUE(fonts.FontFileExists(600));
    // Id 0 would be vgfnt001, which was not written, and 601 is one past the only user font.
    EXPECT_FALSE(fonts.FontFileExists(0));
    EXPECT_FALSE(fonts.FontFileExists(601));
    EXPECT_EQ(services.Catalogue().FindUserFontId("Mine.vgf"), 600);
}

namespace {

// Keeps each call as text in one list, so a single comparison checks order, values and the absence
// of extra calls.
struct RecordedProgress : ITrueTypeProgress {
    std::vector<std::string> calls;
    void Begin(int range) override { calls.push_back("begin " + std::to_string(range)); }
    void SetPosition(int position) override { calls.push_back("at " + std::to_string(position)); }
    void End() override { calls.push_back("end"); }
};

} // namespace

TEST_F(FontFolderTest, GlyphRegionsAndOutlinesAreMadeAndEachSuccessMovesTheProgressOn) {
    CFontServices services(Install(), User());
    RecordedProgress progress;
    services.SetProgress(&progress);
    IFontServices& fonts = services;
    LOGFONTA face{};
    std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "%s", "DejaVu Sans");
    face.lfWeight = 700;
    CMorvSew glyph;
    // The right edge of 100 is a marker: the check after the region call shows that the glyph's
    // own extent has replaced it.
    const CMask box(0, 0, 100, 100, 0, 0, 0, 0);
    glyph.SetSewAndMask(CSew(), box);
    CPolylineBufArray exact, densified;
    fonts.BeginTrueTypeProgress(4);

    ASSERT_TRUE(fonts.MakeTrueTypeGlyphRegion(&face, 'H', 3, &glyph));
    int satin = 0;
    for (int i = 0; i < glyph.m_Sew.GetSize(); ++i) {
        const CSewSeg seg = glyph.m_Sew.GetAt(i);
        EXPECT_EQ(seg.GetColor(), 3u);
        // Adds 1 for each segment whose type lies between the two satin constants. The expected
        // three are the two stems and the crossbar of the H.
        satin += seg.GetType() >= SewSegSatin11 && seg.GetType() <= SewSegSatin22;
    }
    EXPECT_EQ(satin, 3);
    EXPECT_NE(glyph.m_Mask.Right(), 100);
    const int stitches = glyph.m_Sew.GetSize();

    ASSERT_TRUE(fonts.MakeTrueTypeGlyphOutline(&face, 'g', 3, &glyph, &exact, &densified));
    // The g has an outer contour and the hole in its bowl, so each array receives two polylines.
    EXPECT_EQ(exact.size(), 2u);
    EXPECT_EQ(densified.size(), 2u);
    // The outline leaves the stitches alone and takes the glyph's extent.
    EXPECT_EQ(glyph.m_Sew.GetSize(), stitches);
    // The g hangs below the baseline at y = 0, so its bottom edge is negative.
    EXPECT_LT(glyph.m_Mask.FBottom(), 0);

    // A character the face cannot map leaves the letter as it was and moves nothing.
    const CMask traced = glyph.m_Mask;
    // 0xE123 lies in Unicode's private use area, where the face has no glyph to offer.
    EXPECT_FALSE(fonts.MakeTrueTypeGlyphRegion(&face, 0xE123, 3, &glyph));
    EXPECT_FALSE(fonts.MakeTrueTypeGlyphOutline(&face, 0xE123, 3, &glyph, &exact, &densified));
    EXPECT_EQ(exact.size(), 2u);
    EXPECT_EQ(glyph.m_Sew.GetSize(), stitches);
    EXPECT_EQ(glyph.m_Mask.Top(), traced.Top());
    EXPECT_FALSE(fonts.MakeTrueTypeGlyphOutline(nullptr, 'g', 3, &glyph, &exact, &densified));
    EXPECT_FALSE(fonts.MakeTrueTypeGlyphRegion(&face, 'H', 3, nullptr));
    fonts.EndTrueTypeProgress();
    // Begin also reports position 0. Two conversions succeed and four calls fail, so the position
    // stops at 2 although the range was 4.
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin 4", "at 0", "at 1", "at 2", "end"}));

    CLetter plain;
    // The letter classes are made now (their own tests are beside them).
    EXPECT_TRUE(fonts.MakeTrueTypeLetter(plain)->IsTrueType());
    EXPECT_FALSE(fonts.MakeUserFontLetter(plain)->IsTrueType());
}

TEST_F(FontFolderTest, TheHostShowsConversionsAsTheFramesTrueTypeProgress) {
    testsupport::FakeDesignServices host;
    // Declared before the services, which are given its address, so it is destroyed after them.
    CHostTrueTypeProgress progress(host);
    CFontServices services(Install(), User());
    services.SetProgress(&progress);
    IFontServices& fonts = services;
    LOGFONTA face{};
    std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "%s", "DejaVu Sans");
    face.lfWeight = 700;
    CMorvSew glyph;
    glyph.SetSewAndMask(CSew(), CMask(0, 0, 100, 100, 0, 0, 0, 0));

    fonts.BeginTrueTypeProgress(6);
    EXPECT_EQ(host.m_nProgressSource, 3);
    ASSERT_TRUE(fonts.MakeTrueTypeGlyphRegion(&face, 'I', 1, &glyph));
    // The failure sits between two successes on purpose: the positions must still run 1, 2 without
    // a gap.
    EXPECT_FALSE(fonts.MakeTrueTypeGlyphRegion(&face, 0xE123, 1, &glyph));
    ASSERT_TRUE(fonts.MakeTrueTypeGlyphRegion(&face, 'l', 1, &glyph));
    fonts.EndTrueTypeProgress();
    // Begin, the range, the start, one position a converted glyph (a failure moves nothing), end.
    using Message = std::array<DWORD, 3>;
    // The range travels in the third field and the position in the second, so {5122, 0, 6} carries
    // the range 6 and {5123, 2, 0} the position 2.
    EXPECT_EQ(host.m_Progress,
              (std::vector<Message>{
                  {5121, 0, 0}, {5122, 0, 6}, {5123, 0, 0}, {5123, 1, 0}, {5123, 2, 0}, {5124, 0, 0}}));

    // A new batch counts from the start again.
    host.m_Progress.clear();
    // The previous batch ended at 2; a count that was not reset would report 3 for this glyph
    // instead of 1.
    fonts.BeginTrueTypeProgress(2);
    ASSERT_TRUE(fonts.MakeTrueTypeGlyphRegion(&face, 'I', 1, &glyph));
    EXPECT_EQ(host.m_Progress.back(), (Message{5123, 1, 0}));
}

// A leading '@' is how Windows names the vertical variant of a face. Looking one up gives null,
// and asking for the vertical face of DejaVu Sans returns the plain name.
TEST_F(FontFolderTest, InstalledFacesComeFromTheFaceListWithoutVerticalFaces) {
    CFontServices services(Install(), User());
    IFontServices& fonts = services;
    const LOGFONTA* face = fonts.FindLogFont("DejaVu Sans");
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->lfFaceName, "DejaVu Sans");
    EXPECT_EQ(fonts.FindLogFont("@DejaVu Sans"), nullptr);
    EXPECT_EQ(std::string(fonts.GetVerticalFace("DejaVu Sans").GetString()), "DejaVu Sans");
}
