/*
 * Lets a selection be resized by width and height or by percentages, with all four fields kept
 * consistent and within limits. The limits and starting values are worked out from the host's
 * selection at construction, once for free sizing and once for proportional sizing, and the check
 * box picks which set is active. An edit or spin step marks one field as the source; Recalculate
 * derives the others from it, and ClampAndShow limits and displays them. Apply turns the values
 * into scale factors for a preview, which OK, Cancel or the destructor takes back.
 */
#include "editor/ui/dialogs/NumSetSize.h"

#include "geometry/Units.h"

#include "geometry/EMath.h"

#include "platform/core/strings/Numbers.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

// These values index the spins, the edit marks and the running marks alike, so the order must
// match the spin id table in OnInitDialog. SetUpSpins also relies on the two sizes coming before
// the two percentages.
enum NumSizeField { NumSizeWidth = 0, NumSizeHeight = 1, NumSizeWidthPercent = 2, NumSizeHeightPercent = 3 };

// Limits are rounded to the precision the fields display, so a limit typed as shown passes the
// range check and can equal the stored limit in Recalculate.
float NumSizeTenths(float x) { return float(CEMath::round(x * 10.0f)) / 10.0f; }
// Takes millimetres and yields inches: 1000 mm becomes 39.37.
float NumSizeInchHundredths(float x) { return float(Units::RoundHalfAway(Units::MmToInchesSingle(x) * 100.0f)) / 100.0f; }

// The decimals match the spin scale: two for inches, where one position is 0.01, and one for
// millimetres, where it is 0.1.
CString NumSizeText(float value, int unit) {
    CString text;
    if (unit == 1)
        text.Format("%.2f", double(float(CEMath::round(value * 100.0f)) / 100.0f));
    else
        text.Format("%.1f", double(float(CEMath::round(value * 10.0f)) / 10.0f));
    return text;
}

// Touches just the four sizes; the percentage limits do not depend on the unit.
template <typename Fn> void NumSizeEachFloatLimit(CNumSetSize::Limits& l, Fn fn) {
    for (float* f : {&l.minWidth, &l.maxWidth, &l.minHeight, &l.maxHeight})
        *f = fn(*f);
}

} // namespace

BEGIN_MESSAGE_MAP(CNumSetSize, CDialog)
    ON_BN_CLICKED(CNumSetSize::ProportionalId, &CNumSetSize::OnProportional)
    ON_BN_CLICKED(CNumSetSize::PatternId, &CNumSetSize::OnPattern)
    ON_BN_CLICKED(CNumSetSize::PercentModeId, &CNumSetSize::OnPercentMode)
    ON_BN_CLICKED(CNumSetSize::SizeModeId, &CNumSetSize::OnSizeMode)
    ON_EN_CHANGE(CNumSetSize::WidthEditId, &CNumSetSize::OnWidthChange)
    ON_EN_CHANGE(CNumSetSize::HeightEditId, &CNumSetSize::OnHeightChange)
    ON_EN_CHANGE(CNumSetSize::WidthPercentEditId, &CNumSetSize::OnWidthPercentChange)
    ON_EN_CHANGE(CNumSetSize::HeightPercentEditId, &CNumSetSize::OnHeightPercentChange)
    ON_EN_KILLFOCUS(CNumSetSize::WidthEditId, &CNumSetSize::OnEditKillFocus)
    ON_EN_KILLFOCUS(CNumSetSize::HeightEditId, &CNumSetSize::OnEditKillFocus)
    ON_EN_KILLFOCUS(CNumSetSize::WidthPercentEditId, &CNumSetSize::OnEditKillFocus)
    ON_EN_KILLFOCUS(CNumSetSize::HeightPercentEditId, &CNumSetSize::OnEditKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, CNumSetSize::WidthSpinId, &CNumSetSize::OnWidthSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, CNumSetSize::HeightSpinId, &CNumSetSize::OnHeightSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, CNumSetSize::WidthPercentSpinId, &CNumSetSize::OnWidthPercentSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, CNumSetSize::HeightPercentSpinId, &CNumSetSize::OnHeightPercentSpinDelta)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(CNumSetSize::ApplyId, &CNumSetSize::OnApply)
END_MESSAGE_MAP()

CNumSetSize::CNumSetSize(CWnd* parent, INumericDialogHost* host)
    : CDialog(IDD, parent), m_pHost(host ? host : &m_NoHost) {
    // Needs m_pHost, which the initializer list has already set. The selection is measured here
    // and not again, so later previews do not shift the reference size.
    ComputeLimits();
}

// A preview still kept (the dialog torn down without OK or Cancel) is taken back.
CNumSetSize::~CNumSetSize() {
    // TakeBackPreview clears this flag, so a preview already taken back by OK or Cancel is not
    // taken back twice. The host is called here and must therefore outlive the dialog.
    if (m_bPreviewShown)
        m_pHost->TakeBackSizePreview();
}

// Works in millimetres throughout, from a frame measured in tenths, and converts to inches only at
// the end. Percentages are derived from the unrounded millimetre values.
void CNumSetSize::ComputeLimits() {
    const CRect r = m_pHost->GetSelectionFrameRect();
    const int wt = r.right - r.left;
    const int ht = r.bottom - r.top;
    m_fInitialWidth = m_fWidth = float(wt) / 10.0f;
    m_fInitialHeight = m_fHeight = float(ht) / 10.0f;
    m_nWidthPercent = m_nHeightPercent = 100;
    const float iw = m_fInitialWidth;
    const float ih = m_fInitialHeight;
    // The smallest size allowed for a free side is the thickest line plus 2 mm: a line width of 5
    // tenths gives 2.5.
    const float s = float(m_pHost->GetSelectionMaxLineWidth()) / 10.0f + 2.0f;
    const float largest = 1000.0f;

    // Raw percent limits, rounded only below.
    float minWp = 100.0f, maxWp = 100.0f, minHp = 100.0f, maxHp = 100.0f;
    Limits& f = m_Free;
    const auto freeWidth = [&] {
        f.minWidth = s;
        f.maxWidth = largest;
        minWp = s * 100.0f / iw;
        // This is 1000 mm as a percentage of the initial width, written for tenths: a width of 500
        // tenths, or 50 mm, allows 2000 percent.
        maxWp = 1000000.0f / float(wt);
    };
    const auto freeHeight = [&] {
        f.minHeight = s;
        f.maxHeight = largest;
        minHp = s * 100.0f / ih;
        maxHp = 1000000.0f / float(ht);
    };
    // Four cases: an empty selection is pinned to zero size at 100 percent, one with both sides of
    // at least 1 mm is free on both axes, and otherwise just the longer side is free while the
    // other stays at its initial size. The free side is thus above zero wherever it is a divisor.
    if (iw == 0.0f && ih == 0.0f) {
        f.minWidth = f.maxWidth = f.minHeight = f.maxHeight = 0.0f;
    } else if ((iw >= 1.0f || ih <= iw) && ih >= 1.0f) {
        m_bProportional = TRUE;
        freeWidth();
        freeHeight();
    } else if (iw >= 1.0f || ih <= iw) {
        freeWidth();
        f.minHeight = f.maxHeight = ih;
    } else {
        f.minWidth = f.maxWidth = iw;
        freeHeight();
    }
    const auto percent = [](float raw, bool minimum) {
        // Rounding can bring a small minimum to 0, which would scale the selection to nothing, so
        // it is raised to 1. A 1000 mm side with a 2 mm minimum gives 0.2, rounds to 0 and ends as
        // 1.
        const int p = CEMath::round(raw);
        return minimum && p == 0 ? 1 : p;
    };
    f.minWidthPercent = percent(minWp, true);
    f.maxWidthPercent = percent(maxWp, false);
    f.minHeightPercent = percent(minHp, true);
    f.maxHeightPercent = percent(maxHp, false);

    // The tighter bound of the two axes wins on each side.
    Limits& p = m_Proportional;
    // The copy already serves when both axes have equal percentages or one side is pinned; the
    // branches below replace a bound only where the axes differ.
    p = f;
    const bool bothSizable = iw >= 1.0f && ih >= 1.0f;
    // For 20 by 50 mm with a 2 mm minimum, the width needs at least 10 percent and the height 4.
    // Both take 10, giving minimum sizes of 2 and 5 mm.
    if (bothSizable && minWp > minHp) {
        p.minWidthPercent = p.minHeightPercent = f.minWidthPercent;
        p.minWidth = f.minWidth;
        p.minHeight = p.minWidth * ih / iw;
    } else if (bothSizable && minHp > minWp) {
        p.minWidthPercent = p.minHeightPercent = f.minHeightPercent;
        p.minHeight = f.minHeight;
        p.minWidth = p.minHeight * iw / ih;
    }
    // For the same 20 by 50 mm, the width could grow to 5000 percent and the height to 2000. Both
    // take 2000, giving maximum sizes of 400 and 1000 mm.
    if (bothSizable && maxWp > maxHp) {
        p.maxWidthPercent = p.maxHeightPercent = f.maxHeightPercent;
        p.maxHeight = f.maxHeight;
        p.maxWidth = p.maxHeight * iw / ih;
    } else if (bothSizable && maxHp > maxWp) {
        p.maxWidthPercent = p.maxHeightPercent = f.maxWidthPercent;
        p.maxWidth = f.maxWidth;
        p.maxHeight = p.maxWidth * ih / iw;
    }

    m_nUnit = m_pHost->GetUnit() == 1 ? 1 : 0;
    if (m_nUnit == 0) {
        NumSizeEachFloatLimit(m_Free, NumSizeTenths);
        NumSizeEachFloatLimit(m_Proportional, NumSizeTenths);
    } else {
        // The initial sizes are converted but not rounded, since later percentages are taken
        // against them.
        m_fInitialWidth = Units::MmToInchesSingle(m_fInitialWidth);
        m_fInitialHeight = Units::MmToInchesSingle(m_fInitialHeight);
        m_fWidth = Units::MmToInchesSingle(m_fWidth);
        m_fHeight = Units::MmToInchesSingle(m_fHeight);
        NumSizeEachFloatLimit(m_Free, NumSizeInchHundredths);
        NumSizeEachFloatLimit(m_Proportional, NumSizeInchHundredths);
    }
    // The free limits hold until OnProportional selects the set that matches the check box.
    m_Active = m_Free;
    // 100 percent may lie outside the limits: a side of 1.5 mm with a 2 mm minimum starts at 133.
    m_nWidthPercent = std::min(std::max(100, m_Active.minWidthPercent), m_Active.maxWidthPercent);
    m_nHeightPercent = std::min(std::max(100, m_Active.minHeightPercent), m_Active.maxHeightPercent);
}

// Reads only the pair of fields that belongs to the current mode. In size mode a side that was
// zero gets factor 1, which avoids dividing by it.
void CNumSetSize::ScaleFactors(float* sx, float* sy) const {
    if (m_bPercentMode) {
        *sx = float(m_nWidthPercent) / 100.0f;
        *sy = float(m_nHeightPercent) / 100.0f;
    } else {
        *sx = m_fInitialWidth > 0.0f ? m_fWidth / m_fInitialWidth : 1.0f;
        *sy = m_fInitialHeight > 0.0f ? m_fHeight / m_fInitialHeight : 1.0f;
    }
    // One shared factor keeps the shape when the two differ: 0.50 and 0.52 both become 0.51.
    if (m_bProportional && m_fInitialWidth > 0.0f && m_fInitialHeight > 0.0f)
        *sx = *sy = (*sx + *sy) / 2.0f;
}

void CNumSetSize::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The check boxes are read before the numbers, so their members are current even if a number
    // then fails its check.
    DDX_Check(dx, ProportionalId, m_bProportional);
    DDX_Check(dx, PatternId, m_bPattern);
    DDX_Text(dx, WidthEditId, m_fWidth);
    DDV_MinMaxFloat(dx, m_fWidth, m_Active.minWidth, m_Active.maxWidth);
    DDX_Text(dx, HeightEditId, m_fHeight);
    DDV_MinMaxFloat(dx, m_fHeight, m_Active.minHeight, m_Active.maxHeight);
    DDX_Text(dx, WidthPercentEditId, m_nWidthPercent);
    DDV_MinMaxInt(dx, m_nWidthPercent, m_Active.minWidthPercent, m_Active.maxWidthPercent);
    DDX_Text(dx, HeightPercentEditId, m_nHeightPercent);
    DDV_MinMaxInt(dx, m_nHeightPercent, m_Active.minHeightPercent, m_Active.maxHeightPercent);
    // This runs in both directions, so a successful read also rewrites the texts: a typed 12
    // becomes 12.0 in millimetres.
    ClampAndShow();
}

BOOL CNumSetSize::OnInitDialog() {
    CDialog::OnInitDialog();
    // The spins must be attached before OnProportional, because SetUpSpins skips a spin that has
    // no window.
    for (int i = 0; i < 4; ++i) {
        static constexpr UINT spinIds[4] = {WidthSpinId, HeightSpinId, WidthPercentSpinId, HeightPercentSpinId};
        m_Spins[i].SubclassDlgItem(spinIds[i], this);
    }
    OnProportional();
    OnPercentMode();
    SetDlgItemText(UnitLabelId, AfxLoadString(m_nUnitTextIds[m_nUnit == 1 ? 1 : 0]));
    // 0.04 inch is about 1 mm, so the box is greyed for about the same thin selections that
    // ComputeLimits sizes on one axis only.
    const float small = m_nUnit == 1 ? 0.04f : 1.0f;
    if (m_fInitialWidth < small || m_fInitialHeight < small)
        EnableItem(ProportionalId, FALSE, 9764);
    CRect dialog;
    GetWindowRect(&dialog);
    const CPoint origin = m_pHost->GetMainWindowOrigin() + CPoint(20, 20);
    MoveWindow(origin.x, origin.y, dialog.Width(), dialog.Height(), FALSE);
    EnableItem(PatternId, m_pHost->SelectionHasStitchObjects(), 9765);
    // Greying comes after the calls above, whose text changes enable both buttons through
    // MarkEdited.
    EnableItem(IDOK, FALSE, 9766);
    EnableItem(ApplyId, FALSE, 9766);
    return TRUE;
}

// The first cause that applies wins: size mode, then zero height, then zero width. What remains is
// the proportional box.
UINT CNumSetSize::HeightPercentWhy() const {
    // A flat selection keeps its proportions whatever the box says.
    return !m_bPercentMode ? 9771 : m_fInitialHeight <= 0.0f ? 9770 : m_fInitialWidth <= 0.0f ? 9773 : 9772;
}

void CNumSetSize::EnableItem(UINT id, BOOL enable, UINT whyId) {
    m_Greyed.Enable(GetDlgItem(int(id)), enable, whyId);
}

// Loads ranges and positions from m_Active, so it has to run again whenever that set is switched.
void CNumSetSize::SetUpSpins() {
    UDACCEL accels[4] = {{0, 1}, {2, 5}, {4, 10}, {6, 50}};
    // A spin holds whole numbers, so sizes are scaled: 12.5 mm and 1.25 inches are both position
    // 125. The fourth, fastest step of 50 positions is used for millimetres only, where it means 5
    // mm.
    const int k = m_nUnit == 1 ? 100 : 10;
    const int sizeAccels = m_nUnit == 1 ? 3 : 4;
    const struct {
        float minimum, maximum, value;
    } sizes[2] = {{m_Active.minWidth, m_Active.maxWidth, m_fWidth},
                  {m_Active.minHeight, m_Active.maxHeight, m_fHeight}};
    for (int i = 0; i < 2; ++i) {
        CSpinButtonCtrl& spin = m_Spins[i];
        if (!spin.GetSafeHwnd())
            continue;
        spin.SetAccel(sizeAccels, accels);
        spin.SetRange32(CEMath::round(sizes[i].minimum * float(k)), CEMath::round(sizes[i].maximum * float(k)));
        spin.SetPos32(CEMath::round(sizes[i].value * float(k)));
    }
    const struct {
        int minimum, maximum, value;
    } percents[2] = {{m_Active.minWidthPercent, m_Active.maxWidthPercent, m_nWidthPercent},
                     {m_Active.minHeightPercent, m_Active.maxHeightPercent, m_nHeightPercent}};
    for (int i = 0; i < 2; ++i) {
        CSpinButtonCtrl& spin = m_Spins[2 + i];
        if (!spin.GetSafeHwnd())
            continue;
        spin.SetAccel(3, accels);
        spin.SetRange32(percents[i].minimum, percents[i].maximum);
        spin.SetPos32(percents[i].value);
    }
}

void CNumSetSize::OnProportional() {
    // The result is ignored on purpose of order: a bad number must not stop the switch, and
    // Recalculate clamps it at the end.
    UpdateData(TRUE);
    const BOOL heightPercent =
        m_bPercentMode && m_fInitialWidth > 0.0f && m_fInitialHeight > 0.0f && !m_bProportional;
    EnableItem(HeightPercentEditId, heightPercent, HeightPercentWhy());
    EnableItem(HeightPercentSpinId, heightPercent, HeightPercentWhy());
    // The limits are switched before the two calls below because both read m_Active.
    m_Active = m_bProportional ? m_Proportional : m_Free;
    SetUpSpins();
    // Ticking the box brings the axes together from the field edited last: after a width of 50
    // percent, a height of 80 becomes 50.
    Recalculate();
}

void CNumSetSize::OnPattern() {
    EnableItem(IDOK, TRUE);
    EnableItem(ApplyId, TRUE);
}

void CNumSetSize::OnPercentMode() {
    m_bPercentMode = TRUE;
    CheckRadioButton(PercentModeId, SizeModeId, PercentModeId);
    const BOOL width = m_fInitialWidth != 0.0f;
    // With proportions kept, the width percentage leads and the height percentage just follows it,
    // so its field is greyed.
    const BOOL height = m_fInitialHeight != 0.0f && !m_bProportional;
    EnableItem(WidthPercentEditId, width, 9769);
    EnableItem(WidthPercentSpinId, width, 9769);
    EnableItem(HeightPercentEditId, height, HeightPercentWhy());
    EnableItem(HeightPercentSpinId, height, HeightPercentWhy());
    EnableItem(PercentLabel1Id, TRUE);
    EnableItem(PercentLabel2Id, TRUE);
    for (UINT id : {WidthEditId, WidthSpinId, HeightEditId, HeightSpinId, UnitLabelId, SizeLabelId})
        EnableItem(id, FALSE, id == UnitLabelId || id == SizeLabelId ? 0 : 9768);
}

void CNumSetSize::OnSizeMode() {
    m_bPercentMode = FALSE;
    CheckRadioButton(PercentModeId, SizeModeId, SizeModeId);
    for (UINT id : {WidthPercentEditId, WidthPercentSpinId, HeightPercentEditId, HeightPercentSpinId, PercentLabel1Id,
                    PercentLabel2Id})
        EnableItem(id, FALSE, id == PercentLabel1Id || id == PercentLabel2Id ? 0 : 9771);
    const BOOL width = m_fInitialWidth != 0.0f;
    // Unlike the height percentage, the height stays editable with proportions kept, as
    // Recalculate can derive the width from it.
    const BOOL height = m_fInitialHeight != 0.0f;
    EnableItem(WidthEditId, width, 9769);
    EnableItem(WidthSpinId, width, 9769);
    EnableItem(HeightEditId, height, 9770);
    EnableItem(HeightSpinId, height, 9770);
    EnableItem(UnitLabelId, TRUE);
    EnableItem(SizeLabelId, TRUE);
}

// Leaves exactly one mark set, which tells Recalculate which field is the source.
void CNumSetSize::MarkEdited(int field) {
    for (int i = 0; i < 4; ++i)
        m_bEdited[i] = i == field;
    EnableItem(IDOK, TRUE);
    EnableItem(ApplyId, TRUE);
}

void CNumSetSize::OnWidthChange() { MarkEdited(NumSizeWidth); }
void CNumSetSize::OnHeightChange() { MarkEdited(NumSizeHeight); }
void CNumSetSize::OnWidthPercentChange() { MarkEdited(NumSizeWidthPercent); }
void CNumSetSize::OnHeightPercentChange() { MarkEdited(NumSizeHeightPercent); }

void CNumSetSize::OnEditKillFocus() {
    CWnd* focus = CWnd::GetFocus();
    CWnd* proportional = GetDlgItem(ProportionalId);
    if (focus && proportional && focus->GetSafeHwnd() == proportional->GetSafeHwnd()) {
        // The check box's own handler follows and recalculates.
        if (!UpdateData(TRUE))
            Recalculate();
        return;
    }
    // A value out of range was stored before its check failed: recalculating clamps it.
    UpdateData(TRUE);
    // Carries the edited value over to the other fields once typing in this one is over, not at
    // each key.
    Recalculate();
}

void CNumSetSize::SizeSpinDelta(int field, UINT editId, NMHDR* header, LRESULT* result) {
    // The spin announces a step before it moves. This mark tells OnVScroll, which follows, which
    // of the four spins to read.
    m_bRunning[field] = TRUE;
    CString text;
    GetDlgItemText(int(editId), text);
    const double k = m_nUnit == 1 ? 100.0 : 10.0;
    // "12.5" gives position 125 in millimetres, so the step starts from the typed text and not
    // from the spin's old position.
    const int position = CEMath::round(std::atof(text.Left(16)) * k);
    // An unreadable text keeps the position the spin has.
    if (position != 0)
        m_Spins[field].SetPos32(position);
    (void)header;
    *result = 0;
}

void CNumSetSize::PercentSpinDelta(int field, UINT editId, int minimum, int maximum, LRESULT* result) {
    m_bRunning[field] = TRUE;
    CString text;
    GetDlgItemText(int(editId), text);
    // The last argument is 0 brought into the range, which is the minimum for positive limits: 5
    // to 2000 gives 5.
    const int percent = LeadingIntWithin(text.Left(16).Std(), minimum, maximum, std::clamp(0, minimum, maximum));
    m_Spins[field].SetPos32(percent);
    *result = 0;
}

void CNumSetSize::OnWidthSpinDelta(NMHDR* header, LRESULT* result) {
    SizeSpinDelta(NumSizeWidth, WidthEditId, header, result);
}
void CNumSetSize::OnHeightSpinDelta(NMHDR* header, LRESULT* result) {
    SizeSpinDelta(NumSizeHeight, HeightEditId, header, result);
}
void CNumSetSize::OnWidthPercentSpinDelta(NMHDR* /*header*/, LRESULT* result) {
    PercentSpinDelta(NumSizeWidthPercent, WidthPercentEditId, m_Active.minWidthPercent, m_Active.maxWidthPercent,
                     result);
}
void CNumSetSize::OnHeightPercentSpinDelta(NMHDR* /*header*/, LRESULT* result) {
    PercentSpinDelta(NumSizeHeightPercent, HeightPercentEditId, m_Active.minHeightPercent,
                     m_Active.maxHeightPercent, result);
}

// Completes the step begun in a delta handler: takes the moved position back into its member,
// makes that field the source and recalculates the rest.
void CNumSetSize::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    const float k = m_nUnit == 1 ? 100.0f : 10.0f;
    for (int i = 0; i < 4; ++i) {
        if (!m_bRunning[i] || !m_Spins[i].GetSafeHwnd())
            continue;
        const int pos = m_Spins[i].GetPos32();
        if (i == NumSizeWidth)
            m_fWidth = float(pos) / k;
        else if (i == NumSizeHeight)
            m_fHeight = float(pos) / k;
        else if (i == NumSizeWidthPercent)
            m_nWidthPercent = pos;
        else
            m_nHeightPercent = pos;
        // Cleared at once, so that the next scroll message does not read this spin again in place
        // of another.
        m_bRunning[i] = FALSE;
        // Only the marks are set here; OK and Apply come on through the change notices raised when
        // ClampAndShow writes a new text.
        for (int j = 0; j < 4; ++j)
            m_bEdited[j] = j == i;
        break;
    }
    Recalculate();
    CDialog::OnVScroll(code, position, bar);
}

// Exactly one branch runs, chosen by the edit mark, and with no mark the values are just clamped.
// Without proportions only the marked axis changes; with them the other axis follows.
void CNumSetSize::Recalculate() {
    const float iw = m_fInitialWidth;
    const float ih = m_fInitialHeight;
    const Limits& a = m_Active;
    if (m_bEdited[NumSizeWidth]) {
        // At a limit the stored percentage is used, because the rounded size would give another
        // one. A 5 mm side with a 2 mm minimum shows 0.08 inch, which computes to 41 percent,
        // while the limit is 40.
        if (m_fWidth == a.maxWidth)
            m_nWidthPercent = a.maxWidthPercent;
        else if (m_fWidth == a.minWidth)
            m_nWidthPercent = a.minWidthPercent;
        else
            m_nWidthPercent = CEMath::round(m_fWidth / iw * 100.0f);
        if (m_bProportional) {
            if (m_fWidth == a.maxWidth) {
                m_fHeight = a.maxHeight;
                m_nHeightPercent = a.maxHeightPercent;
            } else if (m_fWidth == a.minWidth) {
                m_fHeight = a.minHeight;
                m_nHeightPercent = a.minHeightPercent;
            } else {
                // For 60 by 40, a width of 30 gives a height of 20 and 50 percent on both axes.
                m_fHeight = m_fWidth * ih / iw;
                m_nHeightPercent = m_nWidthPercent;
            }
        }
    } else if (m_bEdited[NumSizeHeight]) {
        if (m_fHeight == a.maxHeight)
            m_nHeightPercent = a.maxHeightPercent;
        else if (m_fHeight == a.minHeight)
            m_nHeightPercent = a.minHeightPercent;
        else
            m_nHeightPercent = CEMath::round(m_fHeight / ih * 100.0f);
        if (m_bProportional) {
            if (m_fHeight == a.maxHeight) {
                m_fWidth = a.maxWidth;
                m_nWidthPercent = a.maxWidthPercent;
            } else if (m_fHeight == a.minHeight) {
                m_fWidth = a.minWidth;
                m_nWidthPercent = a.minWidthPercent;
            } else {
                m_fWidth = m_fHeight * iw / ih;
                m_nWidthPercent = m_nHeightPercent;
            }
        }
    } else if (m_bEdited[NumSizeWidthPercent]) {
        // A rounded percentage can land just outside the size limits, which the final clamp
        // corrects: 8 percent of 30 mm is 2.4 and is raised to a 2.5 minimum.
        m_fWidth = float(m_nWidthPercent) * iw / 100.0f;
        if (m_bProportional) {
            m_nHeightPercent = m_nWidthPercent;
            m_fHeight = float(m_nHeightPercent) * ih / 100.0f;
        }
    } else if (m_bEdited[NumSizeHeightPercent]) {
        m_fHeight = float(m_nHeightPercent) * ih / 100.0f;
        // The field is greyed while proportions are kept, but a mark made before the box was
        // ticked still makes the height lead.
        if (m_bProportional) {
            m_nWidthPercent = m_nHeightPercent;
            m_fWidth = float(m_nWidthPercent) * iw / 100.0f;
        }
    }
    ClampAndShow();
}

// Shared last step of the exchange and of Recalculate. It clamps each value by itself, so keeping
// the axes in proportion is the caller's work.
void CNumSetSize::ClampAndShow() {
    const Limits& a = m_Active;
    m_fWidth = std::max(std::min(m_fWidth, a.maxWidth), a.minWidth);
    m_fHeight = std::max(std::min(m_fHeight, a.maxHeight), a.minHeight);
    m_nWidthPercent = std::max(std::min(m_nWidthPercent, a.maxWidthPercent), a.minWidthPercent);
    m_nHeightPercent = std::max(std::min(m_nHeightPercent, a.maxHeightPercent), a.minHeightPercent);
    // Without a window the values are still clamped, and only the display is skipped.
    if (!GetSafeHwnd())
        return;
    // Writing a text calls MarkEdited while the loop runs, which would make the last field written
    // the source; the copy preserves the real one.
    BOOL edited[4];
    std::copy(m_bEdited, m_bEdited + 4, edited);
    // One string serves both percentages: a braced list is evaluated in order, and each entry
    // takes its copy before the next formatting.
    CString percent;
    const struct {
        UINT id;
        CString text;
    } fields[4] = {{WidthEditId, NumSizeText(m_fWidth, m_nUnit)},
                   {HeightEditId, NumSizeText(m_fHeight, m_nUnit)},
                   {WidthPercentEditId, (percent.Format("%d", m_nWidthPercent), percent)},
                   {HeightPercentEditId, (percent.Format("%d", m_nHeightPercent), percent)}};
    // Only texts that differ are written, which spares the caret and avoids needless change
    // notices.
    for (const auto& field : fields) {
        CString present;
        GetDlgItemText(int(field.id), present);
        if (present != field.text)
            SetDlgItemText(int(field.id), field.text);
    }
    // The texts just set raised their own change marks.
    std::copy(edited, edited + 4, m_bEdited);
}

void CNumSetSize::TakeBackPreview() {
    if (!m_bPreviewShown)
        return;
    m_pHost->TakeBackSizePreview();
    m_bPreviewShown = FALSE;
    // Factors of 1 without the pattern describe an unscaled selection, which is what OnApply then
    // compares with.
    m_fPreviewSx = m_fPreviewSy = 1.0f;
    m_bPreviewPattern = FALSE;
}

void CNumSetSize::OnApply() {
    if (!UpdateData(TRUE))
        return;
    // The texts hold rounded figures, so the dependent values are derived afresh from the edited
    // field before scaling.
    Recalculate();
    float sx = 1.0f, sy = 1.0f;
    ScaleFactors(&sx, &sy);
    // Exact comparison is enough to spot a repeated Apply, since the same inputs give the same
    // factors.
    if (sx == m_fPreviewSx && sy == m_fPreviewSy && m_bPattern == m_bPreviewPattern) {
        EnableItem(ApplyId, FALSE, 9767);
        return;
    }
    const CRect before = m_pHost->GetSelectionDeviceRect();
    // Without this step the scales would multiply: 150 percent applied over a standing 200 would
    // show 300.
    TakeBackPreview();
    // Each preview scales from the initial size.
    m_bPreviewShown = m_pHost->PreviewSelectionSize(sx, sy, m_bPattern);
    CRect both;
    both.UnionRect(before, m_pHost->GetSelectionDeviceRect());
    m_pHost->InvalidateViewRect(both);
    // Recorded after TakeBackPreview, which resets these members.
    m_fPreviewSx = sx;
    m_fPreviewSy = sy;
    m_bPreviewPattern = m_bPattern;
    EnableItem(ApplyId, FALSE, 9767);
}

void CNumSetSize::OnOK() {
    if (!UpdateData(TRUE))
        return;
    Recalculate();
    if (m_bPreviewShown) {
        const CRect before = m_pHost->GetSelectionDeviceRect();
        // The selection returns to its initial size before the dialog closes, while the chosen
        // values stay in the members.
        TakeBackPreview();
        CRect both;
        both.UnionRect(before, m_pHost->GetSelectionDeviceRect());
        m_pHost->InvalidateViewRect(both);
    }
    EndDialog(IDOK);
}

// Skips the exchange, so values out of range do not prevent closing.
void CNumSetSize::OnCancel() {
    if (m_bPreviewShown) {
        const CRect before = m_pHost->GetSelectionDeviceRect();
        TakeBackPreview();
        m_pHost->MarkPictureStale();
        CRect both;
        both.UnionRect(before, m_pHost->GetSelectionDeviceRect());
        m_pHost->InvalidateViewRect(both);
    }
    EndDialog(IDCANCEL);
}
