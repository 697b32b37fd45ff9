// The wizards' kinds, the area kept in step with the picture, the mask made from an outline, the
// page colours, the clipped line and the hand-off to the tracing program.
#include "editor/model/image/ImageWizardArea.h"
#include "editor/model/image/TraceforgeHandOff.h"

#include "photolines/bitmap/BitmapEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ImageWizard;

CFPoints Outline(std::initializer_list<std::pair<float, float>> points) {
    CFPoints outline;
    for (const auto& [x, y] : points)
        outline.Add(CFPoint(x, y));
    return outline;
}

TEST(ImageWizardKinds, EachCommandAsksForItsKind) {
    const std::pair<UINT, int> table[] = {{8411, 0}, {8413, 4}, {8414, 3}, {8415, 2},  {8416, 1},  {8418, 6},
                                          {8419, 5}, {8421, 10}, {8422, 9}, {8423, 8}, {8424, 7},  {8412, -1},
                                          {8417, -1}, {8420, -1}};
    for (const auto& [command, type] : table)
        EXPECT_EQ(TypeOfCommand(command), std::optional<int>(type)) << command;
    EXPECT_FALSE(TypeOfCommand(8410).has_value());
    EXPECT_FALSE(TypeOfCommand(8425).has_value());
    EXPECT_EQ(StoredType(10), 10);
    EXPECT_EQ(StoredType(11), 0);
    EXPECT_EQ(StoredType(-1), 0);
    const int grey[] = {-1, 0, 1, 0, -1, 0, -1, -1, 1, 0, -1};
    for (int type = 0; type <= 10; ++type) {
        EXPECT_EQ(GreyVariant(type), grey[type]) << type;
        EXPECT_EQ(UsesThresholdPage(type), type == 1 || type == 5) << type;
    }
}

TEST(ImageWizardArea, TheRectanglesFollowThePictureSize) {
    Area area;
    RescaleAreaRects(area, 400, 300);
    EXPECT_EQ(area.work, CRect(0, 0, 400, 300));
    EXPECT_EQ(area.reference, CSize(400, 300));
    area.work = CRect(10, 20, 110, 220);
    area.saved = CRect(3, 3, 33, 33);
    RescaleAreaRects(area, 400, 300); // the same size: nothing moves
    EXPECT_EQ(area.work, CRect(10, 20, 110, 220));
    RescaleAreaRects(area, 200, 100); // halved across, a third down, each value truncated
    EXPECT_EQ(area.work, CRect(5, 6, 55, 73));
    EXPECT_EQ(area.saved, CRect(1, 1, 16, 11));
    EXPECT_EQ(area.reference, CSize(200, 100));
}

TEST(ImageWizardArea, AFreeOutlineAtThePicturesCornersGivesThePictureAndAFullMask) {
    CFPoints outline = Outline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    const CRect box = OutlineToWorkingRect(320, 240, outline);
    EXPECT_EQ(box, CRect(0, 0, 320, 240));
    EXPECT_FLOAT_EQ(outline[2].x, 1000.0f);
    EXPECT_FLOAT_EQ(outline[2].y, 1000.0f);
    CBitmapEx mask;
    ASSERT_EQ(RasteriseOutlineMask(mask, outline), MaskResult::Made);
    ASSERT_EQ(mask.GetWidth(), 250);
    ASSERT_EQ(mask.GetHeight(), 250);
    EXPECT_EQ(mask.GetDot1(125, 125), 1);
    EXPECT_EQ(mask.GetDot1(10, 240), 1);
    // The outline itself is drawn in 0: the margin along it is outside.
    for (int i = 0; i < 250; ++i) {
        EXPECT_EQ(mask.GetDot1(i, 249), 0) << i;
        EXPECT_EQ(mask.GetDot1(0, i), 0) << i;
    }
}

TEST(ImageWizardArea, AShapeMasksOnlyItsInside) {
    // A diamond: the centre is in, the corners are out.
    CFPoints diamond = Outline({{500, 0}, {0, 500}, {500, 999}, {999, 500}});
    CBitmapEx mask;
    ASSERT_EQ(RasteriseOutlineMask(mask, diamond), MaskResult::Made);
    EXPECT_EQ(mask.GetDot1(125, 125), 1);
    EXPECT_EQ(mask.GetDot1(5, 5), 0);
    EXPECT_EQ(mask.GetDot1(244, 244), 0);
    EXPECT_EQ(mask.GetDot1(5, 244), 0);
}

TEST(ImageWizardArea, KindZeroAndAnEmptyOutlineGiveNoMask) {
    Area area;
    CFPoints shapes[16];
    shapes[2] = Outline({{500, 0}, {0, 500}, {500, 999}, {999, 500}});
    CBitmapEx mask;
    EXPECT_EQ(BuildAreaMask(mask, 0, area, shapes, 16), MaskResult::None);
    EXPECT_EQ(mask.GetDIB(), nullptr);
    EXPECT_EQ(BuildAreaMask(mask, 1, area, shapes, 16), MaskResult::None); // no free outline yet
    EXPECT_EQ(BuildAreaMask(mask, 2, area, shapes, 16), MaskResult::Made);
    EXPECT_NE(mask.GetDIB(), nullptr);
    EXPECT_EQ(OutlineShape(0, area, shapes, 16), nullptr);
    EXPECT_EQ(OutlineShape(1, area, shapes, 16), &area.outlineInBox);
    EXPECT_EQ(OutlineShape(2, area, shapes, 16), &shapes[2]);
    EXPECT_EQ(OutlineShape(16, area, shapes, 16), nullptr);
}

TEST(ImageWizardArea, PageColoursAreFixedOrTheThreads) {
    auto thread = [](int id) { return COLORREF(id * 3); };
    EXPECT_EQ(BackgroundRGB(100, thread), RGB(255, 200, 100));
    EXPECT_EQ(BackgroundRGB(101, thread), RGB(255, 200, 150));
    EXPECT_EQ(BackgroundRGB(102, thread), RGB(255, 200, 200));
    EXPECT_EQ(BackgroundRGB(103, thread), RGB(220, 220, 220));
    EXPECT_EQ(BackgroundRGB(7, thread), COLORREF(21));
}

TEST(ImageWizardArea, LinesAreClippedToTheRectangle) {
    const CRect clip(10, 10, 110, 60); // right and bottom borders at 109 and 59
    struct Case {
        CPoint a, b;
        bool drawn;
        CPoint ca, cb;
    };
    const Case cases[] = {
        {{20, 20}, {50, 40}, true, {20, 20}, {50, 40}},     // inside
        {{0, 5}, {5, 80}, false, {}, {}},                   // both left of the rectangle
        {{0, 30}, {200, 30}, true, {10, 30}, {109, 30}},    // across, horizontal
        {{50, 0}, {50, 100}, true, {50, 10}, {50, 59}},     // across, vertical
        {{0, 10}, {20, 30}, true, {10, 20}, {20, 30}},      // one end moved onto the left border
        {{0, 0}, {5, 200}, false, {}, {}},                  // beside it, both ends beyond the left
    };
    for (const Case& c : cases) {
        CPoint a = c.a, b = c.b;
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y);
        ASSERT_EQ(ClipLine(clip, a, b), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(a, c.ca);
            EXPECT_EQ(b, c.cb);
        }
    }
}

// The hand-off, step by step, with the tracing program absent, starting late or running, with its
// answers as its window layer gives them (0 before its main window is up, nothing without one).
struct HandOffRun {
    std::vector<std::string> log;
    int findsUntilFound = -1; // the find that answers first; -1 never
    int finds = 0;
    int startResult = 33;
    int waited = 0;
    bool packs = true;
    std::vector<std::optional<LRESULT>> answers{LRESULT(1)}; // the last one repeats
    int tells = 0;
    TraceforgeHandOff::Steps Steps() {
        TraceforgeHandOff::Steps s;
        s.find = [this]() -> HWND {
            ++finds;
            return findsUntilFound >= 0 && finds >= findsUntilFound ? reinterpret_cast<HWND>(0x10) : nullptr;
        };
        s.bringForward = [this](HWND) { log.push_back("forward"); };
        s.start = [this] { log.push_back("start"); return startResult; };
        s.wait = [this](int ms) { waited += ms; };
        s.remember = [this](HWND w) { log.push_back(w ? "remember" : "remember none"); };
        s.packPicture = [this](std::vector<BYTE>& dib) {
            log.push_back("pack");
            if (packs)
                dib.assign(40, 1);
            return packs;
        };
        s.tell = [this](HWND, const std::vector<BYTE>& dib, int milliseconds) {
            log.push_back("tell " + std::to_string(dib.size()) + " " + std::to_string(milliseconds));
            const size_t at = std::min(size_t(tells++), answers.size() - 1);
            return answers[at];
        };
        s.showMessage = [this](UINT m) { log.push_back(std::to_string(m)); };
        return s;
    }
};

TEST(TraceforgeHandOffTest, RunningStartedLateAbsentAndUnstartable) {
    {
        HandOffRun run;
        run.findsUntilFound = 1;
        EXPECT_TRUE(TraceforgeHandOff::Run(run.Steps()));
        EXPECT_EQ(run.log, (std::vector<std::string>{"forward", "remember", "pack", "tell 40 3000"}));
        EXPECT_EQ(run.waited, 0);
    }
    {
        HandOffRun run;
        run.findsUntilFound = 5; // answers on the fourth look after the start
        EXPECT_TRUE(TraceforgeHandOff::Run(run.Steps()));
        EXPECT_EQ(run.log, (std::vector<std::string>{"start", "remember", "pack", "tell 40 3000"}));
        EXPECT_EQ(run.waited, 400);
    }
    {
        HandOffRun run;
        EXPECT_FALSE(TraceforgeHandOff::Run(run.Steps()));
        EXPECT_EQ(run.log, (std::vector<std::string>{"start", "remember none", "753"}));
        EXPECT_EQ(run.waited, 3000);
    }
    {
        HandOffRun run;
        run.startResult = 2;
        EXPECT_FALSE(TraceforgeHandOff::Run(run.Steps()));
        EXPECT_EQ(run.log, (std::vector<std::string>{"start", "754", "remember none", "753"}));
        EXPECT_EQ(run.waited, 0);
    }
}

TEST(TraceforgeHandOffTest, AStartedProgramIsToldAgainUntilItsWindowTakesThePicture) {
    {
        // Found at once after the start, its main window up on the third message.
        HandOffRun run;
        run.findsUntilFound = 2;
        run.answers = {LRESULT(0), LRESULT(0), LRESULT(1)};
        EXPECT_TRUE(TraceforgeHandOff::Run(run.Steps()));
        EXPECT_EQ(run.tells, 3);
        EXPECT_EQ(run.waited, 300);
    }
    {
        // Never a main window: told until 3 s are up since the start, then said so.
        HandOffRun run;
        run.findsUntilFound = 2;
        run.answers = {LRESULT(0)};
        EXPECT_FALSE(TraceforgeHandOff::Run(run.Steps()));
        EXPECT_EQ(run.waited, 3000);
        EXPECT_EQ(run.log.back(), "753");
    }
    {
        // A program that runs already and answers 0 is not told again.
        HandOffRun run;
        run.findsUntilFound = 1;
        run.answers = {LRESULT(0)};
        EXPECT_FALSE(TraceforgeHandOff::Run(run.Steps()));
        EXPECT_EQ(run.tells, 1);
        EXPECT_EQ(run.log.back(), "753");
    }
}

TEST(TraceforgeHandOffTest, NoAnswerInTimeOrNoPictureIsSaid) {
    {
        HandOffRun run;
        run.findsUntilFound = 1;
        run.answers = {std::nullopt};
        EXPECT_FALSE(TraceforgeHandOff::Run(run.Steps()));
        EXPECT_EQ(run.log, (std::vector<std::string>{"forward", "remember", "pack", "tell 40 3000", "753"}));
    }
    {
        HandOffRun run;
        run.findsUntilFound = 1;
        run.packs = false;
        EXPECT_FALSE(TraceforgeHandOff::Run(run.Steps()));
        EXPECT_EQ(run.log, (std::vector<std::string>{"forward", "remember", "pack", "8850"}));
    }
}

} // namespace
