/*
 * Region outlines are opened or closed, checked for crossings and containment, measured, and
 * turned about their own centre. RotateAboutCentre builds the transform and applies it in one
 * step; the caller keeps that transform, since InverseTransformPolyline needs the same one to
 * bring results back. The functions hold no state of their own and change the given buffers in
 * place.
 */
#include "editor/model/objects/path/RegionPolylines.h"

#include "geometry/Geocmn.h"

#include <cmath>

void OpenPolylineF(CPolylineBufF& polyline) {
    const int n = polyline.m_nCount;
    // A closed triangle has four points, so the limit never cuts an outline below three. Only the
    // count drops; the buffer is left alone.
    if (n >= 4 && polyline.m_pBuf[size_t(n - 1)] == polyline.m_pBuf[0])
        --polyline.m_nCount;
}

void ClosePolylineF(CPolylineBufF& polyline) {
    const int n = polyline.m_nCount;
    if (n >= 3 && !(polyline.m_pBuf[size_t(n - 1)] == polyline.m_pBuf[0]))
        polyline.AddPoint(CFPoint(polyline.m_pBuf[0]));
}

int CheckRegionPolylines(const CPolylineBufFArray& polygons) {
    for (size_t i = 0; i < polygons.size(); ++i) {
        const CPolylineBufF& p = polygons[i];
        if (p.m_nCount < 3 || CGeocmn::ChkPolySelfCross(p.m_pBuf.get(), UINT(p.m_nCount)) != 0)
            return 0;
        // Only earlier polygons are compared, which tests each pair once.
        for (size_t j = 0; j < i; ++j)
            if (CGeocmn::ChkPolyPolyCross(p.m_pBuf.get(), UINT(p.m_nCount), polygons[j].m_pBuf.get(),
                                          UINT(polygons[j].m_nCount)) != 0)
                return 0;
        if (i == 0)
            continue;
        const CPolylineBufF& outer = polygons[0];
        for (int k = 0; k < p.m_nCount; ++k)
            if (!CGeocmn::ChkPointInPoly(p.m_pBuf[size_t(k)], outer.m_pBuf.get(), UINT(outer.m_nCount)))
                return 0;
    }
    return 1;
}

// The cross products of successive points sum to twice the signed area, and fabs drops the running
// sense. A 10 by 10 square sums to 200 or -200 and gives 100; an empty polyline gives 0.
double PolylineAreaF(const CPolylineBufF& polyline) {
    const int n = polyline.m_nCount;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const CFPoint& a = polyline.m_pBuf[size_t(i)];
        const CFPoint& b = polyline.m_pBuf[size_t((i + 1) % n)];
        sum += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return std::fabs(sum / 2.0);
}

namespace {

void Frame(CAffineTrans& trans, float cx, float cy, int angle) {
    // Angle 90 gives no turn, 45 gives 315 and 0 gives 270, so angles from 0 to 359 stay in that
    // range.
    int turn = angle - 90;
    if (turn < 0)
        turn = angle + 270;
    // Whatever the transform held is discarded. The centre must go to the origin before the turn
    // and back after it, or the figure would swing about the origin.
    trans = CAffineTrans();
    trans.Translate(-cx, -cy);
    trans.Rotate(float(turn));
    trans.Translate(cx, cy);
}

} // namespace

void RotateAboutCentre(CPolylineBufI& polyline, CAffineTrans& trans, int angle) {
    CRect r(0, 0, 0, 0);
    polyline.GetBoundRect(&r);
    // The halving is done in integers: edges 0 and 5 give centre 2, where the float overload gives
    // 2.5.
    Frame(trans, float((r.left + r.right) / 2), float((r.top + r.bottom) / 2), angle);
    TransformPolyline(polyline, trans);
}

void RotateAboutCentre(CPolylineBufF& polyline, CAffineTrans& trans, int angle) {
    CFRect r;
    polyline.GetBoundRect(&r);
    Frame(trans, (r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f, angle);
    TransformPolyline(polyline, trans);
}

void TransformPolyline(CPolylineBufI& polyline, const CAffineTrans& trans) {
    for (int i = 0; i < polyline.m_nCount; ++i)
        trans.Transform(&polyline.m_pBuf[size_t(i)].x, &polyline.m_pBuf[size_t(i)].y);
}

void TransformPolyline(CPolylineBufF& polyline, const CAffineTrans& trans) {
    for (int i = 0; i < polyline.m_nCount; ++i)
        trans.Transform(&polyline.m_pBuf[size_t(i)].x, &polyline.m_pBuf[size_t(i)].y);
}

void InverseTransformPolyline(CPolylineBufI& polyline, const CAffineTrans& trans) {
    for (int i = 0; i < polyline.m_nCount; ++i)
        trans.InverseTransform(&polyline.m_pBuf[size_t(i)].x, &polyline.m_pBuf[size_t(i)].y);
}

void InverseTransformPolyline(CPolylineBufF& polyline, const CAffineTrans& trans) {
    for (int i = 0; i < polyline.m_nCount; ++i)
        trans.InverseTransform(&polyline.m_pBuf[size_t(i)].x, &polyline.m_pBuf[size_t(i)].y);
}
