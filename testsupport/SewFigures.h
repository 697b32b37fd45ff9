// Sewing figures from brace lists, for the tests of the libraries that make, edit and store
// them: runs and feeds along plain anchors, blocks between two rails of plain anchors, and
// straight satin columns. A test using them links Seamcore itself.
#pragma once

#include "testsupport/Figures.h"

#include "stitch/model/SewFig.h"

#include <initializer_list>

namespace testsupport {

inline CAnchorPoints PlainAnchors(std::initializer_list<CPoint> points) {
    CAnchorPoints path;
    for (const CPoint& p : points) {
        CAnchorPoint a = Anchor(p);
        path.Add(a);
    }
    return path;
}

// A run (or with the type, a feed) through the points.
inline CSewFigSeg RunSegment(std::initializer_list<CPoint> points, UINT color = 103, SewFigSegType type = SewFigRun) {
    return CSewFigSeg(type, PlainAnchors(points), color);
}

// A block between the two rails, entering on side 1 and leaving on side 2 unless told otherwise.
inline CSewFigSeg BlockSegment(std::initializer_list<CPoint> side1, std::initializer_list<CPoint> side2,
                               UINT color = 103, SewFigSegType type = SewFigBlock12) {
    return CSewFigSeg(type, PlainAnchors(side1), PlainAnchors(side2), color);
}

// A straight satin column of `pairs` rungs along x from (x, y), `step` apart, `width` wide
// (side 2 below side 1).
inline CSewFigSeg ColumnSegment(int x, int y, int pairs, int step, int width, UINT color = 103) {
    CAnchorPoints side1, side2;
    for (int i = 0; i < pairs; ++i) {
        CAnchorPoint a = Anchor(CPoint(x + i * step, y));
        CAnchorPoint b = Anchor(CPoint(x + i * step, y + width));
        side1.Add(a);
        side2.Add(b);
    }
    return CSewFigSeg(SewFigBlock12, side1, side2, color);
}

inline CSewFig FigureOf(std::initializer_list<CSewFigSeg> segments) {
    CSewFig figure;
    for (const CSewFigSeg& seg : segments)
        figure.Add(seg);
    return figure;
}

} // namespace testsupport
