// The seven face fonts, added for the program's own process from the installation's face folder
// ("hd5face1.ttf" to "hd5face7.ttf"); the montage draws its parts with them by their family names
// "DI Revi D1" to "DI Revi D7". Fonts added for a process are its own, so nothing is written to a
// temporary folder and removing them can never take them from another running editor.
#pragma once

#include "platform/core/strings/String.h"

#include <array>

class CEmbedFont {
public:
    CEmbedFont() = default;
    virtual ~CEmbedFont();
    CEmbedFont(const CEmbedFont&) = delete;
    CEmbedFont& operator=(const CEmbedFont&) = delete;

    // Adds folder/<name>.ttf and checks that the face `family` is then known; FALSE when the file
    // is missing or holds no such face (nothing stays added then).
    BOOL Install(const CString& folder, const CString& name, const CString& family);
    BOOL IsInstalled() const { return !m_strPath.IsEmpty(); }
    void Uninstall();

private:
    CString m_strPath;
};

class CFaceFonts {
public:
    static constexpr int kCount = 7;
    // Installs the fonts in order from the folder and stops at the first that fails; TRUE when
    // all seven were installed.
    BOOL InstallAll(const CString& folder);
    void UninstallAll();
    BOOL IsInstalled(int index) const { return index >= 0 && index < kCount && m_Fonts[size_t(index)].IsInstalled(); }
    // The face name of font number 1..7.
    static CString FaceName(int number);

private:
    std::array<CEmbedFont, kCount> m_Fonts;
};
