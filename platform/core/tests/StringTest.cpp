/*
 * Pins the behaviour of the byte string and its wide counterpart: editing, searching, formatting,
 * index checks and conversion between code pages. Tests whose bytes depend on a code page hold an
 * ActiveCodePage for their whole body, since the active page is state shared by the string calls.
 * Under the Japanese page the editing calls must step by character and not by byte. The last test
 * checks the tables from font charsets to code pages.
 */
#include "platform/core/strings/CodePage.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/strings/String.h"
#include "platform/core/strings/Charset.h"
#include "platform/core/strings/StringW.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs a test body with another code page active and restores the previous one.
class ActiveCodePage {
public:
    // The old page is saved in the initialiser, before the body sets the new one; the destructor
    // then restores it however the test body is left.
    explicit ActiveCodePage(UINT cp) : m_previous(CodePage::Active()) { CodePage::SetActive(cp); }
    ~ActiveCodePage() { CodePage::SetActive(m_previous); }

private:
    UINT m_previous;
};

} // namespace

TEST(CStringEditing, SubstringsClampLikeTheFramework) {
    CString s("Hello, world");
    EXPECT_EQ(s.Mid(7), "world");
    EXPECT_EQ(s.Mid(7, 100), "world");
    // A negative start is moved to 0 and the count then applies in full, so two characters come
    // back.
    EXPECT_EQ(s.Mid(-3, 2), "He");
    EXPECT_EQ(s.Mid(50), "");
    EXPECT_EQ(s.Left(5), "Hello");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(5), "world");
    EXPECT_EQ(s.Right(99), "Hello, world");
    // The span ends at the comma, the first character outside the set; the later letters of the
    // set do not count.
    EXPECT_EQ(s.SpanIncluding("HeloH"), "Hello");
    EXPECT_EQ(s.SpanExcluding(",;"), "Hello");
}

TEST(CStringEditing, SearchReplaceTrimCase) {
    CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    // Replace and Remove return how many places they changed; Insert and Delete below return the
    // new length, 3 + 2 = 5 and 5 - 2 = 3.
    EXPECT_EQ(s.Replace(".", "::"), 2);
    EXPECT_EQ(s, "a::b::c");
    EXPECT_EQ(s.Replace(':', '-'), 4);
    EXPECT_EQ(s.Remove('-'), 4);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.Insert(1, "XY"), 5);
    EXPECT_EQ(s.Delete(1, 2), 3);
    EXPECT_EQ(s, "abc");

    CString t("  \tpadded \r\n");
    // Trimming changes the string itself, so each check works on a copy of t.
    EXPECT_EQ(CString(t).Trim(), "padded");
    EXPECT_EQ(CString(t).TrimLeft(), "padded \r\n");
    EXPECT_EQ(CString(t).TrimRight(), "  \tpadded");
    EXPECT_EQ(CString("xxaxx").Trim('x'), "a");
    // The byte 0xE9 is not an ASCII letter and stays as it is.
    EXPECT_EQ(CString("Mixed 123 \xE9").MakeUpper(), "MIXED 123 \xE9");
    EXPECT_EQ(CString("ABC").MakeLower(), "abc");
    EXPECT_EQ(CString("abc").MakeReverse(), "cba");
    EXPECT_EQ(CString("abc").CompareNoCase("ABD"), -1);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
}

TEST(CStringEditing, FormatTokenizeAndBuffers) {
    CString s;
    s.Format("%04d %04d %04d %04d", 1, 22, 333, 4444);
    EXPECT_EQ(s, "0001 0022 0333 4444");
    s.AppendFormat("|%s|%.2f", "x", 2.75);
    EXPECT_EQ(s, "0001 0022 0333 4444|x|2.75");

    CString line("  one, two,,three ");
    int pos = 0;
    std::vector<std::string> tokens;
    // Tokenize moves pos past the token it returns and makes it negative when none is left, so pos
    // is tested before t is used. Separators in a row count as one: the two commas give no empty
    // token.
    for (CString t = line.Tokenize(", ", pos); pos >= 0; t = line.Tokenize(", ", pos))
        tokens.push_back(t.GetString());
    EXPECT_EQ(tokens, (std::vector<std::string>{"one", "two", "three"}));

    CString b;
    char* p = b.GetBuffer(16);
    std::snprintf(p, 16, "abc");
    // Called without a length, ReleaseBuffer takes the length from the terminating null that was
    // written into the buffer.
    b.ReleaseBuffer();
    EXPECT_EQ(b.GetLength(), 3);
    EXPECT_EQ(b, "abc");
}

TEST(CStringEditing, BadIndexRaisesInvalidArgument) {
    CString s("ab");
    EXPECT_EQ(s[1], 'b');
    // Index 2 equals the length and is already out of range.
    EXPECT_THROW(s.GetAt(2), CInvalidArgException);
    EXPECT_THROW(s.SetAt(-1, 'x'), CInvalidArgException);
    EXPECT_THROW(CStringW(u"w").GetAt(1), CInvalidArgException);
}

TEST(CodePages, WesternTextConvertsBothWays) {
    ActiveCodePage western(CodePage::Western);
    CString cafe("Caf\xE9 \x80 \x81");
    // Byte 0x80 is the euro sign in this page, while 0x81 has no character and becomes the control
    // code U+0081.
    EXPECT_EQ(cafe.ToUtf8(), "Caf\xC3\xA9 \xE2\x82\xAC \xC2\x81");
    EXPECT_EQ(CString::FromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"), CString("Caf\xE9 \x80"));
    EXPECT_EQ(CStringW(cafe), CStringW(u"Caf\u00E9 \u20AC \u0081"));
    EXPECT_THROW(CString::FromUtf8("\xE6\x97\xA5"), CInvalidArgException); // a kanji has no byte here
    // Unlike FromUtf8, the conversion from a wide string does not throw: what the page lacks
    // becomes a question mark.
    EXPECT_EQ(CString(CStringW(u"\u65E5x")), CString("?x"));
    // The no-break space is a character of the page (0xA0), not one to replace.
    EXPECT_EQ(CString(CStringW(u"a\u00A0b")), CString("a\xA0" "b"));
    EXPECT_EQ(CString::FromUtf8("\xC2\xA0"), CString("\xA0"));
    EXPECT_EQ(CString("\xA0").ToUtf8(), "\xC2\xA0");
}

TEST(CodePages, JapaneseTextConvertsAndBadBytesAreAnError) {
    ActiveCodePage japanese(CodePage::Japanese);
    const CString nihon("\x93\xFA\x96\x7B");
    EXPECT_EQ(nihon.ToUtf8(), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(CString::FromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), nihon);
    EXPECT_EQ(CStringW(nihon), CStringW(u"\u65E5\u672C"));

    // 0x81 is a lead byte and a space cannot be its trail byte; in the next line the text ends
    // before any trail byte. The strict conversions refuse both.
    EXPECT_FALSE(CodePage::ToUtf16("\x81\x20"));
    EXPECT_FALSE(CodePage::ToUtf8("abc\x81"));
    EXPECT_THROW(CString("\x81\x20").ToUtf8(), CInvalidArgException);
    EXPECT_EQ(CStringW(CString("a\x81\x20")).GetAt(0), u'a'); // lenient form never fails
}

TEST(CodePages, DoubleByteTrailBytesAreNotAsciiCharacters) {
    ActiveCodePage japanese(CodePage::Japanese);
    // 0x95 0x5C is one character whose trail byte equals a backslash.
    CString path("\x95\x5C\\file");
    // Positions count bytes: the character takes 0 and 1, so the real backslash is at 2. A plain
    // byte search would stop at 1.
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.ReverseFind('\\'), 2);
    EXPECT_EQ(path.Replace('\\', '/'), 1);
    EXPECT_EQ(path, "\x95\x5C/file");
    EXPECT_EQ(CString("\x83\x5C\\").TrimRight('\\'), "\x83\x5C");
    // A lead byte at the very end has no trail byte: it is one character of its own, kept whole,
    // and nothing is read or kept past the end.
    for (const char* text : {"a \x83", "\x83"}) {
        CString lone(text);
        // In the first text the lone lead byte ends the trimming, so the blank before it stays
        // too.
        lone.TrimRight();
        EXPECT_EQ(lone, CString(text));
        EXPECT_EQ(lone.GetLength(), int(std::strlen(text)));
        CString trimmed(text);
        trimmed.TrimRight("\\ ");
        EXPECT_EQ(trimmed, CString(text));
    }
    EXPECT_EQ(CString("a\x83  ").TrimRight(), "a\x83 "); // the lead byte takes the space as its trail
    // 0x61 is the trail byte here and not the letter a; changing it would make another character.
    // Only the z is raised.
    EXPECT_EQ(CString("\x82\x61z").MakeUpper(), "\x82\x61Z");
    // The order of characters is reversed, but the two bytes of each stay in order.
    EXPECT_EQ(CString("a\x93\xFA").MakeReverse(), "\x93\xFA" "a");
}

TEST(FontCharsetTest, CharsetsTheirCodePagesAndCodesBothWays) {
    const std::pair<BYTE, UINT> pages[] = {{0, 1252}, {2, 42}, {128, 932}, {129, 949}, {130, 1361}, {134, 936},
                                           {136, 950}, {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
                                           {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250},
                                           {255, 1}, {1, 0}, {77, 0}};
    // A charset without a fixed page gives 0, as 1 and 77 do.
    for (const auto& [charset, page] : pages)
        EXPECT_EQ(CharsetToCodePage(charset), page) << int(charset);

    EXPECT_EQ(CharToUnicode(0x80, 0), 0x20AC);
    EXPECT_EQ(CharToUnicode(0xC0, 204), 0x0410);
    // A double-byte code is passed with its lead byte in the high half: 0x82 then 0xA0.
    EXPECT_EQ(CharToUnicode(0x82A0, 128), 0x3042);
    // Codes of charset 2 that already lie at 0xF041 come back unchanged.
    EXPECT_EQ(CharToUnicode(0xF041, 2), 0xF041);
}
