// The frame's private messages: the status bar's progress indicator that long work drives, the
// wait dialog, the closing of modeless windows, and the frame's minimum size.
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/frame/WaitingSeams.h"

#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/frame/dialogs/WaitDlg.h"
#include "shared/reference/ReferenceWindow.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/RibbonProgressBar.h"
#include "platform/ui/windows/Styles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr UINT kProgressBar = 8911;
constexpr UINT kCancelLabel = 8056;

// Installed on the application while work that may be stopped waits on the window thread: events
// to the status bar (its Cancel button) pass, and the Escape key stops the work. The user's other
// input is held and handed on in its order once the work has ended; repaints of other windows
// are dropped and asked for again then, so that no paint reaches the design meanwhile. Timers
// and messages run.
class CProgressCancelInput : public QObject {
public:
    CProgressCancelInput(QWidget* bar, BOOL& stopAsked) : m_pBar(bar), m_rStopAsked(stopAsked) {}
    CProgressCancelInput(const CProgressCancelInput&) = delete;
    CProgressCancelInput& operator=(const CProgressCancelInput&) = delete;
    ~CProgressCancelInput() override {
        for (auto& [target, event] : m_Held)
            if (target)
                QCoreApplication::postEvent(target, event.release());
        for (const QPointer<QWidget>& widget : m_Repaint)
            if (widget)
                widget->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                m_rStopAsked = TRUE;
                return true;
            }
        }
        if (m_pBar && (widget == m_pBar || m_pBar->isAncestorOf(widget)))
            return false;
        if (event->isInputEvent() || type == QEvent::ContextMenu) {
            m_Held.emplace_back(widget, std::unique_ptr<QEvent>(event->clone()));
            return true;
        }
        if (type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::UpdateLater) {
            m_Repaint.emplace_back(widget);
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_pBar;
    BOOL& m_rStopAsked;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_Held;
    std::vector<QPointer<QWidget>> m_Repaint;
};
constexpr int kMinTrackWidth = 750;
constexpr int kMinTrackHeight = 590;

} // namespace

namespace FrameProgress {

UINT BeginLabel(int kind) {
    switch (kind) {
    case 3: return 8053;
    case 4: return 1208;
    case 5: return 1209;
    case 6: return 1210;
    case 7: return 1211;
    case 12: return 8054;
    case 8:
    case 9:
    case 10:
    case 11:
    case 13: return 0;
    default: return 8050;
    }
}

UINT StepLabel(int kind) {
    switch (kind) {
    case 3: return 8053;
    case 4: return 1208;
    case 5: return 1209;
    case 6: return 1210;
    case 7: return 1211;
    case 8: return 1215;
    case 9:
    case 10: return 1208;
    case 11: return 1210;
    case 12: return 8054;
    case 13: return 0;
    default: return 8050;
    }
}

CString StepText(int position, int minimum, int maximum) {
    const int range = std::abs(maximum - minimum);
    char text[16];
    std::snprintf(text, sizeof text, "%2d%%", range > 0 ? position * 100 / range : 0);
    return CString(text);
}

} // namespace FrameProgress

void CMainFrame::ShowProgressLabel(const CString& text) {
    if (CMFCRibbonBaseElement* pane = m_wndStatusBar.FindElement(FrameIds::StatusInformation)) {
        pane->SetText(text);
        pane->Redraw();
    }
}

LRESULT CMainFrame::OnProgressBegin(WPARAM cancellable, LPARAM) {
    const UINT label = FrameProgress::BeginLabel(m_nProgressKind);
    m_wndStatusBar.SetInformation(nullptr);
    ShowProgressLabel(label ? AfxLoadString(label) : CString());
    m_bProgressCancellable = cancellable != 0;
    m_bProgressCancelled = FALSE;
    if (m_bProgressCancellable && !m_pProgressInput)
        m_pProgressInput =
            std::make_shared<CProgressCancelInput>(WidgetOfWindow(&m_wndStatusBar), m_bProgressCancelled);
    m_wndStatusBar.RecalcLayout();
    const int space = m_wndStatusBar.GetSpace();
    if (space < 20)
        return 0;
    if (m_bProgressCancellable && !m_wndStatusBar.FindElement(FrameIds::ProgressCancel))
        m_wndStatusBar.AddDynamicElement(new CMFCRibbonButton(FrameIds::ProgressCancel, AfxLoadString(kCancelLabel)));
    auto* bar = new CMFCRibbonProgressBar(kProgressBar, std::min(space, 150), 22);
    m_wndStatusBar.AddDynamicElement(bar);
    m_wndStatusBar.RecalcLayout();
    m_wndStatusBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

LRESULT CMainFrame::OnProgressRange(WPARAM minimum, LPARAM maximum) {
    auto* bar = dynamic_cast<CMFCRibbonProgressBar*>(m_wndStatusBar.FindElement(kProgressBar));
    if (!bar)
        return 0;
    bar->SetRange(int(minimum), int(maximum));
    bar->SetPos(0, TRUE);
    m_wndStatusBar.RecalcLayout();
    m_wndStatusBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

LRESULT CMainFrame::OnProgressStep(WPARAM position, LPARAM) {
    auto* bar = dynamic_cast<CMFCRibbonProgressBar*>(m_wndStatusBar.FindElement(kProgressBar));
    if (!bar)
        return 0;
    const int range = std::abs(bar->GetRangeMax() - bar->GetRangeMin());
    const int pos = int(position);
    if (range > 0 && pos <= range) {
        const UINT label = FrameProgress::StepLabel(m_nProgressKind);
        const CString text = FrameProgress::StepText(pos, bar->GetRangeMin(), bar->GetRangeMax());
        if (m_nProgressKind == 13) {
            // The import keeps the window answering: one waiting event per step.
            PumpDialogMessages(this);
            ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        }
        ShowProgressLabel((label ? AfxLoadString(label) : CString()) + text);
    }
    bar->SetPos(pos, TRUE);
    m_wndStatusBar.RecalcLayout();
    m_wndStatusBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (m_bProgressCancellable)
        HearProgressCancel();
    return m_bProgressCancellable && m_bProgressCancelled ? FrameIds::ProgressStopAsked : 0;
}

void CMainFrame::HearProgressCancel() {
    auto* filter = static_cast<CProgressCancelInput*>(m_pProgressInput.get());
    if (!filter || m_bProgressCancelled)
        return;
    qApp->installEventFilter(filter);
    // A click's command is posted: the second round delivers it.
    for (int round = 0; round < 2 && !m_bProgressCancelled; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(filter);
}

void CMainFrame::OnProgressCancel() {
    if (m_bProgressCancellable)
        m_bProgressCancelled = TRUE;
}

LRESULT CMainFrame::OnProgressEnd(WPARAM repaintNow, LPARAM) {
    m_bProgressCancellable = FALSE;
    m_bProgressCancelled = FALSE;
    m_wndStatusBar.RemoveElement(FrameIds::ProgressCancel);
    // What the user did meanwhile goes on now.
    m_pProgressInput.reset();
    m_wndStatusBar.RemoveElement(kProgressBar);
    m_wndStatusBar.RecalcLayout();
    m_wndStatusBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (repaintNow)
        if (CView* view = GetActiveView()) {
            view->Invalidate(FALSE);
            view->UpdateWindow();
        }
    return 0;
}

std::intptr_t FrameProgressCallback(void* window, std::uint32_t* record) {
    // A worker's report goes through the runner that waits for it, never straight to a window.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!record || !application || QThread::currentThread() != application->thread())
        return 0;
    CMainFrame* frame = GetMainFrame();
    // The pointer is compared, never followed, until it is known to be the frame.
    if (!frame || window != static_cast<void*>(static_cast<CWnd*>(frame)) || !frame->GetSafeHwnd())
        return 0;
    return std::intptr_t(frame->SendMessage(UINT(record[0]), WPARAM(record[1]), LPARAM(record[2])));
}

LRESULT CMainFrame::OnShowWaitDialog(WPARAM, LPARAM) {
    // The template output dialog of the view, the other parent the Part names, comes with the
    // fonts' dialogs; until then the frame is the parent.
    m_pWaitDialog = std::make_unique<CWaitDlg>(this, EditorWait::Dialog, EditorWait::Progress);
    if (m_pWaitDialog->GetSafeHwnd()) {
        m_pWaitDialog->Invalidate();
        m_pWaitDialog->UpdateWindow();
    }
    return 1;
}

LRESULT CMainFrame::OnHideWaitDialog(WPARAM, LPARAM) {
    m_pWaitDialog.reset();
    return 1;
}

LRESULT CMainFrame::OnWaitDialogStep(WPARAM position, LPARAM) {
    if (m_pWaitDialog)
        m_pWaitDialog->SetProgress(int(position));
    return 0;
}

LRESULT CMainFrame::OnCloseReferenceWindow(WPARAM, LPARAM) {
    if (m_pReferenceWnd) {
        m_pReferenceWnd->DestroyWindow();
        m_pReferenceWnd.reset();
    }
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Hoopdesk", "RefWndShow", 0);
    return 1;
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    CFrameWndEx::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = kMinTrackWidth;
    info->ptMinTrackSize.y = kMinTrackHeight;
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // An accelerator during a drag would act in the middle of it.
    if (HIWORD(wParam) == 1 && CWnd::GetCapture())
        return FALSE;
    return CFrameWndEx::OnCommand(wParam, lParam);
}

BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    // While the design's file is read aside, no command acts: the design it would act on goes.
    if (IEditorApplication* app = App(); app && app->IsWorkingAside()) {
        if (code == CN_UPDATE_COMMAND_UI && extra) {
            static_cast<CCmdUI*>(extra)->Enable(FALSE);
            return TRUE;
        }
        if (code == CN_COMMAND)
            return TRUE;
    }
    if (const WaitingSeams::CSubsystem* waiting = WaitingSeams::ForCommand(id)) {
        if (code == CN_UPDATE_COMMAND_UI && extra) {
            IEditorApplication* app = App();
            static_cast<CCmdUI*>(extra)->Enable(app && app->IsEditorIdle());
            return TRUE;
        }
        if (code == CN_COMMAND) {
            if (!handlerInfo)
                WaitingSeams::ShowMessage(*waiting);
            return TRUE;
        }
    }
    return CFrameWndEx::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMainFrame::OnUpdateFrameTitle(BOOL addToTitle) {
    m_titleDue = false;
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* document = GetActiveDocument();
    if (addToTitle && document)
        UpdateFrameTitleForDocument(document->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
    if (m_wndRibbonBar.GetSafeHwnd())
        m_wndRibbonBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMainFrame::UpdateFrameTitleForDocument(LPCTSTR name) {
    CString title;
    if (name) {
        title = name;
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            title += number;
        }
        title += " - ";
    }
    // The title the frame was made with; the program's name when it had none.
    CString shown = m_strTitleCopy;
    if (shown.IsEmpty() && AfxGetAppName())
        shown = AfxGetAppName();
    SetWindowText(title + shown);
    // The ribbon's caption takes a single "&" as a mnemonic: the first one is doubled there.
    const int amp = shown.Find('&');
    if (amp >= 0)
        shown.Insert(amp, '&');
    m_strTitle = title + shown;
}

// ---- designs from the other programs ----

IDesignHandOff* CMainFrame::HandOff() const {
    CDocument* document = const_cast<CMainFrame*>(this)->GetActiveDocument();
    IEditorApplication* app = App();
    return app ? app->HandOffOf(document) : dynamic_cast<IDesignHandOff*>(document);
}

BOOL CMainFrame::MayImportNow() const {
    IEditorApplication* app = App();
    // A modal dialog of the editor disables the frame; a busy editor drops the request.
    return IsWindowEnabled() && app && app->IsEditorIdle();
}

void ForceForegroundWindow(CWnd* window) {
    if (!window || !window->GetSafeHwnd())
        return;
    // The window system decides about focus stealing itself: raise and ask for activation.
    window->BringWindowToTop();
    window->SetForegroundWindow();
}

LRESULT CMainFrame::OnTraceforgeToHoopdesk(WPARAM, LPARAM) {
    IDesignHandOff* handOff = HandOff();
    if (!handOff || !MayImportNow())
        return 1;
    ForceForegroundWindow(this);
    handOff->OnImportFromTraceforge();
    return 1;
}

namespace {

// The bytes of the block that came with a message, taken and the block freed; nothing when the
// message brought no block.
std::string TakeBlock(WPARAM block) {
    const std::vector<std::uint8_t> bytes = TakeMessageBlock(block);
    return std::string(bytes.begin(), bytes.end());
}

// A path the user can read as a regular file.
bool IsReadableFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), error) &&
           ::access(path.c_str(), R_OK) == 0;
}

} // namespace

LRESULT CMainFrame::OnDesignvaultImportFile(WPARAM block, LPARAM) {
    std::string path = TakeBlock(block);
    // The path may come with its terminating zero.
    if (const size_t end = path.find('\0'); end != std::string::npos)
        path.resize(end);
    IDesignHandOff* handOff = HandOff();
    if (!handOff || !MayImportNow() || !IsReadableFile(path))
        return 1;
    handOff->ImportFileFromPath(path.c_str());
    return 1;
}

LRESULT CMainFrame::OnSetSize(WPARAM sender, LPARAM size) {
    IDesignHandOff* handOff = HandOff();
    // Only the program the import asked, and only while it waits.
    if (!handOff || !handOff->GetAwaitedSender() || reinterpret_cast<HWND>(sender) != handOff->GetAwaitedSender())
        return 1;
    handOff->SetSharedMemorySize(LOWORD(size), HIWORD(size));
    return 1;
}

LRESULT CMainFrame::OnSetHandle(WPARAM block, LPARAM) {
    const std::string bytes = TakeBlock(block);
    IDesignHandOff* handOff = HandOff();
    if (!handOff || !handOff->GetAwaitedSender())
        return 1;
    handOff->SetSharedMemoryData(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    return 1;
}
