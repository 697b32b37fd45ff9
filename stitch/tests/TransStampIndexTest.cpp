#include "stitch/patterns/internal/TransStamp.h"
#include "stitch/patterns/internal/TransStampIndex.h"

#include "geometry/Geocmn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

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
