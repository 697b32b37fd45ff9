/*
 * Runs the template dialogs over the frame's active document and carries out the steps around
 * them: opening the template, minimising and restoring the frame, and starting a new design. A
 * template's path and rectangle leave RunSelect through its parameters and enter RunText the same
 * way; RunOutput gives its dialog a host object that does the writing and sending. The
 * application, the frame and the document are looked up on each call and may be missing, in which
 * case a function falls back to a default, a cancel result or doing nothing.
 */
#include "editor/ui/frame/program/ViewTemplates.h"

#include "editor/ui/dialogs/namedrop/CopyDlg.h"
#include "editor/ui/dialogs/namedrop/NameDropFontCheck.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/ui/frame/app/DocumentAdapter.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/ui/text/templates/TemplateEditTextDlg.h"
#include "editor/ui/text/templates/TemplateOutputDlg.h"
#include "editor/ui/text/templates/TemplatePreview.h"
#include "editor/ui/text/templates/TemplateSelectDlg.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/windows/Wnd.h"

namespace {

CHoopdeskApp* TemplatesApp() {
    return dynamic_cast<CHoopdeskApp*>(AfxGetApp());
}

CMainFrame* TemplatesFrame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// Null when there is no main frame or when the active document is of another type. RunText and
// RunOutput answer that with IDCANCEL, OpenTemplate with FALSE.
CHoopdeskDoc* TemplatesDocument() {
    CMainFrame* frame = TemplatesFrame();
    return frame ? dynamic_cast<CHoopdeskDoc*>(frame->GetActiveDocument()) : nullptr;
}

// Carries out the output dialog's requests on one document. The document is held directly for the
// card, the saved copy and the preview, and once more through an adapter, which is the form the
// frame's link send takes. Both refer to the same document, so it must outlive this object.
class CFrameTemplateOutput : public ITemplateOutputHost {
public:
    explicit CFrameTemplateOutput(CHoopdeskDoc& document) : m_Document(document), m_Output(document) {}

    CMountedDrives Drives() override {
        CMainFrame* frame = TemplatesFrame();
        return frame ? frame->ScannedDrives() : CMountedDrives::Current();
    }
    BOOL PartnerBrand() override { return TemplatesApp() ? TemplatesApp()->m_bPartnerBrand : FALSE; }
    BOOL FindSimulatedLinkMachines() override {
        CMainFrame* frame = TemplatesFrame();
        return frame ? frame->FindSimulatedLinkMachines() : FALSE;
    }
    // Card and link have different rules: a custom page stops the link but is not tested for the
    // card. Cutwork lines stop both.
    BOOL CardRefused() override { return m_Document.m_WrkSheet.IsHoop19() || m_Document.HasCutworkLines(); }
    BOOL LinkRefused() override {
        return m_Output.IsCustomPage() || m_Output.IsLinkRefusedHoop() || m_Output.HasCutworkLines();
    }
    // The card writer tells the user its own result; only a written card counts as an output.
    BOOL WriteToCard() override { return m_Document.WriteToCardWithResult(); }
    BOOL SendToLink(const CString& name) override {
        CMainFrame* frame = TemplatesFrame();
        return frame ? frame->SendDesignToLink(m_Output, name) : FALSE;
    }
    BOOL SaveCopyAs(const CString& path) override {
        CHoopdeskApp* app = TemplatesApp();
        // The failure flag is cleared before the save, so that a failure left from earlier work is
        // not taken for one of this save.
        if (app)
            app->m_bMachineDataFailed = 0;
        return m_Document.SaveCopyAs(path);
    }
    // The copy question without its check box: choice 0 overwrites, 2 writes under a new name.
    BOOL AskExistingFile(CWnd* parent, const CString& name, int& choice) override {
        CCopyDlg dialog(1, parent);
        dialog.m_Message = name;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        // The choice is written only after OK; on Cancel the caller's variable keeps its value.
        choice = dialog.m_nChoice;
        return TRUE;
    }
    void FinishDesign() override {
        CObList& texts = m_Document.GetNameDropList();
        // Each text in the name drop list goes back to name index 0. The cast skips entries that
        // are not texts.
        for (POSITION pos = texts.GetHeadPosition(); pos;)
            if (auto* text = dynamic_cast<CEmbText*>(texts.GetNext(pos)))
                text->SetNameIndex(0);
        // The flag is set even when the list is empty.
        m_Document.SetModifiedFlag(TRUE);
    }
    void DrawPreview(CDC* dc, const CRect& rect) override {
        CHoopdeskApp* app = TemplatesApp();
        templatepreview::DrawDesign(dc, rect, m_Document, app ? &app->m_ColData : nullptr);
    }

private:
    CHoopdeskDoc& m_Document;
    // The document as the frame's link send writes it.
    CDocumentAdapter m_Output;
};

} // namespace

namespace viewtemplates {

// Returns the dialog's result. The path and the values are written only on IDOK. A null values
// pointer means the rectangle is not wanted; otherwise it must point to room for four ints.
int RunSelect(int unit, CString& path, int* values) {
    CHoopdeskApp* app = TemplatesApp();
    CString installFolder;
    if (app)
        app->GetInstallFolder(installFolder);
    CTemplateSelectDlg dialog(nullptr, installFolder, app ? &app->m_ColData : nullptr);
    dialog.m_nUnit = unit;
    const int result = int(dialog.DoModal());
    if (result == IDOK) {
        path = dialog.m_strResultPath;
        if (values) {
            // The order is left, top, right, bottom, the same in which RunText builds its CRect. A
            // rectangle from (10, 20) to (110, 70) travels as 10, 20, 110, 70, so both places must
            // change together.
            values[0] = dialog.m_rectResult.left;
            values[1] = dialog.m_rectResult.top;
            values[2] = dialog.m_rectResult.right;
            values[3] = dialog.m_rectResult.bottom;
        }
    }
    return result;
}

int RunText(const CString& path, const int* values) {
    CHoopdeskDoc* document = TemplatesDocument();
    if (!document)
        return IDCANCEL;
    CHoopdeskApp* app = TemplatesApp();
    IEditingView* view = app ? app->GetEditingView() : nullptr;
    const int language = app ? app->GetObjectHost().GetLanguageID() : 0;
    // Without a view the unit is 0, and without the application the language is 0 and the colour
    // data null; the dialog is still shown.
    CTemplateEditTextDlg dialog(nullptr, *document, view ? view->GetUnit() : 0, language,
                                app ? &app->m_ColData : nullptr);
    dialog.m_strTemplatePath = path;
    // Without the program's fonts there is nothing to check against: every string passes.
    if (auto* fonts = app ? dynamic_cast<CFontServices*>(app->GetFontServices()) : nullptr)
        dialog.m_HasUnsewableChar = [fonts](CEmbText& text, const std::u16string& string) {
            // The pointer is captured by value because the variable of the if statement is gone by
            // the time the dialog calls this.
            return ::HasUnsewableChar(text, string, fonts->Catalogue(), fonts->TrueTypeFaces());
        };
    // With no values the dialog keeps the rectangle it was constructed with.
    if (values)
        dialog.m_rectTemplate = CRect(values[0], values[1], values[2], values[3]);
    return int(dialog.DoModal());
}

int RunOutput(const CString& path) {
    CHoopdeskDoc* document = TemplatesDocument();
    if (!document)
        return IDCANCEL;
    // Made before the dialog, so that it is still there while the dialog is being destroyed.
    CFrameTemplateOutput host(*document);
    CTemplateOutputDlg dialog(nullptr, host);
    dialog.m_strTemplatePath = path;
    return int(dialog.DoModal());
}

BOOL OpenTemplate(const CString& path) {
    CHoopdeskDoc* document = TemplatesDocument();
    // The tests run from left to right: the document is used only if there is one, and an empty
    // path is turned down before an open is tried.
    return document && !path.IsEmpty() && document->BaseOnOpenDocument(path.GetString());
}

// Returns whether the frame was maximised, which the caller keeps and passes to RestoreFrame.
// FALSE also stands for a missing frame or one without a window.
BOOL MinimizeFrame() {
    CMainFrame* frame = TemplatesFrame();
    if (!frame || !frame->GetSafeHwnd())
        return FALSE;
    // Must be read before the next call, because a minimised window no longer reports itself as
    // maximised.
    const BOOL maximized = frame->IsZoomed();
    // This form of minimising does not activate the window.
    frame->ShowWindow(SW_SHOWMINNOACTIVE);
    return maximized;
}

// Undoes MinimizeFrame with the value that it returned: TRUE shows the frame maximised, FALSE
// restores it.
void RestoreFrame(BOOL maximized) {
    CMainFrame* frame = TemplatesFrame();
    if (frame && frame->GetSafeHwnd())
        frame->ShowWindow(maximized ? SW_SHOWMAXIMIZED : SW_RESTORE);
}

void NewEmptyDesign() {
    if (CHoopdeskApp* app = TemplatesApp())
        app->OnFileNew();
}

} // namespace viewtemplates
