// CImageList: pictures of one size with an optional mask (transparent where the mask is white),
// shared by list and tree views and drawn into any context.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/windows/UiTypes.h"

class CBitmap;
class CDC;
class CWnd;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILCF_MOVE = 0x0000;
constexpr UINT ILCF_SWAP = 0x0001;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_SELECTED = ILD_BLEND50;

class CImageList {
public:
    CImageList() = default;
    virtual ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    // The wrapper of a handle, or null.
    static CImageList* FromHandle(HIMAGELIST handle);
    BOOL Attach(HIMAGELIST handle);
    HIMAGELIST Detach();

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // Pictures side by side in a bitmap resource of the resource library.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF maskColor);
    // A copy of another list: its size, flags, background and every image.
    BOOL Create(CImageList* source);
    BOOL DeleteImageList();
    int GetImageCount() const;
    BOOL SetImageCount(UINT count);
    // The index of the first image added; -1 on failure. A wider bitmap adds several images.
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(CBitmap* bitmap, COLORREF maskColor);
    int Add(HICON icon);
    BOOL Replace(int index, CBitmap* bitmap, CBitmap* mask);
    int Replace(int index, HICON icon);
    BOOL Remove(int index);
    // Image src onto image dst (ILCF_MOVE), or the two exchanged (ILCF_SWAP).
    BOOL Copy(int dst, int src, UINT flags = ILCF_MOVE);
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    BOOL Draw(CDC* dc, int index, POINT point, UINT style);
    HICON ExtractIcon(int index);
    BOOL GetIconSize(int& cx, int& cy) const;

    // The drag image: a picture of one image that follows the cursor over the screen while the
    // program drags something itself. BeginDrag makes it (the hot spot is the point of the image
    // that lies on the cursor), DragEnter shows it at a point of the lock window (relative to its
    // window rectangle; the screen without one), DragMove moves it there, DragShowNolock hides
    // and shows it while the program draws, DragLeave hides it, EndDrag ends it.
    BOOL BeginDrag(int image, CPoint hotSpot);
    static BOOL DragEnter(CWnd* lockWindow, CPoint point);
    static BOOL DragLeave(CWnd* lockWindow);
    static BOOL DragMove(CPoint point);
    static BOOL DragShowNolock(BOOL show);
    static void EndDrag();
};

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
BOOL ImageList_Remove(HIMAGELIST list, int index);
HIMAGELIST ImageList_Duplicate(HIMAGELIST list);
BOOL ImageList_Copy(HIMAGELIST dst, int iDst, HIMAGELIST src, int iSrc, UINT flags);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
