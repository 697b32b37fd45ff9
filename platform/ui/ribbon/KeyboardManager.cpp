#include "platform/ui/ribbon/KeyboardManager.h"

#include "platform/resources/ResourceSource.h"
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/internal/RibbonState.h"
#include "platform/ui/windows/FrameWnd.h"

IMPLEMENT_DYNAMIC(CKeyboardManager, CObject)

CFrameWnd* CKeyboardManager::FrameOf(CFrameWnd* frame) {
    if (frame)
        return frame;
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
}

CString CKeyboardManager::Section(LPCTSTR profileName, CFrameWnd* frame) {
    CString section;
    if (profileName && *profileName) {
        section = profileName;
        section += '\\';
    }
    section.AppendFormat("Keyboard-%u", frame->m_nIDHelp);
    return section;
}

std::vector<ACCEL> CKeyboardManager::GetAccelerators(CFrameWnd* frame) {
    std::vector<ACCEL> entries;
    if (!frame || !frame->m_hAccelTable)
        return entries;
    entries.resize(size_t(CopyAcceleratorTable(frame->m_hAccelTable, nullptr, 0)));
    if (!entries.empty())
        entries.resize(size_t(CopyAcceleratorTable(frame->m_hAccelTable, entries.data(), int(entries.size()))));
    return entries;
}

BOOL CKeyboardManager::SetAccelerators(CFrameWnd* frame, const std::vector<ACCEL>& entries) {
    if (!frame)
        return FALSE;
    std::vector<ACCEL> copy = entries;
    HACCEL table = copy.empty() ? nullptr : CreateAcceleratorTable(copy.data(), int(copy.size()));
    if (!copy.empty() && !table)
        return FALSE;
    // The table the frame had from its resource stays with the resource; one made here goes.
    if (frame->m_hAccelTable)
        DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = table;
    return TRUE;
}

BOOL CKeyboardManager::LoadState(LPCTSTR profileName, CFrameWnd* frame) {
    frame = FrameOf(frame);
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    if (!frame || !app)
        return FALSE;
    const CString stored = app->GetSectionString(Section(profileName, frame), "Accelerators", "");
    if (stored.IsEmpty())
        return FALSE;
    const auto entries = RibbonState::ParseAccelerators(stored.Std());
    if (!entries)
        return FALSE;
    return SetAccelerators(frame, *entries);
}

BOOL CKeyboardManager::SaveState(LPCTSTR profileName, CFrameWnd* frame) {
    frame = FrameOf(frame);
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    if (!frame || !app)
        return FALSE;
    return app->WriteSectionString(Section(profileName, frame), "Accelerators",
                                   RibbonState::FormatAccelerators(GetAccelerators(frame)).c_str());
}

BOOL CKeyboardManager::ResetAll(LPCTSTR profileName, CFrameWnd* frame) {
    frame = FrameOf(frame);
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    if (!frame || !app)
        return FALSE;
    app->DeleteSection(Section(profileName, frame));
    if (frame->m_hAccelTable)
        DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = nullptr;
    if (frame->m_nIDHelp)
        frame->LoadAccelTable(MAKEINTRESOURCE(frame->m_nIDHelp));
    return TRUE;
}

CString CKeyboardManager::KeyText(const ACCEL& key) {
    return CString(Res::KeyText(Res::Accelerator{key.fVirt, key.key, key.cmd}).c_str());
}

BOOL CKeyboardManager::ParseKeyText(LPCTSTR text, ACCEL& key) {
    if (!text)
        return FALSE;
    const auto parsed = Res::ParseKey(text);
    if (!parsed)
        return FALSE;
    key.fVirt = parsed->flags;
    key.key = parsed->key;
    return TRUE;
}

BOOL CKeyboardManager::FindDefaultAccelerator(UINT command, CString& label, CFrameWnd* frame, BOOL) {
    if (command == 0 || command > 0xFFFF)
        return FALSE;
    for (const ACCEL& entry : GetAccelerators(frame))
        if (entry.cmd == command) {
            label = KeyText(entry);
            return TRUE;
        }
    return FALSE;
}
