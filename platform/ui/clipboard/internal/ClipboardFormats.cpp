/*
 * Gives each registered format name a number for the length of the run and translates between
 * names and the MIME types that carry them. Both directions meet in one table: Register adds to
 * it, Name reads it, and FormatOfMimeType decodes a type back to a name and registers that. A type
 * is accepted only if MimeTypeOf would write it identically, so the two functions must change
 * together. One mutex guards the table, and the conversions run outside it.
 */
#include "platform/ui/clipboard/internal/ClipboardFormats.h"

#include "platform/core/strings/CodePage.h"

#include <map>
#include <mutex>

namespace {

constexpr char kMimePrefix[] = "application/x-embroidery-suite-";

// Formats are registered from static initialisers of the programs (before the application object
// exists) and may be looked up from any thread.
struct FormatTable {
    // Guards both maps and the counter.
    std::mutex lock;
    std::map<CString, UINT> byKey; // the name in small letters
    std::map<UINT, CString> names; // as first registered
    UINT next = ClipboardFormats::kFirstRegistered;
};

// Built on first use, so static initialisers elsewhere can call in whatever their order, and not
// deleted, so static destructors still find it.
FormatTable& Formats() {
    static FormatTable* table = new FormatTable;
    return *table;
}

CString KeyOf(const CString& name) {
    CString key(name);
    key.MakeLower();
    return key;
}

// '%' is not kept, which leaves it free to mark an escape.
bool KeptInMimeType(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

namespace ClipboardFormats {

UINT Register(const CString& name) {
    if (name.IsEmpty() || name.GetLength() > kLongestName)
        return 0;
    FormatTable& table = Formats();
    std::lock_guard<std::mutex> guard(table.lock);
    const CString key = KeyOf(name);
    if (auto it = table.byKey.find(key); it != table.byKey.end())
        return it->second;
    if (table.next > kLastRegistered)
        return 0;
    // Numbers go up from 0xC000 and are not given back. A later spelling in another case finds the
    // key above, so the first spelling stays the name.
    const UINT format = table.next++;
    table.byKey.emplace(key, format);
    table.names.emplace(format, name);
    return format;
}

std::optional<CString> Name(UINT format) {
    FormatTable& table = Formats();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.names.find(format);
    if (it == table.names.end())
        return std::nullopt;
    return it->second;
}

QString MimeTypeOf(const CString& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = CodePage::ToUtf8(KeyOf(name).Std()).value_or(std::string());
    std::string type = kMimePrefix;
    for (char c : utf8) {
        if (KeptInMimeType(c)) {
            type += c;
        } else {
            type += '%';
            // The BYTE cast keeps a byte above 127 from becoming a negative index. A space, 0x20,
            // gives "%20".
            type += kHex[BYTE(c) >> 4];
            type += kHex[BYTE(c) & 15];
        }
    }
    return QString::fromLatin1(type.data(), qsizetype(type.size()));
}

UINT FormatOfMimeType(const QString& mimeType) {
    const QByteArray type = mimeType.toLatin1();
    const qsizetype prefix = qsizetype(sizeof(kMimePrefix) - 1);
    // The bound allows 255 characters of up to four UTF-8 bytes, each written as three characters:
    // 3060 after the prefix.
    if (!type.startsWith(kMimePrefix) || type.size() == prefix || type.size() > prefix + 3 * kLongestName * 4)
        return 0;
    std::string utf8;
    for (qsizetype i = prefix; i < type.size(); ++i) {
        const char c = type[i];
        if (KeptInMimeType(c)) {
            utf8 += c;
        } else if (c == '%' && i + 2 < type.size() && HexValue(type[i + 1]) >= 0 && HexValue(type[i + 2]) >= 0) {
            utf8 += char(HexValue(type[i + 1]) * 16 + HexValue(type[i + 2]));
            i += 2;
        } else {
            return 0; // not written by the rule above
        }
    }
    auto bytes = CodePage::FromUtf8(utf8);
    if (!bytes || bytes->find('\0') != std::string::npos)
        return 0;
    // "%61" decodes to "a", which the rule writes plainly, so that spelling fails the comparison
    // below; so does "%2f", whose digits the rule writes as "%2F".
    const CString name(*bytes);
    // Only the rule's own spelling stands for the name, so one format has one type.
    if (MimeTypeOf(name) != mimeType)
        return 0;
    return Register(name);
}

} // namespace ClipboardFormats
