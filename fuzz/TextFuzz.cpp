// Text as files and archives hold it: the code page conversions of byte strings (the Western and
// the Japanese page) to UTF-16 and UTF-8 and back, the byte string operations that step over
// two-byte characters, the numbers read from text, and the lines of a text file in text and binary
// mode.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/TempFolder.h"

#include "fuzz/layouts/TextLayout.h"

#include "platform/core/strings/CodePage.h"
#include "platform/core/strings/Numbers.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/StdioFile.h"
#include "platform/core/strings/String.h"
#include "platform/core/strings/StringW.h"

#include <climits>
#include <optional>
#include <string>

namespace {

using namespace TextLayout;

void Convert(std::string_view bytes, UINT codePage) {
    // Whatever the code page reads, it writes again.
    if (const auto wide = CodePage::ToUtf16(bytes, codePage))
        FUZZ_CHECK(CodePage::FromUtf16(*wide, codePage).has_value());
    CodePage::FromUtf16Lossy(CodePage::ToUtf16Lossy(bytes, codePage), codePage);
    if (const auto utf8 = CodePage::ToUtf8(bytes, codePage))
        FUZZ_CHECK(CodePage::FromUtf8(*utf8, codePage).has_value());
    // The bytes as UTF-8 from the system (a file name, say).
    if (const auto narrow = CodePage::FromUtf8(bytes, codePage))
        CodePage::ToUtf8(*narrow, codePage);
    const std::u16string units(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
    CodePage::FromUtf16Lossy(units, codePage);
}

void Edit(const CString& text) {
    const CString head = text.Left(3), tail = text.Right(2);
    text.Find('\\');
    text.Find(head.GetString(), 1);
    text.ReverseFind('\\');
    text.FindOneOf(tail.GetString());
    text.SpanIncluding(head.GetString());
    text.SpanExcluding(",;");
    text.Mid(2, 5);
    for (int start = 0; start >= 0;)
        text.Tokenize(",\\ ", start);
    CString copy = text;
    copy.MakeUpper();
    copy.MakeLower();
    copy.MakeReverse();
    copy.Replace("\\", "/");
    copy.Remove('a');
    copy.Trim();
    copy.Insert(1, "ab");
    copy.Delete(2, 3);
    CStringW wide(text);
    CString(wide).Compare(text);
}

// Numbers as files, settings and fields hold them: whatever is read lies within the range asked
// for, and a whole number reads back from its own digits.
void ReadNumbers(std::string_view bytes) {
    const long long lowest = -1000, highest = 100000;
    if (const std::optional<long long> whole = ParseInteger(bytes, lowest, highest)) {
        FUZZ_CHECK(*whole >= lowest && *whole <= highest);
        FUZZ_CHECK(ParseInteger(std::to_string(*whole), lowest, highest) == whole);
        FUZZ_CHECK(LeadingInteger(bytes, lowest, highest) == whole);
    }
    if (const std::optional<long long> leading = LeadingInteger(bytes, LLONG_MIN, LLONG_MAX))
        FUZZ_CHECK(LeadingInt(bytes, 0) == (*leading >= INT_MIN && *leading <= INT_MAX ? int(*leading) : 0));
    const int within = LeadingIntWithin(bytes, -7, 359, 42);
    FUZZ_CHECK(within == 42 || (within >= -7 && within <= 359));
}

void ReadLines(std::string_view bytes, FileMode mode) {
    fuzzfolder::Write("text.txt", std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
    const CString path = CString(fuzzfolder::Path().c_str()) + "/text.txt";
    const UINT flags = CFile::modeRead | (mode == FileMode::Binary ? CFile::typeBinary : 0);
    {
        CStdioFile file(path, flags);
        CString line;
        while (file.ReadString(line))
            FUZZ_CHECK(line.Find('\n') < 0);
    }
    CStdioFile file(path, flags);
    char buffer[7];
    while (file.ReadString(buffer, sizeof buffer)) {
    }
}

} // namespace

int FuzzText(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const UINT codePage = kCodePages[input.Byte() % kCodePageCount];
    const auto mode = input.Choice<FileMode>(kFileModeCount);
    const std::string_view bytes = input.RestText();

    CodePage::SetActive(codePage);
    Convert(bytes, codePage);
    const CString text{std::string(bytes)};
    Edit(text);
    try {
        text.ToUtf8();
        CString::FromUtf8(bytes);
    } catch (const CInvalidArgException&) {
        // Text the code page cannot hold.
    }
    ReadNumbers(bytes);
    ReadLines(bytes, mode);
    return 0;
}
