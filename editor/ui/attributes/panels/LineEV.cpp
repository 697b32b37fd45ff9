#include "editor/ui/attributes/panels/LineEV.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/ui/attributes/panels/LineNumPanels.h"
#include "editor/ui/attributes/panels/SmallChoicePanels.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

constexpr UINT kEVKindE = 7074, kEVKindV = 7075, kEVMmUnit = 841, kEVInchUnit = 842;

CRect ItemRect(CWnd& parent, int id) {
    CRect r;
    if (CWnd* item = parent.GetDlgItem(id)) {
        item->GetWindowRect(&r);
        parent.ScreenToClient(&r);
    }
    return r;
}

// A needle mark: a small cross of two rectangles round the point.
void EVNeedleMark(CDC& dc, int x0, int y0) {
    const POINT wide[] = {{x0, y0},         {x0 - 2, y0 - 1}, {x0 + 2, y0 - 1}, {x0 + 2, y0 + 1},
                          {x0 - 2, y0 + 1}, {x0 - 2, y0 - 1}, {x0 - 1, y0 - 2}, {x0 + 1, y0 - 2},
                          {x0 + 1, y0 + 2}, {x0 - 1, y0 + 2}, {x0 - 1, y0 - 2}};
    dc.Polyline(wide, int(std::size(wide)));
}

} // namespace

IMPLEMENT_DYNAMIC(CLineEV, CAttrSewFoldBase)

BEGIN_MESSAGE_MAP(CLineEV, CAttrSewFoldBase)
ON_CBN_SELCHANGE(CLineEV::IDC_KIND, &CLineEV::OnKindChange)
ON_CBN_SETFOCUS(CLineEV::IDC_KIND, &CLineEV::OnFocusToPart)
ON_CBN_DROPDOWN(CLineEV::IDC_KIND, &CLineEV::OnFocusToPart)
ON_CBN_CLOSEUP(CLineEV::IDC_KIND, &CLineEV::OnFocusToPart)
ON_EN_CHANGE(CLineEV::IDC_INTERVAL, &CLineEV::OnIntervalChange)
ON_EN_CHANGE(CLineEV::IDC_STROKE, &CLineEV::OnStrokeChange)
ON_EN_CHANGE(CLineEV::IDC_PITCH, &CLineEV::OnPitchChange)
ON_EN_SETFOCUS(CLineEV::IDC_INTERVAL, &CLineEV::OnFocusToPart)
ON_EN_SETFOCUS(CLineEV::IDC_STROKE, &CLineEV::OnFocusToPart)
ON_EN_SETFOCUS(CLineEV::IDC_PITCH, &CLineEV::OnFocusToPart)
ON_WM_VSCROLL()
ON_WM_PAINT()
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CLineEV::OnDefaultButton)
END_MESSAGE_MAP()

CLineEV::CLineEV(CWnd* parent) : CAttrSewFoldBase(FALSE, IDD, parent) {
    CreatePanel();
}

BOOL CLineEV::OnInitDialog() {
    CAttrSewFoldBase::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    SetDefaultButtonIcon(IDC_DEFAULT);
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KIND)))
        for (UINT item : {kEVKindE, kEVKindV}) {
            CString text;
            text.LoadString(item);
            list->AddString(text);
        }
    PlaceInitially();
    const CRect pitch = ItemRect(*this, IDC_PITCH);
    CRect own;
    GetWindowRect(&own);
    const int header = pitch.bottom + 5;
    SetWindowPos(nullptr, 0, 0, own.Width(), header, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int y = header;
    SIZE extent{own.Width(), y};
    m_pRunCount = new CLineEVTime(0, this);
    m_pStrokeCount = new CLineEVTime(1, this);
    for (CLineEVTime* count : {m_pRunCount, m_pStrokeCount}) {
        count->m_pEVKind = &m_nKind;
        AddChildPanel(count, &y, &extent);
        ShowChild(count);
    }
    m_pArrange = new CEVArrange(this);
    AddChildPanel(m_pArrange, &y, &extent);
    ShowChild(m_pArrange);
    SetWindowPos(nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (CFloatEdit* edit : {&m_Interval, &m_Stroke, &m_Pitch})
        edit->m_pNotifyWnd = m_pPane;
    return TRUE;
}

void CLineEV::DoDataExchange(CDataExchange* dx) {
    CAttrSewFoldBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_INTERVAL, m_Interval);
    DDX_Control(dx, IDC_INTERVAL_SPIN, m_IntervalSpin);
    DDX_Control(dx, IDC_STROKE, m_Stroke);
    DDX_Control(dx, IDC_STROKE_SPIN, m_StrokeSpin);
    DDX_Control(dx, IDC_PITCH, m_Pitch);
    DDX_Control(dx, IDC_PITCH_SPIN, m_PitchSpin);
    DDX_Control(dx, IDC_SLIDER, m_Slider);
    if (!dx->m_bSaveAndValidate || !IsWindowEnabled() || !IsWindowVisible())
        return;
    const struct {
        CFloatEdit* edit;
        int* defined;
    } lengths[] = {
        {&m_Interval, m_pIntervalDefined}, {&m_Stroke, m_pStrokeDefined}, {&m_Pitch, m_pPitchDefined}};
    for (const auto& l : lengths)
        if (l.defined && *l.defined && l.edit->IsWindowVisible())
            l.edit->UpdateData(TRUE);
}

void CLineEV::MoveItems(std::initializer_list<int> ids, int dx, int dy) {
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id)) {
            CRect r = ItemRect(*this, id);
            item->SetWindowPos(nullptr, r.left + dx, r.top + dy, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
}

void CLineEV::PlaceInitially() {
    // The drawing lies between the lengths: the pitch below it, the stroke at its right, the
    // beginner's slider and label beside the list.
    const CRect list = ItemRect(*this, IDC_KIND);
    const CRect interval = ItemRect(*this, IDC_INTERVAL);
    const CRect pitch = ItemRect(*this, IDC_PITCH);
    const int dx = list.left + 60 - pitch.left;
    MoveItems({IDC_PITCH, IDC_PITCH_SPIN, IDC_PITCH_UNIT}, dx, interval.bottom + 60 - pitch.top);
    const CRect stroke = ItemRect(*this, IDC_STROKE);
    MoveItems({IDC_STROKE, IDC_STROKE_SPIN, IDC_STROKE_UNIT}, dx,
              interval.bottom + 29 - (stroke.top + stroke.Height() / 2));
    const CRect label = ItemRect(*this, IDC_STROKE_VALUE);
    MoveItems({IDC_STROKE_VALUE}, list.left + 140 - label.left,
              list.bottom + 24 - (label.top + label.Height() / 2));
    const CRect placed = ItemRect(*this, IDC_STROKE_VALUE);
    if (m_Slider.GetSafeHwnd()) {
        const CRect slider = ItemRect(*this, IDC_SLIDER);
        m_Slider.SetWindowPos(nullptr, placed.right, list.bottom, slider.Width(), 48,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool CLineEV::InIntervalRange(float value) const {
    return InchUnit() ? value >= 0.04f && value <= 0.79f : value >= 1.0f && value <= 20.0f;
}

bool CLineEV::InPitchRange(float value) const {
    return InchUnit() ? value >= 0.04f && value <= 0.39f : value >= 1.0f && value <= 10.0f;
}

void CLineEV::ShowLength(CFloatEdit& edit, float value, int* defined, int*& kept) {
    if (defined && *defined == 0) {
        kept = nullptr;
        edit.SetValue(value, FALSE);
        kept = defined;
        return;
    }
    if (defined)
        kept = defined;
    edit.SetValue(value, TRUE);
}

void CLineEV::SetKind(int kind, int* defined) {
    if (defined) {
        m_pKindDefined = defined;
        if (*defined == 0)
            kind = -1;
    }
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KIND)))
        list->SetCurSel(kind == 0 || kind == 1 ? kind : -1);
    m_nKind = kind;
    m_nShownKind = kind;
    EnableStrokeCount(kind == 0);
    if (m_pArrange)
        m_pArrange->RefreshIcons();
    Invalidate();
}

void CLineEV::SetInterval(float value, int* defined) {
    ShowLength(m_Interval, value, defined, m_pIntervalDefined);
}

void CLineEV::SetStroke(float value, int* defined) {
    ShowLength(m_Stroke, value, defined, m_pStrokeDefined);
    PlaceSlider();
}

void CLineEV::SetPitch(float value, int* defined) {
    ShowLength(m_Pitch, value, defined, m_pPitchDefined);
}

void CLineEV::EnableStrokeCount(BOOL enable) {
    if (!m_pStrokeCount)
        return;
    m_pStrokeCount->EnableWindow(enable);
    for (CWnd* child = m_pStrokeCount->GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT))
        child->EnableWindow(enable);
}

void CLineEV::PlaceSlider() {
    if (!m_Slider.GetSafeHwnd())
        return;
    // The slider's top is the largest stroke.
    const double scaled = double(m_Stroke.m_fValue) * CAttrNumSetBase::PowInt(10.0, m_Stroke.m_nDecimals);
    const int position = m_Stroke.m_nMin + m_Stroke.m_nMax - int(std::floor(scaled + 0.5));
    m_Slider.SetPos(position);
    UpdateStrokeLabel();
}

void CLineEV::UpdateStrokeLabel() {
    CString unit;
    GetDlgItemText(IDC_STROKE_UNIT, unit);
    CString label;
    if (!m_pStrokeDefined || *m_pStrokeDefined == 0) {
        label = "--- " + unit;
    } else {
        label = CFloatEdit::Format(m_Stroke.m_fValue, m_Stroke.m_nDecimals) + " " + unit;
    }
    if (GetDlgItem(IDC_STROKE_VALUE))
        SetDlgItemText(IDC_STROKE_VALUE, label);
}

void CLineEV::OnKindChange() {
    int kind = -1;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KIND)))
        kind = list->GetCurSel();
    if (kind != m_nShownKind) {
        if (m_pKindDefined)
            *m_pKindDefined = 1;
        m_nKind = kind;
        m_nShownKind = kind;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EnableStrokeCount(kind == 0);
        if (m_pArrange)
            m_pArrange->RefreshIcons();
        SelectHint();
        NotifyChange(FALSE);
    } else {
        SelectHint();
        RepaintPane();
    }
}

void CLineEV::OnIntervalChange() {
    if (m_pIntervalDefined) {
        *m_pIntervalDefined = 1;
        const float interval = m_Interval.GetValue();
        if (InIntervalRange(interval) && interval < m_Pitch.GetValue())
            SetPitch(interval, nullptr);
    }
    SelectHint();
    NotifyChange(TRUE);
}

void CLineEV::OnPitchChange() {
    if (m_pPitchDefined) {
        *m_pPitchDefined = 1;
        const float pitch = m_Pitch.GetValue();
        if (InPitchRange(pitch) && pitch > m_Interval.GetValue())
            SetInterval(pitch, nullptr);
    }
    SelectHint();
    NotifyChange(TRUE);
}

void CLineEV::OnStrokeChange() {
    if (m_pStrokeDefined)
        *m_pStrokeDefined = 1;
    UpdateStrokeLabel();
    SelectHint();
    NotifyChange(TRUE);
}

void CLineEV::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    CWnd* from = bar;
    if (from && from->GetSafeHwnd() == m_Slider.GetSafeHwnd()) {
        if (m_pStrokeDefined)
            *m_pStrokeDefined = 1;
        const int position = m_Stroke.m_nMin + m_Stroke.m_nMax - m_Slider.GetPos();
        m_Stroke.SetValue(float(position / CAttrNumSetBase::PowInt(10.0, m_Stroke.m_nDecimals)), TRUE);
        UpdateStrokeLabel();
    }
    CAttrSewFoldBase::OnVScroll(code, pos, bar);
}

void CLineEV::OnFocusToPart() {
    SelectHint();
    RepaintPane();
}

void CLineEV::RestoreDefault() {
    CTabSewAttr* pane = m_pPane;
    if (!pane)
        return;
    const CSewAttrPaneCore& core = pane->Core();
    const char* prefix = core.Target == SewAttrTargetShape  ? "Path"
                         : core.Target == SewAttrTargetText ? (core.MonogramTarget ? "Monogram" : "Text")
                                                            : nullptr;
    if (prefix) {
        const auto stored = [&](const char* stem) -> float {
            const std::string key = std::string(prefix) + stem + (InchUnit() ? "100_inch" : "10_mm");
            const AttrSetKey* found = FindAttrSetKey(key);
            const int value = found ? core.SewAttrSet.GetNumber(*found) : 0;
            return float(value / (InchUnit() ? 100.0 : 10.0));
        };
        SetStroke(stored("LineEVStroke"), nullptr);
        if (ExpertMode()) {
            SetInterval(stored("LineEVInterval"), nullptr);
            SetPitch(stored("LineEVPitch"), nullptr);
        }
    }
    SelectHint();
    NotifyChange(TRUE);
}

void CLineEV::ApplyUnit() {
    const BOOL inch = InchUnit();
    const int decimals = inch ? 2 : 1;
    const struct {
        CFloatEdit* edit;
        CFloatSpinButtonCtrl* spin;
        int unitId;
        int mmMax, inchMax;
    } lengths[] = {{&m_Interval, &m_IntervalSpin, IDC_INTERVAL_UNIT, 200, 79},
                   {&m_Stroke, &m_StrokeSpin, IDC_STROKE_UNIT, 100, 39},
                   {&m_Pitch, &m_PitchSpin, IDC_PITCH_UNIT, 100, 39}};
    for (const auto& l : lengths) {
        const int low = inch ? 4 : 10, high = inch ? l.inchMax : l.mmMax;
        l.edit->SetFormat(low, high, decimals);
        if (l.spin->GetSafeHwnd())
            l.spin->SetRange(short(low), short(high));
        SetItemText(l.unitId, inch ? kEVInchUnit : kEVMmUnit);
    }
    if (m_Slider.GetSafeHwnd())
        m_Slider.SetRange(inch ? 4 : 10, inch ? 39 : 100, FALSE);
    CAttrSewFoldBase::ApplyUnit();
}

void CLineEV::ApplyDisplayMode() {
    const BOOL expert = ExpertMode();
    if (!expert && m_pStrokeDefined)
        PlaceSlider();
    for (int id : {IDC_INTERVAL, IDC_INTERVAL_SPIN, IDC_INTERVAL_UNIT, IDC_STROKE, IDC_STROKE_SPIN,
                   IDC_STROKE_UNIT, IDC_PITCH, IDC_PITCH_SPIN, IDC_PITCH_UNIT})
        ShowItem(GetDlgItem(id), expert);
    for (CAttrBaseDialog* count :
         {static_cast<CAttrBaseDialog*>(m_pRunCount), static_cast<CAttrBaseDialog*>(m_pStrokeCount)})
        ShowItem(count, expert);
    for (int id : {IDC_SLIDER, IDC_STROKE_VALUE})
        ShowItem(GetDlgItem(id), !expert);
    if (expert)
        EnableStrokeCount(m_nKind == 0);
    CAttrSewFoldBase::ApplyDisplayMode();
}

void CLineEV::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    CRect own;
    GetWindowRect(&own);
    int height = 0;
    CWnd* button = GetDlgItem(IDC_DEFAULT);
    if (!ExpertMode()) {
        const CRect list = ItemRect(*this, IDC_KIND);
        const CRect slider = ItemRect(*this, IDC_SLIDER);
        height = std::max(list.bottom + 50, int(slider.bottom) + 5);
        if (button)
            button->SetWindowPos(nullptr, slider.right + 10, slider.top + 15, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        int y = ItemRect(*this, IDC_PITCH).bottom + 5;
        for (CAttrBaseDialog* count : m_Children) {
            CRect r;
            count->GetWindowRect(&r);
            count->SetWindowPos(nullptr, 5, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            y += r.Height();
        }
        height = y;
        const CRect spin = ItemRect(*this, IDC_STROKE_SPIN);
        if (button)
            button->SetWindowPos(nullptr, spin.left, spin.bottom + 15, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(nullptr, 0, 0, own.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (auto* parent = dynamic_cast<CAttrBaseDialog*>(GetParent()))
        parent->RecalcLayout();
}

void CLineEV::OnPaint() {
    CPaintDC dc(this);
    const BOOL expert = ExpertMode();
    const CRect anchor = ItemRect(*this, expert ? IDC_INTERVAL : IDC_KIND);
    const int x = anchor.left, y = anchor.bottom + (expert ? 45 : 40);
    if (m_nKind == 1) {
        const POINT line[] = {{x, y},      {x + 20, y},      {x + 30, y - 32}, {x + 40, y},
                              {x + 80, y}, {x + 90, y - 32}, {x + 100, y},     {x + 120, y}};
        dc.Polyline(line, int(std::size(line)));
        for (int dx : {0, 20, 40, 60, 80, 100, 120})
            EVNeedleMark(dc, x + dx, y);
        EVNeedleMark(dc, x + 30, y - 32);
        EVNeedleMark(dc, x + 90, y - 32);
    } else {
        dc.MoveTo(x, y);
        dc.LineTo(x + 120, y);
        for (int dx : {30, 90}) {
            dc.MoveTo(x + dx, y);
            dc.LineTo(x + dx, y - 32);
            EVNeedleMark(dc, x + dx, y - 32);
        }
        for (int dx : {10, 30, 50, 70, 90, 110})
            EVNeedleMark(dc, x + dx, y);
    }
    DrawVertArrow(&dc, x + 130, y, x + 130, y - 32, FALSE);
    if (expert) {
        DrawHorzArrow(&dc, x + 30, y - 40, x + 90, y - 40, FALSE);
        if (m_nKind == 1) {
            DrawHorzArrow(&dc, x + 60, y + 8, x + 80, y + 8, FALSE);
            DrawHorzArrow(&dc, x + 80, y + 8, x + 100, y + 8, FALSE);
        } else {
            DrawHorzArrow(&dc, x + 70, y + 8, x + 90, y + 8, FALSE);
        }
    }
}

BOOL CLineEV::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    switch (field) {
    case SewAttrField::LineEV:
        SetKind(value.number, defined);
        return TRUE;
    case SewAttrField::LineEVInterval:
        SetInterval(value.AsFloat(), defined);
        return TRUE;
    case SewAttrField::LineEVStroke:
        SetStroke(value.AsFloat(), defined);
        return TRUE;
    case SewAttrField::LineEVPitch:
        SetPitch(value.AsFloat(), defined);
        return TRUE;
    default:
        return CAttrSewFoldBase::PushValue(field, value, defined);
    }
}

BOOL CLineEV::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    switch (field) {
    case SewAttrField::LineEV:
        value.number = m_nKind;
        return TRUE;
    case SewAttrField::LineEVInterval:
        value.measure = GetInterval();
        return TRUE;
    case SewAttrField::LineEVStroke:
        value.measure = GetStroke();
        return TRUE;
    case SewAttrField::LineEVPitch:
        value.measure = GetPitch();
        return TRUE;
    default:
        return CAttrSewFoldBase::PullValue(field, value);
    }
}
