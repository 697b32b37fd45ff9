// The stamp dialog's state and steps.
#include "editor/ui/dialogs/stamp/StpAttrDlgCore.h"

#include "geometry/EMath.h"
#include "geometry/Units.h"

#include "platform/core/strings/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace StampDlgRules;

namespace {

// A whole number and nothing else (blanks around it allowed).
BOOL StampCoreParseInt(const CString& text, int* out) {
    // These limits only keep the result within int; ValidateData does the check for 0 to 359.
    const std::optional<long long> v = ParseInteger(text.Std(), -1000000, 1000000);
    if (!v)
        return FALSE;
    *out = int(*v);
    return TRUE;
}

BOOL StampCoreParseFloat(const CString& text, float* out) {
    const char* s = text.GetString();
    char* end = nullptr;
    const float v = std::strtof(s, &end);
    // No digits leaves end at s. The finite test refuses "nan", "inf" and overflows such as
    // "1e50", which strtof would otherwise hand on as values.
    if (end == s || !std::isfinite(v))
        return FALSE;
    while (*end == ' ')
        ++end;
    // Text left after the number and its trailing blanks refuses the whole entry, so "12 mm" is
    // not read as 12.
    if (*end != '\0')
        return FALSE;
    *out = v;
    return TRUE;
}

} // namespace

// Keeps a reference to the host, which must outlive this object. The pattern list stays empty
// until ReadFolder.
CStpAttrDlgCore::CStpAttrDlgCore(int mode, IStampDialogHost& host) : m_Host(host), m_nMode(mode) {
    m_nUnit = host.Unit() == 0 ? kUnitMillimetres : kUnitInches;
    int w = 0, h = 0, a = 0;
    BOOL have = FALSE;
    if (mode == kEditing) {
        have = host.GetCurrentStamp(m_CurrentPattern, w, h, a);
    } else {
        host.GetPlacingStamp(m_CurrentPattern, w, h, a);
        have = m_CurrentPattern.GetSize() > 0;
    }
    if (have && m_CurrentPattern.GetSize() > 0) {
        m_Width.units = w;
        m_Height.units = h;
        m_nAngle = a;
    } else {
        // The sizes get defaults even though the fields stay blank without a pattern; the first
        // pattern picked then has numbers to show.
        Defaults();
    }
    WriteFields();
}

// Needs m_nUnit set first: 10.0 mm gives 100 units, 0.39 inches gives 99.
void CStpAttrDlgCore::Defaults() {
    m_Width.units = ToDesignUnits(DefaultSize(m_nUnit), m_nUnit);
    m_Height.units = m_Width.units;
    m_nAngle = 0;
}

// Blank fields go with an empty pattern. SelectPatternAt relies on this: an empty width text tells
// it that the numbers must be written.
void CStpAttrDlgCore::WriteFields() {
    if (!ValuesEnabled()) {
        m_strWidth.Empty();
        m_strHeight.Empty();
        m_strAngle.Empty();
        return;
    }
    m_strWidth = m_Width.Text(m_nUnit);
    m_strHeight = m_Height.Text(m_nUnit);
    m_strAngle.Format("%d", m_nAngle);
}

CString CStpAttrDlgCore::FieldText(int id) const {
    return id == kWidthEdit ? m_strWidth : id == kHeightEdit ? m_strHeight : m_strAngle;
}

BOOL CStpAttrDlgCore::ValidateData(BOOL force, BOOL save) {
    // Without force, editing mode accepts at once and reads no field, so a half-typed edit cannot
    // hold up the caller.
    if (!force && m_nMode == kEditing)
        return TRUE;
    m_nRefusedField = 0;
    m_strRefusal.Empty();
    if (!ValuesEnabled())
        return TRUE;
    if (!save) {
        WriteFields();
        return TRUE;
    }
    int angle = 0;
    if (!StampCoreParseInt(m_strAngle, &angle) || angle < 0 || angle > 359) {
        m_nRefusedField = kAngleEdit;
        m_strRefusal = "Please enter an integer between 0 and 359.";
        return FALSE;
    }
    // Fields are taken one by one: angle, height, width. A refused width therefore leaves the new
    // angle and height stored.
    m_nAngle = angle;
    m_strAngle.Format("%d", m_nAngle);
    struct Field {
        int id;
        CString* text;
        SizeValue* value;
    } fields[] = {{kHeightEdit, &m_strHeight, &m_Height}, {kWidthEdit, &m_strWidth, &m_Width}};
    for (const Field& f : fields) {
        float v = 0;
        if (!StampCoreParseFloat(*f.text, &v) || v < MinSize(m_nUnit) || v > MaxSize(m_nUnit, m_nMaxUnits)) {
            m_nRefusedField = f.id;
            m_strRefusal.Format("Please enter a number between %s and %s.", FormatSize(MinSize(m_nUnit), m_nUnit).GetString(),
                                FormatSize(MaxSize(m_nUnit, m_nMaxUnits), m_nUnit).GetString());
            return FALSE;
        }
        f.value->Take(*f.text, v, m_nUnit);
        // An inch limit rounded to the hundredth can convert to just past the maximum: with 1000
        // units allowed, 3.94 inches is 1001 units and is brought back to 1000.
        f.value->units = std::clamp(f.value->units, 10, m_nMaxUnits);
        *f.text = f.value->Text(m_nUnit);
    }
    return TRUE;
}

// Hands out the values last stored. Text typed since then is not among them until
// ValidateData(TRUE, TRUE) has accepted it.
void CStpAttrDlgCore::GetStampValues(CTilePat& pattern, int& width, int& height, int& angle) {
    pattern = m_CurrentPattern;
    width = m_Width.units;
    height = m_Height.units;
    angle = m_nAngle;
}

void CStpAttrDlgCore::PassValuesToSetTool() {
    m_Host.SetPlacingStamp(m_CurrentPattern, m_Width.units, m_Height.units, m_nAngle);
}

void CStpAttrDlgCore::UpdateFromView() {
    if (m_nMode != kEditing)
        return;
    m_bBusy = TRUE;
    int w = 0, h = 0, a = 0;
    if (m_Host.GetCurrentStamp(m_CurrentPattern, w, h, a)) {
        m_Width.units = w;
        m_Height.units = h;
        m_nAngle = a;
    } else {
        // Emptying the pattern is what makes WriteFields blank the fields and SelectCurrentPattern
        // find nothing.
        m_CurrentPattern.RemoveAll();
        Defaults();
    }
    SelectCurrentPattern();
    m_bApplyEnabled = FALSE;
    WriteFields();
    m_bBusy = FALSE;
}

void CStpAttrDlgCore::SetMode(int mode) {
    if (mode == m_nMode)
        return;
    m_bBusy = TRUE;
    if (mode == kEditing) {
        // Must come before the pattern is cleared: the tool holds the placing values meanwhile,
        // and the branch below asks the host for them on the way back.
        PassValuesToSetTool();
        m_bApplyEnabled = FALSE;
        m_CurrentPattern.RemoveAll();
        m_nSelected = -1;
        m_nMode = mode;
        Defaults();
    } else {
        // The mode has to change before LayoutPatternList, which picks the first pattern and
        // informs the tool only when placing.
        m_nMode = mode;
        int w = 0, h = 0, a = 0;
        m_Host.GetPlacingStamp(m_CurrentPattern, w, h, a);
        if (m_CurrentPattern.GetSize() > 0) {
            SelectCurrentPattern();
            m_Width.units = w;
            m_Height.units = h;
            m_nAngle = a;
        } else {
            LayoutPatternList();
            Defaults();
        }
    }
    WriteFields();
    m_bBusy = FALSE;
}

void CStpAttrDlgCore::SetUnit(int unit) {
    if (unit == m_nUnit)
        return;
    m_bBusy = TRUE;
    m_nUnit = unit;
    // Both units span the same sizes, so the sizes keep their units.
    m_Width.units = std::clamp(m_Width.units, 10, m_nMaxUnits);
    m_Height.units = std::clamp(m_Height.units, 10, m_nMaxUnits);
    // Rewrites the texts from the stored sizes, so typed text that was not yet taken is lost here.
    WriteFields();
    m_bBusy = FALSE;
}

// Only editing has something to apply. While m_bBusy is set, changes that come from refilling the
// fields do not count as the user's.
void CStpAttrDlgCore::Changed() {
    if (m_nMode == kEditing && !m_bBusy)
        m_bApplyEnabled = TRUE;
}

// Stores the raw text only; the numbers stay as they were until ValidateData or a spin step reads
// it. An id that is neither width nor height means the angle.
void CStpAttrDlgCore::EditField(int id, const CString& text) {
    (id == kWidthEdit ? m_strWidth : id == kHeightEdit ? m_strHeight : m_strAngle) = text;
    Changed();
}

void CStpAttrDlgCore::SpinField(int id, int delta) {
    if (!ValuesEnabled())
        return;
    if (id == kAngleEdit) {
        // Steps from the text shown, not from m_nAngle: 359 and one up gives 0, 0 and one down
        // gives 359.
        int angle = LeadingInt(m_strAngle.Std()) + delta;
        if (angle >= 360)
            angle = 0;
        if (angle < 0)
            angle += 360;
        m_nAngle = angle;
        m_strAngle.Format("%d", angle);
    } else {
        SizeValue& value = id == kWidthEdit ? m_Width : m_Height;
        CString& text = id == kWidthEdit ? m_strWidth : m_strHeight;
        const int scale = m_nUnit == kUnitInches ? 100 : 10;
        const double typed = std::atof(text.Left(9).GetString());
        // Positions are hundredths of an inch or tenths of a millimetre. The added half matters
        // for inches: 0.29 * 100 comes out just below 29 and would be cut to 28.
        int position = m_nUnit == kUnitInches ? int(std::trunc(typed * 100 + 0.5)) : int(std::trunc(typed * 10));
        // Empty, unreadable or zero text gives position 0, so the step starts from the stored size
        // instead.
        if (position == 0)
            position = m_nUnit == kUnitInches ? CEMath::round(Units::TenthsToHundredthsOfInch(value.units)) : value.units;
        position = std::clamp(position + delta, SpinMin(m_nUnit), SpinMax(m_nUnit, m_nMaxUnits));
        value.units = ToDesignUnits(float(position) / float(scale), m_nUnit);
        // The text comes from the position, not from the rounded units, so each step shows
        // exactly: position 40 reads 0.40 while 102 units are stored.
        text = FormatSize(float(position) / float(scale), m_nUnit);
    }
    Changed();
}

void CStpAttrDlgCore::DialTurned(int angle) {
    m_nAngle = angle;
    m_strAngle.Format("%d", angle);
    Changed();
}

void CStpAttrDlgCore::Apply() {
    // The force flag is essential, as editing mode would otherwise accept the fields unread. On a
    // refusal nothing is sent and Apply stays enabled.
    if (m_nMode != kEditing || !ValidateData(TRUE, TRUE))
        return;
    m_Host.ApplyToCurrentStamp(m_CurrentPattern, m_Width.units, m_Height.units, m_nAngle);
    m_bApplyEnabled = FALSE;
}

// With nothing changed in editing mode, Enter checks the fields but leaves the stamp alone.
void CStpAttrDlgCore::PressEnter() {
    if (m_nMode == kPlacing)
        ValidateData(FALSE, TRUE);
    else if (m_bApplyEnabled)
        Apply();
    else
        ValidateData(TRUE, TRUE);
}

// Being unforced, this can refuse only when placing; in editing mode changes not applied do not
// prevent closing. It does not pass the values to the tool.
BOOL CStpAttrDlgCore::Close() {
    return ValidateData(FALSE, TRUE);
}

void CStpAttrDlgCore::ReadFolder(const CString& folder) {
    m_strFolder = CanEnterFolder(folder) ? folder : WorkingFolder();
    m_Names = ListPatternFiles(m_strFolder);
    // LoadPatterns also removes the names it could not read, which keeps m_Names and m_Patterns
    // matched index for index.
    m_Patterns = LoadPatterns(m_strFolder, m_Names);
    LayoutPatternList();
}

// Scrolls back to the top and finds the selection anew. A current pattern that is not in this
// folder stays current with no cell selected.
void CStpAttrDlgCore::LayoutPatternList() {
    m_nFirstRow = 0;
    m_nSelected = -1;
    if (m_CurrentPattern.GetSize() > 0) {
        for (size_t i = 0; i < m_Patterns.size(); ++i)
            if (m_Patterns[i] == m_CurrentPattern) {
                m_nSelected = int(i);
                break;
            }
    } else if (m_nMode == kPlacing && !m_Patterns.empty()) {
        m_nSelected = 0;
        m_CurrentPattern = m_Patterns[0];
        WriteFields();
    }
    // Comes after the choice above, so that the tool hears of a pattern just picked from the list.
    if (m_nMode == kPlacing)
        m_Host.SetPlacingHasPattern(m_CurrentPattern.GetSize() > 0);
    m_Rows = LayoutRows(int(m_Patterns.size()), m_nAreaWidth);
    m_bScrollBar = int(m_Rows.size()) * kRowHeight > m_nAreaHeight;
}

// Unlike LayoutPatternList, this leaves the rows and the scroll position alone and never picks a
// pattern itself. Of equal patterns the first is selected.
void CStpAttrDlgCore::SelectCurrentPattern() {
    m_nSelected = -1;
    for (size_t i = 0; i < m_Patterns.size(); ++i)
        if (m_CurrentPattern.GetSize() > 0 && m_Patterns[i] == m_CurrentPattern) {
            m_nSelected = int(i);
            break;
        }
}

// TRUE means that a pattern's cell was hit, even the one already selected. In editing mode without
// a stamp there is nothing to give a pattern to.
BOOL CStpAttrDlgCore::SelectPatternAt(int x, int y) {
    if (m_nMode == kEditing && m_CurrentPattern.GetSize() == 0)
        return FALSE;
    if (x < 1 || y < 1 || x >= m_nAreaWidth - 1 || y >= m_nAreaHeight - 1)
        return FALSE;
    int index = 0;
    for (int row = 0; row < int(m_Rows.size()); ++row) {
        if (row < m_nFirstRow) {
            // Rows scrolled off still count towards the index: with rows of 4, 4 and 2 and first
            // row 1, the third cell of the top visible row is pattern 4 + 2 = 6.
            index += m_Rows[size_t(row)];
            continue;
        }
        const int top = (row - m_nFirstRow) * kRowHeight;
        if (y >= top && y < top + kRowHeight) {
            const int cell = x / kCellWidth;
            if (cell >= m_Rows[size_t(row)])
                return FALSE;
            const int candidate = index + cell;
            if (candidate != m_nSelected) {
                if (m_nMode == kEditing)
                    m_bApplyEnabled = TRUE;
                m_nSelected = candidate;
                m_CurrentPattern = m_Patterns[size_t(candidate)];
                // Writes only into blank fields, so picking another pattern does not overwrite
                // typed text.
                if (m_strWidth.IsEmpty())
                    WriteFields();
            }
            return TRUE;
        }
        index += m_Rows[size_t(row)];
    }
    return FALSE;
}

void CStpAttrDlgCore::Scroll(int code, int position) {
    int row = m_nFirstRow;
    switch (code) {
    case 0: row -= 1; break;
    case 1: row += 1; break;
    case 2: row -= 2; break;
    case 3: row += 2; break;
    // The thumb position counts hundredths of a row and is rounded to the nearest: 249 gives row
    // 2, 250 gives row 3.
    case 4: row = (position + 50) / 100; break;
    default: return;
    }
    m_nFirstRow = ClampFirstRow(row, int(m_Rows.size()));
}

// Reacts to exactly one notch either way, as one line; other deltas do nothing.
void CStpAttrDlgCore::Wheel(int delta) {
    if (delta == -120)
        Scroll(1);
    else if (delta == 120)
        Scroll(0);
}
