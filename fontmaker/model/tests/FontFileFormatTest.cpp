// The whole font file as the document writes and reads it, byte for byte where the layout is fixed.
#include "FontMakerTestSupport.h"

#include "fontmaker/model/LetterRules.h"

#include "shared/letters/FontFile.h"

#include <gtest/gtest.h>

namespace {

class FontFileFormat : public ::testing::Test {
protected:
    FontFileFormat() {
        doc.SetHost(&host, &values);
        doc.OnNewDocument();
    }
    RecordingHost host;
    FontMakerValues values;
    CGlyphwrightDoc doc;
};

std::vector<BYTE> Bytes(std::initializer_list<int> list) {
    std::vector<BYTE> b;
    for (int v : list)
        b.push_back(BYTE(v));
    return b;
}

std::vector<BYTE> Slice(const std::vector<BYTE>& b, size_t at, size_t n) {
    return std::vector<BYTE>(b.begin() + long(at), b.begin() + long(at + n));
}

} // namespace

TEST_F(FontFileFormat, ANewFontSavedAtOnce) {
    const auto file = StoreDocument(doc);
    ASSERT_EQ(file.size(), 455u);
    EXPECT_EQ(Slice(file, 0, 8), Bytes({'#', 'V', 'G', 'F', '0', '0', '8', '0'}));
    EXPECT_EQ(Slice(file, 8, 4), Bytes({0, 0, 0, 1}));
    EXPECT_EQ(Slice(file, 12, 6), Bytes({0x96, 0x00, 0xC2, 0x01, 0xEE, 0x02}));
    EXPECT_EQ(Slice(file, 18, 4), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(WordAt(file, 22), 32); // "A" is empty: the space is stored as current
    EXPECT_EQ(WordAt(file, 24), 63);
    EXPECT_EQ(Slice(file, 26, 6), Bytes({0x20, 0x00, 0xB1, 0x01, 0x00, 0x00}));
    int withoutRecord = 0;
    WORD previous = 0;
    for (int i = 0; i < 63; ++i) {
        const WORD code = WordAt(file, 26 + 6 * size_t(i));
        EXPECT_LT(previous, code);
        previous = code;
        withoutRecord += DwordAt(file, 28 + 6 * size_t(i)) == fontfile::kNoRecord;
    }
    EXPECT_EQ(withoutRecord, 62);
    // The template block at 404: empty path, identity, no TrueType, empty face, style 0, hidden.
    EXPECT_EQ(file[404], 0);
    EXPECT_EQ(Slice(file, 405, 4), Bytes({0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(Slice(file, 425, 4), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(Slice(file, 429, 4), Bytes({0, 0, 0, 4}));
    // The space's record at 433: 300, 600, 300, 300, no overhangs, box 300 and 600, no figures.
    std::vector<WORD> record;
    for (size_t at = 433; at < 455; at += 2)
        record.push_back(WordAt(file, at));
    EXPECT_EQ(record, (std::vector<WORD>{300, 600, 300, 300, 0, 0, 0, 0, 300, 600, 0}));
}

TEST_F(FontFileFormat, TheOlderFormatKeepsTheSpaceAloneAndNoTemplate) {
    doc.SetSaveFormat(fontfile::kUserFormat10);
    const auto file = StoreDocument(doc);
    EXPECT_EQ(Slice(file, 4, 4), Bytes({'0', '0', '1', '0'}));
    EXPECT_EQ(WordAt(file, 24), 1);
    EXPECT_EQ(WordAt(file, 26), 32);
    EXPECT_EQ(DwordAt(file, 28), 32u);
    EXPECT_EQ(file.size(), 32u + 22u);
}

TEST_F(FontFileFormat, TheLetterRecordMeasuresOverhangsAgainstTheLimits) {
    for (const auto& [left, right] : {std::pair{300, 600}, std::pair{600, 300}}) {
        COneLetter* a = doc.GetCurrentLetter();
        a->RemoveAllFigures();
        a->m_Left = left;
        a->m_Right = right;
        AddTestFigure(*a, CRect(250, 280, 400, 500));
        AddTestFigure(*a, CRect(300, 400, 500, 640));
        const auto file = StoreDocument(doc);
        EXPECT_EQ(WordAt(file, 22), 65);
        // 'A' is the twelfth code: 32, '0'..'9', 'A'.
        const DWORD at = DwordAt(file, 26 + 6 * 11 + 2);
        ASSERT_EQ(WordAt(file, 26 + 6 * 11), 65);
        std::vector<int> record;
        for (size_t i = 0; i < 11; ++i)
            record.push_back(WordAt(file, at + 2 * i));
        EXPECT_EQ(record, (std::vector<int>{left, right, 300, 300, 50, 20, 0, 40, 250, 640, 2}));
    }
}

TEST_F(FontFileFormat, TheDirectoryIsInAscendingCodeOrder) {
    doc.ApplyLetterSet({0x3000, 66, 32});
    const auto file = StoreDocument(doc);
    ASSERT_EQ(WordAt(file, 24), 3);
    EXPECT_EQ(WordAt(file, 26), 32);
    EXPECT_EQ(WordAt(file, 32), 66);
    EXPECT_EQ(WordAt(file, 38), 0x3000);
    EXPECT_NE(DwordAt(file, 40), fontfile::kNoRecord); // the wide space keeps its empty letter
    EXPECT_EQ(DwordAt(file, 34), fontfile::kNoRecord);
}

TEST_F(FontFileFormat, TheOlderFormatStoresWideCodesOnlyInTheJapaneseEdition) {
    struct Case {
        WORD language;
        WORD current;
        std::vector<WORD> codes;
    } cases[] = {
        {1033, 32, {32}},
        {1041, 0x3042, {32, 0x3000, 0x3042}},
    };
    for (const Case& c : cases) {
        values.languageId = c.language;
        doc.OnNewDocument();
        doc.AddLetterCode(CStringW(u"\u3000"));
        doc.AddLetterCode(CStringW(u"\u3042"));
        doc.GoToLetter(0x3042);
        AddTestFigure(*doc.GetCurrentLetter());
        doc.SetSaveFormat(fontfile::kUserFormat10);
        const auto file = StoreDocument(doc);
        EXPECT_EQ(WordAt(file, 22), c.current) << c.language;
        std::vector<WORD> codes;
        for (WORD i = 0; i < WordAt(file, 24); ++i)
            codes.push_back(WordAt(file, 26 + 6 * size_t(i)));
        EXPECT_EQ(codes, c.codes) << c.language;
    }
}

TEST_F(FontFileFormat, AFontReadsBackAsItWasWritten) {
    AddTestFigure(*doc.GetCurrentLetter());
    doc.SetGuide(0, 111);
    host.grid[0] = 1;
    host.tmpl.path = "/pictures/a.png";
    host.tmpl.trueType = 1;
    host.tmpl.face = "Sans";
    host.tmpl.style = 3;
    host.tmpl.displayMode = 2;
    host.tmpl.placement[4] = 12.5f;
    const auto file = StoreDocument(doc);

    RecordingHost other;
    CGlyphwrightDoc back;
    back.SetHost(&other, &values);
    LoadDocument(back, file);
    EXPECT_EQ(back.GetCurrentCode(), 65);
    EXPECT_EQ(back.GetFileFormat(), 80);
    EXPECT_EQ(back.GetGuide(0), 111);
    EXPECT_EQ(other.grid[0], 1);
    EXPECT_EQ(other.tmpl.path, CString("/pictures/a.png"));
    EXPECT_EQ(other.tmpl.face, CString("Sans"));
    EXPECT_EQ(other.tmpl.style, 3);
    EXPECT_EQ(other.tmpl.displayMode, 2);
    EXPECT_EQ(other.tmpl.placement[4], 12.5f);
    EXPECT_EQ(back.GetLetters().size(), 63u);
    EXPECT_EQ(fontrules::OutlineCount(*back.GetCurrentLetter()), 1);
    EXPECT_EQ(back.GetCurrentLetter()->m_bRead, 1);
    EXPECT_EQ(back.GetLetter('B'), nullptr);
    EXPECT_TRUE(back.HasCode('B'));
    EXPECT_EQ(StoreDocument(back), file);

    // A face not installed hides the template and forgets the face; path and placement stay.
    other.installedFace = "Serif";
    LoadDocument(back, file);
    EXPECT_EQ(other.tmpl.face, CString());
    EXPECT_EQ(other.tmpl.trueType, 0);
    EXPECT_EQ(other.tmpl.style, 0);
    EXPECT_EQ(other.tmpl.displayMode, 4);
    EXPECT_EQ(other.tmpl.path, CString("/pictures/a.png"));

    // A picture template has no face: it comes back shown as it was, whatever faces are installed.
    host.tmpl.trueType = 0;
    host.tmpl.face.Empty();
    host.tmpl.style = 0;
    const auto picture = StoreDocument(doc);
    LoadDocument(back, picture);
    EXPECT_EQ(other.tmpl.displayMode, 2);
    EXPECT_EQ(other.tmpl.placement[4], 12.5f);
    // A TrueType template whose face is lost is hidden like one whose face is not installed.
    host.tmpl.trueType = 1;
    LoadDocument(back, StoreDocument(doc));
    EXPECT_EQ(other.tmpl.trueType, 0);
    EXPECT_EQ(other.tmpl.displayMode, 4);
}

// Files the writer never makes, built from its own bytes.
TEST_F(FontFileFormat, ReadingRulesForOlderAndUnusualFiles) {
    doc.SetSaveFormat(fontfile::kUserFormat10);
    doc.GetLetter(32)->m_Right = 555;
    auto older = StoreDocument(doc); // only the space: "A" is not in the file at all
    // Put an empty "A" with a record in: directory of two, the record repeated.
    std::vector<BYTE> withA(older.begin(), older.begin() + 24);
    withA.push_back(2);
    withA.push_back(0);
    const std::vector<BYTE> record(older.begin() + 32, older.end());
    for (WORD code : {WORD(32), WORD(65)}) {
        const DWORD at = DWORD(38 + (code == 65 ? record.size() : 0));
        for (BYTE b : {BYTE(code), BYTE(code >> 8), BYTE(at), BYTE(at >> 8), BYTE(at >> 16), BYTE(at >> 24)})
            withA.push_back(b);
    }
    withA.insert(withA.end(), record.begin(), record.end());
    withA.insert(withA.end(), record.begin(), record.end());
    withA[22] = 32;
    withA[23] = 0;

    CGlyphwrightDoc back;
    back.SetHost(&host, &values);
    LoadDocument(back, withA);
    EXPECT_FALSE(back.HasCode(65)); // "0010" drops an empty "A"
    withA[7] = '1';
    LoadDocument(back, withA);
    EXPECT_TRUE(back.HasCode(65)); // "0011" keeps it
    EXPECT_EQ(back.GetFileFormat(), 71);

    // A code listed twice: the later letter stays.
    auto twice = withA;
    twice[32] = 32; // the second entry's code becomes 32 too, its record the later one
    twice[33] = 0;
    std::vector<BYTE> later(twice);
    later[38 + record.size() + 2] = 0x99; // right limit of the second record
    later[38 + record.size() + 3] = 0x02;
    LoadDocument(back, later);
    EXPECT_EQ(back.GetLetter(32)->m_Right, 0x299);

    // The wide space without record reads as an empty letter, any other code as a slot; a current
    // code listed without record gets an empty letter.
    auto entries = withA;
    entries[32] = 0x00;
    entries[33] = 0x30;
    for (int i = 34; i < 38; ++i)
        entries[size_t(i)] = 0xFF;
    LoadDocument(back, entries);
    ASSERT_NE(back.GetLetter(0x3000), nullptr);
    EXPECT_TRUE(back.GetLetter(0x3000)->GetFigures().empty());
    entries[32] = 66;
    entries[33] = 0;
    entries[22] = 66;
    LoadDocument(back, entries);
    EXPECT_EQ(back.GetCurrentCode(), 66);
    ASSERT_NE(back.GetCurrentLetter(), nullptr);
}

TEST_F(FontFileFormat, RejectedFilesGiveANewFont) {
    auto file = StoreDocument(doc);
    struct Case {
        std::vector<BYTE> bytes;
        UINT message;
        bool pathCleared;
    } cases[] = {
        {Bytes({'#', 'V', 'G'}), kMsgNotAFont, true},
        {Bytes({'#', 'V', 'G', 'X', '0', '0', '8', '0'}), kMsgNotAFont, true},
        {Bytes({'#', 'V', 'G', 'F', '0', '0', '1', '3', 0}), kMsgUnknownVersion, true},
        {{}, kMsgNotAFont, false}, // no code at all, so no letter to open at: filled in below
    };
    auto noCodes = fontfile::MakeUserFontBytes(80, {}, {}, {});
    noCodes[22] = 67;
    cases[3].bytes = noCodes;
    for (const Case& c : cases) {
        host.messages.clear();
        CGlyphwrightDoc back;
        back.SetHost(&host, &values);
        back.OnNewDocument();
        back.GoToLetter('Q');
        LoadDocument(back, c.bytes);
        EXPECT_EQ(host.messages, std::vector<UINT>{c.message});
        EXPECT_EQ(back.GetCurrentCode(), 65);
        EXPECT_EQ(back.GetLetters().size(), 63u);
    }
}

TEST_F(FontFileFormat, TheEditorReadsEveryLetterOfAFontWrittenHere) {
    AddTestFigure(*doc.GetCurrentLetter());
    doc.GoToLetter('B');
    AddTestFigure(*doc.GetCurrentLetter(), CRect(310, 300, 590, 600));
    AddTestFigure(*doc.GetCurrentLetter(), CRect(320, 300, 330, 600));
    for (int format : {80, 70}) {
        doc.SetSaveFormat(format);
        auto file = StoreDocument(doc);
        CWordArray codes;
        {
            CMemFile memory(file.data(), UINT(file.size()));
            ASSERT_TRUE(fontfile::ReadFontLetterCodes(memory, codes));
        }
        ASSERT_EQ(codes.GetSize(), 3);
        EXPECT_EQ(codes[0], 32);
        EXPECT_EQ(codes[1], 65);
        EXPECT_EQ(codes[2], 66);
        CMemFile memory(file.data(), UINT(file.size()));
        CArchive ar(&memory, CArchive::load);
        COneLetter b;
        ASSERT_TRUE(fontfile::LoadVgfLetter(ar, 66, b));
        EXPECT_EQ(b.GetFigures().size(), 2u);
    }
}

// Fonts without their current code, or without a space (the older forms, or made elsewhere): each
// opens at a letter it holds, and what is saved of it opens at the same letter and saves the same.
TEST_F(FontFileFormat, FontsWithoutTheirCurrentCodeOrASpaceOpenAtALetterTheyHoldAndSaveSo) {
    COneLetter empty, drawn;
    AddTestFigure(drawn);
    struct Case {
        const char* what;
        int format;
        WORD current;
        std::vector<fontfile::Letter> letters;
        WORD opensAt;
        WORD savedAs; // the current code the saved file names
    } cases[] = {
        {"only a slot, another current code", 71, 67, {{66, nullptr}}, 66, 66},
        {"an empty current letter and a drawn one, no space", 71, 65, {{65, nullptr}, {66, &drawn}}, 65, 66},
        {"a space named current but missing", 80, 32, {{48, nullptr}, {66, &drawn}}, 66, 66},
        {"only the wide space", 72, 65, {{0x3000, &empty}}, 0x3000, 0x3000},
        {"the space among others", 80, 67, {{32, &empty}, {66, &drawn}}, 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fontfile::UserFontHeader header;
        header.currentCode = c.current;
        // "0011" is laid out as "0010" (no template block), "0012" as "0080".
        auto file = fontfile::MakeUserFontBytes(
            c.format == 71 ? fontfile::kUserFormat10 : fontfile::kUserFormat80, header, {}, c.letters);
        if (c.format == 71)
            file[7] = '1';
        if (c.format == 72)
            file[6] = '1', file[7] = '2';
        host.messages.clear();
        CGlyphwrightDoc back;
        back.SetHost(&host, &values);
        LoadDocument(back, file);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(back.GetCurrentCode(), c.opensAt);
        ASSERT_NE(back.GetCurrentLetter(), nullptr);
        EXPECT_EQ(back.GetLetter(c.opensAt), back.GetCurrentLetter());

        const auto saved = StoreDocument(back);
        EXPECT_EQ(WordAt(saved, 22), c.savedAs);
        CGlyphwrightDoc again;
        again.SetHost(&host, &values);
        LoadDocument(again, saved);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(again.GetCurrentCode(), c.savedAs);
        EXPECT_EQ(StoreDocument(again), saved);
    }

    // The older file type of a font with neither a space nor a drawn letter still names a code.
    CGlyphwrightDoc bare;
    bare.SetHost(&host, &values);
    fontfile::UserFontHeader header;
    header.currentCode = 66;
    LoadDocument(bare, fontfile::MakeUserFontBytes(80, header, {}, {{66, nullptr}}));
    ASSERT_EQ(bare.GetCurrentCode(), 66);
    bare.SetSaveFormat(fontfile::kUserFormat10);
    const auto older = StoreDocument(bare);
    EXPECT_EQ(WordAt(older, 22), 32);
    EXPECT_EQ(WordAt(older, 24), 1);
    host.messages.clear();
    CGlyphwrightDoc back;
    back.SetHost(&host, &values);
    LoadDocument(back, older);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(back.GetCurrentCode(), 32);
}
