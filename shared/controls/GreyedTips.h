// The tips that say why a dialog's controls are greyed. One tooltip control serves the dialog,
// made when the first control is greyed with a cause; a control that comes alive again loses its
// tip, as a live control needs none.
#pragma once

#include "platform/ui/controls/ToolTipCtrl.h"

#include <utility>
#include <vector>

class CGreyedTips {
public:
    CGreyedTips() : m_pTips(&m_OwnTips) {}
    // The dialog's own tooltip control shows the tips (made here when the dialog has not yet).
    explicit CGreyedTips(CToolTipCtrl& tips) : m_pTips(&tips) {}
    CGreyedTips(const CGreyedTips&) = delete;
    CGreyedTips& operator=(const CGreyedTips&) = delete;

    // Greys the control or frees it; greyed, the mouse resting on it shows the text whyId (0: no
    // tip). A missing control is left alone.
    void Enable(CWnd* control, BOOL enable, UINT whyId);
    // The text shown over the control, 0 when none.
    UINT Why(const CWnd* control) const;

private:
    CToolTipCtrl m_OwnTips;
    CToolTipCtrl* m_pTips;
    std::vector<std::pair<HWND, UINT>> m_Causes;
};
