// The view's state at construction and its settings in the profile.
#include "editor/ui/view/tests/ViewFixture.h"

namespace {

using ViewSettings = ViewFixture;

// Checks the state a view exposes, first with nothing stored, then with values written to the
// frame's profile and picked up through Reopen. The last test reads the built-in mask shapes
// straight from the view and depends on no stored value.
TEST_F(ViewSettings, FirstStartTakesTheDefaults) {
    EXPECT_EQ(view->m_nDisplayMode, 1);
    EXPECT_FALSE(view->m_bShowThreadCuts);
    EXPECT_EQ(view->m_nGridInterval, 25);
    EXPECT_FALSE(view->m_bShowGrid);
    EXPECT_FALSE(view->m_bShowGridAxes);
    EXPECT_FALSE(view->m_bSnapGrid);
    EXPECT_EQ(view->GetUnit(), 0);
    EXPECT_EQ(view->m_sizeViewExt, CSize(12000, 12000));
    EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_SELECT);
}

TEST_F(ViewSettings, StoredValuesComeBackAndAnIntervalBelowOneIsOne) {
    struct Case {
        int stored;
        int used;
    };
    // Both 0 and -7 come back as 1. The stored 1 is the lowest value kept as it is, and 40 passes
    // through unchanged.
    for (const Case c : {Case{0, 1}, Case{-7, 1}, Case{1, 1}, Case{40, 40}}) {
        // The profile has to be filled before Reopen. The four fixed values below differ from the
        // first-start defaults, so a view that ignored the profile would fail here.
        frame.profile[CRecordingViewFrame::Key("GridInterval")] = c.stored;
        frame.profile[CRecordingViewFrame::Key("SV_MODE")] = 2;
        frame.profile[CRecordingViewFrame::Key("DTC_MODE")] = 1;
        frame.profile[CRecordingViewFrame::Key("ShowGrid")] = 1;
        frame.profile[CRecordingViewFrame::Key("SystemUnit")] = 1;
        Reopen();
        EXPECT_EQ(view->m_nGridInterval, c.used) << c.stored;
        EXPECT_EQ(view->m_nDisplayMode, 2);
        EXPECT_TRUE(view->m_bShowThreadCuts);
        EXPECT_TRUE(view->m_bShowGrid);
        EXPECT_EQ(view->GetUnit(), 1);
        // The frame is told the corrected interval: a stored -7 is announced as 1.
        EXPECT_TRUE(frame.Called("ShowGridInterval " + std::to_string(c.used) + " in"));
    }
}

TEST_F(ViewSettings, MaskShapesHaveTheirPointCounts) {
    // Indexed by shape number. Shapes 0 and 1 have no points, so the coordinate loop below does
    // not run for them.
    const int counts[CHoopdeskView::kMaskShapeCount] = {0, 0, 4, 36, 21, 21, 8, 40, 6, 6, 5, 79, 10, 60, 3, 3};
    for (int i = 0; i < CHoopdeskView::kMaskShapeCount; ++i) {
        const CFPoints& shape = view->m_MaskShapes[i];
        EXPECT_EQ(shape.GetSize(), counts[i]) << i;
        for (INT_PTR k = 0; k < shape.GetSize(); ++k) {
            EXPECT_GE(shape[k].x, 0.0f) << i;
            EXPECT_LE(shape[k].x, 999.0f) << i;
            EXPECT_GE(shape[k].y, 0.0f) << i;
            EXPECT_LE(shape[k].y, 999.0f) << i;
        }
    }
    // The circle's halves start at the left and end at the right, through the top or bottom.
    EXPECT_EQ(view->m_MaskShapes[4][0], CFPoint(0, 499));
    EXPECT_EQ(view->m_MaskShapes[4][9], CFPoint(499, 0));
    EXPECT_EQ(view->m_MaskShapes[4][18], CFPoint(999, 499));
    EXPECT_EQ(view->m_MaskShapes[5][9], CFPoint(499, 999));
}

} // namespace
