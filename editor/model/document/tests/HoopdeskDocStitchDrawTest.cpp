// The document drawing its design: stitch drawing or object drawing, the outlines shown among the
// stitches, the moved marks, and the object under a point.
#include "StitchDataSupport.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"

#include <QImage>

#include <stdexcept>

namespace {

using namespace stitchdata;

// 100 x 100 pixels showing design units 0 to 1000.
class Canvas {
public:
    Canvas() {
        dc.CreateCompatibleDC(nullptr);
        m_Bitmap.CreateBitmap(100, 100, 1, 32, nullptr);
        m_pOld = dc.SelectObject(&m_Bitmap);
        dc.FillSolidRect(0, 0, 100, 100, kBlank);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(100, 100);
    }
    ~Canvas() { dc.SelectObject(m_pOld); }
    int Drawn() const {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                n += FromQColor(BitmapImage(m_Bitmap)->pixelColor(x, y)) != kBlank;
        return n;
    }

    static constexpr COLORREF kBlank = RGB(1, 2, 3);
    CDC dc;
    CBitmap m_Bitmap;

private:
    CBitmap* m_pOld = nullptr;
};

struct Drawing : StitchDocFixture {
    // A sewn region with its line on, in the sewing order.
    CStubPart& SewnPart(int y) {
        CStubPart& part = AddStub();
        part.SetLineSew(TRUE, FALSE);
        part.SetRegionSew(TRUE, FALSE);
        part.SetPart(0, SewOf({{SewSegStitch, 20, Line(100, 900, y)}}));
        Order(part, 0);
        return part;
    }
    Canvas canvas;
};

// Which drawing the document chooses: the elements draw themselves as objects, or the stitches
// are drawn and no element is asked.
TEST_F(Drawing, StitchOrObjectDrawing) {
    struct Case {
        const char* what;
        int mode;
        BOOL printing, objects, hoopPart;
        bool asObjects;
    };
    const Case cases[] = {
        {"outlines on the screen", 0, FALSE, FALSE, FALSE, true},
        {"stitches", 1, FALSE, FALSE, FALSE, false},
        {"realistic", 2, FALSE, FALSE, FALSE, false},
        {"printing draws stitches whatever the mode", 0, TRUE, FALSE, FALSE, false},
        {"the objects flag asks for objects", 1, FALSE, TRUE, FALSE, true},
        {"a hoop part shown alone is stitches of its own", 1, FALSE, FALSE, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        objects.clear();
        doc.m_ObjList.RemoveAll();
        doc.m_SewOrderList.RemoveAll();
        CStubPart& part = SewnPart(500);
        host.m_nDisplayMode = c.mode;
        host.m_bShowsHoopPart = c.hoopPart;
        canvas.dc.m_bPrinting = c.printing;
        doc.DrawStitches(&canvas.dc, c.objects);
        ASSERT_EQ(part.m_Draws.size(), c.asObjects ? 1u : 0u);
        if (c.asObjects) {
            EXPECT_EQ(part.m_Draws[0].flag, c.objects) << "the objects flag is passed on";
        }
    }
    canvas.dc.m_bPrinting = FALSE;
}

TEST_F(Drawing, StitchesReachTheDevice) {
    SewnPart(500);
    host.m_nDisplayMode = 1;
    doc.DrawStitches(&canvas.dc, FALSE);
    EXPECT_GT(canvas.Drawn(), 50);
    EXPECT_EQ(doc.m_bRebuildDisplay, 0) << "the display cache was built";
}

// The outline of an object whose points are edited shows among the stitches: its line and
// region sewing are off for the one call and on again afterwards, also when the drawing throws.
TEST_F(Drawing, SewingSwitchedOffForOneCallAndRestored) {
    CStubPart& edited = SewnPart(300);
    edited.SetLineKind(LINE_ZIGZAG);
    CStubPart& run = SewnPart(600);
    run.SetLineKind(LINE_RUN);
    CStubPart& unsewn = AddStub();
    unsewn.SetLineSew(FALSE, FALSE);
    unsewn.SetRegionSew(TRUE, FALSE);
    unsewn.SetOpen(TRUE);
    host.m_nDisplayMode = 1;
    host.m_pPointEditTarget = &edited;
    doc.DrawStitches(&canvas.dc, FALSE);
    ASSERT_EQ(edited.m_Draws.size(), 1u);
    EXPECT_EQ(edited.m_Draws[0].part, 1);
    EXPECT_FALSE(edited.m_Draws[0].lineSew);
    EXPECT_FALSE(edited.m_Draws[0].regionSew);
    EXPECT_TRUE(edited.GetLineSew());
    EXPECT_TRUE(edited.GetRegionSew());
    EXPECT_TRUE(run.m_Draws.empty()) << "a running line shows as it is";
    ASSERT_EQ(unsewn.m_Draws.size(), 1u) << "an open outline sews nothing: its outline shows";
    EXPECT_TRUE(unsewn.GetRegionSew());

    edited.m_bThrowOnDraw = true;
    EXPECT_THROW(doc.DrawStitches(&canvas.dc, FALSE), std::runtime_error);
    EXPECT_TRUE(edited.GetLineSew());
    EXPECT_TRUE(edited.GetRegionSew());
}

// Among the stitches on the screen a text shows the outlines of the letters that sew nothing; a
// letter that sews its line or its region shows by its stitches only.
TEST_F(Drawing, UnsewnLettersShowTheirOutlines) {
    struct Case {
        const char* name;
        BOOL lineSew, regionSew;
        bool shows;
    };
    for (const Case& c : {Case{"nothing sewn", FALSE, FALSE, true}, Case{"line sewn", TRUE, FALSE, false},
                          Case{"region sewn", FALSE, TRUE, false}, Case{"both sewn", TRUE, TRUE, false}}) {
        SCOPED_TRACE(c.name);
        CLetterList letters;
        letters.push_back(lettertest::FontLetter(1, 'H', 300, lettertest::ShapeH(), 20));
        letters.front()->m_LineSew = c.lineSew;
        letters.front()->m_RegionSew = c.regionSew;
        CEmbNText text(windowless.Services(), std::move(letters), CLineStarts{}, 300, 600, 0, 100, 0, FALSE, 0, 0,
                       FALSE, FALSE, 1, 1);
        text.RecalcLayout();
        doc.m_ObjList.AddTail(&text);
        host.m_nDisplayMode = 1;
        Canvas page;
        doc.DrawStitches(&page.dc, FALSE);
        doc.m_ObjList.RemoveAll();
        // Nothing is in the sewing order: whatever is drawn is the letter's outline.
        EXPECT_EQ(page.Drawn() > 0, c.shows) << page.Drawn();
    }
}

TEST_F(Drawing, DrawingTakesNoThreadCutDecision) {
    CStubPart& a = SewnPart(300);
    a.m_Sews[0] = SewOf({{SewSegStitch, 20, Line(100, 400, 300), 0}});
    CStubPart& b = SewnPart(700);
    host.m_nDisplayMode = 1;
    doc.DrawDesignStitches(&canvas.dc);
    EXPECT_EQ(a.m_Sews[0].GetAt(0).GetCut(), 0);
    EXPECT_EQ(b.m_Sews[0].GetAt(0).GetCut(), 1);
    EXPECT_GT(canvas.Drawn(), 50);
}

// A design of stitch-data objects alone is collected once and drawn again from what was kept,
// until one of its lists changes or the sewing order does: each drawing shows the design as it
// is now.
TEST_F(Drawing, StitchDataDrawnAsItIsNow) {
    host.m_nDisplayMode = 1;
    CEmbOne& data = AddStitchData(
        SewOf({{SewSegStitch, 20, Line(100, 900, 200)}, {SewSegStitch, 21, Line(100, 900, 500)}}));
    const auto rowDrawn = [](const Canvas& canvas, int y) {
        return FromQColor(BitmapImage(canvas.m_Bitmap)->pixelColor(50, y)) != Canvas::kBlank;
    };
    const auto draw = [&](const char* what, std::vector<int> rows, std::vector<int> blank) {
        SCOPED_TRACE(what);
        Canvas page;
        doc.DrawDesignStitches(&page.dc);
        for (int y : rows)
            EXPECT_TRUE(rowDrawn(page, y)) << y;
        for (int y : blank)
            EXPECT_FALSE(rowDrawn(page, y)) << y;
    };
    draw("first", {20, 50}, {80});
    draw("again, unchanged", {20, 50}, {80});
    data.Move(0, 300);
    draw("moved", {50, 80}, {20});
    doc.m_SewOrderList.RemoveTail();
    draw("a part out of the order", {50}, {20, 80});
    AddStitchData(SewOf({{SewSegStitch, 22, Line(100, 900, 100)}}));
    draw("an object added", {10, 50}, {20, 80});
    doc.m_SewOrderList.RemoveAll();
    draw("nothing in the order", {}, {10, 20, 50, 80});
}

TEST_F(Drawing, MovedMarksClearedAfterScreenDrawingOnly) {
    CStubPart& part = SewnPart(500);
    host.m_nDisplayMode = 1;
    part.Move(10, 0);
    ASSERT_TRUE(part.GetMovedMark());
    host.m_bPrintPreview = TRUE;
    doc.DrawStitches(&canvas.dc, FALSE);
    EXPECT_TRUE(part.GetMovedMark()) << "print preview leaves them";
    host.m_bPrintPreview = FALSE;
    doc.DrawStitches(&canvas.dc, FALSE);
    EXPECT_FALSE(part.GetMovedMark());
}

TEST_F(Drawing, ObjectListDrawsEachElementOrThePickedStitchParts) {
    CStubPart& part = SewnPart(500);
    part.Move(10, 0);
    doc.DrawObjectList(&canvas.dc, FALSE, doc.m_SewOrderList);
    ASSERT_EQ(part.m_Draws.size(), 1u);
    EXPECT_EQ(part.m_Draws[0].flag, FALSE);
    EXPECT_FALSE(part.GetMovedMark());

    // While the stitch points of a stitch-data object are edited, its picked part is drawn.
    CEmbOne& data = AddStitchData(
        SewOf({{SewSegStitch, 20, Line(100, 900, 200)}, {SewSegStitch, 21, Line(100, 900, 800)}}));
    host.m_pStitchEdit = &data;
    host.m_Selection.AddTail(&data);
    host.m_SelectedParts.AddTail(CSewOrderElement(&data, 1));
    Canvas picked;
    doc.DrawObjectList(&picked.dc, FALSE, doc.m_SewOrderList);
    EXPECT_EQ(part.m_Draws.size(), 1u) << "the elements are not asked";
    EXPECT_GT(picked.Drawn(), 50);
    doc.DrawObjectList(&picked.dc, TRUE, doc.m_SewOrderList);
    EXPECT_EQ(part.m_Draws.size(), 2u) << "the objects flag draws the elements still";
}

TEST_F(Drawing, ObjectUnderAPointIsTheOneSewnLast) {
    CStubPart& a = SewnPart(500);
    CStubPart& b = SewnPart(500);
    b.SetPart(1, SewOf({{SewSegStitch, 20, Line(100, 900, 700)}}));
    EXPECT_EQ(doc.FindObjectAt(CPoint(300, 500)), &b);
    doc.m_SewOrderList.RemoveAll();
    Order(b, 0);
    Order(a, 0);
    EXPECT_EQ(doc.FindObjectAt(CPoint(300, 500)), &a);
    EXPECT_EQ(doc.FindObjectAt(CPoint(300, 700)), nullptr) << "b's line part is not in the sewing order";
    Order(b, 1);
    EXPECT_EQ(doc.FindObjectAt(CPoint(300, 700)), &b);
    EXPECT_EQ(doc.FindObjectAt(CPoint(300, 100)), nullptr);
}

} // namespace
