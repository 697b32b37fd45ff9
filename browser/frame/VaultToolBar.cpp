/*
 * Adds the reason a command is greyed to its toolbar tip, taking the text from the top-level frame
 * once the base class has answered a tip request.
 */
#include "browser/frame/VaultToolBar.h"

#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/windows/FrameWnd.h"

CString CVaultToolBar::GreyedTip(int index) const {
    if (index < 0 || index >= GetCount() || m_strip.Enabled(index))
        return CString();
    const CFrameWnd* frame = GetTopLevelFrame();
    return frame ? frame->GetMenuItemTip(GetItemID(index)) : CString();
}

BOOL CVaultToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const BOOL answered = CMFCToolBar::OnNotify(wParam, lParam, result);
    // An enabled button gives an empty description, replacing any earlier reason.
    if (answered && m_strip.tip.Asks(lParam))
        if (auto* tip = dynamic_cast<CMFCToolTipCtrl*>(GetToolTips()))
            tip->SetDescription(GreyedTip(m_strip.hot));
    return answered;
}
