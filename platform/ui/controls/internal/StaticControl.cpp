// Statics: texts, icons, pictures, frames and owner-drawn areas.
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/windows/internal/Icons.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QLabel>

namespace {

// Draws static controls with a QLabel and answers the window messages sent to them. The style bits
// in the window state pick the look once, when the label is created, while the message handler
// reads them again for text, owner drawing and notifications. Text and image handles live in the
// window state and the label holds only a converted copy, so a message that changes the state also
// has to refresh the label. Queries are answered from the state, not from the label.
DWORD StaticTypeOf(const WindowState& state) {
    return state.style & SS_TYPEMASK;
}

// A static's text as shown: '&' marks a mnemonic and "&&" shows one '&' unless SS_NOPREFIX.
QString Shown(const WindowState& state) {
    const QString text = ControlText::ToWidget(state.text, false);
    // With SS_NOPREFIX each '&' is an ordinary character, so the text goes out unchanged.
    if (state.style & SS_NOPREFIX)
        return text;
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // A QLabel without a buddy would show the '&' itself, so markers are taken out here. A
        // pair adds one '&' and skips its second half, while a lone or trailing '&' adds nothing:
        // "A&&B &C" becomes "A&B C".
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                shown += QLatin1Char('&'), ++i;
            continue;
        }
        shown += text[i];
    }
    return shown;
}

void ApplyLook(WindowState& state, QLabel* label) {
    const DWORD type = StaticTypeOf(state);
    // Only these three types break long text into lines; the other text types stay on one line.
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    if (type == SS_CENTER)
        align = Qt::AlignHCenter | Qt::AlignTop;
    else if (type == SS_RIGHT)
        align = Qt::AlignRight | Qt::AlignTop;
    // Only the vertical part is replaced, so centred or right-aligned text keeps its horizontal
    // place.
    if (state.style & SS_CENTERIMAGE)
        align = (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    // Pictures ignore the text alignment worked out above: they sit in the middle both ways or in
    // the top left corner.
    if (type == SS_ICON || type == SS_BITMAP)
        align = (state.style & SS_CENTERIMAGE) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop);
    label->setAlignment(align);
    label->setFrameStyle(QFrame::NoFrame);
    // A default QColor is invalid, which stands for "no fill" unless one of the rectangle types
    // sets it.
    QColor fill;
    switch (type) {
    case SS_ETCHEDHORZ:
        label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    case SS_ETCHEDVERT:
        label->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    case SS_ETCHEDFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case SS_BLACKRECT:
        fill = ToQColor(GetSysColor(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYRECT:
        fill = ToQColor(GetSysColor(COLOR_3DSHADOW));
        break;
    case SS_WHITERECT:
        fill = ToQColor(GetSysColor(COLOR_WINDOW));
        break;
    default:
        break;
    }
    // This comes after the switch because setFrameStyle replaces the whole style: a sunken edge
    // wins over the frame chosen by type.
    if (state.style & SS_SUNKEN)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The palette colour alone would not show: a child widget paints its own background only with
    // autoFillBackground set.
    if (fill.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, fill);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    // Without SS_NOTIFY a static lets the mouse through to what lies beneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents, !(state.style & SS_NOTIFY));
}

// Slot 1 of the images holds an icon and slot 0 a bitmap, and the icon wins if both are set. With
// no usable image an empty pixmap clears the label. The pixmap is a copy, so later drawing into
// the bitmap appears only after this runs again.
void ShowImage(WindowState& state, QLabel* label) {
    QImage picture;
    if (HANDLE icon = state.images[1])
        picture = Icons::ToImage(static_cast<HICON>(icon));
    else if (CBitmap* bitmap = state.images[0] ? CBitmap::FromHandle(static_cast<HBITMAP>(state.images[0])) : nullptr)
        if (QImage* pixels = BitmapImage(*bitmap))
            picture = *pixels;
    label->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

} // namespace

QWidget* ControlProcs::CreateStatic(WindowState& state, QWidget* parent) {
    auto* label = new QLabel(parent);
    ApplyLook(state, label);
    const DWORD type = StaticTypeOf(state);
    // For these types the text is not put on the label; it stays in the state, where WM_GETTEXT
    // still finds it.
    if (type != SS_ICON && type != SS_BITMAP && type != SS_OWNERDRAW)
        label->setText(Shown(state));
    // Mouse moves are then reported without a button held down.
    label->setMouseTracking(true);
    return label;
}

LRESULT ControlProcs::Static(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    // Null if the widget is gone or is not a QLabel. The state is still updated then, and only the
    // refresh of the label is skipped.
    auto* label = qobject_cast<QLabel*>(state.widget.data());
    const DWORD type = StaticTypeOf(state);
    switch (message) {
    case WM_SETTEXT:
        // A null pointer counts as empty text.
        state.text = reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : "";
        if (label && type != SS_ICON && type != SS_BITMAP && type != SS_OWNERDRAW)
            label->setText(Shown(state));
        // The label holds no text for this type, so a repaint is requested to let the new text be
        // drawn.
        if (type == SS_OWNERDRAW && state.widget)
            state.widget->update();
        return TRUE;
    case WM_GETTEXT:
        return ControlText::CopyOut(state.text, reinterpret_cast<char*>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
        return state.text.GetLength();
    case STM_SETICON:
    case STM_SETIMAGE: {
        // STM_SETICON must be tested first: its wParam is the icon handle, while for STM_SETIMAGE
        // wParam is the image type and lParam the handle. Cursors share the icon slot.
        const bool icon = message == STM_SETICON || wParam == IMAGE_ICON || wParam == IMAGE_CURSOR;
        const int slot = icon ? 1 : 0;
        HANDLE old = state.images[slot];
        state.images[slot] = reinterpret_cast<HANDLE>(message == STM_SETICON ? LPARAM(wParam) : lParam);
        // At most one slot stays filled. A leftover icon would otherwise hide a newly set bitmap,
        // because ShowImage looks at the icon first.
        state.images[1 - slot] = nullptr;
        if (label)
            ShowImage(state, label);
        // The handle that was in this slot goes back to the caller; nothing here destroys it.
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(state.images[1]);
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(state.images[wParam == IMAGE_BITMAP ? 0 : 1]);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONUP:
        // The event is delivered first, and the parent hears of the click only afterwards.
        DefaultProc::DeliverEvent(state, message, wParam, lParam);
        if (state.style & SS_NOTIFY)
            Notify(state, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        DefaultProc::DeliverEvent(state, message, wParam, lParam);
        if (state.style & SS_NOTIFY)
            Notify(state, STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        if (state.style & SS_NOTIFY)
            Notify(state, wParam ? STN_ENABLE : STN_DISABLE);
        return 0;
    default:
        // Tells the caller that the 0 below is no answer and the message still needs handling.
        handled = false;
        return 0;
    }
}
