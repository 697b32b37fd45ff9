// CRecentUsedStringList: a most-recently-used list of texts kept in the user's profile, newest
// first, one value per entry under a key made from a format with the entry's index from 0. The
// font chooser keeps its recent text and monogram fonts in two of them.
#pragma once

#include "platform/core/strings/String.h"

#include <vector>

class CRecentUsedStringList {
public:
    CRecentUsedStringList(const CString& section, const CString& keyFormat, int maxCount);
    CRecentUsedStringList(const CRecentUsedStringList&) = default;
    CRecentUsedStringList& operator=(const CRecentUsedStringList&) = default;
    virtual ~CRecentUsedStringList() = default;

    int GetSize() const { return int(m_list.size()); }
    // An index outside the list raises the invalid-argument exception.
    CString& GetAt(int index);
    const CString& GetAt(int index) const;
    void RemoveAt(int index);
    // Moves the text to the front: its first equal entry (case-sensitive) is removed first. The
    // list is not cut here; Save writes and Load reads at most the maximum.
    void Add(const CString& text);
    // Reads entries from key 0 on, up to the maximum, ending at the first empty or missing value.
    void Load();
    // Writes the first entries up to the maximum and removes the values of the keys beyond.
    void Save() const;

    const CString& GetSection() const { return m_strSection; }
    const CString& GetKeyFormat() const { return m_strKeyFormat; }
    int GetMaxCount() const { return m_nMaxCount; }

private:
    CString KeyOf(int index) const;

    std::vector<CString> m_list;
    CString m_strSection;
    CString m_strKeyFormat;
    int m_nMaxCount = 0;
};
