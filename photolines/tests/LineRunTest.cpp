// Whole runs in the photo stitch wizard's calling order on pictures made here, in both line modes
// and both placements.
#include "photolines/tests/LineProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The tests fill this by position, in the order jumps, placement, background. The thread count
// stands last so that it can be left out and stay at 1; 0 stands for all threads.
struct Settings {
    int reduceJumps = 0;
    int placeLines = 1;
    int useBackground = 1;
    int threads = 1;
};

// Holds plain copies of what a run produced, so that two runs can be compared after their
// generators are gone.
struct Outcome {
    std::vector<int> groupColours;
    // Nested as group, polyline, point; the outer index matches groupColours.
    std::vector<std::vector<std::vector<std::pair<float, float>>>> lines;
    double total = 0;
    int merges = 0;
    // The kind of each progress call in the order received; the positions are dropped.
    std::vector<int> kinds;
    int points = 0;
};

const std::vector<RGBQUAD> kThreads = {Rgb(20, 20, 20), Rgb(170, 30, 30), Rgb(30, 40, 180), Rgb(40, 140, 50),
                                       Rgb(240, 200, 40)};
constexpr int kDisabled = 3; // the green thread may not be used
constexpr int kOutputWidth = 45, kOutputHeight = 40;

// Performs one complete run. The order of calls matters: colours and picture first, then the edge
// image and the working image, then directions and strengths, then the coloured strokes, and last
// their joining into polylines, each stage using what the earlier ones left in the generator.
Outcome WizardRun(CBitmapEx& picture, const Settings& s) {
    std::vector<RGBQUAD> table = WizardTable(kThreads, Rgb(250, 248, 240));
    const int N = int(kThreads.size());
    // One flag more than there are threads, because the background at index N can be sewn like a
    // thread.
    std::vector<int> flags(size_t(N) + 1, 1);
    flags[kDisabled] = 0;
    // Declared ahead of the generator, which holds on to the sink, so that it is destroyed after
    // it.
    RecordingSink sink;
    CRotateLine generator;
    generator.SetThreadCount(s.threads);
    generator.SetMainFrame(&sink);
    // With five threads this passes 7, 6, 5, 6: seven table entries, six of them usable, the
    // background at index 5 and the blank colour at index 6.
    generator.SetUsableColor(N + 2, N + 1, N, N + 1, table.data());
    generator.FreeMembers(1);
    generator.SetBMPOrg(&picture);
    generator.SetBMPOrgRect(CRect(0, 0, picture.GetWidth(), picture.GetHeight()));
    RotateLineParam param;
    param.useFlags = flags.data();
    param.outputScale = 2.0;
    param.outputWidth = kOutputWidth;
    param.outputHeight = kOutputHeight;
    // The pitch is in tenths of an output unit and the scale is in working pixels per unit; a
    // pitch of 30 would give 30 x 2 / 10 = 6 pixels.
    param.lineLength = int(std::lround(param.pitch * param.outputScale / 10));
    param.placeLines = s.placeLines;
    // Without placement the caller's threshold decides which pixels draw: these pictures' edges
    // are soft.
    if (!s.placeLines)
        param.strengthThreshold = 6;
    param.reduceJumps = s.reduceJumps;
    param.useBackground = s.useBackground;
    // One pixel per 80 of the shorter side, but at least 3. The pictures here are small enough to
    // get 3; a shorter side of 400 would give 5.
    param.windowSize = std::max(3u, unsigned(std::min(picture.GetWidth(), picture.GetHeight()) / 80));
    generator.m_nProgressStep = 8;
    generator.ConvertToBmpLaplace(param.windowSize, param.angleStep, 0);
    generator.MakeRSP(param.outputWidth, param.outputHeight, param.outputScale, &picture);
    // The size has to be read back, because the working image keeps the picture's proportions: a
    // 100 x 84 picture in the 90 x 80 box is bound by its width and does not fill the height.
    const int W = generator.GetRSPWidth(), H = generator.GetRSPHight();
    Features f;
    // EXPECT rather than ASSERT, since the fatal form returns without a value and cannot be used
    // in a function that returns an Outcome.
    EXPECT_EQ(generator.CreateRotateLines(&param, W, H, &f.directions, &f.strengths), 1);
    Outcome out;
    out.total = generator.DecideColorForRotateLine(&param, W, H, f.directions, f.strengths);
    out.merges = generator.ConnectLines(&param);
    RotateLines* lines = generator.GetRLines();
    for (int g = 0; g < lines->count; ++g) {
        // Groups are numbered by sewing order; GetUseColor turns the group number into a table
        // index.
        out.groupColours.push_back(generator.GetUseColor(g));
        out.lines.emplace_back();
        for (int p = 0; p < lines->groups[g].polylineCount; ++p) {
            out.lines.back().emplace_back();
            const CFLPointArray& a = lines->groups[g].polylines[p];
            for (int i = 0; i < a.GetSize(); ++i)
                out.lines.back().back().push_back({a.GetAt(i).x, a.GetAt(i).y});
            out.points += a.GetSize();
        }
    }
    for (auto [position, kind] : sink.calls)
        out.kinds.push_back(kind);
    // All results have been copied by now, so releasing the generator's members cannot affect the
    // Outcome.
    generator.FreeMembers(1);
    return out;
}

struct RunPicture {
    const char* name;
    CBitmapEx image;
};

std::vector<RunPicture> Pictures() {
    std::vector<RunPicture> pictures;
    pictures.push_back({"disc", GradientDisc(100, 84)});
    pictures.push_back({"stripes 30", Stripes(96, 80, 30)});
    pictures.push_back({"stripes 90", Stripes(90, 84, 90)});
    pictures.push_back({"figure", TwoColourFigure(100, 86)});
    return pictures;
}

TEST(LineRun, EveryModeGivesTheSamePolylinesOnOneThreadAndOnAll) {
    // The temporary vector lives until the loop ends, so the reference to its elements stays
    // valid.
    for (RunPicture& picture : Pictures())
        for (Settings s : {Settings{0, 1, 1}, Settings{1, 1, 1}, Settings{0, 0, 1}, Settings{1, 0, 0}}) {
            SCOPED_TRACE(::testing::Message() << picture.name << " jumps " << s.reduceJumps << " place "
                                              << s.placeLines << " background " << s.useBackground);
            const Outcome one = WizardRun(picture.image, s);
            // The loop variable is a copy, so only the second run of this combination sees the
            // change.
            s.threads = 0;
            const Outcome all = WizardRun(picture.image, s);
            // Coordinates and totals are compared exactly: splitting the work over threads may not
            // even change the order in which floating point values are added.
            EXPECT_EQ(one.lines, all.lines);
            EXPECT_EQ(one.total, all.total);
            EXPECT_EQ(one.merges, all.merges);
            // Without placement only pixels above the caller's threshold are strokes: the soft
            // disc has too few of them in any block for a block route.
            const bool sparse = !s.placeLines && s.reduceJumps && std::string(picture.name) == "disc";
            // Only the disc with settings 1, 0, 0 counts as sparse, one of the sixteen
            // combinations. It skips just the checks that something was sewn; the comparisons
            // above and the colour and area checks still apply.
            if (!sparse) {
                EXPECT_GT(one.points, 0);
                EXPECT_GT(one.total, 0);
            }
            // No group for a colour that may not be used, nor for the background unless it is a
            // thread colour.
            for (int colour : one.groupColours) {
                EXPECT_NE(colour, kDisabled);
                // The background's table index equals the number of threads, here 5.
                if (!s.useBackground) {
                    EXPECT_NE(colour, int(kThreads.size()));
                }
            }
            // Every point lies in the output area (tenths of the output unit).
            for (const auto& group : one.lines)
                for (const auto& line : group)
                    for (auto [x, y] : line) {
                        ASSERT_GE(x, 0);
                        // The limits are 45 x 10 = 450 across and 40 x 10 = 400 down, both borders
                        // included.
                        ASSERT_LE(x, kOutputWidth * 10);
                        ASSERT_GE(y, 0);
                        ASSERT_LE(y, kOutputHeight * 10);
                    }
            // Progress came in stage order: directions, strokes, connecting.
            EXPECT_TRUE(std::is_sorted(one.kinds.begin(), one.kinds.end()));
            // Fatal, because front and back may not be called on an empty vector.
            ASSERT_FALSE(one.kinds.empty());
            EXPECT_EQ(one.kinds.front(), 0);
            // A sparse run may end without reaching the connecting stage, so its last kind is left
            // open.
            if (!sparse) {
                EXPECT_EQ(one.kinds.back(), 2);
            }
        }
}

TEST(LineRun, TheTwoColourFigureIsSewnInItsColours) {
    CBitmapEx figure = TwoColourFigure(150, 125);
    const Outcome run = WizardRun(figure, Settings{});
    // The red disc and the blue square carry the most stitch points of the threads.
    std::vector<std::pair<int, int>> byColour;
    for (size_t g = 0; g < run.groupColours.size(); ++g) {
        int points = 0;
        for (const auto& line : run.lines[g])
            points += int(line.size());
        // The point count comes first in the pair so that sorting goes by it; the colour index
        // only breaks ties.
        byColour.push_back({points, run.groupColours[g]});
    }
    // Sorting through reverse iterators puts the largest count at the front.
    std::sort(byColour.rbegin(), byColour.rend());
    std::vector<int> top;
    // Collects up to three threads and passes over the background, which may well have the most
    // points. Red (1) and blue (2) must both be among them, in either order, which leaves one
    // place for another thread.
    for (size_t i = 0; i < byColour.size() && top.size() < 3; ++i)
        if (byColour[i].second != int(kThreads.size()))
            top.push_back(byColour[i].second);
    EXPECT_NE(std::find(top.begin(), top.end(), 1), top.end());
    EXPECT_NE(std::find(top.begin(), top.end(), 2), top.end());
}

TEST(LineRun, AGeneratorWithoutASinkRunsSilentlyAndCanRunAgain) {
    CBitmapEx picture = Stripes(90, 70, 45);
    std::vector<RGBQUAD> table = WizardTable({Rgb(0, 0, 0)}, Rgb(255, 255, 255));
    int flags[2] = {1, 1};
    CRotateLine generator;
    generator.SetUsableColor(3, 2, 1, 2, table.data());
    // The colours are set once, before the loop: they have to survive FreeMembers(1), or the
    // second pass would have none to sew with.
    for (int pass = 0; pass < 2; ++pass) {
        generator.FreeMembers(1);
        generator.SetBMPOrg(&picture);
        generator.SetBMPOrgRect(CRect(0, 0, 90, 70));
        generator.m_nProgressStep = 1;
        unsigned int window = 3;
        generator.ConvertToBmpLaplace(window, 5, 0);
        generator.MakeRSP(45, 35, 2.0, nullptr);
        RotateLineParam param;
        param.useFlags = flags;
        param.outputScale = 2.0;
        param.outputWidth = 45;
        param.outputHeight = 35;
        // Belongs to a single pass, so its destructor deletes the arrays before the next pass
        // receives new ones.
        Features f;
        // Fatal here, as the next step reads both arrays.
        ASSERT_EQ(generator.CreateRotateLines(&param, generator.GetRSPWidth(), generator.GetRSPHight(), &f.directions,
                                              &f.strengths),
                  1);
        EXPECT_GT(generator.DecideColorForRotateLine(&param, generator.GetRSPWidth(), generator.GetRSPHight(),
                                                     f.directions, f.strengths),
                  0);
        generator.ConnectLines(&param);
        ASSERT_GE(generator.GetRLines()->count, 1);
        EXPECT_EQ(generator.GetUseColor(0), 1); // the background, a thread colour here, is sewn first
        CBitmapEx preview;
        generator.SetRLINEMembers(preview);
        // Equal pointers show that the preview shares the generator's pixels instead of holding a
        // copy.
        EXPECT_EQ(preview.GetDIB(), generator.GetRLINEpDIB());
        EXPECT_EQ(preview.GetWidth(), generator.GetRSPWidth());
    }
}

} // namespace
