// Outlines for the divider tests and the checks that a divided figure is sound: blocks with two
// rungs or more and rails of equal length, every point on or inside the outline, each segment
// starting where the one before it ended, and blocks that together cover the region once.
#pragma once

#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace shapes {

using Outline = std::vector<CPoint>;

// A closed outline: the first point repeated at the end.
inline Outline Closed(std::initializer_list<CPoint> points) {
    Outline out(points);
    out.push_back(out.front());
    return out;
}

inline CPolylineBufI Buffer(const Outline& outline) {
    CPolylineBufI buf;
    for (const CPoint& p : outline)
        buf.AddPoint(p);
    return buf;
}

inline Outline Square(int side = 1000) {
    return Closed({{0, 0}, {side, 0}, {side, side}, {0, side}});
}

// A 1000 square round a 400 square hole, joined to it by a slit along y = 500, the outer loop
// counter-clockwise and the hole clockwise on the design plane, as outlines with holes come.
inline Outline SquareWithHole() {
    const Outline outer{{0, 500}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}, {0, 500}};
    const Outline hole{{300, 500}, {300, 300}, {700, 300}, {700, 700}, {300, 700}, {300, 500}};
    Outline out(outer);
    out.insert(out.end(), hole.begin(), hole.end());
    out.push_back(out.front());
    return out;
}

// Open towards smaller y.
inline Outline U() {
    return Closed({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {700, 0}, {700, 700}, {300, 700}, {300, 0}});
}

// Teeth 100 wide and 800 long, 100 apart, on a spine 200 high along the bottom.
inline Outline Comb(int teeth = 5) {
    Outline out{{0, 1000}};
    for (int t = 0; t < teeth; ++t) {
        const int x = t * 200;
        out.push_back({x, 0});
        out.push_back({x + 100, 0});
        out.push_back({x + 100, 800});
        if (t + 1 < teeth)
            out.push_back({x + 200, 800});
    }
    out.push_back({(teeth - 1) * 200 + 100, 1000});
    out.push_back(out.front());
    return out;
}

// A star of the given number of spikes round (500, 500).
inline Outline Star(int spikes = 8, double outer = 500, double inner = 200) {
    Outline out;
    for (int k = 0; k < 2 * spikes; ++k) {
        const double r = k % 2 ? inner : outer, a = k * M_PI / spikes;
        out.push_back({int(std::lround(500 + r * std::cos(a))), int(std::lround(500 + r * std::sin(a)))});
    }
    out.push_back(out.front());
    return out;
}

// A square spiral corridor 100 wide, two turns.
inline Outline Spiral() {
    const Outline outward{{0, 0}, {1000, 0}, {1000, 1000}, {200, 1000}, {200, 400}, {600, 400}, {600, 600}};
    const Outline back{{500, 600}, {500, 500}, {300, 500}, {300, 900}, {900, 900}, {900, 100}, {0, 100}};
    Outline out(outward);
    out.insert(out.end(), back.begin(), back.end());
    out.push_back(out.front());
    return out;
}

inline double Area(const Outline& outline) {
    double sum = 0;
    for (size_t i = 0; i + 1 < outline.size(); ++i)
        sum += double(outline[i].x) * outline[i + 1].y - double(outline[i + 1].x) * outline[i].y;
    return std::fabs(sum) / 2;
}

// The distance from p to the outline's edge, negative inside.
inline double SignedDistance(const Outline& outline, CPoint p) {
    double best = 1e300;
    bool inside = false;
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const CPoint a = outline[i], b = outline[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
        t = std::fmax(0, std::fmin(1, t));
        best = std::fmin(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * dx / dy)
            inside = !inside;
    }
    return inside ? -best : best;
}

inline std::vector<CPoint> AnchorsOf(const CAnchorPoints& side) {
    std::vector<CPoint> out;
    for (const CAnchorPoint& a : side)
        out.push_back(CPoint(a.x, a.y));
    return out;
}

// The area the block's quads cover.
inline double BlockArea(const CSewFigSeg& seg) {
    const std::vector<CPoint> r1 = AnchorsOf(seg.GetPoints1()), r2 = AnchorsOf(seg.GetPoints2());
    double sum = 0;
    for (size_t i = 0; i + 1 < r1.size() && i + 1 < r2.size(); ++i) {
        const CPoint q[4] = {r1[i], r1[i + 1], r2[i + 1], r2[i]};
        double s = 0;
        for (int k = 0; k < 4; ++k)
            s += double(q[k].x) * q[(k + 1) % 4].y - double(q[(k + 1) % 4].x) * q[k].y;
        sum += std::fabs(s) / 2;
    }
    return sum;
}

struct FigureFacts {
    int blocks = 0;
    int runs = 0;
    double blockArea = 0;
};

// Checks the figure against the outline and returns what it holds. tolerance: how far outside
// the outline a point may lie (rounding in the turned frame and back).
inline FigureFacts CheckFigure(const CSewFig& fig, const Outline& outline, double tolerance = 1.5) {
    FigureFacts facts;
    for (int i = 0; i < fig.GetSize(); ++i) {
        const CSewFigSeg& seg = fig.GetAt(i);
        SCOPED_TRACE("segment " + std::to_string(i));
        if (CSewFigSeg::IsBlock(seg.GetType())) {
            ++facts.blocks;
            EXPECT_EQ(seg.GetPoints1().GetSize(), seg.GetPoints2().GetSize());
            EXPECT_GE(seg.GetPoints1().GetSize(), 2);
            facts.blockArea += BlockArea(seg);
        } else {
            ++facts.runs;
            EXPECT_GE(seg.GetPoints1().GetSize(), 2);
        }
        for (const CAnchorPoints* side : {&seg.GetPoints1(), &seg.GetPoints2()})
            for (const CAnchorPoint& a : *side)
                EXPECT_LE(SignedDistance(outline, CPoint(a.x, a.y)), tolerance) << a.x << "," << a.y;
        if (i > 0) {
            const CPoint end = fig.GetAt(i - 1).GetEndPoint(), start = seg.GetStartPoint();
            EXPECT_LE(std::abs(end.x - start.x) + std::abs(end.y - start.y), 0)
                << "(" << end.x << "," << end.y << ") to (" << start.x << "," << start.y << ")";
        }
    }
    return facts;
}

} // namespace shapes
