// CMFCToolBarImages: a strip of same-sized pictures (bar buttons, ribbon elements, status panes)
// cut from a bitmap of the resource library, drawn with their transparency, greyed when
// disabled, and with a light and a shadow variant. A strip can also hold one picture as large
// as its bitmap (SetSingleImage).
#pragma once

#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/windows/UiTypes.h"

#include <memory>

class CDC;
class QImage;

// The variants UpdateInternalImage makes again.
constexpr int AFX_IMAGE_LIGHT = 0;
constexpr int AFX_IMAGE_SHADOW = 1;
constexpr int AFX_IMAGE_GRAYED = 2;

class CMFCToolBarImages : public CObject {
    DECLARE_DYNCREATE(CMFCToolBarImages)
public:
    enum ImageAlignHorz { ImageAlignHorzLeft, ImageAlignHorzCenter, ImageAlignHorzRight, ImageAlignHorzStretch };
    enum ImageAlignVert { ImageAlignVertTop, ImageAlignVertCenter, ImageAlignVertBottom, ImageAlignVertStretch };

    CMFCToolBarImages();
    ~CMFCToolBarImages() override;
    CMFCToolBarImages(const CMFCToolBarImages&) = delete;
    CMFCToolBarImages& operator=(const CMFCToolBarImages&) = delete;

    // The size of one picture; set it before Load (16 x 15 until then).
    void SetImageSize(SIZE size, BOOL updateCount = FALSE);
    CSize GetImageSize(BOOL dest = FALSE) const;
    // Pictures from a bitmap of the resource library (module null: the resource modules), cut
    // into pictures of the image size; append adds them after the ones held. FALSE when there
    // is no such bitmap (the strip is then empty unless append kept it).
    BOOL Load(UINT bitmapId, HINSTANCE module = nullptr, BOOL append = FALSE);
    // Appends the pictures of a bitmap; the index of the first, -1 on failure.
    int AddImage(HBITMAP bitmap, BOOL setBitsPerPixel = FALSE);
    // The whole bitmap is one picture: the image size becomes the bitmap's size.
    void SetSingleImage();
    // A copy of another strip's pictures.
    BOOL CopyTo(CMFCToolBarImages& target) const;
    void Clear();

    int GetCount() const;
    BOOL IsValid() const { return GetCount() > 0; }
    UINT GetResourceID() const { return m_resourceId; }
    // Pixels of this colour are transparent in bitmaps without an alpha channel (the default is
    // the light grey of classic bar bitmaps).
    COLORREF SetTransparentColor(COLORREF color);
    COLORREF GetTransparentColor() const { return m_transparent; }

    // A new icon of a picture (the caller destroys it); null for an index outside the strip.
    HICON ExtractIcon(int index) const;

    // Draws a picture at (x, y): greyed when disabled, lighter when highlighted, as a shadow when
    // shadow is set; alpha scales the picture's own transparency.
    BOOL Draw(CDC* dc, int x, int y, int index, BOOL highlight = FALSE, BOOL disabled = FALSE,
              BOOL indeterminate = FALSE, BOOL shadow = FALSE, BOOL inactive = FALSE, BYTE alpha = 255);
    // Draws a picture (or the part rectSource of it; empty: all) into rect, aligned or stretched.
    BOOL DrawEx(CDC* dc, CRect rect, int index, ImageAlignHorz horz = ImageAlignHorzLeft,
                ImageAlignVert vert = ImageAlignVertTop, CRect rectSource = CRect(0, 0, 0, 0), BYTE alpha = 255);

    // Makes a variant again from the pictures (after the system colours changed).
    BOOL UpdateInternalImage(int variant);
    // The button-face colour the variants were last made for.
    COLORREF GetFaceColor() const { return m_faceColor; }
    void SetFaceColor(COLORREF color) { m_faceColor = color; }

    // Set while a control draws on a glass caption: pictures are drawn as they are, without
    // the look's variants (kept for the programs that switch it around their drawing).
    static BOOL m_bIsDrawOnGlass;

    struct Strip;

private:
    int AddPicture(const QImage& picture);
    std::unique_ptr<Strip> m_strip;
    CSize m_size{16, 15};
    UINT m_resourceId = 0;
    COLORREF m_transparent = RGB(192, 192, 192);
    COLORREF m_faceColor;
};
