/*
 * Runs numeric attribute panels from rows of constants: CNumPanelOf reads its caption, range,
 * unit, hint and slider ends from the SewAttrNumRow it points at and leaves the rest to its base
 * panel. The constructor stores the row and then creates the window, after which initialisation,
 * data exchange and painting read that row. ApplyUnit switches the range between millimetres and
 * inches, and RestoreDefault asks NumPanelRules::DefaultValue for the number in the stored set.
 * The row is held by pointer, so it has to outlive the panel.
 */
#include "editor/ui/attributes/panels/NumPanelFamily.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <string>

namespace NumPanelRules {

using Stored = SewAttrNumRow::Stored;

std::optional<float> DefaultValue(const SewAttrNumRow& row, const CSewAttrSet& set, int target, BOOL monogram,
                                  BOOL inch, BOOL japanese) {
    // The slots follow the order of the row's keys. The monogram flag counts only for the text
    // target; an unknown target gives -1 and so no default.
    const int slot = target == SewAttrTargetShape   ? 0
                     : target == SewAttrTargetText  ? (monogram ? 2 : 1)
                     : target == SewAttrTargetPunch ? 3
                                                    : -1;
    if (slot < 0 || !row.keys[slot])
        return std::nullopt;
    std::string key = row.keys[slot];
    switch (row.stored) {
    case Stored::Length:
        key += inch ? "100_inch" : "10_mm";
        break;
    case Stored::Density:
        key += inch ? "_inch" : "10_mm";
        // Both conditions are needed: a row without Japanese fields keeps the plain key even in
        // the Japanese interface.
        if (japanese && row.japanese)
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
        // Lengths are kept in tenths of a millimetre or hundredths of an inch: 25 gives 2.5 mm, or
        // 0.25 inch under the inch key.
        return float(stored / (inch ? 100.0 : 10.0));
    case Stored::Density:
        // Metric density is kept in tenths, so 45 becomes 4.5, while the inch density is a whole
        // number and is not divided.
        return inch ? float(stored) : float(stored / 10.0);
    case Stored::Plain:
        break;
    }
    return float(stored);
}

} // namespace NumPanelRules

template <class Base>
CNumPanelOf<Base>::CNumPanelOf(const SewAttrNumRow& row, BOOL region, CWnd* parent)
    : Base(region, parent), m_pRow(&row) {
    this->BindField(row.field);
    this->CreatePanel();
}

template <class Base> BOOL CNumPanelOf<Base>::OnInitDialog() {
    Base::OnInitDialog();
    if constexpr (!kDensity)
        this->SetCaption(m_pRow->caption);
    if (m_pRow->rangeOnce) {
        // FALSE picks the millimetre columns, which then serve in inches too, because ApplyUnit
        // skips such rows.
        SetRangeOfUnit(FALSE);
        // A single entry from second 0 keeps the spin at the row's step however long its button is
        // held.
        UDACCEL accel{0, UINT(m_pRow->step)};
        this->m_Spin.SetAccel(1, &accel);
        this->m_Slider.SetLineSize(m_pRow->step);
        this->m_Slider.SetPageSize(m_pRow->step);
    }
    if (m_pRow->wrap)
        this->EnableSpinWrap();
    if (m_pRow->oddOnly)
        this->m_Spin.m_OnBeforeStep = [this] { MakeShownCountOdd(); };
    // Each callback captures its own copy of side, since the loop variable is gone by the time an
    // end is painted.
    for (int side = 0; side < 2; ++side)
        m_EndPictures[side].m_Paint = [this, side](CDC* dc) { PaintEnd(dc, side); };
    return TRUE;
}

template <class Base> void CNumPanelOf<Base>::DoDataExchange(CDataExchange* dx) {
    Base::DoDataExchange(dx);
    if constexpr (!kDensity) {
        using Ends = SewAttrNumRow::Ends;
        // Both kinds of end use the same two dialog ids, and one window can be attached to one
        // control object only, so the row decides which array gets it.
        if (m_pRow->ends == Ends::Icons) {
            DDX_Control(dx, CAttrBaseDialog::IDC_END_LEFT, m_EndIcons[0]);
            DDX_Control(dx, CAttrBaseDialog::IDC_END_RIGHT, m_EndIcons[1]);
        } else if (m_pRow->ends == Ends::Bitmaps || m_pRow->ends == Ends::Numbers) {
            DDX_Control(dx, CAttrBaseDialog::IDC_END_LEFT, m_EndPictures[0]);
            DDX_Control(dx, CAttrBaseDialog::IDC_END_RIGHT, m_EndPictures[1]);
        }
    }
    if (m_pRow->oddOnly && dx->m_bSaveAndValidate)
        MakeShownCountOdd();
}

template <class Base> void CNumPanelOf<Base>::MakeShownCountOdd() {
    CString text;
    this->m_Edit.GetWindowText(text);
    if (text.IsEmpty())
        return;
    // A typed 6 becomes 7 and a 7 stays 7. The spin moves too, so that its next step starts from
    // the corrected count.
    const int odd = NumPanelRules::MakeOdd(int(this->m_Edit.GetValue()));
    this->m_Spin.SetPos32(odd);
    this->m_Edit.SetValue(float(odd), TRUE);
}

template <class Base> void CNumPanelOf<Base>::SetRangeOfUnit(BOOL inch) {
    if (inch)
        this->SetRange(m_pRow->inchMin, m_pRow->inchMax, m_pRow->inchDecimals);
    else
        this->SetRange(m_pRow->mmMin, m_pRow->mmMax, m_pRow->mmDecimals);
    this->SetItemText(CAttrBaseDialog::IDC_UNIT, inch ? m_pRow->inchUnit : m_pRow->mmUnit);
}

template <class Base> void CNumPanelOf<Base>::ApplyUnit() {
    // The counts keep the range they were made with.
    if (!m_pRow->rangeOnce)
        SetRangeOfUnit(this->InchUnit());
}

template <class Base> int CNumPanelOf<Base>::HintId() const {
    if (m_pRow->hintV >= 0 && m_pEVKind && *m_pEVKind == 1)
        return m_pRow->hintV;
    return m_pRow->hint;
}

template <class Base> void CNumPanelOf<Base>::DrawIcons(CDC* dc) {
    if (m_pRow->ends != SewAttrNumRow::Ends::Icons)
        return; // the bitmaps and numbers paint themselves in their ends
    if constexpr (kDensity) {
        Base::DrawIcons(dc);
    } else {
        const UINT ids[2] = {m_pRow->endLeft, m_pRow->endRight};
        // Loaded once: a new icon repaints its static, which must not paint the panel again.
        for (int i = 0; i < 2; ++i)
            if (!m_EndIcons[i].GetOwnedIcon())
                m_EndIcons[i].SetIcon(AfxGetResourceHandle(), WORD(ids[i]));
    }
}

template <class Base> void CNumPanelOf<Base>::PaintEnd(CDC* dc, int side) {
    using Ends = SewAttrNumRow::Ends;
    CPaintedStatic& end = m_EndPictures[side];
    CRect r;
    end.GetClientRect(&r);
    dc->FillSolidRect(&r, this->m_BackColour);
    if (m_pRow->ends == Ends::Bitmaps) {
        const UINT id = side == 0 ? m_pRow->endLeft : m_pRow->endRight;
        // Loaded at the first paint and kept for later ones; if loading fails, the end shows just
        // its background.
        if (!m_EndBitmaps[side].GetSafeHandle() && !m_EndBitmaps[side].LoadBitmap(id))
            return;
        BITMAP info{};
        m_EndBitmaps[side].GetBitmap(&info);
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(&m_EndBitmaps[side]);
        // Centred, with white left out: in an end 40 pixels wide, a bitmap of 16 starts at 12.
        dc->TransparentBlt((r.Width() - info.bmWidth) / 2, (r.Height() - info.bmHeight) / 2, info.bmWidth,
                           info.bmHeight, &memory, 0, 0, info.bmWidth, info.bmHeight, RGB(255, 255, 255));
        memory.SelectObject(old);
    } else if (m_pRow->ends == Ends::Numbers) {
        CFont* oldFont = dc->SelectObject(this->GetFont());
        dc->SetBkColor(this->m_BackColour);
        dc->DrawText(side == 0 ? "1" : "5", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->SelectObject(oldFont);
    }
}

template <class Base> void CNumPanelOf<Base>::RestoreDefault() {
    if (CTabSewAttr* pane = this->m_pPane) {
        CSewAttrPaneCore& core = pane->Core();
        if (const auto value = NumPanelRules::DefaultValue(*m_pRow, core.SewAttrSet, core.Target,
                                                           core.MonogramTarget, this->InchUnit(), core.JapaneseUI))
            this->SetValue(*value, nullptr);
    }
    this->m_Edit.SetFocus();
}

// The member bodies live in this file, so a further base needs a line here and an extern line in
// the header.
template class CNumPanelOf<CAttrNumSetBase>;
template class CNumPanelOf<CDensityBase>;
