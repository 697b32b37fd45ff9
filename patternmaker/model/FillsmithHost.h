// What the pattern document asks of the pattern maker's program: its frame (edit mode, ribbon
// state, grid slider, the New command), the current tool, the preview, the view's invalidation, the
// save dialog, the profile and the messages. The program implements it over its windows; tests fill
// in what they check. The defaults do nothing (no main frame, fill mode, no dialog).
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

class CException;

// The pattern maker's messages and strings (its resource library smithres).
enum FillsmithMessage : UINT {
    kMsgNotAPattern = 700,   // a file of another kind, or damaged
    kMsgOtherVersion = 701,  // a pattern file of a version this kind does not take
    kMsgNoMemory = 702,      // a build or a paste without memory
    kMsgLineOffTile = 703,   // a line outside the tile blocks the save
    kMsgReadOnly = 704,      // the target of a save is read-only
    kMsgNotSavedBecause = 707, // a save the system refused: the file (%1) and its cause (%2)
    kMsgNotReadBecause = 708,  // and a read
    kStrMotifFilter = 1040,  // the save dialog's filter text of motif patterns
    kStrFillFilter = 1041,   // and of fill patterns
};

// The framework's prompts of its save and load report.
constexpr UINT kPromptFailedToSave = 61696;
constexpr UINT kPromptFailedToOpen = 61697;

// The save dialog's values: what it shows, and what the user chose.
struct PatternSaveValues {
    CString fileName;   // the default name
    CString extension;  // "vmp" or "vfp"
    CString filter;
    CString folder;     // the initial folder
    int unit = 0;       // 0 millimetres, otherwise inches
    int sizeMM = 0;     // hundredths of a millimetre
    int sizeInch = 0;   // hundredths of an inch
    double minMM = 0, maxMM = 0, minInch = 0, maxInch = 0;
    // Chosen.
    CString path;
};

class IFillsmithHost {
public:
    virtual ~IFillsmithHost() = default;

    // The frame.
    virtual bool HasMainFrame() { return false; }
    virtual int GetEditMode() { return 0; }
    // The frame's mode switch: the view's mode, the ribbon and the profile value "EditMode".
    virtual void SwitchEditMode(int) {}
    // The ribbon in its motif (1) or fill (0) state.
    virtual void SetRibbonState(int) {}
    // The grid slider at position 3 - grid.
    virtual void SetGridSlider(int) {}
    // The New command sent to the main window, which is then drawn again.
    virtual void SendNewCommand() {}

    // The tools: the current one drops its selection; whether the line tool holds an unfinished
    // polyline.
    virtual void DeactivateCurrentTool() {}
    virtual bool LineToolInProgress() { return false; }

    // The view and the preview.
    virtual void InvalidateTileRect(const CRect&) {}
    virtual void RepaintPreview() {}

    // Dialogs and messages.
    virtual bool RunSaveDialog(PatternSaveValues&) { return false; }
    virtual void Message(UINT) {}
    virtual void ReportSaveLoad(LPCTSTR, const CException*, BOOL, UINT) {}
    virtual CString LoadString(UINT) { return CString(); }
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // The profile, section "Sysenv".
    virtual CString GetProfileString(LPCTSTR, LPCTSTR, LPCTSTR defaultValue) { return CString(defaultValue); }
    virtual void WriteProfileString(LPCTSTR, LPCTSTR, LPCTSTR) {}
    virtual int GetProfileInt(LPCTSTR, LPCTSTR, int defaultValue) { return defaultValue; }
    virtual void WriteProfileInt(LPCTSTR, LPCTSTR, int) {}
    virtual void AddToRecentFileList(LPCTSTR) {}

    // The folder the open and save dialogs and the template picture start in: the edition's user
    // data folder followed by "Pattern" (made at first use); empty when there is none.
    virtual CString GetPatternFolder() { return CString(); }
};
