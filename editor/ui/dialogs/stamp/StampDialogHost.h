// What the stamp dialog needs of the program that shows it, and what the program's stamp tools
// need of the open dialog. The editor answers through its view and stamp tools; the tracing
// program through its tracing engine.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Types.h"

// The open stamp dialog as the tools see it; set while the dialog lives.
class IStampToolDialog {
public:
    virtual ~IStampToolDialog() = default;
    // FALSE when a value is refused (the dialog has shown its range message).
    virtual BOOL ValidateData(BOOL force, BOOL save) = 0;
    // The current pattern, width and height in design units, the angle.
    virtual void GetStampValues(CTilePat& pattern, int& width, int& height, int& angle) = 0;
    // Reloads the values from the view's current stamp (editing mode).
    virtual void UpdateFromView() = 0;
};

// Sizes are in design units (tenths of a millimetre), angles in degrees.
class IStampDialogHost {
public:
    virtual ~IStampDialogHost() = default;
    // 0 millimetres, 1 inches.
    virtual int Unit() const = 0;
    // What the placing tool places next (pattern empty when it has none).
    virtual void GetPlacingStamp(CTilePat& pattern, int& width, int& height, int& angle) const = 0;
    virtual void SetPlacingStamp(const CTilePat& pattern, int width, int height, int angle) = 0;
    // Whether the placing tool has a pattern to place (its cursor tells).
    virtual void SetPlacingHasPattern(BOOL has) = 0;
    // The stamp being edited; FALSE (pattern emptied) without one.
    virtual BOOL GetCurrentStamp(CTilePat& pattern, int& width, int& height, int& angle) const = 0;
    // Gives the stamp being edited the values (one undo step).
    virtual void ApplyToCurrentStamp(const CTilePat& pattern, int width, int height, int angle) = 0;
    // The dialog opens (its values) or closes (null).
    virtual void AttachDialog(IStampToolDialog* dialog) = 0;
};
