#include "stitch/lines/CutworkNeedleLines.h"

#include "stitch/lines/internal/CutworkClasses.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Line = std::vector<DWORD>;
using NeedleLists = std::array<std::vector<Line>, 4>;

constexpr double kTan22 = 0.41421356237309503;
constexpr double kTan67 = 2.414213562373095;
constexpr double kUncutLength = 100.0; // outlines up to 10 mm are cut whole
constexpr double kRestSpacing = 500.0; // one rest per 50 mm
constexpr double kRest = 25.0;
constexpr double kShortRun = 15.0;
constexpr double kMinStep = 0.01;
// The blade angle of each class, radians.
constexpr std::array<double, 4> kNeedleAngle = {3 * std::numbers::pi / 4, 0, std::numbers::pi / 4,
                                                std::numbers::pi / 2};

double Length(DWORD a, DWORD b) {
    return std::hypot(double(cwPointX(b) - cwPointX(a)), double(cwPointY(b) - cwPointY(a)));
}

double LineLength(const Line& line) {
    double length = 0;
    for (size_t i = 1; i < line.size(); ++i)
        length += Length(line[i - 1], line[i]);
    return length;
}

// The point at t along a to b, t in single precision.
DWORD Between(DWORD a, DWORD b, double part, double whole) {
    const float t = float(part / whole);
    const int x = CEMath::round(cwPointX(a) + t * double(cwPointX(b) - cwPointX(a)));
    const int y = CEMath::round(cwPointY(a) + t * double(cwPointY(b) - cwPointY(a)));
    return cwMakePoint(x, y);
}

// The outline cut into pieces between rests of 2.5 mm: k rests for k times 50 mm, the first cut
// half as long as the others, so that on a closed outline the last and first pieces make one.
std::vector<Line> CutWithRests(const Line& outline) {
    const double total = LineLength(outline);
    if (total <= kUncutLength)
        return {outline};
    const int k = std::max(CEMath::round(total / kRestSpacing), 1);
    const double laterCut = total / k - kRest;
    double cutLength = total / (2.0 * k) - kRest;

    std::vector<Line> pieces;
    Line piece{outline[0]};
    bool cutting = true;
    double done = 0;
    DWORD at = outline[0];
    for (size_t i = 1; i < outline.size(); ++i) {
        const DWORD next = outline[i];
        while (Length(at, next) >= kMinStep) {
            const double seg = Length(at, next);
            const double length = cutting ? cutLength : kRest;
            if (done + seg < length) {
                if (cutting)
                    piece.push_back(next);
                done += seg;
                at = next;
                break;
            }
            at = Between(at, next, length - done, seg);
            done = 0;
            if (cutting) {
                piece.push_back(at);
                pieces.push_back(std::move(piece));
                piece.clear();
                cutLength = laterCut;
            } else {
                piece.push_back(at);
            }
            cutting = !cutting;
        }
    }
    if (piece.size() >= 2)
        pieces.push_back(std::move(piece));
    return pieces;
}

bool Neighbours(int a, int b) {
    return (a + b) % 2 == 1;
}

// How far the direction lies from the blade, both taken modulo 180 degrees.
double BladeDistance(double direction, int cls) {
    double d = std::fmod(std::fabs(direction - kNeedleAngle[size_t(cls)]), std::numbers::pi);
    return std::min(d, std::numbers::pi - d);
}

double Direction(DWORD a, DWORD b) {
    const int dx = cwPointX(b) - cwPointX(a), dy = cwPointY(b) - cwPointY(a);
    if (dx == 0 && dy == 0)
        return std::numbers::pi / 2;
    return std::atan2(double(dy), double(dx));
}

// Whether a segment of the given direction goes to class p rather than n; on a tie the blade
// with the smaller angle.
bool CloserTo(double direction, int p, int n) {
    const double dp = BladeDistance(direction, p), dn = BladeDistance(direction, n);
    if (dp != dn)
        return dp < dn;
    return kNeedleAngle[size_t(p)] < kNeedleAngle[size_t(n)];
}

// Short runs (1.5 mm or less) follow a neighbouring needle (45 degrees apart) where they can.
void Smooth(const Line& piece, std::vector<int>& cls) {
    const int n = int(cls.size());
    std::vector<double> length(cls.size());
    for (int i = 0; i < n; ++i)
        length[size_t(i)] = Length(piece[size_t(i)], piece[size_t(i) + 1]);
    bool hasPrev = false;
    int prev = 0;
    int seg = 0;
    while (seg < n) {
        const int c = cls[size_t(seg)];
        int runEnd = seg;
        double runLength = length[size_t(seg)];
        while (runEnd + 1 < n && cls[size_t(runEnd) + 1] == c)
            runLength += length[size_t(++runEnd)];
        const auto take = [&](int from, int to, int value) {
            std::fill(cls.begin() + from, cls.begin() + to + 1, value);
        };
        if (runLength > kShortRun) {
            hasPrev = true;
            prev = c;
            seg = runEnd + 1;
            continue;
        }
        const bool hasNext = runEnd + 1 < n;
        const int next = hasNext ? cls[size_t(runEnd) + 1] : 0;
        if (!hasPrev) {
            if (hasNext && Neighbours(c, next)) {
                take(seg, runEnd, next); // now one run with the next: looked at again
                continue;
            }
            hasPrev = true;
            prev = c;
            seg = runEnd + 1;
            continue;
        }
        if (!hasNext) {
            if (Neighbours(prev, c))
                take(seg, runEnd, prev);
            break;
        }
        const bool toPrev = Neighbours(c, prev), toNext = Neighbours(c, next);
        if (toPrev && toNext) {
            int k = seg;
            while (k <= runEnd && CloserTo(Direction(piece[size_t(k)], piece[size_t(k) + 1]), prev, next))
                cls[size_t(k++)] = prev;
            if (k <= runEnd)
                take(k, runEnd, next);
            seg = k;
        } else if (toNext) {
            take(seg, runEnd, next);
        } else if (toPrev) {
            take(seg, runEnd, prev);
            seg = runEnd + 1;
        } else {
            prev = c;
            seg = runEnd + 1;
        }
    }
}

// Steps 2 to 5 for mode 0: classes, smoothing, lines per needle and their order.
NeedleLists SplitByDirection(const std::vector<Line>& pieces) {
    NeedleLists lists;
    for (const Line& piece : pieces) {
        std::vector<int> cls(piece.size() - 1);
        for (size_t i = 0; i + 1 < piece.size(); ++i)
            cls[i] = cutwork::SegmentClass(cwPointX(piece[i + 1]) - cwPointX(piece[i]),
                                           cwPointY(piece[i + 1]) - cwPointY(piece[i]));
        Smooth(piece, cls);
        for (size_t i = 0; i < cls.size(); ++i) {
            std::vector<Line>& lines = lists[size_t(cls[i])];
            if (!lines.empty() && lines.back().back() == piece[i])
                lines.back().push_back(piece[i + 1]);
            else
                lines.push_back({piece[i], piece[i + 1]});
        }
    }
    // Lines of one needle that meet at a closed outline's closing point become one.
    for (std::vector<Line>& lines : lists) {
        if (lines.size() < 2 || lines.front().front() != lines.back().back())
            continue;
        Line joined = std::move(lines.back());
        joined.insert(joined.end(), lines.front().begin() + 1, lines.front().end());
        lines.pop_back();
        lines.front() = std::move(joined);
    }
    // Each needle starts, where it can, where the one before stopped.
    for (size_t k = 1; k < lists.size(); ++k) {
        const std::vector<Line>& before = lists[k - 1];
        std::vector<Line>& lines = lists[k];
        if (before.empty())
            continue;
        const DWORD end = before.back().back();
        const auto first =
            std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.front() == end; });
        std::rotate(lines.begin(), first, lines.end());
    }
    return lists;
}

double TotalLength(const std::vector<Line>& lines) {
    double total = 0;
    for (const Line& line : lines)
        total += LineLength(line);
    return total;
}

void Give(cwPointsArray* array, const Line& line) {
    if (!array || line.empty())
        return;
    cwPoints* list = cwAllocPoints(unsigned(line.size()));
    if (!list)
        return;
    std::copy(line.begin(), line.end(), list->pPoints);
    list->nCount = unsigned(line.size());
    if (!cwAddPointsArray(array, list))
        cwFreePoints(list);
}

} // namespace

namespace cutwork {

int SlopeClass(double s) {
    if (std::fabs(s) < kTan22)
        return 1;
    if (kTan22 <= s && s <= kTan67)
        return 2;
    if (std::fabs(s) <= kTan67)
        return 0;
    return 3;
}

int SegmentClass(int dx, int dy) {
    // 16-bit differences, as the stored coordinates give them.
    dx = SHORT(WORD(dx));
    dy = SHORT(WORD(dy));
    return dx == 0 ? 3 : SlopeClass(double(dy) / double(dx));
}

} // namespace cutwork

extern "C" void cwMakeNeedleLines(const cwPoints* outline, int bRest, int mode, cwPointsArray* a,
                                  cwPointsArray* b, cwPointsArray* c, cwPointsArray* d) {
    if (!outline || !outline->pPoints || outline->nCount == 0)
        return;
    const Line whole(outline->pPoints, outline->pPoints + outline->nCount);
    std::vector<Line> pieces = bRest == 1 ? CutWithRests(whole) : std::vector<Line>{whole};
    // A piece without a segment has nothing to cut.
    std::erase_if(pieces, [](const Line& piece) { return piece.size() < 2; });

    if (mode == cwNeedleModeSplit) {
        const NeedleLists lists = SplitByDirection(pieces);
        cwPointsArray* out[] = {a, b, c, d};
        for (size_t k = 0; k < lists.size(); ++k)
            for (const Line& line : lists[k])
                Give(out[k], line);
        return;
    }
    cwPointsArray* diagonal = a;
    cwPointsArray* axis = b;
    if (mode == cwNeedleModeTwo) {
        const NeedleLists lists = SplitByDirection(pieces);
        if (TotalLength(lists[0]) + 1.0 < TotalLength(lists[2]))
            diagonal = c;
        if (TotalLength(lists[1]) + 1.0 < TotalLength(lists[3]))
            axis = d;
    }
    for (const Line& piece : pieces) {
        Give(diagonal, piece);
        Give(axis, piece);
    }
}
