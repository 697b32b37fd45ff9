// The batch conversion: the command's rule for the selection, the questions asked before any file
// is made (replace, read-only, the converter's absence, XXX's stitch limit), the files' bytes by
// format (the DST writer's jump-trim setting, a copy for the design's own format), the run on the
// cores with Cancel, and the PES writer's native file that the browser reads again.
#include "browser/convert/ConvertDesigns.h"
#include "browser/convert/PESConverter.h"
#include "browser/formats/DesignReading.h"
#include "browser/formats/tests/FormatsSupport.h"

#include "editor/model/io/converters/DesignConverter.h"
#include "editor/model/io/converters/GNFileConverter.h"
#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/DstFilter.h"

#include "charts/ColData.h"
#include "charts/StitchCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

namespace fs = std::filesystem;
using namespace FormatsTest;

namespace {

CMorvSew Stitches(int count, int side = 300) {
    CMorvSew design;
    CPoints points;
    for (int i = 0; i <= count; ++i)
        points.Add(CPoint((i * 7) % side, (i * 13) % side));
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, 20, points, 1));
    CMask mask;
    mask.SetMask(0, 0, side, side, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    return design;
}

class Conversion : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vault-convert-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_folder = CString((m_root.string() + "/").c_str());
    }
    void TearDown() override {
        for (DesignListItem* item : m_items)
            FreeDesignListItem(item);
        fs::remove_all(m_root);
    }
    DesignListItem* Item(const char* name, const char* ext, int stitches = 40) {
        auto* item = new DesignListItem;
        item->m_strFolder = m_folder;
        item->m_strFileName = name;
        item->m_strExt = ext;
        item->m_bRead = 1;
        item->m_pSew = std::make_shared<CMorvSew>(Stitches(stitches));
        item->m_nStitchCount = int(item->m_pSew->m_Sew.GetStitchCount());
        m_items.push_back(item);
        std::ofstream(m_root / name, std::ios::binary) << "source of " << name;
        return item;
    }
    // The questions answered by the script: the messages asked and shown, in order.
    Convert::Questions Script(BOOL answer) {
        Convert::Questions q;
        q.askYesNo = [this, answer](UINT id, const CString&) {
            m_asked.push_back(id);
            return answer;
        };
        q.show = [this](UINT id, const CString&) { m_shown.push_back(id); };
        q.exists = [](const CString& path) { return fs::exists(path.GetString()); };
        q.readOnly = [](const CString&) { return false; };
        return q;
    }

    fs::path m_root;
    CString m_folder;
    std::vector<DesignListItem*> m_items;
    std::vector<UINT> m_asked, m_shown;
};

// A converter that writes a fixed text, standing in for the converter control.
class CFakeConverter : public IDesignConverter {
public:
    short GetColorCount() override { return m_count; }
    void SetColorCount(short count) override { m_count = count; }
    CString GetColorText(short) override { return CString(); }
    void SetColorText(short, const CString&) override {}
    void SetHoopWidth(short) override {}
    void SetHoopHeight(short) override {}
    void SetExportMode(short) override {}
    void SetExportFlag(BOOL) override {}
    void SetImportFlag(BOOL) override {}
    BOOL ExportExp(const CString& path, const CByteArray&) override {
        std::ofstream(path.GetString()) << "converted";
        return TRUE;
    }
    BOOL ImportExp(const CString&, CByteArray&) override { return FALSE; }

private:
    short m_count = 0;
};

} // namespace

TEST_F(Conversion, TheSelectionIsRefusedForUnreadTypesAndNamesThatMeet) {
    DesignListItem* rosePes = Item("rose.pes", "PES");
    DesignListItem* roseDst = Item("rose.dst", "DST");
    DesignListItem* tulip = Item("tulip.dst", "DST");
    DesignListItem* phc = Item("old.phc", "PHC");
    DesignListItem* pen = Item("card.pen", "PEN");
    DesignListItem* unread = Item("bad.dst", "DST");
    unread->m_nStitchCount = -1;
    EXPECT_TRUE(Convert::CanConvert({rosePes, tulip}));
    EXPECT_FALSE(Convert::CanConvert({rosePes, roseDst}));
    EXPECT_FALSE(Convert::CanConvert({tulip, phc}));
    EXPECT_FALSE(Convert::CanConvert({tulip, pen}));
    EXPECT_FALSE(Convert::CanConvert({tulip, unread}));
    EXPECT_FALSE(Convert::CanConvert({}));
}

TEST_F(Conversion, TheQuestionsComeFirstAndDecideWhatIsWritten) {
    DesignListItem* rose = Item("rose.pes", "PES");
    Convert::Planned planned;
    // Its own format into its own folder: nothing, and nothing asked.
    ASSERT_TRUE(Convert::PlanDesign(*rose, m_folder, "PES", FALSE, Script(TRUE), planned));
    EXPECT_EQ(planned.action, Convert::Action::Nothing);
    // Another format: rose.DST, in the format's case.
    ASSERT_TRUE(Convert::PlanDesign(*rose, m_folder, "DST", FALSE, Script(TRUE), planned));
    EXPECT_EQ(planned.action, Convert::Action::Write);
    EXPECT_EQ(planned.target, m_folder + "rose.DST");
    // An existing target is asked about; No skips it and the run goes on.
    std::ofstream(m_root / "rose.DST") << "old";
    EXPECT_TRUE(Convert::PlanDesign(*rose, m_folder, "DST", FALSE, Script(FALSE), planned));
    EXPECT_EQ(planned.action, Convert::Action::Nothing);
    EXPECT_EQ(m_asked, std::vector<UINT>{647});
    // A converter format without a converter ends the run with 729.
    EXPECT_FALSE(Convert::PlanDesign(*rose, m_folder, "JEF", FALSE, Script(TRUE), planned));
    EXPECT_EQ(m_shown, std::vector<UINT>{729});
}

TEST_F(Conversion, XxxAt32000StitchesWarnsAndStillWrites) {
    const CDesignConverterRegistration fake("XXX", [] { return std::unique_ptr<IDesignConverter>(new CFakeConverter); });
    ASSERT_TRUE(fake.IsRegistered());
    for (const auto& [stitches, warned] : {std::pair{32000, true}, std::pair{31999, false}}) {
        m_shown.clear();
        DesignListItem* big = Item(stitches == 32000 ? "big.dst" : "less.dst", "DST", stitches);
        Convert::Planned planned;
        ASSERT_TRUE(Convert::PlanDesign(*big, m_folder, "XXX", TRUE, Script(TRUE), planned));
        EXPECT_EQ(planned.action, Convert::Action::Write);
        EXPECT_EQ(!m_shown.empty() && m_shown[0] == 728, warned) << stitches;
        const Convert::Encoded out = Convert::Encode(planned, {});
        EXPECT_EQ(out.failure, 0u);
        EXPECT_EQ(std::string(out.bytes.begin(), out.bytes.end()), "converted");
    }
}

TEST_F(Conversion, TheFilesBytesFollowTheFormatAndTheJumpTrimSetting) {
    DesignListItem* rose = Item("rose.pes", "PES");
    Convert::Planned planned;
    ASSERT_TRUE(Convert::PlanDesign(*rose, m_folder, "DST", FALSE, Script(TRUE), planned));
    for (int jumps : {3, 5}) {
        Convert::EncodeSettings settings;
        settings.dstJumpTrim = jumps;
        const Convert::Encoded out = Convert::Encode(planned, settings);
        ASSERT_EQ(out.failure, 0u);
        CDstFilter dst;
        dst.m_nExportJumpTrim = jumps;
        CMemFile memory;
        {
            CArchive ar(&memory, CArchive::store);
            ASSERT_TRUE(dst.Export(ar, rose->m_pSew.get()));
            ar.Close();
        }
        EXPECT_EQ(out.bytes.size(), std::size_t(memory.GetLength())) << jumps;
    }
    // Its own format into another folder: the file's bytes as they are.
    fs::create_directories(m_root / "out");
    ASSERT_TRUE(Convert::PlanDesign(*rose, m_folder + "out/", "PES", FALSE, Script(TRUE), planned));
    EXPECT_EQ(planned.action, Convert::Action::Copy);
    const Convert::Encoded copy = Convert::Encode(planned, {});
    EXPECT_EQ(std::string(copy.bytes.begin(), copy.bytes.end()), "source of rose.pes");
}

// The formats that keep a design's name keep the target file's, as the editor's export does:
// DST's label, the label of a PES file's machine section and SHV's design name.
TEST_F(Conversion, TheFilesKeepTheTargetsNameWhereTheFormatHoldsOne) {
    CColData colData;
    int error = 0;
    colData.InitColorDB(CString((fs::read_symlink("/proc/self/exe").parent_path() / "color").c_str()), error);
    const CMachineFormatConverters converters;
    DesignListItem* rose = Item("tea rose.exp", "EXP");
    CPoints row;
    for (int x = 0; x <= 400; x += 25)
        row.Add(CPoint(x, 100));
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, colData.GetID(0, 3), row, 1));
    CMask mask;
    mask.SetMask(0, 100, 400, 100, 0, 0, 0, 0);
    auto design = std::make_shared<CMorvSew>();
    design->SetSewAndMask(sew, mask);
    rose->m_pSew = design;
    struct Case {
        const char* format;
        std::string name; // as the file holds it
        std::size_t at;   // where; npos: anywhere
    };
    const Case cases[] = {
        {"DST", "LA:tea rose        \r", 0},
        {"PES", "LA:tea rose        \r", std::string::npos},
        {"SHV", "\x08tea rose", std::string::npos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Convert::Planned planned;
        ASSERT_TRUE(Convert::PlanDesign(*rose, m_folder, c.format, TRUE, Script(TRUE), planned));
        Convert::EncodeSettings settings;
        settings.colData = &colData;
        const Convert::Encoded out = Convert::Encode(planned, settings);
        ASSERT_EQ(out.failure, 0u) << Convert::ReasonText(out).GetString();
        const std::string bytes(out.bytes.begin(), out.bytes.end());
        if (c.at == std::string::npos)
            EXPECT_NE(bytes.find(c.name), std::string::npos);
        else
            EXPECT_EQ(bytes.substr(c.at, c.name.size()), c.name);
    }
}

// A design a further format cannot hold is passed over with the cause the editor's export names:
// more colours than the format holds, or larger than its largest hoop, with the numbers.
TEST_F(Conversion, ADesignTheFormatCannotHoldIsRefusedWithItsCause) {
    CColData colData;
    int error = 0;
    colData.InitColorDB(CString((fs::read_symlink("/proc/self/exe").parent_path() / "color").c_str()), error);
    const CMachineFormatConverters converters;
    // Rows of stitches 2.5 mm apart, to and fro, one colour block each.
    const auto rows = [&](int colours, int length) {
        CSew sew;
        for (int b = 0; b < colours; ++b) {
            CPoints row;
            for (int x = 0; x <= length; x += 25)
                row.Add(CPoint(b % 2 ? length - x : x, 30 * b));
            sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, colData.GetID(0, b), row, 1));
        }
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto design = std::make_shared<CMorvSew>();
        design->SetSewAndMask(sew, mask);
        return design;
    };
    int jefWidth = 0, jefHeight = 0;
    ASSERT_TRUE(CGNFileConverter::GetLargestHoop("JEF", jefWidth, jefHeight));
    struct Case {
        const char* name;
        const char* format;
        int colours, length;
        UINT reason;
        int value, limit;
    };
    const Case cases[] = {
        {"many.exp", "SEW", 13, 400, 3169, 13, 12},
        {"few.exp", "SEW", 12, 400, 0, 0, 0},
        {"wide.exp", "JEF", 1, 10 * jefWidth + 100, 3170, jefWidth, jefHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignListItem* item = Item(c.name, "EXP");
        item->m_pSew = rows(c.colours, c.length);
        Convert::Planned planned;
        ASSERT_TRUE(Convert::PlanDesign(*item, m_folder, c.format, TRUE, Script(TRUE), planned));
        Convert::EncodeSettings settings;
        settings.colData = &colData;
        const Convert::Encoded out = Convert::Encode(planned, settings);
        EXPECT_EQ(out.failure, c.reason != 0 ? 727u : 0u);
        EXPECT_EQ(out.reason, c.reason);
        EXPECT_EQ(out.reasonValue, c.value);
        EXPECT_EQ(out.reasonLimit, c.limit);
        EXPECT_EQ(out.bytes.empty(), c.reason != 0);
    }
}

TEST_F(Conversion, TheRunOnTheCoresStopsAtCancel) {
    std::vector<Convert::Planned> plan;
    for (int i = 0; i < 40; ++i) {
        Convert::Planned planned;
        const std::string name = "d" + std::to_string(i) + ".pes";
        ASSERT_TRUE(Convert::PlanDesign(*Item(name.c_str(), "PES"), m_folder, "EXP", FALSE, Script(TRUE), planned));
        plan.push_back(planned);
    }
    std::vector<Convert::Encoded> results;
    std::vector<char> done;
    std::atomic<bool> cancel{false};
    Convert::EncodeAll(plan, {}, results, done, cancel, {});
    EXPECT_EQ(std::count(done.begin(), done.end(), 1), 40);
    for (const Convert::Encoded& r : results)
        EXPECT_FALSE(r.bytes.empty());
    cancel = true;
    Convert::EncodeAll(plan, {}, results, done, cancel, {});
    EXPECT_EQ(std::count(done.begin(), done.end(), 1), 0);
}

TEST_F(Conversion, TrailingSlashes) {
    EXPECT_EQ(Convert::WithTrailingSlash("/a/b"), "/a/b/");
    EXPECT_EQ(Convert::WithTrailingSlash("/a/b/"), "/a/b/");
    // A last trail byte 0x5C of a double-byte character gets a real separator.
    EXPECT_EQ(Convert::WithTrailingSlash("/a/\x83\x5C"), "/a/\x83\x5C/");
}

TEST(PesWriter, ANativeFileOfTheSmallestHoopThatTheBrowserReadsAgain) {
    EXPECT_EQ(CPESConverter::SheetIdForSize(1000, 1000), 0);
    EXPECT_EQ(CPESConverter::SheetIdForSize(1001, 1000), 1);
    EXPECT_EQ(CPESConverter::SheetIdForSize(2500, 1500), 7);
    EXPECT_EQ(CPESConverter::SheetIdForSize(3001, 100), -1);

    CColData colData;
    int error = 0;
    colData.InitColorDB(CString((fs::read_symlink("/proc/self/exe").parent_path() / "color").c_str()), error);
    CPESConverter writer(&colData);
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(writer.WriteBytes(CMorvSew(), bytes));

    // A DST design as the browser reads it, written as PES and read again.
    const fs::path folder = fs::temp_directory_path() / ("vault-pes-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const Bytes dst = DstFile(400, 1);
    std::ofstream(folder / "rose.dst", std::ios::binary)
        .write(reinterpret_cast<const char*>(dst.data()), std::streamsize(dst.size()));
    DesignReadSettings settings;
    settings.colData = &colData;
    DesignListItem source;
    source.m_strFolder = CString((folder.string() + "/").c_str());
    source.m_strFileName = "rose.dst";
    source.m_strExt = "DST";
    ASSERT_TRUE(ReadDesignFile(source, settings));
    ASSERT_TRUE(writer.WriteBytes(*source.m_pSew, bytes));
    ASSERT_GT(bytes.size(), 8u);
    // The editor's writer chooses the version of the hoop: "0090" for the standard hoops.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "#PES0090");

    std::ofstream(folder / "rose.pes", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    DesignListItem item;
    item.m_strFolder = source.m_strFolder;
    item.m_strFileName = "rose.pes";
    item.m_strExt = "PES";
    EXPECT_TRUE(ReadDesignFile(item, settings));
    EXPECT_EQ(item.m_nStitchCount, source.m_nStitchCount);
    EXPECT_EQ(item.m_nWidth, source.m_nWidth);
    ASSERT_NE(item.m_pPesInfo, nullptr);
    EXPECT_EQ(item.m_pPesInfo->m_sizeHoop, CSize(100, 100));
    fs::remove_all(folder);
}

// A PES whose header names a 300 x 200 mm hoop holds its stitches where they lie in the hoop, the
// first move from the hoop's corner: the list shows the stitches' own size, and the DST written
// from it holds the design about its own centre, not about the hoop's.
TEST_F(Conversion, ADesignInALargeHoopIsWrittenAboutItsOwnStitches) {
    CStitchCodeBuffer codes;
    codes.AppendByte(0xF0);
    codes.AppendWordLE(3000);
    codes.AppendWordLE(2000);
    WriteStitchCode(codes, {StitchCodeKind::Mode, 0, 0, FALSE});
    WriteStitchCode(codes, {StitchCodeKind::ColorChange, 1, 0, FALSE});
    WriteStitchCode(codes, {StitchCodeKind::Move, 400, 300, FALSE});
    // A frame of 948 x 968 in stitches of 4 mm at most.
    for (const auto& [dx, dy, n] : {std::tuple{40, 0, 23}, {28, 0, 1}, {0, 40, 24}, {0, 8, 1}, {-40, 0, 23},
                                    {-28, 0, 1}, {0, -40, 24}, {0, -8, 1}})
        for (int i = 0; i < n; ++i)
            WriteStitchCode(codes, {StitchCodeKind::Stitch, dx, dy, FALSE});
    WriteStitchCode(codes, {StitchCodeKind::End, 0, 0, FALSE});
    CMExeEmb block;
    block.SetSewData(0, codes.Bytes());
    block.SetSewFlag(0, 1);
    block.SetColorData(0, {5});
    block.m_Header36 = 32;
    Header90 header;
    header.sheet = 0;
    const Bytes file = PesFile("0090", header, {block});
    std::ofstream(m_root / "hooped.pes", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                                  std::streamsize(file.size()));
    auto* item = new DesignListItem;
    m_items.push_back(item);
    item->m_strFolder = m_folder;
    item->m_strFileName = "hooped.pes";
    item->m_strExt = "PES";
    ASSERT_TRUE(ReadDesignFile(*item, DesignReadSettings{}));
    EXPECT_EQ(item->m_nWidth, 948);
    EXPECT_EQ(item->m_nHeight, 968);

    Convert::Planned planned;
    ASSERT_TRUE(Convert::PlanDesign(*item, m_folder, "DST", FALSE, Script(TRUE), planned));
    const Convert::Encoded out = Convert::Encode(planned, {});
    ASSERT_EQ(out.failure, 0u);
    ASSERT_GT(out.bytes.size(), 512u);
    const auto field = [&](std::size_t at) { return std::stoi(std::string(out.bytes.begin() + long(at), out.bytes.begin() + long(at) + 5)); };
    const int plusX = field(41), minusX = field(50), plusY = field(59), minusY = field(68);
    // The extents from the design's centre: the stitches' size, half on each side.
    EXPECT_EQ(plusX + minusX, 948);
    EXPECT_EQ(plusY + minusY, 968);
    EXPECT_LE(std::abs(plusX - minusX), 1);
    EXPECT_LE(std::abs(plusY - minusY), 1);
}
