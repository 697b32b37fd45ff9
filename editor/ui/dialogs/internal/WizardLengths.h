// The length and density values that the applique and cutwork wizards share: their text in the
// dialog's unit, their spin steps and their change of unit. A unit is 0 for millimetres, 1 for
// inches; a density is lines per millimetre or lines per inch.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/windows/Wnd.h"

namespace wizardlen {

// The range and the default of one value in both units.
struct Range {
    float minMm, maxMm, defMm;
    float minIn, maxIn, defIn;
    int spinMinMm, spinMaxMm, spinMinIn, spinMaxIn;
    bool density;

    float Min(int unit) const { return unit ? minIn : minMm; }
    float Max(int unit) const { return unit ? maxIn : maxMm; }
    float Default(int unit) const { return unit ? defIn : defMm; }
};

// "%.1f" in millimetres, "%.2f" in inches, a density in inches as its whole part.
CString Format(float value, int unit, bool density);
// The spin position of a value, cut toward zero.
int StepsOf(float value, int unit, bool density);
// The spin position of a field's text, to the nearest step; text that is no number gives 0.
int StepsOfText(const CString& text, int unit, bool density);
// The value of a spin position.
float ValueOfSteps(int position, int unit, bool density);
// A value stored in one unit, read in another: 25.4 taken in single precision.
float ChangeUnit(float value, int from, int to, bool density);
// The value kept inside the range.
float Clamp(float value, const Range& range, int unit);
// The spins' acceleration: one step, five after two seconds held.
void SetWizardSpin(CWnd* dialog, UINT spinId, const Range& range, int unit, float value);
// A step picture of a wizard: the bitmap loaded into the picture control unless it already shows
// it (held keeps the loaded bitmap, heldId its id), then, when greyed, covered in the face colour.
void ShowStepPicture(CWnd* dialog, UINT pictureId, CBitmap& held, UINT& heldId, UINT bitmap, BOOL greyed);

} // namespace wizardlen
