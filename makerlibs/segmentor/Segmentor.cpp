#include "makerlibs/segmentor/Segmentor.h"

#include "makerlibs/segmentor/BezierFit.h"

#include <cstddef>

int CSegmentor::ConvertToBezier(const CPoint* points, int count, CGTPolygon* result) const {
    if (result == nullptr)
        return 0;
    result->Clear();
    if (points == nullptr || count < 2)
        return 0;
    std::vector<segmentor::FitPoint> path;
    path.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        path.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    segmentor::BezierFitOptions options;
    options.tolerance = kFitTolerance;
    const std::vector<segmentor::BezierSection> chain = segmentor::FitBezierChain(path, options);
    if (chain.empty())
        return 0;
    auto node = [](segmentor::FitPoint p, segmentor::FitPoint c1, segmentor::FitPoint c2) {
        std::array<float, kGTNodeFloats> n{};
        n[1] = static_cast<float>(p.x);
        n[2] = static_cast<float>(p.y);
        n[3] = static_cast<float>(c1.x);
        n[4] = static_cast<float>(c1.y);
        n[5] = static_cast<float>(c2.x);
        n[6] = static_cast<float>(c2.y);
        return n;
    };
    for (const segmentor::BezierSection& s : chain)
        result->m_nodes.push_back(node(s.p0, s.c1, s.c2));
    const segmentor::FitPoint end = chain.back().p1;
    result->m_nodes.push_back(node(end, end, end));
    result->m_nCount = static_cast<int>(result->m_nodes.size());
    return result->m_nCount;
}
