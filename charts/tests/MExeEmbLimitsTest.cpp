/*
 * Pins down the limits CMExeEmb applies to a design for each machine class, and the rewriting of
 * stitch codes done by CorrectKx4Error. Shaped builds blocks that only have the right sizes,
 * enough for the single limit checks. Design builds codes that can be walked from header to end
 * code, which ChkPesFormat needs because it follows the pen and the colour changes as well as the
 * sizes. The correction tests feed in long code runs and compare the block byte for byte,
 * including runs where it gives up and damaged codes where it only has to return.
 */
#include "charts/MExeEmb.h"
#include "charts/StitchCodes.h"

#include "MachineArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace machinetest;

namespace {

// A block of the given code length (content irrelevant), colour count, thumbnail size and count.
struct Shape {
    // The tables fill these fields by position, as {length, colors, width, height, thumbnails}, so
    // their order matters. Width counts bytes per thumbnail row, since an image takes width *
    // height bytes.
    int length = 0;
    int colors = 1;
    int width = 0;
    int height = 0;
    int thumbnails = 0;
};

CMExeEmb Shaped(const Shape& s) {
    CMExeEmb block;
    block.SetSewData(0, std::vector<BYTE>(size_t(s.length)));
    block.SetColorData(0, std::vector<BYTE>(size_t(s.colors), 1));
    block.m_ThumbnailWidth = s.width;
    block.m_ThumbnailHeight = s.height;
    // The extra byte keeps the vector from being empty, so data() points at real storage even for
    // a thumbnail of size 0.
    const std::vector<BYTE> image(size_t(s.width * s.height) + 1);
    for (int i = 0; i < s.thumbnails; ++i)
        block.AddFonts(image.data(), s.width * s.height);
    return block;
}

// A design of w x h: the pen goes to the far corner and back, then come the colour changes
// (values 1, 2, 1, ...), zero stitches up to at least `length` code bytes, `extra` and the end.
CMExeEmb Design(int w, int h, int colors = 1, size_t length = 0, const std::vector<BYTE>& extra = {}) {
    CStitchCodeBuffer out;
    WriteStitchHeader(out, {w, h});
    // The three codes add up to zero movement, so the pen is back at its start when `extra`
    // begins. Extra bytes can then be read as positions measured from that corner.
    WriteStitchCode(out, {StitchCodeKind::Move, w, 0, FALSE});
    WriteStitchCode(out, {StitchCodeKind::Stitch, 0, h, FALSE});
    WriteStitchCode(out, {StitchCodeKind::Stitch, -w, -h, FALSE});
    for (int i = 1; i <= colors; ++i) {
        WriteStitchCode(out, {StitchCodeKind::ColorMark});
        WriteStitchCode(out, {StitchCodeKind::ColorChange, i % 2 ? 1 : 2});
    }
    std::vector<BYTE> codes = out.Detach();
    // The guard keeps the unsigned subtraction from wrapping when the codes are already long
    // enough. A zero stitch is two bytes, so the mask keeps whole pairs; if that drops a byte, the
    // end code makes up for it. The result has `length` bytes or one more.
    if (codes.size() + extra.size() + 1 < length)
        AppendRepeated(codes, (length - codes.size() - extra.size()) & ~size_t(1), 0x00);
    Append(codes, extra);
    codes.push_back(0xFF);

    CMExeEmb block;
    block.SetSewData(0, codes);
    block.SetColorData(0, std::vector<BYTE>(size_t(colors), 1));
    const BYTE empty[1] = {};
    // One thumbnail more than there are colours: ChkPesFormat rejects a block with one fewer or
    // one more. Their size of 0 keeps them from adding to the volume on the card.
    for (int i = 0; i <= colors; ++i)
        block.AddFonts(empty, 0);
    return block;
}

// An area no machine has; finding it afterwards shows that ChkPesFormat did not write the area.
const CSize kUnchanged(-1, -1);

} // namespace

TEST(MachineLimits, EachCheckAtAndAroundItsLimit) {
    using Check = std::function<int(const CMExeEmb&, int*)>;
    // The checks come in three signatures, and these wrappers give them one type so that a single
    // table can hold them. The card wrapper starts its total at 0 on each call, so a row measures
    // one design on an empty card.
    auto plain = [](int (CMExeEmb::*check)() const) {
        return Check([check](const CMExeEmb& b, int*) { return (b.*check)(); });
    };
    auto leveled = [](int (CMExeEmb::*check)(int*) const) {
        return Check([check](const CMExeEmb& b, int* level) { return (b.*check)(level); });
    };
    auto card = [](int (CMExeEmb::*check)(LONG*) const) {
        return Check([check](const CMExeEmb& b, int*) {
            LONG total = 0;
            return (b.*check)(&total);
        });
    };
    const Check kx3 = plain(&CMExeEmb::ChkKx3SewSizeLimit), kx4 = plain(&CMExeEmb::ChkKx4SewSizeLimit),
                kx5 = plain(&CMExeEmb::ChkKx5SewSizeLimit), midTotal = plain(&CMExeEmb::ChkKx6MidTotalSizeLimit),
                quill = leveled(&CMExeEmb::ChkQuillmereSewSizeLimit), kx6 = leveled(&CMExeEmb::ChkKx6SewSizeLimit),
                colors34 = plain(&CMExeEmb::ChkKx3_Kx4ColorsLimit), colors5 = plain(&CMExeEmb::ChkKx5ColorsLimit),
                colors6 = plain(&CMExeEmb::ChkKx6ColorsLimit), colorsQ = plain(&CMExeEmb::ChkQuillmereColorsLimit),
                card34 = card(&CMExeEmb::ChkKx3_Kx4MemcardVolumeLimit), card5 = card(&CMExeEmb::ChkKx5MemcardVolumeLimit);
    struct Case {
        const char* check;
        const Check& run;
        // Rows come in pairs, the last length that passes and the first that fails. For Kx4,
        // 111797 + 488 + 864 + 3 is exactly 113152. With one-row thumbnails the H - 2 term is
        // negative and is kept: 113121 + 36 - 8 + 3 reaches the same limit. On the Kx3/Kx4 card,
        // 114437 + 228 + 1 + 17 and 113980 + 684 + 2 + 17 both make 114683.
        Shape shape;
        int result;
        // Checks that report no level leave the -1. The others report 0 for a pass, 2 for a size
        // over the first limit and 1 for one over the second as well.
        int level = -1;
    } cases[] = {
        {"Kx3 size", kx3, {65531}, 1},
        {"Kx3 size", kx3, {65532}, 0},
        // (W*H + 16)*C + W*(H - 2)*4 + L + 3 <= 113152 with W 6, H 38, C 2: L up to 111797
        {"Kx4 size", kx4, {111797, 2, 6, 38}, 1},
        {"Kx4 size", kx4, {111798, 2, 6, 38}, 0},
        {"Kx4 size, one-row thumbnails", kx4, {113121, 2, 2, 1}, 1},
        {"Kx4 size, one-row thumbnails", kx4, {113122, 2, 2, 1}, 0},
        {"Kx5 size", kx5, {303104}, 1},
        {"Kx5 size", kx5, {303105}, 0},
        // C*148 + (C + 1)*H*W + L + 512 <= 250000 with C 2, W 6, H 38: L up to 248508
        {"Kx6 mid total", midTotal, {248508, 2, 6, 38}, 1},
        {"Kx6 mid total", midTotal, {248509, 2, 6, 38}, 0},
        {"Quillmere size", quill, {303104}, 1, 0},
        {"Quillmere size", quill, {303105}, 0, 2},
        {"Quillmere size", quill, {917504}, 0, 2},
        {"Quillmere size", quill, {917505}, 0, 1},
        {"Kx6 size", kx6, {303104}, 1, 0},
        {"Kx6 size", kx6, {303105}, 0, 2},
        {"Kx6 size", kx6, {606208}, 0, 2},
        {"Kx6 size", kx6, {606209}, 0, 1},
        {"Kx3/Kx4 colours", colors34, {0, 63}, 1},
        {"Kx3/Kx4 colours", colors34, {0, 64}, 0},
        {"Kx5 colours", colors5, {0, 99}, 1},
        {"Kx5 colours", colors5, {0, 100}, 0},
        {"Kx6 colours", colors6, {0, 99}, 1},
        {"Kx6 colours", colors6, {0, 100}, 0},
        {"Quillmere colours", colorsQ, {0, 127}, 1},
        {"Quillmere colours", colorsQ, {0, 128}, 0},
        // L + (H when C is 1, else T*H)*W + C + 17 on the card
        {"Kx3/Kx4 card, one colour", card34, {114437, 1, 6, 38, 2}, 1},
        {"Kx3/Kx4 card, one colour", card34, {114438, 1, 6, 38, 2}, 0},
        {"Kx3/Kx4 card, thumbnails held", card34, {113980, 2, 6, 38, 3}, 1},
        {"Kx3/Kx4 card, thumbnails held", card34, {113981, 2, 6, 38, 3}, 0},
        {"Kx5 card", card5, {458501, 1, 6, 38, 2}, 1},
        {"Kx5 card", card5, {458502, 1, 6, 38, 2}, 0},
    };
    for (const Case& c : cases) {
        const CMExeEmb block = Shaped(c.shape);
        int level = -1;
        EXPECT_EQ(c.run(block, &level), c.result) << c.check << " at " << c.shape.length << "/" << c.shape.colors;
        EXPECT_EQ(level, c.level) << c.check << " at " << c.shape.length;
    }
}

TEST(MachineLimits, StitchCountAndCardTotals) {
    const auto stitches = [](int n) {
        std::vector<BYTE> body;
        AppendRepeated(body, size_t(n) * 2, 0x01);
        CMExeEmb block;
        block.SetSewData(0, Codes(10, 10, body));
        return block;
    };
    EXPECT_EQ(stitches(100000).ChkKx6MidSewSizeLimit(), 1);
    EXPECT_EQ(stitches(100001).ChkKx6MidSewSizeLimit(), 0);

    // Designs for one card add up; the level pointer may be left out.
    const CMExeEmb block = Shaped({60000});
    // 60000 code bytes, one colour and the fixed 17 make 60018. The second call fails, yet its
    // size is still added to the total. With a null total the design is measured on its own, so it
    // passes again.
    LONG total = 0;
    EXPECT_EQ(block.ChkKx3_Kx4MemcardVolumeLimit(&total), 1);
    EXPECT_EQ(total, 60018);
    EXPECT_EQ(block.ChkKx3_Kx4MemcardVolumeLimit(&total), 0);
    EXPECT_EQ(total, 120036);
    EXPECT_EQ(block.ChkKx3_Kx4MemcardVolumeLimit(nullptr), 1);
    EXPECT_EQ(Shaped({400000}).ChkKx6SewSizeLimit(nullptr), 0);
}

TEST(MachinePesFormat, ClassAreasSizesAndMovingUp) {
    struct Case {
        const char* what;
        WORD machineClass;
        int w, h;
        size_t length;
        // A failed size check does not always refuse the design. Level 2 still passes, level 1
        // does not: 700000 bytes are level 2 for Quillmere, whose second limit is 917504, but
        // level 1 for Kx6, where it is 606208.
        int result;
        // Written when a Kx3 or Kx4 design moves up a class, in a tenth of the design's units: the
        // Kx4 limit of 1300 x 1800 is reported as 130 x 180. It is written even if the design then
        // fails, as in the row over the card.
        CSize area;
    } cases[] = {
        {"Kx3 at its area", 0, 1000, 1000, 0, 1, kUnchanged},
        {"Kx3 wider moves up", 0, 1001, 500, 0, 1, CSize(130, 180)},
        {"Kx3 taller moves up", 0, 500, 1001, 0, 1, CSize(130, 180)},
        {"Kx3 data over its size moves up", 0, 100, 100, 65532, 1, CSize(130, 180)},
        {"Kx3 over the card", 0, 100, 100, 114700, 0, CSize(130, 180)},
        {"Kx4 at its area", 1, 1300, 1800, 0, 1, kUnchanged},
        {"Kx4 wider moves up", 1, 1400, 1000, 0, 1, CSize(160, 260)},
        {"Kx4 taller moves up", 1, 1300, 1801, 0, 1, CSize(160, 260)},
        {"Kx4 moved up skips the Kx5 size", 1, 100, 100, 350000, 1, CSize(160, 260)},
        {"Kx4 moved up over the Kx5 card", 1, 100, 100, 460000, 0, CSize(160, 260)},
        {"Kx5 at its area", 2, 1600, 2600, 0, 1, kUnchanged},
        {"Kx5 not turned", 2, 2600, 1600, 0, 0, kUnchanged},
        {"Kx5 wider", 2, 1601, 100, 0, 0, kUnchanged},
        {"Kx5 over its size", 2, 100, 100, 303105, 0, kUnchanged},
        {"Quillmere lying", 3, 3000, 2000, 0, 1, kUnchanged},
        {"Quillmere standing", 3, 2000, 3000, 0, 1, kUnchanged},
        {"Quillmere inside standing", 3, 2000, 2900, 0, 1, kUnchanged},
        {"Quillmere square", 3, 2500, 2500, 0, 0, kUnchanged},
        {"Quillmere wider", 3, 3001, 10, 0, 0, kUnchanged},
        {"Quillmere level 2", 3, 100, 100, 400000, 1, kUnchanged},
        {"Quillmere level 2 high", 3, 100, 100, 700000, 1, kUnchanged},
        {"Quillmere level 1", 3, 100, 100, 917505, 0, kUnchanged},
        {"Kx6 standing", 4, 1800, 3000, 0, 1, kUnchanged},
        {"Kx6 lying", 4, 3000, 1800, 0, 1, kUnchanged},
        {"Kx6 wider", 4, 1801, 3000, 0, 0, kUnchanged},
        {"Kx6 level 2", 4, 100, 100, 400000, 1, kUnchanged},
        {"Kx6 level 1", 4, 100, 100, 700000, 0, kUnchanged},
        {"no such class", 5, 100, 100, 0, 0, kUnchanged},
    };
    for (const Case& c : cases) {
        CMExeEmb block = Design(c.w, c.h, 1, c.length);
        LONG total = 0;
        CSize area = kUnchanged;
        EXPECT_EQ(block.ChkPesFormat(c.machineClass, &total, area), c.result) << c.what;
        EXPECT_EQ(area, c.area) << c.what;
    }
}

TEST(MachinePesFormat, TheWalkKeepsThePenInsideAndTheColoursInStep) {
    using Change = std::function<void(CMExeEmb&)>;
    // Only the codes are replaced; the block keeps its 2 colours and 3 thumbnails. Asking for
    // codes with 1 colour leaves room for `extra` to supply the second change, whose value must be
    // even, 4 as well as 2. With the default 2 colours the added change is the third: its odd
    // value fits the alternation, so the row fails on the count alone.
    const auto codes = [](const std::vector<BYTE>& extra, int colors = 2) {
        return Design(500, 400, colors, 0, extra).GetSewBlock(0).codes;
    };
    struct Case {
        const char* what;
        Change change;
        int result;
    } cases[] = {
        {"as built", [](CMExeEmb&) {}, 1},
        {"pen left of the start", [&](CMExeEmb& b) { b.SetSewData(0, codes(Bytes({0x7F, 0x00}))); }, 0},
        {"pen above the start", [&](CMExeEmb& b) { b.SetSewData(0, codes(Bytes({0x00, 0x7F}))); }, 0},
        {"pen past the right edge", [&](CMExeEmb& b) { b.SetSewData(0, codes(Bytes({0x91, 0xF5, 0x90, 0x00}))); }, 0},
        {"pen at the right edge", [&](CMExeEmb& b) { b.SetSewData(0, codes(Bytes({0x91, 0xF4, 0x90, 0x00}))); }, 1},
        {"second change odd", [&](CMExeEmb& b) { b.SetSewData(0, codes(Bytes({0xFE, 0xB0, 0x01}), 1)); }, 0},
        {"second change even", [&](CMExeEmb& b) { b.SetSewData(0, codes(Bytes({0xFE, 0xB0, 0x04}), 1)); }, 1},
        {"more changes than colours", [&](CMExeEmb& b) { b.SetSewData(0, codes(Bytes({0xFE, 0xB0, 0x01}))); }, 0},
        {"a byte that starts no code", [&](CMExeEmb& b) { b.SetSewData(0, codes(Bytes({0xD0, 0x00}))); }, 0},
        {"values the walk ignores", [&](CMExeEmb& b) { b.SetSewData(0, codes(Bytes({0xC0, 0x01, 0xE0, 0x00, 0xE2, 0x00}))); }, 1},
        {"no end code", [](CMExeEmb& b) {
             std::vector<BYTE> c = b.GetSewBlock(0).codes;
             // Removes the 0xFF that Design puts last, so the walk reaches the end of the bytes
             // without an end code.
             c.pop_back();
             b.SetSewData(0, c);
         }, 0},
        {"a thumbnail short", [](CMExeEmb& b) { b.m_Thumbnails.pop_back(); }, 0},
        {"a thumbnail over", [](CMExeEmb& b) { b.AddFonts(Bytes({1}).data(), 0); }, 0},
    };
    for (const Case& c : cases) {
        CMExeEmb block = Design(500, 400, 2);
        c.change(block);
        LONG total = 0;
        CSize area;
        // Class 4 allows far more than 500 x 400, so the result depends on the walk and the
        // thumbnail count, not on the area.
        EXPECT_EQ(block.ChkPesFormat(4, &total, area), c.result) << c.what;
    }
}

TEST(MachinePesFormat, ColourLimitOfTheClassInEffectAndUndefinedColours) {
    LONG total = 0;
    CSize area;
    EXPECT_EQ(Design(100, 100, 63).ChkPesFormat(0, &total, area), 1);
    // Too many colours do not move a design up by themselves. Only a reason such as the 1400 width
    // below does, and then the limit of the new class counts: 70 colours fail at 63 but pass at
    // 99.
    EXPECT_EQ(Design(100, 100, 64).ChkPesFormat(0, &total, area), 0);
    EXPECT_EQ(Design(100, 100, 70).ChkPesFormat(1, &total, area), 0);
    EXPECT_EQ(Design(1400, 100, 70).ChkPesFormat(1, &total, area), 1); // moved up to Kx5
    EXPECT_EQ(Design(100, 100, 120).ChkPesFormat(4, &total, area), 0);
    EXPECT_EQ(Design(100, 100, 120).ChkPesFormat(3, &total, area), 1);

    CMExeEmb block = Design(100, 100, 5);
    // When the check passes, 0 and the values above 65 are rewritten to 65, while 65 and 1 stay.
    // The copy made next goes through a failing check first, to show that its colours are left
    // alone.
    block.SetColorData(0, Bytes({0, 65, 66, 80, 1}));
    CMExeEmb failing = block;
    total = 458747; // the card is full
    EXPECT_EQ(failing.ChkPesFormat(2, &total, area), 0);
    EXPECT_EQ(failing.GetSewBlock(0).colors, Bytes({0, 65, 66, 80, 1}));
    total = 0;
    EXPECT_EQ(block.ChkPesFormat(2, &total, area), 1);
    EXPECT_EQ(block.GetSewBlock(0).colors, Bytes({65, 65, 65, 65, 1}));
}

// The converted Kx4 form of these blocks is just over 65,535 bytes, with its length modulo 65,536
// pointing at the code named in each case.
TEST(MachineKx4Correction, SplitsStitchesOrAddsAZeroFeedAsThePlaceAsks) {
    const auto shorts = [](size_t n) { return std::vector<BYTE>(n * 2, 0x01); };
    const auto body = [&](size_t before, const std::vector<BYTE>& middle, size_t after,
                          const std::vector<BYTE>& last = {}) {
        std::vector<BYTE> v = shorts(before);
        Append(v, middle);
        Append(v, shorts(after));
        Append(v, last);
        return v;
    };
    // The codes before and after the correction, without the header that Codes adds. A long stitch
    // holds its distance in 12 bits, so 0x83 0xE8 is 1000. The split parts 500, 250, 125, 62 and
    // 63 add up to 1000 again, so the pen ends where it did. A zero feed, 0x90 0x00 0x90 0x00,
    // goes in after the last stitch in these rows, not at the place itself.
    struct Case {
        const char* what;
        std::vector<BYTE> before;
        std::vector<BYTE> after;
    } cases[] = {
        {"small enough", body(10, Bytes({0x83, 0xE8, 0x00}), 100), body(10, Bytes({0x83, 0xE8, 0x00}), 100)},
        // 1000 splits into 500 + 500; the place moves onto each second half in turn: 250 + 250,
        // 125 + 125, 62 + 63, which are short.
        {"long stitch at the place", body(10, Bytes({0x83, 0xE8, 0x00}), 32762),
         body(10, Bytes({0x81, 0xF4, 0x00, 0x80, 0xFA, 0x00, 0x80, 0x7D, 0x00, 0x3E, 0x00, 0x3F, 0x00}), 32762)},
        {"long stitch whose high bits are 4", body(10, Bytes({0x84, 0x00, 0x00}), 32762),
         body(10, Bytes({0x84, 0x00, 0x00}), 32762)},
        {"move pair at the place", body(10, Bytes({0x90, 0x10, 0x90, 0x00}), 32760, Bytes({0x80, 0x64, 0x00})),
         body(10, Bytes({0x90, 0x10, 0x90, 0x00}), 32760, Bytes({0x80, 0x64, 0x00, 0x90, 0x00, 0x90, 0x00}))},
        {"place at the very start", shorts(32762), body(32762, Bytes({0x90, 0x00, 0x90, 0x00}), 0)},
    };
    for (const Case& c : cases) {
        CMExeEmb block;
        block.SetSewData(0, Codes(100, 100, c.before));
        // The result is 1 also for blocks that needed no change or were left as they were.
        EXPECT_EQ(block.CorrectKx4Error(), 1) << c.what;
        EXPECT_EQ(block.GetSewBlock(0).codes, Codes(100, 100, c.after)) << c.what;
    }
}

// A long run of jumps keeps asking for zero feeds as the place cycles through it; the correction
// gives up instead of growing the block for ever, and leaves it as it was.
TEST(MachineKx4Correction, GivesUpOnAPlaceThatNeverSettles) {
    std::vector<BYTE> jumps;
    for (int i = 0; i < 20000; ++i)
        Append(jumps, Bytes({0x90, 0x01, 0x90, 0x00}));
    Append(jumps, Bytes({0x80, 0x64, 0x00}));
    CMExeEmb block;
    block.SetSewData(0, Codes(100, 100, jumps));
    EXPECT_EQ(block.CorrectKx4Error(), 0);
    EXPECT_EQ(block.GetSewBlock(0).codes, Codes(100, 100, jumps));

    // Found by fuzzing: a stitch and jumps repeated past 100 KB never settle either, and took the
    // correction seconds to give up on.
    std::vector<BYTE> repeated;
    while (repeated.size() < 106496)
        Append(repeated, Bytes({0x68, 0x5B, 0x90, 0x5B, 0x90}));
    // The loop stops at 106500, a multiple of the five-byte pattern, so this cuts the last repeat
    // short before the end code is added.
    repeated.resize(106496);
    repeated.push_back(0xFF);
    block.SetSewData(0, repeated);
    EXPECT_EQ(block.CorrectKx4Error(), 0);
    EXPECT_EQ(block.GetSewBlock(0).codes, repeated);

    // 70000 bytes is past 65,536, yet the correction returns 1 and changes nothing. A result of 1
    // therefore does not mean that the codes are well formed.
    const std::vector<BYTE> garbage(70000, 0xD1);
    block.SetSewData(0, garbage);
    EXPECT_EQ(block.CorrectKx4Error(), 1);
    EXPECT_EQ(block.GetSewBlock(0).codes, garbage);
}

// Codes damaged in a few places: every walk over them ends.
TEST(MachineKx4Correction, DamagedCodesNeverHangAWalk) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(5);
    std::vector<BYTE> body;
    // The body has to pass 65,536 bytes, or the correction would have little to work on. Five of
    // the eight draws give a short stitch, the others a long stitch, a move or a colour change.
    while (body.size() < 70000) {
        switch (random() % 8) {
        case 0: Append(body, Bytes({0x83, 0xE8, 0x00})); break;
        case 1: Append(body, Bytes({0x90, 0x10, 0xA0, 0x00})); break;
        case 2: Append(body, Bytes({0xFE, 0xB0, int(random() % 2)})); break;
        default: Append(body, Bytes({0x01, 0x7F})); break;
        }
    }
    const std::vector<BYTE> codes = Codes(3000, 3000, body);
    for (int i = 0; i < 40; ++i) {
        std::vector<BYTE> damaged = codes;
        // Up to eight bytes change per round, because two draws may hit the same position. The
        // first five bytes are left alone.
        for (int flips = 0; flips < 8; ++flips)
            damaged[5 + random() % (damaged.size() - 5)] = BYTE(random());
        CMExeEmb block;
        block.SetSewData(0, damaged);
        block.GetStitchCount();
        LONG total = 0;
        CSize area;
        block.ChkPesFormat(WORD(random() % 5), &total, area);
        // Either result will do, as the damage is random; what counts is that the three calls
        // return.
        const int result = block.CorrectKx4Error();
        EXPECT_TRUE(result == 0 || result == 1);
    }
}
