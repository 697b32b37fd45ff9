// The realistic view settings beside the realistic view: the frame's one modeless dialog, whose
// OK stores the values in the profile and the application and repaints the view, and whose
// Cancel asks the frame to close it.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/dialogs/options/RealSimuOptDialog.h"
#include "editor/ui/parts/EditorApplication.h"
#include "editor/model/services/EditingView.h"

#include "platform/ui/windows/Wnd.h"

void CMainFrame::OpenRealisticOptions(int lineWidth, int contrast, int brightness) {
    if (m_pRealisticOptions)
        return;
    auto dialog = std::make_unique<CRealSimuOptDialog>(this);
    dialog->m_nLineWidth = lineWidth;
    dialog->m_nContrast = contrast;
    dialog->m_nBrightness = brightness;
    dialog->writeProfile = [](const char* section, const char* key, int value) {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt(section, key, value);
    };
    dialog->applyValues = [this](int width, int contrastValue, int brightnessValue) {
        if (IEditorApplication* app = App()) {
            app->SetRealisticStitchSettings(width, contrastValue, brightnessValue);
        }
    };
    dialog->repaint = [this] {
        IEditorApplication* app = App();
        IEditingView* view = app ? app->GetEditingView() : nullptr;
        if (!view)
            return;
        view->MarkPictureStale();
        view->InvalidateViewRect(FALSE, nullptr);
        if (auto* window = dynamic_cast<CWnd*>(view); window && window->GetSafeHwnd())
            window->UpdateWindow();
    };
    // Posted: the dialog is still in its own handler when it asks.
    dialog->closeModeless = [this] { PostMessage(FrameIds::MsgCloseRealViewOptions, 0, 0); };
    if (!dialog->Create(CRealSimuOptDialog::IDD, this))
        return;
    dialog->ShowWindow(SW_SHOW);
    m_pRealisticOptions = std::move(dialog);
}

void CMainFrame::CloseRealisticOptions() {
    if (!m_pRealisticOptions)
        return;
    if (m_pRealisticOptions->GetSafeHwnd())
        m_pRealisticOptions->DestroyWindow();
    m_pRealisticOptions.reset();
}
