// The clip-art reader on small SVG documents of our own: natural sizes, region records, holes,
// the fit into the target, and the refusals of documents it must not spend unbounded work on.
#include "makerlibs/vectorread/Vectorread.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Found by argument lookup from the standard algorithms: at the points' own (global) scope.
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

namespace {

// Both namespaces are declared so that bodies may use href as well as xlink:href. The size comes
// only from the attributes passed in.
std::string Svg(const std::string& rootAttributes, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " +
           rootAttributes + ">" + body + "</svg>";
}

// Copies a C array into a vector, so that a comparison covers the count as well as the points.
std::vector<POINT> Points(const POINT* points, int count) { return std::vector<POINT>(points, points + count); }

// Frees the record's arrays even when a failed ASSERT leaves the test early. Copying is disabled
// because two copies would free the same arrays.
struct Record {
    tagREGIONINFO info;
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record() { VectorreadFreeRegionInfo(&info); }
};

// Each test gets a fresh reader. With the default target, a view box of 100 x 100 is drawn at ten
// design units per unit, which most expected coordinates below rest on.
class VectorreadRead : public ::testing::Test {
protected:
    CVectorread reader;
    int Read(const std::string& text, const CRect& target = CRect(0, 0, 1000, 1000)) {
        return reader.ProcessMetafileData(text.data(), text.size(), target);
    }
};

TEST(VectorreadSize, NaturalSizeInHundredthsOfAMillimetre) {
    // 96 pixels, 72 points and 6 picas are each one inch, so 25.4 mm or 2540; 48 without a unit is
    // half of that. A width of 50 mm with a 200:100 view box gives a height of 25 mm. Percentages
    // fall back to the view box, where 192 pixels make 5080.
    struct Case {
        const char* attributes;
        LONG cx, cy;
    } cases[] = {
        {"width=\"40mm\" height=\"20mm\"", 4000, 2000},
        {"width=\"96px\" height=\"48\"", 2540, 1270},
        {"width=\"1in\" height=\"72pt\"", 2540, 2540},
        {"width=\"2cm\" height=\"6pc\"", 2000, 2540},
        {"width=\"1.5e1mm\" height=\"10mm\"", 1500, 1000},
        // No size: the view box in pixels; one side: the other from the view box's proportions.
        {"viewBox=\"0 0 96 48\"", 2540, 1270},
        {"width=\"50mm\" viewBox=\"0,0,200,100\"", 5000, 2500},
        {"width=\"100%\" height=\"100%\" viewBox=\"10 10 192 96\"", 5080, 2540},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so that a size cannot carry over from the case before.
        CVectorread reader;
        const std::string text = Svg(c.attributes, "<rect width=\"10\" height=\"10\"/>");
        // Stops at a refused document, since the size would then be zero and the comparisons would
        // say nothing more.
        ASSERT_TRUE(reader.LoadPictureData(text.data(), text.size())) << c.attributes;
        EXPECT_EQ(reader.GetPictureSize().cx, c.cx) << c.attributes;
        EXPECT_EQ(reader.GetPictureSize().cy, c.cy) << c.attributes;
    }
}

TEST_F(VectorreadRead, FilledStrokedRectangleIsOneClosedRegionScaledIntoTheTarget) {
    // 100 x 100 units into a 1000 x 1000 target: ten design units per unit, stroke 2 -> 20.
    ASSERT_EQ(Read(Svg("width=\"100\" height=\"100\" viewBox=\"0 0 100 100\"",
                       "<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" fill=\"#102030\" stroke=\"#ff0000\" "
                       "stroke-width=\"2\"/>"),
                   CRect(500, -500, 1500, 500)),
              1);
    // The rectangle has both a fill and a stroke, so a count of one shows that the stroke joined
    // the fill's region.
    ASSERT_EQ(reader.GetRegionNumber(), 1);
    Record r;
    ASSERT_NE(reader.GetOneRegionInfo(0, &r.info, nullptr), 0);
    EXPECT_EQ(r.info.bClosed, 1);
    EXPECT_EQ(r.info.crFill, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(r.info.crLine, RGB(255, 0, 0));
    EXPECT_EQ(r.info.nLineWidth, 20);
    EXPECT_EQ(r.info.nSubRegions, 0);
    EXPECT_EQ(r.info.pSubRegions, nullptr);
    // The target starts at (500, -500), so the corner (10, 20) lands at 10 * 10 + 500 = 600 and 20
    // * 10 - 500 = -300. Four points and not five, because the closing point is not stored.
    const std::vector<POINT> expected{{600, -300}, {900, -300}, {900, 100}, {600, 100}};
    EXPECT_EQ(Points(r.info.pPoints, r.info.nPoints), expected);
    EXPECT_EQ(r.info.rect.left, 600);
    EXPECT_EQ(r.info.rect.bottom, 100);
}

TEST_F(VectorreadRead, PaintAttributesOfEachPath) {
    ASSERT_EQ(Read(Svg("viewBox=\"0 0 100 100\"",
                       "<polyline points=\"0,0 50,0 50,50\" fill=\"none\" stroke=\"blue\" stroke-width=\"1.2\"/>"
                       "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"rgb(12,34,56)\"/>"
                       "<rect width=\"10\" height=\"10\" fill=\"red\" fill-opacity=\"0\" stroke=\"none\"/>"
                       "<rect width=\"10\" height=\"10\" fill=\"green\" stroke=\"black\" stroke-opacity=\"0\"/>")),
              1);
    // Four shapes are drawn, but the red one has neither a visible fill nor a stroke. The green
    // rectangle is therefore region 2.
    ASSERT_EQ(reader.GetRegionNumber(), 3) << "an invisible path is not a region";
    const auto& regions = reader.Regions();
    // An open stroke without fill stays open; its width 1.2 units is 12 design units.
    EXPECT_FALSE(regions[0].outer.closed);
    // With no fill, the region keeps the marker colour that the circle's real fill has to avoid.
    EXPECT_EQ(regions[0].fill, kVectorreadNoFill);
    EXPECT_EQ(regions[0].line, RGB(0, 0, 255));
    EXPECT_EQ(regions[0].lineWidth, 12);
    EXPECT_EQ(regions[0].outer.points.size(), 3u);
    // A real fill of the no-fill colour is kept as a fill, one step away.
    EXPECT_EQ(regions[1].fill, RGB(12, 34, 57));
    EXPECT_EQ(regions[1].lineWidth, 0) << "not stroked";
    EXPECT_TRUE(regions[1].outer.closed);
    // A loose lower bound, because the exact number of points is up to Qt's curve flattening.
    EXPECT_GT(regions[1].outer.points.size(), 16u) << "the circle is flattened";
    EXPECT_EQ(regions[2].fill, RGB(0, 128, 0));
    EXPECT_EQ(regions[2].lineWidth, 0) << "a transparent stroke is no stroke";
}

TEST_F(VectorreadRead, InnerContoursBecomeSubRegionsAndIslandsRegionsOfTheirOwn) {
    // A square with a square hole holding an island, and a separate square beside it.
    ASSERT_EQ(Read(Svg("viewBox=\"0 0 100 100\"",
                       "<path fill-rule=\"evenodd\" fill=\"black\" d=\"M0 0 H60 V60 H0 Z M10 10 H50 V50 H10 Z "
                       "M20 20 H40 V40 H20 Z M70 0 H90 V20 H70 Z\"/>")),
              1);
    // Of the four contours only the square of side 40 lies inside an odd number of others, so it
    // alone is not a region.
    ASSERT_EQ(reader.GetRegionNumber(), 3);
    // Regions follow the order of their contours in the path with the hole left out: the outer
    // square, the island, then the separate square.
    Record outer, island, beside;
    ASSERT_NE(reader.GetOneRegionInfo(0, &outer.info, nullptr), 0);
    ASSERT_NE(reader.GetOneRegionInfo(1, &island.info, nullptr), 0);
    ASSERT_NE(reader.GetOneRegionInfo(2, &beside.info, nullptr), 0);
    ASSERT_EQ(outer.info.nSubRegions, 1);
    // The hole belongs to the outer square, the nearest contour around it, and its points are in
    // design coordinates like those of the region.
    const tagSUBREGIONINFO& hole = outer.info.pSubRegions[0];
    EXPECT_EQ(Points(hole.pPoints, hole.nPoints),
              (std::vector<POINT>{{100, 100}, {500, 100}, {500, 500}, {100, 500}}));
    EXPECT_EQ(hole.bClosed, 1);
    EXPECT_EQ(island.info.nSubRegions, 0);
    // The island starts at (20, 20) in the picture. It lies two levels deep, which makes it a
    // region with no holes of its own.
    EXPECT_EQ(island.info.pPoints[0], (POINT{200, 200}));
    EXPECT_EQ(beside.info.pPoints[0], (POINT{700, 0}));
}

TEST_F(VectorreadRead, ThePictureKeepsItsProportionsCentredInTheTarget) {
    ASSERT_EQ(Read(Svg("viewBox=\"0 0 200 100\"", "<rect width=\"200\" height=\"100\" fill=\"black\"/>"),
                   CRect(0, 0, 1000, 1000)),
              1);
    ASSERT_EQ(reader.GetRegionNumber(), 1);
    // The picture fills the width and is 500 high, so the spare 500 is split into 250 above and
    // 250 below.
    const std::vector<POINT> expected{{0, 250}, {1000, 250}, {1000, 750}, {0, 750}};
    EXPECT_EQ(reader.Regions()[0].outer.points, expected);
}

// Needs a QGuiApplication in the test process; without one the text element makes the read fail
// with NoText.
TEST_F(VectorreadRead, ReferencesAreDrawnAndTextBecomesOutlines) {
    ASSERT_EQ(Read(Svg("viewBox=\"0 0 100 100\"",
                       "<defs><rect id=\"r\" width=\"10\" height=\"10\" fill=\"red\"/></defs>"
                       "<use xlink:href=\"#r\" x=\"20\"/><use href=\"#r\" x=\"40\"/>"
                       "<text x=\"10\" y=\"80\" font-size=\"20\" fill=\"black\">Hi</text>")),
              1);
    // A lower bound only: two regions come from the references, and how many the glyphs add
    // depends on the font.
    ASSERT_GE(reader.GetRegionNumber(), 3);
    // The two uses share one rectangle and differ only in x, so 20 and 40 units appear as 200 and
    // 400.
    EXPECT_EQ(reader.Regions()[0].outer.points[0], (POINT{200, 0}));
    EXPECT_EQ(reader.Regions()[1].outer.points[0], (POINT{400, 0}));
    EXPECT_EQ(reader.Regions()[2].fill, RGB(0, 0, 0));
}

TEST(VectorreadRefusal, DocumentsThatAreNoPictureOrTooMuchWorkGiveNoRegions) {
    // Each level refers to the one before it twice. Level 0 holds 2 rectangles, level 1 draws 4,
    // and level 39 would draw 2 to the power 40, about 1.1 million million, from a short text. The
    // default limit is 2,000,000 elements.
    std::string laughs = "<g id=\"l0\"><rect width=\"1\" height=\"1\"/><rect width=\"1\" height=\"1\"/></g>";
    for (int i = 1; i < 40; ++i)
        laughs += "<g id=\"l" + std::to_string(i) + "\"><use href=\"#l" + std::to_string(i - 1) +
                  "\"/><use href=\"#l" + std::to_string(i - 1) + "\"/></g>";
    // 300 nested groups against the default depth limit of 200.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<g>";
    deep += "<rect width=\"1\" height=\"1\"/>";
    for (int i = 0; i < 300; ++i)
        deep += "</g>";
    const std::string good = Svg("viewBox=\"0 0 10 10\"", "<rect width=\"5\" height=\"5\"/>");
    // The text is a std::string so that the case with a zero byte keeps its full length. The
    // document cut short loses its last 8 characters, the closing svg tag and the end of the rect
    // tag.
    struct Case {
        const char* name;
        std::string text;
        CVectorread::Fault fault;
    } cases[] = {
        {"empty", "", CVectorread::Fault::NotPicture},
        {"plain text", "not a picture at all", CVectorread::Fault::NotPicture},
        {"other root", "<html><body/></html>", CVectorread::Fault::NotPicture},
        {"cut short", good.substr(0, good.size() - 8), CVectorread::Fault::NotPicture},
        {"compressed", std::string("\x1f\x8b\x08\x00", 4) + "xxxx", CVectorread::Fault::NotPicture},
        {"nested too deep", Svg("viewBox=\"0 0 10 10\"", deep), CVectorread::Fault::TooComplex},
        {"references that multiply", Svg("viewBox=\"0 0 10 10\"", "<defs>" + laughs + "</defs><use href=\"#l39\"/>"),
         CVectorread::Fault::TooComplex},
        {"reference cycle",
         Svg("viewBox=\"0 0 10 10\"", "<g id=\"a\"><use href=\"#b\"/></g><g id=\"b\"><use href=\"#a\"/></g>"),
         CVectorread::Fault::TooComplex},
    };
    for (const Case& c : cases) {
        CVectorread reader;
        EXPECT_EQ(reader.ProcessMetafileData(c.text.data(), c.text.size(), CRect(0, 0, 100, 100)), 0) << c.name;
        EXPECT_EQ(reader.GetRegionNumber(), 0) << c.name;
        // Checked before LoadPictureData runs, because that call sets the fault anew.
        EXPECT_EQ(reader.GetLastFault(), c.fault) << c.name;
        // The loading entry point has to refuse the same documents as the reading one.
        EXPECT_FALSE(reader.LoadPictureData(c.text.data(), c.text.size())) << c.name;
    }
}

TEST(VectorreadRefusal, LimitsOfPointsBytesAndTheCancelFlag) {
    // Fifty concentric circles, each a path of its own. Nesting is looked for only within one
    // path, so they stay fifty regions and none becomes a hole.
    std::string body;
    for (int i = 0; i < 50; ++i)
        body += "<circle cx=\"50\" cy=\"50\" r=\"" + std::to_string(i + 1) + "\" fill=\"none\" stroke=\"black\"/>";
    const std::string text = Svg("viewBox=\"0 0 100 100\"", body);

    CVectorread whole;
    ASSERT_EQ(whole.ProcessMetafileData(text.data(), text.size(), CRect(0, 0, 1000, 1000)), 1);
    ASSERT_EQ(whole.GetRegionNumber(), 50);
    // The limit is derived from a measured count, so the test does not depend on how finely
    // circles are flattened.
    const size_t points = whole.GetPointCount();

    CVectorread::Limits limits;
    // One point too few: the earlier circles are already in the list when the last one goes over
    // the limit, so this also covers the clearing of a partial read.
    limits.maxPoints = points - 1;
    CVectorread tight(limits);
    EXPECT_EQ(tight.ProcessMetafileData(text.data(), text.size(), CRect(0, 0, 1000, 1000)), 0);
    EXPECT_EQ(tight.GetLastFault(), CVectorread::Fault::TooManyPoints);
    EXPECT_EQ(tight.GetRegionNumber(), 0) << "nothing of a refused picture stays";
    // A count equal to the limit must still pass.
    limits.maxPoints = points;
    CVectorread enough(limits);
    EXPECT_EQ(enough.ProcessMetafileData(text.data(), text.size(), CRect(0, 0, 1000, 1000)), 1);

    // One byte less than the document. The size is tested before the contents, so the fault is
    // Unreadable and not one about the picture.
    limits.maxFileBytes = text.size() - 1;
    CVectorread small(limits);
    EXPECT_EQ(small.ProcessMetafileData(text.data(), text.size(), CRect(0, 0, 1000, 1000)), 0);
    EXPECT_EQ(small.GetLastFault(), CVectorread::Fault::Unreadable);

    // Set before the read starts, so the first painted path already stops it.
    const std::atomic<bool> cancel{true};
    CVectorread cancelled;
    EXPECT_EQ(cancelled.ProcessMetafileData(text.data(), text.size(), CRect(0, 0, 1000, 1000), &cancel), 0);
    EXPECT_EQ(cancelled.GetLastFault(), CVectorread::Fault::Stopped);
    EXPECT_EQ(cancelled.GetRegionNumber(), 0);
}

TEST(VectorreadFiles, ReadsFromAPathAndRefusesAMissingFile) {
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vectorread-test-" + std::to_string(::getpid()) + ".svg");
    {
        // The inner block closes the stream, which writes out its buffer before the reader opens
        // the file.
        std::ofstream out(path, std::ios::binary);
        out << Svg("width=\"4mm\" height=\"4mm\" viewBox=\"0 0 4 4\"", "<rect width=\"4\" height=\"4\"/>");
    }
    CVectorread reader;
    ASSERT_TRUE(reader.LoadPicture(path.c_str()));
    EXPECT_EQ(reader.GetPictureSize().cx, 400);
    EXPECT_EQ(reader.ProcessMetafile(path.c_str(), CRect(0, 0, 40, 40)), 1);
    EXPECT_EQ(reader.GetRegionNumber(), 1);
    // Removed halfway on purpose: the same reader now goes from a successful read to a failing
    // one, and the region from the first must be gone.
    std::filesystem::remove(path);
    EXPECT_FALSE(reader.LoadPicture(path.c_str()));
    EXPECT_EQ(reader.GetLastFault(), CVectorread::Fault::Unreadable);
    EXPECT_EQ(reader.ProcessMetafile(path.c_str(), CRect(0, 0, 40, 40)), 0);
    EXPECT_EQ(reader.GetRegionNumber(), 0);
    // A plain record is enough here, as a refused index leaves it untouched and there is nothing
    // to free. With no regions, even index 0 is out of range.
    tagREGIONINFO info;
    EXPECT_EQ(reader.GetOneRegionInfo(0, &info, nullptr), 0);
    EXPECT_EQ(reader.GetOneRegionInfo(-1, &info, nullptr), 0);
}

} // namespace
