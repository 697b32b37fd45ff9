/*
 * Ties the station's work to the window's messages: the timer, a device change, a rescan request
 * and the end of a send all lead to PollNow, which polls the station and then lets the panel show
 * the result. OnCreate has to build the station before the panel, since the panel keeps a
 * reference to it. Handlers that can run before OnCreate is through test the pointers first.
 * Closing stops the timer, finishes the sends and stores the window's place before the base class
 * ends the window.
 */
#include "link/app/LinkFrame.h"

#include "link/app/HoopcastIds.h"

#include "platform/core/base/RectText.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <optional>

// The number is known only at run time, which is why the map below takes it through
// ON_REGISTERED_MESSAGE and not ON_MESSAGE.
const UINT WM_HOOPCAST_RESCAN = RegisterWindowMessage("WM_HOOPCAST_RESCAN");

namespace {

constexpr UINT_PTR PollTimer = 1;
constexpr UINT PollInterval = 1000;
constexpr UINT SendEndedMessage = WM_APP + 1;
constexpr int MinimumWidth = 520;
constexpr int MinimumHeight = 360;

} // namespace

BEGIN_MESSAGE_MAP(CLinkFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DEVICECHANGE()
    ON_WM_GETMINMAXINFO()
    ON_WM_SETFOCUS()
    ON_REGISTERED_MESSAGE(WM_HOOPCAST_RESCAN, &CLinkFrame::OnRescan)
    ON_MESSAGE(SendEndedMessage, &CLinkFrame::OnSendEnded)
END_MESSAGE_MAP()

CLinkFrame::CLinkFrame(CStationConfig config) : m_Config(std::move(config)) {}

CLinkFrame::~CLinkFrame() {
    // Any send still running ends before the window it reports to is gone.
    if (m_pStation)
        m_pStation->Shutdown();
}

BOOL CLinkFrame::CreateMainWindow(const CString& caption, const CRect& place) {
    LoadAccelTable(MAKEINTRESOURCE(HoopcastIds::ProgramIcon));
    return Create(HoopcastClassName, caption, WS_OVERLAPPEDWINDOW, place);
}

BOOL CLinkFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base class has filled in the structure, so that its choice of class does not
    // replace this one.
    cs.lpszClass = HoopcastClassName;
    return TRUE;
}

BOOL CLinkFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The panel is asked first; what it does not handle goes on to the frame's own command
    // handling.
    if (m_pPanel && m_pPanel->GetSafeHwnd() && m_pPanel->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CLinkFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    const HWND window = m_hWnd;
    // Set before the station is built from m_Config. The callback holds the bare handle and just
    // posts, so the poll runs later from the window's message loop and not inside the station's
    // call.
    m_Config.sendEnded = [window] { ::PostMessage(window, SendEndedMessage, 0, 0); };
    m_pStation = std::make_unique<CLinkStation>(m_Config);
    m_pPanel = std::make_unique<CLinkPanel>(*m_pStation);
    if (!m_pPanel->Create(this))
        return -1;
    CRect client;
    GetClientRect(&client);
    m_pPanel->MoveWindow(&client);
    m_pPanel->ShowWindow(SW_SHOW);
    SetTimer(PollTimer, PollInterval);
    PollNow();
    return 0;
}

void CLinkFrame::PollNow() {
    if (!m_pStation)
        return;
    m_pStation->Poll();
    if (m_pPanel)
        m_pPanel->Refresh();
}

void CLinkFrame::OnSize(UINT type, int cx, int cy) {
    CFrameWnd::OnSize(type, cx, cy);
    // A size message can come before the panel exists, and a minimised window reports 0 by 0,
    // which must not squeeze the panel.
    if (m_pPanel && m_pPanel->GetSafeHwnd() && cx > 0 && cy > 0)
        m_pPanel->MoveWindow(0, 0, cx, cy);
}

void CLinkFrame::OnSetFocus(CWnd*) {
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->QueueList().SetFocus();
}

void CLinkFrame::OnTimer(UINT_PTR id) {
    if (id == PollTimer)
        PollNow();
    else
        CFrameWnd::OnTimer(id);
}

BOOL CLinkFrame::OnDeviceChange(UINT, DWORD_PTR) {
    PollNow();
    return TRUE;
}

LRESULT CLinkFrame::OnRescan(WPARAM, LPARAM) {
    ++m_nRescans;
    PollNow();
    return 1;
}

LRESULT CLinkFrame::OnSendEnded(WPARAM, LPARAM) {
    PollNow();
    return 0;
}

void CLinkFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = MinimumWidth;
    info->ptMinTrackSize.y = MinimumHeight;
}

void CLinkFrame::OnClose() {
    KillTimer(PollTimer);
    if (m_pStation && m_pStation->IsSending()) {
        if (m_pPanel)
            m_pPanel->ShowPrompt(AfxLoadString(HoopcastIds::PromptClosing));
        // Paints the prompt now; its paint message would otherwise wait until this handler is done
        // with FinishSends.
        UpdateWindow();
    }
    // The copy that runs goes to its end: the user closed the window, not the send.
    if (m_pStation)
        m_pStation->FinishSends();
    // A minimised window's rectangle is not the place to restore, so the stored one is left as it
    // was.
    if (CWinApp* app = AfxGetApp(); app && !IsIconic()) {
        CRect place;
        GetWindowRect(&place);
        app->WriteProfileString(HoopcastSettingsSection, HoopcastPlaceEntry, RectText::Format(place));
    }
    CFrameWnd::OnClose();
}

BOOL CLinkFrame::ParsePlace(const CString& text, CRect& place) {
    // Four numbers and nothing else, each within a screen's reach.
    const std::optional<CRect> read = RectText::Parse(text, RectText::Layout::Words);
    if (!read)
        return FALSE;
    const int width = read->Width(), height = read->Height();
    // A size of 520 by 360 is taken and one of 519 by 360 refused; on refusal the caller's
    // rectangle stays untouched.
    if (width < MinimumWidth || height < MinimumHeight || width > 10000 || height > 10000)
        return FALSE;
    place = *read;
    return TRUE;
}
