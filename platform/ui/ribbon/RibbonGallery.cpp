#include "platform/ui/ribbon/RibbonGallery.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"

#include <map>

IMPLEMENT_DYNCREATE(CMFCRibbonGalleryIcon, CMFCRibbonButton)
IMPLEMENT_DYNCREATE(CMFCRibbonGallery, CMFCRibbonButton)

namespace {

// The item last chosen in a gallery, by the gallery's command: what the programs ask for when
// the command arrives, whichever copy of the gallery the user clicked.
std::map<UINT, int>& LastSelected() {
    static std::map<UINT, int> last;
    return last;
}

constexpr int kIconPadding = 2;

} // namespace

// ---- CMFCRibbonGalleryIcon ----

CMFCRibbonGalleryIcon::CMFCRibbonGalleryIcon(CMFCRibbonGallery* owner, int index) : m_pOwner(owner), m_nIndex(index) {
    if (owner) {
        m_nID = owner->GetID();
        m_pRibbonBar = owner->GetParentRibbonBar();
    }
}

CSize CMFCRibbonGalleryIcon::GetRegularSize(CDC*) {
    const CSize icon = m_pOwner ? m_pOwner->GetIconSize() : CSize(16, 16);
    return CSize(icon.cx + 2 * kIconPadding, icon.cy + 2 * kIconPadding);
}

void CMFCRibbonGalleryIcon::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty() || !m_pOwner)
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    UINT state = RibbonLookState(*this) & ~AFX_LOOK_CHECKED;
    if (m_pOwner->GetSelectedItem() == m_nIndex)
        state |= AFX_LOOK_CHECKED;
    const COLORREF text = look->OnFillRibbonButton(dc, m_rect, state);
    look->OnDrawRibbonButtonBorder(dc, m_rect, state);
    CRect icon = m_rect;
    icon.DeflateRect(kIconPadding, kIconPadding);
    m_pOwner->OnDrawPaletteIcon(dc, icon, m_nIndex, this, text);
}

void CMFCRibbonGalleryIcon::OnClick(CPoint) {
    if (m_pOwner)
        m_pOwner->OnItemClicked(m_nIndex);
}

CString CMFCRibbonGalleryIcon::GetToolTipText() const {
    return m_pOwner ? CString(m_pOwner->GetItemToolTip(m_nIndex)) : CString();
}

void CMFCRibbonGalleryIcon::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonButton::CopyFrom(source);
    if (const auto* icon = dynamic_cast<const CMFCRibbonGalleryIcon*>(&source)) {
        m_pOwner = icon->m_pOwner;
        m_nIndex = icon->m_nIndex;
    }
}

// ---- CMFCRibbonGallery ----

CMFCRibbonGallery::CMFCRibbonGallery() = default;

CMFCRibbonGallery::CMFCRibbonGallery(UINT id, LPCTSTR text, int smallImage, int largeImage, UINT paletteBitmapId,
                                     int itemWidth)
    : CMFCRibbonButton(id, text, smallImage, largeImage) {
    if (paletteBitmapId)
        AddGroup("", paletteBitmapId, itemWidth);
}

CMFCRibbonGallery::CMFCRibbonGallery(UINT id, LPCTSTR text, int smallImage, int largeImage, CMFCToolBarImages& palette)
    : CMFCRibbonButton(id, text, smallImage, largeImage) {
    AddGroup("", palette);
}

CMFCRibbonGallery::~CMFCRibbonGallery() = default;

void CMFCRibbonGallery::AddGroup(LPCTSTR name, UINT bitmapId, int itemWidth) {
    Group group;
    group.name = name ? name : "";
    group.images = std::make_unique<CMFCToolBarImages>();
    if (group.images->Load(bitmapId)) {
        group.images->SetSingleImage();
        const int height = group.images->GetImageSize().cy;
        // Items as wide as given; the whole height of the bitmap.
        group.images->SetImageSize(CSize(itemWidth > 0 ? itemWidth : height, height));
    }
    m_groups.push_back(std::move(group));
}

void CMFCRibbonGallery::AddGroup(LPCTSTR name, CMFCToolBarImages& images) {
    Group group;
    group.name = name ? name : "";
    group.images = std::make_unique<CMFCToolBarImages>();
    images.CopyTo(*group.images);
    m_groups.push_back(std::move(group));
}

LPCTSTR CMFCRibbonGallery::GetGroupName(int group) const {
    return group >= 0 && group < GetGroupCount() ? m_groups[size_t(group)].name.GetString() : "";
}

void CMFCRibbonGallery::SetGroupName(int group, LPCTSTR name) {
    if (group >= 0 && group < GetGroupCount())
        m_groups[size_t(group)].name = name ? name : "";
}

int CMFCRibbonGallery::GetGroupItemCount(int group) const {
    return group >= 0 && group < GetGroupCount() ? m_groups[size_t(group)].images->GetCount() : 0;
}

int CMFCRibbonGallery::GetCount() const {
    int count = 0;
    for (const Group& group : m_groups)
        count += group.images->GetCount();
    return count;
}

void CMFCRibbonGallery::Clear() {
    m_groups.clear();
    m_itemTips.clear();
    m_nSelected = -1;
}

void CMFCRibbonGallery::SetIconsInRow(int count) {
    m_nIconsInRow = count > 0 ? count : 1;
}

void CMFCRibbonGallery::SelectItem(int index) {
    if (index < -1)
        index = -1;
    m_nSelected = index;
    LastSelected()[m_nID] = index;
    Redraw();
}

int CMFCRibbonGallery::GetLastSelectedItem(UINT commandId) {
    const auto it = LastSelected().find(commandId);
    return it == LastSelected().end() ? -1 : it->second;
}

void CMFCRibbonGallery::SetItemToolTip(int index, LPCTSTR text) {
    if (index < 0)
        return;
    if (size_t(index) >= m_itemTips.size())
        m_itemTips.resize(size_t(index) + 1);
    m_itemTips[size_t(index)] = text ? text : "";
}

LPCTSTR CMFCRibbonGallery::GetItemToolTip(int index) const {
    return index >= 0 && size_t(index) < m_itemTips.size() ? m_itemTips[size_t(index)].GetString() : "";
}

void CMFCRibbonGallery::RemoveItemToolTips() {
    m_itemTips.clear();
}

void CMFCRibbonGallery::EnableMenuResize(BOOL enable, BOOL verticalOnly) {
    m_bMenuResize = enable;
    m_bMenuResizeVertical = verticalOnly;
}

CSize CMFCRibbonGallery::GetIconSize() const {
    for (const Group& group : m_groups)
        if (group.images->GetCount() > 0)
            return group.images->GetImageSize();
    return CSize(32, 32);
}

BOOL CMFCRibbonGallery::Locate(int index, int& group, int& inGroup) const {
    if (index < 0)
        return FALSE;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const int count = m_groups[g].images->GetCount();
        if (index < count) {
            group = int(g);
            inGroup = index;
            return TRUE;
        }
        index -= count;
    }
    return FALSE;
}

void CMFCRibbonGallery::OnDrawPaletteIcon(CDC* dc, CRect rectIcon, int index, CMFCRibbonGalleryIcon*, COLORREF) {
    int group = 0, inGroup = 0;
    if (!Locate(index, group, inGroup))
        return;
    CMFCToolBarImages& images = *m_groups[size_t(group)].images;
    const CSize size = images.GetImageSize();
    images.Draw(dc, rectIcon.left + (rectIcon.Width() - size.cx) / 2, rectIcon.top + (rectIcon.Height() - size.cy) / 2,
                inGroup, FALSE, m_bIsDisabled);
}

void CMFCRibbonGallery::OnItemClicked(int index) {
    SelectItem(index);
    if (auto* original = dynamic_cast<CMFCRibbonGallery*>(m_pOriginal))
        original->SelectItem(index);
    CMFCRibbonBaseElement::OnClick(m_rect.CenterPoint());
}

void CMFCRibbonGallery::OnShowPopupMenu() {
    if (!m_pRibbonBar || m_bIsDisabled)
        return;
    CWnd* window = GetParentWnd();
    if (!window)
        return;
    auto popup = std::make_unique<CMFCRibbonPanelMenuBar>(m_pRibbonBar, this, CMFCRibbonPanelMenuBar::Kind::Gallery);
    popup->SetGallery(*this);
    CRect rect = m_rect;
    window->ClientToScreen(&rect);
    const CPoint at = m_bIsMenuMode ? CPoint(rect.right, rect.top) : CPoint(rect.left, rect.bottom);
    m_pRibbonBar->ShowPopup(popup.release(), at);
}

void CMFCRibbonGallery::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonButton::CopyFrom(source);
    const auto* gallery = dynamic_cast<const CMFCRibbonGallery*>(&source);
    if (!gallery)
        return;
    m_groups.clear();
    for (const Group& group : gallery->m_groups) {
        Group copy;
        copy.name = group.name;
        copy.images = std::make_unique<CMFCToolBarImages>();
        group.images->CopyTo(*copy.images);
        m_groups.push_back(std::move(copy));
    }
    m_itemTips = gallery->m_itemTips;
    m_nSelected = gallery->m_nSelected;
    m_nIconsInRow = gallery->m_nIconsInRow;
    m_bIsButtonMode = gallery->m_bIsButtonMode;
    m_bMenuResize = gallery->m_bMenuResize;
    m_bMenuResizeVertical = gallery->m_bMenuResizeVertical;
}
