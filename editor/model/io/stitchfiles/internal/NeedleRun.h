// The run of needle points that the decoders and readers collect before they hand it on: at most
// CMorvSew::kMaxRun points, each with the attribute that was current when it entered.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"

#include <algorithm>
#include <vector>

class CNeedleRun {
public:
    CNeedleRun() {
        m_points.reserve(CMorvSew::kMaxRun);
        m_attributes.reserve(CMorvSew::kMaxRun);
    }

    int Size() const { return int(m_points.size()); }
    bool Full() const { return Size() >= CMorvSew::kMaxRun; }
    const CPoint* Points() const { return m_points.data(); }
    const int* Attributes() const { return m_attributes.data(); }
    const CPoint& First() const { return m_points.front(); }
    const CPoint& Last() const { return m_points.back(); }

    void Append(const CPoint& p, int attribute) {
        m_points.push_back(p);
        m_attributes.push_back(attribute);
    }
    // A full run takes the point in its last place instead.
    void AppendOrReplaceLast(const CPoint& p, int attribute) {
        if (Full()) {
            m_points.back() = p;
            m_attributes.back() = attribute;
        } else {
            Append(p, attribute);
        }
    }
    // Room for n more points, all with the attribute, to be written in place. A run kept within
    // kMaxRun stays in the room reserved for it, so nothing moves.
    CPoint* Extend(int n, int attribute) {
        const size_t at = m_points.size();
        m_points.resize(at + size_t(n));
        m_attributes.resize(at + size_t(n), attribute);
        return m_points.data() + at;
    }
    // Keeps the first n points.
    void Truncate(int n) {
        m_points.resize(size_t(n));
        m_attributes.resize(size_t(n));
    }
    // Leaves the last n points (fewer when the run is shorter); they take the attribute.
    void Keep(int n, int attribute) {
        const int drop = std::max(0, Size() - n);
        m_points.erase(m_points.begin(), m_points.begin() + drop);
        m_attributes.assign(m_points.size(), attribute);
    }
    void DropFirst() {
        m_points.erase(m_points.begin());
        m_attributes.erase(m_attributes.begin());
    }
    void Reset(const CPoint& p, int attribute) {
        m_points.assign(1, p);
        m_attributes.assign(1, attribute);
    }

    // Hands the run to the target as one segment: a feed while jumping, else stitches.
    void FlushTo(CMorvSew& target, UINT color) const {
        target.AppendCoordinateStitches(jumping ? SewSegFeed : SewSegStitch, color, Points(), Size(), nullptr,
                                        0);
    }

    bool jumping = true;

private:
    std::vector<CPoint> m_points;
    std::vector<int> m_attributes;
};
