// Drawing sessions: shapes, curves and punched outlines drawn with the mouse, their stitches
// made from the attributes the panes and the ribbon give them and drawn in the view.
#include "editor/sessions/tests/SessionSupport.h"
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/ui/attributes/colours/TabColor.h"
#include "editor/ui/attributes/pane/TileBrowse.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbRect.h"

#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"

#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/testing/CompanionProgram.h"
#include "platform/ui/testing/UiTest.h"

#include "stitch/model/Sew.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

// The rectangle is 600 wide and 400 high, in the page coordinates DragOnView takes. Its top left
// and bottom right are the start and end of the drag, and the tests shrink it to get an area clear
// of the outline. Moving it also affects the fixed points below, which are chosen to lie outside
// it.
const CRect kRectangle(700, 800, 1300, 1200);
// The rectangle's contextual tab: its region kind box.
constexpr UINT kRegionKindCombo = 314;
// The Sewing Attributes pane's programmable fill panel, its browse button, and the pattern
// browser's drawing area.
constexpr UINT kProgrammableFillPanel = 7027;
// This id is looked up in the fill panel and not in the pane that holds it, so the panel has to be
// found first.
constexpr int kPatternBrowseButton = 7010;
constexpr int kPatternArea = 223;

// The stitches of the object's region as the view shows them: their count and first point.
struct Stitches {
    // A count of zero means there was nothing to read, and the first point has no meaning then.
    int count = 0;
    CPoint first;
    // Just the count and the starting point are compared. A difference proves the stitches were
    // made anew, but two fills with the same count and start would pass as equal, so callers use
    // it to ask for a change and not to prove sameness.
    bool operator!=(const Stitches& other) const { return count != other.count || first != other.first; }
};

// Returns plain numbers and not the sewing object, so a result taken before an attribute is
// changed can still be compared after the region has been sewn again.
Stitches RegionStitches(CEmbPath& path) {
    Stitches stitches;
    // A region without stitches gives a count of zero. Callers test for a count above zero next to
    // the comparison, since an empty result would otherwise pass as a change.
    if (CSew* sew = path.GetRegionStitches(0)) {
        stitches.count = sew->GetStitchCount();
        if (stitches.count > 0)
            stitches.first = sew->GetStartPoint();
    }
    return stitches;
}

// The pixels of the picture within a small distance of the colour.
int PixelsNear(const QImage& picture, COLORREF color) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // The two colour types keep their channels in a different order, so they are compared
            // channel by channel. The three differences are added up and may reach 24: a pixel off
            // by 8 in each channel counts, one off by 25 in red alone does not.
            if (std::abs(qRed(p) - int(GetRValue(color))) + std::abs(qGreen(p) - int(GetGValue(color))) +
                    std::abs(qBlue(p) - int(GetBValue(color))) <= 24)
                ++count;
        }
    return count;
}

} // namespace

class Session1 : public EditorSessionTest {};

// The stages form one chain on one rectangle: each takes the stitches or the thread left by the
// stage before as its baseline, so they can't be reordered or run alone.
TEST_F(Session1, RectangleFilledThenSatinThenProgrammableFillThenRecoloured) {
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight()); });
    ASSERT_EQ(S().ObjectCount(), 1);
    auto* rect = dynamic_cast<CEmbRect*>(S().Object(0));
    ASSERT_NE(rect, nullptr);
    // Taking 40 off each side leaves 740 to 1260 across and 840 to 1160 down, so stitches along
    // the outline don't help to reach the pixel counts.
    CRect inside = kRectangle;
    inside.DeflateRect(40, 40);
    S().Step("the fill is drawn inside the rectangle in its thread's colour", [&] {
        const COLORREF thread = S().ThreadColor(rect->GetRegionColor());
        S().Check(S().CountPixels(inside, thread) > 200, "too few pixels of the thread's colour inside the rectangle");
        // The square from 200 to 500 lies clear of the rectangle, which starts at 700 and 800.
        // Without this check a view painted all over in the thread's colour would pass the count
        // above.
        S().Check(S().CountPixels(CRect(200, 200, 500, 500), thread) == 0, "the thread's colour outside the rectangle");
    });
    // The choices made in the panes below act on the selection, so the new rectangle has to be the
    // one selected object before they start.
    ASSERT_EQ(S().SelectionCount(), 1);

    // Read before Satin is chosen, because afterwards the fill's own stitches can no longer be had
    // from the rectangle.
    Stitches before = RegionStitches(*rect);
    S().Step("choose Satin for the inside in the Sewing Attributes", [&] { S().ChooseComboItem(kRegionKindCombo, "Satin"); });
    S().Check(rect->GetRegionKind() == REGION_SATIN, "the rectangle's inside is not satin");
    const Stitches satin = RegionStitches(*rect);
    S().Check(satin.count > 0 && satin != before, "the satin stitches were not made anew (" + std::to_string(satin.count) +
                                                      " stitches, " + std::to_string(before.count) + " of the fill)");
    S().Check(S().CountPixels(inside, S().ThreadColor(rect->GetRegionColor())) > 200, "the satin is not drawn");

    S().Step("choose Programmable fill for the inside", [&] { S().ChooseComboItem(kRegionKindCombo, "Programmable fill"); });
    S().Check(rect->GetRegionKind() == REGION_PROG, "the rectangle's inside is not a programmable fill");
    S().Step("pick the fill's pattern in the Sewing Attributes pane", [&] {
        CPaneDialog* sewAttr = S().Frame()->GetSewAttrPane();
        S().ShowPane(sewAttr);
        S().Settle();
        // The panel is looked for once the pane is shown and the events have settled. A return
        // here leaves the step alone: the test goes on, and the pattern and stitch checks after it
        // still run.
        CWnd* panel = S().FindDialogBelow(sewAttr, kProgrammableFillPanel);
        if (!S().Check(panel != nullptr, "the pane shows no programmable fill panel"))
            return;
        CWnd* browse = panel->GetDlgItem(kPatternBrowseButton);
        if (!S().Check(browse != nullptr, "the panel has no pattern button"))
            return;
        // The panel lies below the part of the pane that shows: the pane is scrolled to it.
        S().ScrollToControl(*browse);
        // The answer is set up before the button is clicked, because that click is what opens the
        // browser.
        S().OnNextDialog([&](CWnd& browser) {
            // The first pattern of the installation's folder, then OK.
            S().ClickControlAt(browser, kPatternArea, CPoint(40, 50));
            S().ClickControl(browser, IDOK);
        });
        S().ClickControl(*panel, kPatternBrowseButton);
    });
    const Stitches programmable = RegionStitches(*rect);
    // The region kind was already set before the browser opened, so it can't show that a pattern
    // was picked. The stored pattern's size does.
    S().Check(rect->GetAttributes().Get<PathAttr::RegionTilePat>().GetSize() > 0, "the rectangle has no fill pattern");
    S().Check(programmable.count > 0 && programmable != satin,
              "the programmable fill's stitches were not made anew (" + std::to_string(programmable.count) + " stitches, " +
                  std::to_string(satin.count) + " of the satin)");

    auto* pane = dynamic_cast<CTabColor*>(S().Frame()->GetColorPane());
    ASSERT_NE(pane, nullptr);
    // Kept before the click on the swatch, as the comparison after it needs the thread the
    // rectangle had.
    const UINT oldColor = rect->GetRegionColor();
    UINT chosen = 0;
    S().Step("bring the Thread Colours pane to the front", [&] {
        S().ShowPane(pane);
        S().Settle();
        S().Check(pane->IsWindowVisible() != FALSE, "the Thread Colours pane is not shown");
    });
    S().Step("pick another thread's swatch in the Thread Colours pane", [&] {
        CThreadListCtrl& list = pane->ThreadList();
        S().Check(list.IsWindowEnabled() != FALSE, "the thread list is disabled");
        // The sixth swatch: a colour of its own, not the rectangle's.
        const int row = 5;
        // Rows count from zero, so row 5 needs a chart of at least six threads. A null item ends
        // the step before a cell is worked out for it.
        const ThreadItemData* item = list.GetThreadItem(row);
        if (!S().Check(item != nullptr, "the chart lists fewer than six threads"))
            return;
        CRect cell, shown;
        list.GetItemRect(row, &cell, LVIR_BOUNDS);
        list.GetClientRect(&shown);
        // The click goes to a point in the list's client area. If the row were scrolled out of
        // view the click would miss it, and this check names that cause instead of leaving just an
        // unchanged colour.
        S().Check(shown.PtInRect(cell.CenterPoint()) != FALSE, "the list does not show the sixth swatch");
        S().Click(&list, cell.CenterPoint());
    });
    // Read back from the rectangle and not from the list, so the checks that follow use the thread
    // that was really applied.
    chosen = rect->GetRegionColor();
    S().Check(chosen != oldColor, "the rectangle kept its thread");
    S().Step("the stitches are drawn in the new thread's colour", [&] {
        S().Check(S().CountPixels(inside, S().ThreadColor(chosen)) > 200, "the new colour is not drawn");
    });
    S().Step("the pane's swatch shows the new thread", [&] {
        CWnd* swatch = pane->GetDlgItem(CTabColor::IDC_SWATCH);
        if (!S().Check(swatch != nullptr, "the pane has no swatch"))
            return;
        S().Check(PixelsNear(UiTest::Grab(swatch), S().ThreadColor(chosen)) > 20, "the swatch is not drawn in the thread's colour");
    });

    // The design's own colours below the chart: the rectangle's two threads, each a swatch that
    // recolours the selection's target when clicked.
    UINT fromDesign = 0;
    S().Step("pick the design's other colour in the pane's design colours", [&] {
        CThreadListCtrl3& design = pane->DesignColorList();
        S().Check(design.IsWindowEnabled() != FALSE, "the design colours are disabled");
        // The position of an id in this vector is also its row in the list of design colours, and
        // the click below relies on that.
        const std::vector<WORD>& ids = pane->DesignColorIds();
        S().Check(std::find(ids.begin(), ids.end(), WORD(chosen)) != ids.end(), "the design colours lack the new thread");
        // Takes the first id that is not the rectangle's present thread. With the old thread at
        // position 0 and the new one at position 1, the old one is found and row 0 is clicked.
        const auto other = std::find_if(ids.begin(), ids.end(), [&](WORD id) { return id != WORD(chosen); });
        if (!S().Check(other != ids.end(), "the design colours show the rectangle's thread alone"))
            return;
        // Copied before the click, since the click recolours the rectangle and the design's
        // colours can change with it.
        fromDesign = *other;
        const int row = int(other - ids.begin());
        CRect cell;
        design.GetItemRect(row, &cell, LVIR_BOUNDS);
        S().Click(&design, cell.CenterPoint());

    });
    // Zero means the step ended before it picked a colour, so that case fails here too.
    S().Check(fromDesign != 0 && rect->GetRegionColor() == fromDesign, "the design colour did not recolour the rectangle");
    S().Step("the stitches are drawn in the design colour", [&] {
        S().Check(S().CountPixels(inside, S().ThreadColor(fromDesign)) > 200, "the design colour is not drawn");
    });
}

namespace {

// How the user draws one shape: the tool's gallery item and the mouse's work on the page.
struct DrawnShape {
    // Goes into the step names and failure messages, which is how a failure in the loop is traced
    // to its shape.
    const char* name;
    UINT gallery;
    int item; // -1: the gallery's button pressed, no item chosen
    // The session is passed in because the table is built before a test has one.
    std::function<void(CEditorSession&)> draw;
};

// Draws a wave with the button held down: 24 moves, each 30 further right, with the height
// following a sine of 200. The first move goes to (630, 749), the sixth to (780, 899) and the last
// to (1320, 645).
void Freehand(CEditorSession& s) {
    s.PressAt(CPoint(600, 700));
    for (int i = 1; i <= 24; ++i)
        s.MoveTo(CPoint(600 + 30 * i, 700 + int(200.0 * std::sin(i / 4.0))), MK_LBUTTON);
    // This is the point of the last move: 600 + 30 * 24 is 1320, and 24 / 4.0 is 6.0. If the
    // number of moves or their spacing changes, these two values have to change with it.
    s.ReleaseAt(CPoint(1320, 700 + int(200.0 * std::sin(6.0))));
}

// Each point is clicked, then the last one is double-clicked to end the curve. Three points give
// three clicks and a double-click on the third. The list must not be empty, because its last
// element is read without a test.
void Clicks(CEditorSession& s, std::initializer_list<CPoint> points) {
    for (const CPoint& point : points)
        s.ClickAt(point);
    s.DoubleClickAt(*(points.end() - 1));
}

// The shapes run in this order within one session. The last entry depends on it: it presses the
// special shapes' button after other tools have been used, so it has to stay behind them.
const DrawnShape kShapes[] = {
    {"a circle dragged", FrameIds::ShapeGallery, 1, [](CEditorSession& s) { s.DragOnView(CPoint(700, 700), CPoint(1300, 1300)); }},
    {"a special shape dragged", FrameIds::SpecialShapeGallery, 0,
     [](CEditorSession& s) { s.DragOnView(CPoint(700, 700), CPoint(1300, 1300)); }},
    {"a curve clicked and double-clicked", FrameIds::CurveGallery, 0,
     [](CEditorSession& s) { Clicks(s, {CPoint(700, 700), CPoint(1300, 700), CPoint(1300, 1300), CPoint(700, 1300)}); }},
    {"a freehand curve dragged", FrameIds::CurveGallery, 3, Freehand},
    {"a punched run clicked and double-clicked", FrameIds::PunchGallery, 3,
     [](CEditorSession& s) { Clicks(s, {CPoint(700, 700), CPoint(1300, 800), CPoint(800, 1300)}); }},
    // The special shapes' button itself pressed after the other tools cleared its choice.
    {"a special shape dragged with none chosen", FrameIds::SpecialShapeGallery, -1,
     [](CEditorSession& s) { s.DragOnView(CPoint(700, 700), CPoint(1300, 1300)); }},
};

} // namespace

class Session2 : public EditorSessionTest {};

// Each shape is drawn on a new page; the tool ends with it: the design can be saved and another
// tool chosen, and the new object is drawn.
TEST_F(Session2, ShapesDrawnWithTheMouseEndTheirTool) {
    for (const DrawnShape& shape : kShapes) {
        // Given ahead of the command, so that a question about the previous shape's unsaved
        // drawing is answered with No and does not hold up the new page.
        S().AnswerMessage("", IDNO);
        S().Step(std::string("a new design for ") + shape.name, [&] { S().Command(ID_FILE_NEW); });
        // Taken on the new page before the tool is used, so what differs later comes from this
        // shape and not from the one before.
        const QImage before = S().Picture();
        S().Step(std::string("choose the tool for ") + shape.name, [&] {
            if (shape.item < 0)
                S().Command(shape.gallery);
            else
                S().ChooseGalleryItem(shape.gallery, shape.item);
        });
        S().Step(std::string("draw ") + shape.name, [&] { shape.draw(S()); });
        // A wrong count skips to the next shape, since the checks below read object 0. Two objects
        // would mean that one drawing was split, none that the tool never finished.
        if (!S().Check(S().ObjectCount() == 1, std::string(shape.name) + " made " + std::to_string(S().ObjectCount()) + " objects"))
            continue;
        S().Check(!S().App()->GetTools().IsCurveDrawing(), std::string("the tool is still drawing after ") + shape.name);
        S().Check(S().IsCommandEnabled(ID_FILE_SAVE), std::string("Save is disabled after ") + shape.name);
        S().Check(S().IsCommandEnabled(FrameIds::ShapeGallery), std::string("the shapes are disabled after ") + shape.name);
        const QImage after = S().Picture();
        // The object's bounds are turned into view pixels, so changes elsewhere in the view don't
        // count as the shape being drawn.
        const CRect area = S().ToView(*S().Object(0)->GetBoundRect());
        int changed = 0;
        // The bounds can reach beyond the picture, so both loops are cut to its edges. Pictures of
        // different sizes can't be compared pixel by pixel: they count no change, and the check
        // below fails.
        for (int y = std::max(0, int(area.top)); y < std::min(after.height(), int(area.bottom)); ++y)
            for (int x = std::max(0, int(area.left)); x < std::min(after.width(), int(area.right)); ++x)
                changed += before.size() == after.size() && before.pixel(x, y) != after.pixel(x, y);
        S().Check(changed > 50, std::string(shape.name) + " is not drawn (" + std::to_string(changed) + " pixels changed)");
    }
}

// The editor runs; the pattern maker, running beside it as its user's other program, draws
// "Star" and saves it into the user's "Pattern" folder. The running editor's pattern browser then
// lists Star first and a rectangle's programmable fill repeats it, within 5 s of the save.
TEST(PatternMakerBesideTheEditor, TheProgrammableFillRepeatsTheStarThePatternMakerSaved) {
    // There is no fixture here, so the test makes, starts and stops the session itself. The
    // reporter is set before the start so that failures during the start are reported as well.
    CEditorSession s("PatternMakerBesideTheEditor.TheProgrammableFillRepeatsTheStarThePatternMakerSaved");
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(s.Start());
    s.Step("a rectangle", [&] {
        s.ChooseGalleryItem(FrameIds::ShapeGallery, 0);
        s.DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight());
    });
    ASSERT_EQ(s.ObjectCount(), 1);
    auto* rect = dynamic_cast<CEmbRect*>(s.Object(0));
    ASSERT_NE(rect, nullptr);
    s.Step("choose Programmable fill for the inside", [&] { s.ChooseComboItem(kRegionKindCombo, "Programmable fill"); });
    ASSERT_EQ(rect->GetRegionKind(), REGION_PROG);

    // The pattern maker is given this session's folder, so both programs work on the same user's
    // files and the time of the save can be handed back through a file there.
    const UiTest::PeerSession peer = UiTest::PeerSessionOf(
        "FillsmithSessionTests", "DISABLED_BesideTheEditor.AStarIsSavedIntoThePatternFolder", s.Folder());
    UiTest::CompanionProgram maker;
    // The first element of the command is the program and the rest are its arguments.
    ASSERT_TRUE(maker.Start(peer.command.front(), {peer.command.begin() + 1, peer.command.end()}, peer.environment));
    // Waits up to two minutes for the other program to end. The browser is opened only after that,
    // when the pattern has been written in full.
    ASSERT_EQ(maker.WaitForExit(120000), 0) << "the pattern maker's session failed";
    // A missing file leaves -1 and text that is no number gives 0, so the check for a value above
    // zero catches both.
    long long saved = -1;
    std::ifstream(s.Folder() + "/pattern-saved") >> saved;
    ASSERT_GT(saved, 0) << "the pattern maker did not save";

    // The baseline is the programmable fill as it was sewn before a pattern was picked, so it has
    // to be read before the browser is used.
    const Stitches standard = RegionStitches(*rect);
    std::string listed;
    s.Step("pick Star in the pattern browser", [&] {
        CPaneDialog* sewAttr = s.Frame()->GetSewAttrPane();
        s.ShowPane(sewAttr);
        s.Settle();
        CWnd* panel = s.FindDialogBelow(sewAttr, kProgrammableFillPanel);
        if (!s.Check(panel != nullptr, "the pane shows no programmable fill panel"))
            return;
        CWnd* browse = panel->GetDlgItem(kPatternBrowseButton);
        if (!s.Check(browse != nullptr, "the panel has no pattern button"))
            return;
        // The panel lies below the part of the pane that shows: the pane is scrolled to it.
        s.ScrollToControl(*browse);
        s.OnNextDialog([&](CWnd& browser) {
            // The name is copied while the browser is open, since the dialog is gone once OK is
            // clicked. Another kind of dialog or an empty list leaves the text empty, and the
            // check for Star then fails.
            if (auto* tiles = dynamic_cast<CTileBrowse*>(&browser); tiles && tiles->m_names.GetSize() > 0)
                listed = tiles->m_names[0].GetString();
            s.ClickControlAt(browser, kPatternArea, CPoint(40, 50));
            s.ClickControl(browser, IDOK);
        });
        s.ClickControl(*panel, kPatternBrowseButton);
    });
    // Star may be part of a longer text, so a name with a folder or an ending around it passes
    // too.
    s.Check(listed.find("Star") != std::string::npos, "the browser does not list Star first but \"" + listed + "\"");
    const Stitches star = RegionStitches(*rect);
    s.Check(star.count > 0 && star != standard, "Star's stitches are those of the standard pattern (" +
                                                    std::to_string(star.count) + " and " + std::to_string(standard.count) + ")");
    // The saved value is subtracted from this program's steady clock, so both programs must write
    // milliseconds of the same clock. The span includes the pattern maker's closing as well as the
    // picking of the pattern: a save at 100000 read at 103200 took 3200 ms and passes.
    const long long took = UiTest::SteadyMilliseconds() - saved;
    std::printf("the hand-off took %lld ms\n", took);
    s.Check(took <= 5000, "Star took " + std::to_string(took) + " ms from its save to the editor's fill");
    s.Stop();
}

namespace {

// A Shapes-tool rectangle in each of the eleven region kinds, from the installed defaults: each
// kind sews the inside in a way of its own; the programmable fill is not the satin it was, and
// stippling has stitches inside the rectangle, not only along its edge.
TEST_F(Session1, ARectangleInEveryRegionKindSewsEachKindInside) {
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight()); });
    ASSERT_EQ(S().ObjectCount(), 1);
    auto* rect = dynamic_cast<CEmbRect*>(S().Object(0));
    ASSERT_NE(rect, nullptr);
    CRect inside = kRectangle;
    // Taking 60 off each side leaves 760 to 1240 across and 860 to 1140 down, so a kind that sewed
    // just the edge would have no needle points counted.
    inside.DeflateRect(60, 60);
    const char* const kinds[] = {"Satin",  "Fill",   "Programmable fill", "Piping",     "Motif fill", "Cross stitch",
                                 "Concentric circles", "Radial", "Spiral", "Stippling", "Net fill"};
    // Holds the needle points of each kind in sewing order, under the name chosen in the box, so
    // that the kinds can be compared after the last one is sewn.
    std::map<std::string, std::vector<CPoint>> sewn;
    for (const char* kind : kinds) {
        S().Step(std::string("choose ") + kind + " for the inside", [&] { S().ChooseComboItem(kRegionKindCombo, kind); });
        // This makes the kind's entry even if no stitches follow. The reference stays good while
        // other kinds are added, as a map does not move its elements.
        std::vector<CPoint>& points = sewn[kind];
        int within = 0;
        if (CSew* sew = rect->GetRegionStitches(0))
            for (int i = 0; i < sew->GetSize(); ++i) {
                // Feed segments are passed over, so their points neither help a kind to reach its
                // count nor make two kinds look different.
                const CSewSeg seg = sew->GetAt(i);
                if (seg.GetType() == SewSegFeed)
                    continue;
                const CPoints segPoints = seg.GetPoints();
                for (int k = 0; k < segPoints.GetSize(); ++k) {
                    CPoint p;
                    segPoints.GetAt(k, &p);
                    points.push_back(p);
                    // Points outside the inner area are kept for the comparison and the message
                    // but are not counted, so stitches on the edge alone can't satisfy the check.
                    within += inside.PtInRect(p) ? 1 : 0;
                }
            }
        S().Check(within > 20, std::string(kind) + ": " + std::to_string(within) + " of " +
                                   std::to_string(points.size()) + " needle points inside the rectangle");
    }
    S().Check(sewn["Programmable fill"] != sewn["Satin"], "the programmable fill sews the satin's needle points");
    // The second index starts after the first, so each pair is compared once: 55 pairs for eleven
    // kinds. Lists differ as soon as one point, its place in the order or the length differs.
    for (size_t a = 0; a < std::size(kinds); ++a)
        for (size_t b = a + 1; b < std::size(kinds); ++b)
            S().Check(sewn[kinds[a]] != sewn[kinds[b]], std::string(kinds[a]) + " and " + kinds[b] + " sew alike");

    // Stippling chosen with nothing selected is the next shape's kind: a rectangle drawn then.
    S().Step("click the empty page", [&] { S().ClickAt(CPoint(600, 650)); });
    // With the first rectangle still selected, the choice of Stippling would change that rectangle
    // instead of setting the kind of the next shape.
    ASSERT_EQ(S().SelectionCount(), 0);
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("choose Stippling with nothing selected", [&] { S().ChooseComboItem(kRegionKindCombo, "Stippling"); });
    // Its right edge at 680 stays 20 short of the first rectangle at 700, so the two don't overlap
    // and the pixels counted inside it belong to the second one.
    const CRect second(380, 620, 680, 1100);
    S().Step("drag a second rectangle", [&] { S().DragOnView(second.TopLeft(), second.BottomRight()); });
    ASSERT_EQ(S().ObjectCount(), 2);
    // The new rectangle comes after the first in the design, so it is object 1.
    auto* stippled = dynamic_cast<CEmbRect*>(S().Object(1));
    ASSERT_NE(stippled, nullptr);
    S().Check(stippled->GetRegionKind() == REGION_STIPP, "the second rectangle is not stippled");
    CRect within = second;
    within.DeflateRect(60, 60);
    int count = 0;
    if (CSew* sew = stippled->GetRegionStitches(0))
        for (int i = 0; i < sew->GetSize(); ++i) {
            const CSewSeg seg = sew->GetAt(i);
            const CPoints segPoints = seg.GetPoints();
            // The segment's type is part of the loop's condition, so a feed segment runs the loop
            // zero times and adds no points.
            for (int k = 0; seg.GetType() != SewSegFeed && k < segPoints.GetSize(); ++k) {
                CPoint p;
                segPoints.GetAt(k, &p);
                count += within.PtInRect(p) ? 1 : 0;
            }
        }
    S().Check(count > 20, "the stippled rectangle drawn has " + std::to_string(count) + " needle points inside");
    S().Step("the stippling is drawn inside", [&] {
        S().Check(S().CountPixels(within, S().ThreadColor(stippled->GetRegionColor())) > 100,
                  "too few pixels of the thread's colour inside the stippled rectangle");
    });
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace
