// The frame's side of the design document's services (IHoopdeskDocServices): the application's
// profile, folders, strings and default machine, the tools' drawing state and the main frame. And
// the editor's document template, which hands each document it makes these services and those
// of its design before the document is first emptied.
#pragma once

#include "editor/document/DocumentServices.h"

#include "platform/ui/docview/DocTemplate.h"

class CHoopdeskApp;

class CFrameDocServices : public IHoopdeskDocServices {
public:
    explicit CFrameDocServices(CHoopdeskApp& app) : m_app(app) {}

    int GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue) override;
    CString GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) override;
    void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) override;
    void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) override;
    int GetDefaultMachineKind() override;
    CString GetInstallFolder() override;
    CString GetUserDataFolder() override;
    CString LoadResourceString(UINT id) override;
    BOOL IsPunchDrawing() override;
    BOOL IsCurveDrawing() override;
    BOOL IsLayoutCopyDragging() override;
    BOOL IsSplitMode() override;
    void ResetViewsForEmptyDesign() override;
    void ClearUnfinishedDrawingMarker() override;
    void ResetPrintImagePosition() override;
    void OnSelectionChanged() override;
    void BackToSelect() override;
    void BuildThreadPalette() override;
    // The selection's fonts and the TrueType font dialog come with the editing view and the
    // fonts' dialogs: until then nothing is selected and the dialog is cancelled.
    int GetSelectionFont(LOGFONT*) override { return 0; }
    int GetCurrentTool() override;
    BOOL ChooseTrueTypeFont(LOGFONT*, DWORD) override { return FALSE; }
    void ApplyTrueTypeFont(const LOGFONT&) override {}

    // What the stitch data reads of the editing view: until the view lands the frame has none,
    // so the design shows stitches in millimetres with nothing selected, edited or clipped.
    int GetViewDisplayMode() override { return 1; }
    int GetViewSystemUnit() override { return 0; }
    const CObList& GetViewSelection() override { return m_NoSelection; }
    const CObList& GetPreviewSelection() override { return m_NoSelection; }
    CEmbOne* GetStitchEditObject() override { return nullptr; }
    CEmbObj* GetPointEditTarget() override { return nullptr; }
    const CSewOrderList& GetSelectedStitchParts() override { return m_NoParts; }
    BOOL IsViewShowingHooping() override { return FALSE; }
    BOOL IsViewShowingHoopPart() override { return FALSE; }
    BOOL IsPrintPreview() override { return FALSE; }
    const CSewOrderList* GetViewOrderList() override { return nullptr; }
    void GetSelectionFrameRect(CRect* rect) override { rect->SetRectEmpty(); }
    void GetAllObjectsFrameRect(CRect* rect) override { rect->SetRectEmpty(); }
    void SetUpStitchSimulation(int) override {}
    BOOL ClipStitchesToRect(CEmbOne*, const CRect&, int, CSew*) override { return FALSE; }
    CStitchDrawOptions GetStitchDrawOptions(BOOL) override { return CStitchDrawOptions(); }
    void SetProgressKind(int kind) override;
    void SendProgressMessage(UINT message, int wParam, int lParam) override;

private:
    CHoopdeskApp& m_app;
    CObList m_NoSelection;
    CSewOrderList m_NoParts;
};

class CEditorDocTemplate : public CSingleDocTemplate {
public:
    CEditorDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass, CHoopdeskApp& app);
    CDocument* CreateNewDocument() override;

private:
    CHoopdeskApp& m_app;
};
