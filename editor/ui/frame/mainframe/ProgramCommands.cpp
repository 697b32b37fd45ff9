// Starting the sibling programs and the link program from the installation folder.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/parts/EditorApplication.h"

#include "platform/os/programs/StartProgram.h"
#include "platform/ui/system/Programs.h"

#include <array>

namespace {

struct CProgramEntry {
    UINT command;
    const char* executable;
    UINT failure; // "... could not be started: %1.", the cause in place of %1
};

constexpr std::array<CProgramEntry, 5> kPrograms{{
    {32794, "Traceforge", 754},
    {32795, "Fillsmith", 755},
    {32796, "Designvault", 756},
    {32797, "Glyphwright", 757},
    {32798, "Hoopcast", 758},
}};

const CProgramEntry* ProgramOf(UINT command) {
    for (const CProgramEntry& entry : kPrograms)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

} // namespace

int CMainFrame::StartInstalledProgram(UINT command) {
    const CProgramEntry* entry = ProgramOf(command);
    if (!entry)
        return kStartBadName;
    return StartOrTellFailure(entry->failure, command == 32798 ? MB_OK | MB_ICONEXCLAMATION : MB_OK,
                              m_strInstallFolder.GetString(), entry->executable, {});
}

void CMainFrame::OnStartSibling(UINT command) {
    if (command >= 32794 && command <= 32797)
        StartInstalledProgram(command);
}

void CMainFrame::OnUpdateStartSibling(CCmdUI* cmdUI) {
    IEditorApplication* app = App();
    cmdUI->Enable(app && app->IsEditorIdle());
}

void CMainFrame::StartLinkProgram() {
    StartInstalledProgram(32798);
}

void CMainFrame::OnStartLinkProgram() {
    StartLinkProgram();
}

void CMainFrame::OnUpdateStartLinkProgram(CCmdUI* cmdUI) {
    // The drive scan finds the link machines (it comes with the machine drives).
    cmdUI->Enable(View() != nullptr && m_bLinkMachinePresent);
}
