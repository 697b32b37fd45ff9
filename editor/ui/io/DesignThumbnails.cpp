/*
 * Keeps design pictures in a chain of image lists, of which the control holds one at a time. Reset
 * comes before Add, which has no list to fill without it. The lists in m_lists and the links of
 * m_chain run in step, so m_current serves as index into both. Add fills the last list and ShowFor
 * switches the control to another one as it scrolls.
 */
#include "editor/ui/io/DesignThumbnails.h"


void CDesignThumbnailLists::Clear(CListCtrl* list) {
    // The control lets go of its image list before m_lists destroys it.
    if (list && list->GetSafeHwnd())
        list->SetImageList(nullptr, LVSIL_NORMAL);
    m_lists.clear();
    m_chain.Reset();
    m_current = 0;
}

void CDesignThumbnailLists::Reset(CListCtrl& list) {
    Clear(&list);
    auto first = std::make_unique<CImageList>();
    first->Create(m_side, m_side, ILC_COLOR24 | ILC_MASK, 0, 1);
    m_lists.push_back(std::move(first));
    Attach(list);
}

void CDesignThumbnailLists::Attach(CListCtrl& list) const {
    if (!m_lists.empty() && list.GetSafeHwnd())
        list.SetImageList(m_lists[std::size_t(m_current)].get(), LVSIL_NORMAL);
}

int CDesignThumbnailLists::Add(CWnd* wnd, const CMorvSew& design, const CColData* colData, int itemCount) {
    if (m_lists.empty())
        return -1;
    if (AddDesignThumbnail(wnd, m_side, design, colData, *m_lists.back())) {
        m_chain.Count();
        return CImageListChain::ImageIndex(m_chain.Links().back(), itemCount);
    }
    // The next list starts with the pictures of the items just before: a copy of the full one,
    // its last fifth moved to the front and the rest cut off.
    auto next = std::make_unique<CImageList>();
    if (!next->Create(m_lists.back().get()))
        return -1;
    const int images = next->GetImageCount();
    const int keep = CImageListChain::Overlap(images);
    // A full list of 1000 keeps 100: pictures 900 to 999 land on 0 to 99.
    for (int i = 0; i < keep; ++i)
        next->Copy(i, images - keep + i);
    next->SetImageCount(UINT(keep));
    // The chain and m_lists change only once the picture is in, so a failure here leaves both as
    // they were.
    if (!AddDesignThumbnail(wnd, m_side, design, colData, *next))
        return -1;
    m_chain.StartNext(itemCount, keep);
    m_lists.push_back(std::move(next));
    m_current = int(m_lists.size()) - 1;
    return CImageListChain::ImageIndex(m_chain.Links().back(), itemCount);
}

void CDesignThumbnailLists::ShowFor(CListCtrl& list, int firstVisible) {
    if (m_chain.Links().size() < 2 || list.GetItemCount() == 0)
        return;
    const int chosen = m_chain.LinkFor(firstVisible);
    if (chosen == m_current || chosen < 0)
        return;
    const CImageListChain::Link& link = m_chain.Links()[std::size_t(chosen)];
    // A negative last marks a link that is still open; it runs to the last item of the control.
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
