/*
 * Lists threads as a grid of colour swatches or as a sortable report, on one list control whose
 * rows point to records held in m_Records. An owner calls SetupColumns once; each fill then runs
 * DeleteAllThreadItems, SetImageListSource, SetThreadItem for the threads from 0 up, RefreshIcons
 * and Resort. A record keeps the row number it was filled with, and that number stays its link to
 * the swatch and to the thread however the list is sorted. Sorting rewrites the rows in place from
 * the records, and custom drawing paints the colour bar from them.
 */
#include "editor/ui/attributes/colours/ThreadListCtrl.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CThreadListCtrl, CListCtrl)
IMPLEMENT_DYNAMIC(CThreadListCtrl2, CThreadListCtrl)
IMPLEMENT_DYNAMIC(CThreadListCtrl3, CThreadListCtrl)

BEGIN_MESSAGE_MAP(CThreadListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CThreadListCtrl::OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CThreadListCtrl::OnColumnClick)
ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CThreadListCtrl::OnDeleteItem)
ON_NOTIFY_REFLECT(HDN_BEGINTRACK, &CThreadListCtrl::OnBeginTrack)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CThreadListCtrl2, CThreadListCtrl)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CThreadListCtrl2::OnItemChanged)
END_MESSAGE_MAP()

namespace {

// The index is the key number used by SaveColumnWidths, which is not always the column number: the
// short form's column 3 has key 6, so that it does not overwrite the code column's width under key
// 3.
constexpr LPCTSTR kThreadListWidthKeys[7] = {nullptr,
                                             "ColDlgColumnWidth1",
                                             "ColDlgColumnWidth2",
                                             "ColDlgColumnWidth3",
                                             "ColDlgColumnWidth4",
                                             "ColDlgColumnWidth5",
                                             "ColDlgColumnWidth6"};

// A width of 0 is not stored, so a column dragged shut comes back at its last stored width.
bool ThreadListWidthStorable(int width) {
    return width >= 1 && width <= 999;
}

} // namespace

CThreadListCtrl::CThreadListCtrl(ThreadListVariant variant) : m_Variant(variant) {
    m_nSortKey = ProfileInt("ColDlgSortColumn", 1);
}

CThreadListCtrl::~CThreadListCtrl() = default;

int CThreadListCtrl::ProfileInt(LPCTSTR key, int fallback) const {
    CWinApp* app = AfxGetApp();
    return app ? int(app->GetProfileInt(m_Variant.section, key, fallback)) : fallback;
}

void CThreadListCtrl::WriteProfile(LPCTSTR key, int value) const {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(m_Variant.section, key, value);
}

// Called once for each control: a second call would add more columns, and SaveColumnWidths knows
// the form only by a count of 4 or 6. The fonts that SetDetailView switches between are made here
// too.
void CThreadListCtrl::SetupColumns(BOOL shortForm) {
    m_bShortForm = shortForm;
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    InsertColumn(0, "", LVCFMT_LEFT, 0);
    InsertColumn(1, AfxLoadString(m_Variant.captions[0]), LVCFMT_RIGHT, ProfileInt(kThreadListWidthKeys[1], 40));
    InsertColumn(2, AfxLoadString(m_Variant.captions[1]), LVCFMT_RIGHT, ProfileInt(kThreadListWidthKeys[2], 40));
    if (shortForm) {
        InsertColumn(3, AfxLoadString(m_Variant.shortCaption), LVCFMT_RIGHT, ProfileInt(kThreadListWidthKeys[6], 100));
    } else {
        InsertColumn(3, AfxLoadString(m_Variant.captions[2]), LVCFMT_RIGHT,
                     ProfileInt(kThreadListWidthKeys[3], m_Variant.japanese ? 55 : 40));
        InsertColumn(4, AfxLoadString(m_Variant.captions[3]), LVCFMT_RIGHT, ProfileInt(kThreadListWidthKeys[4], 90));
        InsertColumn(5, AfxLoadString(m_Variant.captions[4]), LVCFMT_RIGHT, ProfileInt(kThreadListWidthKeys[5], 100));
    }
    if (!m_NormalFont.GetSafeHandle()) {
        LOGFONT font{};
        if (CFont* current = GetFont())
            current->GetLogFont(&font);
        m_NormalFont.CreateFontIndirect(&font);
        // Labels of the swatch grid take no room in a 1-pixel font.
        font.lfHeight = 1;
        font.lfFaceName[0] = 0;
        font.lfPitchAndFamily = 4;
        m_TinyFont.CreateFontIndirect(&font);
    }
}

// Must run before SetThreadItem. A shared list that already has images is used as it is; an empty
// one is filled by the rows added next. m_bImagesReady is decided here and left alone during the
// fill, since otherwise the first swatch added would stop the rest. The sort key is read again
// because another list may have stored a new one.
void CThreadListCtrl::SetImageListSource(CImageList* shared) {
    if (shared) {
        m_pImages = shared;
        m_bImagesReady = shared->GetImageCount() > 0;
    } else {
        m_pOwnImages = std::make_unique<CImageList>();
        m_pOwnImages->Create(kSwatchSize, kSwatchSize, ILC_COLOR24 | ILC_MASK, 0, 1);
        m_pImages = m_pOwnImages.get();
        m_bImagesReady = FALSE;
    }
    m_nSortKey = ProfileInt("ColDlgSortColumn", 1);
}

// Column 2 stays empty because CustomDraw paints it. The item data is the record's address, so the
// record has to stay in m_Records for as long as the row shows it.
void CThreadListCtrl::WriteRow(int index, const ThreadItemData& item, BOOL shortForm) {
    SetItemText(index, 1, item.number);
    SetItemText(index, 2, "");
    if (shortForm) {
        SetItemText(index, 3, item.fourth);
    } else {
        SetItemText(index, 3, item.code);
        SetItemText(index, 4, item.chartName);
        SetItemText(index, 5, item.threadName);
    }
    SetItemData(index, DWORD_PTR(&item));
}

// Fills a new record, or with insert FALSE the record of an existing row, and returns the list
// index, or -1 on failure. When swatches are being made, threads must be inserted in order from 0:
// the image index is the row number, while MakeSwatchImage can only append.
int CThreadListCtrl::SetThreadItem(int row, COLORREF color, LPCTSTR code, LPCTSTR chartName, LPCTSTR threadName,
                                   LPCTSTR fourth, int numbered, BOOL insert, BOOL shortForm, BOOL withImage,
                                   BOOL marked, int drawingId) {
    CWaitCursor wait;
    CString number;
    // Row 4 gets the number 5, or *5 when numbered is 0; row -4 also fills row 4 but leaves the
    // number empty.
    if (row < 0)
        row = -row;
    else
        number.Format(numbered ? "%d" : "*%d", row + 1);
    ThreadItemData* item = nullptr;
    int index = row;
    if (insert) {
        index = withImage ? InsertItem(row, "", row) : InsertItem(row, "");
        if (index < 0)
            return -1;
        m_Records.push_back(std::make_unique<ThreadItemData>());
        item = m_Records.back().get();
    } else {
        item = const_cast<ThreadItemData*>(GetThreadItem(row));
        if (!item)
            return -1;
    }
    item->row = row;
    item->color = color;
    item->code = code ? code : "";
    item->chartName = chartName ? chartName : "";
    item->threadName = threadName ? threadName : "";
    item->fourth = fourth ? fourth : "";
    item->drawingId = drawingId;
    item->number = number;
    if (withImage && !m_bImagesReady)
        MakeSwatchImage(color, marked);
    WriteRow(index, *item, shortForm);
    return index;
}

// Draws the swatch twice, first in its colour and then as the mask, and appends the pair to the
// image list. Black in a mask is opaque and white is transparent, so the mask's black fill lets
// the colour show.
void CThreadListCtrl::MakeSwatchImage(COLORREF color, BOOL marked) {
    if (!m_pImages || !GetSafeHwnd())
        return;
    CClientDC screen(this);
    CDC dc;
    if (!dc.CreateCompatibleDC(&screen))
        return;
    CBitmap image, mask;
    image.CreateCompatibleBitmap(&screen, kSwatchSize, kSwatchSize);
    mask.CreateBitmap(kSwatchSize, kSwatchSize, 1, 1, nullptr);
    const CRect all(0, 0, kSwatchSize, kSwatchSize);
    for (auto [bitmap, fill] : {std::pair<CBitmap*, COLORREF>{&image, color}, {&mask, RGB(0, 0, 0)}}) {
        CBitmap* old = dc.SelectObject(bitmap);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        CBrush brush(fill);
        CPen pen(PS_SOLID, 1, marked ? RGB(255, 0, 0) : RGB(128, 128, 128));
        CBrush* oldBrush = dc.SelectObject(&brush);
        CPen* oldPen = dc.SelectObject(&pen);
        dc.Rectangle(&all);
        if (marked) {
            CPen white(PS_SOLID, 1, RGB(255, 255, 255));
            dc.SelectObject(&white);
            // On a marked swatch the red edge takes pixels 0 and 22 and this white ring pixels 1
            // and 21, leaving 19 x 19 pixels of colour. LineTo omits its end point, but the last
            // line ends where the first began.
            const POINT square[] = {{1, 1}, {21, 1}, {21, 21}, {1, 21}, {1, 1}};
            dc.MoveTo(square[0]);
            for (int i = 1; i < 5; ++i)
                dc.LineTo(square[i]);
            dc.SelectObject(&pen);
        }
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        dc.SelectObject(old);
    }
    m_pImages->Add(&image, &mask);
}

// Needed after each SetImageListSource, because the control does not know the new list before this
// call.
void CThreadListCtrl::RefreshIcons() {
    SetIconSpacing(kIconSpacing, kIconSpacing);
    SetImageList(m_pImages, LVSIL_NORMAL);
}

// Column widths are saved while the report is still showing. In the swatch grid Resort comes
// before Arrange, so that the icons are laid out with their final contents.
void CThreadListCtrl::SetDetailView(BOOL detail) {
    if (detail) {
        if (m_NormalFont.GetSafeHandle())
            SetFont(&m_NormalFont);
        ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
        Resort();
    } else {
        SaveColumnWidths();
        ModifyStyle(LVS_TYPEMASK, LVS_ICON);
        if (m_TinyFont.GetSafeHandle())
            SetFont(&m_TinyFont);
        Resort();
        Arrange(LVA_ALIGNLEFT);
    }
    m_bDetail = detail;
}

// Sorts the records and rewrites every row; no item is moved or deleted, so OnDeleteItem drops no
// record. All pointers are collected before the first write because WriteRow replaces the item
// data that GetThreadItem reads. If a row has no record, the order is left as it was.
void CThreadListCtrl::Resort() {
    const int count = GetItemCount();
    std::vector<const ThreadItemData*> rows;
    std::vector<const ThreadItemData*> selected;
    for (int i = 0; i < count; ++i)
        if (const ThreadItemData* item = GetThreadItem(i)) {
            rows.push_back(item);
            if (IsItemSelected(i))
                selected.push_back(item);
        }
    if (int(rows.size()) != count)
        return;
    SortThreadItems(rows, m_nSortKey);
    for (int i = 0; i < count; ++i) {
        const ThreadItemData& item = *rows[size_t(i)];
        LVITEM image{};
        image.mask = LVIF_IMAGE;
        image.iItem = i;
        // The image follows the record: thread 7 sorted into row 0 still shows image 7.
        image.iImage = item.row;
        SetItem(&image);
        WriteRow(i, item, m_bShortForm);
        const bool isSelected = std::find(selected.begin(), selected.end(), &item) != selected.end();
        SetItemState(i, isSelected ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

// Tells the form from the columns that exist, not from m_bShortForm, so a call before SetupColumns
// saves nothing.
void CThreadListCtrl::SaveColumnWidths() {
    if (!GetSafeHwnd())
        return;
    int columns = 0;
    LVCOLUMN column{};
    column.mask = LVCF_WIDTH;
    while (columns < 8 && SendMessage(LVM_GETCOLUMN, WPARAM(columns), LPARAM(&column)))
        ++columns;
    std::vector<std::pair<int, int>> saved; // column, key
    if (columns == 4)
        saved = {{1, 1}, {2, 2}, {3, 6}};
    else if (columns == 6)
        saved = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    for (auto [c, key] : saved) {
        const int width = GetColumnWidth(c);
        if (ThreadListWidthStorable(width))
            WriteProfile(kThreadListWidthKeys[key], width);
    }
}

// Rows go from last to first so that the remaining indexes stay valid. Each DeleteItem comes back
// as OnDeleteItem, which drops that row's record; the final clear removes any record without a
// row.
void CThreadListCtrl::DeleteAllThreadItems() {
    SaveColumnWidths();
    for (int i = GetItemCount() - 1; i >= 0; --i)
        DeleteItem(i);
    m_Records.clear();
}

// out needs lastIndex + 1 places: with lastIndex 0 the search ends at the first selected row and
// returns 1, or 0 if there is none.
int CThreadListCtrl::GetSelectedItems(int lastIndex, int* out) const {
    int found = 0;
    for (int i = 0; i < GetItemCount() && found <= lastIndex; ++i)
        if (IsItemSelected(i))
            out[found++] = i;
    return found;
}

void CThreadListCtrl::SetItemSelected(int row, BOOL select) {
    SetItemState(row, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

BOOL CThreadListCtrl::IsItemSelected(int row) const {
    return (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) ? TRUE : FALSE;
}

void CThreadListCtrl::DeselectAll() {
    for (int i = 0; i < GetItemCount(); ++i)
        if (IsItemSelected(i))
            SetItemSelected(i, FALSE);
}

// Returns null for a row outside the list; the stored pointer is compared with the held records
// before anyone reads through it.
const ThreadItemData* CThreadListCtrl::GetThreadItem(int row) const {
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    const auto* item = reinterpret_cast<const ThreadItemData*>(GetItemData(row));
    // Only records of this control count.
    for (const auto& record : m_Records)
        if (record.get() == item)
            return item;
    return nullptr;
}

void CThreadListCtrl::OnHeaderClick(int column) {
    m_nSortKey = NextThreadSortKey(m_nSortKey, column);
    Resort();
    WriteProfile("ColDlgSortColumn", m_nSortKey);
    SetFocus();
}

void CThreadListCtrl::OnColumnClick(NMHDR* header, LRESULT* result) {
    const auto* list = reinterpret_cast<const NMLISTVIEW*>(header);
    // Column 0 holds only the swatch and sorts nothing.
    if (list->iSubItem > 0)
        OnHeaderClick(list->iSubItem);
    *result = 0;
}

void CThreadListCtrl::OnBeginTrack(NMHDR* header, LRESULT* result) {
    // Column 0 only carries the swatch for the grid and stays 0 pixels wide.
    *result = reinterpret_cast<const NMHEADER*>(header)->iItem == 0 ? TRUE : FALSE;
}

void CThreadListCtrl::OnDeleteItem(NMHDR* header, LRESULT* result) {
    const auto* list = reinterpret_cast<const NMLISTVIEW*>(header);
    const auto* item = reinterpret_cast<const ThreadItemData*>(list->lParam);
    std::erase_if(m_Records, [item](const std::unique_ptr<ThreadItemData>& r) { return r.get() == item; });
    *result = 0;
}

// Each answer decides which stage the control reports next: the first asks for items and subitems,
// and the repaint of a selected colour bar happens only if CDRF_NOTIFYPOSTPAINT was returned for
// that cell.
LRESULT CThreadListCtrl::CustomDraw(NMLVCUSTOMDRAW* draw) {
    const DWORD stage = draw->nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT)
        return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYITEMDRAW;
    const int row = int(draw->nmcd.dwItemSpec);
    const ThreadItemData* item = GetThreadItem(row);
    if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        // Colours set for one subitem carry over to the next, so the other columns are set back to
        // the window colours; otherwise the thread's colour would run on to the right.
        if (draw->iSubItem != 2 || !item) {
            draw->clrTextBk = ::GetSysColor(COLOR_WINDOW);
            draw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
            return CDRF_NEWFONT;
        }
        if (item->number.IsEmpty())
            return CDRF_NOTIFYPOSTPAINT;
        // These four ids show a bitmap in place of the colour bar: 98 loads 9425. CDRF_SKIPDEFAULT
        // keeps the control from painting over it; if loading fails, the cell is drawn in the
        // default way.
        if (item->drawingId >= 96 && item->drawingId <= 99) {
            CBitmap needle;
            if (needle.LoadBitmap(UINT(9423 + item->drawingId - 96))) {
                CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
                CDC memory;
                BITMAP info{};
                needle.GetBitmap(&info);
                if (dc && memory.CreateCompatibleDC(dc)) {
                    CBitmap* old = memory.SelectObject(&needle);
                    dc->BitBlt(draw->nmcd.rc.left + 2, draw->nmcd.rc.top, info.bmWidth, info.bmHeight, &memory, 0, 0,
                               SRCCOPY);
                    memory.SelectObject(old);
                }
                return CDRF_SKIPDEFAULT;
            }
            return CDRF_DODEFAULT;
        }
        draw->clrTextBk = item->color;
        draw->clrText = RGB(0, 0, 0);
        return CDRF_NOTIFYPOSTPAINT;
    }
    if (stage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM) && item && draw->iSubItem == 2 && IsItemSelected(row)) {
        // The selection highlight would hide the colour bar.
        if (CDC* dc = CDC::FromHandle(draw->nmcd.hdc)) {
            CRect bar = draw->nmcd.rc;
            dc->FillSolidRect(&bar, item->color);
        }
    }
    return CDRF_DODEFAULT;
}

void CThreadListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
    *result = CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
}

void CThreadListCtrl::OnDestroy() {
    // A shared list belongs to its owner: the control must not take it down with it.
    SetImageList(nullptr, LVSIL_NORMAL);
    CListCtrl::OnDestroy();
}

// Clears one row per call, a selected one before the focused one. SetItemState raises this
// notification again, so the calls nest until no row has either state and row stays -1.
void CThreadListCtrl2::OnItemChanged(NMHDR*, LRESULT* result) {
    int row = GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        row = GetNextItem(-1, LVNI_FOCUSED);
    if (row >= 0)
        SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    *result = 0;
}

LRESULT CThreadListCtrl3::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE && GetSafeHwnd())
        ShowScrollBar(SB_HORZ, FALSE);
    return CThreadListCtrl::WindowProc(message, wParam, lParam);
}
