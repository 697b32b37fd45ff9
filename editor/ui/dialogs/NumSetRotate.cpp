/*
 * Keeps one angle in step between an edit field, a spin button and a dial, and shows it on the
 * selection as a preview that can be turned back. Each input handler stores the angle and updates
 * the other controls; a changed edit text also enables OK and Apply. The exchange folds the angle
 * into 0 to 359 before its range check. The preview angle records how far the selection is turned,
 * so Apply, OK and Cancel can undo that turn about the pivot fixed when the dialog opens.
 */
#include "editor/ui/dialogs/NumSetRotate.h"

#include "platform/core/strings/Numbers.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Wnd.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CNumSetRotate, CDialog)
    ON_EN_CHANGE(CNumSetRotate::AngleEditId, &CNumSetRotate::OnAngleEditChange)
    ON_NOTIFY(UDN_DELTAPOS, CNumSetRotate::AngleSpinId, &CNumSetRotate::OnAngleSpinDelta)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(CNumSetRotate::ApplyId, &CNumSetRotate::OnApply)
    ON_MESSAGE(CNumSetRotate::AngleChangedMessage, &CNumSetRotate::OnDialAngleChanged)
END_MESSAGE_MAP()

CNumSetRotate::CNumSetRotate(CWnd* parent, INumericDialogHost* host)
    : CDialog(IDD, parent), m_pHost(host ? host : &m_NoHost) {}

int CNumSetRotate::NormalizeAngle(int angle) {
    // -450 leaves a remainder of 90 and becomes 270; -360 leaves 0 and becomes 360, which the
    // final modulo folds to 0.
    if (angle < 0)
        angle = 360 - int(std::abs(long(angle)) % 360);
    return angle % 360;
}

void CNumSetRotate::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, AngleEditId, m_nAngle);
    // Folding comes before the range check, so a typed 400 is accepted as 40 and the field is
    // rewritten to show it.
    m_nAngle = NormalizeAngle(m_nAngle);
    CString text;
    text.Format("%d", m_nAngle);
    SetDlgItemText(AngleEditId, text);
    if (m_pDial && m_pDial->GetSafeHwnd())
        m_pHost->SetDialAngle(m_pDial, m_nAngle);
    DDV_MinMaxInt(dx, m_nAngle, 0, 359);
}

BOOL CNumSetRotate::OnInitDialog() {
    CDialog::OnInitDialog();
    const CRect outline = m_pHost->GetSelectionOutlineRect();
    // The centre is taken once, before a preview can alter the outline, so each turn and its
    // reversal share the same pivot.
    m_ptPivot = CPoint((outline.left + outline.right) / 2, (outline.top + outline.bottom) / 2);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(AngleEditId)))
        edit->LimitText(5);
    if (m_Spin.SubclassDlgItem(AngleSpinId, this)) {
        UDACCEL accels[3] = {{0, 1}, {2, 5}, {4, 10}};
        m_Spin.SetAccel(3, accels);
        // The range runs past both ends so that a step can cross zero; -10 leaves room for the
        // largest step, 10, taken from 0. OnVScroll wraps the result.
        m_Spin.SetRange(-10, 360);
        m_Spin.SetPos(m_nAngle);
    }
    CRect dialog;
    GetWindowRect(&dialog);
    const CPoint origin = m_pHost->GetMainWindowOrigin() + CPoint(20, 20);
    MoveWindow(origin.x, origin.y, dialog.Width(), dialog.Height(), FALSE);
    if (CWnd* frame = GetDlgItem(DialFrameId)) {
        CRect square;
        frame->GetWindowRect(&square);
        ScreenToClient(&square);
        // Square by the shorter side; left and top stay.
        if (square.Width() > square.Height())
            square.right = square.left + square.Height();
        else
            square.bottom = square.top + square.Width();
        m_pDial = m_pHost->CreateAngleDial(this, square, DialId);
        if (m_pDial && m_pDial->GetSafeHwnd())
            m_pHost->SetDialAngle(m_pDial, m_nAngle);
    }
    // This stays last because filling the edit raises change notices, and their handler enables
    // both buttons.
    EnableOkAndApply(FALSE);
    return TRUE;
}

void CNumSetRotate::EnableOkAndApply(BOOL enable) {
    m_Greyed.Enable(GetDlgItem(IDOK), enable, 9760);
    m_Greyed.Enable(GetDlgItem(ApplyId), enable, 9760);
}

void CNumSetRotate::OnAngleEditChange() {
    // Until the dial exists the angle is left alone, so texts written during start-up do not
    // overwrite it. The number is stored as typed; the next exchange folds it.
    if (m_pDial && m_pDial->GetSafeHwnd()) {
        m_nAngle = int(GetDlgItemInt(AngleEditId, nullptr, TRUE));
        m_pHost->SetDialAngle(m_pDial, m_nAngle);
    }
    EnableOkAndApply(TRUE);
}

LRESULT CNumSetRotate::OnDialAngleChanged(WPARAM, LPARAM) {
    if (m_pDial)
        m_nAngle = m_pHost->GetDialAngle(m_pDial);
    SetDlgItemInt(AngleEditId, UINT(m_nAngle), TRUE);
    if (CWnd* edit = GetDlgItem(AngleEditId))
        edit->SetFocus();
    EnableOkAndApply(TRUE);
    return 0;
}

void CNumSetRotate::OnAngleSpinDelta(NMHDR* /*header*/, LRESULT* result) {
    // The step starts from what was typed.
    CString text;
    GetDlgItemText(AngleEditId, text);
    text = text.Left(16);
    if (m_Spin.GetSafeHwnd())
        m_Spin.SetPos(NormalizeAngle(LeadingInt(text.Std())));
    *result = 0;
}

void CNumSetRotate::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    if (m_Spin.GetSafeHwnd()) {
        // The spin has already moved here: 360 becomes 0 and -10 becomes 350. Writing the edit
        // below raises its change notice, which enables OK and Apply.
        int angle = m_Spin.GetPos32();
        if (angle >= 360)
            angle = 0;
        else if (angle < 0)
            angle += 360;
        m_nAngle = angle;
        SetDlgItemInt(AngleEditId, UINT(m_nAngle), TRUE);
        if (m_pDial && m_pDial->GetSafeHwnd())
            m_pHost->SetDialAngle(m_pDial, m_nAngle);
    }
    CDialog::OnVScroll(code, position, bar);
}

void CNumSetRotate::RotateAndInvalidate(float angle) {
    const CRect before = m_pHost->GetSelectionDeviceRect();
    m_pHost->RotateSelectionNoUndo(m_ptPivot.x, m_ptPivot.y, angle);
    CRect both;
    // The union covers both the place the selection left and the place it now takes.
    both.UnionRect(before, m_pHost->GetSelectionDeviceRect());
    m_pHost->InvalidateViewRect(both);
}

void CNumSetRotate::OnApply() {
    CWnd* apply = GetDlgItem(ApplyId);
    if (!UpdateData(TRUE)) {
        m_Greyed.Enable(apply, FALSE, 9762);
        return;
    }
    if (m_nAngle == m_nPreviewAngle) {
        m_Greyed.Enable(apply, FALSE, 9761);
        return;
    }
    // Measured while the old preview still stands, so its area is repainted too.
    const CRect before = m_pHost->GetSelectionDeviceRect();
    // The take-back runs even for a previewed angle of 0: a turn by 0 changes nothing.
    m_pHost->RotateSelectionNoUndo(m_ptPivot.x, m_ptPivot.y, float(m_nPreviewAngle));
    // A preview of angle a is a turn by 360 - a, so turning by a completes the circle. Going from
    // 30 to 45 turns by 30, then by 315.
    m_pHost->RotateSelectionNoUndo(m_ptPivot.x, m_ptPivot.y, float(360 - m_nAngle));
    CRect both;
    both.UnionRect(before, m_pHost->GetSelectionDeviceRect());
    m_pHost->InvalidateViewRect(both);
    m_nPreviewAngle = m_nAngle;
    m_Greyed.Enable(apply, FALSE, 9761);
}

void CNumSetRotate::OnOK() {
    // A failed exchange keeps the dialog open with the preview still in place.
    if (!UpdateData(TRUE))
        return;
    if (m_nPreviewAngle != 0) {
        RotateAndInvalidate(float(m_nPreviewAngle));
        m_nPreviewAngle = 0;
    }
    EndDialog(IDOK);
}

void CNumSetRotate::OnCancel() {
    // No exchange runs here, so unreadable text cannot keep the dialog from closing.
    if (m_nPreviewAngle != 0) {
        RotateAndInvalidate(float(m_nPreviewAngle));
        m_nPreviewAngle = 0;
    }
    EndDialog(IDCANCEL);
}
