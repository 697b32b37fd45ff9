// The figure tools in the real Traceforge, headless: the traced picture's figures, a polyline drawn
// point by point, nodes inserted by a segment press and dragged, Ctrl+Z, a Shift move of the
// selection, the context menu by tool, the zoom tool's click and drag, and a polyline that the
// engine stops taking points for, with the trace's progress shown by timer 1; the stamp tools
// with their window; strokes undone over the line-image ring, the underlay levels and their
// slider, the underlay placed by its frame, a cut undone and redone, and the unit commands.
#include "tracer/sessions/ForgeSession.h"

#include "tracer/app/TraceforgeApp.h"
#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/ConvertObjectDlg.h"
#include "tracer/dialogs/ImageAdjustDlg.h"
#include "tracer/dialogs/SettingDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/engine/image/Xprp.h"
#include "tracer/frame/MainFrame.h"
#include "tracer/stitches/DesignStitches.h"
#include "tracer/view/TraceforgeView.h"

#include "editor/ui/attributes/ribbon/FloatRibbonEdit.h"
#include "editor/ui/dialogs/NumSetRotate.h"
#include "editor/ui/dialogs/NumSetSize.h"
#include "editor/ui/dialogs/stamp/StpAttrDlg.h"

#include "stitch/patterns/PatternFile.h"

#include "platform/imaging/PictureFiles.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonSlider.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// What a context menu showed: the session closes it as soon as it is open.
struct ShownMenu {
    // Stays false when no menu opened before the polls ran out or stop was set, so a test can also
    // check that a right click showed nothing.
    bool seen = false;
    // Set by RightClick once its step is over. A poll still waiting in the event loop then does
    // nothing; without the flag it could find and close a popup that belongs to a later step.
    bool stop = false;
    // The command ids in the order of the menu, without its separators. The tests compare the
    // whole list, so a changed order or an extra entry fails as much as a missing one.
    std::vector<UINT> commands;
};

// A stamp pattern of one stitched line.
CTilePat StampPattern(int dx, int dy) {
    // The two arguments make patterns that can be told apart: (300, 0) gives the points (0,0),
    // (300,1), (150,200) and (300, 300) gives (0,0), (300,301), (150,350). The same arguments give
    // the same points again, so a test can build the expected pattern afresh and compare it with
    // the one that was placed.
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(dx, dy + 1));
    line.Add(CPoint(dx / 2, dy / 2 + 200));
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

// Integer halves, exact to a pixel: (40,60) and (140,70) give (90,65).
CPoint Midway(CPoint a, CPoint b) {
    return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// A single-shot timer that arms itself again, so it must be started before the click that opens
// the menu. It looks after 10 ms and then polls more times: 100 polls make at most 101 looks,
// about a second. The state is held by a shared pointer because a last timer can fire after
// RightClick has returned.
void WatchForMenu(const std::shared_ptr<ShownMenu>& shown, int polls) {
    QTimer::singleShot(10, qApp, [shown, polls] {
        if (shown->stop)
            return;
        // Another kind of popup, or none, gives null here and the polling goes on.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown->seen = true;
            // The entries are read before the menu is closed, so nothing touches the menu
            // afterwards. An entry whose data is not a number is recorded as 0, not left out.
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    shown->commands.push_back(action->data().toUInt());
            menu->close();
            return;
        }
        if (polls > 0)
            WatchForMenu(shown, polls - 1);
    });
}

// Each test gets a session of its own from this fixture. The helpers read the live program through
// it: counts, codes and rectangles are fetched at the call, so a value needed for a later
// comparison has to be stored by the test before the step that changes it.
class FigureToolSession : public ::testing::Test {
protected:
    // The session is named after suite and test, for example
    // "FigureToolSession.APolylineEndsAtThePointTheEngineRefuses", so tests do not share a name.
    // What the session reports becomes a non-fatal failure: the test runs on after it, and ASSERT_
    // is kept for conditions the following lines cannot do without.
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CForgeSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CForgeSession& S() { return *m_pSession; }
    // Asked of the current document at each call. The helpers below do not hold on to the engine
    // between steps.
    COthc& Engine() { return S().Doc()->Engine(); }

    // Our picture, a red disc on white, traced into figures. With progressShown the session
    // waits inside the trace, where it lets events through, for timer 1 to show its progress.
    void TraceADisc(CString* progressShown = nullptr) {
        // The disc has its centre at (150,120) and a radius of 60, so it covers x from 90 to 210
        // and y from 60 to 180. The white to its left is where the tests draw their own lines.
        // Painted without a pen and without antialiasing, the picture has just two colours.
        QImage picture(300, 240, QImage::Format_RGB32);
        picture.fill(QColor(255, 255, 255));
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 20, 20));
        painter.drawEllipse(QPoint(150, 120), 60, 60);
        // Painting must be finished before the image is written to the file.
        painter.end();
        const std::string path = S().Folder() + "/disc.png";
        ASSERT_EQ(PictureFiles::WriteFile(picture, PictureFiles::Kind::Png, QString::fromStdString(path)), 0);
        S().Step("File Open our picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, path); });
        // Registered before the command that opens the dialog, so that the handler is in place
        // when the dialog comes. The same order holds for each OnNextDialog and AnswerMessage in
        // these tests.
        S().OnNextDialog([&](CWnd& dialog) {
            auto* adjust = dynamic_cast<CCtImgDlg*>(&dialog);
            if (!S().Check(adjust != nullptr, "To Line Image opened another dialog"))
                return;
            // The dialog shows the picture scaled by thousandths, so the disc's centre has to be
            // scaled too: at 500 the picture point (150,120) is clicked at (75,60). The centre
            // leaves the most room for rounding.
            const int zoom = adjust->m_nZoom;
            S().ClickControlAt(dialog, CCtImgDlg::kFrame, CPoint(150 * zoom / 1000, 120 * zoom / 1000));
            S().ClickControl(dialog, IDOK);
        });
        S().Step("To Line Image, click into the red, OK", [&] { S().Command(ForgeIds::CmdToLineImage); });
        S().OnNextDialog([&](CWnd& dialog) { S().ClickControl(dialog, IDOK); });
        // Shared with the timer's callback. It is true only when progress is wanted, and it is
        // cleared after the trace: if the trace was never seen running, the poll would otherwise
        // go on arming itself after this function has returned.
        auto watching = std::make_shared<bool>(progressShown != nullptr);
        if (progressShown)
            WatchTrace(watching, progressShown);
        // Whatever the id's name suggests, this command brings stage 5, the figures; CmdToFigure
        // is the one that goes on to stage 6, the sewing attributes. The watcher must be armed by
        // now, since the trace runs inside this step.
        S().Step("Trace, OK", [&] { S().Command(ForgeIds::CmdToSewAttr); });
        *watching = false;
        ASSERT_EQ(S().Stage(), 5);
    }
    // Polls on every pass of the event loop until the trace runs, then waits there until the
    // status pane shows what timer 1 put into it.
    void WatchTrace(const std::shared_ptr<bool>& watching, CString* shown) {
        // A zero timer fires on each pass of the event loop, also on those the trace makes while
        // it works. When the callback finds the program busy it is therefore running inside the
        // trace, and the nested wait holds the trace up until the pane has text. If no text comes,
        // the caller gets an empty string and its check for "Tracing" fails.
        QTimer::singleShot(0, qApp, [this, watching, shown] {
            if (!*watching)
                return;
            if (Busy() != BUSY_RUNNING) {
                WatchTrace(watching, shown);
                return;
            }
            *watching = false;
            S().WaitUntil("timer 1 shows the trace's progress", [&] { return !S().Frame()->StatusPaneText().IsEmpty(); },
                          3000);
            *shown = S().Frame()->StatusPaneText();
        });
    }
    // The frame of the selected figures in model units.
    CRect Selection() {
        // Float edges are rounded to the nearest unit, not cut off: 12.6 becomes 13 and -0.6
        // becomes -1. With nothing selected the result is an empty rectangle at the origin, so a
        // following check that something moved or grew fails instead of reading old numbers.
        CFRect frame = MakeFrame(0, 0, 0, 0);
        if (!Engine().ComputeSelectionBounds(frame))
            return CRect(0, 0, 0, 0);
        return CRect(int(std::lround(frame.left)), int(std::lround(frame.top)), int(std::lround(frame.right)),
                     int(std::lround(frame.bottom)));
    }
    // Every figure's frames, scales and points, to compare two states exactly.
    std::vector<float> Geometry() {
        // The result is compared with ==, float for float, so it serves only where an undo or a
        // Cancel must restore the very same values. Where a figure may land a rounding away, the
        // tests compare Selection() with a tolerance instead.
        std::vector<float> values;
        CObjlst& step = Engine().CurrentStep();
        // Used as a stack: the last live figure is taken first, and its child is pushed and taken
        // before the next figure. The order is not that of the step, but it is the same for the
        // same figures, which is what the comparison needs. A null child is pushed too and dropped
        // at the top of the loop.
        std::vector<TraceItem*> pending;
        for (int i = 0; i < step.GetCount(); ++i)
            if (!step.Entry(i).IsDeleted())
                pending.push_back(step.Entry(i).item);
        while (!pending.empty()) {
            TraceItem* item = pending.back();
            pending.pop_back();
            if (!item)
                continue;
            values.insert(values.end(), {item->frame.left, item->frame.top, item->frame.right, item->frame.bottom,
                                         item->extent.left, item->extent.right, item->scaleX, item->scaleY});
            // A figure without points adds just its eight numbers.
            if (item->points)
                for (const CFPoint& p : *item->points)
                    values.insert(values.end(), {p.x, p.y});
            pending.push_back(item->child);
        }
        return values;
    }
    // Counts the live entries of the current step that are lines, each adding 0 or 1. Children of
    // a figure are not looked at. How many lines a trace gives is not fixed in these tests, so the
    // counts are compared with an earlier count and not with a number.
    int Lines() {
        int n = 0;
        for (int i = 0; i < Engine().CurrentStep().GetCount(); ++i)
            n += !Engine().CurrentStep().Entry(i).IsDeleted() && AsLine(Engine().CurrentStep().Entry(i).item);
        return n;
    }
    // Searches from the end, where a line just drawn stands. Deleted entries are not skipped here
    // as they are in Lines(), so it is meant for use right after a line was added. Null when the
    // step has no line.
    LineItem* LastLine() {
        for (int i = Engine().CurrentStep().GetCount() - 1; i >= 0; --i)
            if (LineItem* line = AsLine(Engine().CurrentStep().Entry(i).item))
                return line;
        return nullptr;
    }
    // The codes the tests expect: 21 select, 22 nodes, 23 polyline, 27 zoom in, 29 zoom out, 31
    // region, 32 line, 34 holes, 36 placing a stamp, 37 editing one. They differ from the command
    // ids that choose the tools, such as 10009 for select, 10011 for nodes and 10012 for the
    // polyline.
    int ToolCode() { return S().App()->ForgeContext()->Values().toolCode; }
    // The cursor the view shows with the pointer over it is the resource's.
    bool ShowsCursor(CPoint at, int id) {
        // The pointer comes to the point as a hand moves it: from a pixel beside it.
        S().Step("move over the view", [&] {
            S().Move(S().View(), at - CPoint(1, 0));
            S().Move(S().View(), at);
        });
        // Compares handles, not pictures, so it relies on the cursor being loaded from the same
        // resource and on a second load giving the same handle.
        return ::GetCursor() == ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id));
    }
    // Three states matter here: BUSY_IDLE, BUSY_RUNNING while a trace works, and BUSY_PREVIEW,
    // which a polyline holds from its first points until it ends.
    int Busy() { return S().App()->ForgeContext()->Values().busyState; }
    // A right click on the view; the menu it opens is read and closed.
    std::shared_ptr<ShownMenu> RightClick(const std::string& what, CPoint at) {
        // The watcher is armed before the click and stopped after the step, whether or not a menu
        // came. The caller gets the shared state and reads seen before it trusts the commands:
        // with no menu the list is empty.
        auto shown = std::make_shared<ShownMenu>();
        WatchForMenu(shown, 100);
        S().Step(what, [&] { S().Click(S().View(), at, UiTest::Button::Right); });
        shown->stop = true;
        return shown;
    }

    // Owns the running program. Pointers to the view, document, dialogs and figures are borrowed
    // from it and end with TearDown.
    std::unique_ptr<CForgeSession> m_pSession;
};

// One long chain in which each part starts from what the one before left: the line drawn first is
// the one whose nodes are edited, then framed, moved, flipped, copied and scaled. A part put in
// between has to leave the tool, the zoom and the selection as the next part expects them.
TEST_F(FigureToolSession, APolylineIsDrawnItsNodesEditedAndTheSelectionMoved) {
    ASSERT_TRUE(S().Start());
    TraceADisc();
    CTraceforgeView* view = S().View();
    // The baseline for the counts below. The trace must have given at least one line, or Select
    // All would have nothing beside the drawn line to frame.
    const int tracedLines = Lines();
    ASSERT_GT(tracedLines, 0);

    // The polyline: three clicks and a double click, drawn in the view's free left part.
    S().Step("the Polyline tool from the ribbon", [&] { S().Command(10012); });
    S().Check(ToolCode() == 23 && Engine().GetHitState() == HIT_VIEW_PICK, "the polyline tool was not chosen");
    CRect client;
    // Kept for the end of the test, where its right edge gives an empty spot and its centre the
    // start of the zoom drags.
    view->GetClientRect(&client);
    S().Check(ShowsCursor(CPoint(60, 60), 149), "the polyline tool does not show its cursor");
    // Pixels of the view, not model units. The last point is also the lowest, which the node drag
    // below uses: pulling it down moves the bottom of the line's frame.
    const std::vector<CPoint> points{{40, 60}, {140, 70}, {120, 170}, {40, 180}};
    // Clicks every point but the last, which the double click sets. Three clicks and one double
    // click must give four nodes, so the double click may add one node and not two.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        S().Step("click polyline point " + std::to_string(i), [&] { S().Click(view, points[i]); });
    S().Check(view->PolylineActive() == 1 && Busy() == BUSY_PREVIEW, "the polyline does not hold the program");
    S().Step("double-click the last point", [&] { S().DoubleClick(view, points.back()); });
    S().Check(view->PolylineActive() == 0 && Busy() == BUSY_IDLE, "the double click did not end the polyline");
    ASSERT_EQ(Lines(), tracedLines + 1);
    // Good for comparison until the first edit. After an undo the step holds copies of the
    // figures, so the later parts ask the engine for its picked line again instead of using this
    // pointer.
    LineItem* drawn = LastLine();
    ASSERT_TRUE(drawn && drawn->points);
    S().Check(drawn->points->size() == points.size(), "the polyline has " + std::to_string(drawn->points->size()) +
                                                          " nodes, not the four clicked");
    S().Check(S().Doc()->IsModified() && view->m_bDesignModified == 1, "the polyline did not mark the design changed");

    // The node tool takes up the line just drawn.
    S().Step("the Edit Nodes tool from the ribbon", [&] { S().Command(10011); });
    S().Check(ToolCode() == 22 && Engine().GetPickedLine() == drawn && Engine().GetHitState() == HIT_POINTS,
              "the node tool did not take up the polyline");
    S().Check(ShowsCursor(CPoint(60, 120), 166), "the node tool does not show its cursor");
    // The line whose nodes are edited stays in sight between its nodes, in the selection colour.
    auto pickedShownNear = [&](CPoint at) {
        // One picture is taken for each call and a square of 7 by 7 pixels searched, so a line
        // that passes up to 3 pixels beside the computed middle is still found. The colour test is
        // a range, red over 200 with little green and less blue, which neither white nor dark
        // pixels meet.
        const QImage shown = S().Picture();
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor c = shown.pixelColor(at.x + dx, at.y + dy);
                if (c.red() > 200 && c.green() < 128 && c.blue() < 64)
                    return true;
            }
        return false;
    };
    // The middle of each segment is tested because it lies away from the node marks at both ends:
    // a mark alone would not show that the line itself is drawn.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        S().Check(pickedShownNear(Midway(points[i], points[i + 1])),
                  "segment " + std::to_string(i) + " of the line taken up by the node tool is not shown");
    // Gives 0 when no line is picked, so the comparisons after it fail with their message instead
    // of reading through a null pointer.
    auto nodes = [&] {
        LineItem* line = Engine().GetPickedLine();
        return line && line->points ? line->points->size() : size_t(0);
    };
    // A press on a segment and a move of 2 pixels inserts a node; 3 pixels start a band.
    const CPoint first = Midway(points[0], points[1]);
    // Pressed at (90,65) and released at (92,65): one pixel short of a band, so the press counts
    // as one on the segment and the line goes from four nodes to five.
    S().Step("press on the first segment, 2 pixels on, release", [&] {
        S().Press(view, first);
        S().Move(view, first + CPoint(2, 0), MK_LBUTTON);
        S().Release(view, first + CPoint(2, 0));
    });
    S().Check(nodes() == points.size() + 1, "the segment press inserted no node");
    const CPoint third = Midway(points[2], points[3]);
    // The operation is read between the move and the release, while the band is still being drawn.
    // The number of nodes must stay at five: starting a band cancels the insertion the press would
    // have made.
    S().Step("press on the last segment, 3 pixels on, release", [&] {
        S().Press(view, third);
        S().Move(view, third + CPoint(3, 0), MK_LBUTTON);
        S().Check(view->Operation() == HIT_POINT_MISS, "3 pixels did not start the band");
        S().Release(view, third + CPoint(3, 0));
    });
    S().Check(nodes() == points.size() + 1, "a band inserted a node");
    S().SavePicture("node-inserted");

    // A node dragged down; Ctrl+Z takes it back.
    auto lineBottom = [&] {
        // The frame's bottom stands for the lowest node's position. Without a picked line it is 0,
        // which fails the check after the drag.
        LineItem* line = Engine().GetPickedLine();
        return line ? line->frame.bottom : 0.0f;
    };
    const float beforeDrag = lineBottom();
    S().Step("drag the lowest node down", [&] { S().Drag(view, points[3], points[3] + CPoint(0, 30)); });
    // Pixels become model units by 1000 / zoom. The drag is 30 pixels, and the check asks for more
    // than 20 of them: at a zoom of 500 the move is about 60 units and over 40 are required. The
    // zoom stays the same until Fit Page near the end, so the Shift move uses this value too.
    const int zoom = view->Zoom();
    S().Check(lineBottom() > beforeDrag + 20000.0f / float(zoom), "the node drag did not move the node");
    S().Step("Ctrl+Z", [&] { S().Key(view, 'Z', MK_CONTROL); });
    S().Check(std::abs(lineBottom() - beforeDrag) <= 1.0f, "Ctrl+Z did not take the node back");

    // A selected node offers its menu: delete, undo and the split.
    S().Step("the Edit Nodes tool again", [&] { S().Command(10011); });
    S().Step("click the first node", [&] { S().Click(view, points[0]); });
    S().Check(Engine().GetSelectedPoints().GetSize() == 1, "the click did not select the node");
    std::shared_ptr<ShownMenu> menu = RightClick("right-click the node", points[0]);
    // The ids are delete, undo and split at node in this order. 57643 is the standard
    // ID_EDIT_UNDO.
    S().Check(menu->seen && menu->commands == std::vector<UINT>{32768, 57643, 32835},
              "the node menu is not delete, undo and split");
    // Delete takes the selected node out of the line; Ctrl+Z puts it back.
    const size_t withNode = nodes();
    S().Step("Delete", [&] { S().Command(ForgeIds::CmdDelete); });
    S().Check(nodes() == withNode - 1, "Delete did not take the selected node out");
    S().Step("Ctrl+Z", [&] { S().Key(view, 'Z', MK_CONTROL); });
    S().Check(nodes() == withNode, "Ctrl+Z did not bring the deleted node back");
    // Split at an inner node gives two lines; Ctrl+Z makes them one again.
    const int unsplit = Lines();
    // With the node inserted on the first segment this is the third of five nodes, still an inner
    // one, so there is line on both sides to make two lines of.
    S().Step("click the second node", [&] { S().Click(view, points[1]); });
    S().Check(S().IsCommandEnabled(ForgeIds::CmdSplitAtNode), "Split at Node is not offered for one node");
    S().Step("Split at Node", [&] { S().Command(ForgeIds::CmdSplitAtNode); });
    S().Check(Lines() == unsplit + 1, "the split did not give two lines");
    S().Step("Ctrl+Z", [&] { S().Key(view, 'Z', MK_CONTROL); });
    S().Check(Lines() == unsplit, "Ctrl+Z did not join the split line");

    // The select tool frames the line; Shift keeps its move on the axis it went further along.
    S().Step("the Select tool from the ribbon", [&] { S().Command(10009); });
    S().Check(ToolCode() == 21 && Engine().GetHitState() == HIT_SELECTION, "the select tool did not frame the line");
    menu = RightClick("right-click the framed line", first);
    // Cut (57635), copy (57634), duplicate (32769) and delete (32768). The click is on the middle
    // of the first segment, so it falls on the framed line itself.
    S().Check(menu->seen && menu->commands == std::vector<UINT>{57635, 57634, 32769, 32768},
              "the frame's menu is not cut, copy, duplicate and delete");
    const CRect beforeMove = Selection();
    // 40 pixels across against 7 down: the larger distance decides the axis, so the 7 must be
    // dropped. The check allows 1 unit of rounding in the top edge and asks for more than 30
    // pixels' worth of movement to the right.
    S().Step("Shift-drag the line right and a little down", [&] {
        S().Drag(view, first, first + CPoint(40, 7), 8, UiTest::Button::Left, MK_SHIFT);
    });
    const CRect moved = Selection();
    S().Check(std::abs(moved.top - beforeMove.top) <= 1 && moved.left - beforeMove.left > 30000 / zoom,
              "the Shift move left its axis: " + std::to_string(moved.left - beforeMove.left) + ", " +
                  std::to_string(moved.top - beforeMove.top));
    // An arrow key nudges the frame by half millimetres.
    S().Step("the Right key", [&] { S().Key(view, VK_RIGHT); });
    // The nudge is checked as a whole multiple of 10 units to the right with the top edge exactly
    // where it was, not as one fixed distance.
    S().Check(Selection().left > moved.left && (Selection().left - moved.left) % 10 == 0 && Selection().top == moved.top,
              "the arrow key did not nudge the line to the right");
    S().SavePicture("figure-tools");

    // The framed line flipped both ways in its frame, copied and pasted, duplicated: one step
    // each; Select All frames every line.
    const CRect framed = Selection();
    // The undo steps counted from here: each flip, the paste and the duplicate add one, the copy
    // none. That makes steps + 4 after Duplicate, so a copy that made a step of its own would fail
    // the check there.
    const int steps = Engine().StepsBack(), framedLines = Lines();
    // A flip that stays in its frame cannot be seen from the frame, so the first one is also
    // checked by the picture having changed.
    const QImage unflipped = S().Picture();
    // The frame stays where it was, to the rounding of its float edges.
    auto inFrame = [&] {
        const CRect now = Selection();
        return std::abs(now.left - framed.left) <= 1 && std::abs(now.top - framed.top) <= 1 &&
               std::abs(now.right - framed.right) <= 1 && std::abs(now.bottom - framed.bottom) <= 1;
    };
    S().Step("Flip Vertically", [&] { S().Command(ForgeIds::CmdMirrorTopBottom); });
    S().Check(Engine().StepsBack() == steps + 1 && inFrame() && S().Picture() != unflipped,
              "the flip top to bottom did not turn the line in its frame");
    S().Step("Flip Horizontally", [&] { S().Command(ForgeIds::CmdMirrorLeftRight); });
    S().Check(Engine().StepsBack() == steps + 2 && inFrame(), "the flip left to right left its frame");
    // Has to come before Copy: it is the one moment at which Paste must still be off.
    S().Check(!S().IsCommandEnabled(ID_EDIT_PASTE), "Paste is offered with nothing copied");
    S().Step("Copy", [&] { S().Command(ID_EDIT_COPY); });
    S().Step("Paste", [&] { S().Command(ID_EDIT_PASTE); });
    S().Check(Lines() == framedLines + 1, "Paste did not add the copied line");
    S().Step("Duplicate", [&] { S().Command(ForgeIds::CmdDuplicate); });
    S().Check(Lines() == framedLines + 2 && Engine().StepsBack() == steps + 4, "Duplicate did not add a line");
    S().Step("Select All", [&] { S().Command(ForgeIds::CmdSelectAll); });
    // The drawn line stands left of the traced disc, so a frame round everything must be wider
    // than the frame of the one line.
    S().Check(ToolCode() == 21 && Engine().GetHitState() == HIT_SELECTION && Selection().Width() > framed.Width(),
              "Select All did not frame every line");

    // The framed figures scaled by numbers: half the width in mm typed into the size dialog and OK make one
    // step, Ctrl+Z takes it back; a quarter turn previewed in the rotate dialog and Cancel leave
    // every figure as it was, byte for byte.
    const std::vector<float> unscaled = Geometry();
    const CFRect reference = Engine().GetSelectionRect();
    const int scaleSteps = Engine().StepsBack();
    S().Check(S().IsCommandEnabled(ForgeIds::CmdScaleDialog) && S().IsCommandEnabled(ForgeIds::CmdRotateDialog),
              "the scale and rotate dialogs are not offered for the framed figures");
    // Filled by the handler while the dialog is open and checked after the step. It stays 0 when
    // the handler left early, and the check then fails.
    float previewWidth = 0.0f;
    S().OnNextDialog([&](CWnd& dialog) {
        if (!S().Check(dynamic_cast<CNumSetSize*>(&dialog) != nullptr, "Scale opened another dialog"))
            return;
        CString unit;
        dialog.GetDlgItemText(CNumSetSize::UnitLabelId, unit);
        S().Check(unit == "mm", "the size dialog's unit is " + std::string(unit.Std()));
        // The "Size" radio clicked with the mouse opens the fields in mm; half the shown width is typed.
        S().ClickControl(dialog, CNumSetSize::SizeModeId);
        CWnd* widthEdit = dialog.GetDlgItem(CNumSetSize::WidthEditId);
        // The fields of the two modes exclude each other: in size mode the width in mm must be
        // open and the one in percent closed. If the click did not switch them, the handler
        // returns before it types into a closed field.
        if (!S().Check(dialog.IsDlgButtonChecked(CNumSetSize::SizeModeId) == BST_CHECKED && widthEdit &&
                           widthEdit->IsWindowEnabled() &&
                           !dialog.GetDlgItem(CNumSetSize::WidthPercentEditId)->IsWindowEnabled(),
                       "the click on the Size radio did not open the fields in mm"))
            return;
        CString shown;
        // The width is read from the dialog and halved, so the test needs no knowledge of the
        // line's real size. It is typed with two decimals, "84.30" becoming "42.15", and that
        // rounding is why the checks below allow 2 units.
        dialog.GetDlgItemText(CNumSetSize::WidthEditId, shown);
        char typed[32];
        std::snprintf(typed, sizeof typed, "%.2f", std::atof(shown.GetString()) / 2.0);
        S().TypeIntoControl(dialog, CNumSetSize::WidthEditId, typed);
        S().ClickControl(dialog, CNumSetSize::ApplyId);
        // Measured after Apply and before OK, so it is the preview's width. Reading it later would
        // show the final result and prove nothing about the preview.
        previewWidth = Engine().GetSelectionRect().right - Engine().GetSelectionRect().left;
        S().SavePicture("scale-dialog");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Scale, Size, half the width in mm, Apply, OK", [&] { S().Command(ForgeIds::CmdScaleDialog); });
    const CFRect scaled = Engine().GetSelectionRect();
    const float half = (reference.right - reference.left) / 2.0f;
    S().Check(std::abs(previewWidth - half) <= 2.0f, "the size dialog's preview is " + std::to_string(previewWidth) +
                                                        " units wide, not half the frame");
    // Apply and OK were both clicked, yet only one undo step may appear: the preview must not make
    // one of its own, and OK must not scale the previewed frame a second time, which would leave a
    // quarter of the width.
    S().Check(std::abs(scaled.right - scaled.left - half) <= 2.0f && Engine().StepsBack() == scaleSteps + 1,
              "the size dialog did not scale the frame to half its width in one step: " +
                  std::to_string(scaled.right - scaled.left) + " units, " +
                  std::to_string(Engine().StepsBack() - scaleSteps) + " steps");
    S().Step("Ctrl+Z", [&] { S().Key(view, 'Z', MK_CONTROL); });
    // Compared exactly. Scaling back by two could miss the old floats by a rounding, so the undo
    // has to restore the stored figures.
    S().Check(Geometry() == unscaled, "Ctrl+Z did not take the scaling back");
    S().Step("Select All", [&] { S().Command(ForgeIds::CmdSelectAll); });
    const CFRect again = Engine().GetSelectionRect();
    S().Check(again.left == reference.left && again.right == reference.right, "Select All framed another rectangle");
    // Counted anew, because the Ctrl+Z above took a step away since scaleSteps was read.
    const int rotateSteps = Engine().StepsBack();
    float previewHeight = 0.0f;
    S().OnNextDialog([&](CWnd& dialog) {
        if (!S().Check(dynamic_cast<CNumSetRotate*>(&dialog) != nullptr, "Rotate opened another dialog"))
            return;
        // The dial beside the angle: a click at its far left turns the needle there.
        CWnd* dial = dialog.GetDlgItem(CNumSetRotate::DialId);
        // Without the dial only this part is left out; the angle is still typed, so a missing dial
        // does not hide a broken rotation.
        if (S().Check(dial && dial->IsWindowVisible(), "the rotate dialog has no dial")) {
            CRect face;
            dial->GetClientRect(&face);
            // Two pixels inside the left edge at half the height: straight to the left of the
            // centre, which the angle field must show as 180. The 90 typed afterwards takes its
            // place.
            S().ClickControlAt(dialog, CNumSetRotate::DialId, CPoint(face.left + 2, face.Height() / 2));
            CString angle;
            dialog.GetDlgItemText(CNumSetRotate::AngleEditId, angle);
            S().Check(angle == "180", std::string("a click at the dial's left set ") + angle.GetString() + " degrees");
        }
        S().TypeIntoControl(dialog, CNumSetRotate::AngleEditId, "90");
        S().ClickControl(dialog, CNumSetRotate::ApplyId);
        // After a quarter turn the frame's height must be what its width was. It is read while the
        // dialog is open, because Cancel takes the preview back.
        previewHeight = Engine().GetSelectionRect().bottom - Engine().GetSelectionRect().top;
        S().SavePicture("rotate-dialog");
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Rotate, 90 degrees, Apply, Cancel", [&] { S().Command(ForgeIds::CmdRotateDialog); });
    S().Check(std::abs(previewHeight - (reference.right - reference.left)) <= 4.0f,
              "the rotate dialog's preview did not stand the frame up: " + std::to_string(previewHeight));
    // Both halves are needed: the same geometry shows that the preview was taken back, the same
    // number of steps that it was not done by adding an undo step.
    S().Check(Geometry() == unscaled && Engine().StepsBack() == rotateSteps,
              "Cancel in the rotate dialog left the figures changed");
    S().Step("Repaint", [&] { S().Command(ForgeIds::CmdRepaint); });
    S().SavePicture("figure-commands");

    // The node tool with no node selected shows no menu.
    S().Step("the Edit Nodes tool once more", [&] { S().Command(10011); });
    S().Check(Engine().GetSelectedPoints().GetSize() == 0, "a node is selected");
    menu = RightClick("right-click empty space", CPoint(client.right - 20, 20));
    S().Check(!menu->seen, "the node tool showed a menu without a selected node");

    // The zoom tool: a drag of 7 pixels is a click, one of 8 zooms to the dragged rectangle.
    S().Step("Fit Page", [&] { S().Command(10021); });
    // The zoom at which the whole page fits, the starting point for both drags. Fit Page is given
    // again between them, so that the second does not start from the zoom of the first.
    const int fitted = view->Zoom();
    S().Step("the Zoom In tool from the gallery", [&] { S().ChooseGalleryItem(ForgeIds::GalleryZoom, 0); });
    S().Check(ToolCode() == 27, "the gallery did not choose the zoom-in tool");
    const CPoint middle = client.CenterPoint();
    S().Step("drag 7 pixels", [&] { S().Drag(view, middle, middle + CPoint(7, 7)); });
    const int clicked = view->Zoom();
    // Acting as a click means about twice the zoom: from 100 the result must lie between 170 and
    // 230.
    S().Check(clicked > fitted * 17 / 10 && clicked < fitted * 23 / 10, "a 7-pixel drag did not zoom as a click");
    S().Step("Fit Page", [&] { S().Command(10021); });
    S().Step("the Zoom In tool", [&] { S().ChooseGalleryItem(ForgeIds::GalleryZoom, 0); });
    S().Step("drag 8 pixels", [&] { S().Drag(view, middle, middle + CPoint(8, 0)); });
    // Over three times the clicked zoom, so about six times the fitted one. A drag wrongly taken
    // for a click would again give about twice and fail.
    S().Check(view->Zoom() > clicked * 3, "an 8-pixel drag did not zoom to the rectangle");
}

// Needs the trace's progress only for its first checks; the rest is about the limit of the
// engine's pen. What matters at the limit is that the points already taken become a line and that
// the program is idle again.
TEST_F(FigureToolSession, APolylineEndsAtThePointTheEngineRefuses) {
    ASSERT_TRUE(S().Start());
    // Timer 1 ticks while the trace runs: the status pane shows "Tracing" and the percentage.
    CString progress;
    TraceADisc(&progress);
    // The text must begin with "Tracing" and end in a percent sign; the number between is not
    // checked, as it depends on when the timer fired.
    S().Check(progress.Find("Tracing") == 0 && progress.Right(1) == "%", "timer 1 showed \"" + std::string(progress.GetString()) + "\"");
    S().Check(S().Frame()->StatusPaneText().IsEmpty(), "the trace's progress stayed in the status pane");
    CTraceforgeView* view = S().View();
    const int lines = Lines();
    S().Step("the Polyline tool", [&] { S().Command(10012); });
    // 2001 points are taken, the 2002nd is refused.
    std::vector<CPoint> grid;
    // Rows of 50 points, 8 pixels apart, with x from 10 to 402. 40 rows give 2000 points and the
    // 41st, at y 330, the last two. The inner condition stops within the row, so there are exactly
    // 2002, and the view must be large enough to hold (402,330).
    for (int y = 10; grid.size() < 2002; y += 8)
        for (int x = 10; x < 410 && grid.size() < 2002; x += 8)
            grid.emplace_back(x, y);
    S().Step("2001 clicks", [&] {
        // All but the last point of the grid, so the pen is full but not yet refused when the
        // state is checked.
        for (size_t i = 0; i + 1 < grid.size(); ++i)
            S().Click(view, grid[i]);
    });
    S().Check(view->PolylineActive() == 1 && Busy() == BUSY_PREVIEW && Engine().GetPenCount() == 2001,
              "the polyline does not hold 2001 points");
    S().Step("the 2002nd click", [&] { S().Click(view, grid.back()); });
    S().Check(view->PolylineActive() == 0 && Busy() == BUSY_IDLE, "the refused point did not end the polyline");
    // The count is checked first, so LastLine() is only read through when a line was added. It
    // must keep the 2001 points taken; the refused one is not among them.
    S().Check(Lines() == lines + 1 && LastLine()->points->size() == 2001, "the refused polyline's points were lost");
}

// Goes through the tools of stage 6 on one disc: line, region, holes, then the stamps through
// placing, turning, sizing, preview and deletion. The order matters, since the stitch count
// without a stamp is taken after the disc has its attributes and before the first stamp is placed.
TEST_F(FigureToolSession, TheSewingAttributeToolsComeFromTheRibbon) {
    ASSERT_TRUE(S().Start());
    TraceADisc();
    CTraceforgeView* view = S().View();
    // The traced disc clicked: its size in the status bar, which the next stage does not keep.
    {
        RECT r{};
        ASSERT_TRUE(Engine().GetLineBoundRect(&r));
        const int z = view->Zoom();
        const CPoint scroll = view->GetDeviceScrollPosition();
        // Model units become view pixels by zoom / 1000, less the scroll position, and the product
        // is taken in 64 bits so that it cannot overflow. A left edge of 900 at zoom 500 and
        // scroll 20 gives 450 - 20 + 1 = 431. At half its height a disc touches the left side of
        // its frame, so one pixel in from there lies on the outline.
        const CPoint edge(int(std::int64_t(r.left) * z / 1000) - scroll.x + 1,
                          int(std::int64_t((r.top + r.bottom) / 2) * z / 1000) - scroll.y);
        S().Step("click the disc's outline", [&] { S().Click(view, edge); });
        S().Check(S().Frame()->StatusPaneText().Find("Width=") == 0, "the clicked outline's size is not shown");
    }
    S().Step("To sewing attributes", [&] { S().Command(ForgeIds::CmdToFigure); });
    ASSERT_EQ(S().Stage(), 6);
    S().Check(S().Frame()->StatusPaneText() == "Ready", "the sewing attributes stage shows the figure stage's \"" +
                                                            std::string(S().Frame()->StatusPaneText().GetString()) + "\"");
    // Read again in the new stage and kept beyond the block: both click points below are made from
    // it.
    CRect lines(0, 0, 0, 0);
    {
        RECT r{};
        ASSERT_TRUE(Engine().GetLineBoundRect(&r));
        lines = CRect(r);
    }
    // Zoom and scroll are read at each call, so the result is right for the view as it is then. A
    // point that is stored, such as outline and inside below, holds only until the view is
    // scrolled or zoomed.
    auto toView = [&](int mx, int my) {
        const int z = view->Zoom();
        const CPoint scroll = view->GetDeviceScrollPosition();
        return CPoint(int(std::int64_t(mx) * z / 1000) - scroll.x, int(std::int64_t(my) * z / 1000) - scroll.y);
    };
    const CPoint outline = toView(lines.left, (lines.top + lines.bottom) / 2) + CPoint(1, 0);
    const CPoint inside = toView((lines.left + lines.right) / 2, (lines.top + lines.bottom) / 2);

    // The line tool of the gallery gives the outline the line attributes.
    S().Step("the first line tool from its gallery", [&] { S().ChooseGalleryItem(ForgeIds::GalleryLineTools, 0); });
    S().Check(ToolCode() == 32 && ShowsCursor(inside, 152), "the gallery did not choose the line tool");
    S().Step("click the outline", [&] { S().Click(view, outline); });
    // The click must both make the outline the current object and give it attributes. The same
    // pair of checks follows for the region tool, there with the area in place of the line.
    S().Check(AsLine(Engine().GetCurObject()) != nullptr && Engine().IsSewn(Engine().GetCurObject()),
              "the line tool did not give the outline its attributes");
    // The right button picks the outline's attributes into the attribute setting window.
    S().Step("right-click the outline", [&] { S().Click(view, outline, UiTest::Button::Right); });
    CSettingDlg* setting = view->SettingWindow();
    S().Check(setting && setting->IsWindowVisible() && setting->CurrentPage() == 1,
              "the pick did not open the attribute setting window on its sewing attributes");

    // The region tool fills the disc; the hole tool finds no holes in it.
    S().Step("the Region tool", [&] { S().Command(10016); });
    S().Check(ToolCode() == 31 && ShowsCursor(inside, 150), "the region tool was not chosen");
    S().Step("click into the disc", [&] { S().Click(view, inside); });
    S().Check(AsArea(Engine().GetCurObject()) != nullptr && Engine().IsSewn(Engine().GetCurObject()),
              "the region tool did not give the disc its attributes");
    S().Step("the Holes tool", [&] { S().Command(10019); });
    S().Check(ToolCode() == 34 && ShowsCursor(inside, 167), "the hole tool was not chosen");
    S().Step("click into the disc", [&] { S().Click(view, inside); });

    // The stamp tools: the placing tool opens the stamp window on our pattern folder, a pattern
    // chosen there is placed by a click into the disc, the editing tool turns and sizes it, and
    // Ctrl+Z takes the sizing back.
    const std::string patterns = S().Folder() + "/patterns";
    // create_directories returns true only when it made a folder, so this also requires that the
    // session's folder did not yet have one of this name with patterns left in it.
    ASSERT_TRUE(std::filesystem::create_directories(patterns));
    WritePatternFile(StampPattern(300, 0), (patterns + "/A.vfp").c_str());
    WritePatternFile(StampPattern(300, 300), (patterns + "/B.vfp").c_str());
    // Written before the stamp tool is chosen, since the window that the tool opens must already
    // list the two files. By name, A.vfp is entry 0 and B.vfp entry 1.
    S().App()->WriteProfileString(ForgeIds::Section, "StampDirectory", patterns.c_str());
    ASSERT_NE(view->Stitches(), nullptr);
    // Taken with the same arguments as the count in the preview further down, with the outline and
    // the disc sewn but no stamp. The two counts then differ by the stamp alone.
    const long withoutStamp = view->Stitches()->BuildDesignSew(500, nullptr)->GetStitchCount();
    S().Step("the stamp tools' first", [&] { S().ChooseGalleryItem(ForgeIds::GalleryStampTools, 0); });
    S().Check(ToolCode() == 36 && ShowsCursor(inside, 334), "the stamp tool was not chosen");
    // The same window serves both stamp tools, so the pointer stays good through the tool change
    // below. The hand tool closes the window, and from there on it must not be used.
    CStpAttrDlg* stamp = view->StampWindow();
    ASSERT_TRUE(stamp && stamp->IsWindowVisible());
    S().Check(stamp->Core().m_nMode == CStpAttrDlgCore::kPlacing && stamp->Core().m_Names.size() == 2,
              "the stamp window does not place from the pattern folder");
    // The window is the tracing program's own layout, with its angle field, Apply and list.
    S().Check(stamp->GetDlgItem(ForgeIds::StampAngleEdit) && stamp->GetDlgItem(ForgeIds::StampAngleSpin) &&
                  stamp->GetDlgItem(ForgeIds::StampApply) && stamp->GetDlgItem(ForgeIds::StampPatternList) &&
                  !stamp->GetDlgItem(1678) && !stamp->GetDlgItem(223) && stamp->GetDlgItem(7039),
              "the stamp window is not laid out from the tracing program's layout");
    // Pictures are taken of the window set here. It has to be set back to the view straight after,
    // or the later pictures of the view would show the stamp window.
    S().SetPictureWindow([stamp]() -> CWnd* { return stamp; });
    S().SavePicture("stamp-window");
    S().SetPictureWindow([this]() -> CWnd* { return S().View(); });
    S().Step("choose the second pattern",
             [&] { S().ClickControlAt(*stamp, ForgeIds::StampPatternList, CPoint(120, 50)); });
    S().Check(stamp->Core().m_nSelected == 1, "the click did not choose the second pattern");
    // Stamps are at most 100 mm here: a width of 150 is refused when the click would place it.
    S().Step("type 150 into the width", [&] { S().TypeIntoControl(*stamp, 7015, "150"); });
    // The answer is laid ready before the clicks. Of these the first makes the disc the current
    // object and the second would place the stamp, which is where the width is refused.
    S().AnswerMessage("100.0", IDOK);
    S().Step("click the disc, then into it", [&] {
        S().Click(view, inside);
        S().Click(view, inside);
    });
    // Valid until the first undo, which puts copies in the figures' place; there the disc is
    // looked up again.
    AreaItem* disc = AsArea(Engine().GetCurObject());
    ASSERT_TRUE(disc != nullptr);
    S().Check(disc->stamps.GetSize() == 0, "a stamp of 150 mm was placed");
    S().Step("type 25 into the width, click into the disc", [&] {
        // One click is enough this time, because the disc is still the current object from the
        // step before.
        S().TypeIntoControl(*stamp, 7015, "25");
        S().Click(view, inside);
    });
    ASSERT_EQ(disc->stamps.GetSize(), 1);
    // The pattern went through the file and the window's list, and must still equal one built
    // afresh. Had the list click chosen A, its points would differ.
    S().Check(disc->stamps[0].m_TilePat == StampPattern(300, 300), "the stamp is not of the chosen pattern");
    // Stamp sizes are kept in tenths of a millimetre, so the 25 typed becomes 250.
    S().Check(disc->stamps[0].m_nWidth == 250, "the stamp is not 25 mm wide");
    S().SavePicture("stamp-placed");

    S().Step("the stamp tools' second", [&] { S().ChooseGalleryItem(ForgeIds::GalleryStampTools, 1); });
    S().Check(ToolCode() == 37 && view->StampWindow() == stamp && stamp->Core().m_nMode == CStpAttrDlgCore::kEditing,
              "the stamp window did not switch to editing");
    // Reads the current object without a check, so it may be called only while that is an area
    // with a stamp, as it is from the placing to the undo of the sizing.
    auto stampCentre = [&] {
        const CStampInfo& s = AsArea(Engine().GetCurObject())->stamps[0];
        return toView(s.m_nCenterX, s.m_nCenterY);
    };
    S().Step("click the stamp", [&] { S().Click(view, stampCentre()); });
    ASSERT_EQ(Engine().GetCurStampIndex(), 0);
    // Handles 0 to 7 come in model units and are converted for the view. The ninth entry is an
    // offset for the turning handle, number 7, and is added after the conversion because it is
    // already in pixels. Number 6 is on the right edge.
    auto handle = [&](int index) {
        CPoint h[9];
        Engine().GetCurStamp().GetHandlePoint(h, view->Zoom());
        CPoint at = toView(h[index].x, h[index].y);
        return index == 7 ? at + h[8] : at;
    };
    const int turnedFrom = Engine().GetCurStamp().m_nAngle;
    S().Step("drag the turning handle a quarter round", [&] {
        const CPoint centre = stampCentre();
        const CPoint from = handle(7);
        // The handle's distance above or below the centre is carried to the side: with the centre
        // at (200,150) and the handle at (200,110) the target is (240,150). At least 20 pixels are
        // kept, because close to the centre a small error in the position would be a large one in
        // the angle.
        const int r = std::max(std::abs(from.y - centre.y), 20);
        S().Drag(view, from, centre + CPoint(r, 0), 8);
    });
    // A copy, not a reference: the sizing changes the stamp in place, and the undo is checked
    // against the state kept here.
    const CStampInfo turned = AsArea(Engine().GetCurObject())->stamps[0];
    S().Check(turned.m_nAngle != turnedFrom, "the drag did not turn the stamp");
    S().Check(stamp->Core().m_nAngle == turned.m_nAngle, "the stamp window does not show the new angle");
    S().Step("drag the right edge's handle outwards", [&] {
        const CPoint from = handle(6);
        const CPoint centre = stampCentre();
        // The right edge no longer faces right once the stamp is turned, so the direction outwards
        // is taken from the centre to the handle. With the centre at (200,150) and the handle at
        // (200,190) the drag goes 20 pixels down, half the distance again.
        S().Drag(view, from, from + CPoint((from.x - centre.x) / 2, (from.y - centre.y) / 2), 8);
    });
    const CStampInfo sized = AsArea(Engine().GetCurObject())->stamps[0];
    S().Check(sized.m_nWidth != turned.m_nWidth || sized.m_nHeight != turned.m_nHeight,
              "the drag did not size the stamp");
    S().SavePicture("stamp-edited");
    S().Step("Ctrl+Z", [&] { S().Key(view, 'Z', MK_CONTROL); });
    // The undo step holds copies of the figures: the disc is the area with a stamp.
    disc = nullptr;
    for (int i = 0; i < Engine().CurrentStep().GetCount() && !disc; ++i) {
        AreaItem* area = AsArea(Engine().CurrentStep().Entry(i).item);
        if (!Engine().CurrentStep().Entry(i).IsDeleted() && area && area->stamps.GetSize() > 0)
            disc = area;
    }
    // Width, height and angle must all be those after the turn: one undo takes back the sizing
    // alone, and the turn before it has to stay.
    S().Check(disc && disc->stamps.GetSize() == 1 && disc->stamps[0].m_nWidth == turned.m_nWidth &&
                  disc->stamps[0].m_nHeight == turned.m_nHeight && disc->stamps[0].m_nAngle == turned.m_nAngle,
              "Ctrl+Z did not take the sizing back: " + std::string(disc ? "" : "no area with a stamp") +
                  (disc && disc->stamps.GetSize() ? std::to_string(disc->stamps[0].m_nWidth) + " x " +
                       std::to_string(disc->stamps[0].m_nHeight) + " at " + std::to_string(disc->stamps[0].m_nAngle)
                                                  : std::string()) +
                  ", turned " + std::to_string(turned.m_nWidth) + " x " + std::to_string(turned.m_nHeight) + " at " +
                  std::to_string(turned.m_nAngle) + ", sized " + std::to_string(sized.m_nWidth) + " x " +
                  std::to_string(sized.m_nHeight));

    // The stamp is sewn in the stitch preview: more stitches than without it.
    S().Step("Stitch preview", [&] { S().Command(ForgeIds::CmdStitchPreview); });
    S().Check(S().Stage() == 7, "the preview did not come");
    // Asked for again and not kept from before the preview. The count is taken here but compared
    // only after Escape, so a failure there leaves the stage checks undisturbed.
    CDesignStitches* stitches = view->Stitches();
    ASSERT_NE(stitches, nullptr);
    const long withStamp = stitches->BuildDesignSew(500, nullptr)->GetStitchCount();
    S().Check(!stamp->IsWindowEnabled(), "the stamp window stays usable over the preview");
    S().SavePicture("stamp-preview");
    S().Step("Escape", [&] { S().Key(view, VK_ESCAPE); });
    S().Check(S().Stage() == 6, "Escape did not leave the preview");
    S().Check(stamp->IsWindowEnabled(), "the stamp window stayed off after the preview");
    S().Check(withStamp > withoutStamp, "the preview sews no stamp: " + std::to_string(withStamp) + " stitches, " +
                                            std::to_string(withoutStamp) + " without it");

    // The window's dial turns the picked stamp with Apply; Delete takes the stamp away and the
    // window shows none.
    auto stamped = [&]() -> AreaItem* {
        for (int i = 0; i < Engine().CurrentStep().GetCount(); ++i)
            if (AreaItem* area = AsArea(Engine().CurrentStep().Entry(i).item);
                area && !Engine().CurrentStep().Entry(i).IsDeleted() && area->stamps.GetSize() > 0)
                return area;
        return nullptr;
    };
    ASSERT_TRUE(stamped() != nullptr);
    // Worked out before the clicks from the figure itself, since the current object need not be
    // the disc after the preview and the undo.
    const CPoint stampAt = toView(stamped()->stamps[0].m_nCenterX, stamped()->stamps[0].m_nCenterY);
    S().Step("click the disc, then the stamp", [&] {
        S().Click(view, inside + CPoint(0, 40));
        S().Click(view, stampAt);
    });
    ASSERT_EQ(Engine().GetCurStampIndex(), 0);
    S().Check(stamp->Core().ValuesEnabled(), "the stamp window does not show the picked stamp");
    CWnd* dial = stamp->GetDlgItem(7039);
    ASSERT_TRUE(dial != nullptr);
    // The text before the drag, fixed at once by calling the lambda. The check after the drag
    // needs only that it changed, not a certain angle.
    const CString angleBefore = [&] {
        CString text;
        stamp->GetDlgItemText(ForgeIds::StampAngleEdit, text);
        return text;
    }();
    S().Step("drag the stamp window's dial to its bottom", [&] {
        CRect r;
        dial->GetClientRect(&r);
        // In the dial's own coordinates, from 3 pixels inside its right edge to 3 pixels above its
        // bottom: a quarter of the way round.
        S().Drag(dial, CPoint(r.right - 3, r.CenterPoint().y), CPoint(r.CenterPoint().x, r.bottom - 3), 4);
    });
    CString angleText;
    stamp->GetDlgItemText(ForgeIds::StampAngleEdit, angleText);
    S().Check(angleText != angleBefore && stamp->GetDlgItem(ForgeIds::StampApply)->IsWindowEnabled(),
              "the dial did not reach the angle field and Apply");
    S().Step("Apply", [&] { S().ClickControl(*stamp, ForgeIds::StampApply); });
    // Compared with the text in the field, so whatever angle the drag gave must be the one that
    // Apply puts into the stamp.
    S().Check(stamped() && stamped()->stamps[0].m_nAngle == std::atoi(angleText.GetString()),
              "Apply did not turn the stamp to the dial's angle");
    S().Check(S().IsCommandEnabled(ForgeIds::CmdDelete), "Delete is not offered for the picked stamp");
    // The sewing attributes' ribbon carries no Delete (the figures' does), and no menu or key
    // gives it there.
    S().Step("Delete", [&] {
        // no user path: Delete is offered in the sewing attributes without an element for it
        S().Frame()->SendMessage(WM_COMMAND, ForgeIds::CmdDelete);
    });
    S().Check(stamped() == nullptr, "Delete left the stamp");
    S().Check(!stamp->Core().ValuesEnabled() && !stamp->GetDlgItem(ForgeIds::StampAngleEdit)->IsWindowEnabled(),
              "the stamp window still shows the deleted stamp");
    S().Check(!S().IsCommandEnabled(ForgeIds::CmdDelete), "Delete is offered without a stamp");
    S().Step("Undo", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(stamped() != nullptr, "Undo did not bring the deleted stamp back");
    // The hand scrolls, the zoom-out tool halves the zoom.
    S().Step("the Hand", [&] { S().Command(ForgeIds::CmdPan); });
    S().Check(view->StampWindow() == nullptr, "the stamp window stayed open with the hand");
    const CPoint before = view->GetDeviceScrollPosition();
    S().Step("drag the view", [&] { S().Drag(view, inside, inside + CPoint(-30, -20)); });
    // The view's content follows the hand: 30 pixels to the left and 20 up raise the scroll
    // position by (30,20), exactly.
    S().Check(view->GetDeviceScrollPosition() == before + CPoint(30, 20), "the hand did not scroll the view");
    S().Step("the Zoom Out tool", [&] { S().ChooseGalleryItem(ForgeIds::GalleryZoom, 1); });
    S().Check(ToolCode() == 29, "the gallery did not choose the zoom-out tool");
    const int zoom = view->Zoom();
    S().Step("click", [&] { S().Click(view, inside); });
    // Whole-number halving with a floor: 75 becomes 37, but no result falls below kMinZoom.
    S().Check(view->Zoom() == std::max(zoom / 2, int(CTraceforgeView::kMinZoom)), "the click did not zoom out");
    S().SavePicture("sewing-tools");
}

} // namespace

namespace {

// Counts the nonzero bytes of the current slot, padding included, so the number means something
// only beside another count of the same image. Undo and redo change the current slot, which is why
// the slot is asked for at each call. Without an image the loop ends at once and the count is 0.
int LineInkPixels(CTraceforgeDoc& doc) {
    int stride = 0, height = 0;
    const BYTE* bytes = GetLineImageBytes(stride, height, doc.Holder().CurrentSlot());
    int n = 0;
    for (size_t i = 0; bytes && i < size_t(stride) * size_t(height); ++i)
        n += bytes[i] != 0;
    return n;
}

// Dark means every channel under 60. The picture's red (220,20,20) and the pure red of the
// underlay's frame are therefore not counted, while black ink is.
int DarkPixels(const QImage& shown) {
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            dark += c.red() < 60 && c.green() < 60 && c.blue() < 60;
        }
    return dark;
}

} // namespace

// Stops at the line image to draw strokes before the trace, so it takes the steps of TraceADisc
// itself up to stage 3. The strokes then become figures too, and the later parts have to pick the
// disc's outline out of several lines.
TEST_F(FigureToolSession, StrokesAreUndoneTheUnderlayStepsAndACutComesBack) {
    ASSERT_TRUE(S().Start());
    QImage picture(300, 240, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 20, 20));
    painter.drawEllipse(QPoint(150, 120), 60, 60);
    painter.end();
    const std::string path = S().Folder() + "/disc.png";
    ASSERT_EQ(PictureFiles::WriteFile(picture, PictureFiles::Kind::Png, QString::fromStdString(path)), 0);
    S().Step("File Open our picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, path); });
    S().OnNextDialog([&](CWnd& dialog) {
        auto* adjust = dynamic_cast<CCtImgDlg*>(&dialog);
        if (!S().Check(adjust != nullptr, "To Line Image opened another dialog"))
            return;
        const int zoom = adjust->m_nZoom;
        S().ClickControlAt(dialog, CCtImgDlg::kFrame, CPoint(150 * zoom / 1000, 120 * zoom / 1000));
        S().ClickControl(dialog, IDOK);
    });
    S().Step("To Line Image, click into the red, OK", [&] { S().Command(ForgeIds::CmdToLineImage); });
    ASSERT_EQ(S().Stage(), 3);
    CTraceforgeView* view = S().View();

    // Six strokes of the pen in the white left part; the ring keeps five of the states before.
    S().Step("the 4-pixel pen from its gallery", [&] { S().ChooseGalleryItem(ForgeIds::GalleryPens, 2); });
    // From picture pixels to view pixels at the present zoom and scroll. The strokes run from x 10
    // to 70 and so end short of the disc, which begins at 90.
    auto screen = [&](int x, int y) {
        const int z = view->Zoom();
        const CPoint scroll = view->GetDeviceScrollPosition();
        return CPoint(x * z / 1000 - scroll.x, y * z / 1000 - scroll.y);
    };
    // ink[k] is the count after k strokes, ink[0] the one before the first. The undo and redo
    // checks below compare with these entries.
    std::vector<int> ink{LineInkPixels(*S().Doc())};
    for (int i = 0; i < 6; ++i) {
        // The strokes lie at y 20, 50 and so on to 170. 30 pixels between them keep a 4-pixel pen
        // from drawing over an earlier stroke, so each must add ink.
        S().Step("stroke " + std::to_string(i + 1),
                 [&] { S().Drag(view, screen(10, 20 + 30 * i), screen(70, 20 + 30 * i), 6); });
        ink.push_back(LineInkPixels(*S().Doc()));
        S().Check(ink.back() > ink[ink.size() - 2], "stroke " + std::to_string(i + 1) + " left no ink");
    }
    for (int i = 0; i < 5; ++i)
        S().Step("Undo " + std::to_string(i + 1), [&] { S().Command(ID_EDIT_UNDO); });
    // Six strokes made seven states, but the ring lets only five be taken back: from ink[6] down
    // to ink[1]. The empty start, ink[0], can no longer be reached.
    S().Check(LineInkPixels(*S().Doc()) == ink[1], "five undos did not bring the state after the first stroke");
    S().Check(!S().Doc()->Holder().CanUndoLineImage(), "a sixth undo is still offered");
    // Must change nothing, and must not spoil the way forward either: the redo after it has to
    // give ink[2] and not skip a state.
    S().Step("Ctrl+Z once more", [&] { S().Key(view, 'Z', MK_CONTROL); });
    S().Check(LineInkPixels(*S().Doc()) == ink[1], "the sixth undo went past the ring");
    S().Step("Ctrl+Y", [&] { S().Key(view, 'Y', MK_CONTROL); });
    S().Check(LineInkPixels(*S().Doc()) == ink[2], "redo did not bring the second stroke back");
    S().Step("Redo", [&] { S().Command(ID_EDIT_REDO); });
    S().Check(LineInkPixels(*S().Doc()) == ink[3], "redo did not bring the third stroke back");

    S().OnNextDialog([&](CWnd& dialog) { S().ClickControl(dialog, IDOK); });
    S().Step("Trace, OK", [&] { S().Command(ForgeIds::CmdToSewAttr); });
    ASSERT_EQ(S().Stage(), 5);

    // The traced image under the figures: the underlay slider's steps go through the levels,
    // from off to the darkest and back. (The ribbon offers no element for 32850, which steps
    // through them in a ring, nor for the levels 32841 to 32845 themselves.)
    auto* slider = dynamic_cast<CMFCRibbonSlider*>(S().Frame()->Ribbon().FindByID(ForgeIds::SliderUnderlay, FALSE));
    ASSERT_TRUE(slider != nullptr);
    // The ink of the figures with the underlay off. The last slider position must give exactly
    // this number again, and the picture at the end of the test is compared with it too.
    const int plainDark = DarkPixels(S().Picture());
    // Indexed by the slider's position: 0 is off (32845) and 4 the darkest (32841). The ids fall
    // as the position rises.
    const std::vector<int> levels{32845, 32844, 32843, 32842, 32841};
    for (const int position : {1, 2, 3, 4, 3, 2, 1, 0}) {
        S().Step("the underlay slider at " + std::to_string(position),
                 [&] { S().MoveRibbonSlider(ForgeIds::SliderUnderlay, position); });
        // Three values have to agree: the view's level, the control's position and the position
        // the view keeps for it.
        S().Check(view->m_nUnderlayLevel == levels[size_t(position)] && slider->GetPos() == position &&
                      view->m_nSliderPosition == position,
                  "the slider's " + std::to_string(position) + " gave level " + std::to_string(view->m_nUnderlayLevel));
        if (position == 4) {
            S().Check(DarkPixels(S().Picture()) > plainDark + 500, "the darkest underlay is not drawn");
            S().SavePicture("underlay-darkest");
        }
    }
    S().Check(DarkPixels(S().Picture()) == plainDark, "the underlay is still drawn when off");
    S().Step("the slider at 2", [&] { S().MoveRibbonSlider(ForgeIds::SliderUnderlay, 2); });
    S().Check(view->m_nUnderlayLevel == 32843, "the slider's 2 did not choose the light grey level");

    // Placing the traced image: 32840 gives the select tool the image's frame, a drag of its
    // bottom-right handle scales it from the top-left corner and the image is drawn there; a
    // second 32840, Escape, a press beside the frame and Ctrl+Z end the placement, and the image
    // stays where it was put (its place is the view's, not part of the figures' history).
    S().Step("Darkest underlay", [&] { S().MoveRibbonSlider(ForgeIds::SliderUnderlay, 4); });
    S().Step("Place Underlay", [&] { S().Command(ForgeIds::CmdUnderlayPlace); });
    S().Check(view->m_bUnderlayPlacing == 1 && ToolCode() == 21, "32840 did not start the placement with the select tool");
    // The whole image in the view: the zoom to the selection takes the underlay's frame.
    S().Step("Zoom to the selection, the Select tool", [&] {
        // 10014 zooms to the selection and 10009 chooses the select tool again. The second must
        // leave the placement on, although the tool was chosen anew.
        S().Command(10014);
        S().Command(10009);
    });
    S().Check(view->m_bUnderlayPlacing == 1, "choosing the Select tool again ended the placement");
    const CFRect before = view->m_rcUnderlay;
    // Zoom and scroll are stored here and used by onScreen for the rest of the placement, so none
    // of its steps may zoom or scroll the view.
    const int uz = view->Zoom();
    const CPoint uscroll = view->GetDeviceScrollPosition();
    auto onScreen = [&](float mx, float my) {
        return CPoint(int(std::lround(mx * float(uz) / 1000.0f)) - uscroll.x,
                      int(std::lround(my * float(uz) / 1000.0f)) - uscroll.y);
    };
    auto isDark = [&](CPoint at) {
        // Takes a new picture at each call, so the same point can be asked before and after the
        // drag.
        const QColor c = S().Picture().pixelColor(at.x, at.y);
        return c.red() < 60 && c.green() < 60 && c.blue() < 60;
    };
    const CRect client = [&] {
        CRect r;
        view->GetClientRect(&r);
        return r;
    }();
    S().Check(client.PtInRect(onScreen(before.left, before.top)) && client.PtInRect(onScreen(before.right, before.bottom)),
              "the zoom to the selection did not show the underlay's frame");
    auto redPixels = [&] {
        const QImage shown = S().Picture();
        int n = 0;
        // Counts exact (255,0,0) only. The frame is drawn in that colour and nothing else in the
        // view may be, as the later check for 0 shows.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                n += shown.pixel(x, y) == qRgb(255, 0, 0);
        return n;
    };
    S().Check(redPixels() > 100, "the underlay's red frame is not drawn");
    // Two pixels outside the corner, still on the handle. The target of the drag has the same
    // offset, so the corner moves by exactly the wanted distance.
    const CPoint corner = onScreen(before.right, before.bottom) + CPoint(2, 2);
    S().Step("move over the bottom-right handle", [&] {
        S().Move(view, corner - CPoint(1, 1));
        S().Move(view, corner);
    });
    S().Check(::GetCursor() == ::LoadCursor(nullptr, IDC_SIZENWSE), "the handle does not show the sizing cursor");
    // The disc lies in the middle of the picture: dark there before the drag.
    const CPoint oldMiddle = onScreen((before.left + before.right) / 2, (before.top + before.bottom) / 2);
    S().Check(isDark(oldMiddle), "the traced disc is not under the figures before the drag");
    // The ink of the image with that of the figures over it.
    const int darkShown = DarkPixels(S().Picture());
    const float w = before.right - before.left, h = before.bottom - before.top;
    // The top-left corner stays and the opposite one goes to 0.6 of the way: in a frame from 0 to
    // 1000 it moves from 1000 to 600 in both directions.
    const CPoint target = onScreen(before.left + 0.6f * w, before.top + 0.6f * h) + CPoint(2, 2);
    S().Step("drag the handle to 0.6 of the frame", [&] { S().Drag(view, corner, target, 6); });
    const CFRect after = view->m_rcUnderlay;
    S().Check(std::abs(after.left - before.left) < 1 && std::abs(after.top - before.top) < 1 &&
                  std::abs((after.right - after.left) / w - 0.6f) < 0.02f &&
                  std::abs((after.bottom - after.top) / h - 0.6f) < 0.02f,
              "the drag did not scale the frame from its top-left corner to 0.6");
    S().SavePicture("underlay-placed");
    const CPoint newMiddle = onScreen((after.left + after.right) / 2, (after.top + after.bottom) / 2);
    // In parts of the old width the disc had its centre at 0.5 and a radius of 0.2. Scaled by 0.6
    // it has them at 0.3 and 0.12 and so ends at 0.42. The old middle at 0.5 must be clear again
    // and the new one at 0.3 dark.
    S().Check(isDark(newMiddle) && !isDark(oldMiddle), "the image is not drawn at its new place");
    const int darkPlaced = DarkPixels(S().Picture());
    // 0.6 in both directions leaves 0.36 of the image's area, while the figures drawn over it keep
    // their ink. From 10000 dark pixels about 3600 are expected, and anything between 2000 and
    // 7000 passes.
    S().Check(darkPlaced < darkShown * 7 / 10 && darkPlaced > darkShown / 5,
              "the image's ink did not shrink with the frame: " + std::to_string(darkShown) + " to " +
                  std::to_string(darkPlaced));
    S().Check(view->m_bUnderlayPlacing == 1 && redPixels() > 50, "the placement ended with the drag");
    S().Step("Place Underlay again", [&] { S().Command(ForgeIds::CmdUnderlayPlace); });
    S().Check(view->m_bUnderlayPlacing == 0 && redPixels() == 0 && isDark(newMiddle),
              "a second 32840 did not end the placement, keeping the image where it was put");
    S().Step("Place Underlay, Escape", [&] {
        S().Command(ForgeIds::CmdUnderlayPlace);
        S().Key(view, VK_ESCAPE);
    });
    S().Check(view->m_bUnderlayPlacing == 0, "Escape did not end the placement");
    S().Step("Place Underlay, a click beside the frame", [&] {
        S().Command(ForgeIds::CmdUnderlayPlace);
        // Ten pixels inside the old bottom-right corner, which is far outside the frame now that
        // it ends at 0.6. The press may end the placement but must not move the image.
        S().Click(view, onScreen(before.right, before.bottom) - CPoint(10, 10));
    });
    S().Check(view->m_bUnderlayPlacing == 0 && view->m_rcUnderlay == after,
              "a press beside the frame did not end the placement alone");
    const int linesBefore = Lines();
    // Nothing was edited since the trace: Undo is not offered, so Ctrl+Z leaves the placement on.
    S().Step("Place Underlay, Ctrl+Z, Ctrl+Y, Escape", [&] {
        S().Command(ForgeIds::CmdUnderlayPlace);
        S().Check(!S().IsCommandEnabled(ID_EDIT_UNDO), "Undo is offered with nothing to take back");
        S().Key(view, 'Z', MK_CONTROL);
        S().Check(view->m_bUnderlayPlacing == 1, "Ctrl+Z with nothing to take back ended the placement");
        S().Key(view, 'Y', MK_CONTROL);
        S().Key(view, VK_ESCAPE);
    });
    S().Check(view->m_rcUnderlay == after && Lines() == linesBefore && isDark(newMiddle),
              "undo moved the underlay or lost figures");
    S().Step("Underlay off", [&] { S().MoveRibbonSlider(ForgeIds::SliderUnderlay, 0); });
    S().Check(view->m_nUnderlayLevel == 32845 && slider->GetPos() == 0, "the slider did not turn the underlay off");

    // A cut of the framed outline repaints 16 pixels higher than the selection; Undo brings it.
    const int lines = Lines();
    // The disc's outline is the widest of the traced lines (the strokes gave the others).
    LineItem* disc = nullptr;
    // The strokes are about 60 picture pixels wide and the disc 120, so the widest live line is
    // the outline.
    for (int i = 0; i < Engine().CurrentStep().GetCount(); ++i)
        if (LineItem* line = AsLine(Engine().CurrentStep().Entry(i).item);
            line && !Engine().CurrentStep().Entry(i).IsDeleted() &&
            (!disc || line->frame.right - line->frame.left > disc->frame.right - disc->frame.left))
            disc = line;
    ASSERT_TRUE(disc != nullptr);
    const int z = view->Zoom();
    const CPoint scroll = view->GetDeviceScrollPosition();
    const CPoint outline(int(std::int64_t(std::lround(disc->frame.left)) * z / 1000) - scroll.x + 1,
                         int(std::int64_t(std::lround((disc->frame.top + disc->frame.bottom) / 2)) * z / 1000) -
                             scroll.y);
    S().Step("the Select tool", [&] { S().Command(10009); });
    S().Step("click the outline", [&] { S().Click(view, outline); });
    // Fatal, because without the frame the cut below would have nothing to work on and the checks
    // after it would mean nothing.
    ASSERT_TRUE(S().Check(Engine().GetHitState() == HIT_SELECTION, "the click did not frame the outline"));
    // Read before the cut, which takes the selected figure away and its bounds with it.
    const CRect selection = Selection();
    S().Step("Cut", [&] { S().Command(ID_EDIT_CUT); });
    S().Check(Lines() < lines, "the cut left the outline");
    const int selectionTop = int(std::int64_t(selection.top) * z / 1000) - scroll.y;
    // Worked out in view pixels: a selection whose top is at 200 must be repainted from 176, and
    // 175 to 177 pass for the rounding.
    S().Check(std::abs(view->m_rcLastCutRepaint.top - (selectionTop - 24)) <= 1,
              "the cut repainted from " + std::to_string(view->m_rcLastCutRepaint.top) + ", not 24 above " +
                  std::to_string(selectionTop));
    S().Check(S().Doc()->IsModified() && view->m_bDesignModified == 1, "the cut did not mark the design changed");
    S().Step("Undo", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(Lines() == lines, "undo did not bring the cut outline back");
    S().Step("Redo", [&] { S().Command(ID_EDIT_REDO); });
    S().Check(Lines() < lines, "redo did not cut again");
    S().Step("Ctrl+Z", [&] { S().Key(view, 'Z', MK_CONTROL); });
    S().Check(Lines() == lines, "Ctrl+Z did not bring the outline back");
    // Delete of the framed outline, from the ribbon; Undo brings it.
    S().Step("click the outline", [&] { S().Click(view, outline); });
    S().Check(S().IsCommandEnabled(ForgeIds::CmdDelete), "Delete is not offered for the framed outline");
    S().Check(S().Frame()->StatusPaneText().Find("Width=") == 0, "the framed outline's size is not shown");
    S().Step("Delete", [&] { S().Command(ForgeIds::CmdDelete); });
    S().Check(Lines() < lines, "Delete left the outline");
    S().Check(S().Frame()->StatusPaneText() == "Ready",
              "the status bar still shows the deleted outline's size: " + std::string(S().Frame()->StatusPaneText().GetString()));
    S().Step("Undo", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(Lines() == lines, "undo did not bring the deleted outline back");
    // The design saved and its outlines imported into itself: twice the lines, one undo step.
    const std::string saved = S().Folder() + "/strokes.VTM";
    S().Step("Save As", [&] { S().SaveAsThroughDialog(saved); });
    S().Step("Import Outlines", [&] { S().AnswerFileDialog(ForgeIds::CmdImportOutlines, saved); });
    // The file holds the same lines as the design, so importing it doubles them. One Undo must
    // then bring the number back, which shows that all were added in a single step.
    S().Check(Lines() == 2 * lines, "the import did not add the file's " + std::to_string(lines) + " lines: " +
                                        std::to_string(Lines()));
    S().Check(S().Doc()->IsModified() && view->m_bDesignModified == 1, "the import did not mark the design changed");
    S().Check(S().App()->GetProfileString(ForgeIds::Section, "ImportDirectory", "") == CString(S().Folder().c_str()),
              "the import's folder was not kept");
    S().Step("Undo", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(Lines() == lines, "undo did not take the imported lines back");

    // The grid size edit of the figure view: offered with the grid, in millimetres; what is typed
    // there becomes the grid's size and is kept.
    CTraceProgramValues& values = S().App()->ForgeContext()->Values();
    CMFCRibbonBar& ribbon = S().Frame()->Ribbon();
    auto* gridEdit = dynamic_cast<CFloatRibbonEdit*>(ribbon.FindByID(ForgeIds::EditGridSize, FALSE));
    ASSERT_TRUE(gridEdit != nullptr);
    S().Check(gridEdit->IsMetric() && gridEdit->GetValue() == values.GridSizeTenths(),
              "the grid size edit does not show the grid's size in millimetres");
    S().Check(!S().IsCommandEnabled(ForgeIds::EditGridSize), "the grid size is offered without the grid");
    S().Step("Show Grid", [&] { S().Command(ForgeIds::CmdShowGrid); });
    S().Check(S().IsCommandEnabled(ForgeIds::EditGridSize), "the grid size is not offered with the grid");
    S().Step("the Figure View tab", [&] {
        // The tab is found by what it holds, not by its name or place. It has to be shown before
        // the typing, since the edit's window must be visible to be clicked.
        for (int i = 0; i < ribbon.GetCategoryCount(); ++i)
            if (CMFCRibbonCategory* category = ribbon.GetCategory(i);
                category && category->FindByID(ForgeIds::EditGridSize, FALSE))
                S().Click(&ribbon, category->GetTabRect().CenterPoint());
    });
    CWnd* gridText = gridEdit->GetEditWindow();
    ASSERT_TRUE(gridText && gridText->GetSafeHwnd() && gridText->IsWindowVisible());
    const QImage gridFive = S().Picture();
    S().Step("type 2.5 into the grid size, Enter", [&] {
        CRect box;
        gridText->GetClientRect(&box);
        S().Click(gridText, box.CenterPoint());
        // End and then Shift+Home select the whole text, so what is typed replaces it instead of
        // being added to it. Enter takes the value over.
        S().Key(gridText, VK_END);
        S().Key(gridText, VK_HOME, MK_SHIFT);
        S().Type(gridText, "2.5");
        S().Key(gridText, VK_RETURN);
    });
    // The profile keeps the size in hundredths of a millimetre as a whole number: 2.5 becomes 250.
    S().Check(std::abs(values.gridSize - 2.5f) < 1e-4f &&
                  S().App()->GetProfileInt(ForgeIds::Section, "gridsize", 0) == 250,
              "the typed grid size was not taken: " + std::to_string(values.gridSize));
    S().Check(S().Picture() != gridFive, "the grid was not drawn anew");
    S().SavePicture("grid-size");

    // The unit commands: inches and back, kept for the next start; the grid size edit shows the
    // unit, and the tab row's unit items their check by it.
    auto unitChecks = [&] {
        // The same command can stand in the ribbon more than once, so all its elements are
        // gathered and each pair gives two characters: "m-" for millimetres checked, "-i" for
        // inches, "--" for neither. With the menu open a second pair appears, hence "m-m-".
        CMFCRibbonElementArray mm, inch;
        ribbon.GetElementsByID(ForgeIds::CmdUnitMm, mm);
        ribbon.GetElementsByID(ForgeIds::CmdUnitInch, inch);
        std::string out;
        for (INT_PTR i = 0; i < mm.GetSize() && i < inch.GetSize(); ++i)
            out += std::string(mm[i]->IsChecked() ? "m" : "-") + (inch[i]->IsChecked() ? "i" : "-");
        return out;
    };
    CMFCRibbonBaseElement* unitMenu = nullptr;
    // Found through its submenu: the tab row's button that holds the inch command.
    for (int i = 0; i < ribbon.GetTabElementCount(); ++i)
        if (auto* button = dynamic_cast<CMFCRibbonButton*>(ribbon.GetTabElement(i));
            button && button->FindSubItemIndexByID(ForgeIds::CmdUnitInch) >= 0)
            unitMenu = button;
    ASSERT_TRUE(unitMenu != nullptr);
    S().Check(unitChecks() == "--", "the unit items are checked before their menu showed");
    S().Step("the tab row's menu with the units", [&] { S().Click(&ribbon, unitMenu->GetRect().CenterPoint()); });
    S().Check(unitChecks() == "m-m-", "the opened menu does not check millimetres: " + unitChecks());
    S().Step("Escape", [&] { S().KeyToFocus(VK_ESCAPE); });
    S().Step("Inches", [&] { S().Command(ForgeIds::CmdUnitInch); });
    S().Check(values.systemUnit == 1 && S().App()->GetProfileInt(ForgeIds::Section, "sysunit", 0) == 1,
              "the inch command did not set and keep the unit");
    // 2.5 mm divided by 25.4 is 0.0984 inches, shown with three decimals.
    S().Check(!gridEdit->IsMetric() && gridEdit->GetEditText() == "0.098",
              "the grid size edit does not show inches: " + std::string(gridEdit->GetEditText()));
    // Only the first pair is compared from here on, because how many pairs there are depends on
    // the menu having been opened.
    S().Check(unitChecks().substr(0, 2) == "-i", "the unit items do not check inches: " + unitChecks());
    S().Step("Millimetres", [&] { S().Command(ForgeIds::CmdUnitMm); });
    S().Check(values.systemUnit == 0, "the millimetre command did not set the unit");
    S().Check(gridEdit->IsMetric() && gridEdit->GetEditText() == "2.5" && unitChecks().substr(0, 2) == "m-",
              "the grid size edit and the unit items do not show millimetres again");

    // Back to the line image: Yes discards the edited figures; back to the picture: OK gives up
    // the changed line image, and the picture is there again.
    S().AnswerMessage("discards the figures", IDYES);
    S().Step("To Line Image", [&] { S().Command(ForgeIds::CmdToLineImage); });
    S().Check(S().Stage() == 3 && Lines() == 0 && view->m_bDesignModified == 0, "the figures were not discarded");
    // Exactly one message, so nothing earlier in this test may have asked anything. The next
    // question is counted as one again, as taking the messages empties the list.
    S().Check(S().TakeMessages().size() == 1, "going back did not ask about the figures");
    S().Check(S().Doc()->m_nLineImageModified != 0, "the strokes left the line image unchanged");
    S().AnswerMessage("line image was changed", IDOK);
    S().Step("To Picture", [&] { S().Command(ForgeIds::CmdToPicture); });
    // The picture's flag must be set and the line image's cleared, with no backup left: the stage
    // number alone would not show that the line image was really given up.
    S().Check(S().Stage() == 1 && (S().Doc()->Holder().m_nImageFlags & CXprpImage::kHasPicture) &&
                  !(S().Doc()->Holder().m_nImageFlags & CXprpImage::kHasLineImage) && !S().Doc()->m_bHasBackup,
              "the picture did not come back in place of the line image");
    S().Check(S().TakeMessages().size() == 1, "going back did not ask about the line image");
    // A red disc on white has no dark pixels of its own, so fewer than the figures had shows that
    // their ink is gone from the view.
    S().Check(DarkPixels(S().Picture()) < plainDark, "the picture is not shown");
    S().SavePicture("back-to-the-picture");
}
