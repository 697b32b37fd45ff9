#include "platform/ui/ribbon/RibbonApplicationButton.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/docview/RecentFileList.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/ribbon/RibbonBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMFCRibbonApplicationButton, CMFCRibbonButton)
IMPLEMENT_DYNCREATE(CMFCRibbonMainPanelButton, CMFCRibbonButton)
IMPLEMENT_DYNCREATE(CMFCRibbonRecentFilesList, CMFCRibbonButtonsGroup)
IMPLEMENT_DYNCREATE(CMFCRibbonMainPanel, CMFCRibbonPanel)

namespace {
constexpr int kBottomHeight = 28;
constexpr int kCommandsMinWidth = 200;
constexpr int kMenuBorder = 2;
} // namespace

// ---- CMFCRibbonApplicationButton ----

CMFCRibbonApplicationButton::CMFCRibbonApplicationButton() = default;

CMFCRibbonApplicationButton::CMFCRibbonApplicationButton(UINT bitmapId) {
    SetImage(bitmapId);
}

CMFCRibbonApplicationButton::~CMFCRibbonApplicationButton() = default;

void CMFCRibbonApplicationButton::SetImage(UINT bitmapId) {
    if (m_Image.Load(bitmapId))
        m_Image.SetSingleImage();
}

void CMFCRibbonApplicationButton::SetImage(HBITMAP bitmap) {
    m_Image.Clear();
    if (m_Image.AddImage(bitmap) >= 0)
        m_Image.SetSingleImage();
}

CSize CMFCRibbonApplicationButton::GetRegularSize(CDC*) {
    return m_rect.IsRectEmpty() ? CSize(45, 45) : m_rect.Size();
}

void CMFCRibbonApplicationButton::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    CMFCVisualManager::GetInstance()->OnDrawRibbonApplicationButton(dc, m_rect, RibbonLookState(*this));
    if (m_Image.GetCount() > 0)
        m_Image.DrawEx(dc, m_rect, 0, CMFCToolBarImages::ImageAlignHorzCenter, CMFCToolBarImages::ImageAlignVertCenter);
}

void CMFCRibbonApplicationButton::OnLButtonDown(CPoint) {
    OnShowPopupMenu();
}

BOOL CMFCRibbonApplicationButton::OnKey(BOOL) {
    OnShowPopupMenu();
    return FALSE;
}

void CMFCRibbonApplicationButton::OnShowPopupMenu() {
    if (m_pRibbonBar)
        m_pRibbonBar->ShowMainPanel();
}

// ---- CMFCRibbonMainPanelButton ----

CMFCRibbonMainPanelButton::CMFCRibbonMainPanelButton(UINT id, LPCTSTR text, int image)
    : CMFCRibbonButton(id, text, image, -1) {}

CSize CMFCRibbonMainPanelButton::GetRegularSize(CDC* dc) {
    const bool menu = m_bIsMenuMode;
    m_bIsMenuMode = FALSE;
    m_bCompactMode = FALSE;
    const CSize size = CMFCRibbonButton::GetIntermediateSize(dc);
    m_bIsMenuMode = menu;
    return CSize(size.cx + 6, kBottomHeight - 6);
}

void CMFCRibbonMainPanelButton::OnDraw(CDC* dc) {
    const bool menu = m_bIsMenuMode;
    m_bIsMenuMode = FALSE;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    const UINT state = RibbonLookState(*this);
    look->OnFillRibbonButton(dc, m_rect, state);
    CMFCRibbonButton::OnDraw(dc);
    look->OnDrawRibbonButtonBorder(dc, m_rect, state | AFX_LOOK_HOT);
    m_bIsMenuMode = menu;
}

// ---- CMFCRibbonRecentFilesList ----

CMFCRibbonRecentFilesList::CMFCRibbonRecentFilesList(LPCTSTR label, int width) : m_nWidth(width) {
    SetText(label);
}

void CMFCRibbonRecentFilesList::FillList() {
    RemoveAll();
    CWinApp* app = AfxGetApp();
    CRecentFileList* files = app ? app->m_pRecentFileList : nullptr;
    if (!files)
        return;
    for (int i = 0; i < files->GetSize() && i < int(ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1); ++i) {
        CString name;
        if (!files->GetDisplayName(name, i, nullptr, 0) || name.IsEmpty())
            continue;
        CString text;
        text.Format("&%d %s", (i + 1) % 10, name.GetString());
        auto* row = new CMFCRibbonButton(ID_FILE_MRU_FILE1 + UINT(i), text);
        row->SetMenuMode(TRUE);
        row->SetKeys(CString(char('1' + i % 9)));
        AddButton(row);
    }
}

CSize CMFCRibbonRecentFilesList::GetRegularSize(CDC* dc) {
    CFont* old = dc->SelectObject(&GetGlobalData()->fontBold);
    const int label = dc->GetTextExtent(m_strText).cy + 8;
    dc->SelectObject(old);
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    return CSize(m_nWidth, label + GetCount() * row);
}

void CMFCRibbonRecentFilesList::SetRect(const CRect& rect) {
    CMFCRibbonBaseElement::SetRect(rect);
}

void CMFCRibbonRecentFilesList::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    const AFX_LOOK_COLORS& colors = CMFCVisualManager::GetInstance()->GetColors();
    CFont* old = dc->SelectObject(&GetGlobalData()->fontBold);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(colors.text);
    CRect label(m_rect.left + 6, m_rect.top + 2, m_rect.right - 4, m_rect.top + dc->GetTextExtent(m_strText).cy + 6);
    dc->DrawText(m_strText, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc->FillSolidRect(m_rect.left + 4, label.bottom, m_rect.Width() - 8, 1, colors.panelBorder);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->OnDraw(dc);
}

void CMFCRibbonRecentFilesList::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonButtonsGroup::CopyFrom(source);
    if (const auto* list = dynamic_cast<const CMFCRibbonRecentFilesList*>(&source))
        m_nWidth = list->m_nWidth;
}

// ---- CMFCRibbonMainPanel ----

CMFCRibbonMainPanel::CMFCRibbonMainPanel() = default;

CMFCRibbonMainPanel::~CMFCRibbonMainPanel() = default;

void CMFCRibbonMainPanel::AddRecentFilesList(LPCTSTR label, int width, BOOL) {
    m_pRecentFiles = std::make_unique<CMFCRibbonRecentFilesList>(label, width);
    m_pRecentFiles->SetParentRibbonBar(m_pRibbonBar);
    m_pRecentFiles->SetParentCategory(m_pParent);
}

void CMFCRibbonMainPanel::AddToBottom(CMFCRibbonMainPanelButton* button) {
    if (!button)
        return;
    button->SetParentRibbonBar(m_pRibbonBar);
    button->SetParentCategory(m_pParent);
    m_bottom.emplace_back(button);
}

CMFCRibbonMainPanelButton* CMFCRibbonMainPanel::GetBottomButton(int index) const {
    return index >= 0 && index < GetBottomCount() ? m_bottom[size_t(index)].get() : nullptr;
}

void CMFCRibbonMainPanel::GetMenuElements(CMFCRibbonElementArray& elements) {
    GetElements(elements);
    if (m_pRecentFiles)
        m_pRecentFiles->GetElements(elements);
    for (auto& button : m_bottom)
        elements.Add(button.get());
}

CSize CMFCRibbonMainPanel::LayoutMenu(CDC* dc, CPoint origin) {
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    // The commands: one large row each, separators and labels as they are.
    int commandsWidth = kCommandsMinWidth;
    std::vector<CSize> sizes;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i) {
        CMFCRibbonBaseElement* element = m_arElements[i];
        element->SetMenuMode(TRUE);
        element->SetCompactMode(FALSE);
        element->SetIntermediateMode(FALSE);
        if (auto* button = dynamic_cast<CMFCRibbonButton*>(element))
            button->SetLargeMenuRow(TRUE);
        const CSize size = element->IsVisible() ? element->GetSize(dc) : CSize(0, 0);
        sizes.push_back(size);
        commandsWidth = std::max<int>(commandsWidth, size.cx);
    }
    int y = origin.y + kMenuBorder;
    const int left = origin.x + kMenuBorder;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i) {
        CMFCRibbonBaseElement* element = m_arElements[i];
        if (!element->IsVisible()) {
            element->SetRect(CRect());
        } else {
            const int height = element->IsSeparator() ? 5 : std::max<int>(sizes[size_t(i)].cy, 40);
            element->SetRect(CRect(left, y, left + commandsWidth, y + height));
            y += height;
        }
        element->OnAfterChangeRect(dc);
    }
    int bottom = y;
    m_rectCommands = CRect(left, origin.y + kMenuBorder, left + commandsWidth, y);
    int width = commandsWidth;
    if (m_pRecentFiles) {
        m_pRecentFiles->FillList();
        const CSize size = m_pRecentFiles->GetRegularSize(dc);
        const CRect list(left + commandsWidth, origin.y + kMenuBorder, left + commandsWidth + size.cx,
                         origin.y + kMenuBorder + size.cy);
        m_pRecentFiles->SetRect(list);
        const int top = list.top + size.cy - m_pRecentFiles->GetCount() * row;
        for (int i = 0; i < m_pRecentFiles->GetCount(); ++i) {
            CMFCRibbonBaseElement* file = m_pRecentFiles->GetButton(i);
            file->SetRect(CRect(list.left + 2, top + i * row, list.right - 2, top + (i + 1) * row));
            file->OnAfterChangeRect(dc);
        }
        width += size.cx;
        bottom = std::max<int>(bottom, list.bottom);
    }
    if (!m_bottom.empty()) {
        int x = left + width;
        for (auto it = m_bottom.rbegin(); it != m_bottom.rend(); ++it) {
            const CSize size = (*it)->GetRegularSize(dc);
            x -= size.cx + 4;
            (*it)->SetRect(CRect(x, bottom + 3, x + size.cx, bottom + 3 + size.cy));
            (*it)->OnAfterChangeRect(dc);
        }
        bottom += kBottomHeight;
    }
    m_rect = CRect(origin.x, origin.y, left + width + kMenuBorder, bottom + kMenuBorder);
    return m_rect.Size();
}

CMFCRibbonBaseElement* CMFCRibbonMainPanel::HitTest(CPoint point, BOOL) {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        if (CMFCRibbonBaseElement* hit = m_arElements[i]->HitTest(point))
            return hit;
    if (m_pRecentFiles)
        if (CMFCRibbonBaseElement* hit = m_pRecentFiles->HitTest(point))
            return hit;
    for (auto& button : m_bottom)
        if (CMFCRibbonBaseElement* hit = button->HitTest(point))
            return hit;
    return nullptr;
}

void CMFCRibbonMainPanel::OnDraw(CDC* dc) {
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    look->OnFillPopupMenuBackground(dc, m_rect);
    dc->FillSolidRect(&m_rectCommands, look->GetColors().menuFill);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        if (m_arElements[i]->IsVisible())
            m_arElements[i]->OnDraw(dc);
    if (m_pRecentFiles)
        m_pRecentFiles->OnDraw(dc);
    for (auto& button : m_bottom)
        button->OnDraw(dc);
}

void CMFCRibbonMainPanel::CopyFrom(CMFCRibbonPanel& source) {
    CMFCRibbonPanel::CopyFrom(source);
    auto* main = dynamic_cast<CMFCRibbonMainPanel*>(&source);
    if (!main)
        return;
    m_pRecentFiles.reset();
    if (main->m_pRecentFiles) {
        m_pRecentFiles = std::make_unique<CMFCRibbonRecentFilesList>();
        m_pRecentFiles->CopyFrom(*main->m_pRecentFiles);
    }
    m_bottom.clear();
    for (auto& button : main->m_bottom) {
        auto copy = std::make_unique<CMFCRibbonMainPanelButton>();
        copy->CopyFrom(*button);
        m_bottom.push_back(std::move(copy));
    }
}
