// The float polygons that the region generators hand to the stitch libraries: an outer outline
// and its holes, cleaned, checked and turned into the frame of the sewing direction.
#pragma once

#include "geometry/PolylineBuf.h"

#include "geometry/AffineTrans.h"

#include <vector>

// Element 0 the outer outline, the others its holes.
using CPolylineBufFArray = std::vector<CPolylineBufF>;

// Drops the repeated closing point of a polyline of at least 4 points.
void OpenPolylineF(CPolylineBufF& polyline);
// Repeats the first point at the end of a polyline of at least 3 points that does not yet.
void ClosePolylineF(CPolylineBufF& polyline);
// 1 when every polygon has at least 3 points and does not cross itself, no polygon crosses an
// earlier one, and every point of every hole lies inside polygon 0; else 0.
int CheckRegionPolylines(const CPolylineBufFArray& polygons);
// The enclosed area, the last point joined back to the first.
double PolylineAreaF(const CPolylineBufF& polyline);

// Sets the transform to a turn by (angle - 90) degrees (angle + 270 when that is negative) about
// the centre of the polyline's bounding rectangle and maps every point through it, so that the
// sewing direction `angle` comes to lie along the y axis.
void RotateAboutCentre(CPolylineBufI& polyline, CAffineTrans& trans, int angle);
void RotateAboutCentre(CPolylineBufF& polyline, CAffineTrans& trans, int angle);
// Every point through the transform, or through its inverse.
void TransformPolyline(CPolylineBufI& polyline, const CAffineTrans& trans);
void TransformPolyline(CPolylineBufF& polyline, const CAffineTrans& trans);
void InverseTransformPolyline(CPolylineBufI& polyline, const CAffineTrans& trans);
void InverseTransformPolyline(CPolylineBufF& polyline, const CAffineTrans& trans);
