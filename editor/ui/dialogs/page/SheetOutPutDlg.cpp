// The output page: the mask kind, the hoop-change optimisation and the shortest thread cut. The
// size page switches the groups as the hoop changes, also before this page's window exists.
#include "editor/ui/dialogs/page/DesignPageSheet.h"

#include "geometry/EMath.h"

#include "platform/framework/Styles.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/sheets/PropertySheet.h"

#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CSheetOutPutDlg, CMFCPropertyPage)
    ON_BN_CLICKED(CSheetOutPutDlg::Mask0Id, &CSheetOutPutDlg::OnMask0)
    ON_BN_CLICKED(CSheetOutPutDlg::Mask1Id, &CSheetOutPutDlg::OnMask1)
    ON_BN_CLICKED(CSheetOutPutDlg::OptimizeId, &CSheetOutPutDlg::OnOptimize)
    ON_EN_CHANGE(CSheetOutPutDlg::LengthId, &CSheetOutPutDlg::OnLengthChange)
    ON_NOTIFY(UDN_DELTAPOS, CSheetOutPutDlg::LengthSpinId, &CSheetOutPutDlg::OnSpinDelta)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSheetOutPutDlg::CSheetOutPutDlg() : CMFCPropertyPage(IDD) {}

// The state is kept even before the controls exist; OnInitDialog calls the three setters again
// with the stored values to apply it.
void CSheetOutPutDlg::SetMaskEnabled(BOOL enabled) {
    m_bMaskEnabled = enabled;
    if (m_bStarted)
        for (UINT id : {Mask0Id, Mask1Id})
            m_Greyed.Enable(GetDlgItem(int(id)), enabled, 9727);
}

void CSheetOutPutDlg::SetOptimizeEnabled(BOOL enabled) {
    m_bOptimizeEnabled = enabled;
    if (m_bStarted)
        m_Greyed.Enable(GetDlgItem(int(OptimizeId)), enabled, 9728);
}

// The sense is turned round here: TRUE greys the length controls.
void CSheetOutPutDlg::SetFamily(BOOL familyA) {
    m_bFamilyA = familyA;
    if (m_bStarted)
        for (UINT id : {LengthId, LengthSpinId})
            m_Greyed.Enable(GetDlgItem(int(id)), !familyA, 9729);
}

BOOL CSheetOutPutDlg::OnInitDialog() {
    // Set before the setters below run, or they would store their values and leave the controls as
    // they are.
    m_bStarted = 1;
    CMFCPropertyPage::OnInitDialog();
    m_Spin.SubclassDlgItem(LengthSpinId, this);
    CheckDlgButton(int(Mask1Id), m_nMaskType ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(int(Mask0Id), m_nMaskType ? BST_UNCHECKED : BST_CHECKED);
    SetMaskEnabled(m_bMaskEnabled);
    SetOptimizeEnabled(m_bOptimizeEnabled);
    CheckDlgButton(int(OptimizeId), m_nOptimizeHoopChange ? BST_CHECKED : BST_UNCHECKED);
    SetFamily(m_bFamilyA);
    SetDlgItemText(int(LengthUnitId), AfxLoadString(m_nUnit == 1 ? 842 : 841));
    // The spin holds whole numbers: hundredths of an inch, 4 to 197 for 0.04 to 1.97, or tenths of
    // a millimetre, 10 to 500 for 1.0 to 50.0. DoDataExchange checks the same limits.
    if (m_nUnit == 1) {
        UDACCEL accels[2] = {{0, 4}, {2, 20}};
        m_Spin.SetAccel(2, accels);
        m_Spin.SetRange32(4, 197);
        m_Spin.SetPos32(int(m_fMinimumThreadCut * 100.0f));
    } else {
        UDACCEL accels[2] = {{0, 1}, {2, 5}};
        m_Spin.SetAccel(2, accels);
        m_Spin.SetRange32(10, 500);
        m_Spin.SetPos32(int(m_fMinimumThreadCut * 10.0f));
    }
    return TRUE;
}

void CSheetOutPutDlg::DoDataExchange(CDataExchange* dx) {
    CMFCPropertyPage::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format(m_nUnit == 1 ? "%.2f" : "%.1f", double(m_fMinimumThreadCut));
        SetDlgItemText(int(LengthId), text);
        return;
    }
    DDX_Text(dx, int(LengthId), m_fMinimumThreadCut);
    if (m_nUnit == 1) {
        // Checked before rounding, which can't leave the range: 0.39 becomes 0.40, and 1.97 goes
        // down to 1.96.
        DDV_MinMaxFloat(dx, m_fMinimumThreadCut, 0.04f, 1.97f);
        // Inches go in steps of 0.04 (one tenth of a millimetre short of 1 mm).
        const int n = CEMath::round((double(m_fMinimumThreadCut) * 100.0 - 4.0) / 4.0) * 4 + 4;
        m_fMinimumThreadCut = float(n) / 100.0f;
    } else {
        DDV_MinMaxFloat(dx, m_fMinimumThreadCut, 1.0f, 50.0f);
    }
    CString text;
    text.Format(m_nUnit == 1 ? "%.2f" : "%.1f", double(m_fMinimumThreadCut));
    SetDlgItemText(int(LengthId), text);
}

// The button belongs to the sheet, so it is looked up there and may be missing. Where the tips
// object is known, enabling goes through it instead of the window.
void CSheetOutPutDlg::EnableOK() {
    CPropertySheet* sheet = GetSheet();
    CWnd* ok = sheet ? sheet->GetDlgItem(IDOK) : nullptr;
    if (m_pOkTips)
        m_pOkTips->Enable(ok, TRUE, 0);
    else if (ok)
        ok->EnableWindow(TRUE);
}

void CSheetOutPutDlg::OnMask0() {
    m_nMaskType = 0;
    EnableOK();
}
void CSheetOutPutDlg::OnMask1() {
    m_nMaskType = 1;
    EnableOK();
}
void CSheetOutPutDlg::OnOptimize() {
    // Flips the member without reading the box, so both must start alike; OnInitDialog sets the
    // check from the member.
    m_nOptimizeHoopChange = !m_nOptimizeHoopChange;
    EnableOK();
}
// Setting the text in code raises this notification too, so a spin step, which OnVScroll writes
// into the field, also enables OK.
void CSheetOutPutDlg::OnLengthChange() { EnableOK(); }

void CSheetOutPutDlg::OnSpinDelta(NMHDR* header, LRESULT* result) {
    m_bSpinning = 1;
    CString text;
    GetDlgItemText(int(LengthId), text);
    const double number = std::atof(text.Left(10).GetString());
    auto* updown = reinterpret_cast<NMUPDOWN*>(header);
    // A typed value is first moved to a multiple of 4 on the side away from the step, so one click
    // lands on the next multiple: 39 goes to 40 and down to 36, or to 36 and up to 40. The step is
    // set to 4 either way. A field that reads as 0 leaves the spin's own position to count from.
    if (m_nUnit == 1) {
        int v = int(std::trunc(number * 100.0 + 0.5));
        if (v != 0) {
            if (updown->iDelta < 0) {
                v = int(std::ceil(double(v - 4) / 4.0)) * 4 + 4;
                updown->iDelta = -4;
            } else {
                v = int(std::trunc(double(v - 4) / 4.0)) * 4 + 4;
                updown->iDelta = 4;
            }
            m_Spin.SetPos32(v);
        }
    } else {
        const int v = int(std::trunc(number * 10.0));
        if (v != 0)
            m_Spin.SetPos32(v);
    }
    *result = 0;
}

void CSheetOutPutDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    if (m_bSpinning) {
        const int pos = m_Spin.GetPos32();
        CString text;
        if (m_nUnit == 1)
            text.Format("%.2f", double(pos) / 100.0);
        else
            text.Format("%.1f", double(pos) / 10.0);
        SetDlgItemText(int(LengthId), text);
        m_bSpinning = 0;
    }
    CMFCPropertyPage::OnVScroll(code, position, bar);
}
