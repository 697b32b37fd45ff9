/*
 * Fills a grid of character codes for the current font and maps scroll positions and pixels to its
 * cells. Follow stores the font before it calls Fill, which reads it from the members, and clamps
 * the scroll row last, because the limit depends on the new character count and the disabled
 * state. Code 0 stands for an empty cell.
 */
#include "editor/ui/text/input/TextCharMatrix.h"

#include <QString>

#include <algorithm>
#include <cstring>

BOOL CTextCharMatrix::Follow(int fontId, const LOGFONTA& face, BOOL disabled) {
    const bool fontChanged = fontId != m_nFontId || std::strcmp(face.lfFaceName, m_Face.lfFaceName) != 0;
    // Weight, italics and character set do not decide which codes the cells hold, so a change of
    // these asks for a redraw without a refill.
    const bool lookChanged = fontChanged || face.lfItalic != m_Face.lfItalic || face.lfWeight != m_Face.lfWeight ||
                             face.lfCharSet != m_Face.lfCharSet || disabled != m_bDisabled;
    m_nFontId = fontId;
    m_Face = face;
    m_bDisabled = disabled;
    if (fontChanged)
        Fill();
    if (lookChanged)
        SetScrollRow(m_nScrollRow);
    return lookChanged;
}

void CTextCharMatrix::FillJapanese() {
    for (int r = 0; r < kJapaneseRows && m_JapaneseRows; ++r) {
        const std::u16string row = QString::fromStdString(m_JapaneseRows(r)).toStdU16String();
        for (size_t j = 0; j < row.size() && j < size_t(kColumns); ++j)
            if (row[j] != u'\u3000' || (r == 0 && j == 0))
                m_Cells[r][j] = WORD(row[j]);
    }
}

void CTextCharMatrix::Fill() {
    std::memset(m_Cells, 0, sizeof m_Cells);
    m_nRows = 15;
    m_nCharCount = 0;
    m_bJapanese = FALSE;
    if (m_nFontId == 310 || m_nFontId == 311) {
        m_bJapanese = TRUE;
        m_nRows = kJapaneseRows;
        FillJapanese();
        m_nCharCount = kJapaneseRows * kColumns;
        return;
    }
    if (m_nFontId >= 500 && m_nFontId <= 599) {
        m_nRows = 6;
        return;
    }
    std::vector<WORD> codes;
    if (m_nFontId == -1) {
        // The codes run up to 271, but the placement below drops those over 255 for this font, so
        // row 14 stays empty.
        for (int c = 32; c < 32 + 15 * kColumns; ++c)
            codes.push_back(WORD(c));
    } else if (m_ListCodes) {
        m_ListCodes(m_nFontId, codes);
    }
    if (m_nFontId >= 600) {
        m_nCharCount = std::min<int>(int(codes.size()), kMaxRows * kColumns);
        for (int i = 0; i < m_nCharCount; ++i)
            m_Cells[i / kColumns][i % kColumns] = codes[size_t(i)];
        // Rounds up to whole rows: 250 codes need (250 + 15) / 16 = 16 rows.
        m_nRows = std::max(15, (m_nCharCount + kColumns - 1) / kColumns);
        return;
    }
    m_nCharCount = m_nRows * kColumns;
    static constexpr WORD kTurkish[6] = {286, 287, 304, 305, 350, 351};
    // Code 65 has the offset 33 and lands in row 2, column 1. Code 255 ends row 13, which leaves
    // row 14 to the Turkish letters: 304 goes to column 2.
    for (WORD c : codes) {
        if (c >= 32 && c <= 255) {
            // Latin-1 stands for the face's byte codes; a symbol face shows the raw bytes.
            m_Cells[(c - 32) / kColumns][(c - 32) % kColumns] = c;
        } else if (m_nFontId != -1) {
            for (int k = 0; k < 6; ++k)
                if (c == kTurkish[k])
                    m_Cells[14][k] = c;
        }
    }
}

WORD CTextCharMatrix::Cell(int row, int column) const {
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kColumns)
        return 0;
    return m_Cells[row][column];
}

WORD CTextCharMatrix::CellAt(int x, int y) const {
    // Negative points must go before the division, which truncates towards zero: -5 / 15 is 0 and
    // would hit the first cell.
    if (m_bDisabled || x < 0 || y < 0)
        return 0;
    const int column = x / kCellSize, row = y / kCellSize;
    if (column >= kColumns || row >= kVisibleRows)
        return 0;
    return VisibleCell(row, column);
}

int CTextCharMatrix::MaxScrollRow() const {
    const int visible = kVisibleRows * kColumns;
    if (m_bDisabled || m_nCharCount <= visible)
        return 0;
    // The rows needed to bring the last character into view: 240 characters with 96 visible give
    // (144 + 15) / 16 = 9.
    return (m_nCharCount - visible + kColumns - 1) / kColumns;
}

void CTextCharMatrix::SetScrollRow(int row) {
    m_nScrollRow = std::clamp(row, 0, MaxScrollRow());
}
