// The arithmetic behind the deformed text's handle drags: a point projected onto a rate path, a
// root found by halving, and the chord equation of an arc whose run is held.
#pragma once

#include "geometry/FPoint.h"

#include <functional>

// The rate of P on the path from A (0) to B (100), held at 100 from above and not limited below;
// when A and B are one point the rate is left as it is. Returns the rate.
double ProjectRatePercent(const CFPoint& P, const CFPoint& A, const CFPoint& B, float* rate);
// The root of f between a and b by halving until the interval is within the tolerance; with f
// on one side at both ends, the end nearer 0.
double FindRootByBisection(double a, double b, double tolerance, const std::function<double(double)>& f);
// sin x - factor x: its root is the half angle whose chord-to-arc ratio is the factor.
double ArcChordEquation(double x, double factor);
