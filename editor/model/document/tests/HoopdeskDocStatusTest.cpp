// The status bar's size and stitch count.
#include "StitchDataSupport.h"

#include "platform/core/strings/String.h"

#include <map>
#include <string>

namespace {

using namespace stitchdata;

// The loader is a plain function without state of its own, so it reaches the table through this
// function. The static map outlives each test.
std::map<UINT, std::string>& StatusStrings() {
    static std::map<UINT, std::string> strings;
    return strings;
}

bool LoadTestString(UINT id, CString& out) {
    // An unknown id returns false and leaves the output untouched. A test that erases an entry
    // uses this to make the document do without that string.
    const auto found = StatusStrings().find(id);
    if (found == StatusStrings().end())
        return false;
    out = found->second.c_str();
    return true;
}

struct Status : StitchDocFixture {
    Status() {
        // Assigning the whole map undoes what an earlier test changed or erased. The size format
        // takes five arguments: label, width, unit, height and unit.
        StatusStrings() = {{57345, "Ready"},
                           {8691, "%s%.1f %s x %.1f %s"},
                           {8692, ", %d stitches"},
                           {8693, "Design: "},
                           {8695, "Part of the design is outside the hoop."},
                           {841, "mm"},
                           {842, "in"}};
        SetStringResourceLoader(LoadTestString);
        // The two frames differ from each other and from the 400 x 100 design, so the text shows
        // which rectangle was used: 30.0 x 20.0 for all objects, 12.0 x 5.0 for the selection,
        // 40.0 x 10.0 for the stitches.
        host.m_nDisplayMode = 1;
        host.m_AllObjectsFrame = CRect(0, 0, 300, 200);
        host.m_SelectionFrame = CRect(0, 0, 120, 50);
    }
    // The loader is set outside the document, so it has to be taken out again when the fixture
    // ends.
    ~Status() override { SetStringResourceLoader(nullptr); }

    // A stitch-data object of 400 x 100 units with 20 stitches, on the page.
    CEmbOne& Design() {
        // Two rows 100 units apart. At 20 units a stitch, each row of 400 gives 20 stitches, which
        // makes the 40 in the expected texts.
        return AddStitchData(
            SewOf({{SewSegStitch, 20, Line(700, 1100, 800)}, {SewSegStitch, 20, Line(1100, 700, 900)}}));
    }
    std::string Text() { return std::string(doc.UpdateStatusText().GetString()); }
};

TEST_F(Status, EmptyDesignShowsTheIdleText) {
    EXPECT_EQ(Text(), "Ready");
    // One update of the text leaves one entry, 0, in the host's record. A second update adds
    // another.
    EXPECT_EQ(host.m_Simulations, std::vector<int>{0});
}

TEST_F(Status, PlainPageCountsTheStitchesOfTheDesign) {
    Design();
    EXPECT_EQ(Text(), "Design: 40.0 mm x 10.0 mm, 40 stitches");
    host.m_Selection.AddTail(objects.front().get());
    EXPECT_EQ(Text(), "40.0 mm x 10.0 mm, 40 stitches") << "a selection has no label";
    EXPECT_EQ(host.m_Simulations.size(), 2u);
}

TEST_F(Status, PartByPartPagesCountOnlyASelection) {
    struct Case {
        const char* what;
        int page; // 0 custom, else the hoop
        bool selected;
        std::string text;
    };
    const Case cases[] = {
        {"custom page, nothing selected: the frame of all objects", 0, false, "Design: 30.0 mm x 20.0 mm"},
        {"custom page, a selection: its stitches", 0, true, "40.0 mm x 10.0 mm, 40 stitches"},
        {"hoop 19, nothing selected", 19, false, "Design: 30.0 mm x 20.0 mm"},
        {"multi-position hoop, nothing selected", 12, false, "Design: 30.0 mm x 20.0 mm"},
        {"multi-position hoop, a selection", 12, true, "40.0 mm x 10.0 mm, 40 stitches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture. Deleting the objects leaves their pointers in the
        // document's lists and in the selection, so these are emptied and the caches dropped
        // before the document is used again.
        objects.clear();
        doc.m_ObjList.RemoveAll();
        doc.m_SewOrderList.RemoveAll();
        host.m_Selection.RemoveAll();
        doc.InvalidateStitchData();
        if (c.page == 0)
            CustomPage(200, 200);
        else
            Hoop(c.page);
        Design();
        if (c.selected)
            host.m_Selection.AddTail(objects.front().get());
        EXPECT_EQ(Text(), c.text);
    }
}

TEST_F(Status, InchesDivideByTwentyFivePointFour) {
    // 2540 units are 254.0 mm, or 10.0 in, and 254 units are 1.0 in. Steps of at most 100 need 26
    // stitches for the long row, and the upright one makes 27.
    AddStitchData(
        SewOf({{SewSegStitch, 20, Line(0, 2540, 0, 100)}, {SewSegStitch, 20, {{2540, 0}, {2540, 254}}}}));
    host.m_nSystemUnit = 1;
    // Wider than the hoop: the hint follows.
    EXPECT_EQ(Text(), "Design: 10.0 in x 1.0 in, 27 stitches   Part of the design is outside the hoop.");
}

TEST_F(Status, RectangleRules) {
    Design();
    // Only the rectangle changes with the mask type; the stitches of the design are still counted.
    doc.m_nMaskType = 0;
    const CRect page = doc.m_WrkSheet.GetSheetRect();
    // The expected text is built from the sheet itself, so it holds whatever page the fixture
    // starts with.
    char expected[100];
    std::snprintf(expected, sizeof expected, "Design: %.1f mm x %.1f mm, 40 stitches", page.Width() / 10.0,
                  page.Height() / 10.0);
    EXPECT_EQ(Text(), expected) << "mask type 0 shows the page";
    host.m_nDisplayMode = 0;
    EXPECT_EQ(Text(), "Design: 30.0 mm x 20.0 mm") << "outlines: no count, the frame of all objects";
    host.m_Selection.AddTail(objects.front().get());
    EXPECT_EQ(Text(), "12.0 mm x 5.0 mm") << "the selection's frame";

    // A selection without stitches: the build fails, its frame and no stitch is shown.
    host.m_nDisplayMode = 1;
    // The stub is given no stitch data, so the selection build has nothing to work with. The text
    // then takes the host's selection frame, 120 x 50.
    CStubPart& empty = AddStub();
    Order(empty, 0);
    host.m_Selection.RemoveAll();
    host.m_Selection.AddTail(&empty);
    // The part lies off the page: the hint follows.
    EXPECT_EQ(Text(), "12.0 mm x 5.0 mm, 0 stitches   Part of the design is outside the hoop.");
}

// A format whose conversions do not fit the arguments, or none at all, falls back to the
// program's own; the text is as long as it takes.
TEST_F(Status, FormatsThatDoNotFitTheArguments) {
    Design();
    struct Case {
        const char* what;
        std::string size, count;
        std::string text;
    };
    const std::string longLabel(300, 'x');
    // In the first three cases the count format is valid, yet its comma is missing from the
    // result: one unfit size format makes both formats fall back. "%%" takes no argument, so that
    // format is kept.
    const Case cases[] = {
        {"a count where a text goes", "%d%.1f %s x %.1f %s", ", %d", "Design: 40.0 mm x 10.0 mm  40"},
        {"one conversion too many", "%s%.1f %s x %.1f %s %s", ", %d", "Design: 40.0 mm x 10.0 mm  40"},
        {"a width from the arguments", "%*s%.1f %s x %.1f %s", ", %d", "Design: 40.0 mm x 10.0 mm  40"},
        {"a percent sign is text", "%s%.1f%% %s x %.1f %s", ", %d", "Design: 40.0% mm x 10.0 mm, 40"},
        {"a long text", longLabel + "%s%.1f %s x %.1f %s", "%d", longLabel + "Design: 40.0 mm x 10.0 mm40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatusStrings()[8691] = c.size;
        StatusStrings()[8692] = c.count;
        EXPECT_EQ(Text(), c.text);
    }
    // With both entries gone the loader returns false, and the result is the same fallback text as
    // for an unfit format.
    StatusStrings().erase(8691);
    StatusStrings().erase(8692);
    EXPECT_EQ(Text(), "Design: 40.0 mm x 10.0 mm  40");
}

// While an object lies outside the hoop, the status bar says so after the size; once it is back
// inside, the hint goes.
TEST_F(Status, AnObjectOutsideTheHoopIsHintedAt) {
    const CRect page = doc.m_WrkSheet.GetSheetRect();
    CEmbOne& inside = Design();
    EXPECT_EQ(Text().find("outside the hoop"), std::string::npos) << Text();
    // Both rows run 100 units to either side of the page's right edge, so the object is partly
    // inside and partly outside.
    CEmbOne& across = AddStitchData(SewOf({{SewSegStitch, 20, Line(page.right - 100, page.right + 100, 900)},
                                           {SewSegStitch, 20, Line(page.right + 100, page.right - 100, 950)}}));
    doc.InvalidateStitchData();
    EXPECT_NE(Text().find("   Part of the design is outside the hoop."), std::string::npos) << Text();
    host.m_Selection.AddTail(&inside);
    EXPECT_NE(Text().find("outside the hoop"), std::string::npos) << "the hint is of the design, selected or not";
    // A note about the selection follows its count, not the hint's full stop.
    const std::string noted = static_cast<LPCTSTR>(doc.UpdateStatusText(", stitch data is scaled as stitches"));
    EXPECT_NE(noted.find("stitches, stitch data is scaled as stitches   Part of the design is outside the hoop."),
              std::string::npos)
        << noted;
    host.m_Selection.RemoveAll();
    // Moves the rectangle inside the object itself: its right end goes from page.right + 100 to
    // page.right - 300. No cache is invalidated here, so the hint must follow the current
    // rectangle.
    across.GetBoundRect()->OffsetRect(-400, 0);
    EXPECT_EQ(Text().find("outside the hoop"), std::string::npos) << Text();
}

} // namespace
