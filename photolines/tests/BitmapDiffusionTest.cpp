// Error diffusion onto a colour table. Both forms are checked pixel by pixel against a literal
// reading of their arithmetic written here on plain arrays.
#include "photolines/tests/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Compares the error diffusion of CBitmapEx with two reference versions that work on plain arrays.
// Plain copies a rectangle into a Picture, PushReference or PullReference turns it into one table
// index per pixel, and the tests compare those indices with the target images and usage counts.
// Both references scan left to right and top to bottom, and each choice depends on earlier errors,
// so one differing pixel can change those after it. The later tests fix rectangles, ranking, ties,
// refused tables and masks.
struct Picture {
    int w, h;
    std::vector<int> rgb; // 3 a pixel, row by row
};

// The right and bottom edges are exclusive, and the copy starts at 0,0 wherever the rectangle
// lies. The references therefore never see pixels outside it, and no error can enter from there.
Picture Plain(CBitmapEx& image, CRect r) {
    Picture p{r.Width(), r.Height(), {}};
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const RGBQUAD c = image.GetColorDot(x, y);
            p.rgb.insert(p.rgb.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
        }
    return p;
}

int Nearest(const int* c, const std::vector<RGBQUAD>& table) {
    // Two colours within 0..255 are at most 3 * 255 * 255 = 195075 apart, so this start value is
    // beaten by any entry. A colour carrying large errors can lie 999999 or more from all entries,
    // and then the result is -1.
    int best = 999999, k = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        const int d = (c[0] - table[i].rgbRed) * (c[0] - table[i].rgbRed) +
                      (c[1] - table[i].rgbGreen) * (c[1] - table[i].rgbGreen) +
                      (c[2] - table[i].rgbBlue) * (c[2] - table[i].rgbBlue);
        // The strict comparison keeps the lower index when distances are equal.
        if (d < best) {
            best = d;
            k = int(i);
        }
    }
    return k;
}

// The push form: errors spread forward into a whole-picture buffer, clamped when asked.
std::vector<int> PushReference(const Picture& p, const std::vector<RGBQUAD>& table, bool clamp) {
    // The weights add up to 48, the divisor used below. The first row is the current one, and its
    // zeros leave the pixels already done and the pixel itself untouched.
    static const int weights[3][5] = {{0, 0, 0, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}};
    // Two spare columns on each side and two spare rows below take the errors that fall outside
    // the picture, so the spreading loop needs no bounds checks. This is why x is shifted by 2 in
    // each index.
    std::vector<long long> err(size_t(p.w + 4) * size_t(p.h + 2) * 3, 0);
    std::vector<int> chosen;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int c[3];
            // The buffer holds weighted sums that are divided only here, truncating toward zero.
            // Dividing each share before adding it would lose more and give other picks.
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = p.rgb[(size_t(y) * p.w + x) * 3 + ch] + int(err[((size_t(y) * (p.w + 4)) + x + 2) * 3 + ch] / 48);
            // Unclamped errors run beyond every entry: nothing is found then.
            const int found = Nearest(c, table), k = std::max(found, 0);
            // The error is measured from the colour with its carried error, not from the source
            // pixel, so what is not made good is passed on and can build up.
            const int e[3] = {c[0] - table[k].rgbRed, c[1] - table[k].rgbGreen, c[2] - table[k].rgbBlue};
            for (int r = 0; r < 3; ++r)
                for (int d = -2; d <= 2; ++d)
                    for (int ch = 0; ch < 3; ++ch) {
                        long long& slot = err[((size_t(y + r) * (p.w + 4)) + x + 2 + d) * 3 + ch];
                        slot += weights[r][d + 2] * e[ch];
                        // 12240 is 48 * 255, so a carried error stays within 255 either way and a
                        // channel within -255..510. The largest distance is then 3 * 510 * 510 =
                        // 780300, below the start value in Nearest, so an entry is found. The
                        // limit applies after each addition, which makes the order of additions
                        // matter.
                        if (clamp)
                            slot = std::clamp<long long>(slot, -12240, 12240);
                    }
            // The raw result is stored, so -1 stays visible in the unclamped run even though entry
            // 0 supplied the error.
            chosen.push_back(found);
        }
    return chosen;
}

// The pull form: each pixel gathers the stored errors of its own colour before it.
std::vector<int> PullReference(const Picture& p, const std::vector<RGBQUAD>& table) {
    // These weights add up to 30. The rows stand for y - 2, y - 1 and y, and the zeros cover the
    // pixel itself and those not yet done.
    static const int weights[3][5] = {{1, 2, 3, 2, 1}, {2, 3, 4, 3, 2}, {3, 4, 0, 0, 0}};
    std::vector<int> err(size_t(p.w) * size_t(p.h) * 3, 0);
    std::vector<int> chosen;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int c[3];
            for (int ch = 0; ch < 3; ++ch) {
                int sum = 0;
                for (int r = 0; r < 3; ++r)
                    for (int d = -2; d <= 2; ++d) {
                        const int yy = y - 2 + r, xx = x + d;
                        // Neighbours outside the picture add nothing while the divisor stays 30,
                        // so pixels near the border receive less error. The first pixel receives
                        // none.
                        if (yy >= 0 && xx >= 0 && xx < p.w && (yy < y || xx < x))
                            sum += weights[r][d + 2] * err[(size_t(yy) * p.w + xx) * 3 + ch];
                    }
                c[ch] = p.rgb[(size_t(y) * p.w + x) * 3 + ch] + sum / 30;
            }
            // Stored errors lie within 255 either way, and so does their weighted mean. The
            // distance therefore stays below the limit in Nearest, and k is a valid index for a
            // table that is not empty.
            const int k = Nearest(c, table);
            const int own[3] = {table[k].rgbRed, table[k].rgbGreen, table[k].rgbBlue};
            // Unlike the push form, the error is the source colour minus the entry, without the
            // carried part, so it cannot build up and needs no clamp.
            for (int ch = 0; ch < 3; ++ch)
                err[(size_t(y) * p.w + x) * 3 + ch] = p.rgb[(size_t(y) * p.w + x) * 3 + ch] - own[ch];
            chosen.push_back(k);
        }
    return chosen;
}

const std::vector<RGBQUAD> kTable = {Rgb(0, 0, 0),     Rgb(255, 255, 255), Rgb(200, 30, 30),
                                     Rgb(30, 40, 190), Rgb(120, 120, 120), Rgb(250, 220, 60)};

TEST(BitmapDiffusion, BothFormsFollowTheirArithmeticPixelForPixel) {
    CBitmapEx image = Noise(23, 17, 7);
    // The second rectangle starts away from the origin, which shows that targets are addressed
    // from 0,0 and that errors start afresh at its edges.
    for (CRect r : {CRect(0, 0, 23, 17), CRect(3, 2, 20, 15)}) {
        const Picture p = Plain(image, r);
        std::vector<RGBQUAD> table = kTable;
        const std::vector<int> pushed = PushReference(p, table, true);
        const std::vector<int> pulled = PullReference(p, table);

        CBitmapEx pushTarget, pullTarget, pull24;
        std::vector<int> usage(table.size(), 0);
        ASSERT_EQ(image.ErrorDiffusion24(pushTarget, r, table.data(), int(table.size()), usage.data()), 1);
        ASSERT_EQ(image.MinimizedAverageError8(pullTarget, r, table.data(), int(table.size()), nullptr, 0), 1);
        CBitmapEx noMask;
        ASSERT_EQ(image.MinimizedAverageError24(pull24, r, table.data(), int(table.size()), noMask, 1, nullptr), 1);
        ASSERT_EQ(pullTarget.GetWidth(), r.Width());
        ASSERT_EQ(pullTarget.GetHeight(), r.Height());
        std::vector<int> pushCounts(table.size(), 0);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const size_t i = size_t(y) * p.w + x;
                EXPECT_TRUE(SameRgb(pushTarget.GetColorDot(x, y), table[size_t(pushed[i])])) << x << "," << y;
                // The 8-bit target stores table indices, so it is compared with the index itself,
                // while the 24-bit targets store the entry's colour.
                EXPECT_EQ(pullTarget.GetDot8(x, y), pulled[i]) << x << "," << y;
                EXPECT_TRUE(SameRgb(pull24.GetColorDot(x, y), table[size_t(pulled[i])])) << x << "," << y;
                ++pushCounts[size_t(pushed[i])];
            }
        EXPECT_EQ(usage, pushCounts);
    }
}

TEST(BitmapDiffusion, PushedErrorsAreClampedWhereTheyWouldRunAway) {
    // Magenta between black and white: the green error piles up. Without the clamp the picks
    // differ from the clamped ones.
    CBitmapEx image = MakePicture(40, 6, [](int, int) { return Rgb(255, 0, 255); });
    // The first pixel picks white and leaves a green error of -255. Its right neighbour gets -255
    // * 7 / 48 = -37, picks white again and leaves -292, so the error grows from pixel to pixel.
    std::vector<RGBQUAD> table = {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 255, 0)};
    const Picture p = Plain(image, CRect(0, 0, 40, 6));
    const std::vector<int> clamped = PushReference(p, table, true);
    // Makes sure that this picture really reaches the clamp; otherwise the comparison below would
    // pass without testing it.
    ASSERT_NE(clamped, PushReference(p, table, false));
    CBitmapEx target;
    ASSERT_EQ(image.ErrorDiffusion24(target, CRect(0, 0, 0, 0), table.data(), 3, nullptr), 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_TRUE(SameRgb(target.GetColorDot(x, y), table[size_t(clamped[size_t(y) * 40 + x])]));
}

TEST(BitmapDiffusion, RectanglesAreCutOutAndWholeForZero) {
    // The single marked pixel equals entry 3 of kTable and sits at the corner of the cut, so
    // finding index 3 at 0,0 proves where the rectangle was taken from.
    CBitmapEx image = MakePicture(30, 30, [](int x, int y) { return x == 10 && y == 10 ? Rgb(30, 40, 190) : Rgb(0, 0, 0); });
    std::vector<RGBQUAD> table = kTable;
    CBitmapEx target;
    image.MinimizedAverageError8(target, CRect(10, 10, 20, 20), table.data(), int(table.size()), nullptr, 0);
    EXPECT_EQ(target.GetWidth(), 10);
    EXPECT_EQ(target.GetHeight(), 10);
    EXPECT_EQ(target.GetDot8(0, 0), 3);
    CBitmapEx whole;
    image.ErrorDiffusion24(whole, CRect(0, 0, 0, 0), table.data(), int(table.size()), nullptr);
    EXPECT_EQ(whole.GetWidth(), 30);
    CBitmapEx cut;
    // The rectangle reaches past the 30 by 30 picture and is limited to it: 30 - 20 = 10 columns
    // and 30 - 25 = 5 rows.
    image.ErrorDiffusion24(cut, CRect(20, 25, 40, 50), table.data(), int(table.size()), nullptr);
    EXPECT_EQ(cut.GetWidth(), 10);
    EXPECT_EQ(cut.GetHeight(), 5);
}

TEST(BitmapDiffusion, OneEntryAndExactColoursGiveNoErrorAndRankFirst) {
    CBitmapEx image = Noise(12, 9, 3);
    RGBQUAD one[1] = {Rgb(90, 90, 90)};
    // The value -7 is no index, so a slot that still holds it was not written.
    int order[3] = {-7, -7, -7};
    EXPECT_EQ(image.ErrorDiffusion(CRect(0, 0, 0, 0), one, 1, order, 3), 1);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], -7); // orderCount is limited to the table
    CBitmapEx target;
    EXPECT_EQ(image.MinimizedAverageError8(target, CRect(0, 0, 0, 0), one, 1, order, 1), 1);
    EXPECT_EQ(order[0], 0);

    std::vector<RGBQUAD> table = kTable;
    CBitmapEx exact = MakePicture(15, 8, [](int, int) { return Rgb(30, 40, 190); });
    int ranks[6];
    ASSERT_EQ(exact.ErrorDiffusion(CRect(0, 0, 0, 0), table.data(), 6, ranks, 6), 1);
    EXPECT_EQ(ranks[0], 3);
    std::vector<int> usage(6, 0);
    CBitmapEx pushed;
    exact.ErrorDiffusion24(pushed, CRect(0, 0, 0, 0), table.data(), 6, usage.data());
    // All 15 * 8 = 120 pixels match entry 3 exactly, so no error arises that could push a pixel to
    // another entry.
    EXPECT_EQ(usage, (std::vector<int>{0, 0, 0, 120, 0, 0}));
    CBitmapEx pulled;
    exact.MinimizedAverageError8(pulled, CRect(0, 0, 0, 0), table.data(), 6, ranks, 2);
    EXPECT_EQ(ranks[0], 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 15; ++x)
            EXPECT_EQ(pulled.GetDot8(x, y), 3);
}

TEST(BitmapDiffusion, EqualDistancesChooseTheLowerIndex) {
    CBitmapEx image = MakePicture(1, 1, [](int, int) { return Rgb(100, 100, 100); });
    // Both entries are 10 away in red. Index 0 must win before and after the swap, so position
    // decides and not colour.
    RGBQUAD table[2] = {Rgb(110, 100, 100), Rgb(90, 100, 100)};
    CBitmapEx target;
    image.MinimizedAverageError8(target, CRect(0, 0, 0, 0), table, 2, nullptr, 0);
    EXPECT_EQ(target.GetDot8(0, 0), 0);
    std::swap(table[0], table[1]);
    CBitmapEx again;
    image.MinimizedAverageError8(again, CRect(0, 0, 0, 0), table, 2, nullptr, 0);
    EXPECT_EQ(again.GetDot8(0, 0), 0);
}

TEST(BitmapDiffusion, TablesTooLongOrEmptyAreRefused) {
    CBitmapEx image = Noise(4, 4, 1);
    std::vector<RGBQUAD> long256(256, Rgb(1, 2, 3));
    CBitmapEx target;
    // The 8-bit form takes at most 255 entries. A refused call returns 0 and leaves the target
    // without an image.
    EXPECT_EQ(image.MinimizedAverageError8(target, CRect(0, 0, 0, 0), long256.data(), 256, nullptr, 0), 0);
    EXPECT_EQ(target.GetDIB(), nullptr);
    EXPECT_EQ(image.MinimizedAverageError8(target, CRect(0, 0, 0, 0), long256.data(), 255, nullptr, 0), 1);
    int order[1];
    EXPECT_EQ(image.ErrorDiffusion(CRect(0, 0, 0, 0), long256.data(), 0, order, 1), 0);
    CBitmapEx none;
    EXPECT_EQ(image.ErrorDiffusion24(none, CRect(0, 0, 0, 0), long256.data(), 0, nullptr), 0);
    CBitmapEx mask;
    EXPECT_EQ(image.MinimizedAverageError24(none, CRect(0, 0, 0, 0), long256.data(), 0, mask, 0, nullptr), 0);
}

TEST(BitmapDiffusion, UseIsCountedInsideTheMaskOnly) {
    CBitmapEx image = MakePicture(10, 4, [](int, int) { return Rgb(0, 0, 0); });
    // A mask of another size: resampled to the rectangle, its left half on.
    CBitmapEx mask = MakePicture(20, 8, [](int x, int) { return x < 10 ? Rgb(255, 255, 255) : Rgb(0, 0, 0); });
    RGBQUAD table[2] = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
    struct Case {
        CBitmapEx* mask;
        int useMask;
        int counted;
    };
    CBitmapEx empty;
    // The 20 by 8 mask shrinks to 10 by 4 with 5 columns on, giving 5 * 4 = 20 counted pixels.
    // With useMask at 0, or with an empty mask, all 40 count.
    for (Case c : {Case{&mask, 1, 20}, Case{&mask, 0, 40}, Case{&empty, 1, 40}}) {
        int usage[2] = {0, 0};
        CBitmapEx target;
        ASSERT_EQ(image.MinimizedAverageError24(target, CRect(0, 0, 0, 0), table, 2, *c.mask, c.useMask, usage), 1);
        EXPECT_EQ(usage[0], c.counted);
        EXPECT_EQ(usage[1], 0);
        // This pixel lies in the half that is off and is still converted: the mask limits the
        // counting, not the output.
        EXPECT_TRUE(SameRgb(target.GetColorDot(9, 3), Rgb(0, 0, 0)));
    }
    // An indexed source is taken to 24 bits first.
    RGBQUAD white = Rgb(255, 255, 255);
    CBitmapEx binary;
    binary.AllocBinBMP(5, 5, nullptr, &white);
    int usage[2] = {0, 0};
    CBitmapEx target;
    CBitmapEx noMask;
    EXPECT_EQ(binary.MinimizedAverageError24(target, CRect(0, 0, 0, 0), table, 2, noMask, 0, usage), 1);
    // The conversion happens in the source image itself, so a caller's indexed image is 24-bit
    // afterwards.
    EXPECT_EQ(binary.GetBitCount(), 24);
    EXPECT_EQ(usage[1], 25);
}

} // namespace
