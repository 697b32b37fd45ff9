// CFillsmithApp: the pattern maker's application object: the makers' start (one running copy, the
// resource library smithres, the edition by strings 3000 and 3001, the settings under the
// edition's key), the single-document template over the pattern document, frame and view (each
// given the application: the document as its host, the frame and view as their program), the
// pattern of the command line, the application's commands (new, open, the fill and motif modes,
// about, manual, link) and the document's host over the view and frame.
#pragma once

#include "patternmaker/model/FillsmithHost.h"
#include "patternmaker/parts/SmithParts.h"

#include "shared/makerframe/app/MakerApp.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/app/Cursors.h"

#include <memory>

class CMainFrame;
class CFillsmithDoc;
class CFillsmithView;

// A name given in the save dialog, ending in the mode's extension: false when too long.
bool AppendPatternExtension(CString& name, int editMode);

class CFillsmithApp : public CMakerApp, public IFillsmithProgram, public IFillsmithHost {
public:
    CFillsmithApp();
    ~CFillsmithApp() override;

    BOOL InitInstance() override;
    CDocument* OpenDocumentFile(LPCTSTR path) override;

    CMainFrame* Frame() const;
    CFillsmithView* View() const;
    CFillsmithDoc* Document() const;

    // ---- IFillsmithProgram: commands 2601 and 2602, a new pattern of the mode.
    void SwitchToMode(int mode) override;

    // ---- IFillsmithHost.
    bool HasMainFrame() override;
    int GetEditMode() override;
    void SwitchEditMode(int mode) override;
    void SetRibbonState(int) override {}
    void SetGridSlider(int position) override;
    void SendNewCommand() override;
    void DeactivateCurrentTool() override;
    bool LineToolInProgress() override;
    void InvalidateTileRect(const CRect& rect) override;
    void RepaintPreview() override;
    bool RunSaveDialog(PatternSaveValues& values) override;
    void Message(UINT id) override;
    void ReportSaveLoad(LPCTSTR path, const CException* error, BOOL saving, UINT prompt) override;
    CString LoadString(UINT id) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) override;
    void WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) override;
    int GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) override;
    void WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) override;
    void AddToRecentFileList(LPCTSTR path) override;
    CString GetPatternFolder() override;

protected:
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnUpdateNotDrawing(CCmdUI* ui);
    afx_msg void OnUpdateRecent(CCmdUI* ui);
    afx_msg void OnFillMode();
    afx_msg void OnMotifMode();
    afx_msg void OnAbout();
    afx_msg void OnManual();
    afx_msg void OnLink();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bNewDocMade = FALSE;
    int m_nWaitCursors = 0;
    std::unique_ptr<CWaitCursor> m_pWait;
};
