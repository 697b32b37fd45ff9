// The design property command (32774): the property dialog of the design under the focus.
#pragma once

#include "platform/ui/messages/CmdTarget.h"

#include <functional>

class CCmdUI;
class CColData;
class CDesignListView;
class CWriteDlg;
class CWnd;
class DesignListItem;

class CPropertyCommands : public CCmdTarget {
public:
    CPropertyCommands(CWnd& frame, CDesignListView& list, const CColData* colData);
    std::function<BOOL()> m_ListFocused;
    std::function<BOOL()> m_PanelFocused;
    std::function<BOOL()> m_Metric;
    CWriteDlg* m_pPanel = nullptr;
    BOOL m_bJapanese = FALSE;
    // Why Properties is not offered now (the string's id, for its tip), or 0 while it is.
    UINT Refusal(UINT command) const;

protected:
    afx_msg void OnProperties();
    afx_msg void OnUpdateProperties(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    // The design whose properties show, or null with the reason in refusal.
    DesignListItem* Chosen(UINT* refusal = nullptr) const;
    CWnd& m_Frame;
    CDesignListView& m_List;
    const CColData* m_pColData;
};
