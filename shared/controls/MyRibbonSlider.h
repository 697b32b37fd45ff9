// CMyMFCRibbonSlider: the ribbon's slider whose copies (the quick access toolbar, collapsed
// panels) share one remembered position, so that a change in one shows in all of them after the
// view's next refresh.
#pragma once

#include "platform/ui/ribbon/RibbonSlider.h"

class CMyMFCRibbonSlider : public CMFCRibbonSlider {
    DECLARE_DYNCREATE(CMyMFCRibbonSlider)
public:
    CMyMFCRibbonSlider() = default;
    CMyMFCRibbonSlider(UINT id, int width) : CMFCRibbonSlider(id, width) {}

    // The position (limited to the range) made the remembered one.
    void SetPosAndRemember(int pos, BOOL redraw);
    // This element takes the remembered position (no redraw) and returns it.
    int RestoreRememberedPos();
    static int RememberedPos() { return s_nRememberedPos; }

    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    BOOL OnAutoRepeat() override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;

private:
    // The one position all sliders of this class share.
    static int s_nRememberedPos;
};
