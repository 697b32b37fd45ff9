// The template picture as the letter view paints it: the baked display copy (placement's flips
// and turns, its size and the lightening of the display mode) made once and kept until the
// placement, the mode or the picture changes, so that a repaint only stretches it.
#pragma once

#include "geometry/AffineTrans.h"
#include "platform/core/base/Rect.h"
#include "platform/core/memory/GlobalMemory.h"

class CDC;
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
    bool HasCopy() const { return m_hDib != nullptr; }

private:
    struct Key {
        float m[6] = {};
        int mode = -1;
        unsigned serial = 0;
        bool operator==(const Key&) const = default;
    };

    HGLOBAL m_hDib = nullptr;
    CRect m_Source;
    Key m_Key;
    unsigned m_nSerial = 0;
};
