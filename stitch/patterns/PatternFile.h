// The pattern files of the pattern maker: fill patterns (".vfp") and motif patterns (".vmp"), plain
// text of keyword sections holding decimal numbers. A section begins with "@" and its name, its
// numbers follow as tokens; a backslash hides the rest of its line (the writer continues long
// sections so).
//
//   @VERSION <10000, 20000 or 30000>
//   @SYSENV [<size word> (version 30000 or more)] <grid setting>
//   @TILE <pieces>                                  fill only
//   @TILELINE <piece> <points> <x y>...             fill only: a line piece
//   @TILEAREA <piece> <area flag> <set point x y> <polygons> (<points> <x y>...)...   fill only
//   @LINE <points> <x y>...                         motif only: its one line
//
// One tokenizer and one set of rules (tokens, numbers, backslash, coordinates 0 to 1024, piece
// indexes, the motif's reach) read them in two profiles: the editor's, which takes any version up
// to 30000 for its fills and stamps, and the pattern maker's, which takes the versions of each kind
// and tells its document the size word, the grid setting and the version read. Files come from any
// folder: every count is held to what the rest of the file can spend before anything is made, and
// a file that breaks a rule is refused whole.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "platform/core/files/StdioFile.h"

#include <cstdint>
#include <string>
#include <vector>

class CFileException;

enum class PatternProfile { Editor, Maker };

class CPatternFile : public CStdioFile {
public:
    static constexpr int kMaxVersion = 30000;
    static constexpr int kMaxCoordinate = 1024;
    // A motif's line runs at least this far to the right.
    static constexpr int kMinMotifReach = 256;
    // The writer continues a section on the next line once its line is longer than this.
    static constexpr int kContinueAfter = 112;

    explicit CPatternFile(PatternProfile profile = PatternProfile::Maker) : m_Profile(profile) {}

    // Reads the file as the kind (motif or fill) into *pattern, which changes only when the file
    // is accepted. *size, *grid and *version as the maker's document wants them (any may be null).
    BOOL ReadAs(const char* path, BOOL motif, CTilePat* pattern, WORD* size, int* grid, int* version,
                CFileException* error);
    // The file's text with "\n" line ends; false (and the error flag set) for a pattern that has
    // no written form: a fill pattern with pieces but no line.
    bool Format(const CTilePat& pattern, BOOL motif, int grid, std::string& text);

    // Whether the last read stopped at a version number that this profile does not take (a file
    // of another version), as opposed to a file that is damaged or of another kind.
    bool VersionRefused() const { return m_bVersionRefused; }

    PatternProfile m_Profile;
    int m_bOpen = 0;
    int m_bError = 0;
    int m_nLineLength = 0;
    int m_nPos = 0;
    char m_szLine[131] = {};
    char m_szToken[32] = {};
    int m_nVersion = kMaxVersion;
    int m_bMotif = 0;

private:
    enum Section { Version = 0, Sysenv = 1, Tile = 2, TileLine = 3, Line = 4, TileArea = 5, Unknown = 9999, End = -1 };

    void StartReading();
    int ReadChar();
    BOOL ReadToken();
    int ReadInt();
    int NextSection();
    bool AcceptsVersion(int version) const;
    BOOL ReadBody(CTilePat& pattern, std::vector<bool>& filled);
    BOOL ReadPoints(CPoints& points);
    BOOL ReadLinePiece(CTilePat& pattern, std::vector<bool>& filled);
    BOOL ReadAreaPiece(CTilePat& pattern, std::vector<bool>& filled);
    bool FileCanHold(int64_t count, int bytesPerItem) const;

    void PutKeyword(std::string& text, const char* name);
    bool PutNumber(std::string& text, long long value, bool endsSection);
    bool PutPoints(std::string& text, const CPoints& points);

    int64_t m_nFileSize = 0;
    int64_t m_nConsumed = 0;
    bool m_bEnded = false; // a byte 255 ended the text
    bool m_bVersionRefused = false;
    WORD m_wSize = 0;
    int m_nGrid = 1;
};

// Whether the path names a motif pattern: its extension is ".vmp" in any case; any other extension,
// or none, is a fill pattern.
bool IsMotifPatternPath(const char* path);

// The pattern maker's reading: the kind from the path. *version is 30000 when the file cannot be
// opened or has no VERSION section, -1 when the section has no number; file.VersionRefused() tells
// a file refused for its version number from a damaged one. A file without SYSENV gives
// the default size word (750 fill, 500 motif) and grid 1; in the maker's profile a piece that no
// section fills is dropped.
BOOL ReadPatternFile(const char* path, CPatternFile& file, CTilePat* pattern, WORD* size, int* grid, int* version,
                     CFileException* error);

// Writes the pattern (its size word 0 for the default) as the path's kind with the grid setting:
// version 30000 with a size word, else 20000 for a fill with an area, else 10000. The file takes the
// old one's place only once complete. FALSE on any failure; a fill pattern with pieces needs a line.
// A file that cannot be opened or written leaves its cause in error.
BOOL WritePatternFile(const CTilePat& pattern, const char* path, CPatternFile& file, int grid, CFileException* error);
// The same with a file object of its own.
BOOL WritePatternFile(const CTilePat& pattern, const char* path, int grid = 1);

// The bytes the writer puts in a file of that kind (CR LF line ends); empty when it writes none.
std::string PatternFileBytes(const CTilePat& pattern, BOOL motif, int grid = 1);

// The editor's reader of fills and motifs: the editor's profile of CPatternFile.
class CTilePatReader {
public:
    static constexpr int kFill = 0;
    static constexpr int kMotif = 1;
    static constexpr int kMaxVersion = CPatternFile::kMaxVersion;
    static constexpr int kMaxCoordinate = CPatternFile::kMaxCoordinate;
    static constexpr int kMinMotifReach = CPatternFile::kMinMotifReach;

    // Reads the file of the kind into *out. FALSE (and *out as it was) for a file that cannot be
    // opened or breaks a rule.
    BOOL Read(const char* path, int kind, CTilePat* out);

    int m_nKind = kFill;
    int m_nVersion = 0;
};
