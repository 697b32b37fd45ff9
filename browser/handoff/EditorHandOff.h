// Handing designs to the editor: a PES design is opened by starting the editor with its path as
// one argument; any other design but PEN is imported into the editor's open design: the editor's
// window is found (or the editor started for an import and waited for, up to 3000 ms), and its
// path travels with the editor's import message, NUL included.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/messages/CmdTarget.h"
#include "platform/ui/windows/UiTypes.h"
#include "platform/os/programs/StartProgram.h"

#include <functional>
#include <string>
#include <vector>

class CCmdUI;
class CDesignListView;
class CLeftView;

constexpr const char* EditorClassName = "HoopdeskClass";
constexpr const char* EditorProgramName = "Hoopdesk";
constexpr const char* EditorImportSwitch = "VeldImportDataFromDV";

// How the editor is found and started (tests give their own).
struct EditorLink {
    std::function<HWND()> findEditor;
    std::function<StartOutcome(const std::string& folder, const std::string& file, const std::vector<std::string>& args)> start;
    std::function<CString()> installFolder;
    // Up to this long for the editor's window after a start.
    int waitMilliseconds = 3000;
};
EditorLink SystemEditorLink(std::function<CString()> installFolder);

class CEditorHandOff : public CCmdTarget {
public:
    CEditorHandOff(CLeftView& tree, CDesignListView& list, EditorLink link);

    // The editor's window, starting the editor for an import when it does not run; null (641 shown
    // when the start failed) when none came.
    HWND FindOrStartHoopdesk();
    // The first selected design: imported (642 when no editor window), or opened.
    void SendSelectedToHoopdesk();
    void OpenSelectedInHoopdesk();
    std::function<BOOL()> m_ListFocused;
    HWND m_hWndHoopdesk = nullptr;
    // Why Open in the editor or Import into the editor is not offered now (the string's id, for
    // its tip), or 0 while it is.
    UINT Refusal(UINT command) const;

protected:
    afx_msg void OnOpen();
    afx_msg void OnUpdateOpen(CCmdUI* ui);
    afx_msg void OnImport();
    afx_msg void OnUpdateImport(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    CLeftView& m_Tree;
    CDesignListView& m_List;
    EditorLink m_Link;
};
