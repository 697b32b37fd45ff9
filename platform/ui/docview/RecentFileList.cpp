/*
 * Keeps a list of fixed length with the newest path first and moves it to and from the
 * application's profile. Unused slots are empty strings, and adding or removing shifts entries
 * without changing the length. Nothing is saved by itself: changes reach the profile only through
 * WriteList.
 */
#include "platform/ui/docview/RecentFileList.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/app/WinApp.h"

// A negative size becomes an empty list, on which Add does nothing.
CRecentFileList::CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size, int maxDisplayLength)
    : m_strSectionName(section), m_strEntryFormat(entryFormat), m_nStart(start),
      m_nMaxDisplayLength(maxDisplayLength), m_files(size_t(std::max(size, 0))) {}

CString& CRecentFileList::operator[](int index) {
    if (index < 0 || index >= GetSize())
        AfxThrowInvalidArgException();
    return m_files[size_t(index)];
}

void CRecentFileList::Add(LPCTSTR path) {
    if (!path || !*path || m_files.empty())
        return;
    const CString entry(path);
    // Starts at the last slot, which is the one given up when the path is new. From A, B, C,
    // adding B gives B, A, C; adding D gives D, A, B.
    size_t at = m_files.size() - 1;
    for (size_t i = 0; i < m_files.size(); ++i)
        if (m_files[i].CompareNoCase(entry) == 0) {
            at = i;
            break;
        }
    for (size_t i = at; i > 0; --i)
        m_files[i] = m_files[i - 1];
    m_files[0] = entry;
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= GetSize())
        return;
    m_files.erase(m_files.begin() + index);
    // An empty slot at the end keeps the length constant.
    m_files.push_back(CString());
}

BOOL CRecentFileList::GetDisplayName(CString& name, int index, LPCTSTR currentDir, int currentDirLength,
                                     BOOL atLeastName) const {
    if (index < 0 || index >= GetSize() || m_files[size_t(index)].IsEmpty())
        return FALSE;
    CString path = m_files[size_t(index)];
    // A file directly in the current directory loses the folder: "C:\Docs\a.txt" in "C:\Docs"
    // becomes "a.txt". A further backslash means a subfolder, and the path stays whole.
    if (currentDir && currentDirLength > 0 && path.GetLength() > currentDirLength &&
        path.Left(currentDirLength).CompareNoCase(CString(currentDir, currentDirLength)) == 0 &&
        path.Find('\\', currentDirLength + 1) < 0)
        path = path.Mid(currentDirLength + (path[currentDirLength] == '\\' ? 1 : 0));
    // Too long: the first folder, "...", and as much of the end as fits.
    if (m_nMaxDisplayLength > 0 && path.GetLength() > m_nMaxDisplayLength) {
        const int slash = path.ReverseFind('\\');
        const CString file = slash >= 0 ? path.Mid(slash + 1) : path;
        // The search starts behind the drive's root. With a limit of 30,
        // "C:\Projects\Reports\Year\summary.txt" has a head of 12 characters, leaving 15 for the
        // end: "C:\Projects\...ear\summary.txt".
        const int firstSlash = path.Find('\\', path.Find(':') + 2);
        const CString head = firstSlash > 0 ? path.Left(firstSlash + 1) : CString();
        if (atLeastName && file.GetLength() + 3 >= m_nMaxDisplayLength)
            path = file;
        else if (head.GetLength() + 3 + file.GetLength() <= m_nMaxDisplayLength)
            path = head + "..." + path.Right(m_nMaxDisplayLength - head.GetLength() - 3);
        else
            path = "..." + path.Right(m_nMaxDisplayLength - 3);
    }
    name = path;
    return TRUE;
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (size_t i = 0; i < m_files.size(); ++i) {
        CString entry;
        // Numbers start at m_nStart + 1: with a start of 0 and "File%d", slot 0 is "File1".
        // WriteList must use the same numbering.
        entry.Format(m_strEntryFormat.GetString(), int(i + 1 + m_nStart));
        m_files[i] = app->GetProfileString(m_strSectionName, entry);
    }
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // The section is written afresh, so that entries dropped from the list go.
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    // Empty slots are skipped but still use up their number, so each path returns to the same slot
    // when read.
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (m_files[i].IsEmpty())
            continue;
        CString entry;
        entry.Format(m_strEntryFormat.GetString(), int(i + 1 + m_nStart));
        app->WriteProfileString(m_strSectionName, entry, m_files[i]);
    }
}
