// The template picture as the letter view paints it: the baked display copy (the placement's
// flips and turns, its size and the lightening of the display mode) made once, kept as a bitmap
// ready for the screen until the placement, the mode or the picture changes, so that a repaint
// only stretches the part of it that the paint's clip box shows.
#pragma once

#include "geometry/AffineTrans.h"
#include "platform/core/base/Rect.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

class CEmbImage;

class CTemplateDisplay {
public:
    CTemplateDisplay() = default;
    ~CTemplateDisplay();
    CTemplateDisplay(const CTemplateDisplay&) = delete;
    CTemplateDisplay& operator=(const CTemplateDisplay&) = delete;

    // Paints the picture into its placed rectangle; 0 when nothing is drawn (hidden, no picture,
    // a failed bake).
    int Paint(CDC* dc, CEmbImage& image);
    // A new picture (a load, a reset): the copy is made again at the next paint.
    void PictureChanged() { ++m_nSerial; }
    void Drop();
    bool HasCopy() const { return m_bHasCopy; }

private:
    struct Key {
        float m[4] = {};
        int mode = -1;
        unsigned serial = 0;
        bool operator==(const Key&) const = default;
    };
    bool Bake(CEmbImage& image);

    CDC m_Memory;
    CBitmap m_Bitmap;
    CBitmap* m_pOld = nullptr;
    CSize m_Size;
    bool m_bHasCopy = false;
    Key m_Key;
    unsigned m_nSerial = 0;
};
