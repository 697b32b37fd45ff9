// The six machine formats behind the converter seam: each reader on a small file written byte by
// byte, the writers' header fields, a 20,000-stitch design through the seam and back in every
// format, the scrambling of VIP and CSD on known bytes, files cut short at every byte, the limits
// that refuse an export, and the registration that puts the formats in the lists.
#include "editor/model/io/converters/GNFileConverter.h"
#include "editor/model/io/converters/OfferedFileTypes.h"
#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/tests/IoSupport.h"

#include "platform/compress/HusBlock.h"
#include "platform/core/files/MemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace machineformatstest {

namespace fs = std::filesystem;
namespace mf = machineformat;
using mf::Kind;
using mf::Record;

Record Stitch(int dx, int dy) { return {Kind::Stitch, dx, dy}; }
Record Jump(int dx, int dy) { return {Kind::Jump, dx, dy}; }
Record Change() { return {Kind::ColorChange, 0, 0}; }

void PutAt(Bytes& v, std::size_t at, long long value, int bytes) {
    if (v.size() < at + std::size_t(bytes))
        v.resize(at + std::size_t(bytes), 0);
    for (int i = 0; i < bytes; ++i)
        v[at + std::size_t(i)] = BYTE(value >> (8 * i));
}
void AppendBig(Bytes& v, long long value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        v.push_back(BYTE(value >> (8 * i)));
}
long long LE(const Bytes& v, std::size_t at, int bytes) {
    long long value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | v.at(at + std::size_t(i));
    return value;
}
long long LES(const Bytes& v, std::size_t at, int bytes) {
    const long long value = LE(v, at, bytes);
    const long long sign = 1LL << (8 * bytes - 1);
    return (value ^ sign) - sign;
}

struct Format {
    const char* extension;
    std::optional<mf::Design> (*read)(std::span<const BYTE>);
    std::optional<mf::Bytes> (*write)(const mf::Design&, const mf::WriteOptions&);
    bool palette;  // a fixed thread chart (colours come back as its entries)
    bool maxMoves; // moves of any length (jump runs come back as one move)
};
const Format kFormats[] = {
    {"JEF", mf::jef::Read, mf::jef::Write, true, false}, {"SEW", mf::sew::Read, mf::sew::Write, true, false},
    {"XXX", mf::xxx::Read, mf::xxx::Write, false, false}, {"SHV", mf::shv::Read, mf::shv::Write, true, true},
    {"VIP", mf::vip::Read, mf::vip::Write, false, false}, {"CSD", mf::csd::Read, mf::csd::Write, false, false},
};

// ---- readers on files written byte by byte ----

TEST(MachineFormatReaders, JefFieldsAndRecords) {
    Bytes f;
    PutAt(f, 0x00, 0x74 + 8 * 2 + 4, 4); // four bytes of extra header data before the stitches
    PutAt(f, 0x18, 2, 4);
    PutAt(f, 0x1C, 9, 4);
    PutAt(f, 0x74, 10, 4); // Red
    PutAt(f, 0x78, 2, 4);  // White
    PutAt(f, 0x7C, 13, 4);
    PutAt(f, 0x80, 13, 4);
    PutAt(f, 0x84, 0x12345678, 4);
    Append(f, B({0x0A, 0xF6, 0x80, 0x02, 0x14, 0x00, 0x80, 0x02, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x05, 0x05,
                 0x80, 0x10, 0xEE, 0xEE}));
    const auto design = mf::jef::Read(f);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->records, (std::vector<Record>{Stitch(10, -10), Jump(20, 0), Change(), Stitch(5, 5)}));
    EXPECT_EQ(design->colors, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(255, 255, 255)}));

    Bytes badCode = f;
    PutAt(badCode, 0x74, 79, 4);
    EXPECT_FALSE(mf::jef::Read(badCode));
    Bytes badKind = f;
    badKind[0x89 + 2] = 0x04; // 80 04: no JEF record
    EXPECT_FALSE(mf::jef::Read(badKind));
    Bytes countPastEnd = f;
    PutAt(countPastEnd, 0x18, 0x7FFFFFFF, 4);
    EXPECT_FALSE(mf::jef::Read(countPastEnd));
    Bytes lengthPastEnd = f;
    PutAt(lengthPastEnd, 0x1C, 100, 4);
    EXPECT_FALSE(mf::jef::Read(lengthPastEnd));
}

TEST(MachineFormatReaders, SewFieldsAndRecordsToTheEndOfTheFile) {
    Bytes f(mf::sew::kStitchOffset, 0);
    PutAt(f, 0x00, 2, 2);
    PutAt(f, 0x02, 3, 2);  // Yellow
    PutAt(f, 0x04, 12, 2); // Blue
    PutAt(f, 0x1A, 0x5555, 2);
    PutAt(f, 0x32, 0xFFFF, 2); // lengths are not relied on
    f[0x4A] = 0x03;            // a picture chain labelled wrongly: the stitches are found by offset
    Append(f, B({0x0A, 0x0A, 0x80, 0x04, 0xF0, 0x10, 0x80, 0x01, 0x00, 0x00, 0x01, 0x02}));
    const auto design = mf::sew::Read(f);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->records, (std::vector<Record>{Stitch(10, 10), Jump(-16, 16), Change(), Stitch(1, 2)}));
    EXPECT_EQ(design->colors, (std::vector<COLORREF>{RGB(0xFF, 0xFF, 0x17), RGB(0x0B, 0x2F, 0x84)}));

    Bytes ended = f;
    Append(ended, B({0x80, 0x10, 0x44, 0x44}));
    EXPECT_EQ(mf::sew::Read(ended)->records.size(), 4u);
    Bytes unknown = f;
    Append(unknown, B({0x80, 0x06, 0x00, 0x00}));
    EXPECT_FALSE(mf::sew::Read(unknown));
    Bytes badCode = f;
    PutAt(badCode, 0x04, 200, 2);
    EXPECT_FALSE(mf::sew::Read(badCode));
    EXPECT_FALSE(mf::sew::Read(Bytes(f.begin(), f.begin() + 0x1000)));
}

TEST(MachineFormatReaders, XxxFieldsLongFormsAndTrailer) {
    Bytes f(0x100, 0);
    PutAt(f, 0x27, 2, 2);
    Append(f, B({0x05, 0xFB, 0x7F, 0x01, 0x20, 0x00, 0x7F, 0x03, 0x00, 0x00, 0x7F, 0x08, 0x00, 0x00}));
    Append(f, B({0x7D, 0x2C, 0x01, 0x38, 0xFF, 0x7E, 0x00, 0xFF, 0x00, 0x01}));
    const std::size_t end = f.size();
    Append(f, B({0x7F, 0x7F, 0x02, 0x14, 0x00, 0x00, 0x00, 0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66}));
    const auto design = mf::xxx::Read(f);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->records, (std::vector<Record>{Stitch(5, -5), Jump(32, 0), Change(), Stitch(300, -200), Jump(-256, 256)}));
    EXPECT_EQ(design->colors, (std::vector<COLORREF>{RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66)}));

    Bytes otherEnd = f;
    otherEnd[end + 2] = 0x03;
    EXPECT_TRUE(mf::xxx::Read(otherEnd));
    Bytes shortTrailer(f.begin(), f.end() - 1);
    EXPECT_FALSE(mf::xxx::Read(shortTrailer));
    Bytes unknown = f;
    unknown[0x100 + 3] = 0x05; // 7F 05: no XXX record
    EXPECT_FALSE(mf::xxx::Read(unknown));
    Bytes tooManyColours = f;
    PutAt(tooManyColours, 0x27, 23, 2);
    EXPECT_FALSE(mf::xxx::Read(tooManyColours));
}

// The SHV file of the tests: a name, a 2 x 3 picture, two blocks (Red, then White) whose lengths
// count a stitch, a move, the end of the move and a trim, then one stitch.
Bytes ShvFile(unsigned secondCode = 12) {
    Bytes f(0x56, 0);
    f.push_back(4);
    AppendText(f, "rose");
    Append(f, B({2, 3, 1, 1, 1, 1, 0x10, 0x00, 0x01, 0x00}));
    f.push_back(2);
    Append(f, B({0xC4, 0x28, 0x00, 0x30, 0x00, 0x00}));
    AppendBig(f, 110, 2);
    AppendBig(f, 195, 2);
    AppendBig(f, 0, 2);
    AppendBig(f, -5, 2);
    AppendBig(f, 7, 4);
    Append(f, {0, 0, 0, 6, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Append(f, {0, 0, 0, 1, BYTE(secondCode), 0, 0, 0, 0, 0, 0, 110, 0xFF, 0x3B});
    Append(f, B({0x0A, 0x05, 0x80, 0x01, 0x00, 0x64, 0xFF, 0x38, 0x80, 0x02, 0x80, 0x03, 0x02, 0xFE}));
    return f;
}

TEST(MachineFormatReaders, ShvBigEndianBlocksAndMoves) {
    const auto design = mf::shv::Read(ShvFile());
    ASSERT_TRUE(design);
    EXPECT_EQ(design->records, (std::vector<Record>{Stitch(10, -5), Jump(100, 200), Change(), Stitch(2, 2)}));
    EXPECT_EQ(design->colors, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(255, 255, 255)}));
    EXPECT_FALSE(mf::shv::Read(ShvFile(43)));
    Bytes unknown = ShvFile();
    unknown[unknown.size() - 3] = 0x07; // 80 07: no SHV record
    EXPECT_FALSE(mf::shv::Read(unknown));
    Bytes largePicture = ShvFile();
    largePicture[0x56 + 5] = 0xFF;
    largePicture[0x56 + 6] = 0xFF;
    largePicture[0x56 + 7] = 0x01;
    EXPECT_FALSE(mf::shv::Read(largePicture));
}

TEST(MachineFormatReaders, VipHeaderColoursAndStreams) {
    Bytes f = B({0x5D, 0xFC, 0x90, 0x01});
    PutAt(f, 0x04, 4, 4);
    PutAt(f, 0x08, 1, 4);
    PutAt(f, 0x2A, 0x2E + 8, 4);
    Append(f, B({0xD1, 0x53, 0xB7, 0xD8})); // FF 00 00 00 scrambled
    AppendLE(f, 1, 4);
    AppendLE(f, 2, 4);
    AppendText(f, std::string("A\0\0\0", 4));
    const Bytes streams[3] = {B({0x80, 0x81, 0x88, 0x90}), B({5, 100, 0, 0}), B({5, 0xEC, 0, 0})};
    for (int s = 0; s < 3; ++s) {
        PutAt(f, 0x14 + 4 * std::size_t(s), static_cast<long long>(f.size()), 4);
        Append(f, HusBlock::Compress(streams[s]));
    }
    const auto design = mf::vip::Read(f);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->records, (std::vector<Record>{Stitch(5, 5), Jump(100, -20)}));
    EXPECT_EQ(design->colors, (std::vector<COLORREF>{RGB(255, 0, 0)}));

    Bytes badMagic = f;
    badMagic[2] = 0xC8;
    EXPECT_FALSE(mf::vip::Read(badMagic));
    Bytes offsetsOutOfOrder = f;
    PutAt(offsetsOutOfOrder, 0x18, LE(f, 0x1C, 4) + 1, 4);
    EXPECT_FALSE(mf::vip::Read(offsetsOutOfOrder));
    Bytes nameTooLong = f;
    PutAt(nameTooLong, 0x36, 0x7FFFFFFF, 4);
    EXPECT_FALSE(mf::vip::Read(nameTooLong));
}

TEST(MachineFormatReaders, CsdPaletteOrderAndRecords) {
    Bytes plain = B({0x55, 0x01, 0x48, 0x00});
    PutAt(plain, 0x04, 7, 4);
    PutAt(plain, 0x08, 0x0000FF, 3); // entry 0: FF 00 00
    plain[0x08] = 0xFF;
    plain[0x08 + 2] = 0x00;
    PutAt(plain, 0x0B, 0x00FF00, 3); // entry 1: 00 FF 00
    plain.resize(0x48, 0);
    plain[0x38] = plain[0x39] = 0x7F;
    plain[0x3A] = 1; // block 0 takes entry 1, block 1 entry 0
    plain[0x3B] = 0;
    Append(plain, B({0x8A, 0, 0, 0x80, 5, 3, 0xE0, 2, 4, 0x90, 0, 127, 0x85, 0, 0, 0x80, 1, 1, 0x87, 0, 0}));
    const Bytes file = mf::csd::Scramble(plain);
    const auto design = mf::csd::Read(file);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->records, (std::vector<Record>{Stitch(3, 5), Stitch(-4, -2), Jump(127, 0), Change(), Stitch(1, 1)}));
    EXPECT_EQ(design->colors, (std::vector<COLORREF>{RGB(0, 255, 0), RGB(255, 0, 0)}));

    Bytes badOrder = plain;
    badOrder[0x3B] = 16;
    EXPECT_FALSE(mf::csd::Read(mf::csd::Scramble(badOrder)));
    Bytes unknown = plain;
    unknown[0x48 + 3] = 0x83;
    EXPECT_FALSE(mf::csd::Read(mf::csd::Scramble(unknown)));
    // The other kind of scrambling is not read.
    Bytes otherKind = file;
    otherKind[0] = 0x11;
    otherKind[2] = 0x22;
    EXPECT_FALSE(mf::csd::Read(otherKind));
}

// ---- scrambling ----

TEST(MachineFormatScrambling, CsdMatchesTheKnownBytesBothWays) {
    // Zero bytes come out as S[k] XOR X[k] of the seed's tables.
    const Bytes s = B({0x4B, 0x7B, 0xE9, 0xB3, 0x39, 0x73, 0x2D, 0x84});
    const Bytes x = B({0xDC, 0x37, 0xF2, 0xC7, 0xDD, 0xBB, 0x7E, 0x20});
    Bytes zerosStored;
    for (std::size_t k = 0; k < s.size(); ++k)
        zerosStored.push_back(BYTE(s[k] ^ x[k]));
    EXPECT_EQ(mf::csd::Scramble(Bytes(8, 0)), zerosStored);
    EXPECT_EQ(mf::csd::Scramble(B({0x55, 0x01, 0x48, 0x00})), B({0x7C, 0x4B, 0xC3, 0x74}));
    EXPECT_EQ(mf::csd::Unscramble(B({0x7C, 0x4B, 0xC3, 0x74})), B({0x55, 0x01, 0x48, 0x00}));
    // Past both tables' lengths, where the offsets wrap.
    Bytes plain(3000);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = BYTE(i * 7 + 3);
    EXPECT_EQ(mf::csd::Unscramble(mf::csd::Scramble(plain)), plain);
}

TEST(MachineFormatScrambling, VipColoursMatchTheTableBothWays) {
    EXPECT_EQ(mf::vip::ScrambleColors(B({0xFF, 0x00, 0x00, 0x00})), B({0xD1, 0x53, 0xB7, 0xD8}));
    EXPECT_EQ(mf::vip::UnscrambleColors(B({0xD1, 0x53, 0xB7, 0xD8})), B({0xFF, 0x00, 0x00, 0x00}));
    Bytes plain(400);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = i % 4 == 3 ? 0 : BYTE(i * 13);
    EXPECT_EQ(mf::vip::UnscrambleColors(mf::vip::ScrambleColors(plain)), plain);
}

// ---- writers ----

// A small two-colour design: a move off the start, a square, a long move, three stitches.
mf::Design SmallDesign() {
    mf::Design d;
    d.records = {Jump(-100, 50), Stitch(30, 0), Stitch(0, -30), Stitch(-30, 0), Stitch(0, 30), Change(), Jump(127, 0), Jump(73, -20),
                 Stitch(10, 10), Stitch(10, -10), Stitch(-5, 0)};
    d.colors = {RGB(255, 0, 0), RGB(255, 255, 255)};
    return d;
}
mf::WriteOptions SmallOptions() {
    mf::WriteOptions o;
    o.name = "rose";
    o.time.tm_year = 126;
    o.time.tm_mon = 11;
    o.time.tm_mday = 28;
    o.time.tm_hour = 9;
    o.time.tm_min = 5;
    o.time.tm_sec = 7;
    return o;
}

TEST(MachineFormatWriters, JefHeaderTablesTrimsAndEnd) {
    const Bytes f = mf::jef::Write(SmallDesign(), SmallOptions()).value();
    EXPECT_EQ(LE(f, 0x00, 4), 0x74 + 16);
    EXPECT_EQ(LE(f, 0x04, 4), 0x14);
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 22), "20261228090507");
    EXPECT_EQ(LE(f, 0x18, 4), 2);
    EXPECT_EQ(LE(f, 0x1C, 4), static_cast<long long>(f.size() - 0x84) / 2);
    EXPECT_EQ(LE(f, 0x20, 4), 1) << "a design within 50 x 50 mm about its start";
    // left, top, right, bottom from the start; the hoops' rectangles from those.
    const long long box[4] = {100, 50, 120, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(LES(f, 0x24 + 4 * std::size_t(i), 4), box[i]);
        EXPECT_EQ(LES(f, 0x34 + 4 * std::size_t(i), 4), 550 - box[i]);
        EXPECT_EQ(LES(f, 0x44 + 4 * std::size_t(i), 4), 250 - box[i]);
        EXPECT_EQ(LES(f, 0x54 + 4 * std::size_t(i), 4), (i % 2 ? 1000 : 700) - box[i]);
        EXPECT_EQ(LES(f, 0x64 + 4 * std::size_t(i), 4), (i % 2 ? 1000 : 700) - box[i]);
    }
    EXPECT_EQ(LE(f, 0x74, 4), 10);
    EXPECT_EQ(LE(f, 0x78, 4), 2);
    EXPECT_EQ(LE(f, 0x7C, 4), 13);
    EXPECT_EQ(LE(f, 0x80, 4), 13);
    // A zero jump after the colour change and before the long move (once), none before the start.
    const Bytes records(f.begin() + 0x84, f.end());
    EXPECT_EQ(records, B({0x80, 0x02, 0x9C, 0x32, 30, 0, 0, 0xE2, 0xE2, 0, 0, 30, 0x80, 0x01, 0, 0, 0x80, 0x02, 0, 0,
                          0x80, 0x02, 127, 0, 0x80, 0x02, 73, 0xEC, 10, 10, 10, 0xF6, 0xFB, 0, 0x80, 0x10}));

    // Two blocks of one colour get different codes: the machines ignore a change to the same code.
    mf::Design same = SmallDesign();
    same.colors = {RGB(255, 0, 0), RGB(255, 0, 0)};
    const Bytes g = mf::jef::Write(same, SmallOptions()).value();
    EXPECT_EQ(LE(g, 0x74, 4), 10);
    EXPECT_NE(LE(g, 0x78, 4), 10);
}

TEST(MachineFormatWriters, JefHoopCodesAndTheLargestHoop) {
    // The program's hoops: the 85 x 70 one has no known code, the nearest established that holds it does.
    const std::pair<std::pair<int, int>, int> hoops[] = {
        {{50, 50}, 1}, {{85, 70}, 0}, {{110, 110}, 0}, {{126, 110}, 3}, {{140, 200}, 2}, {{200, 200}, -1}};
    for (const auto& [hoop, code] : hoops)
        EXPECT_EQ(mf::jef::HoopCode(hoop.first, hoop.second), code) << hoop.first << " x " << hoop.second;
    mf::Design wide;
    wide.records = {Jump(-127, 0), Jump(-127, 0), Jump(-127, 0), Jump(-127, 0), Jump(-127, 0), Jump(-127, 0), Stitch(0, 0)};
    for (int i = 0; i < 12; ++i)
        wide.records.push_back(Stitch(127, 0));
    wide.colors = {RGB(0, 0, 0)};
    EXPECT_FALSE(mf::jef::Write(wide, SmallOptions())) << "a design wider than 140 mm has no JEF hoop";
}

TEST(MachineFormatWriters, XxxShvVipHeaders) {
    const Bytes x = mf::xxx::Write(SmallDesign(), SmallOptions()).value();
    const std::size_t end = std::size_t(LE(x, 0xFC, 4));
    EXPECT_EQ(Bytes(x.begin() + std::ptrdiff_t(end), x.begin() + std::ptrdiff_t(end) + 4), B({0x7F, 0x7F, 0x02, 0x14}));
    EXPECT_EQ(LE(x, 0x27, 2), 2);
    EXPECT_EQ(LE(x, 0x2D, 2), 220);
    EXPECT_EQ(LE(x, 0x2F, 2), 50);
    EXPECT_EQ(LES(x, 0x31, 2), 115);
    EXPECT_EQ(LES(x, 0x33, 2), 30);
    EXPECT_EQ(LE(x, 0x35, 2), 100);
    EXPECT_EQ(LE(x, 0x37, 2), 0);
    EXPECT_EQ(LE(x, 0xF2, 2), 0x20);
    EXPECT_EQ(x.size(), end + 4 + 2 + 22 * 4 + 2);
    EXPECT_EQ(Bytes(x.begin() + std::ptrdiff_t(end) + 6, x.begin() + std::ptrdiff_t(end) + 14),
              B({0, 255, 0, 0, 0, 255, 255, 255}));
    EXPECT_EQ(Bytes(x.end() - 6, x.end()), B({0, 255, 255, 255, 0, 1}));
    // A trim before the colour change and before the long move.
    // (a jump of 127 takes the long form: a plain x byte stays off 7D to 7F)
    const Bytes trims = B({0x7F, 0x03, 0x00, 0x00, 0x7F, 0x08, 0x00, 0x00, 0x7E, 127, 0, 0, 0});
    EXPECT_NE(std::search(x.begin(), x.end(), trims.begin(), trims.end()), x.end());
    EXPECT_EQ(LE(x, 0x17, 4), 12);

    const Bytes s = mf::shv::Write(SmallDesign(), SmallOptions()).value();
    EXPECT_EQ(s[0x56], 4);
    EXPECT_EQ(std::string(s.begin() + 0x57, s.begin() + 0x5B), "rose");
    EXPECT_EQ(Bytes(s.begin() + 0x5B, s.begin() + 0x61), B({22, 5, 11, 2, 11, 2}));
    const std::size_t p = 0x61 + 22 * 3;
    EXPECT_EQ(Bytes(s.begin() + std::ptrdiff_t(p), s.begin() + std::ptrdiff_t(p) + 7), B({2, 0xC4, 0x28, 0, 0x30, 0, 0}));
    // The box (x right, y down), the total, the blocks' lengths, codes and starts.
    EXPECT_EQ(Bytes(s.begin() + std::ptrdiff_t(p) + 7, s.begin() + std::ptrdiff_t(p) + 15),
              B({0, 120, 0, 50, 0xFF, 0x9C, 0, 0}));
    const std::size_t data = p + 19 + 28;
    const long long total = s[p + 15] << 24 | s[p + 16] << 16 | s[p + 17] << 8 | s[p + 18];
    EXPECT_EQ(total, static_cast<long long>(s.size() - data) / 2);
    EXPECT_EQ(Bytes(s.begin() + std::ptrdiff_t(p) + 19, s.begin() + std::ptrdiff_t(p) + 47),
              B({0, 0, 0, 9, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 12, 0, 0, 0, 0, 0, 0xFF, 0x9C, 0xFF, 0xCE}));

    const Bytes v = mf::vip::Write(SmallDesign(), SmallOptions()).value();
    EXPECT_EQ(LE(v, 0x04, 4), 13) << "the records with a trim before each colour change and long move, and the end";
    EXPECT_EQ(LE(v, 0x08, 4), 2);
    EXPECT_EQ(LES(v, 0x0C, 2), 120);
    EXPECT_EQ(LES(v, 0x0E, 2), 50);
    EXPECT_EQ(LES(v, 0x10, 2), -100);
    EXPECT_EQ(LES(v, 0x12, 2), 0);
    EXPECT_EQ(LE(v, 0x2A, 4), 0x2E + 16);
    EXPECT_EQ(mf::vip::UnscrambleColors(Bytes(v.begin() + 0x2E, v.begin() + 0x36)), B({255, 0, 0, 0, 255, 255, 255, 0}));
    EXPECT_EQ(LE(v, 0x36, 4), 1);
    EXPECT_EQ(LE(v, 0x3E, 4), 5);
    EXPECT_EQ(LE(v, 0x14, 4), 0x42 + 10);
}

TEST(MachineFormatWriters, DesignsAFormatCannotHoldAreRefused) {
    mf::Design colours = SmallDesign();
    const auto withBlocks = [&](int blocks) {
        mf::Design d = SmallDesign();
        d.records.clear();
        for (int b = 0; b < blocks; ++b) {
            if (b > 0)
                d.records.push_back(Change());
            d.records.push_back(Stitch(5, 5));
        }
        d.colors.assign(std::size_t(blocks), RGB(10, 20, 30));
        return d;
    };
    const std::pair<const char*, int> limits[] = {{"SEW", 12}, {"XXX", 21}, {"VIP", 100}, {"CSD", 14}};
    for (const auto& limit : limits) {
        const std::string extension = limit.first;
        const int most = limit.second;
        const Format& format = *std::find_if(std::begin(kFormats), std::end(kFormats),
                                             [&](const Format& f) { return f.extension == extension; });
        EXPECT_TRUE(format.write(withBlocks(most), SmallOptions())) << extension;
        EXPECT_FALSE(format.write(withBlocks(most + 1), SmallOptions())) << extension;
    }
    // Larger than the hoop the program chose.
    mf::WriteOptions small = SmallOptions();
    small.hoopWidthMm = small.hoopHeightMm = 10;
    EXPECT_FALSE(mf::sew::Write(SmallDesign(), small));
    EXPECT_FALSE(mf::shv::Write(SmallDesign(), small));
}

// ---- cut short ----

// A file cut anywhere gives the error, or, where a format ends at the end of the file, the
// design's first records; never more, never a crash.
TEST(MachineFormatReaders, FilesCutShortAtEveryByte) {
    for (const Format& format : kFormats) {
        const Bytes file = format.write(SmallDesign(), SmallOptions()).value();
        const auto full = format.read(file);
        ASSERT_TRUE(full) << format.extension;
        const std::string ext = format.extension;
        std::size_t mustFailBelow = file.size();
        if (ext == "SEW")
            mustFailBelow = mf::sew::kStitchOffset;
        if (ext == "SHV")
            mustFailBelow = file.size() - 4; // a writer's lengths may be two units off
        if (ext == "XXX") // the trailer needs only the colours it lists
            mustFailBelow = std::size_t(LE(file, 0xFC, 4)) + 4 + 2 + 4 * std::size_t(LE(file, 0x27, 2));
        if (ext == "VIP")
            mustFailBelow = std::size_t(LE(file, 0x1C, 4)); // padding after the last end symbol is not read
        for (std::size_t cut = 0; cut < file.size(); ++cut) {
            const auto read = format.read(std::span(file).first(cut));
            if (cut < mustFailBelow)
                EXPECT_FALSE(read) << ext << " cut at " << cut;
            if (read) {
                ASSERT_LE(read->records.size(), full->records.size()) << ext << " cut at " << cut;
                EXPECT_TRUE(std::equal(read->records.begin(), read->records.end(), full->records.begin()))
                    << ext << " cut at " << cut;
            }
        }
    }
}

// ---- through the seam ----

// The absolute needle points, colour changes and move ends of EXP data: what a machine does.
std::vector<std::string> Events(const Bytes& exp, bool movesMerged) {
    const auto records = mf::RecordsFromExp(exp);
    EXPECT_TRUE(records);
    std::vector<std::string> events;
    long long x = 0, y = 0;
    bool moving = false;
    const auto endMove = [&] {
        if (moving)
            events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        moving = false;
    };
    for (const Record& r : records.value_or(std::vector<Record>{})) {
        if (r.kind == Kind::Jump) {
            x += r.dx;
            y += r.dy;
            moving = moving || r.dx != 0 || r.dy != 0;
            if (!movesMerged && moving) {
                events.push_back("jump " + std::to_string(x) + "," + std::to_string(y));
                moving = false;
            }
            continue;
        }
        endMove();
        x += r.dx;
        y += r.dy;
        if (r.kind == Kind::Stitch)
            events.push_back("stitch " + std::to_string(x) + "," + std::to_string(y));
        else if (r.kind == Kind::ColorChange)
            events.push_back("colour");
    }
    endMove();
    return events;
}

class MachineFormatSeam : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("hoopdesk-formats-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    CMachineFormatConverters m_converters;
};

// Four colours, 20,000 stitches, moves of up to 60 mm between blocks and stitches longer than
// 12.7 mm, starting away from the centre.
CMorvSew SeamDesign() {
    CSew sew = RandomWalk(20000, 4, 40, 600, 11, 380);
    const CPoint last = sew.GetAt(sew.GetSize() - 1).GetEndPoint();
    sew.InsertAt(sew.GetSize(), Seg(SewSegStitch, 4, {last, {-300, 300}, {100, 250}, {-250, -300}}));
    return DesignOf(sew);
}

TEST_F(MachineFormatSeam, EveryFormatGivesBackTheSameStitchesColourChangesAndMoves) {
    const CMorvSew design = SeamDesign();
    CByteArray exp;
    ASSERT_TRUE(CExpFilter().ExportExpToBytes(design, exp));
    const Bytes sent(exp.GetData(), exp.GetData() + exp.GetSize());
    const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0)};
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.extension);
        const CString path = (m_dir / (std::string("design.") + format.extension)).string().c_str();
        {
            CGNFileConverter converter;
            ASSERT_TRUE(converter.Create(format.extension));
            converter.GetControl()->SetColorCount(4);
            for (short i = 0; i < 4; ++i) {
                CString text;
                text.Format("%d,%d,%d,%d", i + 1, GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]));
                converter.GetControl()->SetColorText(i, text);
            }
            ASSERT_TRUE(converter.SetTargetHoop(format.extension, design.m_Mask.Width(), design.m_Mask.Height()));
            ASSERT_TRUE(converter.ExportFile(path, exp));
        }
        CGNFileConverter converter;
        ASSERT_TRUE(converter.Create(format.extension));
        CMemFile back;
        ASSERT_TRUE(converter.ConvertFile(path, back));
        Bytes received(std::size_t(back.GetLength()));
        back.Read(received.data(), UINT(received.size()));
        EXPECT_EQ(Events(received, format.maxMoves), Events(sent, format.maxMoves));
        ASSERT_EQ(converter.GetColorCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(CGNFileConverter::ParseColorText(converter.GetColorText(i)), colours[i]) << i;
    }
}

TEST_F(MachineFormatSeam, RefusedExportsLeaveTheEarlierFileAndUnreadableFilesFail) {
    const fs::path earlier = m_dir / "kept.SEW";
    std::ofstream(earlier) << "earlier";
    CSew sew;
    for (int b = 0; b < 13; ++b)
        sew.InsertAt(sew.GetSize(), Seg(SewSegStitch, UINT(b + 1), {{b * 10, 0}, {b * 10 + 5, 5}}));
    CByteArray exp;
    ASSERT_TRUE(CExpFilter().ExportExpToBytes(DesignOf(sew), exp));
    CGNFileConverter converter;
    ASSERT_TRUE(converter.Create("sew"));
    EXPECT_FALSE(converter.ExportFile(earlier.string().c_str(), exp)) << "thirteen colours";
    std::ifstream in(earlier);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "earlier");

    for (const Format& format : kFormats) {
        const fs::path bad = m_dir / (std::string("bad.") + format.extension);
        std::ofstream(bad) << "not a design at all, not a design at all, not a design at all";
        CGNFileConverter reader;
        ASSERT_TRUE(reader.Create(format.extension));
        CMemFile out;
        EXPECT_FALSE(reader.ConvertFile(bad.string().c_str(), out)) << format.extension;
        EXPECT_FALSE(reader.ConvertFile((m_dir / "missing.jef").string().c_str(), out));
    }
}

TEST(MachineFormatRegistration, PutsTheSixFormatsInTheListsWhileHeld) {
    const CString filter = "Other machine formats|*.vip;*.sew;*.jef;*.csd;*.xxx;*.shv||";
    EXPECT_EQ(OfferedFileTypes(filter), "|");
    // A type of every design names the patterns it keeps.
    const CString designs = "Designs (*.pes;*.jef;*.dst;*.shv)|*.pes;*.jef;*.dst;*.shv|Designs|*.pes;*.jef||";
    EXPECT_EQ(OfferedFileTypes(designs), "Designs (*.pes;*.dst)|*.pes;*.dst|Designs|*.pes||");
    {
        const CMachineFormatConverters converters;
        for (const char* extension : {"VIP", "sew", "JEF", "csd", "XXX", "shv"})
            EXPECT_NE(CreateDesignConverter(extension), nullptr) << extension;
        EXPECT_EQ(OfferedFileTypes(filter), filter);
        EXPECT_EQ(OfferedFileTypes(designs), designs);
    }
    EXPECT_EQ(CreateDesignConverter("JEF"), nullptr);
}

} // namespace machineformatstest

namespace machineformatstest {

// ---- the writers' bytes, pinned ----

// FNV-1a of a file: a change to any byte of what a writer puts out shows here.
std::uint64_t Fingerprint(const Bytes& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const BYTE b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// The files the writers made before they were made faster: the small design, and the seam's
// design of 20,000 stitches with its long moves and stitches (pictures drawn over every block).
// JEF's, SEW's and SHV's pins renewed when the thread codes began to be chosen as the eye sees
// colours (and SHV's adjacent blocks to take codes of their own).
TEST(MachineFormatWriters, WriteTheSameBytesAsBefore) {
    CByteArray exp;
    ASSERT_TRUE(CExpFilter().ExportExpToBytes(SeamDesign(), exp));
    mf::Design large{mf::RecordsFromExp(std::span<const BYTE>(exp.GetData(), std::size_t(exp.GetSize()))).value(),
                     {RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(30, 120, 200)}};
    struct Pin {
        std::uint64_t small, large;
    };
    const Pin pins[] = {
        {0x157162255a549cb9ull, 0x1dd87dbdc52b0affull}, // JEF
        {0xa9a7036151bf3fdfull, 0x308a3a9ac37802e0ull}, // SEW
        {0x17dc2490229517b2ull, 0xedbb5d4ac98737faull}, // XXX
        {0x9f92991c568f76a3ull, 0x1e61e3fcb3041d8eull}, // SHV
        {0xcb9dff722d9ffde7ull, 0x97ad6e2acafad96eull}, // VIP (renewed: the compressor skips bytes that do not repeat)
        {0x937ef8eeed44cca2ull, 0xafd306117f3df8fbull}, // CSD
    };
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        SCOPED_TRACE(kFormats[i].extension);
        const auto small = kFormats[i].write(SmallDesign(), SmallOptions());
        const auto big = kFormats[i].write(large, SmallOptions());
        ASSERT_TRUE(small && big);
        EXPECT_EQ(Fingerprint(*small), pins[i].small) << std::hex << Fingerprint(*small);
        EXPECT_EQ(Fingerprint(*big), pins[i].large) << std::hex << Fingerprint(*big);
    }
}

// The same on walks that reach every picture size with lines of every length: twelve colours
// with long stitches and jump runs (some the pieces of a long stitch), one colour of short steps
// and moves, and short stitches over the whole hoop; pinned with the files of the writers before
// they were made faster.
// A walk of stitches, jumps in runs (some long, some 127-unit pieces of a long stitch), stitches
// that do not move, and colour changes, from a fixed linear congruential sequence.
std::vector<mf::Record> RandomWalk(std::uint32_t seed, int stitches, int colors, int step, int feed) {
    std::uint32_t state = seed;
    const auto next = [&](int lo, int hi) {
        state = state * 1664525u + 1013904223u;
        return lo + int((state >> 8) % std::uint32_t(hi - lo + 1));
    };
    std::vector<mf::Record> records;
    int x = 0, y = 0;
    const auto clampTo = [](int v) { return std::clamp(v, -430, 430); };
    for (int c = 0; c < colors; ++c) {
        if (c > 0)
            records.push_back({mf::Kind::ColorChange, 0, 0});
        for (int j = 0; j < 3; ++j) {
            int dx = clampTo(x + next(-feed, feed)) - x, dy = clampTo(y + next(-feed, feed)) - y;
            const mf::Kind last = j == 2 && c % 2 == 1 ? mf::Kind::Stitch : mf::Kind::Jump;
            while (dx != 0 || dy != 0) {
                const int a = std::clamp(dx, -127, 127), b = std::clamp(dy, -127, 127);
                dx -= a, dy -= b;
                records.push_back({dx == 0 && dy == 0 ? last : mf::Kind::Jump, a, b});
                x += a, y += b;
            }
        }
        for (int i = 0; i < stitches / colors; ++i) {
            int dx = clampTo(x + next(-step, step)) - x, dy = clampTo(y + next(-step, step)) - y;
            if (next(0, 99) == 0)
                dx = dy = 0;
            records.push_back({mf::Kind::Stitch, dx, dy});
            x += dx, y += dy;
        }
    }
    return records;
}

TEST(MachineFormatWriters, WriteTheSameBytesAsBeforeOnRandomWalks) {
    struct Walk {
        int stitches, colors, step, feed;
        std::uint64_t pins[std::size(kFormats)];
    };
    // VIP's pins (the fifth) renewed when the HUS compressor began to skip bytes that do not repeat;
    // JEF's, SEW's and SHV's when the thread codes began to be chosen as the eye sees colours.
    const Walk walks[] = {
        {30000, 12, 127, 300, {0x068f8f57158081a3ull, 0x2c2b6ac9ee32bec7ull, 0x08de995a4eb929f6ull, 0x6b9f0e63a10b9ff9ull, 0xcb5693ca18904809ull, 0x12031b97202781fcull}},
        {20000, 3, 4, 420, {0x7dc1d9ba45bdb8f5ull, 0xd660c5e91c67ddc2ull, 0xda5719f1dc3caca4ull, 0xe644d88b493779c7ull, 0x2bbd76ef964ed380ull, 0xa903ce704831c1c3ull}},
        {8000, 1, 60, 127, {0x10709246fabf14abull, 0x90b9d0f08133a0e6ull, 0xd9778bad63a5d9d3ull, 0x35327ea890873fa2ull, 0xdcdaeb1faaa342a8ull, 0x059c02f9c4056a29ull}},
        // The benchmark's size, with trims before its long moves: VIP's streams of several blocks.
        {200000, 10, 60, 400, {0x1d476be4a7fdb4a9ull, 0x1a1e98ed2611cdcdull, 0x32de90dc89ecb5a0ull, 0x4156f9c7abd8dae5ull, 0x4cac59f10eb8465bull, 0x6d7acd3084b09765ull}},
    };
    mf::WriteOptions options;
    options.name = "walk";
    options.time.tm_year = 120;
    options.time.tm_mon = 4;
    options.time.tm_mday = 6;
    for (const Walk& w : walks) {
        mf::Design design{RandomWalk(std::uint32_t(w.stitches + w.colors), w.stitches, w.colors, w.step, w.feed), {}};
        for (int i = 0; i < w.colors; ++i)
            design.colors.push_back(RGB(20 * i, 255 - 17 * i, 3 * i));
        for (std::size_t i = 0; i < std::size(kFormats); ++i) {
            SCOPED_TRACE(std::string(kFormats[i].extension) + " on " + std::to_string(w.stitches));
            const auto bytes = kFormats[i].write(design, options);
            ASSERT_TRUE(bytes);
            EXPECT_EQ(Fingerprint(*bytes), w.pins[i]) << std::hex << Fingerprint(*bytes);
        }
    }
}

// The summary the seam's EXP reader works out while it reads is the one Summarize gives of its
// records: runs of stitches longer and shorter than the reader's chunks, at the largest moves
// both ways, among jumps, colour changes and the other record forms.
TEST(MachineFormatSeamSummary, IsWhatSummarizeGivesOfTheRecords) {
    const auto pair = [](Bytes& exp, int dx, int dy) {
        exp.push_back(BYTE(dx));
        exp.push_back(BYTE(dy));
    };
    std::vector<std::pair<std::string, Bytes>> cases;
    for (const int run : {0, 1, 7, 8, 9, 247, 248, 249, 255, 256, 257, 600, 3000}) {
        for (const int sign : {1, -1}) {
            Bytes exp;
            // The largest moves one way, so that a chunk's sums reach their limit.
            for (int i = 0; i < run; ++i)
                pair(exp, sign > 0 ? 127 : -127, sign > 0 ? -128 : 127);
            exp.insert(exp.end(), {0x80, 0x04, 0x81, 0x7F, 0x80, 0x01, 0x00, 0x00, 0x80, 0x00, 0x80, 0x80});
            for (int i = 0; i < run; ++i)
                pair(exp, (i * 37) % 255 - 127, sign * ((i * 91) % 256 - 128));
            exp.insert(exp.end(), {0x80, 0x80, 0x05, 0x06, 0x80, 0x14, 0x00, 0x00, 0x80, 0x03, 0x80, 0x10});
            cases.emplace_back("run " + std::to_string(run * sign), exp);
        }
    }
    std::mt19937 random(73);
    std::uniform_int_distribution<int> step(-128, 127), kind(0, 40);
    Bytes mixed;
    for (int i = 0; i < 50000; ++i) {
        const int k = kind(random);
        if (k == 0)
            mixed.insert(mixed.end(), {0x80, 0x01, 0x00, 0x00});
        else if (k <= 2)
            mixed.insert(mixed.end(), {0x80, 0x02, BYTE(step(random)), BYTE(step(random))});
        else
            pair(mixed, std::max(step(random), -127), step(random)); // 0x80 first is a control byte
    }
    cases.emplace_back("mixed", mixed);
    for (const auto& [name, exp] : cases) {
        SCOPED_TRACE(name);
        mf::Summary summary;
        summary.stitches = 99;
        const auto records = mf::RecordsFromExp(exp, summary);
        ASSERT_TRUE(records);
        EXPECT_EQ(summary, mf::Summarize(*records));
        EXPECT_EQ(mf::RecordsFromExp(exp), records);
    }
}

// The seam's EXP reader takes runs of stitches several pairs at a time: runs of every length up
// to past its step, each ended by another record, give the records one by one, the pairs whose
// second byte is 80 among them.
TEST(MachineFormatSeamRecords, RunsOfEveryLengthEndWhereTheControlByteIs) {
    Bytes exp;
    std::vector<Record> expected;
    int v = 0;
    for (int run = 0; run <= 40; ++run) {
        for (int i = 0; i < run; ++i) {
            v = (v + 53) % 255;
            const int dx = v - 127, dy = i % 5 == 0 ? -128 : 127 - v;
            exp.insert(exp.end(), {BYTE(dx), BYTE(dy)});
            expected.push_back(Stitch(dx, dy));
        }
        if (run % 3 == 0) {
            exp.insert(exp.end(), {0x80, 0x04, BYTE(run), 0x81});
            expected.push_back(Jump(run, -127));
        } else if (run % 3 == 1) {
            exp.insert(exp.end(), {0x80, 0x01, 0x00, 0x00});
            expected.push_back(Change());
        } else {
            exp.insert(exp.end(), {0x80, 0x02, 0xFF, BYTE(run)});
            expected.push_back(Jump(-1, run));
        }
    }
    // A run to the end of the data, longer than a step and not a whole number of steps.
    for (int i = 0; i < 21; ++i) {
        exp.insert(exp.end(), {BYTE(i), BYTE(-i)});
        expected.push_back(Stitch(i, -i));
    }
    mf::Summary summary;
    EXPECT_EQ(mf::RecordsFromExp(exp, summary), expected);
    EXPECT_EQ(summary, mf::Summarize(expected));
}

// SEW and SHV write runs of stitches several records at a time: a stitch of 127 either way along
// either axis is written at every place of a run (and read back), one of 128 refuses the design,
// and a jump anywhere in a run ends it there.
TEST(MachineFormatWriters, SewAndShvTakeRunsWithTheirLargestStitchesAndJumpsAtEveryPlace) {
    mf::WriteOptions options;
    options.name = "run";
    for (const char* extension : {"SEW", "SHV"}) {
        const Format& format = *std::find_if(std::begin(kFormats), std::end(kFormats), [&](const Format& f) {
            return std::string(f.extension) == extension;
        });
        for (const int length : {1, 4, 6, 9, 300}) {
            for (int place = 0; place < length; place = place < 8 ? place + 1 : place + 97) {
                SCOPED_TRACE(std::string(extension) + ": run of " + std::to_string(length) + ", place " +
                             std::to_string(place));
                const auto design = [&](Record at) {
                    mf::Design d{{}, {RGB(255, 0, 0)}};
                    for (int i = 0; i < length; ++i)
                        d.records.push_back(i == place ? at : Stitch(i % 2 ? 3 : -3, i % 3 - 1));
                    return d;
                };
                for (const Record at : {Stitch(127, -127), Stitch(-127, 127), Jump(9, -9)}) {
                    const mf::Design d = design(at);
                    const auto bytes = format.write(d, options);
                    ASSERT_TRUE(bytes);
                    const auto read = format.read(*bytes);
                    ASSERT_TRUE(read);
                    EXPECT_EQ(read->records, d.records);
                }
                for (const Record at :
                     {Stitch(128, 0), Stitch(-128, 0), Stitch(0, 128), Stitch(0, -128), Stitch(40000, 1)})
                    EXPECT_FALSE(format.write(design(at), options));
            }
        }
    }
}

// SHV's box is that of the positions its records reach, with each run of jumps merged into one
// move: on runs whose largest moves come at every place of the writer's steps and chunks, and
// after a run of jumps that goes out past the stitches and back (the header is then smaller than
// the records' extents make it).
TEST(MachineFormatWriters, ShvBoxIsThatOfTheMergedRecordsWhereverTheyReachFurthest) {
    mf::WriteOptions options;
    options.name = "box";
    for (const bool out : {false, true}) {
        for (const int place : {0, 1, 2, 3, 4, 5, 6, 7, 8, 255, 256, 257, 258, 511, 512, 598}) {
            SCOPED_TRACE(std::to_string(place) + (out ? " after a jump out and back" : ""));
            mf::Design d{{}, {RGB(255, 0, 0)}};
            if (out)
                d.records = {Jump(127, 100), Jump(127, 100), Jump(-127, -100), Jump(-127, -100)};
            const std::size_t first = d.records.size();
            for (int i = 0; i < 600; ++i)
                d.records.push_back(i == place       ? Stitch(120, -110)
                                    : i == place + 1 ? Stitch(-120, 110)
                                                     : Stitch(i % 2 ? 2 : -2, i % 2 ? 1 : -1));
            const auto bytes = mf::shv::Write(d, options);
            ASSERT_TRUE(bytes);
            const Bytes& s = *bytes;
            const std::size_t picture = 0x56 + 1 + options.name.size();
            const std::size_t p = picture + 6 + std::size_t(s[picture]) * ((s[picture + 1] + 1u) / 2);
            const auto big = [&](std::size_t at) {
                return int(std::int16_t(std::uint16_t(s[at] << 8 | s[at + 1])));
            };
            const mf::Box box =
                mf::Extents(std::vector<Record>(d.records.begin() + std::ptrdiff_t(first), d.records.end()));
            EXPECT_EQ(s[picture], (box.Width() + 9) / 10);
            EXPECT_EQ((std::vector<int>{big(p + 7), big(p + 9), big(p + 11), big(p + 13)}),
                      (std::vector<int>{box.maxX, box.maxY, box.minX, box.minY}));
            const auto read = mf::shv::Read(s);
            ASSERT_TRUE(read);
            std::vector<Record> expected(d.records.begin() + std::ptrdiff_t(first), d.records.end());
            if (out)
                expected.insert(expected.begin(), Jump(0, 0));
            EXPECT_EQ(read->records, expected);
        }
    }
}

// Each single jump between stitches is a run of its own, eight bytes in the file, and a long one
// has a trim before it: the writer's room for them holds, whatever the mix.
TEST(MachineFormatWriters, ShvTakesSingleJumpsBetweenEveryStitch) {
    mf::WriteOptions options;
    options.name = "jumps";
    mf::Design d{{}, {RGB(255, 0, 0)}};
    for (int i = 0; i < 400; ++i) {
        d.records.push_back(Jump(i % 2 ? 130 : -130, 1));
        d.records.push_back(Stitch(i % 2 ? -1 : 1, 0));
    }
    const auto bytes = mf::shv::Write(d, options);
    ASSERT_TRUE(bytes);
    const auto read = mf::shv::Read(*bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->records, d.records);
}

// What the readers and the seam's EXP writer gave before they were made faster, on the writers'
// files of the walks above, and the EXP of records whose moves and stitches must be cut. Renewed
// when the seam's data began to carry a zero record after each colour change and a jump before a
// first stitch, which the program's rules take out again.
TEST(MachineFormatReaders, ReadTheSameRecordsAsBeforeOnRandomWalks) {
    struct Walk {
        int stitches, colors, step, feed;
        std::uint64_t pins[std::size(kFormats)];
    };
    const Walk walks[] = {
        {30000, 12, 127, 300, {0xea8f7d185d823206ull, 0xea8f7d185d823206ull, 0xea8f7d185d823206ull, 0x366781158a754e98ull, 0xea8f7d185d823206ull, 0xea8f7d185d823206ull}},
        {20000, 3, 4, 420, {0xf93a8a64bfdaef9aull, 0xf93a8a64bfdaef9aull, 0xf93a8a64bfdaef9aull, 0xad6c4cb168921ebcull, 0xf93a8a64bfdaef9aull, 0xf93a8a64bfdaef9aull}},
        {8000, 1, 60, 127, {0x0f80fa7700bc01c8ull, 0x0f80fa7700bc01c8ull, 0x0f80fa7700bc01c8ull, 0xd149d5142d10825eull, 0x0f80fa7700bc01c8ull, 0x0f80fa7700bc01c8ull}},
    };
    mf::WriteOptions options;
    options.name = "walk";
    const auto seamExp = [](const std::vector<mf::Record>& records) {
        CByteArray exp;
        EXPECT_TRUE(mf::ExpFromRecords(records, exp));
        return Bytes(exp.GetData(), exp.GetData() + exp.GetSize());
    };
    for (const Walk& w : walks) {
        mf::Design design{RandomWalk(std::uint32_t(w.stitches + w.colors), w.stitches, w.colors, w.step, w.feed), {}};
        for (int i = 0; i < w.colors; ++i)
            design.colors.push_back(RGB(20 * i, 255 - 17 * i, 3 * i));
        for (std::size_t i = 0; i < std::size(kFormats); ++i) {
            SCOPED_TRACE(std::string(kFormats[i].extension) + " on " + std::to_string(w.stitches));
            const auto bytes = kFormats[i].write(design, options);
            ASSERT_TRUE(bytes);
            const auto read = kFormats[i].read(*bytes);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->colors.size(), std::size_t(w.colors));
            EXPECT_EQ(Fingerprint(seamExp(read->records)), w.pins[i]) << std::hex << Fingerprint(seamExp(read->records));
        }
    }
    std::vector<mf::Record> cut;
    for (int i = 0; i < 600; ++i) {
        const int length = 100 + 37 * i, side = (i % 7 - 3) * i * 5;
        const mf::Kind kind = i % 3 == 0 ? mf::Kind::Stitch : i % 3 == 1 ? mf::Kind::Jump : mf::Kind::ColorChange;
        cut.push_back({kind, i % 2 ? length : side, i % 2 ? side : -length});
        cut.push_back({mf::Kind::Trim, 0, 0});
        cut.push_back({mf::Kind::Stitch, i % 255 - 127, 127 - i % 255});
    }
    EXPECT_EQ(Fingerprint(seamExp(cut)), 0xa3a4cdd186bccde5ull) << std::hex << Fingerprint(seamExp(cut));
}

} // namespace machineformatstest

namespace machineformatstest {

// The seam's colour text is four numbers (index, red, green, blue) that the program splits at
// commas, so a thread's name cannot ride in it; what the formats with a thread chart give is the
// chart entry of the code the file stores, not the colour that was sent.
TEST_F(MachineFormatSeam, ColourTextsOfChartFormatsAreTheirThreadsEntries) {
    struct Case {
        const char* extension;
        std::optional<mf::Bytes> (*write)(const mf::Design&, const mf::WriteOptions&);
        COLORREF sent[2];
        const char* texts[2];
    };
    const Case cases[] = {
        // JEF chart: Red and Yellow Green; SEW uses the same codes.
        {"JEF", mf::jef::Write, {RGB(250, 10, 10), RGB(120, 200, 30)}, {"1,255,0,0", "2,127,194,28"}},
        {"SEW", mf::sew::Write, {RGB(250, 10, 10), RGB(120, 200, 30)}, {"1,255,0,0", "2,127,194,28"}},
        // SHV: Light Blue and Dark Pink.
        {"SHV", mf::shv::Write, {RGB(50, 150, 250), RGB(250, 100, 120)}, {"1,51,154,255", "2,255,102,122"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        mf::Design design = SmallDesign();
        design.colors = {c.sent[0], c.sent[1]};
        const mf::Bytes bytes = c.write(design, SmallOptions()).value();
        const fs::path file = m_dir / (std::string("threads.") + c.extension);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        CGNFileConverter converter;
        ASSERT_TRUE(converter.Create(c.extension));
        CMemFile back;
        ASSERT_TRUE(converter.ConvertFile(file.string().c_str(), back));
        ASSERT_EQ(converter.GetColorCount(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_STREQ(converter.GetColorText(i).GetString(), c.texts[i]) << i;
    }
}

} // namespace machineformatstest

namespace machineformatstest {

// ---- stitch pictures against a plain drawing loop ----

// The pictures as the writers' pictures are meant to be: each stitch (of the picture's block, or
// all) a line between the pixels of its ends, stepped along the longer axis with the error rule;
// 1-bit pictures the union of their lines; pictures that keep values the last line's value
// (1 + block mod 15) in sewing order, except that a stitch that stays on the pixel of the last
// line drawn draws nothing.
struct PlainPicture {
    mf::Picture picture;
    std::vector<int> pixels; // rows top first, 0 where no line passes
};

void DrawPlainly(const std::vector<Record>& records, std::vector<PlainPicture>& plain) {
    const mf::Box box = mf::Extents(records);
    for (PlainPicture& p : plain) {
        const mf::Picture& pic = p.picture;
        p.pixels.assign(std::size_t(pic.width) * std::size_t(pic.height), 0);
        const double factor = std::min((pic.width - 1) / double(std::max(1, box.Width())),
                                       (pic.height - 1) / double(std::max(1, box.Height())));
        const auto column = [&](long long x) { return std::clamp(int((x - box.minX) * factor + 0.5), 0, pic.width - 1); };
        const auto row = [&](long long y) { return std::clamp(int((box.maxY - y) * factor + 0.5), 0, pic.height - 1); };
        long long x = 0, y = 0;
        int block = 0, lastC = -1, lastR = -1;
        for (const Record& r : records) {
            const long long fromX = x, fromY = y;
            x += r.dx;
            y += r.dy;
            if (r.kind == Kind::ColorChange)
                ++block;
            if (r.kind != Kind::Stitch || (pic.block >= 0 && pic.block != block))
                continue;
            int c = column(fromX), rr = row(fromY);
            const int c1 = column(x), r1 = row(y);
            if (pic.layout == mf::Picture::Layout::Columns) {
                if (c == c1 && rr == r1 && c == lastC && rr == lastR)
                    continue;
                lastC = c1, lastR = r1;
            }
            const int value = pic.layout == mf::Picture::Layout::Rows ? 1 : 1 + block % 15;
            const int dc = std::abs(c1 - c), dr = -std::abs(r1 - rr);
            const int sc = c < c1 ? 1 : -1, sr = rr < r1 ? 1 : -1;
            int error = dc + dr;
            for (int left = std::max(dc, -dr);; --left) {
                p.pixels[std::size_t(rr) * std::size_t(pic.width) + std::size_t(c)] = value;
                if (left == 0)
                    break;
                const int e2 = 2 * error;
                if (e2 >= dr)
                    error += dr, c += sc;
                if (e2 <= dc)
                    error += dc, rr += sr;
            }
        }
    }
}

int PixelOf(const mf::Picture& p, int c, int r) {
    if (p.layout == mf::Picture::Layout::Rows)
        return (p.bytes[std::size_t(r) * p.stride + std::size_t(c / 8)] >> (7 - c % 8)) & 1;
    const int up = p.height - 1 - r;
    const BYTE cell = p.bytes[std::size_t(c) * p.stride + std::size_t(up / 2)];
    return up % 2 == 0 ? cell >> 4 : cell & 0x0F;
}

// Walks that reach what the drawing treats apart: steps within a few pixels and lines far longer,
// lines along every edge of the picture, stitches that stay put (also at a block's start, on the
// last block's last pixel), and blocks past the pictures' own.
std::vector<Record> PictureWalk(std::uint32_t seed, int stitches, int step, int colors, bool edges) {
    std::uint32_t state = seed;
    const auto next = [&](int lo, int hi) {
        state = state * 1664525u + 1013904223u;
        return lo + int((state >> 8) % std::uint32_t(hi - lo + 1));
    };
    std::vector<Record> records;
    int x = 0, y = 0;
    for (int c = 0; c < colors; ++c) {
        if (c > 0) {
            records.push_back(Change());
            // A stitch that stays put, once before the block's first move: the pixel keeps the
            // last block's value.
            if (c % 2 == 0)
                records.push_back(Stitch(0, 0));
            if (c % 4 != 0)
                records.push_back(Jump(next(-40, 40), next(-40, 40)));
        }
        for (int i = 0; i < stitches / colors; ++i) {
            int dx = next(-step, step), dy = next(-step, step);
            if (next(0, 9) == 0)
                dx = dy = 0;
            if (edges && next(0, 3) == 0)
                dx = (x > 0 ? -300 : 300) - x, dy = 0;
            dx = std::clamp(dx, -127, 127), dy = std::clamp(dy, -127, 127);
            records.push_back(Stitch(dx, dy));
            x += dx, y += dy;
        }
    }
    return records;
}

TEST(MachineFormatPictures, EveryLayerAndLayoutDrawsWhatAPlainLoopDraws) {
    struct Size {
        int width, height;
        mf::Picture::Layout layout;
        int block;
    };
    using L = mf::Picture::Layout;
    struct Case {
        const char* name;
        std::vector<Size> sizes;
    };
    const Case cases[] = {
        // The SEW chain: the whole design at two sizes, blocks at two sizes (the last one unused).
        {"bits in four layers",
         {{48, 32, L::Rows, -1}, {24, 22, L::Rows, 0}, {24, 22, L::Rows, 1}, {24, 22, L::Rows, 4},
          {64, 48, L::Rows, 0}, {64, 48, L::Rows, 2}, {64, 48, L::Rows, 3}, {120, 88, L::Rows, -1}}},
        {"one bit picture", {{16, 90, L::Rows, -1}}},
        // Two and three layers: stitches side by side in the lanes the layers leave.
        {"bits in two layers", {{40, 30, L::Rows, -1}, {17, 60, L::Rows, 2}}},
        {"bits in three layers", {{48, 32, L::Rows, -1}, {24, 22, L::Rows, 0}, {9, 70, L::Rows, -1}}},
        // Strips of more bytes than the lanes address: drawn as bytes.
        {"bits past the lanes", {{255, 250, L::Rows, 0}, {250, 255, L::Rows, -1}}},
        {"bits in eight layers",
         {{8, 8, L::Rows, -1}, {16, 8, L::Rows, -1}, {24, 16, L::Rows, 1}, {32, 24, L::Rows, -1},
          {40, 16, L::Rows, 2}, {56, 40, L::Rows, -1}, {72, 30, L::Rows, -1}, {128, 90, L::Rows, -1}}},
        // The SHV picture: values, a width not a multiple of eight.
        {"values", {{43, 37, L::Columns, -1}}},
        // The largest SHV picture: strips in fewer copies.
        {"values at the largest", {{255, 255, L::Columns, -1}}},
        {"values beside bits", {{86, 86, L::Columns, -1}, {64, 48, L::Rows, 1}, {13, 7, L::Columns, -1}}},
    };
    struct Walk {
        int stitches, step, colors;
        bool edges;
    };
    const Walk walks[] = {{3000, 6, 5, false}, {3000, 60, 4, false}, {2000, 127, 3, true}, {500, 2, 17, true}};
    for (const Case& c : cases)
        for (const Walk& w : walks) {
            SCOPED_TRACE(std::string(c.name) + ", steps of " + std::to_string(w.step));
            const std::vector<Record> records = PictureWalk(std::uint32_t(w.stitches + w.step), w.stitches, w.step, w.colors, w.edges);
            std::vector<Bytes> store;
            std::vector<mf::Picture> pictures;
            std::vector<PlainPicture> plain;
            for (const Size& s : c.sizes) {
                const std::size_t stride = s.layout == L::Rows ? std::size_t(s.width + 7) / 8 : std::size_t(s.height + 1) / 2;
                store.emplace_back(stride * std::size_t(s.layout == L::Rows ? s.height : s.width), 0);
            }
            for (std::size_t i = 0; i < c.sizes.size(); ++i) {
                const Size& s = c.sizes[i];
                const std::size_t stride = s.layout == L::Rows ? std::size_t(s.width + 7) / 8 : std::size_t(s.height + 1) / 2;
                pictures.push_back({s.block, s.width, s.height, s.layout, store[i].data(), stride});
                plain.push_back({pictures.back(), {}});
            }
            mf::DrawStitches(records, pictures);
            DrawPlainly(records, plain);
            for (const PlainPicture& p : plain) {
                int wrong = 0;
                for (int r = 0; r < p.picture.height; ++r)
                    for (int col = 0; col < p.picture.width; ++col)
                        wrong += PixelOf(p.picture, col, r) != p.pixels[std::size_t(r) * std::size_t(p.picture.width) + std::size_t(col)];
                EXPECT_EQ(wrong, 0) << p.picture.width << " x " << p.picture.height << ", block " << p.picture.block;
            }
        }
}

} // namespace machineformatstest
