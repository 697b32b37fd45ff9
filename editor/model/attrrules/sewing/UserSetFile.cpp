/*
 * Keeps a file of named sets in memory and checks the names given to new ones. The file is a
 * count, that many "number,name" lines, and then sections headed "<number>" that belong to the
 * entry of that number. Read fills the lists, Store and Delete change entries and sections in
 * step, and Text and Write put them out in the same order. Entry numbers are places in the list,
 * counted from 1, so a deletion shifts the later ones.
 */
#include "editor/model/attrrules/sewing/UserSetFile.h"

#include "editor/model/attrsets/AttrSetValues.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"

#include <cerrno>
#include <string_view>
#include <sys/stat.h>

namespace {

std::string_view View(const CString& text) {
    return {text.GetString(), size_t(text.GetLength())};
}

bool IsNumberText(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

CUserSetFile::EReadResult CUserSetFile::Read(const char* path) {
    m_Entries.clear();
    m_Lead.clear();
    m_Sections.clear();
    struct stat info {};
    // Only a path that does not exist counts as Missing; any other stat failure goes on to Open,
    // which decides.
    if (::stat(path, &info) != 0 && errno == ENOENT)
        return EReadResult::Missing;
    // Read whole and split as a text-mode stream would: CR LF or LF ends a line, Ctrl-Z ends
    // the text; in one read, as a file of a hundred sets is a megabyte.
    std::string text;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead))
            return EReadResult::Unreadable;
        text.resize(size_t(file.GetLength()));
        text.resize(file.Read(text.data(), UINT(text.size())));
    } catch (CFileException&) {
        return EReadResult::Unreadable;
    }
    if (const size_t end = text.find('\x1A'); end != std::string::npos)
        text.resize(end);
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        else if (end > start && text[end - 1] == '\r')
            --end;
        lines.emplace_back(text, start, end - start);
        start = next;
    }
    if (lines.empty())
        return EReadResult::Read;
    // The lead lines and sections are still empty whenever this runs, so clearing the entries
    // empties the whole object.
    const auto damaged = [this] {
        m_Entries.clear();
        return EReadResult::Damaged;
    };
    if (!IsNumberText(lines[0]))
        return damaged();
    const int count = CAttrSetValues::Atoi(lines[0]);
    if (size_t(count) > lines.size() - 1)
        return damaged();
    for (int n = 1; n <= count; ++n) {
        const std::string& entry = lines[size_t(n)];
        const size_t comma = entry.find(',');
        // Numbers must run 1, 2, 3 and are compared as text, so "02,Rose" in second place counts
        // as damaged. The name is all that follows the first comma, further commas included.
        if (comma == std::string::npos || entry.substr(0, comma) != std::to_string(n))
            return damaged();
        m_Entries.emplace_back(std::string_view(entry).substr(comma + 1));
    }
    for (size_t i = size_t(count) + 1; i < lines.size(); ++i) {
        // Any line after the entries that starts with '<' opens a section, so no line within a set
        // may begin with it.
        if (!lines[i].empty() && lines[i].front() == '<')
            m_Sections.push_back({lines[i], {}});
        else if (m_Sections.empty())
            m_Lead.push_back(lines[i]);
        else
            m_Sections.back().lines.push_back(lines[i]);
    }
    return EReadResult::Read;
}

// The result counts from 1 so that 0 can mean no match; with duplicates the first entry wins.
int CUserSetFile::FindNoCase(const CString& name) const {
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].CompareNoCase(name) == 0)
            return int(i) + 1;
    return 0;
}

int CUserSetFile::FindExact(const CString& name) const {
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i] == name)
            return int(i) + 1;
    return 0;
}

int CUserSetFile::SectionNumber(const std::string& header) {
    std::string digits;
    for (char c : header)
        if (c != '<' && c != '>')
            digits += c;
    return CAttrSetValues::Atoi(digits);
}

int CUserSetFile::Store(const CString& name, std::vector<std::string> lines) {
    // A name differing only in case takes over the existing number and replaces the old spelling;
    // a new name goes to the end.
    int number = FindNoCase(name);
    if (number == 0) {
        m_Entries.push_back(name);
        number = int(m_Entries.size());
    } else {
        m_Entries[size_t(number - 1)] = name;
    }
    const std::string header = "<" + std::to_string(number) + ">";
    // Headers are compared as text, and the first match has its lines replaced in place. Returning
    // at once matters, as lines has then been moved from.
    for (Section& section : m_Sections)
        if (section.header == header) {
            section.lines = std::move(lines);
            return number;
        }
    m_Sections.push_back({header, std::move(lines)});
    return number;
}

// The pointer leads into m_Sections, so a later Read, Store or Delete can leave it dangling.
const std::vector<std::string>* CUserSetFile::SectionLines(int number) const {
    const std::string header = "<" + std::to_string(number) + ">";
    for (const Section& section : m_Sections)
        if (section.header == header)
            return &section.lines;
    return nullptr;
}

BOOL CUserSetFile::Delete(int number) {
    if (number < 1 || number > Count())
        return FALSE;
    m_Entries.erase(m_Entries.begin() + (number - 1));
    std::vector<Section> kept;
    for (Section& section : m_Sections) {
        const int n = SectionNumber(section.header);
        if (n == number)
            continue;
        // Closes the gap in the numbers: after deleting 2 of 3, entry 3 has become entry 2, and
        // its section "<3>" must become "<2>" for SectionLines to find it.
        if (n > number)
            section.header = "<" + std::to_string(n - 1) + ">";
        kept.push_back(std::move(section));
    }
    m_Sections = std::move(kept);
    return TRUE;
}

std::string CUserSetFile::Text() const {
    std::string text = std::to_string(m_Entries.size()) + "\n";
    for (size_t i = 0; i < m_Entries.size(); ++i)
        text += std::to_string(i + 1) + "," + m_Entries[i].Std() + "\n";
    for (const std::string& line : m_Lead)
        text += line + "\n";
    for (const Section& section : m_Sections) {
        text += section.header + "\n";
        for (const std::string& line : section.lines)
            text += line + "\n";
    }
    return text;
}

void CUserSetFile::Write(const char* path) const {
    // With CR LF line ends, in one write; by length, as a line of the old file may hold a zero
    // byte.
    std::string text;
    for (char c : Text()) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    // Nothing is caught here, so a CFileException reaches the caller.
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(text.data(), UINT(text.size()));
    file.Close();
}

// ---- set names ----

namespace {

bool IsBasicNameByte(unsigned char c) {
    return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsLatinLetter(unsigned char c) {
    // Accented and similar letters of Windows-1252; 0xD7 and 0xF7 are left out as the
    // multiplication and division signs.
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsLeadByte(unsigned char c) {
    // The Shift-JIS ranges for the first byte of a two-byte character.
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

} // namespace

bool SetNames::IsValidSetName(const CString& name, bool japanese) {
    const std::string_view text = View(name);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsBasicNameByte(c))
            continue;
        if (!japanese) {
            if (!IsLatinLetter(c))
                return false;
            continue;
        }
        // Half-width katakana, one byte each.
        if (c >= 0xA1 && c <= 0xDF)
            continue;
        // The pair is consumed together because a trail byte may not be valid alone: 0x83 0x5C
        // passes, though 0x5C by itself would be refused. A lead byte that ends the name has no
        // trail and fails.
        if (IsLeadByte(c) && i + 1 < text.size() && IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

SetNames::ECheck SetNames::CheckNewName(CString* name, const CString& defaultName, const CUserSetFile& file,
                                        bool japanese, int* existing) {
    // Trims the caller's own string, so a name stored afterwards is the one that was checked.
    name->Trim();
    *existing = 0;
    if (name->IsEmpty())
        return ECheck::Empty;
    if (!IsValidSetName(*name, japanese))
        return ECheck::Invalid;
    if (name->CompareNoCase(defaultName) == 0)
        return ECheck::DefaultName;
    *existing = file.FindNoCase(*name);
    return *existing ? ECheck::Exists : ECheck::Ok;
}
