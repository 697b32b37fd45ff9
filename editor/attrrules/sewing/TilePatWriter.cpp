/*
 * Builds the whole text of a pattern file in memory, then writes it in one go. Format puts the
 * version and size value first, then either the motif's single line or the announced piece count
 * and the pieces; AppendPoints supplies every point list.
 */
#include "editor/attrrules/sewing/TilePatWriter.h"

#include "platform/core/files/StdioFile.h"

namespace {

void AppendPoints(std::string& text, const CPoints& points) {
    // The count leads, so an empty list still gives " 0" and a line end.
    text += ' ' + std::to_string(points.GetSize());
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        // A new line starts before points 0, 8, 16 and so on; nine points take two lines.
        text += (i % 8 == 0 ? "\n " : " ") + std::to_string(p.x) + ' ' + std::to_string(p.y);
    }
    text += '\n';
}

} // namespace

std::string TilePatWriter::Format(const CTilePat& pattern, int kind) {
    std::string text = "@VERSION 30000\n@SYSENV " + std::to_string(pattern.m_wSize) + " 0\n";
    if (kind == 1) {
        text += "@LINE";
        AppendPoints(text, pattern.GetSize() > 0 && pattern.GetAt(0).GetPolyNum() > 0
                               ? pattern.GetAt(0).GetPolyAt(0)
                               : CPoints());
        return text;
    }
    // The count must come before the pieces, because the reader refuses a piece index that is not
    // below it.
    text += "@TILE " + std::to_string(pattern.GetSize()) + '\n';
    for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
        const CPatData& piece = pattern.GetAt(i);
        if (piece.GetType() == PolyTypeLine) {
            // A piece without a line stays announced and unfilled.
            if (piece.GetPolyNum() > 0) {
                // The index is written out, so a skipped piece does not renumber those after it.
                text += "@TILELINE " + std::to_string(i);
                AppendPoints(text, piece.GetPolyAt(0));
            }
            continue;
        }
        // Every type but PolyTypeLine lands here; only PolyTypeArea2 gets flag 1, the value
        // ReadAreaPiece tests for.
        text += "@TILEAREA " + std::to_string(i) + (piece.GetType() == PolyTypeArea2 ? " 1 " : " 0 ") +
                std::to_string(piece.GetSetPoint().x) + ' ' + std::to_string(piece.GetSetPoint().y) + ' ' +
                std::to_string(piece.GetPolyNum()) + '\n';
        for (int l = 0; l < piece.GetPolyNum(); ++l)
            AppendPoints(text, piece.GetPolyAt(l));
    }
    return text;
}

void TilePatWriter::Write(const char* path, const CTilePat& pattern, int kind) {
    CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    file.WriteString(Format(pattern, kind).c_str());
    file.Close();
}
