/*
 * Checks the two font file formats at byte level. One test assembles a user font by hand from the
 * layout and reads it through the catalogue; the others take bytes from MakeFontFileBytes or
 * WriteFontFile, change or shorten them where needed, and call the fontfile functions directly.
 * Together they pin down the header, the directory of codes and offsets, the scrambling of
 * built-in records and the refusal of damaged files. A change to the layout has to be followed in
 * the fixed byte positions used here.
 */
#include "FontTestSupport.h"

#include "platform/core/files/MemFile.h"

#include <set>

using testsupport::AppendText;
using testsupport::ByteVector;
using testsupport::PutWord;

namespace {

// Low word first: 0x00010002 is written as the word 2 and then the word 1.
void PutDword(ByteVector& bytes, DWORD v) {
    PutWord(bytes, int(v & 0xFFFF));
    PutWord(bytes, int(v >> 16));
}

} // namespace

class FontFileTest : public FontFolderTest {
protected:
    // Loads through an archive over the bytes, as the catalogue does over a file.
    BOOL LoadFrom(const std::vector<BYTE>& bytes, fontfile::Kind kind, WORD code, COneLetter& letter) const {
        // CMemFile works on a writable buffer that it does not own, so the const input is copied.
        // The copy is declared before the file and the archive and so outlives both.
        std::vector<BYTE> copy = bytes;
        CMemFile file(copy.data(), UINT(copy.size()));
        CArchive ar(&file, CArchive::load);
        return kind == fontfile::Kind::BuiltIn ? fontfile::LoadVg1Letter(ar, code, letter)
                                               : fontfile::LoadVgfLetter(ar, code, letter);
    }
};

TEST_F(FontFileTest, AUserFontBuiltByteByByteFromTheLayout) {
    COneLetter a = Letter(400), c = Letter(350);
    const ByteVector recordA = Store(a), recordC = Store(c);
    ByteVector bytes;
    AppendText(bytes, "#VGF0012");
    bytes.insert(bytes.end(), 16, 0);
    PutWord(bytes, 4);
    // The header takes 8 bytes of magic, 16 skipped bytes and a 2-byte count, 26 in all. Four
    // entries of 6 bytes (code 2, offset 4) follow, so the first record starts at 26 + 24 = 50.
    const DWORD first = 26 + 4 * 6;
    const DWORD second = first + DWORD(recordA.size());
    // The second 'A' points at C's record, so a reader that took the last match would return the
    // wrong shape. 'B' has an entry but no record.
    for (const auto& [code, offset] : std::vector<std::pair<int, DWORD>>{
             {'A', first}, {'B', fontfile::kNoRecord}, {'A', second}, {'C', second}}) {
        PutWord(bytes, code);
        PutDword(bytes, offset);
    }
    bytes.insert(bytes.end(), recordA.begin(), recordA.end());
    bytes.insert(bytes.end(), recordC.begin(), recordC.end());
    WriteBytes(UserPath("Hand.vgf"), bytes);

    CFontCatalogue catalogue;
    catalogue.Build(Install(), User());
    COneLetter read = Empty();
    // Only the first entry of a code counts.
    ASSERT_TRUE(catalogue.LoadFontLetter('A', 600, &read));
    EXPECT_EQ(Store(read), recordA);
    // An entry marked kNoRecord counts as a missing letter: the load returns FALSE and leaves the
    // placeholder box.
    COneLetter none = Empty();
    EXPECT_FALSE(catalogue.LoadFontLetter('B', 600, &none));
    COneLetter box = Empty();
    box.MakePlaceholderBox();
    EXPECT_EQ(Store(none), Store(box));
    EXPECT_FALSE(catalogue.FontHasLetter('B', 600));
    EXPECT_FALSE(catalogue.FontHasLetter('D', 600));

    // The list follows the directory: 'A' appears twice because duplicates are kept, while 'B' is
    // left out for want of a record.
    CWordArray codes;
    ASSERT_TRUE(catalogue.ListFontLetterCodes(600, codes));
    ASSERT_EQ(codes.GetSize(), 3);
    EXPECT_EQ(codes[0], 'A');
    EXPECT_EQ(codes[1], 'A');
    EXPECT_EQ(codes[2], 'C');
}

// A built-in font has one accepted header, a user font four. The comparison is exact in case, and
// "#VG1008" fails for being one character short. Both checks read the same head.vg1, so the
// extension plays no part in them.
TEST_F(FontFileTest, HeaderChecksTakeTheirMagicsAndVersions) {
    struct Case {
        const char* head;
        BOOL vg1, vgf;
    } cases[] = {
        {"#VG10080", TRUE, FALSE},  {"#VG10012", FALSE, FALSE}, {"#VGF0010", FALSE, TRUE}, {"#VGF0011", FALSE, TRUE},
        {"#VGF0012", FALSE, TRUE},  {"#VGF0080", FALSE, TRUE},  {"#VGF0013", FALSE, FALSE}, {"#VG1008", FALSE, FALSE},
        {"#vg10080", FALSE, FALSE},
    };
    for (const Case& c : cases) {
        ByteVector bytes;
        AppendText(bytes, c.head);
        WriteBytes(FontPath("head.vg1"), bytes);
        EXPECT_EQ(fontfile::IsVg1FontFile(FontFile("head.vg1")), c.vg1) << c.head;
        EXPECT_EQ(fontfile::IsVgfFontFile(FontFile("head.vg1")), c.vgf) << c.head;
    }
    EXPECT_FALSE(fontfile::IsVg1FontFile(FontFile("missing.vg1")));
}

TEST_F(FontFileTest, BuiltInRecordsAreScrambledWithTheCodeAndOffset) {
    // Codes and offsets whose low bytes are zero use their stand-ins: the key is never flat.
    std::set<int> keys;
    // Code 0x100 and offset 0x200 both have a zero low byte. More than 32 different values over 64
    // positions show that the key still varies there.
    for (DWORD position = 0; position < 64; ++position)
        keys.insert(fontfile::KeyByte(0x100, 0x200, position));
    EXPECT_GT(keys.size(), 32u);
    // Only the low bytes of code and offset count: 0x141 acts as 0x41 and 0x2233 as 0x33.
    EXPECT_EQ(fontfile::KeyByte(0x141, 0x2233, 5), fontfile::KeyByte(0x41, 0x33, 5));
    EXPECT_NE(fontfile::KeyByte(0x41, 0x33, 5), fontfile::KeyByte(0x42, 0x33, 5));

    COneLetter a = Letter(400);
    const ByteVector plain = Store(a);
    for (const WORD code : {WORD('A'), WORD(0x100)}) {
        const auto bytes = fontfile::MakeFontFileBytes(fontfile::Kind::BuiltIn, {}, {{code, &a}});
        // Header 26, one directory entry 6 and the record's byte count 4: the scrambled data
        // starts at 36.
        const size_t record = 26 + 6 + 4;
        ASSERT_EQ(bytes.size(), record + plain.size());
        // The count in front of the record is not scrambled. Its low byte comes first, and the
        // shift binds tighter than the |.
        EXPECT_EQ(bytes[record - 4] | bytes[record - 3] << 8, int(plain.size()));
        EXPECT_NE(ByteVector(bytes.begin() + record, bytes.end()), plain) << code;
        COneLetter read = Empty();
        ASSERT_TRUE(LoadFrom(bytes, fontfile::Kind::BuiltIn, code, read));
        EXPECT_EQ(Store(read), plain);
    }
}

TEST_F(FontFileTest, TheRevisionSitsInTheSkippedHeaderBytes) {
    COneLetter a = Letter(400);
    const fontfile::Revision written{3, 2, 0x0123456789ABCDEFull};
    fontfile::WriteFontFile(FontFile("vgfnt001Sans.vg1"), fontfile::Kind::BuiltIn, written, {{'A', &a}});
    fontfile::Revision read;
    ASSERT_TRUE(fontfile::ReadRevision(FontFile("vgfnt001Sans.vg1"), read));
    EXPECT_EQ(read.formatRevision, 3);
    EXPECT_EQ(read.letterKind, 2);
    EXPECT_EQ(read.sourceHash, written.sourceHash);
    // A user file written with the same revision gives FALSE, so callers can read a revision from
    // built-in fonts only.
    fontfile::WriteFontFile(FontFile("user.vgf"), fontfile::Kind::User, written, {{'A', &a}});
    EXPECT_FALSE(fontfile::ReadRevision(FontFile("user.vgf"), read));
}

// Every cut of a file, and counts or offsets that point past it, give FALSE and leave the letter
// as it was; only the whole file reads.
TEST_F(FontFileTest, TruncatedAndHostileFilesAreRefused) {
    COneLetter a = Letter(400), b = Letter(350);
    for (const auto kind : {fontfile::Kind::BuiltIn, fontfile::Kind::User}) {
        const auto whole = fontfile::MakeFontFileBytes(kind, {}, {{'A', &a}, {'B', &b}});
        // 'B' is the last letter, so even a cut of a single byte reaches its record.
        for (size_t size = 0; size < whole.size(); ++size) {
            COneLetter read = Empty();
            const BOOL ok = LoadFrom(std::vector<BYTE>(whole.begin(), whole.begin() + long(size)), kind, 'B', read);
            EXPECT_FALSE(ok) << size;
            // The loaders in fontfile leave the letter without figures on failure; the placeholder
            // box seen through the catalogue is not their doing.
            EXPECT_TRUE(read.GetFigures().empty()) << size;
        }
        COneLetter read = Empty();
        EXPECT_TRUE(LoadFrom(whole, kind, 'B', read));

        // Bytes 24 and 25 are the entry count. With both at 0xFF the directory claims 65535
        // entries, or 393210 bytes, far more than the file holds.
        auto hostile = whole;
        hostile[24] = 0xFF; // a directory of 0xFF02 entries in a small file
        hostile[25] = 0xFF;
        COneLetter none = Empty();
        EXPECT_FALSE(LoadFrom(hostile, kind, 'A', none));
        CMemFile file(hostile.data(), UINT(hostile.size()));
        CWordArray codes;
        EXPECT_FALSE(fontfile::ReadFontLetterCodes(file, codes));
        // The count has to be checked before codes are added, or the list would be left partly
        // filled.
        EXPECT_EQ(codes.GetSize(), 0);

        // Starts again from the intact bytes. A's entry begins at 26 with the 2-byte code, so its
        // offset lies at 28 to 31; low byte first, these values make 0x7FFFFFF0.
        hostile = whole;
        hostile[28] = 0xF0; // A's offset beyond the file
        hostile[29] = 0xFF;
        hostile[30] = 0xFF;
        hostile[31] = 0x7F;
        EXPECT_FALSE(LoadFrom(hostile, kind, 'A', none));
    }
    // A built-in record whose byte count exceeds what is left is refused before any allocation.
    auto whole = fontfile::MakeFontFileBytes(fontfile::Kind::BuiltIn, {}, {{'A', &a}});
    // With a single entry the record starts at 26 + 6 = 32, and its first four bytes are the
    // count, here 0xFFFFFFFF.
    whole[32] = 0xFF;
    whole[33] = 0xFF;
    whole[34] = 0xFF;
    whole[35] = 0xFF;
    COneLetter none = Empty();
    EXPECT_FALSE(LoadFrom(whole, fontfile::Kind::BuiltIn, 'A', none));
    EXPECT_TRUE(none.GetFigures().empty());
}
