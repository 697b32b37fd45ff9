// The point-edit tool's handles, driven by mouse input: the angle handles of arcs (the sector's
// sweep limits, the wrap into a turn) and the letter handles of texts (letters moving together,
// no negative height, a text on a path centred first); and the drag feedback on the window.
#include "editor/ui/view/tests/PointEditFixture.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/messages/Keys.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class PointEditHandles : public PointEditFixture {
protected:
    void SetUp() override {
        PointEditFixture::SetUp();
        fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
    }
    void TearDown() override {
        // The steps name the texts they swapped: they go first.
        doc->m_UndoManager.Clear();
        PointEditFixture::TearDown();
    }
    CEmbCirc* Arc(int kind, float start, float end) {
        auto* circle = Add(new CEmbCirc(Services(), CRect(0, 0, 2000, 2000), kind, start, end));
        circle->UpdateShapeRect();
        return circle;
    }
    static CLetterList Letters(int count) {
        CLetterList letters;
        for (int i = 0; i < count; ++i)
            letters.push_back(lettertest::FontLetter(0, 'H', 3000.0f, lettertest::ShapeH()));
        return letters;
    }
    CEmbNText* Text(int count, BOOL vertical = FALSE) {
        // Letters large enough on the screen that their handles lie apart.
        auto* text = new CEmbNText(Services(), Letters(count), CLineStarts{}, 0, 3000, 10, 100, 0, vertical, 0, 0,
                                   FALSE, FALSE, 1, 1);
        text->RecalcLayout();
        return Add(text);
    }
    // The device centre of a letter's handle: 7 shift, 0 rotate, 2 size.
    CPoint LetterHandle(CEmbText* text, int letter, int code) {
        CRect rect;
        POINT diamond[4] = {};
        text->GetLetter(letter)->GetHandleShape(code, *view, &rect, diamond);
        return rect.CenterPoint();
    }
    void Drag(CPoint from, CPoint to, UINT keys = 0) {
        UiTest::Press(view, from, UiTest::Button::Left, keys);
        clock.Advance(200);
        UiTest::Move(view, to, MK_LBUTTON | keys);
        UiTest::Release(view, to, UiTest::Button::Left, keys);
    }
};

// The start or end handle dragged to a point at an angle about the centre: a sector keeps its
// sweep between 15 and 345 degrees, an arc and a chord take any angle; angles stay within a turn.
TEST_F(PointEditHandles, ArcHandlesSetTheAnglesWithinTheSectorLimits) {
    struct Case {
        const char* name;
        int kind;
        float start, end;
        int handle;
        float to;
        float startAfter, endAfter;
        bool exact;
    };
    const Case cases[] = {
        {"a sector's start stops 15 degrees before the end", CircleSector, 0, 90, 0, 80, 75, 90, true},
        {"past the end it jumps to 345 before it", CircleSector, 0, 90, 0, 100, 105, 90, true},
        {"a start below 0 wraps", CircleSector, 300, 5, 0, 0, 350, 5, true},
        {"an end above 360 wraps", CircleSector, 350, 20, 1, 355, 350, 5, true},
        {"an arc takes any start", CircleArc, 0, 90, 0, 100, 100, 90, false},
        {"a chord takes any end", CircleSegment, 0, 90, 1, 5, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
        view->ClearSelection();
        clock.Advance(1000);
        CEmbCirc* arc = Arc(c.kind, c.start, c.end);
        Target(arc);
        CPoint handle;
        arc->GetPointPos(c.handle, handle);
        const CPoint at = Dev(handle);
        ASSERT_EQ(arc->HitTestPoint(at), c.handle);
        CPoint to;
        CEmbCirc::PointAtAngle(CRect(0, 0, 2000, 2000), c.to, to);
        Drag(at, Dev(to));
        EXPECT_EQ(Selected(), std::vector<int>{c.handle});
        ASSERT_EQ(UndoCount(), 1);
        int kind = 0;
        float start = 0, end = 0;
        arc->GetCircleShape(kind, start, end);
        EXPECT_EQ(kind, c.kind);
        const float slack = c.exact ? 0.001f : 1.0f;
        EXPECT_NEAR(start, c.startAfter, c.handle == 0 ? slack : 0.001f);
        EXPECT_NEAR(end, c.endAfter, c.handle == 1 ? slack : 0.001f);
        Undo();
        arc->GetCircleShape(kind, start, end);
        EXPECT_FLOAT_EQ(start, c.start);
        EXPECT_FLOAT_EQ(end, c.end);
    }
}

// A click on an arc handle leaves that handle alone selected, Ctrl or not.
TEST_F(PointEditHandles, AnArcHandleClickSelectsOnlyThatHandle) {
    CEmbCirc* arc = Arc(CircleArc, 0, 180);
    Target(arc);
    SelectPoints({0});
    CPoint end;
    arc->GetPointPos(1, end);
    UiTest::Click(view, Dev(end), UiTest::Button::Left, MK_CONTROL);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(UndoCount(), 0);
}

// The shift handle of one selected letter moves every selected letter by the same amount, in one
// step; the working copy lives only while the button is down.
TEST_F(PointEditHandles, TheShiftHandleMovesTheSelectedLettersTogether) {
    CEmbNText* text = Text(3);
    Target(text);
    SelectPoints({0, 2});
    text->GetLetter(2)->m_ShiftY = 40.0f;
    const CPoint at = LetterHandle(text, 0, 7);
    CSelpntTool& tool = Tool();
    UiTest::Press(view, at);
    EXPECT_EQ(tool.GetMode(), CSelpntTool::ModeLetterHandle);
    ASSERT_NE(tool.GetTextGhost(), nullptr);
    clock.Advance(200);
    UiTest::Move(view, at + CPoint(0, 15), MK_LBUTTON);
    // The copy follows; the text waits for the release.
    std::vector<float> ghost, real;
    tool.GetTextGhost()->GetEachLetterShiftY(view->m_SelectPointArray, ghost);
    text->GetEachLetterShiftY(view->m_SelectPointArray, real);
    EXPECT_EQ(real, (std::vector<float>{0.0f, 40.0f}));
    EXPECT_NE(ghost[0], 0.0f);
    EXPECT_FLOAT_EQ(ghost[1] - ghost[0], 40.0f);
    UiTest::Release(view, at + CPoint(0, 15));
    EXPECT_EQ(tool.GetTextGhost(), nullptr);
    EXPECT_EQ(tool.GetMode(), CSelpntTool::ModeIdle);
    ASSERT_EQ(UndoCount(), 1);
    text->GetEachLetterShiftY(view->m_SelectPointArray, real);
    EXPECT_FLOAT_EQ(real[0], ghost[0]);
    EXPECT_FLOAT_EQ(real[1] - real[0], 40.0f);
    EXPECT_FLOAT_EQ(text->GetLetter(1)->m_ShiftY, 0.0f);
    Undo();
    text->GetEachLetterShiftY(view->m_SelectPointArray, real);
    EXPECT_EQ(real, (std::vector<float>{0.0f, 40.0f}));
}

// The size handle dragged down to the letter's foot: the letter shrinks but never below nothing.
TEST_F(PointEditHandles, NoNegativeLetterHeight) {
    CEmbNText* text = Text(2);
    Target(text);
    SelectPoints({1});
    CDWordArray letter;
    letter.Add(1);
    float before = 0;
    ASSERT_TRUE(text->GetSelLetterHeight(letter, &before));
    ASSERT_GT(before, 0.0f);
    const CPoint at = LetterHandle(text, 1, 2);
    UiTest::Press(view, at);
    ASSERT_EQ(Tool().GetMode(), CSelpntTool::ModeLetterHandle);
    clock.Advance(200);
    // Down to the letter's foot, where the height would come out at nothing.
    const CPoint far = at + CPoint(0, Dev(CPoint(0, 3000)).y - Dev(CPoint(0, 0)).y);
    UiTest::Move(view, far, MK_LBUTTON);
    float ghost = -1;
    ASSERT_NE(Tool().GetTextGhost(), nullptr);
    Tool().GetTextGhost()->GetSelLetterHeight(letter, &ghost);
    EXPECT_GE(ghost, 0.0f);
    UiTest::Release(view, far);
    ASSERT_EQ(UndoCount(), 1);
    float after = -1;
    text->GetSelLetterHeight(letter, &after);
    EXPECT_GE(after, 0.0f);
    EXPECT_LT(after, before);
}

// Letters spread or scaled along a path are centred on it as soon as a handle is pressed, even
// when the drag then changes nothing.
TEST_F(PointEditHandles, ATextOnAPathIsCentredAtThePress) {
    CEmbNText* text = Text(2);
    CEmbLine* path = Line({{0, 3000}, {2000, 3000}, {4000, 3300}}, TRUE);
    Select({text, path});
    view->FitTextToPath(CEmbAText::AlignScaled, 0, 0, FALSE);
    auto* fitted = path->GetFittedText() ? dynamic_cast<CEmbAText*>(path->GetFittedText()->GetTextObject()) : nullptr;
    ASSERT_NE(fitted, nullptr);
    ASSERT_EQ(fitted->GetHAlign(), CEmbAText::AlignScaled);
    const int steps = UndoCount();
    view->ClearSelection();
    Target(fitted);
    SelectPoints({0});
    const CPoint at = LetterHandle(fitted, 0, 7);
    UiTest::Press(view, at);
    ASSERT_EQ(Tool().GetMode(), CSelpntTool::ModeLetterHandle);
    EXPECT_EQ(fitted->GetHAlign(), CEmbAText::AlignCentre);
    EXPECT_EQ(UndoCount(), steps + 1);
    UiTest::Release(view, at);
    EXPECT_EQ(fitted->GetHAlign(), CEmbAText::AlignCentre);
}

// Dragging anchor 0 draws its following segment only on an open outline; a closed one also draws
// the closing segment from its last anchor.
TEST_F(PointEditHandles, AnchorDragFeedbackDrawsTheSegmentsAtTheAnchor) {
    for (const BOOL open : {TRUE, FALSE}) {
        SCOPED_TRACE(open ? "open" : "closed");
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
        view->ClearSelection();
        clock.Advance(1000);
        const int x0 = open ? 0 : 300; // no double click between the turns
        CEmbLine* line = Line({{x0, 0}, {x0 + 1200, 0}, {x0 + 1200, 1200}, {x0, 1200}}, open);
        Target(line);
        SelectPoints({0});
        view->Invalidate();
        UiTest::ProcessEvents();
        const CPoint from = Dev(CPoint(x0, 0));
        const CPoint offset(6, 8);
        UiTest::Press(view, from);
        UiTest::ProcessEvents();
        const QImage before = UiTest::Grab(view);
        UiTest::Move(view, from + offset, MK_LBUTTON);
        const QImage during = UiTest::Grab(view);
        auto middle = [](CPoint a, CPoint b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); };
        // The segment to anchor 1 and the closing one from anchor 3, each from the moved anchor.
        const CPoint following = middle(from + offset, Dev(CPoint(x0 + 1200, 0)));
        const CPoint closing = middle(Dev(CPoint(x0, 1200)), from + offset);
        EXPECT_GT(ChangedAround(before, during, following), 0);
        EXPECT_EQ(ChangedAround(before, during, closing) > 0, !open);
        UiTest::Release(view, from + offset);
        EXPECT_EQ(UndoCount(), 1);
    }
}

// While an arc handle is dragged the arc's new figure shows, through its placement: a sector's
// end dragged round to 180 degrees shows the arc at 135.
TEST_F(PointEditHandles, ArcDragFeedbackShowsTheNewFigure) {
    CEmbCirc* arc = Arc(CircleSector, 0, 90);
    Target(arc);
    view->Invalidate();
    UiTest::ProcessEvents();
    CPoint end, to, between;
    arc->GetPointPos(1, end);
    CEmbCirc::PointAtAngle(CRect(0, 0, 2000, 2000), 180, to);
    CEmbCirc::PointAtAngle(CRect(0, 0, 2000, 2000), 135, between);
    const QImage before = UiTest::Grab(view);
    UiTest::Press(view, Dev(end));
    clock.Advance(200);
    UiTest::Move(view, Dev(to), MK_LBUTTON);
    const QImage during = UiTest::Grab(view);
    EXPECT_GT(ChangedAround(before, during, Dev(between)), 0);
    UiTest::Release(view, Dev(to));
    int kind = 0;
    float start = 0, stop = 0;
    arc->GetCircleShape(kind, start, stop);
    EXPECT_NEAR(stop, 180.0f, 1.0f);
}

// The rubber band shows while it is dragged and leaves with the release.
TEST_F(PointEditHandles, TheRubberBandShowsWhileDragged) {
    CEmbLine* line = Line({{0, 0}, {1200, 0}, {1200, 1200}}, TRUE);
    Target(line);
    view->Invalidate();
    UiTest::ProcessEvents();
    const CPoint from = Dev(CPoint(2400, 2400)), to = from + CPoint(60, 40);
    const CPoint edge(from.x + 30, to.y); // the band's lower edge
    const QImage before = UiTest::Grab(view);
    UiTest::Press(view, from);
    UiTest::Move(view, to, MK_LBUTTON);
    const QImage during = UiTest::Grab(view);
    EXPECT_EQ(Tool().GetMode(), CSelpntTool::ModeRubberBand);
    EXPECT_GT(ChangedAround(before, during, edge, 1), 0);
    UiTest::Release(view, to);
    const QImage after = UiTest::Grab(view);
    EXPECT_EQ(ChangedAround(before, after, edge, 1), 0);
}

// Dragging a block anchor of a punched figure draws its rung to the other side and its side's
// segments on both hands, each from the moved anchor; the other side stays as it is.
TEST_F(PointEditHandles, PunchDragFeedbackDrawsTheRungAndTheSide) {
    CSewFig figure;
    figure.Add(lettertest::Column({{CPoint(0, 0), CPoint(0, 800)},
                                   {CPoint(1600, 0), CPoint(1600, 800)},
                                   {CPoint(3200, 400), CPoint(3200, 1200)}}));
    CEmbPunch* punch = Add(new CEmbPunch(Services(), CRect(0, 0, 3200, 1200), figure));
    Target(punch);
    SelectPoints({2});
    ASSERT_EQ(Anchor(punch, 2), CPoint(1600, 0));
    view->Invalidate();
    UiTest::ProcessEvents();
    const CPoint from = Dev(CPoint(1600, 0));
    const CPoint offset(5, 9);
    UiTest::Press(view, from);
    UiTest::ProcessEvents();
    const QImage before = UiTest::Grab(view);
    UiTest::Move(view, from + offset, MK_LBUTTON);
    const QImage during = UiTest::Grab(view);
    auto middle = [](CPoint a, CPoint b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); };
    const CPoint moved = from + offset;
    EXPECT_GT(ChangedAround(before, during, middle(moved, Dev(CPoint(1600, 800)))), 0); // the rung
    EXPECT_GT(ChangedAround(before, during, middle(Dev(CPoint(0, 0)), moved)), 0);      // the side before
    EXPECT_GT(ChangedAround(before, during, middle(moved, Dev(CPoint(3200, 400)))), 0); // the side after
    EXPECT_EQ(ChangedAround(before, during, middle(Dev(CPoint(0, 800)), Dev(CPoint(1600, 800)))), 0);
    UiTest::Release(view, moved);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_NE(Anchor(punch, 2), CPoint(1600, 0));
}

// Over the handles of the selected letters the cursor tells what a drag would do; for vertical
// text the two shift cursors change places.
TEST_F(PointEditHandles, HoverCursorsOverTheLetterHandles) {
    auto loaded = [](UINT id) { return ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id)); };
    for (const BOOL vertical : {FALSE, TRUE}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        doc->DeleteContents();
        view->ClearSelection();
        CEmbNText* text = Text(2, vertical);
        Target(text);
        SelectPoints({0});
        // A place on the letter's own shape away from its marker: the letter handle (2).
        // Each probe hit-tests every handle through a device context: the search looks among the
        // letter's handles first and over the whole window only if it finds nothing there.
        CPoint body(-1, -1);
        const CPoint handles[] = {LetterHandle(text, 0, 0), LetterHandle(text, 0, 2), LetterHandle(text, 0, 7)};
        CRect near(handles[0].x, handles[0].y, handles[0].x, handles[0].y);
        for (const CPoint& h : handles)
            near = CRect(std::min<int>(near.left, h.x), std::min<int>(near.top, h.y), std::max<int>(near.right, h.x),
                         std::max<int>(near.bottom, h.y));
        const CRect searches[] = {CRect(std::max(0, int(near.left) - 40) & ~1, std::max(0, int(near.top) - 40) & ~1,
                                        std::min(600, int(near.right) + 40), std::min(400, int(near.bottom) + 40)),
                                  CRect(0, 0, 600, 400)};
        for (const CRect& area : searches)
            for (int y = area.top; y < area.bottom && body.x < 0; y += 2)
                for (int x = area.left; x < area.right && body.x < 0; x += 2) {
                    int letter = -1;
                    const CPoint d = Design(CPoint(x, y));
                    if (text->HitTestSelectedLetters(*view, view->m_SelectPointArray, d.x, d.y, &letter) == 2 &&
                        text->HitTestLetter(CPoint(x, y)) == -1)
                        body = CPoint(x, y);
                }
        ASSERT_GE(body.x, 0);
        struct Case {
            CPoint at;
            UINT cursor;
        };
        const Case cases[] = {
            {LetterHandle(text, 0, 2), CSelpntTool::kHeightCursor},
            {LetterHandle(text, 0, 0), CSelpntTool::kAngleCursor},
            {LetterHandle(text, 0, 7), vertical ? CSelpntTool::kAcrossCursor : CSelpntTool::kAlongCursor},
            {body, vertical ? CSelpntTool::kAlongCursor : CSelpntTool::kAcrossCursor},
            {Dev(CPoint(-4000, -4000)), CSelpntTool::kPointCursor},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.cursor);
            UiTest::Move(view, c.at + CPoint(1, 0));
            UiTest::Move(view, c.at);
            EXPECT_EQ(::GetCursor(), loaded(c.cursor));
            EXPECT_NE(::GetCursor(), nullptr);
        }
    }
}

} // namespace
