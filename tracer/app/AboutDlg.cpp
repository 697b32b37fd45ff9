/*
 * Sizes a dialog to its bitmap, then draws the texts over and under it whenever it paints.
 * OnInitDialog has to load the picture first, since its size places the window, the button and the
 * link and is kept for OnPaint. The language and brand strings of the resources pick the fonts,
 * the text colour and the place of the product version.
 */
#include "tracer/app/AboutDlg.h"

#include "tracer/common/ForgeIds.h"

#include "shared/appinfo/VersionTexts.h"
#include "shared/shell/SplashDlg.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CForgeAboutDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

bool AboutJapanese() {
    return AfxLoadString(ForgeIds::LanguageString) == CString("1041");
}

bool AboutPartner() {
    return AfxLoadString(ForgeIds::BrandString) != CString("MORVANE");
}

// Word-wrapped and cut to the rectangle; the height the text took in it.
int DrawCut(CDC& dc, const CString& text, CRect rect) {
    // DT_CALCRECT changes the rectangle instead of drawing, so it gets a copy and the real one
    // still clips. A text 28 high in a rectangle 15 high returns 15.
    CRect measured = rect;
    dc.DrawText(text, &measured, DT_WORDBREAK | DT_CALCRECT);
    dc.DrawText(text, &rect, DT_WORDBREAK);
    return std::min(measured.Height(), rect.Height());
}

} // namespace

// For a 400 x 300 picture: (210, 170, 390, 190) with partner set, else (13, 273, 380, 293), just
// above the bottom edge.
CRect CForgeAboutDlg::ProductVersionRect(int w, int h, bool partner) {
    return partner ? CRect(210, 170, w - 10, 190) : CRect(13, h - 27, w - 20, h - 7);
}

BOOL CForgeAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Picture.LoadBitmap(kPicture);
    m_sizePicture = BitmapSize(m_Picture);
    // The picture and 150 pixels below it for the texts.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Window less client is the share of the border and caption, added so that the client area
    // itself comes to the picture's width and its height plus 150.
    MoveWindow(window.left, window.top, m_sizePicture.cx + window.Width() - client.Width(),
               m_sizePicture.cy + 150 + window.Height() - client.Height());
    CenterWindow();
    GetClientRect(&client);
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->MoveWindow(client.Width() - 13 - 80, client.Height() - 7 - 21, 80, 21);
        const bool japanese = AboutJapanese();
        LOGFONT logFont{};
        logFont.lfHeight = japanese ? 12 : 14;
        logFont.lfCharSet = japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
        std::strcpy(logFont.lfFaceName, japanese ? "\x82\x6c\x82\x72\x81\x40\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"
                                                 : "MS Sans Serif");
        // The font is a member because the button goes on using it after this method ends.
        m_Font.CreateFontIndirect(&logFont);
        ok->SetFont(&m_Font);
        ok->SetFocus();
    }
    if (m_Link.SubclassDlgItem(kLink, this)) {
        const CString address = AfxLoadString(671);
        m_Link.SetWindowText(address);
        m_Link.SetURL(address);
        m_Link.MoveWindow(12, client.Height() - 28, client.Width() - 24, 20);
        m_Link.SizeToContent();
    }
    return FALSE; // the focus is on OK
}

void CForgeAboutDlg::OnPaint() {
    CPaintDC dc(this);
    DrawBitmapAtOrigin(dc, m_Picture);
    const bool japanese = AboutJapanese();
    const bool partner = AboutPartner();
    CFont font;
    MakeVersionFont(font, -12, japanese);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const int w = m_sizePicture.cx, h = m_sizePicture.cy;
    dc.SetTextColor(partner ? RGB(255, 255, 255) : RGB(0, 0, 0));
    DrawCut(dc, AfxLoadString(2253) + g_strProductVersion, ProductVersionRect(w, h, partner));
    dc.SetTextColor(RGB(0, 0, 0));
    DrawCut(dc, AfxLoadString(2251), DescriptionRect(w, h));
    const CRect programRect = ProgramVersionRect(w, h);
    const int programHeight = DrawCut(dc, g_strProgramVersion, programRect);
    // The notice below the version, by the height that the version took and 7 pixels.
    CFont notice;
    LOGFONT logFont{};
    logFont.lfHeight = 14;
    std::strcpy(logFont.lfFaceName, "Arial");
    notice.CreateFontIndirect(&logFont);
    dc.SelectObject(&notice);
    CRect noticeRect = programRect;
    // A version text 15 high moves the notice down by 22, from h + 30 to h + 52.
    noticeRect.OffsetRect(0, programHeight + 7);
    DrawCut(dc, AfxLoadString(2252), noticeRect);
    // Both fonts are destroyed before dc, so neither may still be selected in it.
    dc.SelectObject(old);
}
