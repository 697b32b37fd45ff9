// CMFCPropertySheet: a property sheet whose pages may be chosen from a list or a tree of their
// captions at their left instead of tabs (SetLook before the sheet is shown).
#pragma once

#include "platform/ui/sheets/PropertySheet.h"

class CMFCPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CMFCPropertySheet)
public:
    enum PropSheetLook {
        PropSheetLook_Tabs,
        PropSheetLook_OutlookBar, // shown as a list
        PropSheetLook_Tree,
        PropSheetLook_OneNoteTabs, // shown as tabs
        PropSheetLook_List,
    };

    CMFCPropertySheet() = default;
    explicit CMFCPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0)
        : CPropertySheet(captionId, parent, selectPage) {}
    explicit CMFCPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0)
        : CPropertySheet(caption, parent, selectPage) {}
    ~CMFCPropertySheet() override = default;

    // navigationWidth: the list's or tree's width in pixels (tabs ignore it).
    void SetLook(PropSheetLook look, int navigationWidth = 100);
    PropSheetLook GetLook() const { return m_look; }

private:
    PropSheetLook m_look = PropSheetLook_Tabs;
};
