// Float point lists for the expander's tests: made from brace lists, shown in messages and
// compared within the geometry's float tolerance.
#pragma once

#include "geometry/FPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FPts = std::vector<CFPoint>;

inline CFPoints FList(const FPts& points) {
    CFPoints list;
    for (const CFPoint& p : points)
        list.Add(p);
    return list;
}

inline std::string Show(const CFPoints& points) {
    std::string s;
    for (const CFPoint& p : points)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return s;
}

// Points along the x axis.
inline FPts OnX(std::initializer_list<float> xs) {
    FPts out;
    for (float x : xs)
        out.push_back({x, 0});
    return out;
}

inline void ExpectFPoints(const CFPoints& got, const FPts& expected, const std::string& name) {
    ASSERT_EQ(size_t(got.GetSize()), expected.size()) << name << ": " << Show(got);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(got[INT_PTR(i)] == expected[i]) << name << " point " << i << ": " << Show(got);
}

// The same for a plain list (a fill row's lead points).
inline void ExpectFPoints(const FPts& got, const FPts& expected, const std::string& name) {
    ExpectFPoints(FList(got), expected, name);
}

#include "platform/core/base/Point.h"

// Integer points for failure messages (gtest prints a point as bytes).
inline std::string Show(const std::vector<CPoint>& points) {
    std::string s;
    for (const CPoint& p : points)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return s;
}
