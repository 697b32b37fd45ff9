/*
 * Runs a modeless progress window from inside a caller's working loop. Create disables the owner
 * and OnInitDialog applies the stored range, so SetRange works before or after Create. Each SetPos
 * call processes waiting events, which is when a press of Cancel sets m_bCancel for the loop to
 * read. Destroying the window enables the owner again.
 */
#include "editor/ui/io/ProgressDlg.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/resources/Resources.h"

#include <QCoreApplication>

namespace {

constexpr UINT ProgressBarId = 2226;
constexpr UINT ProgressPercentId = 2227;
constexpr UINT ProgressStatusId = 2228;
constexpr UINT ProgressDefaultCaption = 2229;

} // namespace

CProgressDlg::CProgressDlg(UINT captionId) {
    if (captionId != 0)
        m_nCaptionID = captionId;
}

// Destroyed here because a virtual call from a base destructor would no longer reach this class's
// DestroyWindow, and the owner would stay disabled.
CProgressDlg::~CProgressDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CProgressDlg::Create(CWnd* parent) {
    m_pOwner = CWnd::GetSafeOwner(parent);
    // SetPos processes events in the middle of the caller's work, so an enabled owner could take
    // input and start commands then. The flag records that this dialog did the disabling.
    if (m_pOwner && m_pOwner->IsWindowEnabled()) {
        m_pOwner->EnableWindow(FALSE);
        m_bParentDisabled = TRUE;
    }
    if (!CDialog::Create(IDD, parent)) {
        ReEnableParent();
        return FALSE;
    }
    return TRUE;
}

BOOL CProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Progress.SetRange32(m_nLower, m_nUpper);
    m_Progress.SetStep(m_nStep);
    m_Progress.SetPos(m_nLower);
    SetWindowText(AfxLoadString(m_nCaptionID ? m_nCaptionID : ProgressDefaultCaption));
    return TRUE;
}

void CProgressDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, ProgressBarId, m_Progress);
}

void CProgressDlg::SetRange(int lower, int upper) {
    m_nLower = lower;
    m_nUpper = upper;
    if (m_Progress.GetSafeHwnd())
        m_Progress.SetRange32(lower, upper);
}

int CProgressDlg::PercentOf(int pos, int lower, int upper) {
    if (upper <= lower)
        return 0;
    // Widened so that neither the differences nor the product overflow; position 30 in the range
    // 20 to 60 gives 10 * 100 / 40 = 25.
    const long long percent = (static_cast<long long>(pos) - lower) * 100 / (static_cast<long long>(upper) - lower);
    // Past either end the bar stands still, and so does the figure.
    return percent < 0 ? 0 : percent > 100 ? 100 : int(percent);
}

int CProgressDlg::SetPos(int pos) {
    // The caller's loop holds the thread: this is where Cancel gets its chance.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A handler run by processEvents may have destroyed the window.
    if (!GetSafeHwnd())
        return m_nLower;
    const int previous = m_Progress.SetPos(pos);
    CString text;
    text.Format("%d%c", PercentOf(pos, m_nLower, m_nUpper), '%');
    if (CWnd* percent = GetDlgItem(ProgressPercentId)) {
        CString shown;
        percent->GetWindowText(shown);
        // Many positions share one percentage, so the text is set only when it changes, which
        // spares needless repainting.
        if (shown != text)
            percent->SetWindowText(text);
    }
    return previous;
}

void CProgressDlg::SetStatus(LPCTSTR text) {
    if (CWnd* status = GetDlgItem(ProgressStatusId))
        status->SetWindowText(text);
}

void CProgressDlg::OnCancel() {
    // The base handler is not called, so the window stays open until the caller ends it; nothing
    // in this class clears the flag again.
    m_bCancel = TRUE;
}

void CProgressDlg::ReEnableParent() {
    if (m_bParentDisabled && m_pOwner)
        m_pOwner->EnableWindow(TRUE);
    m_bParentDisabled = FALSE;
}

BOOL CProgressDlg::DestroyWindow() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // The owner is enabled before the window goes, since Windows would otherwise activate some
    // other window in place of a disabled owner.
    ReEnableParent();
    return CDialog::DestroyWindow();
}
