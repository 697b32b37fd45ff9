/*
 * Runs the picture open and save dialogs over a struct of values that the caller owns. Each
 * function loads the remembered folder and filter into the dialog, shows it modally and copies the
 * choice back after OK. On any other result it returns FALSE before the first write, so the struct
 * keeps what it held.
 */
#include "editor/ui/frame/program/ViewImageDialogs.h"

#include "editor/ui/io/OpenTemplateDialog.h"

#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"

namespace {

constexpr UINT kImageSaveTitle = 5213;
constexpr UINT kImageSaveFilter = 5214;

} // namespace

namespace viewimage {

BOOL RunOpenDialog(CWnd* /*parent*/, IViewFrame::ImageOpenValues& values) {
    COpenTemplateDialog dialog;
    dialog.m_bPreview = values.preview;
    dialog.m_strFolder = values.folder;
    dialog.GetOFN().lpstrInitialDir = values.folder;
    dialog.m_nFilterIndex = values.filterIndex;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    values.path = dialog.GetPathName();
    values.folder = dialog.m_strFolder;
    values.preview = dialog.m_bPreview;
    values.filterIndex = dialog.m_nFilterIndex;
    return TRUE;
}

BOOL RunSaveDialog(CWnd* parent, IViewFrame::ImageSaveValues& values) {
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, AfxLoadString(kImageSaveFilter),
                       parent);
    // The title needs a named variable: the dialog structure keeps only a pointer to the text,
    // which must stay valid until DoModal returns.
    const CString title = AfxLoadString(kImageSaveTitle);
    dialog.GetOFN().lpstrTitle = title;
    dialog.GetOFN().lpstrInitialDir = values.folder;
    dialog.GetOFN().nFilterIndex = DWORD(values.filterIndex);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    values.path = dialog.GetPathName();
    // Windows counts file filters from 1 and leaves the user's last pick here, so the number can
    // seed the next run unchanged.
    values.filterIndex = int(dialog.GetOFN().nFilterIndex);
    return TRUE;
}

} // namespace viewimage
