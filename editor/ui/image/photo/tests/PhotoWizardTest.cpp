// The photo stitch wizard's arithmetic: lines into stitches (subdivision, feeds, fasten points,
// placement, thread ids), the colour table, the tone candidates and the units.
#include "editor/ui/image/photo/PhotoThreads.h"
#include "editor/ui/image/photo/PhotoWizard.h"

#include "charts/ColData.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewSeg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Each test gets its own loaded colour database and a 200 x 100 picture. The ASSERT in SetUp is
// fatal, so a colour directory that yields too few threads stops the test before its body indexes
// the colours.
class PhotoWizardTest : public testing::Test {
protected:
    void SetUp() override {
        int error = 0;
        colours.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        ASSERT_GT(PhotoStitch::ThreadTotal(colours), 10);
        picture.AllocTrueBMP(200, 100, 255);
    }
    // One group of the given polylines.
    struct Lines {
        // Owns the point arrays that the groups refer to by raw pointer. The arrays sit on the
        // heap, so they stay where they are when this vector grows. A Lines object must outlive
        // every use of its record.
        std::vector<std::unique_ptr<CFLPointArray[]>> arrays;
        std::vector<RotateLineGroup> groups;
        RotateLines record;
        void Group(int colour, const std::vector<std::vector<CFLPoint>>& polylines) {
            auto lines = std::make_unique<CFLPointArray[]>(polylines.size());
            for (size_t j = 0; j < polylines.size(); ++j)
                for (const CFLPoint& p : polylines[j])
                    lines[j].Add(p, 1);
            RotateLineGroup group;
            group.usePosition = colour;
            group.polylineCount = int(polylines.size());
            // The address is taken before the unique_ptr is moved into arrays; the move hands over
            // ownership and leaves the address valid.
            group.polylines = lines.get();
            arrays.push_back(std::move(lines));
            groups.push_back(group);
            record.count = int(groups.size());
            // Set again on every call, because push_back may move the groups and leave an earlier
            // data() pointer dangling.
            record.groups = groups.data();
        }
    };
    static std::vector<CPoint> PointsOf(const CSewSeg& seg) {
        std::vector<CPoint> out;
        const CPoints points = seg.GetPoints();
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            out.push_back(p);
        }
        return out;
    }
    CColData colours;
    CBitmapEx picture;
};

// The segment from x = 10 to 110 is 100 units long. At pitch 30 it needs four equal parts of 25,
// since three would exceed the pitch, which puts points at 35, 60, 85 and 110.
TEST_F(PhotoWizardTest, ALongSegmentIsDividedAtThePitchAShortOneIsOneStitchAndAOnePointLineAddsNothing) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    wizard.m_rcWork = CRect(0, 0, 200, 100);
    // No hatch parameters are passed below, so the stitches are expected in this single thread.
    wizard.m_nSingleThread = 7;
    Lines lines;
    lines.Group(1, {{FLPoint(10, 10), FLPoint(110, 10)}, {FLPoint(150, 50)}, {FLPoint(120, 20), FLPoint(140, 20)}});
    CSew sew;
    wizard.MakeSewFromLines(lines.record, picture, 1, sew, 2000, 1000, 30, nullptr);
    // stitch, feed, stitch: the one-point line adds nothing.
    ASSERT_EQ(sew.GetSize(), 3);
    const CSewSeg first = sew.GetAt(0);
    EXPECT_EQ(first.GetType(), SewSegStitch);
    EXPECT_EQ(first.GetColor(), 7u);
    const std::vector<CPoint> p = PointsOf(first);
    // The divided line alone accounts for five points (10, 35, 60, 85, 110), so a sixth shows that
    // fasten points were added as well.
    ASSERT_GE(p.size(), 6u);
    EXPECT_EQ(p.front(), CPoint(10, 10));
    // The run along the segment: 25, 50, 75 inserted before the end.
    std::vector<int> xs;
    for (const CPoint& q : p)
        xs.push_back(q.x);
    // Fasten points near the start make the index of 35 uncertain, so it is searched for, and the
    // three points after it are checked relative to it. The ASSERT below keeps an end iterator
    // from being dereferenced.
    const auto at = std::find(xs.begin() + 1, xs.end(), 35);
    ASSERT_NE(at, xs.end());
    EXPECT_EQ(*(at + 1), 60);
    EXPECT_EQ(*(at + 2), 85);
    EXPECT_EQ(*(at + 3), 110);
    // The feed starts where the first line ended, not at the one-point line.
    const std::vector<CPoint> feed = PointsOf(sew.GetAt(1));
    EXPECT_EQ(sew.GetAt(1).GetType(), SewSegFeed);
    EXPECT_EQ(feed.back(), CPoint(120, 20));
    // Compared with the last point actually sewn, fasten points included, so the feed must join
    // the stitches without a gap.
    EXPECT_EQ(feed.front(), p.back());
    // 20 units at pitch 30: no point between.
    const std::vector<CPoint> third = PointsOf(sew.GetAt(2));
    // Fasten points of the line from 120 to 140 can reach 123 and 137, so the window 125 to 135
    // excludes them but would catch a dividing point at the middle, 130.
    int between = 0;
    for (const CPoint& q : third)
        between += q.x > 124 && q.x < 136 ? 1 : 0; // fasten stitches lie within 3 units of the ends
    EXPECT_EQ(between, 0);
}

// The offset is the working rectangle's corner scaled to the design size: 50 x 2000 / 200 = 500
// and 20 x 1000 / 100 = 200. Line points are added to it unscaled, so x = 3.7 becomes 503.7 and is
// stored as 503.
TEST_F(PhotoWizardTest, TheStitchesArePlacedAtTheWorkingOffsetAndTakeTheirThreadsByKind) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    // A working rectangle from (50, 20) of a 200 x 100 picture placed 2000 x 1000: offset (500, 200).
    wizard.m_rcWork = CRect(50, 20, 150, 80);
    Lines lines;
    lines.Group(1, {{FLPoint(3.7f, 4.2f), FLPoint(40, 4)}});
    lines.Group(3, {{FLPoint(10, 10), FLPoint(20, 10)}});
    HatchParams hatch;
    // Slots count from 0 and line colours from 1. Different values in slots 0 and 2 show up a
    // shifted index.
    hatch.threads[0] = 11, hatch.threads[2] = 33;
    CSew sew;
    wizard.MakeSewFromLines(lines.record, picture, 6, sew, 2000, 1000, 30, &hatch);
    ASSERT_EQ(sew.GetSize(), 3);
    EXPECT_EQ(PointsOf(sew.GetAt(0)).front(), CPoint(503, 204)) << "truncated toward zero";
    EXPECT_EQ(sew.GetAt(0).GetColor(), 11u);
    EXPECT_EQ(sew.GetAt(2).GetColor(), 33u) << "colour 3 takes slot 2";
    EXPECT_EQ(sew.GetAt(1).GetColor(), 33u) << "the feed is in the next line's thread";
}

// With n threads, entries 0 to n - 1 are threads, n is the background and n + 1 the blank, so the
// table holds at least n + 2 entries.
TEST_F(PhotoWizardTest, TheColourTableDimsEveryThreadAndEndsWithTheBackgroundAndTheBlank) {
    CPhotoWizard wizard(&colours, 0, RGB(10, 20, 30));
    const int n = wizard.ThreadTotal();
    const RGBQUAD* table = wizard.ColorTable();
    const COLORREF first = colours.GetRGBValue(colours.GetID(0, 0));
    // Integer arithmetic, multiplied before dividing: 255 gives 24225 / 100 = 242. Dividing first
    // would turn every value below 100 into 0.
    EXPECT_EQ(table[0].rgbRed, GetRValue(first) * 95 / 100);
    EXPECT_EQ(table[0].rgbBlue, GetBValue(first) * 95 / 100);
    // The background is not dimmed: 10 stays 10, where 95 percent would give 9.
    EXPECT_EQ(table[n].rgbRed, 10);
    EXPECT_EQ(table[n].rgbBlue, 30);
    EXPECT_EQ(table[n + 1].rgbGreen, 254);
    // Positions past the colour order answer N.
    EXPECT_EQ(wizard.ColorIndexAt(n + 1), n);
    // A negative position gets the same background answer as one past the end, so neither reads
    // outside the order.
    EXPECT_EQ(wizard.ColorIndexAt(-1), n);
    EXPECT_LT(wizard.ColorIndexAt(0), n + 1);
    // Types 2 to 4: the background entry gives id 0.
    EXPECT_EQ(PhotoStitch::IdOfIndex(colours, n), 0u);
    EXPECT_EQ(PhotoStitch::IdOfIndex(colours, 0), colours.GetID(0, 0));
}

// These functions need neither colours nor a picture, hence no fixture.
TEST(PhotoStitchValues, CandidateCellsUnitsAndAngles) {
    struct Case {
        int t1, t2, b1, b2, selected;
    };
    // The expected values fit a grid of two t1 values (b1 + 2, then b1) by three t2 values (b2, b2
    // + 2, b2 + 4). At the limits the base shifts to keep the grid within 0 to 10: t1 = 10 gives
    // b1 = 8 and cell 0, t2 = 10 gives b2 = 6 and cell 5.
    for (const Case& c : {Case{5, 5, 5, 3, 4}, Case{10, 0, 8, 0, 0}, Case{0, 10, 0, 6, 5}}) {
        const PhotoStitch::CandidateBase base = PhotoStitch::CandidatesFor(c.t1, c.t2);
        EXPECT_EQ(base.b1, c.b1) << c.t1 << "," << c.t2;
        EXPECT_EQ(base.b2, c.b2) << c.t1 << "," << c.t2;
        EXPECT_EQ(base.selected, c.selected) << c.t1 << "," << c.t2;
        // Neither -1 is an expected result, so an output left unset fails the round trip.
        int t1 = -1, t2 = -1;
        PhotoStitch::CandidatePair(base, base.selected, t1, t2);
        EXPECT_EQ(t1, c.t1);
        EXPECT_EQ(t2, c.t2);
    }
    const PhotoStitch::CandidateBase middle = PhotoStitch::CandidatesFor(5, 5);
    // Cells run through t2 first: k = 0 to 2 share the higher t1, and k = 4 is the chosen pair (5,
    // 5) itself.
    const int expected[6][2] = {{7, 3}, {7, 5}, {7, 7}, {5, 3}, {5, 5}, {5, 7}};
    for (int k = 0; k < 6; ++k) {
        int t1 = 0, t2 = 0;
        PhotoStitch::CandidatePair(middle, k, t1, t2);
        EXPECT_EQ(t1, expected[k][0]);
        EXPECT_EQ(t2, expected[k][1]);
    }
    // With unit 1 the results fit a factor of 254: 0.39 x 254 = 99.06, stored as 99. With unit 0
    // the factor is 10, so 3.5 becomes 35.
    EXPECT_EQ(PhotoStitch::StoredPitch(0.39f, 1), 99);
    EXPECT_EQ(PhotoStitch::StoredPitch(0.08f, 1), 20);
    EXPECT_EQ(PhotoStitch::StoredPitch(3.5f, 0), 35);
    // 0.5 x 10 would be 5; the result is raised to the minimum of 20.
    EXPECT_EQ(PhotoStitch::StoredPitch(0.5f, 0), 20);
    EXPECT_EQ(PhotoStitch::NormaliseAngle(370), 10);
    // The remainder operator keeps the sign in C++, so negative angles need their own cases. A
    // full negative turn must give 0, not 360.
    EXPECT_EQ(PhotoStitch::NormaliseAngle(-10), 350);
    EXPECT_EQ(PhotoStitch::NormaliseAngle(-360), 0);
}

} // namespace
