/*
 * Replaces an outline by waves: GetDividePoints cuts it at a step of 20, and each pair of
 * neighbouring points gets one wave period, turned and stretched to fit. AppendWaveSegment only
 * adds LineTo points, so the path must already have been begun, as MakeWavePolyline does with its
 * MoveTo.
 */
#include "stitch/lines/WaveLine.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "stitch/lines/MotifLine.h"

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr float kWaveStep = 20.0f;

} // namespace

void AppendWaveSegment(CPolylineBufI& result, const CFPoint& p1, const CFPoint& p2) {
    const double dx = double(p2.x) - double(p1.x);
    const double dy = double(p2.y) - double(p1.y);
    const double angle = std::atan2(dy, dx) * kDegreesPerRadian;
    const double length = std::sqrt(dx * dx + dy * dy);
    CAffineTrans rotation;
    rotation.Rotate(float(angle));
    for (const POINT& wave : WaveOutline) {
        float x = 0.0f, y = 0.0f;
        // Only x is scaled: over a segment 10 long, (4, -10) becomes (2, -10) before the turn.
        rotation.Transform(float(wave.x * length / 20.0), float(wave.y), &x, &y);
        result.LineTo(CEMath::round(double(x) + double(p1.x)), CEMath::round(double(y) + double(p1.y)));
    }
}

CPolylineBufI MakeWavePolyline(const CPolylineBufI& outline) {
    CArray<CFPoint, CFPoint> points;
    if (outline.m_nCount < 1 || !CMotifLine::GetDividePoints(outline, &points, kWaveStep))
        return outline;
    CPolylineBufI result;
    result.MoveTo(outline.m_pBuf[0].x, outline.m_pBuf[0].y);
    for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i)
        AppendWaveSegment(result, points[i], points[i + 1]);
    return result;
}
