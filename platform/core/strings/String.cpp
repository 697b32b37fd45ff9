/*
 * Implements a byte string over std::string whose text may mix one-byte and two-byte characters.
 * Loops that search or change characters advance by CharLength, so they land on character starts,
 * while edits such as Insert and Delete work on plain byte positions. Positions from callers are
 * clamped, answered with -1 or refused with an exception, depending on the method. Formatted
 * output funnels into AppendFormatV, which measures before it writes. Resource strings come
 * through one shared loader pointer, which has to be set before LoadString can succeed.
 */
#include "platform/core/strings/String.h"

#include "platform/core/strings/CodePage.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/strings/StringW.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// Null until SetStringResourceLoader is called; until then LoadString answers FALSE.
StringResourceLoader g_stringLoader = nullptr;

} // namespace

CString::CString(const char* s, int length) {
    if (s && length > 0)
        m_str.assign(s, size_t(length));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0)
        m_str.assign(size_t(repeat), ch);
}

CString::CString(const CStringW& wide) : m_str(CodePage::FromUtf16Lossy(wide.Std())) {}

int CString::CharLength(int i) const {
    // A lead byte that ends the text counts as one byte, so a loop stepping by this never passes
    // the end. The index must lie inside the text and on a character start, or a trail byte could
    // be read as a lead byte.
    if (CodePage::IsLeadByte(BYTE(m_str[size_t(i)])) && i + 1 < GetLength())
        return 2;
    return 1;
}

char CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return m_str[size_t(index)];
}

void CString::SetAt(int index, char ch) {
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    m_str[size_t(index)] = ch;
}

// The text itself grows to minLength, padded with NULs, and keeps that length until ReleaseBuffer
// cuts it: on an empty string, GetBuffer(260), writing "abc" and ReleaseBuffer() leave length 3.
// The pointer is into m_str and may go stale with the next change to the string.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_str.resize(size_t(minLength), '\0');
    return m_str.data();
}

char* CString::GetBufferSetLength(int length) {
    m_str.resize(size_t(std::max(length, 0)), '\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        newLength = int(strnlen(m_str.data(), m_str.size()));
    m_str.resize(size_t(std::min(newLength, GetLength())));
}

void CString::Append(const char* s, int length) {
    if (s && length > 0)
        m_str.append(s, size_t(length));
}

// This and CompareNoCase stop at the first NUL, whereas operator== between two CStrings compares
// the whole length.
int CString::Compare(const char* s) const {
    int r = std::strcmp(m_str.c_str(), s ? s : "");
    return (r > 0) - (r < 0);
}

int CString::CompareNoCase(const char* s) const {
    const char* a = m_str.c_str();
    const char* b = s ? s : "";
    for (;; ++a, ++b) {
        unsigned char ca = BYTE(AsciiLower(*a)), cb = BYTE(AsciiLower(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    first = Clamp(first, 0, GetLength());
    // Needs first already clamped, as its upper limit depends on it: Mid(3, 10) of "hello" gives
    // first 3, count 2 and "lo".
    count = Clamp(count, 0, GetLength() - first);
    return CString(m_str.substr(size_t(first), size_t(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    count = Clamp(count, 0, GetLength());
    return CString(m_str.substr(size_t(GetLength() - count)));
}

CString CString::SpanIncluding(const char* set) const {
    return Left(int(std::strspn(m_str.c_str(), set ? set : "")));
}

// A null set excludes nothing, so the result is the text up to its first NUL; in SpanIncluding a
// null set gives an empty string.
CString CString::SpanExcluding(const char* set) const {
    return Left(int(std::strcspn(m_str.c_str(), set ? set : "")));
}

CString CString::Tokenize(const char* delimiters, int& start) const {
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    std::string_view d(delimiters ? delimiters : "");
    size_t from = m_str.find_first_not_of(d, size_t(start));
    if (from == std::string::npos) {
        start = -1;
        return CString();
    }
    size_t to = m_str.find_first_of(d, from);
    if (to == std::string::npos)
        to = m_str.size();
    // Steps over the delimiter just found, or to one past the end when the text ran out. With
    // "a,b" and "," from 0, the calls give "a" and start 2, "b" and start 4, then an empty string
    // and start -1.
    start = int(std::min(to + 1, m_str.size() + 1));
    return CString(m_str.substr(from, to - from));
}

int CString::Find(char ch, int start) const {
    if (start < 0)
        start = 0;
    for (int i = start; i < GetLength(); i += CharLength(i))
        if (m_str[size_t(i)] == ch)
            return i;
    return -1;
}

int CString::Find(const char* sub, int start) const {
    if (!sub || start < 0 || start > GetLength())
        return -1;
    std::string_view needle(sub);
    // The end position is tried too, so an empty sub matches even there. CharLength may not be
    // asked about the end, hence the plain step of 1.
    for (int i = start; i <= GetLength(); i += (i < GetLength() ? CharLength(i) : 1)) {
        if (m_str.compare(size_t(i), needle.size(), needle) == 0)
            return i;
    }
    return -1;
}

int CString::ReverseFind(char ch) const {
    int found = -1;
    for (int i = 0; i < GetLength(); i += CharLength(i))
        if (m_str[size_t(i)] == ch)
            found = i;
    return found;
}

int CString::FindOneOf(const char* set) const {
    if (!set)
        return -1;
    // strchr also finds the terminator of set, so a NUL in the text has to be ruled out first.
    for (int i = 0; i < GetLength(); i += CharLength(i))
        if (m_str[size_t(i)] != '\0' && std::strchr(set, m_str[size_t(i)]))
            return i;
    return -1;
}

int CString::Replace(char oldCh, char newCh) {
    int n = 0;
    for (int i = 0; i < GetLength(); i += CharLength(i))
        if (m_str[size_t(i)] == oldCh) {
            m_str[size_t(i)] = newCh;
            ++n;
        }
    return n;
}

int CString::Replace(const char* oldText, const char* newText) {
    // An empty oldText would match everywhere without moving i, and the loop below would never
    // end.
    if (!oldText || !*oldText)
        return 0;
    std::string_view from(oldText), to(newText ? newText : "");
    std::string result;
    int n = 0;
    int i = 0;
    while (i < GetLength()) {
        // Replaced text is not searched again, since newText goes only to result: "aa" to "a" in
        // "aaa" gives "aa" and a count of 1.
        if (m_str.compare(size_t(i), from.size(), from) == 0) {
            result += to;
            i += int(from.size());
            ++n;
        } else {
            int len = CharLength(i);
            result.append(m_str, size_t(i), size_t(len));
            i += len;
        }
    }
    m_str = std::move(result);
    return n;
}

int CString::Remove(char ch) {
    std::string result;
    int n = 0;
    for (int i = 0; i < GetLength();) {
        int len = CharLength(i);
        // A two-byte character is copied whole even if one of its bytes equals ch.
        if (len == 1 && m_str[size_t(i)] == ch)
            ++n;
        else
            result.append(m_str, size_t(i), size_t(len));
        i += len;
    }
    m_str = std::move(result);
    return n;
}

int CString::Insert(int index, char ch) {
    m_str.insert(size_t(Clamp(index, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s) {
    if (s)
        m_str.insert(size_t(Clamp(index, 0, GetLength())), s);
    return GetLength();
}

int CString::Delete(int index, int count) {
    index = std::max(index, 0);
    // The count is cut to what is left: Delete(1, 10) on "abc" erases 2 bytes. A negative index is
    // taken as 0 without shortening count.
    if (count > 0 && index < GetLength())
        m_str.erase(size_t(index), size_t(std::min(count, GetLength() - index)));
    return GetLength();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char ch) {
    // A ch of NUL makes an empty set, which trims nothing.
    char set[2] = {ch, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimLeft(const char* set) {
    if (!set)
        return *this;
    size_t i = 0;
    while (i < m_str.size() && m_str[i] != '\0' && std::strchr(set, m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

// Trailing characters are found by walking forward, so that a trail byte that looks like one of
// the trimmed characters is kept with its lead byte.
CString& CString::TrimRight() {
    int keep = 0;
    // keep ends after the last character worth keeping, so inner blanks survive: "a b " sets it to
    // 1, then 3, and the text is cut to 3. Blanks alone leave it 0.
    for (int i = 0; i < GetLength(); i += CharLength(i))
        if (CharLength(i) == 2 || !IsSpace(m_str[size_t(i)]))
            keep = i + CharLength(i);
    m_str.resize(size_t(keep));
    return *this;
}

CString& CString::TrimRight(char ch) {
    char set[2] = {ch, '\0'};
    return TrimRight(set);
}

CString& CString::TrimRight(const char* set) {
    if (!set)
        return *this;
    int keep = 0;
    for (int i = 0; i < GetLength(); i += CharLength(i))
        if (CharLength(i) == 2 || m_str[size_t(i)] == '\0' || !std::strchr(set, m_str[size_t(i)]))
            keep = i + CharLength(i);
    m_str.resize(size_t(keep));
    return *this;
}

CString& CString::MakeUpper() {
    // A trail byte can have the value of an ASCII letter; changing it would turn the pair into
    // another character.
    for (int i = 0; i < GetLength(); i += CharLength(i))
        if (CharLength(i) == 1)
            m_str[size_t(i)] = AsciiUpper(m_str[size_t(i)]);
    return *this;
}

CString& CString::MakeLower() {
    for (int i = 0; i < GetLength(); i += CharLength(i))
        if (CharLength(i) == 1)
            m_str[size_t(i)] = AsciiLower(m_str[size_t(i)]);
    return *this;
}

CString& CString::MakeReverse() {
    std::string result(m_str.size(), '\0');
    size_t out = m_str.size();
    for (int i = 0; i < GetLength();) {
        int len = CharLength(i);
        // Filled from the back, with the bytes of a pair kept in order: A, lead, trail, B becomes
        // B, lead, trail, A.
        out -= size_t(len);
        m_str.copy(result.data() + out, size_t(len), size_t(i));
        i += len;
    }
    m_str = std::move(result);
    return *this;
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    m_str.clear();
    AppendFormatV(format, args);
}

void CString::AppendFormatV(const char* format, va_list args) {
    if (!format)
        AfxThrowInvalidArgException();
    va_list copy;
    // The measuring pass uses up its argument list, so it runs on a copy and args stays fresh for
    // the writing pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0)
        AfxThrowInvalidArgException();
    size_t old = m_str.size();
    // One byte more than the text, for the NUL vsnprintf writes; the last resize drops it.
    m_str.resize(old + size_t(n) + 1);
    std::vsnprintf(m_str.data() + old, size_t(n) + 1, format, args);
    m_str.resize(old + size_t(n));
}

std::string CString::ToUtf8() const {
    auto r = CodePage::ToUtf8(m_str);
    if (!r)
        throw CInvalidArgException("text is not valid in the program's code page");
    return *r;
}

CString CString::FromUtf8(std::string_view utf8) {
    auto r = CodePage::FromUtf8(utf8);
    if (!r)
        throw CInvalidArgException("text cannot be written in the program's code page");
    return CString(std::move(*r));
}

CString operator+(const CString& a, const CString& b) { return CString(a.Std() + b.Std()); }
CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

void SetStringResourceLoader(StringResourceLoader loader) {
    g_stringLoader = loader;
}

BOOL CString::LoadString(UINT id) {
    // Emptied first, so a missing loader leaves no old text behind.
    Empty();
    return g_stringLoader && g_stringLoader(id, *this) ? TRUE : FALSE;
}
