// CMakerApp: the application object the maker programs share: one running copy by the window
// class the other programs look for, the resource library (freed at exit), the edition by the
// library's language and brand strings, the version texts, the application's name and the
// settings under the edition's key; the settings, pictures and edition given to the program's
// windows (IMakerProgram). Each program names its own strings and files (MakerNames) and goes on
// with its own start after StartMaker.
#pragma once

#include "shared/makerframe/MakerProgram.h"

#include "shared/appinfo/Editions.h"

#include "platform/ui/app/WinAppEx.h"

// The numbers and names one maker program starts by.
struct MakerNames {
    const char* className;       // the window class other programs look for
    const char* resourceLibrary; // the resource library's file
    const char* programName;     // the name before the resources are read, the settings' base
    const char* versionKey;      // the program's line in the version file ("GW:")
    UINT programIcon;
    UINT languageString;
    UINT brandString;
    UINT appTitle;
};

class CMakerApp : public CWinAppEx, public virtual IMakerProgram {
public:
    ~CMakerApp() override;

    int ExitInstance() override;
    CString ResourceLibraryToReadAhead() const override;

    BOOL FoundAnotherInstance() const { return m_bAnotherInstance; }
    const CEdition& Edition() const { return *m_pEdition; }
    // The edition's installation folder (the product file looked for in m_strProductFolder).
    BOOL GetInstallFolder(CString& folder) const;

    BOOL m_bShowSplash = TRUE;
    // Where the product file is looked for (tests: a folder of their own).
    CString m_strProductFolder;

    // ---- IMakerProgram, over the profile and the resource library.
    int ProfileInt(LPCTSTR section, LPCTSTR entry, int fallback) override;
    void StoreProfileInt(LPCTSTR section, LPCTSTR entry, int value) override;
    CString ProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR fallback) override;
    void StoreProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) override;
    HCURSOR ResourceCursor(UINT id) const override;
    HCURSOR StandardCursor(LPCTSTR name) const override;
    HICON ResourceIcon(UINT id) const override;
    int Language() const override { return m_nLanguage; }
    BOOL Partner() const override { return m_bPartner; }
    BOOL ShowsSplash() const override { return m_bShowSplash; }

protected:
    explicit CMakerApp(const MakerNames& names);

    // The start the makers share, in this order: one running copy (a second start brings the
    // first forward and ends), the resource library, the edition, the version texts, the window
    // class, the framework's start, the application's name, the edition's key. Without the
    // resource library the program goes on with its own texts unless resourcesRequired (then
    // there are no texts to say so: the start ends silently). FALSE: the start ends.
    BOOL StartMaker(bool resourcesRequired);

private:
    BOOL LoadResourceLibrary();

    const MakerNames& m_names;
    int m_nLanguage = Editions::LanguageEnglish;
    BOOL m_bPartner = FALSE;
    BOOL m_bClassRegistered = FALSE;
    BOOL m_bAnotherInstance = FALSE;
    HINSTANCE m_hResourceModule = nullptr;
    const CEdition* m_pEdition;
};
