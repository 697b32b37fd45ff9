/*
 * Keeps picture lists in a process-wide table keyed by numeric handles; the images themselves are
 * ARGB pictures whose masks are already burnt into the alpha. The ImageList_ functions look a
 * handle up and work on its record, and CImageList is a wrapper that holds a handle and mostly
 * forwards to them. Each record points back to the wrapper that owns it, and that link decides
 * whether destroying a wrapper destroys the list. Drawing goes through a temporary bitmap and a
 * key colour, so it works on any device context.
 */
#include "platform/ui/controls/ImageList.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/internal/Icons.h"
#include "platform/ui/controls/internal/ImageLists.h"

#include <QPainter>
#include <QPixmap>

#include <map>
#include <memory>

namespace {

// One list's record. The owner is the attached wrapper and is not owned by the record; temporary
// is a wrapper that FromHandle makes and the record does own, so it goes when the list goes.
struct ListData {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    std::vector<QImage> images; // ARGB, transparent where masked
    COLORREF background = CLR_NONE;
    CImageList* owner = nullptr;
    std::unique_ptr<CImageList> temporary;
};

// The map is built on first use, so it is ready even for calls made during static initialisation.
// Its nodes do not move, so a ListData pointer stays valid while other lists are added, until its
// own list is erased.
std::map<UINT_PTR, ListData>& Lists() {
    static std::map<UINT_PTR, ListData> lists;
    return lists;
}

// Handles are counter values, not addresses: the first list gets 0x1A0010, the next 0x1A0014. The
// counter only goes up, so the handle of a destroyed list finds nothing instead of reaching a
// newer list.
UINT_PTR g_next = 0x1A0010;

ListData* Find(HIMAGELIST handle) {
    auto it = Lists().find(reinterpret_cast<UINT_PTR>(handle));
    return it == Lists().end() ? nullptr : &it->second;
}

// A null handle or a bitmap without pixels gives a null image, which AddStrip takes as failure for
// the strip but as "no mask" for the mask. The fixed format is what lets AddStrip read mask rows
// as QRgb.
QImage PixelsOf(HBITMAP bitmap) {
    CBitmap* wrapper = bitmap ? CBitmap::FromHandle(bitmap) : nullptr;
    QImage* pixels = wrapper ? BitmapImage(*wrapper) : nullptr;
    return pixels ? pixels->convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Cuts a strip of pictures into images of the list's size; mask pixels that are white, or
// pixels of the mask colour, become transparent.
int AddStrip(ListData& list, const QImage& strip, const QImage& mask, COLORREF maskColor, bool useColor) {
    if (strip.isNull() || list.cx <= 0 || list.cy <= 0)
        return -1;
    const int first = int(list.images.size());
    // Columns left over at the right are dropped: a strip 40 wide with cx 16 gives two images and
    // loses 8 columns. A strip narrower than one image still gives one.
    const int count = std::max(1, strip.width() / list.cx);
    const QRgb key = qRgb(GetRValue(maskColor), GetGValue(maskColor), GetBValue(maskColor));
    for (int n = 0; n < count; ++n) {
        // copy makes separate pixels, so clearing some below does not alter the strip. Where the
        // strip is smaller than the cell, copy fills the rest with zero pixels.
        QImage image = strip.copy(n * list.cx, 0, list.cx, list.cy).convertToFormat(QImage::Format_ARGB32);
        // A list created without the mask flag ignores both the mask bitmap and the mask colour.
        if (list.flags & 0x0001) { // ILC_MASK
            for (int y = 0; y < image.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                // The mask's row read directly (it is ARGB32 like the strip), not pixel by pixel.
                const auto* maskRow =
                    !useColor && !mask.isNull() && y < mask.height() ? reinterpret_cast<const QRgb*>(mask.constScanLine(y)) : nullptr;
                for (int x = 0; x < image.width(); ++x) {
                    bool transparent = false;
                    // Both tests leave out the alpha byte, so only the colour counts. The mask is
                    // laid out like the whole strip: with cx 16, pixel 3 of image 2 reads mask
                    // column 35. Pixels beyond the mask's edge stay opaque as they were.
                    if (useColor)
                        transparent = (row[x] & 0xFFFFFF) == (key & 0xFFFFFF);
                    else if (maskRow && n * list.cx + x < mask.width())
                        transparent = (maskRow[n * list.cx + x] & 0xFFFFFF) == 0xFFFFFF;
                    if (transparent)
                        row[x] = 0;
                }
            }
        }
        list.images.push_back(image);
    }
    // The index of the first new image; the others follow it without a gap.
    return first;
}

// Stretches the icon to the list's size without keeping its proportions, since every image in a
// list must have the same size. A null result tells the caller to leave the list alone.
QImage FitIcon(const ListData& list, HICON icon) {
    QImage image = Icons::ToImage(icon);
    if (image.isNull())
        return image;
    if (image.size() != QSize(list.cx, list.cy))
        image = image.scaled(list.cx, list.cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

namespace ImageLists {

// Returns by value, so the picture stays usable after the list changes or is destroyed. A bad
// handle or index gives a null image, which Icon turns into an empty icon.
QImage Image(HIMAGELIST handle, int index) {
    ListData* list = Find(handle);
    if (!list || index < 0 || size_t(index) >= list->images.size())
        return QImage();
    return list->images[size_t(index)];
}

QIcon Icon(HIMAGELIST handle, int index) {
    const QImage image = Image(handle, index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QSize ImageSize(HIMAGELIST handle) {
    ListData* list = Find(handle);
    return list ? QSize(list->cx, list->cy) : QSize();
}

} // namespace ImageLists

// The last two arguments, initial and grow, are ignored because the vector grows by itself. A new
// list has no images, no owner and no background colour.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0)
        return nullptr;
    const UINT_PTR id = g_next;
    g_next += 4;
    ListData& list = Lists()[id];
    list.cx = cx;
    list.cy = cy;
    list.flags = flags;
    return reinterpret_cast<HIMAGELIST>(id);
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
    ListData* list = Find(handle);
    if (!list)
        return FALSE;
    // The owner forgets the handle first, so it does not go on holding a list that is gone. A
    // wrapper obtained from FromHandle is deleted with the record, so pointers to it must not
    // outlive this call.
    if (list->owner)
        list->owner->m_hImageList = nullptr;
    Lists().erase(reinterpret_cast<UINT_PTR>(handle));
    return TRUE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
    ListData* list = Find(handle);
    return list ? AddStrip(*list, PixelsOf(image), PixelsOf(mask), 0, false) : -1;
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF maskColor) {
    ListData* list = Find(handle);
    return list ? AddStrip(*list, PixelsOf(image), QImage(), maskColor, true) : -1;
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon) {
    ListData* list = Find(handle);
    if (!list)
        return -1;
    const QImage image = FitIcon(*list, icon);
    if (image.isNull())
        return -1;
    // Index -1 appends and returns the new index; any other index must already exist.
    if (index == -1) {
        list->images.push_back(image);
        return int(list->images.size()) - 1;
    }
    if (index < 0 || size_t(index) >= list->images.size())
        return -1;
    list->images[size_t(index)] = image;
    return index;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
    ListData* list = Find(handle);
    if (!list)
        return FALSE;
    if (index == -1) {
        list->images.clear();
        return TRUE;
    }
    if (index < 0 || size_t(index) >= list->images.size())
        return FALSE;
    // Later images move down by one, so indexes that callers have stored past this one now name a
    // different picture.
    list->images.erase(list->images.begin() + index);
    return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST handle) {
    ListData* source = Find(handle);
    if (!source)
        return nullptr;
    // The source pointer survives the insertion because map nodes stay put. The owner and the
    // temporary wrapper are left out: the copy starts unowned until someone attaches it.
    const HIMAGELIST copy = ImageList_Create(source->cx, source->cy, source->flags, 0, 1);
    ListData* list = Find(copy);
    list->images = source->images;
    list->background = source->background;
    return copy;
}

BOOL ImageList_Copy(HIMAGELIST dst, int iDst, HIMAGELIST src, int iSrc, UINT flags) {
    ListData* to = Find(dst);
    ListData* from = Find(src);
    // Images are exchanged between lists only when the sizes match, which keeps every image of a
    // list at cx by cy.
    if (!to || !from || iDst < 0 || iSrc < 0 || size_t(iDst) >= to->images.size() ||
        size_t(iSrc) >= from->images.size() || to->cx != from->cx || to->cy != from->cy)
        return FALSE;
    if (flags & ILCF_SWAP)
        std::swap(to->images[size_t(iDst)], from->images[size_t(iSrc)]);
    else
        to->images[size_t(iDst)] = from->images[size_t(iSrc)];
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
    ListData* list = Find(handle);
    return list ? int(list->images.size()) : 0;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
    ListData* list = Find(handle);
    CDC* target = CDC::FromHandle(dc);
    if (!list || !target || index < 0 || size_t(index) >= list->images.size())
        return FALSE;
    // The picture over what is there: through a key colour the picture does not use.
    const QImage& image = list->images[size_t(index)];
    constexpr QRgb kKey = 0xFF010203;
    QImage keyed(image.size(), QImage::Format_RGB32);
    // Without a background, or with ILD_TRANSPARENT, the key colour fills the picture and the
    // final blit skips it, so the target shows through. Otherwise the list's background is painted
    // around the image.
    keyed.fill(list->background == CLR_NONE || (style & ILD_TRANSPARENT) ? QColor::fromRgb(kKey)
                                                                        : ToQColor(list->background));
    {
        QPainter painter(&keyed);
        // The mask style draws the shape alone: black where the image is opaque, white where it is
        // transparent.
        if (style & ILD_MASK) {
            for (int py = 0; py < image.height(); ++py)
                for (int px = 0; px < image.width(); ++px)
                    keyed.setPixel(px, py, qAlpha(image.pixel(px, py)) >= 128 ? 0xFF000000 : 0xFFFFFFFF);
        } else {
            for (int py = 0; py < image.height(); ++py)
                for (int px = 0; px < image.width(); ++px) {
                    const QRgb p = image.pixel(px, py);
                    // Alpha is a yes or no here, not a blend: a pixel of alpha 200 is drawn fully
                    // opaque, one of alpha 100 leaves the fill in place.
                    if (qAlpha(p) >= 128)
                        keyed.setPixel(px, py, p | 0xFF000000);
                }
        }
    }
    CBitmap bitmap;
    bitmap.Attach(CreateBitmapFromImage(keyed));
    CDC memory;
    memory.CreateCompatibleDC(target);
    CBitmap* old = memory.SelectObject(&bitmap);
    target->TransparentBlt(x, y, image.width(), image.height(), &memory, 0, 0, image.width(), image.height(),
                           RGB(qRed(kKey), qGreen(kKey), qBlue(kKey)));
    // The bitmap has to be out of the context before both are destroyed, as GDI does not delete a
    // bitmap that is still selected.
    memory.SelectObject(old);
    return TRUE;
}

CImageList::~CImageList() {
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST handle) {
    ListData* list = Find(handle);
    if (!list)
        return nullptr;
    if (list->owner)
        return list->owner;
    // Made once per list and handed out again on later calls. The record's owner stays null, so
    // deleting this wrapper never destroys the list.
    if (!list->temporary) {
        list->temporary = std::make_unique<CImageList>();
        list->temporary->m_hImageList = handle;
    }
    return list->temporary.get();
}

// Makes this wrapper the owner, so its destructor destroys the list. It refuses when a handle is
// already held, which would otherwise be lost.
BOOL CImageList::Attach(HIMAGELIST handle) {
    ListData* list = Find(handle);
    if (!list || m_hImageList)
        return FALSE;
    m_hImageList = handle;
    list->owner = this;
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    const HIMAGELIST handle = m_hImageList;
    // Only the real owner clears the link, so detaching a temporary wrapper does not take the list
    // from its owner. After an owner detaches, whoever takes the handle has to destroy or attach
    // it.
    if (ListData* list = Find(handle))
        if (list->owner == this)
            list->owner = nullptr;
    m_hImageList = nullptr;
    return handle;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    // The check comes first so that no new list is made, and then left without an owner, when this
    // object already has one.
    return !m_hImageList && Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF maskColor) {
    CBitmap strip;
    if (!strip.LoadBitmap(bitmapId))
        return FALSE;
    BITMAP info{};
    strip.GetBitmap(&info);
    // The bitmap's height becomes the image height and cx the width, so a strip 64 by 16 with cx
    // 16 gives four images. CLR_NONE means no mask colour, and the pixels are then kept as they
    // are.
    if (!Create(cx, info.bmHeight, ILC_COLOR24 | (maskColor != CLR_NONE ? ILC_MASK : 0), 0, grow))
        return FALSE;
    return maskColor != CLR_NONE ? Add(&strip, maskColor) >= 0 : Add(&strip, static_cast<CBitmap*>(nullptr)) >= 0;
}

BOOL CImageList::Create(CImageList* source) {
    return !m_hImageList && source && Attach(ImageList_Duplicate(source->m_hImageList));
}

BOOL CImageList::DeleteImageList() {
    // A temporary wrapper of another's list leaves the list alone.
    ListData* list = Find(m_hImageList);
    if (!list || list->owner != this) {
        m_hImageList = nullptr;
        return FALSE;
    }
    // Detaching first clears both sides of the link, so the wrapper is already empty when the
    // record goes.
    const HIMAGELIST handle = Detach();
    return ImageList_Destroy(handle);
}

int CImageList::GetImageCount() const {
    return ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::SetImageCount(UINT count) {
    ListData* list = Find(m_hImageList);
    if (!list)
        return FALSE;
    QImage blank(list->cx, list->cy, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    // Shrinking drops images from the end; growing adds fully transparent ones.
    list->images.resize(count, blank);
    return TRUE;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
    return ImageList_Add(m_hImageList, bitmap ? static_cast<HBITMAP>(bitmap->m_hObject) : nullptr,
                         mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* bitmap, COLORREF maskColor) {
    return ImageList_AddMasked(m_hImageList, bitmap ? static_cast<HBITMAP>(bitmap->m_hObject) : nullptr, maskColor);
}

int CImageList::Add(HICON icon) {
    return ImageList_ReplaceIcon(m_hImageList, -1, icon);
}

BOOL CImageList::Replace(int index, CBitmap* bitmap, CBitmap* mask) {
    ListData* list = Find(m_hImageList);
    if (!list || index < 0 || size_t(index) >= list->images.size())
        return FALSE;
    // A throwaway list lets AddStrip do the cutting and masking. Only its first image is used,
    // however wide the bitmap, and the old image stays if the cut fails.
    ListData scratch;
    scratch.cx = list->cx;
    scratch.cy = list->cy;
    scratch.flags = list->flags;
    if (AddStrip(scratch, PixelsOf(bitmap ? static_cast<HBITMAP>(bitmap->m_hObject) : nullptr),
                 PixelsOf(mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr), 0, false) < 0)
        return FALSE;
    list->images[size_t(index)] = scratch.images.front();
    return TRUE;
}

int CImageList::Replace(int index, HICON icon) {
    return ImageList_ReplaceIcon(m_hImageList, index, icon);
}

BOOL CImageList::Remove(int index) {
    return ImageList_Remove(m_hImageList, index);
}

BOOL CImageList::Copy(int dst, int src, UINT flags) {
    return ImageList_Copy(m_hImageList, dst, m_hImageList, src, flags);
}

// CLR_NONE comes back both for a list without a background and for no list at all.
COLORREF CImageList::SetBkColor(COLORREF color) {
    ListData* list = Find(m_hImageList);
    if (!list)
        return CLR_NONE;
    const COLORREF old = list->background;
    list->background = color;
    return old;
}

COLORREF CImageList::GetBkColor() const {
    ListData* list = Find(m_hImageList);
    return list ? list->background : CLR_NONE;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style) {
    return dc && ImageList_Draw(m_hImageList, index, dc->m_hDC, point.x, point.y, style);
}

HICON CImageList::ExtractIcon(int index) {
    const QImage image = ImageLists::Image(m_hImageList, index);
    if (image.isNull())
        return nullptr;
    Icons::Data data;
    data.image = image;
    return Icons::Register(data);
}

BOOL CImageList::GetIconSize(int& cx, int& cy) const {
    ListData* list = Find(m_hImageList);
    if (!list)
        return FALSE;
    cx = list->cx;
    cy = list->cy;
    return TRUE;
}
