#include "platform/ui/windows/Wnd.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/Painting.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QWidget>

namespace {

QRect ToQRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The contexts GetDC handed out, given back by ReleaseDC.
std::vector<std::unique_ptr<CDC>>& Handed() {
    static std::vector<std::unique_ptr<CDC>> handed;
    return handed;
}

} // namespace

void CWnd::Invalidate(BOOL erase) {
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    WindowState* state = StateOf(this);
    if (!state)
        return;
    const QRegion area = rect ? QRegion(ToQRect(*rect).normalized()) : QRegion(state->ClientRect());
    Painting::Invalidate(*state, area, erase != FALSE);
}

void CWnd::InvalidateRgn(CRgn* region, BOOL erase) {
    WindowState* state = StateOf(this);
    if (!state)
        return;
    Painting::Invalidate(*state, region ? RegionOf(*region) : QRegion(state->ClientRect()), erase != FALSE);
}

void CWnd::ValidateRect(LPCRECT rect) {
    WindowState* state = StateOf(this);
    if (state)
        Painting::Validate(*state, rect ? QRegion(ToQRect(*rect)) : QRegion(state->ClientRect()));
}

void CWnd::ValidateRgn(CRgn* region) {
    WindowState* state = StateOf(this);
    if (state)
        Painting::Validate(*state, region ? RegionOf(*region) : QRegion(state->ClientRect()));
}

void CWnd::UpdateWindow() {
    if (WindowState* state = StateOf(this))
        Painting::UpdateNow(*state);
}

BOOL CWnd::RedrawWindow(LPCRECT rectUpdate, CRgn* rgnUpdate, UINT flags) {
    WindowState* state = StateOf(this);
    if (!state)
        return FALSE;
    QRegion area = rgnUpdate ? RegionOf(*rgnUpdate) : rectUpdate ? QRegion(ToQRect(*rectUpdate)) : QRegion(state->ClientRect());
    if (flags & RDW_INVALIDATE)
        Painting::Invalidate(*state, area, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE)
        Painting::Validate(*state, area);
    if (flags & RDW_ALLCHILDREN) {
        for (WindowState* child : Lifecycle::Children(*state))
            if (child->wnd)
                child->wnd->RedrawWindow(nullptr, nullptr, flags & ~RDW_UPDATENOW);
            else if (child->widget)
                child->widget->update();
        // The layer's own widgets between windows (the captions and tabs of docking panes) show
        // the program's look as well.
        if (state->widget)
            for (QWidget* widget : state->widget->findChildren<QWidget*>())
                if (IsLayerContainer(widget))
                    widget->update();
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        Painting::UpdateNow(*state);
        if (flags & RDW_ALLCHILDREN)
            for (WindowState* child : Lifecycle::Children(*state))
                Painting::UpdateNow(*child);
    }
    return TRUE;
}

BOOL CWnd::GetUpdateRect(LPRECT rect, BOOL) {
    WindowState* state = StateOf(this);
    if (!state)
        return FALSE;
    const QRect bounds = state->invalid.boundingRect();
    if (rect)
        *rect = bounds.isEmpty() ? CRect() : CRect(bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                                                   bounds.top() + bounds.height());
    return !bounds.isEmpty();
}

namespace {

// The area as a region of the drawing layer, made anew in region; its type.
int CopyAreaIntoRgn(const QRegion& area, CRgn& region) {
    region.DeleteObject();
    region.CreateRectRgn(0, 0, 0, 0);
    for (const QRect& r : area) {
        CRgn part;
        part.CreateRectRgn(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        region.CombineRgn(&region, &part, RGN_OR);
    }
    return area.isEmpty() ? NULLREGION : area.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

int CWnd::GetUpdateRgn(CRgn* region, BOOL) {
    WindowState* state = StateOf(this);
    if (!state || !region)
        return ERROR;
    return CopyAreaIntoRgn(state->invalid, *region);
}

CDC* CWnd::GetDC() {
    Handed().push_back(std::make_unique<CClientDC>(this));
    return Handed().back().get();
}

CDC* CWnd::GetWindowDC() {
    Handed().push_back(std::make_unique<CWindowDC>(this));
    return Handed().back().get();
}

int CWnd::ReleaseDC(CDC* dc) {
    auto& handed = Handed();
    for (auto it = handed.begin(); it != handed.end(); ++it) {
        if (it->get() == dc) {
            handed.erase(it);
            return 1;
        }
    }
    return 0;
}

CDC* CWnd::BeginPaint(PAINTSTRUCT* paint) {
    auto dc = std::make_unique<CPaintDC>(this);
    if (paint)
        *paint = dc->m_ps;
    Handed().push_back(std::move(dc));
    return Handed().back().get();
}

void CWnd::EndPaint(const PAINTSTRUCT* paint) {
    auto& handed = Handed();
    for (auto it = handed.begin(); it != handed.end(); ++it) {
        auto* dc = dynamic_cast<CPaintDC*>(it->get());
        if (dc && paint && dc->m_hDC == paint->hdc) {
            handed.erase(it);
            return;
        }
    }
}

void CWnd::SetRedraw(BOOL redraw) {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return;
    state->redrawOff = !redraw;
    state->widget->setUpdatesEnabled(redraw != FALSE);
}

void CWnd::ScrollWindow(int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect) {
    WindowState* state = StateOf(this);
    if (!state)
        return;
    QRect scroll, clip;
    if (scrollRect)
        scroll = ToQRect(*scrollRect);
    if (clipRect)
        clip = ToQRect(*clipRect);
    Painting::Scroll(*state, dx, dy, scrollRect ? &scroll : nullptr, clipRect ? &clip : nullptr);
}

int CWnd::SetWindowRgn(HRGN region, BOOL redraw) {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return 0;
    if (!region) {
        state->windowRegion.reset();
        state->widget->clearMask();
    } else {
        CRgn* object = CRgn::FromHandle(region);
        if (!object)
            return 0;
        state->windowRegion = RegionOf(*object);
        // An empty mask means "no mask" to the widget: a window whose region is empty shows
        // nothing and takes no input, as with a mask of one pixel outside it.
        state->widget->setMask(state->windowRegion->isEmpty() ? QRegion(-1, -1, 1, 1) : *state->windowRegion);
        // The window system owns the region from now on.
        ::DeleteObject(region);
    }
    if (redraw)
        state->widget->update();
    return 1;
}

int CWnd::GetWindowRgn(HRGN region) const {
    WindowState* state = StateOf(this);
    CRgn* object = region ? CRgn::FromHandle(region) : nullptr;
    if (!state || !state->windowRegion || !object)
        return ERROR;
    // The caller's handle stays the one it gave: its area is replaced in place.
    CRgn copy;
    CopyAreaIntoRgn(*state->windowRegion, copy);
    return object->CombineRgn(&copy, nullptr, RGN_COPY);
}
