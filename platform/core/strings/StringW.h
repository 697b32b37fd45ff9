// CStringW: the wide string, in UTF-16 code units as the archive's wide form stores them.
#pragma once

#include "platform/core/base/Types.h"

#include <compare>
#include <concepts>
#include <string>
#include <string_view>

class CString;

class CStringW {
public:
    CStringW() = default;
    CStringW(const char16_t* s) : m_str(s ? s : u"") {}
    CStringW(const char16_t* s, int length);
    explicit CStringW(std::u16string s) : m_str(std::move(s)) {}
    // From a byte string in the code page; sequences that cannot convert become U+FFFD.
    explicit CStringW(const CString& narrow);

    int GetLength() const { return int(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const char16_t* GetString() const { return m_str.c_str(); }
    const std::u16string& Std() const { return m_str; }

    char16_t GetAt(int index) const;
    void SetAt(int index, char16_t ch);
    template <std::integral I>
    char16_t operator[](I index) const { return GetAt(int(index)); }

    CStringW& operator+=(const CStringW& s) { m_str += s.m_str; return *this; }
    CStringW& operator+=(char16_t ch) { m_str += ch; return *this; }
    bool operator==(const CStringW& s) const { return m_str == s.m_str; }
    std::strong_ordering operator<=>(const CStringW& s) const { return m_str <=> s.m_str; }
    int Compare(const CStringW& s) const { return m_str < s.m_str ? -1 : (m_str == s.m_str ? 0 : 1); }

    CStringW Mid(int first) const { return Mid(first, GetLength()); }
    CStringW Mid(int first, int count) const;
    CStringW Left(int count) const { return Mid(0, count); }
    CStringW Right(int count) const;
    int Find(char16_t ch, int start = 0) const;
    int Find(const CStringW& sub, int start = 0) const;

    // UTF-8 for the system's side; raises the invalid-argument exception on a lone surrogate.
    std::string ToUtf8() const;
    static CStringW FromUtf8(std::string_view utf8);

private:
    std::u16string m_str;
};

inline CStringW operator+(const CStringW& a, const CStringW& b) { return CStringW(a.Std() + b.Std()); }
