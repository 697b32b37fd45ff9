/*
 * Builds and paints a combo in which item i, image i and entry i of
 * SewKindLists::EntriesOf(m_nListType) belong together. The constructors and SetListType settle
 * the list type first, then load the pictures and fill the items from it. A copy takes its items
 * from the base class and reloads just the pictures. The closed box and the drop-down rows both
 * end in DrawEntry, which finds the picture by that shared index.
 */
#include "editor/ui/attributes/ribbon/SewAtterRibbonComboBox.h"

#include "editor/ui/attributes/ribbon/SewKindLists.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/resources/Resources.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CSewAtterRibbonComboBox, CMFCRibbonComboBox)

CSewAtterRibbonComboBox::CSewAtterRibbonComboBox() {
    // The base gets no arguments here, so the edit box is switched off by hand; the other
    // constructor passes FALSE for it.
    m_bHasEditBox = FALSE;
    LoadKindBitmaps();
    FillKindItems();
}

CSewAtterRibbonComboBox::CSewAtterRibbonComboBox(UINT id, int listType, int width)
    : CMFCRibbonComboBox(id, FALSE, width, nullptr, -1), m_nListType(listType) {
    LoadKindBitmaps();
    FillKindItems();
    EnableDropDownListResize(FALSE);
}

CSewAtterRibbonComboBox::~CSewAtterRibbonComboBox() = default;

void CSewAtterRibbonComboBox::SetListType(int listType) {
    // The numbers are compared, not the entries: going from 0 to 1 still clears the selection,
    // though both give the same list.
    if (listType == m_nListType)
        return;
    RemoveAllItems();
    SelectItem(-1);
    // The old images must go first: if the new list's first picture fails to load, no image list
    // is created, and old pictures would be drawn beside new names.
    m_Images.DeleteImageList();
    m_nListType = listType;
    LoadKindBitmaps();
    FillKindItems();
}

void CSewAtterRibbonComboBox::LoadKindBitmaps() {
    const std::vector<const SewKindEntry*> entries = SewKindLists::EntriesOf(m_nListType);
    std::vector<std::unique_ptr<CBitmap>> bitmaps;
    for (const SewKindEntry* entry : entries) {
        auto bitmap = std::make_unique<CBitmap>();
        if (!bitmap->LoadBitmap(SewKindLists::BitmapIdOf(entry->bitmap)))
            bitmap.reset();
        bitmaps.push_back(std::move(bitmap));
    }
    m_nBitmapWidth = m_nBitmapHeight = 0;
    // The first picture sets the cell size for all. If it did not load, the size stays 0 x 0, no
    // image list is made and DrawEntry shows names alone.
    if (!bitmaps.empty() && bitmaps.front()) {
        BITMAP info{};
        bitmaps.front()->GetBitmap(&info);
        m_nBitmapWidth = info.bmWidth;
        m_nBitmapHeight = info.bmHeight;
    }
    if (m_nBitmapWidth > 0 && m_nBitmapHeight > 0 &&
        m_Images.Create(m_nBitmapWidth, m_nBitmapHeight, ILC_COLOR24 | ILC_MASK, int(entries.size()), 1)) {
        // A missing picture keeps its place, so that entry i stays image i.
        for (auto& bitmap : bitmaps) {
            if (bitmap) {
                m_Images.Add(bitmap.get(), RGB(255, 255, 255));
            } else {
                CBitmap blank;
                CDC screen;
                screen.CreateCompatibleDC(nullptr);
                blank.CreateCompatibleBitmap(&screen, m_nBitmapWidth, m_nBitmapHeight);
                m_Images.Add(&blank, RGB(255, 255, 255));
            }
        }
    }
    // Seven entries with pictures 16 high give (16 + 5) * 7 + 10 = 157.
    SetDropDownHeight(DropDownHeightFor(m_nBitmapHeight, int(entries.size())));
}

void CSewAtterRibbonComboBox::FillKindItems() {
    bool first = true;
    for (const SewKindEntry* entry : SewKindLists::EntriesOf(m_nListType)) {
        // Trailing blanks widen the list to the box: more for the first entry, as the list takes
        // its width from it.
        CString text = AfxLoadString(entry->nameString);
        text += CString(' ', first ? 30 : 14);
        AddItem(text, 0);
        first = false;
    }
}

void CSewAtterRibbonComboBox::CopyFrom(const CMFCRibbonBaseElement& source) {
    // The base copies the items and the selection, so FillKindItems is not called here; it would
    // append every entry a second time.
    CMFCRibbonComboBox::CopyFrom(source);
    if (const auto* combo = dynamic_cast<const CSewAtterRibbonComboBox*>(&source)) {
        m_nListType = combo->m_nListType;
        m_Images.DeleteImageList();
        LoadKindBitmaps();
    }
}

void CSewAtterRibbonComboBox::DrawEntry(CDC* dc, CRect rect, int index, const CString& text) {
    if (index >= 0 && m_Images.GetSafeHandle() && index < m_Images.GetImageCount()) {
        // A picture 16 high in a row of 20 starts 2 below the row's top.
        const int top = rect.top + (rect.Height() - m_nBitmapHeight) / 2;
        m_Images.Draw(dc, index, CPoint(rect.left, top), ILD_NORMAL);
        rect.left += m_nBitmapWidth + 4;
    }
    CString shown = text;
    // Takes off the padding that FillKindItems added, which only serves the list's width.
    shown.TrimRight();
    // Centred on the row and not clipped to it: the box's margins leave a row lower than the
    // font's descenders.
    dc->DrawText(shown, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP);
}

void CSewAtterRibbonComboBox::OnDraw(CDC* dc) {
    // The base draws the frame and the drop button, but no text: the picture goes first.
    const CString text = m_strEdit;
    m_strEdit.Empty();
    CMFCRibbonComboBox::OnDraw(dc);
    // Restored before any return below, or one paint would lose the selected name.
    m_strEdit = text;
    if (m_rect.IsRectEmpty())
        return;
    CRect rect = m_rectCommand;
    rect.right = m_rectDropDown.left;
    rect.DeflateRect(m_szMargin.cx, m_szMargin.cy);
    rect.OffsetRect(4, 0);
    if (m_iSelIndex < 0)
        return;
    DrawEntry(dc, rect, m_iSelIndex, m_strEdit);
}

BOOL CSewAtterRibbonComboBox::OnDrawDropListItem(CDC* dc, int index, CMFCToolBarMenuButton* item, BOOL) {
    // Without a button there is no rectangle to draw in.
    if (!item)
        return FALSE;
    CRect rect = item->Rect();
    rect.OffsetRect(4, 0);
    DrawEntry(dc, rect, index, GetItem(index));
    return TRUE;
}
