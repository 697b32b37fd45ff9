// The sewing-order session: a rectangle, a circle and a three-letter text drawn; the Sewing Order
// pane shown from the ribbon's command shows one numbered frame per sewing step in the design's
// order; frames are selected with clicks and Ctrl, moved with the pane's toolbar and by dragging
// (each move one undo step), grouped by colour and a group opened and closed; two selected steps
// recoloured from the Thread Colours pane change alone in one step, two regions take a value of
// the Sewing Attributes pane and then the ribbon's region kind, each in one step; a locked step's object
// cannot be selected in the view, a double-clicked frame selects its object there; and the two
// display modes come back after a restart. A second session takes Shift ranges, the pane's tips,
// the strip's scrolling while frames are dragged below it, and the ribbon's line kind.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/attributes/colours/TabColor.h"
#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/ui/print/sewingorder/FilmDialog.h"
#include "editor/ui/print/sewingorder/FilmSubWnd.h"
#include "editor/ui/print/sewingorder/FilmWindow.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/tooltips/PromptAndTip.h"

#include <QImage>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace {

// Raw ids that the tests hand to the session or compare with a window's control id. They have to
// agree with the ids the program itself uses, since nothing here checks them when compiling.
constexpr UINT kShowSewingOrder = 32768;
constexpr UINT kOrderUndo = 57643;
constexpr UINT kOrderRedo = 57644;
constexpr UINT kOrderRegionKindCombo = 314;
constexpr UINT kLineKindCombo = 312;
constexpr int kNameFieldBox = 9350;
constexpr UINT kDesignSettingsCommand = 32787;
constexpr UINT kHoopSizePage = 105;
constexpr int kMultiNeedleFamily = 1174;

using Step = std::pair<const CEmbObj*, int>;

// Copies the sewing order as (object, part) pairs, so a result taken before an edit can be
// compared with one taken after it. The object pointers are borrowed from the document and serve
// as identities; they mean nothing once that document's objects are gone, for instance after
// another design is opened.
std::vector<Step> DesignOrder(CEditorSession& s) {
    std::vector<Step> order;
    const CSewOrderList& list = s.Document()->GetSewOrderList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = list.GetNext(pos);
        order.emplace_back(element.m_pObject, element.m_nPart);
    }
    return order;
}

// Each frame's (object, part) entries, in frame order.
std::vector<std::vector<Step>> FrameSteps(CFilmWindow& strip) {
    // The result holds copied pairs and no pointers to frames or entries, so it can still be
    // compared after the strip has changed its frames. A frame can hold several entries, hence the
    // inner list.
    std::vector<std::vector<Step>> frames;
    for (int i = 0; i < strip.FrameCount(); ++i) {
        std::vector<Step> steps;
        for (const SewOrderData* entry : strip.Frame(i)->m_Entries)
            steps.emplace_back(entry->element->m_pObject, entry->element->m_nPart);
        frames.push_back(steps);
    }
    return frames;
}

// Drops the borders between frames, so that the strip can be compared with DesignOrder: {{a}, {b,
// c}} becomes {a, b, c}.
std::vector<Step> Flatten(const std::vector<std::vector<Step>>& frames) {
    std::vector<Step> all;
    for (const auto& frame : frames)
        all.insert(all.end(), frame.begin(), frame.end());
    return all;
}

// The order gives old indices for the leading places, and the frames from order.size() on follow
// unchanged. It must therefore be a permutation of 0 to order.size() - 1 and no longer than the
// frames, or a frame would be lost or doubled. With five frames, {1, 0, 3, 2} gives the old frames
// 1, 0, 3, 2, 4.
std::vector<std::vector<Step>> Reordered(const std::vector<std::vector<Step>>& frames, const std::vector<int>& order) {
    std::vector<std::vector<Step>> result;
    for (int index : order)
        result.push_back(frames[size_t(index)]);
    for (size_t i = order.size(); i < frames.size(); ++i)
        result.push_back(frames[i]);
    return result;
}

// Attributes are numbered from 1 up to and including kPathAttrCount. Patterns are compared as
// patterns and integers as integers; an attribute that is neither is passed over, so a true result
// speaks for these two kinds alone.
bool Same(const CPathAttributes& a, const CPathAttributes& b) {
    for (int i = 1; i <= kPathAttrCount; ++i) {
        const PathAttr attr = PathAttr(i);
        if (IsPatternAttr(attr) ? !(a.GetPattern(attr) == b.GetPattern(attr))
                                : IsIntAttr(attr) && a.GetInt(attr) != b.GetInt(attr))
            return false;
    }
    return true;
}

} // namespace

// Fixture with the pane's shortcuts on top of the running session. Pane and Strip look their
// window up again at each call, so they follow the editor through a restart, whereas a pointer
// kept from before it would not. Strip dereferences Pane, so it needs a pane that exists; Pane
// itself gives null when the frame's window is missing or of another type.
class SessionSewingOrder : public EditorSessionTest {
protected:
    CFilmDialog* Pane() { return dynamic_cast<CFilmDialog*>(S().Frame()->GetSewingOrderWindow()); }
    CFilmWindow& Strip() { return *Pane()->Strip(); }

    // The index counts from 0 while the steps' texts and messages count from 1: ClickFrame(3)
    // clicks frame 4. The point is in the frame's own coordinates, so it holds wherever the frame
    // lies in the strip.
    void ClickFrame(int index, UINT keys = 0) { S().Click(Strip().Frame(index), CPoint(30, 30), UiTest::Button::Left, keys); }
    // The command id is turned into the button's index and that into its rectangle, so the click
    // follows the button if the toolbar is rearranged. The id must be on the toolbar that is named
    // by the first argument.
    void ClickToolButton(int bar, UINT id) {
        CFilmDialogToolBar& toolBar = Pane()->ToolBar(bar);
        CRect rect;
        toolBar.GetItemRect(toolBar.CommandToIndex(id), &rect);
        S().Click(&toolBar, rect.CenterPoint());
    }
    // Reads the disabled bit of the button's style without clicking, so asking leaves the design
    // and its undo list as they are.
    bool ButtonEnabled(int bar, UINT id) {
        CFilmDialogToolBar& toolBar = Pane()->ToolBar(bar);
        return !(toolBar.GetButtonStyle(toolBar.CommandToIndex(id)) & TBBS_DISABLED);
    }

    // The rectangle ends at x = 800 and the circle starts at x = 1100, so a later click at the
    // centre of one shape cannot hit the other. The tests rely on there being exactly two shapes
    // and one text: they search for two region frames and for a single text object.
    void DrawDesign() {
        S().Step("draw a rectangle", [&] {
            S().ChooseGalleryItem(FrameIds::ShapeGallery, 0);
            S().DragOnView(CPoint(500, 500), CPoint(800, 800));
        });
        S().Step("draw a circle", [&] {
            S().ChooseGalleryItem(FrameIds::ShapeGallery, 1);
            S().DragOnView(CPoint(1100, 500), CPoint(1400, 800));
            S().KeyOnView(VK_ESCAPE);
        });
        S().Step("place a text ABC", [&] {
            S().ChooseGalleryItem(FrameIds::TextGallery, 0);
            S().ClickAt(CPoint(1000, 1300));
            S().TypeText("ABC");
            S().KeyToFocus(VK_RETURN);
            S().KeyOnView(VK_ESCAPE);
        });
    }
};

TEST_F(SessionSewingOrder, StepsSelectedMovedRecolouredAndLocked) {
    DrawDesign();
    ASSERT_EQ(S().ObjectCount(), 3);
    ASSERT_NE(Pane(), nullptr);
    // The pane is expected to exist before it is shown, so what is tested here is its visibility
    // and not its creation.
    S().Check(!Pane()->IsVisible(), "the Sewing Order pane is shown before its command");
    S().Step("show the Sewing Order pane", [&] { S().Command(kShowSewingOrder); });
    S().Check(Pane()->IsVisible() != FALSE, "the Sewing Order pane is not shown");
    S().Check(Pane()->Strip()->IsWindowVisible() != FALSE, "the strip of frames is hidden");
    // The lettering's steps come once its stitches are made, on a worker of their own.
    S().WaitUntil("the strip shows the lettering's steps", [&] { return Strip().FrameCount() >= 5; }, 10000);

    // One frame per step, in the design's order, numbered from 1.
    std::vector<std::vector<Step>> frames = FrameSteps(Strip());
    // Frames 1 to 4 are addressed by index below and Reordered is given four indices, so a shorter
    // strip has to end the test here.
    ASSERT_GE(frames.size(), 5u);
    // Flattened, the comparison covers the sequence of steps whatever their split into frames; a
    // step that is missing, doubled or out of place makes it fail.
    S().Check(Flatten(frames) == DesignOrder(S()), "the frames do not follow the design's sewing order");
    // UpdateWindow carries out a pending paint at once, so the labels read next belong to the
    // strip as it now stands.
    Strip().UpdateWindow();
    S().Settle();
    for (size_t i = 0; i < frames.size(); ++i)
        S().Check(Strip().Labels()[i] == CString(std::to_string(i + 1).c_str()),
                  "frame " + std::to_string(i + 1) + " is labelled " + std::string(Strip().Labels()[i].GetString()));
    // Picture() takes the window that this callback names. It is set back to the view right after
    // the thumbnail is taken, or later pictures of the session would show the frame instead.
    S().SetPictureWindow([this]() -> CWnd* { return Strip().Frame(0); });
    const QImage thumbnail = S().Picture();
    CEditorSession* session = &S();
    S().SetPictureWindow([session]() -> CWnd* { return session->View(); });
    // Pixel (3, 3) stands for the background, and pixels that differ from it are counted. The
    // outer 3 pixels on each side are left out, so that a border drawn there does not count as
    // stitches. More than 20 are asked for, so a few stray pixels do not pass as a thumbnail.
    int inked = 0;
    for (int y = 3; y < thumbnail.height() - 3; ++y)
        for (int x = 3; x < thumbnail.width() - 3; ++x)
            inked += thumbnail.pixel(x, y) != thumbnail.pixel(3, 3);
    S().Check(inked > 20, "the first frame's thumbnail shows " + std::to_string(inked) + " stitch pixels");

    // Frames 2 and 4 up by one place: one step, undone and redone.
    S().Step("click frame 2, Ctrl-click frame 4", [&] {
        ClickFrame(1);
        ClickFrame(3, MK_CONTROL);
    });
    S().Check(Strip().Frame(1)->IsFrameSelected() && Strip().Frame(3)->IsFrameSelected(), "frames 2 and 4 are not selected");
    // The pane counts parts, not frames, and a frame may hold more than one, so two selected
    // frames give at least 2.
    S().Check(Pane()->Selection().size() >= 2, "the pane holds " + std::to_string(Pane()->Selection().size()) + " parts");
    S().Check(S().SelectionCount() == 0, "the view still has objects selected");
    // The count is taken after the selecting and just before the move, so the later comparison
    // with undoBefore + 1 measures the move alone. The other edits below are measured the same
    // way.
    const int undoBefore = S().Document()->m_UndoManager.GetUndoCount();
    S().Check(ButtonEnabled(1, FilmIds::MoveUp), "Move Up is disabled");
    S().Step("Move Up on the pane's toolbar", [&] { ClickToolButton(1, FilmIds::MoveUp); });
    // Both selected frames change places with the one above them: 1 2 3 4 5 becomes 2 1 4 3 5. The
    // selected frames 2 and 4 thus land at indices 0 and 2, where their selection is checked.
    const std::vector<Step> moved = Flatten(Reordered(frames, {1, 0, 3, 2}));
    S().Check(DesignOrder(S()) == moved, "the design's order did not take frames 2 and 4 one place up");
    S().Check(S().Document()->m_UndoManager.GetUndoCount() == undoBefore + 1, "the move is not one undo step");
    S().Check(Strip().Frame(0)->IsFrameSelected() && Strip().Frame(2)->IsFrameSelected(),
              "the moved frames are not selected at their new places");
    S().Step("undo", [&] { S().Command(kOrderUndo); });
    S().Check(DesignOrder(S()) == Flatten(frames), "undo did not restore the order");
    // The design and the strip are checked separately, since the order could be restored while the
    // strip still shows the moved one. Comparing whole frames also checks that the steps are split
    // between them as before.
    S().Check(FrameSteps(Strip()) == frames, "after undo the frames do not show the old order");
    S().Step("redo", [&] { S().Command(kOrderRedo); });
    S().Check(DesignOrder(S()) == moved, "redo did not move the frames again");

    // Frame 1 dragged below frame 3.
    frames = FrameSteps(Strip());
    S().Step("drag frame 1 below frame 3", [&] {
        CFilmSubWnd* first = Strip().Frame(0);
        S().Press(first, CPoint(30, 30));
        // The button stays down through both moves, which MK_LBUTTON tells the receiving window.
        // This first one, 15 pixels down, goes to the pressed frame; the following one and the
        // release go to the strip, in its client coordinates.
        S().Move(first, CPoint(30, 45), MK_LBUTTON);
        // The frame's rectangle is kept in the strip's coordinates and has to be converted, as
        // Move takes client ones. Five pixels under the third frame is the gap that follows it.
        const CRect third = Strip().StripToClient(Strip().Frame(2)->m_rcFrame);
        const CPoint below(8, third.bottom + 5);
        S().Move(&Strip(), below, MK_LBUTTON);
        S().Release(&Strip(), below);
    });
    // {1, 2, 0} puts the old first frame behind the next two: 1 2 3 4 5 becomes 2 3 1 4 5. The
    // frames were read again after the redo, so the indices refer to the moved order.
    S().Check(DesignOrder(S()) == Flatten(Reordered(frames, {1, 2, 0})), "the dragged frame did not land after frame 3");

    // Colour groups: a closed group shows one frame; opened, one frame a step; closed again.
    const int single = Strip().FrameCount();
    S().Step("Group by Colour", [&] { ClickToolButton(2, FilmIds::GroupByColor); });
    S().Check(Pane()->IsColorGroups() != FALSE, "colour groups are off");
    Strip().UpdateWindow();
    S().Settle();
    const int grouped = Strip().FrameCount();
    // Fewer frames than steps means that at least one group holds several steps; the opening and
    // closing below need such a group.
    S().Check(grouped < single, "colour groups show " + std::to_string(grouped) + " frames of " + std::to_string(single));
    // A button whose stateToSet is 1 opens its group. The search runs again at each call, because
    // a click changes the buttons and an earlier pointer might not fit them any more; it gives
    // null when no group is closed.
    const auto closed = [&]() -> const CFilmWindow::OpenCloseButton* {
        for (const auto& button : Strip().Buttons())
            if (button.stateToSet == 1)
                return &button;
        return nullptr;
    };
    ASSERT_NE(closed(), nullptr);
    S().Step("open a colour group with its plus button", [&] { S().Click(&Strip(), closed()->rect.CenterPoint()); });
    Strip().UpdateWindow();
    S().Settle();
    S().Check(Strip().FrameCount() > grouped, "the opened group shows no more frames");
    // The counterpart: stateToSet 0 marks the button that closes an open group.
    const auto open = [&]() -> const CFilmWindow::OpenCloseButton* {
        for (const auto& button : Strip().Buttons())
            if (button.stateToSet == 0)
                return &button;
        return nullptr;
    };
    ASSERT_NE(open(), nullptr);
    // The position must be above 0, so the dash needs something before it: a label such as "2-1"
    // passes, while "2" (not found, -1) and "-1" (position 0) fail.
    S().Check(Strip().Labels()[size_t(Strip().IndexOf(open()->frames.front()))].Find('-') > 0,
              "the open group's first frame has no sub-number");
    S().Step("close it with its minus button", [&] { S().Click(&Strip(), open()->rect.CenterPoint()); });
    S().Check(Strip().FrameCount() == grouped, "the closed group still shows its steps one by one");
    S().Step("Group by Colour off", [&] { ClickToolButton(2, FilmIds::GroupByColor); });
    // The sections below take frames to be single steps again, so a strip still in groups ends the
    // test.
    ASSERT_EQ(Strip().FrameCount(), single);

    // Two steps recoloured from the Thread Colours pane: they alone change, in one step.
    auto* colours = dynamic_cast<CTabColor*>(S().Frame()->GetColorPane());
    ASSERT_NE(colours, nullptr);
    S().Step("select frames 1 and 2", [&] {
        ClickFrame(0);
        ClickFrame(1, MK_CONTROL);
    });
    // The colours are stored with their steps before the click, so that the loop afterwards can
    // compare old and new for the whole design and not just for the selection.
    std::vector<std::pair<Step, UINT>> before;
    CSewOrderList selected;
    // The selected parts are fetched before the thread is picked, so the later test of who was
    // selected does not depend on what the recolouring does to the pane's selection.
    Pane()->GetSelectedParts(selected);
    for (const Step& step : DesignOrder(S()))
        before.emplace_back(step, const_cast<CEmbObj*>(step.first)->GetPartColor(step.second));
    const int undoColour = S().Document()->m_UndoManager.GetUndoCount();
    S().Step("pick a thread in the Thread Colours pane", [&] {
        S().ShowPane(colours);
        S().Settle();
        CRect row;
        // Rows count from 0, so this is the eighth. The pane is shown and settled first, so the
        // list is laid out when the row's rectangle is asked for.
        colours->ThreadList().GetItemRect(7, &row, LVIR_BOUNDS);
        S().Click(&colours->ThreadList(), row.CenterPoint());
    });
    UINT picked = 0;
    bool changedSelected = false, changedOther = false;
    // A step counts as selected when both its object and its part match, as one object can have a
    // selected part beside one that is not. Here picked takes the new colour of a changed selected
    // step and stays 0 if none changed, which the last check of this section refuses.
    for (const auto& [step, colour] : before) {
        const UINT now = const_cast<CEmbObj*>(step.first)->GetPartColor(step.second);
        bool isSelected = false;
        for (POSITION pos = selected.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = selected.GetNext(pos);
            isSelected = isSelected || (element.m_pObject == step.first && element.m_nPart == step.second);
        }
        if (isSelected && now != colour) {
            changedSelected = true;
            picked = now;
        }
        if (!isSelected && now != colour)
            changedOther = true;
    }
    S().Check(changedSelected, "the selected steps kept their colour");
    S().Check(!changedOther, "a step that was not selected changed its colour");
    S().Check(S().Document()->m_UndoManager.GetUndoCount() == undoColour + 1, "the recolouring is not one undo step");
    S().Check(picked != 0 && Pane()->CurrentColor() == int(picked), "the pane does not keep the picked colour");

    // A value of the Sewing Attributes pane for the two shapes' regions selected in the strip:
    // both take it in one step, the text keeps its own.
    std::vector<int> regions;
    // A frame qualifies when its entries are parts of path objects other than part 1, which the
    // second test uses as a shape's line. The text fails the cast, so the rectangle and the circle
    // leave exactly two frames.
    for (int i = 0; i < Strip().FrameCount(); ++i) {
        bool region = true;
        for (const SewOrderData* entry : Strip().Frame(i)->m_Entries)
            region = region && dynamic_cast<CEmbPath*>(entry->element->m_pObject) && entry->element->m_nPart != 1;
        if (region)
            regions.push_back(i);
    }
    ASSERT_EQ(regions.size(), 2u);
    // Frames 1 and 2 are still selected from the recolouring, so the check for an empty selection
    // shows that the background click really cleared something.
    S().Step("click the strip's background, then select the two regions' frames", [&] {
        S().Click(&Strip(), CPoint(8, 4));
        S().Check(Pane()->Selection().empty(), "a click on the background kept the selection");
        ClickFrame(regions[0]);
        ClickFrame(regions[1], MK_CONTROL);
    });
    auto* first = dynamic_cast<CEmbPath*>(Strip().Frame(regions[0])->m_Entries.front()->element->m_pObject);
    auto* second = dynamic_cast<CEmbPath*>(Strip().Frame(regions[1])->m_Entries.front()->element->m_pObject);
    ASSERT_TRUE(first && second);
    // Copies, not references: the objects change in place, and a reference could show the new
    // values on both sides of the later comparison.
    const CPathAttributes firstBefore = first->GetAttributes(), secondBefore = second->GetAttributes();
    CPaneDialog* attributes = S().Frame()->GetSewAttrPane();
    ASSERT_NE(attributes, nullptr);
    const int undoAttributes = S().Document()->m_UndoManager.GetUndoCount();
    S().Step("move a slider of the Sewing Attributes pane to its end", [&] {
        S().ShowPane(attributes);
        S().Settle();
        CSliderCtrl* slider = nullptr;
        UiTest::ProgramSession::FindWindowBelow(attributes, [&](CWnd& window) {
            auto* found = dynamic_cast<CSliderCtrl*>(&window);
            // The slider must be visible, enabled and not yet at its maximum; moving one that is
            // already there would change nothing and leave no undo step.
            if (found && found->IsWindowVisible() && found->IsWindowEnabled() && found->GetPos() != found->GetRangeMax())
                slider = found;
            return slider != nullptr;
        });
        // An ASSERT inside a lambda leaves the lambda only, not the test. The test goes on, and
        // the checks after the step then report the unchanged attributes as well.
        ASSERT_NE(slider, nullptr);
        S().MoveSlider(*slider->GetParent(), slider->GetDlgCtrlID(), slider->GetRangeMax());
        // The pane applies a changed value after a short pause.
        UiTest::WaitFor([&] { return S().Document()->m_UndoManager.GetUndoCount() > undoAttributes; }, 3000);
        S().Settle();
    });
    S().Check(!Same(first->GetAttributes(), firstBefore) && !Same(second->GetAttributes(), secondBefore),
              "the selected regions kept their sewing attributes");
    S().Check(S().Document()->m_UndoManager.GetUndoCount() == undoAttributes + 1, "the attribute change is not one step");

    // The ribbon's region kind for the same two regions, one step.
    const int undoKind = S().Document()->m_UndoManager.GetUndoCount();
    // The target is derived from the first region's present kind, so the choice changes that
    // region whatever it was: satin turns to fill, and another kind turns to satin. The ribbon
    // entry is then found by its text, which must read as given here.
    const int otherKind = first->GetRegionKind() == REGION_SATIN ? REGION_FILL : REGION_SATIN;
    S().Step("choose the other region kind on the ribbon", [&] {
        S().ChooseComboItem(kOrderRegionKindCombo, otherKind == REGION_SATIN ? "Satin" : "Fill");
    });
    S().Check(first->GetRegionKind() == otherKind && second->GetRegionKind() == otherKind,
              "the selected regions did not take the ribbon's kind");
    S().Check(S().Document()->m_UndoManager.GetUndoCount() == undoKind + 1, "the kind change is not one step");

    // A locked step's object refuses the view's selection; a double click selects an unlocked one.
    ClickFrame(0);
    // The object is remembered before the lock, so the click in the view aims at the same object
    // whatever the strip shows afterwards.
    CEmbObj* locked = Strip().Frame(0)->m_Entries.front()->element->m_pObject;
    S().Step("Lock on the pane's toolbar", [&] { ClickToolButton(2, FilmIds::ToggleLock); });
    S().Check(locked->IsLocked() != FALSE, "the frame's object is not locked");
    S().Step("click the locked object in the view", [&] { S().ClickAt(locked->GetShapeRect()->CenterPoint()); });
    S().Check(S().SelectionCount() == 0, "the locked object was selected in the view");
    int other = -1;
    // The lock is asked of the object, so other frames of the locked one are skipped too. If no
    // frame is left, other stays -1 and the ASSERT ends the test before it is used as an index.
    for (int i = 0; i < Strip().FrameCount() && other < 0; ++i)
        if (!Strip().Frame(i)->m_Entries.front()->element->m_pObject->IsLocked())
            other = i;
    ASSERT_GE(other, 0);
    CEmbObj* unlocked = Strip().Frame(other)->m_Entries.front()->element->m_pObject;
    S().Step("double-click an unlocked frame", [&] { S().DoubleClick(Strip().Frame(other), CPoint(30, 30)); });
    // The count alone would also accept some other object, so the frame's own object is asked for
    // too. More than one is allowed.
    S().Check(S().SelectionCount() >= 1 && S().View()->IsSelected(unlocked), "the double-clicked frame's object is not selected");

    // On a multi-needle hoop a step's thread cut is switched off, kept in the saved design.
    S().Step("Design Settings: a hoop of the multi-needle family", [&] {
        // The handler is registered before the command that opens the sheet, so it is there when
        // the sheet appears. The hoop is chosen on the size page below the sheet, but OK is a
        // control of the sheet itself.
        S().OnNextDialog([&](CWnd& sheet) {
            CWnd* size = UiTest::ProgramSession::FindDialogBelow(&sheet, kHoopSizePage);
            if (!S().Check(size != nullptr, "the sheet shows no size page"))
                return;
            S().ClickControl(*size, kMultiNeedleFamily);
            S().ClickControl(sheet, IDOK);
        });
        S().Command(kDesignSettingsCommand);
    });
    // The thread cut steps depend on this hoop, so the test ends here if the dialog did not set
    // it.
    ASSERT_TRUE(S().Document()->m_WrkSheet.IsMultiNeedleHoop());
    S().Step("select frame 1", [&] { ClickFrame(0); });
    // A copy of the element, so its m_bThreadCut keeps the value from before the click while the
    // document's own element changes.
    const CSewOrderElement cutPart = *Strip().Frame(0)->m_Entries.front()->element;
    S().Check(ButtonEnabled(2, FilmIds::ThreadCut), "Thread Cut is disabled on a multi-needle hoop");
    S().Step("Thread Cut on the pane's toolbar", [&] { ClickToolButton(2, FilmIds::ThreadCut); });
    // Reads the flag from the document's present list and not from the copy. A part that is not
    // found gives true; for a part whose cut was on, that equals the old value, so the check after
    // it fails instead of taking the missing part for a change.
    const auto cutOf = [&](const CEmbObj* object, int part) {
        const CSewOrderList& order = S().Document()->GetSewOrderList();
        for (POSITION pos = order.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = order.GetNext(pos);
            if (element.m_pObject == object && element.m_nPart == part)
                return element.m_bThreadCut != 0;
        }
        return true;
    };
    const bool cut = cutOf(cutPart.m_pObject, cutPart.m_nPart);
    S().Check(cut != (cutPart.m_bThreadCut != 0), "the thread cut of frame 1 did not change");
    const std::string path = S().DocumentsFolder() + "/cuts.pes";
    // The smaller hoop leaves stitches outside it; the design is saved all the same.
    S().AnswerMessage("outside the hoop", IDYES);
    S().Step("save the design", [&] { filesteps::SaveAsThroughDialog(S(), 0, path); });
    S().AnswerMessage("", IDNO);
    S().Step("open it again", [&] { filesteps::OpenThroughDialog(S(), path); });
    // Opening the design loads new objects, so frame 1's part cannot be found by its old pointer,
    // and the steps without a cut are counted instead. With the cut switched off, cut is false and
    // exactly 1 is expected, which also demands that the other steps kept theirs.
    const CSewOrderList& reopened = S().Document()->GetSewOrderList();
    int uncut = 0;
    for (POSITION pos = reopened.GetHeadPosition(); pos;)
        uncut += reopened.GetNext(pos).m_bThreadCut ? 0 : 1;
    S().Check(uncut == (cut ? 0 : 1), "the reopened design has " + std::to_string(uncut) + " steps without a thread cut");

    // Both modes back after a restart.
    S().Step("Fit to Part and Group by Colour on", [&] {
        ClickToolButton(2, FilmIds::FitToPart);
        ClickToolButton(2, FilmIds::GroupByColor);
    });
    // The buttons toggle, so the modes are confirmed here first; otherwise the check after the
    // restart could not tell a lost mode from one that was not switched on.
    S().Check(Pane()->IsFitToPart() && Pane()->IsColorGroups(), "the modes are not both on");
    // The same session object is stopped and started again, and TearDown stops the second run.
    // Window pointers taken earlier in the test, such as colours and attributes, belong to the
    // first run and must not be used from here on.
    S().Stop();
    ASSERT_TRUE(S().Start());
    ASSERT_NE(Pane(), nullptr);
    S().Check(Pane()->IsFitToPart() && Pane()->IsColorGroups(), "the restarted editor lost the pane's modes");
}

// Shift ranges from the anchor, the pane's tooltips and prompts, the strip scrolling on its own
// while frames are dragged below it, and the ribbon's line kind on exactly the selected parts.
TEST_F(SessionSewingOrder, RangesTipsAutoScrollAndTheLineKindOfSelectedParts) {
    DrawDesign();
    S().Step("show the Sewing Order pane", [&] { S().Command(kShowSewingOrder); });
    // The lettering's steps come once its stitches are made, on a worker of their own.
    S().WaitUntil("the strip shows the lettering's steps", [&] { return Strip().FrameCount() >= 5; }, 10000);
    // Frame 5 is clicked by index 4 next, so at least five frames have to be there.
    ASSERT_GE(Strip().FrameCount(), 5);

    // Shift from anchor 5 to frame 2 selects frames 2 to 5; the anchor stays.
    S().Step("click frame 5, Shift-click frame 2", [&] {
        ClickFrame(4);
        ClickFrame(1, MK_SHIFT);
    });
    // The loop covers the whole strip, so it catches a frame selected outside the range as well as
    // one missing inside it. Frames 2 to 5 are indices 1 to 4.
    for (int i = 0; i < Strip().FrameCount(); ++i)
        S().Check((Strip().Frame(i)->IsFrameSelected() != FALSE) == (i >= 1 && i <= 4),
                  "frame " + std::to_string(i + 1) + " is " + (Strip().Frame(i)->IsFrameSelected() ? "" : "not ") +
                      "selected after the Shift range");
    S().Check(Strip().GetAnchor() == 4, "the anchor moved to frame " + std::to_string(Strip().GetAnchor() + 1));

    // The pointer resting on Move Up: its tip in the tooltip, its prompt in the status bar.
    CFilmDialogToolBar& bar = Pane()->ToolBar(1);
    CRect button;
    bar.GetItemRect(bar.CommandToIndex(FilmIds::MoveUp), &button);
    // The tooltip is asked for afresh at each call, as there may be none until the pointer has
    // rested on the button. Until then the lambda gives null, which the wait tests before using
    // it.
    const auto tipOf = [&] { return dynamic_cast<CMFCToolTipCtrl*>(bar.GetToolTips()); };
    S().Step("rest the pointer on Move Up", [&] {
        S().Move(&bar, button.CenterPoint());
        UiTest::WaitFor([&]() -> bool { return tipOf() && tipOf()->IsTipShown(); }, 3000);
    });
    CMFCToolTipCtrl* tip = tipOf();
    ASSERT_NE(tip, nullptr);
    // The expected texts come from the command's own string resource, split into its prompt and
    // tip, so rewording the resource does not break the test. The checks also refuse empty texts,
    // since two empty strings would compare equal and prove nothing.
    const PromptAndTip split = SplitPromptAndTip(AfxLoadString(FilmIds::MoveUp));
    const CString& prompt = split.prompt;
    const CString& tipText = split.tip;
    S().Check(!tipText.IsEmpty() && tip->GetLabel() == tipText,
              "the tooltip reads \"" + std::string(tip->GetLabel().GetString()) + "\"");
    S().Check(!prompt.IsEmpty() && S().Frame()->GetStatusBar().GetInformation() == prompt,
              "the status bar reads \"" + std::string(S().Frame()->GetStatusBar().GetInformation().GetString()) + "\"");
    // Takes the pointer off the button, so that it does not go on resting there during the drawing
    // that follows.
    S().Step("move the pointer onto the view", [&] {
        S().Move(S().View(), CPoint(200, 200));
    });

    // Enough steps to make the strip taller than its window, drawn below the page: the view is
    // zoomed out to show where they go.
    S().Step("zoom out to see below the page", [&] { S().ShowOnView(CRect(300, 1500, 1700, 1900)); });
    CRect client;
    Strip().GetClientRect(&client);
    // Draws until the strip is four steps taller than its window, with 12 rectangles as the limit.
    // The ASSERT after it is content with more than two, so stopping at the limit is no failure by
    // itself.
    for (int i = 0; i < 12 && Strip().StripHeight() < client.Height() + 4 * CFilmWindow::kStep; ++i)
        S().Step("draw another rectangle", [&] {
            S().ChooseGalleryItem(FrameIds::ShapeGallery, 0);
            // Six to a row with 250 between their corners, which leaves 100 between rectangles 150
            // wide. For i = 7 the corner is (550, 1750).
            const int x = 300 + (i % 6) * 250, y = 1500 + (i / 6) * 250;
            S().DragOnView(CPoint(x, y), CPoint(x + 150, y + 150));
            S().KeyOnView(VK_ESCAPE);
        });
    // Measured again, since the window may have changed its size during the drawing; the drag's
    // points are derived from this rectangle.
    Strip().GetClientRect(&client);
    ASSERT_GT(Strip().StripHeight(), client.Height() + 2 * CFilmWindow::kStep);

    // Dragging below the strip: it scrolls by lines of 30 pixels, the marker staying at its gap.
    S().Step("scroll the strip to the top", [&] { S().DragScrollThumb(&Strip(), true, 0); });
    const std::vector<Step> orderBefore = DesignOrder(S());
    const Step dragged(Strip().Frame(0)->m_Entries.front()->element->m_pObject,
                       Strip().Frame(0)->m_Entries.front()->element->m_nPart);
    const int undoDrag = S().Document()->m_UndoManager.GetUndoCount();
    // Twenty pixels under the client area, so the pointer is outside the strip while the strip
    // still receives the moves.
    const CPoint below(8, client.bottom + 20);
    int markerInStrip = 0, offsetBefore = 0;
    S().Step("drag frame 1 below the strip and hold it there", [&] {
        CFilmSubWnd* first = Strip().Frame(0);
        S().Press(first, CPoint(30, 30));
        S().Move(first, CPoint(30, 45), MK_LBUTTON);
        // First a point inside, 10 pixels above the lower edge, then the one outside, so the drag
        // passes through the strip before it leaves it.
        S().Move(&Strip(), CPoint(8, client.bottom - 10), MK_LBUTTON);
        S().Move(&Strip(), below, MK_LBUTTON);
        offsetBefore = Strip().PixelScrollOffset();
        // The marker's place is turned from window to strip coordinates by adding the scroll
        // offset. That sum must stay the same while the strip scrolls: a marker at 200 with offset
        // 0 has to be at 110 once the offset is 90.
        markerInStrip = Strip().GetMarkerHeight() + offsetBefore;
        // No further move is sent during the wait, so the scrolling has to come from the strip
        // itself. Waiting for 90 pixels asks for three lines, which shows that it repeats.
        UiTest::WaitFor([&] { return Strip().PixelScrollOffset() >= offsetBefore + 90; }, 3000);
    });
    const int scrolled = Strip().PixelScrollOffset() - offsetBefore;
    S().Check(Strip().IsDragging() != FALSE, "the drag ended while the strip scrolled");
    // More than 90 is accepted, as another line may scroll before the values are read, but it must
    // be a whole number of lines: 120 passes, 100 does not.
    S().Check(scrolled >= 90 && scrolled % 30 == 0, "the strip scrolled by " + std::to_string(scrolled) + " pixels");
    S().Check(Strip().GetMarkerHeight() + Strip().PixelScrollOffset() == markerInStrip,
              "the insertion marker left its gap while the strip scrolled");
    S().Step("release", [&] { S().Release(&Strip(), below); });
    S().Check(S().Document()->m_UndoManager.GetUndoCount() == undoDrag + 1, "the drop is not one undo step");
    // Two conditions, as a changed order alone could still have the dragged step in front.
    S().Check(DesignOrder(S()) != orderBefore && DesignOrder(S()).front() != dragged,
              "the dragged frame is still the first step");

    // The line kind from the ribbon for the lines of two shapes selected in the strip only.
    std::vector<int> shapes;
    std::vector<CEmbPath*> paths;
    // Looks for the first two frames that hold nothing but the line, part 1, of a path object.
    // Entries that are not present are passed over, and a frame with another part beside the line
    // is refused, because selecting it would select that part too. The search in paths makes sure
    // that the two lines belong to different objects.
    for (int i = 0; i < Strip().FrameCount() && shapes.size() < 2; ++i) {
        CEmbPath* line = nullptr;
        bool otherPart = false;
        for (const SewOrderData* entry : Strip().Frame(i)->m_Entries) {
            if (!entry->element->IsPresent())
                continue;
            auto* path = dynamic_cast<CEmbPath*>(entry->element->m_pObject);
            if (path && entry->element->m_nPart == 1)
                line = path;
            else
                otherPart = true;
        }
        if (line && !otherPart && std::find(paths.begin(), paths.end(), line) == paths.end()) {
            shapes.push_back(i);
            paths.push_back(line);
        }
    }
    ASSERT_EQ(shapes.size(), 2u);
    // The line kinds of the remaining paths are stored before the choice, so that a change
    // spreading beyond the selection shows up.
    std::vector<std::pair<CEmbPath*, int>> others;
    const CObList& objects = S().Document()->m_ObjList;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* path = dynamic_cast<CEmbPath*>(objects.GetNext(pos));
            path && std::find(paths.begin(), paths.end(), path) == paths.end())
            others.emplace_back(path, int(path->GetLineKind()));
    S().Step("select the two shapes' frames", [&] {
        // The drag left the strip scrolled, while the two frames were searched for from the top,
        // so it is scrolled back before they are clicked. The background click then drops what was
        // still selected.
        S().DragScrollThumb(&Strip(), true, 0);
        S().Click(&Strip(), CPoint(8, 4));
        ClickFrame(shapes[0]);
        ClickFrame(shapes[1], MK_CONTROL);
    });
    const size_t partsSelected = Pane()->Selection().size();
    const bool zigzag = paths[0]->GetLineKind() == LINE_ZIGZAG;
    // Both kinds are kept because the shapes need not start with the same one, and the undo has to
    // give each its own back.
    const LineSewKind firstKind = paths[0]->GetLineKind(), secondKind = paths[1]->GetLineKind();
    const int undoLine = S().Document()->m_UndoManager.GetUndoCount();
    // The choice follows from the first shape's kind, zigzag to running and anything else to
    // zigzag, so at least that shape changes.
    S().Step("choose another line kind on the ribbon", [&] {
        S().ChooseComboItem(kLineKindCombo, zigzag ? "Running" : "Zigzag");
    });
    const LineSewKind wanted = zigzag ? LINE_RUN : LINE_ZIGZAG;
    S().Check(paths[0]->GetLineKind() == wanted && paths[1]->GetLineKind() == wanted,
              "the selected shapes did not take the ribbon's line kind");
    bool othersKept = true;
    for (const auto& [path, kind] : others)
        othersKept = othersKept && int(path->GetLineKind()) == kind;
    S().Check(othersKept, "a shape that was not selected took the line kind");
    S().Check(S().Document()->m_UndoManager.GetUndoCount() == undoLine + 1, "the line kind is not one undo step");
    // Both halves are needed: the pane must still hold as many parts as before, and the view must
    // not have selected the objects they belong to.
    S().Check(Pane()->Selection().size() == partsSelected && S().SelectionCount() == 0,
              "the parts left the pane's selection for the view's");
    S().Step("undo", [&] { S().Command(kOrderUndo); });
    S().Check(paths[0]->GetLineKind() == firstKind && paths[1]->GetLineKind() == secondKind,
              "undo did not give both shapes their line kinds back");

    // The text made a name field in the Text Attributes pane: its letters sew as one run per
    // kind, so the strip shows all its regions in one frame.
    CEmbText* text = nullptr;
    // Here objects refers to the document's live list, and the loop stops at the first text, the
    // one that DrawDesign placed.
    for (POSITION pos = objects.GetHeadPosition(); pos && !text;)
        text = dynamic_cast<CEmbText*>(objects.GetNext(pos));
    ASSERT_NE(text, nullptr);
    // Escape comes before the click to end what the view was busy with or had selected, so that
    // the text ends up as the single selected object, which the pane's change then applies to.
    S().Step("select the text in the view", [&] {
        S().KeyOnView(VK_ESCAPE);
        S().ClickAt(text->GetShapeRect()->CenterPoint());
    });
    ASSERT_EQ(S().SelectionCount(), 1);
    CPaneDialog* textPane = S().Frame()->GetTextAttrPane();
    ASSERT_NE(textPane, nullptr);
    S().Step("tick Name field in the Text Attributes pane", [&] {
        S().Frame()->ShowTextAttrPane();
        S().Settle();
        // The box is searched for by its control id among the pane's windows, after the pane was
        // shown and settled; a hidden or disabled one does not count, as a click on it would have
        // no effect.
        CWnd* box = UiTest::ProgramSession::FindWindowBelow(textPane, [](CWnd& window) {
            return window.GetDlgCtrlID() == kNameFieldBox && window.IsWindowVisible() && window.IsWindowEnabled();
        });
        ASSERT_NE(box, nullptr);
        S().Click(box, CPoint(4, 4));
        S().Settle();
    });
    S().Check(text->IsFrame() && text->IsLetterRun(), "the text is not a name field");
    // In a text the even part numbers are taken as regions. A frame counts once however many of
    // them it holds, so regions spread over three frames give 3 and those gathered in one give 1.
    int regionFrames = 0;
    for (int i = 0; i < Strip().FrameCount(); ++i) {
        bool holdsRegion = false;
        for (const SewOrderData* entry : Strip().Frame(i)->m_Entries)
            holdsRegion = holdsRegion || (entry->element->m_pObject == text && entry->element->m_nPart % 2 == 0);
        regionFrames += holdsRegion ? 1 : 0;
    }
    S().Check(regionFrames == 1, "the name field's regions lie in " + std::to_string(regionFrames) + " frames");
}

// The frames keep their numbers over a print preview: the strip shows the same picture before and
// after. (Offscreen only: on the virtual X server the harness finds no shown element of the
// application menu's print preview.)
class SessionSewingOrderPreview : public SessionSewingOrder {};

// The labels and the picture are both taken before the preview and compared after it: the labels
// tell when the strip has painted, the picture whether it looks the same.
TEST_F(SessionSewingOrderPreview, TheFramesKeepTheirNumbersOverAPrintPreview) {
    DrawDesign();
    S().Step("show the Sewing Order pane", [&] { S().Command(kShowSewingOrder); });
    // The point lies past both shapes, which end at y = 800, so the click lands on neither of them
    // and the pictures are taken without a shape picked by it.
    S().Step("click the empty page", [&] { S().ClickAt(CPoint(1000, 1000)); });
    const std::vector<CString> labels = Strip().Labels();
    const QImage before = UiTest::Grab(&Strip());
    S().Step("print preview", [&] { S().Command(ID_FILE_PRINT_PREVIEW); });
    S().Step("close the preview", [&] { S().Command(AFX_ID_PREVIEW_CLOSE); });
    // Invalidate asks for a fresh paint, so the picture is not compared with one left over from
    // before the preview. Waiting for the old labels first keeps a late paint from being taken for
    // lost numbers.
    S().Step("the strip painted again", [&] {
        Strip().Invalidate();
        S().WaitUntil("the strip painted", [&] { return Strip().Labels() == labels; }, 2000);
    });
    S().Check(UiTest::Grab(&Strip()) == before, "the strip lost its numbers");
    S().Check(!Pane()->IsOrderWindowLocked(), "the strip stands for steps that are gone");
    EXPECT_EQ(S().FailureCount(), 0);
}
