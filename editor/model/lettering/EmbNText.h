// CEmbNText: the ordinary text: letters on horizontal lines, or vertical columns, from a base
// point, aligned on it. CEmbSText, the small text, is an ordinary text told apart by its class
// (smaller letters allowed in its fonts, its letters keep their own patterns).
#pragma once

#include "editor/model/lettering/EmbText.h"

class CEmbNText : public CEmbText {
    DECLARE_SERIAL(CEmbNText)
public:
    CEmbNText();
    CEmbNText(const CDesignServices& services, CLetterList letters, const CLineStarts& lineStarts, int baseX,
              int baseY, int textSpacing, int lineSpacing, int alignment, BOOL vertical, int lineConnectionPointType,
              int regionConnectionPointType, BOOL frame, BOOL frameMode, int frameVPlacement, int frameHPlacement);
    CEmbNText(const CEmbNText& other);
    CEmbNText& operator=(const CEmbNText& other);

    // The text base's record, then the base point; reading brings an older design's text up to
    // date and lays it out (with its frame letters from version 90 on).
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEmbObj> Clone() const override;
    int GetLetterAnchor() const override { return m_bVertical == 1 ? CLetter::AnchorCentre : CLetter::AnchorBottomCentre; }
    int GetVerticalFaceAnchor() const override { return GetLetterAnchor(); }
    CPoint GetBasePoint() override;
    CFPoint GetBasePointF() override { return CFPoint(m_BaseX, m_BaseY); }
    void GetFirstSelectedOfEachLine(const CDWordArray& selection, CDWordArray& out) override;
    // Lays the letters out, then their frames; the stitches are no longer valid.
    void RecalcLayout() override;
    void KeepAlignmentOnResize(float d) override;
    void Move(int dx, int dy) override;
    void MoveShape(int dx, int dy) override;
    void Scale(int cx, int cy, float sx, float sy) override;
    void Rotate(int cx, int cy, float angle) override;

    // The line layout of a letter list, TrueType faces switched to the writing direction first.
    // A face that cannot be switched is reported once (message 8851) and keeps its face; the
    // layout goes on.
    void LayoutLetters(CLetterList& letters);
    // The frame letters of a name field laid out as the letters are; nothing for other texts.
    void LayoutFrameLetters() override;
    // Whether the letters would come out smaller than 5 mm (50 units) in the frame, as the
    // document's check asks; a zero letter height or frame or letter width answers TRUE.
    virtual BOOL IsFrameTextTooSmall();
    // The bound rectangle and the four frame corners in one rectangle (the view's frame of a
    // plain text).
    CRect GetFrameBoundRect();
    // Copies of the letters laid out without the placement, and the frame rectangle around
    // them: the inner boxes' height, the outer boxes' width (truncated). The placement stays.
    void MakeFrameLetters() override;
    void CalcFrameRect() override;

    // The string shown when a TrueType glyph cannot be made.
    static constexpr UINT kGlyphFailedMessage = 8851;

    float m_BaseX = 0.0f;
    float m_BaseY = 0.0f;

private:
    // One line (column) of letters: its first letter, its end and the line advances before it.
    struct LineRange {
        size_t first, end;
        int advances;
    };
    std::vector<LineRange> DivideLines(size_t count) const;
    void LayoutHorizontal(CLetterList& letters);
    void LayoutVertical(CLetterList& letters);
};

class CEmbSText : public CEmbNText {
    DECLARE_SERIAL(CEmbSText)
public:
    CEmbSText();
    // The fixed settings of small text: no connection points, no frame.
    CEmbSText(const CDesignServices& services, CLetterList letters, const CLineStarts& lineStarts, int baseX,
              int baseY, int textSpacing, int lineSpacing, int alignment, BOOL vertical);
    CEmbSText(const CEmbSText& other);

    std::unique_ptr<CEmbObj> Clone() const override;
    int GetLetterPatternSet() const override { return -1; }
    BOOL AllowsSmallTextHeights() const override { return TRUE; }
};
