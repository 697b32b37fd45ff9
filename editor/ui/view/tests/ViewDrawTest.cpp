// Painting the design page: when the off-screen picture is rebuilt (counted by the document's
// stitch drawings), the deferred rebuild after zooming in the realistic mode, the failure to
// make a picture, the grid's spacing, and the thread-cut marks of a design.
#include "editor/ui/view/tests/ViewFixture.h"

#include "editor/model/document/DocumentServices.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/ThreadCutMarks.h"
#include "editor/ui/view/tests/RecordingTool.h"

#include "stitch/model/Sew.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The document's services, counting its stitch drawings: each rebuild of the picture in the
// stitch display draws the design's stitches once.
class CCountingDocServices : public CWindowlessDocServices {
public:
    explicit CCountingDocServices(CHoopdeskView*& view) : m_rView(view) {}
    int GetViewDisplayMode() override { return m_rView ? m_rView->m_nDisplayMode : 1; }
    CStitchDrawOptions GetStitchDrawOptions(BOOL printing) override {
        ++draws;
        return CWindowlessDocServices::GetStitchDrawOptions(printing);
    }
    int draws = 0;

private:
    CHoopdeskView*& m_rView;
};

struct Seg {
    SewSegType type;
    UINT color;
    std::vector<CPoint> points;
    int cut;
};

CSew SewOf(const std::vector<Seg>& segs) {
    CSew sew;
    for (const Seg& s : segs) {
        CPoints points;
        for (const CPoint& p : s.points)
            points.Add(p);
        sew.InsertAt(sew.GetSize(), CSewSeg(s.type, s.color, points, s.cut));
    }
    return sew;
}

class ViewDraw : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        doc->SetDocServices(services);
    }
    void TearDown() override {
        doc->SetDocServices(idle);
        ViewFixture::TearDown();
    }

    // A stitch-data object of the segments (split where the colour changes), in the sewing order.
    CEmbOne* AddStitches(const std::vector<Seg>& segs) {
        const CSew sew = SewOf(segs);
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto* one = new CEmbOne(doc->GetDesignServices(), sew, mask, 1);
        doc->m_ObjList.AddTail(one);
        one->AppendSewOrderElements(doc->m_SewOrderList);
        return one;
    }

    // Paints what is invalid now, as the window system would.
    void Paint() {
        view->UpdateWindow();
        UiTest::ProcessEvents();
    }
    // Draws counted by one paint of the whole client area.
    int DrawsOfPaint() {
        const int before = services.draws;
        view->Invalidate(FALSE);
        Paint();
        return services.draws - before;
    }

    CCountingDocServices services{view};
    CWindowlessDocServices idle;
};

TEST_F(ViewDraw, APaintWithNothingStaleCopiesThePicture) {
    AddStitches({{SewSegStitch, 20, {{1000, 1000}, {1100, 1000}, {1100, 1100}}, 1}});
    view->m_bRedraw = TRUE;
    EXPECT_EQ(DrawsOfPaint(), 1);
    EXPECT_NE(view->m_pMemDC, nullptr);
    EXPECT_FALSE(view->m_bRedraw);
    // Nothing changed: no stitches drawn, however often it paints.
    EXPECT_EQ(DrawsOfPaint(), 0);
    EXPECT_EQ(DrawsOfPaint(), 0);
    // Each stale flag asks for one rebuild.
    view->m_bRedraw = TRUE;
    EXPECT_EQ(DrawsOfPaint(), 1);
    view->m_bImageChanged = TRUE;
    EXPECT_EQ(DrawsOfPaint(), 1);
    EXPECT_FALSE(view->m_bImageChanged);
    EXPECT_EQ(DrawsOfPaint(), 0);
}

TEST_F(ViewDraw, ScrollingMovesThePictureAndTheRealisticModeRebuildsAfterTheZooming) {
    view->m_bRedraw = TRUE;
    DrawsOfPaint();
    const CSize fit = view->m_sizeViewExt;
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        view->m_nDisplayMode = mode;
        // A scroll that left the picture where it was drawn: nothing to draw, nothing deferred.
        view->m_bQuickPaint = TRUE;
        EXPECT_EQ(DrawsOfPaint(), 0);
        EXPECT_FALSE(view->m_bQuickPaint);
        EXPECT_FALSE(view->KillTimer(3));
        if (mode == 2)
            continue;
        // Another zoom cannot be moved into place: the paint rebuilds and asks for another,
        // which copies the fresh picture. (The session of the view's picture compares moved
        // pictures with full redraws.)
        view->m_sizeViewExt = view->m_sizeViewExt == fit ? CSize(fit.cx / 2, fit.cy / 2) : fit;
        view->m_bQuickPaint = TRUE;
        EXPECT_EQ(DrawsOfPaint(), 1);
        EXPECT_FALSE(view->m_bQuickPaint);
        EXPECT_FALSE(view->KillTimer(3)) << "no deferred rebuild outside the realistic mode";
    }
    view->m_sizeViewExt = fit;

    view->m_nDisplayMode = 2;
    for (int step = 0; step < 3; ++step) {
        view->m_sizeViewExt = view->m_sizeViewExt == fit ? CSize(fit.cx / 2, fit.cy / 2) : fit;
        view->m_bQuickPaint = TRUE;
        EXPECT_EQ(DrawsOfPaint(), 0) << "zooming shows the old picture";
        EXPECT_FALSE(view->m_bQuickPaint);
    }
    EXPECT_TRUE(view->KillTimer(3)) << "the rebuild waits for the timer";
    view->SetTimer(3, 250);
    // 250 ms after the last step the timer rebuilds once and is gone.
    view->OnTimer(3);
    EXPECT_TRUE(view->m_bRedraw);
    EXPECT_FALSE(view->KillTimer(3));
    EXPECT_EQ(DrawsOfPaint(), 1);
    EXPECT_EQ(DrawsOfPaint(), 0);

    // A scroll in it draws what came into sight at once, and nothing after the scrolling has
    // stopped.
    view->m_sizeViewExt = CSize(fit.cx / 4, fit.cy / 4);
    view->ScrollToCenter(CPoint(1000, 1000));
    view->m_bRedraw = TRUE;
    EXPECT_EQ(DrawsOfPaint(), 1);
    EXPECT_FALSE(view->KillTimer(3));
    const CPoint before = view->GetScrollPosition();
    view->ScrollToCenter(CPoint(1000, 1100));
    ASSERT_NE(view->GetScrollPosition(), before);
    EXPECT_TRUE(view->m_bQuickPaint);
    EXPECT_EQ(DrawsOfPaint(), 1) << "the band that came into sight";
    EXPECT_FALSE(view->KillTimer(3));
    view->m_sizeViewExt = fit;
}

// A tool recording the feedback the paint asks of it.
class CFeedbackTool : public CRecordingTool {
public:
    using CRecordingTool::CRecordingTool;
    void DrawFeedback(IToolView*, CDC*, const CRect&) override { calls.push_back("DrawFeedback"); }
};

TEST_F(ViewDraw, FeedbackComesFromTheCurrentToolAndTheToolsInTheMiddleOfAFigure) {
    struct Case {
        const char* what;
        int current;
        BOOL punching, curving, splitting, copying;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {"the select tool's rubber band", TOOL_SELECT, FALSE, FALSE, FALSE, FALSE, {TOOL_SELECT}},
        {"an outline being punched", TOOL_RECT, TRUE, FALSE, FALSE, FALSE, {TOOL_RECT, TOOL_PUNCH}},
        {"a curve being drawn", TOOL_ZOOM_IN, FALSE, TRUE, FALSE, FALSE, {TOOL_ZOOM_IN, TOOL_CURVE}},
        {"a cut and a copy under way", TOOL_PAN, FALSE, FALSE, TRUE, TRUE, {TOOL_PAN, TOOL_SPLIT, TOOL_LAYOUT_COPY}},
        {"the punch tool current and punching", TOOL_PUNCH, TRUE, FALSE, FALSE, FALSE, {TOOL_PUNCH}},
    };
    const int watched[] = {TOOL_SELECT, TOOL_RECT, TOOL_ZOOM_IN, TOOL_PAN, TOOL_PUNCH, TOOL_CURVE, TOOL_SPLIT,
                           TOOL_LAYOUT_COPY};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, CFeedbackTool*> tools;
        for (int id : watched)
            tools[id] = &view->Tools().Replace<CFeedbackTool>(id);
        CToolRegistry& registry = view->Tools();
        registry.m_nCurrentTool = c.current;
        registry.m_bPunching = c.punching;
        registry.m_bCurveDrawing = c.curving;
        registry.m_bSplitting = c.splitting;
        registry.m_bLayoutCopyActive = c.copying;
        DrawsOfPaint();
        for (int id : watched) {
            const bool expected = std::find(c.drawn.begin(), c.drawn.end(), id) != c.drawn.end();
            EXPECT_EQ(int(std::count(tools[id]->calls.begin(), tools[id]->calls.end(), "DrawFeedback")),
                      expected ? 1 : 0)
                << id;
        }
        registry.m_bPunching = registry.m_bCurveDrawing = registry.m_bSplitting = registry.m_bLayoutCopyActive = FALSE;
        registry.m_nCurrentTool = TOOL_SELECT;
    }
}

TEST_F(ViewDraw, TheActiveSimulatorPaintsInsteadOfTheDocumentAndEndsThePaint) {
    AddStitches({{SewSegStitch, 20, {{1000, 1000}, {1100, 1000}}, 1}});
    CFeedbackTool& select = view->Tools().Replace<CFeedbackTool>(TOOL_SELECT);
    frame.hasSimulator = TRUE;
    frame.simulatorActive = TRUE;
    view->m_bRedraw = TRUE;
    frame.Forget();
    EXPECT_EQ(DrawsOfPaint(), 0);
    EXPECT_EQ(frame.Count("DrawSimulationIntoView"), 1);
    EXPECT_EQ(frame.Count("DrawSimulationOverlay"), 1);
    EXPECT_TRUE(select.calls.empty()) << "no overlays after the simulator's";
    // An inactive simulator leaves the stitches to the document.
    frame.simulatorActive = FALSE;
    view->m_bRedraw = TRUE;
    EXPECT_EQ(DrawsOfPaint(), 1);
    EXPECT_EQ(frame.Count("DrawSimulationIntoView"), 1);
    EXPECT_TRUE(select.Called("DrawFeedback"));
}

TEST_F(ViewDraw, ThePrintedHoopMarkTurnsItsHeadWithTheRotatedPage) {
    struct Case {
        int sheet, rotate;
        CPoint head; // a pixel of the head's outline, black; the other two head places stay white
    };
    const CPoint up(271, 225), left(225, 271), right(375, 271);
    const Case cases[] = {{7, 0, up}, {7, 1, right}, {2, 1, left}, {5, 1, up}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hoop " << c.sheet << " turned " << c.rotate);
        int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
        UserHoopInfo hoop{};
        CSize size;
        float overlap = 0.0f;
        doc->m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
        doc->m_WrkSheet.SetSheet(0, c.sheet, hoop, c.rotate, size.cx, size.cy, partial, overlap, bk, pg);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(600, 600, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 600, 600, RGB(255, 255, 255));
        view->DrawHoopOutline(&dc, CRect(200, 200, 400, 400), TRUE);
        for (const CPoint& probe : {up, left, right})
            EXPECT_EQ(dc.GetPixel(probe), probe == c.head ? RGB(0, 0, 0) : RGB(255, 255, 255))
                << probe.x << "," << probe.y;
        dc.SelectObject(old);
    }
}

// A view whose off-screen picture cannot be made, as when memory runs short.
// The entry and exit marks of outlines: each of the four pictures shows its pole where it is put,
// and its see-through colour (its own top-left pixel) leaves the page as it was.
TEST_F(ViewDraw, MarkPicturesShowOverThePageAndLeaveTheirSeeThroughColour) {
    Paint();
    for (const UINT mark : {2015u, 2016u, 2017u, 2018u}) {
        const CPoint at(40 + int(mark - 2015) * 30, 40);
        const COLORREF corner = UiTest::Pixel(view, at.x, at.y);
        view->DrawMarkBitmap(mark, at.x, at.y);
        UiTest::ProcessEvents();
        EXPECT_EQ(UiTest::Pixel(view, at.x, at.y), corner) << mark;
        EXPECT_EQ(UiTest::Pixel(view, at.x + 3, at.y + 12), RGB(40, 40, 40)) << mark;
    }
    // A picture the library does not hold draws nothing and does not fail.
    view->DrawMarkBitmap(1, 10, 10);
}

class CNoPictureView : public CHoopdeskView {
public:
    using CHoopdeskView::CHoopdeskView;
    BOOL CreateOffscreenBitmap(CBitmap& bitmap, CDC* dc, int width, int height) override {
        return fail ? FALSE : CHoopdeskView::CreateOffscreenBitmap(bitmap, dc, width, height);
    }
    bool fail = true;
};

TEST_F(ViewDraw, APictureThatCannotBeMadeKeepsTheStaleFlagsAndTellsOnceAfterThePaint) {
    frame.Forget();
    auto* failing = new CNoPictureView(frame);
    CCreateContext context;
    context.m_pCurrentDoc = doc.get();
    ASSERT_TRUE(failing->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), window, 2, &context));
    failing->OnInitialUpdate();

    failing->m_bRedraw = TRUE;
    failing->Invalidate(FALSE);
    failing->UpdateWindow();
    EXPECT_TRUE(failing->m_bOffscreenFailureNoted) << "painted";
    EXPECT_TRUE(frame.messages.empty()) << "no message box inside the paint";
    for (int paint = 0; paint < 3; ++paint) {
        UiTest::ProcessEvents();
        EXPECT_TRUE(failing->m_bRedraw) << "stays stale until a picture exists";
        EXPECT_EQ(failing->m_pMemDC, nullptr);
        failing->Invalidate(FALSE);
        failing->UpdateWindow();
    }
    UiTest::ProcessEvents();
    EXPECT_EQ(frame.messages, std::vector<UINT>{8850});

    // Once a picture can be made the paint rebuilds; a later failure tells again.
    failing->fail = false;
    failing->Invalidate(FALSE);
    failing->UpdateWindow();
    EXPECT_FALSE(failing->m_bRedraw);
    EXPECT_NE(failing->m_pMemDC, nullptr);
    failing->fail = true;
    failing->m_bRedraw = TRUE;
    // A picture of the same size is drawn over again; a new size needs a new one.
    failing->SetWindowPos(nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UiTest::ProcessEvents();
    failing->m_bRedraw = TRUE;
    failing->Invalidate(FALSE);
    failing->UpdateWindow();
    UiTest::ProcessEvents();
    EXPECT_EQ(frame.messages, (std::vector<UINT>{8850, 8850}));
    EXPECT_NE(failing->m_pMemDC, nullptr) << "the old picture stays";
    failing->DestroyWindow();
}

TEST_F(ViewDraw, TheGridCoarsensToFivePixelsThroughThePageCentre) {
    // The 600 x 400 client shows the extent across its height: 25 units are 400 / extent x 25 px.
    struct Case {
        int extent;
        int interval;
        int step;
    };
    const Case cases[] = {
        {5000, 25, 3},  // 2-pixel squares: every third line (6 pixels)
        {10000, 25, 5}, // 1 pixel: every fifth
        {2000, 25, 1},  // 5 pixels already
        {12000, 10, 15},
    };
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extent);
        view->m_sizeViewExt = CSize(c.extent, c.extent);
        view->m_nGridInterval = c.interval;
        const CHoopdeskView::CGridLayout grid = view->GetGridLayout();
        EXPECT_EQ(grid.step, c.step);
        EXPECT_EQ(grid.columns, page.Width() / c.interval);
        const int span = c.interval * c.step;
        EXPECT_EQ((page.CenterPoint().x - grid.first.x) % span, 0);
        EXPECT_EQ((page.CenterPoint().y - grid.first.y) % span, 0);
        EXPECT_LE(page.left, grid.first.x);
        EXPECT_LT(grid.first.x - page.left, span);
        EXPECT_LE(page.top, grid.first.y);
    }
    // Both grid looks paint over the page without trouble.
    view->m_sizeViewExt = CSize(5000, 5000);
    view->m_bShowGrid = TRUE;
    for (BOOL axes : {FALSE, TRUE}) {
        view->m_bShowGridAxes = axes;
        view->m_bRedraw = TRUE;
        DrawsOfPaint();
        EXPECT_FALSE(view->m_bRedraw);
    }
}

TEST_F(ViewDraw, ThreadCutMarksFollowTheSewingOrder) {
    // A stitch-data object's parts cut after every run. Colour 20, then colour 30 starting with a
    // feed; colour 30 again in the next object, then colour 40 to the design's end.
    AddStitches({
        {SewSegStitch, 20, {{100, 100}, {200, 100}}, 1},
        {SewSegFeed, 30, {{200, 100}, {300, 300}}, 1},
        {SewSegStitch, 30, {{300, 300}, {400, 300}}, 1},
        {SewSegStitch, 30, {{400, 300}, {500, 300}}, 1},
    });
    AddStitches({
        {SewSegStitch, 30, {{600, 600}, {700, 600}}, 1},
        {SewSegStitch, 40, {{800, 900}, {900, 900}}, 1},
    });
    const std::vector<CThreadCutMark> expected = {
        {{200, 100}, kThreadCutColorChangeBitmap}, // colour 30 begins after the feed
        {{400, 300}, kThreadCutBitmap},
        {{500, 300}, kThreadCutBitmap}, // the next object keeps colour 30
        {{700, 600}, kThreadCutColorChangeBitmap},
        {{900, 900}, kThreadCutBitmap}, // the design's end
    };
    EXPECT_EQ(ListThreadCutMarks(doc->m_SewOrderList), expected);
    EXPECT_TRUE(ListThreadCutMarks(CSewOrderList()).empty());

    // The marks show on a multi-needle page in the stitch display; the paint draws them on the
    // screen with the resource library's pictures.
    CBitmap cut;
    ASSERT_TRUE(cut.LoadBitmap(kThreadCutBitmap));
    view->m_bShowThreadCuts = TRUE;
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop{};
    CSize size;
    float overlap = 0.0f;
    doc->m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    doc->m_WrkSheet.SetSheet(0, 7, hoop, rotate, size.cx, size.cy, partial, overlap, bk, pg);
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    EXPECT_TRUE(doc->m_WrkSheet.IsMultiNeedleHoop());
    EXPECT_TRUE(view->ShowsThreadCutMarks(&dc));
    view->m_nDisplayMode = 0;
    EXPECT_FALSE(view->ShowsThreadCutMarks(&dc));
    view->m_nDisplayMode = 1;
    view->m_bRedraw = TRUE;
    EXPECT_EQ(DrawsOfPaint(), 1);
}

} // namespace

namespace {

// The transparent copy of the marks: pixels of the transparent colour leave the target as it was,
// every other pixel of the picture is copied, at the picture's top-left corner.
TEST(ViewMarks, ControlPointsLeaveTheTransparentColourUnpainted) {
    constexpr COLORREF cyan = RGB(0, 255, 255), green = RGB(0, 255, 0), red = RGB(255, 0, 0),
                       blue = RGB(0, 0, 255);
    CDC pictureDC, targetDC;
    ASSERT_TRUE(pictureDC.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(targetDC.CreateCompatibleDC(nullptr));
    CBitmap picture, target;
    ASSERT_TRUE(picture.CreateBitmap(3, 2, 1, 32, nullptr));
    ASSERT_TRUE(target.CreateBitmap(6, 4, 1, 32, nullptr));
    CBitmap* oldPicture = pictureDC.SelectObject(&picture);
    const COLORREF pixels[2][3] = {{red, cyan, blue}, {cyan, RGB(255, 255, 255), RGB(0, 0, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pictureDC.SetPixel(x, y, pixels[y][x]);
    pictureDC.SelectObject(oldPicture);
    CBitmap* oldTarget = targetDC.SelectObject(&target);
    targetDC.FillSolidRect(0, 0, 6, 4, green);

    CHoopdeskView::DrawControlPoints(&targetDC, &picture, 2, 1, cyan);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool over = x >= 2 && x < 5 && y >= 1 && y < 3;
            const COLORREF expected = over && pixels[y - 1][x - 2] != cyan ? pixels[y - 1][x - 2] : green;
            EXPECT_EQ(targetDC.GetPixel(x, y), expected) << x << "," << y;
        }
    targetDC.SelectObject(oldTarget);
}

} // namespace
