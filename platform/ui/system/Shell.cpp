/*
 * Opens documents and addresses with the desktop's program for them, and tells the user when
 * starting a program failed. ShellExecute makes a URL from an address or from an existing file and
 * passes it to QDesktopServices, unless UrlOpener is set, which then takes the call instead. All
 * its outcomes leave as a number in an HINSTANCE, 42 for success.
 */
#include "platform/ui/system/Programs.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/strings/CodePage.h"
#include "platform/os/programs/StartProgram.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/dialogs/MessageBox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <cstring>

namespace {

HINSTANCE ShellResult(int code) {
    return reinterpret_cast<HINSTANCE>(std::uintptr_t(code));
}

// Compares exact lower-case prefixes; any other text is treated as a file name.
bool IsAddress(const char* text) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (std::strncmp(text, scheme, std::strlen(scheme)) == 0)
            return true;
    return false;
}

} // namespace

HINSTANCE ShellExecute(HWND, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR, int) {
    if ((operation && *operation && std::strcmp(operation, "open") != 0) || (parameters && *parameters) || !file ||
        !*file)
        return ShellResult(SE_ERR_NOASSOC);
    QUrl url;
    // The opener gets the address just as the caller gave it, before any conversion or check of
    // the URL.
    if (IsAddress(file) && UrlOpener())
        return ShellResult(UrlOpener()(CString(file)) ? 42 : SE_ERR_NOASSOC);
    if (IsAddress(file)) {
        const std::optional<std::string> utf8 = CodePage::ToUtf8(file);
        if (!utf8)
            return ShellResult(SE_ERR_NOASSOC);
        // Strict parsing leaves a malformed address invalid instead of repairing it, so the
        // isValid test below turns it away.
        url = QUrl(QString::fromStdString(*utf8), QUrl::StrictMode);
    } else {
        std::string path;
        try {
            path = ToSystemPath(file);
        } catch (const CException&) {
            // A name that cannot be turned into a system path is reported like a file that is not
            // there.
            return ShellResult(SE_ERR_FNF);
        }
        const QFileInfo info(QString::fromStdString(path));
        if (!info.exists())
            return ShellResult(SE_ERR_FNF);
        url = QUrl::fromLocalFile(info.absoluteFilePath());
        if (UrlOpener())
            return ShellResult(UrlOpener()(CString(url.toEncoded().constData())) ? 42 : SE_ERR_NOASSOC);
    }
    if (!url.isValid())
        return ShellResult(SE_ERR_NOASSOC);
    // Opening is the desktop's job: its program for the type or the address, never ours to run.
    return ShellResult(QDesktopServices::openUrl(url) ? 42 : SE_ERR_NOASSOC);
}

void TellStartFailure(UINT textId, UINT type, const std::string& folder, const std::string& fileName,
                      const StartOutcome& outcome) {
    CString text;
    AfxFormatString1(text, textId, StartFailureCause(folder, fileName, outcome).c_str());
    AfxMessageBox(text, type, textId);
}

int StartOrTellFailure(UINT textId, UINT type, const std::string& folder, const std::string& fileName,
                       const std::vector<std::string>& arguments) {
    const StartOutcome outcome = StartProgramWithCause(folder, fileName, arguments);
    // 32 itself counts as started here, so only results up to 31 are told to the user.
    if (outcome.result < 32)
        TellStartFailure(textId, type, folder, fileName, outcome);
    return outcome.result;
}
