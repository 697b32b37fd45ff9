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
        // The edition's language (string 8845) chooses the face: the Japanese one for 1041.
        const BOOL japanese = AfxLoadString(8845) == CString("1041");
        CFont font;
        font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET, 0, 0,
                        0, 0, japanese ? "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e" : "MS Sans Serif");
        CFont* previous = memory.SelectObject(&font);
        memory.SetTextColor(RGB(0, 0, 0));
        DrawCenteredMessage(&memory, AfxLoadString(DesignThumbnailEmptyString), CRect(0, 0, side, side), RGB(255, 255, 255));
        memory.SelectObject(previous);
    }
    memory.SelectObject(old);
}

int AddDesignThumbnail(CWnd* wnd, int side, const CMorvSew& design, const CColData* colData, CImageList& list) {
    CBitmap picture;
    RenderDesignThumbnail(wnd, design, colData, picture, side);
    // Without a mask every pixel of the thumbnail is opaque.
    const int index = list.Add(&picture, static_cast<CBitmap*>(nullptr));
    if (index < 0)
        return 0;
    if (index >= CImageListChain::Capacity) {
        list.Remove(index);
        return 0;
    }
    return 1;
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
    for (int i = 0; i < keep; ++i)
        next->Copy(i, images - keep + i);
    next->SetImageCount(UINT(keep));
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
