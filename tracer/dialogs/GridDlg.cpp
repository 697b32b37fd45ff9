/*
 * Edits the grid spacing through a text box and a spin control that are kept in step, next to two
 * check boxes. The spin control counts whole units, hundredths of an inch or tenths of a
 * millimetre, while m_fGridSize holds the spacing in the unit m_bInch selects. A press on the spin
 * control first takes over the typed text (OnSpinDelta), then OnVScroll turns the new position
 * back into the spacing and the text.
 */
#include "tracer/dialogs/GridDlg.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CSGrsetDlg, CDialog)
    ON_BN_CLICKED(CSGrsetDlg::kShowGrid, &CSGrsetDlg::OnShowGrid)
    ON_BN_CLICKED(CSGrsetDlg::kWithAxes, &CSGrsetDlg::OnWithAxes)
    ON_EN_CHANGE(CSGrsetDlg::kEdit, &CSGrsetDlg::OnEditChange)
    ON_NOTIFY(UDN_DELTAPOS, CSGrsetDlg::kSpin, &CSGrsetDlg::OnSpinDelta)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

float CSGrsetDlg::ToMillimetres(float value, bool inch, float previous) {
    // For example, 0.5 inch gives 12.7, and 0.02 inch (0.508 mm) is raised to 1. The previous
    // value is used only for millimetres.
    if (inch)
        return std::clamp(Units::InchesToMmSingle(value), 1.0f, Units::kMmPerInchSingle);
    return value > 0.0f ? value : previous;
}

void CSGrsetDlg::ShowValue() {
    CString text;
    text.Format(m_bInch ? "%.2f" : "%.1f", double(m_fGridSize));
    SetDlgItemText(kEdit, text);
}

BOOL CSGrsetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_spin.SubclassDlgItem(kSpin, this);
    CheckDlgButton(kShowGrid, m_bShowGrid ? 1 : 0);
    CheckDlgButton(kWithAxes, m_bWithAxes ? 1 : 0);
    if (CWnd* axes = GetDlgItem(kWithAxes))
        axes->EnableWindow(m_bShowGrid);
    UDACCEL accel[2] = {{0, 1}, {2, 5}};
    m_spin.SetAccel(2, accel);
    if (m_bInch) {
        m_spin.SetRange(4, 100);
        // The added half rounds to the nearest hundredth, so 0.29 becomes 29 even if the product
        // falls just below it.
        m_spin.SetPos(int(m_fGridSize * 100.0f + 0.5f));
        SetDlgItemText(kUnit, AfxLoadString(515));
    } else {
        m_spin.SetRange(10, Units::kTenthsPerInch);
        m_spin.SetPos(int(m_fGridSize * 10.0f));
    }
    ShowValue();
    // This has to come after ShowValue: setting the text raises the edit's change notification,
    // and OnEditChange enables OK.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    return TRUE;
}

void CSGrsetDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kEdit, m_fGridSize);
    if (m_bInch)
        DDV_MinMaxFloat(dx, m_fGridSize, 0.04f, 1.0f);
    else
        DDV_MinMaxFloat(dx, m_fGridSize, 1.0f, Units::kMmPerInchSingle);
}

void CSGrsetDlg::OnShowGrid() {
    // The member is flipped, not read from the box, so both must start equal, as OnInitDialog sets
    // them.
    m_bShowGrid = m_bShowGrid ? 0 : 1;
    if (CWnd* axes = GetDlgItem(kWithAxes))
        axes->EnableWindow(m_bShowGrid);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CSGrsetDlg::OnWithAxes() {
    m_bWithAxes = m_bWithAxes ? 0 : 1;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CSGrsetDlg::OnEditChange() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CSGrsetDlg::OnSpinDelta(NMHDR* header, LRESULT* result) {
    CString text;
    GetDlgItemText(kEdit, text);
    if (text.GetLength() > 9)
        text = text.Left(9);
    const double value = std::atof(text.GetString());
    int position = m_bInch ? int(value * 100.0 + 0.5) : int(value * 10.0);
    // Text that is no number, or is too small for one unit, gives 0; the control's own position is
    // kept then.
    if (position == 0)
        position = reinterpret_cast<NMUPDOWN*>(header)->iPos;
    m_spin.SetPos(position);
    *result = 0;
}

void CSGrsetDlg::OnVScroll(UINT, UINT, CScrollBar* bar) {
    if (reinterpret_cast<CWnd*>(bar) != &m_spin)
        return;
    m_fGridSize = float(m_spin.GetPos()) / (m_bInch ? 100.0f : 10.0f);
    ShowValue();
}
