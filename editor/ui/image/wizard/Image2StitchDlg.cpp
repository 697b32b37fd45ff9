/*
 * Everything the dialog shows follows from one kind number from 0 to 10. A click passes through
 * OnCommand to Choose, which turns the radio's id into a kind, and Refresh then derives the
 * radios, greyed sub-choices, pictures and text from it. Refresh also records the kind as its
 * group's last choice, which Choose reads when the group radio is clicked again. Checking radios
 * in Refresh must not count as clicking, so a flag shuts OnCommand's path meanwhile.
 */
#include "editor/ui/image/wizard/Image2StitchDlg.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

namespace {

constexpr UINT kSubPhoto1 = 1850; // 1850 to 1853: kinds 1 to 4
constexpr UINT kSubHatchMono = 1919, kSubHatchColour = 1920;
constexpr UINT kSubCross8 = 1854; // 1854 to 1856: kinds 8 to 10

} // namespace

BEGIN_MESSAGE_MAP(CImage2StitchDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CImage2StitchDlg::CImage2StitchDlg(CWnd* parent) : CDialog(IDD, parent) {}

// The kind is the index, so the order of the rows matters. A kind outside 0 to 10 gets row 0, auto
// punch, instead of reading past the table.
CImage2StitchDlg::Row CImage2StitchDlg::RowOf(int type) {
    static const Row rows[11] = {
        {kAutoPunch, 3800, 3811, 9173}, {kPhoto1, 3804, 3812, 9176}, {kPhoto1, 3803, 3812, 9175},
        {kPhoto1, 3802, 3812, 9194},    {kPhoto1, 3801, 3812, 9174}, {kPhoto2, 3806, 3812, 9178},
        {kPhoto2, 3805, 3812, 9177},    {kTracing, 3810, 3813, 9181}, {kCross, 3809, 3811, 9180},
        {kCross, 3808, 3811, 9195},     {kCross, 3807, 3811, 9179},
    };
    return rows[type >= 0 && type <= 10 ? type : 0];
}

BOOL CImage2StitchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Runs before the frames are measured, because a static control can take on the size of the
    // bitmap it is given.
    Refresh();
    // Both pictures centred in the strip left of the group radios.
    CWnd* first = GetDlgItem(kPicture1);
    CWnd* radio = GetDlgItem(kPhoto2);
    if (first && radio) {
        CRect picture, group;
        first->GetWindowRect(&picture);
        ScreenToClient(&picture);
        radio->GetWindowRect(&group);
        ScreenToClient(&group);
        // Client coordinates, so the strip starts at 0: with the group at 300 and a picture 200
        // wide, x is 50. Both frames get this x, worked out from the first one's width.
        const int x = (group.left - picture.Width()) / 2;
        for (UINT id : {kPicture1, kPicture2})
            if (CWnd* frame = GetDlgItem(int(id))) {
                CRect r;
                frame->GetWindowRect(&r);
                ScreenToClient(&r);
                frame->SetWindowPos(nullptr, x, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
    }
    return TRUE;
}

// A group radio brings back the remembered variant, while a sub-radio names its kind directly. For
// example 1852 gives 1852 - 1850 + 1 = 3; after a visit to another group, kPhoto1 gives 3 again.
// An id that is no radio of this dialog changes nothing and skips the refresh.
void CImage2StitchDlg::Choose(UINT radio) {
    switch (radio) {
    case kAutoPunch: m_nType = 0; break;
    case kPhoto1: m_nType = m_nLastPhoto1 >= 1 && m_nLastPhoto1 <= 3 ? m_nLastPhoto1 : 4; break;
    case kPhoto2: m_nType = m_bPhoto2OneColour ? 5 : 6; break;
    case kTracing: m_nType = 7; break;
    case kCross: m_nType = m_nLastCross == 8 || m_nLastCross == 9 ? m_nLastCross : 10; break;
    case kSubHatchMono: m_nType = 5; break;
    case kSubHatchColour: m_nType = 6; break;
    default:
        if (radio >= kSubPhoto1 && radio <= kSubPhoto1 + 3)
            m_nType = int(radio - kSubPhoto1) + 1;
        else if (radio >= kSubCross8 && radio <= kSubCross8 + 2)
            m_nType = int(radio - kSubCross8) + 8;
        else
            return;
    }
    Refresh();
}

BOOL CImage2StitchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = UINT(wParam & 0xFFFF);
    // The ids 1850 to 1853 and 1854 to 1856 adjoin, so one range covers both sets of sub-radios.
    // Other commands, such as OK and Cancel, go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED && !m_bRefreshing && ((id >= kAutoPunch && id <= kCross) || (id >= kSubPhoto1 && id <= kSubCross8 + 2) ||
                                         id == kSubHatchMono || id == kSubHatchColour)) {
        Choose(id);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CImage2StitchDlg::Refresh() {
    // The members must be empty before LoadBitmap attaches new handles to them further down.
    m_Picture1.DeleteObject();
    m_Picture2.DeleteObject();
    const Row row = RowOf(m_nType);
    m_nBitmap1 = row.bitmap1;
    m_nBitmap2 = row.bitmap2;
    m_nText = row.text;
    // Recorded before the window check and before the sub-radios are set from these values. Kinds
    // 0 and 7 have no variants and leave all three memories alone.
    if (m_nType >= 1 && m_nType <= 4)
        m_nLastPhoto1 = m_nType;
    else if (m_nType == 5 || m_nType == 6)
        m_bPhoto2OneColour = m_nType == 5;
    else if (m_nType >= 8)
        m_nLastCross = m_nType;
    // Choose also works without a window: the kind, the memories and the row's ids are already up
    // to date here.
    if (!GetSafeHwnd())
        return;
    m_bRefreshing = true;
    CheckRadioButton(kAutoPunch, kCross, int(row.group));
    // Checked from the memory, not from the current kind, so a greyed group still shows the
    // variant its group radio would bring back. Last choice 2 checks 1851; anything outside 1 to 3
    // checks 1853, kind 4.
    CheckRadioButton(kSubPhoto1, kSubPhoto1 + 3,
                     int(kSubPhoto1 + (m_nLastPhoto1 >= 1 && m_nLastPhoto1 <= 3 ? m_nLastPhoto1 - 1 : 3)));
    CheckRadioButton(kSubCross8, kSubCross8 + 2, int(m_nLastCross == 8 ? kSubCross8 : m_nLastCross == 9 ? kSubCross8 + 1 : kSubCross8 + 2));
    CheckRadioButton(kSubHatchMono, kSubHatchColour, int(m_bPhoto2OneColour ? kSubHatchMono : kSubHatchColour));
    // The last argument is the tip for the greyed state, one per group.
    for (UINT id = kSubPhoto1; id <= kSubPhoto1 + 3; ++id)
        m_Greyed.Enable(GetDlgItem(int(id)), m_nType >= 1 && m_nType <= 4, 9790);
    for (UINT id : {kSubHatchMono, kSubHatchColour})
        m_Greyed.Enable(GetDlgItem(int(id)), m_nType == 5 || m_nType == 6, 9791);
    for (UINT id = kSubCross8; id <= kSubCross8 + 2; ++id)
        m_Greyed.Enable(GetDlgItem(int(id)), m_nType >= 8, 9792);
    m_Picture1.LoadBitmap(row.bitmap1);
    m_Picture2.LoadBitmap(row.bitmap2);
    if (CWnd* frame = GetDlgItem(kPicture1))
        frame->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_Picture1.GetSafeHandle()));
    if (CWnd* frame = GetDlgItem(kPicture2))
        frame->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_Picture2.GetSafeHandle()));
    SetDlgItemText(kExplanation, AfxLoadString(row.text));
    m_bRefreshing = false;
}

// The bitmaps are released with the window, while the kind and the remembered choices stay
// readable in the object.
void CImage2StitchDlg::OnDestroy() {
    CDialog::OnDestroy();
    m_Picture1.DeleteObject();
    m_Picture2.DeleteObject();
}
