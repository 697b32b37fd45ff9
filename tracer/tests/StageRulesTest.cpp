// The tracing document's rules: the size a picture is offered at, the page read from the
// profile, the formats the save dialog offers, and the stage file names.
#include "tracer/document/StageRules.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    float w, h;
    int bits;
    int wantW, wantH;
    bool changed;
};

TEST(PictureSize, LongSideAtMostTheLimitShortSideAtLeast64) {
    const SizeCase cases[] = {
        {2000, 1000, 24, 1024, 512, true},  {50, 200, 24, 64, 256, true},   {64, 64, 24, 64, 64, false},
        {1024, 1024, 24, 1024, 1024, false}, {1000, 500, 16, 512, 256, true}, {1000, 500, 15, 512, 256, true},
        {1000, 500, 8, 1000, 500, false},    {200, 50, 24, 256, 64, true},    {1000, 3000, 24, 341, 1024, true},
    };
    for (const SizeCase& c : cases) {
        const auto size = StageRules::FitPictureSize(c.w, c.h, c.bits);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, c.wantW) << c.w << " x " << c.h << " at " << c.bits;
        EXPECT_EQ(size->height, c.wantH) << c.w << " x " << c.h << " at " << c.bits;
        EXPECT_EQ(size->changed, c.changed);
    }
}

TEST(PictureSize, AZeroSideIsNoPicture) {
    EXPECT_FALSE(StageRules::FitPictureSize(0, 100, 24));
    EXPECT_FALSE(StageRules::FitPictureSize(100, 0, 24));
    EXPECT_FALSE(StageRules::FitPictureSize(-5, 100, 24));
}

TEST(PageSettings, AStoredPairOutsideItsListBecomes100By100) {
    // 130 x 180 is a single page, not one of the multi-position list.
    auto page = StageRules::ChoosePage("0130 0180", 1, 0);
    EXPECT_EQ(page.width, 100);
    EXPECT_EQ(page.height, 100);
    EXPECT_EQ(page.multiSheet, 1);
    page = StageRules::ChoosePage("0130 0180", 0, 0);
    EXPECT_EQ(page.width, 130);
    EXPECT_EQ(page.height, 180);
    // Nothing stored: the default machine chooses the list.
    EXPECT_EQ(StageRules::ChoosePage("", 0, 1).multiSheet, 1);
    EXPECT_EQ(StageRules::ChoosePage("", 1, 0).multiSheet, 0);
}

TEST(PageSettings, MalformedTextsTakeTheDefault) {
    for (const char* text : {"", "13", "abcd efgh", "0130x0180", "99999 0100", "0100 01800000"}) {
        const auto page = StageRules::ChoosePage(text, 0, 0);
        EXPECT_EQ(page.width, 100) << text;
        EXPECT_EQ(page.height, 100) << text;
    }
    EXPECT_EQ(StageRules::ChooseCustomSize("1200 0300"), std::make_pair(200.0f, 300.0f));
    EXPECT_EQ(StageRules::ChooseCustomSize("garbage"), std::make_pair(200.0f, 200.0f));
    EXPECT_EQ(StageRules::ChooseCustomSize("0150 0090"), std::make_pair(150.0f, 90.0f));
}

TEST(SaveFormats, ByPageAndEdition) {
    using List = std::vector<unsigned>;
    EXPECT_EQ(StageRules::OutlineFormatList(false, false, 100, 300, false), List{688});
    EXPECT_EQ(StageRules::OutlineFormatList(false, false, 150, 150, false), List{688});
    EXPECT_EQ(StageRules::OutlineFormatList(false, false, 100, 100, false), (List{511, 687, 685, 684, 683, 680, 667, 659}));
    EXPECT_EQ(StageRules::OutlineFormatList(false, false, 100, 100, true), (List{511, 687, 685, 684, 683, 680, 659}));
    EXPECT_EQ(StageRules::OutlineFormatList(true, false, 100, 100, true), (List{511, 687, 685}));
    EXPECT_EQ(StageRules::OutlineFormatList(false, true, 45, 24, false), List{689});
    EXPECT_EQ(StageRules::OutlineFormatList(false, true, 300, 200, false), (List{511, 687, 685, 684, 681}));
    EXPECT_EQ(StageRules::OutlineFormatList(false, true, 200, 200, true), List{688});
    EXPECT_EQ(StageRules::OutlineFormatList(false, true, 200, 200, false), List{511});
    EXPECT_EQ(StageRules::FormatOfString(688), 19);
    EXPECT_EQ(StageRules::FormatOfString(659), 1);
    EXPECT_EQ(StageRules::FormatOfString(511), 18);
    EXPECT_EQ(StageRules::FormatOfString(12345), 18);
}

TEST(StageFiles, NamesAndKinds) {
    EXPECT_EQ(StageRules::StageFileName("/d/rose.png", "Untitled", 1), CString("/d/rose.BMP"));
    EXPECT_EQ(StageRules::StageFileName("", "Untitled", 3), CString("Untitled.VTL"));
    EXPECT_EQ(StageRules::StageFileName("/d.x/rose", "Untitled", 6), CString("/d.x/rose.VTM"));
    EXPECT_EQ(StageRules::WithStageExtension("/d/rose.png", 5), CString("/d/rose.VTM"));
    EXPECT_EQ(StageRules::WithStageExtension("/d/rose.png", 2), CString("/d/rose.png"));
    EXPECT_EQ(StageRules::NormaliseSaveName("/d/rose.vtl", 3).value(), CString("/d/rose.VTL"));
    EXPECT_EQ(StageRules::NormaliseSaveName("/d/rose.Bmp", 5).value(), CString("/d/rose.VTM"));
    EXPECT_FALSE(StageRules::NormaliseSaveName(CString(std::string(300, 'a').c_str()), 3));
    EXPECT_EQ(StageRules::FileKindByName("/d/a.vtl"), 2);
    EXPECT_EQ(StageRules::FileKindByName("/d/a.VTM"), 3);
    EXPECT_EQ(StageRules::FileKindByName("/d/a.png"), 1);
    // The version code decides between the two messages of a failed read.
    EXPECT_TRUE(StageRules::IsKnownOutlineVersion(90000));
    EXPECT_TRUE(StageRules::IsKnownOutlineVersion(10000));
    EXPECT_FALSE(StageRules::IsKnownOutlineVersion(91000));
    EXPECT_FALSE(StageRules::IsKnownOutlineVersion(12345));
}

} // namespace
