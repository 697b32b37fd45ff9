// The user hoop dialog. The list's lines and the records are kept in one order; only OK touches
// the file, through the atomic writer, so a failed write leaves the old file and the dialog open.
#include "editor/ui/dialogs/page/EditUserHoopDlg.h"

#include "editor/ui/dialogs/page/UserHoopText.h"

#include "geometry/EMath.h"
#include "geometry/Units.h"

#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The single-precision value widened to double. OnAdd truncates its results, so a change even in
// the last digits can move a stored size by a whole unit.
constexpr double kInch = double(Units::kMmPerInchSingle);
// 0.01 as the single-precision constant the sizes were always rounded with.
constexpr double kNudge = double(0.01f);

} // namespace

BEGIN_MESSAGE_MAP(CEditUserHoopDlg, CDialog)
    ON_BN_CLICKED(CEditUserHoopDlg::AddId, &CEditUserHoopDlg::OnAdd)
    ON_BN_CLICKED(CEditUserHoopDlg::UpId, &CEditUserHoopDlg::OnUp)
    ON_BN_CLICKED(CEditUserHoopDlg::DownId, &CEditUserHoopDlg::OnDown)
    ON_BN_CLICKED(CEditUserHoopDlg::DeleteId, &CEditUserHoopDlg::OnDelete)
    ON_LBN_SELCHANGE(CEditUserHoopDlg::ListId, &CEditUserHoopDlg::OnSelChange)
    ON_NOTIFY(UDN_DELTAPOS, CEditUserHoopDlg::WidthSpinId, &CEditUserHoopDlg::OnWidthSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, CEditUserHoopDlg::HeightSpinId, &CEditUserHoopDlg::OnHeightSpinDelta)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CEditUserHoopDlg::CEditUserHoopDlg(std::vector<UserHoopInfo> hoops, std::string filePath, CWnd* parent)
    : CDialog(IDD, parent), m_Hoops(std::move(hoops)), m_strFile(std::move(filePath)) {}

CString CEditUserHoopDlg::LineText(const UserHoopInfo& hoop) const {
    return UserHoopLineText(hoop, m_nInch == 1, m_nLanguage, AfxLoadString(842));
}

BOOL CEditUserHoopDlg::OnInitDialog() {
    m_List.SubclassDlgItem(ListId, this);
    m_WidthSpin.SubclassDlgItem(WidthSpinId, this);
    m_HeightSpin.SubclassDlgItem(HeightSpinId, this);
    if (m_nInch == 1) {
        SetDlgItemText(int(WidthUnitId), AfxLoadString(842));
        SetDlgItemText(int(HeightUnitId), AfxLoadString(842));
        m_fWidth = m_fHeight = 3.9f;
    }
    UDACCEL accels[2] = {{0, 1}, {2, 5}};
    for (CSpinButtonCtrl* spin : {&m_WidthSpin, &m_HeightSpin}) {
        const float value = spin == &m_WidthSpin ? m_fWidth : m_fHeight;
        spin->SetAccel(2, accels);
        if (m_nInch == 1) {
            // Spin positions are whole numbers, so inches count in tenths: 16 to 394 stands for
            // 1.6 to 39.4, the limits DoDataExchange checks, and 3.9 starts at 39. Keep both
            // places in step.
            spin->SetRange32(16, 394);
            spin->SetPos32(int(value * 10.0f));
        } else {
            spin->SetRange32(40, 1000);
            spin->SetPos32(int(value));
        }
    }
    SendDlgItemMessage(int(CommentId), EM_LIMITTEXT, 20, 0);
    for (const UserHoopInfo& hoop : m_Hoops)
        m_List.AddString(LineText(hoop));
    UpdateButtons();
    m_Greyed.Enable(GetDlgItem(IDOK), FALSE, 9733);
    return CDialog::OnInitDialog();
}

void CEditUserHoopDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, int(WidthId), m_fWidth);
    // OnOK sets m_bSaved before the base class reads the fields a last time. From then on a size
    // that was typed but not added may be out of range without holding the dialog open after the
    // file is written.
    if (!m_bSaved)
        DDV_MinMaxFloat(dx, m_fWidth, m_nInch == 1 ? 1.6f : 40.0f, m_nInch == 1 ? 39.4f : 1000.0f);
    DDX_Text(dx, int(HeightId), m_fHeight);
    if (!m_bSaved)
        DDV_MinMaxFloat(dx, m_fHeight, m_nInch == 1 ? 1.6f : 40.0f, m_nInch == 1 ? 39.4f : 1000.0f);
    DDX_Text(dx, int(CommentId), m_strComment);
}

// Has to run after a change of the list or its selection. Without a selection GetCurSel gives -1
// and all three buttons go grey; with three lines and the first selected, Up is grey while Down
// and Delete are live.
void CEditUserHoopDlg::UpdateButtons() {
    const int count = m_List.GetCount();
    const int selected = m_List.GetCurSel();
    const bool any = count > 0 && selected >= 0;
    m_Greyed.Enable(GetDlgItem(int(UpId)), any && selected > 0, 9730);
    m_Greyed.Enable(GetDlgItem(int(DownId)), any && selected < count - 1, 9731);
    m_Greyed.Enable(GetDlgItem(int(DeleteId)), any, 9732);
}

void CEditUserHoopDlg::OnAdd() {
    if (!UpdateData(TRUE))
        return;
    UserHoopInfo hoop;
    CString text;
    if (m_nInch == 1) {
        // Inches are stored as whole tenths. The nudge makes up for single-precision values just
        // under the typed one: 4.1 is held as about 4.0999999, which would truncate to 40 tenths,
        // while 4.11 times 10 gives 41. The millimetres come from those 41 tenths, 104, not from
        // the typed number.
        hoop.nWidthInch = int(std::trunc((double(m_fWidth) + kNudge) * 10.0));
        hoop.nHeightInch = int(std::trunc((double(m_fHeight) + kNudge) * 10.0));
        hoop.nWidthMM = int(std::trunc(hoop.nWidthInch * kInch / 10.0));
        hoop.nHeightMM = int(std::trunc(hoop.nHeightInch * kInch / 10.0));
        text.Format("%.1f", double(hoop.nWidthInch) / 10.0);
        SetDlgItemText(int(WidthId), text);
        text.Format("%.1f", double(hoop.nHeightInch) / 10.0);
        SetDlgItemText(int(HeightId), text);
    } else {
        // Whole millimetres are kept: 100.7 becomes 100, which is 39 tenths of an inch. The field
        // is then rewritten, so it shows the size that was stored.
        hoop.nWidthMM = int(m_fWidth);
        hoop.nHeightMM = int(m_fHeight);
        hoop.nWidthInch = int(std::trunc(hoop.nWidthMM * 10.0 / kInch));
        hoop.nHeightInch = int(std::trunc(hoop.nHeightMM * 10.0 / kInch));
        text.Format("%d", hoop.nWidthMM);
        SetDlgItemText(int(WidthId), text);
        text.Format("%d", hoop.nHeightMM);
        SetDlgItemText(int(HeightId), text);
    }
    hoop.strComment = m_strComment;
    m_Hoops.push_back(hoop);
    // The record went to the end of m_Hoops, so its line must land last too; this needs a list box
    // that does not sort.
    m_List.SetCurSel(m_List.AddString(LineText(hoop)));
    UpdateButtons();
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

// The index to is the place after the removal: moving 1 to 2 in a, b, c leaves a, c and then puts
// b at the end. Records and lines go through the same two steps, which keeps their indexes
// matched. OnUp and OnDown check that both positions exist.
void CEditUserHoopDlg::Move(int from, int to) {
    UserHoopInfo hoop = m_Hoops[size_t(from)];
    m_Hoops.erase(m_Hoops.begin() + from);
    m_Hoops.insert(m_Hoops.begin() + to, hoop);
    m_List.DeleteString(UINT(from));
    m_List.InsertString(to, LineText(hoop));
    m_List.SetCurSel(to);
    UpdateButtons();
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

void CEditUserHoopDlg::OnUp() {
    const int selected = m_List.GetCurSel();
    if (selected > 0)
        Move(selected, selected - 1);
}

void CEditUserHoopDlg::OnDown() {
    const int selected = m_List.GetCurSel();
    if (selected >= 0 && selected < m_List.GetCount() - 1)
        Move(selected, selected + 1);
}

void CEditUserHoopDlg::OnDelete() {
    const int selected = m_List.GetCurSel();
    if (selected < 0 || selected >= int(m_Hoops.size()))
        return;
    m_Hoops.erase(m_Hoops.begin() + selected);
    m_List.DeleteString(UINT(selected));
    m_List.SetCurSel(-1);
    UpdateButtons();
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

void CEditUserHoopDlg::OnSelChange() { UpdateButtons(); }

// Runs on the delta notification, before the spin moves. The spin is first set to what the field
// holds, so a typed 4.1 inches gives 41 and a step up ends at 42; the zero result lets the step go
// on. m_nSpinning tells OnVScroll which field to rewrite, 1 for the width, 2 for the height.
void CEditUserHoopDlg::SpinDelta(CSpinButtonCtrl& spin, UINT editId, LRESULT* result) {
    CString text;
    GetDlgItemText(int(editId), text);
    const double number = std::atof(text.GetString());
    spin.SetPos32(m_nInch == 1 ? CEMath::round(number * 10.0) : CEMath::round(number));
    m_nSpinning = &spin == &m_WidthSpin ? 1 : 2;
    *result = 0;
}

void CEditUserHoopDlg::OnWidthSpinDelta(NMHDR* /*header*/, LRESULT* result) { SpinDelta(m_WidthSpin, WidthId, result); }
void CEditUserHoopDlg::OnHeightSpinDelta(NMHDR* /*header*/, LRESULT* result) {
    SpinDelta(m_HeightSpin, HeightId, result);
}

// The spin that its delta notification named moved: its field takes the new position.
void CEditUserHoopDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    if (m_nSpinning) {
        const bool width = m_nSpinning == 1;
        const int pos = (width ? m_WidthSpin : m_HeightSpin).GetPos32();
        CString text;
        if (m_nInch == 1)
            text.Format("%.1f", double(pos) / 10.0);
        else
            text.Format("%d", pos);
        (width ? m_fWidth : m_fHeight) = m_nInch == 1 ? float(pos) / 10.0f : float(pos);
        SetDlgItemText(int(width ? WidthId : HeightId), text);
        // Cleared so that a scroll message with no new delta before it leaves the fields as typed.
        m_nSpinning = 0;
    }
    CDialog::OnVScroll(code, position, bar);
}

void CEditUserHoopDlg::OnOK() {
    if (CWrkSheet::WriteUserHoops(m_strFile, m_Hoops, m_WriteFault) != 0) {
        AfxMessageBox(kWriteFailed, MB_OK);
        return;
    }
    m_bSaved = 1;
    CDialog::OnOK();
}
