#include "editor/model/document/WrkSheet.h"

#include "stitch/model/Sew.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// Rectangles as their four sides in failure messages.
void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// A user hoop whose inch values agree with its millimetres.
UserHoopInfo UH(int w, int h, const char* comment = "") {
    auto inch = [](int mm) { return int(std::trunc(mm * 10.0 / double(25.4f))); };
    return {w, h, inch(w), inch(h), CString(comment)};
}

struct Settings {
    int custom = 0;
    int sheet = 0;
    UserHoopInfo user = {};
    int rotate = 0;
    int customWidth = 200, customHeight = 200;
    int partial = 0;
    float overlap = 10.0f;
    int bk = 7, pg = 19;
};

CWrkSheet Page(const Settings& s) {
    CWrkSheet page;
    page.SetSheet(s.custom, s.sheet, s.user, s.rotate, s.customWidth, s.customHeight, s.partial, s.overlap,
                  s.bk, s.pg);
    return page;
}

struct Stored {
    int custom, sheet, rotate, partial;
};
Stored StoredOf(const CWrkSheet& page) {
    Stored s{};
    UserHoopInfo user;
    CSize size;
    float overlap = 0;
    int bk = 0, pg = 0;
    page.GetSheet(&s.custom, &s.sheet, &user, &s.rotate, &size, &s.partial, &overlap, &bk, &pg);
    return s;
}

std::vector<CRect> Rects(const CArray<CRect, CRect&>& a) {
    std::vector<CRect> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

CSewSeg Stitch(std::initializer_list<CPoint> points, SewSegType type = SewSegStitch) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    return CSewSeg(type, 1, list, 1);
}

} // namespace

TEST(DesignPage, SettingsThatDoNotFitTakeTheirFamilysDefaults) {
    struct Case {
        const char* what;
        Settings in;
        int sheet, rotate, partial;
    } cases[] = {
        {"custom page, hoop of the other family",
         {.custom = 1, .sheet = 3, .rotate = 1, .partial = 16},
         15,
         0,
         16},
        {"unknown hoop", {.sheet = 40, .rotate = 1}, 0, 0, 0},
        {"family B hoop, family A partial hoop", {.sheet = 7, .partial = 3}, 7, 0, 7},
        {"hoop 2 turned", {.sheet = 2, .rotate = 1}, 2, 1, 0},
        {"hoop 5 is never turned", {.sheet = 5, .rotate = 1}, 5, 0, 0},
        {"invalid user hoop", {.sheet = 254, .user = UH(30, 30)}, 0, 0, 0},
        {"valid multi-needle user hoop", {.sheet = 255, .user = UH(300, 300), .partial = 18}, 255, 0, 18},
        {"custom page, unknown partial hoop", {.custom = 1, .sheet = 15, .partial = 99}, 0, 0, 0},
        {"custom page, user hoop of its family",
         {.custom = 1, .sheet = 254, .user = UH(120, 130), .partial = 2},
         254,
         0,
         2},
    };
    for (const Case& c : cases) {
        const Stored s = StoredOf(Page(c.in));
        EXPECT_EQ(s.sheet, c.sheet) << c.what;
        EXPECT_EQ(s.rotate, c.rotate) << c.what;
        EXPECT_EQ(s.partial, c.partial) << c.what;
    }
}

TEST(DesignPage, PageRectangleAndCardFlag) {
    struct Case {
        const char* what;
        Settings in;
        CRect page;
        int card;
    } cases[] = {
        {"hoop 0", {}, {500, 500, 1500, 1500}, 1},
        {"hoop 2 turned", {.sheet = 2, .rotate = 1}, {-300, 200, 2300, 1800}, 1},
        {"hoop 19", {.sheet = 19}, {-750, -750, 2750, 2750}, 0},
        {"user hoop B 360 x 200",
         {.sheet = 255, .user = UH(360, 200), .rotate = 1},
         {-800, 0, 2800, 2000},
         1},
        {"user hoop B 361 x 200", {.sheet = 255, .user = UH(361, 200)}, {-805, 0, 2805, 2000}, 0},
        {"user hoop A 200 x 300", {.sheet = 254, .user = UH(200, 300)}, {0, -500, 2000, 2500}, 1},
        {"user hoop A 300 x 201", {.sheet = 254, .user = UH(300, 201)}, {-500, -5, 2500, 2005}, 0},
        {"custom page", {.custom = 1, .customWidth = 400, .customHeight = 250}, {-1000, -250, 3000, 2250}, 1},
    };
    for (const Case& c : cases) {
        const CWrkSheet page = Page(c.in);
        EXPECT_EQ(page.GetSheetRect(), c.page) << c.what;
        EXPECT_EQ(page.GetCardFlag(), c.card) << c.what;
    }
}

TEST(DesignPage, SizesClassesAndTestsFollowThePartialHoopOnCustomPages) {
    struct Case {
        const char* what;
        Settings in;
        CSize size;
        int sizeClass;
        bool multiNeedle, rotatable;
    } cases[] = {
        {"hoop 0", {}, {100, 100}, 0, false, false},
        {"hoop 1", {.sheet = 1}, {130, 180}, 1, false, true},
        {"hoop 2", {.sheet = 2}, {160, 260}, 3, false, true},
        {"hoop 3", {.sheet = 3}, {160, 260}, 2, false, true},
        {"hoop 4", {.sheet = 4}, {180, 300}, 4, false, true},
        {"hoop 6", {.sheet = 6}, {200, 300}, 5, false, true},
        {"hoop 11", {.sheet = 11}, {100, 180}, 1, false, true},
        {"hoop 12", {.sheet = 12}, {100, 172}, 0, false, true},
        {"hoop 13 turned", {.sheet = 13, .rotate = 1}, {300, 130}, 1, false, true},
        {"hoop 16", {.sheet = 16}, {180, 130}, 5, true, true},
        {"hoop 26", {.sheet = 26}, {150, 150}, 4, false, false},
        {"hoop 27", {.sheet = 27}, {45, 24}, 5, true, true},
        {"user hoop A 100 x 100", {.sheet = 254, .user = UH(100, 100)}, {100, 100}, 0, false, false},
        {"user hoop A 130 x 180", {.sheet = 254, .user = UH(130, 180)}, {130, 180}, 1, false, false},
        {"user hoop A 260 x 160", {.sheet = 254, .user = UH(260, 160)}, {260, 160}, 2, false, false},
        {"user hoop A 300 x 180", {.sheet = 254, .user = UH(300, 180)}, {300, 180}, 4, false, false},
        {"user hoop A 301 x 180", {.sheet = 254, .user = UH(301, 180)}, {301, 180}, 5, false, false},
        {"user hoop B", {.sheet = 255, .user = UH(100, 100), .partial = 7}, {100, 100}, 5, true, false},
        {"custom page on hoop 2", {.custom = 1, .partial = 2}, {160, 260}, 3, false, false},
        {"custom page on hoop 18",
         {.custom = 1, .sheet = 15, .customWidth = 500, .customHeight = 500, .partial = 18},
         {360, 200},
         5,
         true,
         false},
    };
    for (const Case& c : cases) {
        const CWrkSheet page = Page(c.in);
        EXPECT_EQ(page.GetSheetSize(), c.size) << c.what;
        EXPECT_EQ(page.GetHoopSizeClass(), c.sizeClass) << c.what;
        EXPECT_EQ(page.IsMultiNeedleHoop() != FALSE, c.multiNeedle) << c.what;
        EXPECT_EQ(page.CanRotate90() != FALSE, c.rotatable) << c.what;
    }
    EXPECT_EQ(Page({.sheet = 19}).GetPartialHoopSize(), CSize(350, 190));
}

TEST(DesignPage, HoopsBySizeAndById) {
    struct Case {
        int w, h, flag, index;
    } cases[] = {{100, 100, 0, 0}, {45, 24, 0, 0},    {160, 260, 0, 2}, {160, 260, 1, 3},
                 {300, 200, 0, 7}, {130, 300, 0, 13}, {180, 130, 0, 0}, {999, 1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CWrkSheet::FindHoopBySize(c.w, c.h, c.flag), c.index) << c.w << " x " << c.h;
    EXPECT_EQ(CWrkSheet::FindHoopIndex(27), 27);
    EXPECT_EQ(CWrkSheet::FindHoopIndex(255), 0);
}

TEST(DesignPage, UserHoopsAreCheckedAgainstTheirInches) {
    struct Case {
        UserHoopInfo hoop;
        bool valid;
    } cases[] = {
        {{100, 100, 39, 39, ""}, true},
        {{101, 101, 40, 40, ""}, true}, // millimetres that come from the inches
        {{100, 100, 40, 39, ""}, false},
        {{39, 100, 15, 39, ""}, false},
        {{1000, 1000, 393, 393, "twenty characters..."}, true},
        {{1001, 1000, 394, 393, ""}, false},
        {{100, 100, 39, 39, "twenty-one characters"}, false},
        // Inches whose millimetres do not fit an int.
        {{100, 100, 2000000000, 39, ""}, false},
        {{100, 100, -2000000000, -2000000000, ""}, false},
    };
    for (Case& c : cases) {
        UserHoopInfo hoop = c.hoop;
        EXPECT_EQ(CWrkSheet::ValidateUserHoop(&hoop) != FALSE, c.valid) << c.hoop.nWidthMM;
        EXPECT_TRUE(c.valid ? hoop == c.hoop : hoop == UserHoopInfo());
    }
}

TEST(DesignPage, UserHoopFileKeepsTheValidRecordsUpToTheFirstEmptyLine) {
    const auto dir = std::filesystem::temp_directory_path() / ("hoopdesk-page-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Settings");
    {
        std::ofstream out(dir / "Settings" / "uhi.txt");
        out << "120,130,47,51,\nGarden,\n"                // a record
            << "120,130,47,51\nNo last comma,\n"          // three commas: skipped
            << "130,140,51,55,\nTwenty-one characters,\n" // comment too long
            << "100,100,2000000000,39,\nHuge inches,\n"   // inches far out of range
            << "4294967396,100,39,39,\nWrapped,\n"         // no 100 mm side once wrapped to 32 bits
            << "100,4294967396,39,39,\nWrapped,\n"
            << "200,300,78,118,\nBanner,\n"
            << "\n"
            << "150,150,59,59,\nAfter the end,\n";
    }
    const CWrkSheet page((dir.string() + "\\").c_str());
    const std::vector<UserHoopInfo> hoops = page.GetUserHoops();
    ASSERT_EQ(hoops.size(), 2u);
    EXPECT_EQ(hoops[0], (UserHoopInfo{120, 130, 47, 51, "Garden"}));
    EXPECT_EQ(hoops[1], (UserHoopInfo{200, 300, 78, 118, "Banner"}));
    std::filesystem::remove_all(dir);

    EXPECT_TRUE(CWrkSheet((dir.string()).c_str()).GetUserHoops().empty());
}

TEST(DesignPage, HoopingsOfMultiPositionHoops) {
    CRect r[3];
    ASSERT_TRUE(Page({.sheet = 12}).GetHoopPositionRects(&r[0], &r[1], &r[2]));
    EXPECT_EQ(r[0], CRect(500, 140, 1500, 1140));
    EXPECT_EQ(r[1], CRect(500, 500, 1500, 1500));
    EXPECT_EQ(r[2], CRect(500, 860, 1500, 1860));
    ASSERT_TRUE(Page({.sheet = 13, .rotate = 1}).GetHoopPositionRects(&r[0], &r[1], &r[2]));
    EXPECT_EQ(r[0], CRect(-500, 350, 1300, 1650));
    EXPECT_EQ(r[1], CRect(100, 350, 1900, 1650));
    EXPECT_EQ(r[2], CRect(700, 350, 2500, 1650));
    EXPECT_FALSE(Page({.custom = 1}).GetHoopPositionRects(&r[0], &r[1], &r[2]));
    EXPECT_FALSE(Page({.sheet = 19}).GetHoopPositionRects(&r[0], &r[1], &r[2]));
    ASSERT_TRUE(Page({.sheet = 19}).GetTwoPositionRects(&r[0], &r[1]));
    EXPECT_EQ(r[0], CRect(-750, -750, 2750, 1150));
    EXPECT_EQ(r[1], CRect(-750, 850, 2750, 2750));
    EXPECT_FALSE(Page({.sheet = 13}).GetTwoPositionRects(&r[0], &r[1]));
}

TEST(DesignPage, TilesOfCustomPagesAndHoop19) {
    struct Case {
        const char* what;
        Settings in;
        BOOL division;
        int columns, rows;
        std::vector<CRect> tiles;
    } cases[] = {
        {"400 x 250 on hoop 4",
         {.custom = 1, .customWidth = 400, .customHeight = 250, .partial = 4},
         FALSE,
         3,
         1,
         {{-1000, -250, 700, 2650}, {600, -250, 2300, 2650}, {2200, -250, 3900, 2650}}},
        {"the same divided: seams in the middle of each overlap, 1 mm shared",
         {.custom = 1, .customWidth = 400, .customHeight = 250, .partial = 4},
         TRUE,
         3,
         1,
         {{-1000, -250, 655, 2650}, {645, -250, 2255, 2650}, {2245, -250, 3900, 2650}}},
        {"a page no larger than the overlap",
         {.custom = 1, .customWidth = 1, .customHeight = 1},
         FALSE,
         0,
         0,
         {}},
        {"hoop 19", {.sheet = 19}, FALSE, 1, 2, {{-750, -750, 2750, 1150}, {-750, 850, 2750, 2750}}},
        {"hoop 19 divided", {.sheet = 19}, TRUE, 1, 2, {{-750, -750, 2750, 1005}, {-750, 995, 2750, 2750}}},
    };
    for (const Case& c : cases) {
        CArray<CRect, CRect&> tiles;
        int columns = -1, rows = -1;
        ASSERT_TRUE(Page(c.in).GetPartialHoopRects(tiles, &columns, &rows, c.division)) << c.what;
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(Rects(tiles), c.tiles) << c.what;
    }
    CArray<CRect, CRect&> tiles;
    int columns = -1, rows = -1;
    EXPECT_FALSE(Page({.sheet = 2}).GetPartialHoopRects(tiles, &columns, &rows, FALSE));
    EXPECT_EQ(columns, -1);
}

TEST(DesignPage, OverlapsThatLeaveNoTileAreCutBack) {
    struct Case {
        float overlap, stored;
    } cases[] = {{10.0f, 10.0f}, {80.0f, 80.0f}, {500.0f, 80.0f}, {-5.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        // Hoop 0: tiles of 900 x 900, so at most 80 mm of overlap leaves 10 mm of step.
        const CWrkSheet page =
            Page({.custom = 1, .customWidth = 1000, .customHeight = 300, .overlap = c.overlap});
        int custom = 0, sheet = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
        UserHoopInfo user;
        CSize size;
        float overlap = -1;
        page.GetSheet(&custom, &sheet, &user, &rotate, &size, &partial, &overlap, &bk, &pg);
        EXPECT_EQ(overlap, c.stored) << c.overlap;
        CArray<CRect, CRect&> tiles;
        int columns = 0, rows = 0;
        ASSERT_TRUE(page.GetPartialHoopRects(tiles, &columns, &rows, FALSE));
        EXPECT_LE(columns, 100);
    }
}

TEST(DesignPage, PartsWithStitchesTakeTheOverlapFromEmptyNeighbours) {
    // 170 x 90 mm on hoop 0: two tiles side by side, the seam at x = 1000 in a 100-unit overlap.
    const CWrkSheet page = Page({.custom = 1, .customWidth = 170, .customHeight = 90});
    struct Case {
        const char* what;
        CSew sew;
        std::vector<CRect> parts;
    } cases[] = {
        {"all stitches in the first tile",
         [] {
             CSew s;
             s.Add(Stitch({{300, 700}, {400, 800}}));
             return s;
         }(),
         {{150, 550, 1050, 1450}, {1050, 550, 1850, 1450}}},
        {"the design's box reaches over the far edge of the overlap",
         [] {
             CSew s;
             s.Add(Stitch({{300, 700}, {1040, 700}}));
             s.Add(Stitch({{1040, 700}, {1060, 900}}, SewSegFeed));
             return s;
         }(),
         {{150, 550, 1005, 1450}, {995, 550, 1850, 1450}}},
        {"stitches in both tiles",
         [] {
             CSew s;
             s.Add(Stitch({{300, 700}, {1600, 800}}));
             return s;
         }(),
         {{150, 550, 1005, 1450}, {995, 550, 1850, 1450}}},
    };
    for (const Case& c : cases) {
        CArray<CRect, CRect&> parts;
        int columns = 0, rows = 0;
        ASSERT_TRUE(page.DivideIntoHoopParts(parts, &columns, &rows, c.sew)) << c.what;
        EXPECT_EQ(Rects(parts), c.parts) << c.what;
    }
    CArray<CRect, CRect&> parts;
    int columns = 0, rows = 0;
    EXPECT_FALSE(Page({.sheet = 1}).DivideIntoHoopParts(parts, &columns, &rows, CSew()));
}

TEST(DesignPage, SeamsMoveForDiagonalNeighboursToo) {
    // 170 x 170 mm: four tiles; stitches only in the top-left one.
    const CWrkSheet page = Page({.custom = 1, .customWidth = 170, .customHeight = 170});
    CSew sew;
    sew.Add(Stitch({{300, 300}, {400, 400}}));
    CArray<CRect, CRect&> parts;
    int columns = 0, rows = 0;
    ASSERT_TRUE(page.DivideIntoHoopParts(parts, &columns, &rows, sew));
    ASSERT_EQ(columns, 2);
    ASSERT_EQ(rows, 2);
    // The top-left part reaches the far edges of both overlaps; its neighbours and the diagonal
    // one give way. What lies between the others holds no stitches.
    EXPECT_EQ(Rects(parts), (std::vector<CRect>{{150, 150, 1050, 1050},
                                                {1050, 150, 1850, 1005},
                                                {150, 1050, 1005, 1850},
                                                {1050, 1050, 1850, 1850}}));
}

TEST(DesignPage, NeighboursInTheGrid) {
    struct Case {
        int index, direction, expected;
    } cases[] = {{4, 0, 0}, {4, 1, 1},  {4, 2, 2},  {4, 3, 3},  {4, 4, 5},  {4, 5, 6}, {4, 6, 7},
                 {4, 7, 8}, {0, 0, -1}, {2, 4, -1}, {6, 6, -1}, {3, 3, -1}, {4, 8, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CWrkSheet::GetNeighbourPart(c.index, c.direction, 3, 3), c.expected)
            << c.index << " " << c.direction;
}

TEST(DesignPage, OctagonCorners) {
    const CWrkSheet page = Page({.sheet = 22});
    CPoint tr[5], tl[5], bl[5], br[5];
    page.GetOctagonCornerPolygons(tr, tl, bl, br);
    auto v = [](const CPoint* p) { return std::vector<CPoint>(p, p + 5); };
    EXPECT_EQ(v(tr), (std::vector<CPoint>{{1600, 400}, {1210, 400}, {1210, 500}, {1500, 790}, {1600, 790}}));
    EXPECT_EQ(v(tl), (std::vector<CPoint>{{790, 400}, {400, 400}, {400, 790}, {500, 790}, {790, 500}}));
    EXPECT_EQ(v(bl), (std::vector<CPoint>{{500, 1210}, {400, 1210}, {400, 1600}, {790, 1600}, {790, 1500}}));
    EXPECT_EQ(v(br),
              (std::vector<CPoint>{{1600, 1210}, {1500, 1210}, {1210, 1500}, {1210, 1600}, {1600, 1600}}));
    Page({.sheet = 23}).GetOctagonCornerPolygons(tr, tl, bl, br);
    EXPECT_EQ(tr[0], CPoint(1750, 250));
    Page({.sheet = 0}).GetOctagonCornerPolygons(tr, tl, bl, br);
    EXPECT_EQ(br[4], CPoint(1900, 1900));
}
