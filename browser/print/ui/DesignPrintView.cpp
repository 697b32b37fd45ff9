/*
 * Prints the designs of the browser's list as grid pages or as design sheets. OnPreparePrinting
 * calls PreparePages, which fixes the chosen rows, their number and, for sheets, the page map;
 * OnPrint then draws one page at a time from that state and hands it to PrintGridPage or
 * PrintSheetPage. Positions come from the layout functions, while the drawing here measures text
 * on the target device. Fonts are local objects, so each drawing method puts the former font back
 * before it returns. The bitmap functions pack and decode device-independent bitmaps for the
 * needle pictures.
 */
#include "browser/print/ui/DesignPrintView.h"

#include "browser/catalogues/DesignFields.h"
#include "browser/formats/DesignReading.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/print/ui/MyPreviewView.h"

#include "charts/ColData.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/resources/ResourceModules.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/printing/PrintInfo.h"
#include "platform/ui/windows/Styles.h"

#include <QDate>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kNoStitches = 636;
// Needle ids 96 to 99 map to the bitmaps 2320 to 2323.
constexpr UINT kFirstNeedleBitmap = 2320;
// The largest side a picture of the page is drawn at before it is stretched onto the page.
constexpr int kMaxPictureSide = 1600;
const char kFace[] = "MS Sans Serif";
// The Japanese edition's face in its code page.
const char kJapaneseFace[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

// These ids have a picture instead of a thread colour, so both tables test for them before they
// fill a swatch.
BOOL IsNeedle(UINT id) {
    return id >= 96 && id <= 99;
}

// A font of the page: height from the point size on this printer.
void MakeFont(CFont& font, CDC* dc, int points, BOOL japanese) {
    const int height = PrintFontHeight(points, dc->GetDeviceCaps(LOGPIXELSY));
    // The character set has to go with the face name, whose bytes for the Japanese edition are in
    // that edition's code page.
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, japanese ? SHIFTJIS_CHARSET : DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                    japanese ? kJapaneseFace : kFace);
}

// A picture drawn onto the page, stretched into the rectangle.
void DrawPicture(CDC* dc, const QImage& picture, const CRect& target) {
    if (picture.isNull() || target.IsRectEmpty())
        return;
    CBitmap bitmap;
    bitmap.Attach(CreateBitmapFromImage(picture.convertToFormat(QImage::Format_RGB32)));
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    // HALFTONE averages source pixels when the picture shrinks, where the plain modes drop lines.
    // The former mode is put back because the device context belongs to the caller.
    const int mode = dc->SetStretchBltMode(HALFTONE);
    dc->StretchBlt(target.left, target.top, target.Width(), target.Height(), &memory, 0, 0, picture.width(),
                   picture.height(), SRCCOPY);
    dc->SetStretchBltMode(mode);
    // A bitmap cannot be deleted while a device context holds it, so it is selected out before the
    // locals are destroyed.
    memory.SelectObject(old);
}

// Writes the lowest byte first: 40 becomes 28 00 00 00 in hexadecimal. The caller must have sized
// the vector to at least at + 4 bytes.
void PutLE32(std::vector<unsigned char>& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// Widens each byte before shifting, so the top byte cannot run into a sign bit. Four readable
// bytes are required.
std::uint32_t GetLE32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// A length of the cell's lines: "%4.1f" millimetres or "%3.2f" inches.
CString LengthLine(const CString& label, int tenths, BOOL known, BOOL metric, const CString& inch) {
    // When the value is not known, tenths is ignored, so callers may pass -1. A known 1234 in
    // metric prints as the label followed by " : 123.4 mm".
    CString text;
    if (!known)
        text.Format("%s%s%s", label.GetString(), " : --- ", metric ? "mm" : inch.GetString());
    else if (metric)
        text.Format("%s%s%4.1f%s%s", label.GetString(), " : ", Units::TenthsToMm(tenths), " ", "mm");
    else
        text.Format("%s%s%3.2f%s%s", label.GetString(), " : ", Units::TenthsToInches(tenths), " ",
                    inch.GetString());
    return text;
}

CString CountLine(const CString& label, int value, BOOL known) {
    CString text;
    if (known)
        text.Format("%s%s%d", label.GetString(), " : ", value);
    else
        text.Format("%s%s", label.GetString(), " : ---");
    return text;
}

void FrameOnePixel(CDC* dc, const CRect& rect) {
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    // FrameRect draws its border inside the rectangle with the brush, so the result does not
    // depend on the selected pen.
    dc->FrameRect(&rect, &black);
}

void DrawLine(CDC* dc, int x1, int y1, int x2, int y2) {
    // Uses the pen selected in the device context. LineTo leaves out the end point itself.
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

// An explicit count of used colours wins. With 0 the table is full for the depth, such as 16
// entries at 4 bits, and depths above 8 bits have no table.
int DibColourTableEntries(int bitCount, unsigned usedColours) {
    if (usedColours != 0)
        return int(usedColours);
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Reads a header, colour table and pixel rows lying directly one after another. The result is a
// null image when the header is out of range or the data is shorter than it announces.
QImage DecodePackedDib(const unsigned char* bytes, size_t size) {
    if (!bytes || size < 40)
        return {};
    const std::uint32_t headerSize = GetLE32(bytes);
    const auto width = std::int32_t(GetLE32(bytes + 4));
    const auto rawHeight = std::int32_t(GetLE32(bytes + 8));
    const int bits = bytes[14] | bytes[15] << 8;
    const std::uint32_t used = GetLE32(bytes + 32);
    // The limits come before any size arithmetic: the height can be negated without overflow, and
    // the largest pixel block, 131068 x 32767 bytes, stays below 2^32.
    if (headerSize < 40 || headerSize > size || width <= 0 || rawHeight == 0 || width > 32767 ||
        rawHeight > 32767 || rawHeight < -32767 || used > 256)
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return {};
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const size_t entries = size_t(DibColourTableEntries(bits, used));
    const size_t table = headerSize;
    const size_t pixels = table + entries * 4;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4
    // gives 16 bytes.
    const size_t stride = ((size_t(width) * size_t(bits) + 31) / 32) * 4;
    // The first test must stay in front, because size - pixels is unsigned and would wrap if the
    // table already ran past the end.
    if (pixels > size || stride * size_t(height) > size - pixels)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first, so the rows are turned over; a
        // negative height means top to bottom.
        const unsigned char* row = bytes + pixels + stride * size_t(rawHeight < 0 ? y : height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits >= 24) {
                const unsigned char* p = row + size_t(x) * size_t(bits / 8);
                // The bytes lie as blue, green, red, hence the reversed indices; a fourth byte at
                // 32 bits is ignored.
                out[x] = qRgb(p[2], p[1], p[0]);
                continue;
            }
            const size_t bit = size_t(x) * size_t(bits);
            // The leftmost pixel sits in the highest bits. At 4 bits, pixel 3 starts at bit 12,
            // which is byte 1 with a shift of 8 - 4 - 4 = 0, the low half.
            const unsigned value = (row[bit / 8] >> (8 - bits - int(bit % 8))) & ((1u << bits) - 1);
            // A table may be shorter than the depth allows, such as 2 colours at 4 bits. Indices
            // past its end become black instead of reading pixel data as colours.
            if (value >= entries) {
                out[x] = qRgb(0, 0, 0);
                continue;
            }
            const unsigned char* c = bytes + table + size_t(value) * 4;
            out[x] = qRgb(c[2], c[1], c[0]);
        }
    }
    return image;
}

// Builds the form DecodePackedDib reads: a 40-byte header, no colour table and 24-bit rows. Header
// fields not set here stay zero, among them the count of used colours.
std::vector<unsigned char> PackResourceBitmap(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // Rounds up to a multiple of four, as the decoder does: a width of 5 gives 15 + 3 = 18, cut to
    // 16. The padding bytes stay zero.
    const size_t stride = (size_t(rgb.width()) * 3 + 3) & ~size_t(3);
    std::vector<unsigned char> bytes(40 + stride * size_t(rgb.height()), 0);
    PutLE32(bytes, 0, 40);
    PutLE32(bytes, 4, std::uint32_t(rgb.width()));
    PutLE32(bytes, 8, std::uint32_t(rgb.height()));
    bytes[12] = 1;
    bytes[14] = 24;
    for (int y = 0; y < rgb.height(); ++y) {
        // The height is stored as positive, so the last picture row has to be written first.
        const uchar* source = rgb.constScanLine(rgb.height() - 1 - y);
        unsigned char* row = bytes.data() + 40 + stride * size_t(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Swaps red and blue, since RGB888 holds red first and the packed row holds blue
            // first.
            row[x * 3] = source[x * 3 + 2];
            row[x * 3 + 1] = source[x * 3 + 1];
            row[x * 3 + 2] = source[x * 3];
        }
    }
    return bytes;
}

IMPLEMENT_DYNAMIC(CDesignPrintView, CView)

BEGIN_MESSAGE_MAP(CDesignPrintView, CView)
END_MESSAGE_MAP()

CDesignPrintView::CDesignPrintView() = default;
CDesignPrintView::~CDesignPrintView() = default;

BOOL CDesignPrintView::Create(CWnd* frame, UINT id) {
    // The window exists to take part in printing: it is one pixel in size and has no WS_VISIBLE.
    return CView::Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), frame, id, nullptr);
}

// Nothing is drawn on the screen; page contents come from OnPrint.
void CDesignPrintView::OnDraw(CDC*) {}

// Returns null without a list or for an index outside it. Callers must expect that: a grid cell
// then prints dashes for its values, and a sheet page gets no sheet content.
const DesignListItem* CDesignPrintView::ItemAt(int listIndex) const {
    if (!m_pList || listIndex < 0 || listIndex >= m_pList->RowCount())
        return nullptr;
    return m_pList->Row(listIndex);
}

// Returns the last page number, or 0 without a list. An empty m_PrintItems stands for the whole
// list, so running numbers are then list indices; with rows 2 and 5 selected, numbers 0 and 1 lead
// to them.
int CDesignPrintView::PreparePages() {
    // Cleared first because an earlier job may have left its selection and page map behind.
    m_aPageItems.clear();
    m_PrintItems.clear();
    m_nPrintItems = 0;
    if (!m_pList)
        return 0;
    CListCtrl& list = m_pList->List();
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        m_PrintItems.push_back(i);
    m_nPrintItems = m_PrintItems.empty() ? m_pList->RowCount() : int(m_PrintItems.size());
    if (Layout() != 3)
        return GridPageCount(m_nPrintItems, Layout());
    std::vector<int> indices, colours;
    for (int n = 0; n < m_nPrintItems; ++n) {
        const int index = m_PrintItems.empty() ? n : m_PrintItems[size_t(n)];
        const DesignListItem* item = ItemAt(index);
        indices.push_back(index);
        // A row without an item counts as 0 colours and still receives a page, which keeps indices
        // and colours equally long.
        colours.push_back(item ? SheetColourCount(*item) : 0);
    }
    // This orientation must match the one SheetMetricsOf finds for the page rectangle.
    // Continuation pages hold 105 or 120 entries depending on it, and a mismatch would shift the
    // entries against the page count.
    const BOOL landscape = m_IsPrinterLandscape ? m_IsPrinterLandscape() : FALSE;
    m_aPageItems = SheetPageMap(indices, colours, landscape);
    return int(m_aPageItems.size());
}

BOOL CDesignPrintView::OnPreparePrinting(CPrintInfo* info) {
    const BOOL prepared = DoPreparePrinting(info);
    // Runs after DoPreparePrinting, so the orientation is asked for once the print dialog has
    // closed.
    const int last = PreparePages();
    info->SetMinPage(1);
    // An empty list yields 0 pages; raising it to 1 keeps the maximum from falling below the
    // minimum.
    info->SetMaxPage(UINT(std::max(1, last)));
    if (prepared) {
        if (!info->m_bPreview && m_pSettings)
            m_pSettings->printFromSetup = 0;
        return TRUE;
    }
    // A job that came from the print layout dialog and did not go ahead leads back there. The flag
    // is cleared first, and the command is posted, not sent, so it runs after this call has
    // returned. A preview leaves the flag as it is.
    if (!info->m_bPreview && m_pSettings && m_pSettings->printFromSetup) {
        m_pSettings->printFromSetup = 0;
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
            main->PostMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    }
    return FALSE;
}

void CDesignPrintView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CDesignPrintView::OnEndPrinting(CDC*, CPrintInfo*) {
    // The selection is dropped, while m_nPrintItems and m_aPageItems stay until PreparePages
    // resets them.
    m_PrintItems.clear();
}

void CDesignPrintView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view) {
    CView::OnEndPrintPreview(dc, info, point, view);
}

void CDesignPrintView::StartPreview() {
    // Allocated on the heap because the preview goes on using the state after DoPrintPreview has
    // returned. On failure the ownership stays here, so it is deleted.
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(0, this, RUNTIME_CLASS(CMyPreviewView), state)) {
        delete state;
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
        // Brings the panel back in case it was hidden for the preview that did not open.
        if (m_ShowWritePanel)
            m_ShowWritePanel(TRUE);
    }
}

void CDesignPrintView::OnPrint(CDC* dc, CPrintInfo* info) {
    const int layout = Layout();
    CFont font;
    // Swapping columns and rows does not touch pagePoints, so the orientation can be passed as
    // FALSE.
    MakeFont(font, dc, GridShapeOf(layout, FALSE).pagePoints, m_bJapaneseEdition);
    CFont* old = dc->SelectObject(&font);
    // The swatches set the background colour: text draws over what is there.
    const int mode = dc->SetBkMode(TRANSPARENT);
    const CString text = PageNumberText(int(info->m_nCurPage), int(info->GetMaxPage()));
    const CSize size = dc->GetTextExtent(text);
    // Subtracting the measured width sets the page number flush with the right edge, on the top
    // line.
    dc->TextOut(info->m_rectDraw.Width() - size.cx, 0, text);
    if (layout >= 0 && layout <= 2)
        PrintGridPage(dc, info);
    else if (layout == 3)
        PrintSheetPage(dc, info);
    dc->SetBkMode(mode);
    // Must come before the end of the method, where font is destroyed; a selected font cannot be
    // deleted.
    dc->SelectObject(old);
}

void CDesignPrintView::PrintGridPage(CDC* dc, const CPrintInfo* info) {
    const int layout = Layout();
    const int width = info->m_rectDraw.Width(), height = info->m_rectDraw.Height();
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    const GridShape shape = GridShapeOf(layout, IsGridLandscape(width, height));
    for (const GridCell& cell : GridPageCells(int(info->m_nCurPage), m_nPrintItems, layout, width, height, dpiY)) {
        // GridPageCells stops at m_nPrintItems, so cell.number stays within the selection when
        // there is one.
        const int index = m_PrintItems.empty() ? cell.number : m_PrintItems[size_t(cell.number)];
        PrintGridCell(dc, cell.rect, index, shape.infoPercent, shape.cellPoints);
    }
}

// Picks one of three ways: a PEN design's stored thumbnail, a text notice for another design
// without stitches, or a picture painted here. A PEN design with neither thumbnail nor m_pPesInfo
// falls back to its stitches, and without those leaves a white square.
void CDesignPrintView::DrawDesignPicture(CDC* dc, const DesignListItem* item, const CRect& square) const {
    if (!item || square.IsRectEmpty())
        return;
    const bool pen = item->m_strExt.CompareNoCase("PEN") == 0;
    if (pen && item->m_pThumbnail && !item->m_pThumbnail->isNull()) {
        DrawPicture(dc, *item->m_pThumbnail, square);
        return;
    }
    const bool stitches = item->m_pSew && item->m_pSew->m_Sew.GetSize() > 0;
    if (!pen && !stitches) {
        // The notice as text of the page, word-wrapped and centred in the square.
        const CString notice = AfxLoadString(kNoStitches);
        CRect measure(square.left, 0, square.right, 0);
        // DT_CALCRECT draws nothing and sets the rectangle to the height of the wrapped text. The
        // centring is done by hand because DT_VCENTER works just for single lines.
        dc->DrawText(notice, &measure, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        const int top = square.top + (square.Height() - measure.Height()) / 2;
        CRect place(square.left, top, square.right, top + measure.Height());
        dc->DrawText(notice, &place, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        return;
    }
    const int side = std::min(kMaxPictureSide, std::max(square.Width(), square.Height()));
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is read; an image should not be used
        // while a painter is still active on it.
        QPainter painter(&picture);
        const QRect target(0, 0, side, side);
        if (pen && item->m_pPesInfo)
            DrawPecThumbnail(painter, *item->m_pPesInfo, target);
        else if (stitches)
            DrawDesignStitches(painter, *item->m_pSew, m_pColData, target);
    }
    DrawPicture(dc, picture, square);
}

// Gives the colour name, or chart and number when printName is 0: chart "A" with code "12" becomes
// "A #12". Ids 96 to 104, which include the needles, keep their name in both settings.
CString CDesignPrintView::ThreadRowName(UINT id) const {
    CString code, chart, description, name;
    int status = 0;
    if (m_pColData)
        m_pColData->GetData(id, &code, &chart, &description, &name, &status);
    const int printName = m_pSettings ? m_pSettings->printName : 1;
    if (printName == 0 && !(id >= 96 && id <= 104)) {
        if (m_bJapaneseEdition)
            TranslateThreadNames(status, chart, description);
        // Compared after the translation, so a chart name that TranslateThreadNames has changed no
        // longer matches here.
        if (chart == "Flesh Tone(EMBROIDERY)")
            return "Flesh Tone #" + code;
        return chart + " #" + code;
    }
    return name;
}

// Fills one cell from the parts of GridCellPartsOf: path on top, picture, size lines below it and
// thread rows at the side. Without an item the frames and the dashed lines are still drawn.
void CDesignPrintView::PrintGridCell(CDC* dc, const CRect& cell, int listIndex, int infoPercent, int cellPoints) {
    const DesignListItem* item = ItemAt(listIndex);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    const GridCellParts parts = GridCellPartsOf(cell, infoPercent, dpiY);
    const int g = parts.lineGap;
    CFont font;
    MakeFont(font, dc, cellPoints, m_bJapaneseEdition);
    CFont* oldFont = dc->SelectObject(&font);
    const int mode = dc->SetBkMode(TRANSPARENT);

    CRect title = parts.title;
    // DT_PATH_ELLIPSIS shortens a long path in the middle, so the file name at its end stays
    // readable.
    if (item)
        dc->DrawText(item->FullPath(), &title, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    DrawDesignPicture(dc, item, parts.picture);

    const BOOL known = item && HasDesignValues(*item);
    const BOOL metric = m_IsMetric ? m_IsMetric() : TRUE;
    const CString inch = AfxLoadString(632);
    const CString lines[] = {
        LengthLine(AfxLoadString(504), item ? item->m_nWidth : -1, known, metric, inch),
        LengthLine(AfxLoadString(505), item ? item->m_nHeight : -1, known, metric, inch),
        CountLine(AfxLoadString(516), item ? item->m_nStitchCount : -1, known),
    };
    int y = parts.text.top;
    for (const CString& line : lines) {
        dc->TextOut(parts.text.left + g, y, line);
        // Steps by the measured height of the line just printed, so the spacing follows the font
        // and the printer.
        y += dc->GetTextExtent(line).cy + g;
    }
    const CString colours = CountLine(AfxLoadString(517), item ? item->m_nColorCount : -1, known);
    dc->TextOut(parts.info.left, parts.info.top, colours);

    if (item) {
        const int rowsTop = parts.info.top + dc->GetTextExtent(colours).cy + 2 * g;
        // The sample texts set the columns. With "00:" 30 wide and "00" 20 wide, a column at 700
        // has numbers to 730, the swatch to 750 and names from 760.
        const CSize numberSize = dc->GetTextExtent("00:");
        const int swatchWidth = dc->GetTextExtent("00").cx;
        CRect number(parts.info.left, rowsTop, parts.info.left + numberSize.cx, rowsTop + numberSize.cy);
        CRect swatch(number.right, number.top, number.right + swatchWidth, number.bottom);
        CRect name(parts.info.left + 2 * numberSize.cx, number.top, parts.info.right, number.bottom);
        const std::vector<UINT> ids = GetDesignColorIDs(*item, m_pColData);
        // Stops at the first row that would pass the bottom of the column. Further threads are
        // left out, though the count above still includes them.
        for (size_t i = 0; i < ids.size() && number.bottom <= parts.info.bottom; ++i) {
            const UINT id = ids[i];
            CString text;
            text.Format("%d%s", int(i) + 1, ":");
            dc->DrawText(text, &number, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            if (IsNeedle(id)) {
                const QImage bitmap = ResourceModules::Picture(ResourceModules::PictureKind::Bitmap,
                                                               kFirstNeedleBitmap + (id - 96));
                if (!bitmap.isNull()) {
                    // The division is between integers, so the fit is a whole number before the
                    // factor: a swatch of 45 and a bitmap of 16 give 2 * 1.5 = 3.
                    const double scale = double(swatch.Width() / bitmap.width()) * 1.5;
                    const int top = swatch.top + swatch.Height() / 2 - int(bitmap.height() * scale / 2);
                    DrawResourceBitmap(dc, swatch.left, top, kFirstNeedleBitmap + (id - 96), scale);
                }
            } else {
                dc->FillSolidRect(&swatch, m_pColData ? m_pColData->GetRGBValue(id) : RGB(128, 128, 128));
                FrameOnePixel(dc, swatch);
            }
            // DrawText takes a rectangle it may change, so it gets a copy; name itself moves on to
            // the next row.
            CRect nameCell = name;
            dc->DrawText(ThreadRowName(id), &nameCell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            const int step = numberSize.cy + g;
            number.OffsetRect(0, step);
            swatch.OffsetRect(0, step);
            name.OffsetRect(0, step);
        }
    }
    // The outlines come last, so the picture and the swatches cannot cover them. They use the pen
    // the device context holds at this point.
    DrawRectOutline(dc, parts.picture);
    DrawRectOutline(dc, cell);
    dc->SetBkMode(mode);
    dc->SelectObject(oldFont);
}

// Draws at right and bottom themselves, one pixel beyond the area that a fill of the same
// rectangle covers, unlike FrameOnePixel.
void CDesignPrintView::DrawRectOutline(CDC* dc, const CRect& rect) {
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->LineTo(rect.left, rect.bottom);
    dc->LineTo(rect.left, rect.top);
}

void CDesignPrintView::DrawResourceBitmap(CDC* dc, int x, int y, UINT id, double scale) {
    const QImage resource = ResourceModules::Picture(ResourceModules::PictureKind::Bitmap, id);
    if (resource.isNull())
        return;
    // The bitmap goes through the packed form and back, so row order and padding must agree
    // between PackResourceBitmap and DecodePackedDib.
    const std::vector<unsigned char> dib = PackResourceBitmap(resource);
    const QImage picture = DecodePackedDib(dib.data(), dib.size());
    // The scaled size is truncated: 17 pixels at 1.5 become 25.
    const int width = int(picture.width() * scale), height = int(picture.height() * scale);
    DrawPicture(dc, picture, CRect(x, y, x + width, y + height));
}

// Draws from the outside in: title, information table on a design's first page, thread table, then
// the picture in the room they leave. The picture comes last because its square depends on where
// both tables ended up.
void CDesignPrintView::PrintSheetPage(CDC* dc, const CPrintInfo* info) {
    const int page = int(info->m_nCurPage);
    if (page < 1 || page > int(m_aPageItems.size()))
        return;
    const DesignListItem* item = ItemAt(m_aPageItems[size_t(page - 1)]);
    if (!item)
        return;
    const int sheetPage = SheetPageNumber(m_aPageItems, page);
    const CRect area = info->m_rectDraw;
    const SheetMetrics metrics = SheetMetricsOf(area.Width(), area.Height());
    CFont font;
    MakeFont(font, dc, 11, m_bJapaneseEdition);
    CFont* oldFont = dc->SelectObject(&font);
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    const int mode = dc->SetBkMode(TRANSPARENT);

    // A line is 120 % of the text height, so 50 becomes 60.
    const int lineHeight = dc->GetTextExtent("0X").cy * 12 / 10;
    CRect title(area.left, area.top, area.right, area.top + lineHeight);
    dc->DrawText(AfxLoadString(500) + ": " + item->m_strFileName, &title,
                 DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    int running = title.bottom;
    // running goes in by value as the start and by reference as the result, so afterwards it holds
    // the lower edge of the table. On continuation pages it stays at the bottom of the title.
    if (sheetPage == 1)
        PrintInformationTable(dc, *item, area, metrics, running, lineHeight, running);
    const int tableTop = PrintThreadTable(dc, *item, sheetPage, area, metrics, running);
    if (sheetPage == 1) {
        const int w = area.Width(), h = area.Height(), m = metrics.margin;
        int cx = 0, cy = 0, half = 0;
        if (!metrics.landscape) {
            cx = (area.left + area.right) / 2;
            cy = (running + tableTop) / 2;
            const int free = tableTop - running;
            // The square takes the smaller of page width and free height, less a margin on each
            // side: 1000 wide with 600 free and a margin of 25 gives half = 275.
            half = (w < free ? w / 2 : free / 2) - m;
        } else {
            // Centres the square in the strip left of the tables. On 2000 x 1000 with a margin of
            // 25 and a table of 1072, the strip is 903 wide, cx is 451 and half is 426, so the
            // square runs from 25 to 877.
            cx = (area.left + m + area.right - 2 * m - metrics.tableWidth) / 2;
            cy = (area.top + area.bottom) / 2;
            const int beside = w - m - metrics.tableWidth;
            half = (h < beside ? h / 2 : beside / 2) - m;
        }
        // When the tables leave no room, the picture is skipped; a negative half would turn the
        // rectangle inside out.
        if (half > 0) {
            const CRect square(cx - half, cy - half, cx + half, cy + half);
            CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
            dc->Rectangle(&square);
            dc->SelectObject(oldBrush);
            // One pixel is kept free on each side, so the picture does not cover the frame that
            // Rectangle has just drawn.
            DrawDesignPicture(dc, item, CRect(square.left + 1, square.top + 1, square.right - 1, square.bottom - 1));
        }
    }
    dc->SetBkMode(mode);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

// Lays out five rows between the six lines y[0] to y[5] and reports the last one through bottom. A
// landscape page has the table at its right edge, a portrait page at its left margin.
void CDesignPrintView::PrintInformationTable(CDC* dc, const DesignListItem& item, const CRect& area,
                                             const SheetMetrics& metrics, int runningY, int lineHeight, int& bottom) {
    const int width = metrics.tableWidth;
    const int x0 = metrics.landscape ? area.right - metrics.margin - width : area.left + metrics.margin;
    const int half = x0 + width / 2, third1 = x0 + width / 3, third2 = x0 + 2 * width / 3, right = x0 + width;
    int y[6];
    y[0] = runningY + metrics.margin / 2;
    for (int i = 1; i < 6; ++i)
        y[i] = y[i - 1] + lineHeight;
    const BOOL known = HasDesignValues(item);
    const BOOL metric = m_IsMetric ? m_IsMetric() : TRUE;
    const std::array<CString, 5> texts = DesignTexts(item);
    const auto cell = [&](int x, int row, const CString& label, const CString& value) {
        // The inset of 5 keeps the text off the vertical line at the cell's left.
        CRect place(x + 5, y[row], right - 2, y[row + 1]);
        dc->DrawText(label + ": " + value, &place, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    };
    const QDate today = QDate::currentDate();
    cell(x0, 0, AfxLoadString(507), FormatFileDate(item.m_ftLastWrite, FALSE));
    cell(half, 0, AfxLoadString(518), FormatSystemDate(today.year(), today.month(), today.day(), 0, 0, FALSE));
    // These stay empty when the design has no known values, so the labels are printed without a
    // number.
    CString stitches, colours, size;
    if (known) {
        stitches.Format("%d", item.m_nStitchCount);
        colours.Format("%d", item.m_nColorCount);
        if (metric)
            size.Format("%4.1f X %4.1fmm", Units::TenthsToMm(item.m_nWidth),
                        Units::TenthsToMm(item.m_nHeight));
        else
            size.Format("%3.2f\" X %3.2f\"", Units::TenthsToInches(item.m_nWidth),
                        Units::TenthsToInches(item.m_nHeight));
    }
    cell(x0, 1, AfxLoadString(516), stitches);
    cell(third1, 1, AfxLoadString(517), colours);
    cell(third2, 1, AfxLoadString(519), size);
    cell(x0, 2, AfxLoadString(509), texts[0]);
    cell(half, 2, AfxLoadString(510), texts[1]);
    cell(x0, 3, AfxLoadString(511), texts[2]);
    cell(half, 3, AfxLoadString(512), texts[3]);
    cell(x0, 4, AfxLoadString(513), texts[4]);
    DrawRectOutline(dc, CRect(x0, y[0], right, y[5]));
    for (int i = 1; i <= 4; ++i)
        DrawLine(dc, x0, y[i], right, y[i]);
    // The dividers follow the cells: row 0 in halves, row 1 in thirds, rows 2 and 3 in halves,
    // while row 4 keeps the full width. A change to the cells above needs the same change here.
    DrawLine(dc, half, y[0], half, y[1]);
    DrawLine(dc, third1, y[1], third1, y[2]);
    DrawLine(dc, third2, y[1], third2, y[2]);
    DrawLine(dc, half, y[2], half, y[4]);
    bottom = y[5];
}

// Fills the columns from top to bottom and returns the top of the table, which PrintSheetPage uses
// as the lower limit of the portrait picture.
int CDesignPrintView::PrintThreadTable(CDC* dc, const DesignListItem& item, int sheetPage, const CRect& area,
                                       const SheetMetrics& metrics, int runningY) {
    const BOOL first = sheetPage == 1;
    const SheetTableShape shape = SheetTableShapeOf(first, metrics.landscape);
    const std::vector<SheetEntry> entries = SheetEntries(item, m_pColData, sheetPage, metrics.landscape);
    CFont font;
    MakeFont(font, dc, 9, m_bJapaneseEdition);
    CFont* oldFont = dc->SelectObject(&font);
    // The number column has room for four digits and the colon; the swatch column takes the same
    // width.
    const CSize numberSize = dc->GetTextExtent("0000:");
    const int lineHeight = numberSize.cy * 12 / 10;
    const int numberWidth = numberSize.cx;
    const int codeWidth = dc->GetTextExtent("0000000").cx;
    int columnWidth = metrics.tableWidth / 2;
    const int m = metrics.margin;
    int top = 0;
    if (first)
        top = metrics.landscape ? runningY + m : area.bottom - m - shape.lines * lineHeight;
    else
        top = runningY + (area.bottom - runningY - (shape.rowsPerColumn + 2) * lineHeight) / 2;
    const int left = metrics.landscape && first ? area.right - m - metrics.tableWidth : area.left + m;
    std::vector<int> lefts;
    if (shape.columns == 2) {
        lefts = {left, left + columnWidth};
    } else {
        // Three columns of half a table width share what remains as two gaps: an area of 2000 with
        // a margin of 25 and columns of 536 leaves (1950 - 1608) / 2 = 171. Without a gap of at
        // least one pixel the columns shrink to thirds.
        const int gap = (area.Width() - 2 * m - 3 * columnWidth) / 2;
        if (gap >= 1) {
            lefts = {left, left + columnWidth + gap, left + 2 * (columnWidth + gap)};
        } else {
            columnWidth = (area.Width() - 2 * m) / 3;
            lefts = {left, left + columnWidth, left + 2 * columnWidth};
        }
    }
    // What is left after number, swatch and code is halved between chart and name: 536 - 2 * 50 -
    // 70 = 366 gives 183 for the chart.
    const int rest = columnWidth - 2 * numberWidth - codeWidth;
    const UINT single = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;
    size_t next = 0;
    for (int column = 0; column < shape.columns; ++column) {
        // The first column is drawn even without entries, so an empty design still shows the
        // headings; later columns need something to list.
        if (column > 0 && next >= entries.size())
            break;
        const int x = lefts[size_t(column)];
        const int number = x, swatch = x + numberWidth, code = swatch + numberWidth, chart = code + codeWidth;
        const int name = chart + rest / 2, end = x + columnWidth;
        if (column == 0) {
            CRect place(x, top, end, top + lineHeight);
            dc->DrawText(AfxLoadString(521), &place, single);
        }
        // Starts one line down in each column, although the title stands just in the first, so
        // that the rows line up across the page.
        int y = top + lineHeight;
        CRect codeCell(code, y, chart, y + lineHeight), chartCell(chart, y, name, y + lineHeight),
            nameCell(name, y, end, y + lineHeight);
        dc->DrawText(AfxLoadString(655), &codeCell, single);
        dc->DrawText(AfxLoadString(653), &chartCell, single);
        dc->DrawText(AfxLoadString(654), &nameCell, single);
        // next runs on across the columns while row starts again, so a column continues where the
        // one before it stopped.
        for (int row = 0; row < shape.rowsPerColumn && next < entries.size(); ++row, ++next) {
            y += lineHeight;
            const SheetEntry& entry = entries[next];
            if (entry.header) {
                CString text;
                text.Format("%s %d", AfxLoadString(520).GetString(), entry.number + 1);
                CRect place(number, y, end, y + lineHeight);
                dc->DrawText(text, &place, single);
                // The loop still advances row and next, so a block header uses up one row, as
                // SheetColourCount assumes.
                continue;
            }
            CString text;
            // The number starts again at 1 in each block, because SheetEntries counts colours
            // within their block.
            text.Format("%d:", entry.number + 1);
            CRect numberCell(number, y, swatch, y + lineHeight);
            dc->DrawText(text, &numberCell, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
            CString threadCode, chartName, description;
            int status = 0;
            if (m_pColData)
                m_pColData->GetData(entry.id, &threadCode, &chartName, &description, nullptr, &status);
            if (m_bJapaneseEdition)
                TranslateThreadNames(status, chartName, description);
            if (IsNeedle(entry.id)) {
                const UINT id = kFirstNeedleBitmap + (entry.id - 96);
                const QImage bitmap = ResourceModules::Picture(ResourceModules::PictureKind::Bitmap, id);
                if (!bitmap.isNull()) {
                    // An integer division keeps the enlargement whole: a column of 60 and a bitmap
                    // of 16 give a scale of 3.
                    const int scale = numberWidth / bitmap.width();
                    const int bitmapTop = y + lineHeight / 2 - bitmap.height() * scale / 2;
                    DrawResourceBitmap(dc, swatch, bitmapTop, id, double(scale));
                }
                // A needle row shows its picture and description; code and chart name are left
                // blank.
                threadCode.Empty();
                chartName.Empty();
            } else {
                // A tenth of the line height on each side separates the swatches of neighbouring
                // rows.
                const int inset = lineHeight / 10;
                CRect box(swatch + inset, y + inset, swatch + numberWidth - inset, y + lineHeight - inset);
                dc->FillSolidRect(&box, m_pColData ? m_pColData->GetRGBValue(entry.id) : RGB(128, 128, 128));
                FrameOnePixel(dc, box);
            }
            CRect a(code, y, chart, y + lineHeight), b(chart, y, name, y + lineHeight), c(name, y, end, y + lineHeight);
            dc->DrawText(threadCode, &a, single);
            dc->DrawText(chartName, &b, single);
            dc->DrawText(description, &c, single);
        }
    }
    dc->SelectObject(oldFont);
    return top;
}

CString CDesignPrintView::GetPrintFileFolder() const {
    // Without an m_SaveFolder callback the result is an empty string.
    return m_SaveFolder ? m_SaveFolder() : CString();
}
