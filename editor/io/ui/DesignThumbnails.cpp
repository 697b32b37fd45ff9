#include "editor/io/ui/DesignThumbnails.h"

#include "editor/io/previews/PreviewHelpers.h"
#include "editor/io/ui/PreviewArea.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/resources/Resources.h"

void RenderDesignThumbnail(CWnd* wnd, const CMorvSew& design, const CColData* colData, CBitmap& picture, int side) {
    CClientDC screen(wnd);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    picture.CreateCompatibleBitmap(&screen, side, side);
    CBitmap* old = memory.SelectObject(&picture);
    // White everywhere: the preview fills only the design's own square.
    memory.FillSolidRect(0, 0, side, side, RGB(255, 255, 255));
    if (design.m_Sew.GetSize() != 0) {
        DrawStitchPreview(&memory, CRect(0, 0, side, side), design, const_cast<CColData*>(colData), 0, FALSE);
    } else {
        CFont font;
        font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
        CFont* previous = memory.SelectObject(&font);
        memory.SetTextColor(RGB(0, 0, 0));
        DrawCenteredMessage(&memory, AfxLoadString(DesignThumbnailEmptyString), CRect(0, 0, side, side), RGB(255, 255, 255));
        memory.SelectObject(previous);
    }
    memory.SelectObject(old);
}

void CDesignThumbnailLists::Clear(CListCtrl* list) {
    if (list && list->GetSafeHwnd())
        list->SetImageList(nullptr, LVSIL_NORMAL);
    m_lists.clear();
    m_chain.Reset();
    m_current = 0;
}

void CDesignThumbnailLists::Reset(CListCtrl& list) {
    Clear(&list);
    auto first = std::make_unique<CImageList>();
    first->Create(DesignThumbnailSide, DesignThumbnailSide, ILC_COLOR24, 16, 64);
    m_lists.push_back(std::move(first));
    Attach(list);
}

void CDesignThumbnailLists::Attach(CListCtrl& list) const {
    if (!m_lists.empty() && list.GetSafeHwnd())
        list.SetImageList(m_lists[std::size_t(m_current)].get(), LVSIL_NORMAL);
}

int CDesignThumbnailLists::Add(CWnd* wnd, const CMorvSew& design, const CColData* colData, int itemCount,
                               const std::function<CMorvSew(int)>& designOf) {
    if (m_lists.empty())
        return -1;
    CBitmap picture;
    RenderDesignThumbnail(wnd, design, colData, picture);
    if (m_chain.AddThumbnail(itemCount)) {
        if (m_lists.back()->Add(&picture, nullptr) < 0)
            return -1;
        return CImageListChain::ImageIndex(m_chain.Links().back(), itemCount);
    }
    const CImageListChain::Link& link = m_chain.Links().back();
    auto next = std::make_unique<CImageList>();
    next->Create(DesignThumbnailSide, DesignThumbnailSide, ILC_COLOR24, CImageListChain::Capacity, 64);
    for (int item = link.first; item < itemCount; ++item) {
        CBitmap overlap;
        RenderDesignThumbnail(wnd, designOf(item), colData, overlap);
        next->Add(&overlap, nullptr);
    }
    const BOOL added = next->Add(&picture, nullptr) >= 0;
    m_lists.push_back(std::move(next));
    m_current = int(m_lists.size()) - 1;
    return added ? CImageListChain::ImageIndex(m_chain.Links().back(), itemCount) : -1;
}

void CDesignThumbnailLists::ShowFor(CListCtrl& list, int firstVisible) {
    if (m_chain.Links().size() < 2 || list.GetItemCount() == 0)
        return;
    const int chosen = m_chain.LinkFor(firstVisible);
    if (chosen == m_current || chosen < 0)
        return;
    const CImageListChain::Link& link = m_chain.Links()[std::size_t(chosen)];
    const int last = link.last < 0 ? list.GetItemCount() - 1 : link.last;
    for (int item = link.first; item <= last; ++item) {
        LVITEM entry{};
        entry.mask = LVIF_IMAGE;
        entry.iItem = item;
        entry.iImage = CImageListChain::ImageIndex(link, item);
        list.SetItem(&entry);
    }
    m_current = chosen;
    Attach(list);
}
