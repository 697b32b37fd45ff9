#include "IoSupport.h"

#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/io/stitchfiles/internal/HusColors.h"

#include "platform/compress/HusBlock.h"
#include "platform/core/base/Exceptions.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One stitch record: command, x, y.
struct HusRec {
    int command, x, y;
    bool operator==(const HusRec& o) const { return command == o.command && x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const HusRec& r) {
    return os << std::hex << "{0x" << r.command << std::dec << ", " << r.x << ", " << r.y << "}";
}

constexpr int S = 0x80, J = 0x81, C = 0x84, E = 0x90;

int U16(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8;
}
int I16(const Bytes& b, size_t at) {
    return int(short(U16(b, at)));
}
size_t U32(const Bytes& b, size_t at) {
    return size_t(U16(b, at)) | size_t(U16(b, at + 2)) << 16;
}

// What a written file holds, its blocks expanded.
struct HusFile {
    size_t records = 0;
    int maxX = 0, maxY = 0, minX = 0, minY = 0;
    std::vector<int> colors;
    std::vector<HusRec> recs;
};

HusFile Parse(const Bytes& file) {
    HusFile f;
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), B({0x5D, 0xFC, 0xC8, 0x00}));
    f.records = U32(file, 4);
    const int colors = I16(file, 8);
    f.maxX = I16(file, 12);
    f.maxY = I16(file, 14);
    f.minX = I16(file, 16);
    f.minY = I16(file, 18);
    for (int i = 0; i < colors; ++i)
        f.colors.push_back(U16(file, 42 + 2 * size_t(i)));
    std::vector<BYTE> blocks[3];
    for (size_t b = 0; b < 3; ++b) {
        const size_t offset = U32(file, 20 + 4 * b);
        const size_t end = b < 2 ? U32(file, 24 + 4 * b) : file.size();
        if (b == 0) {
            EXPECT_EQ(offset, 42 + 2 * size_t(colors));
        }
        EXPECT_LE(offset, end);
        blocks[b] =
            HusBlock::Expand(std::span(file).subspan(offset, end - offset), f.records).value_or(Bytes{});
    }
    for (size_t i = 0; i < f.records && i < blocks[2].size(); ++i)
        f.recs.push_back({blocks[0][i], int(static_cast<signed char>(blocks[1][i])),
                          int(static_cast<signed char>(blocks[2][i]))});
    return f;
}

// A file from its parts, the blocks compressed as the writer does.
Bytes MakeFile(const std::vector<HusRec>& recs, const std::vector<int>& colors, size_t declared = SIZE_MAX) {
    Bytes blocks[3];
    for (const HusRec& r : recs) {
        blocks[0].push_back(BYTE(r.command));
        blocks[1].push_back(BYTE(r.x));
        blocks[2].push_back(BYTE(r.y));
    }
    Bytes file = B({0x5D, 0xFC, 0xC8, 0x00});
    AppendLE(file, static_cast<long long>(declared == SIZE_MAX ? recs.size() : declared), 4);
    AppendLE(file, static_cast<long long>(colors.size()), 2);
    file.resize(42, 0);
    for (int c : colors)
        AppendLE(file, c, 2);
    for (size_t b = 0; b < 3; ++b) {
        const size_t at = file.size();
        for (int i = 0; i < 4; ++i)
            file[20 + 4 * b + size_t(i)] = BYTE(at >> (8 * i));
        Append(file, HusBlock::Compress(blocks[b]));
    }
    return file;
}

class HusFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("hoopdesk-hus-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name = "design.hus") const { return (m_dir / name).string(); }
    void Write(const Bytes& bytes, const std::string& path) const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Bytes Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The design written, then the file.
    Bytes Export(const CMorvSew& design, BOOL* ok = nullptr) const {
        CHusFilter hus(&SystemColors());
        const std::string path = Path("out.hus");
        fs::remove(path);
        const BOOL result = hus.ExportHus(path.c_str(), &design);
        if (ok)
            *ok = result;
        return Read(path);
    }
    CMorvSew Import(const Bytes& file, BOOL* ok) const {
        const std::string path = Path("in.hus");
        Write(file, path);
        CMorvSew design;
        *ok = CHusFilter().ImportHus(path.c_str(), &design);
        return design;
    }

    fs::path m_dir;
};

// Extents centred on the origin: file coordinates are (x, -y).
CMorvSew Centred(const CSew& sew) {
    CMorvSew design;
    design.SetSewAndMask(sew, extents::OfRect(-1000, -1000, 1000, 1000));
    return design;
}

TEST_F(HusFilterTest, WriterGivesTheRecordsHeaderAndColours) {
    const CMorvSew design = Centred(SewOf({
        Seg(SewSegStitch, 5, {{10, -10}, {20, -10}, {20, -131}}),
        Seg(SewSegFeed, 9, {{20, -131}, {200, -131}}),
        Seg(SewSegStitch, 9, {{200, -131}, {200, -251}}),
    }));
    BOOL ok = FALSE;
    const HusFile f = Parse(Export(design, &ok));
    ASSERT_TRUE(ok);
    const std::vector<HusRec> expected = {
        {J, 10, 10},                         // from the centre to the first point
        {S, 0, 0},                           // after a jump, before stitches
        {S, 10, 0},  {S, 0, 120}, {S, 0, 1}, // 121 up: 120 and 1
        {C, 0, 0},   {J, 80, 0},  {J, 80, 0}, {J, 20, 0}, {S, 0, 0}, {S, 0, 120}, {E, 0, 0},
    };
    EXPECT_EQ(f.recs, expected);
    EXPECT_EQ(f.records, expected.size());
    // The palette's indices of basic colours 5 and 9.
    EXPECT_EQ(f.colors, (std::vector<int>{3, 18}));
    EXPECT_EQ(std::vector<int>({f.maxX, f.maxY, f.minX, f.minY}), std::vector<int>({200, 251, 0, 0}));
}

TEST_F(HusFilterTest, LongMovesAreCutIntoEvenPieces) {
    struct Case {
        bool jump;
        int dx, dy; // y up
        std::vector<HusRec> records;
    } cases[] = {
        {false, 120, 0, {{S, 120, 0}}},
        {false, 121, 0, {{S, 120, 0}, {S, 1, 0}}},
        {false, 240, 0, {{S, 120, 0}, {S, 120, 0}, {S, 0, 0}}},
        {true, 80, -80, {{J, 80, -80}}},
        {true, 81, 0, {{J, 80, 0}, {J, 1, 0}}},
        {false, 250, 100, {{S, 120, 48}, {S, 120, 48}, {S, 10, 4}}},
        {false, 100, -250, {{S, 48, -120}, {S, 48, -120}, {S, 4, -10}}},
        // The shorter axis is cut towards zero: -3.36 and -6.72 give -3 and -6.
        {false, -7, 250, {{S, -3, 120}, {S, -3, 120}, {S, -1, 10}}},
        {false, 130, -130, {{S, 120, -120}, {S, 10, -10}}},
        {true, -170, 20, {{J, -80, 9}, {J, -80, 9}, {J, -10, 2}}},
    };
    for (const Case& c : cases) {
        // A first segment from the centre: no jump before it.
        const CMorvSew design =
            Centred(SewOf({Seg(c.jump ? SewSegFeed : SewSegStitch, 1, {{0, 0}, {c.dx, -c.dy}})}));
        const HusFile f = Parse(Export(design));
        std::vector<HusRec> expected = c.records;
        expected.push_back({E, 0, 0});
        EXPECT_EQ(f.recs, expected) << c.dx << "," << c.dy;
    }
}

// Every change of thread is a colour change; each block takes the palette's index that looks
// nearest to its thread, and never one that reads back as the block before's colour.
TEST_F(HusFilterTest, EveryChangeOfThreadIsAColourChangeInAnIndexOfItsOwn) {
    const UINT red = SystemColors().GetID(0, 4); // the chart's thread of basic colour 5
    struct Case {
        const char* what;
        UINT first, second;
        std::vector<int> colors;
    } cases[] = {
        {"two basic colours", 5, 9, {3, 18}},
        {"black takes its own index", 20, 5, {0, 3}},
        {"a thread of the colour of the block before: the next nearest index", 5, red, {3, 11}},
        {"a cutwork needle by its grey", 96, 32, {22, 7}},
    };
    for (const Case& c : cases) {
        const CMorvSew design = Centred(SewOf({Seg(SewSegStitch, c.first, {{0, 0}, {10, 0}}),
                                               Seg(SewSegStitch, c.second, {{10, 0}, {20, 0}})}));
        const HusFile f = Parse(Export(design));
        EXPECT_EQ(f.colors, c.colors) << c.what;
        const bool changes =
            std::any_of(f.recs.begin(), f.recs.end(), [](const HusRec& r) { return r.command == C; });
        EXPECT_EQ(changes, c.colors.size() > 1) << c.what;
    }
}

TEST_F(HusFilterTest, WriterRefusesWhatItCannotWriteAndKeepsTheOldFile) {
    const std::string path = Path();
    Write(B({1, 2, 3}), path);
    const CMorvSew design = Centred(SewOf({Seg(SewSegStitch, 1, {{0, 0}, {10, 0}})}));
    const CMorvSew empty;
    EXPECT_FALSE(CHusFilter(&SystemColors()).ExportHus(path.c_str(), &empty));
    EXPECT_FALSE(CHusFilter().ExportHus(path.c_str(), &design)); // no colour database
    EXPECT_EQ(Read(path), B({1, 2, 3}));
    // A file that cannot be made is no refusal of the design: its cause is raised to the caller.
    try {
        CHusFilter(&SystemColors()).ExportHus((m_dir / "missing" / "x.hus").string().c_str(), &design);
        ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
    EXPECT_TRUE(CHusFilter(&SystemColors()).ExportHus(path.c_str(), &design));
    EXPECT_EQ(Parse(Read(path)).records, 2u);
}

TEST_F(HusFilterTest, ReaderFollowsTheRecords) {
    // The jump before the colour change is sewn: a colour change takes the run as stitches.
    BOOL ok = FALSE;
    const CMorvSew design = Import(
        MakeFile({{J, 10, 10}, {S, 0, 0}, {S, 10, 0}, {J, 30, 0}, {C, 0, 0}, {S, 0, 5}, {E, 0, 0}}, {1, 2}),
        &ok);
    ASSERT_TRUE(ok);
    const std::vector<Move> expected = {
        {{10, -10}, {20, -10}, 2}, {{20, -10}, {50, -10}, 2}, {{50, -10}, {50, -15}, 54}};
    EXPECT_EQ(SewnMoves(design.m_Sew), expected);
    EXPECT_EQ(design.m_Sew.GetAt(0).GetType(), SewSegFeed);

    // Unknown commands repeat the kind before them (the first does nothing); 0x82 and 0x88 do
    // nothing.
    const CMorvSew odd = Import(MakeFile({{0x00, 5, 5},
                                          {S, 1, 0},
                                          {0x00, 2, 0},
                                          {0x82, 50, 50},
                                          {0x88, 50, 50},
                                          {S, 1, 0},
                                          {0x88, 0, 0},
                                          {0x55, 9, 9},
                                          {S, 1, 0},
                                          {0x7F, 1, 0},
                                          {E, 0, 0}},
                                         {1}),
                                &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(odd.m_Sew.GetEndPoint(), CPoint(6, 0));
    EXPECT_EQ(odd.m_Sew.GetStitchCount(), 5);
}

// The runs of files other programs write, read as the format has it: a stitch after a jump run ends
// the run and goes on from its last point, a colour change sews the run so far as stitches, and
// the clean-up then folds a lone jump into the stitch after it, makes the first stitch after a
// longer jump run a jump of its own and gives feeds the colour of what follows them.
TEST_F(HusFilterTest, RunsOfOtherProgramsFilesReadAsTheFormatHasThem) {
    const struct Case {
        const char* what;
        std::vector<HusRec> recs;
        const char* segments;
    } cases[] = {
        {"a jump run from the centre takes in the first stitch",
         {{J, 10, 10}, {J, 10, 10}, {S, 5, 0}, {S, 5, 0}, {E, 0, 0}},
         "f20 (0,0)(10,-10)(20,-20) | f20 (20,-20)(25,-20) | s20 (25,-20)(25,-20)(30,-20)"},
        {"jumps before a colour change are sewn in the old colour, those after it are a feed in the new",
         {{S, 5, 0}, {S, 5, 0}, {J, 20, 0}, {J, 20, 0}, {C, 0, 0}, {J, 10, 0}, {J, 10, 0}, {S, 0, 5}, {S, 0, 5},
          {E, 0, 0}},
         "s20 (0,0)(5,0)(10,0) | s20 (10,0)(30,0)(50,0) | f2 (50,0)(60,0)(70,0) | f2 (70,0)(70,-5) | "
         "s2 (70,-5)(70,-5)(70,-10)"},
        {"a colour change between stitches and a jump run",
         {{S, 5, 0}, {S, 5, 0}, {C, 0, 0}, {J, 10, 0}, {J, 10, 0}, {S, 0, 5}, {E, 0, 0}},
         "s20 (0,0)(5,0)(10,0) | f2 (10,0)(20,0)(30,0) | f2 (30,0)(30,-5) | s2 (30,-5)(30,-5)"},
        {"a trim and one jump between stitches fold into the stitch after them",
         {{S, 5, 0}, {S, 5, 0}, {0x88, 0, 0}, {J, 30, 0}, {S, 5, 0}, {S, 5, 0}, {E, 0, 0}},
         "s20 (0,0)(5,0)(10,0) | s20 (10,0)(45,0)(50,0)"},
    };
    for (const Case& c : cases) {
        BOOL ok = FALSE;
        const CMorvSew design = Import(MakeFile(c.recs, {0, 1}), &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(Segments(design.m_Sew), c.segments) << c.what;
    }
}

TEST_F(HusFilterTest, ColourBlocksComeFromTheIndexTable) {
    struct Case {
        const char* what;
        int changes;
        std::vector<int> indices;
        std::vector<UINT> colours;
    } cases[] = {
        {"indices taken modulo 63, blocks past the table the last entry", 2, {65, 0}, {54, 20, 61}},
        {"no table at all", 1, {}, {61}},
        // The block counter is a byte: the 256th change takes block 0's colour again.
        {"block counter wraps",
         256,
         [] {
             std::vector<int> t(300, 1);
             t[0] = 0;
             return t;
         }(),
         {20, 2, 20}},
    };
    for (const Case& c : cases) {
        std::vector<HusRec> recs = {{S, 1, 0}};
        for (int i = 0; i < c.changes; ++i) {
            recs.push_back({C, 0, 0});
            recs.push_back({S, 1, 0});
        }
        recs.push_back({E, 0, 0});
        BOOL ok = FALSE;
        const CMorvSew design = Import(MakeFile(recs, c.indices), &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(ColourRuns(design.m_Sew), c.colours) << c.what;
    }
}

TEST_F(HusFilterTest, ExtentsIncludeFeedsAndAnEndlessFileKeepsItsLastRun) {
    struct Case {
        bool end;
        int right;
        std::string shape;
    } cases[] = {
        {true, 102, "s61"},  // the trailing feed counts for the extents, then goes
        {false, 102, "s61"}, // the end of the records ends the design as the end record does
    };
    for (const Case& c : cases) {
        std::vector<HusRec> recs = {{S, 1, 0}, {S, 1, 0}, {J, 50, 0}, {J, 50, 0}};
        if (c.end)
            recs.push_back({E, 0, 0});
        BOOL ok = FALSE;
        const CMorvSew design = Import(MakeFile(recs, {}), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(design.m_Mask.Right(), c.right) << c.end;
        EXPECT_EQ(Shape(design.m_Sew), c.shape) << c.end;
    }
}

TEST_F(HusFilterTest, ReaderRefusesWhatIsNoHusFileAndLeavesTheDesign) {
    const Bytes good = MakeFile({{S, 10, 0}, {E, 0, 0}}, {1});
    auto with = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        Bytes file;
        bool ok;
    } cases[] = {
        {"a good file", good, true},
        {"only the word at offset 2 is checked", with([](Bytes& b) { b[0] = b[1] = 0; }), true},
        {"wrong magic word", with([](Bytes& b) { b[2] = 0xC9; }), false},
        {"header cut short", Bytes(good.begin(), good.begin() + 41), false},
        {"colour table cut short", Bytes(good.begin(), good.begin() + 43), false},
        {"negative colour count", with([](Bytes& b) { b[9] = 0x80; }), false},
        {"more records than a design holds", with([](Bytes& b) { b[7] = 0x01; }), false},
        {"block beyond the end", with([](Bytes& b) { b[27] = 0x01; }), false},
        {"block of garbage", with([](Bytes& b) { std::fill(b.begin() + 44, b.end(), 0xFF); }), false},
        // A block that ends before the declared count: the records it has are read.
        {"fewer records than declared", MakeFile({{S, 10, 0}, {E, 0, 0}}, {1}, 500), true},
    };
    for (const Case& c : cases) {
        const std::string path = Path("in.hus");
        Write(c.file, path);
        CMorvSew design = Centred(SewOf({Seg(SewSegStitch, 7, {{0, 0}, {3, 3}})}));
        EXPECT_EQ(CHusFilter().ImportHus(path.c_str(), &design) != FALSE, c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(SewnMoves(design.m_Sew), (std::vector<Move>{{{0, 0}, {10, 0}, 2}})) << c.what;
        } else {
            EXPECT_EQ(Shape(design.m_Sew), "s7") << c.what;
        }
    }
    CMorvSew design;
    EXPECT_FALSE(CHusFilter().ImportHus(Path("missing.hus").c_str(), &design));
}

// Colour blocks each reached by a long feed, with stitches up to the longest one record holds.
CSew Blocks(const std::vector<UINT>& colours, int stitches, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(-120, 120);
    CSew sew;
    CPoint at(0, 0);
    for (size_t c = 0; c < colours.size(); ++c) {
        const CPoint from = at;
        at.Offset(c % 2 ? -300 : 350, c % 3 ? 250 : -200);
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegFeed, colours[c], Pts({from, at}), 1));
        CPoints points;
        points.Add(at);
        for (int i = 0; i < stitches; ++i) {
            at.Offset(step(random), step(random));
            points.Add(at);
        }
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, colours[c], points, 1));
    }
    return sew;
}

// Colours of the palette come back as they went.
TEST_F(HusFilterTest, SeveralColourDesignComesBack) {
    const std::vector<UINT> colours = {2, 5, 9, 29, 61};
    const CSew sew = Blocks(colours, 400, 4);
    const CMorvSew design = DesignOf(sew);
    BOOL ok = FALSE;
    const Bytes file = Export(design, &ok);
    ASSERT_TRUE(ok);
    const CMorvSew back = Import(file, &ok);
    ASSERT_TRUE(ok);
    const std::vector<Move> expected = SewnMoves(sew);
    const CMask& box = design.m_Mask;
    EXPECT_EQ(SewnMoves(back.m_Sew, box.Left() + box.FWidth() / 2, box.Top() + box.FHeight() / 2), expected);
    // Below the three bytes a record takes expanded.
    EXPECT_LT(file.size(), Parse(file).records * 3);
}

TEST_F(HusFilterTest, DamagedFilesFailCleanly) {
    const Bytes file = Export(DesignOf(Blocks({1, 2, 3}, 12, 8)));
    ASSERT_GT(file.size(), 100u);
    const CSew before = SewOf({Seg(SewSegStitch, 7, {{0, 0}, {3, 3}})});
    auto check = [&](const Bytes& damaged, size_t where) {
        const std::string path = Path("in.hus");
        Write(damaged, path);
        CMorvSew design = Centred(before);
        if (!CHusFilter().ImportHus(path.c_str(), &design)) {
            EXPECT_EQ(Shape(design.m_Sew), "s7") << where;
        }
    };
    ForEveryTruncation(file, [&](const Bytes& cut) { check(cut, cut.size()); });
    // One bit of every byte, a different one from byte to byte.
    for (size_t at = 0; at < file.size(); ++at) {
        Bytes flipped = file;
        flipped[at] ^= BYTE(1 << (at % 8));
        check(flipped, at);
    }
}

} // namespace

// A compressed block of `literal` and then matches of 256 bytes copying it, as many as one block
// can count: 84 bytes of file stand for millions of records.
Bytes ExpandingBlock(BYTE literal) {
    std::vector<bool> bits;
    auto put = [&](uint32_t value, int n) {
        for (int i = n - 1; i >= 0; --i)
            bits.push_back((value >> i) & 1);
    };
    // Blocks of constant tables: the count, then the code-length, character and distance tables.
    put(1, 16);
    put(0, 5), put(0, 5), put(0, 9), put(literal, 9), put(0, 5), put(0, 5);
    put(65535, 16);
    put(0, 5), put(0, 5), put(0, 9), put(509, 9), put(0, 5), put(0, 5);
    Bytes out((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i])
            out[i / 8] |= BYTE(0x80 >> (i % 8));
    return out;
}

TEST_F(HusFilterTest, DesignsLargerThanTheEditorHoldsAreRefusedBeforeTheyExpand) {
    // Jumps of one unit, 16.7 million of them declared.
    Bytes file = B({0x5D, 0xFC, 0xC8, 0x00, 0xFF, 0xFF, 0xFF, 0x00});
    file.resize(42, 0);
    for (size_t b = 0; b < 3; ++b) {
        const size_t at = file.size();
        for (int i = 0; i < 4; ++i)
            file[20 + 4 * b + size_t(i)] = BYTE(at >> (8 * i));
        Append(file, ExpandingBlock(b == 0 ? J : b == 1 ? 1 : 0));
    }
    EXPECT_LE(file.size(), 84u);
    const std::string path = Path("huge.hus");
    Write(file, path);
    CHusFilter hus;
    CMorvSew design;
    EXPECT_FALSE(hus.ImportHus(path.c_str(), &design));
    EXPECT_EQ(hus.GetStatus(), CodingStatus::TooLarge);

    // As many records as the largest design is read.
    Bytes largest = file;
    for (int i = 0; i < 4; ++i)
        largest[4 + size_t(i)] = BYTE(CMorvSew::kMaxDesignPoints >> (8 * i));
    Write(largest, path);
    // Jumps all one way leave the coordinates after 32767 of them, whatever the count.
    EXPECT_FALSE(hus.ImportHus(path.c_str(), &design));
    EXPECT_EQ(hus.GetStatus(), CodingStatus::OutOfRange);
}

TEST_F(HusFilterTest, ANeedleLeavingTheCoordinatesIsRefused) {
    for (const auto& [jumps, ok] : {std::pair{257, true}, std::pair{259, false}}) {
        // 127 a jump: 257 reach 32639, 259 reach 32893.
        std::vector<HusRec> recs(size_t(jumps), HusRec{J, 127, 0});
        recs.push_back({S, 0, 0});
        recs.push_back({E, 0, 0});
        const std::string path = Path("far.hus");
        Write(MakeFile(recs, {1}), path);
        CHusFilter hus;
        CMorvSew design;
        EXPECT_EQ(hus.ImportHus(path.c_str(), &design) != FALSE, ok) << jumps;
        EXPECT_EQ(hus.GetStatus(), ok ? CodingStatus::Ok : CodingStatus::OutOfRange) << jumps;
    }
}
