#include "editor/ui/controls/GreyedTips.h"

#include <algorithm>

void CGreyedTips::Enable(CWnd* control, BOOL enable, UINT whyId) {
    if (!control || !control->GetSafeHwnd())
        return;
    control->EnableWindow(enable);
    const UINT why = enable ? 0 : whyId;
    const HWND hwnd = control->GetSafeHwnd();
    if (!m_Tips.GetSafeHwnd()) {
        // The dialog's window was made again: its tools went with the old one.
        m_Causes.clear();
        if (!why || !m_Tips.Create(control->GetParent()))
            return;
        m_Tips.Activate(TRUE);
    }
    const auto found = std::find_if(m_Causes.begin(), m_Causes.end(),
                                    [&](const auto& cause) { return cause.first == hwnd; });
    if (found != m_Causes.end()) {
        if (found->second == why)
            return;
        m_Tips.DelTool(control);
        m_Causes.erase(found);
    }
    if (why && m_Tips.AddTool(control, why))
        m_Causes.emplace_back(hwnd, why);
}

UINT CGreyedTips::Why(const CWnd* control) const {
    if (!control || !m_Tips.GetSafeHwnd())
        return 0;
    const HWND hwnd = control->GetSafeHwnd();
    for (const auto& [window, why] : m_Causes)
        if (window == hwnd)
            return why;
    return 0;
}
