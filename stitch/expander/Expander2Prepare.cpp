// What the expander prepares once per figure for all of its blocks: the parallel-stitch division
// positions across the constant sewing direction, and the outlines of the placed stamps and the
// programmable fill's tiles in design coordinates.
#include "stitch/expander/Expander2.h"

#include "stitch/model/SewFig.h"
#include "stitch/patterns/internal/TransStamp.h"
#include "stitch/patterns/internal/TransStampIndex.h"
#include "stitch/expander/internal/WalkLimits.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"

#include "platform/core/base/Exceptions.h"

#include <vector>

namespace {

// The extent's ends keep this far inside it when it is wide enough.
constexpr float extentMargin = 0.01f;
// Pattern points lie in a box of this size, centred on its middle.
constexpr float patternBox = 1024.0f;

} // namespace

void CExpander2::CalculateParallelStitchDivPosition() {
    CPositionArray& positions = DivPositions();
    positions.RemoveAll();
    float lo = m_fExtentMin, hi = m_fExtentMax;
    if (hi - lo >= 2 * extentMargin) {
        hi -= extentMargin;
        lo += extentMargin;
    } else if (lo > hi) {
        return; // no block
    }
    const int density = WalkLimits::Density(m_Settings.m_nThreadDensity);
    if (m_Settings.m_bUseGrad) {
        if (m_Settings.m_bGetGrad2ndColor)
            m_Settings.m_GradPat.CalculateDivPositionColor2(float(density), hi, lo, &positions);
        else
            m_Settings.m_GradPat.CalculateDivPositionColor1(float(density), hi, lo, &positions);
        if (positions.IsEmpty())
            positions.Add((hi + lo) / 2);
        return;
    }
    const int n = CEMath::round(double(hi - lo) * density / 100.0);
    positions.Add(lo);
    for (int k = 1; k < n; ++k)
        positions.Add(lo + (hi - lo) * float(k) / float(n));
    positions.Add(hi);
}

void CExpander2::CreateTransformedStampPoints(const CSewFig& fig) {
    CTransStampArray& placed = Made(m_pTransStamps);
    placed.clear();
    if (m_Settings.m_bUseTile) {
        std::vector<CPoint> centres;
        int w = 0, h = 0;
        CreateProgStitchTileCentres(fig, centres, w, h);
        CreateTransformedPattern(0, m_Settings.m_TilePattern, float(w), float(h), m_Settings.m_nTileDirection,
                                 centres.data(), centres.size());
    }
    if (m_Settings.m_bUseStamp) {
        const CArray<CStampInfo, CStampInfo&>& stamps = m_Settings.m_StampInfoArray;
        for (INT_PTR i = 0; i < stamps.GetSize(); ++i) {
            const CStampInfo& stamp = stamps[i];
            const CPoint centre(stamp.m_nCenterX, stamp.m_nCenterY);
            CreateTransformedPattern(int(i) + 1, stamp.m_TilePat,
                                     stamp.m_bHMirror ? -float(stamp.m_nWidth) : float(stamp.m_nWidth),
                                     stamp.m_bVMirror ? -float(stamp.m_nHeight) : float(stamp.m_nHeight),
                                     stamp.m_nAngle, &centre, 1);
        }
    }
    Made(m_pTransStampIndex).Build(placed);
}

void CExpander2::CreateTransformedPattern(int stampNumber, const CTilePat& pattern, float w, float h, int angle,
                                          const CPoint* centres, size_t count) {
    // The pattern box into the stamp's size and turn about its middle; each placement then moves
    // it to its centre, the mapping's last step. The mapping sums the turned point and the move
    // last, so the point's part is worked out once for all the placements: a programmable fill
    // lays the same pattern on hundreds of tiles.
    CAffineTrans place;
    place.Translate(-patternBox / 2, -patternBox / 2);
    place.Scale(w / patternBox, h / patternBox);
    place.Rotate(float(angle));
    float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
    place.Matrix(&m11, &m12, &m21, &m22, &dx, &dy);

    struct Turned {
        double x, y;
    };
    std::vector<Turned> turned;
    std::vector<int> sizes; // the points of each polyline, piece after piece
    for (const CPatData& piece : pattern) {
        for (int j = 0; j < piece.GetPolyNum(); ++j) {
            const CPoints polyline = piece.GetPolyAt(j);
            sizes.push_back(polyline.GetSize());
            for (int k = 0; k < polyline.GetSize(); ++k) {
                int x = 0, y = 0;
                polyline.GetAt(k, &x, &y);
                const double px = float(x), py = float(y);
                turned.push_back({m11 * px + m21 * py, m12 * px + m22 * py});
            }
        }
    }

    CTransStampArray& stamps = Made(m_pTransStamps);
    stamps.reserve(stamps.size() + count * size_t(pattern.GetSize()));
    for (size_t c = 0; c < count; ++c) {
        // As the mapping's translation adds the centre.
        const float cx = dx + float(centres[c].x), cy = dy + float(centres[c].y);
        const Turned* at = turned.data();
        const int* size = sizes.data();
        for (const CPatData& piece : pattern) {
            CTransStamp out;
            out.m_Type = piece.GetType();
            out.m_nStampNumber = stampNumber;
            out.m_Polylines.resize(size_t(piece.GetPolyNum()));
            for (CFPoints& points : out.m_Polylines) {
                const int n = *size++;
                points.SetSize(n);
                for (int k = 0; k < n; ++k, ++at) {
                    CFPoint& p = points[k];
                    p = CFPoint(float(at->x + cx), float(at->y + cy));
                    out.m_Lower = CFPoint(CEMath::min2(out.m_Lower.x, p.x), CEMath::min2(out.m_Lower.y, p.y));
                    out.m_Upper = CFPoint(CEMath::max2(out.m_Upper.x, p.x), CEMath::max2(out.m_Upper.y, p.y));
                }
            }
            stamps.push_back(std::move(out));
        }
    }
}

void CExpander2::CreateProgStitchTileCentres(const CSewFig& fig, std::vector<CPoint>& centres, int& w, int& h) {
    const CExpander2Settings& s = m_Settings;
    // A tile below a unit counts as a unit, so that the grid has steps.
    const float tileW = WalkLimits::Pitch(float(s.m_nTileWidth)),
                tileH = WalkLimits::Pitch(float(s.m_nTileHeight));
    const CPoint base = s.m_TileBasePoint;
    CAffineTrans toTile, fromTile;
    toTile.Translate(-float(base.x), -float(base.y));
    toTile.Rotate(-float(s.m_nTileDirection));
    fromTile.Rotate(float(s.m_nTileDirection));
    fromTile.Translate(float(base.x), float(base.y));

    // The figure's bounding box in the tile frame.
    float minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
    for (int i = 0; i < fig.GetSize(); ++i) {
        const CPoints& points = fig.GetAt(i).GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            int x = 0, y = 0;
            points.GetAt(k, &x, &y);
            float tx = 0, ty = 0;
            toTile.Transform(float(x), float(y), &tx, &ty);
            minX = CEMath::min2(minX, tx);
            minY = CEMath::min2(minY, ty);
            maxX = CEMath::max2(maxX, tx);
            maxY = CEMath::max2(maxY, ty);
        }
    }

    // The grid covers the box (with the cell that starts at the rounded-up bound), each row (or
    // column) shifted further than the one before. Visits every outer index with the range of
    // inner indexes and the cell corner of an inner index.
    const bool columns = s.m_bTileColumnShift != 0;
    const float shift = float(s.m_nTileShiftPercent) / 100 * (columns ? tileH : tileW);
    const auto forEachLine = [&](auto visit) {
        if (columns) {
            for (long long c = CEMath::floor(minX / tileW); c <= CEMath::cell(maxX / tileW); ++c)
                visit(CEMath::floor((minY - float(c) * shift) / tileH),
                      CEMath::cell((maxY - float(c) * shift) / tileH), [&](long long r) {
                          return CFPoint(float(c) * tileW, float(r) * tileH + float(c) * shift);
                      });
        } else {
            for (long long r = CEMath::floor(minY / tileH); r <= CEMath::cell(maxY / tileH); ++r)
                visit(CEMath::floor((minX - float(r) * shift) / tileW),
                      CEMath::cell((maxX - float(r) * shift) / tileW), [&](long long c) {
                          return CFPoint(float(c) * tileW + float(r) * shift, float(r) * tileH);
                      });
        }
    };

    long long cells = 0;
    forEachLine([&](int lo, int hi, auto) { cells += hi >= lo ? (long long)(hi)-lo + 1 : 0; });
    if (cells > WalkLimits::MaxTiles)
        AfxThrowMemoryException();

    w = CEMath::round(s.m_bTileHMirror ? -tileW : tileW);
    h = CEMath::round(s.m_bTileVMirror ? -tileH : tileH);
    centres.reserve(size_t(cells));
    forEachLine([&](int lo, int hi, auto corner) {
        for (long long i = lo; i <= hi; ++i) {
            const CFPoint at = corner(i);
            float cx = 0, cy = 0;
            fromTile.Transform(at.x + tileW / 2, at.y + tileH / 2, &cx, &cy);
            centres.push_back(CPoint(CEMath::round(cx), CEMath::round(cy)));
        }
    });
}
