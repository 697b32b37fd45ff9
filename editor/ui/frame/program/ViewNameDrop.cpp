/*
 * Opens the name drop list dialog for the active editing view and gives it a host object that
 * passes the dialog's requests on to the main frame, the view, the document and the application.
 * RunViewNameDropListDialog finds these objects first and does nothing when the frame or the
 * document is missing. The host keeps plain references to them, so it must not outlive the modal
 * run it is made for.
 */
#include "editor/ui/frame/program/ViewNameDrop.h"

#include "editor/ui/dialogs/namedrop/NameDropFontCheck.h"
#include "editor/ui/dialogs/namedrop/NameDropHost.h"
#include "editor/ui/dialogs/namedrop/NameDropListDlg.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/dialogs/WaitDlg.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"

#include <memory>

namespace {

// The progress window of the name drop output over the dialog.
class CViewNameDropProgress : public INameDropProgress {
public:
    explicit CViewNameDropProgress(CWnd* parent) : m_Dialog(parent) {}
    BOOL PumpAndCheckCancel() override { return m_Dialog.PumpAndCheckCancel() ? TRUE : FALSE; }
    void SetProgress(float fraction) override { m_Dialog.SetProgress(fraction); }

private:
    CWaitNDDlg m_Dialog;
};

class CViewNameDropHost : public INameDropHost {
public:
    CViewNameDropHost(CMainFrame& frame, CHoopdeskView& view, CHoopdeskDoc& document)
        : m_Frame(frame), m_View(view), m_Doc(document) {}

    // The first test that applies decides: machine, then page, then design. With no machine
    // present and a custom page, the answer is kNoLinkMachine. 0 means that none of the tests
    // refused.
    UINT SendToLinkRefusal() override {
        int custom = 0, sheetId = 0, rotate = 0, partial = 0, background = 0, page = 0;
        UserHoopInfo hoop;
        CSize size;
        float overlap = 0.0f;
        m_Doc.m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &background, &page);
        // The sheet id counts only for a page that is not custom. Id 12 on a custom page is
        // therefore answered with the custom page refusal, not the hoop one.
        const bool refusedHoop = !custom && (sheetId == 19 || sheetId == 12 || sheetId == 13);
        if (!m_Frame.IsLinkMachinePresent())
            return namedrop::kNoLinkMachine;
        if (custom)
            return namedrop::kLinkRefusesCustomPage;
        if (refusedHoop)
            return namedrop::kLinkRefusesHoop;
        return m_Doc.HasCutworkLines() ? namedrop::kLinkRefusesCutwork : 0;
    }
    CString TransferToLinkFolder() override { return m_Frame.TransferToLinkFolder(); }
    CString GetLinkFolder() override {
        const CHoopdeskApp* app = GetHoopdeskApp();
        // The leading :: is needed, because the bare name would find this member and not the free
        // function. Without the application object the flag passed is FALSE.
        return ::GetLinkFolder(app ? app->m_bPartnerBrand : FALSE);
    }
    void StartLinkProgram() override { m_Frame.OnStartLinkProgram(); }
    std::unique_ptr<INameDropProgress> MakeProgress(CWnd* parent) override {
        return std::make_unique<CViewNameDropProgress>(parent);
    }
    void UpdateSewingOrderWindow() override { m_View.UpdateSewingOrderWindow(FALSE, FALSE); }
    BOOL HasUnsewableChar(CEmbText& text, const std::u16string& name) override {
        // Without the program's fonts there is nothing to check against: every name passes.
        const CHoopdeskApp* app = GetHoopdeskApp();
        // A dynamic_cast of a null pointer gives null, so a missing font service and one of
        // another type end in the same way.
        auto* fonts = app ? dynamic_cast<CFontServices*>(app->GetFontServices()) : nullptr;
        return fonts ? ::HasUnsewableChar(text, name, fonts->Catalogue(), fonts->TrueTypeFaces()) : FALSE;
    }
    void ForgetFolderNotice() override {
        // A null value deletes the profile entry instead of storing an empty text.
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString("DontShowMeThisDialogAgain", CHoopdeskDoc::kNameDropNoticeValue, nullptr);
    }

private:
    CMainFrame& m_Frame;
    CHoopdeskView& m_View;
    CHoopdeskDoc& m_Doc;
};

} // namespace

void RunViewNameDropListDialog() {
    auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
    auto* view = app ? dynamic_cast<CHoopdeskView*>(app->GetEditingView()) : nullptr;
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    auto* document = view ? view->GetHoopdeskDoc() : nullptr;
    // The document is reached through the view, so a document that is not null proves the view is
    // not null either. That is why the view can be dereferenced below without a test of its own.
    if (!frame || !document)
        return;
    // A design without texts has no names to drop.
    bool anyText = false;
    // GetNext returns the current object and moves pos on; the loop ends at the first text, since
    // one is enough.
    for (POSITION pos = document->m_ObjList.GetHeadPosition(); pos && !anyText;)
        anyText = dynamic_cast<CEmbText*>(document->m_ObjList.GetNext(pos)) != nullptr;
    if (!anyText) {
        MessageBeep(MB_OK);
        return;
    }
    // The host is made before the dialog and so destroyed after it, which keeps it valid for as
    // long as the dialog may call it.
    CViewNameDropHost host(*frame, *view, *document);
    CNameDropListDlg dialog(frame, *document, host);
    dialog.DoModal();
}
