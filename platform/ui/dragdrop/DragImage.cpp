// The drag image of CImageList: a small window of its own, above everything and transparent for
// the mouse, that the program moves with the cursor.
#include "platform/ui/controls/ImageList.h"

#include "platform/ui/app/internal/Runtime.h"
#include "platform/ui/controls/internal/ImageLists.h"
#include "platform/ui/dragdrop/QtDragDrop.h"
#include "platform/ui/windows/Wnd.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// A top-level window that shows one picture and fixes its own size to it. It takes neither focus
// nor mouse input, so the windows under it go on getting the drag's mouse events.
class DragPicture : public QWidget {
public:
    explicit DragPicture(const QImage& picture)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
          m_picture(picture) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(picture.size());
    }
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Source mode writes the picture's alpha into the translucent window as it is, instead of
        // blending the picture with what was there.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

// The one drag image of the program, as the window system keeps one.
struct DragImageState {
    std::unique_ptr<DragPicture> widget;
    // The spot within the picture that is kept on the drag point.
    CPoint hotSpot;
    HWND lock = nullptr;
    CPoint point; // relative to the lock window's rectangle, or the screen
    // True from DragEnter to DragLeave. The picture is visible only while shown is true as well.
    bool entered = false;
    bool shown = false;
};

// The state is made on first use and never deleted, so no widget is destroyed during static
// destruction, when Qt's application object may be gone.
DragImageState& Drag() {
    static DragImageState* state = new DragImageState;
    return *state;
}

// Brings the widget in line with the state. The drag functions change the state first and then
// call this.
void PlaceDragPicture() {
    DragImageState& drag = Drag();
    if (!drag.widget)
        return;
    if (!drag.entered || !drag.shown) {
        drag.widget->hide();
        return;
    }
    // Without a lock window, or when its rectangle cannot be read, the point counts as a screen
    // position.
    CPoint origin(0, 0);
    if (drag.lock) {
        CRect window;
        if (::GetWindowRect(drag.lock, &window))
            origin = window.TopLeft();
    }
    // With the lock window at (100, 50), the point (30, 20) and the hot spot (8, 8), the picture's
    // corner goes to (122, 62).
    drag.widget->move(origin.x + drag.point.x - drag.hotSpot.x, origin.y + drag.point.y - drag.hotSpot.y);
    if (drag.widget->isHidden())
        drag.widget->show();
    drag.widget->raise();
}

} // namespace

BOOL CImageList::BeginDrag(int image, CPoint hotSpot) {
    if (!Runtime::Ensure())
        return FALSE;
    const QImage picture = ImageLists::Image(m_hImageList, image);
    if (picture.isNull())
        return FALSE;
    DragImageState& drag = Drag();
    // The reset comes after the picture was found, so a failed BeginDrag leaves an earlier drag as
    // it was. The new picture stays hidden until DragEnter.
    drag = DragImageState();
    drag.widget = std::make_unique<DragPicture>(picture);
    drag.hotSpot = hotSpot;
    return TRUE;
}

BOOL CImageList::DragEnter(CWnd* lockWindow, CPoint point) {
    DragImageState& drag = Drag();
    if (!drag.widget)
        return FALSE;
    drag.lock = lockWindow ? lockWindow->m_hWnd : nullptr;
    drag.point = point;
    drag.entered = true;
    drag.shown = true;
    PlaceDragPicture();
    return TRUE;
}

BOOL CImageList::DragLeave(CWnd*) {
    DragImageState& drag = Drag();
    if (!drag.widget)
        return FALSE;
    // The widget is only hidden, so a later DragEnter can show it again; EndDrag is what destroys
    // it.
    drag.entered = false;
    PlaceDragPicture();
    return TRUE;
}

BOOL CImageList::DragMove(CPoint point) {
    DragImageState& drag = Drag();
    if (!drag.widget)
        return FALSE;
    drag.point = point;
    PlaceDragPicture();
    return TRUE;
}

BOOL CImageList::DragShowNolock(BOOL show) {
    DragImageState& drag = Drag();
    if (!drag.widget)
        return FALSE;
    drag.shown = show != FALSE;
    PlaceDragPicture();
    return TRUE;
}

void CImageList::EndDrag() {
    Drag() = DragImageState();
}

// Both pointers may be null, and neither is written to when the answer is false.
bool DragImageShown(QRect* place, QImage* picture) {
    const DragImageState& drag = Drag();
    if (!drag.widget || drag.widget->isHidden())
        return false;
    if (place)
        *place = drag.widget->geometry();
    if (picture)
        *picture = drag.widget->Picture();
    return true;
}
