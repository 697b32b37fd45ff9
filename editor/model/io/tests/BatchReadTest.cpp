// The DST, EXP and PCS readers take plain stitch records in batches from what they have read
// ahead. A file that hands out one byte a time leaves them nothing to batch, so every record goes
// the one-record way: both ways must give the same design, segment for segment, also where a
// record lies across the read-ahead's end and where a run fills up.
#include "IoSupport.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"

#include "charts/ColData.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

// A memory file that reads at most one byte a call.
class CDribbleFile : public CMemFile {
public:
    UINT Read(void* buffer, UINT count) override { return CMemFile::Read(buffer, count > 0 ? 1 : 0); }
};

std::string SegmentsOf(const CMorvSew& design) {
    std::ostringstream out;
    const CMask& m = design.m_Mask;
    out << m.Left() << ' ' << m.Top() << ' ' << m.Right() << ' ' << m.Bottom() << '\n';
    for (int i = 0; i < design.m_Sew.GetSize(); ++i) {
        const CSewSeg seg = design.m_Sew.GetAt(i);
        out << int(seg.GetType()) << ' ' << seg.GetColor() << ' ' << seg.GetCut() << ':';
        const CPoints& points = seg.GetRep()->m_Points;
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            out << ' ' << p.x << ',' << p.y;
        }
        out << '\n';
    }
    return out.str();
}

std::string ReadThrough(CMemFile& file, const Bytes& bytes, const std::function<std::unique_ptr<CStitchFilter>()>& make,
                        BOOL* ok) {
    file.Write(bytes.data(), UINT(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CMorvSew design;
    const std::unique_ptr<CStitchFilter> filter = make();
    *ok = filter->Import(ar, &design);
    return SegmentsOf(design);
}

const CColData kCharts;

struct Case {
    const char* name;
    std::function<std::unique_ptr<CStitchFilter>()> make;
    int stitches, colors, maxStep, maxFeed, limit;
};

TEST(BatchRead, BatchesGiveTheDesignOfTheOneRecordWay) {
    const Case cases[] = {
        {"DST", [] { return std::make_unique<CDstFilter>(); }, 60000, 6, 60, 2000, 3000},
        {"EXP", [] { return std::make_unique<CExpFilter>(); }, 60000, 6, 60, 2000, 3000},
        {"PCS", [] { return std::make_unique<CPcsFilter>(&kCharts); }, 30000, 5, 60, 200, 550},
    };
    for (const Case& c : cases) {
        for (const unsigned seed : {3u, 11u}) {
            const CMorvSew design = DesignOf(RandomWalk(c.stitches, c.colors, c.maxStep, c.maxFeed, seed, c.limit));
            const std::unique_ptr<CStitchFilter> writer = c.make();
            BOOL ok = FALSE;
            const Bytes file = ExportBytes(*writer, design, &ok);
            ASSERT_TRUE(ok) << c.name;
            // Whole, and cut short in the middle of a record past the first read-ahead.
            for (const size_t length : {file.size(), size_t(70001), size_t(65537)}) {
                if (length > file.size())
                    continue;
                const Bytes part(file.begin(), file.begin() + std::ptrdiff_t(length));
                CMemFile whole;
                CDribbleFile dribble;
                BOOL batched = FALSE, single = FALSE;
                const std::string a = ReadThrough(whole, part, c.make, &batched);
                const std::string b = ReadThrough(dribble, part, c.make, &single);
                EXPECT_EQ(batched, single) << c.name << ' ' << length;
                EXPECT_TRUE(a == b) << c.name << " seed " << seed << " length " << length;
                if (length == file.size())
                    EXPECT_TRUE(batched) << c.name;
            }
        }
    }
}

} // namespace
