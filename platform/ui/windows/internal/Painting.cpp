#include "platform/ui/windows/internal/Painting.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

class Provider : public CWindowDCProvider {
public:
    HDC GetDC(CWnd* window, WindowDCKind kind, PAINTSTRUCT* ps) override {
        WindowState* state = StateOf(window);
        if (!state || !state->widget)
            return nullptr;
        // Once the default painting has drawn the native control onto the paint's device, the
        // program draws over it.
        QImage& image = state->nativePainted ? state->overNative : state->Backing();
        HDC dc = CreateImageDC(&image);
        if (!dc)
            return nullptr;
        ++state->dcsOut;
        SetContextWindow(dc, window);
        if (kind != WindowDCKind::Paint)
            return dc;
        // The area to repaint becomes valid; erasing comes first, with this context.
        const QRegion area = state->invalid & QRect(QPoint(0, 0), image.size());
        const bool erase = state->erase;
        state->invalid = QRegion();
        state->erase = false;
        SetSystemClip(dc, &area);
        const QRect bounds = area.boundingRect();
        ps->rcPaint = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
        ps->fErase = FALSE;
        if (erase && !area.isEmpty()) {
            const LRESULT erased =
                Dispatch::Call(*state, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ps->fErase = erased ? FALSE : TRUE;
        }
        return dc;
    }

    void ReleaseDC(CWnd* window, HDC dc, WindowDCKind kind, const PAINTSTRUCT*) override {
        DeleteDC(dc);
        WindowState* state = StateOf(window);
        if (!state)
            return;
        --state->dcsOut;
        // What a client context drew shows at once; a paint context's area is shown by the
        // paint event that asked for it.
        if (kind != WindowDCKind::Paint && state->widget && !state->inPaint)
            state->widget->update(state->ClientRect());
    }
};

// The brush of the background of a control, and the colours of its text, as its parent chooses
// them with WM_CTLCOLOR...; applied to the widget's palette.
void ApplyControlColours(WindowState& state) {
    QWidget* widget = state.widget;
    QWidget* parentWidget = widget ? widget->parentWidget() : nullptr;
    WindowState* parent = parentWidget ? WindowTable::OfWidget(parentWidget) : nullptr;
    if (!parent)
        return;
    UINT message = 0;
    QPalette::ColorRole background = QPalette::Window;
    switch (state.cls.kind) {
    case WindowKind::Static:
    case WindowKind::Slider:
        message = WM_CTLCOLORSTATIC;
        break;
    case WindowKind::Button: {
        const DWORD type = state.style & BS_TYPEMASK;
        message = (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) ? WM_CTLCOLORBTN
                                                                                               : WM_CTLCOLORSTATIC;
        break;
    }
    case WindowKind::Edit:
    case WindowKind::ComboBox:
        message = (state.style & ES_READONLY) || !widget->isEnabled() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        background = QPalette::Base;
        break;
    case WindowKind::ListBox:
        message = WM_CTLCOLORLISTBOX;
        background = QPalette::Base;
        break;
    case WindowKind::ScrollBar:
        message = WM_CTLCOLORSCROLLBAR;
        break;
    default:
        return;
    }
    QImage probe(1, 1, QImage::Format_RGB32);
    HDC dc = CreateImageDC(&probe);
    CDC* cdc = CDC::FromHandle(dc);
    cdc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    cdc->SetBkColor(GetSysColor(background == QPalette::Base ? COLOR_WINDOW : COLOR_3DFACE));
    const auto brush = reinterpret_cast<HBRUSH>(
        Dispatch::Call(*parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(state.hwnd)));
    const COLORREF text = cdc->GetTextColor();
    DeleteDC(dc);

    const bool systemBrush = !brush || brush == GetSysColorBrush(COLOR_3DFACE) || brush == GetSysColorBrush(COLOR_WINDOW);
    const bool systemText = text == GetSysColor(COLOR_WINDOWTEXT);
    QPalette palette = QApplication::palette(widget);
    bool fill = false;
    if (!systemBrush) {
        LOGBRUSH lb{};
        if (GetObject(brush, sizeof lb, &lb) && lb.lbStyle == BS_SOLID) {
            palette.setColor(background, ToQColor(lb.lbColor));
            palette.setColor(QPalette::Button, ToQColor(lb.lbColor));
            fill = background == QPalette::Window;
        }
    }
    if (!systemText) {
        palette.setColor(QPalette::WindowText, ToQColor(text));
        palette.setColor(QPalette::Text, ToQColor(text));
        palette.setColor(QPalette::ButtonText, ToQColor(text));
    }
    // Only a change reaches the widget: setting the palette repaints it.
    if (widget->palette() != palette)
        widget->setPalette(palette);
    if (widget->autoFillBackground() != fill)
        widget->setAutoFillBackground(fill);
}

bool OwnerDrawn(const WindowState& state) {
    if (state.cls.kind == WindowKind::Button)
        return (state.style & BS_TYPEMASK) == BS_OWNERDRAW;
    if (state.cls.kind == WindowKind::Static)
        return (state.style & SS_TYPEMASK) == SS_OWNERDRAW;
    return false;
}

// The owner draws the whole control (WM_DRAWITEM to the parent) into its picture.
void DrawItem(WindowState& state, const QRegion& region) {
    QWidget* widget = state.widget;
    WindowState* parent = widget->parentWidget() ? WindowTable::OfWidget(widget->parentWidget()) : nullptr;
    if (!parent)
        return;
    QImage& image = state.Backing();
    if (state.cls.kind == WindowKind::Static) {
        // What lies behind the static shows where its owner draws nothing (an icon's transparent
        // pixels): the background its parent chooses, not what was drawn there before.
        ApplyControlColours(state);
        QPainter painter(&image);
        painter.setClipRegion(region);
        painter.fillRect(image.rect(), widget->palette().color(QPalette::Window));
    }
    HDC dc = CreateImageDC(&image);
    ++state.dcsOut;
    SetContextWindow(dc, state.wnd);
    SetSystemClip(dc, &region);
    DRAWITEMSTRUCT item{};
    item.CtlType = state.cls.kind == WindowKind::Button ? ODT_BUTTON : ODT_STATIC;
    item.CtlID = state.id;
    item.itemAction = ODA_DRAWENTIRE;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->isDown() || button->isChecked())
            item.itemState |= ODS_SELECTED;
    }
    if (widget->hasFocus())
        item.itemState |= ODS_FOCUS;
    if (!widget->isEnabled())
        item.itemState |= ODS_DISABLED;
    item.hwndItem = state.hwnd;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, image.width(), image.height()};
    Dispatch::Call(*parent, WM_DRAWITEM, state.id, reinterpret_cast<LPARAM>(&item));
    DeleteDC(dc);
    --state.dcsOut;
}

// Whether a widget of the widget's top-level is inside its paint event now.
bool TopLevelPainting(QWidget& widget) {
    QWidget* top = widget.window();
    if (top->testAttribute(Qt::WA_WState_InPaintEvent))
        return true;
    const QList<QWidget*> inside = top->findChildren<QWidget*>();
    for (QWidget* w : inside)
        if (w->testAttribute(Qt::WA_WState_InPaintEvent) && w->window() == top)
            return true;
    return false;
}

} // namespace

namespace Painting {

void InstallProvider() {
    static Provider provider;
    SetWindowDCProvider(&provider);
}

void Invalidate(WindowState& state, const QRegion& region, bool erase) {
    if (!state.widget)
        return;
    const QRegion area = region & state.ClientRect();
    if (area.isEmpty())
        return;
    state.invalid |= area;
    if (erase)
        state.erase = true;
    if (!state.redrawOff)
        state.widget->update(area);
}

void Validate(WindowState& state, const QRegion& region) {
    state.invalid -= region;
    if (state.invalid.isEmpty())
        state.erase = false;
}

void UpdateNow(WindowState& state) {
    if (!state.widget || state.inPaint || !state.widget->isVisible())
        return;
    // A window of the same top-level painting now (a WM_PAINT handler updating another window,
    // or its parent) shares the top-level's backing store: painting synchronously inside it is a
    // recursive repaint, after which the outer paint's device is gone (a crash at start-up). The
    // area paints with the next paint of the top-level instead.
    if (TopLevelPainting(*state.widget)) {
        if (!state.invalid.isEmpty() && !state.redrawOff)
            state.widget->update(state.invalid);
        return;
    }
    // A window just shown is on the screen only once the window system (and its window manager)
    // has exposed it, and nothing paints before that: a frame shown and updated at start-up stayed
    // black through the rest of the start-up, seconds on a first start. Windows paints it within
    // UpdateWindow, so the exposure is waited for here, briefly, and the window paints with it.
    if (QPointer<QWindow> window = state.widget->window()->windowHandle(); window && !window->isExposed()) {
        constexpr int kExposureWaitMs = 1000;
        const std::shared_ptr<WindowState> keep = state.shared_from_this();
        QElapsedTimer waited;
        waited.start();
        // Each turn sleeps until an event comes (the exposure, or this timer at the latest)
        // rather than asking for events in a loop, which kept a core busy while it waited.
        QTimer latest;
        latest.setSingleShot(true);
        latest.start(kExposureWaitMs);
        while (state.widget && window && !window->isExposed() && waited.elapsed() < kExposureWaitMs)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        if (!state.widget || !state.widget->isVisible())
            return;
    }
    if (!state.invalid.isEmpty())
        state.widget->repaint(state.invalid);
}

void PaintWindow(WindowState& state, QPaintEvent* event) {
    QWidget* widget = state.widget;
    if (!widget)
        return;
    std::shared_ptr<WindowState> keep = state.shared_from_this();
    if (!state.invalid.isEmpty() && !state.inPaint && state.created && !state.destroying) {
        state.inPaint = true;
        Dispatch::Call(state, WM_PAINT, 0, 0);
        state.inPaint = false;
        // A handler that did not paint would be asked again and again; the area counts as done.
        state.invalid = QRegion();
        state.erase = false;
    }
    if (!state.widget || state.destroying)
        return;
    QPainter painter(widget);
    const QRect client = state.ClientRect();
    painter.setClipRegion(event->region() & client);
    painter.drawImage(0, 0, state.Backing());
}

bool PaintControl(WindowState& state, QPaintEvent* event) {
    if (state.renderingNative)
        return false;
    if (state.paintHook && state.paintHook(event))
        return true;
    QWidget* widget = state.widget;
    CWnd* wnd = state.wnd;
    const bool ownPaint = wnd && CCmdTarget::FindMessageEntry(static_cast<const CCmdTarget*>(wnd)->GetMessageMap(), WM_PAINT, 0, 0);
    const bool ownerDrawn = OwnerDrawn(state);
    if (!ownPaint && !ownerDrawn) {
        ApplyControlColours(state);
        return false;
    }
    std::shared_ptr<WindowState> keep = state.shared_from_this();
    QImage over;
    if (ownPaint) {
        state.invalid |= event->region();
        state.inPaint = true;
        state.controlPaint = event;
        Dispatch::Call(state, WM_PAINT, 0, 0);
        state.controlPaint = nullptr;
        state.inPaint = false;
        state.invalid = QRegion();
        if (std::exchange(state.nativePainted, false))
            over = std::exchange(state.overNative, QImage());
    } else {
        DrawItem(state, event->region());
    }
    if (!state.widget)
        return true;
    QPainter painter(widget);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, over.isNull() ? state.Backing() : over);
    return true;
}

void RenderNative(WindowState& state, const QRegion& region) {
    QWidget* widget = state.widget;
    if (!widget)
        return;
    if (state.controlPaint) {
        // The control's own WM_PAINT asks for the default painting from inside the control's
        // paint event: rendering the widget into its picture now would paint it inside its own
        // paint (a recursive repaint, after which the event's device is lost). The widget paints
        // itself onto the event's device instead, once, covering what the program drew before;
        // what it draws afterwards goes over it. A paint context still out, or nothing left
        // invalid, means the program has done the painting itself: the default paints nothing.
        if (state.nativePainted || state.dcsOut > 0 || state.invalid.isEmpty())
            return;
        ApplyControlColours(state);
        ++state.renderingNative;
        QCoreApplication::sendEvent(widget, state.controlPaint);
        --state.renderingNative;
        state.nativePainted = true;
        state.overNative = QImage(state.Backing().size(), QImage::Format_ARGB32_Premultiplied);
        state.overNative.fill(Qt::transparent);
        return;
    }
    ApplyControlColours(state);
    QImage& image = state.Backing();
    ++state.renderingNative;
    widget->render(&image, QPoint(), region, QWidget::DrawWindowBackground);
    --state.renderingNative;
}

void ClientResized(WindowState& state, QSize before, QSize after) {
    if (after == before || after.isEmpty())
        return;
    const bool whole = (state.cls.style & (CS_HREDRAW | CS_VREDRAW)) || before.isEmpty();
    if (whole) {
        Invalidate(state, QRect(QPoint(0, 0), after), true);
        return;
    }
    QRegion uncovered(QRect(QPoint(0, 0), after));
    uncovered -= QRect(QPoint(0, 0), before);
    Invalidate(state, uncovered, true);
}

void Scroll(WindowState& state, int dx, int dy, const QRect* scrollRect, const QRect* clipRect) {
    if (!state.widget || (dx == 0 && dy == 0))
        return;
    const QRect client = state.ClientRect();
    QRect area = scrollRect ? (*scrollRect & client) : client;
    if (clipRect)
        area &= *clipRect;
    QImage& image = state.Backing();
    if (state.dcsOut == 0 && !area.isEmpty()) {
        const QImage copy = image.copy(area);
        QPainter painter(&image);
        painter.setClipRect(area);
        painter.drawImage(area.topLeft() + QPoint(dx, dy), copy);
    }
    // What waits for painting moves with the pixels; what they uncover joins it.
    const QRegion inside = state.invalid & area;
    state.invalid = (state.invalid - area) | (inside.translated(dx, dy) & area);
    QRegion uncovered(area);
    uncovered -= area.translated(dx, dy);
    Invalidate(state, uncovered, true);
    if (!scrollRect) {
        for (QObject* child : state.widget->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !WindowTable::OfWidgetExactly(w))
                continue;
            w->move(w->pos() + QPoint(dx, dy));
        }
    }
    state.widget->update(area);
}

} // namespace Painting
