// CGlyphwrightApp: the font maker's application object: the makers' start (one running copy, the
// resource library glyphres, the edition by strings 2100 and 2101, the settings under the
// edition's key), the colour data, the single-document template over the font document, frame and
// view (each given the application: the document as its host, the frame and view as their
// program), the font of the command line, the application's commands, and the document's host
// over the view and frame.
#pragma once

#include "fontmaker/model/FontMakerHost.h"
#include "fontmaker/parts/GlyphParts.h"

#include "charts/ColData.h"
#include "shared/makerframe/app/MakerApp.h"

#include "platform/framework/CmdUI.h"

class CMainFrame;
class CGlyphwrightDoc;
class CGlyphwrightView;

class CGlyphwrightApp : public CMakerApp, public IGlyphProgram, public IFontMakerHost {
public:
    CGlyphwrightApp();
    ~CGlyphwrightApp() override;

    BOOL InitInstance() override;
    CDocument* OpenDocumentFile(LPCTSTR path) override;

    CMainFrame* Frame() const;
    CGlyphwrightView* View() const;
    CGlyphwrightDoc* Document() const;

    // ---- IGlyphProgram.
    FontMakerValues& Values() override { return m_values; }
    CColData& ColorData() override { return m_colData; }
    BOOL GetDocumentsFolder(CString& folder) const override;

    // The edition's user folder followed by "MyFont" (made at first use, mode 0700): the folder
    // the editor lists user fonts from.
    CString MyFontFolder() const;
    void ShowWholePage();

    // ---- IFontMakerHost.
    void ClearSelection() override;
    void ResetTemplate() override;
    void GetGridSettings(fontfile::UserFontHeader& header) override;
    void SetGridSettings(const fontfile::UserFontHeader& header) override;
    void GetTemplate(fontfile::UserFontTemplate& tmpl) override;
    void SetTemplate(const fontfile::UserFontTemplate& tmpl) override;
    bool FindFace(const CString& face) override;
    bool EditLetterSet(const std::vector<LetterListEntry>& list, std::vector<WORD>& chosen) override;
    bool BrowseLetters(const std::vector<BrowseEntry>& entries, int& chosen) override;
    void Repaint() override;
    CLetterServicesPtr LetterServices() const override;
    void SelectTool() override;
    void SetLetterControl(WORD code) override;
    void Message(UINT id) override;
    void Beep() override;

protected:
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnUpdateNotPunching(CCmdUI* ui);
    afx_msg void OnUpdateRecent(CCmdUI* ui);
    afx_msg void OnAbout();
    afx_msg void OnManual();
    afx_msg void OnLink();
    DECLARE_MESSAGE_MAP()

private:
    FontMakerValues m_values;
    CColData m_colData;
};
