// The pattern-keeping scale of a real stitch-data object, made by the expander from punched
// objects: it keeps the satin density and the fill's stitch length where a plain scale spreads
// them, and one undo gives the object back byte for byte with the whole sewing order. (A real
// rescale gives every colour part one punched object that sews again; the change of the number of
// parts is the stand-in's in the page commands' test.)
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/PageCmds.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/punch/PunchAttributes.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "makerlibs/blockconv/Blockconv.h"
#include "testsupport/SewFigures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The stitches of a punched object of the figure, sewn by the expander.
CSew KeepScaleSewn(const CDesignServices& services, const CSewFig& figure, UINT colour, int kind) {
    CEmbPunch punch(services, CRect(0, 0, 1, 1), figure);
    punch.SetColor(colour);
    punch.SetBlockKind(kind);
    CPunchAttributes values;
    CPunchAttrSet apply;
    const auto set = [&](PunchAttr a, int v) {
        values.SetInt(a, v);
        apply.Set(a);
    };
    set(PunchAttr::UseUnderSew, 0);
    set(PunchAttr::RunPitch, 20);
    set(PunchAttr::ThreadDensity, 45);
    set(PunchAttr::TatamiPitch, 40);
    set(PunchAttr::PullCompLength, 0);
    punch.SetPunchAttributes(values, apply);
    return *punch.GetStitches(StopBothEnds);
}

// The widest satin's pair spacing and the largest fill's stitch length (mm) Blockconv reads in
// the object's stitches where they lie.
struct KeepScaleRead {
    double satinA = 0.0, fillB = 0.0;
};
KeepScaleRead KeepScaleReadBlocks(CEmbOne& object) {
    const CSew& all = *object.GetSew();
    std::vector<SStitchToConvert> input;
    for (int s = 0; s < all.GetSize(); ++s) {
        const CPoints points = all.GetAt(s).GetPoints();
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            input.push_back({all.GetAt(s).GetType() == SewSegFeed ? STB_INPUT_FEED : STB_INPUT_STITCH, int(p.x),
                             int(p.y)});
        }
    }
    STBBlockList blocks;
    ConvertStitchesToBlocks({}, input, &blocks, nullptr);
    KeepScaleRead read;
    size_t satin = 0, fill = 0;
    for (const SDataType* r : blocks) {
        if (r->nKind != STB_BLOCK)
            continue;
        const auto& b = static_cast<const SDataBlock&>(*r);
        if (b.bFill && b.points.size() > fill) {
            fill = b.points.size();
            read.fillB = b.b;
        } else if (!b.bFill && b.points.size() > satin) {
            satin = b.points.size();
            read.satinA = b.a;
        }
    }
    FreeSTBBlockData(&blocks);
    return read;
}

// A satin column and a run in one colour, a fill in another; with splitRun the run is a
    // colour part of its own of the satin's colour, which the rescale joins to the satin's.
CEmbOne* KeepScaleStitches(Design& design, BOOL splitRun) {
    using namespace testsupport;
    CSew sew = KeepScaleSewn(design.Services(), FigureOf({ColumnSegment(0, 0, 2, 300, 50)}), 20, REGION_SATIN);
    const CSew run = KeepScaleSewn(design.Services(), FigureOf({RunSegment({{300, 50}, {400, 50}, {500, 150}})}),
                                   20, REGION_SATIN);
    for (int s = 0; s < run.GetSize(); ++s)
        sew.InsertAt(sew.GetSize(), run.GetAt(s));
    const int singleStart = sew.GetSize();
    if (splitRun) {
        // A part of a single needle point, which sews nothing once read back.
        CPoints single;
        single.Add(520, 150);
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, 25, single, 1));
    }
    const int fillStart = sew.GetSize();
    const CSew fill = KeepScaleSewn(design.Services(), FigureOf({ColumnSegment(600, 0, 2, 400, 300)}), 30,
                                    REGION_FILL);
    for (int s = 0; s < fill.GetSize(); ++s)
        sew.InsertAt(sew.GetSize(), fill.GetAt(s));
    CDWordArray starts;
    starts.Add(0);
    if (splitRun)
        starts.Add(DWORD(singleStart));
    starts.Add(DWORD(fillStart));
    return new CEmbOne(design.Services(), sew, ExtentOf(sew), 1, starts);
}

TEST(KeepPatternScale, KeepsDensityAndStitchLengthWhereAPlainScaleSpreadsThem) {
    Design design;
    CEmbOne* kept = design.Add(KeepScaleStitches(design, FALSE));
    const KeepScaleRead before = KeepScaleReadBlocks(*kept);
    ASSERT_GT(before.satinA, 0.0);
    ASSERT_GT(before.fillB, 0.0);
    {
        Design::Edit edit(design);
        edit.Run(new CKeepPatternScaleCmd(kept, 0, 0, 1.5f, 1.5f));
        edit.Push();
    }
    const KeepScaleRead after = KeepScaleReadBlocks(*kept);
    EXPECT_NEAR(after.satinA, before.satinA, 0.1 * before.satinA);
    EXPECT_NEAR(after.fillB, before.fillB, 0.1 * before.fillB);

    std::unique_ptr<CEmbOne> plain(KeepScaleStitches(design, FALSE));
    plain->Scale(0, 0, 1.5f, 1.5f);
    const KeepScaleRead spread = KeepScaleReadBlocks(*plain);
    EXPECT_NEAR(spread.satinA, 1.5 * before.satinA, 0.1 * before.satinA);
    EXPECT_NEAR(spread.fillB, 1.5 * before.fillB, 0.1 * before.fillB);
}

TEST(KeepPatternScale, OneUndoGivesBackStitchesColoursPlacementAndSewingOrder) {
    for (const BOOL splitRun : {FALSE, TRUE}) {
        SCOPED_TRACE(splitRun);
        Design design;
        CEmbRect* before = design.Add(design.NewRect(-500, 0));
        CEmbOne* stitches = design.Add(KeepScaleStitches(design, splitRun));
        design.Add(design.NewRect(2000, 0));
        stitches->Move(30, 40);
        CSewOrderList& order = design.doc.GetSewOrderList();
        order.GetAt(order.FindIndex(3)).m_bThreadCut = 0;
        const std::string savedOrder = design.Order();
        const Bytes record = MemoryRecord(stitches, design.Services());
        const size_t parts = stitches->GetColorList().size();
        {
            Design::Edit edit(design);
            edit.Run(new CKeepPatternScaleCmd(stitches, 0, 0, 1.5f, 1.5f));
            edit.Push();
        }
        EXPECT_NE(MemoryRecord(stitches, design.Services()), record);
        EXPECT_EQ(stitches->GetColorList().size(), parts);
        design.Undo();
        EXPECT_EQ(MemoryRecord(stitches, design.Services()), record);
        EXPECT_EQ(design.Order(), savedOrder);
        EXPECT_EQ(design.doc.m_ObjList.GetHead(), before);
    }
}

} // namespace
