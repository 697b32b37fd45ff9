// The realistic preview: the stitch runs Truerender is given, and how a design is drawn into the
// dialog's square: realistic, plain for an oversized one, a PEN design's picture stretched, and
// the picture's rectangle shrunk to the design's shape.
#include "browser/dialogs/RealisticPreviewDlg.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

namespace realisticpreviewtest {

std::shared_ptr<CMorvSew> Design(int width, int height, std::vector<std::pair<UINT, SewSegType>> segments) {
    auto design = std::make_unique<CMorvSew>();
    CSew sew;
    int i = 0;
    for (const auto& [colour, type] : segments) {
        CPoints points;
        points.Add(CPoint(0, 0));
        points.Add(CPoint(width, height * i / int(segments.size())));
        points.Add(CPoint(width / 2, height));
        sew.InsertAt(i++, CSewSeg(type, colour, points, 1));
    }
    CMask mask;
    mask.SetMask(0, 0, width, height, 0, 0, 0, 0);
    design->SetSewAndMask(sew, mask);
    return design;
}

int NonWhite(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

TEST(PreviewRuns, RunsBreakAtAnotherColourOnly) {
    auto design = Design(100, 100, {{5, SewSegStitch}, {6, SewSegFeed}, {6, SewSegStitch}, {7, SewSegStitch}});
    // Without a colour database the ids are the colours: three runs.
    const PreviewStitchRuns runs = BuildStitchRuns(design->m_Sew, nullptr);
    ASSERT_EQ(runs.runs.size(), 3u);
    EXPECT_EQ(runs.segmentCount, 3);
    EXPECT_EQ(runs.runs[0].pointCount, 4);
    EXPECT_EQ(runs.points[0][0].x, TR_SegmentSeparator.x);
    // The feed adds nothing to its run.
    EXPECT_EQ(runs.runs[1].pointCount, 4);
    // Two ids of the same RGB (both unknown to an empty database: 0) stay one run.
    CColData empty;
    const PreviewStitchRuns same = BuildStitchRuns(design->m_Sew, &empty);
    ASSERT_EQ(same.runs.size(), 1u);
    EXPECT_EQ(same.runs[0].pointCount, 12);
}

struct Sized {
    int width, height;
    PreviewRendering::Kind kind;
};

class PreviewKindTest : public ::testing::TestWithParam<Sized> {};

TEST_P(PreviewKindTest, OversizedDesignsArePlain) {
    const Sized c = GetParam();
    auto sew = Design(c.width, c.height, {{5, SewSegStitch}, {6, SewSegStitch}});
    DesignListItem item;
    item.m_pSew = sew;
    item.m_strExt = "PES";
    CRealisticPreviewDlg dialog(&item, nullptr, nullptr);
    const PreviewRendering rendering = RenderPreview(dialog, 200);
    EXPECT_EQ(rendering.kind, c.kind);
    EXPECT_GT(NonWhite(rendering.picture), 50);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PreviewKindTest,
                         ::testing::Values(Sized{3500, 3500, PreviewRendering::Kind::Plain},
                                           Sized{3500, 2500, PreviewRendering::Kind::Realistic},
                                           Sized{3001, 3001, PreviewRendering::Kind::Plain},
                                           Sized{2990, 2990, PreviewRendering::Kind::Realistic}));

TEST(PreviewPicture, ShapeOfTheDesign) {
    auto wide = Design(4000, 1000, {{5, SewSegStitch}});
    DesignListItem item;
    item.m_pSew = wide;
    CRealisticPreviewDlg dialog(&item, nullptr, nullptr);
    EXPECT_EQ(dialog.m_rcExtent, CRect(-5, -5, 4005, 1005));
    const PreviewRendering rendering = RenderPreview(dialog, 200);
    // Extent 4010 x 1010: height 200 x 1010 / 4010 = 50.37, top (200 - 50.37) / 2 = 74.8.
    EXPECT_EQ(rendering.pictureRect, CRect(0, 75, 200, 75 + 51));
    auto tall = Design(1000, 4000, {{5, SewSegStitch}});
    item.m_pSew = tall;
    CRealisticPreviewDlg tallDialog(&item, nullptr, nullptr);
    const PreviewRendering tallRendering = RenderPreview(tallDialog, 200);
    EXPECT_EQ(tallRendering.pictureRect.top, 0);
    EXPECT_EQ(tallRendering.pictureRect.Height(), 200);
    EXPECT_EQ(tallRendering.pictureRect.left, 75);
    // Nothing is drawn outside the design's part of the square.
    for (int x = 0; x < 200; x += 10)
        EXPECT_EQ(tallRendering.picture.pixel(x < 100 ? 2 : 197, x), qRgb(255, 255, 255));
}

TEST(PreviewPicture, APenPictureIsStretched) {
    auto sew = Design(3500, 3500, {{5, SewSegStitch}});
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(qRgb(0, 0, 255));
    DesignListItem item;
    item.m_pSew = sew;
    item.m_strExt = "PEN";
    item.m_pThumbnail = std::make_shared<const QImage>(stored);
    CRealisticPreviewDlg dialog(&item, nullptr, nullptr);
    EXPECT_EQ(dialog.m_rcExtent, CRect(0, 0, 40, 20));
    const PreviewRendering rendering = RenderPreview(dialog, 200);
    EXPECT_EQ(rendering.kind, PreviewRendering::Kind::PenPicture);
    EXPECT_EQ(rendering.pictureRect, CRect(0, 50, 200, 150));
    EXPECT_EQ(rendering.picture.pixel(5, 100), qRgb(0, 0, 255));
    EXPECT_EQ(rendering.picture.pixel(195, 60), qRgb(0, 0, 255));
    EXPECT_EQ(rendering.picture.pixel(100, 10), qRgb(255, 255, 255));
}

} // namespace realisticpreviewtest
