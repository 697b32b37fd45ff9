/*
 * Lays out the thread list's columns, keeps their widths in the profile and paints the swatch
 * cells. SetupColumns sets the column count, which SaveColumnWidths later uses to tell which
 * layout's keys to write. Painting reads the two arrays the owner fills, indexed by row, so they
 * must hold an entry for each item in the list.
 */
#include "browser/properties/ThreadListCtrl.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"

namespace {

constexpr const char* ThreadListSection = "Sysenv";

// The code column's title: 652 is the card writer's refusal in this library (the editor's number).
constexpr UINT CodeTitle = 3152;

struct ColumnSpec {
    UINT title;
    const char* key;
    int defaultWidth;
    int format;
};

} // namespace

namespace Vault {

// The arrays must come from new[]; an owner that replaces them has to delete the old pair itself.
// Widths are not saved here.
CThreadListCtrl::~CThreadListCtrl() {
    delete[] m_pColors;
    delete[] m_pColorIds;
}

void CThreadListCtrl::SaveColumnWidths() {
    CWinApp* app = AfxGetApp();
    const auto save = [&](const char* key, int column) {
        const int width = GetColumnWidth(column);
        // A width outside 1 to 999 is skipped, so a column dragged shut keeps its last stored
        // width.
        if (width >= 1 && width <= 999)
            app->WriteProfileInt(ThreadListSection, key, width);
    };
    // The count includes the hidden column 0. Before the first SetupColumns it is 0 and nothing is
    // written. Both layouts share the keys of columns 1 and 2, but the compact third column has
    // its own, as it holds what the full layout shows in column 5.
    if (m_nColumns == 4) {
        save("ColWidth1", 1);
        save("ColWidth2", 2);
        save("ColWidthM3", 3);
    } else if (m_nColumns == 6) {
        for (int c = 1; c <= 5; ++c) {
            CString key;
            key.Format("%s%d", "ColWidth", c);
            save(key.GetString(), c);
        }
    }
}

void CThreadListCtrl::SetupColumns(BOOL compact) {
    // Must come first: the widths are read from the live columns, which are deleted below.
    SaveColumnWidths();
    DeleteAllItems();
    // Deleting from the highest index down keeps the remaining indexes valid.
    for (int c = 5; c >= 0; --c)
        DeleteColumn(c);
    CWinApp* app = AfxGetApp();
    // A list view's column 0 is always left aligned, so this zero-width one lets the row number in
    // column 1 be right aligned.
    InsertColumn(0, "", LVCFMT_LEFT, 0);
    const ColumnSpec full[] = {{650, "ColWidth1", 50, LVCFMT_RIGHT},
                               {651, "ColWidth2", 50, LVCFMT_LEFT},
                               {CodeTitle, "ColWidth3", 50, LVCFMT_LEFT},
                               {653, "ColWidth4", 100, LVCFMT_LEFT},
                               {654, "ColWidth5", 100, LVCFMT_LEFT}};
    const ColumnSpec small[] = {{650, "ColWidth1", 50, LVCFMT_RIGHT},
                                {651, "ColWidth2", 50, LVCFMT_LEFT},
                                {654, "ColWidthM3", 150, LVCFMT_LEFT}};
    const ColumnSpec* specs = compact ? small : full;
    const int count = compact ? 3 : 5;
    for (int i = 0; i < count; ++i) {
        const int width = int(app->GetProfileInt(ThreadListSection, specs[i].key, specs[i].defaultWidth));
        InsertColumn(i + 1, AfxLoadString(specs[i].title), specs[i].format, width);
    }
    m_nColumns = count + 1;
}

// Custom draw arrives in stages: the reply to each stage asks for the next finer one, until the
// subitem stage does the colouring.
LRESULT CThreadListCtrl::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    const DWORD stage = draw.nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (stage == CDDS_ITEMPREPAINT)
        return CDRF_NOTIFYSUBITEMDRAW;
    if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
        return CDRF_DODEFAULT;
    const int row = int(draw.nmcd.dwItemSpec);
    if (draw.iSubItem != 2 || !m_pColors || !m_pColorIds || row < 0 || row >= GetItemCount()) {
        // Colours set for one subitem can carry over to the next, so the other cells get the
        // window's colours back.
        draw.clrText = ::GetSysColor(COLOR_WINDOWTEXT);
        draw.clrTextBk = ::GetSysColor(COLOR_WINDOW);
        return CDRF_DODEFAULT;
    }
    const UINT id = m_pColorIds[row];
    if (id >= 96 && id <= 99) {
        CBitmap needle;
        // The pictures follow the ids in order: id 98 loads bitmap 2322.
        if (!needle.LoadBitmap(2320 + (id - 96)))
            return CDRF_DODEFAULT;
        CDC* dc = CDC::FromHandle(draw.nmcd.hdc);
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(&needle);
        BITMAP info{};
        needle.GetBitmap(&info);
        dc->BitBlt(draw.nmcd.rc.left + 2, draw.nmcd.rc.top, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
        // The needle must be out of the DC before its destructor runs, as GDI can't delete a
        // selected bitmap.
        memory.SelectObject(old);
        return CDRF_SKIPDEFAULT;
    }
    draw.clrTextBk = m_pColors[row];
    return CDRF_NOTIFYPOSTPAINT;
}

} // namespace Vault
