// CEngineRun: one long step of the tracing engine on the window thread (the trace, the areas with
// their sewing attributes, the line image from the picture's colours, the stitches of the
// preview), as the program runs each of them:
// - BusyState is set for the step and put back on every way out, an exception included;
// - the main window is disabled, as a modal dialog disables its owner: the messages the step
//   lets through keep painting and running timers, but no mouse or key reaches a handler;
// - after half a second the progress window opens, with Cancel for a step that can stop;
// - an exception in the step is caught: a message names the step, and the caller's clean-up
//   puts the engine back as a failed step leaves it, so the document stays in its stage.
#pragma once

#include "platform/core/base/Types.h"

#include <functional>
#include <memory>

class CEngineProgressDlg;
class CTraceProgress;
class CTraceProgramValues;
class CWnd;
class QTimer;

class CEngineRun {
public:
    // The progress window's delay.
    static constexpr int kProgressDelayMs = 500;

    // owner: the main window, disabled while the step runs; stepText: what the progress window
    // and the fault's message say the step is.
    CEngineRun(CTraceProgramValues& values, CTraceProgress& progress, CWnd* owner, UINT stepText);
    ~CEngineRun();
    CEngineRun(const CEngineRun&) = delete;
    CEngineRun& operator=(const CEngineRun&) = delete;

    // The progress window offers Cancel, which calls the stop (from a message the step lets
    // through).
    void AllowCancel(std::function<void()> stop) { m_stop = std::move(stop); }
    // Runs the step; false when it threw (the message shown and the clean-up run).
    bool Run(const std::function<void()>& step, const std::function<void()>& cleanUp = {});
    bool CancelPressed() const;
    // The progress window while it shows (null before the delay and after the step).
    CEngineProgressDlg* ProgressWindow() const { return m_pProgress.get(); }

private:
    void ShowProgressWindow();
    void Finish();

    CTraceProgramValues& m_values;
    CTraceProgress& m_progress;
    CWnd* m_pOwner;
    UINT m_nStepText;
    std::function<void()> m_stop;
    int m_nPreviousBusy;
    bool m_bOwnerDisabled = false;
    HWND m_hFocus = nullptr;
    bool m_bCancelled = false;
    std::unique_ptr<CEngineProgressDlg> m_pProgress;
    std::unique_ptr<QTimer> m_pDelay;
    std::unique_ptr<QTimer> m_pBar;
};
