#include "charts/StitchCodes.h"

#include "MachineArchive.h"

#include <gtest/gtest.h>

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
