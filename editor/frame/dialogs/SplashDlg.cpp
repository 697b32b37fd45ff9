#include "editor/frame/dialogs/SplashDlg.h"

#include "shared/appinfo/VersionTexts.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <cstring>

namespace {

constexpr UINT kLinkId = 1680;

} // namespace

// ---- the About box ----

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Picture.LoadBitmap(EditorSplash.pictureId);
    m_sizePicture = BitmapSize(m_Picture);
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
    DrawBitmapAtOrigin(dc, m_Picture);
    const BOOL japanese = AfxLoadString(8845) == CString("1041");
    const BOOL partner = AfxLoadString(8846) != CString("MORVANE");
    CFont font;
    MakeVersionFont(font, -12, japanese);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const int w = m_sizePicture.cx, h = m_sizePicture.cy;
    if (partner)
        dc.SetTextColor(RGB(255, 255, 255));
    DrawWrappedText(dc, AfxLoadString(2253) + g_strProductVersion + AfxLoadString(2254),
                partner ? CRect(210, 170, w - 20, 190) : CRect(13, h - 27, w - 20, h - 7));
    if (partner)
        dc.SetTextColor(RGB(0, 0, 0));
    DrawWrappedText(dc, AfxLoadString(2252), CRect(13, h + 10, w - 10, h + 25));
    const int programBottom = DrawWrappedText(dc, g_strProgramVersion, CRect(13, h + 30, w - 20, h + 45));
    CFont small;
    LOGFONT logFont{};
    logFont.lfHeight = 14;
    std::strcpy(logFont.lfFaceName, "Arial");
    small.CreateFontIndirect(&logFont);
    dc.SelectObject(&small);
    const int noticeBottom = DrawWrappedText(dc, AfxLoadString(2250), CRect(13, programBottom + 7, w - 20, programBottom + 22));
    DrawWrappedText(dc, AfxLoadString(2251), CRect(13, noticeBottom + 1, w - 20, noticeBottom + 16));
    dc.SelectObject(old);
}
