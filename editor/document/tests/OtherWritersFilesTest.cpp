// Files as other programs write them, small ones made from the formats' descriptions, imported as
// the editor imports them and read as the design browser reads them: every stitch record of the
// file is a needle point of the design, in the file's order, and every colour change a change of
// thread.
#include "DocImportSupport.h"

#include "editor/io/converters/formats/MachineFormats.h"
#include "editor/io/stitchfiles/DesignFileReader.h"
#include "editor/io/stitchfiles/ExpFilter.h"

#include "charts/StitchCodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

namespace mf = machineformat;
using docimport::Bytes;

// One record of a file as its description gives it: a displacement with y up.
struct Rec {
    mf::Kind kind;
    int dx, dy;
};
Rec St(int dx, int dy) { return {mf::Kind::Stitch, dx, dy}; }
Rec Jp(int dx, int dy) { return {mf::Kind::Jump, dx, dy}; }
Rec Cc() { return {mf::Kind::ColorChange, 0, 0}; }

// Where the needle goes down: the end of each stitch record, y turned down as the design has it.
std::vector<CPoint> FileNeedlePoints(const std::vector<Rec>& records) {
    std::vector<CPoint> points;
    CPoint at(0, 0);
    for (const Rec& r : records) {
        at.Offset(r.dx, -r.dy);
        if (r.kind == mf::Kind::Stitch)
            points.push_back(at);
    }
    return points;
}

int Blocks(const std::vector<Rec>& records) {
    int blocks = 1;
    for (const Rec& r : records)
        blocks += r.kind == mf::Kind::ColorChange;
    return blocks;
}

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

mf::Design DesignOf(const std::vector<Rec>& records, std::vector<COLORREF> colors) {
    mf::Design design;
    for (const Rec& r : records)
        design.records.push_back({r.kind, r.dx, r.dy});
    design.colors = std::move(colors);
    return design;
}

void Le(Bytes& b, long long v, int n) {
    for (int i = 0; i < n; ++i)
        b.push_back(BYTE(v >> (8 * i)));
}
void Put(Bytes& b, std::size_t at, long long v, int n) {
    for (int i = 0; i < n; ++i)
        b[at + std::size_t(i)] = BYTE(v >> (8 * i));
}

// XXX of the needle variant: the 256-byte header, plain stitches, 7F 01 jumps, changes to needles
// as 7F 08 + k, the variant's end 7F 18 and a trailer that holds no colours.
Bytes XxxNeedleFile(const std::vector<Rec>& records, const std::vector<int>& needles) {
    Bytes file(0x100, 0);
    std::size_t change = 0;
    for (const Rec& r : records) {
        if (r.kind == mf::Kind::Stitch) {
            file.push_back(BYTE(r.dx));
            file.push_back(BYTE(r.dy));
        } else if (r.kind == mf::Kind::Jump) {
            file.insert(file.end(), {0x7F, 0x01, BYTE(r.dx), BYTE(r.dy)});
        } else {
            file.insert(file.end(), {0x7F, BYTE(0x08 + needles[change++]), 0x00, 0x00});
        }
    }
    Put(file, 0x17, long((file.size() - 0x100) / 2), 4);
    file.insert(file.end(), {0x7F, 0x18, 0x00, 0x00});
    file.insert(file.end(), 2 + 22 * 4 + 2, 0);
    return file;
}

// EXP as one writer writes it: stitches as 80 02 records, jumps as 80 04, colour changes 80 01.
Bytes ExpTwoStitchFile(const std::vector<Rec>& records) {
    Bytes file;
    for (const Rec& r : records) {
        const BYTE code = r.kind == mf::Kind::Stitch ? 0x02 : r.kind == mf::Kind::Jump ? 0x04 : 0x01;
        file.insert(file.end(), {0x80, code, BYTE(r.dx), BYTE(r.dy)});
    }
    return file;
}

// PCS whose header counts fewer stitch and jump records than it holds: absolute positions in
// fixed point (256 per sixth of a millimetre) after a colour change to the table's first entry,
// each colour change naming the next entry.
Bytes PcsShortCountFile(const std::vector<Rec>& records, int counted) {
    Bytes file = {'2', 3};
    Le(file, 3, 2);
    file.insert(file.end(), {200, 16, 46, 0, 0, 133, 145, 0, 112, 128, 144, 0});
    Le(file, counted, 2);
    const auto record = [&](long long fx, long long fy, int flag) {
        Le(file, fx, 4);
        Le(file, fy, 4);
        file.push_back(BYTE(flag));
    };
    int x = 0, y = 0, color = 0;
    record(color, 0, 3);
    for (const Rec& r : records) {
        if (r.kind == mf::Kind::ColorChange) {
            record(++color, 0, 3);
            continue;
        }
        x += r.dx, y += r.dy;
        record((long long)x * 1536 / 10, (long long)y * 1536 / 10, r.kind == mf::Kind::Jump ? 4 : 0);
    }
    return file;
}

// A stitch block file as other programs write it: no mode code, no colour change before the first
// block, FE B0 between the blocks.
Bytes OtherPecFile(const std::vector<Rec>& records, std::vector<BYTE> colors, const std::string& path) {
    CStitchCodeBuffer codes;
    codes.AppendByte(0xF0);
    codes.AppendWordLE(200);
    codes.AppendWordLE(200);
    int changes = 0;
    for (const Rec& r : records) {
        if (r.kind == mf::Kind::ColorChange) {
            WriteStitchCode(codes, {StitchCodeKind::ColorMark, 0, 0, FALSE});
            WriteStitchCode(codes, {StitchCodeKind::ColorChange, ++changes % 2 + 1, 0, FALSE});
        } else {
            // The codes' y points down.
            WriteStitchCode(codes, {r.kind == mf::Kind::Stitch ? StitchCodeKind::Stitch : StitchCodeKind::Move,
                                    r.dx, -r.dy, FALSE});
        }
    }
    WriteStitchCode(codes, {StitchCodeKind::End, 0, 0, FALSE});
    CMExeEmb block;
    block.SetSewData(0, codes.Bytes());
    block.SetSewFlag(0, 1);
    block.SetColorData(0, std::move(colors));
    block.m_ExtraBlocks = 0;
    block.m_Header36 = 32;
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        CArchive ar(&file, CArchive::store);
        ar.Write("#PEC0001", 8);
        block.SerializePEC(ar);
        ar.Close();
        file.Close();
    }
    return nativefile::ReadAll(path);
}

class OtherWritersFiles : public docimport::ImportFixture {
protected:
    // The imported object's stitches as the design sews them.
    CSew ImportedStitches() {
        CSew sew;
        int all = 1;
        doc->ObjectsToStitches(doc->m_SewOrderList, &sew, &all, TRUE);
        return sew;
    }

    // The six converters, linked in as the programs link them.
    const CMachineFormatConverters converters;
};

// A walk of stitches with a zero stitch after each colour change, jumps of more than 1 mm (a
// shorter gap the design sews as a stitch of its own) and three colours.
const std::vector<Rec> kWalk = {St(10, 5), St(10, 0), St(0, -10), Cc(),     St(0, 0),   St(6, 6),
                                St(8, -3), Jp(40, 0), St(5, 5),   St(5, 0), Cc(),       St(0, 0),
                                St(-7, 9), Jp(0, 45), St(4, -4),  St(0, 0), St(-12, 3)};
const std::vector<COLORREF> kWalkColors = {RGB(200, 16, 46), RGB(0, 133, 145), RGB(112, 128, 144)};

} // namespace

// Each file is read whole in the editor and through the reader the browser uses: every stitch
// record a needle point in its order, every colour block a block of its own.
TEST_F(OtherWritersFiles, EveryStitchAndColourChangeOfTheFileReachesTheDesign) {
    struct Case {
        std::string name;
        std::vector<Rec> records;
        Bytes file;
    };
    std::vector<Case> cases;
    mf::WriteOptions options;
    options.name = "walk";
    // JEF and VIP starting with a stitch (the JEF with its zero jumps as trim marks after colour
    // changes), CSD and SHV with a zero stitch after each colour change.
    for (const auto& [name, write] :
         std::vector<std::pair<std::string, std::optional<mf::Bytes> (*)(const mf::Design&, const mf::WriteOptions&)>>{
             {"walk.jef", mf::jef::Write}, {"walk.vip", mf::vip::Write}, {"walk.csd", mf::csd::Write},
             {"walk.shv", mf::shv::Write}}) {
        const auto bytes = write(DesignOf(kWalk, kWalkColors), options);
        ASSERT_TRUE(bytes) << name;
        cases.push_back({name, kWalk, *bytes});
    }
    cases.push_back({"needles.xxx", kWalk, XxxNeedleFile(kWalk, {2, 1})});
    cases.push_back({"stitches.exp", kWalk, ExpTwoStitchFile(kWalk)});
    // Records past the count of 3; the first record a jump to the start, as its records are
    // positions and the first of them is where the needle starts.
    std::vector<Rec> pcsWalk = {Jp(0, 0)};
    pcsWalk.insert(pcsWalk.end(), kWalk.begin(), kWalk.end());
    cases.push_back({"short.pcs", pcsWalk, PcsShortCountFile(pcsWalk, 3)});
    cases.push_back({"other.pec", kWalk, OtherPecFile(kWalk, {5, 9, 20}, Path("block.bin"))});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        nativefile::WriteAll(path, c.file);
        const std::vector<CPoint> expected = FileNeedlePoints(c.records);

        EmptyDesign();
        ForgetMessages();
        Import(path);
        ASSERT_EQ(ObjectCount(), 1) << ::testing::PrintToString(Messages());
        const CSew imported = ImportedStitches();
        EXPECT_EQ(DesignNeedlePoints(imported, expected.front()), expected);
        EXPECT_EQ(imported.GetColorCount(), Blocks(c.records));

        CMorvSew read;
        DesignReadOptions readOptions;
        readOptions.colData = &colData;
        ASSERT_TRUE(ReadDesignFile(CString(path.c_str()), read, readOptions));
        EXPECT_EQ(DesignNeedlePoints(read.m_Sew, expected.front()), expected);
        EXPECT_EQ(read.m_Sew.GetColorCount(), Blocks(c.records));
        EXPECT_EQ(read.m_Sew.GetStitchCount(), imported.GetStitchCount());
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
