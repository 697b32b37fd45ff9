// The embroidery font files: the built-in fonts (".vg1", letter records scrambled with the key
// stream below) and the user fonts (".vgf", plain letter records), both a 24-byte header, a letter
// directory of codes and absolute record offsets, and the records. The readers take the file as
// outside input: every count and offset is checked against the file's length before it is used.
// The one writer serves the build-time font generator, the tests, the fuzz seeds and the font
// maker.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CFile;
class COneLetter;

namespace fontfile {

constexpr int kHeaderBytes = 24;
constexpr int kDirectoryEntryBytes = 6;
constexpr DWORD kNoRecord = 0xFFFFFFFF;

enum class Kind { BuiltIn, User };

// Bytes 8 to 23 of a built-in file, which the editor skips: what a rebuild compares to tell a
// stale file.
struct Revision {
    static constexpr char kTag[4] = {'H', 'D', 'F', 'R'};
    WORD formatRevision = 1;
    WORD letterKind = 0;        // the generator's kind of letters (satin, fill, ...)
    uint64_t sourceHash = 0;    // hash of the source font and the generator
};

// One key-stream byte of a built-in font's record: from the code's low byte, the low byte of the
// record's offset (its directory value) and the byte's position in the record.
BYTE KeyByte(WORD code, DWORD offset, DWORD position);
// Scrambles or unscrambles (the same exclusive-or) the bytes of one record.
void ApplyKeyStream(WORD code, DWORD offset, BYTE* bytes, size_t count);

// The header checks: magic and version; FALSE for a file that does not open or is shorter than
// eight bytes.
BOOL IsVg1FontFile(const CString& path);
BOOL IsVgfFontFile(const CString& path);

// On an archive in load mode at the file's start: the record offset of the first directory entry
// of the code. FALSE when the code is missing, its entry has no record, or the directory or the
// offset lies beyond the file.
BOOL FindFontLetterRecord(CArchive& ar, WORD code, ULONGLONG& offset);
// The letter of the code from a user or a built-in font; FALSE when it has no record or its record
// is damaged or ends early (the letter is then left as it was).
BOOL LoadVgfLetter(CArchive& ar, WORD code, COneLetter& letter);
BOOL LoadVg1Letter(CArchive& ar, WORD code, COneLetter& letter);
// Appends the codes of the directory entries that have a record, in directory order. FALSE when
// the directory does not fit the file (nothing appended).
BOOL ReadFontLetterCodes(CFile& file, CWordArray& codes);

// One letter to write: a code and its shape, or no shape for a directory entry without record.
struct Letter {
    WORD code = 0;
    const COneLetter* shape = nullptr;
};

// The file's bytes; the version is "0080" in either kind. A user file is the whole font as the
// font maker writes it (MakeUserFontBytes with the defaults below, current code 32) and its
// letters keep the order given; a letter with a shape gets its record.
std::vector<BYTE> MakeFontFileBytes(Kind kind, const Revision& revision, const std::vector<Letter>& letters);

// ---- The whole user font, as the font maker writes and reads it.

// The format codes of the four version texts "0010", "0011", "0012" and "0080".
constexpr int kUserFormat10 = 70;
constexpr int kUserFormat11 = 71;
constexpr int kUserFormat12 = 72;
constexpr int kUserFormat80 = 80;
// The format code of a version text; 0 for any other text.
int UserFormatOf(const char version[4]);

// Bytes 8 to 23 of a user file.
struct UserFontHeader {
    BYTE showGrid = 0;
    BYTE showGridAxes = 0;
    BYTE snapToGrid = 0;
    BYTE gridInterval = 0; // 0, 1 or 2: grids of 10, 30 and 60 units
    WORD guides[3] = {150, 450, 750};
    WORD currentCode = 32;
};

// The template block of the formats "0012" and "0080".
struct UserFontTemplate {
    CString path;
    float placement[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}; // m11, m12, m21, m22, dx, dy
    BYTE trueType = 0;
    CString face;
    BYTE style = 0;       // 0 regular, 1 italic, 2 bold, 3 bold italic
    BYTE displayMode = 4; // 0 black to 3 light grey, 4 hidden
};

// Format 80 ("0080", with the template block) or 70 ("0010", without). The directory lists the
// letters in ascending code order whatever order they come in; a letter with a shape gets a
// record, one without only its entry. Raises the archive exception for more than 65535 letters or
// a file beyond 4 GiB.
std::vector<BYTE> MakeUserFontBytes(int saveFormat, const UserFontHeader& header, const UserFontTemplate& tmpl,
                                    std::vector<Letter> letters);

// One directory entry as read: the letter read from its record, or none when the entry has none.
struct UserFontEntry {
    WORD code = 0;
    std::unique_ptr<COneLetter> letter;
};

struct UserFontContents {
    int formatCode = kUserFormat80;
    UserFontHeader header;
    bool hasTemplate = false;
    UserFontTemplate tmpl;
    std::vector<UserFontEntry> entries; // in directory order
};

enum class UserFontRead {
    Read,
    NotAFont,       // shorter than eight bytes, or not "#VGF"
    UnknownVersion, // a version text other than the four
};

// Reads the whole font from an archive in load mode at the start of a seekable file. Every count,
// offset and string length is checked against the bytes left before it is used; a file that ends
// early or points beyond its end raises the archive's end-of-file exception, and the contents are
// then left incomplete for the caller to drop.
UserFontRead ReadUserFont(CArchive& ar, UserFontContents& contents);
// Writes the file (the previous file is replaced only once the new one is complete); raises the
// file exception on failure.
void WriteFontFile(const CString& path, Kind kind, const Revision& revision, const std::vector<Letter>& letters);
// The revision of a built-in file; FALSE when the file is not one of ours.
BOOL ReadRevision(const CString& path, Revision& revision);

} // namespace fontfile
