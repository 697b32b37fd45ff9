/*
 * Puts a docking pane into a Qt dock widget and draws the caption above it. The caption keeps no
 * pane of its own: it asks a callback for the current one at each paint and click, and hands
 * button clicks to the actions it was given. The dock widget reads name, permitted edges and size
 * from the DockRecord and passes a close on to DockingLayout. Both depend on a record they don't
 * own, so Forget must run before that record is destroyed; after it they stay harmlessly empty.
 */
#include "platform/ui/docking/internal/PaneDock.h"

#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docking/internal/DockingLayout.h"
#include "platform/ui/docking/internal/PaneLook.h"
#include "platform/ui/windows/internal/Text.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kCaptionPadding = 3;
constexpr int kCaptionButton = 14;

// The focus lies in the pane's window (or in the caption's own dock widget).
bool HoldsFocus(CDockablePane* pane) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* widget = pane ? WidgetOfWindow(pane) : nullptr;
    return focus && widget && (focus == widget || widget->isAncestorOf(focus));
}

} // namespace

PaneCaption::PaneCaption(QWidget* parent, std::function<CDockablePane*()> pane, CaptionActions actions)
    : QWidget(parent), m_pane(std::move(pane)), m_actions(std::move(actions)) {
    setProperty(kLayerContainer, true);
    // The caption's colour depends on where the focus is, so every focus change in the application
    // repaints it. With this as context, Qt drops the connection when the caption is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

// Tall enough for the text or a button, whichever is larger: a font height of 16 gives 16 + 2 * 3
// = 22, one of 10 gives 20.
QSize PaneCaption::sizeHint() const {
    return QSize(4 * kCaptionButton, std::max(fontMetrics().height(), kCaptionButton) + 2 * kCaptionPadding);
}

QSize PaneCaption::minimumSizeHint() const {
    return sizeHint();
}

void PaneCaption::Forget() {
    // A function that returns null, not an empty one: painting and hit testing call m_pane without
    // a check, and calling an empty std::function throws.
    m_pane = [] { return static_cast<CDockablePane*>(nullptr); };
    m_actions = CaptionActions();
    update();
}

void PaneCaption::SetPinned(bool pinned) {
    if (m_pinned != pinned) {
        m_pinned = pinned;
        update();
    }
}

// A button exists only if the pane permits it and there is an action behind it. This is asked anew
// each time, so buttons come and go with the pane's settings.
bool PaneCaption::HasButton(Button button) const {
    CDockablePane* pane = m_pane();
    if (!pane)
        return false;
    if (button == Button::Close)
        return pane->CanBeClosed() && m_actions.close;
    return pane->CanAutoHide() && m_actions.pin && DockingLayout::AutoHideAllowed(pane);
}

// Buttons are laid out from the right, and a missing one leaves no gap. At width 200 the close
// button starts at 183 and the pin at 167; without a close button the pin starts at 183. A button
// that isn't there gives a null rectangle.
QRect PaneCaption::ButtonRect(Button button) const {
    const int top = (height() - kCaptionButton) / 2;
    int right = width() - kCaptionPadding;
    for (Button b : {Button::Close, Button::Pin}) {
        if (!HasButton(b))
            continue;
        const QRect r(right - kCaptionButton, top, kCaptionButton, kCaptionButton);
        if (b == button)
            return r;
        right = r.left() - 2;
    }
    return QRect();
}

// The null rectangle of a missing button contains no point, so it can't be hit.
PaneCaption::Button PaneCaption::ButtonAt(QPoint point) const {
    for (Button b : {Button::Close, Button::Pin})
        if (ButtonRect(b).contains(point))
            return b;
    return Button::None;
}

void PaneCaption::paintEvent(QPaintEvent*) {
    CDockablePane* pane = m_pane();
    const bool active = HoldsFocus(pane);
    QPainter painter(this);
    // Paints the background, so it must come before the glyphs and the name; the colour it returns
    // is used for both.
    const QColor text = ToQColor(PaneLook::PaintCaption(painter, size(), rect(), active));
    painter.setPen(text);
    int right = width() - kCaptionPadding;
    for (Button b : {Button::Close, Button::Pin}) {
        const QRect r = ButtonRect(b);
        if (r.isNull())
            continue;
        right = r.left() - 2;
        const QRect glyph = r.adjusted(3, 3, -4, -4);
        if (b == Button::Close) {
            painter.drawLine(glyph.topLeft(), glyph.bottomRight());
            painter.drawLine(glyph.topRight(), glyph.bottomLeft());
        } else if (m_pinned) {
            // Upright: the pane is docked.
            painter.drawRect(glyph.adjusted(2, 0, -2, -4));
            painter.drawLine(glyph.left(), glyph.bottom() - 4, glyph.right(), glyph.bottom() - 4);
            painter.drawLine(glyph.center().x(), glyph.bottom() - 4, glyph.center().x(), glyph.bottom());
        } else {
            // Lying: the pane folds away when left.
            painter.drawRect(glyph.adjusted(4, 2, 0, -2));
            painter.drawLine(glyph.left() + 4, glyph.top(), glyph.left() + 4, glyph.bottom());
            painter.drawLine(glyph.left(), glyph.center().y(), glyph.left() + 4, glyph.center().y());
        }
    }
    CString name;
    if (pane)
        pane->GetWindowText(name);
    // The name gets what the buttons leave: at width 200 with both buttons it runs from 5 to 165.
    // In a very narrow caption the width stops at 0 instead of going negative.
    const QRect textRect(kCaptionPadding + 2, 0, std::max(right - kCaptionPadding - 2, 0), height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     fontMetrics().elidedText(ToQString(name), Qt::ElideRight, textRect.width()));
}

void PaneCaption::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton ? ButtonAt(event->position().toPoint()) : Button::None;
    // Anywhere else the dock widget takes the press: it drags the pane (and floats it on a
    // double click).
    if (m_pressed == Button::None)
        event->ignore();
}

void PaneCaption::mouseReleaseEvent(QMouseEvent* event) {
    const Button pressed = m_pressed;
    // Cleared before anything else, so each press leads to one action at most. Releasing away from
    // the pressed button cancels it.
    m_pressed = Button::None;
    if (pressed == Button::None || ButtonAt(event->position().toPoint()) != pressed) {
        event->ignore();
        return;
    }
    // The action may end this caption (a pane that auto-hides leaves its dock widget).
    const CaptionActions actions = m_actions;
    if (pressed == Button::Close && actions.close)
        actions.close();
    else if (pressed == Button::Pin && actions.pin)
        actions.pin();
}

PaneDock::PaneDock(QWidget* host, DockRecord& record, CaptionActions actions)
    : QDockWidget(host), m_record(&record) {
    setProperty(kLayerContainer, true);
    // The lambda keeps this pointer for the life of the caption, until Forget replaces the
    // callback.
    DockRecord* r = &record;
    m_caption = new PaneCaption(this, [r] { return DockingLayout::CaptionPane(*r); }, std::move(actions));
    setTitleBarWidget(m_caption);
    hide();
}

PaneDock::~PaneDock() = default;

void PaneDock::Forget() {
    m_record = nullptr;
    m_caption->Forget();
}

// Copies the pane's present state into Qt's properties, so it has to be called again when the
// name, permissions or edges change.
void PaneDock::Refresh() {
    CDockablePane* pane = m_record ? m_record->pane : nullptr;
    if (!pane)
        return;
    CString name;
    pane->GetWindowText(name);
    setWindowTitle(ToQString(name));
    setObjectName(QString("Pane-%1").arg(pane->GetDlgCtrlID()));
    DockWidgetFeatures features = DockWidgetMovable;
    if (pane->CanFloat())
        features |= DockWidgetFloatable;
    if (pane->CanBeClosed())
        features |= DockWidgetClosable;
    setFeatures(features);
    // Edges are translated one by one; with none allowed the set stays empty and Qt offers no area
    // to drop the pane on.
    Qt::DockWidgetAreas areas;
    const DWORD allowed = DockingLayout::AllowedEdges(*pane);
    if (allowed & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftDockWidgetArea;
    if (allowed & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightDockWidgetArea;
    if (allowed & CBRS_ALIGN_TOP)
        areas |= Qt::TopDockWidgetArea;
    if (allowed & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomDockWidgetArea;
    setAllowedAreas(areas);
    m_caption->update();
}

// The extent excludes the caption, whose height is added here. An extent of 200 by 10 under a
// caption of 22 gives 200 by 52, the height having been raised to 30 first.
QSize PaneDock::sizeHint() const {
    if (!m_record || !m_record->pane)
        return QDockWidget::sizeHint();
    const CSize size = m_record->extent;
    return QSize(std::max(int(size.cx), 40), std::max(int(size.cy), 30) + m_caption->sizeHint().height());
}

void PaneDock::closeEvent(QCloseEvent* event) {
    // The window system's close of a floating pane hides it, as its close button does.
    event->ignore();
    if (m_record && m_record->pane)
        DockingLayout::UserClosed(*m_record);
}
