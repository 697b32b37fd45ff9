// CRecentFileList: the most recently used files, newest first, kept in the profile as "File1",
// "File2", ... of its section.
#pragma once

#include "platform/core/strings/String.h"

#include <vector>

class CRecentFileList {
public:
    // start: the number of the first entry name; format: the entry name with %d.
    CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size, int maxDisplayLength = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return int(m_files.size()); }
    CString& operator[](int index);
    // The path goes to the top; an entry of the same path (case ignored) goes away.
    virtual void Add(LPCTSTR path);
    virtual void Remove(int index);
    // The name shown for an entry: the path shortened to the display length, the folders of
    // the current directory left out.
    virtual BOOL GetDisplayName(CString& name, int index, LPCTSTR currentDir, int currentDirLength,
                                BOOL atLeastName = TRUE) const;
    virtual void ReadList();
    virtual void WriteList();

    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;

private:
    std::vector<CString> m_files; // always m_nSize entries, empty where unused
};
