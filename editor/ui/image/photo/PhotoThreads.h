// The photo stitch wizard's reckoning with threads, tone values and units, shared by its
// dialogs: the colour table's index over all charts, the chart combo's order (user charts
// first), the darkest thread, the picture's tone adjustment, and the pitch and hatch units.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

class CBitmapEx;
class CColData;
class CComboBox;
class CSpinButtonCtrl;
class CWnd;

namespace PhotoStitch {

// The strings the dialogs show: the unit labels, lines per inch, "from picture" and the message
// of a chart without threads.
constexpr UINT kMillimetresLabel = 841, kInchesLabel = 842, kLinesPerInchLabel = 854, kFromPictureLabel = 1750,
               kEmptyChartMessage = 1751;

// A dialog's control enabled or disabled, when it has it.
void EnableItem(CWnd& dialog, UINT id, BOOL enable);
// The spins' steps: 1 at first, 5 after two seconds, 10 after four.
void SetSpinAccelerations(CSpinButtonCtrl& spin);

// What the thread lists' Name column shows for a thread: its name, or its code when it has none.
CString ThreadListName(const CString& code, const CString& name);

// Threads over all charts: N, the colour table's background index.
int ThreadTotal(const CColData& colours);
// The table index of a chart's first thread.
int ChartBase(const CColData& colours, int chart);
// The chart and thread of a table index; false past all charts.
bool ThreadOfIndex(const CColData& colours, int index, int& chart, int& thread);
// The thread id of a table index; 0 past all charts (the background entry).
UINT IdOfIndex(const CColData& colours, int index);

// The chart combo: user charts first, then the system charts.
void FillChartCombo(CComboBox& combo, const CColData& colours, int chart, int languageId);
int ChartOfComboIndex(const CColData& colours, int index);
int ComboIndexOfChart(const CColData& colours, int chart);

// The thread of the chart nearest to black (first on ties); 0 when the chart holds none.
UINT DarkestThread(const CColData& colours, int chart);

// The source toned by the two values (5 neutral): brightness (s1 - 5) x 100 and contrast
// s2 x 200 - 1000 in a short-lived imaging holder; a plain copy at (5, 5). The target keeps what
// it held when the holder cannot take the picture.
void AdjustPicture(const CBitmapEx& source, CBitmapEx& target, int s1, int s2);
// Every pixel of the old colour gets the new one.
void RecolorPixels(CBitmapEx& picture, RGBQUAD newColour, RGBQUAD oldColour);

// The pitch field: tenths of a millimetre shown in millimetres or inches and stored back,
// limited to 20 to 100.
float ShownPitch(int pitch, int inch);
int StoredPitch(float shown, int inch);
// Half away from zero, as everywhere in the wizards.
int Round(double value);

// The tone candidates: the base pair and the selected cell for the current pair, and the pair of
// a cell (two rows of three).
struct CandidateBase {
    int b1 = 0, b2 = 0, selected = 4;
};
CandidateBase CandidatesFor(int tone1, int tone2);
void CandidatePair(const CandidateBase& base, int cell, int& tone1, int& tone2);

// An angle into 0 to 359.
int NormaliseAngle(int angle);

inline RGBQUAD Quad(COLORREF c) {
    return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

} // namespace PhotoStitch
