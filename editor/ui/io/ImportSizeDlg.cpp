/*
 * Lets the user scale a design between 25 percent and a maximum taken from the target area,
 * upright or turned. The caller fills the size, area and unit before the dialog opens;
 * OnInitDialog derives the limit and the starting percentage from them. m_nPercent, m_nMaxPercent
 * and the spin range have to change together, since DoDataExchange checks the typed number against
 * m_nMaxPercent. ShowSize builds the size text from the members, and OnOK writes the scaled size
 * over the caller's values.
 */
#include "editor/ui/io/ImportSizeDlg.h"

#include "geometry/Units.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

namespace {

constexpr int SizePercentEdit = 680;
constexpr int SizeSpin = 681;
constexpr int SizeTextId = 682;
constexpr int SizeUprightButton = 1600;
constexpr int SizeTurnedButton = 1601;
constexpr int SizeMinPercent = 25;
constexpr int SizeMaxPercent = 400;
constexpr UINT SizeUprightPicture = 1537;

} // namespace

BEGIN_MESSAGE_MAP(CImportSizeDlg, CDialog)
    ON_BN_CLICKED(SizeUprightButton, &CImportSizeDlg::OnAsIs)
    ON_BN_CLICKED(SizeTurnedButton, &CImportSizeDlg::OnTurned)
    ON_WM_VSCROLL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CImportSizeDlg::CImportSizeDlg(CWnd* parent) : CDialog(IDD, parent) {}

// For a turned design the sides of the area are swapped, not those of the design. A design of 2000
// x 500 in an area of 1000 x 1500 has the ratios 0.5 and 3 upright, so 50 percent; turned they are
// 0.75 and 2, so 75.
int CImportSizeDlg::MaxPercent(int width, int height, const CRect& area, BOOL turned, float* widthRatio,
                               float* heightRatio) {
    const int aw = area.right - area.left;
    const int ah = area.bottom - area.top;
    const int a = turned ? ah : aw;
    const int b = turned ? aw : ah;
    float wr = 1.0f;
    float hr = 1.0f;
    double maximum;
    // A design that is a straight line has one zero side; the ratio of that side stays 1 and the
    // other side alone sets the maximum.
    if (width == 0) {
        hr = float(double(b) / height);
        maximum = double(hr) * 100.0;
    } else if (height == 0) {
        wr = float(double(a) / width);
        maximum = double(wr) * 100.0;
    } else {
        wr = float(double(a) / width);
        hr = float(double(b) / height);
        maximum = double(wr < hr ? wr : hr) * 100.0;
    }
    if (widthRatio)
        *widthRatio = wr;
    if (heightRatio)
        *heightRatio = hr;
    // Out of range (a zero-sized design both ways, or a huge ratio) ends at the limits.
    int percent = maximum >= SizeMaxPercent || maximum != maximum ? SizeMaxPercent : int(maximum);
    // The fraction was cut off, so 66.7 became 66 and the design still fits. The lower limit goes
    // before the fit: a ratio of 0.1 gives 25, not 10.
    if (percent < SizeMinPercent)
        percent = SizeMinPercent;
    return percent;
}

CString CImportSizeDlg::SizeText(int width, int height, int percent, BOOL turned, BOOL inches) {
    // Cut to whole tenths of a millimetre just as in OnOK, so the text shows the size that is
    // handed back: 1001 at 50 percent is 500, shown as 50.0.
    const int w = int(width * percent / 100.0);
    const int h = int(height * percent / 100.0);
    const int first = turned ? h : w;
    const int second = turned ? w : h;
    CString text = AfxLoadString(851);
    CString part;
    if (inches) {
        part.Format(" %.2f X ", Units::TenthsToInches(first));
        text += part + AfxLoadString(852);
        part.Format(" %.2f ", Units::TenthsToInches(second));
        text += part + AfxLoadString(842);
    } else {
        part.Format(" %.1f X ", first / 10.0);
        text += part + AfxLoadString(852);
        part.Format(" %.1f ", second / 10.0);
        text += part + AfxLoadString(841);
    }
    return text;
}

void CImportSizeDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, SizeSpin, m_Spin);
    DDX_Text(dx, SizePercentEdit, m_nPercent);
    DDV_MinMaxInt(dx, m_nPercent, SizeMinPercent, m_nMaxPercent);
}

BOOL CImportSizeDlg::OnInitDialog() {
    // Binds the spin control; the members go into the controls again once the maximum is known.
    CDialog::OnInitDialog();
    m_nTurned = 0;
    float wr = 0;
    float hr = 0;
    m_nMaxPercent = MaxPercent(m_nWidth, m_nHeight, m_rcArea, FALSE, &wr, &hr);
    m_nPercent = wr >= 1.0f && hr >= 1.0f ? 100 : m_nMaxPercent;
    // One percent a step, five once the arrow has been held for two seconds.
    UDACCEL accels[2] = {{0, 1}, {2, 5}};
    m_Spin.SetAccel(2, accels);
    m_Spin.SetRange32(SizeMinPercent, m_nMaxPercent);
    m_Spin.SetPos32(m_nPercent);
    ShowSize();
    CheckRadioButton(SizeUprightButton, SizeTurnedButton, SizeUprightButton);
    for (int i = 0; i < 2; ++i) {
        if (auto* button = static_cast<CButton*>(GetDlgItem(SizeUprightButton + i))) {
            m_Pictures[i].LoadBitmap(SizeUprightPicture + UINT(i));
            if (m_Pictures[i].GetSafeHandle())
                button->SetBitmap(HBITMAP(m_Pictures[i].GetSafeHandle()));
        }
    }
    UpdateData(FALSE);
    return TRUE;
}

void CImportSizeDlg::ShowSize() {
    SetDlgItemText(SizeTextId, SizeText(m_nWidth, m_nHeight, m_nPercent, m_nTurned, m_bInches));
}

void CImportSizeDlg::ChangeOrientation(int turned) {
    // This still checks against the maximum of the old orientation; a refused number leaves
    // m_nTurned and the limit as they were.
    if (!UpdateData(TRUE))
        return;
    CheckRadioButton(SizeUprightButton, SizeTurnedButton, turned ? SizeTurnedButton : SizeUprightButton);
    m_nTurned = turned;
    m_nMaxPercent = MaxPercent(m_nWidth, m_nHeight, m_rcArea, turned);
    // Only ever lowered: a percentage the user chose is not raised back.
    if (m_nPercent > m_nMaxPercent)
        m_nPercent = m_nMaxPercent;
    m_Spin.SetRange32(SizeMinPercent, m_nMaxPercent);
    m_Spin.SetPos32(m_nPercent);
    ShowSize();
    UpdateData(FALSE);
}

void CImportSizeDlg::OnAsIs() {
    ChangeOrientation(0);
}

void CImportSizeDlg::OnTurned() {
    ChangeOrientation(1);
}

void CImportSizeDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (m_Spin.GetSafeHwnd()) {
        m_nPercent = m_Spin.GetPos32();
        ShowSize();
    }
    CDialog::OnVScroll(code, pos, bar);
}

void CImportSizeDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Width and height are not exchanged for a turned design; the caller has to read m_nTurned as
    // well.
    m_nWidth = int(m_nPercent * m_nWidth / 100.0);
    m_nHeight = int(m_nPercent * m_nHeight / 100.0);
    EndDialog(IDOK);
}

void CImportSizeDlg::OnDestroy() {
    // The buttons let go of the pictures first; deleting a bitmap that a button still shows would
    // leave it with a dead handle.
    for (int i = 0; i < 2; ++i)
        if (auto* button = static_cast<CButton*>(GetDlgItem(SizeUprightButton + i)))
            button->SetBitmap(nullptr);
    for (CBitmap& picture : m_Pictures)
        picture.DeleteObject();
    CDialog::OnDestroy();
}
