/*
 * Lays out and runs a start-up dialog on top of a stretched picture. The base dialog loads the
 * bitmap, cuts the window's shape from it and stretches it again for each background erase, while
 * its colour handler lets the picture show through labels and buttons. The derived dialog must
 * load its picture before it calls the base set-up, because the window is sized from that picture.
 * It then places its controls about the window's centre and fills the recent list. The user's pick
 * is left in the choice members, and both ways of closing store the check box before the dialog
 * ends.
 */
#include "shared/shell/TopWizardDlg.h"


#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/docview/RecentFileList.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kCaption = 9259;
constexpr UINT kTitle = 9260;
constexpr UINT kList = 9261;
constexpr UINT kOpenButton = 9262;
constexpr UINT kKeepCheck = 9263;
// The four picture buttons take consecutive ids from here, in the order of the Choice values: the
// message map's range and OnChoice's subtraction both rely on it.
constexpr UINT kFirstButton = 9255;
constexpr UINT kSkinPicture = 9264;
constexpr UINT kFirstButtonPicture = 9265;
// The names below the picture buttons; each shows its button's string, which is its tooltip too.
constexpr UINT kFirstButtonName = 9270;
constexpr int kButtonSize = 104;
// Buttons of 104 at a step of 114 leave gaps of 10; their names start 5 wider on either side, so
// neighbouring names just meet.
constexpr int kButtonStep = 114;
// Below a wrapped name: the label's own text layout may take a pixel or two more than measured.
constexpr int kLabelSlack = 2;

// The child's rectangle in the dialog's client coordinates, the ones MoveWindow takes for a child,
// so it can be shifted and handed back. A child missing from the template gives an empty rectangle
// at (0, 0).
CRect ChildRect(CWnd* dialog, UINT id) {
    CRect rect;
    if (CWnd* child = dialog->GetDlgItem(int(id))) {
        child->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
    }
    return rect;
}

// The size a label's text takes in the label's font, wrapped at words within the width: wider
// than the width when a word alone is.
CSize WrappedTextSize(CWnd& label, const CString& text, int width) {
    // A fresh device context carries the default font, so the label's own is selected for
    // measuring, and selected out again before the context goes.
    CClientDC dc(&label);
    CFont* old = nullptr;
    if (CFont* font = label.GetFont())
        old = dc.SelectObject(font);
    CRect rect(0, 0, width, 0);
    // With DT_CALCRECT nothing is drawn: the rectangle of height 0 grows downwards to the wrapped
    // lines, and sideways for a word that cannot break.
    dc.DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    if (old)
        dc.SelectObject(old);
    return rect.Size();
}

void MoveChild(CWnd* dialog, UINT id, const CRect& rect) {
    if (CWnd* child = dialog->GetDlgItem(int(id)))
        child->MoveWindow(&rect);
}

} // namespace

// ---- the skinned dialog ----

BEGIN_MESSAGE_MAP(CSkinDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSkinDialog::CSkinDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CSkinDialog::~CSkinDialog() = default;

BOOL CSkinDialog::CanShapeWindows() {
    // X11 shapes windows; Wayland and others show the dialog plain.
    const QString platform = QGuiApplication::platformName();
    // Qt's offscreen platform counts too, so the mask code also runs where there is no display.
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

// Works before the window exists, when only the picture and its size are kept, and on a live
// window, which is masked and repainted at once. A picture that fails to load still gives TRUE;
// the dialog then keeps its plain background.
BOOL CSkinDialog::SetSkinBitmap(UINT id, HINSTANCE module) {
    HANDLE loaded = ::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
    m_Skin.DeleteObject();
    m_hSkin = nullptr;
    if (loaded) {
        m_Skin.Attach(static_cast<HBITMAP>(loaded));
        BITMAP info{};
        if (!m_Skin.GetBitmap(&info)) {
            m_Skin.DeleteObject();
            return FALSE;
        }
        m_hSkin = static_cast<HBITMAP>(m_Skin.GetSafeHandle());
        m_nSkinWidth = info.bmWidth;
        m_nSkinHeight = info.bmHeight;
    }
    // Forgets the size last masked: a new picture at an unchanged client size would otherwise be
    // taken as done and keep the old picture's outline.
    m_MaskedSize = CSize();
    if (m_hWnd) {
        ApplySkinMask();
        Invalidate(TRUE);
    }
    return TRUE;
}

// Cuts each pixel row into runs without the key colour, each a rectangle one pixel high with its
// right edge exclusive. In a row of five pixels red, blue, blue, red, blue the runs are x 1 to 3
// and x 4 to 5. A wholly red row adds nothing.
std::vector<CRect> CSkinDialog::OpaqueRows(const QImage& picture) {
    std::vector<CRect> rows;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int start = -1;
        for (int x = 0; x <= image.width(); ++x) {
            // The loop goes one step past the row so that a run touching the right edge is closed
            // too. The width test must come first, since it keeps line[x] from being read there.
            // The alpha byte is masked off before the comparison.
            const bool key = x == image.width() || (line[x] & 0xFFFFFF) == 0xFF0000;
            if (!key && start < 0)
                start = x;
            else if (key && start >= 0) {
                rows.emplace_back(start, y, x, y + 1);
                start = -1;
            }
        }
    }
    return rows;
}

BOOL CSkinDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_hSkin || !CanShapeWindows())
        return FALSE;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Grows the window to the picture but never below the template's client area: a picture 600
    // wide over a client area of 640 gives 640, and the picture is stretched to fit.
    MoveWindow(window.left, window.top, std::max(m_nSkinWidth, int(client.Width())),
               std::max(m_nSkinHeight, int(client.Height())));
    ApplySkinMask();
    return TRUE;
}

// The picture's pure red is see-through where the background shows it: the mask is made from the
// picture stretched over the client area as the background paint stretches it, so a window larger
// than its picture shows no red edge and loses no corner.
void CSkinDialog::ApplySkinMask() {
    QWidget* widget = WidgetOfWindow(this);
    CRect client;
    GetClientRect(&client);
    // The size test makes repeated calls cheap: OnInitDialog and OnSize may both ask for the same
    // size, and reading the picture back pixel by pixel is slow.
    if (!widget || !m_hSkin || !CanShapeWindows() || client.IsRectEmpty() || client.Size() == m_MaskedSize)
        return;
    m_MaskedSize = client.Size();
    CClientDC screen(this);
    CDC skin, drawn;
    skin.CreateCompatibleDC(&screen);
    drawn.CreateCompatibleDC(&screen);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* oldSkin = skin.SelectObject(&m_Skin);
    CBitmap* oldCanvas = drawn.SelectObject(&canvas);
    drawn.StretchBlt(0, 0, client.Width(), client.Height(), &skin, 0, 0, m_nSkinWidth, m_nSkinHeight, SRCCOPY);
    QImage picture(client.Width(), client.Height(), QImage::Format_RGB32);
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
            const COLORREF color = drawn.GetPixel(x, y);
            picture.setPixel(x, y, qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
        }
    // Both bitmaps are selected out before they are used elsewhere or destroyed: the canvas dies
    // before its context, and GDI lets a bitmap be selected into only one context at a time, so
    // the background paint needs m_Skin free.
    drawn.SelectObject(oldCanvas);
    skin.SelectObject(oldSkin);
    QRegion mask;
    for (const CRect& row : OpaqueRows(picture))
        mask += QRect(row.left, row.top, row.Width(), row.Height());
    // A picture that is red throughout has no rows, and the window's mask is then left as it is.
    if (!mask.isEmpty())
        widget->setMask(mask);
}

BOOL CSkinDialog::OnEraseBkgnd(CDC* dc) {
    const BOOL erased = CDialog::OnEraseBkgnd(dc);
    if (!m_hSkin)
        return erased;
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&m_Skin);
    dc->StretchBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, m_nSkinWidth, m_nSkinHeight, SRCCOPY);
    memory.SelectObject(old);
    // Records how far the picture is stretched: a client area 900 wide over a picture 600 wide
    // gives 1.5. The values are as fresh as the last erase, and a picture without size gives 1.
    m_dScaleX = m_nSkinWidth ? double(client.Width()) / m_nSkinWidth : 1.0;
    m_dScaleY = m_nSkinHeight ? double(client.Height()) / m_nSkinHeight : 1.0;
    return TRUE;
}

void CSkinDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_hSkin) {
        ApplySkinMask();
        Invalidate(TRUE);
    }
}

// Hands the drag to the window system, which follows the mouse from here on. The native window is
// looked up first, as a widget has no handle until one is made.
void CSkinDialog::OnLButtonDown(UINT flags, CPoint point) {
    // Any point of the background moves the window, as its caption would.
    if (QWidget* widget = WidgetOfWindow(this))
        if (QWindow* window = widget->window()->windowHandle())
            window->startSystemMove();
    CDialog::OnLButtonDown(flags, point);
}

// Transparent text and a hollow brush leave the background picture visible behind labels and the
// check box; other kinds keep the dialog's normal brush.
HBRUSH CSkinDialog::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    if (kind == CTLCOLOR_STATIC || kind == CTLCOLOR_BTN) {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(dc, window, kind);
}

// ---- the wizard ----

BEGIN_MESSAGE_MAP(CTopWizardDlg, CSkinDialog)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstButton, kFirstButton + 3, &CTopWizardDlg::OnChoice)
    ON_LBN_SELCHANGE(kList, &CTopWizardDlg::OnListSelChange)
    ON_LBN_DBLCLK(kList, &CTopWizardDlg::OnOpenRecent)
    ON_BN_CLICKED(kOpenButton, &CTopWizardDlg::OnOpenRecent)
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTopWizardDlg::CTopWizardDlg(CWnd* parent) : CSkinDialog(IDD, parent) {}

// The index runs from 0 to 3, and the rectangle is in client coordinates. The cast is there only
// because the lookup takes a non-const window; nothing is changed.
CRect CTopWizardDlg::GetButtonRect(int index) const {
    return ChildRect(const_cast<CTopWizardDlg*>(this), kFirstButton + UINT(index));
}

BOOL CTopWizardDlg::OnInitDialog() {
    SetSkinBitmap(kSkinPicture, AfxGetResourceHandle());
    CSkinDialog::OnInitDialog();

    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    // The window's centre in client coordinates, to which the title, the button row and Cancel are
    // aligned. It is taken after the base set-up, which may have resized the window.
    const int c = (window.left + window.right) / 2;

    // The title, centred.
    LOGFONT font{};
    font.lfHeight = m_bJapanese ? 19 : 20;
    font.lfWeight = 700;
    font.lfCharSet = 0;
    std::strcpy(font.lfFaceName, m_bJapanese ? "\x82\x6c\x82\x72\x81\x40\x83\x53\x83\x56\x83\x62\x83\x4e" : "Arial");
    m_TitleFont.CreateFontIndirect(&font);
    if (CWnd* title = GetDlgItem(kTitle)) {
        title->SetFont(&m_TitleFont);
        CRect rect = ChildRect(this, kTitle);
        const int h = rect.Width() / 2;
        rect.left = c - h;
        rect.right = c + h;
        if (m_bJapanese)
            rect.top += 8;
        title->MoveWindow(&rect);
    }

    // The picture buttons in a row.
    const CRect firstBefore = ChildRect(this, kFirstButton);
    // The row spans three steps and one button, 3 * 114 + 104 = 446, so it starts half of that,
    // 223, left of the centre.
    CRect button(c - 223, firstBefore.top + (m_bJapanese ? 8 : 0), c - 223 + kButtonSize,
                 firstBefore.top + (m_bJapanese ? 8 : 0) + kButtonSize);
    int rowBottom = button.bottom;
    for (int i = 0; i < 4; ++i) {
        const CString name = AfxLoadString(kFirstButton + UINT(i));
        if (m_Buttons[i].SubclassDlgItem(kFirstButton + UINT(i), this)) {
            m_Buttons[i].SetImage(kFirstButtonPicture + UINT(i));
            m_Buttons[i].MoveWindow(&button);
            m_Buttons[i].SetTooltip(name);
        }
        if (CWnd* label = GetDlgItem(kFirstButtonName + UINT(i))) {
            // The name reads whole in any font: as many lines as it wraps to, and a word wider
            // than the button widens it about the button's centre (the names beside are
            // centred in theirs, so they stay apart).
            const int height = ChildRect(this, kFirstButtonName + UINT(i)).Height();
            CRect below(button.left - 5, button.bottom + 4, button.right + 5, button.bottom + 4 + height);
            label->SetWindowText(name);
            const CSize needed = WrappedTextSize(*label, name, below.Width());
            // The extra width is halved rounding up, so the word fits: a name 121 wide in 114 gets
            // 4 on each side, 122 in all.
            if (needed.cx > below.Width())
                below.InflateRect((needed.cx - below.Width() + 1) / 2, 0);
            below.bottom = below.top + std::max(height, int(needed.cy) + kLabelSlack);
            label->MoveWindow(&below);
            rowBottom = std::max(rowBottom, int(below.bottom));
        }
        button.OffsetRect(kButtonStep, 0);
    }

    // What stands below the row moves with it.
    const int dx = c - 223 - firstBefore.left;
    const CRect caption = ChildRect(this, kCaption);
    // The tallest name sets the shift, so the caption's top lands 15 below it and the controls
    // under it keep their distances to the caption. The shift is taken before the caption moves.
    const int dy = rowBottom + 15 - caption.top;
    for (UINT id : {kCaption, kKeepCheck}) {
        CRect rect = ChildRect(this, id);
        rect.OffsetRect(dx, dy);
        MoveChild(this, id, rect);
    }
    CRect list = ChildRect(this, kList);
    list.OffsetRect(dx, dy);
    list.right = ChildRect(this, kFirstButton + 2).right;
    MoveChild(this, kList, list);
    CRect open = ChildRect(this, kOpenButton);
    open.OffsetRect(dx, dy);
    // The list ends under the third button, at c + 109; Open then runs from c + 119 to c + 223,
    // flush with the right end of the row.
    open.left = list.right + 10;
    open.right = open.left + 104;
    MoveChild(this, kOpenButton, open);
    CRect cancel = ChildRect(this, IDCANCEL);
    const int h = cancel.Width() / 2;
    const int cancelHeight = cancel.Height();
    cancel.left = c - h;
    cancel.right = c + h;
    cancel.top += m_bJapanese ? dy + 10 : dy;
    cancel.bottom = cancel.top + cancelHeight;
    MoveChild(this, IDCANCEL, cancel);

    // The recent files.
    m_List.SubclassDlgItem(kList, this);
    if (m_pRecentFiles) {
        char current[4096] = {};
        for (int i = 0; i < m_pRecentFiles->GetSize(); ++i) {
            if ((*m_pRecentFiles)[i].IsEmpty())
                continue;
            CString name;
            m_pRecentFiles->GetDisplayName(name, i, current, 0, TRUE);
            m_List.AddString(name);
        }
    }
    // Comes after the list is filled, because the tip depends on whether the list holds files.
    // Nothing is selected yet, so Open starts greyed.
    EnableOpen(FALSE);
    CWinApp* app = AfxGetApp();
    // Without a stored value the setting is 1, so the box starts checked; a stored value other
    // than 1 clears it.
    const int show = app ? int(app->GetProfileInt(m_strSection, "ShowTopWizard", 1)) : 1;
    CheckDlgButton(kKeepCheck, show == 1 ? BST_CHECKED : BST_UNCHECKED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

// Turns the button's place in the row into its Choice value: id 9257 is 2 places after the first,
// and 2 + ChoiceNew gives ChoicePicture.
void CTopWizardDlg::OnChoice(UINT id) {
    m_nChoice = int(id - kFirstButton) + ChoiceNew;
    OnOK();
}

void CTopWizardDlg::OnListSelChange() {
    EnableOpen(m_List.GetCount() > 0);
}

void CTopWizardDlg::EnableOpen(BOOL enable) {
    m_Greyed.Enable(GetDlgItem(kOpenButton), enable, m_List.GetCount() > 0 ? m_nOpenNoChoiceTip : m_nOpenNoFilesTip);
}

UINT CTopWizardDlg::GetOpenTip() const {
    return m_Greyed.Why(GetDlgItem(kOpenButton));
}

// Reached from the Open button, a double click and Enter in the list. Without a selection the
// index is negative and the dialog stays open.
void CTopWizardDlg::OnOpenRecent() {
    m_nChoice = ChoiceRecent;
    m_nRecentIndex = m_List.GetCurSel();
    if (m_nRecentIndex < 0)
        return;
    OnOK();
}

BOOL CTopWizardDlg::PreTranslateMessage(MSG* msg) {
    // Enter in the list opens the chosen file. In an empty list it does nothing: passed on, it
    // would end the wizard through the dialog's default button.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_List.m_hWnd && msg->hwnd == m_List.m_hWnd) {
        if (m_List.GetCount() > 0)
            OnOpenRecent();
        return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(msg);
}

void CTopWizardDlg::WriteShowSetting() {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(m_strSection, "ShowTopWizard", IsDlgButtonChecked(kKeepCheck) == BST_CHECKED ? 1 : 0);
}

// The setting is read from the check box, so it is written while the dialog's controls still
// exist. OnCancel keeps the same order, so a change to the box counts on either way out.
void CTopWizardDlg::OnOK() {
    WriteShowSetting();
    EndDialog(IDOK);
}

void CTopWizardDlg::OnCancel() {
    WriteShowSetting();
    EndDialog(IDCANCEL);
}

HBRUSH CTopWizardDlg::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    // The base handler leaves the text colour alone for static controls, so the title's colour can
    // be set before it runs.
    if (window && window->GetDlgCtrlID() == int(kTitle))
        dc->SetTextColor(RGB(0, 78, 175));
    return CSkinDialog::OnCtlColor(dc, window, kind);
}

void CTopWizardDlg::OnDestroy() {
    CSkinDialog::OnDestroy();
}
