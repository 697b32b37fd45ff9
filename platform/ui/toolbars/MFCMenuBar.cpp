/*
 * Shows a frame's menu as a row or column of items and opens their popups below or beside them.
 * CreateFromMenu copies the menu, TakeItems turns the top level of the copy into items, and
 * PlaceItems measures them; painting and hit testing then work from the stored rectangles. Mouse
 * presses and the keys seen by PreTranslateFrameMessage both lead to DropDown, which has a QMenu
 * opened for the item. The hot, open and keyboard items are indices into m_items, with -1 for
 * none, so they are reset whenever the items are rebuilt. Popup callbacks can run after the bar's
 * window has gone, so they test m_alive before touching the bar.
 */
#include "platform/ui/toolbars/MFCMenuBar.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docking/internal/PaneLook.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/toolbars/internal/ToolTips.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/windows/internal/MenuPopups.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <functional>

IMPLEMENT_DYNCREATE(CMFCMenuBar, CMFCToolBar)

BEGIN_MESSAGE_MAP(CMFCMenuBar, CMFCToolBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The room around an item's text.
constexpr int kMenuItemPadX = 8;
constexpr int kMenuItemPadY = 4;

// A copy of a menu with its popups, so that the bar's items outlive the menu it was given.
HMENU CopyMenuTree(HMENU source, bool popup) {
    // Recurses once per popup level. A null result means nothing was copied: the caller shows no
    // items for a whole menu, and leaves out the entry for a popup.
    CMenu* from = CMenu::FromHandle(source);
    if (!from)
        return nullptr;
    CMenu copy;
    if (!(popup ? copy.CreatePopupMenu() : copy.CreateMenu()))
        return nullptr;
    for (int i = 0; i < from->GetMenuItemCount(); ++i) {
        const UINT state = from->GetMenuState(UINT(i), MF_BYPOSITION);
        CString text;
        from->GetMenuString(UINT(i), text, MF_BYPOSITION);
        // The popup test has to come before the separator test: a popup with 8 items has 0x08 in
        // the high byte of its state, which is 0x0800, the value of MF_SEPARATOR.
        if (state & MF_POPUP) {
            CMenu* sub = from->GetSubMenu(i);
            const HMENU inner = sub ? CopyMenuTree(sub->m_hMenu, true) : nullptr;
            if (inner)
                copy.AppendMenu(MF_POPUP | (state & (MF_GRAYED | MF_DISABLED)), reinterpret_cast<UINT_PTR>(inner),
                                text);
        } else if (state & MF_SEPARATOR) {
            copy.AppendMenu(MF_SEPARATOR);
        } else {
            // Check marks, the default mark and the disabled state are taken as they are at the
            // time of copying; later changes to the source menu do not reach the copy.
            copy.AppendMenu(state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT), from->GetMenuItemID(i), text);
        }
    }
    // Detach takes the handle from the local CMenu, so the copy outlives this function and belongs
    // to the caller. For the top level that is CreateFromMenu, which keeps it in m_menu.
    return copy.Detach();
}

// The letter after the first single '&' ("&&" is an ampersand), lower case; 0 for none.
TCHAR MnemonicOf(const CString& text) {
    // The loop stops one short of the end, so text[i + 1] is within the string and a lone '&' at
    // the end marks nothing.
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            // Steps over the second '&' of a pair, so that it is not taken for a mark itself:
            // "A&&B &C" gives 'c', not 'b'.
            ++i;
            continue;
        }
        return TCHAR(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// The text as it shows, without its '&' marks.
CString ShownText(const CString& text) {
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Skips the mark and takes the character after it as it is: "&File" becomes "File" and
        // "R&&D" becomes "R&D". An '&' at the very end has nothing to mark and is kept.
        if (text[i] == '&' && i + 1 < text.GetLength())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The arrows that leave a popup of the bar for the bar's next or previous item: Right on an item
// without a submenu (in the popup or in a submenu of it), Left in the bar's popup itself (in a
// submenu, Left closes the submenu as the menu does by itself). It lives as long as the popup.
class MenuBarArrows : public QObject {
public:
    // The popup is the QObject parent, so it deletes this object with itself; parent() also serves
    // later to tell the bar's popup from its submenus.
    MenuBarArrows(QMenu* top, std::function<void(int)> step) : QObject(top), m_step(std::move(step)) {
        Watch(top);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys from the numeric pad, and on some platforms all arrow keys, carry
        // KeypadModifier, so that one is let through; with Shift, Ctrl or Alt the key is left to
        // the menu.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int step = 0;
        if (key->key() == Qt::Key_Right) {
            // On an entry with a submenu, Right belongs to the menu itself, which opens the
            // submenu.
            const QAction* active = menu->activeAction();
            if (active && active->menu())
                return false;
            step = 1;
        } else if (key->key() == Qt::Key_Left && menu == parent()) {
            step = -1;
        } else {
            return false;
        }
        // After the key: the popups close (submenus first) and the neighbour drops, out of the
        // popup's own event.
        std::vector<QPointer<QMenu>> open;
        // A submenu is added only after the menu that contains it, so walking the list backwards
        // gives the innermost popup first.
        for (auto it = m_watched.rbegin(); it != m_watched.rend(); ++it)
            if (*it && (*it)->isVisible())
                open.push_back(*it);
        // Everything the delayed call needs is captured by value, since this object may be deleted
        // with its popup before the call runs. The bar's own popup is not closed here: DropDown
        // closes it when a neighbour opens, and it stays open when there is no such neighbour.
        QTimer::singleShot(0, qApp, [open, top = QPointer<QObject>(parent()), run = m_step, step] {
            for (const QPointer<QMenu>& sub : open)
                if (sub && sub.data() != top.data())
                    sub->close();
            run(step);
        });
        // Consumes the key, so that the menu does not act on it as well.
        return true;
    }

private:
    // A submenu is watched once it is chosen, by the mouse or the keys, before it opens.
    void Watch(QMenu* menu) {
        // hovered comes again each time the mouse or the keys return to an entry; without this
        // check every return would add another connection and list entry.
        for (const QPointer<QMenu>& known : m_watched)
            if (known == menu)
                return;
        m_watched.push_back(menu);
        menu->installEventFilter(this);
        connect(menu, &QMenu::hovered, this, [this](QAction* action) {
            if (QMenu* sub = action ? action->menu() : nullptr)
                Watch(sub);
        });
    }

    std::function<void(int)> m_step;
    std::vector<QPointer<QMenu>> m_watched;
};

} // namespace

// The popup open now, while it is open.
struct CMFCMenuBar::OpenMenu {
    // Qt can delete the popup independently of the bar. The QPointer then reads null, which
    // CloseMenu and GetDroppedDownMenu rely on.
    QPointer<QMenu> menu;
};

CMFCMenuBar::CMFCMenuBar() : m_alive(std::make_shared<bool>(true)) {}

CMFCMenuBar::~CMFCMenuBar() {
    *m_alive = false;
    // The popup is closed before the copied menu is destroyed, because it was opened from one of
    // that menu's submenus. m_alive is already false here, so the closing callback leaves the
    // half-destroyed bar alone.
    CloseMenu();
    if (m_menu)
        ::DestroyMenu(m_menu);
}

BOOL CMFCMenuBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(parent, TBSTYLE_TRANSPARENT, style, CRect(1, 1, 1, 1), id);
}

BOOL CMFCMenuBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect borders, UINT id) {
    if (!CMFCToolBar::CreateEx(parent, ctrlStyle, style, borders, id))
        return FALSE;
    // The bar may be made inside another pane, in which case the menu is looked for at the frame
    // around it. Without a frame or a frame menu the bar is still created, just empty.
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(parent);
    if (!frame)
        frame = GetParentFrame();
    if (frame && frame->m_hMenuDefault)
        CreateFromMenu(frame->m_hMenuDefault, TRUE);
    return TRUE;
}

void CMFCMenuBar::CreateFromMenu(HMENU menu, BOOL isDefaultMenu, BOOL forceUpdate) {
    // A default menu is remembered even if the call returns early below; a later call with a null
    // menu falls back on it.
    if (isDefaultMenu)
        m_defaultMenu = menu;
    if (!menu)
        menu = m_defaultMenu;
    // Only the handle is compared. A menu that was edited in place looks unchanged here and needs
    // forceUpdate.
    if (menu == m_source && m_menu && !forceUpdate)
        return;
    // An open popup shows a submenu of the present copy, so it has to close before that copy is
    // destroyed.
    CloseMenu();
    const HMENU copy = menu ? CopyMenuTree(menu, false) : nullptr;
    if (m_menu)
        ::DestroyMenu(m_menu);
    m_menu = copy;
    m_source = copy ? menu : nullptr;
    // Runs even when there is no copy, so that the old items, whose popup handles have just been
    // destroyed, do not stay behind.
    TakeItems();
    if (CFrameWnd* frame = GetDockSiteFrameWnd())
        frame->RecalcLayout();
}

void CMFCMenuBar::TakeItems() {
    m_items.clear();
    // The old indices mean nothing for the new items. This also makes a late closing callback of
    // an old popup return without effect, since its index no longer equals m_open.
    m_hot = m_open = m_keyboard = -1;
    CMenu* menu = CMenu::FromHandle(m_menu);
    for (int i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
        const UINT state = menu->GetMenuState(UINT(i), MF_BYPOSITION);
        // A popup's state carries its item count in the high byte, which may look like the
        // separator bit.
        if (!(state & MF_POPUP) && (state & MF_SEPARATOR))
            continue;
        // Separators were skipped, so an item's index on the bar can be smaller than its position
        // in the menu. The bar's methods take the index on the bar.
        Item item;
        menu->GetMenuString(UINT(i), item.text, MF_BYPOSITION);
        // Drops the popup's item count from the high byte and keeps the state bits that Enabled
        // tests.
        item.flags = state & 0xFF;
        if (state & MF_POPUP) {
            CMenu* sub = menu->GetSubMenu(i);
            item.popup = sub ? sub->m_hMenu : nullptr;
        } else {
            item.id = menu->GetMenuItemID(i);
        }
        item.mnemonic = MnemonicOf(item.text);
        m_items.push_back(item);
    }
    PlaceItems();
    if (m_hWnd)
        Invalidate();
}

void CMFCMenuBar::PlaceItems() {
    AFX_GLOBAL_DATA* global = GetGlobalData();
    const int textHeight = global->GetTextHeight();
    // A row is at least as high as a toolbar button: with a text height of 13, 13 + 2 * 4 = 21
    // gives way to the default button height of 22.
    const int height = std::max<int>(textHeight + 2 * kMenuItemPadY, int(m_strip.buttonSize.cy));
    const bool horizontal = Horizontal();
    // Without a window the text is measured on the screen's context.
    CClientDC dc(m_hWnd ? this : nullptr);
    CFont* old = dc.SelectObject(&global->fontRegular);
    LONG at = horizontal ? m_strip.borders.left : m_strip.borders.top;
    LONG widest = 0;
    for (Item& item : m_items) {
        // Measured without the '&' marks, because DrawText shows them as underlines and not as
        // characters.
        const CSize text = dc.GetTextExtent(ShownText(item.text));
        const LONG width = text.cx + 2 * kMenuItemPadX;
        widest = std::max(widest, width);
        // Items lie edge to edge. With a left border of 1 and a text 30 wide, the width is 30 + 16
        // = 46, so the first item covers 1 to 47 and the next starts at 47.
        if (horizontal) {
            item.rect = CRect(at, m_strip.borders.top, at + width, m_strip.borders.top + height);
            at += width;
        } else {
            item.rect = CRect(m_strip.borders.left, at, m_strip.borders.left + width, at + height);
            at += height;
        }
    }
    dc.SelectObject(old);
    // In a column all items get the width of the widest, which is known only after the first loop
    // has measured them all.
    if (!horizontal)
        for (Item& item : m_items)
            item.rect.right = item.rect.left + widest;
    // The running position already includes the leading border, so only the trailing one is added
    // along the bar; across it both are added.
    const CRect& b = m_strip.borders;
    m_itemsSize = horizontal ? CSize(at + b.right, height + b.top + b.bottom)
                             : CSize(widest + b.left + b.right, at + b.bottom);
}

void CMFCMenuBar::GetItemRect(int index, LPRECT rect) const {
    *rect = index >= 0 && index < GetCount() ? m_items[size_t(index)].rect : CRect();
}

CString CMFCMenuBar::GetButtonText(int index) const {
    return index >= 0 && index < GetCount() ? m_items[size_t(index)].text : CString();
}

CSize CMFCMenuBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    // The items are placed for the bar's present edge; an edge of the other kind places them anew.
    if (bool(horizontal) != Horizontal() || m_itemsSize == CSize())
        PlaceItems();
    CSize size = m_itemsSize;
    // A stretched bar asks for the full length of its edge; its depth stays as measured.
    if (stretch) {
        if (horizontal)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CMFCMenuBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CMFCMenuBar::DoPaint(CDC* dc) {
    const PaneColours colours = PaneLook::Colours();
    const AFX_LOOK_COLORS& look = CMFCVisualManager::GetInstance()->GetColors();
    CRect client;
    GetClientRect(&client);
    CBrush face(colours.face);
    dc->FillRect(&client, &face);
    CFont* oldFont = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CPen line(PS_SOLID, 1, colours.border);
    CPen* oldPen = dc->SelectObject(&line);
    for (int i = 0; i < GetCount(); ++i) {
        const Item& item = m_items[size_t(i)];
        const bool enabled = Enabled(i);
        const bool open = i == m_open;
        const bool chosen = i == m_hot || i == m_keyboard;
        // The open item is marked whatever its state, while a hot or keyboard item is marked only
        // if it is enabled.
        if (open || (enabled && chosen)) {
            CRect frame = item.rect;
            frame.DeflateRect(1, 1);
            CBrush back(open ? colours.tabActive : colours.tabInactive);
            dc->FillRect(&frame, &back);
            dc->MoveTo(frame.left, frame.top);
            // The right and bottom edges of a rectangle lie outside its filled area, so the
            // outline is drawn one pixel further in to stay on the fill.
            dc->LineTo(frame.right - 1, frame.top);
            dc->LineTo(frame.right - 1, frame.bottom - 1);
            dc->LineTo(frame.left, frame.bottom - 1);
            dc->LineTo(frame.left, frame.top);
        }
        dc->SetTextColor(enabled ? look.text : look.disabledText);
        CRect text = item.rect;
        dc->DrawText(item.text, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    // The pen is a local object and must be out of the context before it is destroyed at the end
    // of this method.
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

int CMFCMenuBar::ItemAt(CPoint point) const {
    // PtInRect leaves out the right and bottom edges, so a point on the border between two
    // neighbours belongs to the later one.
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[size_t(i)].rect.PtInRect(point))
            return i;
    return -1;
}

int CMFCMenuBar::ItemOfMnemonic(TCHAR letter) const {
    // Virtual key codes of letters are the upper case characters, while mnemonics are stored in
    // lower case. Callers pass only letters and digits, so items without a mnemonic (0) do not
    // match.
    letter = TCHAR(std::tolower(static_cast<unsigned char>(letter)));
    // A disabled item does not hide a later enabled one with the same letter.
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[size_t(i)].mnemonic == letter && Enabled(i))
            return i;
    return -1;
}

bool CMFCMenuBar::Enabled(int index) const {
    return index >= 0 && index < GetCount() && !(m_items[size_t(index)].flags & (MF_GRAYED | MF_DISABLED));
}

CWnd* CMFCMenuBar::MenuOwner() const {
    return CommandReceiver();
}

void CMFCMenuBar::SetHot(int index) {
    // Mouse moves within one item end here, without a repaint or a restart of the timer.
    if (index == m_hot)
        return;
    m_hot = index;
    Invalidate();
    // No mouse move arrives once the mouse has left the window, so while an item is hot a timer
    // lets OnTimer look whether the mouse is still over the bar.
    if (index >= 0)
        SetTimer(ToolBarTips::kLeaveTimer, ToolBarTips::kLeaveCheck, nullptr);
    else
        KillTimer(ToolBarTips::kLeaveTimer);
}

void CMFCMenuBar::SetKeyboardItem(int index) {
    m_keyboard = index;
    Invalidate();
}

QMenu* CMFCMenuBar::GetDroppedDownMenu() const {
    return m_openMenu ? m_openMenu->menu.data() : nullptr;
}

void CMFCMenuBar::CloseMenu() {
    // The record is moved out of the member first: closing can run the callback set in DropDown,
    // which resets m_openMenu, and the record must survive until close returns. m_open is left for
    // that callback to clear.
    std::unique_ptr<OpenMenu> open = std::move(m_openMenu);
    if (open && open->menu)
        open->menu->close();
}

BOOL CMFCMenuBar::DropDown(int index, BOOL keyboard) {
    // Enabled also rejects an index out of range, so callers may pass the -1 of a failed ItemAt.
    if (!Enabled(index) || !m_hWnd)
        return FALSE;
    // Comes before m_open takes the new index, so that the old popup's callback still finds its
    // own index there.
    CloseMenu();
    const Item& item = m_items[size_t(index)];
    CWnd* owner = MenuOwner();
    if (!item.popup) {
        // A command on the bar itself.
        m_keyboard = -1;
        Invalidate();
        // Posted rather than sent, so that the command runs after the present mouse or key message
        // has been dealt with.
        if (owner)
            owner->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(item.id), 0), 0);
        return TRUE;
    }
    CPoint at = Horizontal() ? CPoint(item.rect.left, item.rect.bottom) : CPoint(item.rect.right, item.rect.top);
    ClientToScreen(&at);
    m_open = index;
    m_keyboard = -1;
    Invalidate();
    // The callbacks hold only a weak reference. Locking it fails once the bar is deleted, and the
    // flag reads false once its window is destroyed, so `this` is used in neither case.
    std::weak_ptr<bool> alive = m_alive;
    QMenu* menu = MenuPopups::Open(item.popup, owner ? owner->m_hWnd : nullptr, QPoint(int(at.x), int(at.y)),
                                   [this, alive, index] {
                                       const std::shared_ptr<bool> bar = alive.lock();
                                       // A popup may report its closing late. If item 0 closes
                                       // after item 1 has opened, m_open is 1 and the newer
                                       // popup's state is kept.
                                       if (!bar || !*bar || m_open != index)
                                           return;
                                       m_open = -1;
                                       m_openMenu.reset();
                                       if (m_hWnd)
                                           Invalidate();
                                   });
    if (!menu) {
        m_open = -1;
        return FALSE;
    }
    m_openMenu = std::make_unique<OpenMenu>();
    m_openMenu->menu = menu;
    // Not stored, since the popup owns it as its parent and deletes it.
    new MenuBarArrows(menu, [this, alive, index](int step) {
        const std::shared_ptr<bool> bar = alive.lock();
        if (bar && *bar)
            DropNeighbour(index, step);
    });
    // Opened by the keys, the popup starts with its first usable entry chosen; opened by the
    // mouse, it starts with none.
    if (keyboard) {
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions)
            if (action->isEnabled() && !action->isSeparator()) {
                menu->setActiveAction(action);
                break;
            }
    }
    return TRUE;
}

void CMFCMenuBar::DropNeighbour(int index, int step) {
    // The next item with a popup that can open, round the bar; a command on the bar is passed.
    const int count = GetCount();
    // Ends before coming back to index, so the item already open is not dropped again.
    for (int i = 1; i < count; ++i) {
        // The remainder of a negative number is negative in C++, hence the added count: with 4
        // items, going left from 0 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3, the last item.
        const int next = ((index + step * i) % count + count) % count;
        if (m_items[size_t(next)].popup && Enabled(next)) {
            DropDown(next, TRUE);
            return;
        }
    }
}

BOOL CMFCMenuBar::PreTranslateFrameMessage(MSG* msg) {
    // A hidden or empty bar takes no keys, and the modulo arithmetic below relies on a count above
    // 0.
    if (!m_hWnd || !IsWindowVisible() || GetCount() == 0)
        return FALSE;
    const UINT vk = UINT(msg->wParam);
    const bool sysDown = msg->message == WM_SYSKEYDOWN;
    const bool down = msg->message == WM_KEYDOWN || sysDown;
    const bool up = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    if (!down && !up)
        return FALSE;
    if (vk == VK_MENU) {
        // Alt pressed and let go with no other key between: the keys walk the items.
        if (down) {
            m_altAlone = true;
        } else if (m_altAlone) {
            m_altAlone = false;
            SetKeyboardItem(m_keyboard >= 0 ? -1 : 0);
        }
        // Alt itself is never consumed, even when it switches the keyboard mode.
        return FALSE;
    }
    if (down)
        m_altAlone = false;
    // In the keyboard mode key releases are consumed too, so that the focused window does not
    // receive them.
    if (!down)
        return m_keyboard >= 0;
    // Alt can be down in a plain WM_KEYDOWN as well, for instance together with Ctrl, so the key
    // state is asked too.
    const bool alt = sysDown || (GetKeyState(VK_MENU) & 0x8000);
    const bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    if (alt && letter) {
        const int index = ItemOfMnemonic(TCHAR(vk));
        // With no matching item, or one that does not open, the key goes on to its usual receiver.
        return index >= 0 && DropDown(index, TRUE);
    }
    if (vk == VK_F10 && !alt) {
        SetKeyboardItem(m_keyboard >= 0 ? -1 : 0);
        return TRUE;
    }
    if (m_keyboard < 0)
        return FALSE;
    const int count = GetCount();
    switch (vk) {
    case VK_LEFT:
        // Adding count - 1 steps back without going below zero: from 0 of 4 items, (0 + 3) % 4 =
        // 3. Disabled items are not skipped.
        SetKeyboardItem((m_keyboard + count - 1) % count);
        return TRUE;
    case VK_RIGHT:
        SetKeyboardItem((m_keyboard + 1) % count);
        return TRUE;
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
    case VK_SPACE:
        // The key is consumed even if DropDown refuses a disabled item; the keyboard mode then
        // simply goes on.
        DropDown(m_keyboard, TRUE);
        return TRUE;
    case VK_ESCAPE:
        SetKeyboardItem(-1);
        return TRUE;
    default:
        if (letter) {
            // In the keyboard mode the letter works without Alt. One that matches no item beeps
            // and is consumed, so it does not end up as typing in the focused window.
            const int index = ItemOfMnemonic(TCHAR(vk));
            if (index >= 0)
                DropDown(index, TRUE);
            else
                ::MessageBeep(0);
            return TRUE;
        }
        // Any other key leaves the keyboard mode and goes on as usual.
        SetKeyboardItem(-1);
        return FALSE;
    }
}

void CMFCMenuBar::OnLButtonDown(UINT, CPoint point) {
    const int index = ItemAt(point);
    // A second press on the open item closes it instead of dropping it again.
    if (index >= 0 && index == m_open) {
        CloseMenu();
        return;
    }
    DropDown(index, FALSE);
}

// Items act on the press. The empty handler keeps the toolbar's release handling, which works on
// the button strip, from running.
void CMFCMenuBar::OnLButtonUp(UINT, CPoint) {}

void CMFCMenuBar::OnMouseMove(UINT, CPoint point) {
    SetHot(ItemAt(point));
}

void CMFCMenuBar::OnTimer(UINT_PTR id) {
    // CMFCToolBar uses the same timer id for its buttons, so this one must not be passed on.
    if (id == ToolBarTips::kLeaveTimer) {
        if (!ToolBarTips::MouseOver(this))
            SetHot(-1);
        return;
    }
    CMFCToolBar::OnTimer(id);
}

void CMFCMenuBar::OnDestroy() {
    *m_alive = false;
    // The flag is cleared first, so that the popup's callback does not repaint a window that is
    // being destroyed.
    CloseMenu();
    CMFCToolBar::OnDestroy();
}
