/*
 * Keeps menus as plain data in a table keyed by handle and turns them into Qt menus only when they
 * are shown. CMenu objects hold a handle and look the data up on each call, so a handle whose menu
 * is gone is simply not found. Submenus are handles into the same table, and destroying a menu
 * destroys them with it. TrackPopupMenu and MenuPopups::Open both build through Fill, which asks
 * the owner window to update the items before each popup opens; the chosen command then goes back
 * to the owner as WM_COMMAND.
 */
#include "platform/ui/windows/Menu.h"

#include "platform/resources/ResourceModules.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Wnd.h"
#include "platform/ui/windows/internal/MenuPopups.h"
#include "platform/ui/windows/internal/Text.h"
#include "platform/ui/windows/internal/WindowState.h"

#include "platform/core/strings/CodePage.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

struct MenuData;

// One entry of a menu. A submenu is held by handle, not by pointer, so it must be looked up before
// use and may already be gone.
struct Item {
    CString text;
    UINT id = 0;
    UINT flags = 0; // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, MF_DEFAULT
    HMENU popup = nullptr;
};

// The data behind one handle. The owner is the CMenu attached to it, which this entry does not
// own; the temporary is the wrapper FromHandle makes for a menu without an owner, and it dies with
// the entry.
struct MenuData {
    std::vector<Item> items;
    bool popup = false;
    CMenu* owner = nullptr;
    std::unique_ptr<CMenu> temporary;
};

// Made on first use, so menus created during static initialisation find it ready. A map keeps its
// entries in place, so a pointer from Find stays good while other menus are added or removed.
std::map<UINT_PTR, MenuData>& Menus() {
    static std::map<UINT_PTR, MenuData> menus;
    return menus;
}

// Handles only count upwards (0x4D0010, then 0x4D0014), so a destroyed menu's handle is not given
// to a new menu.
UINT_PTR g_next = 0x4D0010;

MenuData* Find(HMENU handle) {
    auto it = Menus().find(reinterpret_cast<UINT_PTR>(handle));
    return it == Menus().end() ? nullptr : &it->second;
}

HMENU Make(bool popup) {
    const UINT_PTR id = g_next;
    g_next += 4;
    Menus()[id].popup = popup;
    return reinterpret_cast<HMENU>(id);
}

void Destroy(HMENU handle) {
    MenuData* data = Find(handle);
    if (!data)
        return;
    // The submenu handles are copied first because erasing the entry frees its items.
    std::vector<HMENU> popups;
    for (const Item& item : data->items)
        if (item.popup)
            popups.push_back(item.popup);
    // The attached object must forget the handle, or its destructor would try to destroy the menu
    // a second time.
    if (data->owner)
        data->owner->m_hMenu = nullptr;
    Menus().erase(reinterpret_cast<UINT_PTR>(handle));
    for (HMENU popup : popups)
        Destroy(popup);
}

// The item by position or by command (searched through the popups too).
Item* Locate(HMENU handle, UINT item, UINT flags) {
    MenuData* data = Find(handle);
    if (!data)
        return nullptr;
    // A position counts only within this menu. A command is searched depth first, in item order,
    // and entries that open a submenu are not matched by their own id. The pointer returned points
    // into the item vector, so adding or removing items makes it invalid.
    if (flags & MF_BYPOSITION)
        return item < data->items.size() ? &data->items[item] : nullptr;
    for (Item& entry : data->items) {
        if (!(entry.flags & MF_POPUP) && entry.id == item && !(entry.flags & MF_SEPARATOR))
            return &entry;
        if (entry.popup)
            if (Item* inner = Locate(entry.popup, item, flags))
                return inner;
    }
    return nullptr;
}

Item MakeItem(UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    Item item;
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_DEFAULT);
    // The same argument carries a submenu handle or a command id, and MF_POPUP decides which.
    if (flags & MF_POPUP)
        item.popup = reinterpret_cast<HMENU>(idOrPopup);
    else
        item.id = UINT(idOrPopup);
    if (text)
        item.text = text;
    return item;
}

// Builds a whole menu tree from its resource: each submenu is made by recursion before the item
// that refers to it is added. The resource texts are read as UTF-8 and converted for CString.
HMENU FromSource(const std::vector<Res::MenuItem>& source, bool popup) {
    HMENU menu = Make(popup);
    for (const Res::MenuItem& entry : source) {
        Item item;
        item.flags = entry.flags;
        item.id = entry.id;
        item.text = CString(CodePage::FromUtf16Lossy(CodePage::ToUtf16Lossy(entry.text, 65001)));
        if (entry.flags & MF_POPUP)
            item.popup = FromSource(entry.items, true);
        Find(menu)->items.push_back(std::move(item));
    }
    return menu;
}

// The prompt of a disabled item under the mouse in the owner's status bar: the window system's
// menus highlight a disabled item as any other, and the owner says what the command does (or why
// it is not offered); the menus here do not highlight it, so the mouse is followed for it.
class CDisabledItemPrompt : public QObject {
public:
    // Being a child of the menu, the filter is deleted along with it.
    CDisabledItemPrompt(QMenu* menu, HWND owner) : QObject(menu), m_menu(menu), m_owner(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_menu && event->type() == QEvent::MouseMove && m_owner && WindowTable::Find(m_owner)) {
            const QAction* action = m_menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            const UINT command = action && !action->isEnabled() ? action->data().toUInt() : 0;
            if (command && command != m_shown)
                Dispatch::Send(m_owner, WM_SETMESSAGESTRING, command, 0);
            // Remembered so that moving within one item sends its prompt once. An enabled item or
            // empty space sets it to 0, so coming back to the disabled item prompts again.
            m_shown = command;
        }
        // The event is only watched; the menu still has to handle it.
        return false;
    }

private:
    QMenu* m_menu;
    HWND m_owner;
    UINT m_shown = 0;
};

// Builds the Qt menu of a popup; each popup's owner is asked to bring its items up to date
// just before it opens.
void Fill(QMenu* qmenu, HMENU handle, HWND owner, int index) {
    if (owner)
        qmenu->installEventFilter(new CDisabledItemPrompt(qmenu, owner));
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, handle, owner, index] {
        // Sent before the items are read, because the handler may enable, check, add or remove
        // them. The handle is looked up afterwards for the same reason: the menu may have been
        // destroyed meanwhile.
        if (owner)
            Dispatch::Send(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), MAKELPARAM(WORD(index), 0));
        qmenu->clear();
        MenuData* data = Find(handle);
        if (!data)
            return;
        // The owning frame's tips of its items, as they stand now that the items are updated.
        const WindowState* ownerState = owner ? WindowTable::Find(owner) : nullptr;
        const auto* frame = ownerState ? dynamic_cast<const CFrameWnd*>(ownerState->wnd) : nullptr;
        int position = 0;
        for (const Item& item : data->items) {
            if (item.flags & MF_SEPARATOR) {
                qmenu->addSeparator();
            } else if (item.popup) {
                QMenu* sub = qmenu->addMenu(ToQString(item.text));
                sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
                // This only connects the submenu; its items are filled when it opens. The position
                // counts separators, so with a command, a separator and a submenu the owner gets
                // index 2 for the submenu.
                Fill(sub, item.popup, owner, position);
            } else {
                QAction* action = qmenu->addAction(ToQString(item.text));
                // The id travels with the action and is read back when it is chosen. Separators
                // and submenu entries carry none, which reads as 0 and is taken as no command.
                action->setData(item.id);
                action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
                action->setCheckable(item.flags & MF_CHECKED);
                action->setChecked(item.flags & MF_CHECKED);
                if (item.flags & MF_DEFAULT) {
                    QFont font = action->font();
                    font.setBold(true);
                    action->setFont(font);
                }
                if (frame) {
                    const CString tip = frame->GetMenuItemTip(item.id);
                    if (!tip.IsEmpty()) {
                        action->setToolTip(ToQString(tip));
                        // Qt menus do not show tool tips unless told to, so this is switched on
                        // once an item has one.
                        qmenu->setToolTipsVisible(true);
                    }
                }
            }
            ++position;
        }
    });
}

} // namespace

CMenu::~CMenu() {
    // An attached menu is destroyed with its object, so a menu that must outlive it has to be
    // detached first. Temporary wrappers do not own theirs.
    if (m_hMenu && !m_temporary)
        DestroyMenu();
}

// Gives the attached object, or else a wrapper kept in the table and reused by later calls. The
// caller must not delete the result, and it is not valid after the menu is destroyed.
CMenu* CMenu::FromHandle(HMENU handle) {
    MenuData* data = Find(handle);
    if (!data)
        return nullptr;
    if (data->owner)
        return data->owner;
    if (!data->temporary) {
        data->temporary = std::make_unique<CMenu>();
        data->temporary->m_hMenu = handle;
        data->temporary->m_temporary = true;
    }
    return data->temporary.get();
}

BOOL CMenu::Attach(HMENU handle) {
    MenuData* data = Find(handle);
    if (!data || m_hMenu)
        return FALSE;
    m_hMenu = handle;
    data->owner = this;
    return TRUE;
}

HMENU CMenu::Detach() {
    const HMENU handle = m_hMenu;
    if (MenuData* data = Find(handle))
        if (data->owner == this)
            data->owner = nullptr;
    m_hMenu = nullptr;
    return handle;
}

BOOL CMenu::CreateMenu() {
    // The test comes first so that no table entry is made for an object that could not take it.
    return !m_hMenu && Attach(Make(false));
}

BOOL CMenu::CreatePopupMenu() {
    return !m_hMenu && Attach(Make(true));
}

BOOL CMenu::LoadMenu(UINT id) {
    const std::vector<Res::MenuItem>* source = ResourceModules::Menu(id);
    if (m_hMenu || !source)
        return FALSE;
    return Attach(FromSource(*source, false));
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu)
        return FALSE;
    const HMENU handle = Detach();
    // Nothing of this object may be used after this call: a temporary wrapper is deleted together
    // with the table entry.
    Destroy(handle);
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    MenuData* data = Find(m_hMenu);
    if (!data)
        return FALSE;
    data->items.push_back(MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    MenuData* data = Find(m_hMenu);
    if (!data)
        return FALSE;
    // The end is the default place, so position 9 in a menu of 4 items appends, and so does a
    // command that this menu does not hold.
    size_t at = data->items.size();
    if (flags & MF_BYPOSITION) {
        if (position < data->items.size())
            at = position;
    } else {
        for (size_t i = 0; i < data->items.size(); ++i)
            if (data->items[i].id == position && !data->items[i].popup)
                at = i;
    }
    data->items.insert(data->items.begin() + std::ptrdiff_t(at), MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    Item* item = Locate(m_hMenu, position, flags);
    if (!item)
        return FALSE;
    *item = MakeItem(flags, idOrPopup, text);
    return TRUE;
}

// Takes the item out but leaves its submenu alive for whoever holds the handle; DeleteMenu
// destroys it as well. Submenu entries can be removed only by position.
BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    MenuData* data = Find(m_hMenu);
    if (!data)
        return FALSE;
    for (size_t i = 0; i < data->items.size(); ++i) {
        const bool match = (flags & MF_BYPOSITION) ? i == position : data->items[i].id == position && !data->items[i].popup;
        if (match) {
            data->items.erase(data->items.begin() + std::ptrdiff_t(i));
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    Item* item = Locate(m_hMenu, position, flags);
    // Read before the removal, which invalidates the item pointer.
    const HMENU popup = item ? item->popup : nullptr;
    if (!RemoveMenu(position, flags))
        return FALSE;
    if (popup)
        Destroy(popup);
    return TRUE;
}

// The one argument says both how to find the item and its new state. MF_ENABLED is 0, so passing
// it clears both bits, and an item that was grayed returns MF_GRAYED as its old state. A missing
// item gives 0xFFFFFFFF.
UINT CMenu::EnableMenuItem(UINT itemId, UINT enable) {
    Item* item = Locate(m_hMenu, itemId, enable);
    if (!item)
        return 0xFFFFFFFF;
    const UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT itemId, UINT check) {
    Item* item = Locate(m_hMenu, itemId, check);
    if (!item)
        return 0xFFFFFFFF;
    const UINT old = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

UINT CMenu::GetMenuState(UINT itemId, UINT flags) const {
    Item* item = Locate(m_hMenu, itemId, flags);
    if (!item)
        return 0xFFFFFFFF;
    if (MenuData* popup = Find(item->popup))
        return (UINT(popup->items.size()) << 8) | (item->flags & 0xFF) | MF_POPUP;
    return item->flags;
}

int CMenu::GetMenuItemCount() const {
    MenuData* data = Find(m_hMenu);
    return data ? int(data->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const {
    MenuData* data = Find(m_hMenu);
    if (!data || position < 0 || size_t(position) >= data->items.size())
        return 0xFFFFFFFF;
    const Item& item = data->items[size_t(position)];
    if (item.popup)
        return 0xFFFFFFFF;
    // A separator answers 0, while a submenu or a position out of range answers 0xFFFFFFFF.
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

CMenu* CMenu::GetSubMenu(int position) const {
    MenuData* data = Find(m_hMenu);
    if (!data || position < 0 || size_t(position) >= data->items.size())
        return nullptr;
    // A plain item has a null submenu handle, which the table does not hold, so the result is
    // null.
    return FromHandle(data->items[size_t(position)].popup);
}

int CMenu::GetMenuString(UINT itemId, CString& text, UINT flags) const {
    Item* item = Locate(m_hMenu, itemId, flags);
    text = item ? item->text : CString();
    return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT) {
    if (!Find(m_hMenu))
        return FALSE;
    const HWND ownerHandle = owner ? owner->m_hWnd : nullptr;
    QMenu menu(WidgetOf(ownerHandle));
    Fill(&menu, m_hMenu, ownerHandle, 0);
    // Blocks in the menu's own event loop until an item is chosen or the menu is dismissed, which
    // gives null and so command 0.
    QAction* chosen = menu.exec(QPoint(x, y));
    const UINT command = chosen ? chosen->data().toUInt() : 0;
    // With TPM_RETURNCMD the id is the result and no message is sent: choosing 0x8003 returns
    // 0x8003. Otherwise the command is posted, so the owner handles it after this call has
    // returned.
    if (flags & TPM_RETURNCMD)
        return BOOL(command);
    if (command && ownerHandle)
        Dispatch::Post(ownerHandle, WM_COMMAND, MAKEWPARAM(WORD(command), 0), 0);
    return TRUE;
}

namespace MenuPopups {

// Shows the menu without waiting, unlike TrackPopupMenu. It is therefore made on the heap and
// deletes itself after hiding, so callers must not keep the pointer past the closed callback.
QMenu* Open(HMENU popup, HWND owner, const QPoint& at, std::function<void()> closed) {
    if (!Find(popup))
        return nullptr;
    auto* menu = new QMenu(WidgetOf(owner));
    Fill(menu, popup, owner, 0);
    QObject::connect(menu, &QMenu::triggered, menu, [owner](QAction* action) {
        const UINT command = action->data().toUInt();
        if (command && owner)
            Dispatch::Post(owner, WM_COMMAND, MAKEWPARAM(WORD(command), 0), 0);
    });
    QObject::connect(menu, &QMenu::hovered, menu, [owner](QAction* action) {
        const UINT command = action->data().toUInt();
        // The owner may have been destroyed while the menu was open, so it is looked up before
        // each prompt is sent.
        if (command && owner && WindowTable::Find(owner))
            Dispatch::Send(owner, WM_SETMESSAGESTRING, command, 0);
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu, owner, closed] {
        // Puts the idle text back in place of the last prompt.
        if (owner && WindowTable::Find(owner))
            Dispatch::Send(owner, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        // The chosen action's signal comes after the menu hides: the menu goes after it.
        menu->deleteLater();
        if (closed)
            closed();
    });
    menu->popup(at);
    return menu;
}

} // namespace MenuPopups

// Works from the handle alone; a CMenu attached to it is left empty, so its destructor has nothing
// more to do.
BOOL DestroyMenu(HMENU menu) {
    if (!Find(menu))
        return FALSE;
    Destroy(menu);
    return TRUE;
}
