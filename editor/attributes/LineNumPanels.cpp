/*
 * Runs the line attribute panels that edit a single number through an edit box, a spin and a
 * slider. One table row per kind holds the range, units, caption, hints, slider ends and stored
 * form, and the panel template keeps a reference to its row and reads it at every step. The
 * template is built on two bases, one of them for density, which draws its own end icons. Defaults
 * are read from the attribute set under a key put together from the row, the target and the unit.
 */
#include "editor/attributes/LineNumPanels.h"

#include "editor/attributes/SewAttrSet.h"
#include "editor/attributes/TabSewAttr.h"
#include "editor/attrsets/AttrSetKeys.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/MemDC.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <cstring>
#include <string>

namespace LineNumPanels {

namespace {

using Ends = LineNumRow::Ends;
using Stored = LineNumRow::Stored;
using F = SewAttrField;

// Ids that SetRangeOfUnit hands to the unit label. The count rows name the same id for mm and
// inch, so their label stays the same in either unit.
constexpr UINT kMmUnit = 841, kInchUnit = 842, kAngleUnit = 845, kCountUnit = 846, kDensityMmUnit = 853,
               kDensityInchUnit = 854;

// The bitmaps of the slider ends by the names the panels use.
struct NamedBitmap {
    const char* name;
    UINT id;
};
// The Ends::Bitmaps rows of kRows repeat these ids as numbers, so a changed id has to be changed
// in both tables.
constexpr NamedBitmap kBitmaps[] = {
    {"IDB_L_STEM_WIDTHL", 7180},   {"IDB_L_STEM_WIDTHR", 7181},   {"IDB_L_CANDLE_SIZEL", 7182},
    {"IDB_L_CANDLE_SIZER", 7183},  {"IDB_L_CANDLE_SPACEL", 7184}, {"IDB_L_CANDLE_SPACER", 7185},
};

// kind, field, key stem, punch stem, caption, mm range and unit, inch range and unit, hints,
// slider ends, stored form, count range set once, step, odd only.
const LineNumRow kRows[] = {
    {LineNumKind::ZigzagWidth, F::LineZigzagWidth, "LineZigzagWidth", nullptr, 291, 10, 100, 1, kMmUnit, 4, 39, 2,
     kInchUnit, 1, -1, Ends::Icons, 7113, 7114, Stored::Length, false, 0, false},
    {LineNumKind::Density, F::LineZigzagDensity, "LineZigzagDensity", nullptr, 292, 1, 70, 1, kDensityMmUnit, 3,
     178, 0, kDensityInchUnit, 2, -1, Ends::Icons, 7105, 7106, Stored::Density, false, 0, false},
    {LineNumKind::RunPitch, F::LineRunPitch, "LineRunPitch", "RunPitch", 293, 10, 100, 1, kMmUnit, 4, 39, 2,
     kInchUnit, 3, -1, Ends::Icons, 7111, 7112, Stored::Length, false, 0, false},
    {LineNumKind::TriplePitch, F::LineTriplePitch, "LineTriplePitch", nullptr, 293, 10, 100, 1, kMmUnit, 4, 39, 2,
     kInchUnit, 5, -1, Ends::Icons, 7111, 7112, Stored::Length, false, 0, false},
    {LineNumKind::MotifRunPitch, F::LineMotifRunPitch, "LineMotifRunPitch", nullptr, 293, 10, 100, 1, kMmUnit, 4,
     39, 2, kInchUnit, 9, -1, Ends::Icons, 7111, 7112, Stored::Length, false, 0, false},
    {LineNumKind::RunTime, F::LineRunTime, "LineRunTime", nullptr, 294, 1, 5, 0, kCountUnit, 1, 5, 0, kCountUnit, 4,
     -1, Ends::Numbers, 0, 0, Stored::Plain, true, 1, false},
    {LineNumKind::EVRunTime, F::LineEVRunTime, "LineEVRunTime", nullptr, 294, 1, 5, 0, kCountUnit, 1, 5, 0,
     kCountUnit, 16, 20, Ends::None, 0, 0, Stored::Plain, true, 2, true},
    {LineNumKind::EVStrokeTime, F::LineEVStrokeTime, "LineEVStrokeTime", nullptr, 7076, 1, 3, 0, kCountUnit, 1, 3,
     0, kCountUnit, 17, 19, Ends::None, 0, 0, Stored::Plain, true, 1, false},
    {LineNumKind::StemWidth, F::LineStemWidth, "LineStemWidth", nullptr, 5004, 10, 30, 1, kMmUnit, 4, 12, 2,
     kInchUnit, 22, -1, Ends::Bitmaps, 7180, 7181, Stored::Length, false, 0, false},
    {LineNumKind::StemSpace, F::LineStemSpace, "LineStemSpace", nullptr, 5084, 5, 45, 1, kMmUnit, 2, 18, 2,
     kInchUnit, 23, -1, Ends::None, 0, 0, Stored::Length, false, 0, false},
    {LineNumKind::StemAngle, F::LineStemAngle, "LineStemAngle", nullptr, 5085, 30, 150, 0, kAngleUnit, 30, 150, 0,
     kAngleUnit, 24, -1, Ends::None, 0, 0, Stored::Plain, false, 0, false},
    {LineNumKind::CandleSize, F::LineCandleSize, "LineCandleSize", nullptr, 5090, 30, 100, 1, kMmUnit, 12, 39, 2,
     kInchUnit, 28, -1, Ends::Bitmaps, 7182, 7183, Stored::Length, false, 0, false},
    {LineNumKind::CandleSpace, F::LineCandleSpace, "LineCandleSpace", nullptr, 5084, 0, 1000, 1, kMmUnit, 0, 394, 2,
     kInchUnit, 29, -1, Ends::Bitmaps, 7184, 7185, Stored::Length, false, 0, false},
};

} // namespace

std::span<const LineNumRow> Rows() {
    return kRows;
}

// The kind itself is the index, so kRows must keep the order of the LineNumKind enumerators. A row
// put in the wrong place would give later panels another kind's field and range.
const LineNumRow& Row(LineNumKind kind) {
    return kRows[size_t(kind)];
}

// Names match exactly, case included, and an unknown name gives 0.
UINT BitmapId(const char* name) {
    for (const NamedBitmap& b : kBitmaps)
        if (std::strcmp(b.name, name) == 0)
            return b.id;
    return 0;
}

// Joins a target prefix, the row's key stem and a unit suffix into a key, then turns the stored
// integer into the value to show. Run pitch for a shape in mm reads "PathLineRunPitch10_mm", and a
// stored 25 gives 2.5. In inches it reads "PathLineRunPitch100_inch", where 10 gives 0.1. The
// result is empty when the target has no key for this row or the key is not found, so callers must
// check it.
std::optional<float> DefaultValue(const LineNumRow& row, const CSewAttrSet& set, int target, BOOL monogram, BOOL inch,
                                  BOOL japanese) {
    std::string key;
    switch (target) {
    case SewAttrTargetShape:
        key = std::string("Path") + row.keyStem;
        break;
    case SewAttrTargetText:
        key = std::string(monogram ? "Monogram" : "Text") + row.keyStem;
        break;
    case SewAttrTargetPunch:
        // Only the run pitch row has a punch stem. The test must come before the key is built,
        // because a null pointer cannot be appended to a std::string.
        if (!row.punchKeyStem)
            return std::nullopt;
        key = std::string("Punch") + row.punchKeyStem;
        break;
    default:
        return std::nullopt;
    }
    switch (row.stored) {
    case Stored::Length:
        key += inch ? "100_inch" : "10_mm";
        break;
    case Stored::Density:
        // Density has its own inch suffix without a factor, since inch densities are stored
        // unscaled. The Japanese suffix follows the unit, as in "TextLineZigzagDensity10_mm_J".
        key += inch ? "_inch" : "10_mm";
        if (japanese)
            key += "_J";
        break;
    case Stored::Plain:
        break;
    }
    const AttrSetKey* found = FindAttrSetKey(key);
    if (!found)
        return std::nullopt;
    const int stored = set.GetNumber(*found);
    switch (row.stored) {
    case Stored::Length:
        // The divisors are doubles to keep the fraction; an integer division would turn 25 tenths
        // into 2.
        return float(stored / (inch ? 100.0 : 10.0));
    case Stored::Density:
        // A stored 178 stays 178 in inches, while a stored 4 in mm becomes 0.4.
        return inch ? float(stored) : float(stored / 10.0);
    case Stored::Plain:
        break;
    }
    return float(stored);
}

} // namespace LineNumPanels

// ---- the family ----

template <class Base>
CLineNumPanelOf<Base>::CLineNumPanelOf(LineNumKind kind, CWnd* parent)
    : Base(FALSE, parent), m_Row(LineNumPanels::Row(kind)) {
    // The panel is created here and not in Base's constructor, because virtual calls made there
    // would not reach this class's overrides and m_Row would not be bound yet.
    this->BindField(m_Row.field);
    this->CreatePanel();
}

template <class Base>
BOOL CLineNumPanelOf<Base>::OnInitDialog() {
    Base::OnInitDialog();
    if constexpr (!kDensity)
        this->SetCaption(m_Row.caption);
    // Count rows have equal mm and inch ranges, so the range is set once here with the mm columns,
    // and ApplyUnit then skips these rows.
    if (m_Row.rangeOnce) {
        SetRangeOfUnit(FALSE);
        // The step applies from the first moment the spin is held. For EVRunTime it is 2, which
        // takes the count from 1 to 3 to 5.
        UDACCEL accel{0, UINT(m_Row.step)};
        this->m_Spin.SetAccel(1, &accel);
        this->m_Slider.SetLineSize(m_Row.step);
        this->m_Slider.SetPageSize(m_Row.step);
    }
    // Makes a typed even count odd before the spin moves; otherwise a step of 2 would lead from 2
    // to 4 and stay even.
    if (m_Row.oddOnly)
        this->m_Spin.m_OnBeforeStep = [this] { MakeShownCountOdd(); };
    return TRUE;
}

template <class Base>
void CLineNumPanelOf<Base>::DoDataExchange(CDataExchange* dx) {
    Base::DoDataExchange(dx);
    // The end controls are attached to icon members only in rows that draw icons. Bitmap and
    // number rows use the same two controls as plain frames to paint into.
    if constexpr (!kDensity)
        if (m_Row.ends == LineNumRow::Ends::Icons) {
            DDX_Control(dx, CAttrBaseDialog::IDC_END_LEFT, m_EndIcons[0]);
            DDX_Control(dx, CAttrBaseDialog::IDC_END_RIGHT, m_EndIcons[1]);
        }
    // Corrects the count only when values are read from the controls, not when the controls are
    // being filled.
    if (m_Row.oddOnly && dx->m_bSaveAndValidate)
        MakeShownCountOdd();
}

// Replaces the shown count with the odd number that MakeOdd gives for it. An empty edit box stays
// empty. Spin and edit are both set so that the next step starts from the number shown.
template <class Base>
void CLineNumPanelOf<Base>::MakeShownCountOdd() {
    CString text;
    this->m_Edit.GetWindowText(text);
    if (text.IsEmpty())
        return;
    const int odd = LineNumPanels::MakeOdd(int(this->m_Edit.GetValue()));
    this->m_Spin.SetPos32(odd);
    this->m_Edit.SetValue(float(odd), TRUE);
}

// Limits are whole numbers that the decimals scale: the zigzag width's 10 to 100 with one decimal
// means 1.0 to 10.0 mm, and 4 to 39 with two decimals means 0.04 to 0.39 inch. Range and unit
// label change together so the label fits the numbers.
template <class Base>
void CLineNumPanelOf<Base>::SetRangeOfUnit(BOOL inch) {
    if (inch)
        this->SetRange(m_Row.inchMin, m_Row.inchMax, m_Row.inchDecimals);
    else
        this->SetRange(m_Row.mmMin, m_Row.mmMax, m_Row.mmDecimals);
    this->SetItemText(CAttrBaseDialog::IDC_UNIT, inch ? m_Row.inchUnit : m_Row.mmUnit);
}

template <class Base>
void CLineNumPanelOf<Base>::ApplyUnit() {
    // The counts keep the range they were made with.
    if (!m_Row.rangeOnce)
        SetRangeOfUnit(g_bInchUnit);
}

// The second hint applies only if the row has one (not -1) and the linked kind is 1, so EVRunTime
// gives 20 instead of 16. The kind is read through the pointer at each call, so a change to it
// counts at once; with no pointer set the first hint is used.
template <class Base>
int CLineNumPanelOf<Base>::HintId() const {
    if (m_Row.hintV >= 0 && m_pEVKind && *m_pEVKind == 1)
        return m_Row.hintV;
    return m_Row.hint;
}

template <class Base>
void CLineNumPanelOf<Base>::DrawIcons(CDC* dc) {
    using Ends = LineNumRow::Ends;
    const int frames[2] = {CAttrBaseDialog::IDC_END_LEFT, CAttrBaseDialog::IDC_END_RIGHT};
    const UINT ids[2] = {m_Row.endLeft, m_Row.endRight};
    switch (m_Row.ends) {
    case Ends::Icons:
        if constexpr (kDensity) {
            Base::DrawIcons(dc);
        } else {
            // Loaded once: a new icon repaints its static, which must not paint the panel again.
            for (int i = 0; i < 2; ++i)
                if (!m_EndIcons[i].GetOwnedIcon())
                    m_EndIcons[i].SetIcon(AfxGetResourceHandle(), WORD(ids[i]));
        }
        break;
    case Ends::Bitmaps:
        // Each bitmap is loaded at the first paint that needs it and kept for later ones. An end
        // whose frame is missing or whose bitmap fails to load is skipped, and the other is still
        // drawn.
        for (int i = 0; i < 2; ++i) {
            CWnd* frame = this->GetDlgItem(frames[i]);
            if (!frame || (!m_EndBitmaps[i].GetSafeHandle() && !m_EndBitmaps[i].LoadBitmap(ids[i])))
                continue;
            BITMAP info{};
            m_EndBitmaps[i].GetBitmap(&info);
            CRect r;
            // The frame's rectangle comes in screen coordinates, but the drawing uses the panel's
            // own.
            frame->GetWindowRect(&r);
            this->ScreenToClient(&r);
            CDC memory;
            memory.CreateCompatibleDC(dc);
            CBitmap* old = memory.SelectObject(&m_EndBitmaps[i]);
            // Centres the bitmap in its frame and leaves out its white pixels. In a frame 40 wide,
            // a bitmap 24 wide starts 8 pixels in; a larger one gets a negative offset and sticks
            // out on both sides.
            dc->TransparentBlt(r.left + (r.Width() - info.bmWidth) / 2, r.top + (r.Height() - info.bmHeight) / 2,
                               info.bmWidth, info.bmHeight, &memory, 0, 0, info.bmWidth, info.bmHeight,
                               RGB(255, 255, 255));
            // The bitmap has to leave the memory DC before that DC is destroyed, and it must be
            // free to be selected again at the next paint.
            memory.SelectObject(old);
        }
        break;
    case Ends::Numbers: {
        CFont* oldFont = dc->SelectObject(this->GetFont());
        dc->SetBkColor(this->m_BackColour);
        // Fixed texts that match the range 1 to 5 of the run time row, the only one with
        // Ends::Numbers. A new range there needs new texts here.
        const char* numbers[2] = {"1", "5"};
        for (int i = 0; i < 2; ++i)
            if (CWnd* frame = this->GetDlgItem(frames[i])) {
                CRect r;
                frame->GetWindowRect(&r);
                this->ScreenToClient(&r);
                dc->DrawText(numbers[i], -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        // Puts the caller's font back, since the DC goes on being used after this method.
        dc->SelectObject(oldFont);
        break;
    }
    case Ends::None:
        break;
    }
}

// Asks for the default in the unit now in use, so the value fits the current range. Without a pane
// or a default the number stays as it is, but the edit box gets the focus in every case.
template <class Base>
void CLineNumPanelOf<Base>::RestoreDefault() {
    if (CTabSewAttr* pane = this->m_pPane) {
        CSewAttrPaneCore& core = pane->Core();
        if (const auto value = LineNumPanels::DefaultValue(m_Row, core.SewAttrSet, core.Target, core.MonogramTarget,
                                                            g_bInchUnit, core.JapaneseUI))
            this->SetValue(*value, nullptr);
    }
    this->m_Edit.SetFocus();
}

// The template's bodies are in this source file, so other sources can link only against the two
// forms instantiated here. A further base needs its own line.
template class CLineNumPanelOf<CAttrNumSetBase>;
template class CLineNumPanelOf<CDensityBase>;

namespace {

// Any use other than 1 or 2 falls back to the plain run pitch.
LineNumKind RunPitchKind(int use) {
    return use == 1 ? LineNumKind::TriplePitch : use == 2 ? LineNumKind::MotifRunPitch : LineNumKind::RunPitch;
}

} // namespace

// m_nUse gets its value only after the base constructor has created the panel, so nothing that
// runs during creation may rely on it.
CLineRunPitch::CLineRunPitch(int use, CWnd* parent) : CLineNumPanelOf(RunPitchKind(use), parent), m_nUse(use) {}

// Use 1 selects the stroke count from 1 to 3, any other value the run count from 1 to 5, which is
// kept odd.
CLineEVTime::CLineEVTime(int use, CWnd* parent)
    : CLineNumPanelOf(use == 1 ? LineNumKind::EVStrokeTime : LineNumKind::EVRunTime, parent), m_nUse(use) {}
