// A design of 500,000 stitches with the lengths of real designs: fills of 2-4 mm stitches in
// rows 0.4 mm apart, satin columns 2-4 mm wide, runs of 0.5-1 mm stitches, with jumps between the
// pieces and a dozen threads, over a 200 x 200 mm page (design units 0 to 2000). The drawing
// benchmarks of the stitch library and of the editing view draw it.
#pragma once

#include "stitch/model/Sew.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace busydesign {

constexpr int page = 2000; // 200 mm in design units
constexpr int stitchesWanted = 500000;
constexpr UINT firstThread = 105; // the charts' threads
constexpr int threads = 12;

class DesignMaker {
public:
    explicit DesignMaker(int wanted = stitchesWanted) : m_wanted(wanted) {}
    CSew Make() {
        while (m_stitches < m_wanted) {
            if (m_pieces % 4 == 0)
                m_thread = firstThread + UINT(m_random() % threads);
            const double kind = Uniform(0, 1);
            std::vector<CPoint> points = kind < 0.45 ? Fill() : kind < 0.8 ? Satin() : Run();
            Add(points);
            ++m_pieces;
        }
        return std::move(m_sew);
    }

private:
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_random); }
    static CPoint At(double x, double y) {
        return CPoint(std::clamp(int(std::lround(x)), 0, page), std::clamp(int(std::lround(y)), 0, page));
    }

    // An ellipse filled in rows 4 units apart at an angle, stitches 20-40 units long, staggered
    // by a third of a stitch from row to row.
    std::vector<CPoint> Fill() {
        const double cx = Uniform(300, 1700), cy = Uniform(300, 1700);
        const double hw = Uniform(80, 250), hh = Uniform(80, 250), angle = Uniform(0, std::numbers::pi);
        const double length = Uniform(20, 40), c = std::cos(angle), s = std::sin(angle);
        std::vector<CPoint> points;
        int row = 0;
        for (double v = -hh + 2; v < hh; v += 4, ++row) {
            const double reach = hw * std::sqrt(1 - (v / hh) * (v / hh));
            std::vector<double> along{-reach};
            for (double u = -reach + length * (1 + (row % 3) / 3.0); u < reach; u += length)
                along.push_back(u);
            along.push_back(reach);
            if (row % 2)
                std::reverse(along.begin(), along.end());
            for (double u : along)
                points.push_back(At(cx + u * c - v * s, cy + u * s + v * c));
        }
        return points;
    }

    // A centre line bending gently, walked in steps of `step`.
    template <class F> void Walk(double length, double step, F f) {
        double x = Uniform(200, 1800), y = Uniform(200, 1800), heading = Uniform(0, 2 * std::numbers::pi);
        const double bend = Uniform(-0.004, 0.004);
        for (double done = 0; done <= length; done += step) {
            f(x, y, heading);
            x += step * std::cos(heading);
            y += step * std::sin(heading);
            heading += bend * step;
            if (x < 50 || x > page - 50 || y < 50 || y > page - 50)
                heading += std::numbers::pi / 2; // turn back onto the page
        }
    }

    // A column 20-40 units wide, needle points 4 units apart along it, from edge to edge.
    std::vector<CPoint> Satin() {
        const double half = Uniform(10, 20);
        std::vector<CPoint> points;
        bool left = true;
        Walk(Uniform(200, 800), 4, [&](double x, double y, double heading) {
            const double side = left ? half : -half;
            points.push_back(At(x - side * std::sin(heading), y + side * std::cos(heading)));
            left = !left;
        });
        return points;
    }

    std::vector<CPoint> Run() {
        std::vector<CPoint> points;
        Walk(Uniform(300, 1500), Uniform(5, 10),
             [&](double x, double y, double) { points.push_back(At(x, y)); });
        return points;
    }

    void Add(const std::vector<CPoint>& needles) {
        if (needles.size() < 2)
            return;
        CPoints points;
        for (const CPoint& p : needles)
            points.Add(p);
        if (m_sew.GetSize() > 0) {
            CPoints jump;
            jump.Add(m_last);
            jump.Add(needles.front());
            m_sew.Add(CSewSeg(SewSegFeed, m_thread, jump, 1));
        }
        m_sew.Add(CSewSeg(SewSegStitch, m_thread, points, 1));
        m_stitches += int(needles.size()) - 1;
        m_last = needles.back();
    }

    int m_wanted;
    std::mt19937 m_random{2024};
    CSew m_sew;
    CPoint m_last;
    UINT m_thread = firstThread;
    int m_pieces = 0;
    int m_stitches = 0;
};

// A design alike of about the stitches asked for, on the same page: more stitches lie closer.
inline CSew DesignOf(int stitches) {
    return DesignMaker(stitches).Make();
}

// Made once, before any timing.
inline const CSew& Design() {
    static const CSew sew = DesignMaker().Make();
    return sew;
}

} // namespace busydesign
