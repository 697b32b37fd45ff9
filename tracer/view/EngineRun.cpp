/*
 * Runs a blocking engine step on the window thread while timers open and feed a progress window.
 * The timers fire only when the step lets messages through, so a step that pumps none shows no
 * window. Run disables the owner and arms the delay, ShowProgressWindow builds the window, and
 * Finish undoes it all, from Run and again from the destructor.
 */
#include "tracer/view/EngineRun.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/common/TraceProgramValues.h"
#include "tracer/dialogs/EngineProgressDlg.h"
#include "tracer/engine/TraceProgress.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <QTimer>

#include <exception>

// The busy state that Finish restores is read here, not in Run.
CEngineRun::CEngineRun(CTraceProgramValues& values, CTraceProgress& progress, CWnd* owner, UINT stepText)
    : m_values(values), m_progress(progress), m_pOwner(owner), m_nStepText(stepText), m_nPreviousBusy(values.busyState) {}

CEngineRun::~CEngineRun() {
    Finish();
}

bool CEngineRun::CancelPressed() const {
    return m_bCancelled || (m_pProgress && m_pProgress->CancelPressed());
}

bool CEngineRun::Run(const std::function<void()>& step, const std::function<void()>& cleanUp) {
    m_values.busyState = BUSY_RUNNING;
    // Only an owner that is enabled now gets disabled, so Finish does not enable a window that was
    // already disabled before the run.
    if (m_pOwner && m_pOwner->GetSafeHwnd() && m_pOwner->IsWindowEnabled()) {
        // The focus goes back where it was, as after a modal dialog.
        m_hFocus = ::GetFocus();
        m_pOwner->EnableWindow(FALSE);
        m_bOwnerDisabled = true;
    }
    m_pDelay = std::make_unique<QTimer>();
    m_pDelay->setSingleShot(true);
    QObject::connect(m_pDelay.get(), &QTimer::timeout, [this] { ShowProgressWindow(); });
    m_pDelay->start(kProgressDelayMs);
    bool finished = true;
    try {
        step();
    } catch (const CException&) {
        finished = false;
    } catch (const std::exception&) {
        finished = false;
    }
    // Read before Finish destroys the window, so that CancelPressed still answers after the run.
    if (m_pProgress)
        m_bCancelled = m_pProgress->CancelPressed();
    // Comes before the message box, so that the box opens with the owner enabled and the timers
    // stopped.
    Finish();
    if (!finished) {
        if (cleanUp)
            cleanUp();
        CString text;
        text.Format(AfxLoadString(ForgeIds::MsgStepFault), AfxLoadString(m_nStepText).GetString());
        AfxMessageBox(text, MB_ICONSTOP);
    }
    return finished;
}

void CEngineRun::ShowProgressWindow() {
    if (m_pProgress)
        return;
    std::function<void()> stop;
    if (m_stop)
        stop = [this] {
            m_bCancelled = true;
            m_stop();
        };
    // Moved to m_pProgress only once created; when Create fails, the step goes on without a
    // window.
    auto window = std::make_unique<CEngineProgressDlg>(m_nStepText, stop);
    if (!window->Create(m_pOwner))
        return;
    window->ShowWindow(SW_SHOW);
    m_pProgress = std::move(window);
    // The bar follows the engine's steps, as the status bar's does.
    m_pBar = std::make_unique<QTimer>();
    QObject::connect(m_pBar.get(), &QTimer::timeout, [this] {
        if (m_pProgress)
            m_pProgress->ShowProgress(m_progress.GetProgressPos(), m_progress.GetProgressRange());
    });
    m_pBar->start(100);
    m_pProgress->ShowProgress(m_progress.GetProgressPos(), m_progress.GetProgressRange());
}

void CEngineRun::Finish() {
    // The timers go first, since their callbacks use this object and the window.
    m_pDelay.reset();
    m_pBar.reset();
    if (m_pProgress) {
        if (m_pProgress->GetSafeHwnd())
            m_pProgress->DestroyWindow();
        m_pProgress.reset();
    }
    // The owner is enabled before the focus returns, as a disabled window cannot take it.
    if (m_bOwnerDisabled && m_pOwner && m_pOwner->GetSafeHwnd()) {
        m_pOwner->EnableWindow(TRUE);
        if (m_hFocus && ::IsWindow(m_hFocus) && ::IsWindowEnabled(m_hFocus))
            ::SetFocus(m_hFocus);
    }
    m_bOwnerDisabled = false;
    m_hFocus = nullptr;
    m_values.busyState = m_nPreviousBusy;
}
