/*
 * Lets the user choose how large a traced region becomes on the page, and previews it. The layout
 * runs as a chain: LayoutPage places the page in the preview, ComputeRange fits the region to the
 * page and derives the slider range and preview scale, and LayoutDesign centres the design from
 * those results. The order matters because each step reads fields the one before it set. Slider
 * moves repeat just the last step, while a new page repeats the chain. The choices stay in public
 * fields for the caller to read after the dialog ends.
 */
#include "tracer/dialogs/ConvertObjectDlg.h"

#include "tracer/common/PageSizes.h"
#include "tracer/common/TraceProgramValues.h"
#include "tracer/common/drawing/SheetDrawing.h"
#include "tracer/dialogs/DesignPageCommand.h"
#include "tracer/dialogs/SheetSizeDlg.h"
#include "tracer/engine/PageGeometry.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/framework/Styles.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmallest = 30; // millimetres: the smaller side of the smallest design

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundAway(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }


} // namespace

// Both sliders report through WM_HSCROLL, which a horizontal trackbar sends to its parent, so one
// handler serves them.
BEGIN_MESSAGE_MAP(CCvObjDlg, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(CCvObjDlg::LineWidthCheck, &CCvObjDlg::OnLineWidthCheck)
    ON_BN_CLICKED(CCvObjDlg::RegionButton, &CCvObjDlg::OnRegion)
    ON_BN_CLICKED(CCvObjDlg::PageButton, &CCvObjDlg::OnPage)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CCvObjDlg::CCvObjDlg(CPageGeometry& sheet, CTraceProgramValues& values, CWnd* parent)
    : CDialog(IDD, parent), m_sheet(sheet), m_values(values) {}

double CCvObjDlg::TraceScale() const {
    // Keeps the division valid for a region without pixels.
    const int w = std::max(regionWidth, 1);
    // The design's width in quarter millimetres per hundred region pixels, less one percent: size
    // 100 with widthPerUnit 1 and a region 400 pixels wide gives 100 * 4 * 100 / 400 * 0.99 = 99.
    return size * widthPerUnit * 4 * 100 / w * 0.99;
}

double CCvObjDlg::PageWidthMM() const {
    // A custom side is cut down to a whole quarter millimetre, so 100.3 becomes 100.25.
    if (m_sheet.GetCustomSheet())
        return std::floor(double(m_sheet.GetCustomWidth()) * 4) / 4;
    CPoint extent;
    m_sheet.GetSheetExtent(&extent);
    // The extent is counted in quarter millimetres.
    return extent.x / 4.0;
}

double CCvObjDlg::PageHeightMM() const {
    if (m_sheet.GetCustomSheet())
        return std::floor(double(m_sheet.GetCustomHeight()) * 4) / 4;
    CPoint extent;
    m_sheet.GetSheetExtent(&extent);
    return extent.y / 4.0;
}

// Centres the page rectangle in the preview control. Without that control the client rectangle is
// taken as it was constructed.
void CCvObjDlg::LayoutPage() {
    CRect client;
    if (CWnd* preview = GetDlgItem(PreviewId))
        preview->GetClientRect(&client);
    const int cx = client.Width() / 2, cy = client.Height() / 2;
    if (m_sheet.GetCustomSheet()) {
        const double m = std::min(cx, cy) / 11.8;
        const int hw = int(m_sheet.GetCustomWidth() * m / 100), hh = int(m_sheet.GetCustomHeight() * m / 100);
        pageRect = CRect(cx - hw, cy - hh, cx + hw - 2, cy + hh - 2);
        return;
    }
    int w = m_sheet.GetSheetWidth(), h = m_sheet.GetSheetHeight();
    // A size that is not in the current page list is drawn as 100 x 100; the sheet itself is left
    // unchanged here.
    if (!TracePages::IsValid(w, h, m_values.multiSheet != 0))
        w = h = 100;
    if (m_sheet.GetSheetRotate90() && TracePages::IsRotatable(w, h))
        std::swap(w, h);
    const double s = std::min(client.Width(), client.Height()) * 0.95 / 360;
    const int hw = int(w * s) / 2, hh = int(h * s) / 2;
    pageRect = CRect(cx - hw, cy - hh, cx + hw - 2, cy + hh - 2);
}

// Finds the largest and smallest design with the region's proportions. For a 100 x 100 mm page and
// a 200 x 100 pixel region, the largest is 100 x 50 and the smallest 60 x 30, so the slider runs
// from 60 to 100 on the width, with heightPerUnit 0.5.
void CCvObjDlg::ComputeRange() {
    const double pageW = PageWidthMM(), pageH = PageHeightMM();
    // A region without pixels counts as one pixel: the fit needs a side to divide by.
    const double rw = std::max(regionWidth, 1), rh = std::max(regionHeight, 1);
    // Try the full page width first; if the height then overflows the page, fit to the height
    // instead.
    double a = pageW;
    double d = a * rh / rw;
    if (d > pageH) {
        d = pageH;
        a = rw * d / rh;
    }
    // f and g are the smallest height and width. They equal the largest when a side is already at
    // or below the limit, which leaves the slider a single position and disables it.
    double f = d, g = a;
    if (a > kSmallest && d > kSmallest) {
        f = rh * kSmallest / rw;
        // Setting the width to the limit would make the height too small, so the height takes the
        // limit and the width follows from it.
        if (f < kSmallest) {
            f = kSmallest;
            g = rw * kSmallest / rh;
        } else {
            g = kSmallest;
        }
    }
    // The slider drives the side with the longer travel, which gives finer steps; the other side
    // follows through its per-unit factor. A tie goes to the height.
    if (d - f < a - g) {
        maxSize = RoundAway(a);
        minSize = RoundAway(g);
        widthPerUnit = 1.0;
        heightPerUnit = maxSize > 0 ? d / maxSize : 1.0;
    } else {
        maxSize = RoundAway(d);
        minSize = RoundAway(f);
        widthPerUnit = maxSize > 0 ? a / maxSize : 1.0;
        heightPerUnit = 1.0;
    }
    // Any recomputation puts the design back to its largest size, dropping an earlier slider
    // choice.
    size = maxSize;
    const int quarterW = std::max(1, int(pageW * 4)), quarterH = std::max(1, int(pageH * 4));
    // Pixels per hundred quarter millimetres, from the tighter side. Integer division rounds down:
    // 95 pixels for 100 mm gives 9500 / 400 = 23.
    previewScale = std::min(pageRect.Height() * 100 / quarterH, pageRect.Width() * 100 / quarterW);
    if (auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(SizeSlider))) {
        slider->SetRange(minSize, maxSize, TRUE);
        // About ten ticks, and at least 1 apart when the range is shorter than ten.
        slider->SetTicFreq(std::max(1, (maxSize - minSize) / 10));
        slider->SetPos(size);
        const bool range = minSize < maxSize;
        slider->EnableWindow(range);
        for (int id : {147, 148})
            if (CWnd* label = GetDlgItem(id))
                label->EnableWindow(range);
    }
}

void CCvObjDlg::LayoutDesign() {
    const int w = int(previewScale * (size * widthPerUnit * 4) / 100);
    const int h = int(previewScale * (size * heightPerUnit * 4) / 100);
    const int left = pageRect.left + (pageRect.Width() - w) / 2;
    const int top = pageRect.top + (pageRect.Height() - h) / 2;
    designRect = CRect(left, top, left + w, top + h);
}

void CCvObjDlg::ShowSize() {
    // Whole millimetres come first, and inches are derived from them, so both units describe the
    // same rounded size: 100 mm shows as 3.94.
    const double mmW = RoundAway(size * widthPerUnit), mmH = RoundAway(size * heightPerUnit);
    CString text;
    if (m_values.IsInch())
        text.Format("%4.2f x %4.2f %s", RoundAway(Units::MmToHundredthsOfInch(mmW)) / 100.0,
                    RoundAway(Units::MmToHundredthsOfInch(mmH)) / 100.0,
                    AfxLoadString(515).GetString());
    else
        text.Format("%3d x %3d %s", int(mmW), int(mmH), AfxLoadString(514).GetString());
    SetDlgItemText(SizeText, text);
}

void CCvObjDlg::ShowLineWidth() {
    CString caption;
    GetDlgItemText(LineWidthCheck, caption);
    // Text up to the last colon is kept and the rest replaced, so repeated calls swap the number;
    // the caption has to contain a colon for this.
    const int colon = caption.ReverseFind(':');
    CString text = colon >= 0 ? caption.Left(colon + 1) : caption;
    text += " ";
    CString value = "--";
    // Zero or a negative value means that no line width applies; a negative one still remembers
    // the last width.
    if (lineWidth > 0)
        value.Format("%d", lineWidth);
    text += value;
    SetDlgItemText(LineWidthCheck, text);
}

void CCvObjDlg::RefreshPreview() {
    if (CWnd* preview = GetDlgItem(PreviewId)) {
        preview->Invalidate();
        // Paints at once, so the picture follows the slider while it is dragged.
        preview->UpdateWindow();
    }
}

BOOL CCvObjDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    LayoutPage();
    ComputeRange();
    LayoutDesign();
    auto* line = static_cast<CSliderCtrl*>(GetDlgItem(LineWidthSlider));
    if (line) {
        line->SetRange(3, 20, TRUE);
        // The magnitude is shown even when the width is off, so switching it on again brings the
        // remembered value back.
        line->SetPos(lineWidth <= 0 ? -lineWidth : lineWidth);
    }
    if (lineWidth <= 0)
        for (int id : {int(LineWidthSlider), 145, 146})
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(FALSE);
    // A fresh dialog starts at Normal whatever precision holds.
    CheckRadioButton(Fine, Rough, fresh ? Normal : (precision == 2 ? Fine : precision == 0 ? Rough : Normal));
    CheckDlgButton(LineWidthCheck, (fresh || lineWidth > 0) ? BST_CHECKED : BST_UNCHECKED);
    ShowSize();
    ShowLineWidth();
    return TRUE;
}

void CCvObjDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CDialog::OnHScroll(code, pos, bar);
    // A null bar gives id 0, which matches neither slider.
    const int id = bar ? static_cast<CWnd*>(bar)->GetDlgCtrlID() : 0;
    if (id == SizeSlider) {
        // Asks the control for its position, because the message carries one just for thumb moves
        // and not for keys or page clicks.
        size = int(SendDlgItemMessage(SizeSlider, TBM_GETPOS, 0, 0));
        LayoutDesign();
        ShowSize();
        RefreshPreview();
    } else if (id == LineWidthSlider) {
        lineWidth = int(SendDlgItemMessage(LineWidthSlider, TBM_GETPOS, 0, 0));
        ShowLineWidth();
    }
}

void CCvObjDlg::OnLineWidthCheck() {
    const bool on = IsDlgButtonChecked(LineWidthCheck) == BST_CHECKED;
    for (int id : {int(LineWidthSlider), 145, 146})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(on);
    if (on)
        lineWidth = int(SendDlgItemMessage(LineWidthSlider, TBM_GETPOS, 0, 0));
    else
        lineWidth = -lineWidth;
    ShowLineWidth();
}

void CCvObjDlg::ReadChoices() {
    precision = IsDlgButtonChecked(Fine) == BST_CHECKED ? 2 : IsDlgButtonChecked(Rough) == BST_CHECKED ? 0 : 1;
    // The sign test keeps an already negated width from turning positive again.
    if (IsDlgButtonChecked(LineWidthCheck) != BST_CHECKED && lineWidth > 0)
        lineWidth = -lineWidth;
}

void CCvObjDlg::OnOK() {
    // The controls have to be read while the dialog still exists.
    ReadChoices();
    CDialog::OnOK();
}

void CCvObjDlg::OnRegion() {
    ReadChoices();
    // The caller tells this result from OK and Cancel, and the choices read above remain in the
    // fields.
    EndDialog(kPickRegion);
}

void CCvObjDlg::OnPage() {
    const bool inch = m_values.IsInch();
    CSsizdlg page(m_values.designStage, inch, this);
    FillDesignPageDialog(page, m_sheet, m_values); // the colours stay: only stage 6 shows them
    // A caller's runner takes precedence; without one the dialog runs itself.
    const INT_PTR result = runPageDialog ? runPageDialog(page) : page.DoModal();
    if (result != IDOK)
        return;
    // Without a writer the sheet and values still change, but nothing is saved.
    auto write = [this](const char* key, const CString& value) {
        if (writeProfile)
            writeProfile(key, value);
    };
    auto number = [](int v) {
        CString text;
        text.Format("%d", v);
        return text;
    };
    auto pair = [](int a, int b) {
        CString text;
        text.Format("%04d %04d", a, b);
        return text;
    };
    // Compared before multiSheet is overwritten, since the steps below depend on the answer.
    const bool listChanged = page.multi != m_values.multiSheet;
    if (listChanged) {
        m_values.multiSheet = page.multi;
        write("IsMultiSheet", number(page.multi));
    }
    if (page.custom != m_sheet.GetCustomSheet()) {
        m_sheet.SetCustomSheet(page.custom);
        write("IsCustomSheet", number(page.custom));
    }
    // A changed page list makes the standard size be checked again even when a custom page is
    // chosen.
    if (!page.custom || listChanged) {
        if (listChanged || page.width != m_sheet.GetSheetWidth() || page.height != m_sheet.GetSheetHeight()) {
            int w = page.width, h = page.height;
            if (!TracePages::IsValid(w, h, page.multi != 0))
                w = h = 100;
            m_sheet.SetSheetSettings(w, h, nullptr, nullptr, 0.0f);
            write("sheetsize", pair(w, h));
        }
        if (page.turned != m_sheet.GetSheetRotate90()) {
            m_sheet.SetSheetRotate90(page.turned);
            write("IsSheetRot90", number(page.turned));
        }
    }
    if (page.custom) {
        // The dialog works in the user's unit, the sheet in millimetres.
        const float w = inch ? float(Units::InchesToMm(double(page.customWidth))) : page.customWidth;
        const float h = inch ? float(Units::InchesToMm(double(page.customHeight))) : page.customHeight;
        if (w != m_sheet.GetCustomWidth() || h != m_sheet.GetCustomHeight()) {
            m_sheet.SetViewTransform(nullptr, nullptr, w, h, 0.0f);
            // Read back from the sheet and cut to whole millimetres, so 100.6 by 180 is saved as
            // "0100 0180".
            write("CustomSheetSize", pair(int(m_sheet.GetCustomWidth()), int(m_sheet.GetCustomHeight())));
        }
    }
    // The fit depends on the page, so the whole chain runs again and the design returns to its
    // largest size.
    LayoutPage();
    ComputeRange();
    LayoutDesign();
    ShowSize();
    if (CWnd* preview = GetDlgItem(PreviewId))
        preview->Invalidate();
}

void CCvObjDlg::DrawPreview(CDC* dc) {
    CBrush white(RGB(255, 255, 255));
    dc->SelectStockObject(BLACK_PEN);
    CBrush* old = dc->SelectObject(&white);
    dc->Rectangle(&pageRect);
    DrawPageBorder(dc, pageRect, 2, false);
    CBrush hatch(HS_FDIAGONAL, RGB(192, 192, 192));
    dc->FillRect(&designRect, &hatch);
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&designRect, &black);
    // The white brush is local and must be out of the context before it is destroyed.
    dc->SelectObject(old);
}

void CCvObjDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id != PreviewId) {
        CDialog::OnDrawItem(id, item);
        return;
    }
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    CBrush face(GetSysColor(COLOR_BTNFACE));
    CRect all(item->rcItem);
    // The background is cleared first, since the page covers just part of the control.
    dc->FillRect(&all, &face);
    DrawPreview(dc);
}
