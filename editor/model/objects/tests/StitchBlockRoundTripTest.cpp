// Punched objects sewn by the expander into one stitch-data object, then read back into punched
// objects: the kinds, the satin density and the fill pitch come back, the runs keep their needle
// points, and every needle point the new objects sew lies on the source's stitching.
#include "ObjectsSupport.h"

#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/punch/PunchAttributes.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/objects/stitchdata/StitchBlockConverter.h"

#include "makerlibs/blockconv/Blockconv.h"
#include "testsupport/SewFigures.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr UINT kSatinColour = 20;
constexpr UINT kFillColour = 30;

class StitchBlockRoundTrip : public HostTest {
protected:
    void SetUp() override { host.m_Threads = {kSatinColour, kFillColour}; }

    std::unique_ptr<CEmbPunch> Punched(const CSewFig& figure, UINT colour, int kind, int density, int fillPitch) {
        auto punch = std::make_unique<CEmbPunch>(design, CRect(0, 0, 1, 1), figure);
        punch->SetColor(colour);
        punch->SetBlockKind(kind);
        CPunchAttributes values;
        CPunchAttrSet apply;
        const auto set = [&](PunchAttr a, int v) {
            values.SetInt(a, v);
            apply.Set(a);
        };
        set(PunchAttr::UseUnderSew, 0);
        set(PunchAttr::RunPitch, 20);
        set(PunchAttr::ThreadDensity, density);
        set(PunchAttr::TatamiPitch, fillPitch);
        set(PunchAttr::PullCompLength, 0);
        punch->SetPunchAttributes(values, apply);
        return punch;
    }

    // A run, a feed and a satin column 4.5 lines per mm; then a fill block of 4 mm stitches and
    // a run, in another colour.
    void MakeSource() {
        satin = Punched(testsupport::FigureOf({testsupport::RunSegment({{0, 0}, {100, 0}, {200, 40}}),
                                               testsupport::RunSegment({{200, 40}, {300, 200}}, 103, SewFigFeed),
                                               testsupport::ColumnSegment(300, 200, 2, 300, 50)}),
                        kSatinColour, REGION_SATIN, 45, 40);
        fill = Punched(testsupport::FigureOf({testsupport::ColumnSegment(1000, 0, 2, 400, 300),
                                              testsupport::RunSegment({{1400, 300}, {1500, 400}})}),
                       kFillColour, REGION_FILL, 40, 40);
        CSew all;
        for (CEmbPunch* punch : {satin.get(), fill.get()}) {
            const CSew* sew = punch->GetStitches(StopBothEnds);
            ASSERT_TRUE(sew && sew->GetSize() > 0);
            for (int s = 0; s < sew->GetSize(); ++s)
                all.InsertAt(all.GetSize(), sew->GetAt(s));
        }
        source = std::make_unique<CEmbOne>(StitchObject(design, DataOf(all), 1));
        // The stitch object's own lines: a feed inside a colour part is a stitch of it.
        const CSew& kept = *source->GetSew();
        for (int s = 0; s < kept.GetSize(); ++s) {
            const CSewSeg seg = kept.GetAt(s);
            if (seg.GetType() == SewSegFeed)
                continue;
            std::vector<CPoint> line;
            for (int i = 0; i < seg.GetPoints().GetSize(); ++i) {
                CPoint p;
                seg.GetPoints().GetAt(i, &p);
                line.push_back(p);
            }
            sourceLines.push_back(line);
        }
    }

    double DistanceToSource(const CPoint& p) const {
        double best = 1e18;
        for (const auto& line : sourceLines) {
            if (line.size() == 1)
                best = std::min(best, std::hypot(double(p.x - line[0].x), double(p.y - line[0].y)));
            for (size_t i = 1; i < line.size(); ++i)
                best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
        }
        return best;
    }

    static std::vector<CPoint> NeedlePoints(const CSew& sew) {
        std::vector<CPoint> points;
        for (int s = 0; s < sew.GetSize(); ++s) {
            const CSewSeg seg = sew.GetAt(s);
            if (seg.GetType() == SewSegFeed)
                continue;
            for (int i = 0; i < seg.GetPoints().GetSize(); ++i) {
                CPoint p;
                seg.GetPoints().GetAt(i, &p);
                points.push_back(p);
            }
        }
        return points;
    }

    std::unique_ptr<CEmbPunch> satin, fill;
    std::unique_ptr<CEmbOne> source;
    std::vector<std::vector<CPoint>> sourceLines;
};

TEST_F(StitchBlockRoundTrip, PunchedObjectsComeBackWithTheirKindsDensityAndPitch) {
    MakeSource();
    ASSERT_EQ(source->GetColorList().size(), 2u);
    CStitchBlockConverter converter(design);
    std::vector<std::unique_ptr<CEmbPunch>> converted;
    ASSERT_TRUE(converter.ConvertObject(*source, SStitchToBlockParams{}, &converted));
    ASSERT_EQ(converted.size(), 2u);

    const CEmbPunch& satinBack = *converted[0];
    EXPECT_EQ(satinBack.GetColor(), kSatinColour);
    EXPECT_EQ(satinBack.GetBlockKind(), REGION_SATIN);
    EXPECT_NEAR(satinBack.GetThreadDensity(), 45, 4.5);

    const CEmbPunch& fillBack = *converted[1];
    EXPECT_EQ(fillBack.GetColor(), kFillColour);
    EXPECT_EQ(fillBack.GetBlockKind(), REGION_FILL);
    EXPECT_NEAR(fillBack.GetTatamiPitch(), 40, 4.0);
    EXPECT_NEAR(fillBack.GetThreadDensity(), 40, 4.0);

    // The runs keep their needle points: the first run of the source, sewn at 2 mm, comes back
    // as the anchors of a run of the new figure.
    std::vector<CPoint> anchors;
    const CSewFig& figure = converted[0]->GetFigure();
    for (int i = 0; i < figure.GetSize(); ++i)
        if (figure.GetAt(i).GetType() == SewFigRun)
            for (int k = 0; k < figure.GetAt(i).GetSide1Size(); ++k)
                anchors.push_back(figure.GetAt(i).GetSide1Position(k));
    for (const CPoint& p : sourceLines.front())
        EXPECT_NE(std::find(anchors.begin(), anchors.end(), p), anchors.end()) << p.x << ", " << p.y;

    // Every needle point of the new objects lies within 1 mm of the source's stitch lines.
    for (const auto& punch : converted) {
        const CSew* sewn = punch->GetStitches(StopBothEnds);
        ASSERT_TRUE(sewn);
        double worst = 0.0;
        for (const CPoint& p : NeedlePoints(*sewn))
            worst = std::max(worst, DistanceToSource(p));
        EXPECT_LE(worst, 10.0) << "colour " << punch->GetColor();
    }
}

TEST_F(StitchBlockRoundTrip, APlacedObjectIsReadWhereItLiesInTheDesign) {
    MakeSource();
    source->Move(500, 300);
    CStitchBlockConverter converter(design);
    std::vector<std::unique_ptr<CEmbPunch>> converted;
    ASSERT_TRUE(converter.ConvertObject(*source, SStitchToBlockParams{}, &converted));
    ASSERT_FALSE(converted.empty());
    const CSew* sewn = converted[0]->GetStitches(StopBothEnds);
    ASSERT_TRUE(sewn);
    const std::vector<CPoint> points = NeedlePoints(*sewn);
    EXPECT_NE(std::find(points.begin(), points.end(), CPoint(500, 300)), points.end());
}

} // namespace

namespace {

// A stamp area's outline cut into pieces that fit 1024 x 1024, each centred on its box.
TEST(StitchBlockStamps, AnOutlineIsCutIntoPiecesThatFitTheBoxCentredOnIt) {
    // 3000 units along x, then up 500: the long edge is divided in steps of at most 1024.
    const STBPoints outline{{0, 0}, {3000, 0}, {3000, 500}};
    std::vector<CStampInfo> stamps;
    CStitchBlockConverter::CutStampArea(outline, stamps);
    ASSERT_GE(stamps.size(), 3u);
    CPoint previousEnd;
    for (size_t i = 0; i < stamps.size(); ++i) {
        const CStampInfo& stamp = stamps[i];
        const CRect bounds = stamp.GetBounds();
        EXPECT_EQ(bounds.Width(), 1024) << i;
        EXPECT_EQ(bounds.Height(), 1024) << i;
        const CPoint centre = bounds.CenterPoint();
        const CTilePat pattern = stamp.GetTilePat();
        ASSERT_EQ(pattern.GetSize(), 1) << i;
        const CPoints piece = pattern[0].GetPolyAt(0);
        ASSERT_GE(piece.GetSize(), 2) << i;
        // Back in design units every piece lies in its box, and begins where the last one ended.
        CRect box;
        for (int k = 0; k < piece.GetSize(); ++k) {
            CPoint p;
            piece.GetAt(k, &p);
            p.Offset(centre.x - 512, centre.y - 512);
            box = k == 0 ? CRect(p.x, p.y, p.x, p.y)
                         : CRect(std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                                 std::max(box.bottom, p.y));
            if (k == 0 && i > 0)
                EXPECT_EQ(p, previousEnd) << i;
            if (k == piece.GetSize() - 1)
                previousEnd = p;
        }
        EXPECT_LE(box.Width(), 1024) << i;
        EXPECT_LE(box.Height(), 1024) << i;
        EXPECT_EQ(centre, CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2)) << i;
    }
    EXPECT_EQ(previousEnd, CPoint(3000, 500));
}

} // namespace
