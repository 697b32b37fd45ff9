/*
 * Hands a document or address to the shell and, if that fails, shows an error box naming it; the
 * result tells the caller which it was.
 */
#include "shared/shell/HelpDocuments.h"

#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"

namespace {

void Tell(UINT textId, const CString& document) {
    CString text;
    AfxFormatString1(text, textId, document.GetString());
    AfxMessageBox(text, MB_ICONSTOP);
}

} // namespace

BOOL OpenHelpManual(const CString& path, UINT missingText, UINT noProgramText) {
    // ShellExecute reports success by a value above 32; lower ones are error codes, and SE_ERR_FNF
    // means the file was not found.
    const INT_PTR result = reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32)
        return TRUE;
    Tell(result == SE_ERR_FNF ? missingText : noProgramText, path);
    return FALSE;
}

BOOL OpenHelpPage(const CString& address, UINT failedText) {
    if (reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", address, nullptr, nullptr, SW_SHOWDEFAULT)) > 32)
        return TRUE;
    Tell(failedText, address);
    return FALSE;
}
