// The editor's media: the card sessions over the card writer found on the machine's USB bus, and
// the question asked when a design's file already exists on a machine's drive.
#include "editor/ui/frame/program/EditorAssembly.h"

#include "editor/ui/dialogs/namedrop/CopyDlg.h"
#include "shared/appinfo/Editions.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/internal/PathText.h"
#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/cards/UsbCardWriter.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/messages/Ids.h"
#include "platform/os/time/Clock.h"
#include "platform/os/usb/UsbTransport.h"

#include <memory>

std::function<std::unique_ptr<CCardSession>()> CardSessionsOver(std::shared_ptr<IUsbBus> bus, IClock& clock) {
    return [bus = std::move(bus), &clock]() -> std::unique_ptr<CCardSession> {
        auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
        std::vector<CardWriterId> ids;
        if (app && app->m_pszRegistryKey) {
            const char* profile = app->m_pszProfileName ? app->m_pszProfileName : app->m_pszExeName;
            const SettingsStore settings(FrameText::ToQt(app->m_pszRegistryKey).toStdString(),
                                         FrameText::ToQt(profile ? profile : "").toStdString());
            ids = CardWriterIdsFromSettings(settings, "CardWriter");
        }
        // The sessions borrow the bus, which this maker keeps: they live for one command, the
        // maker as long as the program's parts.
        auto session = std::make_unique<CCardSession>(CardWriterSetup{bus.get(), std::move(ids), &clock, nullptr});
        if (app)
            session->Init(app->m_nLanguage == Editions::LanguageJapanese, app->GetCardProgramInfo());
        return session;
    };
}

void AddMedia(CEditorParts& parts) {
    // The bus lives as long as the sessions the parts table makes.
    parts.makeCardSession = CardSessionsOver(std::shared_ptr<IUsbBus>(MakeLibUsbBus()), SystemClock());
    parts.askExistingFile = [](CWnd* parent, const CString& fileName, int& choice) {
        CCopyDlg dialog(0, parent);
        dialog.m_Message = fileName;
        dialog.m_nChoice = 0;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        choice = dialog.m_nChoice;
        return TRUE;
    };
}
