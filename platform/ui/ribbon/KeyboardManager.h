// CKeyboardManager: the keyboard shortcuts of the frames, as the user changed them in the
// customisation page. A frame's shortcuts start as the accelerator table of its resource id; the
// user's table replaces it and is kept in the section "Keyboard-<resource id>" below the
// application's registry base. A stored table that does not parse is ignored.
#pragma once

#include "platform/core/base/Object.h"
#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

#include <vector>

class CFrameWnd;

class CKeyboardManager : public CObject {
    DECLARE_DYNAMIC(CKeyboardManager)
public:
    CKeyboardManager() = default;
    ~CKeyboardManager() override = default;

    // The stored shortcuts of the frame (the main window when null) become its table.
    BOOL LoadState(LPCTSTR profileName = nullptr, CFrameWnd* frame = nullptr);
    // The frame's present table goes to the settings.
    BOOL SaveState(LPCTSTR profileName = nullptr, CFrameWnd* frame = nullptr);
    // Back to the table of the frame's resource, the stored one forgotten.
    BOOL ResetAll(LPCTSTR profileName = nullptr, CFrameWnd* frame = nullptr);

    // The frame's present shortcuts.
    static std::vector<ACCEL> GetAccelerators(CFrameWnd* frame);
    // The frame's table becomes one of these entries.
    static BOOL SetAccelerators(CFrameWnd* frame, const std::vector<ACCEL>& entries);
    // "Ctrl+S", "F5", "Del": a shortcut in words and back. FALSE for text that names no key.
    static CString KeyText(const ACCEL& key);
    static BOOL ParseKeyText(LPCTSTR text, ACCEL& key);
    // The words of the frame's first key for the command (what a tooltip names); FALSE when the
    // frame has no key for it.
    static BOOL FindDefaultAccelerator(UINT command, CString& label, CFrameWnd* frame, BOOL isDefault = TRUE);

private:
    static CFrameWnd* FrameOf(CFrameWnd* frame);
    static CString Section(LPCTSTR profileName, CFrameWnd* frame);
};
