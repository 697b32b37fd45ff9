// The illustrations of the hint area, each computing its figure from the pane's values and the
// hint window's size. Where a value from a file would give a step that does not advance (a
// density, size, pitch or unit of 0), the figure keeps its background and leaves out what would
// not advance; every loop has a cap.
#pragma once

#include "editor/ui/attributes/hints/HintFigure.h"

class CAffineTrans;
class CTilePat;

namespace SewAttrHints {

constexpr COLORREF kHintWhite = RGB(255, 255, 255);

// White over the whole window.
void FillWhite(HintFigure& fig, const HintInputs& in);

// Running stitch and zigzag.
void RunPitch(HintFigure& fig, const HintInputs& in, float pitch);
void Run(HintFigure& fig, const HintInputs& in);
void Zigzag(HintFigure& fig, const HintInputs& in);

// Motif line. The tracing program's variant has no offset, no lead-in run, starts at x = 15 and
// has no start/end overlay.
float MotifLeadWidth(const CTilePat* pattern, float width);
float MotifSpareWidth(const CTilePat* pattern, float width);
void MotifUnit(HintFigure& fig, const CTilePat* pattern, float x, float y, float width, float height,
               float interval, float minPitch, float* nextX, float* nextY, bool first,
               const CAffineTrans* transform);
void MotifLine(HintFigure& fig, const HintInputs& in, const CTilePat* pattern, float width, float height,
               int hArrange, int vArrange, float offset, float interval, bool tracing = false);

// Decorative lines.
void EVStitch(HintFigure& fig, const HintInputs& in, int v);
void Stem(HintFigure& fig, const HintInputs& in);
void Candlewick(HintFigure& fig, const HintInputs& in);
// The red start/end run with its arrow head over a grey sample.
void StartEndOverlay(HintFigure& fig, int x0, int cy, int width, int step, int v);

// Undersew and cutwork.
void LineUndersew(HintFigure& fig, const HintInputs& in);
void RegionUndersew(HintFigure& fig, const HintInputs& in);
void PunchUndersew(HintFigure& fig, const HintInputs& in);
void CutRest(HintFigure& fig, const HintInputs& in);
void CutNeedle(HintFigure& fig, const HintInputs& in);

// Fill, direction and programmable fill.
void FillDensity(HintFigure& fig, const HintInputs& in);
void DirectionAngle(HintFigure& fig, const HintInputs& in);
void DirectionType(HintFigure& fig, const HintInputs& in);
void StepPitch(HintFigure& fig, const HintInputs& in);
void ProgFill(HintFigure& fig, const HintInputs& in);
void ProgFillTile(HintFigure& fig, const CTilePat* pattern, float left, float top, float right, float bottom,
                  const CAffineTrans* transform);

// Motif fill and net fill.
void MotifFill(HintFigure& fig, const HintInputs& in);
void MotifRunPitch(HintFigure& fig, const HintInputs& in);
void NetFill(HintFigure& fig, const HintInputs& in, float interval);

// Stitch rows.
void PullComp(HintFigure& fig, const HintInputs& in);
void Feather(HintFigure& fig, const HintInputs& in);
void PipingRows(HintFigure& fig, const HintInputs& in, float pitch, float density, int frequency);
void TurningType(HintFigure& fig, const HintInputs& in);
void HalfStitch(HintFigure& fig, const HintInputs& in, int value, int defined);
void DensGradation(HintFigure& fig, const HintInputs& in);
void ProgFillBaseSew(HintFigure& fig, const HintInputs& in);

// Shapes and bitmaps.
void LineConnection(HintFigure& fig, const HintInputs& in);
void RegionConnection(HintFigure& fig, const HintInputs& in);
// The tracing program shows its own bitmaps 548 and 549.
void SharpCorner(HintFigure& fig, const HintInputs& in, bool tracing = false);
void CrossSize(HintFigure& fig, const HintInputs& in);
void CrossTimes(HintFigure& fig, const HintInputs& in);
void CircleDensity(HintFigure& fig, const HintInputs& in);
void RadialDensity(HintFigure& fig, const HintInputs& in);
void SpiralDensity(HintFigure& fig, const HintInputs& in);
void RunningRoute(HintFigure& fig, const HintInputs& in, int routeType);
void StipplingSpace(HintFigure& fig, const HintInputs& in);
void PipingDirection(HintFigure& fig, const HintInputs& in, int direction, float density);

// Rotates p about (cx, cy) by angle radians, each coordinate rounded half away from zero.
void RotatePointAbout(POINT* p, int cx, int cy, double angle);

} // namespace SewAttrHints
