// The text-on-path settings dialog: the three picture lists filled and selected from the members,
// each change taken into its member at once and OK enabled by it.
#include "editor/ui/lettering/FitTextAttrDlg.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

// Settings pass between the dialog's controls and its public members with no translation: a list
// item's index is the value stored, so the order of these names fixes what each value means.
// OnInitDialog copies the members into the controls, and the handlers copy each user change back
// and call EnableOK. No handler restores a member on Cancel, so a caller should use the values
// only after OK.
const char* const CFitTextAttrDlg::kHAlignBitmaps[5] = {"ATHA_LEFT_BMP", "ATHA_CENTER_BMP", "ATHA_RIGHT_BMP",
                                                        "ATHA_CHARACTER_BMP", "ATHA_INTERVAL_BMP"};
const char* const CFitTextAttrDlg::kVAlignBitmaps[3] = {"ATVA_HBOTTOM_BMP", "ATVA_HCENTER_BMP", "ATVA_HTOP_BMP"};
const char* const CFitTextAttrDlg::kOrientationBitmaps[2] = {"ATO_LEANED_BMP", "ATO_UPRIGHT_BMP"};

BEGIN_MESSAGE_MAP(CFitTextAttrDlg, CDialog)
ON_CBN_SELCHANGE(CFitTextAttrDlg::IDC_HALIGN, &CFitTextAttrDlg::OnSelChangeHAlign)
ON_CBN_SELCHANGE(CFitTextAttrDlg::IDC_VALIGN, &CFitTextAttrDlg::OnSelChangeVAlign)
ON_CBN_SELCHANGE(CFitTextAttrDlg::IDC_ORIENTATION, &CFitTextAttrDlg::OnSelChangeOrientation)
ON_BN_CLICKED(CFitTextAttrDlg::IDC_REVERSE, &CFitTextAttrDlg::OnReverse)
END_MESSAGE_MAP()

CFitTextAttrDlg::CFitTextAttrDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CFitTextAttrDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_HAlignList.SubclassDlgItem(IDC_HALIGN, this);
    m_VAlignList.SubclassDlgItem(IDC_VALIGN, this);
    m_OrientationList.SubclassDlgItem(IDC_ORIENTATION, this);

    // Every list's pictures are the size of the first one.
    CBitmap first;
    // When the picture can't be loaded, the size step is skipped and the lists are still filled.
    if (first.LoadBitmap(kHAlignBitmaps[0])) {
        BITMAP info{};
        first.GetBitmap(&info);
        for (CBmpComboBox* list : {&m_HAlignList, &m_VAlignList, &m_OrientationList})
            list->SetBitmapSize(info.bmWidth, info.bmHeight);
    }
    for (const char* name : kHAlignBitmaps)
        m_HAlignList.AddBitmapItem(name);
    for (const char* name : kVAlignBitmaps)
        m_VAlignList.AddBitmapItem(name);
    for (const char* name : kOrientationBitmaps)
        m_OrientationList.AddBitmapItem(name);
    // Selecting needs the items in place, so it follows the filling; m_nHAlign 4 picks
    // ATHA_INTERVAL_BMP. Setting a selection from code sends no CBN_SELCHANGE, so OK isn't enabled
    // by it.
    m_HAlignList.SetCurSel(m_nHAlign);
    m_VAlignList.SetCurSel(m_nVAlign);
    m_OrientationList.SetCurSel(m_nOrientation);

    CheckDlgButton(IDC_REVERSE, m_bReverse ? BST_CHECKED : BST_UNCHECKED);
    if (m_nDisableOK)
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(FALSE);
    return TRUE;
}

void CFitTextAttrDlg::EnableOK() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CFitTextAttrDlg::OnSelChangeHAlign() {
    m_nHAlign = m_HAlignList.GetCurSel();
    EnableOK();
}

void CFitTextAttrDlg::OnSelChangeVAlign() {
    m_nVAlign = m_VAlignList.GetCurSel();
    EnableOK();
}

void CFitTextAttrDlg::OnSelChangeOrientation() {
    m_nOrientation = m_OrientationList.GetCurSel();
    EnableOK();
}

void CFitTextAttrDlg::OnReverse() {
    // The member is flipped, not read from the box; the two agree because OnInitDialog set the box
    // from this member.
    m_bReverse = !m_bReverse;
    EnableOK();
}
