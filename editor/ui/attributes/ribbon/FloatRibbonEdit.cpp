#include "editor/ui/attributes/ribbon/FloatRibbonEdit.h"

#include "geometry/Units.h"

#include "geometry/EMath.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace FloatEditText {

CString Format(int value, BOOL metric) {
    char text[32];
    std::snprintf(text, sizeof text, metric ? "%.1f" : "%.3f", Units::TenthsToUnit(value, !metric));
    return CString(text);
}

int Parse(const CString& text, BOOL metric) {
    // Read as the user's number narrowed to float, so that an inch entry lands on the nearest
    // tenth of a millimetre.
    const float number = float(std::atof(text.GetString()));
    return Units::RoundHalfAway(metric ? Units::MmToTenthsSingle(number) : Units::InchesToTenthsSingle(number));
}

} // namespace FloatEditText

// ---- the spin ----

BEGIN_MESSAGE_MAP(CFloatRibbonSpinButtonCtrl, CMFCSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CFloatRibbonSpinButtonCtrl::OnDeltaPos)
END_MESSAGE_MAP()

void CFloatRibbonSpinButtonCtrl::OnDraw(CDC* dc) {
    // The quick access toolbar drawn into the caption has no glass on this window system: the
    // standard drawing serves both places.
    CMFCSpinButtonCtrl::OnDraw(dc);
}

void CFloatRibbonSpinButtonCtrl::OnDeltaPos(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    CWnd* buddy = GetBuddy();
    if (m_pEdit && buddy && buddy->GetSafeHwnd()) {
        m_pEdit->SetValue(m_pEdit->GetValue() + change->iDelta);
        m_pEdit->NotifyCommand(TRUE);
        m_bChanged = TRUE;
    }
    // The element placed the spin itself: the control must not step it a second time.
    *result = 1;
}

// ---- the edit ----

IMPLEMENT_DYNCREATE(CFloatRibbonEdit, CMFCRibbonEdit)

CFloatRibbonEdit::CFloatRibbonEdit() = default;

CFloatRibbonEdit::CFloatRibbonEdit(UINT id, int width, LPCTSTR label, int image)
    : CMFCRibbonEdit(id, width, label, image) {}

CFloatRibbonEdit::~CFloatRibbonEdit() {
    // The base destroys the spin window with the edit; the pointer is the base's too.
    m_pSpin = nullptr;
}

int CFloatRibbonEdit::Limited(int value) const {
    return std::max(std::min(value, m_nMax), m_nMin);
}

void CFloatRibbonEdit::ShowText(const CString& text) {
    SetEditText(text);
}

void CFloatRibbonEdit::SetValue(int value) {
    if (m_pSpin && m_pSpin->GetSafeHwnd()) {
        value = Limited(value);
        m_pSpin->SetPos32(value);
        UpdateText();
    }
    m_nValue = value;
}

int CFloatRibbonEdit::GetValue() {
    if (m_pSpin && m_pSpin->GetSafeHwnd() && m_pSpin->m_bChanged) {
        BOOL error = FALSE;
        const int pos = m_pSpin->GetPos32(&error);
        m_pSpin->m_bChanged = FALSE;
        return Limited(error ? m_nValue : pos);
    }
    // Before the element shows, there is no text the user could have typed: the value stays.
    if (!m_pWndEdit || !m_pWndEdit->GetSafeHwnd())
        return Limited(m_nValue);
    // The text the user typed, shown again in the current unit.
    m_pWndEdit->GetWindowText(m_strEdit);
    SetValue(FloatEditText::Parse(GetEditText(), m_bMetric));
    return Limited(m_nValue);
}

void CFloatRibbonEdit::SetMetric(BOOL metric) {
    if (metric == m_bMetric)
        return;
    m_bMetric = metric;
    UpdateText();
}

void CFloatRibbonEdit::UpdateText() {
    if (!m_pSpin || !m_pSpin->GetSafeHwnd())
        return;
    ShowText(FloatEditText::Format(m_pSpin->GetPos32(), m_bMetric));
}

CMFCRibbonRichEditCtrl* CFloatRibbonEdit::CreateEdit(CWnd* parent, DWORD editStyle) {
    CMFCRibbonRichEditCtrl* edit = CMFCRibbonEdit::CreateEdit(parent, editStyle);
    if (!edit)
        return nullptr;
    // The element keeps it from now on (the base stores the same pointer when it asked).
    m_pWndEdit = edit;
    if (m_bHasSpinButtons && CreateSpinButton(edit, parent)) {
        m_pSpin->SetPos32(m_nValue);
        const CString text = FloatEditText::Format(m_pSpin->GetPos32(), m_bMetric);
        m_strEdit = text;
        m_bSettingText = TRUE;
        edit->SetWindowText(text);
        m_bSettingText = FALSE;
    }
    return edit;
}

BOOL CFloatRibbonEdit::CreateSpinButton(CMFCRibbonRichEditCtrl* edit, CWnd* parent) {
    if (!m_bHasSpinButtons || !edit)
        return FALSE;
    if (m_pSpin)
        return TRUE; // made with the edit
    auto* spin = new CFloatRibbonSpinButtonCtrl(this);
    if (!spin->Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, CRect(0, 0, 0, 0), parent, m_nID)) {
        delete spin;
        return FALSE;
    }
    spin->SetBuddy(edit);
    spin->SetRange32(m_nMin, m_nMax);
    m_pSpin = spin;
    m_pWndSpin = spin;
    return TRUE;
}

void CFloatRibbonEdit::DestroySpin() {
    if (!m_pSpin)
        return;
    if (m_pSpin->GetSafeHwnd())
        m_pSpin->DestroyWindow();
    delete m_pSpin;
    m_pSpin = nullptr;
    m_pWndSpin = nullptr;
}

void CFloatRibbonEdit::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonEdit::CopyFrom(source);
    DestroySpin();
    if (const auto* edit = dynamic_cast<const CFloatRibbonEdit*>(&source)) {
        m_nValue = edit->m_nValue;
        m_bMetric = edit->m_bMetric;
    }
}
