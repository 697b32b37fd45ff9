// The sewing-attribute pane's host in the editor: the active document's defaults, the profile,
// the resource library's strings and message boxes through the window layer; what belongs to the
// frame (its context flags, the editing view, the sewing-order window, the folders) through hooks
// that the program fills; the sewing-order window's hooks stay empty while that window is still to
// come (the frame's table of waiting seams).
#pragma once

#include "editor/model/attrrules/sewing/DocSewAttrDefaults.h"
#include "editor/model/attrrules/sewing/SewAttrPaneParts.h"

#include <functional>
#include <optional>

struct SewAttrFrameHooks {
    std::function<ISewAttrSelection*()> viewSelection;
    std::function<ISewAttrSelection*()> windowSelection;
    std::function<SewAttrContextFlags()> contextFlags;
    std::function<int()> viewUnit;
    std::function<int()> languageId;
    std::function<void(int)> setSharpCornerType;
    std::function<void(BOOL, const RECT*)> invalidateView;
    std::function<void(BOOL)> updateRegionSewControls;
    std::function<void()> focusToView;
    std::function<void()> clearSelectionAndRefresh;
    std::function<COLORREF()> paneBackColor;
    // Without them the active document's services name the folders.
    std::function<CString()> installFolder;
    std::function<CString()> userDataFolder;
};

class CEditorSewAttrHost : public ISewAttrPaneHost {
public:
    explicit CEditorSewAttrHost(SewAttrFrameHooks hooks) : m_Hooks(std::move(hooks)) {}

    ISewAttrDefaults* GetDefaults() override;
    ISewAttrSelection* GetViewSelection() override;
    ISewAttrSelection* GetWindowSelection() override;
    SewAttrContextFlags GetContextFlags() override;
    int GetViewUnit() override;
    int GetLanguageID() override;
    void SetViewSharpCornerType(int type) override;
    void InvalidateView(BOOL referenceWindow, const RECT* rect) override;
    void UpdateRegionSewControlsFromSelection(BOOL off) override;
    void SetFocusToView() override;
    void ClearSelectionAndRefresh() override;
    COLORREF GetPaneBackColor() override;
    void ShowMessage(UINT stringId) override;
    CString LoadString(UINT id) override;
    int GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) override;
    void WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) override;
    CString GetProfileString(LPCTSTR section, LPCTSTR entry) override;
    void WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) override;
    CString GetInstallFolder() override;
    CString GetUserDataFolder() override;

private:
    SewAttrFrameHooks m_Hooks;
    std::optional<CDocSewAttrDefaults> m_Defaults;
};
