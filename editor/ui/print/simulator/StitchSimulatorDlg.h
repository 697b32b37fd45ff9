// CStitchSimulatorDlg: the stitch simulator, a docking pane of the main frame made from dialog
// layout 1684. It replays the sewing of the design (or of the selected objects) stitch by stitch
// in the editing view: colour block after colour block, with feeds, the cut marks of cutwork
// needles and a needle marker at the current point. The view builds the play list and hands it
// over; while the simulation is active the view paints, instead of the design, the part sewn so
// far (DrawIntoView) and the needle marker, and every timer tick draws the next stitches onto the
// view's off-screen picture.
//
// StitchSimulatorDlg.cpp: the play list, play, pause and stop, activation, the timer and the speed.
// StitchSimulatorDraw.cpp: the steps, the sewn part, the needle marker, cut marks, auto-scroll.
// StitchSimulatorNavigation.cpp: the position commands, seeks, typed positions and counters.
// StitchSimulatorControls.cpp: the controls, keys, command enabling and the two layouts.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/parts/PartInterfaces.h"
#include "editor/ui/print/simulator/SimulatorHost.h"
#include "editor/ui/print/simulator/StitchSliderCtrl.h"

#include "stitch/model/Sew.h"

#include "platform/core/collections/TypedLists.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/controls/BitmapButton.h"
#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/ribbon/ToolBarImages.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class CCmdUI;
class CDataExchange;
class CScrollBar;

class CStitchSimulatorDlg : public CPaneDialog, public ISimulatorPane {
public:
    explicit CStitchSimulatorDlg(std::unique_ptr<ISimulatorHost> host);
    ~CStitchSimulatorDlg() override;
    CStitchSimulatorDlg(const CStitchSimulatorDlg&) = delete;
    CStitchSimulatorDlg& operator=(const CStitchSimulatorDlg&) = delete;

    // ---- identifiers
    static constexpr UINT IDD = 1684;
    static constexpr UINT kTimerId = 2572;
    // Posted to itself: apply the number typed into one of the number fields.
    static constexpr UINT kApplyTypedMessage = 13325;
    static constexpr UINT IDC_PLAY = 1690, IDC_STOP = 1691, IDC_POSITION = 1692, IDC_SPEED = 1693;
    static constexpr UINT IDC_PREV_ENTRY = 1694, IDC_NEXT_ENTRY = 1695;
    static constexpr UINT IDC_STITCH = 1697, IDC_STITCH_LABEL = 1698;
    static constexpr UINT IDC_ENTRY = 1725, IDC_ENTRY_LABEL = 1726;
    static constexpr UINT IDC_PART = 1741, IDC_PART_LABEL = 1742, IDC_PREV_PART = 1743, IDC_NEXT_PART = 1744;
    static constexpr UINT IDC_AUTOSCROLL = 2611;
    static constexpr UINT IDC_BACK_FIRST = 2612, IDC_BACK_LAST = 2615;
    static constexpr UINT IDC_FORWARD_FIRST = 2616, IDC_FORWARD_LAST = 2619;
    static constexpr UINT IDC_TO_START = 2620, IDC_TO_END = 2621, IDC_MODE = 2622, IDC_STRETCH = 2633;
    // Cutwork needles' colour ids.
    static constexpr UINT kFirstCutworkColor = 96, kLastCutworkColor = 99;
    static BOOL IsCutworkColor(UINT color) { return color >= kFirstCutworkColor && color <= kLastCutworkColor; }

    // ---- the frame's calls (ISimulatorPane)
    void StopSimulation(BOOL keepList, BOOL final) override;
    BOOL PausePlayback() override { return Pause(); }
    void ResumePlayback() override { Resume(); }
    void EnablePlayControls(BOOL enable) override { DisableSliders(!enable); }
    BOOL GetSimulatedRange(CRect& range) const override;

    // ---- what the view hands over
    void ResetSimulation();
    void PrepareSimulation(int look);
    void SetPlayList(const std::vector<CSew>& playList, const std::vector<int>& partStarts);
    void SetPartMode(BOOL partMode) { m_bPartMode = partMode; }
    void SetCanPlay(BOOL canPlay) { m_bCanPlay = canPlay; }
    void SetSavedSelection(const CObList& objects);
    void SetSelectedPartsRect(const CRect& rect) { m_rcSelectedParts = rect; }
    void SetNudging(BOOL nudging) { m_bNudging = nudging; }
    BOOL IsNudging() const { return m_bNudging; }
    BOOL IsActive() const { return m_bActive; }
    BOOL IsPlaying() const { return m_bPlaying; }

    // ---- play, pause and activation
    // Pauses playback (TRUE when it was playing) and resumes it.
    BOOL Pause();
    void Resume();
    void DisableSliders(BOOL disable);
    BOOL SetActive(BOOL active);
    void OnPlayPause();
    void OnStop();
    // The playback timer's tick.
    void OnTimer(UINT_PTR id);
    // The speed, 1..5, as the speed slider sets it.
    void SetSpeed(int speed);
    int GetSpeed() const { return m_nSpeed; }
    // The stitches of the smallest step (the +1 and -1 buttons); 1 unless a program sets it.
    void SetStepStitch(int stitches) { m_nStepStitch = stitches; }
    int GetStepStitch() const { return m_nStepStitch; }
    // The timer's interval at the current speed, in milliseconds.
    UINT GetTimerInterval() const { return UINT((5 - m_nSpeed) * 50); }
    // Steps one tick runs at the current speed.
    int GetStepsPerTick() const { return m_nSpeed == 5 ? 30 : m_nSpeed * m_nSpeed; }
    // The timer as the pane last set it (0: killed).
    UINT GetRunningTimerInterval() const { return m_nRunningInterval; }
    BOOL IsTimerRunning() const { return m_bTimerRunning; }

    // ---- drawing (StitchSimulatorDraw.cpp)
    void StepPlain();
    void StepRealistic();
    void DrawIntoView(CDC* dc);
    // On the view's window; in the view's paint onto its context (whose mapping it keeps).
    void DrawNeedleMarker(CDC* paintDC = nullptr);
    static BOOL GetCutMarkLine(int x, int y, UINT color, BOOL rotated, CPoint* from, CPoint* to);
    BOOL IsStitchVisible(CPoint from, CPoint to);
    static BOOL IsShortStitch(int x1, int y1, int x2, int y2);
    BOOL ScrollToNeedle();
    // The needle marker's polygon around a device point: the plus, or the knife of a cutwork
    // needle.
    static std::vector<CPoint> NeedleMarkerPolygon(CPoint device, BOOL cutwork);
    CPoint GetNeedlePoint() const { return m_ptNeedle; }

    // ---- navigation (StitchSimulatorNavigation.cpp)
    void OnToStart();
    void OnToEnd();
    void OnStepBack(UINT id);
    void OnStepForward(UINT id);
    void OnPrevEntry();
    void OnNextEntry();
    void OnPrevPart();
    void OnNextPart();
    void ApplyTypedPosition();
    void SeekToStitch(int stitch);
    void SeekToEntry(int entry);
    void SeekToCounter();
    void UpdateCounters();
    int GetStitch() const { return m_nStitch; }
    int GetTotalStitches() const { return m_nTotalStitches; }
    int GetEntry() const { return m_nEntry; }
    int GetSegment() const { return m_nSegment; }
    int GetPoint() const { return m_nPoint; }
    int GetEntryCount() const { return int(m_PlayList.size()); }
    int GetPartCount() const { return int(m_PartStarts.size()); }
    // The part the counters show: that of the last part start at or before the entry.
    int GetCurrentPart() const;

    // ---- controls, keys and layout (StitchSimulatorControls.cpp)
    BOOL PreTranslateMessage(MSG* msg) override;
    // A key of the simulator's; the first form reads Shift and Ctrl from the keyboard.
    void HandleKey(UINT key);
    void HandleKey(UINT key, BOOL shift, BOOL ctrl);
    void ApplyModeLayout();
    // The pane's height that shows the current layout's controls.
    int GetWantedHeight() const;
    void ShowExtendedControls(BOOL show);
    int GetSimuMode() const { return m_nSimuMode; }
    BOOL IsAutoScrollChecked() const;
    // The view is in a drawing drag, split mode or a stamp tool, or has its text input open.
    BOOL IsViewBusy() const;
    // Why a greyed button is greyed, in its tip: no stitches to play, nothing running to stop, the
    // simulation not started, or at its first or last stitch.
    static constexpr UINT kPlayNoStitches = 9841, kStopNotRunning = 9842, kNoStitches = 9843,
                          kAtFirstStitch = 9844, kAtLastStitch = 9845, kNotStarted = 9846;
    // The tip over the greyed button, 0 when none.
    UINT WhyGreyed(UINT id) const { return m_Greyed.Why(Item(id)); }
    // The total's tip: it counts every needle step, the status bar only those that move.
    static constexpr UINT kTotalCountsEveryStep = 9871;
    // The tips of the controls that are no buttons of m_Buttons (the sliders, the check box and
    // the mode button) follow the pane's state: the greyed position slider says why.
    void UpdateControlTips();

protected:
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnUpdatePlayPause(CCmdUI* cmdUI);
    afx_msg void OnUpdateStop(CCmdUI* cmdUI);
    afx_msg void OnUpdateBackward(CCmdUI* cmdUI);
    afx_msg void OnUpdateForward(CCmdUI* cmdUI);
    afx_msg void OnMode();
    afx_msg void OnUpdateMode(CCmdUI* cmdUI);
    afx_msg void OnAutoScroll();
    afx_msg void OnUpdateAutoScroll(CCmdUI* cmdUI);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    afx_msg void OnMove(int x, int y);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNumberFieldFocus();
    afx_msg void OnNumberFieldBlur();
    afx_msg LRESULT OnApplyTyped(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // ---- the timer, whether or not the pane has a window yet
    void StartTimer(UINT interval);
    void StopTimer();
    // Playback ends: the play icon, the flag cleared, the timer killed.
    void EndPlayback();
    void ShowPlayIcon(BOOL playing);
    // Greys the command's button or frees it; greyed, it says whyId in its tip (0: none), as a
    // greyed button's own tip does not show.
    void EnableButton(CCmdUI* cmdUI, BOOL enable, UINT whyId);
    // The button's own tip, what it does; none while it says why it is greyed.
    void ShowOwnTip(size_t index);
    // After a manual move while playing: playback goes on one second later.
    void PauseOneSecond();
    // After a move: auto-scroll, counters, the view redrawn up to the new position.
    void AfterMove(BOOL erase);
    // Next stitch at the end reached while playing stops playback.
    void StopAtEnd();
    // ---- drawing helpers
    COLORREF ThreadColor(UINT colorId) const;
    // The segment at the position; FALSE past the play list's or the entry's end.
    BOOL GetCurrentSegment(CSewSeg& segment) const;
    // The point at the position (at the end the first point of the last entry); FALSE for an
    // empty play list.
    BOOL GetPositionPoint(CPoint& point) const;
    // Moves the point on (at the segment's end to the next segment), then, at the entry's end, to
    // the next entry; TRUE when the end of the play list is reached.
    BOOL AdvancePoint(int pointCount);
    BOOL AdvanceEntryAtEnd();
    // Runs over the stitches that do not show from the needle; FALSE at the end of the play list.
    BOOL FindNextVisibleStitch(int& skipped);
    // The time given to k stitches run over.
    void WaitForSkipped(int skipped);
    // Copies the client area of the picture to the window and draws the needle marker.
    void CopyPictureToWindow(BOOL prepared);
    BOOL IsPartStart(int entry) const;
    void DrawDot(CDC* dc, CPoint p, COLORREF color, UINT colorId, BOOL rotated);
    void DrawCutMark(CDC* dc, CPoint p, UINT colorId, BOOL rotated);
    // The last highlighted stitch back in its thread colour.
    void RepaintLastStitch(CDC* dc);
    void ReachedEndOfList();
    BOOL Rotated() const;
    void UpdateLabels();
    CWnd* Item(UINT id) const;

    std::unique_ptr<ISimulatorHost> m_pHost;

    // ---- members in the order of the simulator's model
    int m_nSpeed = 3;
    int m_nStepStitch = 1;
    std::vector<CSew> m_PlayList;
    BOOL m_bPartMode = FALSE;
    std::vector<int> m_PartStarts;
    BOOL m_bActive = FALSE;
    BOOL m_bCanPlay = FALSE;
    CObList m_SavedSelection;
    CRect m_rcSelectedParts{0, 0, 0, 0};
    BOOL m_bNudging = FALSE;
    BOOL m_bPlaying = FALSE;
    BOOL m_bSliderDrag = FALSE;
    BOOL m_bHaveView = FALSE;
    CPoint m_ptNeedle{0, 0};
    int m_nStitch = 0;
    int m_nTotalStitches = 0;
    int m_nEntryCount = 0;
    int m_nPartCount = 0;
    int m_nEntry = 0;
    int m_nSegment = 0;
    int m_nPoint = 0;
    CPoint m_ptLastFrom{0, 0};
    CPoint m_ptLastTo{0, 0};
    COLORREF m_crLastStitch = 0;
    int m_nLastPenStyle = PS_SOLID;
    BOOL m_bLastStitchValid = FALSE;
    BOOL m_bLastCutwork = FALSE;
    BOOL m_bCounted = FALSE;
    BOOL m_bResumeAfterPause = FALSE;
    BOOL m_bPaneMoved = FALSE;
    int m_nLastSliderStitch = -1;
    int m_nBatch = 9;
    CDC* m_pPictureDC = nullptr;
    CPen m_penNeedle;
    BOOL m_bApplyLayoutOnSize = TRUE;
    BOOL m_bClosed = FALSE;
    CMFCToolBarImages m_Images;
    // Buttons 1690, 1691, 2620, 2621, 2618, 2617, 2616, 2614, 2613, 2612, 1695, 1694, 1744, 1743.
    std::array<CMFCButton, 14> m_Buttons;
    CGreyedTips m_Greyed;
    // The tips of the sliders, the check box and the mode button, and the text each shows.
    CToolTipCtrl m_ControlTips;
    std::vector<std::pair<HWND, UINT>> m_ControlTipTexts;
    CBitmapButton m_btnMode;
    CStitchSliderCtrl m_Slider;
    int m_nLook = 0;
    int m_nSimuMode = 0;
    // The timer as set: running, and its interval.
    BOOL m_bTimerRunning = FALSE;
    UINT m_nRunningInterval = 0;
    BOOL m_bControlsBound = FALSE;
    // The frame holds the sliders disabled (DisableSliders).
    BOOL m_bSlidersHeld = FALSE;
    BOOL m_bApplyingTyped = FALSE;
};
