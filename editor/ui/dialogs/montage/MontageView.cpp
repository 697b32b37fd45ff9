/*
 * Runs a dialog whose grid offers the parts of one kind, a cell for each. Cell index plus the
 * kind's lowest number gives the part number, a mapping that set-up, choosing, OK and drawing must
 * share. The result lives in m_obj, while m_cellObj is scratch for painting. The caller sets
 * m_kind and m_obj before the dialog opens, since OnInitDialog reads both.
 */
#include "editor/ui/dialogs/montage/MontageView.h"

#include "editor/model/io/previews/PreviewHelpers.h"

#include "platform/gdi/dc/DC.h"
#include "platform/framework/Ids.h"
#include "platform/framework/Styles.h"
#include "platform/ui/messages/MessageMap.h"

using namespace FaceCatalogue;

BEGIN_MESSAGE_MAP(CMontageView, CDialogHelp)
ON_BN_CLICKED(CMontageView::kWholeFace, &CMontageView::OnWholeFace)
ON_CONTROL(CMultiCell::NotifyChosen, CMontageView::kCells, &CMontageView::OnCellChosen)
ON_CONTROL(CMultiCell::NotifyDoubleClick, CMontageView::kCells, &CMontageView::OnCellDoubleClick)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CMontageView::CMontageView(IPartsHost* host, CWnd* parent) : CDialogHelp(IDD, parent), m_obj(host), m_cellObj(host) {}

// Returns a reference so that OnWholeFace can assign through it; with a host the choice outlives
// this dialog.
BOOL& CMontageView::WholeFace() {
    return m_obj.Host() ? m_obj.Host()->MontageSettings().wholeFace : m_bOwnWholeFace;
}

BOOL CMontageView::OnInitDialog() {
    CDialogHelp::OnInitDialog();
    CString format, name, caption;
    GetWindowText(format);
    name.LoadString(UINT(Kind(m_kind).nameString));
    caption.Format(format.GetString(), name.GetString());
    SetWindowText(caption);
    m_cells.CreateFromControl(this, kCells);
    SetupGrid();
    CheckDlgButton(kWholeFace, WholeFace() ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CMontageView::SetupGrid() {
    const FacePartKind& k = Kind(m_kind);
    const int count = k.highest - k.lowest + 1;
    if (WholeFace())
        m_cells.SetCellCount(count, 3, 2, FALSE);
    else
        m_cells.SetCellCount(count, GridColumns(m_kind), (GridRows(m_kind) * 3) / 2, FALSE);
    // Part 5 of a kind that starts at 1 is cell 4; the number one below the lowest, which OnOK
    // stores for no cell, gives -1.
    m_cells.SetCurCell(m_obj.m_layout.m_partNo[size_t(m_kind)] - k.lowest);
    if (m_cells.GetSafeHwnd())
        m_cells.Invalidate();
}

void CMontageView::OnWholeFace() {
    WholeFace() = IsDlgButtonChecked(kWholeFace) == BST_CHECKED;
    SetupGrid();
}

void CMontageView::OnCellChosen() {
    const int cell = m_cells.GetCurCell();
    if (cell < 0 || cell >= m_cells.GetCellCount())
        return;
    const FacePartKind& k = Kind(m_kind);
    m_obj.m_layout.m_partNo[size_t(m_kind)] = cell + k.lowest;
    if (k.pair >= 0)
        m_obj.m_layout.m_partNo[size_t(k.pair)] = cell + k.lowest;
}

void CMontageView::OnCellDoubleClick() {
    OnOK();
}

void CMontageView::OnOK() {
    // With no valid current cell the number becomes one below the kind's range. The pair's number
    // is left alone here; OnCellChosen sets it.
    const int cell = m_cells.GetCurCell();
    const FacePartKind& k = Kind(m_kind);
    const bool current = cell >= 0 && cell < m_cells.GetCellCount();
    m_obj.m_layout.m_partNo[size_t(m_kind)] = current ? cell + k.lowest : k.lowest - 1;
    CDialogHelp::OnOK();
}

void CMontageView::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id != int(kCells) || !item) {
        Default();
        return;
    }
    m_cells.DrawItem(item);
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    // Refreshed for each cell, so the candidate number goes into the scratch face and m_obj keeps
    // the user's choice.
    m_cellObj.CopyAttributes(m_obj, -1);
    const FacePartKind& k = Kind(m_kind);
    const int n = int(item->itemID) + k.lowest;
    m_cellObj.m_layout.m_partNo[size_t(m_kind)] = n;
    CRect cell(item->rcItem);
    if (!WholeFace()) {
        m_cellObj.m_rect = cell;
        m_cellObj.DrawPart(dc, m_kind, 0x8000);
        return;
    }
    // Both halves of a pair take the candidate here; a part drawn alone needs only its own number.
    if (k.pair >= 0)
        m_cellObj.m_layout.m_partNo[size_t(k.pair)] = n;
    CRect square(cell);
    MakeRectSquare(square);
    m_cellObj.m_rect = square;
    m_cellObj.Draw(dc, 0x8000);
}
