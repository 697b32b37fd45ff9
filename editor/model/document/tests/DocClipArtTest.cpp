// The clip-art import through the editing view over a real design, on small SVG files of our own:
// where the picture goes, how each path is sewn, holes, grouping, the one undo step, and the
// default sewing of new objects put back however the import ends.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/print/AutoDirectionAngle.h"

#include "charts/ColData.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/dialogs/MessageBox.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs imports on the edit-step fixture's document and view, with a folder per test for the
// picture files.
class DocClipArt : public EditStepFixture {
protected:
    fs::path folder;

    void SetUp() override {
        EditStepFixture::SetUp();
        // The host gets the fixture's view as the design view, whose selection the tests read
        // after an import.
        Host().m_pDesignView = view;
        app.m_ColData.InitColorDB_Glyphwright();
        // The process id and the test's name make the folder unique, so tests that run at the same
        // time do not share or remove each other's files.
        folder = fs::temp_directory_path() /
                 ("clipart-test-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        EditStepFixture::TearDown();
    }

    // The cast to a reference throws std::bad_cast when the document has other services, so a
    // wrong setup shows at once.
    CWindowlessDocServices& Host() { return dynamic_cast<CWindowlessDocServices&>(doc->DocServices()); }
    // Expected threads are looked up by colour in the current chart, so the tests hold no thread
    // ids that would depend on the chart's order.
    UINT Nearest(COLORREF color) { return app.m_ColData.GetNearestColorID(app.m_ColData.GetCurrentChart(), color); }

    // Wraps the body in an svg element with the given root attributes. The stream is a temporary
    // that closes at the end of its statement, so the file is complete when the path is returned.
    // The body goes in unchecked, which lets a test write a broken picture.
    std::string Write(const std::string& name, const std::string& root, const std::string& body) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << root << ">" << body
                                              << "</svg>";
        return path.string();
    }
    void Import(const std::string& path) { doc->ImportVectorImage(CString(path.c_str())); }

    // Keeps the objects that are paths, in the order of the object list; other kinds are left out.
    std::vector<CEmbPath*> Paths() const {
        std::vector<CEmbPath*> paths;
        for (CObject* object : ObjectList())
            if (auto* path = dynamic_cast<CEmbPath*>(object))
                paths.push_back(path);
        return paths;
    }
    static CRect Shape(CEmbPath* path) { return *path->GetShapeRect(); }
    std::vector<UINT> Messages() const {
        // Host is not const, hence the cast; nothing is changed through it.
        return const_cast<DocClipArt*>(this)->Host().MessageIds();
    }
};

TEST(DocClipArtTarget, ThreeFitsOfThePictureOnThePage) {
    // Sizes are in tenths of a millimetre. A centred picture of 1000 x 500 leaves margins of (1300
    // - 1000) / 2 = 150 and (1800 - 500) / 2 = 650. For 1001 x 501 the margins 149.5 and 649.5
    // lose their halves, and the right and bottom edges follow from the picture's size: 149 + 1001
    // = 1150.
    const CRect page(0, 0, 1300, 1800);
    struct Case {
        const char* name;
        int width, height;
        CRect expected;
    } cases[] = {
        {"4 x 4 mm: the whole page", 40, 40, page},
        {"5 x 5 mm still the whole page", 50, 50, page},
        {"100 x 50 mm centred", 1000, 500, CRect(150, 650, 1150, 1150)},
        {"odd margins truncate", 1001, 501, CRect(149, 649, 1150, 1150)},
        {"wider than the page: less 2 mm", 1400, 100, CRect(20, 20, 1280, 1780)},
        {"as wide as the page: less 2 mm", 1300, 100, CRect(20, 20, 1280, 1780)},
    };
    // These fits do not keep the picture's proportions in the rectangle: a 1400 x 100 picture gets
    // the page less 20 on every side. The last check adds the page's corner to the margins: 500 +
    // 300 = 800 and 500 + 400 = 900.
    for (const Case& c : cases)
        EXPECT_EQ(CHoopdeskDoc::GetClipArtTargetRect(page, c.width, c.height), c.expected) << c.name;
    // A page off the origin centres from its own corner.
    EXPECT_EQ(CHoopdeskDoc::GetClipArtTargetRect(CRect(500, 500, 1500, 1500), 400, 200), CRect(800, 900, 1200, 1100));
}

// The expected angle turns with the longest extent: 0 for a tall shape, 45 along the falling
// diagonal, 90 for a wide one and 135 along the rising diagonal. A square of 100 measures about
// 141 across its corners, so a diagonal wins over the sides. A single point has no extent and
// gives 90.
TEST(DocClipArtDirection, TheStitchDirectionFollowsTheLargestExtent) {
    struct Case {
        const char* name;
        std::vector<CPoint> points;
        int angle;
    } cases[] = {
        {"a square's corners: the turned box is larger", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 45},
        {"wide", {{0, 0}, {100, 0}, {100, 10}, {0, 10}}, 90},
        {"tall", {{0, 0}, {10, 0}, {10, 100}, {0, 100}}, 0},
        {"one point", {{5, 5}}, 90},
        {"along the falling diagonal", {{0, 0}, {100, 100}}, 45},
        {"along the rising diagonal", {{0, 100}, {100, 0}}, 135},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAutoDirectionAngle(c.points.data(), int(c.points.size())), c.angle) << c.name;
}

TEST_F(DocClipArt, OneRegionIsOneSelectedObjectInTheCentreOfThePageAsOneStep) {
    // The default page is 100 x 100 mm from (500, 500): a 40 x 20 mm picture fills (800, 900)-(1200, 1100).
    Import(Write("one.svg", "width=\"40mm\" height=\"20mm\" viewBox=\"0 0 40 20\"",
                 "<rect width=\"40\" height=\"20\" fill=\"#ff0000\"/>"));
    // Asserted, not just expected, because the next line takes the first element.
    ASSERT_EQ(Paths().size(), 1u);
    CEmbPath* object = Paths()[0];
    EXPECT_EQ(Shape(object), CRect(800, 900, 1200, 1100));
    EXPECT_TRUE(doc->m_GroupList.IsEmpty()) << "one object makes no group";
    ASSERT_EQ(view->m_SelectList.GetCount(), 1);
    EXPECT_EQ(view->m_SelectList.GetHead(), object);
    EXPECT_TRUE(doc->m_UndoManager.CanUndo());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(Messages().empty());
    // A depth of 0 shows that the wait states begun during the import have all been ended.
    EXPECT_EQ(Host().m_nWaitDepth, 0);
    EXPECT_EQ(Host().m_nBackToSelects, 1);

    // A single undo has to take away the object and everything the import did with it.
    doc->OnEditUndo();
    EXPECT_TRUE(ObjectList().empty()) << "the import is one undo step";
}

TEST_F(DocClipArt, EachPathIsSewnAfterItsFillAndStroke) {
    Import(Write("three.svg", "width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\"",
                 // Unfilled, stroked 0.5 mm in blue.
                 "<rect x=\"5\" y=\"5\" width=\"20\" height=\"20\" fill=\"none\" stroke=\"#0000ff\" "
                 "stroke-width=\"0.5\"/>"
                 // Filled, not stroked: line width 0.
                 "<rect x=\"35\" y=\"5\" width=\"20\" height=\"20\" fill=\"#00ff00\"/>"
                 // Stroked 1.2 mm: a zig-zag line 1.2 mm wide.
                 "<rect x=\"65\" y=\"5\" width=\"20\" height=\"20\" fill=\"#ff0000\" stroke=\"#000000\" "
                 "stroke-width=\"1.2\"/>"));
    // The page is the picture's size: the picture fills the page less 2 mm, 96 units for 100.
    const std::vector<CEmbPath*> paths = Paths();
    // The checks below go by index, so they also rely on the objects keeping the order of the
    // shapes in the file.
    ASSERT_EQ(paths.size(), 3u);
    const CPathSewing& unfilled = paths[0]->GetSewing();
    EXPECT_FALSE(unfilled.m_bRegionSew);
    EXPECT_TRUE(unfilled.m_bLineSew);
    // A stroke of 0.5 mm becomes a running line, while the 1.2 mm stroke of the third shape
    // becomes a zig-zag.
    EXPECT_EQ(unfilled.m_LineKind, LINE_RUN);
    EXPECT_EQ(unfilled.m_nLineColor, Nearest(RGB(0, 0, 255)));
    const CPathSewing& plain = paths[1]->GetSewing();
    EXPECT_TRUE(plain.m_bRegionSew);
    EXPECT_FALSE(plain.m_bLineSew) << "line width 0";
    EXPECT_EQ(plain.m_nRegionColor, Nearest(RGB(0, 255, 0)));
    EXPECT_EQ(plain.m_RegionKind, REGION_FILL);
    const CPathSewing& wide = paths[2]->GetSewing();
    EXPECT_TRUE(wide.m_bLineSew);
    EXPECT_EQ(wide.m_LineKind, LINE_ZIGZAG);
    // 12 is 1.2 mm in tenths. Reduced like the picture, by 960 / 1000, it would be 11.52, which
    // rounds to the same 12.
    EXPECT_EQ(wide.m_Attr.Get<PathAttr::LineZigzagWidth>(), 12);
    EXPECT_EQ(wide.m_nLineColor, Nearest(RGB(0, 0, 0)));
    EXPECT_EQ(wide.m_nRegionColor, Nearest(RGB(255, 0, 0)));

    // Three objects are grouped, and the group is what is selected.
    ASSERT_EQ(doc->m_GroupList.GetCount(), 1);
    // The list holds plain CObject pointers, so the cast relies on the group list holding groups,
    // and GetHead relies on the count asserted above.
    auto* group = static_cast<CGroupObject*>(doc->m_GroupList.GetHead());
    CObList members;
    group->CollectObjects(members);
    EXPECT_EQ(members.GetCount(), 3);
    // The selection holds the three members one by one and, in a list of its own, the group.
    EXPECT_EQ(view->m_SelectList.GetCount(), 3);
    ASSERT_EQ(view->m_SelectGroupList.GetCount(), 1);
    EXPECT_EQ(view->m_SelectGroupList.GetHead(), group);

    doc->OnEditUndo();
    EXPECT_TRUE(ObjectList().empty());
    EXPECT_TRUE(doc->m_GroupList.IsEmpty()) << "the group goes with the step";
}

TEST_F(DocClipArt, TwoRegionsAreGrouped) {
    // The root has a viewBox but no width or height, so the size has to come from the viewBox.
    Import(Write("two.svg", "viewBox=\"0 0 100 50\"",
                 "<circle cx=\"25\" cy=\"25\" r=\"20\" fill=\"red\"/><circle cx=\"75\" cy=\"25\" r=\"20\" fill=\"blue\"/>"));
    EXPECT_EQ(Paths().size(), 2u);
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1);
}

TEST_F(DocClipArt, TextIsReadAsOutlinesOnTheReadersThread) {
    Import(Write("word.svg", "viewBox=\"0 0 100 40\"",
                 "<text x=\"5\" y=\"30\" font-size=\"30\" fill=\"black\">HI</text>"));
    EXPECT_GE(Paths().size(), 2u) << "one outline per letter at least";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DocClipArt, AShapeWithAHoleBecomesADoughnut) {
    // Both squares run in the same direction, so a nonzero fill would cover the inner one; it is
    // the evenodd rule that makes it a hole.
    Import(Write("ring.svg", "viewBox=\"0 0 100 100\"",
                 "<path fill-rule=\"evenodd\" fill=\"#ffcc00\" d=\"M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z\"/>"));
    const std::vector<CEmbPath*> paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    // The order of the two objects is left open: the owner is the one that reports holes, and the
    // other must be its hole.
    CEmbPath* owner = paths[0]->HasDoughnutHoles() ? paths[0] : paths[1];
    CEmbPath* hole = owner == paths[0] ? paths[1] : paths[0];
    EXPECT_TRUE(owner->HasDoughnutHoles());
    // The link is checked from the hole's side too, so owner and hole have to agree.
    EXPECT_EQ(hole->GetDoughnutOwner(), owner);
    EXPECT_TRUE(owner->GetSewing().m_bRegionSew);
    EXPECT_FALSE(hole->GetSewing().m_bRegionSew) << "a hole is not sewn itself";
    EXPECT_FALSE(hole->GetSewing().m_bLineSew);
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1) << "the owner and its hole are two objects";
}

TEST_F(DocClipArt, AHoleThatCrossesItsOwnerStaysAnObjectOfItsOwn) {
    // An L-shaped outline around a square that starts inside it but reaches out of its corner.
    Import(Write("ell.svg", "viewBox=\"0 0 100 100\"",
                 "<path fill-rule=\"evenodd\" fill=\"#3366cc\" d=\"M0 0 H100 V40 H40 V100 H0 Z M10 10 H60 V60 H10 Z\"/>"));
    const std::vector<CEmbPath*> paths = Paths();
    ASSERT_EQ(paths.size(), 2u) << "the outline and the copy of the hole taken out";
    // Neither object may be tied to the other as owner or hole.
    for (CEmbPath* path : paths)
        EXPECT_FALSE(path->IsInDoughnut());
    // Either may come first, so one sewn region among the two is enough.
    EXPECT_TRUE(paths[0]->GetSewing().m_bRegionSew || paths[1]->GetSewing().m_bRegionSew);
    EXPECT_EQ(view->m_SelectList.GetCount(), 2);
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1);
    // The object made from the hole belongs to the same undo step as the outline.
    doc->OnEditUndo();
    EXPECT_TRUE(ObjectList().empty());
}

TEST_F(DocClipArt, TheRegionsGetTheClipArtSewingAttributes) {
    Import(Write("tall.svg", "viewBox=\"0 0 10 100\"", "<rect width=\"10\" height=\"100\" fill=\"black\"/>"));
    ASSERT_EQ(Paths().size(), 1u);
    const CPathAttributes& got = Paths()[0]->GetAttributes();
    // The values in attribute order; -1 for an empty pattern, -2 the empty gradation, -3 the
    // thread nearest to red, -4 the stitch direction (a tall shape: 0).
    const int expected[kPathAttrCount] = {
        0,  20, 45, 20, 1,  20, 0,  0,  -1, 50, 50, 0,  0,  0,  0,  100, 0,  0,  50, 25, 20, 1,
        1,  0,  20, 15, 45, 1,  0,  1,  50, 10, 0,  1,  0,  1,  0,  1,   0,  45, 0,  -2, 0,  -3,
        0,  -4, 40, 30, 1,  0,  -1, 75, 75, 0,  0,  0,  0,  0,  3,  1,   -1, 50, 50, 0,  0,  0,
        0,  0,  0,  0,  -1, 50, 50, 0,  0,  0,  0,  0,  0,  0,  0,  100, 25, 2,  20, 20, 20, 20,
        20, 20, 20, 50, 0,  10, 40, 30, 0,  0,  -1, 50, 50, 0,  0,  0,   50, 100, 0, 30, 0,
    };
    for (int i = 0; i < kPathAttrCount; ++i) {
        const PathAttr attr = kPathAttrTable[i].attr;
        // Negative numbers stand for values that are not plain integers or are worked out at run
        // time, so a real expected value of -1 to -4 could not be written in this table.
        switch (expected[i]) {
        case -1: EXPECT_EQ(got.GetPattern(attr), CTilePat()) << kPathAttrTable[i].name; break;
        case -2: EXPECT_EQ(got.GetGradation(), CGradPat()) << kPathAttrTable[i].name; break;
        case -3: EXPECT_EQ(UINT(got.GetInt(attr)), Nearest(RGB(255, 0, 0))) << kPathAttrTable[i].name; break;
        // The 10 x 100 picture is tall, and the direction rule gives 0 for a tall shape.
        case -4: EXPECT_EQ(got.GetInt(attr), 0) << kPathAttrTable[i].name; break;
        default: EXPECT_EQ(got.GetInt(attr), expected[i]) << kPathAttrTable[i].name; break;
        }
    }
}

TEST_F(DocClipArt, TheJapaneseEditionsDensities) {
    app.m_nLanguage = 1041;
    // The second and third arguments are passed straight through to the second region colour and
    // the direction angle, as the 7 and 45 below show; the two densities follow from the language.
    const CPathAttributes japanese = CHoopdeskDoc::ClipArtSewAttributes(1041, 7, 45);
    EXPECT_EQ(japanese.GetInt(PathAttr::LineZigzagDensity), 40);
    EXPECT_EQ(japanese.GetInt(PathAttr::RegionDensity), 40);
    EXPECT_EQ(japanese.GetInt(PathAttr::RegionColor2), 7);
    EXPECT_EQ(japanese.GetInt(PathAttr::RegionDirectionAngle), 45);
}

TEST_F(DocClipArt, DefaultsAreRestoredWhateverTheEnd) {
    // Sets the line and region defaults to values that an import of the picture below would have
    // to replace, so a default that was not put back shows as a difference.
    doc->m_PathSewing.m_bLineSew = TRUE;
    doc->m_PathSewing.m_LineKind = LINE_ZIGZAG;
    doc->m_PathSewing.m_nLineColor = 5;
    doc->m_PathSewing.m_Attr.Get<PathAttr::LineZigzagWidth>() = 33;
    doc->m_PathSewing.m_bRegionSew = FALSE;
    doc->m_PathSewing.m_RegionKind = RegionSewKind(4);
    doc->m_PathSewing.m_nRegionColor = 6;
    doc->m_PathSewing.m_Attr.Get<PathAttr::RegionPullCompensation>() = 7;
    // A copy, taken before the first import; the checks compare the document with it.
    const CPathSewing before = doc->m_PathSewing;
    const auto same = [&](const char* when) {
        const CPathSewing& now = doc->m_PathSewing;
        EXPECT_EQ(now.m_bLineSew, before.m_bLineSew) << when;
        EXPECT_EQ(now.m_LineKind, before.m_LineKind) << when;
        EXPECT_EQ(now.m_nLineColor, before.m_nLineColor) << when;
        // The two attributes are compared with the numbers set above, the other fields with the
        // copy.
        EXPECT_EQ(now.m_Attr.Get<PathAttr::LineZigzagWidth>(), 33) << when;
        EXPECT_EQ(now.m_bRegionSew, before.m_bRegionSew) << when;
        EXPECT_EQ(now.m_RegionKind, before.m_RegionKind) << when;
        EXPECT_EQ(now.m_nRegionColor, before.m_nRegionColor) << when;
        EXPECT_EQ(now.m_Attr.Get<PathAttr::RegionPullCompensation>(), 7) << when;
        EXPECT_EQ(Host().m_nWaitDepth, 0) << when;
    };
    // Has a fill and a stroke, so the import has both a region and a line to set up.
    const std::string picture = Write("wide.svg", "viewBox=\"0 0 100 100\"",
                                      "<rect width=\"50\" height=\"50\" fill=\"red\" stroke=\"blue\" stroke-width=\"2\"/>");
    Import(picture);
    same("after an import");

    // Not a picture: the message, nothing changed.
    Import(Write("bad.svg", "viewBox=\"0 0 10 10\"", "<rect"));
    same("after a refused file");
    EXPECT_EQ(Messages().back(), 8982u);

    // An exception in the middle (a colour database without threads): the defaults still return.
    CColData empty;
    // The application now points at a local object, so the pointer has to be set back before this
    // body ends.
    app.m_pColData = &empty;
    EXPECT_THROW(Import(picture), CInvalidArgException);
    same("after an exception");
    // One return to the select tool comes from the first import and one from the import that
    // threw; the refused file adds none.
    EXPECT_EQ(Host().m_nBackToSelects, 2) << "the end of the import ran";
    app.m_pColData = &app.m_ColData;
}

TEST_F(DocClipArt, APictureThatIsNotReadGivesTheMessageAndAddsNothing) {
    const std::string missing = (folder / "missing.svg").string();
    const std::string notSvg = (folder / "note.txt").string();
    std::ofstream(notSvg) << "just words";
    // The lambda is called on the spot. The 400 nested groups are well formed and all closed, so
    // it is the depth that gets the picture refused.
    const std::string deep = [&] {
        std::string body;
        for (int i = 0; i < 400; ++i)
            body += "<g>";
        for (int i = 0; i < 400; ++i)
            body += "</g>";
        return Write("deep.svg", "viewBox=\"0 0 10 10\"", body);
    }();
    for (const std::string& path : {missing, notSvg, deep}) {
        // Cleared for each file, so the comparison below demands exactly one message per import.
        Host().m_Messages.clear();
        Import(path);
        EXPECT_TRUE(ObjectList().empty()) << path;
        // A refused picture must not leave an empty undo step behind.
        EXPECT_FALSE(doc->m_UndoManager.CanUndo()) << path;
        EXPECT_EQ(Messages(), std::vector<UINT>{8982u}) << path;
        EXPECT_EQ(Host().m_Messages.back().type, UINT(MB_OK | MB_ICONEXCLAMATION)) << path;
    }
    // A picture without regions reports nothing and adds nothing.
    Host().m_Messages.clear();
    // Without fill and stroke there is nothing to sew. The file itself is readable, so this is not
    // a failure and gives no message.
    Import(Write("empty.svg", "viewBox=\"0 0 10 10\"", "<rect width=\"5\" height=\"5\" fill=\"none\"/>"));
    EXPECT_TRUE(ObjectList().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DocClipArt, TheCommandOpensTheRememberedFolderAndRemembersTheChoice) {
    CWindowlessDocServices& host = Host();
    // The default folder is built from the install folder, so this has to be set before the
    // command runs.
    host.m_strInstallFolder = folder.string().c_str();
    host.m_Strings[5228] = "Import Vector Clip Art";
    host.m_Strings[5229] = "Vector clip art (*.svg)|*.svg||";
    // Cancelled: nothing else happens, but the default folder is written back.
    doc->OnImportVectorImage();
    ASSERT_EQ(host.m_VectorImagePrompts.size(), 1u);
    const std::string defaultFolder = folder.string() + "/ClipArt/Vector Image";
    EXPECT_EQ(host.GetProfileString("Hoopdesk", "VectorImageDirectory", ""), CString(defaultFolder.c_str()));
    // The folder does not exist: the dialog opens where the program is.
    EXPECT_EQ(host.m_VectorImagePrompts[0].folder, fs::current_path().string());
    EXPECT_EQ(host.m_VectorImagePrompts[0].title, "Import Vector Clip Art");
    EXPECT_EQ(host.m_VectorImagePrompts[0].filter, "Vector clip art (*.svg)|*.svg||");
    EXPECT_TRUE(host.m_VectorImagePrompts[0].preview);
    // One entry: the simulation was stopped once, with TRUE, although the dialog was cancelled.
    EXPECT_EQ(host.m_SimulationStops, std::vector<BOOL>{TRUE});
    EXPECT_TRUE(ObjectList().empty());

    // With the default folder present, the second prompt has to open there instead of falling back
    // to the current folder.
    fs::create_directories(defaultFolder);
    // Written to the test's own folder, not the default one, so the remembered folder must change
    // to the parent of the chosen file.
    const std::string chosen = Write("pick.svg", "viewBox=\"0 0 10 10\"", "<rect width=\"5\" height=\"5\" fill=\"red\"/>");
    host.m_strVectorImageAnswer = chosen.c_str();
    host.m_bVectorImagePreviewAnswer = FALSE;
    doc->OnImportVectorImage();
    EXPECT_EQ(host.m_VectorImagePrompts.back().folder, defaultFolder);
    EXPECT_EQ(host.GetProfileString("Hoopdesk", "VectorImageDirectory", ""), CString(folder.string().c_str()));
    // The fallback passed here is 1, so a result of 0 proves that the preview choice was stored.
    EXPECT_EQ(host.GetProfileInt("Hoopdesk", "VectorImagePreview", 1), 0);
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(DocClipArt, TheShippedClipArtsImport) {
    const fs::path shipped = fs::path(SUITE_SOURCE_DIR) / "makerlibs/vectorread/clipart";
    size_t files = 0, doughnuts = 0;
    // Takes every entry of the folder as a picture: a file there that is not one would fail the
    // checks below.
    for (const auto& entry : fs::directory_iterator(shipped)) {
        // The selection lists point at the design's objects, so they are emptied before the
        // objects go. Each picture then starts from an empty design.
        view->ClearSelection();
        view->m_SelectGroupList.RemoveAll();
        doc->DeleteContents();
        Host().m_Messages.clear();
        Import(entry.path().string());
        EXPECT_FALSE(Paths().empty()) << entry.path();
        EXPECT_TRUE(Messages().empty()) << entry.path();
        for (CEmbPath* path : Paths())
            doughnuts += path->HasDoughnutHoles() ? 1 : 0;
        ++files;
    }
    // Lower bounds, so further pictures in the folder do not break the test, while an empty
    // folder, for which the loop checks nothing, does.
    EXPECT_GE(files, 3u);
    EXPECT_GE(doughnuts, 2u) << "the flower's heart and the house's walls have holes";
}

} // namespace
