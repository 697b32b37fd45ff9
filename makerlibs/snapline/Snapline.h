// Snapline: snaps the drawing tools' clicks and sections to the edges of the background picture.
// All points are pixels of the loaded picture (x to the right, y down from the top row).
//
// The fitting parameters (`SetBezierFitParam`):
//   edgeWeight  how much cheaper a strong edge is to follow than flat ground: a pixel costs
//               0.02 + max(0, 1 - edgeWeight * strength / strongest); 0 or less means 1.
//   fit         1: `Snake` fits the path with Segmentor's Bezier fitter and returns triples
//               (control 1, control 2, end point); 0: it returns the path's pixels.
//   tolerance   largest distance in pixels of a path pixel from the fitted sections; 0 or less
//               means 1.
//   corridor    half-width in pixels of the band around the guide in which the path may run;
//               0 or less means 30, at most 1000.
#pragma once

#include "makerlibs/snapline/SnaplinePicture.h"

#include "geometry/FPoint.h"
#include "platform/core/base/Point.h"

#include <cstddef>
#include <memory>
#include <span>

class CSnakes {
public:
    CSnakes();
    ~CSnakes();
    CSnakes(const CSnakes&) = delete;
    CSnakes& operator=(const CSnakes&) = delete;

    // Loads a picture copy in the layout of SnaplinePicture.h; `byteCount` is the size of the
    // buffer at `bits`. A copy that is empty, too large or shorter than its size says leaves the
    // snapper empty and gives 0; otherwise 1.
    int LoadBmpData(const unsigned char* bits, int width, int height, std::size_t byteCount);
    bool IsLoaded() const;

    void SetBezierFitParam(double edgeWeight, int fit, double tolerance, int corridor);

    // The strongest edge pixel within `radius` of `point` (the nearest among equals) when it is
    // strong for this picture; otherwise, and for a point outside the picture, `point` itself.
    CPoint GetNearStrongEdgePoint(CPoint point, int radius) const;

    // The two inner controls of the guide cubic from `from` to `to`: the chord's thirds.
    void GetInitLine(CPoint from, CPoint to, CPoint& c1, CPoint& c2) const;

    // The least-cost 8-connected path from `start` to `end` within the corridor around the guide
    // polyline (start, the `initLine` points, end; the chord when `initLine` is empty), start
    // excluded and end included, as triples or pixels (see the parameters above). The hint is
    // not used. 0 with nothing loaded, with an end outside the picture, when start and end are
    // the same or no path lies in the corridor; `result` is then empty.
    int Snake(CPoint start, CPoint end, CFPoints& result, std::span<const CPoint> initLine,
              CPoint hint) const;

private:
    struct Picture;
    std::unique_ptr<Picture> m_picture;
    double m_edgeWeight = 1.0;
    int m_fit = 0;
    double m_tolerance = 1.0;
    int m_corridor = 30;
};
