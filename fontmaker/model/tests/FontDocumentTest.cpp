// The font document: its letter set, the current letter and its neighbours, and opening and saving.
#include "FontMakerTestSupport.h"

#include "fontmaker/model/LetterRules.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Gives each test a document that is already a new font. The host and values are declared before
// doc and so destroyed after it, which keeps the document's pointers to them valid for its whole
// life.
class FontDocument : public ::testing::Test {
protected:
    FontDocument() {
        doc.SetHost(&host, &values);
        doc.OnNewDocument();
    }
    std::vector<WORD> Codes() const {
        std::vector<WORD> codes;
        for (const auto& entry : doc.GetLetters())
            codes.push_back(entry.first);
        return codes;
    }
    RecordingHost host;
    FontMakerValues values;
    CGlyphwrightDoc doc;
};

} // namespace

TEST_F(FontDocument, ANewFontHasSixtyThreeCodesWithAAmongTheDigitsAndB) {
    // 63 is the space, ten digits and 26 letters of each case.
    EXPECT_EQ(doc.GetLetters().size(), 63u);
    EXPECT_EQ(doc.GetCurrentCode(), 65);
    EXPECT_NE(doc.GetLetter(32), nullptr);
    EXPECT_NE(doc.GetLetter(65), nullptr);
    EXPECT_EQ(doc.GetLetter(66), nullptr);
    EXPECT_TRUE(doc.HasPrevious());
    EXPECT_EQ(doc.GetPreviousCode(), '9');
    EXPECT_TRUE(doc.HasNext());
    EXPECT_EQ(doc.GetNextCode(), 'B');
    EXPECT_EQ(host.letterControl, 65);
}

TEST_F(FontDocument, LeavingAnEmptyLetterKeepsItsCodeAsASlot) {
    doc.GoToLetter('B');
    // A had no outlines, so leaving it freed the letter and kept the code with a null pointer.
    // Going back makes a new empty letter in that slot.
    EXPECT_EQ(doc.GetLetter('A'), nullptr);
    EXPECT_TRUE(doc.HasCode('A'));
    ASSERT_NE(doc.GetLetter('B'), nullptr);
    doc.GoToLetter('A');
    EXPECT_NE(doc.GetLetter('A'), nullptr);
    // The space letter stays when left empty; the lowest code has no previous letter.
    doc.GoToLetter(32);
    EXPECT_FALSE(doc.HasPrevious());
    EXPECT_EQ(doc.GetPreviousCode(), 32);
    doc.GoToLetter('C');
    EXPECT_NE(doc.GetLetter(32), nullptr);
}

TEST_F(FontDocument, ALetterOutsideThePageCannotBeLeftOrSaved) {
    // The bottom edge is one past the page's 900. The figure further down ends at exactly 900 and
    // fits, because edges count as inside.
    AddTestFigure(*doc.GetCurrentLetter(), CRect(100, 250, 800, 901));
    EXPECT_FALSE(fontrules::FitsPage(*doc.GetCurrentLetter()));
    doc.GoToLetter('B');
    EXPECT_EQ(doc.GetCurrentCode(), 65);
    EXPECT_EQ(host.messages, std::vector<UINT>{kMsgOutsidePage});
    ScratchFolder folder;
    // A refused save still uses up the choice of the older format: 70 is back to 80 afterwards
    // although no file was written.
    doc.SetSaveFormat(70);
    EXPECT_FALSE(doc.OnSaveDocument(folder.Path("a.vgf").c_str()));
    EXPECT_EQ(doc.GetSaveFormat(), 80);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("a.vgf")));

    COneLetter inside;
    AddTestFigure(inside, CRect(100, 250, 800, 900));
    EXPECT_TRUE(fontrules::FitsPage(inside));
}

TEST_F(FontDocument, TheLetterSetMergesTheChosenCodes) {
    // Cuts the 63 codes down to three; 65 is current and stays so.
    doc.ApplyLetterSet({32, 48, 65});
    doc.GoToLetter(48);
    AddTestFigure(*doc.GetCurrentLetter());
    // Cleared so that the flag checked below can only come from the letter set.
    doc.SetModifiedFlag(FALSE);
    // 48 is current and holds a figure, yet leaving it out moves the document to the space and
    // erases it. 66 comes in as a slot.
    host.chosen = {32, 65, 66};
    doc.OnEditLetterSet();
    EXPECT_EQ(Codes(), (std::vector<WORD>{32, 65, 66}));
    EXPECT_EQ(doc.GetCurrentCode(), 32);
    EXPECT_EQ(doc.GetLetter(66), nullptr);
    EXPECT_TRUE(doc.HasNext());
    EXPECT_EQ(doc.GetNextCode(), 65);
    EXPECT_TRUE(doc.IsModified());

    EXPECT_FALSE(doc.AddLetterCode(CStringW(u"A")));
    EXPECT_TRUE(doc.AddLetterCode(CStringW(u"")));
    // Only the first character is taken, so the x is not added. The wide space gets a letter at
    // once, where Z below gets only a slot.
    EXPECT_TRUE(doc.AddLetterCode(CStringW(u"\u3000x")));
    ASSERT_NE(doc.GetLetter(0x3000), nullptr);
    EXPECT_TRUE(doc.AddLetterCode(CStringW(u"Z")));
    EXPECT_EQ(doc.GetLetter('Z'), nullptr);
    EXPECT_EQ(Codes(), (std::vector<WORD>{32, 65, 66, 90, 0x3000}));
}

TEST_F(FontDocument, TheLetterListCountsAnEmptyCurrentLetterAsNone) {
    const auto list = doc.GetLetterList();
    ASSERT_EQ(list.size(), 63u);
    EXPECT_EQ(list[0].code, 32);
    EXPECT_TRUE(list[0].hasLetter);
    // The space is entry 0 and the digits are 1 to 10, so A is 11. It exists as the current letter
    // but counts as none until it has an outline.
    EXPECT_EQ(list[11].code, 65);
    EXPECT_FALSE(list[11].hasLetter);
    AddTestFigure(*doc.GetCurrentLetter());
    EXPECT_TRUE(doc.GetLetterList()[11].hasLetter);
}

TEST_F(FontDocument, SavingWritesTheOlderFormatOnceAndKeepsTheOldFileOnFailure) {
    ScratchFolder folder;
    const std::string path = folder.Path("Mine.vgf");
    AddTestFigure(*doc.GetCurrentLetter());
    doc.SetSaveFormat(70);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // Bytes 6 and 7 of the older form read "10". The next save sets no format and has '8' at byte
    // 6, as the choice lasted for one save.
    EXPECT_EQ(ScratchFolder::Read(path)[7], '0');
    EXPECT_EQ(ScratchFolder::Read(path)[6], '1');
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const auto saved = ScratchFolder::Read(path);
    EXPECT_EQ(saved[6], '8');

    // A save that fails half-way leaves the previous font byte for byte.
    doc.SetModifiedFlag();
    // The format is 80 again by now, so StoreFont asks the host for the template, a step the older
    // format skips.
    host.failTemplate = true;
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(ScratchFolder::Read(path), saved);
    EXPECT_TRUE(doc.IsModified());
    host.failTemplate = false;

    // A read-only font is reported as such and stays.
    ::chmod(path.c_str(), 0444);
    // A privileged user may write in spite of mode 0444, so the check runs only where the system
    // really reports the file as not writable.
    if (::access(path.c_str(), W_OK) != 0) {
        host.messages.clear();
        EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
        EXPECT_EQ(host.messages, std::vector<UINT>{kMsgReadOnly});
        EXPECT_EQ(ScratchFolder::Read(path), saved);
    }
    ::chmod(path.c_str(), 0644);
}

TEST_F(FontDocument, OpeningReadsTheFontAndSwitchesToTheSelectTool) {
    ScratchFolder folder;
    const std::string path = folder.Path("Mine.vgf");
    AddTestFigure(*doc.GetCurrentLetter());
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));

    RecordingHost other;
    CGlyphwrightDoc back;
    back.SetHost(&other, &values);
    back.OnNewDocument();
    ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
    EXPECT_EQ(back.GetCurrentCode(), 65);
    EXPECT_EQ(other.toolSwitches, 1);
    EXPECT_EQ(other.letterControl, 65);

    // Not while a punched outline is being entered.
    values.punchInProgress = TRUE;
    // The refusal comes before the framework's open, so the font read above stays in place. The
    // neighbour commands are held back by the same flag.
    EXPECT_FALSE(back.OnOpenDocument(path.c_str()));
    EXPECT_FALSE(back.CanGoNext());
    values.punchInProgress = FALSE;

    // A file cut inside a record fails to open and leaves a live new font; so does an empty one.
    auto bytes = ScratchFolder::Read(path);
    // However the open fails, the document must end with a current letter and the 63 codes of a
    // new font. At size 0 only the missing current letter shows that nothing was read.
    for (size_t size : {bytes.size() - 3, size_t(0), size_t(5)}) {
        ScratchFolder::Write(path, std::vector<BYTE>(bytes.begin(), bytes.begin() + long(size)));
        EXPECT_FALSE(back.OnOpenDocument(path.c_str())) << size;
        ASSERT_NE(back.GetCurrentLetter(), nullptr) << size;
        EXPECT_EQ(back.GetLetters().size(), 63u) << size;
    }
}

namespace {

// Offers neither view nor application; the test needs only an object whose identity it can
// compare.
struct NoPartsServices : ILetterServices {
    ILetterView* ViewIfAny() const override { return nullptr; }
    ILetterApplication* ApplicationIfAny() const override { return nullptr; }
};

// Hands out the same shared object on every call, so that pointers taken from different figures
// can be compared with it.
struct ServingHost : RecordingHost {
    CLetterServicesPtr LetterServices() const override { return services; }
    CLetterServicesPtr services = std::make_shared<NoPartsServices>();
};

} // namespace

TEST_F(FontDocument, EveryLetterAndFigureGetsTheProgramsLetterServices) {
    AddTestFigure(*doc.GetCurrentLetter());
    // Stored before the host changes, so that the load further down makes new letters under the
    // new host.
    const std::vector<BYTE> bytes = StoreDocument(doc);
    ServingHost serving;
    // Letters held when the host comes, new ones and those read all take the host's.
    doc.SetHost(&serving, &values);
    // This figure was there before SetHost, which passes the new services to the letters held, and
    // through them to their figures.
    EXPECT_EQ(doc.GetCurrentLetter()->GetFigures().at(0)->GetServices(), serving.services);
    // A letter hands its services to the figures it takes.
    const auto servicesOf = [](COneLetter& letter) {
        AddTestFigure(letter);
        return letter.GetFigures().back()->GetServices();
    };
    doc.GoToLetter('B');
    EXPECT_EQ(servicesOf(*doc.GetCurrentLetter()), serving.services);
    LoadDocument(doc, bytes);
    ASSERT_NE(doc.GetLetter(65), nullptr);
    ASSERT_EQ(doc.GetLetter(65)->GetFigures().size(), 1u);
    EXPECT_EQ(doc.GetLetter(65)->GetFigures()[0]->GetServices(), serving.services);
    // The space came from the file without figures, so one is added to see which services the
    // letter hands on.
    EXPECT_EQ(servicesOf(*doc.GetLetter(32)), serving.services);
}

TEST(FontFileName, SaveAsNamesGetTheExtensionInSmallLetters) {
    struct Case {
        std::string in;
        bool ok;
        std::string out;
    } cases[] = {
        {"/f/Mine.VGF", true, "/f/Mine.vgf"},
        {"/f/Mine", true, "/f/Mine.vgf"},
        {"/f/Mine.txt", true, "/f/Mine.txt.vgf"},
        {std::string(260, 'a'), false, ""},
        {std::string(256, 'a') + ".vgf", false, ""}, // 260 with the extension
        {std::string(255, 'a') + ".vgf", true, std::string(255, 'a') + ".vgf"},
        {std::string(256, 'a'), false, ""},
    };
    // Length decides the last four cases: 260 is refused at once, with or without the extension,
    // 255 plus four is 259 and passes, and 256 without an extension fails the second limit, which
    // applies to the name without it.
    for (const Case& c : cases) {
        CString path(c.in.c_str());
        EXPECT_EQ(bool(fontrules::NormalizeFontFileName(path)), c.ok) << c.in.size();
        // A refused path is left as it was, so there is no result to compare.
        if (c.ok)
            EXPECT_EQ(std::string(path.GetString()), c.out);
    }
}
