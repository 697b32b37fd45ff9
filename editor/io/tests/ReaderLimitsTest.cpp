// What every stitch reader refuses, whatever the format: a needle that leaves the coordinates the
// point lists hold, a file long enough to overflow a 32-bit sum of its steps, and a design larger
// than the editor holds. Each file is built here, in memory.
#include "IoSupport.h"

#include "editor/io/stitchfiles/DstFilter.h"
#include "editor/io/stitchfiles/ExpFilter.h"
#include "editor/io/stitchfiles/PcsFilter.h"

#include <cstring>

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
