// Sewing figures from brace lists for the expander's tests, every segment in colour 103.
#pragma once

#include "StitchSupport.h"

#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include <initializer_list>
#include <utility>

inline CSewFigSeg FigRun(std::initializer_list<CPoint> points) {
    return CSewFigSeg(SewFigRun, Pts(points), 103);
}

inline CSewFigSeg FigFeed(std::initializer_list<CPoint> points) {
    return CSewFigSeg(SewFigFeed, Pts(points), 103);
}

// A block from its rungs, given as (rail-1 point, rail-2 point) pairs; the kind by its number too.
inline CSewFigSeg FigBlock(int kind, std::initializer_list<std::pair<CPoint, CPoint>> rungs) {
    CPoints points;
    for (const auto& [p1, p2] : rungs) {
        points.Add(p1);
        points.Add(p2);
    }
    return CSewFigSeg(SewFigSegType(kind), points, 103);
}

inline CSewFig Figure(std::initializer_list<CSewFigSeg> segs) {
    CSewFig fig;
    for (const CSewFigSeg& seg : segs)
        fig.Add(seg);
    return fig;
}
