// CForgeContext: the running tracing program as its document, view, frame and engines see it:
// the program's values, the design page, the engine's progress, the thread colours and the answers to the
// engine's questions (ITraceProgram). The application owns the one context and hands it what it
// answers itself (IForgeApplication); the frame installs what only it can answer (the status
// pane, the progress bar, the ribbon) and the view its device test.
#pragma once

#include "tracer/common/TraceProgramValues.h"
#include "tracer/common/drawing/ThreadColours.h"
#include "tracer/common/drawing/TraceProgramSide.h"
#include "tracer/document/ForgeApplication.h"
#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/TraceProgress.h"

#include "platform/core/strings/String.h"

#include <functional>
#include <memory>

class CColData;
class CMFCRibbonBar;
class CWinApp;

// What the frame answers for the engine.
struct FrameHooks {
    std::function<void(const char* text)> setStatusText;
    std::function<int()> progressOfferedWidth;
    std::function<bool(int width, int height)> findOrCreateProgress;
    std::function<bool()> hasProgress;
    std::function<void(int range)> setProgressRange;
    std::function<int()> progressRange;
    std::function<void(int position)> setProgressPos;
    std::function<void()> removeProgress;
    std::function<void()> recalcAndRedraw;
    // The view's stage change: the ribbon of the stage, then its state.
    std::function<void(int stage)> setRibbonStage;
    std::function<void()> updateRibbon;
    // The thread colour of the attribute target, as the setting window's colour page reads and
    // sets it: the colour id, or FALSE when no sewn target applies.
    std::function<BOOL(int& id, BOOL& isLine)> getAttributeColor;
    std::function<void(UINT id)> setAttributeColor;
    // A progress record {message, wParam, lParam} for the status bar, shown with the text of kind
    // (0 working, 4 building stitches).
    std::function<void(int kind, const UINT* record)> progressMessage;
    // A new design starts, or the view goes: the reference window lets go of its pictures.
    std::function<void()> clearReferencePanes;

    // The ribbon's grid size edits: tenths of a millimetre, shown in millimetres when metric.
    std::function<void(int tenths, BOOL metric)> showGridSize;
    // The unit alone, the value of the first grid size edit (FALSE without one), the frame's
    // ribbon, and the design sent to the editor.
    std::function<void(BOOL metric)> showGridUnit;
    std::function<BOOL(int& tenths)> gridSizeEdit;
    std::function<CMFCRibbonBar*()> ribbon;
    std::function<void()> sendDesignToEditor;
};

class CForgeContext : public CTraceProgramSide {
public:
    CForgeContext(CColData& colData, TraceHostRecord host, IForgeApplication& application);
    ~CForgeContext() override;

    CTraceProgramValues& Values() { return m_ownValues; }
    CPageGeometry& Page() { return m_page; }
    CTraceProgress& Progress() { return m_progress; }
    CThreadColours& Colours() { return m_ownColours; }
    CColData& ColData() { return m_colData; }
    FrameHooks& Frame() { return m_frame; }
    IForgeApplication& Application() const { return m_application; }
    // The view answers whether a device context draws into it.
    std::function<bool(CDC*)> isTracingView;
    // The default machine of the product file (the page list of a first start).
    int defaultMachine = 0;
    // Whether the frame shows the splash and pauses for it as it first shows.
    bool showSplash = true;
    // The program's own section of the profile, through the application.
    int ProfileInt(const char* entry, int fallback) const;
    CString ProfileString(const char* entry, const CString& fallback = CString()) const;
    void WriteProfileInt(const char* entry, int value) const;
    void WriteProfileString(const char* entry, const CString& value) const;

    // ---- ITraceProgram ----
    const CColData& GetColData() const override { return m_colData; }
    void Beep() override;
    void ShowSystemModalMessage(UINT textId) override;
    void SetStatusPaneText(const char* text) override;
    int GetProgressOfferedWidth() const override;
    bool FindOrCreateProgress(int width, int height) override;
    bool HasProgress() const override;
    void SetProgressRange(int range) override;
    int GetProgressRange() const override;
    void SetProgressPos(int position) override;
    void RemoveProgress() override;
    void RecalcStatusBarAndRedraw() override;
    void PumpOneMessage() override;
    COLORREF GetNewLineColor() const override;
    void DrawXorFrame(CDC* dc, const RECT& frame, UINT handleMask) override;
    void DrawXorRect(CDC* dc, const RECT& rect) override;
    void DrawPointMarkers(CDC* dc, const POINT* points, int count, const CDWordArray* selected, int startIndex,
                          int flags) override;
    void DrawXorPolyline(CDC* dc, const POINT* points, int count, const CDWordArray* marked) override;
    void DrawSnapMarker(CDC* dc, POINT at) override;
    bool IsTracingView(CDC* dc) const override;
    bool RunHoleDialog(COthc& engine, AreaItem& copy, int zoom, bool& changed) override;
    bool HasStampDialog() const override { return bool(stampDialogValues); }
    bool IsStampDialogLoaded() const override { return stampDialogLoaded && stampDialogLoaded(); }
    bool ValidateStampDialog() override { return validateStampDialog && validateStampDialog(); }
    void GetStampDialogValues(CTilePat& pattern, int& width, int& height, int& angle) const override;
    std::string LoadText(UINT textId) const override;
    void ShowMessage(UINT textId) override;

    // The start-up wizard, run by the application (the frame answers 0x4415 with it).
    std::function<void()> runStartWizard;
    // The hole dialog's runner, set by the program (the dialogs' library).
    std::function<bool(COthc&, AreaItem&, int, bool&)> runHoleDialog;
    // The stamp attribute window while the view has it open; all empty otherwise.
    std::function<bool()> stampDialogLoaded;
    std::function<bool()> validateStampDialog;
    std::function<void(CTilePat&, int&, int&, int&)> stampDialogValues;

private:
    CColData& m_colData;
    IForgeApplication& m_application;
    CTraceProgramValues m_ownValues;
    CThreadColours m_ownColours;
    CPageGeometry m_page;
    CTraceProgress m_progress;
    FrameHooks m_frame;
};

// The context of the running program (the application implements the host); null when the
// application is another one (a test's).
class IForgeHost {
public:
    virtual ~IForgeHost() = default;
    virtual CForgeContext* ForgeContext() = 0;
};
CForgeContext* ForgeContextOf(CWinApp* app);
