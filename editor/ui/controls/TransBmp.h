// Two small picture classes of the skinned windows: a bitmap drawn with one of its colours
// see-through (the colour of one of its own pixels), and a push button with a picture at its
// right edge whose magenta is see-through.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/Button.h"

class CDC;

class CTransBmp : public CBitmap {
public:
    // The size, read once from the bitmap (again while either cached value is 0).
    int GetWidth();
    int GetHeight();
    // The mask of the bitmap's size: set (white) exactly where the bitmap's pixel equals its pixel
    // at (x, y).
    void CreateMask(CDC* dc, int x, int y);
    // Draws the bitmap into (x, y, width, height) with the mask's colour see-through; the mask is
    // made from pixel (maskX, maskY) when there is none. stretch: scaled to the rectangle when it
    // differs; else scaled only down into a smaller rectangle, centred in a larger one.
    void DrawTransparent(CDC* dc, int x, int y, int width, int height, int maskX, int maskY, BOOL stretch);
    BOOL HasMask() const { return m_Mask.GetSafeHandle() != nullptr; }

private:
    void ReadSize();
    int m_nWidth = 0;
    int m_nHeight = 0;
    CBitmap m_Mask;
};

class CTransparentButton : public CButton {
public:
    // The picture drawn at the right edge (magenta see-through); the button keeps it.
    void SetPicture(UINT bitmapId);
    CBitmap m_Picture;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
