/*
 * Sizes an About box around its picture and paints the texts itself. OnInitDialog loads the
 * picture first, as the window's size, the controls' places and the text rows in OnPaint all
 * follow from its size. Drawing helpers are shared with the splash window.
 */
#include "shared/shell/AboutDlg.h"

#include "shared/appinfo/VersionTexts.h"
#include "shared/shell/SplashDlg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CProgramAboutDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CProgramAboutDlg::CProgramAboutDlg(const AboutResources& resources, BOOL japanese, BOOL partner, CWnd* parent)
    : CDialog(resources.templateId, parent), m_Resources(resources), m_bJapanese(japanese), m_bPartner(partner) {}

BOOL CProgramAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Picture.LoadBitmap(m_Resources.pictureId);
    m_sizePicture = BitmapSize(m_Picture);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The client area is to be as wide as the picture and 180 higher. If the frame takes 6 by 30
    // and the picture is 400 by 250, the window becomes 406 by 460.
    const int nonClientWidth = window.Width() - client.Width();
    const int nonClientHeight = window.Height() - client.Height();
    MoveWindow(window.left, window.top, m_sizePicture.cx + nonClientWidth, m_sizePicture.cy + 180 + nonClientHeight);
    CenterWindow();
    // Read again after the move, since the button and the link are placed from the new edges: in a
    // client area of 400 by 430 the button goes to (307, 402).
    GetClientRect(&client);
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->MoveWindow(client.Width() - 93, client.Height() - 28, 80, 21);
        LOGFONT logFont{};
        // A positive height is that of the character cell, while the -12 in OnPaint is that of the
        // characters alone.
        logFont.lfHeight = m_bJapanese ? 12 : 14;
        logFont.lfCharSet = m_bJapanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
        std::strcpy(logFont.lfFaceName, m_bJapanese ? "\x82\x6c\x82\x72\x81\x40\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"
                                                    : "MS Sans Serif");
        // The button uses this font without owning it, so it is a member and lives as long as the
        // dialog object.
        m_Font.CreateFontIndirect(&logFont);
        ok->SetFont(&m_Font);
        ok->SetFocus();
    }
    if (m_Link.SubclassDlgItem(int(m_Resources.linkControlId), this)) {
        m_Link.MoveWindow(12, client.Height() - 28, client.Width() - 22, 23);
        const CString address = AfxLoadString(m_Resources.linkString);
        // The text has to be set before SizeToContent, which measures it.
        m_Link.SetWindowText(address);
        m_Link.SetURL(address);
        if (m_Resources.linkSizedToContent)
            m_Link.SizeToContent();
    }
    // The link reaches under the OK button at its right end: the button stays on top, where it
    // takes the click.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // FALSE keeps the focus on OK; TRUE would let the dialog manager choose the control.
    return FALSE;
}

void CProgramAboutDlg::OnPaint() {
    CPaintDC dc(this);
    DrawBitmapAtOrigin(dc, m_Picture);
    CFont font;
    MakeVersionFont(font, -12, m_bJapanese);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const int w = m_sizePicture.cx, h = m_sizePicture.cy;
    if (m_bPartner)
        dc.SetTextColor(RGB(255, 255, 255));
    const CString after = m_Resources.versionAfter ? AfxLoadString(m_Resources.versionAfter) : CString();
    DrawWrappedText(dc, AfxLoadString(m_Resources.versionBefore) + g_strProductVersion + after,
                    m_bPartner ? CRect(210, 170, w - 20, 190) : CRect(13, h - 27, w - 20, h - 7));
    dc.SetTextColor(RGB(0, 0, 0));
    DrawWrappedText(dc, AfxLoadString(m_Resources.programLabel), CRect(13, h + 10, w - 10, h + 25));
    // The bottom returned here moves the notices down when the version wraps. If it ends at 296,
    // the first notice starts at 303, and the second one pixel below the end of the first.
    const int programBottom = DrawWrappedText(dc, g_strProgramVersion, CRect(13, h + 30, w - 20, h + 45));
    CFont small;
    LOGFONT logFont{};
    logFont.lfHeight = 14;
    std::strcpy(logFont.lfFaceName, "Arial");
    small.CreateFontIndirect(&logFont);
    dc.SelectObject(&small);
    const int noticeBottom =
        DrawWrappedText(dc, AfxLoadString(m_Resources.noticeFirst), CRect(13, programBottom + 7, w - 20, programBottom + 22));
    DrawWrappedText(dc, AfxLoadString(m_Resources.noticeSecond), CRect(13, noticeBottom + 1, w - 20, noticeBottom + 16));
    // Both local fonts must be out of the device context before their destructors run, and these
    // run before that of dc.
    dc.SelectObject(old);
}
