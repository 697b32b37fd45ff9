// The editor's keys: every key of its table pressed with the state its command needs, and what it
// did; where the keys go (a text box keeps its own, a pane's list passes them to the frame, a drag
// and a modal dialog hold them back, the ribbon's tip names them); and a key chosen on the
// Options sheet's key page, kept over a restart.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/attributes/colours/TabColor.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/FrameIds.h"

#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/ribbon/RibbonCustomizePropertyPage.h"
#include "platform/ui/sheets/PropertySheet.h"
#include "platform/ui/testing/KeyTable.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"

#include <QElapsedTimer>

#include <filesystem>
#include <string>

namespace keyssession {

using UiTest::KeyRow;
using UiTest::KeyStroke;

// The frames of the two shapes lie side by side with a gap from x 1000 to 1100, so a click on the
// outline of one cannot fall on the other.
const CRect kRectangle(600, 700, 1000, 1000);
const CRect kCircle(1100, 700, 1400, 1000);
// This point lies 300 below the bottom edge of both frames (y 1000), so a click here hits neither
// shape and clears the selection.
const CPoint kEmpty(1300, 1300);
constexpr UINT kOptions = 8966;
// This is the id of a ribbon element. It has the same number as filesteps::kFileList, which
// belongs to the file dialogs, and the two have nothing to do with each other.
constexpr UINT kCornerRadius = 1120;

// Picks the shape tool anew on each call, so it works whatever tool was used before. The frame is
// free: the Ctrl+N row passes the circle's frame and still draws a rectangle there.
void DrawRectangle(CEditorSession& s, const CRect& at) {
    s.ChooseGalleryItem(FrameIds::ShapeGallery, 0);
    s.DragOnView(at.TopLeft(), at.BottomRight());
}

class SessionKeys : public EditorSessionTest {};

// Each key of the frame's table, in an order in which one row's state leads to the next.
TEST_F(SessionKeys, EveryKeyOfTheTableDoesItsCommand) {
    const std::string path = S().DocumentsFolder() + "/keys.pes";
    std::filesystem::create_directories(S().DocumentsFolder());
    bool printDialog = false;
    // Lives through the whole table, so the single address the F1 row expects also shows that no
    // earlier row opened one.
    UiTest::OpenedAddresses opened;
    // A missing file counts as size 0. The check before Ctrl+S then fails with its own message,
    // where file_size alone would throw.
    auto fileSize = [&] { return std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0; };
    std::uintmax_t savedSize = 0;
    // The two frames carry state between rows: the setup of Ctrl+X fills cutFrame for Ctrl+V and
    // Shift+Del, and the setup of Ctrl+Ins fills circleFrame for Shift+Ins. These rows cannot be
    // moved apart or reordered.
    CRect cutFrame;
    CRect circleFrame;
    // A row holds the key, its command, the setup before the press, the check after it and, where
    // the key opens a dialog, what to do in that dialog. A null setup means the row starts from
    // what the previous one left. The object count after each row runs 0, 0, 1, 1, 2, 2, 1, 2, 1,
    // 1, 2, 1, 2, 0, 2, so a new row has to leave the count its successor expects.
    const std::vector<KeyRow> rows = {
        {{'Z', MK_CONTROL}, CHoopdeskDoc::ID_EDIT_UNDO, [&] { DrawRectangle(S(), kRectangle); },
         [&] { S().Check(S().ObjectCount() == 0, "the drawn rectangle is still there"); }},
        {{VK_BACK, UiTest::kAlt}, CHoopdeskDoc::ID_EDIT_UNDO, [&] { DrawRectangle(S(), kRectangle); },
         [&] { S().Check(S().ObjectCount() == 0, "Alt+Backspace did not take the rectangle back"); }},
        {{'Y', MK_CONTROL}, CHoopdeskDoc::ID_EDIT_REDO, nullptr,
         [&] { S().Check(S().ObjectCount() == 1 && S().SelectionCount() == 1, "the rectangle did not come back"); }},
        {{'Z', MK_CONTROL | MK_SHIFT}, CHoopdeskDoc::ID_EDIT_REDO, [&] { S().Command(CHoopdeskDoc::ID_EDIT_UNDO); },
         [&] {
             S().Check(S().ObjectCount() == 1 && S().SelectionCount() == 1,
                       "Ctrl+Shift+Z did not bring the rectangle back");
         }},
        {{'A', MK_CONTROL}, ID_EDIT_SELECT_ALL,
         [&] {
             S().ChooseGalleryItem(FrameIds::ShapeGallery, 1);
             S().DragOnView(kCircle.TopLeft(), kCircle.BottomRight());
             // Clears the selection first, so that the two objects selected afterwards can only be
             // the work of Ctrl+A.
             S().ClickAt(kEmpty);
             S().Check(S().ObjectCount() == 2 && S().SelectionCount() == 0, "not two objects, none selected");
         },
         [&] { S().Check(S().SelectionCount() == 2, "not both objects are selected"); }},
        {{'C', MK_CONTROL}, CHoopdeskDoc::ID_EDIT_COPY, nullptr,
         [&] {
             S().Check(S().ObjectCount() == 2, "the copy changed the design");
             // A copy leaves the design as it was, so its effect is read from Paste being enabled.
             S().Check(S().IsCommandEnabled(CHoopdeskDoc::ID_EDIT_PASTE), "nothing to paste after the copy");
         }},
        {{'X', MK_CONTROL}, CHoopdeskDoc::ID_EDIT_CUT,
         [&] {
             // Both objects are still selected from Ctrl+A. The click on the empty page drops
             // them, and the next one, on the rectangle's corner, selects the rectangle alone.
             S().ClickAt(kEmpty);
             S().ClickAt(kRectangle.TopLeft());
             S().Check(S().SelectionCount() == 1, "the rectangle alone is not selected");
             // A failed Check does not leave the lambda, so the count is asked again before the
             // head of the selection list is read.
             if (S().SelectionCount() == 1)
                 cutFrame = *static_cast<CEmbObj*>(S().Selection()->GetHead())->GetShapeRect();
         },
         [&] { S().Check(S().ObjectCount() == 1, "the rectangle was not cut"); }},
        {{'V', MK_CONTROL}, CHoopdeskDoc::ID_EDIT_PASTE, nullptr,
         [&] {
             S().Check(S().ObjectCount() == 2 && S().SelectionCount() == 1, "the cut rectangle was not pasted");
             // The paste has to land exactly where the rectangle was cut, as the whole frame is
             // compared. The count in front keeps GetHead away from an empty list.
             S().Check(S().SelectionCount() == 1 &&
                           *static_cast<CEmbObj*>(S().Selection()->GetHead())->GetShapeRect() == cutFrame,
                       "the pasted object is not the cut rectangle");
         }},
        {{VK_DELETE, MK_SHIFT}, CHoopdeskDoc::ID_EDIT_CUT, nullptr,
         [&] {
             // The count alone would not tell which object went. The one left must have another
             // frame than the cut rectangle, which makes it the circle.
             S().Check(S().ObjectCount() == 1 && *S().Object(0)->GetShapeRect() != cutFrame,
                       "Shift+Del did not cut the pasted rectangle");
         }},
        {{VK_INSERT, MK_CONTROL}, CHoopdeskDoc::ID_EDIT_COPY,
         [&] {
             // A circle does not touch the corners of its frame, so the click goes to the middle
             // of the top edge: 1100 + 300 / 2 gives the point (1250, 700) on the outline.
             S().ClickAt(kCircle.TopLeft() + CPoint(kCircle.Width() / 2, 0));
             S().Check(S().SelectionCount() == 1, "the circle is not selected");
             circleFrame = *S().Object(0)->GetShapeRect();
         },
         [&] { S().Check(S().ObjectCount() == 1, "the copy changed the design"); }},
        {{VK_INSERT, MK_SHIFT}, CHoopdeskDoc::ID_EDIT_PASTE, nullptr,
         [&] {
             // The pasted circle lies exactly over the first one. The selection of one object is
             // the pasted copy, and the Delete row that follows takes just that copy away.
             S().Check(S().ObjectCount() == 2 && S().SelectionCount() == 1 &&
                           *static_cast<CEmbObj*>(S().Selection()->GetHead())->GetShapeRect() == circleFrame,
                       "Shift+Ins did not paste the copied circle");
         }},
        {{VK_DELETE, 0}, CHoopdeskDoc::ID_EDIT_DELETE, nullptr,
         [&] { S().Check(S().ObjectCount() == 1 && S().SelectionCount() == 0, "Delete did not take the selection"); }},
        {{'S', MK_CONTROL}, ID_FILE_SAVE,
         [&] {
             // Saves the circle alone and gives the document its path, so the Ctrl+S that follows
             // writes to the same file. Its size is taken before the rectangle is added.
             filesteps::SaveAsThroughDialog(S(), 0, path);
             savedSize = fileSize();
             DrawRectangle(S(), kRectangle);
             // Without a change after the save, the check that the design is unmodified would hold
             // even if Ctrl+S did nothing.
             S().Check(savedSize > 0 && S().Document()->IsModified(), "no saved design, changed since");
         },
         [&] {
             S().Check(!S().Document()->IsModified(), "the design is still changed");
             S().Check(fileSize() > savedSize, "the file does not hold the new rectangle");
         }},
        {{'N', MK_CONTROL}, ID_FILE_NEW,
         [&] {
             // Changes the design again after the save, so that New has a reason to ask. The
             // answer No drops this third object, and the file keeps two.
             DrawRectangle(S(), kCircle);
             // The answer is laid ready before the key is pressed, because the question comes up
             // while the key is being handled.
             S().AnswerMessage("Save changes", IDNO);
         },
         [&] { S().Check(S().ObjectCount() == 0 && !S().Document()->IsModified(), "no new design began"); }},
        {{'O', MK_CONTROL}, ID_FILE_OPEN, nullptr,
         [&] {
             // The two objects are the circle and the rectangle that Ctrl+S wrote. Three would
             // mean that the shape refused with No had reached the file.
             S().Check(S().ObjectCount() == 2, "the saved design was not opened");
             S().Check(std::string(S().Document()->GetPathName().GetString()) == path, "another file is open");
         },
         [&](CWnd& dialog) { filesteps::TypeNameAndOk(S(), dialog, path); }},
        {{'P', MK_CONTROL}, ID_FILE_PRINT, nullptr, [&] { S().Check(printDialog, "the print dialog did not show its printers"); },
         [&](CWnd& dialog) {
             // The control can be asked for only while the dialog is open, so the finding is kept
             // in a flag for the check that runs later. Cancel then leaves without printing.
             printDialog = dialog.GetDlgItem(1139) != nullptr;
             S().ClickControl(dialog, IDCANCEL);
         }},
        {{VK_F1, 0}, ID_OPEN_MANUAL, nullptr,
         [&] {
             // The size is compared first, so an empty list is never indexed. Only the end of the
             // address is fixed, and the folder before it may differ.
             S().Check(opened.Addresses().size() == 1 &&
                           std::string(opened.Addresses()[0].GetString()).ends_with("/Manual/InstructionManual.pdf"),
                       "the manual was not opened");
         }},
    };
    // The rows hold lambdas that refer to the locals above, so the table has to be run while these
    // are in scope.
    UiTest::PressKeyTable(S(), *S().Frame(), rows);
    EXPECT_EQ(S().FailureCount(), 0);
}

// The key of a greyed command does nothing: with nothing selected, the cut and delete keys leave
// the design as it is, and with nothing undone the redo keys bring nothing.
TEST_F(SessionKeys, TheKeyOfAGreyedCommandDoesNothing) {
    S().Step("draw a rectangle, click the empty page", [&] {
        DrawRectangle(S(), kRectangle);
        // With nothing selected, Cut and Delete are greyed. Redo is greyed because the rectangle
        // was drawn and nothing undone.
        S().ClickAt(kEmpty);
    });
    // The keys below are judged by one object staying and none being selected, so the test ends
    // here if it does not start from that.
    ASSERT_EQ(S().ObjectCount(), 1);
    ASSERT_EQ(S().SelectionCount(), 0);
    const std::vector<std::pair<UiTest::KeyStroke, UINT>> keys = {
        {{'X', MK_CONTROL}, CHoopdeskDoc::ID_EDIT_CUT},     {{VK_DELETE, MK_SHIFT}, CHoopdeskDoc::ID_EDIT_CUT},
        {{VK_DELETE, 0}, CHoopdeskDoc::ID_EDIT_DELETE},      {{'Y', MK_CONTROL}, CHoopdeskDoc::ID_EDIT_REDO},
        {{'Z', MK_CONTROL | MK_SHIFT}, CHoopdeskDoc::ID_EDIT_REDO}};
    for (const auto& entry : keys) {
        const UiTest::KeyStroke key = entry.first;
        const UINT command = entry.second;
        S().Step("press " + UiTest::KeyName(key), [&] {
            // Asked before the press: if the command were enabled, an unchanged design would say
            // nothing about greyed keys.
            S().Check(!S().IsCommandEnabled(command), UiTest::KeyName(key) + "'s command is not greyed");
            S().KeyOnView(key.key, key.modifiers);
        });
        S().Check(S().ObjectCount() == 1 && S().SelectionCount() == 0,
                  UiTest::KeyName(key) + " changed the design or its selection");
    }
    EXPECT_EQ(S().FailureCount(), 0);
}

// A text box keeps the keys it edits with: in the text tool's input Delete deletes a letter and
// Ctrl+Z and Alt+Backspace do nothing (the input keeps no undo), the design's rectangle stays. On a list of a
// pane the keys are the frame's: Ctrl+Z takes back the colour the list gave. In a drag and under
// a modal dialog no key acts, and the ribbon's tip names the key.
TEST_F(SessionKeys, TextBoxesKeepTheirKeysPanesPassThemDragsAndDialogsHoldThemBack) {
    S().Step("draw a rectangle", [&] { DrawRectangle(S(), kRectangle); });
    ASSERT_EQ(S().ObjectCount(), 1);
    S().Step("the text tool, a click on the page, type Hi", [&] {
        S().ChooseGalleryItem(FrameIds::TextGallery, 0);
        S().ClickAt(CPoint(1000, 1400));
        S().TypeText("Hi");
    });
    S().Step("Left, Delete, Ctrl+Z, Alt+Backspace, Shift+Del, Enter in the input", [&] {
        // Left puts the caret between the H and the i, so Delete takes the i and one letter
        // remains, which the letter count confirms further down.
        S().KeyToFocus(VK_LEFT);
        S().KeyToFocus(VK_DELETE);
        S().KeyToFocus('Z', MK_CONTROL);
        S().KeyToFocus(VK_BACK, UiTest::kAlt);
        S().KeyToFocus(VK_DELETE, MK_SHIFT);
        // While the input is open the text is no object of the design yet, so the count is still
        // 1. An undo that reached the design would have made it 0. Enter then places the text as
        // the second object.
        S().Check(S().ObjectCount() == 1, "a key of the input reached the design");
        S().KeyToFocus(VK_RETURN);
    });
    S().Check(S().ObjectCount() == 2, "the text was not placed beside the rectangle");
    auto* text = dynamic_cast<CEmbText*>(S().Object(1));
    S().Check(text && text->GetLetterCount() == 1, "Delete did not take the letter in the input");

    // A thread picked in the Thread Colours pane's list, then Ctrl+Z with the focus on the list.
    auto* colours = dynamic_cast<CTabColor*>(S().Frame()->GetColorPane());
    ASSERT_NE(colours, nullptr);
    S().Step("select the rectangle", [&] {
        // The text tool was the last in use, so Escape goes to the view before the click that has
        // to select the rectangle.
        S().KeyOnView(VK_ESCAPE);
        S().ClickAt(kRectangle.TopLeft());
    });
    ASSERT_EQ(S().SelectionCount(), 1);
    // The pointer is read again after the undo of the colour and after the radius box, so the
    // rectangle has to remain the same object until then.
    auto* rectangle = dynamic_cast<CEmbPath*>(S().Object(0));
    ASSERT_NE(rectangle, nullptr);
    const UINT before = rectangle->GetRegionColor();
    S().Step("click the Thread Colours tab", [&] {
        // The pane may share its place with others as a tab. Only then is there a tab to click; in
        // either case the pane must be visible afterwards.
        CTabbedPane* group = colours->GetParentTabbedPane();
        if (group && group->FindTab(colours) >= 0)
            S().Click(group, group->GetTabRect(group->FindTab(colours)).CenterPoint());
        S().Check(colours->IsWindowVisible() != FALSE, "the Thread Colours pane is not in front");
    });
    S().Step("pick the sixth thread of the pane's list", [&] {
        CThreadListCtrl& list = colours->ThreadList();
        if (!S().Check(list.IsWindowVisible() && list.IsWindowEnabled(), "the thread list cannot be clicked"))
            return;
        CRect cell;
        // Rows count from 0, so index 5 is the sixth. Its thread has to differ from the colour the
        // rectangle already has, or the comparison after this step sees no change.
        list.GetItemRect(5, &cell, LVIR_BOUNDS);
        S().Click(&list, cell.CenterPoint());
    });
    S().Check(rectangle->GetRegionColor() != before, "the list gave the rectangle no thread");
    S().Step("Ctrl+Z on the list", [&] {
        // KeyToFocus sends the key to whatever window has the focus, so the step shows something
        // about the list only if the list has it.
        S().Check(CWnd::GetFocus() == &colours->ThreadList(), "the list has not the focus");
        S().KeyToFocus('Z', MK_CONTROL);
    });
    S().Check(rectangle->GetRegionColor() == before, "Ctrl+Z on the pane's list did not take the thread back");

    // The ribbon's corner radius box keeps its keys too: Delete and Ctrl+Z edit its text.
    S().Step("click into the ribbon's corner radius box, Delete, Ctrl+Z, Escape", [&] {
        CMFCRibbonElementArray elements;
        S().Frame()->GetRibbonBar().GetElementsByID(kCornerRadius, elements);
        CMFCRibbonBaseElement* box = nullptr;
        // Several elements can carry one id, and some of them are not laid out at the moment. The
        // first that is visible and has a width is the one a mouse can reach.
        for (INT_PTR i = 0; i < elements.GetSize() && !box; ++i)
            if (elements[i]->GetRect().Width() > 0 && elements[i]->IsVisible())
                box = elements[i];
        if (!S().Check(box != nullptr, "the ribbon shows no corner radius box"))
            return;
        const CRect rect = box->GetRect();
        S().Click(&S().Frame()->GetRibbonBar(), CPoint(rect.left + rect.Width() / 4, rect.CenterPoint().y));
        // The click should have opened a text window inside the ribbon. An edit control answers
        // WM_GETDLGCODE with DLGC_HASSETSEL, so that bit tells it apart without knowing its class.
        CWnd* focus = CWnd::GetFocus();
        // no user path: a question to the focus window about its kind, which gives it no input
        if (!S().Check(focus && (focus->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL), "the box's text has not the focus"))
            return;
        S().KeyToFocus(VK_DELETE);
        S().KeyToFocus('Z', MK_CONTROL);
        // The last undoable step is the placing of the text, so an undo that slipped through would
        // bring the count from 2 to 1.
        S().Check(S().ObjectCount() == 2 && rectangle->GetRegionColor() == before, "a key of the box reached the design");
        S().KeyToFocus(VK_ESCAPE);
    });

    // The drag holds the mouse: Ctrl+Z in the middle of it does nothing, the move ends as dragged.
    S().Step("select the rectangle", [&] { S().ClickAt(kRectangle.TopLeft()); });
    const int objects = S().ObjectCount();
    // The frame before the drag is used twice: it must differ once the drag is done, and it must
    // be back after the Ctrl+Z that follows the Options sheet.
    const CRect frame = *S().Object(0)->GetShapeRect();
    S().Step("drag the rectangle, Ctrl+Z while the button is down", [&] {
        S().PressAt(kRectangle.TopLeft());
        // A hand's drag: the select tool takes a move as a drag only a while after the press.
        QElapsedTimer held;
        held.start();
        // Waits at least 150 ms with the button down and gives up after 2000 ms. Without the wait,
        // the moves would not be taken as a drag.
        S().WaitUntil("the button held a moment", [&] { return held.elapsed() >= 150; }, 2000);
        S().MoveTo(kRectangle.TopLeft() + CPoint(100, 50), MK_LBUTTON);
        S().MoveTo(kRectangle.TopLeft() + CPoint(200, 100), MK_LBUTTON);
        S().KeyToFocus('Z', MK_CONTROL);
        S().ReleaseAt(kRectangle.TopLeft() + CPoint(200, 100));
    });
    // An undo in mid-drag would have changed the count by taking back the text. The changed frame
    // shows that the drag still ended as a move.
    S().Check(S().ObjectCount() == objects && *S().Object(0)->GetShapeRect() != frame,
              "Ctrl+Z acted in the middle of the drag");

    // Under the Options sheet the frame takes no key: Ctrl+Z and Delete change nothing.
    const CRect moved = *S().Object(0)->GetShapeRect();
    S().Step("Options: Ctrl+Z and Delete, Cancel", [&] {
        // The handler is set before the command, because the sheet is modal and Command does not
        // return until it is closed. The Cancel inside the handler is what lets the step go on.
        S().OnNextDialog([&](CWnd& sheet) {
            S().KeyToFocus('Z', MK_CONTROL);
            S().KeyToFocus(VK_DELETE);
            S().Check(S().ObjectCount() == objects && *S().Object(0)->GetShapeRect() == moved,
                      "a key under the sheet changed the design");
            S().ClickControl(sheet, IDCANCEL);
        });
        S().Command(kOptions);
    });
    S().Step("Ctrl+Z once the sheet is closed", [&] { S().KeyOnView('Z', MK_CONTROL); });
    // The move is the newest step to undo. Had the Ctrl+Z under the sheet acted, this one would
    // have taken back an older step, so the exact old frame also shows that the earlier key was
    // not merely delayed.
    S().Check(*S().Object(0)->GetShapeRect() == frame, "Ctrl+Z did not take the move back after the sheet");

    // The tip of the quick-access Undo names its key.
    S().Step("the mouse rests on the quick-access Undo", [&] {
        CMFCRibbonBar& bar = S().Frame()->GetRibbonBar();
        CMFCRibbonBaseElement* undo = nullptr;
        CMFCRibbonElementArray elements;
        bar.GetElementsByID(CHoopdeskDoc::ID_EDIT_UNDO, elements);
        for (INT_PTR i = 0; i < elements.GetSize() && !undo; ++i)
            if (elements[i]->GetRect().Width() > 0 && elements[i]->IsVisible())
                undo = elements[i];
        if (!S().Check(undo != nullptr, "no Undo on the ribbon"))
            return;
        const CPoint at = undo->GetRect().CenterPoint();
        S().Move(&bar, at);
        S().Move(&bar, at + CPoint(1, 0));
        auto* tip = dynamic_cast<CMFCToolTipCtrl*>(bar.GetToolTip());
        S().WaitUntil("the tip shows", [&] { return tip && tip->IsTipShown(); }, 3000);
        // Alt+Backspace also undoes, but the tip must end with Ctrl+Z. A missing tip fails the
        // check with an empty text in its message.
        S().Check(tip && std::string(tip->GetLabel().GetString()).ends_with("(Ctrl+Z)"),
                  "the tip does not name Ctrl+Z: \"" + std::string(tip ? tip->GetLabel().GetString() : "") + "\"");
    });
    EXPECT_EQ(S().FailureCount(), 0);
}

// Ctrl+Shift+Y given to Redo on the Options sheet's key page: pressed into the new-key box, it
// shows there, Assign and OK give it to the frame, and it redoes; after a restart too.
TEST_F(SessionKeys, AKeyChosenOnTheKeyPageRedoesAlsoAfterARestart) {
    S().Step("Options: Redo gets Ctrl+Shift+Y", [&] {
        S().OnNextDialog([&](CWnd& window) {
            auto& sheet = static_cast<CPropertySheet&>(window);
            auto* page = dynamic_cast<CMFCRibbonCustomizePropertyPage*>(sheet.GetActivePage());
            if (!S().Check(page != nullptr, "the sheet does not open on the customisation page"))
                return;
            CMFCRibbonCommandsListBox& commands = page->GetCommandsList();
            // The index is that of the row in the group shown when the page opens, and it is
            // negative when Redo is not in that group.
            const int redo = commands.GetCommandIndex(CHoopdeskDoc::ID_EDIT_REDO);
            if (!S().Check(redo >= 0, "the first group does not list Redo"))
                return;
            CRect row;
            commands.GetItemRect(redo, &row);
            S().Click(&commands, row.CenterPoint());
            CWnd* box = page->GetDlgItem(1011);
            S().Click(box, CPoint(4, 4));
            // The box takes the pressed keys as a key to assign and shows their name, so no text
            // is typed into it.
            S().KeyToFocus('Y', MK_CONTROL | MK_SHIFT);
            CString shown;
            box->GetWindowText(shown);
            S().Check(shown == "Ctrl+Shift+Y", "the box shows \"" + std::string(shown.GetString()) + "\"");
            S().ClickControl(*page, 1012);
            // The vectors are compared in order: the new key has to be added behind the two Redo
            // already had, without replacing either.
            S().Check(page->GetCommandKeys(CHoopdeskDoc::ID_EDIT_REDO) ==
                          std::vector<CString>({"Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+Shift+Y"}),
                      "Redo does not hold both keys");
            S().ClickControl(sheet, IDOK);
        });
        S().Command(kOptions);
    });
    // Each run needs an empty design, since it expects no object after the undo, and it leaves one
    // rectangle behind. The restart between the two runs brings the empty design back.
    auto drawUndoRedo = [&] {
        S().Step("draw, Ctrl+Z, Ctrl+Shift+Y", [&] {
            DrawRectangle(S(), kRectangle);
            S().KeyOnView('Z', MK_CONTROL);
            S().Check(S().ObjectCount() == 0, "Ctrl+Z did not take the rectangle back");
            S().KeyOnView('Y', MK_CONTROL | MK_SHIFT);
            S().Check(S().ObjectCount() == 1, "Ctrl+Shift+Y did not bring it again");
        });
    };
    drawUndoRedo();
    S().Step("end the editor and start it again", [&] {
        // Stop and Start act on the same session, so the second start finds the settings the first
        // run left. The second drawUndoRedo passes only if the assigned key was among them.
        S().Stop();
        S().Start();
    });
    // The restart builds a new frame, and the steps that follow work through it, so the test ends
    // here if there is none.
    ASSERT_NE(S().Frame(), nullptr);
    drawUndoRedo();
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace keyssession
