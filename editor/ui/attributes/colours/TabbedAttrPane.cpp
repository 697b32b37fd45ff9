#include "editor/ui/attributes/colours/TabbedAttrPane.h"

#include "platform/ui/windows/Styles.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CTabbedAttrPane, CTabbedPane)

BOOL AcceptsAttrPane(const CBasePane* pane) {
    if (!pane)
        return FALSE;
    // By name: the text attribute tab lives in a library of its own.
    for (const CRuntimeClass* cls = pane->GetRuntimeClass(); cls; cls = cls->m_pBaseClass) {
        const char* name = cls->m_lpszClassName;
        if (std::strcmp(name, "CTabColor") == 0 || std::strcmp(name, "CTabTextAttr") == 0 ||
            std::strcmp(name, "CTabSewAttr") == 0 || std::strcmp(name, "CTabbedPane") == 0)
            return TRUE;
    }
    return FALSE;
}

CTabbedAttrPane::CTabbedAttrPane() {
    // The left and right edges only.
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
}

BOOL CTabbedAttrPane::CanAcceptPane(const CBasePane* pane) const {
    return AcceptsAttrPane(pane);
}
