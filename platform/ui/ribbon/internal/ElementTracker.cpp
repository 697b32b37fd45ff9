/*
 * Turns a window's mouse events into calls on the ribbon elements under the cursor. ButtonDown
 * starts a press with the mouse captured, MouseMove then feeds that element alone, and ButtonUp or
 * Reset ends it. The element pointers are not owned, so Forget must be called before an element is
 * deleted.
 */
#include "platform/ui/ribbon/internal/ElementTracker.h"

#include "platform/ui/ribbon/RibbonBaseElement.h"
#include "platform/ui/windows/Wnd.h"

#include <utility>

ElementTracker::ElementTracker(CWnd& window, HitTestFn hitTest) : m_window(window), m_hitTest(std::move(hitTest)) {}

void ElementTracker::Highlight(CMFCRibbonBaseElement* element) {
    if (element == m_highlighted)
        return;
    CMFCRibbonBaseElement* old = m_highlighted;
    // The new state is stored before either element is told, so a callback that asks the tracker
    // sees it.
    m_highlighted = element;
    if (old)
        old->OnHighlight(FALSE);
    if (element)
        element->OnHighlight(TRUE);
    if (onHighlightChanged)
        onHighlightChanged();
}

void ElementTracker::MouseMove(CPoint point) {
    if (m_pressed) {
        // A pressed element keeps the mouse: it follows the drag (a slider's thumb).
        m_pressed->OnMouseMove(point);
        return;
    }
    CMFCRibbonBaseElement* hit = m_hitTest(point);
    Highlight(hit);
    if (hit)
        hit->OnMouseMove(point);
}

void ElementTracker::ButtonDown(CPoint point) {
    CMFCRibbonBaseElement* hit = m_hitTest(point);
    Highlight(hit);
    if (!hit || hit->IsDisabled())
        return;
    // Set before the element is called, so that a Forget or Reset during its handlers shows in the
    // check below.
    m_pressed = hit;
    m_window.SetCapture();
    hit->BeginPress();
    hit->OnLButtonDown(point);
    // The element may have gone with a pop-up that its press closed.
    if (m_pressed != hit)
        return;
    int delay = 0;
    // The timer starts only for a positive delay; an element without auto-repeat gets a single
    // press.
    if (hit->IsAutoRepeatMode(delay) && delay > 0) {
        m_repeating = true;
        m_window.SetTimer(kRepeatTimer, UINT(delay));
    }
}

void ElementTracker::ButtonUp(CPoint point) {
    if (m_repeating) {
        m_window.KillTimer(kRepeatTimer);
        m_repeating = false;
    }
    CMFCRibbonBaseElement* pressed = m_pressed;
    // Cleared first, so the element's handlers find no press in progress and the closing MouseMove
    // tests for a hit again, moving the highlight to where a drag ended.
    m_pressed = nullptr;
    if (::GetCapture() == m_window.GetSafeHwnd())
        ReleaseCapture();
    if (!pressed)
        return;
    pressed->OnLButtonUp(point);
    pressed->EndPress();
    MouseMove(point);
}

void ElementTracker::DoubleClick(CPoint point) {
    if (CMFCRibbonBaseElement* hit = m_hitTest(point))
        hit->OnLButtonDblClk(point);
}

void ElementTracker::MouseLeave() {
    if (!m_pressed)
        Highlight(nullptr);
}

void ElementTracker::Timer() {
    // Repeats go on until the element returns false or the press is gone.
    if (!m_pressed || !m_pressed->OnAutoRepeat()) {
        m_window.KillTimer(kRepeatTimer);
        m_repeating = false;
    }
}

void ElementTracker::Reset() {
    if (m_repeating) {
        m_window.KillTimer(kRepeatTimer);
        m_repeating = false;
    }
    if (m_pressed) {
        CMFCRibbonBaseElement* pressed = m_pressed;
        m_pressed = nullptr;
        // The press ends without OnLButtonUp, so the element does not take it as a click.
        pressed->EndPress();
        if (::GetCapture() == m_window.GetSafeHwnd())
            ReleaseCapture();
    }
    // The element is told, or it would stay lit: the tab clicked when the bar switches category.
    if (CMFCRibbonBaseElement* old = std::exchange(m_highlighted, nullptr))
        old->OnHighlight(FALSE);
}

// Only the pointers are compared. Timer and capture are given up only when the element was the
// pressed one.
void ElementTracker::Forget(CMFCRibbonBaseElement* element) {
    if (m_highlighted == element)
        m_highlighted = nullptr;
    if (m_pressed == element) {
        m_pressed = nullptr;
        if (m_repeating) {
            m_window.KillTimer(kRepeatTimer);
            m_repeating = false;
        }
        if (::GetCapture() == m_window.GetSafeHwnd())
            ReleaseCapture();
    }
}
