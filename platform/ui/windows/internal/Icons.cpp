/*
 * Keeps icons and cursors in one table shared by the whole process and gives out entry numbers
 * cast to handles. Standard cursors are entered on first request, through the same registration as
 * pictures. The conversions to Qt types look the handle up and choose a fallback when it is
 * unknown or has no picture.
 */
#include "platform/ui/windows/internal/Icons.h"

#include <QPixmap>

#include <map>
#include <mutex>

namespace {

struct IconTable {
    std::mutex lock;
    std::map<UINT_PTR, Icons::Data> entries;
    // The first handle's number. Registration steps by 4, so the second is 0x3C0014; numbers are
    // not reused after an entry is erased.
    UINT_PTR next = 0x3C0010;
};

IconTable& TheIconTable() {
    static IconTable table;
    return table;
}

struct Standard {
    UINT number;
    Qt::CursorShape shape;
};

const Standard kStandard[] = {
    {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor},   {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},   {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor},   {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},      {32651, Qt::WhatsThisCursor},
};

} // namespace

namespace Icons {

HICON Register(Data data) {
    IconTable& t = TheIconTable();
    std::lock_guard<std::mutex> guard(t.lock);
    const UINT_PTR id = t.next;
    t.next += 4;
    t.entries.emplace(id, std::move(data));
    return reinterpret_cast<HICON>(id);
}

// The pointer is used after the lock is released. Map entries do not move when others are added,
// so it holds until Destroy erases this entry.
const Data* Find(HICON handle) {
    IconTable& t = TheIconTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.entries.find(reinterpret_cast<UINT_PTR>(handle));
    return it == t.entries.end() ? nullptr : &it->second;
}

bool Destroy(HICON handle) {
    IconTable& t = TheIconTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.entries.find(reinterpret_cast<UINT_PTR>(handle));
    if (it == t.entries.end())
        return false;
    // A shared entry stays, yet the call still succeeds; false means an unknown handle.
    if (!it->second.shared)
        t.entries.erase(it);
    return true;
}

HCURSOR StandardCursor(UINT number) {
    static std::map<UINT, HCURSOR> made;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    // Repeated requests for a number get the same handle.
    if (auto it = made.find(number); it != made.end())
        return it->second;
    for (const Standard& s : kStandard) {
        if (s.number != number)
            continue;
        Data data;
        data.cursor = true;
        data.shape = s.shape;
        // Keeps Destroy from erasing an entry whose handle is remembered in the map above.
        data.shared = true;
        HCURSOR handle = Register(data);
        made.emplace(number, handle);
        return handle;
    }
    return nullptr;
}

QIcon ToQIcon(HICON handle) {
    const Data* data = Find(handle);
    if (!data || data->image.isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(data->image));
}

// A null or unknown handle hides the pointer, while a known entry with neither shape nor picture
// shows the arrow.
QCursor ToQCursor(HCURSOR handle) {
    const Data* data = Find(handle);
    if (!data)
        return QCursor(Qt::BlankCursor);
    if (data->shape >= 0)
        return QCursor(Qt::CursorShape(data->shape));
    if (data->image.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(data->image), data->hotSpot.x(), data->hotSpot.y());
}

QImage ToImage(HICON handle) {
    const Data* data = Find(handle);
    return data ? data->image : QImage();
}

} // namespace Icons
