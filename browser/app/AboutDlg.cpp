#include "browser/app/AboutDlg.h"

#include "browser/ids/VaultIds.h"

#include "shared/appinfo/VersionTexts.h"
#include "shared/shell/SplashDlg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <cstring>

namespace {

// The window grows this much below the picture for the texts, the link and the button.
constexpr int TextAreaHeight = 150;
// Private to this window: the dialog posts it to itself to have the layout done a second time.
constexpr UINT FitAgainMessage = WM_APP + 0x174;

} // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_MESSAGE(FitAgainMessage, &CAboutDlg::OnFitAgain)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent, BOOL japanese, BOOL partner)
    : CDialog(IDD, parent), m_bJapanese(japanese), m_bPartner(partner) {}

// Partners get a fixed place on the picture. Otherwise the line sits near the picture's lower
// edge: with h = 200 it runs from 173 to 193.
CRect CAboutDlg::VersionRect(int w, int h, BOOL partner) {
    return partner ? CRect(210, 170, w - 20, 190) : CRect(13, h - 27, w - 20, h - 7);
}

// Starts 10 below the picture, in the added text area.
CRect CAboutDlg::ProgramLineRect(int w, int h) {
    return CRect(13, h + 10, w - 10, h + 25);
}

CRect CAboutDlg::ProductVersionRect(int w, int h) {
    return CRect(13, h + 30, w - 20, h + 45);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Picture.LoadBitmap(VaultIds::AboutPicture);
    m_sizePicture = BitmapSize(m_Picture);
    LOGFONT logFont{};
    logFont.lfHeight = m_bJapanese ? 12 : 14;
    logFont.lfCharSet = m_bJapanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
    std::strcpy(logFont.lfFaceName, m_bJapanese ? "\x82\x6c\x82\x72\x81\x40\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"
                                                : "MS Sans Serif");
    m_Font.CreateFontIndirect(&logFont);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetFont(&m_Font);
    // Only if the control exists is the link attached. FitToPicture relies on this and skips the
    // link when it has no window.
    if (m_Link.SubclassDlgItem(VaultIds::AboutLink, this)) {
        const CString address = AfxLoadString(VaultIds::EditionAddress);
        m_Link.SetWindowText(address);
        m_Link.SetURL(address);
    }
    FitToPicture();
    // Posted, not sent, so the second fit runs from the message queue after this handler has
    // returned.
    PostMessage(FitAgainMessage);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetFocus();
    // The focus was given to OK.
    return FALSE;
}

void CAboutDlg::FitToPicture() {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame's width is added to make the client area exactly as wide as the picture. For the
    // height nothing is added, so caption and borders come out of the text area.
    const int nonClientWidth = window.Width() - client.Width();
    MoveWindow(window.left, window.top, m_sizePicture.cx + nonClientWidth, m_sizePicture.cy + TextAreaHeight);
    CenterWindow();
    // Read again because the window has just changed size, and the button and the link are placed
    // from the new right and bottom edges.
    GetClientRect(&client);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->MoveWindow(client.right - 93, client.bottom - 28, 80, 21);
    if (m_Link.GetSafeHwnd()) {
        m_Link.MoveWindow(12, client.bottom - 28, client.right - 10 - 12, 23);
        m_Link.SizeToContent();
    }
}

LRESULT CAboutDlg::OnFitAgain(WPARAM, LPARAM) {
    FitToPicture();
    Invalidate();
    return 0;
}

void CAboutDlg::OnPaint() {
    CPaintDC dc(this);
    DrawBitmapAtOrigin(dc, m_Picture);
    CFont font;
    MakeVersionFont(font, -12, m_bJapanese);
    // The old font is kept so that it can be selected back at the end. Both fonts here are locals,
    // and a GDI font must not be deleted while a device context still has it selected.
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const int w = m_sizePicture.cx, h = m_sizePicture.cy;
    // White is for the partner's version line on the picture only. Black is set again before the
    // texts below it.
    if (m_bPartner)
        dc.SetTextColor(RGB(255, 255, 255));
    m_nDrawnBottom[0] =
        DrawWrappedText(dc, AfxLoadString(VaultIds::ProgramVersionLabel) + g_strProgramVersion, VersionRect(w, h, m_bPartner));
    if (m_bPartner)
        dc.SetTextColor(RGB(0, 0, 0));
    m_nDrawnBottom[1] = DrawWrappedText(dc, AfxLoadString(VaultIds::AboutProgramLine), ProgramLineRect(w, h));
    const CRect product = ProductVersionRect(w, h);
    m_nDrawnBottom[2] = DrawWrappedText(dc, g_strProductVersion, product);
    CFont small;
    LOGFONT logFont{};
    logFont.lfHeight = 14;
    logFont.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(logFont.lfFaceName, "Arial");
    small.CreateFontIndirect(&logFont);
    dc.SelectObject(&small);
    CRect copyright = product;
    copyright.OffsetRect(0, m_nDrawnBottom[2] + 7 - product.top);
    m_nDrawnBottom[3] = DrawWrappedText(dc, AfxLoadString(VaultIds::AboutCopyright), copyright);
    dc.SelectObject(old);
}
