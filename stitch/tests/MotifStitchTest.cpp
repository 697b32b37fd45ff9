#include "stitch/motiffill/MotifStitch.h"
#include "stitch/motiffill/internal/MotifFillGeometry.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using PairList = std::vector<std::pair<float, float>>;

void SetPath(tagMFOpenPath* path, const PairList& points) {
    path->Resize(UINT(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        path->pPoints[i] = tagMFPoint{points[i].first, points[i].second};
}

// A motif: a zigzag across a cell of 50 by 50, its ends on the cell's middle line.
void SetMotif(tagInData* in, int slot, float interval = 10) {
    in->motif[slot].fWidth = 50;
    in->motif[slot].fHeight = 50;
    SetPath(&in->motif[slot].shape, {{0, 25}, {12, 45}, {25, 5}, {38, 45}, {50, 25}});
    in->fHInterval[slot] = interval;
    in->fVInterval[slot] = 10;
}

// A square of 400 with a square hole of 100 off its middle.
void SetSquareWithHole(tagInData* in) {
    SetPath(&in->outline, {{0, 0}, {400, 0}, {400, 400}, {0, 400}});
    in->nHoles = 1;
    in->pHoles = new tagMFOpenPath[1];
    SetPath(&in->pHoles[0], {{150, 120}, {250, 120}, {250, 220}, {150, 220}});
}

using Paths = std::vector<std::vector<CDPoint>>;

Paths Fill(const tagInData& in, int bMotif1 = 1, int bMotif2 = 0) {
    CMFOpenPathArray out;
    CreateMotifStitch(&in, &out, bMotif1, bMotif2);
    Paths paths;
    for (tagMFOpenPath* p : out) {
        std::vector<CDPoint> path;
        for (UINT i = 0; i < p->nCount; ++i)
            path.emplace_back(double(p->pPoints[i].x), double(p->pPoints[i].y));
        paths.push_back(path);
        delete p;
    }
    return paths;
}

CFillRegion Region(const tagInData& in) {
    CFillRegion region;
    for (UINT i = 0; i < in.outline.nCount; ++i)
        region.outline.Add(CDPoint(double(in.outline.pPoints[i].x), double(in.outline.pPoints[i].y)));
    for (int h = 0; h < in.nHoles; ++h) {
        region.holes.emplace_back();
        for (UINT i = 0; i < in.pHoles[h].nCount; ++i)
            region.holes.back().Add(
                CDPoint(double(in.pHoles[h].pPoints[i].x), double(in.pHoles[h].pPoints[i].y)));
    }
    return region;
}

// Whether p lies in the region or within tol of its boundary.
bool InOrNear(const CDPoint& p, const CFillRegion& region, double tol) {
    if (motiffill::PointInRegion(p, region) != motiffill::PlaceOutside)
        return true;
    for (double dx : {-tol, 0.0, tol})
        for (double dy : {-tol, 0.0, tol})
            if (motiffill::PointInRegion(CDPoint(p.x + dx, p.y + dy), region) != motiffill::PlaceOutside)
                return true;
    return false;
}

TEST(MotifStitch, BlockFillOfASquareWithAHole) {
    for (float angle : {0.0f, 90.0f, 30.0f}) {
        tagInData in;
        SetSquareWithHole(&in);
        SetMotif(&in, 0);
        SetMotif(&in, 1);
        in.fAngle = angle;
        in.fRowOffset = 7;
        in.base = tagMFPoint{200, 200};
        in.wStart = 0;
        in.wEnd = 2;
        const Paths paths = Fill(in);
        ASSERT_FALSE(paths.empty()) << angle;
        const CFillRegion region = Region(in);
        // Every needle point and the middle of every stitch in the region, off the hole (the
        // points that merge within 1.0 may cut a corner of the boundary by as much).
        size_t points = 0;
        for (const std::vector<CDPoint>& path : paths) {
            for (size_t i = 0; i < path.size(); ++i) {
                ++points;
                EXPECT_TRUE(InOrNear(path[i], region, 0.01))
                    << angle << ": " << path[i].x << "," << path[i].y;
                if (i > 0) {
                    const CDPoint mid((path[i].x + path[i - 1].x) / 2, (path[i].y + path[i - 1].y) / 2);
                    EXPECT_TRUE(InOrNear(mid, region, 1.5)) << angle << ": " << mid.x << "," << mid.y;
                }
            }
        }
        EXPECT_GT(points, 200u) << angle;
        // One sequence from the entry corner to the exit corner.
        EXPECT_NEAR(paths.front().front().x, 0, 1e-3) << angle;
        EXPECT_NEAR(paths.front().front().y, 0, 1e-3) << angle;
        EXPECT_NEAR(paths.back().back().x, 400, 1e-3) << angle;
        EXPECT_NEAR(paths.back().back().y, 400, 1e-3) << angle;
    }
}

// Without block mode, only whole motifs whose centre lies inside; none in the hole.
TEST(MotifStitch, WholeMotifsByTheirCentres) {
    tagInData in;
    SetSquareWithHole(&in);
    SetMotif(&in, 0, 0);
    SetMotif(&in, 1, 0);
    in.bLinkEnds = 0;
    const Paths paths = Fill(in);
    ASSERT_FALSE(paths.empty());
    const CFillRegion region = Region(in);
    size_t points = 0;
    for (const std::vector<CDPoint>& path : paths)
        for (const CDPoint& p : path) {
            ++points;
            // A motif is kept whole: it may poke out of the region by up to its half size, never
            // into the hole's middle.
            EXPECT_FALSE(p.x > 175 && p.x < 225 && p.y > 145 && p.y < 195) << p.x << "," << p.y;
        }
    EXPECT_GT(points, 200u);
}

// Whole motifs either side of the hole are sewn as separate paths: no stitch bridges the hole.
TEST(MotifStitch, WholeMotifsAcrossAHoleStaySeparatePaths) {
    tagInData in;
    SetSquareWithHole(&in);
    SetMotif(&in, 0, 0);
    SetMotif(&in, 1, 0);
    in.bLinkEnds = 0;
    const Paths paths = Fill(in);
    // Rows of motifs 50 high with 10 between them.
    const double rowSpacing = 60;
    bool left = false, right = false;
    for (const std::vector<CDPoint>& path : paths) {
        for (size_t i = 0; i < path.size(); ++i) {
            const CDPoint& p = path[i];
            if (p.y > 130 && p.y < 210) {
                left = left || p.x < 140;
                right = right || p.x > 260;
            }
            if (i > 0) {
                const double length = std::hypot(p.x - path[i - 1].x, p.y - path[i - 1].y);
                EXPECT_LE(length, rowSpacing) << path[i - 1].x << "," << path[i - 1].y << " to " << p.x << "," << p.y;
            }
        }
    }
    // There were motifs on both sides of the hole to bridge.
    EXPECT_TRUE(left && right);
}

TEST(MotifStitch, NoMotifGivesTheRunAlongTheOutline) {
    tagInData in;
    SetPath(&in.outline, {{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    SetMotif(&in, 0);
    SetMotif(&in, 1);
    // No height: no rows at all.
    for (int k = 0; k < 2; ++k) {
        in.motif[k].fHeight = 0;
        in.fVInterval[k] = 0;
    }
    in.wStart = 1;
    in.wEnd = 3;
    in.fIntervalPitch = 1000;
    const Paths paths = Fill(in);
    ASSERT_EQ(paths.size(), 1u);
    // From corner 1 to corner 3 the shorter way; on a tie through vertex 0.
    const std::vector<CDPoint>& p = paths[0];
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(p[0].IsEqual({100, 0}));
    EXPECT_TRUE(p[1].IsEqual({0, 0}));
    EXPECT_TRUE(p[2].IsEqual({0, 60}));

    // Entry and exit at one vertex: one point.
    in.wEnd = 1;
    const Paths one = Fill(in);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 1u);

    // A motif without horizontal extent gives no columns either.
    tagInData flat;
    SetPath(&flat.outline, {{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    for (int k = 0; k < 2; ++k) {
        SetPath(&flat.motif[k].shape, {{10, 0}, {10, 40}});
        flat.motif[k].fHeight = 40;
    }
    const Paths none = Fill(flat);
    ASSERT_EQ(none.size(), 1u);

    // Nor does one less than a unit wide: the countless cells are taken as none.
    for (int k = 0; k < 2; ++k)
        SetPath(&flat.motif[k].shape, {{10, 0}, {10.5f, 40}});
    EXPECT_EQ(Fill(flat).size(), 1u);
}

TEST(MotifStitch, QuarterTurnsAreExact) {
    tagInData in;
    SetPath(&in.outline, {{0, 0}, {300, 0}, {300, 300}, {0, 300}});
    // Straight motifs, so that every crossing with the square lies on whole units.
    for (int k = 0; k < 2; ++k) {
        SetMotif(&in, k, 0);
        SetPath(&in.motif[k].shape, {{0, 25}, {50, 25}});
    }
    in.fAngle = 90;
    in.fIntervalPitch = 1000;
    for (const std::vector<CDPoint>& path : Fill(in))
        for (const CDPoint& p : path) {
            EXPECT_EQ(p.x, std::round(p.x));
            EXPECT_EQ(p.y, std::round(p.y));
        }
}

// Points closer than 1.0 on both axes to the one before are dropped.
TEST(MotifStitch, ClosePointsMerge) {
    tagInData in;
    SetSquareWithHole(&in);
    SetMotif(&in, 0);
    SetMotif(&in, 1);
    for (const std::vector<CDPoint>& path : Fill(in))
        for (size_t i = 1; i < path.size(); ++i)
            EXPECT_TRUE(std::fabs(path[i].x - path[i - 1].x) > 1.0 ||
                        std::fabs(path[i].y - path[i - 1].y) > 1.0);
}

// Each call keeps its own work area: fills on two threads at once come out as one after another.
TEST(MotifStitch, CallsRunSideBySide) {
    const auto make = [](tagInData* in, float angle) {
        SetSquareWithHole(in);
        SetMotif(in, 0);
        SetMotif(in, 1);
        in->fAngle = angle;
    };
    tagInData a, b;
    make(&a, 15);
    make(&b, 75);
    const Paths alone = Fill(a), other = Fill(b);
    Paths together, togetherOther;
    for (int round = 0; round < 3; ++round) {
        std::thread t([&] { togetherOther = Fill(b); });
        together = Fill(a);
        t.join();
        ASSERT_EQ(together.size(), alone.size());
        ASSERT_EQ(togetherOther.size(), other.size());
        for (size_t i = 0; i < alone.size(); ++i) {
            ASSERT_EQ(together[i].size(), alone[i].size());
            for (size_t j = 0; j < alone[i].size(); ++j)
                EXPECT_TRUE(together[i][j].IsEqual(alone[i][j]));
        }
    }
}

TEST(MotifStitch, BadInputIsRefused) {
    tagInData empty;
    SetPath(&empty.outline, {{0, 0}, {100, 0}, {100, 60}});
    SetMotif(&empty, 0);
    CMFOpenPathArray out;
    EXPECT_THROW(CreateMotifStitch(&empty, &out, 1, 0), CInvalidArgException); // motif 2 has no points
    EXPECT_EQ(out.GetSize(), 0);

    tagInData corner;
    SetPath(&corner.outline, {{0, 0}, {100, 0}, {100, 60}});
    SetMotif(&corner, 0);
    SetMotif(&corner, 1);
    corner.wEnd = 3;
    EXPECT_THROW(CreateMotifStitch(&corner, &out, 1, 0), CInvalidArgException);
    EXPECT_EQ(out.GetSize(), 0);
}

} // namespace
