/*
 * Runs a save dialog with one extra number, a size in millimetres or inches, and checks it before
 * the dialog may close. OnInitDialog turns the incoming hundredths into a precise and a shown
 * value, and DoDataExchange moves the shown one to and from the edit field. A click on a unit
 * button goes through OnCommand to OnUnit, which reads the field under the old unit's limits
 * before it converts. OnFileNameOK reads the field a last time and stores the size as hundredths.
 */
#include "patternmaker/frame/SaveDialog.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/framework/Ids.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"

#include <charconv>
#include <cmath>
#include <string>

CFSSaveDlg::CFSSaveDlg(LPCTSTR extension, LPCTSTR fileName, LPCTSTR filter, CWnd* parent)
    : CFileDialog(FALSE, extension, fileName, OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                  filter, parent, 0, FALSE) {
    // The template flag makes the common dialog look up these two fields, so they must be set
    // before it is shown.
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kTemplate);
}

double CFSSaveDlg::Shown(double precise, int unit) {
    // A hair above the value, so that 7.5 held as 7.4999... still shows 7.5.
    return unit == 0 ? std::trunc(precise * 10 + 1e-9) / 10 : std::trunc(precise * 100 + 1e-9) / 100;
}

CString CFSSaveDlg::FormatValue(double value, int unit) {
    char text[64];
    const auto done = std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::fixed, unit == 0 ? 1 : 2);
    *done.ptr = '\0';
    // "%3.1f" and "%2.2f" pad to three and two characters.
    std::string padded(text);
    const size_t width = unit == 0 ? 3 : 2;
    if (padded.size() < width)
        padded.insert(0, width - padded.size(), ' ');
    return CString(padded.c_str());
}

std::optional<double> CFSSaveDlg::ParseValue(const CString& text) {
    std::string s(text.GetString());
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos || s.size() > 64)
        return std::nullopt;
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    for (char& c : s)
        if (c == ',')
            c = '.';
    const char* begin = s.c_str();
    // from_chars accepts a minus sign but no plus.
    if (*begin == '+')
        ++begin;
    double value = 0;
    // The fixed format takes no exponent and stops at the first character it cannot use, so
    // 1,234.5, by now 1.234.5, ends early and is refused.
    const auto done = std::from_chars(begin, s.c_str() + s.size(), value, std::chars_format::fixed);
    if (done.ec != std::errc() || done.ptr != s.c_str() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void CFSSaveDlg::DoDataExchange(CDataExchange* dx) {
    CFileDialog::DoDataExchange(dx);
    DDX_Radio(dx, kMillimetres, m_nUnit);
    const HWND field = dx->PrepareEditCtrl(kValueField);
    CWnd* edit = CWnd::FromHandle(field);
    if (!edit)
        return;
    if (dx->m_bSaveAndValidate) {
        CString text;
        edit->GetWindowText(text);
        const std::optional<double> value = ParseValue(text);
        if (!value) {
            AfxMessageBox(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION);
            dx->Fail();
        }
        // Relies on Fail not returning, as in MFC; otherwise an empty optional would be read.
        m_dValue = *value;
        // The framework's range test with its own message.
        DDV_MinMaxDouble(dx, m_dValue, m_dMin, m_dMax);
    } else {
        edit->SetWindowText(FormatValue(m_dValue, m_nUnit));
    }
}

BOOL CFSSaveDlg::OnInitDialog() {
    CFileDialog::OnInitDialog();
    if (m_nUnit == 0) {
        m_dMin = m_dMinMM, m_dMax = m_dMaxMM;
        m_dPrecise = m_wSizeMM / 100.0;
    } else {
        m_dMin = m_dMinInch, m_dMax = m_dMaxInch;
        m_dPrecise = m_wSizeInch / 100.0;
    }
    m_dValue = Shown(m_dPrecise, m_nUnit);
    Refill();
    return TRUE;
}

void CFSSaveDlg::Refill() {
    UpdateData(FALSE);
}

BOOL CFSSaveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = int(LOWORD(wParam));
    if ((id == kMillimetres || id == kInches) && HIWORD(wParam) == BN_CLICKED) {
        OnUnit(id == kInches ? 1 : 0);
        return TRUE;
    }
    return CFileDialog::OnCommand(wParam, lParam);
}

void CFSSaveDlg::OnUnit(int unit) {
    if (unit == m_nUnit) {
        // The radio button of the current unit: nothing changes (it may have taken the check).
        Refill();
        return;
    }
    const double remembered = m_dValue;
    const int oldUnit = m_nUnit;
    const bool passed = UpdateData(TRUE) != 0;
    if (passed) {
        // An untouched field means the precise value is converted: 7.5 mm becomes 0.29527 in and
        // shows 0.29, and the way back gives 7.5, where 0.29 would give 7.3.
        const double value = m_dValue == remembered ? m_dPrecise : m_dValue;
        m_nUnit = unit;
        if (unit == 1) {
            m_dMin = m_dMinInch, m_dMax = m_dMaxInch;
            m_dPrecise = Units::MmToInches(value);
        } else {
            m_dMin = m_dMinMM, m_dMax = m_dMaxMM;
            m_dPrecise = Units::InchesToMm(value);
        }
        m_dValue = Shown(m_dPrecise, unit);
    } else {
        // The transfer may have read the newly checked button into m_nUnit before the number
        // failed, so the old unit is put back.
        m_nUnit = oldUnit;
        m_dValue = remembered;
    }
    Refill();
}

BOOL CFSSaveDlg::OnFileNameOK() {
    const double remembered = m_dValue;
    const bool passed = UpdateData(TRUE) != 0;
    if (!passed) {
        m_dValue = remembered;
        Refill();
        return TRUE; // stays open
    }
    // 0.29 * 100 is held as 28.999..., and the small addition brings it to 29. Both members get
    // the number in the chosen unit, so m_nUnit tells what it measures.
    const WORD size = WORD(std::trunc(m_dValue * 100 + 1e-9));
    m_wSizeMM = m_wSizeInch = size;
    return CFileDialog::OnFileNameOK();
}
