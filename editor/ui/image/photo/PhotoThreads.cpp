/*
 * Gives every thread one running index across the charts, in chart order, and turns that index
 * back into a chart, a thread and an id. The chart combo uses a different order, user charts
 * before system charts, so its positions pass through a pair of inverse mappings. The remaining
 * helpers keep no state between calls: they adjust and recolour bitmaps, convert pitches between
 * display and stored units, and lay out the tone candidates that surround a current choice.
 */
#include "editor/ui/image/photo/PhotoThreads.h"

#include "charts/ColData.h"
#include "editor/model/attrrules/colours/ChartNames.h"
#include "shared/controls/ComboDropWidth.h"
#include "editor/ui/image/photo/PhotoHost.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/ui/dialogs/MessageBox.h"

#include "photolines/bitmap/BitmapEx.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cmath>

namespace PhotoStitch {

CString ThreadListName(const CString& code, const CString& name) {
    return name.IsEmpty() ? code : name;
}


void Host::Message(UINT id) const {
    if (showMessage)
        showMessage(id);
    else
        AfxMessageBox(id, MB_OK | MB_ICONINFORMATION);
}

void TellUser(const Host* host, UINT id) {
    if (host)
        host->Message(id);
    else
        AfxMessageBox(id, MB_OK | MB_ICONINFORMATION);
}

// An id the dialog doesn't have is ignored, so callers needn't check which controls a layout
// contains.
void EnableItem(CWnd& dialog, UINT id, BOOL enable) {
    if (CWnd* control = dialog.GetDlgItem(int(id)))
        control->EnableWindow(enable);
}

void SetSpinAccelerations(CSpinButtonCtrl& spin) {
    // Each pair is seconds held, then step: by 1 at once, by 5 after two seconds, by 10 after
    // four.
    UDACCEL steps[3] = {{0, 1}, {2, 5}, {4, 10}};
    spin.SetAccel(3, steps);
}

int ThreadTotal(const CColData& colours) {
    int total = 0;
    // A negative count is taken as 0 here, in ChartBase and in ThreadOfIndex; all three must agree
    // or the running indexes shift.
    for (int c = 0; c < colours.GetChartNum(); ++c)
        total += std::max(colours.GetThreadNum(c), 0);
    return total;
}

int ChartBase(const CColData& colours, int chart) {
    int base = 0;
    for (int c = 0; c < chart && c < colours.GetChartNum(); ++c)
        base += std::max(colours.GetThreadNum(c), 0);
    return base;
}

// With charts of 3 and 4 threads, index 5 gives chart 1, thread 2. On false, chart and thread are
// left untouched.
bool ThreadOfIndex(const CColData& colours, int index, int& chart, int& thread) {
    if (index < 0)
        return false;
    int base = 0;
    for (int c = 0; c < colours.GetChartNum(); ++c) {
        const int count = std::max(colours.GetThreadNum(c), 0);
        // An empty chart can't match here, so its base passes unchanged to the next chart.
        if (index < base + count) {
            chart = c;
            thread = index - base;
            return true;
        }
        base += count;
    }
    return false;
}

UINT IdOfIndex(const CColData& colours, int index) {
    int chart = 0, thread = 0;
    return ThreadOfIndex(colours, index, chart, thread) ? colours.GetID(chart, thread) : 0;
}

// The two mappings below rely on this insertion order, so a combo that sorts its entries would
// select the wrong chart.
void FillChartCombo(CComboBox& combo, const CColData& colours, int chart, int languageId) {
    combo.ResetContent();
    const int all = colours.GetChartNum(), system = colours.GetSysChartNum();
    for (int c = system; c < all; ++c)
        combo.AddString(colours.GetChartName(c));
    for (int c = 0; c < system; ++c) {
        CString name = colours.GetChartName(c);
        if (languageId == 1041)
            LocalizeMakerChartName(name);
        combo.AddString(name);
    }
    combo.SetCurSel(ComboIndexOfChart(colours, chart));
    // Chart names are long and the charts many: the list is as wide as its longest name.
    FitComboDropWidth(&combo, true);
}

// With 2 system and 3 user charts, entry 0 is chart 2 and entry 3 is chart 0.
int ChartOfComboIndex(const CColData& colours, int index) {
    const int users = colours.GetUserChartNum();
    return index < users ? colours.GetSysChartNum() + index : index - users;
}

int ComboIndexOfChart(const CColData& colours, int chart) {
    const int system = colours.GetSysChartNum();
    return chart < system ? colours.GetUserChartNum() + chart : chart - system;
}

UINT DarkestThread(const CColData& colours, int chart) {
    if (chart < 0 || chart >= colours.GetChartNum())
        return 0;
    CBitmapEx measure;
    const RGBQUAD black{0, 0, 0, 0};
    double best = 0;
    int found = -1;
    for (int t = 0; t < colours.GetThreadNum(chart); ++t) {
        const double d = measure.ColorDistance(Quad(colours.GetColor(chart, t)), black, 0);
        // The strict comparison keeps the earlier thread on a tie; an empty chart leaves found at
        // -1 and yields 0.
        if (found < 0 || d < best)
            best = d, found = t;
    }
    return found < 0 ? 0 : colours.GetID(chart, found);
}

void AdjustPicture(const CBitmapEx& source, CBitmapEx& target, int s1, int s2) {
    CBitmapEx copy;
    copy.CopyHandle(const_cast<CBitmapEx&>(source));
    // 5 is neutral for both settings, since both formulas below then give 0, so the imaging pass
    // is skipped.
    if (s1 == 5 && s2 == 5) {
        target.FreeBMP();
        target.CopyHandle(copy);
        return;
    }
    CImagingControl holder;
    HGLOBAL dib = copy.GetDIB() ? copy.CopyDIB() : nullptr;
    const bool loaded = dib && holder.SetDIB(dib) == CImagingControl::kOk;
    if (dib)
        GlobalFree(dib);
    if (loaded) {
        // A setting of 7 gives brightness 200 and contrast 400.
        holder.Brightness((s1 - 5) * 100);
        holder.Contrast(s2 * 200 - 1000);
    }
    // If loading or export fails, target keeps its earlier picture.
    if (HGLOBAL out = loaded ? holder.GetDIB() : nullptr) {
        target.FreeBMP();
        target.SetHDIB(out);
        target.IncreaseColorTrue();
    }
}

void RecolorPixels(CBitmapEx& picture, RGBQUAD newColour, RGBQUAD oldColour) {
    if (!picture.GetDIB() || picture.GetBitCount() != 24)
        return;
    BYTE* bits = picture.FindBitmapBits();
    for (int y = 0; y < picture.GetHeight(); ++y) {
        // Rows are stepped by stride because they may be padded beyond three bytes per pixel.
        BYTE* p = bits + size_t(y) * size_t(picture.GetStride());
        for (int x = 0; x < picture.GetWidth(); ++x, p += 3)
            if (p[0] == oldColour.rgbBlue && p[1] == oldColour.rgbGreen && p[2] == oldColour.rgbRed)
                p[0] = newColour.rgbBlue, p[1] = newColour.rgbGreen, p[2] = newColour.rgbRed;
    }
}

// Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double value) {
    return int(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

float ShownPitch(int pitch, int inch) {
    return float(Units::MmToUnit(Units::TenthsToMm(pitch), inch != 0));
}

// Pitches are stored in tenths of a millimetre, held to 2 to 10 mm: 0.1 inch is 25.4 tenths,
// stored as 25.
int StoredPitch(float shown, int inch) {
    const int stored = inch ? Round(Units::InchesToTenthsTenFirst(double(shown)))
                            : Round(double(Units::MmToTenthsSingle(shown)));
    return std::clamp(stored, 20, 100);
}

// The six cells form two rows of three, and CandidatePair of the selected cell must return the
// given tones. Tones 5 and 5 give bases 5 and 3, cell 4. Near a limit the bases shift to stay
// within 0 to 10 and the selection moves along: 9 and 9 give bases 7 and 5, cell 2.
CandidateBase CandidatesFor(int tone1, int tone2) {
    CandidateBase base;
    base.selected = 4;
    base.b1 = tone1;
    if (base.b1 + 2 > 10) {
        base.b1 = tone1 - 2;
        base.selected -= 3;
    }
    base.b2 = tone2 - 2;
    if (base.b2 < 0) {
        base.b2 = tone2;
        base.selected -= 1;
    } else if (base.b2 + 4 > 10) {
        base.b2 = tone2 - 4;
        base.selected += 1;
    }
    return base;
}

void CandidatePair(const CandidateBase& base, int cell, int& tone1, int& tone2) {
    tone1 = cell < 3 ? base.b1 + 2 : base.b1;
    tone2 = base.b2 + 2 * (cell % 3);
}

int NormaliseAngle(int angle) {
    if (angle < 0)
        angle = 360 - (-angle % 360);
    // The last remainder matters for negative full turns: -360 becomes 360 above, then 0.
    return angle % 360;
}

} // namespace PhotoStitch
