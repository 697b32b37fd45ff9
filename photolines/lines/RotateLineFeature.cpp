// CRotateLine: the feature image and every source pixel's stroke direction and strength, and
// their cut-out at the working size.
//
// The window pass sums, for every pixel, the differences between neighbours inside a d x d window
// of the feature image padded with white. Each of its four sums is a box sum of one difference
// image, taken from a summed-area table, so a pixel costs the same whatever the window size; the
// integers are those of the window loop (the tests keep that loop and compare every pixel). The
// tables are unsigned and wrap: a box sum is below 2^32, so its difference of table entries is
// exact.
#include "photolines/lines/RotateLine.h"

#include "photolines/internal/RowBands.h"
#include "photolines/lines/internal/LineMath.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <numeric>

using namespace toneplot;

namespace {

// The nine masks of the edge-preserving smoothing, offsets (dx, dy) in walk order, the centre
// last.
struct SmoothMask {
    // Entries used in offsets. The seven-entry masks leave two pairs zero-initialised, and a walk
    // past count would take the centre three times instead of once.
    int count;
    int offsets[9][2];
};

// Table order matters, since the smoothing keeps the first of two masks with equal deviation. Each
// mask contains the centre (0, 0), so at least one of its pixels lies inside the picture wherever
// it is placed.
constexpr SmoothMask kSmoothMasks[9] = {
    {7, {{-2, -2}, {-1, -2}, {-2, -1}, {-1, -1}, {0, -1}, {-1, 0}, {0, 0}}},
    {7, {{-1, -2}, {0, -2}, {1, -2}, {-1, -1}, {0, -1}, {1, -1}, {0, 0}}},
    {7, {{2, -2}, {1, -2}, {2, -1}, {1, -1}, {0, -1}, {1, 0}, {0, 0}}},
    {7, {{-2, -1}, {-1, -1}, {-2, 0}, {-1, 0}, {-2, 1}, {-1, 1}, {0, 0}}},
    {9, {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}}},
    {7, {{2, -1}, {1, -1}, {2, 0}, {1, 0}, {2, 1}, {1, 1}, {0, 0}}},
    {7, {{2, 2}, {1, 2}, {2, 1}, {1, 1}, {0, 1}, {1, 0}, {0, 0}}},
    {7, {{1, 2}, {0, 2}, {-1, 2}, {1, 1}, {0, 1}, {-1, 1}, {0, 0}}},
    {7, {{-2, 2}, {-1, 2}, {-2, 1}, {-1, 1}, {0, 1}, {-1, 0}, {0, 0}}},
};

// A summed-area table of one difference image over the padded domain.
class BoxSums {
public:
    // The table has one extra row and one extra column of zeros at the top and left. Box can then
    // subtract the part before column 0 or row 0 without a special case.
    BoxSums(int width, int height) : m_w(width + 1), m_sums(size_t(width + 1) * size_t(height + 1), 0) {}

    // Adds row y of values (width entries) below the rows added before.
    void AddRow(int y, const uint32_t* values, int width) {
        // Table row y + 1 is built on table row y, so rows must be added from 0 upward without
        // gaps. running is the sum of the current row alone.
        uint32_t* row = &m_sums[size_t(y + 1) * size_t(m_w)];
        const uint32_t* above = row - m_w;
        uint32_t running = 0;
        for (int x = 0; x < width; ++x) {
            running += values[x];
            row[x + 1] = above[x + 1] + running;
        }
    }
    // The sum over columns x0..x1 and rows y0..y1 (inclusive); 0 for an empty box.
    uint32_t Box(int x0, int x1, int y0, int y1) const {
        // A one-pixel window asks for such boxes: with h = 0 its column range starts at cx + 1 and
        // ends at cx.
        if (x1 < x0 || y1 < y0)
            return 0;
        const uint32_t* top = &m_sums[size_t(y0) * size_t(m_w)];
        const uint32_t* bottom = &m_sums[size_t(y1 + 1) * size_t(m_w)];
        // Take away the part left of the box and the part above it, then add back the corner taken
        // twice. For rows 1 2 and 3 4, Box(1, 1, 0, 1) is 10 - 4 - 0 + 0 = 6, which is 2 + 4.
        return bottom[x1 + 1] - bottom[x0] - top[x1 + 1] + top[x0];
    }

private:
    // Entries per table row, one more than the image width.
    int m_w;
    std::vector<uint32_t> m_sums;
};

} // namespace

// Builds the feature image in m_bmpLAP and then the direction and strength tables from it.
// windowSize is a reference because CalcDegree may raise it to an odd number, which the caller
// then sees. An early return leaves the tables of an earlier call in place.
void CRotateLine::ConvertToBmpLaplace(unsigned int& windowSize, int angleStep, int prewitt) {
    if (!m_pBMPOrg)
        return;
    const int width = m_pBMPOrg->GetWidth(), height = m_pBMPOrg->GetHeight();
    m_bmpLAP.FreeBMP();
    m_bmpLAP.SetThreadCount(m_nThreads);
    m_bmpLAP.CopyHandle(*m_pBMPOrg);
    if (!m_bmpLAP.GetDIB())
        return;
    // The Laplace filter works on 24-bit rows: an indexed picture is taken to them first.
    if (prewitt == 0) {
        m_bmpLAP.IncreaseColorTrue();
        m_bmpLAP.ConvToLaplace();
    }
    m_bmpLAP.ConvToGray(0, 0);
    // Smoothing must come before the features, since CalcDegree reads its differences from the
    // smoothed m_bmpLAP. The Prewitt path reads m_pBMPOrg instead, so the smoothing does not reach
    // it.
    EdgePreservingSmooth(m_bmpLAP);
    CalcEachDotFeature(width, height, windowSize, angleStep, prewitt);
}

// Replaces both tables. They are dropped and the sizes zeroed first, so after a failed allocation
// CreateRotateLines finds null pointers and returns 0 rather than using features of an earlier
// picture.
void CRotateLine::CalcEachDotFeature(int width, int height, unsigned int& windowSize, int angleStep, int prewitt) {
    m_pDegree.reset();
    m_pFeature.reset();
    m_nFeatureWidth = m_nFeatureHeight = 0;
    if (width <= 0 || height <= 0)
        return;
    const size_t n = size_t(width) * size_t(height);
    // The nothrow form reports a lack of memory as null, and the test below then drops both tables
    // together: one without the other is of no use to CreateRotateLines.
    m_pDegree.reset(new (std::nothrow) double[n]);
    m_pFeature.reset(new (std::nothrow) int[n]);
    if (!m_pDegree || !m_pFeature) {
        m_pDegree.reset();
        m_pFeature.reset();
        return;
    }
    // The sizes are set once both tables exist. CreateRotateLines clamps its cut-out to them and
    // uses the width as the row length of the tables.
    m_nFeatureWidth = width;
    m_nFeatureHeight = height;
    if (prewitt)
        ClacPrewitt(width, height, m_pDegree.get(), m_pFeature.get(), angleStep);
    else
        CalcDegree(width, height, m_pDegree.get(), m_pFeature.get(), windowSize, angleStep);
}

// Replaces each pixel by the mean of that mask whose pixels differ least in total from the centre.
// Beside an edge this picks a mask on the pixel's own side: with 10 at the centre and to its left
// and 200 to its right, the left mask has deviation 0 and the pixel stays 10.
void CRotateLine::EdgePreservingSmooth(CBitmapEx& image) {
    if (!image.GetDIB() || image.GetBitCount() != 24)
        return;
    const int width = image.GetWidth(), height = image.GetHeight();
    CBitmapEx output;
    if (output.AllocTrueBMP(width, height, 255) == 0)
        return;
    const BYTE* in = image.FindBitmapBits();
    BYTE* out = output.FindBitmapBits();
    const int inStride = image.GetStride(), outStride = output.GetStride();
    // The bands read the unchanged input and write their own rows of a separate output. Writing in
    // place would feed smoothed values into neighbouring pixels.
    ForEachRowBand(height, m_nThreads, 8, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y)
            for (int x = 0; x < width; ++x) {
                // Byte 2 of a 24-bit pixel, the red one in the blue, green, red order of a DIB. It
                // stands for the whole pixel, so the image is expected to be grey here.
                const auto value = [&](int px, int py) { return int(in[size_t(py) * size_t(inStride) + 3 * size_t(px) + 2]); };
                const int c = value(x, y);
                // Above any possible deviation: the largest mask has eight pixels besides the
                // centre, at most 8 * 255 = 2040. The first mask therefore replaces the starting
                // values.
                int best = 10000;
                double bestMean = c;
                for (const SmoothMask& mask : kSmoothMasks) {
                    int sum = 0, count = 0, deviation = 0;
                    for (int k = 0; k < mask.count; ++k) {
                        const int px = x + mask.offsets[k][0], py = y + mask.offsets[k][1];
                        // Positions outside the picture are left out of sum, count and deviation
                        // alike. In the outermost rows and columns one mask is left with just the
                        // centre, so its deviation is 0 and those pixels keep their value.
                        if (px < 0 || px >= width || py < 0 || py >= height)
                            continue;
                        const int v = value(px, py);
                        sum += v;
                        ++count;
                        deviation += std::abs(v - c);
                    }
                    // Strictly smaller, so the earlier mask in the table wins a tie. The division
                    // is sound because count includes the centre.
                    if (deviation < best) {
                        best = deviation;
                        bestMean = double(sum) / count;
                    }
                }
                BYTE* p = out + size_t(y) * size_t(outStride) + 3 * size_t(x);
                // Rounds halves up, so 12.5 becomes 13. A mean of bytes stays within 0 to 255 and
                // fits the cast.
                p[0] = p[1] = p[2] = BYTE(std::floor(bestMean + 0.5));
            }
    });
    // The old pixels may go only now, after the bands have finished reading them through in.
    image.FreeBMP();
    image.CopyHandle(output);
}

// Measures the window around each pixel in four directions: to the left (H), upper left (D1),
// upper (V) and upper right (D2) neighbour. The sums together give the strength, and their balance
// gives the direction along which the picture changes least.
void CRotateLine::CalcDegree(int width, int height, double* directions, int* strengths, unsigned int& windowSize,
                             int angleStep) {
    // The window needs a middle pixel, so 8 becomes 9 and 0 becomes 1, in the caller's variable
    // too. The cap of 4095 below is odd as well and limits d alone.
    if (windowSize % 2 == 0)
        ++windowSize;
    const int d = int(std::min(windowSize, 4095u)), h = d / 2;
    m_nProgressKind = 0;
    // step divides the row number in the progress callback, so it must not be 0.
    if (m_nProgressStep < 1)
        m_nProgressStep = 1;
    if (!m_bmpLAP.GetDIB() || m_bmpLAP.GetBitCount() != 24 || m_bmpLAP.GetWidth() < width ||
        m_bmpLAP.GetHeight() < height)
        return;
    const BYTE* bits = m_bmpLAP.FindBitmapBits();
    const int stride = m_bmpLAP.GetStride();
    // The feature image's red bytes, white beyond the picture: p(X, Y) for X in -h-1 .. width+h,
    // Y in -h-1 .. height+h-1.
    const int pad = h + 1;
    // The window reaches h pixels past the picture and its differences one pixel further. For
    // width 100 and d = 9, h is 4, pad is 5 and pw is 110.
    const int pw = width + 2 * pad, ph = height + 2 * pad;
    // The white margin takes part in the differences, so dark pixels at the picture's border count
    // as lying beside an edge.
    std::vector<uint32_t> padded(static_cast<size_t>(pw) * size_t(ph), 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            padded[size_t(y + pad) * size_t(pw) + size_t(x + pad)] = bits[size_t(y) * size_t(stride) + 3 * size_t(x) + 2];
    const auto P = [&](int X, int Y) { return int(padded[size_t(Y + pad) * size_t(pw) + size_t(X + pad)]); };
    // Difference images over X in -h .. width-1+h, Y in -h .. height-1+h: to the left, upper
    // left, upper and upper right neighbour.
    const int dw = width + 2 * h, dh = height + 2 * h;
    BoxSums across(dw, dh), falling(dw, dh), down(dw, dh), rising(dw, dh);
    {
        const size_t dws = size_t(dw);
        std::vector<uint32_t> a(dws), b(dws), c(dws), e(dws);
        for (int j = 0; j < dh; ++j) {
            const int Y = j - h;
            for (int i = 0; i < dw; ++i) {
                const int X = i - h, v = P(X, Y);
                // At X = -h this reads column -h - 1, and the upper right neighbour at X = width -
                // 1 + h reads column width + h. These are the first and last padded columns, so a
                // smaller pad would read outside the array.
                a[size_t(i)] = uint32_t(std::abs(P(X - 1, Y) - v));
                b[size_t(i)] = uint32_t(std::abs(P(X - 1, Y - 1) - v));
                c[size_t(i)] = uint32_t(std::abs(P(X, Y - 1) - v));
                e[size_t(i)] = uint32_t(std::abs(P(X + 1, Y - 1) - v));
            }
            across.AddRow(j, a.data(), dw);
            falling.AddRow(j, b.data(), dw);
            down.AddRow(j, c.data(), dw);
            rising.AddRow(j, e.data(), dw);
        }
    }
    // A one-pixel window has no neighbours to measure: its strength is 0.
    const int divisor = (2 * d - 2) * (2 * d - 2);
    const int step = m_nProgressStep;
    ForEachRowBatch(
        height, m_nThreads, 4, std::max(step, 64),
        [&](int firstRow, int endRow) {
            for (int y = firstRow; y < endRow; ++y)
                for (int x = 0; x < width; ++x) {
                    // Box bounds in difference-image indices (X + h, Y + h).
                    const int cx = x + h, cy = y + h;
                    // Bounds are trimmed so that both pixels of a pair lie inside the window: the
                    // leftmost column has no left neighbour there, the top row no upper one, and
                    // the rightmost column no upper right one. For d = 3 the boxes hold 6, 4, 6
                    // and 4 pairs. The sums are stored signed because D1 - D2 can be negative.
                    const long long H = across.Box(cx - h + 1, cx + h, cy - h, cy + h);
                    const long long D1 = falling.Box(cx - h + 1, cx + h, cy - h + 1, cy + h);
                    const long long V = down.Box(cx - h, cx + h, cy - h + 1, cy + h);
                    const long long D2 = rising.Box(cx - h, cx + h - 1, cy - h + 1, cy + h);
                    const long long t = H + D1 + V + D2;
                    const int centre = P(x, y);
                    const size_t at = size_t(y) * size_t(width) + size_t(x);
                    // Dark pixels weigh more, and a white centre gives 0 whatever surrounds it.
                    // With centre 55, t = 5120 and divisor 256: 200 * 5120 / 255 = 4015, and 4015
                    // / 256 gives 15. Both divisions drop the remainder.
                    strengths[at] = divisor == 0 ? 0 : int((255 - centre) * t / 255 / divisor);
                    long long X, Y;
                    // The four sums carry no sign, so the larger diagonal decides which way the
                    // change leans, and the excess is added to both axes.
                    if (D1 > D2) {
                        X = H + (D1 - D2);
                        Y = V + (D1 - D2);
                    } else {
                        X = -(H + (D2 - D1));
                        Y = V + (D2 - D1);
                    }
                    // The quarter turn added below takes the angle from across the edge to along
                    // it. A vertical edge has V = 0 and D1 = D2, so a is 0 and the stroke stands
                    // upright. A horizontal edge has X = 0 and Y > 0, so a is -kHalfPi and the
                    // direction 0. The test on X also avoids dividing by zero.
                    const double a = X != 0 ? std::atan(double(Y) / double(X)) : Y != 0 ? -kHalfPi : 0.0;
                    directions[at] = Quantise(a + kHalfPi, angleStep);
                }
        },
        [&](int firstRow, int endRow) {
            for (int y = firstRow; y < endRow; ++y) {
                m_nProgress = y;
                if (y % step == 0)
                    ShowProgress();
            }
        });
}

// Takes strength and direction from the 3 x 3 gradient of the original picture's red values,
// without window or smoothing. The strengths are not limited to 255: a step from black to white
// gives gx = 3 * 255 = 765.
void CRotateLine::ClacPrewitt(int width, int height, double* directions, int* strengths, int angleStep) {
    if (!m_pBMPOrg)
        return;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            long long gx = 0, gy = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int px = x + dx, py = y + dy;
                    // A neighbour outside adds nothing to either sum, which has the same effect as
                    // a red value of 0.
                    if (px < 0 || px >= width || py < 0 || py >= height)
                        continue;
                    const int v = m_pBMPOrg->GetColorDot(px, py).rgbRed;
                    gx += dx * v;
                    gy += dy * v;
                }
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            strengths[at] = RoundInt(std::sqrt(double(gx * gx + gy * gy)));
            // Stays 0 when both gradients are 0. With gy = 0 alone, the arc tangent of plus or
            // minus infinity gives a quarter turn with the sign of gx.
            double a = 0;
            if (gy != 0)
                a = std::atan(double(gx) / double(gy));
            else if (gx != 0)
                a = gx > 0 ? std::atan(HUGE_VAL) : std::atan(-HUGE_VAL);
            directions[at] = Quantise(a, angleStep);
        }
}

// Cuts m_rcOrg out of the feature tables and brings it to width x height. On 1 the caller owns
// both arrays and must release them with delete[]; on 0 the two output pointers are untouched.
int CRotateLine::CreateRotateLines(RotateLineParam* param, int width, int height, double** directions,
                                   int** strengths) {
    if (!param || width <= 0 || height <= 0 || !directions || !strengths)
        return 0;
    // The mask is brought to the working size here because MakePassableArea looks it up with
    // working coordinates. useMask without a mask picture is no failure.
    if (param->useMask && m_pBMPMask) {
        m_bmpRSPMASK.SetThreadCount(m_nThreads);
        m_bmpRSPMASK.ResamplingImage(*m_pBMPMask, width, height, CRect(0, 0, 0, 0), nullptr, nullptr);
        if (!m_bmpRSPMASK.GetDIB())
            return 0;
    }
    // Without features there is nothing to cut out.
    if (!m_pDegree || !m_pFeature)
        return 0;
    // The rectangle is cut to the tables. right and bottom are clamped from left and top upward,
    // so a reversed rectangle becomes empty and returns 0. In a table 100 wide, 90 to 120 becomes
    // 90 to 100.
    const int left = std::clamp<int>(m_rcOrg.left, 0, m_nFeatureWidth);
    const int right = std::clamp<int>(m_rcOrg.right, left, m_nFeatureWidth);
    const int top = std::clamp<int>(m_rcOrg.top, 0, m_nFeatureHeight);
    const int bottom = std::clamp<int>(m_rcOrg.bottom, top, m_nFeatureHeight);
    const int rw = right - left, rh = bottom - top;
    if (rw <= 0 || rh <= 0)
        return 0;
    double* cutDirections = new (std::nothrow) double[size_t(rw) * size_t(rh)];
    int* cutStrengths = new (std::nothrow) int[size_t(rw) * size_t(rh)];
    // One allocation may have succeeded, and delete[] on the null one does nothing, so both can be
    // released without asking which failed.
    if (!cutDirections || !cutStrengths) {
        delete[] cutDirections;
        delete[] cutStrengths;
        return 0;
    }
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const size_t from = size_t(y) * size_t(m_nFeatureWidth) + size_t(x);
            const size_t to = size_t(y - top) * size_t(rw) + size_t(x - left);
            cutDirections[to] = m_pDegree[from];
            cutStrengths[to] = m_pFeature[from];
        }
    if (rw != width || rh != height)
        ResamplingFeature(&cutDirections, &cutStrengths, rw, rh, width, height, param->angleStep);
    if (!cutDirections || !cutStrengths) {
        delete[] cutDirections;
        delete[] cutStrengths;
        return 0;
    }
    m_nProgressKind = 1;
    CheckDeg(param, width, height, cutDirections, cutStrengths);
    *directions = cutDirections;
    *strengths = cutStrengths;
    return 1;
}

// Resamples by area on a grid that both sizes divide evenly. Strength is the area mean; direction
// is the angle of the summed unit vectors, weighted by strength and area, so faint pixels hardly
// turn a strong stroke.
void CRotateLine::ResamplingFeature(double** directions, int** strengths, int sourceWidth, int sourceHeight,
                                    int width, int height, int angleStep) {
    if (!directions || !strengths || !*directions || !*strengths || sourceWidth <= 0 || sourceHeight <= 0 ||
        width <= 0 || height <= 0)
        return;
    const long long LX = std::lcm(static_cast<long long>(width), static_cast<long long>(sourceWidth));
    const long long LY = std::lcm(static_cast<long long>(height), static_cast<long long>(sourceHeight));
    const long long cellX = LX / width, cellY = LY / height;
    const double divisor = double(cellX) * double(cellY);
    struct Piece {
        int sx, dx;
        long long width;
    };
    // The runs of grid columns that lie in one source and one target column. Going from 3 columns
    // to 2, LX is 6 and the runs are 2 (0 to 0), 1 (1 to 0), 1 (1 to 1) and 2 (2 to 1). They are
    // the same for each row, so they are built once.
    std::vector<Piece> pieces;
    for (long long gx = 0; gx < LX;) {
        const long long sx = gx * sourceWidth / LX, dx = gx * width / LX;
        const long long next = std::min(LX * (sx + 1) / sourceWidth, LX * (dx + 1) / width);
        pieces.push_back({int(sx), int(dx), next - gx});
        gx = next;
    }
    double* newDirections = new (std::nothrow) double[size_t(width) * size_t(height)];
    int* newStrengths = new (std::nothrow) int[size_t(width) * size_t(height)];
    if (!newDirections || !newStrengths) {
        delete[] newDirections;
        delete[] newStrengths;
        return;
    }
    const double* oldDirections = *directions;
    const int* oldStrengths = *strengths;
    // Each source entry's cosine and sine, taken once rather than for every run it lends to.
    const size_t sourceCount = size_t(sourceWidth) * size_t(sourceHeight);
    std::vector<double> cosines(sourceCount), sines(sourceCount);
    for (size_t i = 0; i < sourceCount; ++i) {
        cosines[i] = std::cos(oldDirections[i]);
        sines[i] = std::sin(oldDirections[i]);
    }
    // Each target row gathers its runs in grid order, so its sums never depend on the bands.
    ForEachRowBand(height, m_nThreads, 8, [&](int firstRow, int endRow) {
        const size_t n = size_t(endRow - firstRow) * size_t(width);
        std::vector<long long> S(n, 0);
        std::vector<double> C(n, 0.0), N(n, 0.0);
        // height divides LY, so a band starts and ends exactly on target rows. A run also stops at
        // each target row boundary, which keeps dy inside the band and its buffers.
        for (long long gy = LY * firstRow / height, gyEnd = LY * endRow / height; gy < gyEnd;) {
            const long long sy = gy * sourceHeight / LY, dy = gy * height / LY;
            const long long next = std::min(LY * (sy + 1) / sourceHeight, LY * (dy + 1) / height);
            const long long span = next - gy;
            const size_t row = size_t(dy - firstRow) * size_t(width);
            const size_t sourceRow = size_t(sy) * size_t(sourceWidth);
            for (const Piece& piece : pieces) {
                const long long A = piece.width * span;
                const size_t from = sourceRow + size_t(piece.sx);
                const long long s = oldStrengths[from];
                const size_t at = row + size_t(piece.dx);
                S[at] += s * A;
                C[at] += double(s * A) * cosines[from];
                N[at] += double(s * A) * sines[from];
            }
            gy = next;
        }
        for (size_t i = 0; i < n; ++i) {
            const size_t at = size_t(firstRow) * size_t(width) + i;
            newStrengths[at] = RoundInt(double(S[i]) / divisor);
            // The arc tangent gives angles between minus and plus a quarter turn. Three quarters
            // of pi thus comes out as minus a quarter of pi, which is the same line. A zero cosine
            // sum, as where all strengths are 0, gives direction 0.
            newDirections[at] = C[i] != 0 ? Quantise(std::atan(N[i] / C[i]), angleStep) : 0.0;
        }
    });
    // The old arrays are released here, so they must come from new[], and the caller must not keep
    // other pointers to them.
    delete[] *directions;
    delete[] *strengths;
    *directions = newDirections;
    *strengths = newStrengths;
}
