/*
 * Shows a button as link text and opens its address when clicked. OnDraw and SizeToContent share
 * MakeLinkFont, TextFormat and the two margins, so the measured size fits what is painted; change
 * them together. A click reaches OnLinkClicked, which builds the address, completes it through
 * FullAddress and hands it to the opener set by SetUrlOpener or, without one, to the desktop. That
 * opener is a single one for the whole process, shared by all links.
 */
#include "platform/ui/controls/MFCLinkCtrl.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/Text.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace {

// Room around the text for the focus frame.
constexpr int kLinkMarginX = 2;
constexpr int kLinkMarginY = 2;
constexpr COLORREF kLinkVisited = RGB(128, 0, 128);

// Where addresses go instead of the desktop while set (tests).
std::function<BOOL(const CString&)>& LinkOpener() {
    // Built at the first call, so SetUrlOpener also works while other static objects are still
    // being set up.
    static std::function<BOOL(const CString&)> opener;
    return opener;
}

// The address in full: one without a scheme is taken as the desktop takes what a person types
// ("www.example.com" is a web address, "/tmp/a.txt" a file).
QUrl FullAddress(const CString& address) {
    const QString text = ToQString(address).trimmed();
    const QUrl url(text, QUrl::StrictMode);
    // A one-letter scheme is taken as a drive: "C:/a.txt" parses with scheme "c", fails the size
    // test and goes to fromUserInput, while "mailto:" addresses are kept as parsed.
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1)
        return url;
    return QUrl::fromUserInput(text);
}

// The window's font (or the dialog font) with the underline as asked.
void MakeLinkFont(CWnd* window, bool underline, CFont& font) {
    LOGFONT logFont{};
    if (CFont* own = window->GetFont())
        own->GetLogFont(&logFont);
    else
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    logFont.lfUnderline = underline ? 1 : 0;
    font.CreateFontIndirect(&logFont);
}

} // namespace

// An empty function brings the desktop back. The BOOL an opener returns is not used by
// OnLinkClicked.
void SetUrlOpener(std::function<BOOL(const CString& address)> opener) {
    LinkOpener() = std::move(opener);
}

const std::function<BOOL(const CString& address)>& UrlOpener() {
    return LinkOpener();
}

IMPLEMENT_DYNCREATE(CMFCLinkCtrl, CMFCButton)

BEGIN_MESSAGE_MAP(CMFCLinkCtrl, CMFCButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CMFCLinkCtrl::OnLinkClicked)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CMFCLinkCtrl::CMFCLinkCtrl() {
    m_bTransparent = TRUE;
    m_nFlatStyle = BUTTONSTYLE_NOBORDERS;
}

BOOL CMFCLinkCtrl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // A cursor chosen with SetMouseCursor stays; the hand is asked for only while none is set.
    if (!m_hCursor)
        SetMouseCursorHand();
    return CMFCButton::OnSetCursor(window, hitTest, message);
}

UINT CMFCLinkCtrl::TextFormat() const {
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text starts at the top.
    // DT_NOPREFIX keeps an "&" in an address visible instead of underlining the next letter.
    return m_bMultilineText ? DT_WORDBREAK | DT_NOPREFIX : DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
}

void CMFCLinkCtrl::OnDrawBorder(CDC*, CRect&, UINT) {}

void CMFCLinkCtrl::OnDraw(CDC* dc, const CRect& rect, UINT state) {
    CString text;
    GetWindowText(text);
    CFont font;
    MakeLinkFont(this, m_bAlwaysUnderlineText || (state & ODS_HOTLIGHT), font);
    CFont* old = dc->SelectObject(&font);
    COLORREF color = m_bVisited ? kLinkVisited : GetSysColor(COLOR_HOTLIGHT);
    // Tested last, so a disabled link is grey even when visited.
    if (state & ODS_DISABLED)
        color = GetSysColor(COLOR_GRAYTEXT);
    dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    CRect box = rect;
    box.DeflateRect(kLinkMarginX, kLinkMarginY);
    dc->DrawText(text, &box, TextFormat());
    // The local font must be out of the device context before it is destroyed at the end of the
    // method.
    dc->SelectObject(old);
}

void CMFCLinkCtrl::OnDrawFocusRect(CDC* dc, const CRect& client) {
    CRect focus = client;
    dc->DrawFocusRect(&focus);
}

CSize CMFCLinkCtrl::SizeToContent(BOOL vCenter, BOOL hCenter) {
    if (!m_hWnd)
        return CSize(0, 0);
    CString text;
    GetWindowText(text);
    CRect window;
    GetWindowRect(&window);
    // SetWindowPos below takes a child's position in its parent's client coordinates, not in
    // screen ones.
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&window);
    CSize size;
    {
        CClientDC dc(this);
        CFont font;
        // Measured underlined, as it looks under the mouse, whatever the current state.
        MakeLinkFont(this, true, font);
        CFont* old = dc.SelectObject(&font);
        // A wrapped text keeps the window's width; a single line takes the width it needs.
        CRect measure(0, 0, m_bMultilineText ? window.Width() - 2 * kLinkMarginX : 0, 0);
        // Empty text is measured as one space, so the link keeps the height of a line.
        dc.DrawText(text.IsEmpty() ? CString(" ") : text, &measure, TextFormat() | DT_CALCRECT);
        dc.SelectObject(old);
        size = CSize(measure.Width() + 2 * kLinkMarginX, measure.Height() + 2 * kLinkMarginY);
    }
    int x = window.left, y = window.top;
    // With left 10, width 200 and a new width of 104, x becomes 10 + 96 / 2 = 58.
    if (hCenter)
        x = window.left + (window.Width() - size.cx) / 2;
    if (vCenter)
        y = window.top + (window.Height() - size.cy) / 2;
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

BOOL CMFCLinkCtrl::OnLinkClicked() {
    if (!m_bDefaultClickProcess) {
        CString address = m_strURL;
        if (address.IsEmpty())
            GetWindowText(address);
        address = m_strPrefix + address;
        // Tested after the prefix is added, so nothing opens only when prefix, URL and window text
        // are all empty.
        if (!address.IsEmpty()) {
            const QUrl url = FullAddress(address);
            if (LinkOpener())
                LinkOpener()(FromQString(url.toString()));
            else
                QDesktopServices::openUrl(url);
            m_bVisited = TRUE;
            Invalidate();
        }
    }
    return FALSE; // the parent hears of the click too
}
