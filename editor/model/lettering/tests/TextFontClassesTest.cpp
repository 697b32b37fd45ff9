// Texts whose letters are of the font library's classes: a user-font letter whose font is gone
// comes back from a design file as a letter of font 5.
#include "editor/model/fonts/TTFLetter.h"
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace lettertest;
using testsupport::Medium;

namespace {

// Checks which letter class comes out when a letter's font is missing or replaced. The first test
// stores a text with a user-font letter to a disk archive and reads it into an empty text, once
// with font 5 installed and once without. The second sends two new fonts to the frame letters of a
// name field and looks at the class, colour and shape of each. FontClassDesign holds the fakes
// both rely on, and its Prepare gives an archive the design services before an object goes through
// it.
struct FontClassDesign : Design {
    std::function<void(CArchive&)> Prepare() const {
        // The services are copied into the lambda, which so holds no reference to this design. The
        // copy still contains pointers such as pFonts, and the objects behind them must outlive
        // the archive's use.
        const CDesignServices s = services;
        return [s](CArchive& ar) { CDesignServices::Of(ar) = s; };
    }
};

// Font 1's 'A', then a letter of user font 600 (not installed here) with colours of its own.
std::unique_ptr<CEmbNText> TextWithUserFontLetter(FontClassDesign& design) {
    CLetterList letters;
    letters.push_back(FontLetter(1, 'A', 200, ShapeH(), 11));
    // Built as a copy of a plain letter of font 1, so code 'A', size 200 and region colour 22 are
    // in place before the id is replaced.
    auto user = std::make_unique<CUDLetter>(*FontLetter(1, 'A', 200, ShapeH(), 22));
    user->m_FontID = 600;
    // 33 stands in the thread list the test sets up (11, 22, 33); colours are stored as positions
    // in that list, so one outside it would not come back.
    user->m_LineColor = 33;
    user->m_LineZigzagWidth = 44;
    letters.push_back(std::move(user));
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 1000, 1000,
                                            10, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

TEST(TextFontClasses, AUserFontLetterWhoseFontIsGoneBecomesALetterOfFont5) {
    for (const bool font5Installed : {true, false}) {
        FontClassDesign design;
        design.fake.m_Threads = {11, 22, 33};
        design.fonts.m_Shapes[{1, 'A'}] = ShapeH();
        if (font5Installed)
            design.fonts.m_Shapes[{5, 'A'}] = ShapeI();
        auto text = TextWithUserFontLetter(design);
        ASSERT_TRUE(text->GetLetter(1)->IsUserFontLetter());
        const testsupport::ArchiveBytes archive(Medium::Disk, design.Prepare());
        CEmbNText back;
        archive.LoadObject(back, archive.StoreObject(*text));

        const CLetter& letter = *back.GetLetter(1);
        EXPECT_FALSE(letter.IsUserFontLetter());
        EXPECT_EQ(letter.m_FontID, 5);
        EXPECT_EQ(letter.m_Code, 'A');
        EXPECT_EQ(letter.m_RegionColor, 22u);
        EXPECT_EQ(letter.m_LineColor, 33u);
        EXPECT_EQ(letter.m_LineZigzagWidth, 44);
        // The replacement letter must point at the text that was read, not at the stored one.
        EXPECT_EQ(letter.GetText(), &back);
        EXPECT_EQ(design.fake.GetFontSubstitution(), 1u);
        if (font5Installed) {
            EXPECT_EQ(letter.m_OneLetter.m_Right, ShapeI().m_Right);
            // Bit 0x10 reports that the fallback has no shape for the letter either, so it stays
            // clear when font 5 holds 'A'.
            EXPECT_EQ(design.fake.GetLoadWarnings() & 0x10u, 0u);
        } else {
            EXPECT_TRUE(letter.m_OneLetter.GetFigures().empty());
            EXPECT_EQ(design.fake.GetLoadWarnings() & 0x10u, 0x10u);
        }
    }
}

// The font services with the font library's own letter classes.
class ClassFonts : public FakeFonts {
public:
    std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter& letter) override {
        return std::make_unique<CTTFLetter>(letter);
    }
    std::unique_ptr<CLetter> MakeUserFontLetter(const CLetter& letter) override {
        return std::make_unique<CUDLetter>(letter);
    }
};

TEST(TextFontClasses, AFrameLettersClassFollowsItsFont) {
    FontClassDesign design;
    ClassFonts fonts;
    design.services.pFonts = &fonts;
    fonts.m_Shapes[{5, 'A'}] = ShapeI();
    fonts.m_Shapes[{600, 'B'}] = ShapeO();
    CLetterList letters;
    letters.push_back(std::make_unique<CTTFLetter>(*FontLetter(1, 'A', 200, ShapeH(), 22)));
    // Id -1 marks a TrueType letter, so frame letter 0 starts as TrueType and letter 1 as a plain
    // letter of font 1.
    letters.back()->m_FontID = -1;
    letters.push_back(FontLetter(1, 'B', 200, ShapeH(), 23));
    CEmbNText text(design.services, std::move(letters), CLineStarts{}, 1000, 1000, 10, 100, 0, FALSE, 0, 0,
                   TRUE, FALSE, 1, 1);
    // SetSelFont works on the frame letters here, so they have to exist before the indexes are
    // gathered and the fonts set.
    text.MakeFrameLetters();
    CDWordArray all;
    text.GetAllNameDropLetterIndexes(all);
    std::vector<LOGFONTA> faces(2);
    text.SetSelFont(all, {5, 600}, faces);
    const CLetterList& frame = text.GetFrameLetters();
    // Font 5 is built in, so the TrueType letter turns into a plain one and keeps its colour 22.
    EXPECT_FALSE(frame[0]->IsTrueType());
    EXPECT_FALSE(frame[0]->IsUserFontLetter());
    EXPECT_EQ(frame[0]->m_RegionColor, 22u);
    EXPECT_EQ(frame[0]->m_OneLetter.m_Right, ShapeI().m_Right);
    EXPECT_TRUE(frame[1]->IsUserFontLetter());
    EXPECT_EQ(frame[1]->m_FontID, 600);
    EXPECT_EQ(frame[1]->m_RegionColor, 23u);
    EXPECT_EQ(frame[1]->GetText(), &text);
}

} // namespace
