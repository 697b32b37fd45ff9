// The pattern files the pattern maker writes: fill patterns (".vfp", kind 0) and motif patterns
// (".vmp", kind 1), read into a CTilePat. The text is made of tokens between blanks; a section
// begins with "@" and its name, its numbers follow. A backslash hides the rest of its line.
//
//   @VERSION <version, at most 30000>
//   @SYSENV [<size value> (version 30000 or more)] <one more number>
//   @TILE <pieces>                                  fill only
//   @TILELINE <piece> <points> <x y>...             fill only: a line piece
//   @TILEAREA <piece> <area flag> <set point x y> <polygons> (<points> <x y>...)...   fill only
//   @LINE <points> <x y>...                         motif only: its one line
//
// Coordinates lie in 0 to 1024. Files come from any folder the user picks: every count and index
// is checked before anything is made from it, and a file that breaks a rule is refused whole.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "platform/core/files/StdioFile.h"

#include <cstdint>

class CTilePatReader {
public:
    static constexpr int kFill = 0;
    static constexpr int kMotif = 1;
    static constexpr int kMaxVersion = 30000;
    static constexpr int kMaxCoordinate = 1024;
    // A motif's line runs at least this far to the right.
    static constexpr int kMinMotifReach = 256;

    // Reads the file of the kind into *out. FALSE (and *out as it was) for a file that cannot be
    // opened or breaks a rule.
    BOOL Read(const char* path, int kind, CTilePat* out);

    // The reader's own state, as a read left it.
    int m_nKind = kFill;
    int m_nVersion = 0;

private:
    enum Section {
        Version = 0,
        Sysenv = 1,
        Tile = 2,
        TileLine = 3,
        Line = 4,
        TileArea = 5,
        Unknown = 9999,
        End = -1
    };

    BOOL Open(const char* path);
    int ReadChar();
    // FALSE at the end of the file with no token.
    BOOL ReadToken();
    // The next token as a number; -1 for none or one that is not a number.
    int ReadInt();
    int NextSection();
    BOOL ReadBody(CTilePat& pattern);
    BOOL ReadSysenv();
    BOOL ReadPoints(CPoints& points);
    BOOL ReadLinePiece(CTilePat& pattern);
    BOOL ReadAreaPiece(CTilePat& pattern);
    // Whether the rest of the file can spend bytesPerItem characters on each of count items.
    bool FileCanHold(int64_t count, int bytesPerItem) const;

    CStdioFile m_file;
    int64_t m_nFileSize = 0;
    int64_t m_nConsumed = 0;
    int m_nPos = 0;
    char m_szLine[131] = {};
    char m_szToken[32] = {};
    WORD m_wSize = 0;
};
