/*
 * Turns a list of file paths into the bytes of a DROPFILES block and back, and into file URLs and
 * back. MakeBlock puts what Write gives into global memory, and ReadBlock locks such memory and
 * lets Read parse it, so only Write and Read know the layout. Nothing is kept between calls.
 * Write, ToUrls and FromUrls skip a path they cannot carry and go on with the next, so their
 * result can be shorter than the input.
 */
#include "platform/ui/dragdrop/internal/FileList.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/strings/CodePage.h"

#include <cstring>

namespace {

// Low byte first: the bytes 20, 0, 0, 0 give 20. Each char goes through BYTE, since a negative
// char would spread its sign over the higher bytes. Four bytes must be there from at on; Read
// checks the header's size before it calls this.
DWORD ListWord(std::string_view bytes, size_t at) {
    return DWORD(BYTE(bytes[at])) | DWORD(BYTE(bytes[at + 1])) << 8 | DWORD(BYTE(bytes[at + 2])) << 16 |
           DWORD(BYTE(bytes[at + 3])) << 24;
}

void PutListWord(std::vector<BYTE>& out, DWORD value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(BYTE(value >> shift));
}

} // namespace

namespace FileList {

std::vector<BYTE> Write(const Files& files) {
    std::vector<BYTE> out;
    // The paths start right behind the header. One path of 4 bytes makes 20 + 5 + 1 = 26 bytes, an
    // empty list 21.
    PutListWord(out, DWORD(kHeaderSize));
    PutListWord(out, DWORD(files.point.x));
    PutListWord(out, DWORD(files.point.y));
    PutListWord(out, files.nonClient ? 1 : 0);
    PutListWord(out, 0); // narrow
    for (const std::string& path : files.paths) {
        // An empty name or one with a zero in it would end the list early.
        if (path.empty() || path.find('\0') != std::string::npos)
            continue;
        out.insert(out.end(), path.begin(), path.end());
        out.push_back(0);
    }
    out.push_back(0);
    return out;
}

HGLOBAL MakeBlock(const Files& files) {
    const std::vector<BYTE> bytes = Write(files);
    if (bytes.size() > kMaxForeignBlock)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // After a failed allocation there is no address to lock, so the copy is skipped and the null
    // handle goes back to the caller.
    if (void* p = GlobalLock(block)) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

std::optional<Files> Read(std::string_view bytes) {
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    const DWORD start = ListWord(bytes, 0);
    // The paths may start later than byte 20 but not inside the header. A start equal to the size
    // passes and gives a list without paths.
    if (start < kHeaderSize || start > bytes.size())
        return std::nullopt;
    Files files;
    files.point = POINT{LONG(ListWord(bytes, 4)), LONG(ListWord(bytes, 8))};
    files.nonClient = ListWord(bytes, 12) != 0;
    const bool wide = ListWord(bytes, 16) != 0;
    size_t at = start;
    if (!wide) {
        while (at < bytes.size()) {
            const size_t end = bytes.find('\0', at);
            if (end == std::string_view::npos || end == at)
                break; // a name not ended inside the block, or the list's end
            files.paths.emplace_back(bytes.substr(at, end - at));
            at = end + 1;
        }
        return files;
    }
    // Testing at + 1 keeps both bytes of a unit inside the block; an odd last byte is left unread.
    while (at + 1 < bytes.size()) {
        std::u16string name;
        bool ended = false;
        for (; at + 1 < bytes.size(); at += 2) {
            const char16_t unit = char16_t(BYTE(bytes[at]) | BYTE(bytes[at + 1]) << 8);
            if (unit == 0) {
                ended = true;
                // The break skips the loop's own step, so the zero is passed here and the next
                // name starts right behind it.
                at += 2;
                break;
            }
            name += unit;
        }
        if (!ended || name.empty())
            break;
        // A name that cannot be converted is dropped alone and reading goes on, unlike the empty
        // or unended name above, which ends the list.
        if (auto converted = CodePage::FromUtf16(name))
            files.paths.push_back(std::move(*converted));
    }
    return files;
}

std::optional<Files> ReadBlock(const void* handleOrAddress) {
    HGLOBAL block = reinterpret_cast<HGLOBAL>(const_cast<void*>(handleOrAddress));
    // What is no valid handle is taken as an address, and the block it belongs to is looked up.
    if (GlobalFlags(block) == GMEM_INVALID_HANDLE)
        block = GlobalHandle(handleOrAddress);
    const SIZE_T size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return std::nullopt;
    // Read copies the names into strings, so the result stays valid after the unlock.
    std::optional<Files> files = Read(std::string_view(bytes, size));
    GlobalUnlock(block);
    return files;
}

QList<QUrl> ToUrls(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& path : paths) {
        std::string system;
        try {
            system = ToSystemPath(path.c_str());
        } catch (const CFileException&) {
            continue;
        }
        if (system.empty() || system[0] != '/' || system.find('\0') != std::string::npos)
            continue;
        // The name's bytes percent-encoded as they are: a name that is no UTF-8 travels too.
        const QByteArray encoded = QByteArray(system.data(), qsizetype(system.size())).toPercentEncoding("/");
        // The slashes stay as they are and the rest is encoded: "/a b" becomes the path "/a%20b"
        // behind the scheme.
        urls.push_back(QUrl::fromEncoded(QByteArray("file://") + encoded, QUrl::StrictMode));
    }
    return urls;
}

std::vector<std::string> FromUrls(const QList<QUrl>& urls) {
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
            continue;
        const QString host = url.host();
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            continue; // another machine's file
        // The name's bytes as the URL carries them, percent-decoded: the system's name exactly,
        // whatever it holds (a byte that is no UTF-8, a backslash).
        QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        // Checked after the decoding, because a "%00" in the URL turns into a zero byte only
        // there.
        if (!path.startsWith('/') || path.contains('\0'))
            continue;
        // "//x" is "/x" to the system, and a URL of it would name a host.
        while (path.startsWith("//"))
            path.remove(0, 1);
        paths.push_back(FromSystemPath(std::string(path.constData(), size_t(path.size()))).Std());
    }
    return paths;
}

} // namespace FileList
