/*
 * Finds a set's number by its name, picks the file that holds the set and streams its lines to a
 * callback. The number from FindSetIndex serves both SetFilePath and ReadSet, and SplitLine parts
 * a line that ReadSet hands out. Nothing is kept between calls: each search or read opens its file
 * again and goes through it from the top.
 */
#include "editor/model/attrsets/AttrSetFile.h"

#include "editor/model/attrsets/AttrSetValues.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/StdioFile.h"

namespace {

// No folder gives no file, never one relative to the working folder.
std::string JoinFolder(const CString& folder, const char* name) {
    std::string path(folder.GetString());
    if (path.empty())
        return path;
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    return path + name;
}

} // namespace

std::string CAttrSetFile::SetFilePath(int index, const CString& installFolder,
                                      const CString& userDataFolder) {
    return index == 0 ? JoinFolder(installFolder, kDefaultSetFile) : JoinFolder(userDataFolder, kUserSetFile);
}

int CAttrSetFile::FindSetIndex(const char* userSetFile, const CString& name, const CString& defaultSetName) {
    if (name.IsEmpty() || name == defaultSetName)
        return 0;
    // A file that breaks off while it is read ends the search as its end would.
    try {
        CStdioFile file;
        if (!file.Open(userSetFile, CFile::modeRead | CFile::typeText))
            return 0;
        CString line;
        if (!file.ReadString(line))
            return 0;
        const int count = CAttrSetValues::Atoi(line.GetString());
        // The count is tested before the read, so a line beyond the index is not taken for a name,
        // and a count of 0 or less reads none.
        for (int i = 0; i < count && file.ReadString(line); ++i) {
            const std::string_view text(line.GetString(), size_t(line.GetLength()));
            const size_t comma = text.find(',');
            const std::string_view number =
                comma == std::string_view::npos ? std::string_view() : text.substr(0, comma);
            // Only the first comma divides, so "3,Silk, fine" is set 3 named "Silk, fine". A line
            // without a comma is a name as a whole.
            const std::string_view setName = comma == std::string_view::npos ? text : text.substr(comma + 1);
            if (setName == std::string_view(name.GetString(), size_t(name.GetLength())))
                return CAttrSetValues::Atoi(number);
        }
    } catch (CFileException&) {
    }
    return 0;
}

BOOL CAttrSetFile::ReadSet(const char* path, int index,
                           const std::function<void(std::string_view line)>& onLine) {
    const std::string tag = "<" + std::to_string(index) + ">";
    try {
        CStdioFile file;
        if (!file.Open(path, CFile::modeRead | CFile::typeText))
            return FALSE;
        CString line;
        bool found = false;
        while (!found && file.ReadString(line))
            found = std::string_view(line.GetString(), size_t(line.GetLength())) == tag;
        if (!found)
            return FALSE;
        while (file.ReadString(line)) {
            const std::string_view text(line.GetString(), size_t(line.GetLength()));
            if (text.empty() || text.front() == '/')
                continue;
            if (text.front() == '<')
                break;
            // The view points into line, which the next read overwrites, so a callback must copy
            // whatever it keeps.
            onLine(text);
        }
    } catch (CFileException&) {
        // A file that breaks off while it is read ends the set there.
    }
    return TRUE;
}

BOOL CAttrSetFile::SplitLine(std::string_view line, std::string_view& key, std::string_view& value) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return FALSE;
    // Both results are views into the caller's line and live no longer than it does. "a=b=c" gives
    // "a" and "b=c".
    key = line.substr(0, equals);
    value = line.substr(equals + 1);
    return TRUE;
}
