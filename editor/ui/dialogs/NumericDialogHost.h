// INumericDialogHost: what the numeric rotate, size and offset dialogs ask of the editing view
// while they are open. The dialogs only collect values and show a preview; the view (reached
// through the program) does the preview's edits, which push no undo step, and takes them back.
// Every answer has a safe default, so a dialog without a host shows no preview.
#pragma once

#include "platform/core/base/Rect.h"

class CWnd;

class INumericDialogHost {
public:
    virtual ~INumericDialogHost() = default;

    // The main window's top-left corner in screen pixels; the dialogs open 20 pixels inside it.
    virtual CPoint GetMainWindowOrigin() { return CPoint(0, 0); }
    // 0 millimetres, 1 inches.
    virtual int GetUnit() { return 0; }
    // Page rectangles in tenths of a millimetre, and the selection on the screen.
    virtual CRect GetSelectionOutlineRect() { return CRect(0, 0, 0, 0); }
    virtual CRect GetSelectionFrameRect() { return CRect(0, 0, 0, 0); }
    virtual CRect GetSelectionDeviceRect() { return CRect(0, 0, 0, 0); }
    // The widest line of the selection, tenths of a millimetre.
    virtual int GetSelectionMaxLineWidth() { return 0; }
    // TRUE when any selected object is a stitch-data object.
    virtual BOOL SelectionHasStitchObjects() { return FALSE; }
    virtual void InvalidateViewRect(const CRect& /*deviceRect*/) {}
    virtual void MarkPictureStale() {}

    // Rotation preview: turns the selection about (cx, cy) with no undo step.
    virtual void RotateSelectionNoUndo(int /*cx*/, int /*cy*/, float /*angle*/) {}
    // The angle dial in the square given (client coordinates of parent); nullptr without one.
    virtual CWnd* CreateAngleDial(CWnd* /*parent*/, const CRect& /*square*/, UINT /*id*/) { return nullptr; }
    virtual void SetDialAngle(CWnd* /*dial*/, int /*degrees*/) {}
    virtual int GetDialAngle(CWnd* /*dial*/) { return 0; }

    // Size preview: scales the selection from its present size, keeping the commands made for
    // the take-back; FALSE when nothing was scaled.
    virtual BOOL PreviewSelectionSize(float /*sx*/, float /*sy*/, BOOL /*keepPattern*/) { return FALSE; }
    // Undoes and deletes the kept commands, the last first, and clears the moved marks of the
    // selected outlines. Nothing when no preview is kept.
    virtual void TakeBackSizePreview() {}

    // Offset preview: adds the offset outlines of the selected outline (distance in millimetres,
    // the sign choosing the side) as new objects and selects them; FALSE when none resulted.
    // The host remembers the outline that was selected to select it again on the take-back.
    virtual BOOL PreviewOffsetOutlines(float /*distanceMm*/, int /*count*/, int /*option*/) { return FALSE; }
    // Undoes the kept new-object commands, deletes the outlines and selects the remembered
    // outline again.
    virtual void TakeBackOffsetPreview() {}
};
