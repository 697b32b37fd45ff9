// ITraceProgram: what the tracing engine asks of the tracing program that made it. The program
// hands one to each engine it makes (the document's and the open dialog's preview engine); tests
// hand a recording fake.
#pragma once

#include "tracer/engine/SewAttrRecord.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <string>

struct AreaItem;
class CBrush;
class CColData;
class CDC;
class CDWordArray;
class COthc;
class CPalette;
class CPen;
class CTilePat;

// The stages of the tracing program that the engine tests.
enum DesignStage : int { STAGE_IMAGE = 1, STAGE_FIGURE = 5, STAGE_SEW_ATTR = 6, STAGE_PREVIEW = 7 };

class ITraceProgram {
public:
    virtual ~ITraceProgram() = default;

    // 1041 in the Japanese edition, where a density default and the default colour differ.
    virtual int GetLanguage() const = 0;
    // The thread colour database; its current chart gives the colours of new figures.
    virtual const CColData& GetColData() const = 0;

    // The current tool number of the tracing program.
    virtual int GetTraceTool() const = 0;
    virtual void SetTraceTool(int tool) = 0;

    // The system's default beep: an edit was refused.
    virtual void Beep() = 0;
    // A message of the program's resources by id, shown system-modal (641: the work memory of an
    // operation could not be had).
    virtual void ShowSystemModalMessage(UINT textId) = 0;

    // The text of the status pane (pane 3120), redrawn at once.
    virtual void SetStatusPaneText(const char* text) = 0;

    // The progress element of the status bar (element 3802). The width in pixels the bar offers
    // for it; finds the element or creates it with that width and height (false when neither);
    // whether it exists; its range and position; removing it.
    virtual int GetProgressOfferedWidth() const = 0;
    virtual bool FindOrCreateProgress(int width, int height) = 0;
    virtual bool HasProgress() const = 0;
    virtual void SetProgressRange(int range) = 0;
    virtual int GetProgressRange() const = 0;
    virtual void SetProgressPos(int position) = 0;
    virtual void RemoveProgress() = 0;
    // Lays the status bar out again and redraws the frame at once.
    virtual void RecalcStatusBarAndRedraw() = 0;

    // Removes and dispatches one pending message of the window thread, if there is one, so a
    // long loop keeps the window alive.
    virtual void PumpOneMessage() = 0;

    // ---- What the engine's top layer reads and draws through ----

    // The program-wide stage (DesignStage) and unit setting (non-zero for inches).
    virtual int GetStage() const = 0;
    virtual int GetTraceUnit() const = 0;
    // The attribute pane's current region and line colour indexes (thread id - 1), its line
    // attributes and its region attributes (GetDefaultSewAttr), which the engine copies into
    // every attribute record and whose base points it writes before applying.
    virtual int GetRegionColorIndex() const = 0;
    virtual int GetLineColorIndex() const = 0;
    virtual const LineSewRecord& GetLineSewRecord() const = 0;
    virtual SewAttrRecord& GetDefaultSewAttr() = 0;
    // The colour the application keeps for new lines.
    virtual COLORREF GetNewLineColor() const = 0;

    // The thread colours by index: the colour, one cached pen (dotted dark grey for a negative
    // index) and one cached brush; null when the program has none.
    virtual COLORREF GetThreadColorRGB(int index) const = 0;
    virtual CPen* GetThreadColorPen(int width, int index) = 0;
    virtual CBrush* GetThreadColorBrush(int index) = 0;

    // The drawing subroutines, all in XOR so that drawing twice removes what was drawn: the
    // selection frame with the handles of the mask (bit i-1 handle i, bit 8 the rotate handle);
    // a rectangle; a frame turned by angle radians about its centre; the point markers of a line
    // (selected indexes highlighted, flags 1 | 2 start is a junction | 4 end is a junction); a
    // polyline with marked indexes; the snap marker; spokes from the first point to each other.
    virtual void DrawXorFrame(CDC* dc, const RECT& frame, UINT handleMask) = 0;
    virtual void DrawXorRect(CDC* dc, const RECT& rect) = 0;
    virtual void DrawXorRotatedFrame(CDC* dc, const RECT& frame, double angle) = 0;
    virtual void DrawPointMarkers(CDC* dc, const POINT* points, int count, const CDWordArray* selected,
                                  int startIndex, int flags) = 0;
    virtual void DrawXorPolyline(CDC* dc, const POINT* points, int count, const CDWordArray* marked) = 0;
    virtual void DrawSnapMarker(CDC* dc, POINT at) = 0;
    virtual void DrawXorSpokes(CDC* dc, const POINT* points, int count) = 0;
    // Whether the device context draws into the tracing program's view (feedback belongs there).
    virtual bool IsTracingView(CDC* dc) const = 0;

    // The hole dialog (resource 403) on a copy of an area with its holes: it switches holes with
    // COthc::ToggleHoleAt and paints them with COthc::DrawHoleOutlines. True for OK; changed
    // tells whether a hole was switched.
    virtual bool RunHoleDialog(COthc& engine, AreaItem& copy, int zoom, bool& changed) = 0;
    // The stamp dialog: whether it exists, its loaded flag, its validation (false: the input was
    // refused) and its pattern, size in tenths of a millimetre and angle in degrees.
    virtual bool HasStampDialog() const = 0;
    virtual bool IsStampDialogLoaded() const = 0;
    virtual bool ValidateStampDialog() = 0;
    virtual void GetStampDialogValues(CTilePat& pattern, int& width, int& height, int& angle) const = 0;

    // A text of the program's resources (514, 515 units, 5004, 5005 labels, 5070 the angle's
    // unit, 57345 the idle message); empty when it has none.
    virtual std::string LoadText(UINT textId) const = 0;
    // A message box with an OK button (2256: an area too complex for the attributes).
    virtual void ShowMessage(UINT textId) = 0;

    // ---- What the outline design file and its open dialog ask ----

    // Rebuilds the thread colour palette from the colour database's colours of id 100 upward,
    // after a read registered new thread colours (message 641 and the old palette kept when its
    // memory cannot be had).
    virtual void RebuildThreadPalette() {}
    // The thread colour palette, built on first use; null when it cannot be had.
    virtual CPalette* GetThreadPalette() { return nullptr; }
};
