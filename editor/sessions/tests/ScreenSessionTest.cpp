// What the person at the screen sees and may do: a click on a window that another window covers
// fails with the name of the window in the way; while a modal window runs (Save As, a message
// box, the Design Settings sheet) the clicks on the application button, a quick-access button, a
// tab, the Thread Colours pane and the view change nothing, Escape closes it and each of them
// works again; a recent design cannot replace the document under Design Settings, and Open
// clicked again under its Save As opens no second one. The editor ends through its own exit.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/attributes/colours/TabColor.h"
#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/io/ImportDlg.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/ui/print/sewingorder/FilmDialog.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/testing/Hand.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace screen {

using filesteps::kOpenCommand;
using filesteps::kSaveAsCommand;
constexpr UINT kDesignSettings = 32787;
constexpr UINT kImportDesigns = 8214;
const CRect kRectangle(700, 800, 1300, 1200);

// What the user sees of the program: the design, the selection, the title, the ribbon and the
// Thread Colours pane.
struct Look {
    int objects = 0;
    int selected = 0;
    UINT regionColour = 0;
    std::string title, path;
    bool modified = false;
    int activeTab = -1;
    int ribbonMenus = 0;
    COLORREF swatch = 0;
    int zoom = 0;
    bool operator==(const Look&) const = default;
};

// The design and the title alone: what closing a modal window leaves as it was.
bool SameDesign(const Look& a, const Look& b) {
    return a.objects == b.objects && a.selected == b.selected && a.regionColour == b.regionColour &&
           a.title == b.title && a.path == b.path && a.modified == b.modified;
}

std::string Describe(const Look& l) {
    return std::to_string(l.objects) + " object(s), " + std::to_string(l.selected) + " selected, region thread " +
           std::to_string(l.regionColour) + ", title \"" + l.title + "\", file \"" + l.path + "\"" +
           (l.modified ? ", modified" : "") + ", tab " + std::to_string(l.activeTab) + ", " +
           std::to_string(l.ribbonMenus) + " ribbon menu(s) open, swatch " + std::to_string(l.swatch) + ", zoom " +
           std::to_string(l.zoom);
}

class SessionScreen : public EditorSessionTest {
protected:
    CMFCRibbonBar& Ribbon() { return S().Frame()->GetRibbonBar(); }
    CTabColor* Colours() { return dynamic_cast<CTabColor*>(S().Frame()->GetColorPane()); }

    int ActiveTab() {
        for (int i = 0; i < Ribbon().GetCategoryCount(); ++i)
            if (Ribbon().GetCategory(i) == Ribbon().GetActiveCategory())
                return i;
        return -1;
    }
    Look Now() {
        Look l;
        l.objects = S().ObjectCount();
        l.selected = S().SelectionCount();
        if (auto* first = dynamic_cast<CEmbPath*>(S().Object(0)))
            l.regionColour = first->GetRegionColor();
        CString title;
        S().Frame()->GetWindowText(title);
        l.title = title.GetString();
        if (CHoopdeskDoc* document = S().Document()) {
            l.path = document->GetPathName().GetString();
            l.modified = document->IsModified() != FALSE;
        }
        l.activeTab = ActiveTab();
        l.ribbonMenus = Ribbon().GetPopupCount();
        int vertical = 0;
        S().View()->GetViewZoom(l.zoom, vertical);
        if (CTabColor* pane = Colours())
            l.swatch = pane->GetSwatchColor();
        return l;
    }

    // The rectangle drawn, still selected.
    void DrawRectangle() {
        S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
        S().Step("drag a rectangle on the page", [&] { S().DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight()); });
        S().Step("back to the select tool", [&] { S().ChooseGalleryItem(FrameIds::SelectGallery, 0); });
        ASSERT_EQ(S().ObjectCount(), 1);
    }

    CMFCRibbonBaseElement* QuickAccess(UINT id) {
        CMFCRibbonQuickAccessToolBar& bar = Ribbon().GetQuickAccessToolbar();
        for (int i = 0; i < bar.GetCommandCount(); ++i)
            if (bar.GetCommand(i) && bar.GetCommand(i)->GetID() == id)
                return bar.GetCommand(i);
        return nullptr;
    }
    // A ribbon element clicked where the screen shows it.
    void ClickElement(CMFCRibbonBaseElement* element, const std::string& what) {
        if (!S().Check(element != nullptr && element->GetParentWnd() != nullptr, "the ribbon shows no " + what))
            return;
        S().Click(element->GetParentWnd(), element->GetRect().CenterPoint());
    }
    void ClickApplicationButton() { ClickElement(Ribbon().GetApplicationButton(), "application button"); }
    // The status bar's zoom slider, clicked to the right of its thumb.
    void ClickStatusZoom() {
        CMFCRibbonStatusBar& bar = S().Frame()->GetStatusBar();
        CMFCRibbonBaseElement* slider = bar.FindElement(FrameIds::StatusZoomSlider);
        if (!S().Check(slider != nullptr, "the status bar has no zoom slider"))
            return;
        const CRect area = slider->GetRect();
        UiTest::Hand::Click(UiTest::Hand::ToScreen(&bar, CPoint(area.right - 6, area.CenterPoint().y)));
    }
    void ClickQuickAccessOpen() { ClickElement(QuickAccess(kOpenCommand), "quick-access Open"); }
    // The tab after the one in front.
    void ClickNextTab() {
        const int next = (ActiveTab() + 1) % 5;
        ClickElement(&Ribbon().GetCategory(next)->GetTab(), "tab " + std::to_string(next));
    }
    // A swatch of the Thread Colours pane that no window covers, of another thread than the
    // rectangle's.
    void ClickSwatch() {
        CTabColor* pane = Colours();
        if (!S().Check(pane != nullptr, "there is no Thread Colours pane"))
            return;
        S().ShowPane(pane);
        CThreadListCtrl& list = pane->ThreadList();
        const COLORREF current = S().ThreadColor(Now().regionColour);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            CRect cell;
            list.GetItemRect(row, &cell, LVIR_BOUNDS);
            const ThreadItemData* item = list.GetThreadItem(row);
            const QPoint at = UiTest::Hand::ToScreen(&list, cell.CenterPoint());
            if (!item || item->color == current || !UiTest::Hand::Shows(WidgetOfWindow(&list), at, nullptr))
                continue;
            S().Click(&list, cell.CenterPoint());
            return;
        }
        S().Check(false, "the Thread Colours pane shows no swatch of another thread");
    }
    // A point of the page beside the rectangle that no window covers.
    CPoint EmptyPage() {
        for (const CPoint design : {CPoint(600, 600), CPoint(1400, 600), CPoint(600, 1400), CPoint(1400, 1400)}) {
            const QPoint at = UiTest::Hand::ToScreen(S().View(), S().ToView(design));
            if (UiTest::Hand::WidgetAt(at) == WidgetOfWindow(S().View()))
                return design;
        }
        return CPoint(600, 600);
    }

    // A modal window the clicks opened is a failure; it is closed, as the user closes it.
    class UnexpectedModal {
    public:
        UnexpectedModal(CEditorSession& s, CWnd* expected) {
            m_timer.setInterval(200);
            QObject::connect(&m_timer, &QTimer::timeout, [&s, expected] {
                CWnd* modal = UiTest::ProgramSession::ModalWindow();
                QWidget* box = QApplication::activeModalWidget();
                const bool other = (modal && modal != expected) ||
                                   (qobject_cast<QMessageBox*>(box) && (!expected || box != WidgetOfWindow(expected)));
                if (!other)
                    return;
                s.Fail("a click under the modal window opened another one");
                s.KeyToFocus(VK_ESCAPE);
            });
            m_timer.start();
        }

    private:
        QTimer m_timer;
    };

    // Under a modal window: each click changes nothing the user sees.
    void ClickAroundChangingNothing(CWnd* modal, const std::string& what) {
        UnexpectedModal guard(S(), modal);
        const Look before = Now();
        const CPoint page = EmptyPage();
        const std::pair<const char*, std::function<void()>> clicks[] = {
            {"the application button", [&] { ClickApplicationButton(); }},
            {"the quick-access Open", [&] { ClickQuickAccessOpen(); }},
            {"the next tab", [&] { ClickNextTab(); }},
            {"a swatch of the Thread Colours pane", [&] { ClickSwatch(); }},
            {"the empty page in the view", [&] { S().ClickAt(page); }},
            {"the status bar's zoom slider", [&] { ClickStatusZoom(); }},
        };
        for (const auto& [name, click] : clicks) {
            click();
            S().Settle();
            const Look after = Now();
            S().Check(after == before, std::string(name) + " under " + what + " changed what the screen shows: " +
                                           Describe(before) + " became " + Describe(after));
        }
    }

    // After the modal window: each click does what it is for.
    void ExpectEachWorks() {
        S().Step("the application button opens its menu", [&] {
            ClickApplicationButton();
            S().Check(Ribbon().GetPopupCount() > 0, "the application button opened no menu");
            S().KeyToFocus(VK_ESCAPE);
        });
        S().Check(Ribbon().GetPopupCount() == 0, "Escape left the application menu open");
        bool opened = false;
        S().Step("the quick-access Open opens the Open dialog", [&] {
            S().OnNextDialog([&](CWnd& dialog) {
                opened = true;
                S().ClickControl(dialog, IDCANCEL);
            });
            ClickQuickAccessOpen();
        });
        S().Check(opened, "the quick-access Open opened no dialog");
        const int tab = ActiveTab();
        S().Step("the next tab comes to the front", [&] { ClickNextTab(); });
        S().Check(ActiveTab() != tab, "the click on the next tab left tab " + std::to_string(tab) + " in front");
        const UINT colour = Now().regionColour;
        S().Step("a swatch recolours the selected rectangle", [&] { ClickSwatch(); });
        S().Check(Now().regionColour != colour, "the swatch left the rectangle's thread");
        S().Step("a click on the empty page selects nothing", [&] { S().ClickAt(EmptyPage()); });
        S().Check(S().SelectionCount() == 0, "the click on the empty page kept the selection");
        const int zoom = Now().zoom;
        S().Step("a click on the status bar's zoom slider zooms", [&] { ClickStatusZoom(); });
        S().Check(Now().zoom != zoom, "the status bar's zoom slider left the zoom at " + std::to_string(zoom));
    }
};

// The import dialog opens over the frame's top left: what it covers cannot be clicked, and the
// session's failure names it; once it is closed, the same click goes through.
TEST_F(SessionScreen, AClickOnAWindowThatAnotherCoversFailsWithItsName) {
    DrawRectangle();
    S().Step("View > Sewing Order", [&] { S().Command(32768); });
    CWnd* order = S().Frame()->GetSewingOrderWindow();
    ASSERT_TRUE(order && order->IsWindowVisible());
    S().Step("Import > Designs...", [&] { S().Command(kImportDesigns); });
    CImportDlg* import = S().Frame()->GetImportDialog();
    ASSERT_TRUE(import && import->IsWindowVisible());
    // A point of the sewing-order pane and one of the view below the dialog: the middles of
    // what the dialog covers of them.
    CRect covered, pane, view, under;
    import->GetWindowRect(&covered);
    order->GetWindowRect(&pane);
    S().View()->GetWindowRect(&view);
    ASSERT_TRUE(under.IntersectRect(covered, pane)) << "the import dialog covers nothing of the sewing-order pane";
    CPoint inPane = under.CenterPoint();
    order->ScreenToClient(&inPane);
    ASSERT_TRUE(under.IntersectRect(covered, view)) << "the import dialog covers nothing of the view";
    CPoint inView = under.CenterPoint();
    S().View()->ScreenToClient(&inView);

    std::vector<std::string> failures;
    S().SetReporter([&failures](const std::string& message) { failures.push_back(message); });
    S().Step("click the sewing-order pane under the import dialog", [&] { S().Click(order, inPane); });
    S().Step("click the view under the import dialog", [&] { S().Click(S().View(), inView); });
    // The pane's toolbar along its top, as a control of the pane.
    CFilmDialogToolBar& toolBar = dynamic_cast<CFilmDialog&>(*order).ToolBar(1);
    S().Step("click the pane's toolbar under the import dialog", [&] { S().ClickControl(*order, toolBar.GetDlgCtrlID()); });
    S().SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_EQ(failures.size(), 3u);
    for (const std::string& failure : failures)
        EXPECT_NE(failure.find("\"Import Designs\""), std::string::npos) << failure;
    EXPECT_NE(failures[0].find("of CDockablePane \"Sewing Order\""), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("of CEditorView"), std::string::npos) << failures[1];
    EXPECT_NE(failures[2].find("is covered by"), std::string::npos) << failures[2];
    EXPECT_EQ(S().SelectionCount(), 1) << "the click under the dialog reached the view";

    S().Step("close the import dialog", [&] { S().ClickControl(*import, IDCANCEL); });
    ASSERT_EQ(S().Frame()->GetImportDialog(), nullptr);
    const int failed = S().FailureCount();
    S().Step("click the view where the dialog was", [&] { S().Click(S().View(), inView); });
    EXPECT_EQ(S().FailureCount(), failed) << "the view takes the click once nothing covers it";
}

// Save As open: the clicks around it change nothing; Escape closes it; each works after.
TEST_F(SessionScreen, SaveAsBlocksTheWholeProgramUntilEscapeClosesIt) {
    DrawRectangle();
    const Look before = Now();
    bool shown = false;
    S().Step("Save As: click around it, Escape", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            shown = true;
            ClickAroundChangingNothing(&dialog, "Save As");
            S().KeyToFocus(VK_ESCAPE);
        });
        S().Command(kSaveAsCommand);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(UiTest::ProgramSession::ModalWindow(), nullptr) << "Escape left Save As open";
    EXPECT_TRUE(SameDesign(Now(), before)) << Describe(Now());
    ExpectEachWorks();
    EXPECT_EQ(S().FailureCount(), 0);
}

// The "Save changes?" box of New: the same.
TEST_F(SessionScreen, AMessageBoxBlocksTheWholeProgramUntilEscapeClosesIt) {
    DrawRectangle();
    const Look before = Now();
    bool shown = false;
    S().Step("New: \"Save changes?\", click around it, Escape", [&] {
        S().OnNextMessage("Save changes", [&] {
            shown = true;
            ClickAroundChangingNothing(WindowOfWidget(QApplication::activeModalWidget()), "the message box");
            S().KeyToFocus(VK_ESCAPE);
        });
        S().Command(ID_FILE_NEW);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Escape left the message box open";
    EXPECT_TRUE(SameDesign(Now(), before)) << "Escape is Cancel: the design stays; " << Describe(Now());
    ExpectEachWorks();
    EXPECT_EQ(S().FailureCount(), 0);
}

// The Design Settings sheet: the same.
TEST_F(SessionScreen, TheDesignSettingsSheetBlocksTheWholeProgramUntilEscapeClosesIt) {
    DrawRectangle();
    const Look before = Now();
    bool shown = false;
    S().Step("Design Settings: click around it, Escape", [&] {
        S().OnNextDialog([&](CWnd& sheet) {
            shown = true;
            ClickAroundChangingNothing(&sheet, "Design Settings");
            S().KeyToFocus(VK_ESCAPE);
        });
        S().Command(kDesignSettings);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(UiTest::ProgramSession::ModalWindow(), nullptr) << "Escape left Design Settings open";
    EXPECT_TRUE(SameDesign(Now(), before)) << Describe(Now());
    ExpectEachWorks();
    EXPECT_EQ(S().FailureCount(), 0);
}

// The export dialog: the same.
TEST_F(SessionScreen, TheExportDialogBlocksTheWholeProgramUntilEscapeClosesIt) {
    DrawRectangle();
    const Look before = Now();
    bool shown = false;
    S().Step("Export: click around it, Escape", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            shown = true;
            ClickAroundChangingNothing(&dialog, "Export");
            S().KeyToFocus(VK_ESCAPE);
        });
        S().Command(filesteps::kExportCommand);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(UiTest::ProgramSession::ModalWindow(), nullptr) << "Escape left Export open";
    EXPECT_TRUE(SameDesign(Now(), before)) << Describe(Now());
    ExpectEachWorks();
    EXPECT_EQ(S().FailureCount(), 0);
}

// A recent design clicked where the application menu shows it, under Design Settings: the
// menu does not open and the document stays; after the sheet the recent design opens.
TEST_F(SessionScreen, ARecentDesignDoesNotReplaceTheDocumentUnderDesignSettings) {
    DrawRectangle();
    const std::string saved = S().DocumentsFolder() + "/recent.pes";
    S().AllowMessages(true);
    S().Step("save the design", [&] { filesteps::SaveAsThroughDialog(S(), 0, saved); });
    S().AllowMessages(false);
    ASSERT_TRUE(std::filesystem::is_regular_file(saved));
    S().Step("a new design", [&] { S().Command(ID_FILE_NEW); });
    ASSERT_EQ(S().ObjectCount(), 0);
    // Where the application menu shows the recent design.
    QPoint recent;
    S().Step("open the application menu and close it again", [&] {
        ClickApplicationButton();
        for (int i = 0; i < Ribbon().GetPopupCount(); ++i) {
            CMFCRibbonPanelMenuBar* popup = Ribbon().GetPopup(i);
            CMFCRibbonElementArray elements;
            popup->GetVisibleElements(elements);
            for (INT_PTR k = 0; k < elements.GetSize(); ++k)
                if (elements[k] && elements[k]->GetID() == ID_FILE_MRU_FILE1)
                    recent = UiTest::Hand::ToScreen(popup, elements[k]->GetRect().CenterPoint());
        }
        S().KeyToFocus(VK_ESCAPE);
    });
    ASSERT_FALSE(recent.isNull()) << "the application menu shows no recent design";
    const Look before = Now();
    S().Step("Design Settings: the application button and the recent design clicked, Escape", [&] {
        S().OnNextDialog([&](CWnd& sheet) {
            UnexpectedModal guard(S(), &sheet);
            ClickApplicationButton();
            S().Check(Ribbon().GetPopupCount() == 0, "the application menu opened under Design Settings");
            UiTest::Hand::MoveTo(recent);
            UiTest::Hand::Click(recent);
            S().Settle();
            S().Check(SameDesign(Now(), before), "the recent design's click under Design Settings changed the design: " +
                                           Describe(Now()));
            S().KeyToFocus(VK_ESCAPE);
        });
        S().Command(kDesignSettings);
    });
    EXPECT_TRUE(SameDesign(Now(), before)) << Describe(Now());
    S().Step("the recent design from the application menu", [&] { S().Command(ID_FILE_MRU_FILE1); });
    EXPECT_EQ(std::string(S().Document()->GetPathName().GetString()), saved);
    EXPECT_EQ(S().ObjectCount(), 1);
    EXPECT_EQ(S().FailureCount(), 0);
}

// Open of a design over a changed one, "Save changes?" Yes: Save As. Open clicked again and
// again under it opens no second box; Escape closes it; the application button, the
// quick-access Open and Design Settings work after.
TEST_F(SessionScreen, OpenClickedAgainUnderItsSaveAsStacksNoSecondOne) {
    DrawRectangle();
    const std::string other = S().DocumentsFolder() + "/other.pes";
    S().AllowMessages(true);
    S().Step("save the design", [&] { filesteps::SaveAsThroughDialog(S(), 0, other); });
    S().AllowMessages(false);
    ASSERT_TRUE(std::filesystem::is_regular_file(other));
    S().Step("a new design", [&] { S().Command(ID_FILE_NEW); });
    DrawRectangle();
    const Look before = Now();
    ASSERT_TRUE(before.modified && before.path.empty());
    int saveAsShown = 0;
    size_t messages = 0;
    bool saveAs = false;
    S().AnswerMessage("Save changes", IDYES);
    S().Step("Open the saved design, Yes, then Open three times more under Save As, Escape", [&] {
        S().OnNextDialog([&](CWnd& open) {
            S().OnNextDialog([&](CWnd& dialog) {
                saveAs = true;
                UnexpectedModal guard(S(), &dialog);
                CString title;
                dialog.GetWindowText(title);
                messages = S().Messages().size();
                for (int i = 0; i < 3; ++i) {
                    ClickQuickAccessOpen();
                    ClickApplicationButton();
                    S().Settle();
                }
                for (QWidget* window : QApplication::topLevelWidgets())
                    saveAsShown += window->isVisible() && window->windowTitle() == QString::fromUtf8(title.GetString());
                S().Check(S().Messages().size() == messages, "Open under Save As asked again");
                S().KeyToFocus(VK_ESCAPE);
            });
            filesteps::TypeNameAndOk(S(), open, other);
        });
        ClickQuickAccessOpen();
    });
    EXPECT_TRUE(saveAs) << "the changed design's Yes showed no Save As";
    EXPECT_EQ(saveAsShown, 1) << "Save As boxes stacked";
    EXPECT_EQ(UiTest::ProgramSession::ModalWindow(), nullptr) << "a box stayed open after Escape";
    EXPECT_TRUE(SameDesign(Now(), before)) << "the cancelled save left the design; " << Describe(Now());
    S().Step("the application button opens its menu", [&] {
        ClickApplicationButton();
        S().Check(Ribbon().GetPopupCount() > 0, "the application button opened no menu");
        S().KeyToFocus(VK_ESCAPE);
    });
    bool opened = false, settings = false;
    S().Step("the quick-access Open, the Open dialog cancelled", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            opened = true;
            S().ClickControl(dialog, IDCANCEL);
        });
        ClickQuickAccessOpen();
    });
    S().Step("Design Settings, cancelled", [&] {
        S().OnNextDialog([&](CWnd& sheet) {
            settings = true;
            S().ClickControl(sheet, IDCANCEL);
        });
        S().Command(kDesignSettings);
    });
    EXPECT_TRUE(opened) << "the quick-access Open opened no dialog after";
    EXPECT_TRUE(settings) << "Design Settings did not open after";
    EXPECT_EQ(S().FailureCount(), 0);
}

// The editor ends through its own exit, its question answered: File > Exit and the close box.
TEST_F(SessionScreen, TheEditorEndsThroughFileExitAndThroughItsCloseBox) {
    DrawRectangle();
    // The ribbon's key tips shown with Alt and put away with Escape: the ribbon ends with its
    // key tips made.
    S().Step("Alt shows the key tips, Escape puts them away", [&] {
        S().KeyToFocus(VK_MENU);
        S().Check(Ribbon().IsShowingKeyTips() != FALSE, "Alt showed no key tips");
        S().KeyToFocus(VK_ESCAPE);
    });
    S().AnswerMessage("Save changes", IDNO);
    S().Step("File > Exit, the design not saved", [&] { S().Command(ID_APP_EXIT); });
    EXPECT_TRUE(S().HasEnded()) << "File > Exit left the editor running";
    EXPECT_EQ(S().TakeMessages().size(), 1u);

    ASSERT_TRUE(S().Start());
    DrawRectangle();
    S().AnswerMessage("Save changes", IDNO);
    S().Step("the close box, the design not saved", [&] { S().CloseBox(S().Frame()); });
    EXPECT_TRUE(S().HasEnded()) << "the close box left the editor running";

    // Ended while the key tips show: the bar goes with its tips up.
    ASSERT_TRUE(S().Start());
    S().Step("Alt shows the key tips", [&] {
        S().KeyToFocus(VK_MENU);
        S().Check(Ribbon().IsShowingKeyTips() != FALSE, "Alt showed no key tips");
    });
    S().Step("the close box while the key tips show", [&] { S().CloseBox(S().Frame()); });
    EXPECT_TRUE(S().HasEnded()) << "the close box left the editor running";
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace screen
