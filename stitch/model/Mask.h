// CMask: the rectangle kept beside a piece of stitch data: an inner box (the extent of the
// stitches) and four margins that make the outer box. y grows downward.
#pragma once

#include "platform/core/base/Object.h"

class CDC;

class CMask : public CObject {
    DECLARE_SERIAL(CMask)
public:
    CMask() = default;
    CMask(int left, int bottom, int innerWidth, int innerHeight, int leftMargin, int topMargin, int rightMargin,
          int bottomMargin);
    CMask(const CMask& other) = default;
    CMask& operator=(const CMask& other) = default;

    // From the inner box and the margins; note the margins' order: left, right, top, bottom.
    void SetMask(int innerLeft, int innerTop, int innerRight, int innerBottom, int leftMargin, int rightMargin,
                 int topMargin, int bottomMargin);

    // The outer box.
    int Left() const { return m_nLeft; }
    int Right() const { return m_nLeft + m_nWidth + m_nLeftMargin + m_nRightMargin; }
    int Top() const { return m_nBottom - m_nHeight - m_nTopMargin - m_nBottomMargin; }
    int Bottom() const { return m_nBottom; }
    int Width() const { return m_nWidth + m_nLeftMargin + m_nRightMargin; }
    int Height() const { return m_nHeight + m_nTopMargin + m_nBottomMargin; }
    // The inner box.
    int FLeft() const { return m_nLeft + m_nLeftMargin; }
    int FRight() const { return m_nLeft + m_nLeftMargin + m_nWidth; }
    int FTop() const { return m_nBottom - m_nHeight - m_nBottomMargin; }
    int FBottom() const { return m_nBottom - m_nBottomMargin; }
    int FWidth() const { return m_nWidth; }
    int FHeight() const { return m_nHeight; }

    // The outer box in the stock black pen, not filled.
    void Draw(CDC* dc) const;

    // Eight signed 16-bit values in field order; a field outside that range is not stored.
    void Serialize(CArchive& ar) override;

private:
    int m_nLeft = 0;
    int m_nBottom = 0;
    int m_nWidth = 0; // of the inner box
    int m_nHeight = 0;
    int m_nLeftMargin = 0;
    int m_nTopMargin = 0;
    int m_nRightMargin = 0;
    int m_nBottomMargin = 0;
};
