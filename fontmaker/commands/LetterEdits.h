// The edit operations of the letter view without windows: each builds one undo step of edit
// commands over the view's selection or selected edit points, does them at once and hands the
// step to the document's undo store; and the arithmetic of the select tool's sizing and rotating
// drags, the point conversions' tests and the arrow keys' point steps.
#pragma once

#include "fontmaker/commands/EditCmds.h"
#include "fontmaker/commands/LetterSelection.h"

#include "platform/core/base/Rect.h"

#include <memory>
#include <vector>

class CGlyphwrightDoc;

class CLetterEdits {
public:
    CLetterEdits(CGlyphwrightDoc& doc, CLetterSelection& selection) : m_Doc(doc), m_Sel(selection) {}

    // One new figure appended; the selection is not changed.
    void AddNewObject(std::unique_ptr<CFntObj> figure);
    // New figures (not in the letter, already selected in this order) appended as one step.
    void AddSelectionAsNew(std::vector<std::unique_ptr<CFntObj>> figures);
    // The selected figures removed as one step; the selection itself is the caller's.
    void DeleteSelection();
    // With merge the offsets go to the newest step's moves (a held arrow key).
    void MoveSelectionBy(int dx, int dy, bool merge);
    // Copies moved by the offsets become the selection and one step.
    void CopySelectionBy(int dx, int dy);
    // Grips 11 and 12 (width lines, x; the limits become the user's), 13 to 15 (guide lines, y).
    void MoveGuideLine(int x, int y, int grip);
    void ScaleSelection(int cx, int cy, float sx, float sy);
    void RotateSelection(int cx, int cy, float angle);
    // Modes 0 left, 1 centre, 2 right, 3 top, 4 middle, 5 bottom of the selection's bound box.
    void AlignSelection(int mode);
    // The letter's figures put in the order given.
    void ApplySewingOrder(const std::vector<CFntObj*>& order);

    void AddPoint(std::vector<int> indices, const CAddPunchPointCmd::Group& rail1, const CAddPunchPointCmd::Group& rail2);
    void MoveSelectedPoints(int dx, int dy, bool merge);
    void MoveControlPoint(const CAnchorPoint& anchor, int whichRecord);
    // The selected points with their rung partners; a deletion that would leave nothing of the
    // figure beeps and changes nothing.
    void DeleteSelectedPoints();
    void ToStraightLine();
    void ToCurve();
    void ToSmoothPoint();
    void ToSymmetryPoint();
    void ToCuspPoint();
    // Kinds 1 straight, 2 curve, 6 smooth, 7 symmetric, 8 corner.
    bool CanConvertSelectedPoints(int kind) const;

private:
    enum class Conversion { Straight, Curve, Smooth, Symmetric, Cusp };
    void ConvertPoints(Conversion to);
    CGlyphwrightDoc& m_Doc;
    CLetterSelection& m_Sel;
};

namespace letterview {

// Whether one anchor can take the conversion of the kind (1, 2, 6, 7, 8; any other never).
bool CanConvertPoint(const CAnchorPoint& anchor, int kind);

// Block point i of the figure not on its segment's first or last rung (smooth, symmetric and
// corner conversions skip those); FALSE also for points outside blocks.
bool IsInnerBlockPoint(const CSewFig& figure, int index, bool& isBlock);

struct ScaleFactors {
    float sx = 1.0f;
    float sy = 1.0f;
    CPoint fixed;
};
// The factors and fixed point of a sizing drag: bound is the selection's box, sized the dragged
// box, anchor the drag's anchor point, handle its code (2 to 9); centre scales about the middle.
ScaleFactors GetScaleFactors(const CRect& bound, const CRect& sized, CPoint anchor, int handle, bool centre);

// The angle of a rotating drag at the centre of the shape box, from the handle's reference
// point to the pointer, degrees 0 to below 360; snap gives steps of 15.
float GetRotationAngle(const CRect& shape, int handle, CPoint pointer, bool snap, CPoint& centre);

// The frame the selection box gets when handle (2 to 9) is dragged to the pointer: corners keep
// the proportions by the smaller relative change, sides move alone; centre sizes about the middle;
// no side gets shorter than the minimum (a side dragged across flips). corner receives the dragged
// corner (or the dragged side's point); the frame is normalised.
CRect SizedFrame(const CRect& box, int handle, CPoint pointer, bool centre, int minWidth, int minHeight, CPoint& corner);

// A width line's x kept on the page, a guide line's y in its third of the page (grips 11 to 15).
CPoint ClampGuideDrag(int grip, CPoint letter);

// The whole-unit offset an arrow key moves edit points by, from the exact offset in the figure's
// own units: a nearly straight step keeps at least one unit along its main axis, a slanted one
// keeps its ratio.
CPoint PointKeyOffset(double dx, double dy);

} // namespace letterview
