/*
 * Tests the conversion of plain stitches into punched objects, and the scaling of a stitch object
 * that keeps its pattern. The conversion is checked one stage at a time: sewing becomes a flat
 * list of stitch entries, and hand-made block records become punched objects. The scaling test
 * goes through Blockconv instead, reading blocks from an object's stitches before and after to
 * compare spacing and stitch length. Records are raw pointers in an STBBlockList, so a list is
 * released by the test after a success and by the converter after a refusal.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/StitchBlockConverter.h"

#include "makerlibs/blockconv/Blockconv.h"
#include "makerlibs/blockconv/tests/BlockconvShapes.h"

#include <algorithm>
#include <cmath>

namespace {

using Punches = std::vector<std::unique_ptr<CEmbPunch>>;

class StitchBlockConverterTest : public HostTest {
protected:
    template <class T> static T* Add(STBBlockList& list, T* record) {
        list.push_back(record);
        return record;
    }
    static SDataPoints* Points(STBBlockList& list, int kind, STBPoints points) {
        auto* r = Add(list, new SDataPoints(kind));
        r->points = std::move(points);
        return r;
    }
    static SDataBlock* Block(STBBlockList& list, STBPoints points, double a, int fill = 0, double b = 0.0,
                             double c = 0.0) {
        auto* r = Add(list, new SDataBlock);
        r->points = std::move(points);
        r->a = a;
        r->bFill = fill;
        r->b = b;
        r->c = c;
        return r;
    }
    // Writes each segment's type number with nothing between, so a run, a feed and a run read
    // "101" and one comparison checks both order and count.
    static std::string Types(const CSewFig& figure) {
        std::string text;
        for (int i = 0; i < figure.GetSize(); ++i)
            text += std::to_string(int(figure.GetAt(i).GetType()));
        return text;
    }
};

TEST_F(StitchBlockConverterTest, StitchInputMarksColourChangesAndDropsEachFeedsFirstPoint) {
    const CSew sew = SewOf({Seg(20, {{0, 0}, {10, 0}}), Feed(20, {10, 0}, {50, 0}), Seg(30, {{50, 0}, {60, 0}})});
    CStitchBlockConverter converter(design);
    std::vector<SStitchToConvert> input;
    ASSERT_TRUE(converter.BuildStitchInput(sew, {{0, 20}, {2, 30}}, &input));
    // Six points go in and six entries come out: the feed loses (10, 0), which the stitch before
    // it already holds, and the change to colour 30 adds an entry of its own at (50, 0).
    const std::vector<std::array<int, 3>> expected{{0, 0, 0}, {0, 10, 0}, {7, 50, 0}, {8, 50, 0}, {0, 50, 0}, {0, 60, 0}};
    ASSERT_EQ(input.size(), expected.size());
    for (size_t i = 0; i < input.size(); ++i)
        EXPECT_EQ((std::array<int, 3>{input[i].nKind, input[i].x, input[i].y}), expected[i]) << i;
    EXPECT_TRUE(host.m_Messages.empty());

    const CSew satin = SewOf({Seg(20, {{0, 0}, {10, 0}}), Seg(20, {{0, 0}, {0, 9}, {5, 0}, {5, 9}}, SewSegSatin11)});
    // One satin segment is enough to refuse the whole sewing, even after a good stitch segment.
    // The message list was empty until here, so the comparison also proves that just one message
    // is posted.
    EXPECT_FALSE(converter.BuildStitchInput(satin, {{0, 20}}, &input));
    EXPECT_EQ(host.m_Messages, std::vector<UINT>{CStitchBlockConverter::MessageCannotConvert});
}

TEST_F(StitchBlockConverterTest, PartsGetTheirSewingFromTheirBlocks) {
    STBBlockList blocks;
    // Part 0: a run, a feed and a run: no blocks.
    Points(blocks, STB_RUN, {{0, 0}, {100, 0}});
    Points(blocks, STB_FEED, {{100, 0}, {300, 0}});
    Points(blocks, STB_RUN, {{300, 0}, {300, 50}});
    Add(blocks, new SDataType(STB_PART_END));
    // Part 1: a satin block of a = 2.0 and a fill block, the larger, with b = 4 mm and c = 0.25.
    Block(blocks, {{1000, 1000}, {1040, 1002}, {1000, 1004}}, 2.0);
    Block(blocks, {{1000, 1010}, {1300, 1010}, {1000, 1018}, {1300, 1026}}, 2.0, 1, 4.0, 0.25);
    CStitchBlockConverter converter(design);
    Punches punches;
    ASSERT_TRUE(converter.BuildPunchObjects(blocks, {{0, 20}, {5, 30}}, &punches));
    // The checks below read the punches after the records are gone, so a punch must hold its own
    // data and not point into a block.
    FreeSTBBlockData(&blocks);
    ASSERT_EQ(punches.size(), 2u);

    const CEmbPunch& runs = *punches[0];
    EXPECT_EQ(runs.GetColor(), 20u);
    EXPECT_EQ(runs.GetBlockKind(), REGION_SATIN);
    EXPECT_EQ(runs.GetRunPitch(), 80);
    EXPECT_EQ(runs.GetThreadDensity(), host.m_Punch.m_Attr.Get<PunchAttr::ThreadDensity>());
    EXPECT_EQ(Types(runs.GetFigure()), "101");

    const CEmbPunch& filled = *punches[1];
    EXPECT_EQ(filled.GetColor(), 30u);
    EXPECT_EQ(filled.GetBlockKind(), REGION_FILL);
    EXPECT_EQ(filled.GetThreadDensity(), 10);
    // The block's b of 4.0 mm becomes 40 and its c of 0.25 becomes 25. The satin block was given
    // neither, so these values show that the larger block sets the part's kind and attributes.
    EXPECT_EQ(filled.GetTatamiPitch(), 40);
    EXPECT_EQ(filled.GetTatamiDeviation(), 25);
    EXPECT_EQ(filled.GetUseTurningPattern(), 0);
    // The second part's rectangle covers its own blocks only.
    EXPECT_EQ(*punches[1]->GetShapeRect(), CRect(1000, 1000, 1300, 1026));
}

TEST_F(StitchBlockConverterTest, TwoFeedsInARowLeaveATwoPointRunBetweenThem) {
    STBBlockList blocks;
    Points(blocks, STB_RUN, {{0, 0}, {50, 0}});
    Points(blocks, STB_FEED, {{50, 0}, {200, 0}});
    Points(blocks, STB_FEED, {{200, 0}, {400, 0}});
    Points(blocks, STB_RUN, {{400, 0}, {450, 0}});
    CStitchBlockConverter converter(design);
    Punches punches;
    ASSERT_TRUE(converter.BuildPunchObjects(blocks, {{0, 20}}, &punches));
    FreeSTBBlockData(&blocks);
    ASSERT_EQ(punches.size(), 1u);
    const CSewFig& figure = punches[0]->GetFigure();
    // Four records give five segments. The feeds meet at (200, 0), and the run put between them
    // has that point as both of its ends.
    ASSERT_EQ(Types(figure), "10101");
    const CSewFigSeg& between = figure.GetAt(2);
    ASSERT_EQ(between.GetSide1Size(), 2);
    EXPECT_EQ(between.GetSide1Position(0), CPoint(200, 0));
    EXPECT_EQ(between.GetSide1Position(1), CPoint(200, 0));
}

TEST_F(StitchBlockConverterTest, AnUnknownBlockKindFreesTheRecordsAndRefuses) {
    STBBlockList blocks;
    Points(blocks, STB_RUN, {{0, 0}, {50, 0}});
    Add(blocks, new SDataType(5));
    CStitchBlockConverter converter(design);
    Punches punches;
    EXPECT_FALSE(converter.BuildPunchObjects(blocks, {{0, 20}}, &punches));
    // A refusal releases the records and empties the list, so no FreeSTBBlockData call follows
    // here as it does after a success.
    EXPECT_TRUE(blocks.empty());
    EXPECT_EQ(host.m_Messages, std::vector<UINT>{CStitchBlockConverter::MessageCannotConvert});
}

// The stitches of a satin column 4.5 lines per mm and a fill of 4 mm stitches in another colour.
CSew SatinAndFill() {
    std::vector<SStitchToConvert> satin, fill;
    // At 10 units to the mm, a step of 20 / 4.5 = 4.44 units is 0.444 mm, which at 4.5 lines per
    // mm holds two lines.
    blockconvtest::AddSatin(satin, 0, 0, 40, 20.0 / 4.5, 40);
    blockconvtest::AddFill(fill, 200, 0, 300, 50, 4.0, 40.0, 0.25);
    CSew sew;
    const auto add = [&](const std::vector<SStitchToConvert>& in, UINT color) {
        CPoints points;
        for (const auto& r : in)
            points.Add(r.x, r.y);
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, color, points, 1));
    };
    add(satin, 20);
    add(fill, 30);
    return sew;
}

// The blocks Blockconv reads in the object's stitches where they lie in the design.
struct ReadBlocks {
    // Zero means that no block of that kind was found, which is why the test asserts values above
    // zero before it compares against them.
    double satinA = 0.0, fillA = 0.0, fillB = 0.0;
};
ReadBlocks Read(CEmbOne& object) {
    const CSew& all = *object.GetSew();
    std::vector<SStitchToConvert> input;
    for (int s = 0; s < all.GetSize(); ++s) {
        const CSewSeg seg = all.GetAt(s);
        for (int i = 0; i < seg.GetRep()->m_Points.GetSize(); ++i) {
            CPoint p;
            seg.GetRep()->m_Points.GetAt(i, &p);
            input.push_back({seg.GetType() == SewSegFeed ? STB_INPUT_FEED : STB_INPUT_STITCH, int(p.x), int(p.y)});
        }
    }
    STBBlockList blocks;
    ConvertStitchesToBlocks({}, input, &blocks, nullptr);
    ReadBlocks read;
    size_t satinPoints = 0, fillPoints = 0;
    for (const SDataType* r : blocks) {
        if (r->nKind != STB_BLOCK)
            continue;
        const auto& b = static_cast<const SDataBlock&>(*r);
        // The block with the most points stands for its kind, so small fragments do not decide the
        // result. On a tie the first one found stays, as the comparison is strict.
        if (b.bFill && b.points.size() > fillPoints) {
            fillPoints = b.points.size();
            read.fillA = b.a;
            read.fillB = b.b;
        } else if (!b.bFill && b.points.size() > satinPoints) {
            satinPoints = b.points.size();
            read.satinA = b.a;
        }
    }
    FreeSTBBlockData(&blocks);
    return read;
}

TEST_F(StitchBlockConverterTest, PatternKeepingScaleKeepsDensityAndStitchLength) {
    CEmbOne kept = StitchObject(design, DataOf(SatinAndFill()), 1);
    const ReadBlocks before = Read(kept);
    ASSERT_GT(before.satinA, 0.0);
    ASSERT_GT(before.fillB, 0.0);
    const CRect box = *kept.GetShapeRect();

    ASSERT_TRUE(kept.KeepPatternScale(0, 0, 1.5f, 1.5f));
    const ReadBlocks after = Read(kept);
    EXPECT_NEAR(after.satinA, before.satinA, 0.1 * before.satinA);
    EXPECT_NEAR(after.fillB, before.fillB, 0.1 * before.fillB);
    EXPECT_NEAR(after.fillA, before.fillA, 0.1 * before.fillA);
    // The scale has gone into the stitches themselves, so nothing is left in the transform to
    // apply a second time.
    EXPECT_TRUE(kept.GetTransform()->IsIdentity());
    const CRect grown = *kept.GetShapeRect();
    EXPECT_NEAR(grown.Width(), 1.5 * box.Width(), 0.1 * box.Width());
    EXPECT_NEAR(grown.Height(), 1.5 * box.Height(), 0.1 * box.Height());
    EXPECT_EQ(kept.GetColorList().size(), 2u);

    // A plain scale spreads them.
    CEmbOne plain = StitchObject(design, DataOf(SatinAndFill()), 1);
    plain.Scale(0, 0, 1.5f, 1.5f);
    EXPECT_NEAR(Read(plain).satinA, 1.5 * before.satinA, 0.1 * before.satinA);
    // The same stitches are only moved apart here: a fill stitch of 4 mm reads as about 6 mm,
    // where the pattern-keeping scale stays near 4 mm.
    EXPECT_NEAR(Read(plain).fillB, 1.5 * before.fillB, 0.1 * before.fillB);
    // Progress under task 8, begun and ended.
    EXPECT_EQ(host.m_nProgressSource, CStitchBlockConverter::ProgressTask);
    ASSERT_FALSE(host.m_Progress.empty());
    EXPECT_EQ(host.m_Progress.front()[0], CStitchBlockConverter::ProgressBegin);
    EXPECT_EQ(host.m_Progress.back()[0], CStitchBlockConverter::ProgressEnd);
}

} // namespace
