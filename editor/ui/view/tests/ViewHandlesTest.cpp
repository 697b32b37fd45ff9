// The selection frame: handle hit tests of thin and rotatable selections and of the stamp, the
// cursor tables and the status-bar texts.
#include "editor/ui/view/tests/SelectionFixture.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/model/Sew.h"

#include "platform/ui/app/Cursors.h"

#include <vector>

namespace {

// An object whose stitches cover its bound rectangle.
class SolidBox : public CEmbObj {
public:
    // Shape and bound are passed apart because they can differ: the horizontal line below has a
    // shape of no height but a bound ten units high, and the stitch hit test goes by the bound.
    SolidBox(const CDesignServices& services, const CRect& shape, const CRect& bound) : CEmbObj(services) {
        SetShapeRect(shape);
        SetBoundRect(bound);
    }
    // The second argument is ignored. All four edges count as inside, unlike CRect::PtInRect,
    // which leaves out the right and bottom ones, so a bound without width or height can still be
    // hit.
    BOOL HitTestStitches(const CPoint& point, int) override {
        CRect bound = *GetBoundRect();
        bound.NormalizeRect();
        return point.x >= bound.left && point.x <= bound.right && point.y >= bound.top && point.y <= bound.bottom;
    }
};

// The predefined IDC_ cursors are small integers stored in pointers. Turned back into numbers,
// they can be compared with the ids the view returns, next to the program's own cursor numbers.
UINT SystemCursor(LPCTSTR id) {
    return UINT(reinterpret_cast<UINT_PTR>(id));
}

class ViewHandles : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        ResizeClient(1200, 1200); // ten design units a pixel at the widest zoom
    }
    CEmbObj* Solid(const CRect& shape, const CRect& bound) {
        return Add(std::make_unique<SolidBox>(Services(), shape, bound));
    }
    CPoint Device(int x, int y) const {
        CPoint point(x, y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    // The device frame of the selection.
    CRect Frame() const {
        CRect frame = view->GetSelectionFrameRect();
        view->LogicalToDeviceRect(frame);
        return frame;
    }
    // Adds a stitch-data object of one run with two points, under a mask of the same 300 by 200
    // extent. With scalable 0 the view refuses to scale the object, with 1 it allows it.
    CEmbOne* Stitches(int scalable) {
        CPoints points;
        points.Add(CPoint(0, 0));
        points.Add(CPoint(300, 200));
        CSew sew;
        sew.InsertAt(0, CSewSeg(SewSegStitch, 5, points, 1));
        CMask mask;
        mask.SetMask(0, 0, 300, 200, 0, 0, 0, 0);
        return Add(std::make_unique<CEmbOne>(Services(), sew, mask, scalable));
    }
};

// One hit test, its point in client pixels. In these tests code 0 is no hit, 1 a move, 2 to 9 the
// handles clockwise from the top-left corner to the left side, and 10 the rotation handle.
struct Probe {
    const char* where;
    CPoint point;
    int code;
};

// The line is 100 pixels long and its bound one pixel high. Without height the ends answer as the
// left and right sides, not as corners, and the top middle answers 1 (move) where an ordinary
// frame gives 3.
TEST_F(ViewHandles, AHorizontalLineHasOnlyItsSideAndRotationHandles) {
    view->AddToSelection(Solid(CRect(1000, 1000, 2000, 1000), CRect(1000, 995, 2000, 1005)), FALSE);
    const CRect f = Frame();
    const int cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
    for (const Probe p : {Probe{"left end", CPoint(f.left, cy), 9}, Probe{"right end", CPoint(f.right, cy), 5},
                          Probe{"top middle", CPoint(cx, f.top), 1}, Probe{"rotation", CPoint(cx, f.top - 15), 10},
                          Probe{"on the line", CPoint(cx + 30, cy), 1}, Probe{"off it", CPoint(cx + 30, cy + 40), 0}})
        EXPECT_EQ(view->HitTestHandles(p.point), p.code) << p.where;
}

TEST_F(ViewHandles, ATinySelectionAnswersMovesAndSides) {
    // Zoomed in to ten pixels a design unit, so that the half millimetre spans 50 pixels.
    view->m_sizeViewExt = CSize(120, 120);
    view->AddToSelection(Solid(CRect(-4950, -4950, -4945, -4945), CRect(-4950, -4950, -4945, -4945)), FALSE);
    const CRect f = Frame();
    // Five units at ten pixels each. The codes below hold for a frame this small, so another size
    // has to stop the test first.
    ASSERT_EQ(f.Width(), 50);
    const int cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
    // No corner code comes back: the exact top-left corner and the middles of the top and right
    // edges move the selection, both right-hand corners act as the right side (5) and the
    // bottom-left one as the left side (9).
    for (const Probe p : {Probe{"top-left", CPoint(f.left, f.top), 1}, Probe{"top-right", CPoint(f.right + 3, f.top - 3), 5},
                          Probe{"bottom-left", CPoint(f.left - 3, f.bottom + 3), 9},
                          Probe{"bottom-right", CPoint(f.right, f.bottom), 5}, Probe{"top", CPoint(cx, f.top), 1},
                          Probe{"right", CPoint(f.right, cy), 1}, Probe{"rotation", CPoint(cx, f.top - 15), 10}})
        EXPECT_EQ(view->HitTestHandles(p.point), p.code) << p.where;
}

TEST_F(ViewHandles, EveryHandleOfAnOrdinaryFrameInItsOrder) {
    view->AddToSelection(Solid(CRect(1000, 1000, 3000, 2000), CRect(1000, 1000, 3000, 2000)), FALSE);
    const CRect f = Frame();
    const int cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
    // A handle's square starts four pixels before its point and ends just short of four pixels
    // after it. The probe at left + 4, top - 4 also lies above the frame, so missing the square
    // gives 0 there and not the 1 of the interior.
    const std::vector<Probe> probes = {
        {"top-left", CPoint(f.left, f.top), 2},        {"top", CPoint(cx, f.top), 3},
        {"top-right", CPoint(f.right, f.top), 4},      {"right", CPoint(f.right, cy), 5},
        {"bottom-right", CPoint(f.right, f.bottom), 6}, {"bottom", CPoint(cx, f.bottom), 7},
        {"bottom-left", CPoint(f.left, f.bottom), 8},  {"left", CPoint(f.left, cy), 9},
        // The square's left and top edges are in, its right and bottom edges out.
        {"square's left edge", CPoint(f.left - 4, f.top - 4), 2},
        {"square's right edge", CPoint(f.left + 4, f.top - 4), 0},
        {"inside", CPoint(cx + 20, cy + 20), 1},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(view->HitTestHandles(p.point), p.code) << p.where;
    view->ClearSelection();
    EXPECT_EQ(view->HitTestHandles(CPoint(f.left, f.top)), 0) << "nothing selected";
}

TEST_F(ViewHandles, ASinglePathTextCannotBeTurned) {
    auto* text = Add(std::make_unique<CEmbAText>());
    text->SetServices(Services());
    text->SetShapeRect(CRect(1000, 1000, 3000, 2000));
    text->SetBoundRect(CRect(1000, 1000, 3000, 2000));
    view->AddToSelection(text, FALSE);
    CRect f = Frame();
    const CPoint rotation((f.left + f.right) / 2, f.top - 15);
    EXPECT_EQ(view->HitTestHandles(rotation), 0);
    // This object lies inside the text's rectangle, so the frame does not grow and the rotation
    // point worked out above still fits. The path text is merely no longer alone, and that brings
    // the handle back.
    view->AddToSelection(Solid(CRect(1500, 1500, 1600, 1600), CRect(1500, 1500, 1600, 1600)), FALSE);
    EXPECT_EQ(view->HitTestHandles(rotation), 10) << "two objects, one a path text";
}

TEST_F(ViewHandles, CursorsByCodeCtrlAndStitchObjects) {
    struct Row {
        const char* what;
        int scalable; // -1: no stitch object selected
        int code;
        BOOL ctrl;
        UINT cursor;
    };
    // Ctrl changes the move cursor, but on a sizing handle it matters only with scalable stitches:
    // code 2 keeps its diagonal arrow for a plain object, while code 6 turns to 4133 for a stitch
    // object. Stitches that may not be scaled give IDC_NO on sizing handles, Ctrl or not, and can
    // still be moved.
    const std::vector<Row> rows = {
        {"nothing under", -1, 0, FALSE, SystemCursor(IDC_ARROW)},
        {"move", -1, 1, FALSE, 163},
        {"move with Ctrl", -1, 1, TRUE, 8459},
        {"corner", -1, 2, TRUE, SystemCursor(IDC_SIZENWSE)},
        {"side", -1, 7, FALSE, SystemCursor(IDC_SIZENS)},
        {"other corner", -1, 8, FALSE, SystemCursor(IDC_SIZENESW)},
        {"left", -1, 9, FALSE, SystemCursor(IDC_SIZEWE)},
        {"rotate", -1, 10, FALSE, 161},
        {"unknown", -1, 11, FALSE, 0},
        {"not scalable corner", 0, 6, FALSE, SystemCursor(IDC_NO)},
        {"not scalable side", 0, 5, TRUE, SystemCursor(IDC_NO)},
        {"not scalable move", 0, 1, FALSE, 163},
        {"stitch corner", 1, 2, FALSE, SystemCursor(IDC_SIZENWSE)},
        {"stitch corner Ctrl", 1, 6, TRUE, 4133},
        {"stitch top Ctrl", 1, 3, TRUE, 4132},
        {"stitch top-right Ctrl", 1, 4, TRUE, 4131},
        {"stitch right Ctrl", 1, 9, TRUE, 4134},
    };
    CEmbObj* plain = Solid(CRect(0, 0, 100, 100), CRect(0, 0, 100, 100));
    CEmbOne* fixed = Stitches(0);
    CEmbOne* free = Stitches(1);
    for (const Row& row : rows) {
        // AddToSelection keeps what is already selected. Without clearing, the fixed object of
        // earlier rows would stay in and block scaling in the rows after them.
        view->ClearSelection();
        view->AddToSelection(plain, FALSE);
        if (row.scalable >= 0)
            view->AddToSelection(row.scalable ? free : fixed, FALSE);
        EXPECT_EQ(view->GetHandleCursorId(row.code, row.ctrl), row.cursor) << row.what;
    }
    // The last row leaves the plain and the scalable object selected, and the checks from here on
    // build on that; a new last row could change their result.
    EXPECT_TRUE(view->CanScaleSelection());
    view->AddToSelection(fixed, FALSE);
    EXPECT_FALSE(view->CanScaleSelection());
    // FALSE asks whether there is a stitch object in the selection, TRUE whether all the selected
    // objects are such. The plain object makes the second answer no.
    EXPECT_TRUE(view->SelectionHasStitchObjects(FALSE));
    EXPECT_FALSE(view->SelectionHasStitchObjects(TRUE));
    view->ClearSelection();
    EXPECT_FALSE(view->CanScaleSelection());
    EXPECT_TRUE(view->SelectionHasStitchObjects(TRUE)) << "every one of none";
}

TEST_F(ViewHandles, StampCursorsTurnWithTheStamp) {
    struct Row {
        int angle;
        int code;
        LPCTSTR cursor;
    };
    // Each 45 degrees moves the cursor one place along the cycle NS, NWSE, WE, NESW. At 135
    // degrees the top handle (3) goes from NS three places on to NESW; at 180 it is back at NS.
    // The first change falls between 21 and 22 degrees.
    const std::vector<Row> rows = {
        {0, 2, IDC_SIZENWSE},  {0, 3, IDC_SIZENS},     {0, 4, IDC_SIZENESW}, {0, 5, IDC_SIZEWE},
        {45, 2, IDC_SIZEWE},   {45, 3, IDC_SIZENWSE},  {45, 8, IDC_SIZENS},  {45, 9, IDC_SIZENESW},
        {21, 2, IDC_SIZENWSE}, {22, 2, IDC_SIZEWE},    {135, 3, IDC_SIZENESW}, {180, 3, IDC_SIZENS},
        // Turned backwards the cycle runs the other way instead of leaving it.
        {-90, 3, IDC_SIZENESW},
    };
    view->m_nCurStamp = 0;
    for (const Row& row : rows) {
        view->m_CurStamp.m_nAngle = row.angle;
        EXPECT_EQ(view->GetStampHandleCursorId(row.code), SystemCursor(row.cursor)) << row.angle << " " << row.code;
    }
    // The angle is still -90 from the last row, so these also show that the cursors for no handle,
    // move and rotation do not turn with the stamp.
    EXPECT_EQ(view->GetStampHandleCursorId(0), 4129u);
    EXPECT_EQ(view->GetStampHandleCursorId(1), 163u);
    EXPECT_EQ(view->GetStampHandleCursorId(10), 161u);
    view->m_nCurStamp = -1;
    view->m_CurStamp.m_nAngle = 45;
    EXPECT_EQ(view->GetStampHandleCursorId(2), SystemCursor(IDC_SIZENWSE)) << "no stamp: not turned";
}

TEST_F(ViewHandles, StampHandlesInTheirOrder) {
    CStampInfo& stamp = view->m_CurStamp;
    stamp.m_nCenterX = 1000;
    stamp.m_nCenterY = 1000;
    stamp.m_nWidth = 1000;
    stamp.m_nHeight = 600;
    EXPECT_EQ(view->HitTestStampHandles(Device(1000, 1000)), 0) << "no current stamp";
    view->m_nCurStamp = 0;
    CPoint handles[9];
    stamp.GetHandlePoint(handles);
    // GetHandlePoint gives the corners first, anticlockwise from the top-left, then the left,
    // bottom, right and top sides. The codes run clockwise with corners and sides in turn, so this
    // table maps one order to the other.
    const int codes[8] = {2, 8, 6, 4, 9, 7, 5, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(view->HitTestStampHandles(Device(handles[i].x, handles[i].y)), codes[i]) << i;
    const CPoint top = Device(handles[7].x, handles[7].y);
    // The ninth entry is not a point but an offset from the top handle in pixels. It is therefore
    // subtracted after the conversion to client pixels and not converted itself.
    EXPECT_EQ(view->HitTestStampHandles(CPoint(top.x - handles[8].x, top.y - handles[8].y)), 10);
    EXPECT_EQ(view->HitTestStampHandles(Device(1100, 1050)), 1);
    EXPECT_EQ(view->HitTestStampHandles(Device(3000, 3000)), 0);
}

TEST_F(ViewHandles, AnglesAreShownTurnedBack) {
    struct Row {
        float angle;
        const char* shown;
    };
    // Shown is 360 minus the angle, as a whole number right-aligned in four places: 270 gives 90,
    // and 180.6 gives 179.4, so 179. For 0.4 the result rounds to a full turn, which appears as 0
    // and not as 360.
    for (const Row row : {Row{0.0f, "   0 "}, Row{270.0f, "  90 "}, Row{0.4f, "   0 "}, Row{359.6f, "   0 "},
                          Row{90.0f, " 270 "}, Row{180.6f, " 179 "}}) {
        view->ShowAngleInStatusBar(row.angle);
        ASSERT_FALSE(frame.statusTexts.empty());
        EXPECT_EQ(frame.statusTexts.back(), CString(row.shown) + CHoopdeskView::LoadViewString(845)) << row.angle;
    }
}

TEST_F(ViewHandles, RulerNumbersArePaddedToLineUp) {
    const CString mm = CHoopdeskView::LoadViewString(841);
    const CString in = CHoopdeskView::LoadViewString(842);
    const CString distance = CHoopdeskView::LoadViewString(686);
    const CString width = CHoopdeskView::LoadViewString(904);
    const CString height = CHoopdeskView::LoadViewString(905);
    struct Row {
        int dx;
        const char* value;
    };
    // Ten units make a millimetre, and the number fills six places with two decimals, so 55
    // becomes 5.50 with two spaces before it. Both points share their y, so distance and width
    // agree and the height is zero.
    for (const Row row : {Row{55, "  5.50 "}, Row{550, " 55.00 "}, Row{1550, "155.00 "}}) {
        view->ShowDistanceInStatusBar(100 + row.dx, 200, 100, 200);
        EXPECT_EQ(frame.statusTexts.back(), distance + row.value + mm + " ( " + width + row.value + mm + ",  " + height +
                                                "  0.00 " + mm + " )")
            << row.dx;
    }
    // 3, 4, 5 in millimetres; inches divide all three.
    view->ShowDistanceInStatusBar(0, 0, 30, 40);
    EXPECT_EQ(frame.statusTexts.back(),
              distance + "  5.00 " + mm + " ( " + width + "  3.00 " + mm + ",  " + height + "  4.00 " + mm + " )");
    // Unit 1 selects inches: 254 units are 25.4 millimetres, or 1.00 inch.
    view->m_SysUnit.m_nUnit = 1;
    view->ShowDistanceInStatusBar(0, 0, 254, 0);
    EXPECT_EQ(frame.statusTexts.back(),
              distance + "  1.00 " + in + " ( " + width + "  1.00 " + in + ",  " + height + "  0.00 " + in + " )");
}

TEST_F(ViewHandles, SizesInTheStatusBarTellOfScalableStitches) {
    view->AddToSelection(Stitches(1), FALSE);
    // The sizes come from this rectangle and not from the selected object, which is 300 by 200.
    // The selection matters for the note at the end.
    view->ShowSizeInStatusBar(CRect(0, 0, 255, 100));
    const CString mm = CHoopdeskView::LoadViewString(841);
    EXPECT_EQ(frame.statusTexts.back(), CHoopdeskView::LoadViewString(904) + "25.50 " + mm + ", " +
                                            CHoopdeskView::LoadViewString(905) + "10.00 " + mm + ", " +
                                            CHoopdeskView::LoadViewString(5103));
}

TEST_F(ViewHandles, PaintingTheHandlesWritesTheDesignsStatus) {
    std::unique_ptr<CDC> dc = view->GetClientDC();
    ASSERT_TRUE(dc);
    view->OnPrepareDC(dc.get(), nullptr);
    // The paints of the window so far wrote theirs.
    frame.statusTexts.clear();
    view->DrawSelectionHandles(dc.get());
    ASSERT_EQ(frame.statusTexts.size(), 1u) << "nothing selected: the document's text only";
    const CString plain = frame.statusTexts.back();
    EXPECT_EQ(plain, doc->UpdateStatusText());

    view->AddToSelection(Stitches(1), FALSE);
    view->DrawSelectionHandles(dc.get());
    // The note follows the selection's count, before the hint that the design lies outside the hoop.
    EXPECT_EQ(frame.statusTexts.back(), doc->UpdateStatusText(", " + CHoopdeskView::LoadViewString(5103)));
    view->ClearSelection();
    view->AddToSelection(Stitches(0), FALSE);
    view->DrawSelectionHandles(dc.get());
    EXPECT_EQ(frame.statusTexts.back(), doc->UpdateStatusText()) << "stitches that may not be scaled";
}

TEST_F(ViewHandles, GroupFramesTakeEachOutermostGroupOnce) {
    CEmbObj* a = Solid(CRect(0, 0, 10, 10), CRect(0, 0, 10, 10));
    CEmbObj* b = Solid(CRect(20, 0, 30, 10), CRect(20, 0, 30, 10));
    CEmbObj* c = Solid(CRect(40, 0, 50, 10), CRect(40, 0, 50, 10));
    CEmbObj* d = Solid(CRect(60, 0, 70, 10), CRect(60, 0, 70, 10));
    // Object a reaches the outer group through the inner one and b directly, so two selected
    // objects share one frame. Object d is in no group and adds none.
    CGroupObject* inner = Group({a});
    CGroupObject* outer = Group({b}, {inner});
    CGroupObject* other = Group({c});
    view->AddToSelection(a, FALSE);
    view->AddToSelection(b, FALSE);
    view->AddToSelection(d, FALSE);
    EXPECT_EQ(view->GetFramedGroups(), std::vector<CGroupObject*>{outer});
    // c is not selected; being the hot object is enough for its group to be framed, ahead of the
    // selection's.
    view->m_pHotGroupObj = c;
    EXPECT_EQ(view->GetFramedGroups(), (std::vector<CGroupObject*>{other, outer}));
    view->m_pHotGroupObj = nullptr;
}

} // namespace
