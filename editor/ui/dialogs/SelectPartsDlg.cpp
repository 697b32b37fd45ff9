/*
 * Shows a design split over a grid of hoop positions and lets the user choose the parts that go on
 * a card. BuildPicture joins the decoded parts into m_sew, and PaintPicture draws that once into a
 * cached bitmap and lays the grid and the chosen cells over it. The paint also stores the cell
 * geometry that CellAt needs to turn a click into a cell. ToggleCell then changes m_cellState, has
 * CheckSelection measure the choice against the card, and updates the OK button, bar and picture.
 * PictureLayout is shared by picture and letters so that they line up.
 */
#include "editor/ui/dialogs/SelectPartsDlg.h"

#include "charts/ColData.h"
#include "charts/MExeEmb.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>

namespace {

constexpr COLORREF SelectPartsWhite = RGB(255, 255, 255);
constexpr COLORREF SelectPartsBarFill = RGB(0, 0, 255);
constexpr COLORREF SelectPartsBarOver = RGB(255, 0, 0);
constexpr COLORREF SelectPartsChosenFill = RGB(0, 100, 200);
constexpr int SelectPartsGridColourIndex = 13;

} // namespace

BEGIN_MESSAGE_MAP(CSelectPartsDlg, CDialog)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CSelectPartsDlg::CSelectPartsDlg(CWnd* parent, CColData* colData, CapacityCheck check, CPalette* palette)
    : CDialog(IDD, parent), m_pColData(colData), m_Check(std::move(check)), m_pPalette(palette) {
    // The three controls hand their painting back to the dialog. The lambdas capture this, so the
    // dialog must stay at its address while the controls live.
    m_Picture.m_Paint = [this](CDC* dc, const CRect& client) { PaintPicture(dc, client); };
    m_LetterFrame.m_Paint = [this](CDC* dc, const CRect& client) { PaintLetters(dc, client); };
    m_Bar.m_Paint = [this](CDC* dc, const CRect& client) { PaintBar(dc, client); };
}

CSelectPartsDlg::~CSelectPartsDlg() { FreeCache(); }

// The match is exact and ignores rotation: 130 x 180 gives 1, but 180 x 130 gives 4, like any size
// not listed.
int CSelectPartsDlg::CardKindForHoop(int widthMm, int heightMm) {
    if (widthMm == 100 && heightMm == 100)
        return 0;
    if (widthMm == 130 && heightMm == 180)
        return 1;
    if (widthMm == 160 && heightMm == 260)
        return 2;
    if (widthMm == 180 && heightMm == 300)
        return 3;
    return 4;
}

void CSelectPartsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, int(PictureId), m_Picture);
    DDX_Control(dx, int(LetterFrameId), m_LetterFrame);
    DDX_Control(dx, int(CapacityBarId), m_Bar);
}

BOOL CSelectPartsDlg::OnInitDialog() {
    CWaitCursor wait;
    // The base call runs DoDataExchange, which attaches the three painted controls. Grid size,
    // hoop, parts and cell states must be in place before the dialog opens, as BuildPicture reads
    // them below.
    CDialog::OnInitDialog();
    if (CWnd* ok = GetDlgItem(IDOK)) {
        const CString text = AfxLoadString(OkTextId);
        if (!text.IsEmpty())
            ok->SetWindowText(text);
        // OK starts greyed and is next set by ToggleCell, after a check of the choice.
        m_Greyed.Enable(ok, FALSE, kNothingChosen);
    }
    BuildPicture();
    return TRUE;
}

void CSelectPartsDlg::BuildPicture() {
    const int px = PitchX(), py = PitchY();
    // Hoop sizes are in millimetres and the picture is in tenths, less 100 per tile: a 100 mm hoop
    // gives 900. Three such columns with an overlap of 20 are 3 * 900 - 2 * 20 = 2660 wide.
    const int tileWidth = m_hoopWidth * 10 - 100, tileHeight = m_hoopHeight * 10 - 100;
    const int width = m_columns * tileWidth - (m_columns - 1) * m_overlap;
    const int height = m_rows * tileHeight - (m_rows - 1) * m_overlap;
    m_sew = CMorvSew();
    // The design area runs from -height up to 0, which is why the tiles below get offsets of zero
    // or less.
    m_sew.m_Mask.SetMask(0, -height, width, 0, 0, 0, 0, 0);
    if (m_parts) {
        for (const std::unique_ptr<CMExeEmb>& part : *m_parts) {
            if (!part)
                continue;
            const CMExeEmb::SewBlock& block = part->GetSewBlock(0);
            // A copy, so that replacing colours by thread IDs leaves the part's own block
            // unchanged.
            std::vector<int> colours(block.colors.begin(), block.colors.end());
            if (m_pColData && part->m_bThreadCode) {
                for (std::size_t i = 0; i < colours.size(); ++i) {
                    // The code arrays may be shorter than the colour list; colours past their end
                    // keep the block's value, as do those whose ID comes back 0.
                    if (INT_PTR(i) >= part->m_ThreadCodeBytes.GetSize() ||
                        INT_PTR(i) >= part->m_ThreadCodeWords.GetSize())
                        break;
                    const UINT id =
                        m_pColData->GetID(part->m_ThreadCodeBytes[INT_PTR(i)], part->m_ThreadCodeWords[INT_PTR(i)]);
                    if (id != 0)
                        colours[i] = int(id);
                }
            }
            // m_Header38 is the column and m_Header39 the row from the top. With three rows, row 0
            // is shifted by -2 * py and row 2 by 0.
            CMorvSew tile(part->m_Header38 * px, -(m_rows - 1 - part->m_Header39) * py);
            // A part whose codes do not decode shows what decoded (the decoder empties a wrong
            // stream).
            tile.DecodePecCodes(block.codes.data(), int(block.codes.size()), block.flag, colours.data(),
                                int(colours.size()), 0);
            m_sew.m_Sew.Append(tile.m_Sew);
        }
    }
    if (m_pColData)
        m_sew.ConvertColorsToSewIDs(*m_pColData);
    // Makes the next PaintPicture redraw the cached stitches from the new m_sew.
    m_bCacheDirty = TRUE;
}

// Returns TRUE with the used share in ratio when the choice fits or is empty. FALSE has two
// meanings that the caller separates by m_over: set, the choice is too large; clear, the check
// gave no answer.
BOOL CSelectPartsDlg::CheckSelection(float& ratio) {
    CardDesigns chosen;
    std::size_t next = 0;
    const std::size_t available = m_parts ? m_parts->size() : 0;
    // m_parts has no entries for NoPart cells, so parts are counted along the occupied cells in
    // row order. For the states Part, NoPart, ChosenPart the chosen one is part 1, not part 2. A
    // null entry still uses up its cell.
    for (BYTE state : m_cellState) {
        if (state != Part && state != ChosenPart)
            continue;
        if (next >= available)
            break;
        const CMExeEmb* part = (*m_parts)[next++].get();
        if (state == ChosenPart && part)
            chosen.push_back(part);
    }
    if (chosen.empty()) {
        // Nothing chosen can be too large: the next choice is open again.
        ratio = 0.0f;
        m_over = FALSE;
        return TRUE;
    }
    int cardSize = 0, usedSize = 0;
    int result = 0;
    {
        CWaitCursor wait;
        result = m_Check ? m_Check(chosen, cardSize, usedSize, CardKindForHoop(m_hoopWidth, m_hoopHeight))
                         : CardResult::NoWriter;
    }
    if (result == CardResult::Success) {
        // 300 used of 1200 gives 0.25; a card size of zero gives 0 instead of a division by zero.
        ratio = cardSize > 0 ? float(usedSize) / float(cardSize) : 0.0f;
        m_over = FALSE;
        return TRUE;
    }
    if (result == CardResult::DoesNotFit) {
        ratio = 1.0f;
        m_over = TRUE;
        return FALSE;
    }
    ratio = 0.0f;
    m_over = FALSE;
    return FALSE;
}

// Fits the whole grid into the client area with one scale for both directions, and gives the grid
// and cell size in pixels as well.
CSelectPartsDlg::Layout CSelectPartsDlg::PictureLayout(const CRect& client) const {
    Layout layout;
    const int px = PitchX(), py = PitchY();
    layout.left = m_sew.m_Mask.Left() - 50;
    layout.top = m_sew.m_Mask.Top() - 50;
    layout.right = layout.left + (m_hoopWidth * 10 - 100) + (m_columns - 1) * px;
    layout.bottom = layout.top + (m_hoopHeight * 10 - 100) + (m_rows - 1) * py;
    const long long width = layout.right - layout.left, height = layout.bottom - layout.top;
    // Compares the two aspect ratios without dividing, in 64 bits against overflow. For a 2660 x
    // 900 grid in 400 x 300 pixels, 360000 < 798000, so the width decides the scale and the height
    // takes 135 pixels.
    if ((long long)client.Width() * height < width * client.Height()) {
        layout.windowExtent = int(width);
        layout.viewportExtent = client.Width();
    } else {
        layout.windowExtent = int(height);
        layout.viewportExtent = client.Height();
    }
    if (layout.windowExtent <= 0)
        layout.windowExtent = 1;
    const auto device = [&](long long logical) {
        return int(logical * layout.viewportExtent / layout.windowExtent);
    };
    if (m_columns > 0 && m_rows > 0) {
        // Whole cells are formed before scaling: 2660 / 3 is 886 units, or 133 pixels, and the
        // grid is 399 pixels wide. PaintPicture divides the same way, so drawn cells and clicked
        // cells agree.
        const int cw = int(width / m_columns), ch = int(height / m_rows);
        layout.grid = CRect(0, 0, device((long long)cw * m_columns), device((long long)ch * m_rows));
        layout.cell = CSize(device(cw), device(ch));
    }
    return layout;
}

void CSelectPartsDlg::PaintBar(CDC* dc, const CRect& client) {
    if (m_over) {
        dc->FillSolidRect(&client, SelectPartsBarOver);
    } else {
        dc->FillSolidRect(&client, SelectPartsWhite);
        // A ratio of 0.25 fills 50 of 200 pixels; the min below keeps a ratio above 1 inside the
        // frame.
        const int filled = int(float(client.Width()) * m_ratio);
        if (filled > 0)
            dc->FillSolidRect(client.left, client.top, std::min(filled, client.Width()), client.Height(),
                              SelectPartsBarFill);
    }
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&client, &black);
}

void CSelectPartsDlg::PaintLetters(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, SelectPartsWhite);
    if (!m_Picture.GetSafeHwnd() || m_columns <= 0 || m_rows <= 0)
        return;
    CRect picture;
    m_Picture.GetClientRect(&picture);
    // Worked out afresh instead of using the stored geometry, because RepaintNow paints the
    // letters before the picture.
    const Layout layout = PictureLayout(picture);
    CRect pictureOnScreen, frameOnScreen;
    m_Picture.GetWindowRect(&pictureOnScreen);
    m_LetterFrame.GetWindowRect(&frameOnScreen);
    // Letters and picture are separate windows, so grid positions are moved by the distance
    // between their screen corners. Rows get capitals down the left edge, columns small letters
    // along the top.
    const int dx = pictureOnScreen.left - frameOnScreen.left, dy = pictureOnScreen.top - frameOnScreen.top;
    const CSize letter = dc->GetTextExtent(CString("M"));
    dc->SetBkMode(TRANSPARENT);
    for (int r = 0; r < m_rows; ++r) {
        const CString text(char('A' + r), 1);
        dc->TextOut(2, dy + layout.grid.top + r * layout.cell.cy + layout.cell.cy / 2 - letter.cy / 2, text);
    }
    for (int c = 0; c < m_columns; ++c) {
        const CString text(char('a' + c), 1);
        dc->TextOut(dx + layout.grid.left + c * layout.cell.cx + layout.cell.cx / 2 - letter.cx / 2, 0, text);
    }
}

void CSelectPartsDlg::PaintPicture(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, SelectPartsWhite);
    if (m_columns <= 0 || m_rows <= 0 || client.IsRectEmpty())
        return;
    // The cache is made at the first paint, with the client size of that moment. The bitmap is
    // made compatible with dc, since a new memory DC holds a monochrome bitmap and would yield
    // another one.
    if (!m_pCacheDC) {
        m_pCacheDC = std::make_unique<CDC>();
        m_pCacheDC->CreateCompatibleDC(dc);
        m_CacheBitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height());
        m_pOldCacheBitmap = m_pCacheDC->SelectObject(&m_CacheBitmap);
        m_bCacheDirty = TRUE;
    }
    CPalette* oldPalette = m_pPalette ? dc->SelectPalette(m_pPalette, FALSE) : nullptr;
    if (m_pPalette)
        dc->RealizePalette();
    const Layout layout = PictureLayout(client);
    const auto map = [&](CDC* target) {
        // Equal extents in x and y keep the proportions and let y grow downwards. In this mapping
        // mode the window extent has to be set before the viewport extent.
        target->SetMapMode(MM_ISOTROPIC);
        target->SetWindowOrg(layout.left, layout.top);
        target->SetWindowExt(layout.windowExtent, layout.windowExtent);
        target->SetViewportExt(layout.viewportExtent, layout.viewportExtent);
    };
    // The cache holds the stitches without grid or choice, so a click repaints without drawing the
    // stitches again.
    if (m_bCacheDirty) {
        CWaitCursor wait;
        m_bCacheDirty = FALSE;
        m_pCacheDC->SetMapMode(MM_TEXT);
        m_pCacheDC->FillSolidRect(0, 0, client.Width(), client.Height(), SelectPartsWhite);
        // The saved state brings back pixel coordinates, which the BitBlt below needs for its
        // source.
        const int saved = m_pCacheDC->SaveDC();
        map(m_pCacheDC.get());
        m_sew.m_Sew.Draw(m_pCacheDC.get(), 0, 0, 0, m_pColData, 0, 0.0f, 0, 0, 0, 0);
        m_pCacheDC->RestoreDC(saved);
    }
    // Copied in pixels, hence before dc gets the design's mapping.
    dc->BitBlt(0, 0, client.Width(), client.Height(), m_pCacheDC.get(), 0, 0, SRCCOPY);

    // The grid over the picture, in the design's units.
    const int saved = dc->SaveDC();
    map(dc);
    const int width = layout.right - layout.left, height = layout.bottom - layout.top;
    const int cw = width / m_columns, ch = height / m_rows;
    // Width 0 draws one pixel at any scale. The colour is a palette index, so the palette has to
    // be selected and realized beforehand.
    CPen pen(PS_SOLID, 0, PALETTEINDEX(SelectPartsGridColourIndex));
    CBrush chosen(SelectPartsChosenFill);
    CPen* oldPen = dc->SelectObject(&pen);
    // With no brush the stitches show through the cells; a chosen cell is filled and covers them.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const std::size_t index = std::size_t(r * m_columns + c);
            // A cell without a state entry counts as NoPart and is crossed out like one.
            const BYTE state = index < m_cellState.size() ? m_cellState[index] : NoPart;
            const CRect cell(layout.left + c * cw, layout.top + r * ch, layout.left + (c + 1) * cw,
                             layout.top + (r + 1) * ch);
            if (state == ChosenPart) {
                CBrush* before = dc->SelectObject(&chosen);
                dc->Rectangle(&cell);
                dc->SelectObject(before);
                continue;
            }
            dc->Rectangle(&cell);
            if (state == NoPart) {
                dc->MoveTo(cell.left, cell.top);
                dc->LineTo(cell.right, cell.bottom);
                dc->MoveTo(cell.right, cell.top);
                dc->LineTo(cell.left, cell.bottom);
            }
        }
    }
    // The local pen has to leave dc before it is destroyed at the end of the function.
    dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(oldBrush);
    dc->RestoreDC(saved);
    if (oldPalette)
        dc->SelectPalette(oldPalette, FALSE);
    // CellAt works from these values, so clicks hit the cells as last painted.
    m_cellSize = layout.cell;
    m_gridRect = layout.grid;
    m_bLaidOut = TRUE;
}

void CSelectPartsDlg::RepaintNow() {
    for (CWnd* area : {static_cast<CWnd*>(&m_Bar), static_cast<CWnd*>(&m_LetterFrame), static_cast<CWnd*>(&m_Picture)}) {
        if (area->GetSafeHwnd()) {
            // No background erase is needed, as each paint function fills its whole area first;
            // UpdateWindow then paints at once.
            area->Invalidate(FALSE);
            area->UpdateWindow();
        }
    }
}

// Takes a point in the dialog's client coordinates. column and row may be written even when the
// result is FALSE, so use them after TRUE alone.
BOOL CSelectPartsDlg::CellAt(CPoint point, int& column, int& row) const {
    // A click before the first paint has no cells to hit.
    if (!m_bLaidOut || m_cellSize.cx <= 0 || m_cellSize.cy <= 0 || !m_Picture.GetSafeHwnd())
        return FALSE;
    CRect picture, reference;
    m_Picture.GetWindowRect(&picture);
    // The reference control's corner stands for the client origin; without that control the real
    // origin is used.
    if (const CWnd* anchor = GetDlgItem(ReferenceId)) {
        anchor->GetWindowRect(&reference);
    } else {
        reference = CRect();
        ClientToScreen(&reference);
    }
    int x = point.x - (picture.left - reference.left) - m_gridRect.left - 1;
    int y = point.y - (picture.top - reference.top) - m_gridRect.top - 1;
    // Together with the 1 taken off above, this shifts the point by +1 pixel. With the picture 20
    // pixels in, grid left 0 and cells of 133, a click at x 180 becomes 161, column 1.
    if (!m_bJapaneseSystem) {
        x += 2;
        y += 2;
    }
    CRect client;
    m_Picture.GetClientRect(&client);
    if (x < 0 || y < 0 || x > client.Width() || y > client.Height())
        return FALSE;
    column = x / m_cellSize.cx;
    row = y / m_cellSize.cy;
    // Rounding can leave pixels beyond the last cell: with three cells of 133, x = 399 gives
    // column 3 and is refused.
    return column < m_columns && row < m_rows;
}

void CSelectPartsDlg::OnLButtonDown(UINT, CPoint point) { OnCellClick(point); }

void CSelectPartsDlg::OnCellClick(CPoint point) {
    int column = 0, row = 0;
    if (CellAt(point, column, row))
        ToggleCell(column, row);
}

void CSelectPartsDlg::ToggleCell(int column, int row) {
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    const std::size_t index = std::size_t(row * m_columns + column);
    if (index >= m_cellState.size() || m_cellState[index] == NoPart)
        return;
    const BYTE before = m_cellState[index];
    BOOL nonEmpty = FALSE;
    if (before == Part) {
        // Once the choice exceeds the card, parts can be removed but not added.
        if (m_over)
            return;
        m_cellState[index] = ChosenPart;
        nonEmpty = TRUE;
    } else {
        m_cellState[index] = Part;
        nonEmpty = std::find(m_cellState.begin(), m_cellState.end(), ChosenPart) != m_cellState.end();
    }
    float ratio = 0.0f;
    // The check reads m_cellState, so the cell is changed first. A choice that is too large stays
    // marked with m_over set, which turns the bar red; the old m_ratio is then left as it is.
    if (CheckSelection(ratio)) {
        m_ratio = ratio;
    } else if (!m_over) {
        // The card could not be asked: the click did not happen.
        m_cellState[index] = before;
        return;
    }
    // OK opens for a non-empty choice that fits and takes up some of the card.
    m_Greyed.Enable(GetDlgItem(IDOK), nonEmpty && !m_over && m_ratio > 0.0f,
                    m_over ? kOverTheCard : kNothingChosen);
    RepaintNow();
}

// A bitmap cannot be deleted while selected, so the old one goes back in first. Repeated calls are
// harmless: the destructor runs this again after OK or Cancel. Clearing m_bLaidOut makes CellAt
// refuse clicks until the next paint.
void CSelectPartsDlg::FreeCache() {
    if (m_pCacheDC) {
        if (m_pOldCacheBitmap)
            m_pCacheDC->SelectObject(m_pOldCacheBitmap);
        m_pOldCacheBitmap = nullptr;
        m_CacheBitmap.DeleteObject();
        m_pCacheDC.reset();
    }
    m_bCacheDirty = TRUE;
    m_bLaidOut = FALSE;
}

void CSelectPartsDlg::OnOK() {
    FreeCache();
    CDialog::OnOK();
}

void CSelectPartsDlg::OnCancel() {
    FreeCache();
    CDialog::OnCancel();
}
