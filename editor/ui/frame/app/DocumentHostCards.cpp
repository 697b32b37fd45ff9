// The frame's side of the document's write-to-card command: the state of the editing view and the
// tools, the main window, the hoop part selection dialog and the card writer.
#include "editor/ui/frame/app/DocumentHost.h"

#include "editor/ui/dialogs/SelectPartsDlg.h"
#include "shared/appinfo/Editions.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/io/cards/CardSession.h"
#include "editor/ui/io/WriteToCard.h"
#include "editor/model/services/EditingView.h"

#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/windows/Wnd.h"

#include "charts/MExeEmb.h"

namespace {

// The card session the application's parts make, for this program in its language; null
// without a card writer.
std::unique_ptr<CCardSession> HostCardSession(CHoopdeskApp& app) {
    // The maker is an optional callable, so it is tested before the call. Null is an ordinary
    // answer here: MakeCardWriteSession hands it on, and the part dialog's capacity check turns it
    // into CardResult::NoWriter.
    if (!app.GetParts().makeCardSession)
        return nullptr;
    return app.GetParts().makeCardSession();
}

} // namespace

BOOL CFrameDocServices::IsToolDragging() {
    // The cast crosses from the editing view's interface to its window, and gives null when the
    // view is no CWnd. The null test matters: with no view and no capture, comparing the two
    // pointers alone would report a drag.
    const auto* view = dynamic_cast<const CWnd*>(m_app.GetEditingView());
    return view && view->GetSafeHwnd() && CWnd::GetCapture() == view;
}

void CFrameDocServices::RepaintMainWindow() {
    // UpdateWindow paints at once what is already invalid; it marks nothing invalid itself, so a
    // caller must have done that first.
    if (m_app.m_pMainWnd && m_app.m_pMainWnd->GetSafeHwnd())
        m_app.m_pMainWnd->UpdateWindow();
}

void CFrameDocServices::SendFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // SendMessage returns only after the frame has handled the message, and its result is dropped.
    // Without a main frame the message is lost.
    if (CMainFrame* frame = GetMainFrame())
        frame->SendMessage(message, wParam, lParam);
}

std::unique_ptr<CardWriteSession> CFrameDocServices::MakeCardWriteSession() {
    std::unique_ptr<CCardSession> session = HostCardSession(m_app);
    if (!session)
        return nullptr;
    // The session moves into the wrapper, which owns it from here on.
    return std::make_unique<CCardWriteSession>(std::move(session), m_app.GetCardProgramInfo());
}

// With no focus window the cast gives null, hence FALSE. A focused window that is not a
// CRichEditCtrl does not count either.
BOOL CFrameDocServices::IsTextInputFocused() { return dynamic_cast<CRichEditCtrl*>(CWnd::GetFocus()) != nullptr; }

BOOL CFrameDocServices::RunWriteToCard(CardWriteDocument& document) {
    CWriteToCardCommand command(document);
    command.OnWriteToCard();
    // Success is read from the command's flag, since OnWriteToCard's own result is not used here.
    return command.m_bCardWritten;
}

BOOL CFrameDocServices::RunSelectPartsDialog(int columns, int rows, CSize hoopSize, int overlapTenths,
                                             const std::vector<std::unique_ptr<CMExeEmb>>& parts,
                                             std::vector<BYTE>& states) {
    const BOOL japanese = m_app.m_nLanguage == Editions::LanguageJapanese;
    CHoopdeskApp& app = m_app;
    auto check = [&app, japanese](const CardDesigns& chosen, int& cardSize, int& usedSize, int cardKind) {
        // Each check makes a session of its own, which ends with the call. The sizes go back
        // through the references, but cardKind is a copy, so a change the session makes to it
        // stays in here.
        std::unique_ptr<CCardSession> session = HostCardSession(app);
        if (!session)
            return int(CardResult::NoWriter);
        session->Init(japanese, app.GetCardProgramInfo());
        return session->CheckCardCapacity(chosen, cardSize, usedSize, &cardKind);
    };
    CMainFrame* frame = GetMainFrame();
    CSelectPartsDlg dialog(m_app.m_pMainWnd, const_cast<CColData*>(&m_app.GetColData()), check,
                           frame ? &frame->GetThreadPalette() : nullptr);
    // The dialog edits its own copy of the states; the caller's vector changes only after OK.
    dialog.m_cellState = states;
    dialog.m_columns = columns;
    dialog.m_rows = rows;
    dialog.m_hoopWidth = hoopSize.cx;
    dialog.m_hoopHeight = hoopSize.cy;
    dialog.m_overlap = overlapTenths;
    // Borrowed, not copied: the caller's parts must stay alive and unchanged until DoModal
    // returns.
    dialog.m_parts = &parts;
    // Only OK chooses: a dialog that could not be shown writes nothing.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    states = dialog.m_cellState;
    return TRUE;
}
