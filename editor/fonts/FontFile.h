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

// The file's bytes; the version is "0080" in either kind.
std::vector<BYTE> MakeFontFileBytes(Kind kind, const Revision& revision, const std::vector<Letter>& letters);
// Writes the file (the previous file is replaced only once the new one is complete); raises the
// file exception on failure.
void WriteFontFile(const CString& path, Kind kind, const Revision& revision, const std::vector<Letter>& letters);
// The revision of a built-in file; FALSE when the file is not one of ours.
BOOL ReadRevision(const CString& path, Revision& revision);

} // namespace fontfile
