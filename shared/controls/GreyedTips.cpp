#include "shared/controls/GreyedTips.h"

#include <algorithm>

void CGreyedTips::Enable(CWnd* control, BOOL enable, UINT whyId) {
    if (!control || !control->GetSafeHwnd())
        return;
    control->EnableWindow(enable);
    const UINT why = enable ? 0 : whyId;
    const HWND hwnd = control->GetSafeHwnd();
    CToolTipCtrl& tips = *m_pTips;
    if (!tips.GetSafeHwnd()) {
        // The dialog's window was made again: its tools went with the old one.
        m_Causes.clear();
        if (!why || !tips.Create(control->GetParent()))
            return;
        tips.Activate(TRUE);
    }
    const auto found = std::find_if(m_Causes.begin(), m_Causes.end(),
                                    [&](const auto& cause) { return cause.first == hwnd; });
    if (found != m_Causes.end()) {
        if (found->second == why)
            return;
        tips.DelTool(control);
        m_Causes.erase(found);
    }
    if (why && tips.AddTool(control, why))
        m_Causes.emplace_back(hwnd, why);
}

UINT CGreyedTips::Why(const CWnd* control) const {
    if (!control || !m_pTips->GetSafeHwnd())
        return 0;
    const HWND hwnd = control->GetSafeHwnd();
    for (const auto& [window, why] : m_Causes)
        if (window == hwnd)
            return why;
    return 0;
}
