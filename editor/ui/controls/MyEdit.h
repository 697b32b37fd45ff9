// CMyEdit: the editor's text box (a rich edit) with its own context menu (cut, copy, paste,
// delete, select all) and only the Ctrl shortcuts of those: the rich edit's formatting and undo
// keys do nothing here.
#pragma once

#include "platform/ui/controls/RichEditCtrl.h"

class CMyEdit : public CRichEditCtrl {
public:
    static constexpr UINT ContextMenu = 5102;
    static constexpr UINT CommandDelete = 8230;

    BOOL PreTranslateMessage(MSG* msg) override;
    // A Ctrl+key that passes on to the box.
    static bool IsAllowedCtrlKey(UINT key);
    // The menu's command enabled for a selection, and for text on the clipboard.
    static bool IsCommandEnabled(UINT command, bool hasSelection, bool clipboardHasText);
    BOOL IsMenuOpen() const { return m_bMenuOpen; }

protected:
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnCut();
    afx_msg void OnCopy();
    afx_msg void OnPaste();
    afx_msg void OnDelete();
    afx_msg void OnSelectAll();
    DECLARE_MESSAGE_MAP()

private:
    int m_bMenuOpen = 0;
};
