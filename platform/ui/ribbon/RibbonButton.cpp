/*
 * Implements the ribbon's push button, which can own a tree of sub-items shown as a menu, along
 * with the label, separator and check box elements. Layout runs in steps: the size methods measure
 * the text and cache the results, OnAfterChangeRect divides the final rectangle into a command
 * part and a menu part, and OnDraw and the mouse handlers then rely on those cached sizes and
 * parts. Menu mode, which AddSubItem turns on, switches the same button from a ribbon layout to a
 * menu row layout. Measuring and drawing repeat the same paddings and column widths, so a change
 * to one needs the same change in the other.
 */
#include "platform/ui/ribbon/RibbonButton.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonButtonsGroup.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/ribbon/internal/ImageBlend.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/windows/internal/Icons.h"

#include <algorithm>

// Dynamic creation goes through the default constructor, so these four classes must keep one; the
// separator gets its own from a defaulted argument.
IMPLEMENT_DYNCREATE(CMFCRibbonButton, CMFCRibbonBaseElement)
IMPLEMENT_DYNCREATE(CMFCRibbonLabel, CMFCRibbonButton)
IMPLEMENT_DYNCREATE(CMFCRibbonSeparator, CMFCRibbonBaseElement)
IMPLEMENT_DYNCREATE(CMFCRibbonCheckBox, CMFCRibbonBaseElement)

namespace {

// Both the size methods and the drawing code reserve this width for the arrow, and
// OnAfterChangeRect builds the clickable arrow part from it.
constexpr int kArrowWidth = 10;
constexpr int kMenuImageColumn = 24;
// Height of a large button that has no ribbon bar: three rows of 22, the row height used elsewhere
// in that case.
constexpr int kLargeRowHeight = 66;

// Gives the text as it appears on screen, for measuring: a single & marks a mnemonic and is
// dropped, a doubled one yields one &. "Save &As" becomes "Save As" and "A && B" becomes "A & B".
CString Shown(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        // An & at the very end has nothing to mark, so it stays in the result.
        if (text[i] == '&' && i + 1 < text.GetLength())
            ++i;
        out += text[i];
    }
    return out;
}

// The label split in two lines at the blank nearest its middle (none: one line).
void SplitLabel(const CString& text, CString& first, CString& second) {
    first = text;
    second.Empty();
    // The strict comparison below keeps the earlier of two equally near blanks. "One Two Six" has
    // length 11 and middle 5; the blanks at 3 and 7 are both 2 away, so the split is "One" and
    // "Two Six".
    int best = -1;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == ' ' && (best < 0 || std::abs(i - text.GetLength() / 2) < std::abs(best - text.GetLength() / 2)))
            best = i;
    // A blank at position 0 is no split point, because the first line would be empty. The chosen
    // blank itself belongs to neither line.
    if (best > 0) {
        first = text.Left(best);
        second = text.Mid(best + 1);
    }
}

// Menus report 0 for a separator and UINT(-1) for a popup, so neither value can stand for a
// command.
bool ButtonHasCommand(UINT id) {
    return id != 0 && id != UINT(-1);
}

// Draws the icon centred in rect at its own size, without scaling. A 16 pixel wide icon in a 24
// pixel column starts 4 pixels in.
void DrawIconImage(CDC* dc, HICON icon, const CRect& rect, bool disabled) {
    QImage image = Icons::ToImage(icon);
    if (image.isNull())
        return;
    const CRect target(CPoint(rect.left + (rect.Width() - image.width()) / 2, rect.top + (rect.Height() - image.height()) / 2),
                       CSize(image.width(), image.height()));
    ImageBlend::Draw(dc, image, target, disabled ? 110 : 255);
}

} // namespace

// ---- CMFCRibbonButton ----

CMFCRibbonButton::CMFCRibbonButton() = default;

// An image index of -1 means no picture of that size; HasLargeMode and HasCompactMode test for it.
CMFCRibbonButton::CMFCRibbonButton(UINT id, LPCTSTR text, int smallImage, int largeImage, BOOL alwaysShowDescription)
    : m_bAlwaysShowDescription(alwaysShowDescription), m_nSmallImageIndex(smallImage), m_nLargeImageIndex(largeImage) {
    m_nID = id;
    SetText(text);
}

// With icons the image indices stay at -1. The button destroys the handles only if autoDestroyIcon
// is set; otherwise the caller must keep them alive as long as the button and its copies use them.
CMFCRibbonButton::CMFCRibbonButton(UINT id, LPCTSTR text, HICON icon, BOOL alwaysShowDescription, HICON smallIcon,
                                   BOOL autoDestroyIcon, BOOL)
    : m_bAlwaysShowDescription(alwaysShowDescription), m_hIcon(icon), m_hIconSmall(smallIcon),
      m_bAutoDestroyIcon(autoDestroyIcon) {
    m_nID = id;
    SetText(text);
}

// Sub-items are owned and go with the button, while icons go only when this button owns them.
// CopyFrom clears that flag, so a copy leaves the handles to its source.
CMFCRibbonButton::~CMFCRibbonButton() {
    RemoveAllSubItems();
    if (m_bAutoDestroyIcon) {
        if (m_hIcon)
            DestroyIcon(m_hIcon);
        if (m_hIconSmall)
            DestroyIcon(m_hIconSmall);
    }
}

void CMFCRibbonButton::SetImageIndex(int index, BOOL large) {
    (large ? m_nLargeImageIndex : m_nSmallImageIndex) = index;
}

// Rebuilds the sub-items from a menu: each entry becomes a separator, a nested button or a command
// button. Texts and ids are copied out, so the menu handle is not needed afterwards.
void CMFCRibbonButton::SetMenu(HMENU menuHandle, BOOL defaultCommand, BOOL rightAlign) {
    // The old items go first, so a handle that yields no menu leaves the button without one,
    // though with the new flags stored.
    RemoveAllSubItems();
    m_bIsDefaultCommand = defaultCommand;
    m_bRightAlignMenu = rightAlign;
    CMenu* menu = CMenu::FromHandle(menuHandle);
    if (!menu)
        return;
    // A menu of the resource library with one popup at its top stands for that popup.
    if (menu->GetMenuItemCount() == 1 && menu->GetMenuItemID(0) == UINT(-1))
        menu = menu->GetSubMenu(0);
    for (int i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
        const UINT id = menu->GetMenuItemID(i);
        CString text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        // The part after the tab is the shortcut text, which is not part of the label:
        // "Open\tCtrl+O" becomes "Open".
        const int tab = text.Find('\t');
        if (tab >= 0)
            text = text.Left(tab);
        // Both conditions are needed: an entry with id 0 that has a text still becomes a button.
        if (id == 0 && text.IsEmpty()) {
            AddSubItem(new CMFCRibbonSeparator(TRUE));
        } else if (id == UINT(-1)) {
            // Id 0 keeps a popup from ever being a split button, so its whole row opens the nested
            // menu.
            auto* popup = new CMFCRibbonButton(0, text);
            if (CMenu* sub = menu->GetSubMenu(i))
                popup->SetMenu(sub->GetSafeHmenu(), FALSE);
            // The nested items were built before the popup knew its bar and category. AddSubItem
            // hands both to the popup, whose SetParentRibbonBar and SetParentCategory pass them on
            // down the tree.
            AddSubItem(popup);
        } else {
            AddSubItem(new CMFCRibbonButton(id, text));
        }
    }
}

// Loads the menu into a local object that lasts just long enough for the other overload to copy
// its entries. If loading fails, the sub-items are cleared and the two flags keep their earlier
// values.
void CMFCRibbonButton::SetMenu(UINT menuId, BOOL defaultCommand, BOOL rightAlign) {
    CMenu menu;
    if (!menu.LoadMenu(menuId)) {
        RemoveAllSubItems();
        return;
    }
    SetMenu(menu.GetSafeHmenu(), defaultCommand, rightAlign);
}

// Takes ownership of subItem, which must therefore come from new and belong to no other button. A
// null pointer is ignored, and an index outside the present items appends.
void CMFCRibbonButton::AddSubItem(CMFCRibbonBaseElement* subItem, int index) {
    if (!subItem)
        return;
    subItem->SetParentRibbonBar(m_pRibbonBar);
    subItem->SetParentCategory(m_pParentCategory);
    // Menu mode selects the row layout in the size and draw methods, so it has to be set before
    // the item is measured.
    subItem->SetMenuMode(TRUE);
    if (index < 0 || index >= m_arSubItems.GetSize())
        m_arSubItems.Add(subItem);
    else
        m_arSubItems.InsertAt(index, subItem);
}

// Searches the direct sub-items only and returns -1 if there is no match; FindByID is the one that
// descends into nested menus.
int CMFCRibbonButton::FindSubItemIndexByID(UINT id) const {
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        if (m_arSubItems[i]->GetID() == id)
            return int(i);
    return -1;
}

// Deletes the item as well as removing it, so pointers to it held elsewhere become invalid. An
// index out of range changes nothing and returns FALSE.
BOOL CMFCRibbonButton::RemoveSubItem(int index) {
    if (index < 0 || index >= m_arSubItems.GetSize())
        return FALSE;
    delete m_arSubItems[index];
    m_arSubItems.RemoveAt(index);
    return TRUE;
}

void CMFCRibbonButton::RemoveAllSubItems() {
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        delete m_arSubItems[i];
    m_arSubItems.RemoveAll();
}

// Passes the bar on to the sub-items, which take their row height from it and open their own
// popups through it.
void CMFCRibbonButton::SetParentRibbonBar(CMFCRibbonBar* bar) {
    CMFCRibbonBaseElement::SetParentRibbonBar(bar);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetParentRibbonBar(bar);
}

void CMFCRibbonButton::SetParentCategory(CMFCRibbonCategory* category) {
    CMFCRibbonBaseElement::SetParentCategory(category);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetParentCategory(category);
}

// Without a large picture GetRegularSize falls back to the one-row layout, unless
// m_bAlwaysLargeImage forces the tall one.
BOOL CMFCRibbonButton::HasLargeMode() const {
    return m_nLargeImageIndex >= 0 || m_hIcon != nullptr || m_bAlwaysLargeImage;
}

// A large icon is enough here, since DrawImage uses it as the small picture when there is no small
// icon.
BOOL CMFCRibbonButton::HasCompactMode() const {
    return m_nSmallImageIndex >= 0 || m_hIconSmall != nullptr || m_hIcon != nullptr;
}

BOOL CMFCRibbonButton::HasMenu() const {
    return m_arSubItems.GetSize() > 0;
}

// Picks the strip that the image index refers to. The group's own small images come first, then
// whatever the original of a copied button uses, then the category's; null means there is nothing
// to draw from.
CMFCToolBarImages* CMFCRibbonButton::GetImages(RibbonImageType type) const {
    if (type == RibbonImageSmall && m_pParentGroup && m_pParentGroup->HasImages())
        return &m_pParentGroup->GetImages();
    if (auto* original = dynamic_cast<CMFCRibbonButton*>(m_pOriginal))
        if (original != this)
            return original->GetImages(type);
    if (m_pParentCategory)
        return type == RibbonImageLarge ? &m_pParentCategory->GetLargeImages() : &m_pParentCategory->GetSmallImages();
    return nullptr;
}

// Tells the layout how much room a picture takes. Icons win over strip indices, just as in
// DrawImage, so that the room reserved belongs to the picture drawn.
CSize CMFCRibbonButton::GetImageSize(RibbonImageType type) const {
    if (type == RibbonImageLarge && m_hIcon)
        return CSize(Icons::ToImage(m_hIcon).width(), Icons::ToImage(m_hIcon).height());
    if (type == RibbonImageSmall && (m_hIconSmall || m_hIcon))
        return CSize(16, 16);
    const int index = type == RibbonImageLarge ? m_nLargeImageIndex : m_nSmallImageIndex;
    // No picture takes no room, so the sizes built on this shrink to the text and margins.
    if (index < 0)
        return CSize(0, 0);
    CMFCToolBarImages* images = GetImages(type);
    if (images && images->GetCount() > 0)
        return images->GetImageSize();
    // There is an index but no loaded strip to ask, so the usual sizes keep the layout stable.
    return type == RibbonImageLarge ? CSize(32, 32) : CSize(16, 16);
}

// Centres the picture in rectImage. An icon is preferred to a strip image, and an index outside
// the strip draws nothing.
void CMFCRibbonButton::DrawImage(CDC* dc, RibbonImageType type, CRect rectImage) {
    const bool disabled = m_bIsDisabled != FALSE;
    if (type == RibbonImageLarge && m_hIcon) {
        DrawIconImage(dc, m_hIcon, rectImage, disabled);
        return;
    }
    if (type == RibbonImageSmall && (m_hIconSmall || m_hIcon)) {
        DrawIconImage(dc, m_hIconSmall ? m_hIconSmall : m_hIcon, rectImage, disabled);
        return;
    }
    const int index = type == RibbonImageLarge ? m_nLargeImageIndex : m_nSmallImageIndex;
    CMFCToolBarImages* images = GetImages(type);
    if (index < 0 || !images || index >= images->GetCount())
        return;
    const CSize size = images->GetImageSize();
    images->Draw(dc, rectImage.left + (rectImage.Width() - size.cx) / 2, rectImage.top + (rectImage.Height() - size.cy) / 2,
                 index, FALSE, disabled);
}

// Measures the label for both layouts, one line beside a small picture and up to two lines below a
// large one, and caches the results. DrawMenuRow places its title by m_sizeTextRight, so a row
// must be measured before it is drawn.
void CMFCRibbonButton::OnCalcTextSize(CDC* dc) {
    // Measured without the mnemonic marks, which would otherwise add width that never shows on
    // screen.
    const CString label = Shown(m_strText);
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    m_sizeTextRight = label.IsEmpty() ? CSize(0, 0) : dc->GetTextExtent(label);
    CString first, second;
    SplitLabel(label, first, second);
    const CSize one = first.IsEmpty() ? CSize(0, 0) : dc->GetTextExtent(first);
    const CSize two = second.IsEmpty() ? CSize(0, 0) : dc->GetTextExtent(second);
    const int line = GetGlobalData()->GetTextHeight();
    // The wider line sets the width. Lines of 30 and 42 pixels with a text height of 15 give 42 by
    // 30; an empty label still takes one line.
    m_sizeTextBottom = CSize(std::max(one.cx, two.cx), second.IsEmpty() ? line : 2 * line);
    m_sizeDescription = CSize(0, 0);
    if (m_bAlwaysShowDescription && m_bIsMenuMode) {
        // DT_CALCRECT draws nothing: it wraps the description at 220 pixels and stores the extent
        // needed in box.
        CRect box(0, 0, 220, 1000);
        dc->DrawText(GetDescription(), &box, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
        m_sizeDescription = box.Size();
    }
    dc->SelectObject(old);
}

// Size of the tall button with its picture above the label. Menu rows and buttons without a large
// mode use the one-row size instead.
CSize CMFCRibbonButton::GetRegularSize(CDC* dc) {
    if (m_bIsMenuMode)
        return GetIntermediateSize(dc);
    if (!HasLargeMode())
        return GetIntermediateSize(dc);
    OnCalcTextSize(dc);
    const CSize image = GetImageSize(RibbonImageLarge);
    int textWidth = m_sizeTextBottom.cx;
    // The arrow of a menu follows the label's last line.
    if (HasMenu())
        textWidth += kArrowWidth;
    // Picture and label are stacked, so the wider one decides, with at least 32 for the picture.
    // With a margin of 3, a 32 pixel picture needs 42; a 40 pixel label with an arrow needs 50 + 6
    // + 4 = 60, so the button is 60 wide.
    const int width = std::max(std::max<int>(image.cx, 32) + 2 * m_szMargin.cx + 4, textWidth + 2 * m_szMargin.cx + 4);
    const int rows = m_pRibbonBar ? 3 * m_pRibbonBar->GetRowHeight() : kLargeRowHeight;
    return CSize(width, rows);
}

// Size of a menu row, or of a one-row ribbon button with its label beside the small picture.
CSize CMFCRibbonButton::GetIntermediateSize(CDC* dc) {
    OnCalcTextSize(dc);
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    if (m_bIsMenuMode) {
        const bool large = m_bAlwaysShowDescription || m_bLargeMenuRow;
        const int imageColumn = large ? 40 : kMenuImageColumn;
        // The paddings follow DrawMenuRow: picture column, gap of 6, text, then 8 more. A plain
        // row with a 100 pixel label is 24 + 6 + 100 + 8 = 138 wide, and a submenu arrow adds 16
        // for 154.
        int width = imageColumn + 6 + std::max(m_sizeTextRight.cx, m_sizeDescription.cx) + 8;
        if (HasMenu())
            width += kArrowWidth + 6;
        // A large row grows with its description: a title of 16 and a description of 30 give 56,
        // while shorter texts keep the minimum of 40.
        const int height = large ? std::max<int>(40, m_sizeTextRight.cy + m_sizeDescription.cy + 10) : row;
        return CSize(width, height);
    }
    int width = 2 * m_szMargin.cx + 2;
    if (HasCompactMode())
        width += GetImageSize(RibbonImageSmall).cx + 3;
    width += m_sizeTextRight.cx;
    if (HasMenu())
        width += kArrowWidth + 2;
    // Never narrower than it is high, so a button with little or no text is at least a square.
    return CSize(std::max(width, row), row);
}

// Size with the picture alone, so no text is measured. A button without a small picture has to
// keep its label and gets the intermediate size.
CSize CMFCRibbonButton::GetCompactSize(CDC* dc) {
    if (!HasCompactMode() || m_bIsMenuMode)
        return GetIntermediateSize(dc);
    const CSize image = GetImageSize(RibbonImageSmall);
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    int width = image.cx + 2 * m_szMargin.cx + 2;
    if (HasMenu())
        width += kArrowWidth;
    return CSize(std::max(width, 16), std::max<int>(row, image.cy + 2 * m_szMargin.cy));
}

// Must run after m_rect changes, since the mouse handlers test against the parts computed here.
// Without a menu the menu part is empty; with a menu but no split, both parts cover the whole
// button.
void CMFCRibbonButton::OnAfterChangeRect(CDC*) {
    m_rectCommand = m_rect;
    m_rectMenu.SetRectEmpty();
    if (!HasMenu())
        return;
    m_rectMenu = m_rect;
    if (!IsSplit())
        return;
    // More than two rows high means the tall layout, the same limit that OnDraw uses: with rows of
    // 22, a height of 66 exceeds 44.
    if (m_rect.Height() > 2 * (m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22) && !m_bIsMenuMode) {
        // A large split button: the picture runs the command, the label below opens the menu.
        const int split = m_rect.top + GetImageSize(RibbonImageLarge).cy + 8;
        m_rectCommand.bottom = split;
        m_rectMenu.top = split;
    } else {
        // In one row the arrow part is the rightmost 14 pixels, and the command part ends where it
        // begins.
        m_rectMenu.left = m_rect.right - kArrowWidth - 4;
        m_rectCommand.right = m_rectMenu.left;
    }
}

// Draws the raw m_strText so that DrawText handles the mnemonic marks itself; formats passed here
// should leave out DT_NOPREFIX. The device context gets its font, mode and colour back.
void CMFCRibbonButton::DrawLabel(CDC* dc, CRect rect, UINT format, COLORREF color) {
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(color);
    dc->DrawText(m_strText, &rect, format);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CMFCRibbonButton::DrawMenuRow(CDC* dc) {
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    // The checked state is taken out of the row's background because a menu row shows it as a
    // frame around the picture instead.
    const UINT state = RibbonLookState(*this) & ~AFX_LOOK_CHECKED;
    // The fill also returns the text colour that suits this state, so it has to come before any
    // text.
    const COLORREF text = look->OnFillRibbonButton(dc, m_rect, state);
    const bool large = m_bAlwaysShowDescription || m_bLargeMenuRow;
    const int column = large ? 40 : kMenuImageColumn;
    CRect image(m_rect.left, m_rect.top, m_rect.left + column, m_rect.bottom);
    // Drawn before the picture, which would otherwise be covered by the filled box.
    if (m_bIsChecked) {
        CRect box = image;
        box.DeflateRect(3, 3);
        look->OnFillRibbonButton(dc, box, AFX_LOOK_CHECKED);
        look->OnDrawRibbonButtonBorder(dc, box, AFX_LOOK_CHECKED);
    }
    if (large)
        DrawImage(dc, RibbonImageLarge, image);
    else
        DrawImage(dc, RibbonImageSmall, image);
    // Ends short of the arrow if there is a submenu, so that a long label is cut with an ellipsis
    // rather than running under it.
    CRect label(image.right + 6, m_rect.top, m_rect.right - (HasMenu() ? kArrowWidth + 6 : 4), m_rect.bottom);
    if (large && m_bAlwaysShowDescription) {
        CFont* old = dc->SelectObject(&GetGlobalData()->fontBold);
        const int mode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldText = dc->SetTextColor(text);
        // The title's height comes from the last OnCalcTextSize, and the description starts one
        // pixel below it.
        CRect title(label.left, label.top + 4, label.right, label.top + 4 + m_sizeTextRight.cy);
        dc->DrawText(m_strText, &title, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
        dc->SelectObject(&GetGlobalData()->fontRegular);
        CRect description(label.left, title.bottom + 1, label.right, m_rect.bottom - 2);
        dc->DrawText(GetDescription(), &description, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
        dc->SetTextColor(oldText);
        dc->SetBkMode(mode);
        dc->SelectObject(old);
    } else {
        DrawLabel(dc, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, text);
    }
    if (HasMenu())
        look->OnDrawMenuArrow(dc, CRect(m_rect.right - kArrowWidth - 4, m_rect.top, m_rect.right - 4, m_rect.bottom),
                              FALSE, text);
}

// Draws a menu row, a tall button or a one-row button, chosen by menu mode and by the height the
// layout gave it. An empty rectangle marks an element that is not laid out, so nothing is drawn.
void CMFCRibbonButton::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    if (m_bIsMenuMode) {
        DrawMenuRow(dc);
        return;
    }
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    const UINT state = RibbonLookState(*this);
    const COLORREF text = look->OnFillRibbonButton(dc, m_rect, state);
    look->OnDrawRibbonButtonBorder(dc, m_rect, state);
    // When hot or pressed, a split button gets a second border around its menu part, showing that
    // the two parts act separately.
    if (IsSplit() && (state & (AFX_LOOK_HOT | AFX_LOOK_PRESSED)) && !m_rectMenu.IsRectEmpty())
        look->OnDrawRibbonButtonBorder(dc, m_rectMenu, state & ~AFX_LOOK_PRESSED);

    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    // Height alone is not enough: a button without a large mode keeps the one-row drawing even in
    // a tall rectangle.
    if (m_rect.Height() > 2 * row && HasLargeMode()) {
        const CSize image = GetImageSize(RibbonImageLarge);
        DrawImage(dc, RibbonImageLarge, CRect(m_rect.left, m_rect.top + 3, m_rect.right, m_rect.top + 3 + image.cy));
        CString first, second;
        // Splits the same cleaned text that OnCalcTextSize measured, so the lines break as
        // measured; DT_NOPREFIX then keeps a remaining & literal.
        SplitLabel(Shown(m_strText), first, second);
        const int line = GetGlobalData()->GetTextHeight();
        CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
        const int mode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldText = dc->SetTextColor(text);
        // The text starts 4 pixels below the picture: with a 32 pixel picture it occupies 3 to 35
        // from the top, and the first line begins at 39.
        int y = m_rect.top + 3 + image.cy + 4;
        CRect lineRect(m_rect.left + 1, y, m_rect.right - 1, y + line);
        if (second.IsEmpty() && HasMenu()) {
            // One line: the arrow goes below it.
            dc->DrawText(first, &lineRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            look->OnDrawMenuArrow(dc, CRect(m_rect.left, y + line, m_rect.right, y + 2 * line), TRUE, text);
        } else {
            dc->DrawText(first, &lineRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            lineRect.OffsetRect(0, line);
            if (HasMenu()) {
                const int width = dc->GetTextExtent(second).cx;
                // Centres the second line and its arrow as one unit. In an 80 pixel button with 40
                // pixels of text, left is (80 - 40 - 10) / 2 = 15, so the text spans 15 to 55 and
                // the arrow 55 to 65.
                const int left = m_rect.left + (m_rect.Width() - width - kArrowWidth) / 2;
                CRect secondRect(left, lineRect.top, left + width, lineRect.bottom);
                dc->DrawText(second, &secondRect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
                look->OnDrawMenuArrow(dc, CRect(secondRect.right, lineRect.top, secondRect.right + kArrowWidth, lineRect.bottom),
                                      TRUE, text);
            } else {
                dc->DrawText(second, &lineRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
        }
        dc->SetTextColor(oldText);
        dc->SetBkMode(mode);
        dc->SelectObject(old);
        return;
    }

    int x = m_rect.left + m_szMargin.cx + 1;
    if (HasCompactMode()) {
        const CSize image = GetImageSize(RibbonImageSmall);
        DrawImage(dc, RibbonImageSmall, CRect(x, m_rect.top, x + image.cx, m_rect.bottom));
        x += image.cx + 3;
    }
    CRect label(x, m_rect.top, m_rect.right - (HasMenu() ? kArrowWidth + 2 : 0), m_rect.bottom);
    // The compact form leaves the label out, matching GetCompactSize, which reserves no room for
    // it.
    if (!m_bCompactMode && !m_strText.IsEmpty())
        DrawLabel(dc, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, text);
    if (HasMenu())
        look->OnDrawMenuArrow(dc, CRect(m_rect.right - kArrowWidth - 2, m_rect.top, m_rect.right - 2, m_rect.bottom),
                              TRUE, text);
}

// Menus open at the press, while commands wait for the release in OnLButtonUp.
void CMFCRibbonButton::OnLButtonDown(CPoint point) {
    if (m_bIsDisabled)
        return;
    if (HasMenu() && (!IsSplit() || m_rectMenu.PtInRect(point)))
        OnShowPopupMenu();
}

void CMFCRibbonButton::OnLButtonUp(CPoint point) {
    // The release counts only if the button is still marked as pressed and the pointer is over it,
    // so sliding off before letting go cancels the click.
    if (m_bIsDisabled || !m_bIsPressed || !m_rect.PtInRect(point))
        return;
    // The menu part opened its menu at the press.
    if (HasMenu() && (!IsSplit() || m_rectMenu.PtInRect(point)))
        return;
    OnClick(point);
}

// Returns TRUE only if the command was run; opening a menu or being disabled gives FALSE. The menu
// argument matters for a split button, where it selects the menu instead of the command.
BOOL CMFCRibbonButton::OnKey(BOOL menu) {
    if (m_bIsDisabled)
        return FALSE;
    if (HasMenu() && (!IsSplit() || menu)) {
        OnShowPopupMenu();
        return FALSE;
    }
    OnClick(m_rect.CenterPoint());
    return TRUE;
}

// Opens the sub-items as a popup, below a ribbon button or beside a menu row.
void CMFCRibbonButton::OnShowPopupMenu() {
    if (!m_pRibbonBar || !HasMenu() || m_bIsDisabled)
        return;
    auto popup = std::make_unique<CMFCRibbonPanelMenuBar>(m_pRibbonBar, this, CMFCRibbonPanelMenuBar::Kind::Menu);
    popup->AddMenuItems(m_arSubItems);
    CWnd* window = GetParentWnd();
    // Leaving here frees the popup, since the unique_ptr still owns it; ownership passes on only
    // with release() below.
    if (!window)
        return;
    CRect rect = m_rect;
    window->ClientToScreen(&rect);
    CPoint at(m_bRightAlignMenu ? rect.right : rect.left, rect.bottom);
    // A nested menu starts at the row's top right corner, and right alignment is ignored for it.
    if (m_bIsMenuMode)
        at = CPoint(rect.right, rect.top);
    m_pRibbonBar->ShowPopup(popup.release(), at, m_bRightAlignMenu && !m_bIsMenuMode);
}

// Makes this button a deep copy with sub-items of its own. A source that is not a button supplies
// only the base part.
void CMFCRibbonButton::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonBaseElement::CopyFrom(source);
    const auto* button = dynamic_cast<const CMFCRibbonButton*>(&source);
    if (!button)
        return;
    m_nSmallImageIndex = button->m_nSmallImageIndex;
    m_nLargeImageIndex = button->m_nLargeImageIndex;
    // The icons stay the source's: a copy never destroys them.
    m_hIcon = button->m_hIcon;
    m_hIconSmall = button->m_hIconSmall;
    m_bAutoDestroyIcon = FALSE;
    m_bIsDefaultCommand = button->m_bIsDefaultCommand;
    m_bRightAlignMenu = button->m_bRightAlignMenu;
    m_bAlwaysLargeImage = button->m_bAlwaysLargeImage;
    m_bAlwaysShowDescription = button->m_bAlwaysShowDescription;
    m_bLargeMenuRow = button->m_bLargeMenuRow;
    RemoveAllSubItems();
    // AddSubItem gives the copies this button's bar and category rather than the source's. An item
    // whose CreateCopy returns null is left out.
    for (INT_PTR i = 0; i < button->m_arSubItems.GetSize(); ++i)
        if (CMFCRibbonBaseElement* copy = button->m_arSubItems[i]->CreateCopy())
            AddSubItem(copy);
}

// Checks itself, then searches the sub-items depth first and returns the first match, so with
// duplicate ids the outermost or earliest item wins. GetElementsByID gathers the matches instead
// of stopping at one.
CMFCRibbonBaseElement* CMFCRibbonButton::FindByID(UINT id) {
    if (m_nID == id)
        return this;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        if (CMFCRibbonBaseElement* found = m_arSubItems[i]->FindByID(id))
            return found;
    return nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonButton::FindByData(DWORD_PTR data) {
    if (m_dwData == data)
        return this;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        if (CMFCRibbonBaseElement* found = m_arSubItems[i]->FindByData(data))
            return found;
    return nullptr;
}

void CMFCRibbonButton::GetElementsByID(UINT id, CMFCRibbonElementArray& elements) {
    CMFCRibbonBaseElement::GetElementsByID(id, elements);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetElementsByID(id, elements);
}

// Adds the button before its sub-items, so a parent precedes its descendants in the array.
void CMFCRibbonButton::GetElements(CMFCRibbonElementArray& elements) {
    elements.Add(this);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetElements(elements);
}

void CMFCRibbonButton::GetItemIDsList(CList<UINT, UINT>& ids) const {
    CMFCRibbonBaseElement::GetItemIDsList(ids);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetItemIDsList(ids);
}

// Buttons that serve just to open a menu have no command id and are refused, even if their
// sub-items have commands.
BOOL CMFCRibbonButton::CanBeAddedToQuickAccessToolBar() const {
    return ButtonHasCommand(m_nID);
}

// ---- CMFCRibbonLabel ----

CMFCRibbonLabel::CMFCRibbonLabel(LPCTSTR text, BOOL multiLine) : m_bIsMultiLine(multiLine) {
    SetText(text);
}

// Inside a menu the label is a bold caption with extra padding: a text of 60 by 15 with a margin
// of 3 gives 60 + 6 + 12 = 78 by 21. In a panel it is one row high in the regular font.
CSize CMFCRibbonLabel::GetRegularSize(CDC* dc) {
    CFont* old = dc->SelectObject(m_bIsMenuMode ? &GetGlobalData()->fontBold : &GetGlobalData()->fontRegular);
    CSize size = dc->GetTextExtent(Shown(m_strText));
    dc->SelectObject(old);
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    return CSize(size.cx + 2 * m_szMargin.cx + (m_bIsMenuMode ? 12 : 0), m_bIsMenuMode ? size.cy + 6 : row);
}

void CMFCRibbonLabel::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    const AFX_LOOK_COLORS& colors = CMFCVisualManager::GetInstance()->GetColors();
    if (m_bIsMenuMode)
        dc->FillSolidRect(&m_rect, colors.panelCaptionFill);
    // Must be the same font choice as in GetRegularSize, or the bold caption would not fit the
    // measured width.
    CFont* old = dc->SelectObject(m_bIsMenuMode ? &GetGlobalData()->fontBold : &GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(m_bIsDisabled ? colors.disabledText : colors.text);
    CRect rect = m_rect;
    rect.DeflateRect(m_bIsMenuMode ? 6 : m_szMargin.cx, 0);
    dc->DrawText(m_strText, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CMFCRibbonLabel::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonButton::CopyFrom(source);
    if (const auto* label = dynamic_cast<const CMFCRibbonLabel*>(&source))
        m_bIsMultiLine = label->m_bIsMultiLine;
}

// ---- CMFCRibbonSeparator ----

CSize CMFCRibbonSeparator::GetRegularSize(CDC*) {
    // The 5 pixels are the thickness across the line; the 8 along it is just a minimum length.
    return m_bIsHoriz ? CSize(8, 5) : CSize(5, 8);
}

void CMFCRibbonSeparator::OnDraw(CDC* dc) {
    if (!m_rect.IsRectEmpty())
        CMFCVisualManager::GetInstance()->OnDrawSeparator(dc, m_rect, m_bIsHoriz);
}

void CMFCRibbonSeparator::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonBaseElement::CopyFrom(source);
    if (const auto* separator = dynamic_cast<const CMFCRibbonSeparator*>(&source))
        m_bIsHoriz = separator->m_bIsHoriz;
}

// ---- CMFCRibbonCheckBox ----

CMFCRibbonCheckBox::CMFCRibbonCheckBox(UINT id, LPCTSTR text) {
    m_nID = id;
    SetText(text);
}

// Adds up the 13 pixel box, a gap of 4, the text, both margins and 2 spare pixels. With a margin
// of 3, a 50 pixel text gives 13 + 4 + 50 + 6 + 2 = 75.
CSize CMFCRibbonCheckBox::GetRegularSize(CDC* dc) {
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const CSize text = dc->GetTextExtent(Shown(m_strText));
    dc->SelectObject(old);
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    return CSize(13 + 4 + text.cx + 2 * m_szMargin.cx + 2, row);
}

void CMFCRibbonCheckBox::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    // Checked and pressed are removed so that the state shows in the box alone and the background
    // does not look like a pushed button.
    const UINT state = RibbonLookState(*this) & ~(AFX_LOOK_CHECKED | AFX_LOOK_PRESSED);
    look->OnFillRibbonButton(dc, m_rect, state & ~AFX_LOOK_DISABLED);
    // Centres the 13 pixel box in the row: in a height of 22 it starts (22 - 13) / 2 = 4 pixels
    // down.
    const int top = m_rect.top + (m_rect.Height() - 13) / 2;
    const CRect box(m_rect.left + m_szMargin.cx + 1, top, m_rect.left + m_szMargin.cx + 14, top + 13);
    look->OnDrawRibbonCheckBox(dc, box, m_bIsChecked, state);
    const AFX_LOOK_COLORS& colors = look->GetColors();
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(m_bIsDisabled ? colors.disabledText : colors.text);
    CRect label(box.right + 4, m_rect.top, m_rect.right, m_rect.bottom);
    dc->DrawText(m_strText, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

// A valid release only calls OnClick and does not flip m_bIsChecked here.
void CMFCRibbonCheckBox::OnLButtonUp(CPoint point) {
    if (!m_bIsDisabled && m_bIsPressed && m_rect.PtInRect(point))
        OnClick(point);
}

// There is no menu to open, so the argument is ignored and an enabled check box acts at once.
BOOL CMFCRibbonCheckBox::OnKey(BOOL) {
    if (m_bIsDisabled)
        return FALSE;
    OnClick(m_rect.CenterPoint());
    return TRUE;
}

// The class adds no fields of its own, so the base copy is complete.
void CMFCRibbonCheckBox::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonBaseElement::CopyFrom(source);
}
