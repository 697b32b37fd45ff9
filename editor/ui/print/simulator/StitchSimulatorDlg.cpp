// The stitch simulator's play list, play, pause and stop, activation, the playback timer and the
// speed.
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"

#include "charts/ColData.h"

#include "platform/ui/resources/Resources.h"

#include <algorithm>

namespace {

// The information texts: the simulation's while it is active, the idle text afterwards.
constexpr UINT kSimulatorActiveText = 8690;
constexpr UINT kSimulatorIdleText = 57345;
// Playback goes on this long after a manual step.
constexpr UINT kSimulatorManualPause = 1000;

} // namespace

CStitchSimulatorDlg::CStitchSimulatorDlg(std::unique_ptr<ISimulatorHost> host) : m_pHost(std::move(host)) {
    m_penNeedle.CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
}

CStitchSimulatorDlg::~CStitchSimulatorDlg() = default;

// ---- what the view hands over

void CStitchSimulatorDlg::ResetSimulation() {
    // While the simulation plays the list it has, a set-up (an arrow key's release) leaves it.
    if (m_bNudging || m_bActive)
        return;
    // PrepareSimulation runs last because it recounts from the emptied list: the total drops to 0,
    // and with a total of 0 the next SetActive(TRUE) asks the host to set the simulation up again.
    m_PlayList.clear();
    m_PartStarts.clear();
    m_nStitch = 0;
    m_nEntry = m_nSegment = m_nPoint = 0;
    m_bCounted = FALSE;
    UpdateCounters();
    m_bCanPlay = FALSE;
    m_SavedSelection.RemoveAll();
    m_rcSelectedParts.SetRectEmpty();
    PrepareSimulation(m_nLook);
}

// Stores the list and part starts only; totals, labels and slider bands follow when
// PrepareSimulation runs. For a list of 10 entries, the starts 0, 4, 3, 10, 12 are kept as 0, 4,
// 10: 3 falls back and 12 lies past the end. Equal starts are kept.
void CStitchSimulatorDlg::SetPlayList(const std::vector<CSew>& playList, const std::vector<int>& partStarts) {
    if (m_bActive)
        return;
    m_PlayList = playList;
    m_PartStarts.clear();
    // Part starts are ascending indexes of the list (its end at most).
    for (int start : partStarts)
        if (start >= 0 && start <= int(m_PlayList.size()) && (m_PartStarts.empty() || start >= m_PartStarts.back()))
            m_PartStarts.push_back(start);
}

void CStitchSimulatorDlg::SetSavedSelection(const CObList& objects) {
    if (m_bActive)
        return;
    // The list holds pointers to the objects, not copies, and clearing it deletes none of them.
    m_SavedSelection.RemoveAll();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        m_SavedSelection.AddTail(objects.GetNext(pos));
}

void CStitchSimulatorDlg::PrepareSimulation(int look) {
    if (m_bNudging)
        return;
    // The look is taken over even while the simulation is active, so the next tick draws in the
    // new look; the totals and bands below stay as they were until it is idle.
    m_nLook = look;
    if (m_bActive)
        return;
    m_bHaveView = m_pHost->HasView();
    std::vector<COLORREF> colors;
    std::vector<int> counts;
    int total = 0;
    for (const CSew& entry : m_PlayList) {
        const int count = int(entry.GetStitchCount());
        total += count;
        // An entry takes its band colour from its first segment, or from colour id 0 when it has
        // none. Empty entries are added too, so colors and counts stay parallel to the play list.
        colors.push_back(ThreadColor(entry.GetSize() > 0 ? entry.GetAt(0).GetColor() : 0) & 0x00FFFFFF);
        counts.push_back(count);
    }
    m_nTotalStitches = total;
    m_nEntryCount = int(m_PlayList.size());
    m_nPartCount = int(m_PartStarts.size());
    UpdateLabels();
    m_Slider.SetColorBands(colors.data(), counts.data(), int(colors.size()), total);
    m_Slider.SetEmpty(total == 0);
    if (m_Slider.GetSafeHwnd()) {
        m_Slider.EnableWindow(total > 0);
        m_Slider.Invalidate();
    }
    UpdateControlTips();
    UpdateCounters();
}

BOOL CStitchSimulatorDlg::GetSimulatedRange(CRect& range) const {
    // On FALSE the caller's range is left untouched.
    if (!m_bActive || m_rcSelectedParts.IsRectEmpty())
        return FALSE;
    range = m_rcSelectedParts;
    return TRUE;
}

// ---- stop, pause and resume

void CStitchSimulatorDlg::StopSimulation(BOOL keepList, BOOL final) {
    // The timer is killed before the test below can return. Once m_bClosed is set, a stop no
    // longer reaches the host.
    if (final) {
        m_bClosed = TRUE;
        StopTimer();
        m_bPlaying = FALSE;
    }
    if (m_bClosed || !m_pHost->HasView())
        return;
    m_nLook = m_pHost->GetDisplayMode();
    // This must come before OnStop, whose SetActive(FALSE) restores a selection that is not empty.
    // With keepList set, the objects are therefore selected again.
    if (!keepList)
        m_SavedSelection.RemoveAll();
    OnStop();
    m_pHost->WriteProfileInt("SimuAutoScroll", IsAutoScrollChecked() ? 1 : 0);
    if (!keepList)
        m_pHost->SetUpSimulation(FALSE);
}

BOOL CStitchSimulatorDlg::Pause() {
    // The result tells the caller whether there is playback to resume later; the position is kept
    // either way.
    if (!m_bPlaying)
        return FALSE;
    DrawNeedleMarker();
    ShowPlayIcon(FALSE);
    m_bPlaying = FALSE;
    StopTimer();
    return TRUE;
}

void CStitchSimulatorDlg::Resume() {
    if (m_bPlaying)
        return;
    ShowPlayIcon(TRUE);
    m_bPlaying = TRUE;
    StartTimer(GetTimerInterval());
}

void CStitchSimulatorDlg::DisableSliders(BOOL disable) {
    m_bSlidersHeld = disable;
    if (CWnd* speed = Item(IDC_SPEED))
        speed->EnableWindow(!disable);
    if (CWnd* position = Item(IDC_POSITION))
        position->EnableWindow(!disable);
    UpdateControlTips();
}

// ---- play and stop

void CStitchSimulatorDlg::OnPlayPause() {
    if (m_bPlaying) {
        DrawNeedleMarker();
        ShowPlayIcon(FALSE);
        m_bPlaying = FALSE;
        StopTimer();
        return;
    }
    // When already active this returns TRUE at once and keeps the position, so playing after a
    // pause continues where it stood. If the set-up fails, nothing starts.
    if (!SetActive(TRUE))
        return;
    if (m_nStitch == m_nTotalStitches)
        OnToStart();
    ShowPlayIcon(TRUE);
    m_bPlaying = TRUE;
    StartTimer(GetTimerInterval());
}

void CStitchSimulatorDlg::OnStop() {
    if (m_bPlaying)
        StopTimer();
    ShowPlayIcon(FALSE);
    m_bPlaying = FALSE;
    m_bResumeAfterPause = FALSE;
    m_nStitch = 0;
    m_nEntry = m_nSegment = m_nPoint = 0;
    m_bCounted = FALSE;
    UpdateCounters();
    m_pHost->InvalidateView(TRUE);
    SetActive(FALSE);
    if (GetSafeHwnd())
        Invalidate();
}

void CStitchSimulatorDlg::EndPlayback() {
    ShowPlayIcon(FALSE);
    m_bPlaying = FALSE;
    m_bResumeAfterPause = FALSE;
    StopTimer();
}

void CStitchSimulatorDlg::StopAtEnd() {
    if (m_bPlaying && m_nEntry >= int(m_PlayList.size()))
        EndPlayback();
}

BOOL CStitchSimulatorDlg::SetActive(BOOL active) {
    // Both sides are negated so that different non-zero BOOL values compare as equal.
    if (!active == !m_bActive)
        return TRUE;
    if (active) {
        // The play list is made when the simulation starts (a quiet set-up of a design sewn in
        // several hoopings leaves it empty); the view shows its own messages.
        if (m_nTotalStitches == 0 && !m_pHost->SetUpSimulation(TRUE))
            return FALSE;
        // The flag is set only after the set-up, because ResetSimulation, SetPlayList and
        // SetSavedSelection ignore their calls while it is set and the new list would be lost.
        m_bActive = TRUE;
        m_bLastStitchValid = FALSE;
        m_pHost->SwitchToPanTool();
        m_pHost->RefreshSewingOrder();
        UpdateLabels();
        m_pHost->SetStatusText(AfxLoadString(kSimulatorActiveText));
    } else {
        if (m_bPlaying) {
            StopTimer();
            m_bPlaying = FALSE;
        }
        m_nStitch = 0;
        m_nEntry = m_nSegment = m_nPoint = 0;
        m_bCounted = FALSE;
        m_bLastStitchValid = FALSE;
        UpdateCounters();
        m_bActive = FALSE;
        m_pHost->FocusView();
        if (!m_SavedSelection.IsEmpty()) {
            m_pHost->RestoreSelection(m_SavedSelection);
            m_pHost->SwitchToSelectTool();
        }
        m_pHost->RefreshSewingOrder();
        UpdateLabels();
        m_pHost->SetStatusText(AfxLoadString(kSimulatorIdleText));
    }
    m_pHost->MarkPictureStale();
    m_pHost->InvalidateView(TRUE);
    return TRUE;
}

// ---- the timer and the speed

void CStitchSimulatorDlg::OnTimer(UINT_PTR id) {
    if (id != kTimerId)
        return;
    // The first tick after a manual move draws nothing; it only swaps the one-second timer for the
    // normal interval.
    if (m_bResumeAfterPause) {
        StopTimer();
        StartTimer(GetTimerInterval());
        m_bResumeAfterPause = FALSE;
        return;
    }
    // Speeds 1 to 5 run 1, 4, 9, 16 and 30 steps a tick at 200, 150, 100, 50 and 0 ms. The loop
    // tests m_bPlaying again each time because a step that reaches the end of the list ends
    // playback.
    const int steps = GetStepsPerTick();
    for (int i = 0; i < steps && m_bPlaying; ++i) {
        if (m_nLook == 2)
            StepRealistic();
        else
            StepPlain();
    }
}

void CStitchSimulatorDlg::SetSpeed(int speed) {
    speed = std::clamp(speed, 1, 5);
    if (speed == m_nSpeed)
        return;
    m_nSpeed = speed;
    // During the one-second pause the timer is left alone; the tick that ends it reads the new
    // speed itself.
    if (m_bPlaying && !m_bResumeAfterPause) {
        StopTimer();
        StartTimer(GetTimerInterval());
    }
    m_pHost->WriteProfileInt("SimuSpeed", m_nSpeed);
}

void CStitchSimulatorDlg::StartTimer(UINT interval) {
    m_bTimerRunning = TRUE;
    m_nRunningInterval = interval;
    if (GetSafeHwnd())
        SetTimer(kTimerId, interval);
}

void CStitchSimulatorDlg::StopTimer() {
    if (m_bTimerRunning && GetSafeHwnd())
        KillTimer(kTimerId);
    m_bTimerRunning = FALSE;
    m_nRunningInterval = 0;
}

void CStitchSimulatorDlg::PauseOneSecond() {
    if (!m_bPlaying)
        return;
    // Each further manual move restarts the full second. m_bPlaying stays set, so the pane still
    // counts as playing meanwhile.
    StopTimer();
    m_bResumeAfterPause = TRUE;
    StartTimer(kSimulatorManualPause);
}

COLORREF CStitchSimulatorDlg::ThreadColor(UINT colorId) const {
    const CColData* colors = m_pHost->GetColData();
    // Without a colour table every thread shows black.
    return colors ? colors->GetRGBValue(colorId) : RGB(0, 0, 0);
}

BOOL CStitchSimulatorDlg::Rotated() const {
    return m_pHost->IsSheetRotated();
}

BOOL CStitchSimulatorDlg::IsViewBusy() const {
    return m_pHost->IsViewBusy();
}
