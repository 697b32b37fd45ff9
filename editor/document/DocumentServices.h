// What the design document asks of the editor around it: the application's profile, the default
// machine, the editing view, the tools and the main frame. The frame installs its implementation
// in the document once the document template has made it; tests, benchmarks and fuzz targets use
// CWindowlessDocServices, which keeps its profile in memory and has no view, tool or frame.
#pragma once

#include "editor/services/DesignServices.h"

#include "platform/core/base/Types.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/core/strings/String.h"

#include <map>
#include <string>
#include <utility>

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
};
