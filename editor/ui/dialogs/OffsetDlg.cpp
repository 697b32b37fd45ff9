/*
 * Turns the typed distance, count, side and option into a signed millimetre distance and has the
 * host preview the outlines. Apply and OK both go through ExchangeOrRestore before they touch the
 * host, so bad input leaves a kept preview alone. m_bPreviewShown ties the handlers together:
 * OnApply sets it, TakeBackPreview clears it, and an old preview is gone before a new one is made.
 * Repaint areas join the selection's rectangles from before and after, because previewing and
 * taking back both change the selection.
 */
#include "editor/ui/dialogs/OffsetDlg.h"

#include "geometry/Units.h"

#include "platform/core/strings/Numbers.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cstdlib>

BEGIN_MESSAGE_MAP(COffsetDlg, CDialog)
    ON_BN_CLICKED(COffsetDlg::ApplyId, &COffsetDlg::OnApply)
    ON_NOTIFY(UDN_DELTAPOS, COffsetDlg::DistanceSpinId, &COffsetDlg::OnDistanceSpinDelta)
    ON_EN_CHANGE(COffsetDlg::DistanceEditId, &COffsetDlg::OnChanged)
    ON_EN_CHANGE(COffsetDlg::CountEditId, &COffsetDlg::OnChanged)
    ON_BN_CLICKED(COffsetDlg::OptionId, &COffsetDlg::OnChanged)
    ON_BN_CLICKED(COffsetDlg::FirstSideId, &COffsetDlg::OnChanged)
    ON_BN_CLICKED(COffsetDlg::SecondSideId, &COffsetDlg::OnChanged)
END_MESSAGE_MAP()

COffsetDlg::COffsetDlg(CWnd* parent, INumericDialogHost* host)
    : CDialog(IDD, parent), m_pHost(host ? host : &m_NoHost) {}

// A preview still kept (the dialog torn down without OK or Cancel) is taken back.
COffsetDlg::~COffsetDlg() {
    if (m_bPreviewShown)
        m_pHost->TakeBackOffsetPreview();
}

CString COffsetDlg::FormatDistance(double distance) const {
    CString text;
    text.Format(m_nUnit == 1 ? "%2.2f" : "%3.1f", distance);
    return text;
}

void COffsetDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, DistanceEditId, m_DistanceEdit);
    DDX_Text(dx, DistanceEditId, m_dDistance);
    // The range check has to follow its own field's transfer. A failure here ends the exchange, so
    // count, option and side are not read; the typed distance is by then already in m_dDistance.
    DDV_MinMaxDouble(dx, m_dDistance, m_dMinDistance, m_dMaxDistance);
    DDX_Control(dx, CountEditId, m_CountEdit);
    DDX_Text(dx, CountEditId, m_nCount);
    DDV_MinMaxInt(dx, m_nCount, CountMin, CountMax);
    DDX_Control(dx, DistanceSpinId, m_DistanceSpin);
    DDX_Control(dx, CountSpinId, m_CountSpin);
    DDX_Check(dx, OptionId, m_nOption);
    DDX_Radio(dx, FirstSideId, m_nSide);
}

BOOL COffsetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_DistanceEdit.SetAllowedChars(FALSE, TRUE);
    m_CountEdit.SetAllowedChars(FALSE, FALSE);
    const CString unitText = AfxLoadString(m_nUnit == 1 ? 842 : 841);
    // Spin positions count steps of the distance: 394 steps of 0.01 make 3.94 inches, 1000 steps
    // of 0.1 make 100.0 mm.
    if (m_DistanceSpin.GetSafeHwnd())
        m_DistanceSpin.SetRange(1, m_nUnit == 1 ? 394 : 1000);
    if (m_CountSpin.GetSafeHwnd())
        m_CountSpin.SetRange(CountMin, CountMax);
    if (m_nUnit == 1) {
        m_dMinDistance = 0.01;
        m_dMaxDistance = 3.94;
        m_dResetDistance = 0.2;
    } else {
        m_dMinDistance = 0.1;
        m_dMaxDistance = 100.0;
        m_dResetDistance = 5.0;
    }
    UpdateData(FALSE);
    SetDlgItemText(UnitLabelId, unitText);
    // The exchange writes the number in its own format, so the text is read back and shown with
    // the unit's decimals.
    CString text;
    GetDlgItemText(DistanceEditId, text);
    SetDlgItemText(DistanceEditId, FormatDistance(std::atof(text)));
    CRect dialog;
    GetWindowRect(&dialog);
    // The caller sets m_ptPosition before opening; the size stays as laid out.
    MoveWindow(m_ptPosition.x, m_ptPosition.y, dialog.Width(), dialog.Height(), FALSE);
    return TRUE;
}

void COffsetDlg::OnChanged() {
    m_Greyed.Enable(GetDlgItem(ApplyId), TRUE, 0);
}

void COffsetDlg::OnDistanceSpinDelta(NMHDR* header, LRESULT* result) {
    *result = 0;
    CString text;
    GetDlgItemText(DistanceEditId, text);
    double typed = std::atof(text);
    // An out-of-range text is replaced first, so the exchange below cannot fail on the distance
    // and the step starts from the reset value.
    if (typed < m_dMinDistance || typed > m_dMaxDistance) {
        m_dDistance = m_dResetDistance;
        SetDlgItemText(DistanceEditId, FormatDistance(m_dDistance));
    }
    // A count out of range keeps the step going from the distance alone.
    const int count = m_nCount;
    if (!UpdateData(TRUE))
        m_nCount = count;
    GetDlgItemText(DistanceEditId, text);
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    const double step = m_nUnit == 1 ? 0.01 : 0.1;
    // In millimetres "5.0" with iDelta 1 gives 5.1; at 100.0 the clamp holds the value.
    typed = std::atof(text) + change->iDelta * step;
    m_dDistance = std::min(std::max(typed, m_dMinDistance), m_dMaxDistance);
    UpdateData(FALSE);
    SetDlgItemText(DistanceEditId, FormatDistance(m_dDistance));
}

BOOL COffsetDlg::ExchangeOrRestore() {
    const double distance = m_dDistance;
    const int count = m_nCount;
    if (UpdateData(TRUE))
        return TRUE;
    // The exchange stops at the first failure: the fields are judged by their texts.
    CString text;
    GetDlgItemText(DistanceEditId, text);
    const double typed = std::atof(text);
    // The failed exchange may have stored the bad number, so the member is put back whichever
    // field was at fault.
    m_dDistance = distance;
    if (typed < m_dMinDistance || typed > m_dMaxDistance)
        SetDlgItemText(DistanceEditId, FormatDistance(distance));
    GetDlgItemText(CountEditId, text);
    const int typedCount = LeadingInt(text.Std(), CountMin - 1); // beyond an int is beyond the range
    m_nCount = count;
    if (typedCount < CountMin || typedCount > CountMax) {
        CString countText;
        countText.Format("%d", count);
        SetDlgItemText(CountEditId, countText);
    }
    return FALSE;
}

void COffsetDlg::TakeBackPreview() {
    if (!m_bPreviewShown)
        return;
    m_pHost->TakeBackOffsetPreview();
    m_bPreviewShown = FALSE;
}

void COffsetDlg::OnApply() {
    if (!ExchangeOrRestore())
        return;
    // Taken while the old preview is still selected, so its outlines fall inside the repaint area.
    const CRect before = m_pHost->GetSelectionDeviceRect();
    TakeBackPreview();
    // The first side is the negative one; 0.2 inches on it reaches the host as -5.08 mm.
    double d = m_nSide == 0 ? -m_dDistance : m_dDistance;
    if (m_nUnit == 1)
        d = Units::InchesToMm(d);
    if (m_pHost->PreviewOffsetOutlines(float(d), m_nCount, m_nOption)) {
        m_bPreviewShown = TRUE;
        CRect both;
        both.UnionRect(before, m_pHost->GetSelectionDeviceRect());
        m_pHost->InvalidateViewRect(both);
        // Apply stays greyed until OnChanged sees a field or button change.
        m_Greyed.Enable(GetDlgItem(ApplyId), FALSE, 9763);
    }
    // Set on an Apply with valid input even if the host made no outlines, unlike m_bPreviewShown.
    m_bPreviewMade = 1;
}

void COffsetDlg::OnOK() {
    if (!ExchangeOrRestore())
        return;
    if (m_bPreviewShown) {
        const CRect before = m_pHost->GetSelectionDeviceRect();
        TakeBackPreview();
        CRect both;
        both.UnionRect(before, m_pHost->GetSelectionDeviceRect());
        m_pHost->InvalidateViewRect(both);
    }
    // The exchange has already run, so the dialog ends directly instead of through CDialog::OnOK,
    // which would repeat it.
    EndDialog(IDOK);
}

void COffsetDlg::OnCancel() {
    if (m_bPreviewShown) {
        const CRect before = m_pHost->GetSelectionDeviceRect();
        TakeBackPreview();
        CRect both;
        both.UnionRect(before, m_pHost->GetSelectionDeviceRect());
        m_pHost->InvalidateViewRect(both);
    }
    EndDialog(IDCANCEL);
}
