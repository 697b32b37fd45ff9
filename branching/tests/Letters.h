// Small hand-made letters: satin columns and runs as the lettering hands them over.
#pragma once

#include "branching/FKSew.h"

#include <cmath>
#include <vector>

namespace letters {

struct Pt {
    float x, y;
};

// A column segment entered on rail 1 and left on rail 2, from explicit rungs.
inline CFKSewSeg* Column(const std::vector<std::pair<Pt, Pt>>& rungs,
                         DWORD flags = FKSEG_COLUMN | FKSEG_ENTRY_RAIL1 | FKSEG_EXIT_RAIL2) {
    auto* seg = new CFKSewSeg;
    for (const auto& [a, b] : rungs) {
        seg->m_Points.Add(CFKFPoint(a.x, a.y));
        seg->m_Points.Add(CFKFPoint(b.x, b.y));
    }
    seg->m_Flags = flags;
    return seg;
}

// A straight column from `from` to `to`, `width` wide, with a rung every `step` units; rail 1 on
// the left of the direction of travel (y up).
inline CFKSewSeg* Straight(Pt from, Pt to, float width, float step = 20) {
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    const int n = std::max(1, int(std::ceil(len / step)));
    std::vector<std::pair<Pt, Pt>> rungs;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n, cx = from.x + dx * t, cy = from.y + dy * t;
        rungs.push_back({{float(cx + nx), float(cy + ny)}, {float(cx - nx), float(cy - ny)}});
    }
    return Column(rungs);
}

inline CFKSewSeg* Run(const std::vector<Pt>& points) {
    auto* seg = new CFKSewSeg;
    for (const Pt& p : points)
        seg->m_Points.Add(CFKFPoint(p.x, p.y));
    seg->m_Flags = FKSEG_RUN;
    return seg;
}

inline CFKSew Sew(const std::vector<CFKSewSeg*>& segs) {
    CFKSew sew;
    for (CFKSewSeg* s : segs)
        sew.Add(s);
    return sew;
}

// Letters about 300 units (30 mm) high: the host's scale is 3.
inline CFKSew LetterI() {
    return Sew({Straight({0, 0}, {0, 300}, 30)});
}

// A stem up to the middle of a bar, then the bar from left to right.
inline CFKSew LetterT() {
    return Sew({Straight({0, 0}, {0, 285}, 30), Straight({-100, 285}, {100, 285}, 30)});
}

// Four sides of a square ring, each running into the next one's start.
inline CFKSew LetterO() {
    return Sew({Straight({0, 0}, {0, 300}, 30), Straight({-15, 285}, {200, 285}, 30),
                Straight({185, 300}, {185, 0}, 30), Straight({200, 15}, {-15, 15}, 30)});
}

// Two strokes crossing in the middle.
inline CFKSew LetterX() {
    return Sew({Straight({0, 0}, {200, 300}, 30), Straight({0, 300}, {200, 0}, 30)});
}

} // namespace letters

namespace letters {

// A column along a polyline of centre points, `width` wide, with rungs at the centre points.
inline CFKSewSeg* Along(const std::vector<Pt>& centre, float width) {
    std::vector<std::pair<Pt, Pt>> rungs;
    for (size_t i = 0; i < centre.size(); ++i) {
        const Pt& a = centre[i > 0 ? i - 1 : 0];
        const Pt& b = centre[i + 1 < centre.size() ? i + 1 : i];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        rungs.push_back({{float(centre[i].x + nx), float(centre[i].y + ny)},
                         {float(centre[i].x - nx), float(centre[i].y - ny)}});
    }
    return Column(rungs);
}

// A stroke that climbs, loops round to the left and comes back down across itself.
inline CFKSew LetterLoop() {
    std::vector<Pt> centre;
    centre.push_back({0, 0});
    for (int i = 1; i <= 6; ++i)
        centre.push_back({float(i * 20), float(i * 30)});
    // Round the top, leftward, then down to the lower right, crossing the way up.
    const double cx = 120, cy = 230, r = 50;
    for (int k = 1; k <= 8; ++k) {
        const double a = -M_PI / 2 + M_PI / 4 + k * (M_PI / 6);
        centre.push_back({float(cx + r * std::cos(a) - 30), float(cy + r * std::sin(a))});
    }
    centre.push_back({140, 100});
    centre.push_back({200, 20});
    return Sew({Along(centre, 24)});
}

// A stem with a bar across its middle: the bar crosses the stem.
inline CFKSew LetterSmallT() {
    return Sew({Straight({0, 0}, {0, 300}, 30), Straight({-80, 200}, {80, 200}, 30)});
}

// A stem and a dot above it, joined by a travelling run.
inline CFKSew LetterSmallI() {
    return Sew({Straight({0, 0}, {0, 200}, 30), Run({{15, 200}, {0, 230}, {-15, 250}}),
                Straight({0, 250}, {0, 290}, 30)});
}

// A looping script letter of 40 strokes, each running on from the last and crossing earlier ones.
inline CFKSew LetterScript() {
    std::vector<CFKSewSeg*> strokes;
    Pt at{0, 0};
    for (int i = 0; i < 40; ++i) {
        const double a = i * 0.7;
        const Pt to{float(at.x + 40 * std::cos(a)), float(at.y + 40 * std::sin(a) + 8)};
        strokes.push_back(Straight(at, to, 24, 10));
        at = to;
    }
    return Sew(strokes);
}

} // namespace letters
