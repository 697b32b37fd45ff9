#include "platform/ui/resources/Resources.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/resources/ResourceModules.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Wnd.h"
#include "platform/ui/windows/internal/Icons.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

using ResourceModules::IdOf;

// The greys of toolbar pictures become the 3-D colours of the system.
void MapThreeDColours(QImage& image) {
    struct Pair {
        QRgb from;
        int to;
    };
    const Pair pairs[] = {{qRgb(128, 128, 128), COLOR_3DSHADOW},
                          {qRgb(192, 192, 192), COLOR_3DFACE},
                          {qRgb(223, 223, 223), COLOR_3DLIGHT}};
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            for (const Pair& p : pairs)
                if ((row[x] & 0xFFFFFF) == (p.from & 0xFFFFFF) && qAlpha(row[x]) == 255)
                    row[x] = ToQColor(GetSysColor(p.to)).rgb();
    }
}

// The colour of the first pixel becomes the window colour.
void MapTransparent(QImage& image) {
    if (image.isNull())
        return;
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, 0);
    const QRgb window = ToQColor(GetSysColor(COLOR_WINDOW)).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == key)
                row[x] = window;
    }
}

struct AccelTable {
    std::vector<Res::Accelerator> entries;
};

std::mutex g_accelLock;
std::map<UINT_PTR, AccelTable>& AccelTables() {
    static std::map<UINT_PTR, AccelTable> tables;
    return tables;
}

} // namespace

HICON LoadIcon(HINSTANCE module, LPCTSTR name) {
    if (!module)
        return nullptr; // the system's own icons are not offered
    const QImage image = ResourceModules::Picture(ResourceModules::PictureKind::Icon, IdOf(name), module);
    if (image.isNull())
        return nullptr;
    Icons::Data data;
    data.image = image.convertToFormat(QImage::Format_ARGB32);
    return Icons::Register(data);
}

BOOL DestroyIcon(HICON icon) {
    return Icons::Destroy(icon) ? TRUE : FALSE;
}

HICON CopyIcon(HICON icon) {
    const Icons::Data* data = Icons::Find(icon);
    if (!data)
        return nullptr;
    Icons::Data copy = *data;
    copy.shared = false;
    return Icons::Register(copy);
}

HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int width, int height, UINT flags) {
    const UINT id = IdOf(name);
    if (!module && type == IMAGE_CURSOR)
        return Icons::StandardCursor(id);
    if (!module)
        return nullptr;
    const auto kind = type == IMAGE_ICON     ? ResourceModules::PictureKind::Icon
                      : type == IMAGE_CURSOR ? ResourceModules::PictureKind::Cursor
                                             : ResourceModules::PictureKind::Bitmap;
    QPoint hot;
    QImage image = ResourceModules::Picture(kind, id, module, &hot);
    if (image.isNull())
        return nullptr;
    if ((width == 0 || height == 0) && (flags & LR_DEFAULTSIZE) && type != IMAGE_BITMAP)
        width = height = 32;
    if (width > 0 && height > 0 && image.size() != QSize(width, height)) {
        hot = QPoint(hot.x() * width / std::max(image.width(), 1), hot.y() * height / std::max(image.height(), 1));
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (flags & LR_LOADMAP3DCOLORS)
        MapThreeDColours(image);
    if (flags & LR_LOADTRANSPARENT)
        MapTransparent(image);
    if (type == IMAGE_BITMAP)
        return CreateBitmapFromImage(image);
    Icons::Data data;
    data.image = image.convertToFormat(QImage::Format_ARGB32);
    data.hotSpot = hot;
    data.cursor = type == IMAGE_CURSOR;
    return Icons::Register(data);
}

HACCEL LoadAccelerators(HINSTANCE module, LPCTSTR name) {
    const std::vector<Res::Accelerator>* table = ResourceModules::Accelerators(IdOf(name), module);
    if (!table)
        return nullptr;
    std::lock_guard<std::mutex> guard(g_accelLock);
    const UINT_PTR key = 0x5A0000 + (reinterpret_cast<UINT_PTR>(module) & 0xFFFF) * 0x10000 + IdOf(name) * 4;
    AccelTables()[key].entries = *table;
    return reinterpret_cast<HACCEL>(key);
}

HACCEL CreateAcceleratorTable(LPACCEL entries, int count) {
    if (!entries || count <= 0)
        return nullptr;
    std::lock_guard<std::mutex> guard(g_accelLock);
    // Tables made by the program: numbers of their own, apart from those of the modules.
    static UINT_PTR next = 0x6B000000;
    const UINT_PTR key = next;
    next += 4;
    AccelTable& table = AccelTables()[key];
    for (int i = 0; i < count; ++i)
        table.entries.push_back(Res::Accelerator{entries[i].fVirt, entries[i].key, entries[i].cmd});
    return reinterpret_cast<HACCEL>(key);
}

BOOL DestroyAcceleratorTable(HACCEL handle) {
    std::lock_guard<std::mutex> guard(g_accelLock);
    const UINT_PTR key = reinterpret_cast<UINT_PTR>(handle);
    // The tables of the modules stay with their modules.
    if (key < 0x6B000000)
        return FALSE;
    return AccelTables().erase(key) > 0;
}

int CopyAcceleratorTable(HACCEL handle, LPACCEL entries, int count) {
    std::lock_guard<std::mutex> guard(g_accelLock);
    auto it = AccelTables().find(reinterpret_cast<UINT_PTR>(handle));
    if (it == AccelTables().end())
        return 0;
    const auto& table = it->second.entries;
    if (!entries)
        return int(table.size());
    const int n = std::min(count, int(table.size()));
    for (int i = 0; i < n; ++i)
        entries[i] = ACCEL{table[size_t(i)].flags, table[size_t(i)].key, table[size_t(i)].command};
    return n;
}

int TranslateAccelerator(HWND window, HACCEL handle, LPMSG msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return 0;
    WORD command = 0;
    {
        std::lock_guard<std::mutex> guard(g_accelLock);
        auto it = AccelTables().find(reinterpret_cast<UINT_PTR>(handle));
        if (it == AccelTables().end())
            return 0;
        BYTE state = 0;
        if (GetKeyState(VK_SHIFT) < 0)
            state |= FSHIFT;
        if (GetKeyState(VK_CONTROL) < 0)
            state |= FCONTROL;
        if (GetKeyState(VK_MENU) < 0)
            state |= FALT;
        for (const Res::Accelerator& a : it->second.entries) {
            if (a.key == WORD(msg->wParam) && (a.flags & (FSHIFT | FCONTROL | FALT)) == state) {
                command = a.command;
                break;
            }
        }
    }
    if (!command || !IsWindowEnabled(window))
        return 0;
    SendMessage(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}
