// The mouse over a window that shows ribbon elements (the ribbon bar, a pop-up): which element
// is highlighted, which one is pressed, the auto-repeat of a held element, and the mouse capture
// while a button is down. Internal to the ribbon.
#pragma once

#include "platform/core/base/Point.h"

#include <functional>

class CWnd;
class CMFCRibbonBaseElement;

class ElementTracker {
public:
    using HitTestFn = std::function<CMFCRibbonBaseElement*(CPoint)>;
    static constexpr UINT_PTR kRepeatTimer = 0xE3A1;

    ElementTracker(CWnd& window, HitTestFn hitTest);

    void MouseMove(CPoint point);
    void ButtonDown(CPoint point);
    void ButtonUp(CPoint point);
    void DoubleClick(CPoint point);
    // The mouse left the window: no element is highlighted (a pressed one stays pressed).
    void MouseLeave();
    // The auto-repeat timer fired.
    void Timer();
    // Ends a press and drops the highlight (the elements are about to change).
    void Reset();
    // An element goes away: the tracker lets go of it without calling it.
    void Forget(CMFCRibbonBaseElement* element);
    // Marks an element highlighted (keyboard), or none.
    void Highlight(CMFCRibbonBaseElement* element);

    CMFCRibbonBaseElement* Highlighted() const { return m_highlighted; }
    CMFCRibbonBaseElement* Pressed() const { return m_pressed; }
    // Called after the highlighted element changed.
    std::function<void()> onHighlightChanged;

private:
    CWnd& m_window;
    HitTestFn m_hitTest;
    CMFCRibbonBaseElement* m_highlighted = nullptr;
    CMFCRibbonBaseElement* m_pressed = nullptr;
    bool m_repeating = false;
};
