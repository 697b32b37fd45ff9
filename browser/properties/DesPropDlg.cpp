/*
 * Shows a design's size, stitches, sewing time, threads, file details and picture, part by part
 * when it has several machine blocks. OnInitDialog restores the window, fills the texts that hold
 * for the whole design and has BuildPicture paint the unmarked picture. ShowPart then refreshes
 * what depends on currentPart, and Next and Previous come back to it. MarkPart frames the part on
 * a copy of the picture, so BuildPicture has to run before ShowPart. The DesignParts functions
 * hold the rules for part size, part position and text shortening apart from the dialog.
 */
#include "browser/properties/DesPropDlg.h"

#include "browser/formats/DesignReading.h"

#include "shared/appinfo/AppText.h"

#include "editor/ui/dialogs/SewingTime.h"

#include "charts/ColData.h"

#include "platform/core/base/RectText.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char* PropertySection = "Sysenv";
// The two arrays run in parallel: index i names the label and the field that are hidden or moved
// together.
constexpr int TextLabels[5] = {1081, 1082, 1083, 1084, 1085};
constexpr int PropertyTextFields[5] = {1014, 1015, 1016, 1017, 1018};

bool IsPen(const DesignListItem& item) {
    return item.m_strExt.CompareNoCase("PEN") == 0;
}

// Parts count from 1 and blocks from 0, so part 1 is m_MachineBlocks[0]. A design without PES
// information or a part out of range gives null, on which the callers fall back to the whole
// design's stitches.
const CMExeEmb* Block(const DesignListItem& item, int part) {
    if (!item.m_pPesInfo || part < 1 || part > item.m_pPesInfo->MachineBlockCount())
        return nullptr;
    return &item.m_pPesInfo->m_MachineBlocks[part - 1];
}

// The stored rectangle (RectText's form, read at its fixed places), ordered; false when a field
// is malformed or the rectangle has no size.
bool StoredRect(const CString& text, CRect& rect) {
    const std::optional<CRect> stored = RectText::Parse(text, RectText::Layout::Columns);
    if (!stored)
        return false;
    rect = *stored;
    // Corners stored in the wrong order are swapped before the size test: left 300 and right 100
    // become a width of 200.
    rect.NormalizeRect();
    return rect.Width() > 0 && rect.Height() > 0;
}

} // namespace

namespace DesignParts {

int PartCount(const DesignListItem& item) {
    return item.m_pPesInfo ? item.m_pPesInfo->MachineBlockCount() : 0;
}

// The part's block gives the size; without one the stitch mask does, and without stitches it is 0
// by 0. ShowPart reads the result as tenths of a millimetre.
CSize PartSize(const DesignListItem& item, int part) {
    if (const CMExeEmb* block = Block(item, part)) {
        int width = 0, height = 0;
        block->GetEmbInfo(width, height);
        const int layout = item.m_pPesInfo->m_nLayoutKind;
        // A rotated 1000 by 1800 block is reported as 1800 by 1000, except in layouts 2 and 3,
        // which keep the block's own order.
        if (layout != 2 && layout != 3 && item.m_pPesInfo->m_nRotated)
            std::swap(width, height);
        return CSize(width, height);
    }
    if (item.m_pSew)
        return CSize(item.m_pSew->m_Mask.Width(), item.m_pSew->m_Mask.Height());
    return CSize(0, 0);
}

// Finds a part's place in the picture, in the picture's pixels. A missing block or another layout
// kind than 1, 2 or 3 gives an empty rectangle.
CRect MarkRect(const DesignListItem& item, int part, const CRect& clientRect) {
    CRect r = clientRect;
    r.left += 1;
    r.top += 1;
    const PesDesignInfo* info = item.m_pPesInfo.get();
    const CMExeEmb* block = Block(item, part);
    if (!info || !block)
        return CRect();
    switch (info->m_nLayoutKind) {
    case 1: {
        // The hooping's position, as the editor's reader places it.
        int p = block->m_Header36;
        // A stored position outside 0 to 2 is replaced by one from the part number: part 1 gives
        // 0, part 2 gives 1, and part 3 or later gives 2.
        if (p < 0 || p > 2)
            p = std::clamp(part - 1, 0, 2);
        if (info->m_nRotated) {
            // Each position starts p fifths along and covers three fifths, so neighbours overlap.
            // With r.left 1, a length of 200 and p = 1 the mark runs from 41 to 161.
            const int length = r.Width();
            return CRect(r.left + length * p / 5, r.top, r.left + length * (p + 3) / 5, r.bottom);
        }
        // Not rotated, the same fifths run down the height instead of across.
        const int length = r.Height();
        return CRect(r.left, r.top + length * p / 5, r.right, r.top + length * (p + 3) / 5);
    }
    case 2: {
        // Counts and section sizes are raised to at least 1, because they end up as divisors
        // below.
        const int columns = std::max(1, int(info->m_sizeGrid.cx));
        const int rows = std::max(1, int(info->m_sizeGrid.cy));
        const double gw = double(columns) * std::max(1, int(info->m_sizeSectionHoop.cx));
        const double gh = double(rows) * std::max(1, int(info->m_sizeSectionHoop.cy));
        // The smaller ratio fits the whole grid and keeps its proportions. Two columns and four
        // rows of 100 by 100 sections make 200 by 400; in a 200 by 200 area the scale is 0.5, and
        // the 100 by 200 result is centred 50 pixels in.
        const double scale = std::min(r.Width() / gw, r.Height() / gh);
        const int width = int(gw * scale), height = int(gh * scale);
        const int left = r.left + (r.Width() - width) / 2, top = r.top + (r.Height() - height) / 2;
        const int c = block->m_Header38, row = block->m_Header39;
        // Multiplied before dividing, so rounding does not add up over the columns: with width 200
        // and 3 columns, column 2 starts at 133, not at twice 66.
        const int x = left + width * c / columns, y = top + height * row / rows;
        return CRect(x, y, x + width / columns, y + height / rows);
    }
    case 3: {
        // Both parts take 190/350 of the height, part 1 from the top and the other from the
        // bottom, so they overlap in the middle: of 350 pixels each covers 190, and 30 are shared.
        const int h = r.Height() * 190 / 350;
        return part == 1 ? CRect(r.left, r.top, r.right, r.top + h) : CRect(r.left, r.bottom - h, r.right, r.bottom);
    }
    default:
        return CRect();
    }
}

// Drops characters from the end until the rest and the dots fit the width. The caller supplies the
// measuring, so the rule needs no device context. When not even one character fits, the dots are
// returned alone, whatever their width.
CString EndEllipsis(const CString& text, int width, const std::function<int(const CString&)>& measure) {
    if (measure(text) <= width)
        return text;
    const QString wide = AppText::ToQt(text);
    for (qsizetype keep = wide.size() - 1; keep > 0; --keep) {
        // A cut after a high surrogate would leave half a character, so this length is skipped for
        // the next shorter one.
        if (wide[keep - 1].isHighSurrogate())
            continue;
        const CString cut = AppText::FromQt(wide.left(keep)) + "...";
        if (measure(cut) <= width)
            return cut;
    }
    return CString("...");
}

} // namespace DesignParts

BEGIN_MESSAGE_MAP(CDesPropDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CDesPropDlg::CDesPropDlg(DesignListItem* item, const CColData* colData, BOOL metric, BOOL japanese, CWnd* parent)
    : CDialog(IDD, parent), m_pItem(item), m_pColData(colData), m_bMetric(metric), m_bJapanese(japanese) {
    // Settled once for the dialog's life: the window width, the smallest size, the list's right
    // edge and the saved rectangle depend on it.
    hasTexts = item && item->m_pPesInfo && item->m_pPesInfo->m_bHasDesignTexts ? 1 : 0;
}

void CDesPropDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The strings reach the controls when ShowPart calls UpdateData(FALSE), so whatever
    // OnInitDialog assigns before ShowPart appears with it.
    DDX_Text(dx, 1005, widthText);
    DDX_Text(dx, 1006, heightText);
    DDX_Text(dx, 1009, stitchText);
    DDX_Text(dx, 1086, timeText);
    DDX_Text(dx, 1010, colourText);
    DDX_Text(dx, 1016, designText3);
    DDX_Text(dx, 1015, designText2);
    DDX_Text(dx, 1018, designText5);
    DDX_Text(dx, 1017, designText4);
    DDX_Text(dx, 1014, designText1);
    DDX_Text(dx, 1021, dateText);
    DDX_Text(dx, 1019, fileText);
    DDX_Text(dx, 1020, versionText);
}

BOOL CDesPropDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Needed before ShowPart fills the list and before the window is moved, since OnSize does
    // nothing until the list has its window.
    threadList.SubclassDlgItem(1012, this);
    threadList.SetExtendedStyle(threadList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    ModifyStyle(0, WS_THICKFRAME);
    CRect window, label;
    GetWindowRect(&window);
    if (CWnd* column = GetDlgItem(1081)) {
        column->GetWindowRect(&label);
        // The distance from the label's left edge to just past the dialog's right edge: right 800
        // and left 560 give 241. It is measured while the window still has its template size.
        textColumnWidth = window.right + 1 - label.left;
    }
    if (CWnd* field = GetDlgItem(1014)) {
        field->GetWindowRect(&label);
        textFieldOffset = window.right + 1 - label.left;
    }
    // The smallest size is the dialog's own, narrower by the text column when there are no texts.
    minWidth = window.Width() - (hasTexts ? 0 : textColumnWidth);
    minHeight = window.Height();
    CRect rect = window;
    CRect stored;
    if (StoredRect(AfxGetApp()->GetProfileString(PropertySection, "DesPropDlgRect", ""), stored)) {
        rect = stored;
        // Back into the desktop, keeping the size.
        const CRect desktop(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        // Right and bottom are corrected before left and top, so a window larger than the desktop
        // ends with its top left corner visible. On a desktop 1920 wide, 1700 to 2100 becomes 1520
        // to 1920.
        if (rect.right > desktop.right)
            rect.OffsetRect(desktop.right - rect.right, 0);
        if (rect.bottom > desktop.bottom)
            rect.OffsetRect(0, desktop.bottom - rect.bottom);
        if (rect.left < desktop.left)
            rect.OffsetRect(desktop.left - rect.left, 0);
        if (rect.top < desktop.top)
            rect.OffsetRect(0, desktop.top - rect.top);
    }
    // The template's and the stored rectangle both include the text column, so it comes off here
    // when there are no texts. OnDestroy adds it back, which lets designs with and without texts
    // share one stored size.
    if (!hasTexts)
        rect.right -= textColumnWidth;
    MoveWindow(&rect);
    const DesignListItem& item = *m_pItem;
    fileText = item.m_strFileName;
    // The date stays empty for PHC designs, for items without an extension and for a write time of
    // 0.
    if (item.m_strExt.CompareNoCase("PHC") != 0 && !item.m_strExt.IsEmpty() && item.m_ftLastWrite != 0)
        dateText = FormatFileDate(item.m_ftLastWrite, FALSE);
    if (hasTexts) {
        designText1 = item.m_pPesInfo->m_strDesignText[0];
        designText2 = item.m_pPesInfo->m_strDesignText[1];
        designText3 = item.m_pPesInfo->m_strDesignText[2];
        designText4 = item.m_pPesInfo->m_strDesignText[3];
        designText5 = item.m_pPesInfo->m_strDesignText[4];
    } else {
        for (int i = 0; i < 5; ++i) {
            if (CWnd* w = GetDlgItem(TextLabels[i]))
                w->ShowWindow(SW_HIDE);
            if (CWnd* w = GetDlgItem(PropertyTextFields[i]))
                w->ShowWindow(SW_HIDE);
        }
    }
    // The end of the file name decides here, not m_strExt.
    if (item.m_strFileName.Right(3).CompareNoCase("PES") != 0) {
        // The file name takes the version's row.
        CRect versionField, versionLabel, fileField, fileLabel;
        CWnd* f1020 = GetDlgItem(1020);
        CWnd* f1022 = GetDlgItem(1022);
        CWnd* f1019 = GetDlgItem(1019);
        CWnd* f1023 = GetDlgItem(1023);
        // The rows change only when all four controls exist, so the name and its label move
        // together.
        if (f1020 && f1022 && f1019 && f1023) {
            f1020->GetWindowRect(&versionField);
            f1022->GetWindowRect(&versionLabel);
            f1019->GetWindowRect(&fileField);
            f1023->GetWindowRect(&fileLabel);
            ScreenToClient(&versionField);
            ScreenToClient(&versionLabel);
            ScreenToClient(&fileField);
            ScreenToClient(&fileLabel);
            f1019->MoveWindow(fileField.left, versionField.top, fileField.Width(), fileField.Height());
            f1023->MoveWindow(fileLabel.left, versionLabel.top, fileLabel.Width(), fileLabel.Height());
            f1020->ShowWindow(SW_HIDE);
            f1022->ShowWindow(SW_HIDE);
        }
    } else if (item.m_pPesInfo) {
        versionText = item.m_pPesInfo->m_strVersion;
    }
    if (DesignParts::PartCount(item) < 2)
        for (int id : {1001, 1003, 1004, 1002})
            if (CWnd* w = GetDlgItem(id))
                w->ShowWindow(SW_HIDE);
    BuildPicture();
    if (CWnd* field = GetDlgItem(1019)) {
        // A long name ends in an ellipsis inside its field, in the dialog's font.
        CRect box;
        field->GetClientRect(&box);
        CClientDC dc(field);
        // Selected before measuring, as the context starts with another font, and put back before
        // the context goes.
        CFont* old = dc.SelectObject(GetFont());
        fileText = DesignParts::EndEllipsis(fileText, box.Width(),
                                            [&dc](const CString& text) { return int(dc.GetTextExtent(text).cx); });
        dc.SelectObject(old);
    }
    // FillThreadList reads this box and not the profile, so the stored choice must be in place
    // before ShowPart.
    CheckDlgButton(1080, AfxGetApp()->GetProfileInt(PropertySection, "ThreadMerge", 0) == 1 ? BST_CHECKED : BST_UNCHECKED);
    ShowPart();
    return TRUE;
}

// Works out the values for currentPart and sends them to the controls at the end. A design with
// one block takes size and colours from that block, but its stitch count from the list item.
void CDesPropDlg::ShowPart() {
    const DesignListItem& item = *m_pItem;
    const CSize size = DesignParts::PartSize(item, currentPart);
    if (m_bMetric) {
        // A size of 1234 tenths of a millimetre shows as 123.4, or as 4.86 in the inch branch.
        widthText.Format("%3.1f", Units::TenthsToMm(size.cx));
        heightText.Format("%3.1f", Units::TenthsToMm(size.cy));
    } else {
        SetDlgItemText(1007, AfxLoadString(632));
        SetDlgItemText(1008, AfxLoadString(632));
        widthText.Format("%3.2f", Units::TenthsToInches(size.cx));
        heightText.Format("%3.2f", Units::TenthsToInches(size.cy));
    }
    const CMExeEmb* block = Block(item, currentPart);
    // The part's stitches, decoded from its block, when the design has parts.
    CMorvSew decoded;
    bool decodedPart = false;
    if (block && !IsPen(item) && item.m_nStitchCount != -1) {
        // The block's colour entries are copied into int values, the form in which the decoder is
        // given them.
        std::vector<int> ids(block->GetColorData(), block->GetColorData() + block->GetColorCount());
        decodedPart = decoded.DecodePecCodes(block->GetSewData(), block->GetSewLength(), 0, ids.data(), int(ids.size()), 0) != FALSE;
    }
    // The count every program shows, for the whole design or the part: records that move nothing
    // are no stitches.
    int stitches = -1;
    // With several parts the decoded count comes first, and the block's own count stands in when
    // nothing was decoded.
    if (DesignParts::PartCount(item) < 2)
        stitches = item.m_nStitchCount;
    else if (decodedPart)
        stitches = int(decoded.m_Sew.GetShownStitchCount());
    else if (block)
        stitches = block->GetStitchCount();
    // -1 means that the count is not known and shows as dashes; a count of 0 is printed as a
    // number.
    if (item.m_nStitchCount == -1 || stitches == -1)
        stitchText = "---";
    else
        stitchText.Format("%d", stitches);
    // The time needs real stitches: a part that was not decoded shows dashes here even when its
    // block still supplied a stitch count.
    if (IsPen(item) || item.m_nStitchCount == -1) {
        timeText = "---";
    } else if (!block) {
        timeText.Format("%d", item.m_pSew ? EstimateSewingMinutes(item.m_pSew->m_Sew) : 0);
    } else if (decodedPart) {
        timeText.Format("%d", EstimateSewingMinutes(decoded.m_Sew));
    } else {
        timeText = "---";
    }
    const int colours = block ? block->GetColorCount() : (item.m_pSew ? item.m_pSew->m_Sew.GetColorCount() : 0);
    colourText.Format("%d", colours);
    FillThreadList(colours);
    const int parts = DesignParts::PartCount(item);
    if (parts >= 2) {
        CWnd* next = GetDlgItem(1004);
        CWnd* previous = GetDlgItem(1003);
        if (next)
            next->EnableWindow(currentPart < parts);
        if (previous)
            previous->EnableWindow(currentPart > 1);
        // True when exactly one button is enabled, at the first or the last part; the focus goes
        // to that one instead of staying on a greyed button. Part 1 of 3 focuses the next button,
        // and part 2 leaves the focus alone.
        if (next && previous && (currentPart < parts) != (currentPart > 1))
            (currentPart < parts ? next : previous)->SetFocus();
        CString text;
        text.Format(" %d / %d", currentPart, parts);
        SetDlgItemText(1002, text);
        MarkPart();
    }
    UpdateData(FALSE);
}

void CDesPropDlg::FillThreadList(int colours) {
    const DesignListItem& item = *m_pItem;
    // The colour arrays are replaced with each fill, as their length follows the part. They get at
    // least one element, so 0 colours still gives an array.
    delete[] threadList.m_pColors;
    delete[] threadList.m_pColorIds;
    threadList.m_pColors = new COLORREF[std::size_t(std::max(colours, 1))];
    threadList.m_pColorIds = new UINT[std::size_t(std::max(colours, 1))];
    const BOOL compact = IsDlgButtonChecked(1080) == BST_CHECKED;
    threadList.SetupColumns(compact);
    const CMExeEmb* block = Block(item, currentPart);
    for (int i = 0; i < colours; ++i) {
        CString number;
        number.Format("%d", i + 1);
        // Column 0 stays empty because it is hidden; the visible texts start at column 1.
        threadList.InsertItem(i, "");
        threadList.SetItemText(i, 1, number);
        UINT id = 0;
        if (block) {
            // The block's own thread code is tried first, and only where both code arrays reach
            // row i. An id of 0, from the lookup or because it was skipped, falls back to the
            // block's basic colour.
            if (m_pColData && block->m_bThreadCode && i < block->m_ThreadCodeBytes.GetSize() &&
                i < block->m_ThreadCodeWords.GetSize())
                id = m_pColData->GetID(BYTE(block->m_ThreadCodeBytes[i]), int(block->m_ThreadCodeWords[i]));
            if (id == 0)
                id = m_pColData ? m_pColData->ConvToSewID(WORD(m_pColData->ConvToBasicColor(block->GetColorData()[i])))
                                : UINT(block->GetColorData()[i]);
        } else if (item.m_pSew) {
            int first = 0;
            id = item.m_pSew->m_Sew.GetColor(i, &first);
        }
        const CEmbThreadCol thread = m_pColData ? m_pColData->GetEmbThreadCol(id) : CEmbThreadCol();
        threadList.m_pColors[i] = m_pColData ? m_pColData->GetRGBValue(id) : RGB(0, 0, 0);
        threadList.m_pColorIds[i] = id;
        // The compact form puts the colour name alone into column 3; the full form spreads code,
        // chart and description over columns 3 to 5.
        if (compact) {
            threadList.SetItemText(i, 3, m_pColData ? m_pColData->GetColorName(id) : CString());
        } else {
            CString chart = thread.GetChartName(), description = thread.GetDescription();
            if (m_bJapanese)
                TranslateThreadNames(thread.GetStatus(), chart, description);
            // Ids 96 to 99 show no code, while their chart and description still appear.
            threadList.SetItemText(i, 3, id >= 96 && id <= 99 ? CString() : thread.GetCode());
            threadList.SetItemText(i, 4, chart);
            threadList.SetItemText(i, 5, description);
        }
    }
}

// m_Shown owns the bitmap and the static control only borrows the handle, so the member has to
// keep it for as long as it is shown.
void CDesPropDlg::ShowPicture(const QImage& image) {
    m_Shown.DeleteObject();
    m_Shown.Attach(CreateBitmapFromImage(image));
    if (auto* picture = static_cast<CStatic*>(GetDlgItem(1011)))
        picture->SetBitmap(HBITMAP(m_Shown.GetSafeHandle()));
}

// Stitches are the first choice, then the item's thumbnail, then the PEC thumbnail; with none of
// them the picture stays white.
void CDesPropDlg::BuildPicture() {
    CWnd* control = GetDlgItem(1011);
    if (!control)
        return;
    CRect client;
    control->GetClientRect(&client);
    // The picture is a square of the control's height, at least 1 pixel, since an image of size 0
    // could not be painted on.
    const int side = std::max(1, int(client.Height()));
    m_Picture = QImage(side, side, QImage::Format_RGB32);
    m_Picture.fill(Qt::white);
    QPainter painter(&m_Picture);
    const DesignListItem& item = *m_pItem;
    if (!IsPen(item) && item.m_pSew) {
        if (item.m_pPesInfo && item.m_pPesInfo->m_nLayoutKind == 3) {
            // The mask is changed on a copy, so the list's own design keeps its mask.
            CMorvSew field = *item.m_pSew;
            field.m_Mask.SetMask(-750, -750, 2750, 2750, 0, 0, 0, 0);
            DrawDesignStitches(painter, field, m_pColData, QRect(0, 0, side, side));
        } else {
            DrawDesignStitches(painter, *item.m_pSew, m_pColData, QRect(0, 0, side, side));
        }
    } else if (item.m_pThumbnail) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, side, side), *item.m_pThumbnail);
    } else if (item.m_pPesInfo) {
        DrawPecThumbnail(painter, *item.m_pPesInfo, QRect(0, 0, side, side));
    }
    // Painting has to end before the image is turned into a bitmap.
    painter.end();
    // The lambda finds the control's present top left corner in client coordinates; adding it to a
    // rectangle at 0, 0 makes the control square without moving it.
    control->MoveWindow(CRect(CPoint(0, 0), CSize(side, side)) + [&] {
        CRect at;
        control->GetWindowRect(&at);
        ScreenToClient(&at);
        return at.TopLeft();
    }());
    ShowPicture(m_Picture);
}

void CDesPropDlg::MarkPart() {
    CRect client(0, 0, m_Picture.width(), m_Picture.height());
    markRect = DesignParts::MarkRect(*m_pItem, currentPart, client);
    // Starting from a copy of the unmarked picture keeps the frames of parts shown earlier from
    // piling up.
    QImage marked = m_Picture;
    QPainter painter(&marked);
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(markRect.left, markRect.top, markRect.Width(), markRect.Height()));
    painter.end();
    ShowPicture(marked);
}

void CDesPropDlg::Next() {
    // Stopping at the last part, as Previous stops at 1, keeps currentPart in the range that Block
    // accepts.
    if (currentPart < DesignParts::PartCount(*m_pItem)) {
        ++currentPart;
        ShowPart();
        Invalidate();
    }
}

void CDesPropDlg::Previous() {
    if (currentPart > 1) {
        --currentPart;
        ShowPart();
        Invalidate();
    }
}

BOOL CDesPropDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case 1004:
        Next();
        return TRUE;
    case 1003:
        Previous();
        return TRUE;
    case 1080: {
        const BOOL compact = IsDlgButtonChecked(1080) == BST_CHECKED;
        // Written at once, so the next properties dialog opens with this choice.
        AfxGetApp()->WriteProfileInt(PropertySection, "ThreadMerge", compact ? 1 : 0);
        const CMExeEmb* block = Block(*m_pItem, currentPart);
        // Only the list is rebuilt, with the colour count ShowPart would pass; nothing else
        // depends on the box.
        FillThreadList(block ? block->GetColorCount() : (m_pItem->m_pSew ? m_pItem->m_pSew->m_Sew.GetColorCount() : 0));
        return TRUE;
    }
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CDesPropDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    CWnd* ok = GetDlgItem(IDOK);
    // Size messages can come before the list is subclassed, when there is nothing to place yet.
    if (!ok || !threadList.GetSafeHwnd())
        return;
    CRect button, list;
    ok->GetWindowRect(&button);
    threadList.GetWindowRect(&list);
    ScreenToClient(&list);
    // The button keeps 8 pixels below it and 8 above it to the list: at a height of 400 with a 24
    // pixel button, okTop is 368 and the list ends at 360.
    const int okTop = cy - 8 - button.Height();
    ok->MoveWindow((cx - button.Width()) / 2, okTop, button.Width(), button.Height());
    const int right = cx - 16 - (hasTexts ? textColumnWidth : 0);
    threadList.MoveWindow(list.left, list.top, std::max(0, right - int(list.left)), std::max(0, okTop - 8 - int(list.top)));
    if (!hasTexts)
        return;
    // Fields and labels keep their distance from the right edge; their top and size do not change.
    for (int i = 0; i < 5; ++i)
        for (const auto& [id, x] : {std::pair{PropertyTextFields[i], cx - textFieldOffset}, std::pair{TextLabels[i], cx - textColumnWidth}})
            if (CWnd* w = GetDlgItem(id)) {
                CRect at;
                w->GetWindowRect(&at);
                ScreenToClient(&at);
                w->Invalidate();
                w->MoveWindow(x, at.top, at.Width(), at.Height());
            }
}

void CDesPropDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    // Windows asks for this before OnInitDialog has measured anything; until then the system's own
    // minimum holds.
    if (minWidth > 0 && minHeight > 0)
        info->ptMinTrackSize = {minWidth, minHeight};
}

BOOL CDesPropDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Column 0 stays hidden: its divider is not dragged.
    if (header && header->idFrom == 1012 && (header->code == HDN_BEGINTRACKA || header->code == HDN_BEGINTRACKW) &&
        Vault::CThreadListCtrl::RefusesDividerDrag(reinterpret_cast<NMHEADER*>(lParam)->iItem)) {
        *result = TRUE;
        // TRUE in *result refuses the drag, while the return value only says that the message was
        // handled.
        return TRUE;
    }
    if (header && header->idFrom == 1012 && header->code == NM_CUSTOMDRAW) {
        *result = threadList.OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CDesPropDlg::OnDestroy() {
    // The widths are read while the list still has its window, before the base class's handler
    // runs.
    threadList.SaveColumnWidths();
    CRect rect;
    GetWindowRect(&rect);
    // Undoes the narrowing in OnInitDialog: a window 500 wide with a 241 pixel text column is
    // stored as 741.
    if (!hasTexts)
        rect.right += textColumnWidth;
    AfxGetApp()->WriteProfileString(PropertySection, "DesPropDlgRect", RectText::Format(rect));
    CDialog::OnDestroy();
}
