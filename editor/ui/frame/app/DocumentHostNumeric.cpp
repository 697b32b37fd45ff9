// The document's numeric dialogs as the frame answers them: the dialogs and their previews work
// on the editing view, which the program hands in through the application's parts.
#include "editor/ui/frame/app/DocumentHost.h"

#include "editor/ui/parts/EditorParts.h"
#include "editor/ui/frame/app/HoopdeskApp.h"

BOOL CFrameDocServices::RunNumericSizeDialog(CNumericSizeAnswer& answer) {
    const auto& run = m_app.GetParts().runNumericSizeDialog;
    return run ? run(m_app.m_pMainWnd, answer) : FALSE;
}

BOOL CFrameDocServices::RunNumericRotateDialog(int& angle) {
    const auto& run = m_app.GetParts().runNumericRotateDialog;
    return run ? run(m_app.m_pMainWnd, angle) : FALSE;
}

BOOL CFrameDocServices::RunOffsetDialog(COffsetDialogValues& values) {
    const auto& run = m_app.GetParts().runOffsetDialog;
    return run ? run(m_app.m_pMainWnd, values) : FALSE;
}
