// CEmbMText: the monogram: a short row of letters from a monogram font, side by side on one line
// from a base point and centred on it vertically. The positional monogram fonts hold a glyph set
// per letter position, reached by shifting the letter codes; a monogram of an older design file
// may carry a frame ornament as its last letter, which the document splits off into a punched
// object of its own after loading.
#pragma once

#include "editor/model/lettering/EmbText.h"

#include "stitch/model/SewFig.h"

class CEmbMText : public CEmbText {
    DECLARE_SERIAL(CEmbMText)
public:
    CEmbMText();
    // The monogram dialog's monogram: the text base from the letters and settings, without a
    // frame (frame placement 2 vertically, 1 horizontally); base x and y stored as floats.
    CEmbMText(const CDesignServices& services, CLetterList letters, BOOL ornament, int legacyValue,
              const CLineStarts& lineStarts, int baseX, int baseY, int textSpacing, int lineSpacing,
              int alignment, BOOL vertical, int lineConnectionPointType, int regionConnectionPointType);
    // The text base's copy, the base point, the ornament flag and the kept value; an ornament
    // still pending stays with the original.
    CEmbMText(const CEmbMText& other);
    CEmbMText& operator=(const CEmbMText&) = delete;
    ~CEmbMText() override;

    // The text base's record, then the base point, the ornament flag (always written as 0) and
    // the kept value. A base point that is not a number raises the archive exception; a record
    // whose ornament flag is set keeps its last letter as the pending ornament.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEmbObj> Clone() const override;

    // ---- Geometry: a monogram keeps its layout, only the letter frames follow.
    void Move(int dx, int dy) override;
    void MoveShape(int dx, int dy) override;
    void Scale(int cx, int cy, float sx, float sy) override;
    void Rotate(int cx, int cy, float angle) override;

    // ---- The text's own operations.
    int GetLetterAnchor() const override { return CLetter::AnchorCentre; }
    int GetVerticalFaceAnchor() const override { return CLetter::AnchorCentre; }
    void RecalcLayout() override;
    // No vertical writing step: the faces are taken as given.
    void SetFont(const CDWordArray& selection, const std::vector<int>& fontIds,
                 std::vector<LOGFONTA>& faces) override;
    // The reference letter's height: the middle one of exactly three letters, else the first.
    BOOL GetAllLetterHeight(float* value) const override;
    BOOL GetAllLetterHeightInDesign(int* value) const override;
    CPoint GetBasePoint() override;
    CFPoint GetBasePointF() override { return CFPoint(m_BaseX, m_BaseY); }
    BOOL IsMonogram() const override { return TRUE; }
    int GetLetterPatternSet() const override { return 1; }

    // x from the base point, each letter's shift and then its advance; every letter at the base
    // point's y, unturned. The stitches are no longer valid.
    void LayoutLetters();

    // Font ids 400 and 401 hold a glyph set per letter position.
    static BOOL IsPositionalFont(int fontId);
    // Run before the selected letters change to the new font ids: a letter leaving a positional
    // font loses its position offset, one entering it gains it (codes wrap in 16 bits).
    void ConvertCodesForFonts(const CDWordArray& selection, const std::vector<int>& fontIds);

    // After a design file is read: a pending ornament becomes a punched object of the document
    // in the sewing-order place of the ornament letter's parts, and the monogram loses that
    // letter. Nothing without a pending ornament. FALSE when the document takes no objects (the
    // ornament then stays pending and the monogram as it was).
    BOOL SplitOrnament();
    BOOL IsOrnamentPending() const { return m_bOrnamentPending; }
    BOOL GetOrnamentFlag() const { return m_bOrnament; }
    int GetLegacyValue() const { return m_LegacyValue; }

    float m_BaseX = 0.0f;
    float m_BaseY = 0.0f;

private:
    int ReferenceLetterIndex() const { return GetLetterCount() == 3 ? 1 : 0; }

    BOOL m_bOrnament = FALSE;
    int m_LegacyValue = 0;
    BOOL m_bOrnamentPending = FALSE;
    CSewFig m_OrnamentFig;
    CLetter* m_pOrnamentLetter = nullptr; // the last of m_Letters while the ornament is pending
};
