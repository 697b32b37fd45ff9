/*
 * Connects the text attribute dialog's controls to CTextAttrFormCore, which holds the values,
 * their defined flags and the pending state, and calls back into this class for timers, the dial
 * and Exchange. Edits, spins and the dial write a value and report it through the core's change
 * calls; button groups ask OnChoice and then show the choice that stands. A cleared defined flag
 * means mixed: the box is blank or no button is checked, and saving leaves the value alone. Five
 * numeric boxes share one table, whose order the edits, spins and flags follow.
 */
#include "editor/ui/attributes/textattr/TextAttr.h"

#include "editor/ui/attributes/colours/PaneBackground.h"

#include "editor/ui/controls/ButtonImages.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace TextAttrRules;

// The runtime class information ties CTextAttr to CDialog for the framework's type tests.
IMPLEMENT_DYNAMIC(CTextAttr, CDialog)

const std::array<UINT, 26> CTextAttr::kKindButtons = {600, 601, 604, 610, 602, 608, 605, 611, 606,
                                                      607, 609, 603, 615, 621, 612, 613, 622, 616,
                                                      620, 614, 623, 617, 618, 619, 631, 632};

namespace {

// Kind 0..25 to its button.
constexpr UINT kTextAttrKindToButton[26] = {600, 601, 607, 606, 602, 608, 603, 609, 604, 610, 605, 611, 612,
                                            618, 613, 619, 614, 620, 615, 621, 622, 616, 623, 617, 631, 632};
// Indexed by the stored value: 0 top, 1 middle, 2 bottom. Exchange uses it to show a value, and
// OnFieldVAlign makes the same assignment the other way round.
constexpr UINT kTextAttrFieldV[3] = {CTextAttr::IDC_FIELD_TOP, CTextAttr::IDC_FIELD_MIDDLE,
                                     CTextAttr::IDC_FIELD_BOTTOM};
// Serves both alignment and fieldHAlign, which share the three buttons and the values 0 left, 1
// centre, 2 right.
constexpr UINT kTextAttrAlign[3] = {CTextAttr::IDC_ALIGN_LEFT, CTextAttr::IDC_ALIGN_CENTER,
                                    CTextAttr::IDC_ALIGN_RIGHT};

} // namespace

// One numeric box: its edit, spin, reset button and what it holds.
struct CTextAttr::Box {
    // Lengths are decimals that depend on the unit; angle and line spacing are whole numbers with
    // no unit conversion.
    enum Kind { Length, Angle, LineSpacing };
    UINT edit, spin, reset;
    Kind kind;
    // Position in m_Edits, m_Spins and BoxFlag's table. For lengths it also picks the value from a
    // four-entry array whose slot 2, the angle's place, is null; a Length box must therefore have
    // index 0, 1 or 3.
    size_t index;
};

namespace {

const CTextAttr::Box* TextAttrBoxes();

} // namespace

// The id ranges are wider than the sets of controls they serve. The handlers look each id up with
// FindBox, ButtonKind or the reset column and ignore one that belongs to no box or kind.
BEGIN_MESSAGE_MAP(CTextAttr, CDialog)
ON_WM_VSCROLL()
ON_NOTIFY_RANGE(UDN_DELTAPOS, 155, 172, &CTextAttr::OnSpinDelta)
ON_CONTROL_RANGE(BN_CLICKED, CTextAttr::IDC_HORIZONTAL, CTextAttr::IDC_VERTICAL, &CTextAttr::OnDirection)
ON_CONTROL_RANGE(BN_CLICKED, CTextAttr::IDC_ALIGN_LEFT, CTextAttr::IDC_ALIGN_CENTER, &CTextAttr::OnAlignment)
ON_CONTROL_RANGE(BN_CLICKED, CTextAttr::IDC_ALIGN_RIGHT, CTextAttr::IDC_ALIGN_RIGHT, &CTextAttr::OnAlignment)
ON_CONTROL_RANGE(BN_CLICKED, 472, 476, &CTextAttr::OnReset)
ON_CONTROL_RANGE(EN_CHANGE, 154, 170, &CTextAttr::OnEditChanged)
ON_MESSAGE(CDegreeControl::WM_ANGLE_CHANGED, &CTextAttr::OnDialTurned)
ON_BN_CLICKED(CTextAttr::IDC_DEFORMED, &CTextAttr::OnDeformed)
ON_CONTROL_RANGE(BN_CLICKED, 600, 632, &CTextAttr::OnKind)
ON_BN_CLICKED(CTextAttr::IDC_NAME_FIELD, &CTextAttr::OnNameField)
ON_BN_CLICKED(CTextAttr::IDC_NAME_DROP, &CTextAttr::OnNameDrop)
ON_BN_CLICKED(CTextAttr::IDC_MAINTAIN, &CTextAttr::OnMaintain)
ON_CONTROL_RANGE(BN_CLICKED, CTextAttr::IDC_FIELD_BOTTOM, CTextAttr::IDC_FIELD_TOP, &CTextAttr::OnFieldVAlign)
ON_WM_TIMER()
ON_MESSAGE(CEdit2::WM_APPLY_NOW, &CTextAttr::OnApplyNow)
ON_MESSAGE(CEdit2::WM_DISCARD_PENDING, &CTextAttr::OnDiscardPending)
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

const CTextAttr::Box* TextAttrBoxes() {
    using B = CTextAttr::Box;
    // Each entry's index equals its place in the array. OnInitDialog relies on that: it attaches
    // m_Edits[i] and m_Spins[i] by loop position, while the handlers reach them through index.
    static const B boxes[5] = {
        {CTextAttr::IDC_SHIFT_X, 155, 472, B::Length, 0},
        {CTextAttr::IDC_SHIFT_Y, 157, 473, B::Length, 1},
        {CTextAttr::IDC_ANGLE, 160, 474, B::Angle, 2},
        {CTextAttr::IDC_SPACING, 168, 475, B::Length, 3},
        {CTextAttr::IDC_LINE_SPACING, 172, 476, B::LineSpacing, 4},
    };
    return boxes;
}

} // namespace

UINT CTextAttr::KindButton(int kind) {
    // A kind outside 0 to 25 gives 0, which is no button's id, so the group then shows nothing
    // checked.
    return kind >= 0 && kind < 26 ? kTextAttrKindToButton[kind] : 0;
}

int CTextAttr::ButtonKind(UINT id) {
    // The inverse of KindButton: button 607 stands third in the table and gives kind 2, and
    // KindButton(2) gives 607 again. An id not in the table gives -1.
    const auto* end = std::end(kTextAttrKindToButton);
    const auto* at = std::find(std::begin(kTextAttrKindToButton), end, id);
    return at == end ? -1 : int(at - std::begin(kTextAttrKindToButton));
}

CTextAttr::CTextAttr(ITextAttrHost& host, CWnd* parent, TextAttrEnvironment environment)
    : m_Host(host), m_Core(host, *this), m_Env(std::move(environment)) {
    // Create runs OnInitDialog before it returns, so the core and the environment have to be
    // initialised above and not after this call.
    Create(IDD, parent);
}

CTextAttr::~CTextAttr() {
    // The window is destroyed here, while the object is still a CTextAttr, so that OnDestroy still
    // runs for it.
    if (GetSafeHwnd())
        DestroyWindow();
}

// Callers pass 0 for the id they don't have; no box uses 0, so only the other one can match.
const CTextAttr::Box* CTextAttr::FindBox(UINT editId, UINT spinId) const {
    for (size_t i = 0; i < 5; ++i) {
        const Box& b = TextAttrBoxes()[i];
        if (b.edit == editId || b.spin == spinId)
            return &b;
    }
    return nullptr;
}

int* CTextAttr::BoxFlag(const Box& box) {
    TextAttrDefined& d = m_Core.Defined;
    // The order has to follow Box::index. The pointer returned is also how the core is told which
    // value changed.
    int* flags[5] = {&d.shiftX, &d.shiftY, &d.angle, &d.spacing, &d.lineSpacing};
    return flags[box.index];
}

bool CTextAttr::BoxDefined(const Box& box) const {
    return *const_cast<CTextAttr*>(this)->BoxFlag(box) != 0;
}

void CTextAttr::WriteBox(const Box& box) {
    TextAttrValues& v = m_Core.Values;
    std::string text;
    switch (box.kind) {
    case Box::Length: {
        // The clamped number goes back into the core before it is formatted, so box and value
        // agree after an out-of-range entry. Setting the text also sends EN_CHANGE, which reaches
        // OnEditChanged.
        float* values[4] = {&v.shiftX, &v.shiftY, nullptr, &v.spacing};
        *values[box.index] = ClampLength(*values[box.index], m_Core.Inch);
        text = FormatLength(*values[box.index], m_Core.Inch);
        break;
    }
    case Box::Angle:
        v.angle = ClampAngle(v.angle);
        text = std::to_string(v.angle);
        break;
    case Box::LineSpacing:
        v.lineSpacing = ClampLineSpacing(v.lineSpacing);
        text = std::to_string(v.lineSpacing);
        break;
    }
    SetDlgItemText(int(box.edit), text.c_str());
}

void CTextAttr::ReadBox(const Box& box) {
    CString raw;
    GetDlgItemText(int(box.edit), raw);
    const std::string text(static_cast<LPCTSTR>(raw));
    TextAttrValues& v = m_Core.Values;
    // Takes the text without clamping it, so a half-typed number is not altered under the user's
    // hands; WriteBox clamps later.
    switch (box.kind) {
    case Box::Length: {
        float* values[4] = {&v.shiftX, &v.shiftY, nullptr, &v.spacing};
        *values[box.index] = ReadDecimal(text);
        break;
    }
    case Box::Angle:
        v.angle = ReadWhole(text, 0);
        break;
    case Box::LineSpacing:
        v.lineSpacing = ReadWhole(text, 100);
        break;
    }
}

// ---- creation ----

BOOL CTextAttr::OnInitDialog() {
    CDialog::OnInitDialog();
    for (size_t i = 0; i < 5; ++i) {
        const Box& b = TextAttrBoxes()[i];
        m_Edits[i].SubclassDlgItem(b.edit, this);
        m_Edits[i].m_pNotifyWnd = this;
        m_Edits[i].m_pIgnoreWnd = nullptr;
        m_Spins[i].SubclassDlgItem(b.spin, this);
        // Holding an arrow steps by 1 at first and by 5 after two seconds. For lengths in
        // millimetres a position is a tenth, so that is 0.1 and then 0.5 mm.
        UDACCEL accel[2] = {{0, 1}, {2, 5}};
        m_Spins[i].SetAccel(2, accel);
    }
    SetSpinRanges();
    SetUnitTexts();
    const std::pair<UINT, UINT> appIcons[] = {{IDC_ALIGN_LEFT, 2600},
                                              {IDC_ALIGN_CENTER, 2601},
                                              {IDC_ALIGN_RIGHT, 2602},
                                              {IDC_HORIZONTAL, 2603},
                                              {IDC_VERTICAL, 2604},
                                              {472, 7000},
                                              {473, 7000},
                                              {474, 7000},
                                              {475, 7000},
                                              {476, 7000}};
    // A control missing from the dialog template is skipped, and the others still get their icons.
    for (size_t i = 0; i < m_AppIconButtons.size(); ++i)
        if (GetDlgItem(int(appIcons[i].first)) &&
            m_AppIconButtons[i].SubclassDlgItem(appIcons[i].first, this))
            SetButtonIcon(&m_AppIconButtons[i], appIcons[i].second);
    // The dial takes the place of its placeholder, square on the shorter side.
    if (CWnd* place = GetDlgItem(int(IDC_DIAL_PLACE))) {
        CRect r;
        place->GetWindowRect(&r);
        ScreenToClient(&r);
        const int side = std::min(r.Width(), r.Height());
        place->ShowWindow(SW_HIDE);
        m_Dial.Create(nullptr, "DegreeControl", WS_CHILD | WS_VISIBLE,
                      CRect(r.left, r.top, r.left + side, r.top + side), this, IDC_DIAL);
    }
    // The library's pictures: the kinds (4167.. in the form's order, then 4193 and 4194) and the
    // field's vertical alignments.
    auto loadOnto = [this](UINT button, UINT icon) {
        HICON h = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(icon));
        if (!h)
            return;
        m_Icons.push_back(h);
        if (CWnd* item = GetDlgItem(int(button)))
            if (auto previous = HICON(item->SendMessage(BM_SETIMAGE, IMAGE_ICON, LPARAM(h))))
                ::DestroyIcon(previous);
    };
    for (size_t i = 0; i < kKindButtons.size(); ++i)
        loadOnto(kKindButtons[i], i < 24 ? UINT(4167 + i) : UINT(4193 + (i - 24)));
    // Each of these three buttons shows the icon that has the same number as the button itself.
    for (UINT id : {IDC_FIELD_TOP, IDC_FIELD_MIDDLE, IDC_FIELD_BOTTOM})
        loadOnto(id, id);
    CheckDlgButton(600, BST_CHECKED);
    m_nKindChoice = 600;
    CheckDlgButton(int(IDC_FIELD_MIDDLE), BST_CHECKED);
    // The result becomes the answer to dialog initialisation, where TRUE lets the system set the
    // first focus.
    return UpdateFromSelection();
}

void CTextAttr::SetSpinRanges() {
    const bool inch = m_Core.Inch;
    const TextAttrValues& v = m_Core.Values;
    const std::pair<size_t, float> lengths[3] = {{0, v.shiftX}, {1, v.shiftY}, {3, v.spacing}};
    for (const auto& [index, value] : lengths) {
        if (!m_Spins[index].GetSafeHwnd())
            continue;
        // Positions are tenths of a millimetre or hundredths of an inch, so the limits are 100.0
        // mm and 3.94 inches, nearly the same length. A shift of 12.5 mm sits at position 125, one
        // of 0.5 inch at 50.
        m_Spins[index].SetRange32(inch ? -394 : -1000, inch ? 394 : 1000);
        m_Spins[index].SetPos32(int(value * (inch ? 100.0f : 10.0f)));
    }
    if (!m_Spins[2].GetSafeHwnd())
        return;
    // The range reaches below 0, so positions are not angles yet; OnVScroll passes them through
    // AngleFromSpin before showing them.
    m_Spins[2].SetRange32(-10, 360);
    m_Spins[2].SetPos32(v.angle);
    m_Spins[4].SetRange32(0, 1000);
    m_Spins[4].SetPos32(v.lineSpacing);
}

void CTextAttr::SetUnitTexts() {
    CString unit;
    unit.LoadString(m_Core.Inch ? IDS_INCH : IDS_MM);
    // The unit labels beside the two shifts and the spacing, the three lengths.
    for (int id : {637, 638, 639})
        SetDlgItemText(id, unit);
}

// ---- the window of the core ----

void CTextAttr::StartTimer(uintptr_t id, unsigned milliseconds) {
    // The core may ask for timers when there is no window; such calls are dropped.
    if (GetSafeHwnd())
        SetTimer(UINT_PTR(id), milliseconds);
}

void CTextAttr::StopTimer(uintptr_t id) {
    if (GetSafeHwnd())
        KillTimer(UINT_PTR(id));
}

void CTextAttr::SetDial(int angle) {
    // A turn of the dial writes the angle box, whose change notice comes back here through
    // OnEditChanged. While the dial is notifying, that echo must not set it again.
    if (m_Dial.GetSafeHwnd() && !m_Dial.m_bNotifying)
        m_Dial.SetAngle(angle);
}

void CTextAttr::Invalidate() {
    if (GetSafeHwnd())
        CWnd::Invalidate(TRUE);
}

BOOL CTextAttr::IsChecked(UINT id) const {
    return IsDlgButtonChecked(int(id)) == BST_CHECKED;
}

void CTextAttr::CheckOnly(std::initializer_list<UINT> group, UINT chosen) {
    for (UINT id : group)
        CheckDlgButton(int(id), id == chosen ? BST_CHECKED : BST_UNCHECKED);
}

// With save false the core's values go to the controls, with save true the controls are read into
// the core. Without a window there is nothing to exchange, and that counts as success.
bool CTextAttr::Exchange(bool save) {
    if (!GetSafeHwnd())
        return true;
    TextAttrValues& v = m_Core.Values;
    const TextAttrDefined& d = m_Core.Defined;
    if (!save) {
        // Mixed boxes are blanked here because the loop at the end passes over them; without this
        // they would keep the previous selection's numbers.
        for (size_t i = 0; i < 5; ++i)
            if (!BoxDefined(TextAttrBoxes()[i]))
                SetDlgItemText(int(TextAttrBoxes()[i].edit), "");
        // A choice of 0 stands for mixed. The handlers compare clicks with it, so any button of
        // the group then counts as a new choice.
        m_nDirectionChoice = d.vertical ? (v.vertical == 0 ? IDC_HORIZONTAL : IDC_VERTICAL) : 0;
        ShowChoice({IDC_HORIZONTAL, IDC_VERTICAL}, m_nDirectionChoice);
        // The three buttons show one of two values: fieldHAlign when nameField is 1, otherwise
        // alignment. At most one of the two choices is nonzero afterwards, and ShowChoice takes
        // that one.
        m_nAlignChoice = m_nFieldHChoice = 0;
        if (d.alignment && v.nameField != 1)
            m_nAlignChoice = kTextAttrAlign[std::clamp(v.alignment, 0, 2)];
        else if (v.nameField == 1 && d.fieldHAlign)
            m_nFieldHChoice = kTextAttrAlign[std::clamp(v.fieldHAlign, 0, 2)];
        ShowChoice({IDC_ALIGN_LEFT, IDC_ALIGN_CENTER, IDC_ALIGN_RIGHT},
                   m_nAlignChoice ? m_nAlignChoice : m_nFieldHChoice);
        CheckDlgButton(int(IDC_DEFORMED), d.deformed && v.deformed == 1 ? BST_CHECKED : BST_UNCHECKED);
        m_nKindChoice = d.kind ? KindButton(v.kind) : 0;
        for (UINT id : kKindButtons)
            CheckDlgButton(int(id), id == m_nKindChoice ? BST_CHECKED : BST_UNCHECKED);
        m_nFieldVChoice = d.fieldVAlign ? kTextAttrFieldV[std::clamp(v.fieldVAlign, 0, 2)] : 0;
        ShowChoice({IDC_FIELD_TOP, IDC_FIELD_MIDDLE, IDC_FIELD_BOTTOM}, m_nFieldVChoice);
        CheckDlgButton(int(IDC_NAME_FIELD), d.nameField && v.nameField == 1 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(int(IDC_MAINTAIN), d.maintain && v.maintain == 1 ? BST_CHECKED : BST_UNCHECKED);
    } else {
        if (d.vertical)
            v.vertical = IsChecked(IDC_HORIZONTAL) ? 0 : 1;
        auto alignOf = [this] { return IsChecked(IDC_ALIGN_LEFT) ? 0 : IsChecked(IDC_ALIGN_CENTER) ? 1 : 2; };
        // When saving, maintain picks the target: 0 stores the buttons in alignment, 1 in
        // fieldHAlign.
        if (d.alignment && v.maintain == 0)
            v.alignment = alignOf();
        else if (v.maintain == 1)
            v.fieldHAlign = alignOf();
        if (d.deformed)
            v.deformed = IsChecked(IDC_DEFORMED) ? 1 : 0;
        // If the kind is mixed, or no kind button is checked, the stored kind stays as it was.
        if (d.kind)
            for (UINT id : kKindButtons)
                if (IsChecked(id)) {
                    v.kind = ButtonKind(id);
                    break;
                }
        if (v.maintain == 1)
            v.fieldVAlign = IsChecked(IDC_FIELD_TOP) ? 0 : IsChecked(IDC_FIELD_MIDDLE) ? 1 : 2;
    }
    // The boxes: read when saving, then clamped and written back; these writes are no edits.
    for (size_t i = 0; i < 5; ++i) {
        const Box& b = TextAttrBoxes()[i];
        // A mixed box is neither read nor written; reading its blank text would turn it into a
        // number for every selected object.
        if (!BoxDefined(b))
            continue;
        if (save)
            ReadBox(b);
        WriteBox(b);
    }
    return true;
}

void CTextAttr::EnableIds(std::initializer_list<UINT> ids, bool enable) {
    // Ids without a control are passed over. The current m_nGreyedWhy goes along with each
    // control, so it has to be set before the call.
    for (UINT id : ids)
        if (CWnd* item = GetDlgItem(int(id)))
            m_Greyed.Enable(item, enable, m_nGreyedWhy);
}

void CTextAttr::EnableGroups(const Enabling& e, bool nameDropButton) {
    if (!GetSafeHwnd())
        return;
    // Selected monograms leave only their shift to the form: the greyed rest says so.
    const std::vector<TextObjectFacts> facts =
        ShowsSelection(m_Host.CurrentTool()) ? m_Host.SelectionFacts() : std::vector<TextObjectFacts>{};
    // The empty test is needed because all_of is true for an empty list; without it, no selection
    // would pass for selected monograms.
    const bool monograms = !facts.empty() && std::all_of(facts.begin(), facts.end(), [](const TextObjectFacts& o) {
        return o.kind == TextObjectFacts::Monogram;
    });
    m_nGreyedWhy = monograms ? kMonogramKeepsLayout : 0;
    const TextAttrValues& v = m_Core.Values;
    const TextAttrDefined& d = m_Core.Defined;
    // Each list names the controls of one value together, its labels, reset button, edit and spin,
    // so that they grey as one.
    EnableIds({633, 637, 472, 154, 155}, e.on[ShiftX]);
    EnableIds({634, 638, 473, 156, 157}, e.on[ShiftY]);
    EnableIds({635, 636, 474, 158, 160}, e.on[Angle]);
    if (m_Dial.GetSafeHwnd())
        m_Dial.EnableWindow(e.on[Angle]);
    EnableIds({625, 639, 475, 166, 168}, e.on[Spacing]);
    EnableIds({478, 477, 624, 476, 170, 172}, e.on[LineSpacing]);
    EnableIds({627, IDC_HORIZONTAL, IDC_VERTICAL}, e.on[Direction]);
    // The alignment buttons also need a definite maintain, since that value decides whether a
    // click sets alignment or fieldHAlign.
    EnableIds({629, IDC_ALIGN_LEFT, IDC_ALIGN_CENTER, IDC_ALIGN_RIGHT}, e.on[Alignment] && d.maintain);
    EnableIds({IDC_DEFORMED}, e.on[Deformation]);
    // The kinds are open only when the whole selection is deformed. A mixed deformed state greys
    // them like a state of 0.
    for (UINT id : kKindButtons)
        EnableIds({id}, e.on[Deformation] && d.deformed && v.deformed == 1);
    EnableIds({IDC_NAME_FIELD}, e.on[NameDrop]);
    // The name controls depend on each other in steps: maintain needs nameField to be 1, and the
    // vertical field buttons need both to be 1.
    EnableIds({IDC_MAINTAIN}, e.on[NameDrop] && d.nameField && v.nameField == 1);
    EnableIds({IDC_FIELD_TOP, IDC_FIELD_MIDDLE, IDC_FIELD_BOTTOM},
              e.on[NameDrop] && v.nameField == 1 && d.maintain && v.maintain == 1);
    // The name drop waits for the design's name fields, not for the selection.
    m_nGreyedWhy = 0;
    EnableIds({IDC_NAME_DROP}, nameDropButton);
}

void CTextAttr::ApplyUnit() {
    m_Core.Updating = 1;
    // The boxes as typed, then converted by the core.
    for (size_t i = 0; i < 5; ++i)
        ReadBox(TextAttrBoxes()[i]);
    m_Core.Updating = 0;
    // The boxes still show numbers in the old unit, so they had to be read before this call. The
    // labels and spin ranges follow it because they depend on m_Core.Inch.
    m_Core.ApplyUnit(m_Host.InchUnit());
    SetUnitTexts();
    SetSpinRanges();
}

// ---- editing ----

void CTextAttr::OnEditChanged(UINT id) {
    const Box* box = FindBox(id, 0);
    if (!box)
        return;
    if (box->kind == Box::Angle) {
        // The dial follows the box even while the form loads.
        CString raw;
        GetDlgItemText(int(id), raw);
        m_Core.Values.angle = ReadWhole(std::string(static_cast<LPCTSTR>(raw)), 0);
        // Only the dial gets the clamped angle; the box keeps what was typed until it is next
        // written.
        SetDial(ClampAngle(m_Core.Values.angle));
    }
    // Filling the boxes from Exchange sends the same change notices as typing. Stopping here keeps
    // them from being taken for the user's edits.
    if (m_Core.Exchanging)
        return;
    // While Updating is set the box is not read, but the core still hears of the change.
    if (!m_Core.Updating)
        ReadBox(*box);
    m_Core.OnTypedChange(BoxFlag(*box));
}

void CTextAttr::OnSpinDelta(UINT id, NMHDR*, LRESULT* result) {
    const Box* box = FindBox(0, id);
    *result = 0;
    if (!box)
        return;
    CString raw;
    GetDlgItemText(int(box->edit), raw);
    const std::string text(static_cast<LPCTSTR>(raw));
    // This notice comes before the spin moves. The position is first set from the box's text, so
    // the arrow steps from the number on show and not from an older position. A mixed box starts
    // at 0, line spacing at 100.
    const bool defined = BoxDefined(*box);
    int position = 0;
    switch (box->kind) {
    case Box::Length:
        position = defined ? LengthSpinPosition(ReadDecimal(text), m_Core.Inch) : 0;
        break;
    case Box::Angle:
        position = defined ? AngleSpinPosition(ReadWhole(text, 0)) : 0;
        break;
    case Box::LineSpacing:
        position = defined ? ReadWhole(text, 100) : 100;
        break;
    }
    // The value is marked as defined as well, so one arrow click on a mixed box gives the whole
    // selection a single number.
    m_Spins[box->index].SetPos32(position);
    *BoxFlag(*box) = 1;
}

void CTextAttr::OnVScroll(UINT code, UINT, CScrollBar* bar) {
    const Box* box = bar ? FindBox(0, UINT(bar->GetDlgCtrlID())) : nullptr;
    // The end-of-scroll message brings no new position, so it changes nothing and only goes to the
    // base class.
    if (box && code != SB_ENDSCROLL) {
        // OnSpinDelta has already aligned the spin with the box, so this position is the shown
        // number plus the step.
        const int p = m_Spins[box->index].GetPos32();
        TextAttrValues& v = m_Core.Values;
        switch (box->kind) {
        case Box::Length: {
            float* values[4] = {&v.shiftX, &v.shiftY, nullptr, &v.spacing};
            *values[box->index] = LengthFromSpin(p, m_Core.Inch);
            SetDlgItemText(int(box->edit), FormatLength(*values[box->index], m_Core.Inch).c_str());
            break;
        }
        case Box::Angle:
            v.angle = AngleFromSpin(p);
            SetDlgItemText(int(box->edit), std::to_string(v.angle).c_str());
            break;
        case Box::LineSpacing:
            // Line spacing needs no conversion: the spin's range of 0 to 1000 is the value itself.
            v.lineSpacing = p;
            SetDlgItemText(int(box->edit), std::to_string(p).c_str());
            break;
        }
        m_Core.OnTypedChange(BoxFlag(*box));
    }
    CDialog::OnVScroll(code, 0, bar);
}

void CTextAttr::OnReset(UINT id) {
    const Box* box = nullptr;
    // Reset buttons are not covered by FindBox, so the table is searched by its reset column.
    for (size_t i = 0; i < 5; ++i)
        if (TextAttrBoxes()[i].reset == id)
            box = &TextAttrBoxes()[i];
    if (!box)
        return;
    TextAttrValues& v = m_Core.Values;
    switch (box->kind) {
    case Box::Length: {
        float* values[4] = {&v.shiftX, &v.shiftY, nullptr, &v.spacing};
        *values[box->index] = 0.0f;
        m_Spins[box->index].SetPos32(0);
        break;
    }
    case Box::Angle:
        v.angle = 0;
        m_Spins[box->index].SetPos32(0);
        SetDial(0);
        break;
    case Box::LineSpacing:
        // The neutral line spacing is 100, whereas lengths and the angle go back to 0.
        v.lineSpacing = 100;
        m_Spins[box->index].SetPos32(100);
        break;
    }
    *BoxFlag(*box) = 1;
    // The flag was set just before, so a reset also settles a mixed value for the whole selection.
    WriteBox(*box);
    m_Core.OnTypedChange(BoxFlag(*box));
    // A reset is a finished edit, so what OnTypedChange left pending is applied at once and not
    // held for the timer.
    if (m_Core.Pending)
        m_Core.ApplyValues();
}

// Tells whether a click picks a new button of a group. It is false during an update, for the
// button already chosen and for one that ended up unchecked; in the last two cases the check mark
// is put right.
bool CTextAttr::TakesClick(UINT id, UINT currentChoice) {
    if (m_Core.Updating)
        return false;
    if (!IsChecked(id) || id == currentChoice) {
        // An auto-check button toggled off: the group shows its choice again.
        CheckDlgButton(int(id), id == currentChoice ? BST_CHECKED : BST_UNCHECKED);
        return false;
    }
    return true;
}

void CTextAttr::OnDirection(UINT id) {
    if (!TakesClick(id, m_nDirectionChoice))
        return;
    CheckOnly({IDC_HORIZONTAL, IDC_VERTICAL}, id);
    // The core may refuse the change. The choice moves only when it accepts, and the ShowChoice
    // below then brings back the old button or, for a mixed value, none.
    if (m_Core.OnChoice(CTextAttrFormCore::Choice::Direction, id == IDC_VERTICAL ? 1 : 0,
                        m_nDirectionChoice != 0))
        m_nDirectionChoice = id;
    ShowChoice({IDC_HORIZONTAL, IDC_VERTICAL}, m_nDirectionChoice);
}

void CTextAttr::OnAlignment(UINT id) {
    const bool field = m_Core.Values.maintain == 1;
    // A reference, so that the code below updates whichever of the two choices the buttons stand
    // for at the moment.
    UINT& choice = field ? m_nFieldHChoice : m_nAlignChoice;
    if (!TakesClick(id, choice))
        return;
    CheckOnly({IDC_ALIGN_LEFT, IDC_ALIGN_CENTER, IDC_ALIGN_RIGHT}, id);
    const int value = id == IDC_ALIGN_LEFT ? 0 : id == IDC_ALIGN_CENTER ? 1 : 2;
    if (m_Core.OnChoice(CTextAttrFormCore::Choice::Alignment, value, choice != 0))
        choice = id;
    ShowChoice({IDC_ALIGN_LEFT, IDC_ALIGN_CENTER, IDC_ALIGN_RIGHT}, choice);
}

void CTextAttr::OnKind(UINT id) {
    const int kind = ButtonKind(id);
    // The message range 600 to 632 also holds ids that are no kinds; they give -1 and end here.
    if (kind < 0 || !TakesClick(id, m_nKindChoice))
        return;
    for (UINT b : kKindButtons)
        CheckDlgButton(int(b), b == id ? BST_CHECKED : BST_UNCHECKED);
    // The last argument tells the core whether the group had a definite choice before the click.
    if (m_Core.OnChoice(CTextAttrFormCore::Choice::Kind, kind, m_nKindChoice != 0))
        m_nKindChoice = id;
    for (UINT b : kKindButtons)
        CheckDlgButton(int(b), b == m_nKindChoice ? BST_CHECKED : BST_UNCHECKED);
}

void CTextAttr::OnFieldVAlign(UINT id) {
    if (!TakesClick(id, m_nFieldVChoice))
        return;
    CheckOnly({IDC_FIELD_TOP, IDC_FIELD_MIDDLE, IDC_FIELD_BOTTOM}, id);
    const int value = id == IDC_FIELD_TOP ? 0 : id == IDC_FIELD_MIDDLE ? 1 : 2;
    // As with the other groups, a refused choice leaves m_nFieldVChoice alone and the line below
    // shows it again.
    if (m_Core.OnChoice(CTextAttrFormCore::Choice::FieldVAlign, value, m_nFieldVChoice != 0))
        m_nFieldVChoice = id;
    ShowChoice({IDC_FIELD_TOP, IDC_FIELD_MIDDLE, IDC_FIELD_BOTTOM}, m_nFieldVChoice);
}

void CTextAttr::OnDeformed() {
    if (m_Core.Updating)
        return;
    const bool checked = IsChecked(IDC_DEFORMED);
    if (!m_Core.OnDeformedClicked(checked)) {
        // The click has already toggled the box, so a refusal means setting it back to the
        // opposite of what it shows.
        CheckDlgButton(int(IDC_DEFORMED), checked ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
    // Switching deformation on shows the stored kind, or none if the kinds are mixed. Switching it
    // off leaves the check marks and only greys the buttons.
    if (checked && m_Core.Defined.kind) {
        m_nKindChoice = KindButton(m_Core.Values.kind);
    } else if (checked) {
        m_nKindChoice = 0;
    }
    for (UINT b : kKindButtons) {
        if (checked)
            CheckDlgButton(int(b), b == m_nKindChoice ? BST_CHECKED : BST_UNCHECKED);
        EnableIds({b}, checked);
    }
}

void CTextAttr::OnNameField() {
    m_Core.OnNameFieldClicked(IsChecked(IDC_NAME_FIELD));
}

void CTextAttr::OnMaintain() {
    m_Core.OnMaintainClicked(IsChecked(IDC_MAINTAIN));
}

void CTextAttr::OnNameDrop() {
    m_Host.RunNameDrop();
}

void CTextAttr::OnTimer(UINT_PTR id) {
    m_Core.OnTimer(id);
}

LRESULT CTextAttr::OnDialTurned(WPARAM, LPARAM) {
    const int angle = m_Dial.GetAngle();
    // Writing the text raises OnEditChanged, which stores the angle; the core then hears of the
    // turn itself below. The focus moves to the box so that typing continues there.
    SetDlgItemText(int(IDC_ANGLE), std::to_string(angle).c_str());
    if (CWnd* box = GetDlgItem(int(IDC_ANGLE)))
        box->SetFocus();
    m_Core.OnDialTurned(angle);
    return 0;
}

LRESULT CTextAttr::OnApplyNow(WPARAM, LPARAM) {
    m_Core.OnApplyNow();
    return 1;
}

LRESULT CTextAttr::OnDiscardPending(WPARAM, LPARAM) {
    m_Core.OnDiscardPending();
    return 0;
}

BOOL CTextAttr::PreTranslateMessage(MSG* msg) {
    // Enter is taken before the base class sees it, because a dialog treats it as its default
    // button and could close the form.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (m_Core.Pending && !m_Core.Exchanging) {
            // The box being typed in holds the newest text.
            for (size_t i = 0; i < 5; ++i)
                if (BoxDefined(TextAttrBoxes()[i]))
                    ReadBox(TextAttrBoxes()[i]);
        }
        // When the core has no use for the key, FALSE lets it travel on as an ordinary message,
        // still without the dialog's own handling.
        return m_Core.OnEnter() ? TRUE : FALSE;
    }
    // The base class decides whether the message is consumed; the Alt callback only listens and
    // does not change that result.
    const BOOL handled = CDialog::PreTranslateMessage(msg);
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_MENU && m_Env.altPressed)
        m_Env.altPressed();
    return handled;
}

// ---- painting and destruction ----

void CTextAttr::OnDestroy() {
    // The apply timer is stopped first, while the window handle is still valid.
    KillTimer(CTextAttrFormCore::kApplyTimerId);
    for (HICON icon : m_Icons)
        ::DestroyIcon(icon);
    m_Icons.clear();
    CDialog::OnDestroy();
}

BOOL CTextAttr::OnEraseBkgnd(CDC* dc) {
    CBrush* brush = m_Env.paneBrush ? m_Env.paneBrush() : nullptr;
    // Without a pane brush the dialog keeps its standard background, here and in OnCtlColor.
    if (!brush)
        return CDialog::OnEraseBkgnd(dc);
    return FillPaneBrushBackground(this, dc, brush);
}

HBRUSH CTextAttr::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    CBrush* brush = m_Env.paneBrush ? m_Env.paneBrush() : nullptr;
    if (brush && (kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC) && window) {
        char className[32] = {};
        ::GetClassName(window->GetSafeHwnd(), className, sizeof className);
        const bool isStatic = std::strcmp(className, "Static") == 0;
        if (isStatic || std::strcmp(className, "Button") == 0 ||
            std::strcmp(className, "msctls_trackbar32") == 0) {
            // Label text is drawn transparently, so the old text has to be painted over first.
            // Buttons and trackbars only get the brush.
            if (isStatic) {
                CRect r;
                window->GetClientRect(&r);
                dc->FillRect(&r, brush);
            }
            dc->SetBkMode(TRANSPARENT);
            // The handle stays the property of whoever supplied the brush; the system paints with
            // it and does not delete it.
            return HBRUSH(brush->GetSafeHandle());
        }
    }
    return CDialog::OnCtlColor(dc, window, kind);
}
