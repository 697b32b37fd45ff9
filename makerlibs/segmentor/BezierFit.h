// The least-squares cubic fitter: a dense path becomes a chain of cubic sections that stays
// within a tolerance of every path point and keeps the path's corners as nodes.
#pragma once

#include <span>
#include <vector>

namespace segmentor {

struct FitPoint {
    double x = 0.0;
    double y = 0.0;
};

// One cubic section: its start, two controls and end.
struct BezierSection {
    FitPoint p0, c1, c2, p1;
};

struct BezierFitOptions {
    // Largest distance of a path point from the fitted chain.
    double tolerance = 1.5;
    // A turn of the path sharper than this (degrees, measured over cornerSpan on either side)
    // becomes a node with independent controls.
    double cornerAngle = 60.0;
    double cornerSpan = 5.0;
};

// Consecutive duplicates are ignored; fewer than two distinct points give no section.
std::vector<BezierSection> FitBezierChain(std::span<const FitPoint> path,
                                          const BezierFitOptions& options = {});

// Largest distance of the path's points from the chain (sampled finely); for tests and checks.
double LargestDistanceToChain(std::span<const FitPoint> path, const std::vector<BezierSection>& chain);

} // namespace segmentor
