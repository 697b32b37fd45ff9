// What the design document asks of the editor around it: the application's profile, the default
// machine, the editing view, the tools and the main frame. The frame installs its implementation
// in the document once the document template has made it; tests, benchmarks and fuzz targets use
// CWindowlessDocServices, which keeps its profile in memory and has no view, tool or frame.
#pragma once

#include "editor/services/SewOrderElement.h"
#include "editor/services/DesignServices.h"

#include "platform/core/base/Types.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/core/strings/String.h"

#include <map>
#include <string>
#include <utility>

class CEmbObj;
class CEmbOne;
class CSew;

// How the design's stitches are drawn: the screen's or the print settings of the program.
struct CStitchDrawOptions {
    int bShowFeeds = 0;
    int bShowPoints = 0;
    int bGrey = 0;
    int bRealistic = 0;
    float fThreadWidth = 0.0f;
    int nContrast = 0;
    int nBrightness = 0;
    int nCutworkMode = 0;
};

class IHoopdeskDocServices {
public:
    virtual ~IHoopdeskDocServices() = default;

    // ---- The application's profile.
    virtual int GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue) = 0;
    virtual CString GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) = 0;
    virtual void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) = 0;
    virtual void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) = 0;
    // The kind of the default machine registered at installation (1: the multi-needle machines),
    // from the machine-wide settings file beside the programs.
    virtual int GetDefaultMachineKind() = 0;
    // The installation's folder (read-only data beside the programs) and the user's data folder,
    // which hold the attribute-set files in their "Settings" folders; empty when there is none.
    virtual CString GetInstallFolder() = 0;
    virtual CString GetUserDataFolder() = 0;
    // A string of the editor's resource library; empty when it has none.
    virtual CString LoadResourceString(UINT id) = 0;

    // ---- Whether a drawing operation is unfinished: opening a design waits for it.
    virtual BOOL IsPunchDrawing() = 0;
    virtual BOOL IsCurveDrawing() = 0;
    virtual BOOL IsLayoutCopyDragging() = 0;
    virtual BOOL IsSplitMode() = 0;

    // ---- Emptying the design.
    // Every view: selection cleared, split mode off, background image removed, edge snapping
    // deleted.
    virtual void ResetViewsForEmptyDesign() = 0;
    // The main frame's marker of an unfinished curve or punch drawing, when there is a frame.
    virtual void ClearUnfinishedDrawingMarker() = 0;
    // The application's position at which the background image is printed, back to 0.
    virtual void ResetPrintImagePosition() = 0;

    // ---- After a design was read.
    virtual void OnSelectionChanged() = 0;
    virtual void BackToSelect() = 0;
    // The colour database took in threads it did not hold.
    virtual void BuildThreadPalette() = 0;

    // ---- The editing view and the main frame as the design's stitch data reads them.
    // The view's display mode: 1 stitches, 2 realistic, other values outlines.
    virtual int GetViewDisplayMode() = 0;
    // The view's system unit: 0 millimetres, 1 inches.
    virtual int GetViewSystemUnit() = 0;
    // The selected objects, and those the view keeps while print preview runs; never null.
    virtual const CObList& GetViewSelection() = 0;
    virtual const CObList& GetPreviewSelection() = 0;
    // The stitch-data object whose stitch points the view edits, null when none; the object
    // whose edit points are edited (the point-edit target), null when none; the colour parts
    // picked in the view (a stitch-data object of one part has none picked).
    virtual CEmbOne* GetStitchEditObject() = 0;
    virtual CEmbObj* GetPointEditTarget() = 0;
    virtual const CSewOrderList& GetSelectedStitchParts() = 0;
    // Whether the design property dialog has the view show one hooping of a multi-position
    // hoop, or one hoop part; whether the view runs print preview.
    virtual BOOL IsViewShowingHooping() = 0;
    virtual BOOL IsViewShowingHoopPart() = 0;
    virtual BOOL IsPrintPreview() = 0;
    // The view's own ordering list, null while it has none.
    virtual const CSewOrderList* GetViewOrderList() = 0;
    // The frame of the selected objects, and the frame of all of the design's objects.
    virtual void GetSelectionFrameRect(CRect* rect) = 0;
    virtual void GetAllObjectsFrameRect(CRect* rect) = 0;
    virtual void SetUpStitchSimulation(int mode) = 0;
    // The view's stitch clip: the object's stitches inside the rectangle, cut at its edges with
    // the allowance; FALSE when none lie inside. May throw; the caller cleans up.
    virtual BOOL ClipStitchesToRect(CEmbOne* object, const CRect& rect, int allowance, CSew* out) = 0;
    // The screen's or, when printing, the print settings of the stitch drawing.
    virtual CStitchDrawOptions GetStitchDrawOptions(BOOL printing) = 0;
    // The main frame's progress: its kind (7 the hoop-part split), then the messages 5121 begin,
    // 5122 range (0, maximum), 5123 position and 5124 end.
    static constexpr int ProgressHoopParts = 7;
    static constexpr UINT ProgressBegin = 5121;
    static constexpr UINT ProgressRange = 5122;
    static constexpr UINT ProgressPosition = 5123;
    static constexpr UINT ProgressEnd = 5124;
    virtual void SetProgressKind(int kind) = 0;
    virtual void SendProgressMessage(UINT message, int wParam, int lParam) = 0;

    // ---- The TrueType font command.
    // The selection's common font: 0 nothing selected (font untouched), 1 texts, 2 monograms
    // (the first selected object is one).
    virtual int GetSelectionFont(LOGFONT* font) = 0;
    virtual int GetCurrentTool() = 0;
    static constexpr int ToolText = 6;
    // The TrueType font dialog on the record with the flags; TRUE on OK, the record then holds
    // the choice.
    virtual BOOL ChooseTrueTypeFont(LOGFONT* font, DWORD flags) = 0;
    // The main frame's update after a font was chosen.
    virtual void ApplyTrueTypeFont(const LOGFONT& font) = 0;

protected:
    IHoopdeskDocServices() = default;
    IHoopdeskDocServices(const IHoopdeskDocServices&) = default;
    IHoopdeskDocServices& operator=(const IHoopdeskDocServices&) = default;
};

// A document that takes the editor's services from the template that makes it, before it is
// first emptied: the editor's own (borrowed; they outlive the document) and the services of its
// design, which it completes with itself as the document.
class IServicedDocument {
public:
    virtual ~IServicedDocument() = default;
    virtual void InstallServices(IHoopdeskDocServices& services, const CDesignServices& design) = 0;

protected:
    IServicedDocument() = default;
    IServicedDocument(const IServicedDocument&) = default;
    IServicedDocument& operator=(const IServicedDocument&) = default;
};

// No window: the profile is a map the caller may fill, nothing is being drawn, and every call to
// the frame is only counted.
class CWindowlessDocServices : public IHoopdeskDocServices {
public:
    int GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue) override {
        auto it = m_Profile.find(Key(section, key));
        return it == m_Profile.end() ? defaultValue : atoi(it->second.c_str());
    }
    CString GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) override {
        auto it = m_Profile.find(Key(section, key));
        if (it != m_Profile.end())
            return CString(it->second.c_str());
        return CString(defaultValue ? defaultValue : "");
    }
    void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) override {
        m_Profile[Key(section, key)] = std::to_string(value);
    }
    void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) override {
        m_Profile[Key(section, key)] = value ? value : "";
    }
    int GetDefaultMachineKind() override { return m_nDefaultMachineKind; }
    CString GetInstallFolder() override { return m_strInstallFolder; }
    CString GetUserDataFolder() override { return m_strUserDataFolder; }
    CString LoadResourceString(UINT id) override {
        auto it = m_Strings.find(id);
        return it == m_Strings.end() ? CString() : CString(it->second.c_str());
    }

    BOOL IsPunchDrawing() override { return m_bPunchDrawing; }
    BOOL IsCurveDrawing() override { return m_bCurveDrawing; }
    BOOL IsLayoutCopyDragging() override { return m_bLayoutCopyDragging; }
    BOOL IsSplitMode() override { return m_bSplitMode; }

    void ResetViewsForEmptyDesign() override { ++m_nViewResets; }
    void ClearUnfinishedDrawingMarker() override { ++m_nMarkerClears; }
    void ResetPrintImagePosition() override { ++m_nPrintPositionResets; }
    void OnSelectionChanged() override { ++m_nSelectionChanges; }
    void BackToSelect() override { ++m_nBackToSelects; }
    void BuildThreadPalette() override { ++m_nPaletteBuilds; }
    int GetSelectionFont(LOGFONT* font) override {
        if (m_nSelectionFontKind)
            *font = m_SelectionFont;
        return m_nSelectionFontKind;
    }
    int GetCurrentTool() override { return m_nCurrentTool; }
    // No dialog: the offered record is kept, and the answer is the preset choice.
    BOOL ChooseTrueTypeFont(LOGFONT* font, DWORD flags) override {
        m_OfferedFont = *font;
        m_nDialogFlags = flags;
        if (!m_bChooseFont)
            return FALSE;
        *font = m_ChosenFont;
        return TRUE;
    }
    void ApplyTrueTypeFont(const LOGFONT& font) override {
        m_AppliedFont = font;
        ++m_nFontsApplied;
    }

    // No view: outlines in millimetres, nothing selected or edited, no clip (every tile of a
    // hoop-part split stays empty), and the progress goes nowhere.
    int GetViewDisplayMode() override { return m_nDisplayMode; }
    int GetViewSystemUnit() override { return m_nSystemUnit; }
    const CObList& GetViewSelection() override { return m_Selection; }
    const CObList& GetPreviewSelection() override { return m_PreviewSelection; }
    CEmbOne* GetStitchEditObject() override { return nullptr; }
    CEmbObj* GetPointEditTarget() override { return nullptr; }
    const CSewOrderList& GetSelectedStitchParts() override { return m_SelectedParts; }
    BOOL IsViewShowingHooping() override { return FALSE; }
    BOOL IsViewShowingHoopPart() override { return FALSE; }
    BOOL IsPrintPreview() override { return FALSE; }
    const CSewOrderList* GetViewOrderList() override { return nullptr; }
    void GetSelectionFrameRect(CRect* rect) override { rect->SetRectEmpty(); }
    void GetAllObjectsFrameRect(CRect* rect) override { rect->SetRectEmpty(); }
    void SetUpStitchSimulation(int) override {}
    BOOL ClipStitchesToRect(CEmbOne*, const CRect&, int, CSew*) override { return FALSE; }
    CStitchDrawOptions GetStitchDrawOptions(BOOL) override { return CStitchDrawOptions(); }
    void SetProgressKind(int) override {}
    void SendProgressMessage(UINT, int, int) override {}

    static std::pair<std::string, std::string> Key(LPCTSTR section, LPCTSTR key) {
        return {section ? section : "", key ? key : ""};
    }

    std::map<std::pair<std::string, std::string>, std::string> m_Profile;
    int m_nDefaultMachineKind = 0;
    CString m_strInstallFolder;
    CString m_strUserDataFolder;
    std::map<UINT, std::string> m_Strings;
    BOOL m_bPunchDrawing = FALSE;
    BOOL m_bCurveDrawing = FALSE;
    BOOL m_bLayoutCopyDragging = FALSE;
    BOOL m_bSplitMode = FALSE;
    int m_nViewResets = 0;
    int m_nMarkerClears = 0;
    int m_nPrintPositionResets = 0;
    int m_nSelectionChanges = 0;
    int m_nBackToSelects = 0;
    int m_nPaletteBuilds = 0;
    int m_nSelectionFontKind = 0;
    LOGFONT m_SelectionFont{};
    int m_nCurrentTool = 0;
    BOOL m_bChooseFont = FALSE;
    LOGFONT m_ChosenFont{};
    LOGFONT m_OfferedFont{};
    DWORD m_nDialogFlags = 0;
    LOGFONT m_AppliedFont{};
    int m_nFontsApplied = 0;
    int m_nDisplayMode = 0;
    int m_nSystemUnit = 0;
    CObList m_Selection;
    CObList m_PreviewSelection;
    CSewOrderList m_SelectedParts;
};
