// The machine data of a design and the machine section of the native file: the section of every
// version read by an independent reader and by the PES reader, the blocks of each page layout with
// their control bytes and previews, the limits of the machine classes and how each mode reports
// what does not fit.
#include "MachineSectionReader.h"
#include "NativeFileSupport.h"

#include "editor/model/attrrules/colours/ThreadPictureSet.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/PesFilter.h"

#include "charts/MExeEmb.h"

#include <filesystem>
#include <numeric>

namespace {

using namespace nativefile;
using machinesection::Section;

constexpr UINT kMachineBlue = 110;
constexpr UINT kMachineRed = 111;

struct MachineFixture : NativeDocFixture {
    // The installation whose colour folder holds the thread pictures.
    MachineFixture() { host.m_strInstallFolder = std::filesystem::path(SHAREDBASE_COLOR_DIR).parent_path().c_str(); }
    int Stitches(const CSew& sew) const { return int(sew.GetStitchCount()); }
    // Saves as the version; the section read by the independent reader.
    Section SaveAndRead(int version, const std::string& name = "design.pes") {
        doc.m_nSaveVersion = version;
        const std::string path = folder.Path(name);
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        EXPECT_EQ(doc.m_nSaveVersion, 90);
        const Bytes file = ReadAll(path);
        const int parts = version >= 25 ? file[12] | file[13] << 8 : 1;
        return machinesection::ReadSection(file, version, parts);
    }
    // The file's stitches as the PES reader takes them from the machine section.
    CMorvSew ImportPes(const std::string& name = "design.pes") {
        CPesFilter filter(&colData);
        CFile file(folder.Path(name).c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CMorvSew sew;
        int error = -1;
        EXPECT_TRUE(filter.ImportPes(ar, &sew, &error, FALSE));
        EXPECT_EQ(error, 0);
        return sew;
    }
    BOOL Build(int mode, std::vector<std::unique_ptr<CMExeEmb>>& blocks) {
        return doc.BuildMachineData(folder.Path("flowerpattern.pes").c_str(), mode, blocks, nullptr);
    }
    static int Total(const Section& s, int machinesection::Block::*field) {
        int total = 0;
        for (const auto& b : s.blocks)
            total += b.*field;
        return total;
    }
};

TEST_F(MachineFixture, SectionOfEveryVersionReadsInBothReaders) {
    Page(0, 0);
    AddStitchObject(Row(kMachineBlue, 600, 800, 700));
    AddStitchObject(Row(kMachineRed, 600, 800, 900));
    for (const NativeFile::Version& version : NativeFile::kVersions) {
        const int v = version.number;
        SCOPED_TRACE(version.text);
        const Section s = SaveAndRead(v);
        ASSERT_EQ(s.blocks.size(), 1u);
        const machinesection::Block& b = s.blocks[0];
        EXPECT_EQ(b.label, "design");
        EXPECT_EQ(b.stitches, 20);
        EXPECT_EQ(b.colors.size(), 2u);
        EXPECT_EQ(b.colorChanges, 2);
        EXPECT_EQ(b.thumbnails.size(), 3u);
        EXPECT_EQ(b.thumbWidth * 8, 48);
        EXPECT_EQ(b.thumbHeight, 38);
        EXPECT_EQ(b.header[0], 0x20);
        EXPECT_EQ(b.header[4], 100);
        EXPECT_EQ(b.displayData, v >= 50);
        EXPECT_EQ(b.threadCodes, v >= 60);
        EXPECT_EQ(b.colorCodes.empty(), v < 40);
        EXPECT_EQ(b.displayImages.size(), v >= 50 ? 2u : 0u);
        EXPECT_EQ(b.threadCodeValues.size(), v >= 60 ? 2u : 0u);
        EXPECT_FALSE(s.previews);
        if (v >= 60) {
            // The thread's chart code, and its code text as a number.
            CString chart, code;
            BYTE chartCode = 0;
            const COLORREF rgb = colData.GetBrand(kMachineRed, &chart, &code, &chartCode);
            EXPECT_EQ(b.threadCodeValues[1].first, chartCode);
            EXPECT_EQ(b.threadCodeValues[1].second, std::atoi(code.GetString()));
            EXPECT_EQ(b.rgb[1], uint32_t(rgb));
            // The thread's picture as the colour tab's picture set draws it from the installed files.
            CThreadPictureSet::Picture picture{};
            CThreadPictureSet(host.m_strInstallFolder).GetThreadPicture(kMachineRed, chart, code, picture.data());
            EXPECT_EQ(b.displayImages[1], Bytes(picture.begin(), picture.end()));
            EXPECT_NE(picture, CThreadPictureSet::Picture{}) << "the picture has ink";
        }
        const CMorvSew pes = ImportPes();
        EXPECT_EQ(Stitches(pes.m_Sew), 20);
        EXPECT_EQ(pes.m_Sew.GetColorCount(), 2);
    }
}

// The tiles of a 160 x 160 mm page on the 100 x 100 mm hoop: two columns and two rows; a row of
// stitches inside each tile's own area, in alternating threads.
struct CustomPageFixture : MachineFixture {
    CustomPageFixture() {
        Page(1, 0, 0, 0, 10.0f, 160, 160);
        for (int i = 0; i < 4; ++i) {
            const int x = i % 2 ? 1300 : 300, y = i / 2 ? 1500 : 500;
            rows.push_back(Row(i % 2 ? kMachineRed : kMachineBlue, x, x + 200 + 40 * i, y));
            AddStitchObject(rows.back());
        }
    }
    std::vector<CSew> rows;
};

TEST_F(CustomPageFixture, FourPartsWithTheirCellsOffsetsAndPreviews) {
    CArray<CRect, CRect&> tiles;
    int columns = 0, gridRows = 0;
    ASSERT_TRUE(doc.m_WrkSheet.GetPartialHoopRects(tiles, &columns, &gridRows, FALSE));
    ASSERT_EQ(columns, 2);
    ASSERT_EQ(gridRows, 2);
    const Section s = SaveAndRead(93);
    ASSERT_EQ(s.blocks.size(), 4u);
    CRect design;
    CSew all;
    for (const CSew& row : rows)
        all.Append(row);
    all.GetMinRect(&design, 1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const machinesection::Block& b = s.blocks[size_t(i)];
        CRect part;
        rows[size_t(i)].GetMinRect(&part, 1);
        EXPECT_EQ(b.header[1], 0xFF);
        EXPECT_EQ(b.header[2], i % 2) << "column";
        EXPECT_EQ(b.header[3], i / 2) << "row";
        EXPECT_EQ(b.word41, part.left - design.left);
        EXPECT_EQ(b.word43, part.top - design.top);
        // The part's own stitches, and the alignment marks at the edges it shares.
        EXPECT_GT(b.stitches, Stitches(rows[size_t(i)]));
    }
    ASSERT_TRUE(s.previews);
    EXPECT_EQ(s.previewRuns, 4) << "four colour runs in sewing order";
    EXPECT_EQ(s.runColors[0], uint32_t(colData.GetRGBValue(kMachineBlue)));
    EXPECT_EQ(s.runColors[1], uint32_t(colData.GetRGBValue(kMachineRed)));
    EXPECT_EQ(s.designWidth, design.Width());
    EXPECT_EQ(s.designHeight, design.Height());
    EXPECT_NE(std::accumulate(s.largeImage.begin(), s.largeImage.end(), 0), 0) << "the large image shows the design";
    const CMorvSew pes = ImportPes();
    EXPECT_EQ(Stitches(pes.m_Sew), Total(s, &machinesection::Block::stitches));
}

TEST_F(MachineFixture, Hoop19InTwoPartsTurnsTheSecondAndPlacesBoth) {
    Page(0, 19);
    const CSew top = Row(kMachineBlue, 0, 1000, 0);
    const CSew bottom = Row(kMachineRed, 200, 1400, 2000);
    AddStitchObject(top);
    AddStitchObject(bottom);
    const Section s = SaveAndRead(90);
    ASSERT_EQ(s.blocks.size(), 2u);
    const std::vector<BYTE> file = ReadAll(folder.Path("design.pes"));
    EXPECT_EQ(file[14], '2') << "hoop 19 in two parts";
    CRect r0, r1;
    top.GetMinRect(&r0, 1);
    bottom.GetMinRect(&r1, 1);
    for (const machinesection::Block& b : s.blocks) {
        EXPECT_EQ(b.header[1], 0xFE);
        EXPECT_EQ(b.header[4], 0) << "byte 40 carries the alternative value";
    }
    EXPECT_EQ(s.blocks[0].header[3], 0);
    EXPECT_EQ(s.blocks[1].header[3], 1);
    EXPECT_EQ(s.blocks[0].word41, r0.left + 750);
    EXPECT_EQ(s.blocks[0].word43, r0.top + 750);
    // The half turn about its own box keeps the second part's box, to the unit.
    EXPECT_NEAR(s.blocks[1].word41, 2750 - r1.right, 1);
    EXPECT_NEAR(s.blocks[1].word43, 2750 - r1.bottom, 1);
    EXPECT_TRUE(s.previews);
    const CMorvSew pes = ImportPes();
    EXPECT_EQ(Stitches(pes.m_Sew), Total(s, &machinesection::Block::stitches));
    EXPECT_EQ(Total(s, &machinesection::Block::stitches), Stitches(top) + Stitches(bottom));
}

TEST_F(MachineFixture, HoopingsOfAMultiPositionHoopCarryTheirPositions) {
    Page(0, 12);
    // Only the first hooping holds the upper row, only the third the lower one.
    AddStitchObject(Row(kMachineBlue, 600, 800, 300));
    AddStitchObject(Row(kMachineRed, 600, 800, 1700));
    const Section s = SaveAndRead(90);
    ASSERT_EQ(s.blocks.size(), 2u);
    EXPECT_EQ(s.blocks[0].header[0], 0);
    EXPECT_EQ(s.blocks[1].header[0], 2);
    EXPECT_FALSE(s.previews);
    const CMorvSew pes = ImportPes();
    EXPECT_EQ(Stitches(pes.m_Sew), 20);
    EXPECT_EQ(pes.m_Sew.GetColorCount(), 2);
}

TEST_F(MachineFixture, MoreThanEightyHoopingsAreTooMany) {
    Page(0, 12);
    doc.m_nOptimizeHoopChange = 0;
    for (int i = 0; i < 81; ++i)
        AddStitchObject(Row(i % 2 ? kMachineRed : kMachineBlue, 600, 700, i % 2 ? 1700 : 300));
    std::vector<std::unique_ptr<CMExeEmb>> blocks;
    EXPECT_FALSE(Build(101, blocks));
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{647});
    host.m_Answers[647] = IDYES;
    host.m_Messages.clear();
    EXPECT_TRUE(Build(101, blocks));
    EXPECT_TRUE(blocks.empty());
    // Eighty are not too many.
    doc.DeleteContents();
    Page(0, 12);
    doc.m_nOptimizeHoopChange = 0;
    for (int i = 0; i < 80; ++i)
        AddStitchObject(Row(i % 2 ? kMachineRed : kMachineBlue, 600, 700, i % 2 ? 1700 : 300));
    host.m_Messages.clear();
    EXPECT_TRUE(Build(101, blocks));
    EXPECT_EQ(blocks.size(), 80u);
    EXPECT_TRUE(host.MessageIds().empty());
}

// One run of stitches that fills the page row by row, a snake of n stitches; steps above 63
// take two bytes a coordinate.
CSew Snake(UINT color, int stitches, int step = 40) {
    const int perRow = 960 / step;
    CPoints points;
    for (int i = 0; i <= stitches; ++i) {
        const int row = i / perRow, column = i % perRow;
        const int x = 520 + step * (row % 2 ? perRow - 1 - column : column);
        points.Add(CPoint(x, 520 + 2 * (row % 480)));
    }
    CSew sew;
    sew.Add(CSewSeg(SewSegStitch, color, points, 1));
    return sew;
}

TEST_F(MachineFixture, LargeDataOfTheLargestClassesIsAcceptedByMode) {
    // Over one block's size, within the class's limit: two bytes a stitch.
    Page(0, 15);
    AddStitchObject(Snake(kMachineBlue, 155000));
    struct Case {
        int mode;
        int cardResult;
        BOOL built;
        std::vector<UINT> messages;
    };
    const Case cases[] = {
        {101, 24, TRUE, {1143}}, {102, 24, TRUE, {}}, {103, 24, TRUE, {}}, {100, 24, TRUE, {}}, {100, 6, FALSE, {1145}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        host.m_nCardCapacityResult = c.cardResult;
        host.m_Messages.clear();
        const int checks = host.m_nCardChecks;
        std::vector<std::unique_ptr<CMExeEmb>> blocks;
        EXPECT_EQ(Build(c.mode, blocks), c.built);
        EXPECT_EQ(host.MessageIds(), c.messages);
        EXPECT_EQ(host.m_nCardChecks - checks, c.mode == 100 ? 1 : 0);
        EXPECT_EQ(blocks.size(), c.built ? 1u : 0u);
        if (c.built) {
            int level = 0;
            EXPECT_FALSE(blocks[0]->ChkQuillmereSewSizeLimit(&level));
            EXPECT_EQ(level, 2);
        }
    }
}

TEST_F(MachineFixture, CardModeCorrectsTheBlockASaveKeepsItAsBuilt) {
    // More than 65,535 bytes once converted for the Kx4 machines, in long stitches; at this count
    // the place the length points at starts one, which the correction divides.
    Page(0, 15);
    AddStitchObject(Snake(kMachineBlue, 24992, 100));
    std::vector<std::unique_ptr<CMExeEmb>> saved, card;
    ASSERT_TRUE(Build(101, saved));
    ASSERT_TRUE(Build(100, card));
    CMExeEmb corrected;
    ASSERT_TRUE(corrected.CopyMExeEmb(*saved[0]));
    ASSERT_TRUE(corrected.CorrectKx4Error());
    EXPECT_NE(corrected.GetSewBlock(0).codes, saved[0]->GetSewBlock(0).codes) << "the design needs the correction";
    EXPECT_EQ(card[0]->GetSewBlock(0).codes, corrected.GetSewBlock(0).codes);
}

// A design that does not fit, in each of the ways the build checks, and what each mode says.
struct FailureCase {
    int mode;
    int answer; // to the question of an ordinary save
    BOOL built;
    std::vector<UINT> messages;
    size_t blocks;
    bool offendingShown;
};

TEST_F(MachineFixture, FailuresByModeAsMessagesAndAnswers) {
    struct Design {
        const char* what;
        std::function<void()> make;
        std::vector<FailureCase> cases;
    };
    const std::vector<Design> designs = {
        {"an object off the custom page",
         [&] {
             Page(1, 0, 0, 0, 10.0f, 160, 160);
             AddStitchObject(Row(kMachineBlue, 300, 500, 500));
             AddStitchObject(Row(kMachineRed, 2500, 2700, 500));
         },
         {{101, IDYES, TRUE, {663}, 0, false},
          {101, IDNO, FALSE, {663}, 0, true},
          {102, IDOK, FALSE, {664}, 0, true},
          {100, IDOK, FALSE, {664}, 0, true},
          {103, IDOK, FALSE, {9363}, 0, false}}},
        {"stitches outside the hoop",
         [&] {
             Page(0, 0);
             AddStitchObject(Row(kMachineBlue, 300, 700, 700));
         },
         {{101, IDYES, TRUE, {646}, 1, false},
          {101, IDNO, FALSE, {646}, 0, false},
          {102, IDOK, FALSE, {650}, 0, false},
          {103, IDOK, FALSE, {9362}, 0, false}}},
        {"too much data for the smallest class",
         [&] {
             Page(0, 0);
             AddStitchObject(Snake(kMachineBlue, 34000));
         },
         {{101, IDYES, TRUE, {647}, 0, false},
          {101, IDNO, FALSE, {647}, 0, false},
          {100, IDOK, FALSE, {1140}, 0, false},
          {103, IDOK, FALSE, {9364}, 0, false}}},
        {"64 colours on a small hoop",
         [&] {
             Page(0, 0);
             for (int i = 0; i < 64; ++i)
                 AddStitchObject(Row(i % 2 ? kMachineRed : kMachineBlue, 600, 640, 600 + 4 * i));
         },
         {{101, IDYES, TRUE, {568}, 0, false},
          {102, IDOK, FALSE, {1141}, 0, false},
          {103, IDOK, FALSE, {9365}, 0, false}}},
        {"128 colours on a multi-needle hoop",
         [&] {
             Page(0, 15);
             for (int i = 0; i < 128; ++i)
                 AddStitchObject(Row(i % 2 ? kMachineRed : kMachineBlue, 600, 640, 600 + 4 * i));
         },
         {{101, IDNO, FALSE, {570}, 0, false}, {100, IDOK, FALSE, {1144}, 0, false}}},
    };
    for (const Design& d : designs) {
        for (const FailureCase& c : d.cases) {
            SCOPED_TRACE(std::string(d.what) + ", mode " + std::to_string(c.mode) + ", answer " +
                         std::to_string(c.answer));
            doc.DeleteContents();
            d.make();
            host.m_Messages.clear();
            host.m_Answers.clear();
            host.m_Answers[c.messages.front()] = c.answer;
            host.m_pOffendingObject = nullptr;
            host.m_nWaitDepth = 0;
            std::vector<std::unique_ptr<CMExeEmb>> blocks;
            EXPECT_EQ(Build(c.mode, blocks), c.built);
            EXPECT_EQ(host.MessageIds(), c.messages);
            EXPECT_EQ(blocks.size(), c.blocks);
            EXPECT_EQ(host.m_pOffendingObject != nullptr, c.offendingShown);
            EXPECT_EQ(host.m_nWaitDepth, 0) << "the wait cursor ends with the build";
        }
    }
}

// What an ordinary save writes when the user lets it go on without machine data: still a file
// that every reader takes, in every version, its section holding one block without stitches
// (one colour, the codes every block starts with and the end code, the pictures of one colour)
// in the place of the page's first part; the design's objects are all there.
TEST_F(MachineFixture, SavedWithoutMachineDataEveryReaderTakesTheFile) {
    struct Design {
        const char* what;
        UINT question;
        std::function<void()> make;
        int position; // control byte 36 of the empty block
        int labelFlag; // control byte 37
    };
    const std::vector<Design> designs = {
        {"stitches outside the hoop", 646,
         [&] {
             Page(0, 0);
             AddStitchObject(Row(kMachineBlue, 300, 700, 700));
         },
         0x20, 0x20},
        {"an object off the custom page", 663,
         [&] {
             Page(1, 0, 0, 0, 10.0f, 160, 160);
             AddStitchObject(Row(kMachineRed, 2500, 2700, 500));
         },
         0x20, 0xFF},
        {"more than eighty hoopings", 647,
         [&] {
             Page(0, 12);
             doc.m_nOptimizeHoopChange = 0;
             for (int i = 0; i < 81; ++i)
                 AddStitchObject(Row(i % 2 ? kMachineRed : kMachineBlue, 600, 700, i % 2 ? 1700 : 300));
         },
         0, 0x20},
        {"64 colours on a small hoop", 568,
         [&] {
             Page(0, 0);
             for (int i = 0; i < 64; ++i)
                 AddStitchObject(Row(i % 2 ? kMachineRed : kMachineBlue, 600, 640, 600 + 4 * i));
         },
         0x20, 0x20},
    };
    const std::string path = folder.Path("design.pes");
    for (const Design& d : designs) {
        doc.DeleteContents();
        d.make();
        const INT_PTR objects = doc.m_ObjList.GetCount();
        for (const NativeFile::Version& version : NativeFile::kVersions) {
            SCOPED_TRACE(std::string(d.what) + ", version " + version.text);
            host.m_Answers.clear();
            host.m_Messages.clear();
            host.m_Answers[d.question] = IDYES;
            doc.m_nSaveVersion = version.number;
            ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
            EXPECT_EQ(host.MessageIds(), std::vector<UINT>{d.question});
            const Bytes file = ReadAll(path);
            if (version.number >= 25)
                EXPECT_EQ(file[12] | file[13] << 8, 1) << "the part count";
            const Section s = machinesection::ReadSection(file, version.number, 1);
            ASSERT_EQ(s.blocks.size(), 1u);
            const machinesection::Block& b = s.blocks[0];
            EXPECT_EQ(b.stitches, 0);
            EXPECT_EQ(b.width, 0);
            EXPECT_EQ(b.height, 0);
            // One colour, the design's first thread (a colour list byte of 0, not 0xFF), the
            // codes every block starts with, the end code; the pictures of one colour.
            EXPECT_EQ(b.colors, std::vector<BYTE>{BYTE(colData.ConvToBasicColor(doc.GetThreadID(0)))});
            EXPECT_EQ(b.codes, (Bytes{0xF0, 0, 0, 0, 0, 0xE0, 0x01, 0xB0, 0x01, 0xFF}));
            EXPECT_EQ(b.colorChanges, 1) << "the first colour's code, as every block has";
            EXPECT_EQ(b.thumbnails.size(), 2u);
            if (version.number >= 50) {
                EXPECT_EQ(b.displayImages.size(), 1u);
                EXPECT_EQ(b.rgb.size(), 1u);
            }
            // The one block of the oldest versions is always the plain page's.
            const bool plain = version.number <= 20;
            EXPECT_EQ(b.header[0], plain ? 0x20 : d.position);
            EXPECT_EQ(b.header[1], plain ? 0x20 : d.labelFlag);
            const CMorvSew pes = ImportPes();
            EXPECT_EQ(Stitches(pes.m_Sew), 0);
            // The editor itself reads the objects back.
            CHoopdeskDoc reopened;
            CWindowlessServices services(reopened, 1033, colData);
            reopened.SetDocServices(host);
            reopened.SetDesignServices(services.Services());
            EXPECT_TRUE(reopened.OnOpenDocument(path.c_str()));
            EXPECT_EQ(reopened.m_ObjList.GetCount(), version.number >= 90 ? objects : 1);
            reopened.DeleteContents();
        }
    }
}

} // namespace

namespace {

// A design of more needle points than any design holds: an ordinary save asks whether to go on
// without the machine data (Yes saves the design without it), the other modes say the limit,
// rather than calling the stitch data damaged.
TEST_F(MachineFixture, ADesignOfMoreNeedlePointsThanADesignHoldsIsToldSo) {
    Page(0, 15);
    AddStitchObject(Snake(kMachineBlue, int(CMorvSew::kMaxDesignPoints) + 1));
    struct Case {
        int mode;
        int answer;
        BOOL built;
        UINT message;
    };
    const Case cases[] = {{101, IDNO, FALSE, 647}, {101, IDYES, TRUE, 647}, {100, 0, FALSE, 9138}, {102, 0, FALSE, 9138}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " answered " << c.answer);
        host.m_Messages.clear();
        host.m_Answers[647] = c.answer;
        std::vector<std::unique_ptr<CMExeEmb>> blocks;
        EXPECT_EQ(Build(c.mode, blocks), c.built);
        EXPECT_TRUE(blocks.empty());
        ASSERT_EQ(host.MessageIds(), std::vector<UINT>{c.message});
        if (c.message == 9138) {
            const std::string text = host.m_Messages[0].text.GetString();
            EXPECT_NE(text.find("needle points"), std::string::npos) << text;
            EXPECT_NE(text.find("1000000"), std::string::npos) << text;
        }
    }
}

} // namespace
