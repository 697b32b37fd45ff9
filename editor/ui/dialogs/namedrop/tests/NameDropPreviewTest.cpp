// The fit of the name drop preview: the margin, and the centring across the direction with room
// to spare.
#include "editor/ui/dialogs/namedrop/NameDropListDlgView.h"

#include <gtest/gtest.h>

namespace {

TEST(NameDropPreviewFit, TheMarginIsATwentiethOfTheLongerSideAndAtLeastTen) {
    struct Case {
        CRect page;
        int margin;
    };
    for (const Case& c : {Case{CRect(0, 0, 1000, 1000), 50}, Case{CRect(0, 0, 100, 60), 10},
                          Case{CRect(0, 0, 2000, 400), 100}}) {
        // A square window over a square page: no centring, the extent is the page plus margins.
        const auto m = CNameDropListDlgView::ComputeMapping(nullptr, c.page, 200, 200);
        const int w = c.page.Width() + 2 * c.margin, h = c.page.Height() + 2 * c.margin;
        EXPECT_EQ(m.viewportExt, CSize(200, 200));
        if (w >= h) {
            EXPECT_EQ(m.windowExt, CSize(w, w));
            EXPECT_EQ(m.windowOrg.x, -c.margin);
        } else {
            EXPECT_EQ(m.windowExt, CSize(h, h));
            EXPECT_EQ(m.windowOrg.y, -c.margin);
        }
    }
}

TEST(NameDropPreviewFit, AWideDesignIsCentredVerticallyATallOneHorizontally) {
    // Page 1000 x 1000 with margin 50: 1100 x 1100 units.
    const CRect page(0, 0, 1000, 1000);
    const auto wide = CNameDropListDlgView::ComputeMapping(nullptr, page, 100, 200);
    EXPECT_EQ(wide.windowExt, CSize(1100, 2200));
    EXPECT_EQ(wide.windowOrg, CPoint(-50, 500 - 1100));
    const auto tall = CNameDropListDlgView::ComputeMapping(nullptr, page, 200, 100);
    EXPECT_EQ(tall.windowExt, CSize(2200, 1100));
    EXPECT_EQ(tall.windowOrg, CPoint(500 - 1100, -50));
}

TEST(NameDropPreviewFit, ObjectsBeyondThePageWidenTheExtent) {
    const CRect objects(-500, 0, 1000, 1000);
    const auto m = CNameDropListDlgView::ComputeMapping(&objects, CRect(0, 0, 1000, 1000), 300, 200);
    // 1500 x 1000 with margin 75: 1650 x 1150 into 300 x 200 (300 * 1150 > 1650 * 200).
    EXPECT_EQ(m.windowExt, CSize(300 * 1150 / 200, 1150));
    EXPECT_EQ(m.windowOrg, CPoint(250 - (300 * 1150 / 200) / 2, -75));
}

} // namespace
