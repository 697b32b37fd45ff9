#include "stitch/patterns/internal/TransStamp.h"
#include "stitch/patterns/internal/TransStampIndex.h"

#include "geometry/Geocmn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The stamps the rectangle test accepts for segment a-b, in the index's order: highest first.
std::vector<int> PlainNear(const CTransStampArray& stamps, const CFPoint& a, const CFPoint& b) {
    std::vector<int> expected;
    for (int i = int(stamps.size()) - 1; i >= 0; --i)
        if (CGeocmn::ChkSegRectCross(a, b, stamps[size_t(i)].m_Lower, stamps[size_t(i)].m_Upper))
            expected.push_back(i);
    return expected;
}

} // namespace

TEST(TransStampIndex, ListsEveryStampARowMeets) {
    // Boxes of mixed sizes, some overlapping, one without points; segments of every direction,
    // nearly vertical ones and some outside the boxes.
    unsigned seed = 12345;
    const auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(range));
    };
    CTransStampArray stamps;
    for (int i = 0; i < 400; ++i) {
        CTransStamp s;
        const float x = float(next(2000) - 100), y = float(next(2000) - 100);
        s.m_Lower = CFPoint(x, y);
        s.m_Upper = CFPoint(x + float(next(i % 10 == 0 ? 600 : 60)), y + float(next(60)) + 0.5f);
        stamps.push_back(s);
    }
    stamps.push_back(CTransStamp()); // no points
    CTransStampIndex index;
    index.Build(stamps);

    std::vector<int> near;
    for (int k = 0; k < 3000; ++k) {
        CFPoint a(float(next(2600) - 300), float(next(2600) - 300));
        CFPoint b(float(next(2600) - 300), float(next(2600) - 300));
        if (k % 7 == 0)
            b.x = a.x + 0.01f * float(next(3)); // (nearly) vertical
        if (k % 11 == 0)
            b.y = a.y; // horizontal
        index.Near(a, b, near);
        EXPECT_TRUE(std::is_sorted(near.begin(), near.end(), std::greater<int>()));
        for (size_t i = 0; i < stamps.size(); ++i) {
            if (stamps[i].m_Lower.x > stamps[i].m_Upper.x)
                continue;
            if (CGeocmn::ChkSegRectCross(a, b, stamps[i].m_Lower, stamps[i].m_Upper)) {
                EXPECT_TRUE(std::binary_search(near.begin(), near.end(), int(i), std::greater<int>()))
                    << "segment " << k << " misses stamp " << i;
            }
        }
    }

    CTransStampIndex empty;
    empty.Build(CTransStampArray());
    empty.Near(CFPoint(0, 0), CFPoint(10, 10), near);
    EXPECT_TRUE(near.empty());
}

// Exactly the stamps the rectangle test accepts, also for segments that only touch a box: along an
// edge, through a corner, ending on a side, or passing a hair beside it.
TEST(TransStampIndex, ListsOnlyTheStampsTheRectangleTestAccepts) {
    CTransStampArray stamps;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            CTransStamp s;
            s.m_Lower = CFPoint(float(i * 50), float(j * 40));
            s.m_Upper = CFPoint(float(i * 50 + 30 + j), float(j * 40 + 25));
            stamps.push_back(s);
        }
    }
    CTransStampIndex index;
    index.Build(stamps);

    std::vector<std::pair<CFPoint, CFPoint>> segments;
    for (const CTransStamp& s : stamps) {
        const CFPoint& l = s.m_Lower;
        const CFPoint& u = s.m_Upper;
        segments.push_back({CFPoint(l.x - 20, l.y), CFPoint(u.x + 20, l.y)}); // along the bottom
        segments.push_back({CFPoint(l.x - 10, l.y + 10), CFPoint(l.x + 10, l.y - 10)}); // through a corner
        segments.push_back({CFPoint(u.x, u.y + 5), CFPoint(u.x, u.y + 30)}); // from above a corner
        segments.push_back({CFPoint(l.x - 30, u.y - 12), CFPoint(l.x, u.y - 12)}); // ending on a side
        segments.push_back({CFPoint(u.x + 0.01f, l.y - 50), CFPoint(u.x + 0.02f, u.y + 50)}); // a hair beside
        segments.push_back({CFPoint(l.x - 7, l.y - 3), CFPoint(u.x + 400, u.y + 170)}); // long and slanted
    }
    std::vector<int> near;
    for (const auto& [a, b] : segments) {
        index.Near(a, b, near);
        EXPECT_EQ(near, PlainNear(stamps, a, b)) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
}

// A row that runs through a box is kept without the rectangle test; on random rows placed about the
// boxes' sides and corners, a hair inside or outside, slanted or level, near the origin and far
// from it, the list is still exactly what the rectangle test accepts.
TEST(TransStampIndex, RowsThroughBoxesListAsTheRectangleTest) {
    unsigned seed = 2024;
    const auto unit = [&] {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) & 0xffff) / 65536.0f;
    };
    for (const float origin : {0.0f, 30000.0f}) {
        CTransStampArray stamps;
        for (int i = 0; i < 150; ++i) {
            CTransStamp s;
            // The thin boxes near the origin too, where the rounding of coordinates is least.
            const float spread = i % 9 == 1 || i % 9 == 2 ? 30.0f : 900.0f;
            s.m_Lower = CFPoint(origin + spread * unit(), origin + spread * unit());
            // Some boxes narrower or lower than the point tolerance, whose short sides the
            // segment test takes for points.
            s.m_Upper = CFPoint(s.m_Lower.x + (i % 9 == 0 ? 0.002f : (i % 9 == 1 ? 0.005f : 80 * unit())),
                                s.m_Lower.y + (i % 9 == 2 ? 0.005f : 80 * unit()));
            stamps.push_back(s);
        }
        CTransStampIndex index;
        index.Build(stamps);
        // Ends at a corner or on a side of some box, moved by a tiny or a small amount.
        const auto about = [&](const CTransStamp& s) {
            const float nudges[] = {0.0f, 1e-4f, -1e-4f, 0.003f, -0.003f, 5.0f, -5.0f};
            const float x = unit() < 0.5f ? s.m_Lower.x : s.m_Upper.x, y = unit() < 0.5f ? s.m_Lower.y : s.m_Upper.y;
            const int pick = int(unit() * 7.0f);
            return CFPoint(unit() < 0.3f ? x + nudges[pick] : s.m_Lower.x + (s.m_Upper.x - s.m_Lower.x) * unit(),
                           unit() < 0.3f ? y + nudges[pick] : s.m_Lower.y + (s.m_Upper.y - s.m_Lower.y) * unit());
        };
        std::vector<int> near;
        for (int k = 0; k < 4000; ++k) {
            const CTransStamp& s = stamps[size_t(k) % stamps.size()];
            CFPoint a = about(s), b = about(stamps[size_t(unit() * float(stamps.size() - 1))]);
            if (k % 5 == 0)
                b.y = a.y; // level
            if (k % 5 == 1)
                b.x = a.x; // upright
            if (k % 5 == 2) { // long, through the box
                a = CFPoint(a.x - 300 * unit(), a.y - 300 * unit());
                b = CFPoint(b.x + 300 * unit(), b.y + 300 * unit());
            }
            if (k % 10 == 3) // shorter than the point tolerance
                b = CFPoint(a.x + 0.008f * (unit() - 0.5f), a.y + 0.008f * (unit() - 0.5f));
            if (k % 10 == 7) { // through the middle of the box, both ends far outside it, some level
                const float mx = 0.5f * (s.m_Lower.x + s.m_Upper.x), my = 0.5f * (s.m_Lower.y + s.m_Upper.y);
                const float dx = 200 * (unit() - 0.5f), dy = k % 20 == 7 ? 0.0f : 200 * (unit() - 0.5f);
                a = CFPoint(mx - dx, my - dy);
                b = CFPoint(mx + dx, my + dy);
            }
            index.Near(a, b, near);
            EXPECT_EQ(near, PlainNear(stamps, a, b)) << a.x << "," << a.y << " to " << b.x << "," << b.y;
        }
    }
}
