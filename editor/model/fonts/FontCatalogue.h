// The font catalogue: the built-in text, small-text and monogram fonts found in the installation's
// "Font" folder and the user fonts in the user's "MyFont" folder, each known by its font id; the
// tables' order and text form, the font file names and sample pictures, and the letters read from
// the files. The application builds one catalogue at start-up and keeps it until it ends; tests
// build their own over temporary folders.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"

#include <vector>

class COneLetter;

// One catalogued font.
struct VeldFontInfo {
    int id = 0;
    CString name;
    CString file;
};

namespace fontid {
constexpr int TrueType = -1;
constexpr int FirstUser = 600;
constexpr bool IsText(int id) { return (id >= 0 && id <= 94) || (id >= 500 && id <= 599); }
constexpr bool IsSmall(int id) { return id >= 300 && id <= 399; }
constexpr bool IsMonogram(int id) { return id >= 400 && id <= 499; }
constexpr bool IsUser(int id) { return id >= FirstUser; }
constexpr bool IsValid(int id) { return IsText(id) || IsSmall(id) || IsMonogram(id) || IsUser(id); }
} // namespace fontid

BOOL ParseFontFileName(const CString& fileName, int& id, CString& name);
int CompareTextFontIds(const VeldFontInfo& a, const VeldFontInfo& b);
int CompareMonogramFontIds(const VeldFontInfo& a, const VeldFontInfo& b);
void ParseFontInfoText(const CString& text, VeldFontInfo& info);
void FormatFontInfoText(const VeldFontInfo& info, CString& text);
void MakeCompanionFileName(int id, const CString& fileName, CString& companion);

class CFontCatalogue {
public:
    // Empties the tables and fills them from installFolder + "\Font\" and userDataFolder +
    // "\MyFont\" (folders without a trailing separator). Missing folders leave tables empty.
    void Build(const CString& installFolder, const CString& userDataFolder);

    BOOL GetTextFontEntry(int index, CString& text) const { return Entry(m_Text, index, text); }
    BOOL GetSmallFontEntry(int index, CString& text) const { return Entry(m_Small, index, text); }
    BOOL GetMonogramFontEntry(int index, CString& text) const { return Entry(m_Monogram, index, text); }
    BOOL GetUserFontEntry(int index, CString& text) const { return Entry(m_User, index, text); }

    BOOL GetFontFileNames(int id, CString& file, CString& companion) const;
    // 0, itself a font id, when the name is not catalogued: the callers turn it into font 5.
    int FindUserFontId(const CString& file) const;
    CString GetUserFontFileName(int id) const;

    BOOL FontFileExists(int id) const;
    BOOL FontHasLetter(WORD code, int id) const;
    BOOL ListFontLetterCodes(int id, CWordArray& codes) const;
    // The letter of the code, or the placeholder box and FALSE; an invalid id or one without an
    // entry leaves the letter as it was.
    BOOL LoadFontLetter(WORD code, int id, COneLetter* letter) const;
    // The path of a catalogued font's file; empty for an id without an entry.
    CString FontFilePath(int id) const;
    // The path of a built-in font's sample picture; empty when it has none.
    CString SamplePicturePath(int id) const;

    const std::vector<VeldFontInfo>& TextFonts() const { return m_Text; }
    const std::vector<VeldFontInfo>& SmallFonts() const { return m_Small; }
    const std::vector<VeldFontInfo>& MonogramFonts() const { return m_Monogram; }
    const std::vector<VeldFontInfo>& UserFonts() const { return m_User; }

private:
    static BOOL Entry(const std::vector<VeldFontInfo>& table, int index, CString& text);
    const VeldFontInfo* Find(int id) const;

    CString m_FontFolder;     // with its trailing backslash
    CString m_UserFontFolder; // with its trailing backslash
    std::vector<VeldFontInfo> m_Text;
    std::vector<VeldFontInfo> m_Small;
    std::vector<VeldFontInfo> m_Monogram;
    std::vector<VeldFontInfo> m_User;
};
