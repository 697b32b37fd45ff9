#include "editor/ui/controls/TransBmp.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/MessageMap.h"

void CTransBmp::ReadSize() {
    if (m_nWidth != 0 && m_nHeight != 0)
        return;
    BITMAP info{};
    if (GetSafeHandle() && GetBitmap(&info)) {
        m_nWidth = info.bmWidth;
        m_nHeight = info.bmHeight;
    }
}

int CTransBmp::GetWidth() {
    ReadSize();
    return m_nWidth;
}

int CTransBmp::GetHeight() {
    ReadSize();
    return m_nHeight;
}

void CTransBmp::CreateMask(CDC* dc, int x, int y) {
    const int width = GetWidth(), height = GetHeight();
    m_Mask.DeleteObject();
    if (width <= 0 || height <= 0)
        return;
    CDC image, mask;
    image.CreateCompatibleDC(dc);
    mask.CreateCompatibleDC(dc);
    m_Mask.CreateCompatibleBitmap(dc ? dc : &image, width, height);
    CBitmap* oldImage = image.SelectObject(this);
    CBitmap* oldMask = mask.SelectObject(&m_Mask);
    const COLORREF key = image.GetPixel(x, y);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            mask.SetPixel(column, row, image.GetPixel(column, row) == key ? RGB(255, 255, 255) : RGB(0, 0, 0));
    mask.SelectObject(oldMask);
    image.SelectObject(oldImage);
}

void CTransBmp::DrawTransparent(CDC* dc, int x, int y, int width, int height, int maskX, int maskY, BOOL stretch) {
    const int w = GetWidth(), h = GetHeight();
    if (w <= 0 || h <= 0 || !dc)
        return;
    if (!HasMask())
        CreateMask(dc, maskX, maskY);
    // Where the picture lands, and at which size.
    CRect target(x, y, x + width, y + height);
    if (!stretch && width >= w && height >= h) {
        const int left = x + (width - w) / 2, top = y + (height - h) / 2;
        target = CRect(left, top, left + w, top + h);
    }
    // The target's pixels behind the picture, at the picture's size.
    CDC off, image, mask;
    off.CreateCompatibleDC(dc);
    image.CreateCompatibleDC(dc);
    mask.CreateCompatibleDC(dc);
    CBitmap offBitmap;
    offBitmap.CreateCompatibleBitmap(dc, w, h);
    CBitmap* oldOff = off.SelectObject(&offBitmap);
    CBitmap* oldImage = image.SelectObject(this);
    CBitmap* oldMask = mask.SelectObject(&m_Mask);
    off.StretchBlt(0, 0, w, h, dc, target.left, target.top, target.Width(), target.Height(), SRCCOPY);
    // Image XOR, mask AND, image XOR: the masked pixels keep the target, the rest show the image.
    off.SetBkColor(RGB(255, 255, 255));
    off.BitBlt(0, 0, w, h, &image, 0, 0, SRCINVERT);
    off.BitBlt(0, 0, w, h, &mask, 0, 0, SRCAND);
    off.BitBlt(0, 0, w, h, &image, 0, 0, SRCINVERT);
    if (target.Width() != w || target.Height() != h)
        dc->StretchBlt(target.left, target.top, target.Width(), target.Height(), &off, 0, 0, w, h, SRCCOPY);
    else
        dc->BitBlt(target.left, target.top, w, h, &off, 0, 0, SRCCOPY);
    mask.SelectObject(oldMask);
    image.SelectObject(oldImage);
    off.SelectObject(oldOff);
}

BEGIN_MESSAGE_MAP(CTransparentButton, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CTransparentButton::SetPicture(UINT bitmapId) {
    m_Picture.DeleteObject();
    m_nPictureWidth = m_nPictureHeight = 0;
    if (!m_Picture.LoadBitmap(bitmapId))
        return;
    BITMAP info{};
    if (m_Picture.GetBitmap(&info)) {
        m_nPictureWidth = info.bmWidth;
        m_nPictureHeight = info.bmHeight;
    }
}

void CTransparentButton::OnPaint() {
    // The standard button first, then the picture at its right edge.
    Default();
    if (!m_Picture.GetSafeHandle())
        return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&m_Picture);
    dc.TransparentBlt(client.Width() - m_nPictureWidth, 0, m_nPictureWidth, m_nPictureHeight, &memory, 0, 0,
                      m_nPictureWidth, m_nPictureHeight, RGB(255, 0, 255));
    memory.SelectObject(old);
}
