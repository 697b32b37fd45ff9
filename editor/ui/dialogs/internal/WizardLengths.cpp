/*
 * Moves a wizard value between its three forms: the stored float, the text of a field and the
 * whole-number position of a spin. Each conversion depends on the unit and on whether the value is
 * a density, so all of them must be called with the same pair. One spin step is 0.1 in
 * millimetres, 0.01 in inches and 1 for a density in inches.
 */
#include "editor/ui/dialogs/internal/WizardLengths.h"

#include "geometry/Units.h"

#include "geometry/EMath.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/controls/Static.h"

#include <cstdio>
#include <cstdlib>

namespace wizardlen {

namespace {
// The single-precision inch that the stored values were always converted with.
constexpr float kWizardInch = Units::kMmPerInchSingle;
} // namespace

CString Format(float value, int unit, bool density) {
    char text[64];
    if (unit == 0)
        std::snprintf(text, sizeof text, "%.1f", double(value));
    else if (density)
        std::snprintf(text, sizeof text, "%d", int(value));
    else
        std::snprintf(text, sizeof text, "%.2f", double(value));
    return CString(text);
}

// 2.57 mm is cut to step 25 here, while the text "2.57" is rounded to 26 by StepsOfText.
int StepsOf(float value, int unit, bool density) {
    if (unit == 0)
        return int(value * 10.0f);
    return density ? int(value) : int(value * 100.0f);
}

int StepsOfText(const CString& text, int unit, bool density) {
    // The field is read as the spin's notification saw it: ten characters at most.
    const CString head = text.Left(10);
    const double value = std::atof(head.GetString());
    if (unit == 0)
        return CEMath::round(value * 10.0);
    return density ? CEMath::round(value) : CEMath::round(value * 100.0);
}

float ValueOfSteps(int position, int unit, bool density) {
    if (unit == 0)
        return float(position) / 10.0f;
    return density ? float(position) : float(position) / 100.0f;
}

float ChangeUnit(float value, int from, int to, bool density) {
    if (from == to)
        return value;
    // 25.4 mm are divided to 1 inch, but 4 lines per mm are multiplied to 101.6 per inch, which
    // Format then shows as 101.
    const bool toInches = to != 0;
    // Lengths shrink into inches while densities grow, and back.
    return toInches != density ? value / kWizardInch : value * kWizardInch;
}

float Clamp(float value, const Range& range, int unit) {
    if (value < range.Min(unit))
        return range.Min(unit);
    if (value > range.Max(unit))
        return range.Max(unit);
    return value;
}

void SetWizardSpin(CWnd* dialog, UINT spinId, const Range& range, int unit, float value) {
    auto* spin = static_cast<CSpinButtonCtrl*>(dialog->GetDlgItem(spinId));
    if (!spin)
        return;
    UDACCEL accel[2] = {{0, 1}, {2, 5}};
    spin->SetAccel(2, accel);
    // The range goes in before the position, because a spin control limits a new position to the
    // range it has at that moment.
    spin->SetRange32(unit ? range.spinMinIn : range.spinMinMm, unit ? range.spinMaxIn : range.spinMaxMm);
    spin->SetPos32(StepsOf(value, unit, range.density));
}

void ShowStepPicture(CWnd* dialog, UINT pictureId, CBitmap& held, UINT& heldId, UINT bitmap, BOOL greyed) {
    auto* picture = static_cast<CStatic*>(dialog->GetDlgItem(pictureId));
    if (!picture)
        return;
    if (heldId != bitmap) {
        CBitmap next;
        // The control gets the new bitmap before the old one is deleted, so it is not left with a
        // dead handle. If loading fails, the old picture and heldId stay, and the next call tries
        // again.
        if (next.LoadBitmap(bitmap)) {
            picture->SetBitmap(HBITMAP(next));
            held.DeleteObject();
            held.Attach(next.Detach());
            heldId = bitmap;
        }
    }
    if (greyed) {
        CClientDC dc(picture);
        CRect rect;
        picture->GetClientRect(&rect);
        rect.DeflateRect(2, 2);
        dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    }
}

} // namespace wizardlen
