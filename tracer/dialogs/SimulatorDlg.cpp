#include "tracer/dialogs/SimulatorDlg.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

BEGIN_MESSAGE_MAP(CTraceSimulatorDlg, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CTraceSimulatorDlg::CTraceSimulatorDlg(std::unique_ptr<ISimulatorHost> host, CWnd* owner)
    : CDialog(IDD, owner), m_pSimulator(std::make_unique<CStitchSimulatorDlg>(std::move(host))) {}

CTraceSimulatorDlg::~CTraceSimulatorDlg() = default;

BOOL CTraceSimulatorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_pSimulator->CPaneDialog::Create(this, CStitchSimulatorDlg::IDD, WS_CHILD | WS_VISIBLE, kPaneId))
        return TRUE;
    const CSize row = m_pSimulator->m_sizeDialog;
    m_pSimulator->MoveWindow(0, 0, row.cx, row.cy);
    // The window fits the row and keeps to the frame's left-top corner.
    CRect outer(0, 0, row.cx, row.cy);
    CalcWindowRect(&outer);
    CPoint at(20, 20);
    if (CWnd* frame = AfxGetMainWnd()) {
        CRect frameRect;
        frame->GetWindowRect(&frameRect);
        at += frameRect.TopLeft();
    }
    SetWindowPos(nullptr, at.x, at.y, outer.Width(), outer.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CTraceSimulatorDlg::OnCancel() {
    m_pSimulator->StopSimulation(TRUE, TRUE);
    if (m_pSimulator->GetSafeHwnd())
        m_pSimulator->DestroyWindow();
    CDialog::OnCancel();
}

void CTraceSimulatorDlg::OnClose() {
    OnCancel();
}
