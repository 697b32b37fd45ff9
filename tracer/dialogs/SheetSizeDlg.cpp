/*
 * Runs the sheet dialog in one of two modes: in the sewing-attribute stage the background and page
 * colours can be changed, otherwise the sheet size, taken from a list or typed as a custom size.
 * The handlers write the choice into the dialog's members and then call Changed, which enables OK
 * and repaints the preview from those members. Typed sizes reach the members through UpdateData
 * and DoDataExchange. A spin button takes two steps: its notification matches the position to the
 * typed text, and OnVScroll writes the new position back.
 */
#include "tracer/dialogs/SheetSizeDlg.h"

#include "tracer/common/PageSizes.h"
#include "shared/controls/ComboDropWidth.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/framework/Styles.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A palette index that the page colour list lacks in the sewing-attribute stage. List items from 7
// on therefore stand one below their palette index there.
constexpr int kLightGrey = 7;
constexpr int kWhite = 19;
// The size group's controls, disabled in the sewing-attribute stage.
constexpr int kSizeControls[] = {1015, 1025, 202, 1026, 1034, 1027, 1028, 1029, 1035, 1030, 1031, 1032, 224, 225, 226};
// The custom size's controls.
constexpr int kCustomControls[] = {1034, 1027, 1028, 1029, 1030, 1031, 1032, 1035};
// The colour controls, disabled outside the sewing-attribute stage.
constexpr int kColourControls[] = {1022, 1020, 1023, 1021, 1019};

// Rounds half away from zero.
int RoundHalfAway(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

} // namespace

BEGIN_MESSAGE_MAP(CSsizdlg, CDialog)
    ON_BN_CLICKED(CSsizdlg::SingleList, &CSsizdlg::OnSingleList)
    ON_BN_CLICKED(CSsizdlg::MultiList, &CSsizdlg::OnMultiList)
    ON_BN_CLICKED(CSsizdlg::Standard, &CSsizdlg::OnStandard)
    ON_BN_CLICKED(CSsizdlg::Custom, &CSsizdlg::OnCustom)
    ON_CBN_SELCHANGE(CSsizdlg::PageList, &CSsizdlg::OnPageList)
    ON_BN_CLICKED(CSsizdlg::Turn, &CSsizdlg::OnTurn)
    ON_CBN_SELCHANGE(CSsizdlg::BackColour, &CSsizdlg::OnBackColour)
    ON_CBN_SELCHANGE(CSsizdlg::PageColour, &CSsizdlg::OnPageColour)
    ON_BN_CLICKED(CSsizdlg::Defaults, &CSsizdlg::OnDefaults)
    ON_NOTIFY(UDN_DELTAPOS, CSsizdlg::WidthSpin, &CSsizdlg::OnWidthSpin)
    ON_NOTIFY(UDN_DELTAPOS, CSsizdlg::HeightSpin, &CSsizdlg::OnHeightSpin)
    ON_WM_VSCROLL()
    ON_EN_KILLFOCUS(CSsizdlg::WidthEdit, &CSsizdlg::OnSizeKillFocus)
    ON_EN_KILLFOCUS(CSsizdlg::HeightEdit, &CSsizdlg::OnSizeKillFocus)
    ON_EN_CHANGE(CSsizdlg::WidthEdit, &CSsizdlg::OnSizeChange)
    ON_EN_CHANGE(CSsizdlg::HeightEdit, &CSsizdlg::OnSizeChange)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CSsizdlg::CSsizdlg(int stage, bool inch, CWnd* parent) : CDialog(IDD, parent), m_stage(stage), m_inch(inch) {}

bool CSsizdlg::Rotatable() const { return TracePages::IsRotatable(width, height); }

// Row i shows string first + i, with the first string chosen by list and unit, so the strings must
// stand in the same order as the rows of TracePages. Refilling clears the selection, and callers
// have to run SelectPageRow afterwards.
void CSsizdlg::FillPageList() {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(PageList));
    if (!combo)
        return;
    combo->ResetContent();
    const UINT first = TracePages::FirstString(multi != 0, m_inch);
    for (std::size_t i = 0; i < TracePages::List(multi != 0).size(); ++i)
        combo->AddString(AfxLoadString(UINT(first + i)));
    FitComboDropWidth(combo, false);
}

// CB_SETCURSEL sends no selection notification, so OnPageList does not run and width and height
// stay as they are.
void CSsizdlg::SelectPageRow() {
    SendDlgItemMessage(PageList, CB_SETCURSEL, WPARAM(TracePages::RowOfSize(width, height, multi != 0)), 0);
}

// Reads width, height and custom, so it must be called after they have been changed.
void CSsizdlg::EnableTurn() {
    if (CWnd* turn = GetDlgItem(Turn))
        turn->EnableWindow(Rotatable() && !custom && !SewAttrStage());
}

void CSsizdlg::EnableCustomControls(bool enable) {
    for (int id : kCustomControls)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(enable);
}

void CSsizdlg::Changed() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
    Invalidate();
    if (CWnd* preview = GetDlgItem(Preview))
        preview->Invalidate();
}

BOOL CSsizdlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the two list buttons used below.
    CDialog::OnInitDialog();
    // The list buttons' pictures, each button the picture's width + 15 by its height.
    const bool sew = SewAttrStage();
    struct {
        CButton& button;
        CBitmap& bitmap;
        UINT id;
    } buttons[] = {{singleButton, m_singleBitmap, sew ? 3520u : 3518u}, {multiButton, m_multiBitmap, sew ? 3521u : 3519u}};
    for (auto& b : buttons) {
        if (!b.button.GetSafeHwnd() || !b.bitmap.LoadBitmap(b.id))
            continue;
        BITMAP info{};
        b.bitmap.GetBitmap(&info);
        // The button only refers to the bitmap's handle, which is why the bitmaps are members that
        // live as long as the dialog.
        b.button.SetBitmap(HBITMAP(b.bitmap.GetSafeHandle()));
        b.button.SetWindowPos(nullptr, 0, 0, info.bmWidth + 15, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
    CheckRadioButton(SingleList, MultiList, multi ? MultiList : SingleList);
    CheckRadioButton(Standard, Custom, custom ? Custom : Standard);
    pageColourBox.SubclassDlgItem(PageColour, this);
    backColourBox.SubclassDlgItem(BackColour, this);
    for (int i = 0; i < 20; ++i) {
        backColourBox.AddColorItem(PALETTEINDEX(WORD(i)));
        if (!(sew && i == kLightGrey))
            pageColourBox.AddColorItem(PALETTEINDEX(WORD(i)));
    }
    FillPageList();
    // An unknown size is replaced before SelectPageRow looks for its row.
    if (!TracePages::IsValid(width, height, multi != 0)) {
        width = 100;
        height = 100;
    }
    SelectPageRow();
    CheckDlgButton(Turn, turned ? BST_CHECKED : BST_UNCHECKED);
    EnableTurn();

    SetDlgItemText(WidthUnit, AfxLoadString(m_inch ? 515 : 514));
    SetDlgItemText(HeightUnit, AfxLoadString(m_inch ? 515 : 514));
    // The spin buttons step by 1 at first and by 5 once held for two seconds.
    UDACCEL accel[2] = {{0, 1}, {2, 5}};
    const struct {
        int spin, edit;
        float value;
    } sizes[] = {{WidthSpin, WidthEdit, customWidth}, {HeightSpin, HeightEdit, customHeight}};
    for (const auto& s : sizes) {
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(s.spin));
        CString text;
        if (m_inch) {
            if (spin) {
                // In inches the spin counts tenths, so 39 to 394 stands for 3.9 to 39.4; in
                // millimetres it counts whole ones.
                spin->SetRange32(39, 394);
                spin->SetPos32(int(s.value * 10));
            }
            text.Format("%.1f", double(s.value));
        } else {
            if (spin) {
                spin->SetRange32(100, 1000);
                spin->SetPos32(int(s.value + 0.1f));
            }
            text.Format("%d", int(s.value + 0.1f));
        }
        if (spin)
            spin->SetAccel(2, accel);
        SetDlgItemText(s.edit, text);
    }

    if (sew) {
        backColourBox.SetCurSel(backColour);
        // Undoes the gap in the page list: colour 10 is item 9, while colour 3 stays item 3.
        pageColourBox.SetCurSel(pageColour > kLightGrey - 1 ? pageColour - 1 : pageColour);
        for (int id : kSizeControls)
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(FALSE);
        if (CWnd* turn = GetDlgItem(Turn))
            turn->EnableWindow(FALSE);
    } else {
        backColourBox.SetCurSel(kLightGrey);
        // Outside the sewing-attribute stage the page list is complete, so item and palette index
        // agree.
        pageColourBox.SetCurSel(kLightGrey);
        for (int id : kColourControls)
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(FALSE);
        if (!custom)
            EnableCustomControls(false);
    }
    // This has to stay last: filling the edit fields above sends EN_CHANGE, and OnSizeChange
    // enables OK.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    return TRUE;
}

void CSsizdlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, SingleList, singleButton);
    DDX_Control(dx, MultiList, multiButton);
    // With a standard size the edit fields are neither read nor judged, so UpdateData succeeds
    // whatever they hold.
    if (custom != 1)
        return;
    // Millimetres count whole: (int)(value + 0.1) is what the range judges and what is kept.
    const auto exchange = [&](int edit, float& value) {
        DDX_Text(dx, edit, value);
        if (!dx->m_bSaveAndValidate)
            return;
        if (m_inch) {
            // The range check must directly follow its field's DDX_Text: on failure it puts the
            // focus on the field exchanged last and throws, which ends the exchange and makes
            // UpdateData return FALSE.
            DDV_MinMaxFloat(dx, value, 3.9f, 39.4f);
        } else {
            // A typed 99.95 becomes int(100.05) = 100 and passes, while 250.6 is kept as 250.
            value = float(int(value + 0.1f));
            DDV_MinMaxFloat(dx, value, 100.0f, 1000.0f);
        }
    };
    exchange(WidthEdit, customWidth);
    exchange(HeightEdit, customHeight);
    // Reached on saving once both sizes have passed; the fields then show what was kept, so 250.6
    // turns into 250.
    if (dx->m_bSaveAndValidate) {
        CString text;
        for (const auto& [edit, value] : {std::pair{int(WidthEdit), customWidth}, std::pair{int(HeightEdit), customHeight}}) {
            if (m_inch)
                text.Format("%.1f", double(value));
            else
                text.Format("%d", int(value));
            SetDlgItemText(edit, text);
        }
    }
}

BOOL CSsizdlg::PreTranslateMessage(MSG* msg) {
    // Holds for the latest message only. It is set before Escape is handled, so a focus loss
    // caused by that key finds it in OnSizeKillFocus.
    escapePressed = (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) ? 1 : 0;
    return CDialog::PreTranslateMessage(msg);
}

void CSsizdlg::OnCancel() {
    // Set before the dialog closes, so that a focus change on the way out does not judge a
    // half-typed size.
    m_cancelling = true;
    CDialog::OnCancel();
}

void CSsizdlg::OnSingleList() {
    // A second click on the active list must not throw away the chosen size. On a real change the
    // size returns to 100 by 100, and the list is refilled before its row is selected.
    if (multi == 0)
        return;
    multi = 0;
    FillPageList();
    width = height = 100;
    SelectPageRow();
    EnableTurn();
    Changed();
}

void CSsizdlg::OnMultiList() {
    if (multi == 1)
        return;
    multi = 1;
    FillPageList();
    width = height = 100;
    SelectPageRow();
    EnableTurn();
    Changed();
}

void CSsizdlg::OnStandard() {
    // Cleared first, because EnableTurn keeps the turn button disabled while custom is set.
    custom = 0;
    if (CWnd* list = GetDlgItem(PageList))
        list->EnableWindow(TRUE);
    EnableTurn();
    CheckDlgButton(Turn, turned ? BST_CHECKED : BST_UNCHECKED);
    EnableCustomControls(false);
    Changed();
}

void CSsizdlg::OnCustom() {
    custom = 1;
    if (CWnd* list = GetDlgItem(PageList))
        list->EnableWindow(FALSE);
    if (CWnd* turn = GetDlgItem(Turn))
        turn->EnableWindow(FALSE);
    EnableCustomControls(true);
    Changed();
}

void CSsizdlg::OnPageList() {
    const int row = int(SendDlgItemMessage(PageList, CB_GETCURSEL, 0, 0));
    const PageSize size = TracePages::SizeOfRow(row, multi != 0);
    width = size.width;
    height = size.height;
    EnableTurn();
    Changed();
}

void CSsizdlg::OnTurn() {
    // The flag is flipped, not read from the button, so the two must start out equal, as
    // OnInitDialog and OnStandard see to.
    turned = turned ? 0 : 1;
    Changed();
}

void CSsizdlg::OnBackColour() {
    backColour = backColourBox.GetCurSel();
    Changed();
}

void CSsizdlg::OnPageColour() {
    const int item = pageColourBox.GetCurSel();
    // Steps over the missing grey: item 6 is colour 6, item 7 is colour 8 and item 18 is colour
    // 19.
    pageColour = item > kLightGrey - 1 ? item + 1 : item;
    Changed();
}

void CSsizdlg::OnDefaults() {
    if (SewAttrStage()) {
        pageColour = kWhite;
        backColour = kLightGrey;
        pageColourBox.SetCurSel(kWhite - 1);
        backColourBox.SetCurSel(kLightGrey);
    } else {
        width = height = 100;
        CheckRadioButton(Standard, Custom, Standard);
        OnStandard();
        // Cleared after OnStandard, which sets the check mark from the old value; the mark is then
        // removed explicitly.
        turned = 0;
        CheckDlgButton(Turn, BST_UNCHECKED);
        SelectPageRow();
        if (CWnd* turn = GetDlgItem(Turn))
            turn->EnableWindow(FALSE);
    }
    Changed();
}

// Takes the typed text as the starting point of the step, so the arrows continue from what the
// user sees. In inches 12.3 becomes position 123. Empty or non-numeric text gives 0, and the
// position from the notification is used instead. The flag tells OnVScroll which field to rewrite.
void CSsizdlg::SpinChange(int editId, int spinId, int& activeFlag, const NMHDR* header) {
    activeFlag = 1;
    CString text;
    GetDlgItemText(editId, text);
    const double typed = std::atof(text);
    int position = RoundHalfAway(m_inch ? typed * 10 : typed);
    if (position == 0)
        position = reinterpret_cast<const NMUPDOWN*>(header)->iPos;
    SendDlgItemMessage(spinId, UDM_SETPOS32, 0, LPARAM(position));
}

void CSsizdlg::OnWidthSpin(NMHDR* header, LRESULT* result) {
    *result = 0;
    SpinChange(WidthEdit, WidthSpin, widthSpinActive, header);
}

void CSsizdlg::OnHeightSpin(NMHDR* header, LRESULT* result) {
    *result = 0;
    SpinChange(HeightEdit, HeightSpin, heightSpinActive, header);
}

void CSsizdlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    CDialog::OnVScroll(code, pos, bar);
    const struct {
        int spin, edit;
        int& active;
    } spins[] = {{WidthSpin, WidthEdit, widthSpinActive}, {HeightSpin, HeightEdit, heightSpinActive}};
    for (const auto& s : spins) {
        // Only a spin button marked by SpinChange writes its field, so the text of the other one
        // is left untouched. Position 123 is written as 12.3 in inches. The custom size members do
        // not change here; they follow at the next UpdateData.
        if (!s.active)
            continue;
        const int position = int(SendDlgItemMessage(s.spin, UDM_GETPOS32, 0, 0));
        CString text;
        if (m_inch)
            text.Format("%.1f", position / 10.0);
        else
            text.Format("%d", position);
        SetDlgItemText(s.edit, text);
        s.active = 0;
        Changed();
    }
}

void CSsizdlg::OnSizeKillFocus() {
    if (escapePressed || m_cancelling)
        return;
    // A press on OK, Defaults, Cancel or the standard size judges the typed size itself.
    if (CWnd* focus = CWnd::GetFocus()) {
        const int id = focus->GetDlgCtrlID();
        if (id == IDOK || id == Defaults || id == IDCANCEL || id == Standard)
            return;
    }
    // A size out of range makes UpdateData return FALSE, and Changed is not called.
    if (UpdateData(TRUE))
        Changed();
}

// Does not judge the text, since a number still being typed, such as the 2 of 250, would be out of
// range.
void CSsizdlg::OnSizeChange() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

CRect CSsizdlg::PreviewPageRect() const {
    CRect client;
    if (CWnd* preview = GetDlgItem(Preview))
        preview->GetClientRect(&client);
    const int cw = client.Width(), ch = client.Height();
    if (!custom) {
        // 360 size units span 95 percent of the shorter side. In a preview of 200 by 200 the scale
        // is 190 / 360, so a sheet of 100 by 100 becomes 52 by 52 pixels, starting at 74.
        const double s = std::min(cw, ch) * 0.95 / 360;
        int w = int(width * s), h = int(height * s);
        if (turned && Rotatable())
            std::swap(w, h);
        const int left = (cw - w) / 2, top = (ch - h) / 2;
        return CRect(left, top, left + w, top + h);
    }
    // r is half the drawn side of a 100 mm sheet. For 200 by 200 pixels it is int(100 / 4 * 0.41)
    // = 10, and a side of 250 mm gets a half-width of 25.
    const int r = int(std::min(cw / 2, ch / 2) / 4 * 0.41);
    // Inches are converted before the limits apply: 3.9 inches are 99.06 mm and count as 100.
    auto side = [this](float v) { return std::clamp(m_inch ? Units::InchesToMm(double(v)) : double(v), 100.0, 1000.0); };
    const int hw = int(r * side(customWidth) / 100), hh = int(r * side(customHeight) / 100);
    return CRect(cw / 2 - hw, ch / 2 - hh, cw / 2 + hw, ch / 2 + hh);
}

void CSsizdlg::DrawPreview(CDC* dc, const CRect& client) {
    const bool sew = SewAttrStage();
    CBrush back(PALETTEINDEX(WORD(sew ? backColour : kLightGrey)));
    dc->FillRect(&client, &back);
    // While the custom size is being typed the preview shows the values last accepted.
    const CRect page = PreviewPageRect();
    CBrush paper(PALETTEINDEX(WORD(sew ? pageColour : kWhite)));
    dc->FillRect(&page, &paper);
    CBrush frame(sew && backColour == 0 && pageColour == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dc->FrameRect(&page, &frame);
    // A custom size shows the bare page; the pictures below belong to the standard lists.
    if (custom)
        return;
    const bool turn = turned && Rotatable();
    CBitmap hoop;
    if (!hoop.LoadBitmap(multi ? (turn ? 1215u : 1214u) : (turn ? 1211u : 1210u)))
        return;
    BITMAP info{};
    hoop.GetBitmap(&info);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&hoop);
    // The picture is centred at its own pixel size, not scaled to the page, and its pixels of
    // RGB(0, 255, 255) let the page show through.
    dc->TransparentBlt((client.Width() - info.bmWidth) / 2, (client.Height() - info.bmHeight) / 2, info.bmWidth,
                       info.bmHeight, &memory, 0, 0, info.bmWidth, info.bmHeight, RGB(0, 255, 255));
    memory.SelectObject(old);
}

void CSsizdlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id != Preview) {
        CDialog::OnDrawItem(id, item);
        return;
    }
    if (CDC* dc = CDC::FromHandle(item->hDC))
        DrawPreview(dc, CRect(item->rcItem));
}
