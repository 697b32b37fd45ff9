/*
 * Keeps the texts in memory, newest at index 0, and copies them to and from numbered profile
 * values on request. Add and RemoveAt touch the vector only, so a change reaches the profile when
 * Save runs, and Load replaces whatever the memory held. Both build their keys with KeyOf, so one
 * finds what the other wrote.
 */
#include "editor/ui/text/chooser/RecentUsedStringList.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/app/WinApp.h"

#include <algorithm>

CRecentUsedStringList::CRecentUsedStringList(const CString& section, const CString& keyFormat, int maxCount)
    : m_strSection(section), m_strKeyFormat(keyFormat), m_nMaxCount(maxCount) {}

CString& CRecentUsedStringList::GetAt(int index) {
    if (index < 0 || index >= GetSize())
        AfxThrowInvalidArgException();
    return m_list[size_t(index)];
}

const CString& CRecentUsedStringList::GetAt(int index) const {
    if (index < 0 || index >= GetSize())
        AfxThrowInvalidArgException();
    return m_list[size_t(index)];
}

void CRecentUsedStringList::RemoveAt(int index) {
    if (index < 0 || index >= GetSize())
        AfxThrowInvalidArgException();
    m_list.erase(m_list.begin() + index);
}

void CRecentUsedStringList::Add(const CString& text) {
    const auto same = std::find_if(m_list.begin(), m_list.end(), [&](const CString& s) { return s == text; });
    if (same != m_list.end())
        m_list.erase(same);
    m_list.insert(m_list.begin(), text);
}

CString CRecentUsedStringList::KeyOf(int index) const {
    // The format's one integer field is "%d".
    CString key = m_strKeyFormat;
    CString number;
    number.Format("%d", index);
    // With the format "Font%d" and index 3 the key becomes "Font3".
    key.Replace("%d", number);
    return key;
}

void CRecentUsedStringList::Load() {
    // Cleared before the application is looked up, so without one the list ends up empty.
    m_list.clear();
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < m_nMaxCount; ++i) {
        const CString value = app->GetProfileString(m_strSection, KeyOf(i), nullptr);
        if (value.IsEmpty())
            break;
        m_list.push_back(value);
    }
}

void CRecentUsedStringList::Save() const {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Runs to the maximum, not the size: a null value deletes a key left from a longer list.
    for (int i = 0; i < m_nMaxCount; ++i)
        app->WriteProfileString(m_strSection, KeyOf(i),
                                i < GetSize() ? m_list[size_t(i)].GetString() : nullptr);
}
