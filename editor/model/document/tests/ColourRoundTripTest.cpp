// Designs of 1, 2, 16 and 23 colours, with adjacent blocks of equal and of near colours, exported
// through the export command to every format that holds them and imported back, in the editor and
// through the reader the design browser uses: the same colour blocks and stitches, PCS and the
// formats that store RGB with each colour's own value, the palette formats within the distance
// their palettes leave. A format that cannot hold the design says why.
#include "DocImportSupport.h"

#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "charts/ColorDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Format {
    const char* extension;
    int filter;
    int maxColors; // 0: no limit
    enum class Colors { None, Rgb, Palette } colors;
    bool tieIns; // a stitch in place after each jump, which the format's writer puts in
    // How far (CIE76) a colour may come back from a palette: the palette's spacing about the
    // test's threads, with the second choice that an adjacent block of a near colour takes.
    double paletteDistance = 0;
};
constexpr Format kFormats[] = {
    {"DST", 1, 0, Format::Colors::None, false},    {"EXP", 2, 0, Format::Colors::None, false},
    {"PCS", 3, 256, Format::Colors::Rgb, false},   {"HUS", 4, 0, Format::Colors::Palette, true, 30},
    {"VIP", 5, 100, Format::Colors::Rgb, false},   {"SHV", 6, 255, Format::Colors::Palette, false, 45},
    {"JEF", 7, 0, Format::Colors::Palette, false, 40}, {"SEW", 8, 12, Format::Colors::Palette, false, 40},
    {"CSD", 9, 14, Format::Colors::Rgb, false},    {"XXX", 10, 21, Format::Colors::Rgb, false},
};

std::vector<UINT> BlockColors(const CSew& sew) {
    std::vector<UINT> colors;
    for (int b = 0; b < sew.GetColorCount(); ++b) {
        int first = 0;
        colors.push_back(sew.GetColor(b, &first));
    }
    return colors;
}

// The stitch segments after a feed, and the first when it starts away from the design's centre:
// where HUS files carry their tie-in stitch.
int TieIns(const CSew& sew) {
    CRect box;
    sew.GetMinRect(&box, 1);
    int count = 0;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() != SewSegStitch)
            continue;
        if (i > 0 ? sew.GetAt(i - 1).GetType() == SewSegFeed
                  : seg.GetStartPoint() != CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2))
            ++count;
    }
    return count;
}

class ColourRoundTrip : public docimport::ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        // Threads of another chart with the colours of system threads, and some one step off
        // them: adjacent blocks of equal and of near colours.
        colData.AddNewChart("Twins");
        const int twins = colData.GetSysChartNum();
        for (int t = 0; t < 12; ++t) {
            const COLORREF c = colData.GetColor(0, 3 * t);
            colData.AddNewData(twins, CThreadCol("T", c, "equal", ThreadUser, "", 0));
            const COLORREF near = RGB(std::min(255, GetRValue(c) + 3), std::max(0, GetGValue(c) - 2), GetBValue(c));
            colData.AddNewData(twins, CThreadCol("N", near, "near", ThreadUser, "", 0));
        }
        m_Twins = twins;
    }

    // Block b's thread: a system thread, then its equal twin, then its near one, and so on, with
    // the slate and teal of the brand chart among them.
    UINT BlockThread(int b) const {
        if (b % 7 == 3)
            return colData.GetID(2, 4); // slate
        if (b % 7 == 6)
            return colData.GetID(2, 6); // lagoon teal
        const int t = (b / 3) % 12;
        switch (b % 3) {
        case 0:
            return colData.GetID(0, 3 * t);
        case 1:
            return colData.GetID(m_Twins, 2 + 2 * t);
        default:
            return colData.GetID(m_Twins, 3 + 2 * t);
        }
    }

    // The design: one stitch object per block, rows of stitches 3 mm apart; the one-colour
    // design starts at its box's centre.
    void BuildDesign(int colors) {
        EmptyDesign();
        if (colors == 1) {
            // A square spiral out from the centre in stitches of 2.5 mm at most.
            CPoints points;
            CPoint at(0, 0);
            points.Add(at);
            for (int leg = 1; leg <= 24; ++leg) {
                const int length = 25 * leg, dx = leg % 4 == 1 ? 1 : leg % 4 == 3 ? -1 : 0,
                          dy = leg % 4 == 2 ? 1 : leg % 4 == 0 ? -1 : 0;
                for (int done = 0; done < length; done += 25) {
                    at.Offset(25 * dx, 25 * dy);
                    points.Add(at);
                }
            }
            CSew sew;
            sew.InsertAt(0, CSewSeg(SewSegStitch, BlockThread(3), points, 1));
            const CMorvSew design = docimport::BoxedDesign(sew);
            Add(new CEmbOne(Services(), design.m_Sew, design.m_Mask, 1));
            return;
        }
        for (int b = 0; b < colors; ++b) {
            const int y = 30 * b, x0 = (b % 2) * 40;
            const CMorvSew row = docimport::BoxedDesign(docimport::RowStitches(BlockThread(b), x0, x0 + 400, y, 25));
            Add(new CEmbOne(Services(), row.m_Sew, row.m_Mask, 1));
        }
    }

    int m_Twins = 0;
    const CMachineFormatConverters converters;
};

} // namespace

TEST_F(ColourRoundTrip, EveryFormatThatHoldsTheDesignGivesBackItsBlocksStitchesAndColours) {
    for (const int colors : {1, 2, 16, 23}) {
        BuildDesign(colors);
        const CSew design = Sewn();
        const std::vector<UINT> threads = BlockColors(design);
        ASSERT_EQ(int(threads.size()), colors);
        for (const Format& format : kFormats) {
            SCOPED_TRACE(std::string(format.extension) + " with " + std::to_string(colors) + " colours");
            const std::string path = Path("design" + std::to_string(colors) + "." + format.extension);
            ForgetMessages();
            Export(Path("design" + std::to_string(colors)), format.filter);
            if (format.maxColors > 0 && colors > format.maxColors) {
                // Refused before anything is written, with the count and the limit named.
                EXPECT_FALSE(std::filesystem::exists(path));
                ASSERT_EQ(Host().m_Messages.size(), 1u);
                EXPECT_EQ(Host().m_Messages[0].id, 9133u);
                EXPECT_NE(std::string(Host().m_Messages[0].text.GetString()).find(std::to_string(format.maxColors)),
                          std::string::npos);
                continue;
            }
            ASSERT_TRUE(std::filesystem::exists(path)) << ::testing::PrintToString(Messages());
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(Reports(), 0u);

            // Imported in the editor.
            EmptyDesign();
            Import(path);
            ASSERT_EQ(ObjectCount(), 1);
            const CSew imported = Sewn();
            const long stitches = design.GetStitchCount() + (format.tieIns ? TieIns(design) : 0);
            EXPECT_EQ(imported.GetColorCount(), colors);
            EXPECT_EQ(imported.GetStitchCount(), stitches);

            // Read as the browser reads it: the same.
            CMorvSew read;
            DesignReadOptions options;
            options.colData = &colData;
            ASSERT_TRUE(ReadDesignFile(CString(path.c_str()), read, options));
            EXPECT_EQ(read.m_Sew.GetColorCount(), colors);
            EXPECT_EQ(read.m_Sew.GetStitchCount(), imported.GetStitchCount());
            EXPECT_EQ(BlockColors(read.m_Sew), BlockColors(imported));

            double worst = 0;
            const std::vector<UINT> back = BlockColors(imported);
            for (std::size_t b = 0; b < threads.size() && b < back.size(); ++b) {
                const COLORREF wanted = colData.GetRGBValue(threads[b]), got = colData.GetRGBValue(back[b]);
                const double distance = std::sqrt(ColorDistance::Squared(wanted, got));
                worst = std::max(worst, distance);
                if (format.colors == Format::Colors::Rgb)
                    EXPECT_EQ(got, wanted) << "block " << b;
            }
            // The palette formats give back the thread nearest to the entry nearest to the
            // design's thread that the block before left free: within what the palette allows.
            if (format.colors == Format::Colors::Palette)
                EXPECT_LE(worst, format.paletteDistance);
            BuildDesign(colors);
        }
    }
}
