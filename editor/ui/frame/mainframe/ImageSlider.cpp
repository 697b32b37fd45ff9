// The ribbon's slider of the background picture's display mode: the editing view sets it after
// every change of the mode and reads it when the user moved it.
#include "shared/controls/MyRibbonSlider.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/ribbon/RibbonBar.h"

namespace {

constexpr UINT kImageModeSliderId = 5225;

} // namespace

void CMainFrame::SetImageModeSlider(int position) {
    if (!GetSafeHwnd())
        return;
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(kImageModeSliderId, elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* slider = dynamic_cast<CMyMFCRibbonSlider*>(elements[i]))
            slider->SetPosAndRemember(position, TRUE);
}

int CMainFrame::GetImageModeSlider() {
    if (!GetSafeHwnd())
        return -1;
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(kImageModeSliderId, elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* slider = dynamic_cast<CMyMFCRibbonSlider*>(elements[i]))
            return slider->GetPos();
    return -1;
}
