#include "platform/ui/clipboard/Clipboard.h"

#include "platform/gdi/objects/GdiObject.h"
#include "platform/ui/app/internal/Runtime.h"
#include "platform/ui/clipboard/internal/ClipboardFormats.h"
#include "platform/ui/clipboard/internal/MimeFormats.h"
#include "platform/ui/windows/Wnd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace {

struct ClipboardEntry {
    UINT format = 0;
    HANDLE data = nullptr;
};

// The clipboard is one for the whole desktop; this is what the program knows of it. Used on the
// user-interface thread only.
struct ClipboardBook {
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    // Emptied or set since it was opened: goes out to the desktop when it is closed.
    bool changed = false;
    // What this program put on the clipboard; the clipboard owns it until it is emptied or
    // another program takes the clipboard over.
    std::vector<ClipboardEntry> ours;
    // What went out to the desktop; the desktop's clipboard deletes it when it is replaced.
    QPointer<QMimeData> published;
    // Data taken out of what the desktop offers, for this opening only.
    std::vector<ClipboardEntry> lent;
    // What the desktop's clipboard holds and offers, as last asked: each question is a round trip
    // to the window system or more (the owner's list of formats, through the X server, which may
    // be busy showing a window), and the commands' states ask at every idle moment. Forgotten
    // when the clipboard changes and whenever it is opened, so that a paste reads it afresh.
    QPointer<QClipboard> watched;
    std::optional<const QMimeData*> holding;
    std::map<UINT, bool> offered;
};

ClipboardBook& Book() {
    // Never destroyed: freeing bitmaps after the drawing layer is gone would fault at exit.
    static ClipboardBook* book = new ClipboardBook;
    return *book;
}

void FreeClipboardData(const ClipboardEntry& entry) {
    if (entry.format == CF_BITMAP)
        DeleteObject(static_cast<HGDIOBJ>(entry.data));
    else
        GlobalFree(static_cast<HGLOBAL>(entry.data));
}

void FreeAll(std::vector<ClipboardEntry>& entries) {
    for (const ClipboardEntry& entry : entries)
        FreeClipboardData(entry);
    entries.clear();
}

QClipboard* Desktop() {
    if (!Runtime::Ensure() || QThread::currentThread() != qApp->thread())
        return nullptr;
    return QGuiApplication::clipboard();
}

void ForgetDesktop(ClipboardBook& book) {
    book.holding.reset();
    book.offered.clear();
}

// What the desktop's clipboard holds now.
const QMimeData* Holding(ClipboardBook& book, QClipboard* desktop) {
    if (book.watched != desktop) {
        ForgetDesktop(book);
        book.watched = desktop;
        QObject::connect(desktop, &QClipboard::changed, desktop, [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                ForgetDesktop(Book());
        });
    }
    if (!book.holding)
        book.holding = desktop->mimeData();
    return *book.holding;
}

bool DesktopOffers(ClipboardBook& book, QClipboard* desktop, UINT format) {
    if (auto it = book.offered.find(format); it != book.offered.end())
        return it->second;
    const QMimeData* mime = Holding(book, desktop);
    const bool offered = mime && MimeFormats::Offers(*mime, format);
    book.offered[format] = offered;
    return offered;
}

bool StillOurs(ClipboardBook& book, QClipboard* desktop) {
    return book.published && desktop && Holding(book, desktop) == book.published.data();
}

// Another program took the clipboard over since this one set it: its data is gone.
void ForgetIfReplaced(ClipboardBook& book, QClipboard* desktop) {
    if (book.changed || StillOurs(book, desktop))
        return;
    FreeAll(book.ours);
    book.owner = nullptr;
}

ClipboardEntry* OurEntry(ClipboardBook& book, UINT format) {
    auto it = std::find_if(book.ours.begin(), book.ours.end(),
                           [format](const ClipboardEntry& e) { return e.format == format; });
    return it == book.ours.end() ? nullptr : &*it;
}

bool IsData(UINT format, HANDLE data) {
    if (format == CF_BITMAP)
        return GetObject(static_cast<HGDIOBJ>(data), 0, nullptr) != 0;
    return GlobalFlags(static_cast<HGLOBAL>(data)) != GMEM_INVALID_HANDLE;
}

// The formats on the clipboard now, in order.
std::vector<UINT> CurrentFormats(ClipboardBook& book, QClipboard* desktop) {
    std::vector<UINT> formats;
    if (book.changed) {
        for (const ClipboardEntry& entry : book.ours)
            formats.push_back(entry.format);
        return formats;
    }
    const QMimeData* mime = desktop ? Holding(book, desktop) : nullptr;
    return mime ? MimeFormats::Formats(*mime) : formats;
}

} // namespace

BOOL OpenClipboard(HWND owner) {
    ClipboardBook& book = Book();
    QClipboard* desktop = Desktop();
    if (!desktop)
        return FALSE;
    if (book.open)
        return book.opener == owner ? TRUE : FALSE;
    ForgetDesktop(book);
    ForgetIfReplaced(book, desktop);
    book.open = true;
    book.opener = owner;
    book.changed = false;
    return TRUE;
}

BOOL CWnd::OpenClipboard() {
    return ::OpenClipboard(m_hWnd);
}

BOOL CloseClipboard() {
    ClipboardBook& book = Book();
    QClipboard* desktop = Desktop();
    if (!book.open || !desktop)
        return FALSE;
    FreeAll(book.lent);
    if (book.changed) {
        if (book.ours.empty()) {
            desktop->clear();
            book.published = nullptr;
        } else {
            auto* mime = new MimeFormats::BlockMimeData;
            for (const ClipboardEntry& entry : book.ours)
                mime->Offer(entry.format, entry.data);
            book.published = mime;
            desktop->setMimeData(mime);
        }
        ForgetDesktop(book);
    }
    book.open = false;
    book.opener = nullptr;
    book.changed = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardBook& book = Book();
    if (!book.open)
        return FALSE;
    FreeAll(book.lent);
    FreeAll(book.ours);
    book.owner = book.opener;
    book.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    ClipboardBook& book = Book();
    // No data means rendering on request, which no program of the suite does.
    if (!book.open || format == 0 || !data || !IsData(format, data))
        return nullptr;
    if (!book.changed) {
        ForgetIfReplaced(book, Desktop());
        book.changed = true;
    }
    if (ClipboardEntry* entry = OurEntry(book, format)) {
        if (entry->data != data)
            FreeClipboardData(*entry);
        entry->data = data;
    } else {
        book.ours.push_back({format, data});
    }
    return data;
}

HANDLE GetClipboardData(UINT format) {
    ClipboardBook& book = Book();
    QClipboard* desktop = Desktop();
    if (!book.open || !desktop)
        return nullptr;
    if (book.changed || StillOurs(book, desktop)) {
        if (ClipboardEntry* entry = OurEntry(book, format))
            return entry->data;
        if (book.changed)
            return nullptr;
    }
    auto lent = std::find_if(book.lent.begin(), book.lent.end(),
                             [format](const ClipboardEntry& e) { return e.format == format; });
    if (lent != book.lent.end())
        return lent->data;
    const QMimeData* mime = Holding(book, desktop);
    HANDLE data = mime ? MimeFormats::Take(*mime, format) : nullptr;
    if (data)
        book.lent.push_back({format, data});
    return data;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    ClipboardBook& book = Book();
    QClipboard* desktop = Desktop();
    if (!desktop)
        return FALSE;
    if ((book.changed || StillOurs(book, desktop)) && OurEntry(book, format))
        return TRUE;
    if (book.changed)
        return FALSE;
    return DesktopOffers(book, desktop, format) ? TRUE : FALSE;
}

UINT EnumClipboardFormats(UINT format) {
    ClipboardBook& book = Book();
    if (!book.open)
        return 0;
    const std::vector<UINT> formats = CurrentFormats(book, Desktop());
    if (format == 0)
        return formats.empty() ? 0 : formats.front();
    auto it = std::find(formats.begin(), formats.end(), format);
    return it == formats.end() || ++it == formats.end() ? 0 : *it;
}

int CountClipboardFormats() {
    QClipboard* desktop = Desktop();
    return desktop ? int(CurrentFormats(Book(), desktop).size()) : 0;
}

UINT RegisterClipboardFormat(LPCTSTR name) {
    return name ? ClipboardFormats::Register(CString(name)) : 0;
}

int GetClipboardFormatName(UINT format, LPTSTR buffer, int maxCount) {
    const auto name = ClipboardFormats::Name(format);
    if (!name || !buffer || maxCount <= 0)
        return 0;
    const int length = std::min(name->GetLength(), maxCount - 1);
    std::memcpy(buffer, name->GetString(), size_t(length));
    buffer[length] = '\0';
    return length;
}

HWND GetClipboardOwner() {
    ClipboardBook& book = Book();
    return book.changed || StillOurs(book, Desktop()) ? book.owner : nullptr;
}

HWND GetOpenClipboardWindow() {
    const ClipboardBook& book = Book();
    return book.open ? book.opener : nullptr;
}
