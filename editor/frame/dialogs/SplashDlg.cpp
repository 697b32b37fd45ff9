#include "editor/frame/dialogs/SplashDlg.h"

#include "shared/appinfo/VersionTexts.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <cstring>

namespace {

constexpr UINT kLinkId = 1680;

CSize PictureSize(CBitmap& picture) {
    BITMAP info{};
    if (!picture.GetSafeHandle() || !picture.GetBitmap(&info))
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

void DrawPicture(CDC& dc, CBitmap& picture, CSize size) {
    if (!picture.GetSafeHandle())
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&picture);
    dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

// Measures the text wrapped in rect, then draws it into the measured height; the bottom as drawn.
int DrawWrapped(CDC& dc, const CString& text, CRect rect) {
    CRect measured = rect;
    dc.DrawText(text, &measured, DT_WORDBREAK | DT_CALCRECT);
    CRect drawn(rect.left, rect.top, rect.left + measured.Width(), rect.top + measured.Height());
    dc.DrawText(text, &drawn, DT_WORDBREAK);
    return drawn.bottom;
}

} // namespace

void MakeVersionFont(CFont& font, int height, BOOL japanese) {
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = FW_NORMAL;
    if (japanese) {
        logFont.lfCharSet = SHIFTJIS_CHARSET;
        std::strcpy(logFont.lfFaceName, "\x82\x6c\x82\x72\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e");
    } else {
        logFont.lfCharSet = DEFAULT_CHARSET;
        std::strcpy(logFont.lfFaceName, "Arial");
    }
    font.CreateFontIndirect(&logFont);
}

// ---- the splash window ----

BEGIN_MESSAGE_MAP(CSplashDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashDlg::CSplashDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CSplashDlg::Create(UINT templateId, CWnd* parent) {
    return CDialog::Create(templateId, parent);
}

BOOL CSplashDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Picture.LoadBitmap(PictureId);
    const CSize size = PictureSize(m_Picture);
    // The picture is the window; the texts are drawn over it as it paints.
    MoveWindow(0, 0, size.cx, size.cy);
    CenterWindow(CWnd::FromHandle(nullptr));
    m_nTimerId = SetTimer(TimerId, CloseAfterMs);
    return TRUE;
}

void CSplashDlg::OnTimer(UINT_PTR id) {
    CDialog::OnTimer(id);
    if (id == m_nTimerId) {
        KillTimer(m_nTimerId);
        DestroyWindow();
    }
}

void CSplashDlg::OnPaint() {
    CPaintDC dc(this);
    DrawPicture(dc, m_Picture, PictureSize(m_Picture));
    CFont font;
    MakeVersionFont(font, -12, m_bJapanese);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    if (!m_bStandardBrand)
        dc.SetTextColor(RGB(255, 255, 255));
    const CString text = AfxLoadString(2253) + m_strProductVersion + AfxLoadString(2254);
    CRect client;
    GetClientRect(&client);
    const CRect rect = m_bStandardBrand
                           ? CRect(13, client.Height() - 27, client.Width() - 20, client.Height() - 7)
                           : CRect(210, 170, client.Width() - 20, 190);
    CRect drawn = rect;
    dc.DrawText(text, &drawn, DT_LEFT | DT_TOP | DT_SINGLELINE);
    dc.SelectObject(old);
}

// ---- the About box ----

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Picture.LoadBitmap(CSplashDlg::PictureId);
    m_sizePicture = PictureSize(m_Picture);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int nonClientWidth = window.Width() - client.Width();
    MoveWindow(window.left, window.top, m_sizePicture.cx + nonClientWidth, m_sizePicture.cy + 180);
    CenterWindow();
    GetClientRect(&client);
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->MoveWindow(client.Width() - 93, client.Height() - 28, 80, 21);
        const BOOL japanese = AfxLoadString(8845) == CString("1041");
        LOGFONT logFont{};
        logFont.lfHeight = japanese ? 12 : 14;
        logFont.lfCharSet = japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
        std::strcpy(logFont.lfFaceName, japanese ? "\x82\x6c\x82\x72\x81\x40\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"
                                                 : "MS Sans Serif");
        m_Font.CreateFontIndirect(&logFont);
        ok->SetFont(&m_Font);
        ok->SetFocus();
    }
    if (m_Link.SubclassDlgItem(kLinkId, this)) {
        m_Link.MoveWindow(12, client.Height() - 28, client.Width() - 22, 23);
        const CString address = AfxLoadString(1681);
        m_Link.SetWindowText(address);
        m_Link.SetURL(address);
        m_Link.SizeToContent();
    }
    return TRUE;
}

void CAboutDlg::OnPaint() {
    CPaintDC dc(this);
    DrawPicture(dc, m_Picture, m_sizePicture);
    const BOOL japanese = AfxLoadString(8845) == CString("1041");
    const BOOL partner = AfxLoadString(8846) != CString("MORVANE");
    CFont font;
    MakeVersionFont(font, -12, japanese);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const int w = m_sizePicture.cx, h = m_sizePicture.cy;
    if (partner)
        dc.SetTextColor(RGB(255, 255, 255));
    DrawWrapped(dc, AfxLoadString(2253) + g_strProductVersion + AfxLoadString(2254),
                partner ? CRect(210, 170, w - 20, 190) : CRect(13, h - 27, w - 20, h - 7));
    if (partner)
        dc.SetTextColor(RGB(0, 0, 0));
    DrawWrapped(dc, AfxLoadString(2252), CRect(13, h + 10, w - 10, h + 25));
    const int programBottom = DrawWrapped(dc, g_strProgramVersion, CRect(13, h + 30, w - 20, h + 45));
    CFont small;
    LOGFONT logFont{};
    logFont.lfHeight = 14;
    std::strcpy(logFont.lfFaceName, "Arial");
    small.CreateFontIndirect(&logFont);
    dc.SelectObject(&small);
    const int noticeBottom = DrawWrapped(dc, AfxLoadString(2250), CRect(13, programBottom + 7, w - 20, programBottom + 22));
    DrawWrapped(dc, AfxLoadString(2251), CRect(13, noticeBottom + 1, w - 20, noticeBottom + 16));
    dc.SelectObject(old);
}
