// The stitch simulator pane's shell: its controls and their pictures and tool tips, the keys, the
// enabling of its commands, the compact and extended layouts and the placing of the top row when
// the pane is resized.
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

// Routes the simulator pane's commands and window messages to its handlers and keeps its controls
// in step with the playback. Creation loads the icons, the data exchange binds the controls once,
// and initialisation gives them pictures, tips and the saved settings. Command updates then grey
// the buttons and swap their tips for the reason why. Keys are caught before they reach a control
// and lead to the same handlers as the buttons. The layout follows m_nSimuMode: ApplyModeLayout
// shows or hides controls, measures the height needed and resizes the pane.
BEGIN_MESSAGE_MAP(CStitchSimulatorDlg, CPaneDialog)
    ON_COMMAND(CStitchSimulatorDlg::IDC_PLAY, &CStitchSimulatorDlg::OnPlayPause)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_PLAY, &CStitchSimulatorDlg::OnUpdatePlayPause)
    ON_COMMAND(CStitchSimulatorDlg::IDC_STOP, &CStitchSimulatorDlg::OnStop)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_STOP, &CStitchSimulatorDlg::OnUpdateStop)
    ON_COMMAND(CStitchSimulatorDlg::IDC_TO_START, &CStitchSimulatorDlg::OnToStart)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_TO_START, &CStitchSimulatorDlg::OnUpdateBackward)
    ON_COMMAND(CStitchSimulatorDlg::IDC_TO_END, &CStitchSimulatorDlg::OnToEnd)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_TO_END, &CStitchSimulatorDlg::OnUpdateForward)
    ON_COMMAND(CStitchSimulatorDlg::IDC_PREV_ENTRY, &CStitchSimulatorDlg::OnPrevEntry)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_PREV_ENTRY, &CStitchSimulatorDlg::OnUpdateBackward)
    ON_COMMAND(CStitchSimulatorDlg::IDC_NEXT_ENTRY, &CStitchSimulatorDlg::OnNextEntry)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_NEXT_ENTRY, &CStitchSimulatorDlg::OnUpdateForward)
    ON_COMMAND_RANGE(CStitchSimulatorDlg::IDC_BACK_FIRST, CStitchSimulatorDlg::IDC_BACK_LAST,
                     &CStitchSimulatorDlg::OnStepBack)
    ON_UPDATE_COMMAND_UI_RANGE(CStitchSimulatorDlg::IDC_BACK_FIRST, CStitchSimulatorDlg::IDC_BACK_LAST,
                               &CStitchSimulatorDlg::OnUpdateBackward)
    ON_COMMAND_RANGE(CStitchSimulatorDlg::IDC_FORWARD_FIRST, CStitchSimulatorDlg::IDC_FORWARD_LAST,
                     &CStitchSimulatorDlg::OnStepForward)
    ON_UPDATE_COMMAND_UI_RANGE(CStitchSimulatorDlg::IDC_FORWARD_FIRST, CStitchSimulatorDlg::IDC_FORWARD_LAST,
                               &CStitchSimulatorDlg::OnUpdateForward)
    ON_COMMAND(CStitchSimulatorDlg::IDC_PREV_PART, &CStitchSimulatorDlg::OnPrevPart)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_PREV_PART, &CStitchSimulatorDlg::OnUpdateBackward)
    ON_COMMAND(CStitchSimulatorDlg::IDC_NEXT_PART, &CStitchSimulatorDlg::OnNextPart)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_NEXT_PART, &CStitchSimulatorDlg::OnUpdateForward)
    ON_COMMAND(CStitchSimulatorDlg::IDC_MODE, &CStitchSimulatorDlg::OnMode)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_MODE, &CStitchSimulatorDlg::OnUpdateMode)
    ON_COMMAND(CStitchSimulatorDlg::IDC_AUTOSCROLL, &CStitchSimulatorDlg::OnAutoScroll)
    ON_UPDATE_COMMAND_UI(CStitchSimulatorDlg::IDC_AUTOSCROLL, &CStitchSimulatorDlg::OnUpdateAutoScroll)
    ON_WM_HSCROLL()
    ON_WM_TIMER()
    ON_WM_MOVE()
    ON_WM_CREATE()
    ON_MESSAGE(WM_INITDIALOG, &CStitchSimulatorDlg::OnInitDialog)
    ON_EN_SETFOCUS(CStitchSimulatorDlg::IDC_STITCH, &CStitchSimulatorDlg::OnNumberFieldFocus)
    ON_EN_SETFOCUS(CStitchSimulatorDlg::IDC_ENTRY, &CStitchSimulatorDlg::OnNumberFieldFocus)
    ON_EN_SETFOCUS(CStitchSimulatorDlg::IDC_PART, &CStitchSimulatorDlg::OnNumberFieldFocus)
    ON_EN_KILLFOCUS(CStitchSimulatorDlg::IDC_STITCH, &CStitchSimulatorDlg::OnNumberFieldBlur)
    ON_EN_KILLFOCUS(CStitchSimulatorDlg::IDC_ENTRY, &CStitchSimulatorDlg::OnNumberFieldBlur)
    ON_EN_KILLFOCUS(CStitchSimulatorDlg::IDC_PART, &CStitchSimulatorDlg::OnNumberFieldBlur)
    ON_MESSAGE(CStitchSimulatorDlg::kApplyTypedMessage, &CStitchSimulatorDlg::OnApplyTyped)
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The button pictures: the icon strip and the step picture; the mode button's pictures.
constexpr UINT kSimulatorIconStrip = 2630;
constexpr UINT kSimulatorStepPicture = 2631;
constexpr UINT kSimulatorExtendedPicture = 2632;
constexpr UINT kSimulatorCompactPicture = 2633;
// The play button's tool tip while playing.
constexpr UINT kSimulatorPauseTip = 1696;
// The buttons in the order the pane keeps them, each with its icon of the strip (-1: the step
// picture) and its auto-repeat (0: none).
struct SimulatorButton {
    // Also the string id of the button's tool tip.
    UINT id;
    int icon;
    int repeat;
};
// The position in this table is also the index into m_Buttons, so both must have the same length
// and order. Entry 0 has to stay Play, because ShowPlayIcon, HandleKey and ShowOwnTip reach it by
// that index.
constexpr std::array<SimulatorButton, 14> kSimulatorButtons = {{
    {1690, 0, 0},
    {1691, 2, 0},
    {2620, 5, 0},
    {2621, 6, 0},
    {2618, -1, 200},
    {2617, -1, 200},
    {2616, -1, 200},
    {2614, -1, 200},
    {2613, -1, 200},
    {2612, -1, 200},
    {1695, 3, 500},
    {1694, 3, 500},
    {1744, 4, 500},
    {1743, 4, 500},
}};
// The controls only the extended layout shows (the hoop part's only in part mode).
constexpr std::array<UINT, 12> kSimulatorExtendedControls = {2612, 2613, 2614, 1697, 1698, 2616,
                                                             2617, 2618, 1694, 1725, 1726, 1695};
constexpr std::array<UINT, 4> kSimulatorPartControls = {1743, 1741, 1742, 1744};

// The caption the docking area draws above a pane.
int SimulatorCaptionHeight() {
    // The caption lies outside the pane's own window rectangle, so the sizing code has to add it
    // to a window height or take it off again.
    return ::GetSystemMetrics(SM_CYCAPTION);
}

} // namespace

// Gives null before the window exists as well as for a control the dialog does not have, so
// callers need just one test.
CWnd* CStitchSimulatorDlg::Item(UINT id) const {
    return GetSafeHwnd() ? GetDlgItem(int(id)) : nullptr;
}

// Reads the box itself and not the profile. Without a window or without the box it counts as
// unchecked.
BOOL CStitchSimulatorDlg::IsAutoScrollChecked() const {
    return GetSafeHwnd() && GetDlgItem(IDC_AUTOSCROLL) && IsDlgButtonChecked(IDC_AUTOSCROLL) == BST_CHECKED;
}

void CStitchSimulatorDlg::ShowPlayIcon(BOOL playing) {
    CMFCButton& play = m_Buttons[0];
    if (!play.GetSafeHwnd())
        return;
    // Icon 1 is used only here, for the playing state; no entry of kSimulatorButtons starts with
    // it.
    if (m_Images.IsValid())
        play.SetImage(m_Images.ExtractIcon(playing ? 1 : 0), TRUE);
    // A greyed Play that says why keeps that tip alone.
    if (!m_Greyed.Why(&play))
        play.SetTooltip(AfxLoadString(playing ? kSimulatorPauseTip : IDC_PLAY));
    // Repaints at once, without waiting for the message loop to get round to a paint.
    play.RedrawWindow();
}

// ---- creation and initialisation

int CStitchSimulatorDlg::OnCreate(LPCREATESTRUCT create) {
    if (CPaneDialog::OnCreate(create) == -1)
        return -1;
    // The size has to be set before loading, because it decides how the strip is cut into icons.
    m_Images.SetImageSize(CSize(16, 16));
    m_Images.Load(kSimulatorIconStrip);
    return 0;
}

void CStitchSimulatorDlg::DoDataExchange(CDataExchange* dx) {
    CPaneDialog::DoDataExchange(dx);
    // The exchange can run many times, but DDX_Control subclasses a window and may do so only
    // once. A control missing from the dialog is skipped and its member stays without a window,
    // which is why other methods test GetSafeHwnd first.
    if (!m_bControlsBound) {
        for (size_t i = 0; i < m_Buttons.size(); ++i)
            if (GetDlgItem(int(kSimulatorButtons[i].id)))
                DDX_Control(dx, int(kSimulatorButtons[i].id), m_Buttons[i]);
        if (GetDlgItem(IDC_MODE))
            DDX_Control(dx, IDC_MODE, m_btnMode);
        if (GetDlgItem(IDC_POSITION))
            DDX_Control(dx, IDC_POSITION, m_Slider);
        m_bControlsBound = TRUE;
    }
    // Labels are refreshed only when data goes to the screen, not when it is read back.
    if (!dx->m_bSaveAndValidate)
        UpdateLabels();
}

LRESULT CStitchSimulatorDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    HandleInitDialog(wParam, lParam);
    // Keeps a stored value within the speed slider's range: 0 becomes 1 and 9 becomes 5.
    m_nSpeed = std::clamp(m_pHost->GetProfileInt("SimuSpeed", 3), 1, 5);
    CheckDlgButton(IDC_AUTOSCROLL, m_pHost->GetProfileInt("SimuAutoScroll", 0) ? BST_CHECKED : BST_UNCHECKED);
    // 1 is the compact layout, also the default, and 0 the extended one. Any other stored value
    // counts as 1, so OnMode can simply flip between the two.
    m_nSimuMode = m_pHost->GetProfileInt("SimuMode", 1) ? 1 : 0;
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        CMFCButton& button = m_Buttons[i];
        if (!button.GetSafeHwnd())
            continue;
        const SimulatorButton& look = kSimulatorButtons[i];
        // If the strip failed to load, a button with an icon stays without a picture; the second
        // condition keeps it from getting the step picture instead.
        if (look.icon >= 0 && m_Images.IsValid())
            button.SetImage(m_Images.ExtractIcon(look.icon), TRUE);
        else if (look.icon < 0)
            button.SetImage(kSimulatorStepPicture);
        // The value is the repeat delay in milliseconds. At 0 the button keeps sending one command
        // for each click.
        if (look.repeat > 0)
            button.SetAutorepeatMode(look.repeat);
        button.SetTooltip(AfxLoadString(look.id));
    }
    if (m_Slider.GetSafeHwnd()) {
        m_Slider.SetRange(0, 1000);
        m_Slider.SetLineSize(1);
        m_Slider.SetPageSize(1);
    }
    if (auto* speed = static_cast<CSliderCtrl*>(Item(IDC_SPEED))) {
        speed->SetRange(1, 5);
        speed->SetLineSize(1);
        speed->SetPageSize(1);
        speed->SetPos(m_nSpeed);
    }
    if (m_btnMode.GetSafeHwnd())
        m_btnMode.LoadBitmaps(m_nSimuMode ? kSimulatorCompactPicture : kSimulatorExtendedPicture);
    PrepareSimulation(m_nLook);
    UpdateControlTips();
    // Posted rather than sent, so that OnSize lays out the top row after initialisation has
    // returned. The zero sizes do no harm there, because OnSize measures the client area itself.
    PostMessage(WM_SIZE, 0, 0);
    return TRUE;
}

// Runs with each command update of Play, so it remembers the text given to every control and
// touches a tip only when its text changes.
void CStitchSimulatorDlg::UpdateControlTips() {
    if (!GetSafeHwnd())
        return;
    if (!m_ControlTips.GetSafeHwnd()) {
        // A pane made again lost its tools with its old window.
        m_ControlTipTexts.clear();
        if (!m_ControlTips.Create(this))
            return;
        m_ControlTips.Activate(TRUE);
    }
    // Greyed only for want of stitches, the position slider says so; held by the frame or by a
    // busy view, it comes back by itself.
    const bool noStitches = m_Slider.GetSafeHwnd() && !m_Slider.IsWindowEnabled() && m_nTotalStitches == 0 &&
                            !m_bSlidersHeld && m_pHost->HasView() && !IsViewBusy();
    for (const UINT id : {IDC_POSITION, IDC_SPEED, IDC_AUTOSCROLL, IDC_MODE, IDC_STITCH, IDC_STITCH_LABEL}) {
        CWnd* control = Item(id);
        if (!control)
            continue;
        // A control's id serves as its string id too, with two exceptions: the greyed position
        // slider gives its reason, and the stitch total label has a text of its own.
        const UINT text = id == IDC_POSITION && noStitches ? kNoStitches
                          : id == IDC_STITCH_LABEL         ? kTotalCountsEveryStep
                                                           : id;
        // The handle is the key because the CWnd pointer from GetDlgItem may be a temporary
        // object.
        const HWND hwnd = control->GetSafeHwnd();
        const auto found = std::find_if(m_ControlTipTexts.begin(), m_ControlTipTexts.end(),
                                        [&](const auto& tip) { return tip.first == hwnd; });
        if (found == m_ControlTipTexts.end()) {
            // Remembered only when the tool was really added, so a failed attempt is made again at
            // the next call.
            if (m_ControlTips.AddTool(control, text))
                m_ControlTipTexts.emplace_back(hwnd, text);
        } else if (found->second != text) {
            m_ControlTips.UpdateTipText(text, control);
            found->second = text;
        }
    }
}

// ---- keys

BOOL CStitchSimulatorDlg::PreTranslateMessage(MSG* msg) {
    switch (msg->message) {
    case WM_LBUTTONDOWN:
        if (m_Slider.GetSafeHwnd() && msg->hwnd == m_Slider.GetSafeHwnd()) {
            // Stops the timer so that playback does not move on while the slider is held.
            // m_bPlaying stays as it is, which is how the button-up below knows that it has to
            // resume.
            if (m_bTimerRunning && GetSafeHwnd())
                KillTimer(kTimerId);
            m_bSliderDrag = TRUE;
        }
        break;
    case WM_LBUTTONUP:
        // Any button-up that comes through here ends the drag, wherever the pointer is. The
        // message still goes on to the control.
        if (m_bPlaying && m_bSliderDrag)
            StartTimer(GetTimerInterval());
        m_bSliderDrag = FALSE;
        break;
    case WM_KEYDOWN: {
        // Enter is swallowed so that it does not press a default button. The typed number is
        // applied through a posted message, after this one is done.
        if (msg->wParam == VK_RETURN) {
            PostMessage(kApplyTypedMessage);
            return TRUE;
        }
        CWnd* focus = CWnd::GetFocus();
        // A focus outside the pane counts as 0, so a control elsewhere with an equal id is not
        // taken for one of the number fields.
        const int focusId = focus && IsChild(focus) ? focus->GetDlgCtrlID() : 0;
        const bool inField = focusId == int(IDC_STITCH) || focusId == int(IDC_ENTRY) || focusId == int(IDC_PART);
        // While the simulation is active, all keys outside the number fields end here, even those
        // HandleKey ignores. The arrows therefore step through stitches and do not move a focused
        // slider. In a number field the keys go to the edit control.
        if (m_bActive && !inField) {
            HandleKey(UINT(msg->wParam));
            return TRUE;
        }
        // Reached only while the simulation is inactive: the speed slider then takes no keys, just
        // the mouse.
        if (focusId == int(IDC_SPEED))
            return TRUE;
        break;
    }
    default:
        break;
    }
    return CPaneDialog::PreTranslateMessage(msg);
}

void CStitchSimulatorDlg::HandleKey(UINT key) {
    // The high bit of GetKeyState tells whether the key is down. The other overload takes the
    // modifiers as arguments and does not depend on the keyboard.
    HandleKey(key, (::GetKeyState(VK_SHIFT) & 0x8000) != 0, (::GetKeyState(VK_CONTROL) & 0x8000) != 0);
}

void CStitchSimulatorDlg::HandleKey(UINT key, BOOL shift, BOOL ctrl) {
    const auto focusPlay = [&] {
        if (m_Buttons[0].GetSafeHwnd())
            m_Buttons[0].SetFocus();
    };
    // Shift steps 10 stitches, Shift and Ctrl 100; Ctrl alone changes nothing.
    const UINT stepIndex = shift ? (ctrl ? 2 : 1) : 0;
    switch (key) {
    case VK_ESCAPE:
        StopSimulation(TRUE, FALSE);
        m_pHost->FocusView();
        break;
    case VK_SPACE:
        // Applied first, so that playback starts from a number just typed.
        ApplyTypedPosition();
        OnPlayPause();
        break;
    case VK_RIGHT:
        focusPlay();
        OnStepForward(IDC_FORWARD_FIRST + stepIndex);
        break;
    case VK_LEFT:
        focusPlay();
        OnStepBack(IDC_BACK_FIRST + stepIndex);
        break;
    case VK_UP:
        focusPlay();
        OnNextEntry();
        break;
    case VK_DOWN:
        focusPlay();
        OnPrevEntry();
        break;
    default:
        break;
    }
}

// ---- command enabling

void CStitchSimulatorDlg::EnableButton(CCmdUI* cmdUI, BOOL enable, UINT whyId) {
    cmdUI->Enable(enable);
    CWnd* item = Item(cmdUI->m_nID);
    const bool saidWhy = m_Greyed.Why(item) != 0;
    m_Greyed.Enable(item, enable, whyId);
    if ((m_Greyed.Why(item) != 0) == saidWhy)
        return;
    // While it says why, the button's own tip (what it does) stays silent.
    for (size_t i = 0; i < kSimulatorButtons.size(); ++i)
        if (kSimulatorButtons[i].id == cmdUI->m_nID)
            ShowOwnTip(i);
}

void CStitchSimulatorDlg::ShowOwnTip(size_t index) {
    CMFCButton& button = m_Buttons[index];
    if (!button.GetSafeHwnd())
        return;
    if (m_Greyed.Why(&button)) {
        button.SetTooltip("");
        return;
    }
    const UINT id = kSimulatorButtons[index].id;
    // Play is the one button whose tip depends on the playback state.
    button.SetTooltip(AfxLoadString(index == 0 && m_bPlaying ? kSimulatorPauseTip : id));
}

void CStitchSimulatorDlg::OnUpdatePlayPause(CCmdUI* cmdUI) {
    const BOOL view = m_pHost->HasView();
    const BOOL busy = view && IsViewBusy();
    // A busy view passes by itself; a design without stitches is the user's to change.
    EnableButton(cmdUI, view && !busy && m_bCanPlay, view && !busy ? kPlayNoStitches : 0);
    // The two sliders have no update entries in the message map, so their state is set along with
    // Play's. While they are held it is left alone.
    if (view && !m_bSlidersHeld) {
        if (CWnd* speed = Item(IDC_SPEED))
            speed->EnableWindow(!busy);
        if (m_Slider.GetSafeHwnd())
            m_Slider.EnableWindow(!busy && m_nTotalStitches > 0);
    }
    // Has to follow the enabling above, because the position slider's tip depends on whether the
    // slider is enabled.
    UpdateControlTips();
}

void CStitchSimulatorDlg::OnUpdateStop(CCmdUI* cmdUI) {
    EnableButton(cmdUI, m_bActive, kStopNotRunning);
}

void CStitchSimulatorDlg::OnUpdateBackward(CCmdUI* cmdUI) {
    const BOOL ready = m_pHost->HasView() && !IsViewBusy();
    // The first obstacle that applies is the one named: no stitches, then not started, then the
    // first stitch. The reason is worked out even when the button ends up enabled.
    const UINT why = !ready ? 0 : !m_bCanPlay ? kNoStitches : !m_bActive ? kNotStarted : kAtFirstStitch;
    EnableButton(cmdUI, ready && m_nStitch > 0, why);
}

void CStitchSimulatorDlg::OnUpdateForward(CCmdUI* cmdUI) {
    const BOOL ready = m_pHost->HasView() && !IsViewBusy();
    // In a started simulation of 120 stitches, the forward buttons work up to stitch 119 and at
    // 120 are greyed with kAtLastStitch.
    const UINT why = !ready ? 0 : !m_bCanPlay ? kNoStitches : !m_bActive ? kNotStarted : kAtLastStitch;
    EnableButton(cmdUI, ready && m_nStitch < m_nTotalStitches, why);
}

void CStitchSimulatorDlg::OnUpdateMode(CCmdUI* cmdUI) {
    // The layout can be switched at any time, even with no view or a busy one.
    cmdUI->Enable(TRUE);
}

void CStitchSimulatorDlg::OnUpdateAutoScroll(CCmdUI* cmdUI) {
    cmdUI->Enable(m_nLook != 2 && m_pHost->HasView() && !IsViewBusy());
}

void CStitchSimulatorDlg::OnAutoScroll() {
    m_pHost->WriteProfileInt("SimuAutoScroll", IsAutoScrollChecked() ? 1 : 0);
}

void CStitchSimulatorDlg::OnMode() {
    m_nSimuMode = m_nSimuMode ? 0 : 1;
    ApplyModeLayout();
    m_pHost->WriteProfileInt("SimuMode", m_nSimuMode);
}

// ---- number fields

void CStitchSimulatorDlg::OnNumberFieldFocus() {
    // Keeps playback from running on while a number is being typed.
    Pause();
}

void CStitchSimulatorDlg::OnNumberFieldBlur() {
    // Leaving a field confirms it just as Enter does, so one number can be applied twice: on Enter
    // and again when the focus goes.
    ApplyTypedPosition();
}

LRESULT CStitchSimulatorDlg::OnApplyTyped(WPARAM, LPARAM) {
    ApplyTypedPosition();
    return 0;
}

// ---- showing, moving and sizing

void CStitchSimulatorDlg::OnShowWindow(BOOL show, UINT status) {
    CPaneDialog::OnShowWindow(show, status);
    if (show)
        ApplyModeLayout();
    else
        StopSimulation(TRUE, FALSE);
}

void CStitchSimulatorDlg::OnMove(int x, int y) {
    CPaneDialog::OnMove(x, y);
    m_bPaneMoved = TRUE;
}

void CStitchSimulatorDlg::OnSize(UINT type, int cx, int cy) {
    CPaneDialog::OnSize(type, cx, cy);
    CWnd* check = Item(IDC_AUTOSCROLL);
    // Sizes can arrive while the window is still being created; without this control there is no
    // row to lay out yet.
    if (!check)
        return;
    CRect client;
    GetClientRect(&client);
    // MoveWindow takes a child's rectangle in client coordinates, while GetWindowRect gives screen
    // ones.
    const auto rectOf = [&](CWnd* control) {
        CRect r;
        control->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    // The top row from the right edge: auto-scroll, speed, stop, play, to end; the position
    // slider stretched up to to end.
    int right = client.right;
    // Works leftwards, with right as the edge still free. With a client width of 400, a check box
    // 80 wide takes 320 to 400, and a speed slider 100 wide with a gap of 10 takes 210 to 310.
    // Widths and vertical places are kept, and a missing control leaves the edge where it was.
    const auto place = [&](UINT id, int gap) {
        CWnd* control = Item(id);
        if (!control)
            return;
        CRect r = rectOf(control);
        const int width = r.Width();
        r.right = right - gap;
        r.left = r.right - width;
        control->MoveWindow(&r);
        control->Invalidate();
        right = r.left;
    };
    place(IDC_AUTOSCROLL, 0);
    place(IDC_SPEED, 10);
    place(IDC_STOP, 10);
    place(IDC_PLAY, 5);
    place(IDC_TO_END, 10);
    if (m_Slider.GetSafeHwnd()) {
        CRect r = rectOf(&m_Slider);
        // The left edge stays put. In a very narrow pane the slider keeps 10 pixels, so its
        // rectangle cannot turn inside out.
        r.right = std::max(r.left + 10, right - 3);
        m_Slider.MoveWindow(&r);
        m_Slider.Invalidate();
    }
    if (CWnd* stretch = Item(IDC_STRETCH)) {
        CRect r = rectOf(stretch);
        r.right = std::max(r.left + 1, client.right - 10);
        stretch->MoveWindow(&r);
        stretch->Invalidate();
    }
    // The first size change once the pane is docked or floats sizes it for its layout.
    if (m_bApplyLayoutOnSize && (IsDocked() || IsFloating())) {
        // Cleared before the call, because ApplyModeLayout can resize the pane and so bring
        // control back to this method.
        m_bApplyLayoutOnSize = FALSE;
        ApplyModeLayout();
    }
}

void CStitchSimulatorDlg::ShowExtendedControls(BOOL show) {
    for (UINT id : kSimulatorExtendedControls)
        if (CWnd* control = Item(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    for (UINT id : kSimulatorPartControls)
        if (CWnd* control = Item(id))
            control->ShowWindow(show && m_bPartMode ? SW_SHOW : SW_HIDE);
}

int CStitchSimulatorDlg::GetWantedHeight() const {
    // The height is measured at one control for each layout: the mode button when compact, the
    // first forward button when extended. Without that control the result is 0 and ApplyModeLayout
    // leaves the size alone.
    CWnd* anchor = Item(m_nSimuMode ? IDC_MODE : IDC_FORWARD_FIRST);
    if (!anchor)
        return 0;
    CRect r;
    anchor->GetWindowRect(&r);
    ScreenToClient(&r);
    // The control's bottom with a margin below it, and the caption above the pane.
    return r.bottom + 4 + SimulatorCaptionHeight();
}

void CStitchSimulatorDlg::ApplyModeLayout() {
    if (!GetSafeHwnd())
        return;
    ShowExtendedControls(m_nSimuMode == 0);
    const int wanted = GetWantedHeight();
    if (wanted > 0) {
        // The docking area keeps the layout's controls in view.
        SetMinSize(CSize(GetMinSize().cx, wanted - SimulatorCaptionHeight()));
        CRect window;
        GetWindowRect(&window);
        // The caption is added so that this compares with wanted, which includes it: a window 64
        // high under a caption of 23 matches a wanted 87.
        const int current = window.Height() + SimulatorCaptionHeight();
        if (IsFloating()) {
            CRect floating = window;
            // The floating rectangle includes the caption, so it starts that much higher. With the
            // window's top at 200, a caption of 23 and a wanted 87, it runs from 177 to 274.
            floating.top -= SimulatorCaptionHeight();
            floating.bottom = floating.top + wanted + 10;
            FloatPane(floating);
        } else if (IsDocked() && current != wanted) {
            // Docks again only when the height is wrong; the width and the side it is docked to
            // are kept.
            const CRect size(0, 0, window.Width(), wanted);
            DockToFrameWindow(GetCurrentAlignment(), &size);
        }
    }
    if (m_btnMode.GetSafeHwnd()) {
        // The same choice as in OnInitDialog: the picture shows the layout now in use.
        m_btnMode.LoadBitmaps(m_nSimuMode ? kSimulatorCompactPicture : kSimulatorExtendedPicture);
        m_btnMode.Invalidate();
    }
    Invalidate();
}
