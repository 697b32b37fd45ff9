/*
 * Shows a splash window while the program builds itself, and holds the drawing helpers the About
 * box also uses. ShowSplash creates the window and starts the pause; FinishPause later waits only
 * for what is left of it. The window also closes itself by a timer, while the object stays with
 * the caller.
 */
#include "shared/shell/SplashDlg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstring>

// A missing bitmap counts as 0 by 0.
CSize BitmapSize(CBitmap& picture) {
    BITMAP info{};
    if (!picture.GetSafeHandle() || !picture.GetBitmap(&info))
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

void DrawBitmapAtOrigin(CDC& dc, CBitmap& picture) {
    if (!picture.GetSafeHandle())
        return;
    const CSize size = BitmapSize(picture);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&picture);
    dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    // The picture has to leave the memory context before that goes, and a bitmap can be in only
    // one context at a time.
    memory.SelectObject(old);
}

// Only the left, top and width of rect count; the height comes from the measured text. Text of 200
// by 32 in a rect from (13, 280) to (380, 295) is drawn down to 312, and that bottom is returned
// for placing what follows.
int DrawWrappedText(CDC& dc, const CString& text, CRect rect) {
    CRect measured = rect;
    dc.DrawText(text, &measured, DT_WORDBREAK | DT_CALCRECT);
    CRect drawn(rect.left, rect.top, rect.left + measured.Width(), rect.top + measured.Height());
    dc.DrawText(text, &drawn, DT_WORDBREAK);
    return drawn.bottom;
}

std::unique_ptr<CSplashDlg> ShowSplash(const SplashResources& resources, const CString& productVersion,
                                       const CString& programVersion, BOOL standardBrand, BOOL japanese,
                                       int pauseMs) {
    auto splash = std::make_unique<CSplashDlg>(resources, nullptr);
    // The texts are set before Create, as the first paint already reads them.
    splash->m_strProductVersion = productVersion;
    splash->m_strProgramVersion = programVersion;
    splash->m_bStandardBrand = standardBrand;
    splash->m_bJapanese = japanese;
    if (!splash->Create(resources.templateId, nullptr))
        return nullptr;
    splash->StartPause(pauseMs);
    return splash;
}

void PauseForSplash(int milliseconds) {
    // The loop sleeps until the next event or the end of the pause: asking for events again and
    // again (processEvents with a time limit returns as soon as none is waiting) kept a core busy
    // for the whole pause at every start.
    QEventLoop pause;
    // With 0 the timer fires at once, so the loop handles what is waiting and ends. User input is
    // held back in the queue, not dropped.
    QTimer::singleShot(std::max(milliseconds, 0), &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
}

// This sets when the pause ends but does not wait for it, so the time the program spends building
// itself counts towards the pause.
void CSplashDlg::StartPause(int milliseconds) {
    m_PauseEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    m_StartedPauseEnd = m_PauseEnd;
    // What the showing posted, its paint among it, before the program goes on building itself.
    if (m_hWnd)
        UpdateWindow();
    PauseForSplash(0);
}

// Does nothing before StartPause or on a second call. With 600 ms left and 20 ms spent on readying
// the frame, it waits another 580.
void CSplashDlg::FinishPause(CWnd* frame) {
    if (!m_PauseEnd)
        return;
    // Readying the frame takes some 10 to 30 ms; with less than this left it would show late.
    constexpr auto kPrepareAtLeast = std::chrono::milliseconds(100);
    if (frame && *m_PauseEnd - std::chrono::steady_clock::now() >= kPrepareAtLeast)
        AfxPrepareFirstShow(frame);
    // The rest is measured again after the frame was readied, and rounded up so that a fraction of
    // a millisecond does not end the pause early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*m_PauseEnd - std::chrono::steady_clock::now());
    // Cleared before waiting: the wait runs events, and a call made from one of them then returns
    // at once.
    m_PauseEnd.reset();
    if (left.count() > 0)
        PauseForSplash(int(left.count()));
}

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

BEGIN_MESSAGE_MAP(CSplashDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashDlg::CSplashDlg(const SplashResources& resources, CWnd* parent)
    : CDialog(resources.templateId, parent), m_Resources(resources) {}

BOOL CSplashDlg::Create(UINT templateId, CWnd* parent) {
    return CDialog::Create(templateId, parent);
}

BOOL CSplashDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Picture.LoadBitmap(m_Resources.pictureId);
    const CSize size = BitmapSize(m_Picture);
    // The picture is the window; the texts are drawn over it as it paints.
    MoveWindow(0, 0, size.cx, size.cy);
    if (m_Resources.pictureControlId)
        if (CWnd* control = GetDlgItem(int(m_Resources.pictureControlId)))
            control->MoveWindow(0, 0, size.cx, size.cy);
    CenterWindow(CWnd::FromHandle(nullptr));
    // The id is kept so that OnTimer acts on this timer alone.
    m_nTimerId = SetTimer(TimerId, CloseAfterMs);
    return TRUE;
}

void CSplashDlg::OnTimer(UINT_PTR id) {
    CDialog::OnTimer(id);
    if (id == m_nTimerId) {
        // The timer is stopped first, while its window still exists.
        KillTimer(m_nTimerId);
        DestroyWindow();
    }
}

void CSplashDlg::OnPaint() {
    CPaintDC dc(this);
    DrawBitmapAtOrigin(dc, m_Picture);
    CFont font;
    MakeVersionFont(font, -12, m_bJapanese);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    if (!m_bStandardBrand)
        dc.SetTextColor(RGB(255, 255, 255));
    const CString text =
        AfxLoadString(m_Resources.textBeforeId) + m_strProductVersion + AfxLoadString(m_Resources.textAfterId);
    CRect client;
    GetClientRect(&client);
    // The standard brand's text lies along the bottom, at y 223 to 243 in a window 250 high; the
    // other has a fixed place. Unlike in the About box, it stays on one line.
    const CRect rect = m_bStandardBrand
                           ? CRect(13, client.Height() - 27, client.Width() - 20, client.Height() - 7)
                           : CRect(210, 170, client.Width() - 20, 190);
    CRect drawn = rect;
    dc.DrawText(text, &drawn, DT_LEFT | DT_TOP | DT_SINGLELINE);
    dc.SelectObject(old);
}
