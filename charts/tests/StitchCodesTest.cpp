#include "charts/StitchCodes.h"

#include "MachineArchive.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <tuple>

using namespace machinetest;

namespace {

std::vector<BYTE> Written(std::initializer_list<StitchCode> codes) {
    CStitchCodeBuffer out;
    for (const StitchCode& c : codes)
        WriteStitchCode(out, c);
    return out.Detach();
}

StitchCode Stitch(int dx, int dy) { return {StitchCodeKind::Stitch, dx, dy, FALSE}; }
StitchCode Move(int dx, int dy, BOOL trim = FALSE) { return {StitchCodeKind::Move, dx, dy, trim}; }
StitchCode Color(int value) { return {StitchCodeKind::ColorChange, value, 0, FALSE}; }
StitchCode Mark() { return {StitchCodeKind::ColorMark, 0, 0, FALSE}; }
StitchCode End() { return {StitchCodeKind::End, 0, 0, FALSE}; }

// A decoder written from the byte grammar alone, to check the writer and reader against.
struct Decoded {
    char kind; // 's' stitch, 'j' jump, 't' jump with trim, 'c' colour change, 'm' mark, 'e' end
    int x = 0;
    int y = 0;
    bool operator==(const Decoded&) const = default;
};

int Signed(int value, int bits) { return (value ^ (1 << (bits - 1))) - (1 << (bits - 1)); }

std::vector<Decoded> DecodeIndependently(const std::vector<BYTE>& d, size_t i) {
    std::vector<Decoded> out;
    auto axis = [&](size_t& k) {
        if (d.at(k) & 0x80) {
            const int v = Signed(((d.at(k) & 0x0F) << 8) | d.at(k + 1), 12);
            k += 2;
            return v;
        }
        return Signed(d.at(k++) & 0x7F, 7);
    };
    while (i < d.size()) {
        const BYTE b = d[i];
        if (b == 0xFF) {
            out.push_back({'e'});
            break;
        }
        if (b == 0xFE) {
            out.push_back({'m'});
            ++i;
        } else if (b == 0xB0) {
            out.push_back({'c', d.at(i + 1)});
            i += 2;
        } else if ((b & 0xF0) == 0x90 || (b & 0xF0) == 0xA0) {
            const int x = Signed(((b & 0x0F) << 8) | d.at(i + 1), 12);
            const int y = Signed(((d.at(i + 2) & 0x0F) << 8) | d.at(i + 3), 12);
            out.push_back({(b & 0xF0) == 0xA0 ? 't' : 'j', x, y});
            i += 4;
        } else {
            const int x = axis(i);
            const int y = axis(i);
            out.push_back({'s', x, y});
        }
    }
    return out;
}

} // namespace

TEST(StitchCodeWriter, WritesTheShortestFormAndSplitsWhatTheLongFormCannotHold) {
    struct Case {
        const char* what;
        StitchCode code;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"short stitch at the range ends", Stitch(-64, 63), Bytes({0x40, 0x3F})},
        {"long stitch just outside", Stitch(64, -65), Bytes({0x80, 0x40, 0x8F, 0xBF})},
        {"long range ends", Stitch(-2048, 2047), Bytes({0x88, 0x00, 0x87, 0xFF})},
        {"stitch over the range", Stitch(3000, 0), Bytes({0x85, 0xDC, 0x00, 0x85, 0xDC, 0x00})},
        // 2048 is one past the long form: 0x88 0x00 would read back as -2048.
        {"stitch one past the long form", Stitch(2048, 0), Bytes({0x84, 0x00, 0x00, 0x84, 0x00, 0x00})},
        {"stitch one below the long form", Stitch(0, -2049),
         Bytes({0x00, 0x8C, 0x00, 0x00, 0x8B, 0xFF})},
        {"jump", Move(5, -1), Bytes({0x90, 0x05, 0x9F, 0xFF})},
        {"trim over the range", Move(-2049, 10, TRUE), Bytes({0xAC, 0x00, 0xA0, 0x05, 0xAB, 0xFF, 0xA0, 0x05})},
        {"attribute", {StitchCodeKind::Attribute, 0x1C3, 0, FALSE}, Bytes({0xC0, 0xC3})},
        {"satin mode", {StitchCodeKind::Mode, 1, 0, FALSE}, Bytes({0xE0, 0x00})},
        {"running mode", {StitchCodeKind::Mode, 0, 0, FALSE}, Bytes({0xE0, 0x01})},
        {"colour change", Color(2), Bytes({0xB0, 0x02})},
        {"mark and end", Mark(), Bytes({0xFE})},
        {"end", End(), Bytes({0xFF})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written({c.code}), c.bytes) << c.what;
}

namespace {

// The split of a long stitch or move into n equal steps and a remainder, n counted as the machine
// format's writer counts it; empty when the remainder would not fit the 12-bit field.
std::vector<std::pair<int, int>> FormatSplit(int dx, int dy) {
    auto magnitude = [](int v) { return v >= 0 ? v : -v - 1; };
    const int n = std::max(magnitude(dx) / 2048 + 1, magnitude(dy) / 2048 + 1);
    std::vector<std::pair<int, int>> pieces(size_t(n - 1), {dx / n, dy / n});
    pieces.emplace_back(dx - (n - 1) * (dx / n), dy - (n - 1) * (dy / n));
    for (const auto& [x, y] : pieces)
        if (x < -2048 || x > 2047 || y < -2048 || y > 2047)
            return {};
    return pieces;
}

} // namespace

// Every stitch and move of -10,000 .. 10,000 units along each axis and the diagonal comes back as
// the same needle displacement, and wherever the format's own split fits, the bytes are exactly
// the format's split.
TEST(StitchCodeWriter, LongStitchesAndMovesComeBackWhole) {
    int mended = 0;
    for (int v = -10000; v <= 10000; ++v) {
        for (const auto& [dx, dy] : {std::pair{v, 0}, std::pair{0, v}, std::pair{v, v}}) {
            for (const StitchCode& code : {Stitch(dx, dy), Move(dx, dy, TRUE)}) {
                const std::vector<BYTE> bytes = Written({code});
                std::vector<BYTE> terminated = bytes;
                terminated.push_back(0xFF);
                int x = 0, y = 0;
                for (const Decoded& d : DecodeIndependently(terminated, 0)) {
                    if (d.kind == 'e')
                        break;
                    ASSERT_EQ(d.kind, code.kind == StitchCodeKind::Stitch ? 's' : 't') << dx << "," << dy;
                    x += d.x;
                    y += d.y;
                }
                ASSERT_EQ(std::make_pair(x, y), std::make_pair(dx, dy)) << (code.kind == StitchCodeKind::Stitch ? "stitch" : "move");

                const auto pieces = FormatSplit(dx, dy);
                if (pieces.empty()) {
                    ++mended;
                    continue;
                }
                std::vector<BYTE> expected;
                for (const auto& [px, py] : pieces)
                    Append(expected, Written({StitchCode{code.kind, px, py, code.trim}}));
                ASSERT_EQ(bytes, expected) << dx << "," << dy;
            }
        }
    }
    // The moves the format's split gets wrong, such as 4095 and -6143, were mended, not skipped.
    EXPECT_GT(mended, 0);
    EXPECT_TRUE(FormatSplit(4095, 0).empty());
    EXPECT_TRUE(FormatSplit(-6143, 0).empty());
}

TEST(StitchCodeWriter, AMoveTheFormatSplitsBadlyTakesOneMoreStep) {
    // 4095 would be 2047 and 2048; three steps of 1365 fit.
    EXPECT_EQ(Written({Move(4095, 0)}), Bytes({0x95, 0x55, 0x90, 0x00, 0x95, 0x55, 0x90, 0x00, 0x95, 0x55, 0x90, 0x00}));
    // -6143 would be -2047, -2047 and -2049; four steps: three of -1535 and -1538.
    EXPECT_EQ(Written({Stitch(-6143, 0)}), Bytes({0x8A, 0x01, 0x00, 0x8A, 0x01, 0x00, 0x8A, 0x01, 0x00, 0x89, 0xFE, 0x00}));
}

TEST(StitchCodeReader, ReadsEveryCodeBackAndSkipsTheIgnoredOne) {
    const std::vector<BYTE> bytes = Bytes({0x40, 0x3F, 0x80, 0x40, 0x8F, 0xBF, 0x01, 0x9F, 0xFF, // stitches
                                           0xAC, 0x00, 0xA0, 0x05,                               // trim
                                           0xE2, 0x07, 0xC0, 0xC3, 0xE0, 0x00, 0xE0, 0x05,       // values
                                           0xFE, 0xB0, 0x02, 0xFF});
    const CStitchCodeView view(bytes);
    std::vector<StitchCode> read;
    int pos = 0;
    for (StitchCode c; ReadStitchCode(view, pos, c);)
        read.push_back(c);
    ASSERT_EQ(pos, int(bytes.size()));
    const std::vector<std::tuple<StitchCodeKind, int, int, BOOL>> expected = {
        {StitchCodeKind::Stitch, -64, 63, FALSE},   {StitchCodeKind::Stitch, 64, -65, FALSE},
        {StitchCodeKind::Stitch, 1, -1, FALSE},     {StitchCodeKind::Move, -1024, 5, TRUE},
        {StitchCodeKind::Attribute, 0xC3, 0, FALSE}, {StitchCodeKind::Mode, 1, 0, FALSE},
        {StitchCodeKind::Mode, 0, 0, FALSE},        {StitchCodeKind::ColorMark, 0, 0, FALSE},
        {StitchCodeKind::ColorChange, 2, 0, FALSE}, {StitchCodeKind::End, 0, 0, FALSE},
    };
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(std::make_tuple(read[i].kind, read[i].a, read[i].b, read[i].trim), expected[i]) << "code " << i;
}

TEST(StitchCodeReader, RefusesUnknownBytesAndCodesCutShortWithoutMoving) {
    const std::vector<std::vector<BYTE>> refused = {
        Bytes({0xB1}), Bytes({0xD0, 0x00}), Bytes({0xF1}),        // no such code
        Bytes({0x05}), Bytes({0x85}), Bytes({0x05, 0x85}),        // stitch cut short
        Bytes({0x90, 0x00, 0x90}), Bytes({0xB0}), Bytes({0xE2, 0x00}), Bytes({})};
    for (const std::vector<BYTE>& bytes : refused) {
        int pos = 0;
        StitchCode code;
        EXPECT_FALSE(ReadStitchCode(CStitchCodeView(bytes), pos, code)) << testing::PrintToString(bytes);
        EXPECT_EQ(pos, 0);
    }
}

TEST(StitchCodeHeader, EveryFormWritesAndReadsBack) {
    struct Case {
        StitchHeaderForm form;
        StitchHeader header;
        std::vector<BYTE> bytes;
    } cases[] = {
        {StitchHeaderForm::Bytes2, {100, 127}, Bytes({100, 127})},
        {StitchHeaderForm::Bytes6, {100, 50, 1, 2, 3, 255}, Bytes({0xE4, 50, 1, 2, 3, 255})},
        {StitchHeaderForm::Words2, {10000, 20000}, Bytes({0xF0, 0x10, 0x27, 0x20, 0x4E})},
        {StitchHeaderForm::Words6, {1000, 2000, 1, 2, 3, 0xFFFF},
         Bytes({0xF1, 0xE8, 0x03, 0xD0, 0x07, 1, 0, 2, 0, 3, 0, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        CStitchCodeBuffer out;
        WriteStitchHeader(out, c.header, c.form);
        EXPECT_EQ(out.Bytes(), c.bytes);
        StitchHeader read;
        int pos = 0;
        ASSERT_TRUE(ReadStitchHeader(CStitchCodeView(c.bytes), pos, read));
        EXPECT_EQ(pos, int(c.bytes.size()));
        EXPECT_EQ(std::tie(read.width, read.height, read.left, read.top, read.right, read.bottom),
                  std::tie(c.header.width, c.header.height, c.header.left, c.header.top, c.header.right,
                           c.header.bottom));
        // Any shorter prefix is no header.
        for (size_t n = 0; n < c.bytes.size(); ++n) {
            int p = 0;
            EXPECT_FALSE(ReadStitchHeader(CStitchCodeView(c.bytes.data(), int(n)), p, read));
        }
    }
}

// The code reader takes 7 bits of the two-byte header's height; the machine block's size question
// takes the whole byte (see MachineBlockInfo).
TEST(StitchCodeHeader, TwoByteFormMasksTheHeightsTopBit) {
    const std::vector<BYTE> bytes = Bytes({0x05, 0x86});
    StitchHeader read;
    int pos = 0;
    ASSERT_TRUE(ReadStitchHeader(CStitchCodeView(bytes), pos, read));
    EXPECT_EQ(std::make_tuple(pos, read.width, read.height), std::make_tuple(2, 5, 6));
}

TEST(StitchCodeHeader, RefusesValuesTheFormCannotHold) {
    const std::pair<StitchHeaderForm, StitchHeader> refused[] = {
        {StitchHeaderForm::Bytes2, {128, 0}},      {StitchHeaderForm::Bytes2, {1, 1, 1}},
        {StitchHeaderForm::Bytes6, {0x70, 0}},     {StitchHeaderForm::Bytes6, {0x71, 0}},
        {StitchHeaderForm::Bytes6, {1, 1, 256}},   {StitchHeaderForm::Words2, {0x10000, 0}},
        {StitchHeaderForm::Words2, {1, 1, 0, 1}},  {StitchHeaderForm::Words6, {1, -1}},
    };
    for (const auto& [form, header] : refused) {
        CStitchCodeBuffer out;
        EXPECT_THROW(WriteStitchHeader(out, header, form), CInvalidArgException);
    }
}

// A block of stitches, moves, trims and colour changes goes through the writer and the machine
// block form and comes back as the grammar says.
TEST(StitchCodeRoundTrip, BlockOfEveryKindDecodesIndependently) {
    CStitchCodeBuffer out;
    WriteStitchHeader(out, {400, 300});
    for (const StitchCode& c : {Stitch(10, -5), Stitch(100, -200), Stitch(-64, 63), Stitch(64, -65), Move(300, -400),
                                Move(-2048, 2047, TRUE), Stitch(3000, 0), Mark(), Color(2), Stitch(1, 1),
                                Move(-2049, 10, TRUE), Mark(), Color(1), Stitch(0, 0), End()})
        WriteStitchCode(out, c);

    CMExeEmb block;
    block.SetSew1Data(out.GetData(), out.GetSize());
    const std::vector<BYTE> colours = Bytes({3, 7});
    block.SetColor1Data(colours.data(), 2);
    CMExeEmb loaded;
    Loaded(Stored([&](CArchive& ar) { block.SerializePEC(ar); }), [&](CArchive& ar) { loaded.SerializePEC(ar); });
    ASSERT_EQ(loaded.GetSewBlock(0).codes, out.Bytes());

    const std::vector<Decoded> expected = {
        {'s', 10, -5},  {'s', 100, -200}, {'s', -64, 63},     {'s', 64, -65}, {'j', 300, -400},
        {'t', -2048, 2047}, {'s', 1500, 0}, {'s', 1500, 0}, {'m'},          {'c', 2},
        {'s', 1, 1},    {'t', -1024, 5},  {'t', -1025, 5},    {'m'},          {'c', 1},
        {'s', 0, 0},    {'e'}};
    EXPECT_EQ(DecodeIndependently(loaded.GetSewBlock(0).codes, 5), expected);

    int width = 0, height = 0;
    EXPECT_EQ(loaded.GetEmbInfo(width, height), 0);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(400, 300));
    EXPECT_EQ(loaded.GetStitchCount(), 8);
}

// ---- Whole blocks: the batch decoder and writers against the per-code ones ----

namespace {

using CodeTuple = std::tuple<StitchCodeKind, int, int, BOOL>;
CodeTuple Tie(const StitchCode& c) { return {c.kind, c.a, c.b, c.trim}; }

// What a loop of ReadStitchCode reads: each code with the byte index after it, where the loop
// stops, and whether it read the end code.
struct Reading {
    std::vector<CodeTuple> codes;
    std::vector<int> ends;
    int pos = 0;
    bool ended = false;
    bool operator==(const Reading&) const = default;
};

Reading PerCode(const std::vector<BYTE>& bytes, int pos) {
    Reading r;
    const CStitchCodeView view(bytes);
    StitchCode c;
    while (ReadStitchCode(view, pos, c)) {
        r.codes.push_back(Tie(c));
        r.ends.push_back(pos);
        if (c.kind == StitchCodeKind::End) {
            r.ended = true;
            break;
        }
    }
    r.pos = pos;
    return r;
}

// The same through the batch decoder, into the block given (so that a reused block is tried too).
Reading Batch(const std::vector<BYTE>& bytes, int pos, StitchCodeBlock& block) {
    Reading r;
    const int start = pos;
    r.ended = DecodeStitchCodes(CStitchCodeView(bytes), pos, block, StitchEnds::Keep);
    r.pos = pos;
    EXPECT_EQ(block.stitchEnds.size(), block.stitches.size());
    EXPECT_TRUE(ForEachStitchCode(block, [&](const StitchCode& c, int end) {
        r.codes.push_back(Tie(c));
        r.ends.push_back(end);
        return true;
    }));
    // Without the ends the same codes come out.
    StitchCodeBlock plain;
    int again = start;
    EXPECT_EQ(DecodeStitchCodes(CStitchCodeView(bytes), again, plain), r.ended ? TRUE : FALSE);
    EXPECT_EQ(again, r.pos);
    EXPECT_EQ(plain.stitches, block.stitches);
    EXPECT_TRUE(plain.stitchEnds.empty());
    EXPECT_EQ(plain.marks.size(), block.marks.size());
    return r;
}

// Random code bytes of every form the reader takes, short stitches mostly and in runs, as fills
// make them, with forms no writer makes (a long form holding a short value, a move whose second
// word has another nibble, 0xE2) and, when asked, bytes that start no code.
std::vector<BYTE> RandomCodes(std::mt19937& random, int count, bool withBadBytes) {
    std::vector<BYTE> v;
    auto any = [&](int low, int high) { return BYTE(std::uniform_int_distribution<int>(low, high)(random)); };
    for (int i = 0; i < count; ++i) {
        const int form = any(0, withBadBytes ? 14 : 13);
        switch (form) {
        case 0:
        case 1:
        case 2: // a run of short stitches
            for (int n = any(1, 20); n > 0; --n)
                Append(v, {any(0, 0x7F), any(0, 0x7F)});
            break;
        case 3: // long x, short y
            Append(v, {any(0x80, 0x8F), any(0, 0xFF), any(0, 0x7F)});
            break;
        case 4: // short x, long y of any flag nibble
            Append(v, {any(0, 0x7F), any(0x80, 0xFF), any(0, 0xFF)});
            break;
        case 5: // both long
            Append(v, {any(0x80, 0x8F), any(0, 0xFF), any(0x80, 0xFF), any(0, 0xFF)});
            break;
        case 6: // jump or trim
            Append(v, {any(0x90, 0xAF), any(0, 0xFF), any(0, 0xFF), any(0, 0xFF)});
            break;
        case 7:
            Append(v, {0xC0, any(0, 0xFF)});
            break;
        case 8:
            Append(v, {0xE0, any(0, 2)});
            break;
        case 9:
            v.push_back(0xFE);
            break;
        case 10:
            Append(v, {0xB0, any(0, 4)});
            break;
        case 11:
            Append(v, {0xE2, any(0, 0xFF)});
            break;
        case 12:
        case 13: // a stitch with a long coordinate among short ones
            Append(v, {any(0, 0x7F), any(0, 0x7F), any(0x80, 0x8F), any(0, 0xFF), any(0, 0x7F), any(0, 0x7F)});
            break;
        default: // a byte that starts no code
            v.push_back(std::array<BYTE, 5>{0xB1, 0xD0, 0xE1, 0xF0, 0xF1}[any(0, 4)]);
            break;
        }
    }
    return v;
}

} // namespace

// The batch decoder reads exactly what the per-code reader reads, code for code, with the same
// byte positions and the same stop, on random blocks of every form, with and without the end code
// and with bytes that start no code; a block decoded again into the same arrays comes out the
// same as into fresh ones.
TEST(StitchCodeBatch, DecodesRandomBlocksAsThePerCodeReader) {
    std::mt19937 random(11);
    StitchCodeBlock reused;
    for (int round = 0; round < 300; ++round) {
        const bool bad = round % 3 == 2;
        std::vector<BYTE> bytes = RandomCodes(random, 1 + round * 2, bad);
        if (round % 3 != 1)
            bytes.push_back(0xFF);
        Append(bytes, {0x01, 0x02}); // bytes after the end are not read
        for (const int start : {0, 1, 3}) {
            const Reading expected = PerCode(bytes, start);
            StitchCodeBlock fresh;
            ASSERT_EQ(Batch(bytes, start, fresh), expected) << "round " << round << " from " << start;
            ASSERT_EQ(Batch(bytes, start, reused), expected) << "round " << round << " reused";
        }
    }
}

// Every cut of a block (each in an allocation of its own size, so that the sanitizer build sees
// any read past it) reads as the per-code reader reads it.
TEST(StitchCodeBatch, EveryTruncationReadsAsThePerCodeReader) {
    std::mt19937 random(5);
    std::vector<BYTE> whole = RandomCodes(random, 40, false);
    // A long run of short stitches, so that the fast path meets the end of the block too.
    for (int i = 0; i < 40; ++i)
        Append(whole, Bytes({i, 0x7F - i}));
    Append(whole, RandomCodes(random, 10, false));
    whole.push_back(0xFF);
    StitchCodeBlock reused;
    for (size_t n = 0; n <= whole.size(); ++n) {
        const std::vector<BYTE> cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
        StitchCodeBlock fresh;
        ASSERT_EQ(Batch(cut, 0, fresh), PerCode(cut, 0)) << n << " bytes";
        ASSERT_EQ(Batch(cut, 0, reused), PerCode(cut, 0)) << n << " bytes, reused";
    }
}

TEST(StitchCodeBatch, StartOutsideTheViewReadsNothing) {
    const std::vector<BYTE> bytes = Bytes({0x01, 0x02, 0xFF});
    for (const int start : {-1, 4, 100}) {
        StitchCodeBlock block;
        block.stitches.resize(3);
        int pos = start;
        EXPECT_FALSE(DecodeStitchCodes(CStitchCodeView(bytes), pos, block));
        EXPECT_EQ(pos, start);
        EXPECT_EQ(block.CodeCount(), 0u);
    }
}

TEST(StitchCodeBatch, VisitingStopsWhereTheVisitorSays) {
    const std::vector<BYTE> bytes = Bytes({0x01, 0x02, 0xFE, 0x03, 0x04, 0xB0, 0x01, 0x05, 0x06, 0xFF});
    StitchCodeBlock block;
    int pos = 0;
    ASSERT_TRUE(DecodeStitchCodes(CStitchCodeView(bytes), pos, block));
    std::vector<StitchCodeKind> seen;
    EXPECT_FALSE(ForEachStitchCode(block, [&](const StitchCode& c) {
        seen.push_back(c.kind);
        return c.kind != StitchCodeKind::ColorChange;
    }));
    EXPECT_EQ(seen, (std::vector<StitchCodeKind>{StitchCodeKind::Stitch, StitchCodeKind::ColorMark,
                                                 StitchCodeKind::Stitch, StitchCodeKind::ColorChange}));
}

namespace {

// Random codes of every kind for the writers: short and long stitches, stitches and moves beyond
// the 12-bit form (split), values of every kind, and a kind no code has (written as nothing).
std::vector<StitchCode> RandomCodeList(std::mt19937& random, int count) {
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<StitchCode> codes;
    for (int i = 0; i < count; ++i) {
        const int form = any(0, 12);
        const int reach = form < 6 ? 63 : form < 8 ? 2100 : 9000;
        const int a = any(-reach - 1, reach), b = any(-reach - 1, reach);
        if (form < 9)
            codes.push_back(Stitch(a, b));
        else if (form == 9)
            codes.push_back(Move(a, b, any(0, 1) ? TRUE : FALSE));
        else if (form == 10)
            codes.push_back({StitchCodeKind(any(2, 6)), any(-300, 300), 0, FALSE});
        else if (form == 11)
            codes.push_back({StitchCodeKind::Mode, any(0, 2), 0, FALSE});
        else
            codes.push_back({StitchCodeKind(7), a, b, FALSE});
    }
    return codes;
}

std::vector<BYTE> WrittenPerCode(const std::vector<StitchCode>& codes) {
    CStitchCodeBuffer out;
    for (const StitchCode& c : codes)
        WriteStitchCode(out, c);
    return out.Detach();
}

} // namespace

// The batch writer writes exactly the per-code writer's bytes, across the pieces it writes in and
// after what a buffer already holds.
TEST(StitchCodeBatch, WritesRandomCodesAsThePerCodeWriter) {
    std::mt19937 random(3);
    CStitchCodeBuffer reused;
    for (const int count : {0, 1, 7, 4095, 4096, 4097, 20000}) {
        const std::vector<StitchCode> codes = RandomCodeList(random, count);
        CStitchCodeBuffer out;
        out.AppendByte(0x5A);
        WriteStitchCodes(out, codes);
        std::vector<BYTE> expected = {0x5A};
        Append(expected, WrittenPerCode(codes));
        ASSERT_EQ(out.Bytes(), expected) << count << " codes";
        reused.Clear();
        WriteStitchCodes(reused, codes);
        ASSERT_EQ(reused.Bytes(), WrittenPerCode(codes)) << count << " codes, reused buffer";
    }
}

// Long runs of stitches, as nearly all of a block is, write the per-code writer's bytes: every
// axis value around both forms' limits on either axis, and a code that breaks the run (one
// beyond the 12-bit range, far beyond the 16-bit one, a move, a colour change) at every place
// of a run of sixteen.
TEST(StitchCodeBatch, WritesRunsOfStitchesAsThePerCodeWriter) {
    std::vector<StitchCode> codes;
    for (int v = -2100; v <= 2100; ++v) {
        codes.push_back(Stitch(v, (v * 37) % 2100));
        codes.push_back(Stitch((v * 53) % 70, v));
    }
    const StitchCode breakers[] = {Stitch(2048, 0), Stitch(0, -2049), Stitch(70000, 5), Stitch(-5, -70000),
                                   Move(3, 4, TRUE), {StitchCodeKind::ColorChange, 2, 0, FALSE}};
    for (const StitchCode& breaker : breakers)
        for (int at = 0; at < 16; ++at)
            for (int k = 0; k < 16; ++k)
                codes.push_back(k == at ? breaker : Stitch(k * 9 - 64, 63 - k * 9));
    for (const size_t skip : {0, 1, 3, 5}) {
        const std::vector<StitchCode> run(codes.begin() + long(skip), codes.end());
        CStitchCodeBuffer out;
        WriteStitchCodes(out, run);
        ASSERT_EQ(out.Bytes(), WrittenPerCode(run)) << "from code " << skip;
    }
}

// Stitches and moves to points are the per-code codes of the differences, from the start point
// given, which ends at the last point; packed points write the same.
TEST(StitchCodeBatch, WritesStitchesAndMovesToPoints) {
    std::mt19937 random(9);
    auto any = [&](int reach) { return std::uniform_int_distribution<int>(-reach, reach)(random); };
    std::vector<CPoint> points;
    std::vector<DWORD> packed;
    CPoint at(100, -100);
    for (int i = 0; i < 9000; ++i) {
        const int reach = i % 50 == 0 ? 5000 : i % 8 == 0 ? 1500 : 60;
        at.Offset(any(reach), any(reach));
        at = CPoint(SHORT(at.x), SHORT(at.y)); // within the 16-bit coordinates of a packed point
        points.push_back(at);
        packed.push_back((DWORD(WORD(at.y)) << 16) | WORD(at.x));
    }
    for (const auto& [kind, trim] : {std::pair{StitchCodeKind::Stitch, FALSE}, std::pair{StitchCodeKind::Move, TRUE},
                                     std::pair{StitchCodeKind::Move, FALSE}}) {
        std::vector<StitchCode> codes;
        CPoint last(7, 7);
        for (const CPoint& p : points) {
            codes.push_back({kind, p.x - last.x, p.y - last.y, trim});
            last = p;
        }
        CStitchCodeBuffer out;
        CPoint from(7, 7);
        WriteStitchesTo(out, kind, trim, points.data(), points.size(), from);
        EXPECT_EQ(out.Bytes(), WrittenPerCode(codes));
        EXPECT_EQ(from, points.back());

        CStitchCodeBuffer fromPacked;
        CPoint packedFrom(7, 7);
        WriteStitchesTo(fromPacked, kind, trim, packed.data(), packed.size(), packedFrom);
        EXPECT_EQ(fromPacked.Bytes(), out.Bytes());
    }
    CStitchCodeBuffer none;
    CPoint from(1, 2);
    WriteStitchesTo(none, StitchCodeKind::Stitch, FALSE, points.data(), 0, from);
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(from, CPoint(1, 2));
}
