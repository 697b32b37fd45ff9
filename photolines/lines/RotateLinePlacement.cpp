// CRotateLine: where strokes go. Strong edge pixels keep their own direction, weak areas are
// filled with strokes whose direction comes from the neighbourhood, a mask blanks areas out, and
// each block keeps as many strokes as its strength calls for, those running through the most
// free space first. Afterwards every pixel that is no stroke centre has strength -1.
#include "photolines/lines/RotateLine.h"

#include "photolines/lines/internal/LineMath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace toneplot;

namespace {

// Free pixels along a candidate stroke, or clears them: the walk of CheckMatrix.
float WalkMatrix(BYTE* bits, int stride, int index, int W, int H, double direction, double dx, double dy,
                 bool clear) {
    // The index is row-major over the W by H image, and dx and dy span the whole stroke, so
    // stepping back half of each makes the pixel the stroke's centre. The end points x1 and y1 are
    // exclusive.
    const int row = index / W, column = index % W;
    const long long x0 = column - Round(dx * 0.5), x1 = x0 + Round(dx);
    const long long y0 = row - Round(dy * 0.5), y1 = y0 + Round(dy);
    int count = 0;
    const auto visit = [&](long long x, long long y) {
        // Strokes near a border run off the image; the part outside neither counts nor gets
        // written.
        if (x < 0 || x >= W || y < 0 || y >= H)
            return;
        // One bit per pixel, leftmost pixel in the highest bit: x = 10 lands in byte 1 with mask
        // 0x20. A set bit means the pixel is still free.
        BYTE& b = bits[size_t(y) * size_t(stride) + size_t(x / 8)];
        const BYTE bit = BYTE(0x80 >> (x % 8));
        if (clear)
            b = BYTE(b & ~bit);
        else if (b & bit)
            ++count;
    };
    // Stepping along the longer axis visits one pixel per step without gaps and keeps the slope at
    // or below 1.
    if (std::fabs(dy) < std::fabs(dx)) {
        const int s = x1 > x0 ? 1 : -1;
        for (long long x = x0; x != x1; x += s)
            visit(x, Round(double(y0) + (dy / dx) * double(x - x0)));
        // Dividing by the cosine, or by the sine below, turns a count of steps into a length along
        // the stroke, so slanted strokes compare fairly with level ones. At 60 degrees and length
        // 10 the walk takes 9 rows, and 9 / 0.866 gives about 10.4.
        return std::fabs(float(count / std::cos(direction)));
    }
    const int s = y1 > y0 ? 1 : -1;
    for (long long y = y0; y != y1; y += s)
        visit(Round(double(x0) + (dx / dy) * double(y - y0)), y);
    return std::fabs(float(count / std::sin(direction)));
}

// The strength-weighted mean direction of the window around (x, y), the pixel itself and pixels
// without a stroke left out; cosineSine(index) gives a pixel's cosine and sine.
template <class CosineSine>
double AroundOf(int x, int y, int W, int H, int length, const int* strengths, int angleStep, CosineSine cosineSine) {
    // A length of 10 looks 5 pixels to each side, an 11 by 11 window that the loops clip at the
    // image borders.
    const int h = length / 2;
    double C = 0, S = 0;
    for (int py = std::max(0, y - h); py <= std::min(H - 1, y + h); ++py)
        for (int px = std::max(0, x - h); px <= std::min(W - 1, x + h); ++px) {
            if (px == x && py == y)
                continue;
            const size_t at = size_t(py) * size_t(W) + size_t(px);
            if (strengths[at] == -1)
                continue;
            const auto [cosine, sine] = cosineSine(at);
            C += strengths[at] * cosine;
            S += strengths[at] * sine;
        }
    // If no neighbour contributed, C is still 0 and the direction falls back to 0; the test also
    // keeps the division below from dividing by zero.
    if (C == 0)
        return 0;
    return Quantise(std::atan(S / C), angleStep);
}

} // namespace

void CRotateLine::CheckDeg(RotateLineParam* param, int W, int H, double* directions, int* strengths) {
    if (!param || !param->placeLines || W <= 0 || H <= 0)
        return;
    // B is the stroke length and also the block edge. It is a divisor further down, so it must be
    // at least 1.
    const int B = std::max(1, param->lineLength);
    const size_t n = size_t(W) * size_t(H);
    double total = 0;
    for (size_t i = 0; i < n; ++i)
        total += strengths[i];
    // The threshold is a multiple of the mean strength: a mean of 10 gives 28.57, so T is 29. It
    // is also stored in the parameters for the caller.
    const int T = RoundInt(total / double(n) * 2.857);
    param->strengthThreshold = T;

    // Thinning: weak pixels along every strong stroke give way.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (strengths[size_t(y) * size_t(W) + size_t(x)] > T)
                CheckEachDot(x, y, W, H, B, directions, strengths, T);

    // Filling: every weak pixel still standing becomes a stroke of the neighbourhood's direction.
    // The neighbourhood's cosines and sines are kept beside the directions, renewed whenever a
    // direction changes, so each is taken once.
    std::vector<double> cosines(n), sines(n);
    for (size_t i = 0; i < n; ++i) {
        cosines[i] = std::cos(directions[i]);
        sines[i] = std::sin(directions[i]);
    }
    const int step = ProgressStep();
    m_nProgress = 0;
    int lastReport = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const size_t at = size_t(y) * size_t(W) + size_t(x);
            // Skips pixels cleared to -1 and strokes above T, which includes those this loop has
            // already raised to T + 1.
            if (strengths[at] < 0 || strengths[at] > T)
                continue;
            // Pixels are filled in row order, so a direction set here feeds the average of the
            // pixels that follow it.
            directions[at] = param->fixedAngle
                                 ? param->fixedAngleDegrees * kPi / 180
                                 : AroundDegree(x, y, W, H, B, cosines.data(), sines.data(), strengths, param->angleStep);
            // These must be renewed before the next pixel is handled, or its average would still
            // use the old direction.
            cosines[at] = std::cos(directions[at]);
            sines[at] = std::sin(directions[at]);
            CheckEachDot(x, y, W, H, B, directions, strengths, T);
            // T + 1 is the lowest value that counts as a stroke: later clearing passes it by,
            // while the spreading can still tell it from stronger edge strokes.
            strengths[at] = T + 1;
        }
        ++m_nProgress;
        if (m_nProgress % step == 0) {
            ShowProgress();
            lastReport = m_nProgress;
        }
    }

    // The mask is applied after filling, so pixels it blanks have still influenced their
    // neighbours' directions. The brightest channel decides: (126, 0, 0) is blanked, (127, 0, 0)
    // stays.
    if (param->useMask && m_bmpRSPMASK.GetDIB()) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const RGBQUAD m = m_bmpRSPMASK.GetColorDot(x, y);
                if (std::max({m.rgbRed, m.rgbGreen, m.rgbBlue}) < 127)
                    strengths[size_t(y) * size_t(W) + size_t(x)] = -1;
            }
    }

    // Spreading, block by block.
    CBitmapEx occupancy;
    // One occupancy bitmap serves all blocks, because strokes cross block borders and must see the
    // space taken by earlier blocks. If it can't be allocated, the strokes stay as filled and
    // masked, without thinning per block.
    occupancy.AllocBinBMP(W, H, nullptr, nullptr);
    if (!occupancy.GetDIB())
        return;
    double sum = 0;
    for (size_t i = 0; i < n; ++i)
        if (strengths[i] >= 0)
            sum += strengths[i];
    // Blanked pixels add nothing to the sum but still count in n, so a large masked area lowers
    // the mean.
    const double M = sum / double(n);
    // Rounded up so that a partial block at the right or bottom edge is covered: W = 25 with B =
    // 10 gives 3 blocks, the last 5 wide.
    const int BX = (W + B - 1) / B, BY = (H + B - 1) / B;
    int count = 0;
    for (int by = 0; by < BY; ++by) {
        // With no strength left anywhere no block holds a candidate: nothing to divide by.
        if (M > 0)
            for (int bx = 0; bx < BX; ++bx)
                CheckDegSpread(occupancy, bx, by, B, count, W, H, directions, strengths, M, T, param->outputScale);
        m_nProgress += B;
        if (m_nProgress - lastReport > m_nProgressStep) {
            ShowProgress();
            lastReport = m_nProgress;
        }
    }
}

// Clears the weak pixels lying under the stroke centred on (x, y), which itself is left alone.
// Strengths above the threshold survive, so strong strokes never remove one another and the order
// in which they are thinned does not matter.
void CRotateLine::CheckEachDot(int x, int y, int W, int H, int length, double* directions, int* strengths,
                               int threshold) {
    const double a = directions[size_t(y) * size_t(W) + size_t(x)];
    const double halfCos = std::cos(a) * length * 0.5, halfSin = std::sin(a) * length * 0.5;
    const long long ex = Round(halfCos), ey = Round(halfSin);
    const double t = std::tan(a);
    const auto clear = [&](long long px, long long py) {
        if (px < 0 || px >= W || py < 0 || py >= H)
            return;
        int& s = strengths[size_t(py) * size_t(W) + size_t(px)];
        if (s != -1 && s <= threshold)
            s = -1;
    };
    if (std::fabs(halfSin) < std::fabs(halfCos)) {
        if (ex == 0)
            return;
        const long long s = ex > 0 ? 1 : -1;
        // The far end is excluded: with length 10 and angle 0, r runs from -5 to 4, and skipping
        // the centre leaves 9 pixels.
        for (long long r = -ex; r != ex; r += s)
            if (r != 0)
                clear(x + r, y + Round(double(r) * t));
    } else {
        if (ey == 0)
            return;
        const long long s = ey > 0 ? 1 : -1;
        // On this branch the sine is at least as large as the cosine, so t is at least 1 in size
        // and dividing by it is sound even for upright strokes.
        for (long long r = -ey; r != ey; r += s)
            if (r != 0)
                clear(x + Round(double(r) / t), y + r);
    }
}

// Takes cosine and sine from the directions on each call, so it needs no prepared tables, at the
// cost of two trigonometric calls per neighbour.
double CRotateLine::CalcAroundDegree(int x, int y, int W, int H, int length, double* directions, int* strengths,
                                     int angleStep) {
    return AroundOf(x, y, W, H, length, strengths, angleStep, [&](size_t at) {
        return std::pair{std::cos(directions[at]), std::sin(directions[at])};
    });
}

// Reads the tables CheckDeg keeps; they must match the current directions.
double CRotateLine::AroundDegree(int x, int y, int W, int H, int length, const double* cosines, const double* sines,
                                 const int* strengths, int angleStep) {
    return AroundOf(x, y, W, H, length, strengths, angleStep,
                    [&](size_t at) { return std::pair{cosines[at], sines[at]}; });
}

// Picks the strokes one block keeps and sets its other candidates to -1. The mean must be above 0,
// since the stroke count is divided by it.
void CRotateLine::CheckDegSpread(CBitmapEx& occupancy, int blockX, int blockY, int B, int& count, int W, int H,
                                 double* directions, int* strengths, double mean, int threshold, double /*scale*/) {
    const int x0 = blockX * B, y0 = blockY * B;
    const int x1 = std::min(W, x0 + B), y1 = std::min(H, y0 + B);
    int n = 0, k = 0;
    double sum = 0;
    std::vector<int> keys, cells;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int at = y * W + x;
            ++n;
            if (strengths[at] > threshold) {
                ++k;
                sum += strengths[at];
            }
            if (strengths[at] >= 0) {
                keys.push_back(strengths[at]);
                cells.push_back(at);
            }
        }
    count += k;
    const long long most = Round(1.6 * n / B), least = Round(double(n) / B);
    // A block of average strength gets n / B strokes, and the count is held between that and 1.6
    // times it. With B = 10 and 100 pixels, an average block gets 10, while one twice as strong
    // asks for 20 and gets 16.
    const int lines = int(std::max(std::min(Round(sum / (mean * B)), most), least));
    const int candidates = int(keys.size());
    // Cells are sorted along with the keys so that each strength keeps its pixel. The loop below
    // takes the first untaken key as the strongest, so it depends on descending order.
    QSort(0, candidates - 1, keys.data(), cells.data());
    std::vector<char> taken(static_cast<size_t>(candidates), 0);
    // Only strokes beyond the basic n / B are reserved for strong edges: 16 lines in a block of
    // 100 pixels with B = 10 leave a quota of 6.
    const int quota = lines - n / B;
    BYTE* bits = occupancy.FindBitmapBits();
    const int stride = occupancy.GetStride();
    for (int l = 0; l < lines; ++l) {
        int chosen = -1;
        float best = 0;
        for (int c = 0; c < candidates; ++c) {
            if (taken[size_t(c)])
                continue;
            // The first picks go to the strongest edge strokes.
            if (l < quota && keys[size_t(c)] > threshold + 1) {
                chosen = c;
                break;
            }
            const double a = directions[cells[size_t(c)]];
            const float score = CheckMatrix(bits, stride, cells[size_t(c)], W, H, a, B * std::cos(a), B * std::sin(a));
            // The strict comparison rejects strokes with no free pixel and lets the earlier
            // candidate win a tie.
            if (score > best) {
                best = score;
                chosen = c;
            }
        }
        // Nothing left has free space, so the block ends with fewer strokes than planned.
        if (chosen < 0)
            break;
        taken[size_t(chosen)] = 1;
        const double a = directions[cells[size_t(chosen)]];
        // Marking the stroke's pixels as taken lowers the scores of strokes crossing it, both in
        // the next rounds and in later blocks.
        CheckMatrixWrite(bits, stride, cells[size_t(chosen)], W, H, a, B * std::cos(a), B * std::sin(a));
    }
    for (int c = 0; c < candidates; ++c)
        if (!taken[size_t(c)])
            strengths[cells[size_t(c)]] = -1;
}

float CRotateLine::CheckMatrix(BYTE* bits, int stride, int index, int W, int H, double direction, double dx,
                               double dy) {
    return WalkMatrix(bits, stride, index, W, H, direction, dx, dy, false);
}

// Shares the walk with CheckMatrix, so exactly the pixels that were scored get cleared. The result
// is always 0.
float CRotateLine::CheckMatrixWrite(BYTE* bits, int stride, int index, int W, int H, double direction, double dx,
                                    double dy) {
    WalkMatrix(bits, stride, index, W, H, direction, dx, dy, true);
    return 0;
}
