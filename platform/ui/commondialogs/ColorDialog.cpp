/*
 * Runs the colour chooser, with its cells, hue field, luminance bar and number fields kept on one
 * current colour. DoModal creates the State, OnInitDialog fills it and attaches the controls, and
 * DefWindowProc takes each control's command and turns it into a new colour. Every such change
 * goes through Show, which stores the colour and refreshes the other controls. OnOK copies the
 * colour to m_cc, and both ways of closing hand back the custom colours. ChooseColor wraps all
 * this for callers that use the plain structure.
 */
#include "platform/ui/commondialogs/ColorDialog.h"

#include "platform/ui/commondialogs/internal/ColorControls.h"
#include "platform/ui/commondialogs/internal/CommonDialogs.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <vector>

namespace ColorDialogInternal {

// Lives for one run of DoModal. Handlers that can be called outside a run test m_state first.
struct State {
    ColorCells basic;
    ColorCells custom;
    ColorField rainbow;
    ColorField swatch;
    LuminanceBar luminance;
    COLORREF color = 0;
    Hls hls;
    int slot = 0;     // the custom colour that "Add to Custom Colors" fills next
    int updating = 0; // the dialog writes the numbers itself
    std::vector<HWND> rightPart;
    // Stays 0 when the layout has no hue field; the dialog then keeps its full width and the
    // button that widens it does nothing.
    int narrowWidth = 0;
    int fullWidth = 0;
};

} // namespace ColorDialogInternal

namespace {

using namespace ColorDialogInternal;

// Six rows of eight.
constexpr COLORREF kBasicColors[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// In the same order as the values array in Show, which is indexed alongside it.
constexpr int kNumberEdits[] = {COLOR_HUE, COLOR_SAT, COLOR_LUM, COLOR_RED, COLOR_GREEN, COLOR_BLUE};

// A program's own layout may leave controls out. Such a control stays without a window, which the
// code below tests before using most of them.
bool Subclass(CWnd& control, int id, CWnd* dialog) {
    return dialog->GetDlgItem(id) && control.SubclassDlgItem(UINT(id), dialog);
}

// Shows the colour everywhere but in the number the user is typing.
void Show(CColorDialog& dialog, State& s, COLORREF color, const Hls& hls, int typing) {
    // Both forms are kept because neither can be rebuilt from the other exactly: a grey holds no
    // hue, so dragging the luminance to black and back would lose the hue if it came from the RGB
    // value.
    s.color = color;
    s.hls = hls;
    if (s.rainbow.m_hWnd)
        s.rainbow.SetColor(color, hls);
    if (s.swatch.m_hWnd)
        s.swatch.SetColor(color, hls);
    if (s.luminance.m_hWnd)
        s.luminance.SetHls(hls);
    const int values[] = {hls.h, hls.s, hls.l, GetRValue(color), GetGValue(color), GetBValue(color)};
    // Writing a field makes it send EN_CHANGE; while the count is above zero DefWindowProc does
    // not take that for typing. Without it, each number written would set off another change of
    // colour.
    ++s.updating;
    for (size_t i = 0; i < std::size(kNumberEdits); ++i)
        if (kNumberEdits[i] != typing && dialog.GetDlgItem(kNumberEdits[i]))
            dialog.SetDlgItemInt(kNumberEdits[i], UINT(values[i]), FALSE);
    --s.updating;
}

// With typing at 0 no field is skipped and all six numbers are written.
void ShowColor(CColorDialog& dialog, State& s, COLORREF color, int typing = 0) {
    Show(dialog, s, color, ToHls(color), typing);
}

void ShowHls(CColorDialog& dialog, State& s, const Hls& hls, int typing = 0) {
    Show(dialog, s, ToRgb(hls), hls, typing);
}

} // namespace

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CColorDialog, CCommonDialog)
END_MESSAGE_MAP()

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
    std::fill(std::begin(m_customColors), std::end(m_customColors), RGB(255, 255, 255));
    m_cc.hwndOwner = parent ? parent->m_hWnd : nullptr;
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = m_customColors;
    // Black needs no flag, because OnInitDialog starts from black when CC_RGBINIT is not set.
    m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
}

CColorDialog::~CColorDialog() = default;

INT_PTR CColorDialog::DoModal() {
    RegisterClasses();
    const Res::Dialog* layout = (m_cc.Flags & CC_ENABLETEMPLATE)
                                    ? CommonDialogs::ProgramLayout(m_cc.hInstance, m_cc.lpTemplateName)
                                    : CommonDialogs::OwnLayout(CommonDialogs::kColorLayout);
    if (!layout)
        return IDCANCEL;
    // Must exist before the dialog runs, since OnInitDialog uses it without a test. It can go
    // afterwards because OnOK and OnCancel have by then copied out what the program gets.
    m_state = std::make_unique<State>();
    CWnd* parent = m_pParentWnd ? m_pParentWnd : CWnd::FromHandle(m_cc.hwndOwner);
    const INT_PTR result = DialogBuilder::RunModal(this, *layout, parent);
    m_state.reset();
    // Every result other than IDOK counts as cancelled.
    return result == IDOK ? IDOK : IDCANCEL;
}

BOOL CColorDialog::OnInitDialog() {
    State& s = *m_state;
    Subclass(s.basic, COLOR_BOX1, this);
    Subclass(s.custom, COLOR_CUSTOM1, this);
    Subclass(s.rainbow, COLOR_RAINBOW, this);
    if (Subclass(s.swatch, COLOR_CURRENT, this))
        s.swatch.SetSwatch(true);
    Subclass(s.luminance, COLOR_LUMSCROLL, this);
    s.basic.SetColors(std::vector<COLORREF>(std::begin(kBasicColors), std::end(kBasicColors)), 8);
    // White stands in when the program gives no array. An array that is given must hold 16
    // colours, as all of them are read.
    std::vector<COLORREF> custom(16, RGB(255, 255, 255));
    if (m_cc.lpCustColors)
        std::copy(m_cc.lpCustColors, m_cc.lpCustColors + 16, custom.begin());
    s.custom.SetColors(custom, 8);
    if (!(m_cc.Flags & CC_SHOWHELP))
        if (CWnd* help = GetDlgItem(pshHelp))
            help->ShowWindow(SW_HIDE);

    // The colour to start with, chosen among the cells when it is one of them.
    const COLORREF start = (m_cc.Flags & CC_RGBINIT) ? (m_cc.rgbResult & 0xFFFFFF) : RGB(0, 0, 0);
    ShowColor(*this, s, start);
    // The basic cells are searched first and the custom ones just when that fails, so a colour
    // present in both is marked once.
    const int basic = s.basic.Find(start);
    s.basic.SetCurrent(basic);
    if (basic < 0)
        s.custom.SetCurrent(s.custom.Find(start));

    // The right part: everything from the hue field rightwards, shown when the dialog is open
    // fully.
    CRect client;
    GetClientRect(&client);
    s.fullWidth = client.Width();
    if (CWnd* field = GetDlgItem(COLOR_RAINBOW)) {
        CRect r;
        field->GetWindowRect(&r);
        ScreenToClient(&r);
        const int split = r.left;
        int narrow = 0;
        // Sorts the controls by their left edge, with two pixels of tolerance. With the hue field
        // at 220, those from 218 on form the right part; if the others end at 208, the narrow
        // width is 208 + (220 - 208) / 2 = 214.
        for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
            CRect at;
            c->GetWindowRect(&at);
            ScreenToClient(&at);
            if (at.left >= split - 2)
                s.rightPart.push_back(c->m_hWnd);
            else
                narrow = std::max(narrow, int(at.right));
        }
        s.narrowWidth = narrow + (split - narrow) / 2;
    }
    // CC_PREVENTFULLOPEN wins when both flags are given.
    const bool full = (m_cc.Flags & CC_FULLOPEN) && !(m_cc.Flags & CC_PREVENTFULLOPEN);
    if (CWnd* mix = GetDlgItem(COLOR_MIX))
        mix->EnableWindow(!full && !(m_cc.Flags & CC_PREVENTFULLOPEN));
    if (!full && s.narrowWidth > 0) {
        for (HWND part : s.rightPart)
            ::ShowWindow(part, SW_HIDE);
        CRect window;
        GetWindowRect(&window);
        // The window loses as much as its client area does, so the frame keeps its size: a window
        // of 460 with a client width of 450 narrowed to 214 becomes 224 wide.
        SetWindowPos(nullptr, 0, 0, window.Width() - (s.fullWidth - s.narrowWidth), window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CenterWindow(GetOwner());
    }
    if (s.basic.m_hWnd)
        GotoDlgCtrl(&s.basic);
    CCommonDialog::OnInitDialog();
    // The focus was set above, and FALSE keeps it from being moved to a default control.
    return FALSE;
}

// While the dialog is open this changes just what is shown, and m_cc.rgbResult follows in OnOK.
// Otherwise it writes the result field directly.
void CColorDialog::SetCurrentColor(COLORREF color) {
    if (m_hWnd && m_state)
        ShowColor(*this, *m_state, color & 0xFFFFFF);
    else
        m_cc.rgbResult = color;
}

LRESULT CColorDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Commands can arrive while the dialog is being built or after its state is gone; those go to
    // the base class. In the switch, return 0 ends a handled command and break passes it on.
    if (message != WM_COMMAND || !m_state || !m_hWnd)
        return CCommonDialog::DefWindowProc(message, wParam, lParam);
    State& s = *m_state;
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case COLOR_BOX1:
        if (code != kCellChosen)
            break;
        ShowColor(*this, s, s.basic.ColorAt(s.basic.GetCurrent()));
        // Each group of cells clears the other's mark, so one cell at most is marked.
        s.custom.SetCurrent(-1);
        return 0;
    case COLOR_CUSTOM1:
        if (code != kCellChosen)
            break;
        // Choosing a custom cell also makes it the one that the next added colour overwrites.
        s.slot = s.custom.GetCurrent();
        ShowColor(*this, s, s.custom.ColorAt(s.slot));
        s.basic.SetCurrent(-1);
        return 0;
    case COLOR_RAINBOW:
        if (code != kFieldMoved)
            break;
        // The members of Hls run hue, luminance, saturation. The field supplies the first and last
        // and the luminance stays; the bar below supplies the luminance alone.
        ShowHls(*this, s, Hls{s.rainbow.GetHls().h, s.hls.l, s.rainbow.GetHls().s});
        return 0;
    case COLOR_LUMSCROLL:
        if (code != kFieldMoved)
            break;
        ShowHls(*this, s, Hls{s.hls.h, s.luminance.GetHls().l, s.hls.s});
        return 0;
    case COLOR_HUE:
    case COLOR_SAT:
    case COLOR_LUM:
    case COLOR_RED:
    case COLOR_GREEN:
    case COLOR_BLUE: {
        if (code != EN_CHANGE || s.updating)
            break;
        // A number as the user types it; what is not a number yet waits.
        BOOL ok = FALSE;
        const int value = int(GetDlgItemInt(id, &ok, FALSE));
        if (!ok)
            return 0;
        // Relies on the ids of hue, saturation and luminance not being above COLOR_LUM and those
        // of red, green and blue being above it.
        const int top = id <= COLOR_LUM ? (id == COLOR_HUE ? kHlsMax - 1 : kHlsMax) : 255;
        // Limits the colour but not the text: 300 typed in the red field gives red 255, while the
        // field still reads 300 because Show skips the one being typed in.
        const int v = std::min(value, top);
        if (id <= COLOR_LUM) {
            Hls hls = s.hls;
            (id == COLOR_HUE ? hls.h : id == COLOR_SAT ? hls.s : hls.l) = v;
            ShowHls(*this, s, hls, id);
        } else {
            // The two components not typed come from the current colour, not from their fields.
            BYTE r = GetRValue(s.color), g = GetGValue(s.color), b = GetBValue(s.color);
            (id == COLOR_RED ? r : id == COLOR_GREEN ? g : b) = BYTE(v);
            ShowColor(*this, s, RGB(r, g, b), id);
        }
        // Marks the basic cell that matches the typed colour, or clears the mark when Find answers
        // below zero.
        s.basic.SetCurrent(s.basic.Find(s.color));
        return 0;
    }
    case COLOR_MIX:
        if (code != BN_CLICKED || (m_cc.Flags & CC_PREVENTFULLOPEN) || s.narrowWidth <= 0)
            break;
        for (HWND part : s.rightPart)
            ::ShowWindow(part, SW_SHOW);
        {
            CRect window, client;
            GetWindowRect(&window);
            GetClientRect(&client);
            // Adds the missing client width to the present window: 224 + 450 - 214 = 460, which
            // undoes the narrowing in OnInitDialog.
            SetWindowPos(nullptr, 0, 0, window.Width() + s.fullWidth - client.Width(), window.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        GetDlgItem(COLOR_MIX)->EnableWindow(FALSE);
        if (CWnd* red = GetDlgItem(COLOR_RED))
            GotoDlgCtrl(red);
        return 0;
    case COLOR_ADD:
        if (code != BN_CLICKED || !s.custom.m_hWnd)
            break;
        // No custom cell may be current, so the slot is brought into range before it is used.
        s.slot = std::clamp(s.slot, 0, s.custom.Count() - 1);
        s.custom.SetColorAt(s.slot, s.color);
        s.custom.SetCurrent(s.slot);
        // Moves on so that repeated adding fills one cell after another; after cell 15 of 16 it
        // returns to 0.
        s.slot = (s.slot + 1) % std::max(s.custom.Count(), 1);
        return 0;
    default:
        break;
    }
    return CCommonDialog::DefWindowProc(message, wParam, lParam);
}

namespace {

void GiveBackCustomColors(CHOOSECOLOR& cc, const State& s) {
    if (!cc.lpCustColors || !s.custom.m_hWnd)
        return;
    for (int i = 0; i < 16 && i < s.custom.Count(); ++i)
        cc.lpCustColors[i] = s.custom.ColorAt(i);
}

} // namespace

void CColorDialog::OnOK() {
    if (!m_state)
        return;
    // The results are written before OnColorOK is asked, so an override can look at them in m_cc.
    // When it answers nonzero the dialog stays open, and the next OK writes them again.
    m_cc.rgbResult = m_state->color;
    GiveBackCustomColors(m_cc, *m_state);
    if (OnColorOK())
        return;
    EndDialog(IDOK);
}

void CColorDialog::OnCancel() {
    // The custom colours the user made stay the program's, as when it presses OK.
    if (m_state)
        GiveBackCustomColors(m_cc, *m_state);
    // rgbResult is left alone here, so a cancelled dialog keeps the value it had.
    EndDialog(IDCANCEL);
}

// Accepts every colour; a derived class answers TRUE to refuse one and keep the dialog open.
BOOL CColorDialog::OnColorOK() {
    return FALSE;
}

BOOL ChooseColor(LPCHOOSECOLOR cc) {
    if (!cc)
        return FALSE;
    CColorDialog dialog(cc->rgbResult, cc->Flags, CWnd::FromHandle(cc->hwndOwner));
    // Replaces everything the constructor set up, so flags, layout and custom colours are the
    // caller's. The dialog then writes custom colours straight into the caller's array, on Cancel
    // as well, while rgbResult is copied back just after OK.
    dialog.m_cc = *cc;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    cc->rgbResult = dialog.m_cc.rgbResult;
    return TRUE;
}
