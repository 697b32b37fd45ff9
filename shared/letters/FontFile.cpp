/*
 * Reads and writes embroidery-font files of two kinds, #VG1 and #VGF, each a fixed header, a
 * directory of letter codes with file offsets, and the letter records. Writers build the whole
 * file in memory, first a directory without offsets, then the records, filling in each offset as
 * its record is placed. Readers go the other way, from code to offset to record. A #VG1 record is
 * preceded by its length and combined with a key stream made from its code and offset, while a
 * #VGF record is stored plainly. Single-letter loaders answer failure with FALSE; ReadUserFont
 * raises archive exceptions for damage beyond its first eight bytes.
 */
#include "shared/letters/FontFile.h"

#include "shared/letters/OneLetter.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>

namespace fontfile {

namespace {

constexpr char kVersion80[4] = {'0', '0', '8', '0'};
// Stand for a zero low byte of the code or of the offset, so that no input leaves the key flat.
constexpr uint32_t kCodeStandIn = 0x5D;
constexpr uint32_t kOffsetStandIn = 0xC3;

// A missing, short or unreadable file is simply no match: exceptions are swallowed and end in the
// final FALSE. Magic and version are compared as four bytes each, without a terminator.
BOOL HeaderMatches(const CString& path, const char* magic, std::initializer_list<const char*> versions) {
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return FALSE;
        char head[4] = {}, version[4] = {};
        if (file.Read(head, 4) != 4 || file.Read(version, 4) != 4)
            return FALSE;
        if (std::memcmp(head, magic, 4) != 0)
            return FALSE;
        for (const char* v : versions)
            if (std::memcmp(version, v, 4) == 0)
                return TRUE;
    } catch (const CException&) {
    }
    return FALSE;
}

// The directory's count, once it is known to fit the file.
BOOL ReadDirectoryCount(CArchive& ar, WORD& count) {
    // The header is skipped, not checked, and the archive has to stand at the start of the file.
    BYTE header[kHeaderBytes];
    if (ar.Read(header, kHeaderBytes) != UINT(kHeaderBytes))
        return FALSE;
    if (ar.GetRemaining() < 2)
        return FALSE;
    ar >> count;
    // An entry is a 2-byte code and a 4-byte offset, so a count of 10 needs 60 more bytes. Callers
    // can then loop over the entries without testing each read.
    return ar.GetRemaining() >= ULONGLONG(count) * kDirectoryEntryBytes;
}

// Low byte first, as the archive reads it back: 0x1234 becomes 34 12.
void PutWordAt(std::vector<BYTE>& bytes, WORD v) {
    bytes.push_back(BYTE(v));
    bytes.push_back(BYTE(v >> 8));
}

// Overwrites four bytes that must already be there; it does not grow the vector.
void PutDwordAt(std::vector<BYTE>& bytes, size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = BYTE(v >> (8 * i));
}

template <class Store>
std::vector<BYTE> StoredBytes(const Store& store) {
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        store(ar);
        // Closing pushes the archive's buffer into the memory file; a length taken earlier could
        // miss its tail.
        ar.Close();
    }
    // The length is read before Detach, which leaves the memory file empty. From there the block
    // belongs to this function, which copies and frees it.
    const UINT size = UINT(memory.GetLength());
    BYTE* data = memory.Detach();
    std::vector<BYTE> bytes(data, data + size);
    std::free(data);
    return bytes;
}

std::vector<BYTE> LetterRecord(const COneLetter& shape) {
    // Serialize handles both directions and so is not const; the archive here is a storing one.
    return StoredBytes([&](CArchive& ar) { const_cast<COneLetter&>(shape).Serialize(ar); });
}

std::vector<BYTE> TemplateBlock(const UserFontTemplate& tmpl) {
    // The order of the fields is the one ReadUserFont takes them in, so the two have to change
    // together.
    return StoredBytes([&](CArchive& ar) {
        ar << tmpl.path;
        for (float v : tmpl.placement)
            ar << v;
        ar << tmpl.trueType << tmpl.face << tmpl.style << tmpl.displayMode;
    });
}

[[noreturn]] void TooLarge(const char* what) {
    throw CArchiveException(CArchiveException::genericException, CString(what));
}

} // namespace

// Depends on the low bytes of code and offset and on the position, with 32-bit wrapping
// arithmetic. A code of 0x4100 has a zero low byte and is taken as 0x5D. Changing any constant or
// step makes existing #VG1 records unreadable.
BYTE KeyByte(WORD code, DWORD offset, DWORD position) {
    const uint32_t c = (code & 0xFF) ? (code & 0xFF) : kCodeStandIn;
    const uint32_t o = (offset & 0xFF) ? (offset & 0xFF) : kOffsetStandIn;
    uint32_t x = (c << 16) ^ (o << 8) ^ (position * 0x9E3779B1u);
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return BYTE(x ^ c ^ o);
}

// XOR undoes itself, so the same call serves MakeFontFileBytes and LoadVg1Letter. Positions count
// from the record's first byte, not from the start of the file.
void ApplyKeyStream(WORD code, DWORD offset, BYTE* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        bytes[i] ^= KeyByte(code, offset, DWORD(i));
}

BOOL IsVg1FontFile(const CString& path) { return HeaderMatches(path, "#VG1", {"0080"}); }

BOOL IsVgfFontFile(const CString& path) { return HeaderMatches(path, "#VGF", {"0010", "0011", "0012", "0080"}); }

// Walks the directory in file order, so it does not need to be sorted. The offset is written only
// when TRUE is returned.
BOOL FindFontLetterRecord(CArchive& ar, WORD code, ULONGLONG& offset) {
    WORD count = 0;
    if (!ReadDirectoryCount(ar, count))
        return FALSE;
    for (WORD i = 0; i < count; ++i) {
        WORD entryCode = 0;
        DWORD entryOffset = 0;
        ar >> entryCode >> entryOffset;
        if (entryCode != code)
            continue;
        // Only the first entry of a code counts; one pointing past the file has no record.
        if (entryOffset == kNoRecord || entryOffset >= ar.GetFile()->GetLength())
            return FALSE;
        offset = entryOffset;
        return TRUE;
    }
    return FALSE;
}

BOOL LoadVgfLetter(CArchive& ar, WORD code, COneLetter& letter) {
    try {
        ULONGLONG offset = 0;
        if (!FindFontLetterRecord(ar, code, offset))
            return FALSE;
        // The archive has read ahead of the directory. Flush drops those bytes and moves the file
        // position, so it has to come before Seek; without it the letter would be read from the
        // old buffer.
        ar.Flush();
        ar.GetFile()->Seek(LONGLONG(offset), CFile::begin);
        letter.Serialize(ar);
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

BOOL LoadVg1Letter(CArchive& ar, WORD code, COneLetter& letter) {
    try {
        ULONGLONG offset = 0;
        if (!FindFontLetterRecord(ar, code, offset))
            return FALSE;
        ar.Flush();
        ar.GetFile()->Seek(LONGLONG(offset), CFile::begin);
        DWORD length = 0;
        ar >> length;
        // The count is checked against the bytes left before anything is allocated for it.
        if (length > ar.GetRemaining() || length > std::numeric_limits<UINT>::max())
            return FALSE;
        std::vector<BYTE> record(length);
        ar.ReadExactly(record.data(), length);
        // The offset is the directory's own value, which points at the length and not at the
        // record behind it. The writer used the same number, and another one would give a
        // different stream.
        ApplyKeyStream(code, DWORD(offset), record.data(), record.size());
        // The memory file works on the vector's bytes without owning them, so the record has to
        // outlive both it and the archive.
        CMemFile memory(record.data(), UINT(record.size()));
        CArchive inner(&memory, CArchive::load);
        letter.Serialize(inner);
        inner.Close();
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

BOOL ReadFontLetterCodes(CFile& file, CWordArray& codes) {
    try {
        // Rewinds first, so the file may stand anywhere. Codes are added to the array as they
        // come, repeated ones included, and entries without a record are left out.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        WORD count = 0;
        if (!ReadDirectoryCount(ar, count))
            return FALSE;
        for (WORD i = 0; i < count; ++i) {
            WORD code = 0;
            DWORD offset = 0;
            ar >> code >> offset;
            if (offset != kNoRecord)
                codes.Add(code);
        }
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

std::vector<BYTE> MakeFontFileBytes(Kind kind, const Revision& revision, const std::vector<Letter>& letters) {
    // A user font made this way gets a default header and template; the revision is not used.
    if (kind == Kind::User)
        return MakeUserFontBytes(kUserFormat80, UserFontHeader{}, UserFontTemplate{}, letters);
    if (letters.size() > 0xFFFF)
        throw CArchiveException(CArchiveException::genericException, CString("too many letters for a font file"));
    // Magic, version, tag, two words and the 8-byte hash fill bytes 0 to 23, the count takes 24
    // and 25, and the directory starts at 26. With two letters it ends at 37, so the first record
    // starts at 38.
    std::vector<BYTE> bytes;
    const char* magic = kind == Kind::BuiltIn ? "#VG1" : "#VGF";
    bytes.insert(bytes.end(), magic, magic + 4);
    bytes.insert(bytes.end(), kVersion80, kVersion80 + 4);
    bytes.insert(bytes.end(), Revision::kTag, Revision::kTag + 4);
    PutWordAt(bytes, revision.formatRevision);
    PutWordAt(bytes, revision.letterKind);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(BYTE(revision.sourceHash >> (8 * i)));
    PutWordAt(bytes, WORD(letters.size()));
    const size_t directory = bytes.size();
    for (const Letter& letter : letters) {
        // Letters stay in the caller's order. The offset starts as four 0xFF bytes, which remain
        // for a letter without a shape and mark it as having no record.
        PutWordAt(bytes, letter.code);
        bytes.insert(bytes.end(), 4, 0xFF);
    }
    for (size_t i = 0; i < letters.size(); ++i) {
        if (!letters[i].shape)
            continue;
        if (bytes.size() >= kNoRecord)
            throw CArchiveException(CArchiveException::genericException, CString("a font file beyond 4 GiB"));
        // Taken before the length is added, because it goes into the directory and also drives the
        // key stream.
        const DWORD offset = DWORD(bytes.size());
        PutDwordAt(bytes, directory + i * kDirectoryEntryBytes + 2, offset);
        std::vector<BYTE> record = LetterRecord(*letters[i].shape);
        if (kind == Kind::BuiltIn) {
            ApplyKeyStream(letters[i].code, offset, record.data(), record.size());
            const size_t at = bytes.size();
            // The length does not count its own four bytes. A 100-byte record at offset 38 has its
            // length in 38 to 41 and its data in 42 to 141, and the next letter starts at 142.
            bytes.insert(bytes.end(), 4, 0);
            PutDwordAt(bytes, at, DWORD(record.size()));
        }
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

void WriteFontFile(const CString& path, Kind kind, const Revision& revision, const std::vector<Letter>& letters) {
    // The bytes are complete before the file is opened. Opening with modeCreate empties an
    // existing file, so a failure while building leaves the old one as it was.
    const std::vector<BYTE> bytes = MakeFontFileBytes(kind, revision, letters);
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    file.Write(bytes.data(), UINT(bytes.size()));
    file.Close();
}

int UserFormatOf(const char version[4]) {
    static constexpr std::pair<const char*, int> kVersions[] = {
        {"0010", kUserFormat10}, {"0011", kUserFormat11}, {"0012", kUserFormat12}, {"0080", kUserFormat80}};
    for (const auto& [text, code] : kVersions)
        if (std::memcmp(version, text, 4) == 0)
            return code;
    // ReadUserFont takes 0 as an unknown version, so no format code may have that value.
    return 0;
}

std::vector<BYTE> MakeUserFontBytes(int saveFormat, const UserFontHeader& header, const UserFontTemplate& tmpl,
                                    std::vector<Letter> letters) {
    if (letters.size() > 0xFFFF)
        TooLarge("too many letters for a font file");
    // The letters are the function's own copy, so the caller's order is untouched. A stable sort
    // keeps entries of equal code in their given order, which matters because a lookup stops at
    // the first.
    std::stable_sort(letters.begin(), letters.end(), [](const Letter& a, const Letter& b) { return a.code < b.code; });
    std::vector<BYTE> bytes;
    bytes.insert(bytes.end(), {'#', 'V', 'G', 'F'});
    // Any format but kUserFormat10 is written as 0080, and the template block below follows the
    // same condition. A reader expects a template in a 0080 file, so the two tests must agree.
    const char* version = saveFormat == kUserFormat10 ? "0010" : "0080";
    bytes.insert(bytes.end(), version, version + 4);
    bytes.insert(bytes.end(), {header.showGrid, header.showGridAxes, header.snapToGrid, header.gridInterval});
    for (WORD guide : header.guides)
        PutWordAt(bytes, guide);
    bytes.insert(bytes.end(), 4, 0xFF);
    PutWordAt(bytes, header.currentCode);
    PutWordAt(bytes, WORD(letters.size()));
    const size_t directory = bytes.size();
    for (const Letter& letter : letters) {
        PutWordAt(bytes, letter.code);
        bytes.insert(bytes.end(), 4, 0xFF);
    }
    // The template lies between directory and records. It has to be added before the loop, since
    // offsets are taken from the size reached so far.
    if (saveFormat != kUserFormat10) {
        const std::vector<BYTE> block = TemplateBlock(tmpl);
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    for (size_t i = 0; i < letters.size(); ++i) {
        if (!letters[i].shape)
            continue;
        if (bytes.size() >= kNoRecord)
            TooLarge("a font file beyond 4 GiB");
        // The offset field follows the 2-byte code within the entry. No length precedes the
        // record, unlike in a #VG1 file.
        PutDwordAt(bytes, directory + i * kDirectoryEntryBytes + 2, DWORD(bytes.size()));
        const std::vector<BYTE> record = LetterRecord(*letters[i].shape);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

UserFontRead ReadUserFont(CArchive& ar, UserFontContents& contents) {
    // The archive has to stand at the start of the file. A wrong magic or version is reported by
    // the return value, anything later by an exception, when contents may already be partly
    // filled.
    char magic[4] = {}, version[4] = {};
    if (ar.Read(magic, 4) != 4 || ar.Read(version, 4) != 4 || std::memcmp(magic, "#VGF", 4) != 0)
        return UserFontRead::NotAFont;
    contents.formatCode = UserFormatOf(version);
    if (contents.formatCode == 0)
        return UserFontRead::UnknownVersion;
    UserFontHeader& header = contents.header;
    ar >> header.showGrid >> header.showGridAxes >> header.snapToGrid >> header.gridInterval;
    for (WORD& guide : header.guides)
        ar >> guide;
    // These four bytes are read to keep the position and then ignored.
    BYTE reserved[4];
    ar.ReadExactly(reserved, 4);
    WORD count = 0;
    ar >> header.currentCode >> count;
    // The directory must fit before anything is made for its entries.
    if (ar.GetRemaining() < ULONGLONG(count) * kDirectoryEntryBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The directory is read whole first, because loading the letters moves the file position
    // about.
    std::vector<std::pair<WORD, DWORD>> directory(count);
    for (auto& [code, offset] : directory)
        ar >> code >> offset;
    // Versions 0010 and 0011 carry no template, and contents.tmpl then keeps the values it came
    // with.
    contents.hasTemplate = contents.formatCode == kUserFormat12 || contents.formatCode == kUserFormat80;
    if (contents.hasTemplate) {
        UserFontTemplate& tmpl = contents.tmpl;
        ar >> tmpl.path;
        for (float& v : tmpl.placement)
            ar >> v;
        ar >> tmpl.trueType >> tmpl.face >> tmpl.style >> tmpl.displayMode;
    }
    CFile* file = ar.GetFile();
    const ULONGLONG length = file->GetLength();
    contents.entries.reserve(count);
    for (const auto& [code, offset] : directory) {
        UserFontEntry entry;
        entry.code = code;
        // A code without a record still gets an entry, with a null letter, so it is not lost when
        // the font is read.
        if (offset != kNoRecord) {
            // An offset past the end fails the whole read here, whereas FindFontLetterRecord just
            // reports the letter as not found.
            if (offset >= length)
                AfxThrowArchiveException(CArchiveException::endOfFile);
            ar.Flush();
            file->Seek(LONGLONG(offset), CFile::begin);
            entry.letter = std::make_unique<COneLetter>();
            entry.letter->Serialize(ar);
        }
        contents.entries.push_back(std::move(entry));
    }
    return UserFontRead::Read;
}

BOOL ReadRevision(const CString& path, Revision& revision) {
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return FALSE;
        BYTE head[kHeaderBytes];
        if (file.Read(head, kHeaderBytes) != UINT(kHeaderBytes))
            return FALSE;
        // Only a #VG1 file with the revision tag qualifies. The revision is filled in after every
        // test has passed, so FALSE leaves it unchanged.
        if (std::memcmp(head, "#VG1", 4) != 0 || std::memcmp(head + 8, Revision::kTag, 4) != 0)
            return FALSE;
        // Low byte first: bytes 02 01 give 0x0102.
        revision.formatRevision = WORD(head[12] | head[13] << 8);
        revision.letterKind = WORD(head[14] | head[15] << 8);
        revision.sourceHash = 0;
        // Each byte is widened to 64 bits before the shift, which goes up to 56 and would not fit
        // an int.
        for (int i = 0; i < 8; ++i)
            revision.sourceHash |= uint64_t(head[16 + i]) << (8 * i);
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

} // namespace fontfile
