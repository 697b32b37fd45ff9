// Tab controls: a row of tabs above a page area that the program fills with windows of its own.
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/controls/internal/ImageLists.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStylePainter>
#include <QTabBar>

namespace {

// Builds a tab control from a widget that draws the page frame and a child tab bar along its top
// or bottom edge. Messages from the program reach the handler at the end, which works directly on
// the bar, while clicks start in the bar and are reported to the parent as notifications. Changes
// made by message block the bar's signals and send no selection notifications. Each tab's program
// value and image index are stored in the bar's own tab data as a two-element list, so they move
// with the tab on insertion and removal. The bar finds its window by handle each time, because
// code run by the parent may destroy that window.
constexpr int kPageMargin = 4;

// Asks the parent before a click changes the tab (TCN_SELCHANGING may keep it) and tells it
// afterwards (TCN_SELCHANGE).
class TabBar : public QTabBar {
public:
    TabBar(HWND hwnd, QWidget* parent) : QTabBar(parent), m_hwnd(hwnd) {
        // The line under the tabs is left out because TabWidget draws the frame of the page area
        // itself.
        setDrawBase(false);
        setExpanding(false);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int index = tabAt(event->position().toPoint());
        // tabAt gives -1 beside the tabs. Such presses, other buttons and clicks on the current
        // tab go to the base class and notify nobody here.
        if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
            WindowState* state = WindowTable::Find(m_hwnd);
            NMHDR header{};
            // A nonzero answer keeps the old tab, and the press ends here without reaching the
            // base class, which would select the tab itself.
            if (state && ControlProcs::NotifyRecord(*state, header, TCN_SELCHANGING) != 0)
                return;
            {
                // Holds back currentChanged for this change; the parent is told by TCN_SELCHANGE
                // below.
                const QSignalBlocker block(this);
                setCurrentIndex(index);
            }
            // Looked up again because the parent's TCN_SELCHANGING handler has run since, so the
            // first pointer may be stale.
            if ((state = WindowTable::Find(m_hwnd))) {
                NMHDR changed{};
                ControlProcs::NotifyRecord(*state, changed, TCN_SELCHANGE);
            }
            return;
        }
        QTabBar::mousePressEvent(event);
    }
    // Owner-drawn tabs: the shapes from the style, each face from the control's parent.
    void paintEvent(QPaintEvent* event) override {
        WindowState* state = WindowTable::Find(m_hwnd);
        QWidget* control = parentWidget();
        // The bar's parent is the TabWidget, so the window that draws the faces is one level
        // further up.
        WindowState* owner = control && control->parentWidget() ? WindowTable::OfWidget(control->parentWidget()) : nullptr;
        // Without the owner-draw style, or without a window to ask, Qt paints the tabs as usual.
        if (!state || !owner || !(state->style & TCS_OWNERDRAWFIXED)) {
            QTabBar::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            // Draws the shape only, without text or icon, since the face comes from the parent.
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
        }
        // One transparent image covers the whole bar, so tab rectangles serve as drawing
        // coordinates unchanged and the shapes show through wherever nothing is drawn.
        QImage faces(size(), QImage::Format_ARGB32_Premultiplied);
        faces.fill(Qt::transparent);
        HDC dc = CreateImageDC(&faces);
        // The window is checked before each tab because a WM_DRAWITEM handler may have destroyed
        // it.
        for (int i = 0; i < count() && WindowTable::Find(m_hwnd); ++i) {
            const QRect r = tabRect(i);
            DRAWITEMSTRUCT item{};
            item.CtlType = ODT_TAB;
            item.CtlID = state->id;
            item.itemID = UINT(i);
            item.itemAction = ODA_DRAWENTIRE;
            item.itemState = i == currentIndex() ? ODS_SELECTED : 0;
            item.hwndItem = m_hwnd;
            item.hDC = dc;
            // RECT excludes its right and bottom edges, while QRect::right() is the last pixel
            // inside. A tab at left 10 with width 50 has right() 59 but needs 60 here.
            item.rcItem = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
            Dispatch::Call(*owner, WM_DRAWITEM, state->id, reinterpret_cast<LPARAM>(&item));
        }
        // The device context draws into faces, so it is released before that image is painted over
        // the shapes.
        DeleteDC(dc);
        painter.drawImage(0, 0, faces);
    }

private:
    HWND m_hwnd;
};

// The whole control: the tabs and the frame of the page area.
class TabWidget : public QWidget {
public:
    // Keeps a plain pointer to the state, which must therefore outlive this widget's painting and
    // resizing. Qt deletes the bar along with its parent.
    TabWidget(WindowState& state, QWidget* parent) : QWidget(parent), m_state(&state) {
        bar = new TabBar(state.hwnd, this);
        bar->setShape((state.style & TCS_BOTTOM) ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
        bar->setFocusPolicy((state.style & TCS_FOCUSNEVER) ? Qt::NoFocus : Qt::StrongFocus);
    }

    // The control's area without the strip for the tabs. With a size of 200 by 150 and a bar 25
    // high, the page starts at y 25 and is 125 high, or starts at 0 with TCS_BOTTOM. The height
    // comes from the size hint, as in resizeEvent, so that frame and bar meet.
    QRect PageArea() const {
        const int barHeight = bar->sizeHint().height();
        QRect area = rect();
        if (m_state->style & TCS_BOTTOM)
            area.setBottom(area.bottom() - barHeight);
        else
            area.setTop(area.top() + barHeight);
        return area;
    }

    TabBar* bar;
    // Only the handle is kept; nothing here destroys the list.
    HIMAGELIST images = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override {
        const int barHeight = bar->sizeHint().height();
        bar->setGeometry(0, (m_state->style & TCS_BOTTOM) ? height() - barHeight : 0, width(), barHeight);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        option.rect = PageArea();
        option.shape = bar->shape();
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }

private:
    WindowState* m_state;
};

struct TabData {
    LPARAM param = 0;
    int image = -1;
};

} // namespace

QWidget* ControlProcs::CreateTab(WindowState& state, QWidget* parent) {
    return new TabWidget(state, parent);
}

LRESULT ControlProcs::Tab(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    // TabWidget has no Q_OBJECT macro, so qobject_cast cannot be used for it.
    auto* tabs = dynamic_cast<TabWidget*>(state.widget.data());
    if (!tabs) {
        handled = false;
        return 0;
    }
    QTabBar* bar = tabs->bar;
    // Counted before the message changes anything; valid indexes run from 0 to count - 1.
    const int count = bar->count();
    const auto data = [&](int index) { return bar->tabData(index).value<QVariantList>(); };
    // Changes only the fields named in the mask and leaves the others as they were. The stored
    // list is always {program value, image index}.
    const auto setItem = [&](int index, const TCITEM& item) {
        QVariantList stored = data(index);
        // A new tab has no data yet, so it starts with value 0 and image -1, meaning none.
        if (stored.size() != 2)
            stored = {QVariant::fromValue<qlonglong>(0), -1};
        if (item.mask & TCIF_TEXT)
            bar->setTabText(index, ControlText::ToWidget(item.pszText, false));
        if (item.mask & TCIF_IMAGE) {
            // The index is kept beside the icon so that TCM_SETIMAGELIST can rebuild the icon from
            // another list.
            stored[1] = item.iImage;
            bar->setTabIcon(index, ImageLists::Icon(tabs->images, item.iImage));
        }
        // Stored as 64 bits, wide enough for a pointer passed as the value.
        if (item.mask & TCIF_PARAM)
            stored[0] = QVariant::fromValue<qlonglong>(item.lParam);
        bar->setTabData(index, stored);
    };
    switch (message) {
    case TCM_INSERTITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item)
            return -1;
        // Out-of-range positions are moved to the nearest end: with 3 tabs, 10 becomes 3 and
        // appends.
        const int index = std::clamp(int(wParam), 0, count);
        {
            // The first tab added to an empty bar becomes current at once, and the blocker keeps
            // that from being signalled. The block ends before setItem, which needs the tab to
            // exist.
            const QSignalBlocker block(bar);
            bar->insertTab(index, QString());
        }
        setItem(index, *item);
        // Text or an icon can change the bar's height and so the page frame, which is therefore
        // repainted.
        tabs->update();
        return index;
    }
    case TCM_DELETEITEM:
        if (int(wParam) < 0 || int(wParam) >= count)
            return FALSE;
        {
            // Removing the current tab makes Qt select another one; the blocker keeps that change
            // quiet.
            const QSignalBlocker block(bar);
            bar->removeTab(int(wParam));
        }
        return TRUE;
    case TCM_DELETEALLITEMS: {
        const QSignalBlocker block(bar);
        // Asks the bar for its count each time, since the count taken above no longer holds after
        // the first removal.
        while (bar->count())
            bar->removeTab(0);
        return TRUE;
    }
    case TCM_GETITEMCOUNT:
        return count;
    case TCM_GETCURSEL:
        return bar->currentIndex();
    case TCM_SETCURSEL: {
        // Read before the change, as the message returns the previous selection, or -1 if there
        // was none.
        const int old = bar->currentIndex();
        if (int(wParam) < 0 || int(wParam) >= count)
            return -1;
        const QSignalBlocker block(bar);
        bar->setCurrentIndex(int(wParam));
        return old;
    }
    case TCM_GETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        const int index = int(wParam);
        if (!item || index < 0 || index >= count)
            return FALSE;
        const QVariantList stored = data(index);
        if ((item->mask & TCIF_TEXT) && item->pszText)
            ControlText::CopyOut(ControlText::FromWidget(bar->tabText(index), false), item->pszText, item->cchTextMax);
        // A tab without stored data reports the same defaults that setItem starts from: image -1
        // and value 0.
        if (item->mask & TCIF_IMAGE)
            item->iImage = stored.size() == 2 ? stored[1].toInt() : -1;
        if (item->mask & TCIF_PARAM)
            item->lParam = stored.size() == 2 ? LPARAM(stored[0].toLongLong()) : 0;
        return TRUE;
    }
    case TCM_SETITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item || int(wParam) < 0 || int(wParam) >= count)
            return FALSE;
        setItem(int(wParam), *item);
        return TRUE;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || int(wParam) < 0 || int(wParam) >= count)
            return FALSE;
        // tabRect is relative to the bar, so the bar's position is added to get control
        // coordinates. This matters with TCS_BOTTOM, where the bar does not start at y 0.
        const QRect r = bar->tabRect(int(wParam)).translated(bar->pos());
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return 0;
        // The frame needs room, so the usable page is kPageMargin smaller on each side than the
        // area it surrounds.
        const QRect page = tabs->PageArea().adjusted(kPageMargin, kPageMargin, -kPageMargin, -kPageMargin);
        const QRect all = tabs->rect();
        // The same margins between the window and its page area, both ways.
        const int left = page.left() - all.left(), top = page.top() - all.top();
        const int right = all.right() - page.right(), bottom = all.bottom() - page.bottom();
        // Nonzero wParam turns a page rectangle into the window rectangle around it, and zero does
        // the reverse. With a control of 200 by 150 and a bar 25 high on top, the margins are 4,
        // 29, 4 and 4, so {4, 29, 196, 146} grows to {0, 0, 200, 150}.
        if (wParam) {
            rect->left -= left, rect->top -= top, rect->right += right, rect->bottom += bottom;
        } else {
            rect->left += left, rect->top += top, rect->right -= right, rect->bottom -= bottom;
        }
        return 0;
    }
    case TCM_SETIMAGELIST: {
        const HIMAGELIST old = tabs->images;
        tabs->images = reinterpret_cast<HIMAGELIST>(lParam);
        // Icons already on the tabs came from the old list, so each is made again from its stored
        // index.
        for (int i = 0; i < count; ++i) {
            const QVariantList stored = data(i);
            if (stored.size() == 2)
                bar->setTabIcon(i, ImageLists::Icon(tabs->images, stored[1].toInt()));
        }
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(tabs->images);
    case WM_GETDLGCODE:
        // Asks the dialog to leave the arrow keys to the control instead of using them to move the
        // focus.
        return DLGC_WANTARROWS;
    default:
        handled = false;
        return 0;
    }
}
