#include "makerlibs/hatchtone/Hatchtone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace {

// Ten cells per millimetre: one cell is one output unit.
constexpr int kCellsPerMM = 10;
// The largest area computed, in cells (600 x 600 mm): beyond it the grids would not fit a
// working machine's memory, and no hoop comes near it.
constexpr long long kMaxCells = 36'000'000;
// The thresholds of the lines, in eighths: neighbouring lines take far-apart levels, so that a
// half-tone lights every other line rather than one half of the area.
constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// The thread a colour may take beyond its lit stretches for the runs that join them.
constexpr double kThreadAllowance = 1.05;
// The longest run that joins two lines of a patch, in stitches of the length.
constexpr double kJoinStitches = 3.0;

int Stride24(int width) {
    return ((3 * width + 3) / 4) * 4;
}

// A 24-bit picture of the rows given (bottom-up, padded), or nothing.
bool CopyRows(CBitmapEx& into, const BYTE* rows, int width, int height) {
    into.FreeBMP();
    if (!rows || width <= 0 || height <= 0 || !into.AllocTrueBMP(width, height, 255) || !into.GetDIB())
        return false;
    const int stride = Stride24(width);
    BYTE* to = into.FindBitmapBits();
    for (int y = 0; y < height; ++y)
        std::memcpy(to + size_t(y) * size_t(into.GetStride()), rows + size_t(y) * size_t(stride), size_t(3 * width));
    return true;
}

} // namespace

// One darkness value (0 to 255) per cell, top-down, with its summed table and the mask.
struct CHatchtone::Grid {
    int W = 0, H = 0;
    std::vector<BYTE> inside;
    std::vector<uint32_t> sums; // (W + 1) x (H + 1)

    void Sum(const std::vector<BYTE>& dark) {
        sums.assign(size_t(W + 1) * size_t(H + 1), 0);
        for (int y = 0; y < H; ++y) {
            uint32_t row = 0;
            const BYTE* d = dark.data() + size_t(y) * size_t(W);
            uint32_t* above = sums.data() + size_t(y) * size_t(W + 1);
            uint32_t* here = above + (W + 1);
            for (int x = 0; x < W; ++x) {
                row += d[x];
                here[x + 1] = above[x + 1] + row;
            }
        }
    }
    // The mean darkness of the cells of [x0, x1] x [y0, y1], cut to the grid, times the cell count.
    void Box(int x0, int y0, int x1, int y1, uint32_t& total, int& cells) const {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, W - 1), y1 = std::min(y1, H - 1);
        const size_t w = size_t(W + 1);
        total = sums[size_t(y1 + 1) * w + size_t(x1 + 1)] - sums[size_t(y0) * w + size_t(x1 + 1)] -
                sums[size_t(y1 + 1) * w + size_t(x0)] + sums[size_t(y0) * w + size_t(x0)];
        cells = (x1 - x0 + 1) * (y1 - y0 + 1);
    }
};

CHatchtone::CHatchtone() {
    ClearResult();
}

CHatchtone::~CHatchtone() = default;

void CHatchtone::ClearResult() {
    m_groups.clear();
    m_groupLines.clear();
    m_lineCounts.clear();
    m_litLengths.clear();
    m_lines.count = 0;
    m_lines.groups = nullptr;
}

int CHatchtone::SetBmpImg(const BYTE* rows, const BYTE* maskRows, int width, int height, int /*colour*/,
                          int maskWidth, int maskHeight) {
    if (!CopyRows(m_picture, rows, width, height)) {
        m_mask.FreeBMP();
        m_hasMask = false;
        return 0;
    }
    if (maskWidth <= 0 || maskHeight <= 0)
        maskWidth = width, maskHeight = height;
    m_hasMask = maskRows && CopyRows(m_mask, maskRows, maskWidth, maskHeight);
    if (!m_hasMask)
        m_mask.FreeBMP();
    return 1;
}

int CHatchtone::SetParam(double length, double density, int angle, int height, int width, const RGBQUAD* colours) {
    m_length = length;
    m_density = density;
    m_angle = angle;
    m_heightMM = height;
    m_widthMM = width;
    m_hasColours = colours != nullptr;
    if (colours)
        std::copy(colours, colours + 4, m_colours);
    return 1;
}

int CHatchtone::MakeColorStitch(int /*unused*/) {
    return Compute(true);
}

int CHatchtone::MakeMonoStitch() {
    return Compute(false);
}

int CHatchtone::Compute(bool colour) {
    ClearResult();
    const int W = m_widthMM * kCellsPerMM, H = m_heightMM * kCellsPerMM;
    const bool usable = m_picture.GetDIB() && W > 0 && H > 0 && (long long)W * H <= kMaxCells &&
                        m_density > 0 && std::isfinite(m_density) && std::isfinite(m_length) &&
                        (!colour || m_hasColours);
    if (!usable) {
        // The one-colour result always holds its group, empty here.
        if (!colour) {
            m_groups.resize(1);
            m_groups[0].usePosition = 1;
            m_groupLines.emplace_back();
            m_lineCounts.push_back(0);
            m_litLengths.push_back(0);
            m_lines.count = 1;
            m_lines.groups = m_groups.data();
        }
        return 0;
    }
    Grid grid;
    grid.W = W, grid.H = H;
    // One colour: the cut-out at cell size, white outside the mask. Four colours: the cut-out at
    // its own size, white outside the mask, dithered there; each cell reads its nearest pixel.
    CBitmapEx cells;
    const int cw = colour ? m_picture.GetWidth() : W, ch = colour ? m_picture.GetHeight() : H;
    cells.ResamplingImage24(m_picture, cw, ch, CRect(0, 0, 0, 0), m_hasMask ? &m_mask : nullptr, nullptr);
    if (!cells.GetDIB() || cells.GetWidth() != cw || cells.GetHeight() != ch)
        return 0;
    grid.inside.assign(size_t(W) * size_t(H), 1);
    if (m_hasMask) {
        CBitmapEx maskCells;
        maskCells.ResamplingImage24(m_mask, W, H, CRect(0, 0, 0, 0), nullptr, nullptr);
        if (!maskCells.GetDIB())
            return 0;
        const BYTE* bits = maskCells.FindBitmapBits();
        for (int y = 0; y < H; ++y) {
            const BYTE* p = bits + size_t(H - 1 - y) * size_t(maskCells.GetStride());
            BYTE* in = grid.inside.data() + size_t(y) * size_t(W);
            for (int x = 0; x < W; ++x, p += 3)
                in[x] = std::max({p[0], p[1], p[2]}) >= 127;
        }
    }
    std::vector<BYTE> dark(size_t(W) * size_t(H));
    if (!colour) {
        const BYTE* bits = cells.FindBitmapBits();
        for (int y = 0; y < H; ++y) {
            const BYTE* p = bits + size_t(H - 1 - y) * size_t(cells.GetStride());
            BYTE* d = dark.data() + size_t(y) * size_t(W);
            for (int x = 0; x < W; ++x, p += 3)
                d[x] = BYTE(255 - (30 * p[2] + 59 * p[1] + 11 * p[0]) / 100);
        }
        grid.Sum(dark);
        LayGroup(grid, 1, m_angle);
    } else {
        RGBQUAD table[5];
        std::copy(m_colours, m_colours + 4, table);
        table[4] = RGBQUAD{255, 255, 255, 0};
        CBitmapEx dithered;
        if (!cells.ErrorDiffusion24(dithered, CRect(0, 0, cw, ch), table, 5, nullptr) || !dithered.GetDIB())
            return 0;
        const BYTE* bits = dithered.FindBitmapBits();
        std::vector<int> columns(static_cast<size_t>(W), 0);
        for (int x = 0; x < W; ++x)
            columns[size_t(x)] = 3 * int((long long)x * cw / W);
        for (int k = 0; k < 4; ++k) {
            const RGBQUAD c = table[k];
            // A colour given twice takes its cells in its first slot only.
            bool earlier = false;
            for (int j = 0; j < k; ++j)
                earlier = earlier || (table[j].rgbRed == c.rgbRed && table[j].rgbGreen == c.rgbGreen &&
                                      table[j].rgbBlue == c.rgbBlue);
            for (int y = 0; y < H; ++y) {
                const int row = ch - 1 - int((long long)y * ch / H);
                const BYTE* line = bits + size_t(row) * size_t(dithered.GetStride());
                BYTE* d = dark.data() + size_t(y) * size_t(W);
                for (int x = 0; x < W; ++x) {
                    const BYTE* p = line + columns[size_t(x)];
                    d[x] = !earlier && p[0] == c.rgbBlue && p[1] == c.rgbGreen && p[2] == c.rgbRed ? 255 : 0;
                }
            }
            grid.Sum(dark);
            LayGroup(grid, k + 1, m_angle + 45.0 * k - 45.0);
        }
    }
    m_lines.count = int(m_groups.size());
    m_lines.groups = m_groups.data();
    return 1;
}

namespace {

// The darkness of the cells around a point reaches the first line's threshold: a run there lies
// in the tone, not across white.
bool ToneAt(const CHatchtone::Grid& grid, double x, double y, int half) {
    const int cx = std::clamp(int(x), 0, grid.W - 1), cy = std::clamp(int(y), 0, grid.H - 1);
    if (!grid.inside[size_t(cy) * size_t(grid.W) + size_t(cx)])
        return false;
    uint32_t total = 0;
    int cells = 0;
    grid.Box(cx - half, cy - half, cx + half, cy + half, total, cells);
    return uint64_t(total) * 16 > 255 * uint64_t(cells);
}

void AddAlong(std::vector<CFLPoint>& points, CFLPoint to, double step) {
    const CFLPoint from = points.back();
    const double length = from.Distance(to);
    const int parts = std::max(1, int(std::ceil(length / step - 1e-9)));
    // Full stitches of the length along a line, the rest in the last one.
    for (int k = 1; k < parts; ++k) {
        const double f = std::min(1.0, k * step / length);
        points.push_back(FLPoint(float(from.x + (to.x - from.x) * f), float(from.y + (to.y - from.y) * f)));
    }
    if (from.Distance(to) >= 1e-3f)
        points.push_back(to);
}

} // namespace

void CHatchtone::LayGroup(const Grid& grid, int colourIndex, double angleDegrees) {
    const int W = grid.W, H = grid.H;
    const double spacing = kCellsPerMM / m_density;
    const double step = std::max(1.0, m_length * kCellsPerMM);
    const int half = std::max(1, int(std::lround(spacing / 2)));
    const double a = angleDegrees * std::numbers::pi / 180.0;
    // Along the line u, across it n; y runs down, so a counter-clockwise angle takes -sin.
    const double ux = std::cos(a), uy = -std::sin(a);
    const double nx = -uy, ny = ux;
    const double corners[4][2] = {{0, 0}, {double(W), 0}, {0, double(H)}, {double(W), double(H)}};
    double tMin = 1e300, tMax = -1e300;
    for (const auto& c : corners) {
        const double t = c[0] * nx + c[1] * ny;
        tMin = std::min(tMin, t), tMax = std::max(tMax, t);
    }
    const int lineCount = int((tMax - tMin) / spacing);
    // The lit stretches, in pieces.
    auto lay = [&](std::vector<Piece>& pieces) {
        double litLength = 0;
        const double xHigh = W - 1e-3, yHigh = H - 1e-3;
        for (int i = 0; i < lineCount; ++i) {
            const double t = tMin + (i + 0.5) * spacing;
            const double bx = t * nx, by = t * ny;
            // The stretch of the line inside the area.
            double lo = -1e300, hi = 1e300;
            auto clip = [&](double base, double dir, double high) {
                if (std::fabs(dir) < 1e-12) {
                    if (base < 0 || base > high)
                        lo = 1, hi = 0;
                    return;
                }
                double p0 = (0 - base) / dir, p1 = (high - base) / dir;
                if (p0 > p1)
                    std::swap(p0, p1);
                lo = std::max(lo, p0), hi = std::min(hi, p1);
            };
            clip(bx, ux, xHigh);
            clip(by, uy, yHigh);
            if (lo > hi)
                continue;
            const uint32_t threshold2 = uint32_t(kOrder[i % 8] * 2 + 1); // (k + 0.5) / 8 in sixteenths
            std::vector<std::pair<double, double>> stretches;
            std::vector<double> positions;
            for (double p = lo; p <= hi; p += 1.0)
                positions.push_back(p);
            if (positions.back() < hi)
                positions.push_back(hi);
            double start = 0, last = 0;
            bool on = false;
            for (size_t s = 0; s <= positions.size(); ++s) {
                bool now = false;
                if (s < positions.size()) {
                    const double p = positions[s];
                    const int x = std::clamp(int(bx + p * ux), 0, W - 1), y = std::clamp(int(by + p * uy), 0, H - 1);
                    if (grid.inside[size_t(y) * size_t(W) + size_t(x)]) {
                        uint32_t total = 0;
                        int cells = 0;
                        grid.Box(x - half, y - half, x + half, y + half, total, cells);
                        // mean / 255 > (k + 0.5) / 8, in integers
                        now = uint64_t(total) * 16 > uint64_t(threshold2) * 255 * uint64_t(cells);
                    }
                    if (now) {
                        if (!on)
                            start = p, on = true;
                        last = p;
                    }
                }
                if (!now && on) {
                    on = false;
                    if (last - start >= step / 2)
                        stretches.emplace_back(start, last);
                }
            }
            if (stretches.empty())
                continue;
            // Gaps shorter than the length are bridged along the line: one stitch crosses them.
            std::vector<std::pair<double, double>> bridged;
            for (const auto& stretch : stretches)
                litLength += stretch.second - stretch.first;
            for (const auto& stretch : stretches) {
                if (!bridged.empty() && stretch.first - bridged.back().second < step)
                    bridged.back().second = stretch.second;
                else
                    bridged.push_back(stretch);
            }
            for (const auto& [from, to] : bridged) {
                pieces.push_back({FLPoint(float(bx + from * ux), float(by + from * uy)),
                                  FLPoint(float(bx + to * ux), float(by + to * uy))});
            }
        }
        return litLength;
    };
    // The joins add thread along the patches' edges. Specks of tone (pieces shorter than the
    // length that are sewn alone, each between two trims) give it back: the shortest go until
    // the colour's thread is no longer than its lit stretches, so that its tone stays.
    auto threadOf = [](const std::vector<std::vector<CFLPoint>>& lines) {
        double length = 0;
        for (const auto& line : lines)
            for (size_t k = 1; k < line.size(); ++k)
                length += line[k - 1].Distance(line[k]);
        return length;
    };
    std::vector<Piece> pieces;
    const double litLength = lay(pieces);
    std::vector<int> alone;
    std::vector<std::vector<CFLPoint>> polylines = Chain(grid, pieces, step, &alone);
    double sewn = threadOf(polylines);
    std::vector<std::pair<double, int>> specks;
    for (int k : alone) {
        const double length = pieces[size_t(k)].a.Distance(pieces[size_t(k)].b);
        if (length < step)
            specks.emplace_back(length, k);
    }
    std::sort(specks.begin(), specks.end());
    std::vector<bool> dropped(pieces.size(), false);
    bool anyDropped = false;
    for (const auto& [length, k] : specks) {
        if (sewn - length < kThreadAllowance * litLength)
            break;
        sewn -= length;
        dropped[size_t(k)] = anyDropped = true;
    }
    if (anyDropped) {
        std::vector<Piece> kept;
        for (size_t k = 0; k < pieces.size(); ++k)
            if (!dropped[k])
                kept.push_back(pieces[k]);
        polylines = Chain(grid, kept, step, nullptr);
    }
    RotateLineGroup group;
    group.usePosition = colourIndex;
    group.polylineCount = int(polylines.size());
    auto arrays = std::make_unique<CFLPointArray[]>(polylines.size());
    for (size_t j = 0; j < polylines.size(); ++j)
        for (const CFLPoint& p : polylines[j])
            arrays[j].Add(p, 1);
    group.polylines = arrays.get();
    m_groups.push_back(group);
    m_groupLines.push_back(std::move(arrays));
    m_lineCounts.push_back(lineCount);
    m_litLengths.push_back(litLength);
}


std::vector<std::vector<CFLPoint>> CHatchtone::Chain(const Grid& grid, const std::vector<Piece>& pieces, double step,
                                                     std::vector<int>* alone) {
    // The lit pieces are sewn one after the other, each from the end nearest to where the last
    // ended. A piece that starts within one stitch length, across cells in the tone, is joined by
    // that stitch (the run along a patch's edge from one line to its neighbour); any other gap is
    // a feed between polylines, which the machine trims when it is long.
    std::vector<std::vector<CFLPoint>> polylines;
    if (pieces.empty())
        return polylines;
    const double bucket = std::max(4.0, step);
    const int bw = int(grid.W / bucket) + 1, bh = int(grid.H / bucket) + 1;
    std::vector<std::vector<int>> buckets(size_t(bw) * size_t(bh));
    auto bucketOf = [&](CFLPoint p, int& bx, int& by) {
        bx = std::clamp(int(p.x / bucket), 0, bw - 1);
        by = std::clamp(int(p.y / bucket), 0, bh - 1);
    };
    for (size_t k = 0; k < pieces.size(); ++k)
        for (int end = 0; end < 2; ++end) {
            int bx = 0, by = 0;
            bucketOf(end ? pieces[k].b : pieces[k].a, bx, by);
            buckets[size_t(by) * size_t(bw) + size_t(bx)].push_back(int(k * 2) + end);
        }
    std::vector<bool> used(pieces.size(), false);
    const int half = std::max(1, int(std::lround(kCellsPerMM / m_density / 2)));
    auto joinable = [&](CFLPoint from, CFLPoint to) {
        const double length = from.Distance(to);
        if (length > kJoinStitches * step)
            return false;
        for (double d = 0; d <= length; d += 1.0) {
            const double f = length > 0 ? d / length : 0;
            if (!ToneAt(grid, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, half))
                return false;
        }
        return true;
    };
    auto nearest = [&](CFLPoint at) {
        int cx = 0, cy = 0;
        bucketOf(at, cx, cy);
        int best = -1;
        double bestD = 1e300;
        const int rings = std::max(bw, bh);
        for (int r = 0; r <= rings; ++r) {
            if (best >= 0 && bestD <= (r - 1) * bucket)
                break;
            for (int y = cy - r; y <= cy + r; ++y)
                for (int x = cx - r; x <= cx + r; ++x) {
                    if (x < 0 || y < 0 || x >= bw || y >= bh || (std::abs(x - cx) != r && std::abs(y - cy) != r))
                        continue;
                    std::vector<int>& cell = buckets[size_t(y) * size_t(bw) + size_t(x)];
                    for (size_t i = 0; i < cell.size();) {
                        const int entry = cell[i];
                        if (used[size_t(entry / 2)]) {
                            cell[i] = cell.back();
                            cell.pop_back();
                            continue;
                        }
                        const Piece& piece = pieces[size_t(entry / 2)];
                        const double d = at.Distance(entry % 2 ? piece.b : piece.a);
                        if (d < bestD || (d == bestD && entry < best))
                            bestD = d, best = entry;
                        ++i;
                    }
                }
        }
        return best;
    };
    std::vector<CFLPoint> current;
    int first = -1, inCurrent = 0;
    auto close = [&] {
        if (alone && inCurrent == 1)
            alone->push_back(first);
        if (current.size() >= 2)
            polylines.push_back(std::move(current));
        current.clear();
    };
    auto sew = [&](int entry) {
        const Piece& piece = pieces[size_t(entry / 2)];
        used[size_t(entry / 2)] = true;
        const CFLPoint from = entry % 2 ? piece.b : piece.a, to = entry % 2 ? piece.a : piece.b;
        if (!current.empty() && joinable(current.back(), from)) {
            AddAlong(current, from, step);
            ++inCurrent;
        } else {
            close();
            current.assign(1, from);
            first = entry / 2;
            inCurrent = 1;
        }
        AddAlong(current, to, step);
    };
    // The nearest end that a run in the tone reaches, else none.
    const double reach = kJoinStitches * step;
    auto nearestJoinable = [&](CFLPoint at) {
        int cx = 0, cy = 0;
        bucketOf(at, cx, cy);
        const int r = int(std::ceil(reach / bucket));
        std::vector<std::pair<double, int>> near;
        for (int y = std::max(0, cy - r); y <= std::min(bh - 1, cy + r); ++y)
            for (int x = std::max(0, cx - r); x <= std::min(bw - 1, cx + r); ++x)
                for (const int entry : buckets[size_t(y) * size_t(bw) + size_t(x)]) {
                    if (used[size_t(entry / 2)])
                        continue;
                    const Piece& piece = pieces[size_t(entry / 2)];
                    const double d = at.Distance(entry % 2 ? piece.b : piece.a);
                    if (d <= reach)
                        near.emplace_back(d, entry);
                }
        std::sort(near.begin(), near.end());
        for (const auto& [d, entry] : near) {
            const Piece& piece = pieces[size_t(entry / 2)];
            if (joinable(at, entry % 2 ? piece.b : piece.a))
                return entry;
        }
        return -1;
    };
    sew(0);
    for (size_t done = 1; done < pieces.size(); ++done) {
        int entry = nearestJoinable(current.back());
        if (entry < 0)
            entry = nearest(current.back());
        if (entry < 0)
            break;
        sew(entry);
    }
    close();
    return polylines;
}
