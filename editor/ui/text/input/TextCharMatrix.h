// The content of the text input dialog's character matrix: 16 columns of the characters that the
// font of the current letter offers, six rows visible at a time. A built-in font shows its byte
// codes 32 to 255 at fixed places (holes where it lacks a letter) and the six Turkish letters it
// holds in row 14; a TrueType face all of 32 to 255; a user font its letters in directory order;
// the fonts 500 to 599 nothing. Windowless: the dialog draws it and turns clicks into cells.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <functional>
#include <string>
#include <vector>

class CTextCharMatrix {
public:
    static constexpr int kColumns = 16;
    static constexpr int kMaxRows = 64;
    static constexpr int kVisibleRows = 6;
    static constexpr int kCellSize = 15;

    // The letter codes of a font file in directory order; FALSE when it cannot be read.
    using CodeLister = std::function<BOOL(int fontId, std::vector<WORD>& codes)>;

    void SetCodeLister(CodeLister lister) { m_ListCodes = std::move(lister); }

    // The Japanese table of the fonts 310 and 311: 18 rows of characters, each row's text (UTF-8)
    // given by the source; an ideographic space (U+3000) marks an empty cell, except the first
    // cell of row 0, which is that space itself.
    static constexpr int kJapaneseRows = 18;
    using RowSource = std::function<std::string(int row)>;
    void SetJapaneseRows(RowSource rows) { m_JapaneseRows = std::move(rows); }
    BOOL IsJapaneseTable() const { return m_bJapanese; }

    // Follows the font of the current letter (or the template): refills when the font or the
    // face changed. TRUE when the picture must be drawn again.
    BOOL Follow(int fontId, const LOGFONTA& face, BOOL disabled);
    void Fill();

    int FontId() const { return m_nFontId; }
    const LOGFONTA& Face() const { return m_Face; }
    BOOL IsDisabled() const { return m_bDisabled; }
    int Rows() const { return m_nRows; }
    int CharCount() const { return m_nCharCount; }
    // The code of content cell (row, column); 0 for an empty cell or one outside the matrix.
    WORD Cell(int row, int column) const;
    // The code of visible cell (row, column) at the scroll position.
    WORD VisibleCell(int row, int column) const { return Cell(row + m_nScrollRow, column); }
    // The cell under a point of the grid's client area (pixels); 0 when there is none.
    WORD CellAt(int x, int y) const;

    // Scrolling: the largest first row, and the first row kept within it.
    int MaxScrollRow() const;
    int ScrollRow() const { return m_nScrollRow; }
    void SetScrollRow(int row);

private:
    void FillJapanese();

    CodeLister m_ListCodes;
    RowSource m_JapaneseRows;
    BOOL m_bJapanese = FALSE;
    WORD m_Cells[kMaxRows][kColumns] = {};
    int m_nRows = 15;
    int m_nCharCount = 0;
    int m_nScrollRow = 0;
    int m_nFontId = -100;
    LOGFONTA m_Face{};
    BOOL m_bDisabled = TRUE;
};
