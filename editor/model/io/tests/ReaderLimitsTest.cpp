// What every stitch reader refuses, whatever the format: a needle that leaves the coordinates the
// point lists hold, a file long enough to overflow a 32-bit sum of its steps, and a design larger
// than the editor holds. Each file is built here, in memory.
#include "IoSupport.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// `count` copies of a record after the prefix, copied in doubling pieces: files of tens of
// megabytes are made in a moment.
Bytes Repeated(const Bytes& record, size_t count, const Bytes& prefix = {}) {
    Bytes file(prefix.size() + record.size() * count);
    std::copy(prefix.begin(), prefix.end(), file.begin());
    BYTE* const start = file.data() + prefix.size();
    const size_t total = record.size() * count;
    size_t done = std::min(record.size(), total);
    std::memcpy(start, record.data(), done);
    while (done < total) {
        const size_t n = std::min(done, total - done);
        std::memcpy(start + done, start, n);
        done += n;
    }
    return file;
}

// A DST file: a blank header (every extent reads as 0) and `count` copies of one record.
Bytes DstFile(const Bytes& record, size_t count) {
    return Repeated(record, count, Bytes(512, ' '));
}

// A PCS file of one colour whose records lie at the design units given.
Bytes PcsFile(const std::vector<std::pair<long long, long long>>& points) {
    Bytes f = B({'2', 3, 1, 0, 0, 0, 0, 0});
    AppendLE(f, long(points.size()), 2);
    for (const auto& [x, y] : points) {
        AppendLE(f, x * 1536 / 10, 4);
        AppendLE(f, y * 1536 / 10, 4);
        f.push_back(0);
    }
    return f;
}

// Machine stitch codes of a 0 x 0 box in running-stitch mode, then the body and the end code.
Bytes Codes(const Bytes& body) {
    Bytes v = B({0xF0, 0, 0, 0, 0, 0xE0, 0x01, 0xB0, 0x01});
    Append(v, body);
    v.push_back(0xFF);
    return v;
}

struct Outcome {
    BOOL ok;
    CodingStatus status;
};

Outcome Import(CStitchFilter& filter, const Bytes& file) {
    CMorvSew design;
    const BOOL ok = ImportBytes(filter, file, design);
    return {ok, filter.GetStatus()};
}

Outcome DecodeCodes(const Bytes& codes) {
    CMorvSew design;
    CodingStatus status = CodingStatus::Ok;
    const int color = 1;
    const BOOL ok = design.DecodePecCodes(codes.data(), int(codes.size()), 1, &color, 1, 0, &status);
    return {ok, status};
}

// The stitch (2047, 0) in its long x form and short y form.
const Bytes kLongCodeStitch = B({0x87, 0xFF, 0x00});

} // namespace

TEST(ReaderLimits, FilesLongEnoughToOverflowA32BitSumAreRefusedAtTheCoordinateRange) {
    // Steps all one way, more of them than 2^31 divided by the step: a 32-bit position
    // overflows. The needle is refused once it leaves the coordinates, long before.
    const size_t dstRecords = (size_t(1) << 31) / 121 + 2;
    const size_t expRecords = (size_t(1) << 31) / 127 + 2;
    const size_t codeStitches = (size_t(1) << 31) / 2047 + 2;
    struct Case {
        const char* what;
        std::function<Outcome()> read;
    } cases[] = {
        {"DST jumps of 121",
         [&] {
             CDstFilter dst;
             return Import(dst, DstFile(B({0x05, 0x05, 0x87}), dstRecords));
         }},
        {"DST stitches of 121 down the page",
         [&] {
             CDstFilter dst;
             return Import(dst, DstFile(B({0x50, 0x50, 0x13}), dstRecords));
         }},
        {"EXP stitches of 127",
         [&] {
             CExpFilter exp;
             return Import(exp, Repeated(B({0x7F, 0x00}), expRecords));
         }},
        {"EXP jumps of 128 down the page",
         [&] {
             CExpFilter exp;
             return Import(exp, Repeated(B({0x80, 0x02, 0x00, 0x80}), expRecords));
         }},
        {"machine codes of 2047", [&] { return DecodeCodes(Codes(Repeated(kLongCodeStitch, codeStitches))); }},
    };
    for (const Case& c : cases) {
        const Outcome outcome = c.read();
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.status, CodingStatus::OutOfRange) << c.what;
    }
}

TEST(ReaderLimits, ANeedleJustPastTheCoordinatesIsRefusedAndOneJustWithinIsKept) {
    // 32767 is the last coordinate the point lists hold; a design reaching 32768 used to come
    // back wrapped to -32768 without a word.
    struct Case {
        const char* what;
        std::function<Outcome(int)> read; // a design that reaches the coordinate given
    } cases[] = {
        {"DST",
         [](int to) {
             // 270 jumps of 121 reach 32670, then one stitch of the rest.
             Bytes file = DstFile(B({0x05, 0x05, 0x87}), 270);
             int rest = to - 270 * 121;
             for (int term : {81, 27, 9, 3, 1}) {
                 Bytes r = B({0, 0, 0x03});
                 // +81: b2 0x04; +27: b1 0x04; +9: b0 0x04; +3: b1 0x01; +1: b0 0x01
                 while (rest >= term) {
                     rest -= term;
                     if (term == 81)
                         r[2] |= 0x04;
                     else if (term == 27)
                         r[1] |= 0x04;
                     else if (term == 9)
                         r[0] |= 0x04;
                     else if (term == 3)
                         r[1] |= 0x01;
                     else
                         r[0] |= 0x01;
                     Append(file, r);
                     r = B({0, 0, 0x03});
                 }
             }
             CDstFilter dst;
             return Import(dst, file);
         }},
        {"EXP",
         [](int to) {
             Bytes file = Repeated(B({0x7F, 0x00}), size_t(to / 127));
             if (to % 127)
                 Append(file, B({to % 127, 0x00}));
             CExpFilter exp;
             return Import(exp, file);
         }},
        {"PCS",
         [](int to) {
             CPcsFilter pcs;
             return Import(pcs, PcsFile({{0, 0}, {to, 0}}));
         }},
        {"machine codes",
         [](int to) {
             Bytes body = Repeated(kLongCodeStitch, size_t(to / 2047));
             Append(body, B({0x80 | ((to % 2047) >> 8), (to % 2047) & 0xFF, 0x00}));
             return DecodeCodes(Codes(body));
         }},
    };
    for (const Case& c : cases) {
        const Outcome within = c.read(32767);
        EXPECT_TRUE(within.ok) << c.what;
        EXPECT_EQ(within.status, CodingStatus::Ok) << c.what;
        const Outcome past = c.read(32768);
        EXPECT_FALSE(past.ok) << c.what;
        EXPECT_EQ(past.status, CodingStatus::OutOfRange) << c.what;
    }
    // Fixed point far beyond any coordinate, down the page.
    CPcsFilter pcs;
    const Outcome far = Import(pcs, PcsFile({{0, 0}, {0, -1'000'000}}));
    EXPECT_FALSE(far.ok);
    EXPECT_EQ(far.status, CodingStatus::OutOfRange);
}

TEST(ReaderLimits, DesignsLargerThanTheEditorHoldsAreRefused) {
    // Back and forth within the coordinates: only the number of needle points is too large.
    const size_t largest = size_t(CMorvSew::kMaxDesignPoints);
    const Bytes dstThereAndBack = Repeated(B({0x01, 0x00, 0x03, 0x02, 0x00, 0x03}), 1);
    struct Case {
        const char* what;
        std::function<Outcome(size_t)> read; // a design of that many needle steps
    } cases[] = {
        {"DST",
         [&](size_t steps) {
             CDstFilter dst;
             Bytes file = DstFile(dstThereAndBack, steps / 2);
             Append(file, B({0x00, 0x00, 0xF3}));
             return Import(dst, file);
         }},
        {"EXP",
         [&](size_t steps) {
             CExpFilter exp;
             return Import(exp, Repeated(B({0x01, 0x00, 0xFF, 0x00}), steps / 2));
         }},
        {"machine codes",
         [&](size_t steps) { return DecodeCodes(Codes(Repeated(B({0x01, 0x00, 0x7F, 0x00}), steps / 2))); }},
    };
    for (const Case& c : cases) {
        const Outcome largestDesign = c.read(largest);
        EXPECT_TRUE(largestDesign.ok) << c.what;
        const Outcome larger = c.read(largest + 2);
        EXPECT_FALSE(larger.ok) << c.what;
        EXPECT_EQ(larger.status, CodingStatus::TooLarge) << c.what;
    }
}

namespace {

// A run of `moves` moves of 16000 units back and forth, stitches or a feed (each cut into many
// records), then `stitches` unit stitches back and forth: a design of few points and many records.
CMorvSew LongMoves(SewSegType kind, int moves, int stitches) {
    CPoints run, tail;
    for (int i = 0; i <= moves; ++i)
        run.Add(CPoint(i % 2 ? 16000 : 0, 0));
    const int end = moves % 2 ? 16000 : 0;
    for (int i = 0; i <= stitches; ++i)
        tail.Add(CPoint(end + (i % 2 ? 1 : 0), 100));
    CSew sew;
    sew.InsertAt(0, CSewSeg(kind, 1, run, 1));
    CPoints bridge;
    bridge.Add(CPoint(end, 0));
    bridge.Add(CPoint(end, 100));
    sew.InsertAt(1, CSewSeg(SewSegStitch, 1, bridge, 1));
    sew.InsertAt(2, CSewSeg(SewSegStitch, 1, tail, 1));
    return DesignOf(sew);
}

// The needle steps a reader takes through a file our writer made: DST steps on every record before
// the end, EXP on stitches and jumps, and HUS counts every record it is told of against the limit.
long long DstSteps(const Bytes& file) {
    return (static_cast<long long>(file.size()) - 512) / 3 - 1;
}
long long ExpSteps(const Bytes& file) {
    long long steps = 0;
    for (size_t i = 0; i + 1 < file.size();) {
        const bool control = file[i] == 0x80;
        steps += !control || file[i + 1] == 0x02;
        i += control ? 4 : 2;
    }
    return steps;
}
long long HusSteps(const Bytes& file) {
    return file[4] | file[5] << 8 | file[6] << 16 | static_cast<long long>(file[7]) << 24;
}

} // namespace

// What a writer writes its reader takes back: each writer counts the needle steps its reader will
// count and refuses a design of one more than a design holds, however many points it is made of.
TEST(ReaderLimits, WritersRefuseTheDesignsTheirReadersWouldRefuse) {
    const auto dir = std::filesystem::temp_directory_path() / ("hoopdesk-limits-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string husPath = (dir / "big.hus").string();
    const long long largest = CMorvSew::kMaxDesignPoints;
    auto readFile = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    struct Written {
        BOOL ok = FALSE;
        CodingStatus status = CodingStatus::Invalid;
        Bytes file;
    };
    struct Case {
        const char* what;
        SewSegType kind;
        int moves; // long moves of a design a little below the limit, a multiple of 10
        std::function<Written(const CMorvSew&)> write;
        std::function<long long(const Bytes&)> steps;
        std::function<BOOL(const Bytes&)> readBack;
    };
    const Case cases[] = {
        {"DST", SewSegStitch, 7000,
         [](const CMorvSew& d) {
             CDstFilter dst;
             Written w;
             w.file = ExportBytes(dst, d, &w.ok);
             w.status = dst.GetStatus();
             return w;
         },
         DstSteps,
         [](const Bytes& file) {
             CDstFilter dst;
             return Import(dst, file).ok;
         }},
        {"EXP", SewSegFeed, 7000,
         [](const CMorvSew& d) {
             CExpFilter exp;
             Written w;
             w.file = ExportBytes(exp, d, &w.ok);
             w.status = exp.GetStatus();
             return w;
         },
         ExpSteps,
         [](const Bytes& file) {
             CExpFilter exp;
             return Import(exp, file).ok;
         }},
        {"HUS", SewSegFeed, 4800,
         [&](const CMorvSew& d) {
             CHusFilter hus(&SystemColors());
             std::filesystem::remove(husPath);
             Written w;
             w.ok = hus.ExportHus(husPath.c_str(), &d);
             w.status = hus.GetStatus();
             w.file = readFile(husPath);
             return w;
         },
         HusSteps,
         [&](const Bytes&) {
             CMorvSew back;
             return CHusFilter().ImportHus(husPath.c_str(), &back);
         }},
    };
    for (const Case& c : cases) {
        // Every long move adds as many records as the one before: two small designs give the
        // records of a large one, and the stitches at the end, one record each, bring it to the
        // limit.
        const long long few = c.steps(c.write(LongMoves(c.kind, 10, 2)).file);
        const long long more10 = c.steps(c.write(LongMoves(c.kind, 20, 2)).file) - few;
        const long long more = largest - (few + more10 * (c.moves - 10) / 10);
        ASSERT_GT(more, 0) << c.what;
        const Written atLimit = c.write(LongMoves(c.kind, c.moves, int(2 + more)));
        ASSERT_TRUE(atLimit.ok) << c.what;
        EXPECT_EQ(c.steps(atLimit.file), largest) << c.what;
        EXPECT_TRUE(c.readBack(atLimit.file)) << c.what;
        const Written past = c.write(LongMoves(c.kind, c.moves, int(2 + more + 1)));
        EXPECT_FALSE(past.ok) << c.what;
        EXPECT_EQ(past.status, CodingStatus::TooLarge) << c.what;
    }
    std::filesystem::remove_all(dir);
}

// A DST file places its design from the corner of its box; a box wider than the coordinates hold
// cannot be written, and one read from a header is not kept.
TEST(ReaderLimits, DstBoxesTheCoordinatesCannotHoldAreNeitherWrittenNorKept) {
    // Two stitches 40000 apart: the writer's box would place one of them outside the coordinates.
    CSew wide;
    wide.InsertAt(0, CSewSeg(SewSegStitch, 1, [] {
                      CPoints p;
                      p.Add(CPoint(-20000, 0));
                      p.Add(CPoint(20000, 0));
                      return p;
                  }(),
                             1));
    CDstFilter dst;
    BOOL ok = TRUE;
    EXPECT_TRUE(ExportBytes(dst, DesignOf(wide), &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(dst.GetStatus(), CodingStatus::OutOfRange);

    // 517 bytes whose header gives an extent of 88,888: the stitches make the box, and the file
    // written from what was read reads again with the same stitches.
    Bytes file(512, ' ');
    const std::string header = "LA:x               \rST:      2\rCO:  0\r+X:88888\r-X:    0\r+Y:    0\r-Y:    0\r";
    std::copy(header.begin(), header.end(), file.begin());
    Append(file, B({0x01, 0x00, 0x03})); // a stitch by (1, 0)
    Append(file, B({0x00, 0x00}));       // and a record cut short
    ASSERT_EQ(file.size(), 517u);
    CMorvSew read;
    ASSERT_TRUE(ImportBytes(dst, file, read));
    EXPECT_LE(read.m_Mask.Width(), 1);
    BOOL exported = FALSE;
    const Bytes again = ExportBytes(dst, read, &exported);
    ASSERT_TRUE(exported);
    CMorvSew back;
    ASSERT_TRUE(ImportBytes(dst, again, back));
    EXPECT_EQ(back.m_Mask.FWidth(), read.m_Mask.FWidth());
    EXPECT_EQ(back.m_Mask.FHeight(), read.m_Mask.FHeight());
    EXPECT_EQ(back.m_Sew.GetEndPoint().x - back.m_Mask.Left(), read.m_Sew.GetEndPoint().x - read.m_Mask.Left());
}

// The machine codes of a design the decoders would refuse are not made: a design of one stitch
// run back and forth either encodes to codes that decode again or is refused as too large.
TEST(ReaderLimits, MachineCodesAreMadeOnlyForDesignsTheDecodersTakeBack) {
    const long long largest = CMorvSew::kMaxDesignPoints;
    for (const long long points : {largest / 2, largest - 100, largest - 1, largest + 1}) {
        SCOPED_TRACE(points);
        CPoints run;
        for (long long i = 0; i < points; ++i)
            run.Add(CPoint(i % 2 ? 1 : 0, 0));
        CSew sew;
        sew.InsertAt(0, CSewSeg(SewSegStitch, 1, run, 1));
        std::vector<BYTE> codes, colors;
        int units = 0;
        CodingStatus written = CodingStatus::Invalid;
        const BOOL encoded = DesignOf(sew).EncodePecStitches(codes, units, colors, CColData(), &written);
        if (!encoded) {
            EXPECT_EQ(written, CodingStatus::TooLarge);
            EXPECT_TRUE(codes.empty());
            EXPECT_GT(points, largest / 2);
            continue;
        }
        CMorvSew back;
        CodingStatus read = CodingStatus::Invalid;
        EXPECT_TRUE(back.DecodePecBytes(codes.data(), int(codes.size()), units, colors.data(), int(colors.size()),
                                        &read));
        EXPECT_EQ(read, CodingStatus::Ok);
        EXPECT_LE(points, largest);
    }
}
