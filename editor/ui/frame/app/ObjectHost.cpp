/*
 * Passes the design objects' requests on to the application object or its main frame. Colour,
 * language, tool and trim queries read the application at each call, so a change there shows at
 * once. Calls for the frame look it up anew each time and do nothing while there is none. The
 * progress source is the one value these methods store here.
 */
#include "editor/ui/frame/app/ObjectHost.h"

#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"

#include <QCoreApplication>
#include <QEventLoop>

int CFrameObjectHost::GetLanguageID() const {
    return m_app.m_nLanguage;
}

UINT CFrameObjectHost::ConvToSewID(WORD basicColor) const {
    return m_app.m_ColData.ConvToSewID(basicColor);
}

int CFrameObjectHost::ConvToBasicColor(UINT id) const {
    return int(m_app.m_ColData.ConvToBasicColor(id));
}

COLORREF CFrameObjectHost::GetRGBValue(UINT id) const {
    return m_app.m_ColData.GetRGBValue(id);
}

CColData* CFrameObjectHost::GetColData() {
    // The application keeps ownership: callers change its live table, not a copy, and must not
    // delete it.
    return &m_app.m_ColData;
}

void CFrameObjectHost::Beep() {
    MessageBeep(UINT(-1));
}

void CFrameObjectHost::ShowMessage(UINT stringID) {
    AfxMessageBox(AfxLoadString(stringID), MB_OK);
}

void CFrameObjectHost::SetStatusText(UINT stringID) {
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusText(AfxLoadString(stringID));
}

void CFrameObjectHost::OnSelectionChanged() {
    if (CMainFrame* frame = GetMainFrame())
        frame->OnSelectionChanged();
}

void CFrameObjectHost::BackToSelect() {
    if (CMainFrame* frame = GetMainFrame())
        frame->OnBackToSelect();
}

void CFrameObjectHost::SetProgressSource(int source) {
    // Stored before the frame is looked up, so the source is kept even when no frame can show it.
    m_nProgressSource = source;
    // The frame's progress labels follow the generator that reports.
    if (CMainFrame* frame = GetMainFrame())
        frame->SetProgressKind(source);
}

LONG_PTR CFrameObjectHost::SendProgressMessage(DWORD message, DWORD wParam, DWORD lParam) {
    CWnd* main = m_app.m_pMainWnd;
    // Zero also stands for "no window", so a caller can't tell that from a handler that answered
    // 0.
    return main && main->m_hWnd ? LONG_PTR(main->SendMessage(message, wParam, lParam)) : 0;
}

void CFrameObjectHost::WaitWhileWorking(const std::function<bool()>& finished) {
    // The test runs before the first event slice, so work already finished returns without
    // handling events.
    CWaitCursor wait;
    // Repaints and progress go on; nothing the user does reaches the design meanwhile.
    while (!finished())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

int CFrameObjectHost::GetCurrentTool() const {
    return m_app.GetTools().GetCurrentTool();
}

int CFrameObjectHost::GetTrimSetting() const {
    return m_app.GetTrimSetting();
}

void CFrameObjectHost::ShowWholePage() {
    m_app.ShowWholePage();
}
