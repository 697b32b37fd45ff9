// CString: the framework's byte string, holding text in the program's code page (CodePage.h).
// Searches, case changes and reversal step over two-byte characters of a double-byte code page,
// so a trail byte is never taken for an ASCII character.
#pragma once

#include "platform/core/base/Types.h"

#include <compare>
#include <concepts>
#include <cstdarg>
#include <string>
#include <string_view>

class CStringW;

class CString {
public:
    CString() = default;
    CString(const char* s) : m_str(s ? s : "") {}
    CString(const char* s, int length);
    explicit CString(char ch, int repeat = 1);
    explicit CString(std::string s) : m_str(std::move(s)) {}
    explicit CString(std::string_view s) : m_str(s) {}
    // From wide text; characters the code page lacks become '?'.
    explicit CString(const CStringW& wide);

    int GetLength() const { return int(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const char* GetString() const { return m_str.c_str(); }
    operator LPCTSTR() const { return m_str.c_str(); }
    const std::string& Std() const { return m_str; }

    // Index access raises the invalid-argument exception outside [0, length).
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    template <std::integral I>
    char operator[](I index) const { return GetAt(int(index)); }

    // A writable buffer of at least minLength bytes; ReleaseBuffer(-1) takes the length up to the
    // first NUL.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(const char* s) { m_str = s ? s : ""; return *this; }
    CString& operator=(char ch) { m_str.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const char* s) { if (s) m_str += s; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }
    void Append(const char* s, int length);
    void AppendChar(char ch) { m_str += ch; }

    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    int Collate(const char* s) const { return Compare(s); }
    bool operator==(const CString& s) const { return m_str == s.m_str; }
    bool operator==(const char* s) const { return m_str == (s ? s : ""); }
    std::strong_ordering operator<=>(const CString& s) const { return m_str <=> s.m_str; }
    std::strong_ordering operator<=>(const char* s) const { return m_str <=> std::string_view(s ? s : ""); }

    // Substrings clamp their arguments to the string, as the framework does.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;
    // The next token after start (skipping leading delimiters); start becomes -1 at the end.
    CString Tokenize(const char* delimiters, int& start) const;

    // Byte index of the first match at or after start, -1 when none.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);

    // ASCII letters only, as in the C locale the programs run in.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormatV(const char* format, va_list args);

    // Conversions for the system's side. They raise the invalid-argument exception when the text
    // cannot be converted (a byte sequence the code page does not have).
    std::string ToUtf8() const;
    static CString FromUtf8(std::string_view utf8);

    // The program's resource string of that id (the window layer provides the strings); FALSE,
    // and an empty string, when there is none.
    BOOL LoadString(UINT id);

private:
    // Length of the character that starts at byte i: 2 for a lead byte followed by a trail byte.
    int CharLength(int i) const;

    std::string m_str;
};

// Where CString::LoadString finds its strings; set by the window layer.
using StringResourceLoader = bool (*)(UINT id, CString& out);
void SetStringResourceLoader(StringResourceLoader loader);

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);
