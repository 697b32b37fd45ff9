// CGlyphwrightDoc: the font maker's one document, one user font: its letters by code (a code with
// no letter is a slot of the letter set), the current letter the view edits, the guide lines, the
// formats of the file read and to be written, and the undo store of the current letter. It reads
// and writes the whole font file, and holds the letter-level commands (previous and next letter,
// the letter set, one added code, browsing). What it asks of the view, the frame and the dialogs
// goes through the program's host.
#pragma once

#include "fontmaker/model/FontMakerHost.h"

#include "shared/letters/FontFile.h"
#include "shared/letters/OneLetter.h"
#include "shared/makerframe/UndoStore.h"

#include "platform/framework/Document.h"

#include <map>
#include <memory>
#include <vector>

class CGlyphwrightDoc : public CDocument {
    DECLARE_DYNCREATE(CGlyphwrightDoc)
public:
    static constexpr int kUndoSteps = 20;

    CGlyphwrightDoc();
    ~CGlyphwrightDoc() override;

    // The program's host and values; until set, a host that does nothing and values of its own.
    void SetHost(IFontMakerHost* host, FontMakerValues* values);
    FontMakerValues& Values() { return *m_pValues; }
    IFontMakerHost& Host() { return *m_pHost; }

    // ---- The framework's part.
    // The whole font file, stored or loaded (a rejected file sets up a new font, message 195 or
    // 272; one that ends early raises the archive exception).
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    BOOL OnSaveDocument(LPCTSTR path) override;

    // ---- Letters.
    void UpdateNeighbours();
    void GoToLetter(WORD code);
    void GoToSpaceLetter();
    std::vector<LetterListEntry> GetLetterList() const;
    BOOL AddLetterCode(const CStringW& text);
    // The letter set dialog's OK: the chosen codes merged into the map (not undoable).
    void ApplyLetterSet(std::vector<WORD> chosen);

    // ---- Commands, each refused while a punched outline is being entered.
    bool CanGoPrevious() const { return !m_pValues->punchInProgress && m_bPrevious; }
    bool CanGoNext() const { return !m_pValues->punchInProgress && m_bNext; }
    bool CanSave() { return !m_pValues->punchInProgress && IsModified(); }
    void OnPreviousLetter();
    void OnNextLetter();
    void OnEditLetterSet();
    void OnBrowseLetters();

    // ---- State.
    WORD GetCurrentCode() const { return m_CurrentCode; }
    COneLetter* GetCurrentLetter() const { return m_pCurrent; }
    // The map: a code with a null letter is a slot.
    const std::map<WORD, std::unique_ptr<COneLetter>>& GetLetters() const { return m_Letters; }
    bool HasCode(WORD code) const { return m_Letters.count(code) != 0; }
    COneLetter* GetLetter(WORD code) const;
    BOOL HasPrevious() const { return m_bPrevious; }
    BOOL HasNext() const { return m_bNext; }
    WORD GetPreviousCode() const { return m_PreviousCode; }
    WORD GetNextCode() const { return m_NextCode; }
    int GetSaveFormat() const { return m_SaveFormat; }
    // The Save As dialog's older file type confirmed: this one save writes "0010".
    void SetSaveFormat(int format) { m_SaveFormat = format; }
    int GetFileFormat() const { return m_FileFormat; }
    int GetGuide(int i) const { return m_Guides[i]; }
    void SetGuide(int i, int y) { m_Guides[i] = y; }
    int& Guide(int i) { return m_Guides[i]; }
    CUndoStore& GetUndoStore() { return m_Undo; }
    // The folder the Save As dialog opened in last.
    const CString& GetFontFolder() const { return m_FontFolder; }
    void SetFontFolder(const CString& folder) { m_FontFolder = folder; }
    const CString& GetOpeningPath() const { return m_OpeningPath; }

private:
    void StoreFont(CArchive& ar);
    void LoadFont(CArchive& ar);
    // The document as a new font after a rejected file.
    void RejectFile(UINT message, bool clearPath);
    void AddCodeToSet(WORD code);
    // An empty letter with the program's letter services.
    std::unique_ptr<COneLetter> NewLetter() const;

    IFontMakerHost m_NoHost;
    FontMakerValues m_OwnValues;
    IFontMakerHost* m_pHost = &m_NoHost;
    FontMakerValues* m_pValues = &m_OwnValues;

    CString m_FontFolder;
    CString m_OpeningPath;
    std::map<WORD, std::unique_ptr<COneLetter>> m_Letters;
    BOOL m_bPrevious = FALSE;
    WORD m_PreviousCode = 32;
    BOOL m_bNext = FALSE;
    WORD m_NextCode = 32;
    WORD m_CurrentCode = 32;
    CUndoStore m_Undo{kUndoSteps};
    int m_SaveFormat = fontfile::kUserFormat80;
    int m_FileFormat = fontfile::kUserFormat80;
    COneLetter* m_pCurrent = nullptr;
    int m_Guides[3] = {150, 450, 750};
};
