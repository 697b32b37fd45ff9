// Files as other programs write them, small ones made from the formats' descriptions, imported as
// the editor imports them and read as the design browser reads them: every stitch record of the
// file is a needle point of the design, in the file's order, and every colour change a change of
// thread.
#include "DocImportSupport.h"

#include "editor/model/io/tests/OtherWritersFiles.h"

#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"

#include "charts/StitchCodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

namespace mf = machineformat;
using namespace otherwriters;

// The needle points of a design's stitches: each stitch segment's points after its first, zero
// moves included, moved so that the first is where the file's first is.
std::vector<CPoint> DesignNeedlePoints(const CSew& sew, CPoint first) {
    std::vector<CPoint> points;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints list = seg.GetPoints();
        for (int p = 1; p < list.GetSize(); ++p) {
            CPoint point;
            list.GetAt(p, &point);
            points.push_back(point);
        }
    }
    if (!points.empty()) {
        const CSize by = first - points.front();
        for (CPoint& p : points)
            p += by;
    }
    return points;
}

class OtherWritersFiles : public docimport::ImportFixture {
protected:
    // The six converters, linked in as the programs link them.
    const CMachineFormatConverters converters;
};

} // namespace

// Each file is read whole in the editor and through the reader the browser uses: every stitch
// record a needle point in its order, every colour block a block of its own.
TEST_F(OtherWritersFiles, EveryStitchAndColourChangeOfTheFileReachesTheDesign) {
    const std::vector<File> files = Files();
    ASSERT_EQ(files.size(), 8u);
    for (const File& c : files) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        nativefile::WriteAll(path, c.bytes);
        const std::vector<CPoint> expected = FileNeedlePoints(c.records);

        EmptyDesign();
        ForgetMessages();
        Import(path);
        ASSERT_EQ(ObjectCount(), 1) << ::testing::PrintToString(Messages());
        const CSew imported = Sewn();
        EXPECT_EQ(DesignNeedlePoints(imported, expected.front()), expected);
        EXPECT_EQ(imported.GetColorCount(), Blocks(c.records));
        // The size shown: the needle points' own, or with the point where a run begins after a
        // jump in the formats whose first stitch after a jump is a stitch from there.
        std::vector<CPoint> reached = expected;
        for (const CPoint& p : FileJumpEnds(c.records))
            reached.push_back(p);
        const CSize least = NeedleBox(expected).Size(), most = NeedleBox(reached).Size();
        CRect box;
        imported.GetMinRect(&box, 1);
        EXPECT_TRUE(box.Width() >= least.cx && box.Width() <= most.cx && box.Height() >= least.cy &&
                    box.Height() <= most.cy)
            << box.Width() << " x " << box.Height();
        const CSize shown = box.Size();

        CMorvSew read;
        DesignReadOptions readOptions;
        readOptions.colData = &colData;
        ASSERT_TRUE(ReadDesignFile(CString(path.c_str()), read, readOptions));
        EXPECT_EQ(DesignNeedlePoints(read.m_Sew, expected.front()), expected);
        EXPECT_EQ(read.m_Sew.GetColorCount(), Blocks(c.records));
        EXPECT_EQ(read.m_Sew.GetStitchCount(), imported.GetStitchCount());
        read.m_Sew.GetMinRect(&box, 0);
        EXPECT_EQ(box.Size(), shown);
    }
}

// The needle variant of XXX names needles instead of colours: each needle its own colour, a
// needle that comes back its colour again, and two adjacent blocks never one thread.
TEST_F(OtherWritersFiles, XxxNeedlesGiveTheBlocksTheirColours) {
    const std::vector<Rec> records = {St(10, 0), St(10, 0), Cc(), St(10, 0), St(10, 0), Cc(), St(10, 0), St(0, 10),
                                      Cc(),      St(0, 10), St(0, 10)};
    const std::string path = Path("needles.xxx");
    nativefile::WriteAll(path, XxxNeedleFile(records, {2, 9, 1}));
    CMorvSew read;
    DesignReadOptions options;
    options.colData = &colData;
    ASSERT_TRUE(ReadDesignFile(CString(path.c_str()), read, options));
    ASSERT_EQ(read.m_Sew.GetColorCount(), 4);
    std::vector<UINT> ids;
    for (int b = 0; b < 4; ++b) {
        int first = 0;
        ids.push_back(read.m_Sew.GetColor(b, &first));
    }
    EXPECT_EQ(ids[0], ids[3]) << "needle 1 at the start and at the end";
    EXPECT_EQ(std::set<UINT>(ids.begin(), ids.end()).size(), 3u);
}

// Our own EXP writer's 80 02 records are jumps, and stay jumps: its files hold plain stitches and
// no other jump code.
TEST_F(OtherWritersFiles, OurOwnExpJumpsStayJumps) {
    const CMorvSew design = docimport::BoxedDesign([&] {
        CSew sew = docimport::RowStitches(Thread(1), 0, 100, 0);
        const CSew second = docimport::RowStitches(Thread(1), 400, 500, 0);
        sew.Add(second.GetAt(0));
        return sew;
    }());
    CExpFilter exp;
    CByteArray bytes;
    ASSERT_TRUE(exp.ExportExpToBytes(design, bytes));
    const std::string path = Path("own.exp");
    nativefile::WriteAll(path, Bytes(bytes.GetData(), bytes.GetData() + bytes.GetSize()));
    CMorvSew read;
    ASSERT_TRUE(ReadDesignFile(CString(path.c_str()), read));
    // Read as stitches, the jump's pieces between the rows would add three stitches.
    EXPECT_EQ(read.m_Sew.GetStitchCount(), design.m_Sew.GetStitchCount());
}
