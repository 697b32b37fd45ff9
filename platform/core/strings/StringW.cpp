/*
 * Implements the UTF-16 string over std::u16string, counting positions and lengths in code units,
 * so a character outside the basic plane takes two. Conversion from CString is the lossy one,
 * while ToUtf8 and FromUtf8 throw when the text cannot be converted. Mid and Right clamp their
 * arguments, GetAt and SetAt throw outside the text, and Find answers -1.
 */
#include "platform/core/strings/StringW.h"

#include "platform/core/strings/CodePage.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/strings/String.h"

#include <algorithm>

CStringW::CStringW(const char16_t* s, int length) {
    if (s && length > 0)
        m_str.assign(s, size_t(length));
}

CStringW::CStringW(const CString& narrow) : m_str(CodePage::ToUtf16Lossy(narrow.Std())) {}

char16_t CStringW::GetAt(int index) const {
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return m_str[size_t(index)];
}

void CStringW::SetAt(int index, char16_t ch) {
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    m_str[size_t(index)] = ch;
}

CStringW CStringW::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    // Computed after first is clamped, which keeps the upper limit from going negative. A cut
    // between the halves of a surrogate pair leaves text that ToUtf8 refuses.
    count = std::clamp(count, 0, GetLength() - first);
    return CStringW(m_str.substr(size_t(first), size_t(count)));
}

CStringW CStringW::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CStringW(m_str.substr(size_t(GetLength() - count)));
}

int CStringW::Find(char16_t ch, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    size_t p = m_str.find(ch, size_t(start));
    return p == std::u16string::npos ? -1 : int(p);
}

int CStringW::Find(const CStringW& sub, int start) const {
    // A start equal to the length is allowed: an empty sub is found there.
    if (start < 0 || start > GetLength())
        return -1;
    size_t p = m_str.find(sub.m_str, size_t(start));
    return p == std::u16string::npos ? -1 : int(p);
}

std::string CStringW::ToUtf8() const {
    // UTF-8 is code page 65001; the conversion to it never depends on the program's code page.
    auto r = CodePage::FromUtf16(m_str, 65001);
    if (!r)
        throw CInvalidArgException("wide text holds an unpaired surrogate");
    return *r;
}

CStringW CStringW::FromUtf8(std::string_view utf8) {
    auto r = CodePage::ToUtf16(utf8, 65001);
    if (!r)
        throw CInvalidArgException("text is not valid UTF-8");
    return CStringW(std::move(*r));
}
