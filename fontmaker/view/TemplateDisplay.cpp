#include "fontmaker/view/TemplateDisplay.h"

#include "shared/image/EmbImage.h"

CTemplateDisplay::~CTemplateDisplay() {
    Drop();
}

void CTemplateDisplay::Drop() {
    if (m_hDib)
        GlobalFree(m_hDib);
    m_hDib = nullptr;
    m_Key = Key{};
}

int CTemplateDisplay::Paint(CDC* dc, CEmbImage& image) {
    if (!dc || image.GetDisplayMode() == CEmbImage::kHidden || image.IsEmpty())
        return 0;
    Key key;
    image.GetTransform().Matrix(&key.m[0], &key.m[1], &key.m[2], &key.m[3], &key.m[4], &key.m[5]);
    // A move only shifts the placed rectangle: the copy stays.
    key.m[4] = key.m[5] = 0.0f;
    key.mode = image.GetDisplayMode();
    key.serial = m_nSerial;
    if (!m_hDib || !(key == m_Key)) {
        Drop();
        m_hDib = image.MakeDisplayDIB(m_Source);
        if (!m_hDib)
            return 0;
        m_Key = key;
    }
    return DrawPackedDib(m_Source, image.GetPlacedRect(), dc, m_hDib);
}
