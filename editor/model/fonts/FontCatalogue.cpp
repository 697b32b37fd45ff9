#include "editor/model/fonts/FontCatalogue.h"

#include "platform/core/strings/Numbers.h"

#include "shared/letters/FontFile.h"

#include "shared/letters/OneLetter.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The decimal value of up to three digits from `first`; stops at the first non-digit.
int CatalogueThreeDigits(const CString& text, int first) {
    int value = 0;
    for (int i = first; i < first + 3 && i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Kind text, the display name's first position, and the id's base.
struct CatalogueKind {
    const char* prefix;
    int nameStart;
    int base;
};
constexpr CatalogueKind kCatalogueKinds[] = {{"vgfnt", 8, 0}, {"vgsmfnt", 10, 300}, {"vgmgfnt", 10, 400}};

int CatalogueSign(int v) { return (v > 0) - (v < 0); }

bool CatalogueEndsWith(const std::string& name, const char* extension) {
    const size_t n = std::char_traits<char>::length(extension);
    if (name.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != extension[i])
            return false;
    return true;
}

// The bare names of the folder's files with the extension (case ignored), in name order so that
// the user font ids come out the same on every file system.
std::vector<CString> CatalogueListFolder(const CString& folder, const char* extension) {
    std::vector<CString> names;
    try {
        std::error_code error;
        const std::filesystem::path path = ToSystemPath(folder);
        for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (!CatalogueEndsWith(name, extension) || !it->is_regular_file(error))
                continue;
            try {
                names.push_back(FromSystemPath(name));
            } catch (const CException&) {
                // A name the code page cannot hold cannot be stored in a design either.
            }
        }
    } catch (const CException&) {
    }
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return std::string(a.GetString()) < std::string(b.GetString()); });
    return names;
}

bool CatalogueIsBuiltIn(int id) { return fontid::IsText(id) || fontid::IsSmall(id) || fontid::IsMonogram(id); }

} // namespace

BOOL ParseFontFileName(const CString& fileName, int& id, CString& name) {
    CString lower = fileName;
    lower.MakeLower();
    for (const CatalogueKind& kind : kCatalogueKinds) {
        const int prefixLength = int(std::char_traits<char>::length(kind.prefix));
        if (lower.Left(prefixLength) != kind.prefix)
            continue;
        const int number = CatalogueThreeDigits(lower, prefixLength);
        if (number == 0)
            continue;
        id = number - 1 + kind.base;
        const int dot = lower.Find('.');
        if (dot > kind.nameStart)
            name = fileName.Mid(kind.nameStart, dot - kind.nameStart);
        return TRUE;
    }
    return FALSE;
}

int CompareTextFontIds(const VeldFontInfo& a, const VeldFontInfo& b) {
    const bool aLate = a.id >= 500 && a.id <= 599, bLate = b.id >= 500 && b.id <= 599;
    if (aLate == bLate)
        return CatalogueSign(a.id - b.id);
    return aLate ? -1 : 1;
}

int CompareMonogramFontIds(const VeldFontInfo& a, const VeldFontInfo& b) {
    const bool aMono = fontid::IsMonogram(a.id), bMono = fontid::IsMonogram(b.id);
    if (aMono == bMono)
        return CatalogueSign(a.id - b.id);
    return aMono ? -1 : 1;
}

void ParseFontInfoText(const CString& text, VeldFontInfo& info) {
    const int comma = text.Find(',');
    const CString idText = comma < 0 ? CString() : text.Left(comma);
    const CString rest = comma < 0 ? text : text.Mid(comma + 1);
    info.id = LeadingIntWithin(idText.Std(), INT_MIN, INT_MAX, 0);
    // A face name may itself hold commas: it ends at the last one.
    const int split = info.id == fontid::TrueType ? rest.ReverseFind(',') : rest.Find(',');
    info.name = split < 0 ? CString() : rest.Left(split);
    info.file = split < 0 ? rest : rest.Mid(split + 1);
}

void FormatFontInfoText(const VeldFontInfo& info, CString& text) {
    text.Format("%d,%s,%s", info.id, info.name.GetString(), info.file.GetString());
}

void MakeCompanionFileName(int, const CString& fileName, CString& companion) {
    const int dot = fileName.Find('.');
    companion = (dot < 0 ? fileName : fileName.Left(dot)) + ".hoj";
}

void CFontCatalogue::Build(const CString& installFolder, const CString& userDataFolder) {
    m_FontFolder = installFolder + "\\Font\\";
    m_UserFontFolder = userDataFolder + "\\MyFont\\";
    m_Text.clear();
    m_Small.clear();
    m_Monogram.clear();
    for (const CString& file : CatalogueListFolder(m_FontFolder, ".vg1")) {
        int id = 0;
        CString name;
        if (!fontfile::IsVg1FontFile(m_FontFolder + file) || !ParseFontFileName(file, id, name))
            continue;
        const VeldFontInfo info{id, name, file};
        if (fontid::IsText(id))
            m_Text.push_back(info);
        if (fontid::IsSmall(id))
            m_Small.push_back(info);
        if (fontid::IsMonogram(id) || (id >= 0 && id <= 94))
            m_Monogram.push_back(info);
    }
    m_User.clear();
    int next = fontid::FirstUser;
    for (const CString& file : CatalogueListFolder(m_UserFontFolder, ".vgf")) {
        if (!fontfile::IsVgfFontFile(m_UserFontFolder + file))
            continue;
        m_User.push_back(VeldFontInfo{next++, file.Left(file.GetLength() - 4), file});
    }
    const auto textOrder = [](const VeldFontInfo& a, const VeldFontInfo& b) { return CompareTextFontIds(a, b) < 0; };
    std::stable_sort(m_Text.begin(), m_Text.end(), textOrder);
    std::stable_sort(m_Small.begin(), m_Small.end(), textOrder);
    std::stable_sort(m_Monogram.begin(), m_Monogram.end(),
                     [](const VeldFontInfo& a, const VeldFontInfo& b) { return CompareMonogramFontIds(a, b) < 0; });
}

BOOL CFontCatalogue::Entry(const std::vector<VeldFontInfo>& table, int index, CString& text) {
    if (index < 0 || size_t(index) >= table.size())
        return FALSE;
    FormatFontInfoText(table[size_t(index)], text);
    return TRUE;
}

const VeldFontInfo* CFontCatalogue::Find(int id) const {
    const std::vector<VeldFontInfo>* table = &m_User;
    if (fontid::IsText(id))
        table = &m_Text;
    else if (fontid::IsMonogram(id))
        table = &m_Monogram;
    else if (fontid::IsSmall(id))
        table = &m_Small;
    for (const VeldFontInfo& info : *table)
        if (info.id == id)
            return &info;
    return nullptr;
}

BOOL CFontCatalogue::GetFontFileNames(int id, CString& file, CString& companion) const {
    const VeldFontInfo* info = Find(id);
    if (!info)
        return FALSE;
    file = info->file;
    if (CatalogueIsBuiltIn(id))
        MakeCompanionFileName(id, file, companion);
    else
        companion.Empty();
    return TRUE;
}

int CFontCatalogue::FindUserFontId(const CString& file) const {
    for (size_t i = 0; i < m_User.size(); ++i)
        if (m_User[i].file == file)
            return fontid::FirstUser + int(i);
    return 0;
}

CString CFontCatalogue::GetUserFontFileName(int id) const {
    if (id < fontid::FirstUser || size_t(id - fontid::FirstUser) >= m_User.size())
        return CString();
    return m_User[size_t(id - fontid::FirstUser)].file;
}

CString CFontCatalogue::FontFilePath(int id) const {
    if (!fontid::IsValid(id))
        return CString();
    const VeldFontInfo* info = Find(id);
    if (!info)
        return CString();
    return (fontid::IsUser(id) ? m_UserFontFolder : m_FontFolder) + info->file;
}

CString CFontCatalogue::SamplePicturePath(int id) const {
    CString file, companion;
    if (!fontid::IsValid(id) || !GetFontFileNames(id, file, companion) || companion.IsEmpty())
        return CString();
    return m_FontFolder + companion;
}

BOOL CFontCatalogue::FontFileExists(int id) const {
    const CString path = FontFilePath(id);
    if (path.IsEmpty())
        return FALSE;
    try {
        std::error_code error;
        return std::filesystem::exists(ToSystemPath(path), error);
    } catch (const CException&) {
        return FALSE;
    }
}

BOOL CFontCatalogue::FontHasLetter(WORD code, int id) const {
    if (id == fontid::TrueType)
        return TRUE;
    const CString path = FontFilePath(id);
    if (path.IsEmpty())
        return FALSE;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return FALSE;
        CArchive ar(&file, CArchive::load);
        ULONGLONG offset = 0;
        return fontfile::FindFontLetterRecord(ar, code, offset);
    } catch (const CException&) {
        return FALSE;
    }
}

BOOL CFontCatalogue::ListFontLetterCodes(int id, CWordArray& codes) const {
    const CString path = FontFilePath(id);
    if (path.IsEmpty())
        return FALSE;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return FALSE;
        fontfile::ReadFontLetterCodes(file, codes);
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

BOOL CFontCatalogue::LoadFontLetter(WORD code, int id, COneLetter* letter) const {
    const CString path = FontFilePath(id);
    if (path.IsEmpty())
        return FALSE;
    BOOL result = FALSE;
    try {
        CFile file;
        if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
            CArchive ar(&file, CArchive::load);
            result = fontid::IsUser(id) ? fontfile::LoadVgfLetter(ar, code, *letter)
                                        : fontfile::LoadVg1Letter(ar, code, *letter);
        }
    } catch (const CException&) {
        result = FALSE;
    }
    if (!result)
        letter->MakePlaceholderBox();
    return result;
}
