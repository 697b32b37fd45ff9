// CGlyphwrightApp: the font maker's application object: one running copy, the resource library
// glyphres, the edition by strings 2100 and 2101, the settings under the edition's key, the colour
// data, the single-document template over the font document, frame and view, the font of the
// command line, the application's commands, and the document's host over the view and frame.
#pragma once

#include "fontmaker/model/FontMakerHost.h"

#include "charts/ColData.h"
#include "shared/appinfo/Editions.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/app/WinAppEx.h"

class CMainFrame;
class CGlyphwrightDoc;
class CGlyphwrightView;

class CGlyphwrightApp : public CWinAppEx, public IFontMakerHost {
public:
    CGlyphwrightApp();
    ~CGlyphwrightApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    CDocument* OpenDocumentFile(LPCTSTR path) override;
    // The splash while the frame first shows (the scripted sessions start without it).
    BOOL m_bShowSplash = TRUE;

    CMainFrame* Frame() const;
    CGlyphwrightView* View() const;
    CGlyphwrightDoc* Document() const;
    FontMakerValues& Values() { return m_values; }
    CColData& ColorData() { return m_colData; }
    BOOL FoundAnotherInstance() const { return m_bAnotherInstance; }
    const CEdition& Edition() const { return *m_pEdition; }
    int Partner() const { return m_bPartner; }

    BOOL GetInstallFolder(CString& folder) const;
    BOOL GetDocumentsFolder(CString& folder) const;
    // The edition's user folder followed by "MyFont" (made at first use, mode 0700): the folder
    // the editor lists user fonts from.
    CString MyFontFolder() const;
    void ShowWholePage();
    // Where the product file is looked for (tests: a folder of their own).
    CString m_strProductFolder;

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
    BOOL LoadResourceLibrary();

    FontMakerValues m_values;
    CColData m_colData;
    BOOL m_bClassRegistered = FALSE;
    BOOL m_bAnotherInstance = FALSE;
    HINSTANCE m_hResourceModule = nullptr;
    BOOL m_bPartner = FALSE;
    const CEdition* m_pEdition;
};
