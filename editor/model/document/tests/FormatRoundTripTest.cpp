// One design of three runs in two colours, with a jump between each two runs, exported through
// the export command in every format the editor writes, imported back and read as the design
// browser reads it: the same stitches, colour blocks and jumps, the same needle extent in the
// editor and the browser, and the design's last stitch in its place at the extent's corner.
#include "DocImportSupport.h"

#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace formatroundtrip {

struct Written {
    const char* extension;
    int filter;
    bool tieIns; // a stitch in place after each jump, which the format's writer puts in
};
constexpr Written kWritten[] = {
    {"DST", 1, false}, {"EXP", 2, false}, {"PCS", 3, false}, {"HUS", 4, true},  {"VIP", 5, false},
    {"SHV", 6, false}, {"JEF", 7, false}, {"SEW", 8, false}, {"CSD", 9, false}, {"XXX", 10, false},
};

// Rows of needle points 2.5 mm apart from one point to the next, the first left out.
void Row(CPoints& points, CPoint from, const CPoint& to) {
    const int dx = to.x > from.x ? 25 : to.x < from.x ? -25 : 0, dy = to.y > from.y ? 25 : to.y < from.y ? -25 : 0;
    while (from != to) {
        from.Offset(dx, dy);
        points.Add(from);
    }
}

// The runs' first points lie inside the extent, which the other points reach, and the last point
// is its bottom right corner.
CSew Design(UINT first, UINT second) {
    CPoints a, b, c;
    a.Add(CPoint(200, 100));
    Row(a, CPoint(200, 100), CPoint(0, 100));
    Row(a, CPoint(0, 100), CPoint(0, 0));
    b.Add(CPoint(300, 300));
    Row(b, CPoint(300, 300), CPoint(700, 300));
    c.Add(CPoint(400, 500));
    Row(c, CPoint(400, 500), CPoint(400, 600));
    Row(c, CPoint(400, 600), CPoint(700, 600));
    CSew sew;
    const auto add = [&](SewSegType type, UINT color, const CPoints& points) {
        sew.InsertAt(sew.GetSize(), CSewSeg(type, color, points, 1));
    };
    CPoints ab, bc;
    ab.Add(CPoint(0, 0));
    ab.Add(CPoint(300, 300));
    bc.Add(CPoint(700, 300));
    bc.Add(CPoint(400, 500));
    add(SewSegStitch, first, a);
    add(SewSegFeed, first, ab);
    add(SewSegStitch, first, b);
    add(SewSegFeed, second, bc);
    add(SewSegStitch, second, c);
    return sew;
}

// The rows of feeds between stitches: the jumps (feeds before the first stitch and after the last
// are the moves to and from the start).
int Jumps(const CSew& sew) {
    int jumps = 0;
    bool stitched = false, feeding = false;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const bool feed = sew.GetAt(i).GetType() == SewSegFeed;
        if (!feed && stitched && feeding)
            ++jumps;
        stitched = stitched || !feed;
        feeding = feed;
    }
    return jumps;
}

CPoint LastNeedlePoint(const CSew& sew) {
    CPoint last(-1, -1);
    for (int i = sew.GetSize(); i-- > 0;) {
        const CSewSeg seg = sew.GetAt(i);
        const CPoints points = seg.GetPoints();
        if (seg.GetType() != SewSegFeed && points.GetSize() > 0) {
            points.GetAt(points.GetSize() - 1, &last);
            break;
        }
    }
    return last;
}

CRect NeedleBox(const CSew& sew) {
    CRect box;
    sew.GetMinRect(&box, 0);
    return box;
}

class FormatRoundTrip : public docimport::ImportFixture {
protected:
    void BuildDesign() {
        EmptyDesign();
        const CMorvSew design = docimport::BoxedDesign(formatroundtrip::Design(Thread(3), Thread(9)));
        Add(new CEmbOne(Services(), design.m_Sew, design.m_Mask, 1));
    }
    const CMachineFormatConverters converters;
};

TEST_F(FormatRoundTrip, EveryFormatGivesBackTheStitchesJumpsExtentAndLastStitch) {
    BuildDesign();
    const CSew design = Sewn();
    const CRect box = NeedleBox(design);
    ASSERT_EQ(box, CRect(0, 0, 700, 600));
    ASSERT_EQ(LastNeedlePoint(design), box.BottomRight());
    ASSERT_EQ(Jumps(design), 2);
    for (const Written& format : kWritten) {
        SCOPED_TRACE(format.extension);
        const std::string path = Path(std::string("runs.") + format.extension);
        ForgetMessages();
        Export(Path("runs"), format.filter);
        ASSERT_TRUE(std::filesystem::exists(path)) << ::testing::PrintToString(Messages());
        EXPECT_TRUE(Messages().empty());

        EmptyDesign();
        Import(path);
        ASSERT_EQ(ObjectCount(), 1);
        const CSew imported = Sewn();
        // A tie-in after the move to the start and after each jump.
        EXPECT_EQ(imported.GetStitchCount(), design.GetStitchCount() + (format.tieIns ? 3 : 0));
        EXPECT_EQ(imported.GetColorCount(), design.GetColorCount());
        EXPECT_EQ(Jumps(imported), 2);
        const CRect shown = NeedleBox(imported);
        EXPECT_EQ(shown.Size(), box.Size());
        EXPECT_EQ(LastNeedlePoint(imported), shown.BottomRight());

        CMorvSew read;
        DesignReadOptions options;
        options.colData = &colData;
        ASSERT_TRUE(ReadDesignFile(CString(path.c_str()), read, options));
        EXPECT_EQ(read.m_Sew.GetStitchCount(), imported.GetStitchCount());
        EXPECT_EQ(read.m_Sew.GetColorCount(), imported.GetColorCount());
        EXPECT_EQ(Jumps(read.m_Sew), 2);
        const CRect listed = NeedleBox(read.m_Sew);
        EXPECT_EQ(listed.Size(), shown.Size());
        EXPECT_EQ(LastNeedlePoint(read.m_Sew), listed.BottomRight());
        BuildDesign();
    }
}

} // namespace formatroundtrip
