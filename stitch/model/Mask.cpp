/*
 * Builds a mask from an inner box and margins, and stores or loads it. The position kept is the
 * outer box's left and bottom, while the size kept is the inner box's.
 */
#include "stitch/model/Mask.h"

#include "stitch/model/internal/StoreForms.h"

#include "platform/core/archive/Archive.h"

IMPLEMENT_SERIAL(CMask, CObject, 0)

CMask::CMask(int left, int bottom, int innerWidth, int innerHeight, int leftMargin, int topMargin, int rightMargin,
             int bottomMargin)
    : m_nLeft(left), m_nBottom(bottom), m_nWidth(innerWidth), m_nHeight(innerHeight), m_nLeftMargin(leftMargin),
      m_nTopMargin(topMargin), m_nRightMargin(rightMargin), m_nBottomMargin(bottomMargin) {}

void CMask::SetMask(int innerLeft, int innerTop, int innerRight, int innerBottom, int leftMargin, int rightMargin,
                    int topMargin, int bottomMargin) {
    // An inner left of 10 with a margin of 5 is kept as 5; FLeft adds the margin back to give 10.
    m_nLeft = innerLeft - leftMargin;
    m_nBottom = innerBottom + bottomMargin;
    m_nWidth = innerRight - innerLeft;
    m_nHeight = innerBottom - innerTop;
    m_nLeftMargin = leftMargin;
    m_nRightMargin = rightMargin;
    m_nTopMargin = topMargin;
    m_nBottomMargin = bottomMargin;
}

void CMask::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    // This order is the stored format, shared by both directions; it differs from SetMask's
    // parameter order.
    int* fields[] = {&m_nLeft,       &m_nBottom,    &m_nWidth,        &m_nHeight,
                     &m_nLeftMargin, &m_nTopMargin, &m_nRightMargin, &m_nBottomMargin};
    if (ar.IsStoring()) {
        // Every field is checked before the first is written.
        WORD stored[8] = {};
        for (size_t i = 0; i < 8; ++i)
            stored[i] = StoreForms::Signed16(*fields[i], "mask field");
        for (WORD w : stored)
            ar << w;
        return;
    }
    // Read as signed words so that negative coordinates survive, and copied only after all eight
    // are in, so a read that throws leaves the mask unchanged.
    SHORT loaded[8] = {};
    for (SHORT& v : loaded)
        ar >> v;
    for (size_t i = 0; i < 8; ++i)
        *fields[i] = loaded[i];
}
