/*
 * Splits a 24-bit picture into connected regions of few colours and gives their outlines, thin
 * centre lines and colours back as polygons, lists and drawings. SetDIBData stores the picture;
 * DoSegmentation then smooths a copy, clusters its colours, builds regions, merges and tidies them
 * and numbers their colours. The shared state is a label map with one region number per pixel, top
 * row first and -1 for pixels left out, which indexes the region list, whose colour in turn
 * indexes the palette. Steps that change labels end in a renumbering that also drops the cached
 * rings; these are traced again when outlines are next asked for. For thin lines, marked regions
 * are thinned into a work buffer, traced from it and then taken out of the map by a second
 * segmentation call.
 */
#include "makerlibs/segmentor/Segmentor.h"

#include "makerlibs/segmentor/BezierFit.h"
#include "makerlibs/segmentor/OutlineCheck.h"
#include "makerlibs/segmentor/PictureOps.h"
#include "makerlibs/segmentor/Thinning.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <bit>
#include <functional>
#include <map>
#include <numbers>
#include <numeric>
#include <set>

namespace {

// The size of a BITMAPINFOHEADER. A 24-bit block has no colour table, so its pixel rows start
// right behind these bytes.
constexpr std::size_t kDibHeader = 40;
// Pictures larger than this many pixels are refused: the label maps alone would pass a gigabyte.
constexpr long long kLargestPicture = 64LL * 1024 * 1024;

// A colour in CIE L*a*b*, with l from 0 (black) to 100 (white). Distances in this space follow
// seen differences better than RGB does, so the merge limits are measured in it.
struct SegLab {
    double l = 0, a = 0, b = 0;
};

// Turns an sRGB channel of 0 to 255 into linear light of 0 to 1. Dark values take the straight
// branch: 10 / 255 is 0.039, below 0.04045, and gives 0.039 / 12.92 = 0.003.
double SegLinear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Goes from linear RGB through XYZ to Lab. Dividing x and z by the white point puts greys at a and
// b near 0, and white at l = 100.
SegLab SegToLab(COLORREF colour) {
    const double r = SegLinear(GetRValue(colour)), g = SegLinear(GetGValue(colour)), b = SegLinear(GetBValue(colour));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The straight branch replaces the cube root near zero. For black it returns 16 / 116, which
    // makes l exactly 116 * 16 / 116 - 16 = 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The squared distance, enough for finding a nearest colour. Code that compares with a limit in
// Lab units must take the root first.
double SegLabDistance2(const SegLab& p, const SegLab& q) {
    return (p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b);
}

// Bytes per bitmap row, rounded up to a multiple of four as the DIB format demands: width 5 needs
// 15 bytes and takes 16.
int SegStride(int width) {
    return (width * 3 + 3) & ~3;
}

// Union-find over region numbers.
struct SegUnion {
    // The parent of each number; a root is its own parent. Code that joins two sets must write to
    // the entry of a root, or part of a set is cut off.
    std::vector<int> parent;
    explicit SegUnion(int n) : parent(std::size_t(n)) { std::iota(parent.begin(), parent.end(), 0); }
    // Follows the parents to the root and halves the path on the way. In the chain 3, 2, 1, 0 a
    // search from 3 hangs 3 onto 1, steps to 1 and then reaches 0.
    int Find(int i) {
        while (parent[std::size_t(i)] != i) {
            parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
            i = parent[std::size_t(i)];
        }
        return i;
    }
};

// The step of a lattice direction: 0 right, 1 down, 2 left, 3 up.
constexpr int kSegDX[4] = {1, 0, -1, 0};
// y grows downward, so adding 1 to a direction turns right on the picture and adding 3 turns left.
// TraceRings relies on this in its (d + turn) % 4.
constexpr int kSegDY[4] = {0, 1, 0, -1};

// Orders points by row, then by column. The outline code uses it to choose one start and one
// direction for a border, whichever of the two regions beside it is being walked.
bool SegLess(CPoint a, CPoint b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// Makes an all-black bitmap block with its header. The positive height means that the bottom row
// is stored first, which SegPut allows for.
std::vector<BYTE> SegMakeDib(int width, int height) {
    const int stride = SegStride(width);
    std::vector<BYTE> dib(kDibHeader + std::size_t(stride) * std::size_t(height), 0);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = 0;
    // The product fits an int: a padded row needs at most four bytes per pixel, and SetDIBData
    // takes no more than 64 * 1024 * 1024 pixels.
    header.biSizeImage = DWORD(stride * height);
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

// Writes one pixel given by its row from the top, while the block stores the bottom row first:
// with height 10, yTop 0 goes to stored row 9. The bytes run blue, green, red. The caller keeps x
// and yTop inside the picture.
void SegPut(std::vector<BYTE>& dib, int width, int height, int x, int yTop, COLORREF colour) {
    BYTE* p = dib.data() + kDibHeader + std::size_t(SegStride(width)) * std::size_t(height - 1 - yTop) +
              std::size_t(x) * 3;
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
}

// Stretches a block over the rectangle. A block too short for a header, such as the empty one
// before a picture is set, draws nothing.
void SegStretch(CDC* dc, const CRect& rect, const std::vector<BYTE>& dib, int width, int height) {
    if (!dc || dib.size() < kDibHeader || width <= 0 || height <= 0)
        return;
    BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, dib.data(), kDibHeader);
    StretchDIBits(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, width, height,
                  dib.data() + kDibHeader, &info, DIB_RGB_COLORS, SRCCOPY);
}

// Fits curves to a run of outline corners, in pixel units. The result can be empty, and the
// callers then use straight lines.
std::vector<segmentor::BezierSection> SegFit(const std::vector<CPoint>& points, double tolerance) {
    std::vector<segmentor::FitPoint> path;
    path.reserve(points.size() * 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CPoint p = points[i];
        path.push_back({double(p.x), double(p.y)});
        if (i + 1 < points.size()) {
            // Long straight runs get points between, so that the fit cannot bulge away from them.
            const CPoint q = points[i + 1];
            // About one point for every two pixels along the longer axis. From (0,0) to (10,0)
            // steps is 5, which adds x = 2, 4, 6 and 8; a run of up to three pixels gets none.
            const int steps = std::max(std::abs(q.x - p.x), std::abs(q.y - p.y)) / 2;
            for (int k = 1; k < steps; ++k)
                path.push_back({p.x + (q.x - p.x) * double(k) / steps, p.y + (q.y - p.y) * double(k) / steps});
        }
    }
    segmentor::BezierFitOptions options;
    options.tolerance = tolerance;
    options.cornerAngle = 100.0;
    options.cornerSpan = 3.0;
    return segmentor::FitBezierChain(path, options);
}

} // namespace

CSegmentor::CSegmentor() = default;
CSegmentor::~CSegmentor() = default;

// Fits a chain of curves to the caller's points and returns the number of sections. The
// coordinates pass through as given, without MapX and MapY. The result is cleared before the
// points are checked, so a call with too few points leaves an empty polygon, not an old one.
int CSegmentor::ConvertToBezier(const CPoint* points, int count, CGTPolygon* result) const {
    if (result == nullptr)
        return 0;
    result->Clear();
    if (points == nullptr || count < 2)
        return 0;
    std::vector<segmentor::FitPoint> path;
    path.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        path.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    segmentor::BezierFitOptions options;
    options.tolerance = kFitTolerance;
    const std::vector<segmentor::BezierSection> chain = segmentor::FitBezierChain(path, options);
    for (const segmentor::BezierSection& s : chain) {
        CGTLine line;
        // Kind 1 marks a curve; the straight lines made by MakePolygon carry 0.
        line.m_nKind = 1;
        line.m_fStartX = float(s.p0.x);
        line.m_fStartY = float(s.p0.y);
        line.m_fCtrl1X = float(s.c1.x);
        line.m_fCtrl1Y = float(s.c1.y);
        line.m_fCtrl2X = float(s.c2.x);
        line.m_fCtrl2Y = float(s.c2.y);
        line.m_fEndX = float(s.p1.x);
        line.m_fEndY = float(s.p1.y);
        result->m_lines.push_back(line);
    }
    // The count is stored beside the list, so code that changes m_lines must set it again.
    result->m_nCount = int(result->m_lines.size());
    return result->m_nCount;
}

// ---- the picture

void CSegmentor::SetImageRealRect(int left, int top, int right, int bottom) {
    // The rectangle in design units onto which the picture is mapped. Set it before
    // DoSegmentation: the smallest region size and the marks are worked out from it there, and a
    // later change moves the outlines but not those.
    m_rcReal[0] = left;
    m_rcReal[1] = top;
    m_rcReal[2] = right;
    m_rcReal[3] = bottom;
    m_bRingsValid = false;
}

float CSegmentor::MapX(double x) const {
    // Maps a pixel coordinate linearly onto the rectangle: with left 100, right 300 and width 50,
    // x = 10 gives 100 + 10 * 200 / 50 = 140. The max keeps the division valid before a picture is
    // set.
    return float(m_rcReal[0] + x * (m_rcReal[2] - m_rcReal[0]) / std::max(1, m_nWidth));
}

float CSegmentor::MapY(double y) const {
    // As MapX, with y counted from the top row, so y = 0 lands on the rectangle's top value.
    return float(m_rcReal[1] + y * (m_rcReal[3] - m_rcReal[1]) / std::max(1, m_nHeight));
}

// Takes an uncompressed 24-bit block with its bottom row first. All checks come before the first
// change, so a refused block returns 0 and leaves the stored picture and its regions as they were.
int CSegmentor::SetDIBData(const BYTE* block, std::size_t size) {
    if (!block || size < kDibHeader)
        return 0;
    BITMAPINFOHEADER header{};
    std::memcpy(&header, block, kDibHeader);
    if (header.biSize != 40 || header.biBitCount != 24 || header.biCompression != 0 || header.biPlanes != 1 ||
        header.biWidth <= 0 || header.biHeight <= 0)
        return 0;
    const long long w = header.biWidth, h = header.biHeight;
    if (w * h > kLargestPicture)
        return 0;
    // The bytes the rows need, padding included. The block must hold them all; bytes beyond them
    // are not stored.
    const long long bytes = ((w * 3 + 3) & ~3LL) * h;
    if (bytes > (long long)(size - kDibHeader))
        return 0;
    // Must be worked out before the stored size is overwritten below.
    const bool sameSize = w == m_nWidth && h == m_nHeight;
    m_dib.assign(block, block + kDibHeader + std::size_t(bytes));
    // The stored header says what the block holds, whatever the writer put in the size field.
    BITMAPINFOHEADER clean = header;
    clean.biSizeImage = DWORD(bytes);
    // Fits the layout used throughout, with pixels right behind the header and no colour table
    // between.
    clean.biClrUsed = 0;
    std::memcpy(m_dib.data(), &clean, kDibHeader);
    m_nWidth = int(w);
    m_nHeight = int(h);
    // With the same size, the mask, regions and kept copy stay, so changed pixels can be put in
    // without losing the segmentation. With another size the label map and mask no longer match
    // the pixels, so all results go and the new picture becomes the kept one.
    if (!sameSize) {
        m_kept = m_dib;
        m_mask.clear();
        m_label.clear();
        m_regions.clear();
        m_palette.clear();
        m_paletteThread.clear();
        ClearThinResult();
        m_bOutlines = false;
        m_bRingsValid = false;
    }
    return 1;
}

void CSegmentor::SetMASKData(const int* mask) {
    // Entries equal to -1 leave their pixel out, and the rows run from the bottom up. No mask, or
    // no picture yet, means that all pixels are used. Since the length comes from the stored size,
    // the mask must follow SetDIBData.
    if (!mask || m_nWidth <= 0) {
        m_mask.clear();
        return;
    }
    m_mask.assign(mask, mask + std::size_t(m_nWidth) * std::size_t(m_nHeight));
}

void CSegmentor::CopyBMPData_DataToOriginal() {
    // Keeps the present picture as the copy that CopyBMPData_OriginalToData brings back.
    m_kept = m_dib;
}

void CSegmentor::CopyBMPData_OriginalToData() {
    // Brings back the pixels only; regions, palette and mask stay as they are.
    if (!m_kept.empty())
        m_dib = m_kept;
}

void CSegmentor::ClearStoredRegions() {
    // Clears the traced centre lines and their fitted curves; m_regions is not touched. The two
    // lists run in parallel, entry for entry, so they are emptied together.
    m_centreLines.clear();
    m_thinFitted.clear();
}

void CSegmentor::ClearThinResult() {
    // Drops the line colours too. Retracing alone must not do so, since the work buffer's values
    // are positions in that list.
    ClearStoredRegions();
    m_lineColours.clear();
    m_lineThread.clear();
}

std::vector<uint8_t> CSegmentor::PixelsOf(const std::vector<BYTE>& dib) const {
    // Copies the block into tightly packed rows, top row first and without padding, so that pixel
    // i here is entry i of the label map. The block must have the stored size.
    std::vector<uint8_t> bgr(std::size_t(m_nWidth) * std::size_t(m_nHeight) * 3);
    const int stride = SegStride(m_nWidth);
    for (int y = 0; y < m_nHeight; ++y)
        std::memcpy(bgr.data() + std::size_t(y) * std::size_t(m_nWidth) * 3,
                    dib.data() + kDibHeader + std::size_t(stride) * std::size_t(m_nHeight - 1 - y),
                    std::size_t(m_nWidth) * 3);
    return bgr;
}

void CSegmentor::Report(int position) const {
    // The owner is optional; without one no progress is told.
    if (m_pOwner)
        m_pOwner->Position(position);
}

// ---- segmentation

void CSegmentor::SetSegmentationSensitivity(int sensitivity) {
    // The limits in MergeRegions and JoinEdgeBlends rest on this range: 5 makes them 0, which
    // turns both steps off, and 95 makes them 30 Lab units.
    m_nSensitivity = std::clamp(sensitivity, 5, 95);
}

void CSegmentor::NoiseReduction(double area) {
    // An area in pixels, which JoinSmallRegions adds to its own floor. Negative values count as 0.
    m_fMinArea = std::max(0.0, area);
}

void CSegmentor::Smooth(double radius, std::vector<uint8_t>& bgr) const {
    // No radius, no smoothing: the pixels stay as they are.
    if (radius <= 0.0)
        return;
    // Always odd, so that the window has a middle pixel: radius 1.5 gives 2 * 2 + 1 = 5. The
    // colour sigma below grows with the sensitivity, from 10 at 5 to 46 at 95, so coarser settings
    // smooth over stronger differences.
    const int diameter = 2 * int(std::ceil(radius)) + 1;
    segmentor::PictureOps().BilateralFilter(bgr.data(), m_nWidth, m_nHeight, diameter, 8.0 + m_nSensitivity * 0.4,
                                            radius);
}

// Gives each used pixel a palette number and rebuilds both palettes. Centres are either the fixed
// colours or found by k-means on a sample; pixels then take the nearest centre, and centres
// without pixels are dropped.
void CSegmentor::Cluster(const std::vector<uint8_t>& bgr, int colourCount, const CDWordArray& fixedColours,
                         std::vector<int>& cluster) {
    const std::size_t n = std::size_t(m_nWidth) * std::size_t(m_nHeight);
    // Pixels the mask leaves out keep this -1 and never get a region from it.
    cluster.assign(n, -1);
    segmentor::IPictureOps& ops = segmentor::PictureOps();
    const std::vector<float> lab = ops.BgrToLab(bgr.data(), m_nWidth, m_nHeight);
    auto used = [&](std::size_t i) {
        // Pixels count from the top row but the mask from the bottom. With width 4 and height 3,
        // pixel 1 of the top row is mask entry (3 - 1 - 0) * 4 + 1 = 9.
        return m_mask.empty() || m_mask[std::size_t((m_nHeight - 1 - int(i) / m_nWidth) * m_nWidth + int(i) % m_nWidth)] != -1;
    };
    const float* labData = lab.data();
    std::vector<float> centres; // three floats per centre
    if (fixedColours.GetSize() > 0) {
        for (int k = 0; k < int(fixedColours.GetSize()); ++k) {
            const SegLab c = SegToLab(fixedColours[k]);
            centres.insert(centres.end(), {float(c.l), float(c.a), float(c.b)});
        }
    } else {
        // The centres come from an even sample of the picture; every pixel then takes its nearest.
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i)
            count += used(i) ? 1 : 0;
        // With all pixels masked out there is nothing to sample; cluster stays -1 everywhere and
        // BuildRegions makes no regions.
        if (count == 0)
            return;
        // Keeps the sample between 120000 and 240000 pixels for large pictures: 480000 used pixels
        // give step 4 and 120000 samples. Smaller pictures are taken whole.
        const std::size_t step = std::max<std::size_t>(1, count / 120000);
        std::vector<float> samples;
        std::set<uint32_t> distinct;
        std::size_t seen = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!used(i))
                continue;
            // seen counts used pixels only, so the sample stays evenly spread over them whatever
            // the mask cuts away.
            if (seen++ % step != 0)
                continue;
            samples.insert(samples.end(), labData + i * 3, labData + i * 3 + 3);
            // Counting stops one past colourCount, as more would not change k; the set stays small
            // even for a photograph.
            if (distinct.size() <= std::size_t(colourCount))
                distinct.insert(uint32_t(bgr[i * 3]) | uint32_t(bgr[i * 3 + 1]) << 8 | uint32_t(bgr[i * 3 + 2]) << 16);
        }
        // No more centres than the sample has colours: asking for 8 on a picture with 3 gives 3.
        // This also keeps k within the number of samples, as k-means requires.
        const int k = std::max(1, std::min(colourCount, int(distinct.size())));
        // A fixed seed: the same picture gives the same regions on every run and any thread count.
        centres = ops.KMeans(samples.data(), int(samples.size() / 3), k, 0x5e6d3a1bULL, 30, 0.2);
    }
    const int k = int(centres.size() / 3);
    std::vector<SegLab> centre(static_cast<std::size_t>(k), SegLab{});
    for (int c = 0; c < k; ++c)
        centre[std::size_t(c)] = {centres[std::size_t(c) * 3], centres[std::size_t(c) * 3 + 1],
                                  centres[std::size_t(c) * 3 + 2]};
    // Rows can run side by side without locks, since a row block writes only its own entries of
    // cluster and the Lab values, centres and mask are just read.
    ops.ParallelRows(m_nHeight, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            for (int x = 0; x < m_nWidth; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(m_nWidth) + std::size_t(x);
                if (!used(i))
                    continue;
                const SegLab p{labData[i * 3], labData[i * 3 + 1], labData[i * 3 + 2]};
                int best = 0;
                double bestD = 1e300;
                for (int c = 0; c < k; ++c) {
                    const double d = SegLabDistance2(p, centre[std::size_t(c)]);
                    // The strict comparison gives a pixel equally near to two centres to the lower
                    // number, so the outcome does not depend on the row blocks.
                    if (d < bestD) {
                        bestD = d;
                        best = c;
                    }
                }
                cluster[i] = best;
            }
    });
    // The palette: each cluster's mean colour (or the fixed colour); empty clusters go.
    std::vector<double> sum(std::size_t(k) * 3, 0.0);
    std::vector<long long> members(std::size_t(k), 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (cluster[i] < 0)
            continue;
        const std::size_t c = std::size_t(cluster[i]);
        ++members[c];
        for (int j = 0; j < 3; ++j)
            sum[c * 3 + std::size_t(j)] += bgr[i * 3 + std::size_t(j)];
    }
    // Old cluster number to palette number. If cluster 1 of 0, 1, 2 has no pixels, 2 becomes 1,
    // and every palette entry has at least one pixel.
    std::vector<int> remap(std::size_t(k), -1);
    m_palette.clear();
    for (int c = 0; c < k; ++c) {
        if (members[std::size_t(c)] == 0)
            continue;
        remap[std::size_t(c)] = int(m_palette.size());
        // A fixed colour goes in exactly as given, not as the mean of its pixels, so the caller
        // finds the same values in the palette.
        if (fixedColours.GetSize() > 0) {
            m_palette.push_back(fixedColours[c]);
        } else {
            // The mean comes from the picture's own bytes, not from the Lab centre. The sums are
            // in the order blue, green, red, so red is at offset 2.
            const double m = double(members[std::size_t(c)]);
            m_palette.push_back(RGB(BYTE(std::lround(sum[std::size_t(c) * 3 + 2] / m)),
                                    BYTE(std::lround(sum[std::size_t(c) * 3 + 1] / m)),
                                    BYTE(std::lround(sum[std::size_t(c) * 3] / m))));
        }
    }
    // The -1 of left-out pixels must pass unchanged, as it is no index into remap.
    for (int& c : cluster)
        if (c >= 0)
            c = remap[std::size_t(c)];
    // Until SetNearestThreadColorList is called the thread colours equal the palette. Both lists
    // are indexed by a region's colour, so their lengths must stay equal.
    m_paletteThread = m_palette;
}

// Finds the connected areas of one cluster, counting the four direct neighbours. The first pass
// gives provisional numbers and notes which belong together; the second turns each set into a
// region, numbered by its first pixel from the top row.
void CSegmentor::BuildRegions(const std::vector<int>& cluster) {
    const int w = m_nWidth, h = m_nHeight;
    std::vector<int> provisional(std::size_t(w) * std::size_t(h), -1);
    SegUnion sets(0);
    int next = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            const int c = cluster[i];
            if (c < 0)
                continue;
            const int up = y > 0 && cluster[i - std::size_t(w)] == c ? provisional[i - std::size_t(w)] : -1;
            const int left = x > 0 && cluster[i - 1] == c ? provisional[i - 1] : -1;
            if (up < 0 && left < 0) {
                provisional[i] = next++;
                // Adds the new number as its own root. It must go along with next++, because
                // provisional numbers are used as indexes into sets.
                sets.parent.push_back(int(sets.parent.size()));
            } else if (up >= 0 && left >= 0) {
                // Two arms met: in a U shape the left arm has number 0 and the right arm 1 until
                // the bottom row joins them. The smaller root stays a root, so 1 then points to 0.
                const int a = sets.Find(up), b = sets.Find(left);
                provisional[i] = std::min(a, b);
                sets.parent[std::size_t(std::max(a, b))] = std::min(a, b);
            } else {
                provisional[i] = up >= 0 ? up : left;
            }
        }
    m_label.assign(provisional.size(), -1);
    std::vector<int> number(std::size_t(next), -1);
    m_regions.clear();
    for (std::size_t i = 0; i < provisional.size(); ++i) {
        if (provisional[i] < 0)
            continue;
        const int root = sets.Find(provisional[i]);
        // A reference into number, so that setting r below records the region for all later pixels
        // of the same set.
        int& r = number[std::size_t(root)];
        if (r < 0) {
            r = int(m_regions.size());
            Region region;
            region.colour = cluster[i];
            region.firstPixel = int(i);
            m_regions.push_back(region);
        }
        m_label[i] = r;
        ++m_regions[std::size_t(r)].area;
    }
}

// Renumbers after a merge. The labels must already hold the number of the region that survives:
// labels 2, 2, 0 become 0, 0, 1, and the records of 2 and 0 move along. Regions without pixels
// left disappear.
void CSegmentor::Relabel() {
    // Region numbers follow the first pixel from the top row again; marks stay with the region
    // whose number the merged pixels took.
    std::vector<int> number(m_regions.size(), -1);
    std::vector<Region> regions;
    for (std::size_t i = 0; i < m_label.size(); ++i) {
        const int old = m_label[i];
        if (old < 0)
            continue;
        int& r = number[std::size_t(old)];
        if (r < 0) {
            r = int(regions.size());
            Region region = m_regions[std::size_t(old)];
            region.firstPixel = int(i);
            // Counted afresh from the pixels, so sums kept during a merge need not be exact once
            // Relabel has run.
            region.area = 0;
            regions.push_back(region);
        }
        m_label[i] = r;
        ++regions[std::size_t(r)].area;
    }
    m_regions = std::move(regions);
    m_bRingsValid = false;
}

namespace {

// Shared border lengths between neighbouring regions (4-neighbours), keyed by the ordered pair.
std::map<std::pair<int, int>, int> SegBorders(const std::vector<int>& label, int w, int h) {
    // An ordered map, so that merges made while walking it come in the same order on every run.
    std::map<std::pair<int, int>, int> borders;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            const int a = label[i];
            if (a < 0)
                continue;
            // Looking only right and down counts each shared pixel edge once. Pixels left out (-1)
            // form no border here.
            if (x + 1 < w && label[i + 1] >= 0 && label[i + 1] != a)
                ++borders[{std::min(a, label[i + 1]), std::max(a, label[i + 1])}];
            if (y + 1 < h && label[i + std::size_t(w)] >= 0 && label[i + std::size_t(w)] != a)
                ++borders[{std::min(a, label[i + std::size_t(w)]), std::max(a, label[i + std::size_t(w)])}];
        }
    return borders;
}

} // namespace

void CSegmentor::MergeRegions() {
    const int w = m_nWidth, h = m_nHeight;
    // Neighbours of nearly one colour merge: the sensitivity sets how near (5 finest, 95 coarsest).
    const double limit = (m_nSensitivity - 5) * 30.0 / 90.0;
    // At sensitivity 5 the limit is 0 and nothing merges; at 50 it is 45 * 30 / 90 = 15 Lab units.
    if (limit > 0 && m_palette.size() > 1) {
        std::vector<SegLab> lab;
        for (COLORREF c : m_palette)
            lab.push_back(SegToLab(c));
        const auto borders = SegBorders(m_label, w, h);
        SegUnion sets(int(m_regions.size()));
        for (const auto& [pair, length] : borders) {
            // The colours compared are those of the two touching regions, not of the sets they
            // already belong to. A row of small colour steps can therefore merge into one region
            // though its ends differ by more than the limit.
            const Region& a = m_regions[std::size_t(pair.first)];
            const Region& b = m_regions[std::size_t(pair.second)];
            if (std::sqrt(SegLabDistance2(lab[std::size_t(a.colour)], lab[std::size_t(b.colour)])) >= limit)
                continue;
            const int ra = sets.Find(pair.first), rb = sets.Find(pair.second);
            if (ra == rb)
                continue;
            // The larger keeps its colour.
            const bool aLarger = m_regions[std::size_t(ra)].area >= m_regions[std::size_t(rb)].area;
            // The summed area goes to the root, so the next comparison weighs the whole set. The
            // root's record, with its colour and marks, is the one Relabel keeps.
            const int keep = aLarger ? ra : rb, go = aLarger ? rb : ra;
            sets.parent[std::size_t(go)] = keep;
            m_regions[std::size_t(keep)].area += m_regions[std::size_t(go)].area;
        }
        // Relabel expects surviving numbers in the map, so all labels become their roots first.
        for (int& l : m_label)
            if (l >= 0)
                l = sets.Find(l);
        Relabel();
    }
}

double CSegmentor::FloorPixels() const {
    // One square millimetre (100 square design units) of the real rectangle, in pixels.
    const double pixelArea = std::fabs(m_rcReal[2] - m_rcReal[0]) / std::max(1, m_nWidth) *
                             (std::fabs(m_rcReal[3] - m_rcReal[1]) / std::max(1, m_nHeight));
    // A rectangle of 1000 by 1000 units over 500 by 500 pixels makes a pixel 4 square units, so
    // the floor is 25 pixels. An empty rectangle gives 0, and no floor.
    return pixelArea > 0 ? 100.0 / pixelArea : 0.0;
}

// Returns whether anything was joined, which Tidy uses to decide on another round.
bool CSegmentor::JoinSmallRegions() {
    const int w = m_nWidth, h = m_nHeight;
    // Regions under a square millimetre, and under the noise level's area on top of it, join the
    // neighbour with which they share the longest border: none is too small to sew.
    const double smallest = FloorPixels() + m_fMinArea;
    bool any = false;
    // A join changes borders and sizes, so both are worked out again each round, until a round
    // joins nothing or 16 have run.
    for (int round = 0; round < 16 && smallest > 0; ++round) {
        const auto borders = SegBorders(m_label, w, h);
        std::vector<int> best(m_regions.size(), -1), bestLength(m_regions.size(), 0);
        for (const auto& [pair, length] : borders) {
            for (int side = 0; side < 2; ++side) {
                const int r = side == 0 ? pair.first : pair.second, other = side == 0 ? pair.second : pair.first;
                // At equal length the neighbour with the lower number wins, so the choice does not
                // depend on the order of the pairs.
                if (length > bestLength[std::size_t(r)] ||
                    (length == bestLength[std::size_t(r)] && best[std::size_t(r)] >= 0 && other < best[std::size_t(r)])) {
                    bestLength[std::size_t(r)] = length;
                    best[std::size_t(r)] = other;
                }
            }
        }
        std::vector<int> order(m_regions.size());
        std::iota(order.begin(), order.end(), 0);
        // Smallest first, so that tiny regions pool before larger ones are judged; equal areas
        // keep their number order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return m_regions[std::size_t(a)].area < m_regions[std::size_t(b)].area; });
        SegUnion sets(int(m_regions.size()));
        std::vector<int> area(m_regions.size());
        for (std::size_t r = 0; r < m_regions.size(); ++r)
            area[r] = m_regions[r].area;
        bool merged = false;
        for (int r : order) {
            // The area is that of the set so far: a region that grew past the limit in this round
            // stays. One without a neighbour, such as an island among left-out pixels, stays too.
            if (area[std::size_t(sets.Find(r))] >= smallest || best[std::size_t(r)] < 0 || sets.Find(r) != r)
                continue;
            const int target = sets.Find(best[std::size_t(r)]);
            // The longest neighbour may have joined this very region already. If regions of 3 and
            // 5 pixels touch and the limit is 10, the 3 joins the 5, whose best neighbour is now
            // itself; it waits for the next round's borders.
            if (target == r)
                continue;
            // The target stays the root, so the joined pixels take its colour and marks.
            sets.parent[std::size_t(r)] = target;
            area[std::size_t(target)] += area[std::size_t(r)];
            merged = true;
        }
        if (!merged)
            break;
        any = true;
        for (int& l : m_label)
            if (l >= 0)
                l = sets.Find(l);
        Relabel();
    }
    return any;
}

void CSegmentor::JoinEdgeBlends(const std::vector<uint8_t>& bgr) {
    // A strip nowhere wider than a few pixels whose mean colour lies between the colours of two of
    // its neighbours is the blend of their edge, not a colour of the picture: it joins the nearer.
    // A thin strip of a colour of its own (a drawn line) stays.
    const double limit = (m_nSensitivity - 5) * 30.0 / 90.0;
    // A blend needs two other regions beside it and two different colours, hence the least counts.
    // At sensitivity 5 the step is off.
    if (limit <= 0 || m_regions.size() < 3 || m_palette.size() < 2)
        return;
    const int w = m_nWidth, h = m_nHeight;
    std::vector<SegLab> palette;
    for (COLORREF c : m_palette)
        palette.push_back(SegToLab(c));
    // The second round catches strips that had a single wide neighbour before; when the strip
    // beside them joins a colour, they touch two.
    for (int round = 0; round < 2; ++round) {
        const std::size_t n = m_regions.size();
        // Inside pixels have their four neighbours in the region; a region with an inside pixel
        // whose four neighbours are inside too is wider than the smoothing's blend of an edge.
        std::vector<bool> thin(n, true);
        // Channel sums of the actual pixels. The strip's palette colour would not do, as
        // clustering has already moved it to some centre.
        std::vector<double> sum(n * 3, 0.0);
        std::vector<uint8_t> inside(m_label.size(), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
                const int l = m_label[i];
                if (l < 0)
                    continue;
                for (int k = 0; k < 3; ++k)
                    sum[std::size_t(l) * 3 + std::size_t(k)] += bgr[i * 3 + std::size_t(k)];
                // Pixels on the picture's edge are never inside, which also keeps the four
                // neighbour reads within the map.
                inside[i] = x > 0 && y > 0 && x + 1 < w && y + 1 < h && m_label[i - 1] == l && m_label[i + 1] == l &&
                            m_label[i - std::size_t(w)] == l && m_label[i + std::size_t(w)] == l;
            }
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
                // Together these need all pixels within two steps of this one. A long band 5
                // pixels wide has such a pixel in its middle row; one 4 wide has none and counts
                // as thin.
                if (inside[i] && inside[i - 1] && inside[i + 1] && inside[i - std::size_t(w)] && inside[i + std::size_t(w)])
                    thin[std::size_t(m_label[i])] = false;
            }
        // Pairs of border length and region, in this order, so that sorting them downward puts the
        // longest border first.
        std::vector<std::vector<std::pair<int, int>>> neighbours(n);
        for (const auto& [pair, length] : SegBorders(m_label, w, h)) {
            neighbours[std::size_t(pair.first)].emplace_back(length, pair.second);
            neighbours[std::size_t(pair.second)].emplace_back(length, pair.first);
        }
        SegUnion sets(static_cast<int>(n));
        bool merged = false;
        for (std::size_t r = 0; r < n; ++r) {
            if (!thin[r] || m_regions[r].area == 0)
                continue;
            const double area = m_regions[r].area;
            const SegLab mean = SegToLab(RGB(BYTE(std::lround(sum[r * 3 + 2] / area)),
                                             BYTE(std::lround(sum[r * 3 + 1] / area)),
                                             BYTE(std::lround(sum[r * 3] / area))));
            // Only regions of the picture's own colours stand at the ends of a blend: two blends
            // side by side each join a colour, not one another.
            auto& around = neighbours[r];
            around.erase(std::remove_if(around.begin(), around.end(),
                                        [&](const std::pair<int, int>& n) { return thin[std::size_t(n.second)]; }),
                         around.end());
            std::sort(around.begin(), around.end(), std::greater<>());
            // The pairs tried below grow with the square of this number; 16 neighbours make at
            // most 120.
            if (around.size() > 16)
                around.resize(16);
            // Starting at the limit refuses any pair whose line lies farther from the mean; after
            // that only an equal or better fit replaces the target.
            double bestDistance = limit;
            int target = -1;
            for (std::size_t i = 0; i < around.size(); ++i)
                for (std::size_t j = i + 1; j < around.size(); ++j) {
                    const int a = around[i].second, b = around[j].second;
                    const SegLab& p = palette[std::size_t(m_regions[std::size_t(a)].colour)];
                    const SegLab& q = palette[std::size_t(m_regions[std::size_t(b)].colour)];
                    const double dl = q.l - p.l, da = q.a - p.a, db = q.b - p.b;
                    const double length2 = dl * dl + da * da + db * db;
                    // Two neighbours of one colour span no line, and the division below would be
                    // by zero. A strip between them alone is not a blend.
                    if (length2 <= 0)
                        continue;
                    // The nearest point on the line between the two colours. With p at l = 0, q at
                    // l = 100 and a mean of l = 40, t is 0.4 and the distance 0, so the strip is a
                    // blend and joins p. A red strip between black and white lies far off the line
                    // and stays.
                    const double t = std::clamp(((mean.l - p.l) * dl + (mean.a - p.a) * da + (mean.b - p.b) * db) / length2,
                                                0.0, 1.0);
                    const SegLab onSegment{p.l + t * dl, p.a + t * da, p.b + t * db};
                    const double distance = std::sqrt(SegLabDistance2(mean, onSegment));
                    if (distance > bestDistance)
                        continue;
                    bestDistance = distance;
                    target = SegLabDistance2(mean, p) <= SegLabDistance2(mean, q) ? a : b;
                }
            if (target < 0 || thin[std::size_t(target)])
                continue;
            const int from = sets.Find(int(r)), to = sets.Find(target);
            if (from == to)
                continue;
            sets.parent[std::size_t(from)] = to;
            merged = true;
        }
        if (!merged)
            break;
        // As in the other merges, the labels take the roots' numbers before Relabel rebuilds the
        // list.
        for (int& l : m_label)
            if (l >= 0)
                l = sets.Find(l);
        Relabel();
    }
}

// Returns whether a pixel changed hands. TraceRings copes with contacts, but an outline through
// one corner twice would touch itself.
bool CSegmentor::RemoveCornerContacts() {
    // Where the two diagonal pixels of a 2 x 2 block belong to one region and neither of the other
    // two does, the region's border would run through that corner twice: one of the other two
    // joins it (a left-out pixel first, else the one of the larger region).
    const int w = m_nWidth, h = m_nHeight;
    if (w < 2 || h < 2 || m_label.empty())
        return false;
    bool any = false;
    // Returns a reference: join changes the label map through it while the scan runs.
    auto at = [&](int x, int y) -> int& { return m_label[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    auto areaOf = [&](int l) { return l < 0 ? -1 : m_regions[std::size_t(l)].area; };
    // Gives one of two pixels to the region. In effect a pixel with a region goes before a
    // left-out one; of two with regions, the one from the larger region goes, and on equal areas
    // p. Where both are left out, p is taken.
    auto join = [&](int& p, int& q, int region) {
        int* chosen = &p;
        if (p >= 0 && q < 0)
            chosen = &q;
        else if ((p >= 0) == (q >= 0) && areaOf(q) > areaOf(p))
            chosen = &q;
        // A left-out pixel stays out when the other one can close the corner.
        if (*chosen < 0 && (chosen == &p ? q : p) >= 0)
            chosen = chosen == &p ? &q : &p;
        // The areas follow at once, because later calls of areaOf in the same scan compare them.
        if (*chosen >= 0)
            --m_regions[std::size_t(*chosen)].area;
        *chosen = region;
        ++m_regions[std::size_t(region)].area;
    };
    // Closing one corner can open another next to it, so the scan repeats until a pass changes
    // nothing, at most 64 times.
    for (int pass = 0; pass < 64; ++pass) {
        bool changed = false;
        for (int y = 0; y + 1 < h; ++y)
            for (int x = 0; x + 1 < w; ++x) {
                // The block reads a b on top and c e below; a with e and b with c are its two
                // diagonals.
                int &a = at(x, y), &b = at(x + 1, y), &c = at(x, y + 1), &e = at(x + 1, y + 1);
                if (a >= 0 && a == e && b != a && c != a) {
                    join(b, c, a);
                    changed = true;
                } else if (b >= 0 && b == c && a != b && e != b) {
                    join(a, e, b);
                    changed = true;
                }
            }
        if (!changed)
            break;
        any = true;
    }
    // A pixel taken away may have been the bridge between two parts of its region, or its last
    // pixel. SplitRegions renumbers for both cases.
    if (any)
        SplitRegions();
    return any;
}

void CSegmentor::SplitRegions() {
    // A region that lost the pixel joining its parts becomes one region per part; each keeps the
    // colour and the marks of the region it came from.
    const int w = m_nWidth, h = m_nHeight;
    // The same two passes as in BuildRegions, but joining pixels of one region number, not of one
    // colour. Touching regions of equal colour therefore stay apart.
    std::vector<int> provisional(m_label.size(), -1);
    SegUnion sets(0);
    int next = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            const int l = m_label[i];
            if (l < 0)
                continue;
            const int up = y > 0 && m_label[i - std::size_t(w)] == l ? provisional[i - std::size_t(w)] : -1;
            const int left = x > 0 && m_label[i - 1] == l ? provisional[i - 1] : -1;
            if (up < 0 && left < 0) {
                provisional[i] = next++;
                sets.parent.push_back(int(sets.parent.size()));
            } else if (up >= 0 && left >= 0) {
                const int ra = sets.Find(up), rb = sets.Find(left);
                provisional[i] = std::min(ra, rb);
                sets.parent[std::size_t(std::max(ra, rb))] = std::min(ra, rb);
            } else {
                provisional[i] = up >= 0 ? up : left;
            }
        }
    std::vector<int> number(std::size_t(next), -1);
    std::vector<Region> regions;
    for (std::size_t i = 0; i < provisional.size(); ++i) {
        if (provisional[i] < 0)
            continue;
        int& r = number[std::size_t(sets.Find(provisional[i]))];
        if (r < 0) {
            r = int(regions.size());
            // Reads the old region number, so it must come before the label is overwritten below;
            // for the same reason m_regions is replaced only after the loop.
            Region region = m_regions[std::size_t(m_label[i])];
            region.firstPixel = int(i);
            region.area = 0;
            regions.push_back(region);
        }
        m_label[i] = r;
        ++regions[std::size_t(r)].area;
    }
    m_regions = std::move(regions);
    m_bRingsValid = false;
}

void CSegmentor::Tidy() {
    // Edge blends, small regions and corner contacts go in turns until none is left (a closed
    // corner can leave a blend's piece on its own); each change removes a region or a contact, and
    // the round limit stops a picture that would keep trading them.
    const std::vector<uint8_t> bgr = PixelsOf(m_dib);
    for (int round = 0; round < 12; ++round) {
        const std::size_t before = m_regions.size();
        JoinEdgeBlends(bgr);
        const bool joined = JoinSmallRegions();
        const bool corners = RemoveCornerContacts();
        // JoinEdgeBlends returns nothing, so its joins show only in the number of regions.
        if (!joined && !corners && m_regions.size() == before)
            return;
    }
    // Reached only when the rounds run out. Corner contacts are closed last because outlines
    // suffer from them more than from a small region left over.
    RemoveCornerContacts();
}

void CSegmentor::NumberColours() {
    // Colours get the numbers 1, 2, 3 in the order in which the regions first use them, and 0
    // means not numbered yet. Regions with palette colours 4, 1, 4 get 1, 2, 1. Palette entries no
    // region uses get no number.
    std::vector<int> number(m_palette.size(), 0);
    int next = 0;
    for (Region& region : m_regions) {
        int& n = number[std::size_t(region.colour)];
        if (n == 0)
            n = ++next;
        region.colourNumber = n;
    }
    m_nColorsFound = next;
    // Satin is asked where the region is nowhere wider than 6 mm: twice its largest inner distance.
    if (m_label.empty())
        return;
    std::vector<std::uint8_t> inside(std::size_t(m_nWidth) * std::size_t(m_nHeight));
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(m_nWidth) + std::size_t(x);
            const int l = m_label[i];
            // The picture edge is tested first, so that the neighbour reads after it stay within
            // the map.
            const bool edge = l < 0 || x == 0 || y == 0 || x + 1 == m_nWidth || y + 1 == m_nHeight ||
                              m_label[i - 1] != l || m_label[i + 1] != l || m_label[i - std::size_t(m_nWidth)] != l ||
                              m_label[i + std::size_t(m_nWidth)] != l;
            inside[i] = edge ? 0 : 255;
        }
    // The distance runs to the nearest edge pixel of any region, which for an inner pixel is one
    // of its own region, as a path out must cross it.
    const std::vector<float> distance = segmentor::PictureOps().DistanceTransform(inside.data(), m_nWidth, m_nHeight);
    std::vector<float> largest(m_regions.size(), 0.0f);
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            const int l = m_label[std::size_t(y) * std::size_t(m_nWidth) + std::size_t(x)];
            if (l >= 0)
                largest[std::size_t(l)] =
                    std::max(largest[std::size_t(l)], distance[std::size_t(y) * std::size_t(m_nWidth) + std::size_t(x)]);
        }
    // The larger side of a pixel, so that a stretched picture is not taken for narrower than it
    // is.
    const double pixel = std::max(std::fabs(m_rcReal[2] - m_rcReal[0]) / m_nWidth,
                                  std::fabs(m_rcReal[3] - m_rcReal[1]) / m_nHeight);
    // The half pixel allows for the edge pixels, whose distance is 0. A strip 5 pixels wide has
    // about 2 in its middle, so 2 * 2.5 = 5 pixels; at 10 units a pixel that is 50, within 60, and
    // the mark is 1.
    for (std::size_t r = 0; r < m_regions.size(); ++r)
        m_regions[r].mark = 2.0 * (largest[r] + 0.5) * pixel <= 60.0 ? 1 : 0;
}

// Works in two ways. With thinning 0 it segments the picture afresh, and fixed colours, if given,
// replace colourCount. Otherwise it keeps the present regions and only takes out those whose
// centre lines are in workBuffer. Returns 0 only when there is no picture.
int CSegmentor::DoSegmentation(int colourCount, const CDWordArray& fixedColours, double radius, int thinning,
                               std::vector<int>* workBuffer) {
    if (!HasDIBData())
        return 0;
    if (m_pOwner)
        m_pOwner->Range(4);
    if (thinning) {
        // The thinned regions leave the map: each joins the neighbour of the longest border.
        bool anyLine = false;
        // Decided per region: one line pixel on a region marked for thinning takes the whole
        // region out. A marked region without a line pixel stays.
        std::vector<bool> thinned(m_regions.size(), false);
        if (workBuffer && workBuffer->size() == m_label.size())
            for (std::size_t i = 0; i < m_label.size(); ++i)
                if ((*workBuffer)[i] != 0) {
                    anyLine = true;
                    if (m_label[i] >= 0 && m_regions[std::size_t(m_label[i])].thinning)
                        thinned[std::size_t(m_label[i])] = true;
                }
        // An emptied buffer tells the caller that there are no lines.
        if (!anyLine && workBuffer)
            workBuffer->clear();
        // Only regions beside one that stays can move in a round. Those enclosed by other thinned
        // regions follow in later rounds, once their neighbours have taken on a staying number.
        for (int round = 0; round < 8; ++round) {
            const auto borders = SegBorders(m_label, m_nWidth, m_nHeight);
            std::vector<int> best(m_regions.size(), -1), bestLength(m_regions.size(), 0);
            for (const auto& [pair, length] : borders)
                for (int side = 0; side < 2; ++side) {
                    const int r = side == 0 ? pair.first : pair.second, other = side == 0 ? pair.second : pair.first;
                    // Both conditions matter: a thinned region must not join another thinned one,
                    // or the two could swap pixels without end.
                    if (thinned[std::size_t(r)] && !thinned[std::size_t(other)] && length > bestLength[std::size_t(r)]) {
                        bestLength[std::size_t(r)] = length;
                        best[std::size_t(r)] = other;
                    }
                }
            bool moved = false;
            for (int& l : m_label)
                if (l >= 0 && thinned[std::size_t(l)] && best[std::size_t(l)] >= 0) {
                    l = best[std::size_t(l)];
                    moved = true;
                }
            if (!moved)
                break;
            // A region whose pixels have all moved is done; only those still in the map go on.
            std::vector<bool> still(m_regions.size(), false);
            for (int l : m_label)
                if (l >= 0 && thinned[std::size_t(l)])
                    still[std::size_t(l)] = true;
            thinned = still;
        }
        // A thinned area with no neighbour to join leaves the map altogether.
        for (int& l : m_label)
            if (l >= 0 && thinned[std::size_t(l)])
                l = -1;
        // Removes the emptied regions from the list, which must come before Tidy, as that step
        // relies on counted areas.
        Relabel();
        for (Region& region : m_regions)
            region.thinning = false;
        Tidy();
        // Joins may have removed colours altogether, so the numbers are given out anew.
        NumberColours();
        Report(4);
        return 1;
    }
    // Smoothing works on this copy; the stored picture keeps its pixels.
    std::vector<uint8_t> bgr = PixelsOf(m_dib);
    Smooth(radius, bgr);
    Report(1);
    std::vector<int> cluster;
    // The clamp keeps at least one centre and at most 256.
    Cluster(bgr, std::clamp(colourCount, 1, 256), fixedColours, cluster);
    Report(2);
    BuildRegions(cluster);
    MergeRegions();
    Tidy();
    Report(3);
    NumberColours();
    Report(4);
    // A new map makes old outlines worthless. BuildRegions itself does not drop the cached rings,
    // and the steps after it do so only when they renumber.
    m_bOutlines = false;
    m_bRingsValid = false;
    return 1;
}

void CSegmentor::CopyOutlines() {
    // Copies nothing; it only notes that there are regions to take outlines from.
    m_bOutlines = !m_regions.empty();
}

int CSegmentor::RegionAt(int x, int yFromTop) const {
    // Takes y from the top row. The answer is -1 outside the picture, before a segmentation and on
    // left-out pixels, so callers must test it before using it as an index.
    if (x < 0 || yFromTop < 0 || x >= m_nWidth || yFromTop >= m_nHeight || m_label.empty())
        return -1;
    return m_label[std::size_t(yFromTop) * std::size_t(m_nWidth) + std::size_t(x)];
}

// ---- outlines along pixel edges

void CSegmentor::TraceRings() const {
    // Walks along the pixel edges with the region on the right hand, so outer rings run clockwise
    // on the picture and holes the other way. The result is cached; anything that changes labels
    // must clear m_bRingsValid.
    if (m_bRingsValid)
        return;
    m_rings.assign(m_regions.size(), {});
    const int w = m_nWidth, h = m_nHeight;
    if (m_label.empty()) {
        m_bRingsValid = true;
        return;
    }
    // Outside the picture counts as -1, so the picture's edge is a border like any other.
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? -1 : m_label[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    // The pixel on the right and on the left of the edge leaving vertex (x, y) in direction d.
    auto rightOf = [&](int x, int y, int d) {
        switch (d) {
        case 0: return at(x, y);
        case 1: return at(x - 1, y);
        case 2: return at(x - 1, y - 1);
        default: return at(x, y - 1);
        }
    };
    auto leftOf = [&](int x, int y, int d) {
        switch (d) {
        case 0: return at(x, y - 1);
        case 1: return at(x, y);
        case 2: return at(x - 1, y);
        default: return at(x - 1, y - 1);
        }
    };
    // Vertices are pixel corners, one more than pixels in each direction; vertex (x, y) is the top
    // left corner of pixel (x, y).
    const int vw = w + 1;
    // Four bits per vertex: bit d is set when the edge leaving in direction d has a region on its
    // right and something else on its left. An edge between two regions is so entered twice, once
    // from each end, for the walk of each.
    std::vector<uint8_t> edges(std::size_t(vw) * std::size_t(h + 1), 0);
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x)
            for (int d = 0; d < 4; ++d) {
                const int r = rightOf(x, y, d);
                if (r >= 0 && leftOf(x, y, d) != r)
                    edges[std::size_t(y) * std::size_t(vw) + std::size_t(x)] |= uint8_t(1 << d);
            }
    // A vertex where three areas meet, or two touch corner to corner, ends the border runs.
    auto junction = [&](int x, int y) {
        // The four pixels around the vertex. Left-out pixels and the outside count as an area of
        // their own, so two regions meeting at the picture's edge also make a junction.
        const int a = at(x - 1, y - 1), b = at(x, y - 1), c = at(x - 1, y), e = at(x, y);
        if (a == e && b == c && a != b)
            return true;
        int distinct[4] = {a, b, c, e};
        std::sort(distinct, distinct + 4);
        return std::unique(distinct, distinct + 4) - distinct >= 3;
    };
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            uint8_t& bits = edges[std::size_t(y) * std::size_t(vw) + std::size_t(x)];
            // Each pass takes one ring off this vertex. The scan meets a region's top left corner
            // before any of its holes, so ring 0 is the outer one, on which GetBackgroundRegions
            // relies.
            while (bits) {
                const int d0 = std::countr_zero(unsigned(bits));
                const int region = rightOf(x, y, d0);
                std::vector<CPoint> vertices;
                std::vector<int> dirs;
                int cx = x, cy = y, d = d0;
                for (;;) {
                    vertices.push_back(CPoint(cx, cy));
                    dirs.push_back(d);
                    // Clearing the edge as it is walked puts it in one ring only and makes the
                    // loops end.
                    edges[std::size_t(cy) * std::size_t(vw) + std::size_t(cx)] &= uint8_t(~(1 << d));
                    cx += kSegDX[d];
                    cy += kSegDY[d];
                    if (cx == x && cy == y) {
                        // Back at the start: the ring closes when the start edge is the next one.
                        bool closes = true;
                        // Right, straight on, left, as in the choice of the next edge below. The
                        // start edge is already cleared, so it must be recognised by its
                        // direction. An open edge that comes before it means the ring passes its
                        // start corner and goes on.
                        for (int turn : {1, 0, 3}) {
                            const int nd = (d + turn) % 4;
                            if (nd == d0)
                                break;
                            if ((edges[std::size_t(cy) * std::size_t(vw) + std::size_t(cx)] >> nd & 1) &&
                                rightOf(cx, cy, nd) == region) {
                                closes = false;
                                break;
                            }
                        }
                        if (closes)
                            break;
                    }
                    int next = -1;
                    // Trying right first keeps the walk around the same pixel where two pixels of
                    // the region touch only at a corner, which matches the four neighbours used
                    // for building regions.
                    for (int turn : {1, 0, 3}) {
                        const int nd = (d + turn) % 4;
                        if ((edges[std::size_t(cy) * std::size_t(vw) + std::size_t(cx)] >> nd & 1) &&
                            rightOf(cx, cy, nd) == region) {
                            next = nd;
                            break;
                        }
                    }
                    if (next < 0)
                        break;
                    d = next;
                }
                Ring ring;
                const std::size_t n = vertices.size();
                for (std::size_t i = 0; i < n; ++i) {
                    // The direction of the edge before this vertex; for the first vertex it is the
                    // ring's last edge.
                    const int in = dirs[(i + n - 1) % n], out = dirs[i];
                    const bool isJunction = junction(vertices[i].x, vertices[i].y);
                    // Vertices in the middle of a straight edge are dropped, but a junction stays
                    // even there, because a neighbour's run ends on it.
                    if (in != out || isJunction) {
                        if (isJunction)
                            ring.breaks.push_back(int(ring.corners.size()));
                        ring.corners.push_back(vertices[i]);
                    }
                }
                if (ring.corners.size() >= 3)
                    m_rings[std::size_t(region)].push_back(std::move(ring));
            }
        }
    m_bRingsValid = true;
}

std::vector<std::vector<CPoint>> CSegmentor::RingChains(const Ring& ring) const {
    // Cuts a ring into runs from junction to junction, each with both ends included, so
    // neighbouring runs share a point. With breaks 0 and 3 of 5 corners the runs are 0, 1, 2, 3
    // and 3, 4, 0.
    const std::size_t n = ring.corners.size();
    std::vector<std::vector<CPoint>> chains;
    if (ring.breaks.empty()) {
        std::vector<CPoint> loop(ring.corners.begin(), ring.corners.end());
        // A ring without junctions starts at its least corner, so that the region inside it and
        // the one around it begin at the same point. The point is repeated at the end to close the
        // run.
        const std::size_t start = std::size_t(std::min_element(loop.begin(), loop.end(), SegLess) - loop.begin());
        std::rotate(loop.begin(), loop.begin() + std::ptrdiff_t(start), loop.end());
        loop.push_back(loop.front());
        chains.push_back(std::move(loop));
    } else {
        const std::size_t b = ring.breaks.size();
        for (std::size_t k = 0; k < b; ++k) {
            std::vector<CPoint> chain;
            const std::size_t from = std::size_t(ring.breaks[k]), to = std::size_t(ring.breaks[(k + 1) % b]);
            std::size_t i = from;
            // Tests at the end because with a single junction from equals to: for break 2 of 6
            // corners the run is 2, 3, 4, 5, 0, 1, 2, where a test at the top would give none of
            // the corners between.
            do {
                chain.push_back(ring.corners[i]);
                i = (i + 1) % n;
            } while (i != to);
            chain.push_back(ring.corners[to]);
            chains.push_back(std::move(chain));
        }
    }
    return chains;
}

// Turns one ring into a polygon in design units, straight for kind 0 and curved otherwise. The fit
// runs in pixel units and is mapped only when lines are added, so its tolerance is in pixels.
void CSegmentor::MakePolygon(const Ring& ring, int kind, CGTPolygon& out) const {
    out.Clear();
    const std::size_t n = ring.corners.size();
    auto add = [&](double x0, double y0, double c1x, double c1y, double c2x, double c2y, double x1, double y1,
                   int curved) {
        CGTLine line;
        line.m_nKind = curved;
        line.m_fStartX = MapX(x0);
        line.m_fStartY = MapY(y0);
        line.m_fCtrl1X = MapX(c1x);
        line.m_fCtrl1Y = MapY(c1y);
        line.m_fCtrl2X = MapX(c2x);
        line.m_fCtrl2Y = MapY(c2y);
        line.m_fEndX = MapX(x1);
        line.m_fEndY = MapY(y1);
        out.m_lines.push_back(line);
    };
    if (kind == 0) {
        // Straight: corners only; collinear lattice points between them are dropped, except where
        // a neighbour's border meets this one.
        for (std::size_t i = 0; i < n; ++i) {
            // The remainder leads the last line back to the first corner. Straight lines carry
            // their end points as control points.
            const CPoint p = ring.corners[i], q = ring.corners[(i + 1) % n];
            add(p.x, p.y, p.x, p.y, q.x, q.y, q.x, q.y, 0);
        }
        out.m_nCount = int(out.m_lines.size());
        return;
    }
    // Curved: every border run between two junctions is fitted once in one direction, so the
    // regions on its two sides get the same curve.
    std::vector<std::vector<CPoint>> chains = RingChains(ring);
    for (std::vector<CPoint>& chain : chains) {
        // The region on the other side walks the same run the other way, and a fit may differ with
        // its direction. Both sides turn the run the same way first and remember whether they did.
        bool reversed = false;
        if (chain.front() == chain.back()) {
            // A closed run: fitted from its least point toward its lesser neighbour.
            if (chain.size() > 2 && SegLess(chain[chain.size() - 2], chain[1])) {
                std::reverse(chain.begin(), chain.end());
                reversed = true;
            }
        } else if (SegLess(chain.back(), chain.front())) {
            std::reverse(chain.begin(), chain.end());
            reversed = true;
        }
        std::vector<segmentor::BezierSection> sections;
        // Two points are a straight line and need no fit.
        if (chain.size() > 2)
            sections = SegFit(chain, 0.75);
        // Without a fit, each step becomes a section with its control points on its ends, which is
        // a straight line in curve form.
        if (sections.empty())
            for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
                const segmentor::FitPoint p{double(chain[i].x), double(chain[i].y)},
                    q{double(chain[i + 1].x), double(chain[i + 1].y)};
                sections.push_back({p, p, q, q});
            }
        // Back to the ring's own direction: sections A to B and B to C must come out as C to B and
        // B to A, so the order turns and within each section the ends and the controls change
        // places.
        if (reversed) {
            std::reverse(sections.begin(), sections.end());
            for (auto& s : sections) {
                std::swap(s.p0, s.p1);
                std::swap(s.c1, s.c2);
            }
        }
        for (const auto& s : sections)
            add(s.p0.x, s.p0.y, s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.p1.x, s.p1.y, 1);
    }
    out.m_nCount = int(out.m_lines.size());
}

std::vector<int> CSegmentor::RegionsByColour() const {
    // The regions of one colour one after the other, the colours by first appearance from the top
    // row, and within one colour by first pixel: each thread is then sewn in one run.
    std::vector<int> order;
    // Reads m_rings by region number, so TraceRings must have run. Left-out regions are skipped.
    for (std::size_t r = 0; r < m_regions.size(); ++r)
        if (!m_regions[r].leftOut && !m_rings[r].empty())
            order.push_back(int(r));
    // Must be stable: regions of one colour keep their number order, which is the order of their
    // first pixels.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return m_regions[std::size_t(a)].colourNumber < m_regions[std::size_t(b)].colourNumber;
    });
    return order;
}

void CSegmentor::FittedRegions(const std::vector<int>& order, std::vector<CGTRegion>& out) const {
    // Every border run is fitted once. A fitted run that would make its region's outline cross or
    // touch itself once the consumer has rounded and flattened it is given as straight lines
    // instead, to both regions beside it, so that shared borders stay shared.
    struct Run {
        std::vector<CPoint> chain; // in the one direction it is fitted
        std::vector<segmentor::BezierSection> fit;
        bool straight = false;
        std::vector<int> users; // positions in the order
    };
    // One stretch of a ring: the run it uses and whether the ring walks it against its stored
    // direction.
    struct Piece {
        int run = 0;
        bool reversed = false;
    };
    std::vector<Run> runs;
    // Finds a run by its first two corners after it has been turned. That is enough, since runs
    // leaving the same junction go in different directions.
    std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, int> runOf;
    std::vector<std::vector<std::vector<Piece>>> pieces(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        for (const Ring& ring : m_rings[std::size_t(order[k])]) {
            std::vector<Piece> ringPieces;
            for (std::vector<CPoint>& chain : RingChains(ring)) {
                // The same choice of direction as in MakePolygon; without it the two sides of a
                // border would give different keys and the run would be fitted twice.
                bool reversed = false;
                if (chain.front() == chain.back()) {
                    if (chain.size() > 2 && SegLess(chain[chain.size() - 2], chain[1])) {
                        std::reverse(chain.begin(), chain.end());
                        reversed = true;
                    }
                } else if (SegLess(chain.back(), chain.front())) {
                    std::reverse(chain.begin(), chain.end());
                    reversed = true;
                }
                const auto key = std::make_pair(std::make_pair(chain[0].x, chain[0].y), std::make_pair(chain[1].x, chain[1].y));
                auto [it, added] = runOf.emplace(key, int(runs.size()));
                if (added) {
                    Run run;
                    run.chain = std::move(chain);
                    if (run.chain.size() > 2)
                        run.fit = SegFit(run.chain, 0.75);
                    // A run that was not fitted is drawn straight from the start.
                    run.straight = run.fit.empty();
                    runs.push_back(std::move(run));
                }
                Run& run = runs[std::size_t(it->second)];
                // The positions k only rise, so a look at the last user is enough to keep a region
                // from being listed twice when it meets a run on both sides.
                if (run.users.empty() || run.users.back() != int(k))
                    run.users.push_back(int(k));
                ringPieces.push_back({it->second, reversed});
            }
            pieces[k].push_back(std::move(ringPieces));
        }
    auto add = [&](CGTPolygon& polygon, double x0, double y0, double c1x, double c1y, double c2x, double c2y,
                   double x1, double y1, int curved) {
        CGTLine line;
        line.m_nKind = curved;
        line.m_fStartX = MapX(x0);
        line.m_fStartY = MapY(y0);
        line.m_fCtrl1X = MapX(c1x);
        line.m_fCtrl1Y = MapY(c1y);
        line.m_fCtrl2X = MapX(c2x);
        line.m_fCtrl2Y = MapY(c2y);
        line.m_fEndX = MapX(x1);
        line.m_fEndY = MapY(y1);
        polygon.m_lines.push_back(line);
    };
    // The region at position k, with the run of every line.
    auto build = [&](std::size_t k, CGTRegion& region, std::vector<std::vector<int>>* lineRuns) {
        // The region can be built again after a run has turned straight, so old polygons go first.
        region.m_polygons.clear();
        for (const std::vector<Piece>& ringPieces : pieces[k]) {
            CGTPolygon polygon;
            std::vector<int> ringRuns;
            for (const Piece& piece : ringPieces) {
                const Run& run = runs[std::size_t(piece.run)];
                const std::size_t before = polygon.m_lines.size();
                if (run.straight) {
                    // A reversed run is read from its end: with n = 4 the lines go from 3 to 2, 2
                    // to 1 and 1 to 0.
                    const std::size_t n = run.chain.size();
                    for (std::size_t i = 0; i + 1 < n; ++i) {
                        const CPoint p = piece.reversed ? run.chain[n - 1 - i] : run.chain[i];
                        const CPoint q = piece.reversed ? run.chain[n - 2 - i] : run.chain[i + 1];
                        add(polygon, p.x, p.y, p.x, p.y, q.x, q.y, q.x, q.y, 0);
                    }
                } else if (piece.reversed) {
                    for (auto s = run.fit.rbegin(); s != run.fit.rend(); ++s)
                        add(polygon, s->p1.x, s->p1.y, s->c2.x, s->c2.y, s->c1.x, s->c1.y, s->p0.x, s->p0.y, 1);
                } else {
                    for (const auto& s : run.fit)
                        add(polygon, s.p0.x, s.p0.y, s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.p1.x, s.p1.y, 1);
                }
                // One run number per line added, in step with m_lines, so that a conflict reported
                // by ring and line can be traced back to its run.
                ringRuns.insert(ringRuns.end(), polygon.m_lines.size() - before, piece.run);
            }
            polygon.m_nCount = int(polygon.m_lines.size());
            region.m_polygons.push_back(std::move(polygon));
            if (lineRuns)
                lineRuns->push_back(std::move(ringRuns));
        }
    };
    std::vector<int> pending(order.size());
    std::iota(pending.begin(), pending.end(), 0);
    // All regions are checked once, then only those beside a run that was just straightened. Runs
    // never turn back into curves, so the work shrinks, and 64 passes are the upper bound.
    for (int pass = 0; pass < 64 && !pending.empty(); ++pass) {
        std::set<int> next;
        for (int k : pending) {
            CGTRegion region;
            std::vector<std::vector<int>> lineRuns;
            build(std::size_t(k), region, &lineRuns);
            std::vector<segmentor::FlatRing> flat;
            for (const CGTPolygon& polygon : region.m_polygons)
                flat.push_back(segmentor::FlattenAsConsumer(polygon));
            for (const auto& [ring, line] : segmentor::FindOutlineConflicts(flat)) {
                Run& run = runs[std::size_t(lineRuns[std::size_t(ring)][std::size_t(line)])];
                // A conflict on a straight run has nothing left to change.
                if (run.straight)
                    continue;
                run.straight = true;
                // A set, so a region waiting for several runs is built only once in the next pass.
                // Both sides of the run are added, as both outlines have changed.
                next.insert(run.users.begin(), run.users.end());
            }
        }
        pending.assign(next.begin(), next.end());
    }
    out.resize(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Built again from the final state of the runs, since a region checked early may since
        // have had a shared run straightened.
        build(k, out[k], nullptr);
        out[k].m_nMark = m_regions[std::size_t(order[k])].mark;
        out[k].m_nColor = m_regions[std::size_t(order[k])].colourNumber;
    }
}

void CSegmentor::GetRegions(CGTRegions* regions, int kind) const {
    if (!regions)
        return;
    // Emptied first, so a picture without regions gives an empty list. Kind 1 gives fitted curves,
    // any other kind straight lines; in both the regions come grouped by colour.
    regions->Clear();
    TraceRings();
    const std::vector<int> order = RegionsByColour();
    if (kind == 1) {
        FittedRegions(order, regions->m_regions);
        return;
    }
    for (int r : order) {
        CGTRegion out;
        out.m_nMark = m_regions[std::size_t(r)].mark;
        out.m_nColor = m_regions[std::size_t(r)].colourNumber;
        for (const Ring& ring : m_rings[std::size_t(r)]) {
            CGTPolygon polygon;
            MakePolygon(ring, 0, polygon);
            out.m_polygons.push_back(std::move(polygon));
        }
        regions->m_regions.push_back(std::move(out));
    }
}

std::vector<int> CSegmentor::BackgroundRegions() const {
    // Takes as background the palette colour most frequent along the picture's edge and returns
    // the regions of that colour that touch the edge or lie enclosed in a single other region.
    std::vector<int> result;
    if (m_label.empty() || m_palette.empty())
        return result;
    std::vector<long long> count(m_palette.size(), 0);
    std::vector<bool> touches(m_regions.size(), false);
    auto border = [&](int x, int y) {
        const int l = m_label[std::size_t(y) * std::size_t(m_nWidth) + std::size_t(x)];
        if (l < 0)
            return;
        ++count[std::size_t(m_regions[std::size_t(l)].colour)];
        touches[std::size_t(l)] = true;
    };
    // The top and bottom rows in full, the side columns without their ends, so no corner counts
    // twice: 4 by 3 pixels give 8 + 2 = 10. The tests for more than one row or column do the same
    // for very flat pictures.
    for (int x = 0; x < m_nWidth; ++x) {
        border(x, 0);
        if (m_nHeight > 1)
            border(x, m_nHeight - 1);
    }
    for (int y = 1; y + 1 < m_nHeight; ++y) {
        border(0, y);
        if (m_nWidth > 1)
            border(m_nWidth - 1, y);
    }
    // On equal counts the colour with the lower palette number wins. A count of 0 means that the
    // whole edge is left out, and then there is no background.
    const int colour = int(std::max_element(count.begin(), count.end()) - count.begin());
    if (count[std::size_t(colour)] == 0)
        return result;
    // Besides the border's regions of that colour, each one that a single other region encloses
    // (the counter of a letter, the hole of a ring).
    std::vector<int> only(m_regions.size(), -1);
    std::vector<bool> several(m_regions.size(), false);
    for (const auto& [pair, length] : SegBorders(m_label, m_nWidth, m_nHeight))
        for (int side = 0; side < 2; ++side) {
            const std::size_t r = std::size_t(side == 0 ? pair.first : pair.second);
            const int other = side == 0 ? pair.second : pair.first;
            // only holds the first neighbour found; a different one later sets several. A region
            // with only set and several not set has one neighbour all round.
            if (only[r] < 0)
                only[r] = other;
            else if (only[r] != other)
                several[r] = true;
        }
    // A neighbour left out by the mask counts as another region.
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(m_nWidth) + std::size_t(x);
            const int l = m_label[i];
            if (l < 0)
                continue;
            if ((x > 0 && m_label[i - 1] < 0) || (x + 1 < m_nWidth && m_label[i + 1] < 0) ||
                (y > 0 && m_label[i - std::size_t(m_nWidth)] < 0) ||
                (y + 1 < m_nHeight && m_label[i + std::size_t(m_nWidth)] < 0))
                several[std::size_t(l)] = true;
        }
    for (std::size_t r = 0; r < m_regions.size(); ++r)
        if (m_regions[r].colour == colour && (touches[r] || (only[r] >= 0 && !several[r])))
            result.push_back(int(r));
    return result;
}

void CSegmentor::MarkBackground() {
    // Only sets the flag and never clears it; MarkRegion can turn a single region back on. Regions
    // with the flag are missing from what GetRegions gives.
    for (int r : BackgroundRegions())
        m_regions[std::size_t(r)].leftOut = true;
}

// With form 0 the background regions themselves are given. Otherwise each hole in them becomes a
// region of its own, largest first, with the outline of what stands on the background.
void CSegmentor::GetBackgroundRegions(CGTRegions* regions, int form) const {
    if (!regions)
        return;
    regions->Clear();
    TraceRings();
    const int kind = m_nOutputLineType ? 1 : 0;
    std::vector<std::pair<double, CGTRegion>> found;
    if (form == 0) {
        // Each background area in the same forms as the other regions.
        std::vector<int> order;
        for (int r : BackgroundRegions())
            if (!m_rings[std::size_t(r)].empty())
                order.push_back(r);
        if (kind == 1) {
            FittedRegions(order, regions->m_regions);
            return;
        }
        for (int r : order) {
            CGTRegion out;
            out.m_nColor = m_regions[std::size_t(r)].colourNumber;
            for (const Ring& ring : m_rings[std::size_t(r)]) {
                CGTPolygon polygon;
                MakePolygon(ring, 0, polygon);
                out.m_polygons.push_back(std::move(polygon));
            }
            regions->m_regions.push_back(std::move(out));
        }
        return;
    }
    for (int r : BackgroundRegions()) {
        const std::vector<Ring>& rings = m_rings[std::size_t(r)];
        // Ring 0 is the region's outer border, so the holes start at 1.
        for (std::size_t k = 1; k < rings.size(); ++k) {
            // An inner ring of the background, turned to run as an outer ring.
            CGTPolygon polygon;
            MakePolygon(rings[k], kind, polygon);
            // Holes run against the direction of outer rings. The order of the lines turns and, in
            // the loop below, each line's ends and control points change places.
            std::reverse(polygon.m_lines.begin(), polygon.m_lines.end());
            for (CGTLine& line : polygon.m_lines) {
                std::swap(line.m_fStartX, line.m_fEndX);
                std::swap(line.m_fStartY, line.m_fEndY);
                std::swap(line.m_fCtrl1X, line.m_fCtrl2X);
                std::swap(line.m_fCtrl1Y, line.m_fCtrl2Y);
            }
            // Twice the signed area in square pixels, by the shoelace sum: a 2 by 3 rectangle
            // gives 12 or -12. It only serves for sorting, so neither the factor nor the sign
            // matters.
            double area = 0;
            const std::vector<CPoint>& c = rings[k].corners;
            for (std::size_t i = 0; i < c.size(); ++i) {
                const CPoint p = c[i], q = c[(i + 1) % c.size()];
                area += double(p.x) * q.y - double(q.x) * p.y;
            }
            CGTRegion out;
            out.m_nColor = m_regions[std::size_t(r)].colourNumber;
            out.m_polygons.push_back(std::move(polygon));
            found.emplace_back(std::fabs(area), std::move(out));
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& entry : found)
        regions->m_regions.push_back(std::move(entry.second));
}

// ---- colours

COLORREF CSegmentor::Nearest(COLORREF colour, int kind) const {
    // Without a thread list the colour is its own nearest.
    if (!m_pThreadColors || m_nThreadColors <= 0)
        return colour;
    const SegLab p = SegToLab(colour);
    double bestD = 1e300;
    COLORREF best = colour;
    for (int t = 0; t < m_nThreadColors; ++t) {
        const COLORREF c = m_pThreadColors[t];
        double d;
        if (kind == kListRGB) {
            const double dr = GetRValue(c) - GetRValue(colour), dg = GetGValue(c) - GetGValue(colour),
                         db = GetBValue(c) - GetBValue(colour);
            d = dr * dr + dg * dg + db * db;
        } else {
            const SegLab q = SegToLab(c);
            d = SegLabDistance2(p, q);
            // Added to the plain distance, this makes a difference in lightness weigh eight times
            // as much as an equal one in a or b.
            if (kind == kListLightness)
                d += 7.0 * (p.l - q.l) * (p.l - q.l);
        }
        // Of equally near threads the first in the list is taken.
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

namespace {

// Hands a copy to the caller, who must free it with delete[]. Either pointer may be null when that
// part is not wanted. The count is a short, so at most 32767 colours are given; an empty list
// gives a null array.
void SegHandOut(const std::vector<COLORREF>& list, short* count, COLORREF** colours) {
    const short n = short(std::min<std::size_t>(list.size(), 32767));
    if (count)
        *count = n;
    if (colours) {
        *colours = n > 0 ? new COLORREF[std::size_t(n)] : nullptr;
        std::copy(list.begin(), list.begin() + n, *colours);
    }
}

} // namespace

void CSegmentor::GetColorList(short* count, COLORREF** colours, BYTE mode) const {
    std::vector<COLORREF> list;
    if (mode == 0) {
        // Merging can leave palette colours without a region; mode 0 skips these and keeps palette
        // order.
        std::vector<bool> used(m_palette.size(), false);
        for (const Region& region : m_regions)
            used[std::size_t(region.colour)] = true;
        for (std::size_t c = 0; c < m_palette.size(); ++c)
            if (used[c])
                list.push_back(m_palette[c]);
    } else {
        // Entry n - 1 belongs to colour number n, the m_nColor of the regions given out. Mode 2
        // gives the thread colours, the other modes the palette's own.
        std::vector<COLORREF> byNumber(std::size_t(m_nColorsFound), 0);
        for (const Region& region : m_regions)
            if (region.colourNumber > 0 && region.colourNumber <= m_nColorsFound)
                byNumber[std::size_t(region.colourNumber - 1)] =
                    mode == 2 ? m_paletteThread[std::size_t(region.colour)] : m_palette[std::size_t(region.colour)];
        list = byNumber;
    }
    SegHandOut(list, count, colours);
}

void CSegmentor::GetLineColorList(short* count, COLORREF** colours, int) const {
    SegHandOut(m_lineColours, count, colours);
}

int CSegmentor::SetLineColorList() {
    // Collects the colours of the regions marked for thinning, each once. Run it after marking and
    // before ThinningAndFat, which writes positions in this list into the work buffer.
    m_lineColours.clear();
    for (const Region& region : m_regions)
        if (region.thinning) {
            const COLORREF c = m_palette[std::size_t(region.colour)];
            if (std::find(m_lineColours.begin(), m_lineColours.end(), c) == m_lineColours.end())
                m_lineColours.push_back(c);
        }
    // Kept at equal length, because the line colours and their threads are read with one index.
    m_lineThread = m_lineColours;
    return int(m_lineColours.size());
}

void CSegmentor::SetNearestThreadColorList(int kind) {
    // Remembered for colours that are not in the palette, which are looked up later with the same
    // measure.
    m_nListKind = kind;
    m_paletteThread.resize(m_palette.size());
    for (std::size_t c = 0; c < m_palette.size(); ++c)
        m_paletteThread[c] = Nearest(m_palette[c], kind);
}

void CSegmentor::SetNearestThreadLineColorList(int kind) {
    // Matches the line colours by the given measure but does not store it; m_nListKind stays as
    // the palette's call left it.
    m_lineThread.resize(m_lineColours.size());
    for (std::size_t c = 0; c < m_lineColours.size(); ++c)
        m_lineThread[c] = Nearest(m_lineColours[c], kind);
}

void CSegmentor::GetNearestThreadColorFromList(COLORREF* colour) const {
    if (!colour)
        return;
    // A palette colour gets the thread already chosen for it. Any other colour is searched for
    // now, with the measure last given to SetNearestThreadColorList.
    const auto it = std::find(m_palette.begin(), m_palette.end(), *colour);
    *colour = it != m_palette.end() && m_paletteThread.size() == m_palette.size()
                  ? m_paletteThread[std::size_t(it - m_palette.begin())]
                  : Nearest(*colour, m_nListKind);
}

void CSegmentor::GetNearestThreadLineColorFromList(COLORREF* colour) const {
    if (!colour)
        return;
    // As for the palette colours, but looked up among the line colours first.
    const auto it = std::find(m_lineColours.begin(), m_lineColours.end(), *colour);
    *colour = it != m_lineColours.end() && m_lineThread.size() == m_lineColours.size()
                  ? m_lineThread[std::size_t(it - m_lineColours.begin())]
                  : Nearest(*colour, m_nListKind);
}

// ---- marks

int CSegmentor::MarkRegion(int x, int y, int thinning) {
    // y counts from the bottom here, as in the bitmap, and the label map from the top: with height
    // 100, y = 0 is row 99.
    const int r = RegionAt(x, m_nHeight - 1 - y);
    if (r < 0)
        return 0;
    // A second call on the same region takes the mark back. Returns 0 when the point hits no
    // region.
    Region& region = m_regions[std::size_t(r)];
    if (thinning)
        region.thinning = !region.thinning;
    else
        region.leftOut = !region.leftOut;
    return 1;
}

void CSegmentor::MarkRegions(COLORREF colour, int flag, int thinning) {
    for (Region& region : m_regions) {
        const std::size_t c = std::size_t(region.colour);
        // The colour may be a palette colour or the thread shown in its place. Unlike MarkRegion
        // this sets the mark to a given state, so calling it twice does no harm.
        if (m_palette[c] != colour && m_paletteThread[c] != colour)
            continue;
        // For the thinning a crossed colour stays a region; the others are thinned.
        if (thinning)
            region.thinning = flag == 0;
        else
            region.leftOut = flag != 0;
    }
}

int CSegmentor::MarkLine(int x, int y) {
    // The line's pixels count from the top and y from the bottom, so y is turned first.
    const int yTop = m_nHeight - 1 - y;
    for (CentreLine& line : m_centreLines)
        for (const CPoint& p : line.pixels)
            if (std::abs(p.x - x) <= 2 && std::abs(p.y - yTop) <= 2) {
                // Hits within two pixels in x and in y, as a line one pixel wide is hard to point
                // at. The first line found is switched and the search ends, so crossing lines do
                // not both change.
                line.skip = !line.skip;
                return 1;
            }
    return 0;
}

void CSegmentor::MarkLines(COLORREF colour, int flag) {
    for (CentreLine& line : m_centreLines) {
        // The colour comes from a work buffer value and may lie outside the present list, hence
        // the test before it is used as an index.
        const std::size_t c = std::size_t(line.colour);
        if (c < m_lineColours.size() && (m_lineColours[c] == colour || m_lineThread[c] == colour))
            line.skip = flag != 0;
    }
}

void CSegmentor::StoreRegionsOnlyThinningFlag(CWordArray& marks) const {
    // One word per region in number order. It fits only the segmentation it was taken from.
    marks.SetSize(INT_PTR(m_regions.size()));
    for (std::size_t r = 0; r < m_regions.size(); ++r)
        marks[INT_PTR(r)] = m_regions[r].thinning ? 1 : 0;
}

void CSegmentor::SetRegionsOnlyThinningFlag(const CWordArray& marks) {
    // A different count means that the regions have changed since the marks were stored, so none
    // are taken over.
    if (std::size_t(marks.GetSize()) != m_regions.size())
        return;
    for (std::size_t r = 0; r < m_regions.size(); ++r)
        m_regions[r].thinning = marks[INT_PTR(r)] != 0;
}

// ---- thinning

COLORREF CSegmentor::DisplayColour(int region) const {
    // The thread colour where there is one, else the palette colour. The region number must be
    // valid, so callers test for -1 first.
    const std::size_t c = std::size_t(m_regions[std::size_t(region)].colour);
    return c < m_paletteThread.size() ? m_paletteThread[c] : m_palette[c];
}

int CSegmentor::MakeThinningTmpBitmap(std::vector<BYTE>* picture, std::vector<int>* workBuffer) const {
    // Prepares both buffers for ThinningAndFat, which refuses buffers of another size. Without
    // regions it returns 0 and leaves them as they were.
    if (!picture || !workBuffer || m_regions.empty())
        return 0;
    *picture = SegMakeDib(m_nWidth, m_nHeight);
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            const int l = m_label[std::size_t(y) * std::size_t(m_nWidth) + std::size_t(x)];
            SegPut(*picture, m_nWidth, m_nHeight, x, y, l < 0 ? RGB(255, 255, 255) : DisplayColour(l));
        }
    // Zero means no line at this pixel.
    workBuffer->assign(m_label.size(), 0);
    return 1;
}

// Handles one line colour per call and adds to both buffers, so calls for several colours build up
// one picture. Returns 1 only when a centre line came out.
int CSegmentor::ThinningAndFat(std::vector<BYTE>* picture, std::vector<int>* workBuffer, COLORREF lineColour,
                               COLORREF marker) {
    if (!picture || !workBuffer || workBuffer->size() != m_label.size() ||
        picture->size() < kDibHeader + std::size_t(SegStride(m_nWidth)) * std::size_t(m_nHeight))
        return 0;
    const auto index = std::find(m_lineColours.begin(), m_lineColours.end(), lineColour);
    // Position plus one, since 0 stands for no line: the third colour of the list writes 3. A
    // colour not in the list writes 1.
    const int number = index == m_lineColours.end() ? 1 : int(index - m_lineColours.begin()) + 1;
    std::vector<std::uint8_t> area(std::size_t(m_nWidth) * std::size_t(m_nHeight), 0);
    bool any = false;
    for (std::size_t i = 0; i < m_label.size(); ++i) {
        const int l = m_label[i];
        if (l < 0 || !m_regions[std::size_t(l)].thinning)
            continue;
        const std::size_t c = std::size_t(m_regions[std::size_t(l)].colour);
        // As in MarkRegions, the colour may be given as palette or as thread colour.
        if (m_palette[c] != lineColour && m_paletteThread[c] != lineColour)
            continue;
        area[i] = 255;
        any = true;
    }
    if (!any)
        return 0;
    // The mask is moved, not copied, and thinned in place; area must not be used after this.
    std::vector<std::uint8_t> centreLines = std::move(area);
    segmentor::ThinToCentreLines(centreLines, m_nWidth, m_nHeight);
    const std::vector<std::uint8_t>& skeleton = centreLines;
    // The widened lines go only into the picture, where they are easier to see. The work buffer
    // gets the thin ones, since the tracing follows single pixels.
    const std::vector<std::uint8_t> fat = segmentor::PictureOps().Dilate3x3(skeleton.data(), m_nWidth, m_nHeight);
    bool thinned = false;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(m_nWidth) + std::size_t(x);
            if (skeleton[i]) {
                (*workBuffer)[i] = number;
                thinned = true;
            }
            if (fat[i])
                SegPut(*picture, m_nWidth, m_nHeight, x, y, marker);
        }
    return thinned ? 1 : 0;
}

int CSegmentor::DoTraceThinningLine(const std::vector<int>& workBuffer, const std::vector<BYTE>&, double tolerance) {
    // Follows the thin lines in the buffer from node to node, links the pieces at junctions and
    // fits curves to them. Old lines go first, so a buffer of the wrong size returns 0 with none
    // stored.
    ClearStoredRegions();
    const int w = m_nWidth, h = m_nHeight;
    if (workBuffer.size() != std::size_t(w) * std::size_t(h))
        return 0;
    auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && workBuffer[std::size_t(y) * std::size_t(w) + std::size_t(x)] != 0; };
    // Neighbours by m-adjacency: a diagonal counts only where neither orthogonal step is set, so a
    // staircase is no junction.
    auto neighbours = [&](int x, int y) {
        std::vector<CPoint> result;
        static constexpr int kOrthogonal[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        static constexpr int kDiagonal[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (const auto& d : kOrthogonal)
            if (on(x + d[0], y + d[1]))
                result.push_back(CPoint(x + d[0], y + d[1]));
        // In the staircase (0,0), (1,0), (1,1) the diagonal from the first to the last does not
        // count because (1,0) is set; the middle pixel keeps two neighbours, and the line runs
        // through.
        for (const auto& d : kDiagonal)
            if (on(x + d[0], y + d[1]) && !on(x + d[0], y) && !on(x, y + d[1]))
                result.push_back(CPoint(x + d[0], y + d[1]));
        return result;
    };
    std::vector<uint8_t> degree(workBuffer.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (on(x, y))
                degree[std::size_t(y) * std::size_t(w) + std::size_t(x)] = uint8_t(std::min<std::size_t>(neighbours(x, y).size(), 8));
    auto idx = [&](CPoint p) { return std::size_t(p.y) * std::size_t(w) + std::size_t(p.x); };
    // Anything but two neighbours ends a piece: one is a free end, three or more a junction.
    auto isNode = [&](CPoint p) { return degree[idx(p)] != 2; };
    // Steps already walked, stored in both directions, so a branch found from one end is not
    // traced again from the other.
    std::set<std::pair<std::size_t, std::size_t>> usedSteps;
    std::vector<uint8_t> visited(workBuffer.size(), 0);
    // Follows the line from one pixel through those with two neighbours, up to the next node or,
    // on a ring, back to the start. The piece includes both end pixels, so pieces meeting at a
    // junction share it.
    auto walk = [&](CPoint from, CPoint first) {
        std::vector<CPoint> piece{from, first};
        usedSteps.insert({idx(from), idx(first)});
        usedSteps.insert({idx(first), idx(from)});
        CPoint previous = from, current = first;
        while (!isNode(current) && !(current == from && piece.size() > 2)) {
            // Keeps the ring search below from starting again on pixels of this piece.
            visited[idx(current)] = 1;
            CPoint next = current;
            bool found = false;
            for (CPoint n : neighbours(current.x, current.y))
                if (n != previous && !usedSteps.count({idx(current), idx(n)})) {
                    next = n;
                    found = true;
                    break;
                }
            if (!found)
                break;
            usedSteps.insert({idx(current), idx(next)});
            usedSteps.insert({idx(next), idx(current)});
            piece.push_back(next);
            previous = current;
            current = next;
        }
        return piece;
    };
    std::vector<std::vector<CPoint>> pieces;
    // Nodes come first. What is unvisited afterwards can only belong to closed rings, and these
    // need a start chosen for them.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const CPoint p(x, y);
            if (!on(x, y) || !isNode(p))
                continue;
            visited[idx(p)] = 1;
            for (CPoint n : neighbours(x, y))
                if (!usedSteps.count({idx(p), idx(n)}))
                    pieces.push_back(walk(p, n));
        }
    // Rings without an end or a junction.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const CPoint p(x, y);
            if (!on(x, y) || visited[idx(p)])
                continue;
            visited[idx(p)] = 1;
            const std::vector<CPoint> next = neighbours(x, y);
            // One direction is enough, since the walk comes back to its start by itself.
            if (!next.empty() && !usedSteps.count({idx(p), idx(next.front())}))
                pieces.push_back(walk(p, next.front()));
        }
    // Pieces under 2 pixels are dropped.
    std::vector<std::vector<CPoint>> kept;
    for (auto& piece : pieces) {
        const CPoint a = piece.front(), b = piece.back();
        // Steps for longer pieces, straight distance for a pair. A pair measures 1 or 1.41 and is
        // dropped, while three pixels measure 2 and stay.
        const double length = piece.size() > 2 ? double(piece.size() - 1) : std::hypot(b.x - a.x, b.y - a.y);
        if (length >= 2.0)
            kept.push_back(std::move(piece));
    }
    // Links at the far end: first the straightest continuation, then the next branch.
    auto direction = [](const std::vector<CPoint>& piece, bool atEnd) {
        // Looks back up to four steps, as the direction of a single step could only be a multiple
        // of 45 degrees.
        const std::size_t n = piece.size(), k = std::min<std::size_t>(n - 1, 4);
        const CPoint a = atEnd ? piece[n - 1 - k] : piece[k], b = atEnd ? piece[n - 1] : piece[0];
        return std::atan2(double(b.y - a.y), double(b.x - a.x)); // pointing out of the piece
    };
    for (std::size_t i = 0; i < kept.size(); ++i) {
        CentreLine line;
        line.pixels = kept[i];
        // Read in the middle of the piece, since an end pixel may be a junction shared with a line
        // of another colour. The buffer holds position plus one, so 1 becomes colour 0.
        const int value = workBuffer[idx(kept[i][kept[i].size() / 2])];
        line.colour = std::max(0, value - 1);
        m_centreLines.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const CPoint end = kept[i].back();
        // Only junctions have a continuation; a free end or the closing point of a ring gets no
        // link.
        if (degree[idx(end)] < 3)
            continue;
        const double out = direction(kept[i], true);
        std::vector<std::pair<double, int>> candidates;
        for (std::size_t j = 0; j < kept.size(); ++j) {
            if (j == i)
                continue;
            // One pixel of play, because a junction can consist of several adjacent pixels with
            // pieces ending on different ones.
            const bool startsHere = std::abs(kept[j].front().x - end.x) <= 1 && std::abs(kept[j].front().y - end.y) <= 1;
            const bool endsHere = std::abs(kept[j].back().x - end.x) <= 1 && std::abs(kept[j].back().y - end.y) <= 1;
            if (!startsHere && !endsHere)
                continue;
            // The other piece leaves the junction opposite to the way it points out there.
            const double leave = direction(kept[j], !startsHere) + std::numbers::pi;
            // The remainder brings the angle between -pi and pi, so 0 is straight on and pi a turn
            // back. If this piece points right (0) and the other points left out of the junction
            // (pi), leave is 2 pi and the turn 0.
            double turn = std::fabs(std::remainder(leave - out, 2 * std::numbers::pi));
            candidates.emplace_back(turn, int(j));
        }
        std::stable_sort(candidates.begin(), candidates.end());
        if (!candidates.empty()) {
            m_centreLines[i].link1 = candidates[0].second;
            // The piece is reached from another one, so it is noted as no place to start.
            m_centreLines[std::size_t(candidates[0].second)].notStart = true;
        }
        if (candidates.size() > 1)
            m_centreLines[i].link2 = candidates[1].second;
    }
    for (const CentreLine& line : m_centreLines) {
        std::vector<segmentor::FitPoint> path;
        // The middle of the pixel. Region outlines use pixel corners, so without the half the
        // lines would sit up and left of the middle of their strip.
        for (const CPoint& p : line.pixels)
            path.push_back({p.x + 0.5, p.y + 0.5});
        segmentor::BezierFitOptions options;
        options.tolerance = tolerance;
        CGTThinLine fitted;
        fitted.m_nColor = line.colour + 1;
        CGTThinPiece piece;
        for (const auto& s : segmentor::FitBezierChain(path, options)) {
            CGTLine l;
            l.m_nKind = 1;
            l.m_fStartX = MapX(s.p0.x);
            l.m_fStartY = MapY(s.p0.y);
            l.m_fCtrl1X = MapX(s.c1.x);
            l.m_fCtrl1Y = MapY(s.c1.y);
            l.m_fCtrl2X = MapX(s.c2.x);
            l.m_fCtrl2Y = MapY(s.c2.y);
            l.m_fEndX = MapX(s.p1.x);
            l.m_fEndY = MapY(s.p1.y);
            piece.m_polygon.m_lines.push_back(l);
        }
        piece.m_polygon.m_nCount = int(piece.m_polygon.m_lines.size());
        fitted.m_pieces.push_back(std::move(piece));
        // One entry per centre line in the same order, since GetThinLines pairs the two lists by
        // position.
        m_thinFitted.push_back(std::move(fitted));
    }
    return int(m_centreLines.size());
}

void CSegmentor::GetThinLines(CGTThinLines* lines) const {
    if (!lines)
        return;
    lines->m_lines = m_thinFitted;
    // Links and marks are filled in at each call rather than stored with the curves, so a line
    // switched by MarkLine after the tracing comes out with its present state.
    for (std::size_t i = 0; i < lines->m_lines.size() && i < m_centreLines.size(); ++i) {
        for (CGTThinPiece& piece : lines->m_lines[i].m_pieces) {
            piece.m_nLink1 = m_centreLines[i].link1;
            piece.m_nLink2 = m_centreLines[i].link2;
            piece.m_nSkip = m_centreLines[i].skip ? 1 : 0;
            piece.m_nNotStart = m_centreLines[i].notStart ? 1 : 0;
        }
    }
}

// ---- drawing

void CSegmentor::DrawDIB(CDC* dc, const CRect& rect, int kept) const {
    // Both blocks have the stored size, because a picture of another size replaces the kept one
    // too.
    SegStretch(dc, rect, kept ? m_kept : m_dib, m_nWidth, m_nHeight);
}

void CSegmentor::DrawPolygon(CDC* dc, const CRect& rect, int, int thinningMarks) const {
    // Draws the label map as a bitmap of the picture's size and stretches it once. The colours are
    // the thread colours where set, and left-out pixels are white.
    if (!dc || m_label.empty())
        return;
    std::vector<BYTE> dib = SegMakeDib(m_nWidth, m_nHeight);
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(m_nWidth) + std::size_t(x);
            const int l = m_label[i];
            COLORREF c = RGB(255, 255, 255);
            if (l >= 0) {
                const Region& region = m_regions[std::size_t(l)];
                c = DisplayColour(l);
                // Only the right and lower neighbours are tested, so a border is one pixel wide
                // and not one on each side.
                const bool border = (x + 1 < m_nWidth && m_label[i + 1] != l) ||
                                    (y + 1 < m_nHeight && m_label[i + std::size_t(m_nWidth)] != l);
                // Left-out regions are crossed; regions marked for thinning striped.
                if (region.leftOut && ((x + y) % 8 == 0 || (x - y + 8 * m_nHeight) % 8 == 0))
                    c = RGB(96, 96, 96);
                else if (thinningMarks && region.thinning && (x + y) % 4 < 2)
                    c = RGB(255, 0, 0);
                // Darkened last, from whatever colour was chosen, so that borders also show within
                // crosses and stripes.
                if (border)
                    c = RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2);
            }
            SegPut(dib, m_nWidth, m_nHeight, x, y, c);
        }
    SegStretch(dc, rect, dib, m_nWidth, m_nHeight);
}

void CSegmentor::DrawThinLine(CDC* dc, const CRect& rect) const {
    if (!dc || m_nWidth <= 0)
        return;
    for (const CentreLine& line : m_centreLines) {
        const std::size_t c = std::size_t(line.colour);
        // A line whose colour has no thread entry is drawn black.
        COLORREF colour = c < m_lineThread.size() ? m_lineThread[c] : RGB(0, 0, 0);
        if (line.skip)
            colour = RGB(160, 160, 160);
        // Skipped lines are dotted and one wide, since a GDI pen of style PS_DOT shows dots only
        // at that width.
        CPen pen(line.skip ? PS_DOT : PS_SOLID, line.skip ? 1 : 2, colour);
        CPen* old = dc->SelectObject(&pen);
        std::vector<POINT> points;
        // Scales pixel middles to the rectangle: pixel 10 of 100 on a width of 200 lands at 10.5 *
        // 200 / 100 = 21.
        for (const CPoint& p : line.pixels)
            points.push_back({rect.left + int((p.x + 0.5) * rect.Width() / m_nWidth),
                              rect.top + int((p.y + 0.5) * rect.Height() / m_nHeight)});
        dc->Polyline(points.data(), int(points.size()));
        // The old pen must go back before pen is destroyed at the end of the loop body, as a GDI
        // object still selected cannot be deleted.
        dc->SelectObject(old);
    }
}
