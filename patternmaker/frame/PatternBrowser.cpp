/*
 * Shows the pattern files of the current directory as a scrolling grid of thumbnails and hands
 * back the chosen name. At the start the folder is scanned, the files are read, and the names and
 * patterns that remain form two parallel lists with one index for both. Each resize splits that
 * index range into rows; painting and hit testing both walk the rows from the first visible one,
 * so they must count in the same way. The selection is an index into the lists and becomes a name
 * only on OK.
 */
#include "patternmaker/frame/PatternBrowser.h"

#include "patternmaker/parts/SmithIds.h"
#include "patternmaker/model/PatternElements.h"

#include "shared/makerframe/WindowPlacement.h"

#include "stitch/patterns/PatternFile.h"

#include "platform/core/base/RectText.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <strings.h>

using namespace SmithIds;

BEGIN_MESSAGE_MAP(CBrowseDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

namespace {

// Works bit by bit as ((brush xor destination) and source) xor destination: a source bit of 1
// gives the brush, a 0 leaves the destination as it was.
constexpr DWORD kThumbBrushWhereSource = 0x00E20746;
constexpr COLORREF kSelectionColour = RGB(123, 124, 189);

// The length is tested first, so the offset cannot go below zero: for "ROSE.VFP" and ".vfp" the
// comparison starts at index 4.
bool EndsWithNoCase(const std::string& name, const char* tail) {
    const size_t n = std::strlen(tail);
    return name.size() >= n && ::strcasecmp(name.c_str() + name.size() - n, tail) == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CBrowseArea, makerframe::CTemplatePreviewArea)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CBrowseArea::OnLButtonDown(UINT flags, CPoint point) {
    // The area is a child window and gets the clicks itself. They are passed to the dialog by way
    // of screen coordinates, because HitTest expects a point in the dialog's client area.
    if (auto* dialog = dynamic_cast<CBrowseDlg*>(GetParent())) {
        ClientToScreen(&point);
        dialog->ScreenToClient(&point);
        dialog->OnLButtonDown(flags, point);
    }
}

void CBrowseArea::OnLButtonDblClk(UINT flags, CPoint point) {
    if (auto* dialog = dynamic_cast<CBrowseDlg*>(GetParent())) {
        ClientToScreen(&point);
        dialog->ScreenToClient(&point);
        dialog->OnLButtonDblClk(flags, point);
    }
}

CBrowseDlg::CBrowseDlg(const CString& name, int mode, CWnd* parent, IMakerProgram* program)
    : CDialog(kTemplate, parent), m_strName(name), m_nMode(mode), m_pProgram(program) {}

// Both passes insert into one list, so in mode 1 the two kinds are sorted together. A mode outside
// 1 to 3 gives an empty list.
std::vector<CString> CBrowseDlg::ScanFolder(const CString& folder, int mode) {
    std::vector<CString> names;
    std::error_code error;
    auto add = [&](const char* extension) {
        // The error code form keeps a missing or unreadable folder from throwing; the pass just
        // ends with what it has found.
        for (std::filesystem::directory_iterator it(std::string(folder.GetString()), error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            // Regular files only: a folder or a device named like a pattern is not read.
            if (!EndsWithNoCase(name, extension) || !it->is_regular_file(error))
                continue;
            const CString found(name.c_str());
            // Inserting before the first greater name keeps the list sorted without regard to
            // case: "B.vfp" goes between "a.vfp" and "c.vfp".
            auto at = std::find_if(names.begin(), names.end(),
                                   [&](const CString& listed) { return listed.CompareNoCase(found) > 0; });
            names.insert(at, found);
        }
    };
    if (mode == 1 || mode == 2)
        add(".vfp");
    if (mode == 1 || mode == 3)
        add(".vmp");
    return names;
}

// Fills rows from left to right. Seven patterns in a width of three and a half cells give rows of
// 3, 3 and 1 and a total of three cell heights.
std::vector<CBrowseDlg::OneLine> CBrowseDlg::LayoutRows(int patterns, int width, int* totalHeight) {
    std::vector<OneLine> rows;
    int total = 0;
    if (patterns > 0)
        rows.push_back({0, 0});
    int offset = 0;
    for (int i = 0; i < patterns; ++i) {
        offset += kCellWidth;
        // If not even one cell fits, the first pattern already opens a new row, and the starting
        // row stays empty with height 0.
        if (width < offset) {
            rows.push_back({kCellHeight, 1});
            total += kCellHeight;
            offset = kCellWidth;
        } else {
            // The starting row has no height until its first pattern arrives, so its height enters
            // the total just once.
            if (rows.back().height == 0)
                total += kCellHeight;
            rows.back().height = kCellHeight;
            ++rows.back().count;
        }
    }
    if (totalHeight)
        *totalHeight = total;
    return rows;
}

// Cuts three characters to make room for the dots, then one at a time until it fits. At 10 pixels
// a character and a width of 60, "flowerbed" becomes "flo...". Texts under three characters come
// back whole, and an emptied stem gives the dots alone even if they are too wide.
CString CBrowseDlg::ShortenLabel(CString text, int width, const std::function<int(const CString&)>& measure) {
    if (measure(text) <= width || text.GetLength() < 3)
        return text;
    CString stem = text.Left(text.GetLength() - 3);
    while (!stem.IsEmpty() && measure(stem + "...") > width)
        stem = stem.Left(stem.GetLength() - 1);
    return stem + "...";
}

// Draws from back to front: selection colour, frame, motif arrow, filled areas, then the lines, so
// that the areas cannot cover the lines. The scaling assumes a box of 64 by 64 pixels.
void CBrowseDlg::DrawThumbnail(CDC* dc, const CTilePat& pattern, const CRect& box, BOOL selected, BOOL motif) {
    if (selected)
        dc->FillSolidRect(&box, kSelectionColour);
    CPen grey(PS_SOLID, 1, RGB(192, 192, 192));
    CPen* oldPen = dc->SelectObject(&grey);
    dc->MoveTo(box.left, box.top);
    dc->LineTo(box.left, box.bottom);
    dc->LineTo(box.right, box.bottom);
    dc->LineTo(box.right, box.top);
    dc->LineTo(box.left, box.top);
    if (motif) {
        CPen green(PS_SOLID, 1, RGB(128, 255, 128));
        dc->SelectObject(&green);
        const int m = (box.top + box.bottom) / 2;
        dc->MoveTo(box.left - 5, m);
        dc->LineTo(box.right + 5, m);
        dc->LineTo(box.right + 1, m - 3);
        dc->MoveTo(box.right + 5, m);
        dc->LineTo(box.right + 1, m + 2);
        // The green pen is destroyed at the end of this block, so it must not stay selected in the
        // device context.
        dc->SelectObject(&grey);
    }
    // The off-screen bitmaps are needed only when some piece is not a line.
    bool areas = false;
    for (INT_PTR i = 0; i < pattern.GetSize(); ++i)
        areas = areas || pattern.GetAt(i).GetType() != PolyTypeLine;
    if (areas) {
        CDC image;
        CBitmap bits;
        // The bitmap is made compatible with the target, since a new memory context holds a
        // monochrome one. If either creation fails the areas are left out, but the lines are still
        // drawn.
        if (image.CreateCompatibleDC(dc) && bits.CreateCompatibleBitmap(dc, 64, 64)) {
            CBitmap* old = image.SelectObject(&bits);
            image.FillSolidRect(0, 0, 64, 64, selected ? kSelectionColour : RGB(255, 255, 255));
            for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
                if (pattern.GetAt(i).GetType() == PolyTypeLine)
                    continue;
                // The area made here is owned by the loop and freed after each piece; a piece that
                // yields none is skipped.
                std::unique_ptr<CArea> area(NewAreaOf(pattern.GetAt(i)));
                CDC mask;
                CBitmap maskBits;
                if (!area || !mask.CreateCompatibleDC(dc) || !maskBits.CreateBitmap(64, 64, 1, 1, nullptr))
                    continue;
                CBitmap* oldMask = mask.SelectObject(&maskBits);
                // A new bitmap's content is undefined when no bits are given, so the mask is
                // cleared to black, meaning nothing painted, before the area draws its shape.
                mask.FillSolidRect(0, 0, 64, 64, RGB(0, 0, 0));
                area->DrawMask(&mask, 64);
                CBrush colour(area->m_nType == PolyTypeArea ? RGB(100, 100, 255) : RGB(255, 100, 100));
                CBrush* oldBrush = image.SelectObject(&colour);
                // A monochrome source takes the destination's colours when copied: 1 bits the
                // background, 0 bits the text colour. White and black turn them into all ones and
                // all zeros, which the raster operation needs to paint the plain brush or nothing.
                image.SetBkColor(RGB(255, 255, 255));
                image.SetTextColor(RGB(0, 0, 0));
                image.BitBlt(0, 0, 64, 64, &mask, 0, 0, kThumbBrushWhereSource);
                // The brush and mask bitmap die at the end of this pass, so both are deselected
                // first.
                image.SelectObject(oldBrush);
                mask.SelectObject(oldMask);
            }
            // Copies 63 pixels from one pixel inside the box, so the grey frame stays visible: for
            // a box from 8 to 72 the columns 9 to 71 are covered.
            dc->BitBlt(box.left + 1, box.top + 1, 63, 63, &image, 0, 0, SRCCOPY);
            image.SelectObject(old);
        }
    }
    dc->SelectStockObject(BLACK_PEN);
    CPoint first, last;
    bool any = false;
    for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
        const CPatData& piece = pattern.GetAt(i);
        if (piece.GetType() != PolyTypeLine || piece.GetPolyNum() == 0)
            continue;
        const CPoints points = piece.GetPolyAt(0);
        std::vector<POINT> path;
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            // Sixteen pattern units make one pixel: x = 512 in a box starting at 8 lands on 40,
            // and 1024 on the right edge.
            path.push_back({box.left + p.x / 16, box.top + p.y / 16});
        }
        if (path.size() < 2)
            continue;
        dc->Polyline(path.data(), int(path.size()));
        // Each drawn line overwrites these points, so the motif's blue start and red end marks
        // belong to the last one.
        first = path.front(), last = path.back(), any = true;
    }
    if (motif && any) {
        dc->FillSolidRect(first.x - 1, first.y - 1, 3, 3, RGB(0, 0, 255));
        dc->FillSolidRect(last.x - 1, last.y - 1, 3, 3, RGB(255, 0, 0));
    }
    dc->SelectObject(oldPen);
}

BOOL CBrowseDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    // Taken before the stored placement is applied, so the template's own size becomes the
    // smallest the user can drag to.
    m_minSize = window.Size();
    m_area.m_Paint = [this](CDC* dc, const CRect& client) { PaintArea(dc, client); };
    m_area.SubclassDlgItem(kArea, this);
    m_scroll.SubclassDlgItem(kScrollBar, this);
    const CString stored = m_pProgram ? m_pProgram->ProfileString(Sysenv, "FillsmithBrowsDlg", "") : CString();
    if (const auto rect = RectText::Parse(stored, RectText::Layout::Columns)) {
        CRect work;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        // A placement stored under another screen layout is moved back to where the user can reach
        // it.
        MoveWindow(MakerPlacement::ShiftIntoWorkArea(*rect, work));
    }
    char current[4096];
    // The current directory is the folder browsed; "." stands in when getcwd fails, for instance
    // on a path longer than the buffer.
    m_strFolder = ::getcwd(current, sizeof(current)) ? CString(current) : CString(".");
    CWaitCursor wait;
    m_names = ScanFolder(m_strFolder, m_nMode);
    LoadPatterns();
    // Must follow LoadPatterns, which drops unreadable files and so shifts the indexes.
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].CompareNoCase(m_strName) == 0) {
            m_nSelection = int(i);
            break;
        }
    CRect client;
    GetClientRect(&client);
    // Earlier size messages came before the patterns were loaded, so the layout is run once more
    // with the real count.
    OnSize(0, client.Width(), client.Height());
    return TRUE;
}

// Keeps a name only if its file reads, so that names and patterns stay in step: if the second of
// three files fails, the first and third become 0 and 1.
void CBrowseDlg::LoadPatterns() {
    m_patterns.clear();
    std::vector<CString> kept;
    for (const CString& name : m_names) {
        const CString path = m_strFolder + "/" + name;
        CPatternFile file;
        CTilePat pattern;
        WORD size = 0;
        int grid = 0, version = 0;
        CFileException error;
        if (ReadPatternFile(path, file, &pattern, &size, &grid, &version, &error)) {
            m_patterns.push_back(pattern);
            kept.push_back(name);
        }
    }
    m_names = std::move(kept);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!m_patterns.empty());
}

void CBrowseDlg::Relayout() {
    if (!m_area.m_hWnd)
        return;
    CRect client;
    m_area.GetClientRect(&client);
    int total = 0;
    m_rows = LayoutRows(int(m_patterns.size()), client.Width(), &total);
    // A new width puts different patterns on each row, so the old row number means nothing and the
    // view returns to the top.
    m_nFirstRow = 0;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range runs 100 beyond the rows, and the same sum decides whether the bar shows: rows of
    // 300 in an area 350 high still get one, as 350 < 400.
    info.nMax = total + 100;
    info.nPage = UINT(client.Height());
    info.nPos = 0;
    if (m_scroll.m_hWnd) {
        m_scroll.SetScrollInfo(&info);
        m_bScrollShown = client.Height() < total + 100;
        m_scroll.ShowWindow(m_bScrollShown ? SW_SHOW : SW_HIDE);
    }
    m_area.Invalidate();
}

void CBrowseDlg::OnSize(UINT, int cx, int cy) {
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // Size messages also arrive before OnInitDialog has attached the area.
    if (!ok || !cancel || !m_area.m_hWnd)
        return;
    CRect r;
    ok->GetWindowRect(&r);
    // The buttons stand 17 pixels either side of the middle: in a width of 400, an OK button 75
    // wide starts at 108 and Cancel at 217.
    ok->MoveWindow(cx / 2 - 17 - r.Width(), cy - 8 - r.Height(), r.Width(), r.Height());
    cancel->GetWindowRect(&r);
    cancel->MoveWindow(cx / 2 + 17, cy - 8 - r.Height(), r.Width(), r.Height());
    int barWidth = 16;
    if (m_scroll.m_hWnd) {
        m_scroll.GetWindowRect(&r);
        barWidth = r.Width();
        m_scroll.MoveWindow(cx - 8 - barWidth, 15, barWidth, std::max(1, cy - 45 - 15));
    }
    // Uses the bar's state from the previous layout, which Relayout may change. With a width of
    // 400 and a bar of 16, the area ends at 376 when the bar shows and at 384 when hidden.
    const int right = m_bScrollShown ? cx - barWidth - 8 : cx - barWidth;
    m_area.MoveWindow(15, 15, std::max(1, right - 15), std::max(1, cy - 45 - 15));
    Relayout();
    // The bar may have come or gone: the area takes the width that leaves.
    const int again = m_bScrollShown ? cx - barWidth - 8 : cx - barWidth;
    if (again != right) {
        m_area.MoveWindow(15, 15, std::max(1, again - 15), std::max(1, cy - 45 - 15));
        Relayout();
    }
}

void CBrowseDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Until OnInitDialog has recorded a size this is zero and the system's own limits hold.
    if (m_minSize.cx > 0)
        info->ptMinTrackSize = CPoint(m_minSize.cx, m_minSize.cy);
}

void CBrowseDlg::OnDestroy() {
    CRect rect;
    // The rectangle is read while the window is still whole; the base handler runs after it. As
    // this happens at destruction, the placement is kept after Cancel as well as OK.
    GetWindowRect(&rect);
    CDialog::OnDestroy();
    if (m_pProgram)
        m_pProgram->StoreProfileString(Sysenv, "FillsmithBrowsDlg", RectText::Format(rect));
}

void CBrowseDlg::PaintArea(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    if (m_patterns.empty()) {
        CRect text = client;
        dc->DrawText(AfxLoadString(m_nMode == 2 ? 510 : m_nMode == 3 ? 512 : 513), &text,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    int index = 0;
    // Sums the rows scrolled away to find the first visible pattern: with rows of 3, 3 and 1 and
    // first row 1, painting starts at index 3.
    for (int r = 0; r < m_nFirstRow && r < int(m_rows.size()); ++r)
        index += m_rows[size_t(r)].count;
    int top = 0;
    for (size_t r = size_t(m_nFirstRow); r < m_rows.size(); ++r) {
        const OneLine& row = m_rows[r];
        // A row that would be cut off at the bottom is not drawn at all.
        if (top + row.height > client.bottom)
            break;
        for (int c = 0; c < row.count && index < int(m_patterns.size()); ++c, ++index) {
            const int x = c * kCellWidth;
            const CString& name = m_names[size_t(index)];
            const bool selected = index == m_nSelection;
            const BOOL motif = name.Right(3).CompareNoCase("vmp") == 0;
            DrawThumbnail(dc, m_patterns[size_t(index)], CRect(x + 8, top + 8, x + 72, top + 72), selected, motif);
            const CRect label(x + 3, top + 75, x + 77, top + 97);
            // Both extensions take four characters with the dot, so "rose.vfp" is labelled "rose".
            const CString text = ShortenLabel(name.Left(std::max(0, name.GetLength() - 4)), label.Width(),
                                              [dc](const CString& s) { return int(dc->GetTextExtent(s).cx); });
            const CSize size = dc->GetTextExtent(text);
            // The box fits the text tightly, so the selection's background covers only the words:
            // a text 30 wide in the first cell, whose label is centred on 40, spans 25 to 55.
            CRect box((label.left + label.right) / 2 - size.cx / 2, (label.top + label.bottom) / 2 - size.cy / 2, 0, 0);
            box.right = box.left + size.cx;
            box.bottom = box.top + size.cy;
            dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
            dc->SetBkColor(selected ? RGB(0, 0, 132) : RGB(255, 255, 255));
            dc->SetBkMode(OPAQUE);
            dc->DrawText(text, &box, DT_CENTER | DT_SINGLELINE);
        }
        top += row.height;
    }
}

// Takes a point in the dialog's client coordinates, selects the pattern under it and returns
// whether there was one, also when it was already selected. The focus goes to the area even on a
// miss.
bool CBrowseDlg::HitTest(CPoint point) {
    if (!m_area.m_hWnd)
        return false;
    ClientToScreen(&point);
    m_area.ScreenToClient(&point);
    CRect inner;
    m_area.GetClientRect(&inner);
    inner.DeflateRect(1, 1);
    m_area.SetFocus();
    if (!inner.PtInRect(point))
        return false;
    int index = 0;
    for (int r = 0; r < m_nFirstRow && r < int(m_rows.size()); ++r)
        index += m_rows[size_t(r)].count;
    int bottom = 0;
    for (size_t r = size_t(m_nFirstRow); r < m_rows.size(); ++r) {
        bottom += m_rows[r].height;
        if (bottom > inner.bottom)
            break;
        // The index advances with every cell passed, so on a hit it is the pattern's place in the
        // lists.
        for (int c = 0; c < m_rows[r].count; ++c, ++index)
            if (CRect(c * kCellWidth, bottom - kCellHeight, (c + 1) * kCellWidth, bottom).PtInRect(point)) {
                if (index != m_nSelection) {
                    m_nSelection = index;
                    m_area.Invalidate();
                }
                return true;
            }
    }
    // A click beside the cells leaves the selection as it was.
    return false;
}

void CBrowseDlg::OnLButtonDown(UINT flags, CPoint point) {
    HitTest(point);
    CDialog::OnLButtonDown(flags, point);
}

void CBrowseDlg::OnLButtonDblClk(UINT flags, CPoint point) {
    // Only a double click on a pattern accepts; HitTest has then selected it, which OnOK relies
    // on.
    if (HitTest(point))
        OnOK();
    else
        CDialog::OnLButtonDblClk(flags, point);
}

// Does not check the row, so callers must keep it in range. The bar's position is the row times
// 100, which OnVScroll divides out again.
void CBrowseDlg::ScrollToRow(int row) {
    if (row == m_nFirstRow)
        return;
    m_nFirstRow = row;
    if (m_scroll.m_hWnd)
        m_scroll.SetScrollPos(row * 100, TRUE);
    m_area.Invalidate();
}

void CBrowseDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    // Scrolling stops with the last two rows in view: five rows give 3 as the last first row, and
    // fewer than three rows give 0.
    const int last = std::max(0, int(m_rows.size()) - 2);
    switch (code) {
    case SB_LINEUP: ScrollToRow(std::max(0, m_nFirstRow - 1)); break;
    case SB_LINEDOWN: ScrollToRow(std::min(last, m_nFirstRow + 1)); break;
    case SB_PAGEUP: ScrollToRow(std::max(0, m_nFirstRow - 2)); break;
    case SB_PAGEDOWN: ScrollToRow(std::min(last, m_nFirstRow + 2)); break;
    // Rounds to the nearest row: position 149 gives row 1, 150 gives row 2.
    case SB_THUMBPOSITION: ScrollToRow(std::min(last, (int(pos) + 50) / 100)); break;
    // Other codes, such as tracking while the thumb is dragged, are ignored, so the view moves
    // when the thumb is released.
    default: return;
    }
    m_area.SetFocus();
    CDialog::OnVScroll(code, pos, bar);
}

BOOL CBrowseDlg::OnMouseWheel(UINT flags, short delta, CPoint point) {
    const int last = std::max(0, int(m_rows.size()) - 2);
    // A wheel notch is 120; a negative delta means turning towards the user, which goes down the
    // list.
    if (delta == -120)
        ScrollToRow(std::min(last, m_nFirstRow + 1));
    else if (delta == 120)
        ScrollToRow(std::max(0, m_nFirstRow - 1));
    return CDialog::OnMouseWheel(flags, delta, point);
}

void CBrowseDlg::OnOK() {
    // With nothing valid selected the dialog stays open. The name is replaced only past this
    // point, so after Cancel it is still the one passed in.
    if (m_nSelection < 0 || m_nSelection >= int(m_names.size()))
        return;
    m_strName = m_names[size_t(m_nSelection)];
    CDialog::OnOK();
}
