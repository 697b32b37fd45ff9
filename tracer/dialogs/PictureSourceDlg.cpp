/*
 * Lets the user pick where a picture comes from and reports the pick as a number: a click stores
 * m_nChoice and ends the dialog with IDOK. On opening, the buttons get their bitmaps, are laid
 * out, and only then become tooltip areas. Mouse messages pass through PreTranslateMessage to the
 * tooltip control, whose request for text comes back to OnToolTipNotify and may also change the
 * frame's status bar, which OnDestroy then resets.
 */
#include "tracer/dialogs/PictureSourceDlg.h"

#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/controls/Button.h"
#include "platform/framework/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tooltips/PromptAndTip.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CFromImageWizardDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, CFromImageWizardDlg::kBack, CFromImageWizardDlg::kLoaded, &CFromImageWizardDlg::OnButton)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CFromImageWizardDlg::OnToolTipNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The order matters: entry i goes with bitmap resource 344 + i, with m_pictures[i] and with
// cells[i] in Arrange.
constexpr int kPictureButtons[4] = {CFromImageWizardDlg::kFile, CFromImageWizardDlg::kClipboard,
                                    CFromImageWizardDlg::kScanner, CFromImageWizardDlg::kLoaded};

} // namespace

BOOL CFromImageWizardDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A button does not own the bitmap set on it, so m_pictures keeps the bitmaps alive as long as
    // the dialog object.
    for (int i = 0; i < 4; ++i)
        if (auto* button = static_cast<CButton*>(GetDlgItem(kPictureButtons[i]));
            button && m_pictures[i].LoadBitmap(UINT(344 + i)))
            button->SetBitmap(HBITMAP(m_pictures[i].GetSafeHandle()));
    // Must come before the tooltips, whose tool rectangles are copies of the buttons' places and
    // do not follow a later move.
    Arrange();
    // Each button is a tool of the page itself, at the button's place: a disabled button shows
    // its tip too, as the page gets the mouse over it.
    if (m_tips.Create(this)) {
        for (int id : {kFile, kClipboard, kScanner, kLoaded, kBack})
            if (CWnd* control = GetDlgItem(id)) {
                CRect r;
                control->GetWindowRect(&r);
                ScreenToClient(&r);
                m_tips.AddTool(this, LPSTR_TEXTCALLBACK(), &r, UINT_PTR(id));
            }
        m_tips.Activate(TRUE);
    }
    if (CWnd* clipboard = GetDlgItem(kClipboard))
        clipboard->EnableWindow(::IsClipboardFormatAvailable(CF_DIB));
    // Read once, here, so m_bPictureLoaded has to be set before the page opens.
    if (CWnd* loaded = GetDlgItem(kLoaded))
        loaded->EnableWindow(m_bPictureLoaded);
    return TRUE;
}

// The picture buttons in a grid of cells from the file button's place, Back and Cancel below it,
// the page around them with the margins it had.
void CFromImageWizardDlg::Arrange() {
    CWnd* file = GetDlgItem(kFile);
    if (!file)
        return;
    CRect client;
    GetClientRect(&client);
    // An inside-out rectangle counts as empty to UnionRect, so the first control found replaces it
    // whole.
    CRect before(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int id : {kFile, kClipboard, kScanner, kLoaded, kBack, int(IDCANCEL)})
        if (CWnd* control = GetDlgItem(id)) {
            CRect r;
            control->GetWindowRect(&r);
            ScreenToClient(&r);
            before.UnionRect(before, r);
        }
    const int marginRight = client.right - before.right, marginBottom = client.bottom - before.bottom;
    CRect at;
    file->GetWindowRect(&at);
    ScreenToClient(&at);
    const CPoint origin = at.TopLeft();
    // Column and row, not pixels: the scanner at {1, 0} starts 114 pixels right of the file
    // button, which leaves a gap of 10 between the 104-pixel cells.
    const CPoint cells[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}}; // file, clipboard, scanner, loaded
    CRect after(origin, CSize(kCell, kCell));
    for (int i = 0; i < 4; ++i)
        if (CWnd* button = GetDlgItem(kPictureButtons[i])) {
            const CRect r(CPoint(origin.x + cells[i].x * kPitch, origin.y + cells[i].y * kPitch), CSize(kCell, kCell));
            button->MoveWindow(&r);
            after.UnionRect(after, r);
        }
    const int top = after.bottom + 15;
    for (int id : {kBack, int(IDCANCEL)})
        if (CWnd* control = GetDlgItem(id)) {
            CRect r;
            control->GetWindowRect(&r);
            // Back goes under the left column and Cancel under the right one. Only the height is
            // taken from r, so its screen coordinates need no conversion.
            const CRect placed(CPoint(origin.x + (id == kBack ? 0 : kPitch), top), CSize(kCell, r.Height()));
            control->MoveWindow(&placed);
            after.UnionRect(after, placed);
        }
    CRect window;
    GetWindowRect(&window);
    // The window changes by as much as its client area must, which leaves caption and borders
    // alone. With the origin at x = 10 the right column ends at 10 + 114 + 104 = 228; a margin of
    // 12 and a client width of 200 widen the window by 40.
    const int width = window.Width() + (after.right + marginRight - client.Width());
    const int height = window.Height() + (after.bottom + marginBottom - client.Height());
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFromImageWizardDlg::PreTranslateMessage(MSG* msg) {
    if (m_tips.GetSafeHwnd() && msg) {
        // The mouse over a button counts where it is on the page.
        MSG relayed = *msg;
        // The tools belong to the page, so the tooltip control needs the page's handle and client
        // coordinates to find them. Only the copy is changed; the button still gets the message as
        // it came.
        if (relayed.message >= WM_MOUSEFIRST && relayed.message <= WM_MOUSELAST && relayed.hwnd != m_hWnd &&
            ::IsChild(m_hWnd, relayed.hwnd)) {
            CPoint p(GET_X_LPARAM(relayed.lParam), GET_Y_LPARAM(relayed.lParam));
            CWnd::FromHandle(relayed.hwnd)->ClientToScreen(&p);
            ScreenToClient(&p);
            relayed.hwnd = m_hWnd;
            relayed.lParam = MAKELPARAM(p.x, p.y);
        }
        m_tips.RelayEvent(&relayed);
    }
    return CDialog::PreTranslateMessage(msg);
}

// A button's string is its status text and its tooltip: the tip shows the second, the frame's
// status bar the first.
BOOL CFromImageWizardDlg::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result) {
    if (!header || header->idFrom <= 2)
        return FALSE;
    const PromptAndTip whole = SplitPromptAndTip(AfxLoadString(UINT(header->idFrom)));
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()); frame && !whole.prompt.IsEmpty()) {
        frame->SetMessageText(whole.prompt);
        m_bPromptShown = true;
    }
    CString tip = whole.tip;
    // The text buffer in NMTTDISPINFO holds 80 characters with the terminating null.
    if (tip.GetLength() > 79)
        tip = tip.Left(79);
    SetToolTipText(*reinterpret_cast<NMTTDISPINFO*>(header), tip);
    if (result)
        *result = 0;
    return TRUE;
}

// The status bar goes back to its idle text when the page closes.
void CFromImageWizardDlg::OnDestroy() {
    if (m_bPromptShown)
        if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()))
            frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    CDialog::OnDestroy();
}

// Back also ends with IDOK, so m_nChoice tells it from the other buttons. As the member starts as
// ChoiceBack, it means something only after IDOK, not after Cancel.
void CFromImageWizardDlg::OnButton(UINT id) {
    switch (id) {
    case kBack: m_nChoice = ChoiceBack; break;
    case kFile: m_nChoice = ChoiceFile; break;
    case kClipboard: m_nChoice = ChoiceClipboard; break;
    case kScanner: m_nChoice = ChoiceScanner; break;
    case kLoaded: m_nChoice = ChoiceLoaded; break;
    // The message map sends the whole id range 264 to 276 here; an id that is no choice leaves the
    // page open.
    default: return;
    }
    EndDialog(IDOK);
}
