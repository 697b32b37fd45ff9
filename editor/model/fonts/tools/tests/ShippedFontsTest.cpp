// The fonts the build put into the programs' "Font" folder, read back through the catalogue as
// the editor reads them: listed in the tables' orders under our own names, with their sample
// pictures and the sources' licence texts beside them, and every letter sewable: satin columns
// untangled, routed and covering their glyph, fill blocks covering theirs.
#include "editor/model/fonts/tools/BuiltInFonts.h"
#include "editor/model/fonts/tools/GlyphQuality.h"

#include "editor/model/fonts/FontCatalogue.h"
#include "shared/letters/OneLetter.h"
#include "platform/core/files/SystemPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using builtinfonts::FontSpec;
using builtinfonts::LetterKind;

// The programs' folder: the tests run from it, beside the editor.
CString ShippedProgramFolder() { return QCoreApplication::applicationDirPath().toUtf8().constData(); }

class ShippedCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_user.isValid());
        m_catalogue.Build(ShippedProgramFolder(), m_user.path().toUtf8().constData());
    }
    QTemporaryDir m_user;
    CFontCatalogue m_catalogue;
};

TEST_F(ShippedCatalogueTest, TheTablesListTheEightFontsInOrderUnderOurNames) {
    const auto entries = [](BOOL (CFontCatalogue::*entry)(int, CString&) const, const CFontCatalogue& catalogue) {
        std::vector<std::string> texts;
        CString text;
        for (int i = 0; (catalogue.*entry)(i, text); ++i)
            texts.emplace_back(text.GetString());
        return texts;
    };
    EXPECT_EQ(entries(&CFontCatalogue::GetTextFontEntry, m_catalogue),
              (std::vector<std::string>{"0,Sans,vgfnt001Sans.vg1", "1,Serif,vgfnt002Serif.vg1",
                                        "2,Condensed,vgfnt003Condensed.vg1", "5,Basic,vgfnt006Basic.vg1",
                                        "24,Block,vgfnt025Block.vg1"}));
    EXPECT_EQ(entries(&CFontCatalogue::GetSmallFontEntry, m_catalogue),
              (std::vector<std::string>{"300,Small,vgsmfnt001Small.vg1"}));
    // The monogram table offers the text fonts too, after the monogram fonts.
    EXPECT_EQ(entries(&CFontCatalogue::GetMonogramFontEntry, m_catalogue),
              (std::vector<std::string>{"400,Monogram Serif,vgmgfnt001Monogram Serif.vg1",
                                        "401,Monogram Sans,vgmgfnt002Monogram Sans.vg1", "0,Sans,vgfnt001Sans.vg1",
                                        "1,Serif,vgfnt002Serif.vg1", "2,Condensed,vgfnt003Condensed.vg1",
                                        "5,Basic,vgfnt006Basic.vg1", "24,Block,vgfnt025Block.vg1"}));
    EXPECT_TRUE(m_catalogue.UserFonts().empty());
}

TEST_F(ShippedCatalogueTest, EachFontHasItsSamplePictureAndTheSourcesLicencesLieBeside) {
    for (const FontSpec& font : builtinfonts::FontSet()) {
        SCOPED_TRACE(font.file);
        EXPECT_TRUE(m_catalogue.FontFileExists(font.id));
        QFile picture(QString::fromStdString(ToSystemPath(m_catalogue.SamplePicturePath(font.id).GetString())));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
        EXPECT_EQ(picture.read(2), QByteArray("BM"));
        // It fits a row of the font list whole: ink inside, none on its top and bottom lines.
        const QImage image(picture.fileName());
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.height(), builtinfonts::kSamplePictureHeight);
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GT(top, 0);
        EXPECT_LT(bottom, image.height() - 1);
        EXPECT_GE(bottom - top, 8);
        // Beside the fonts as "LICENSE.<package>.txt", after the source's package.
        const QString package = QFileInfo(QString::fromUtf8(font.licence)).dir().dirName();
        const QString licence =
            QString::fromUtf8(ShippedProgramFolder().GetString()) + "/Font/LICENSE." + package + ".txt";
        EXPECT_GT(QFileInfo(licence).size(), 0) << licence.toStdString();
    }
}

TEST_F(ShippedCatalogueTest, EveryFontsCapitalIsARealShapeAtEachOfItsPositions) {
    for (const FontSpec& font : builtinfonts::FontSet()) {
        const std::vector<WORD> codes = font.kind == LetterKind::Monogram ? std::vector<WORD>{'A', 'A' + 32, 'A' + 64}
                                                                          : std::vector<WORD>{'A'};
        for (const WORD code : codes) {
            SCOPED_TRACE(std::string(font.file) + " code " + std::to_string(code));
            COneLetter letter;
            ASSERT_TRUE(m_catalogue.LoadFontLetter(code, font.id, &letter));
            EXPECT_FALSE(letter.GetFigures().empty());
            EXPECT_GT(letter.m_Right, letter.m_Left);
        }
    }
}

// Every letter of one font against the source glyph it was made from.
class ShippedLettersTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLettersTest, EveryLetterIsSewableAndCoversItsGlyph) {
    const FontSpec* font = builtinfonts::FindFont(GetParam());
    ASSERT_NE(font, nullptr);
    QTemporaryDir user;
    CFontCatalogue catalogue;
    catalogue.Build(ShippedProgramFolder(), user.path().toUtf8().constData());
    const builtinfonts::SourceFace face(*font);
    ASSERT_TRUE(face.Ok());
    CWordArray codes;
    ASSERT_TRUE(catalogue.ListFontLetterCodes(font->id, codes));
    EXPECT_GE(codes.GetSize(), font->kind == LetterKind::Monogram ? 78 : 190);

    const bool fill = font->kind == LetterKind::Fill;
    int measured = 0;
    for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
        const WORD code = codes[i];
        COneLetter letter;
        ASSERT_TRUE(catalogue.LoadFontLetter(code, font->id, &letter));
        if (letter.GetFigures().empty())
            continue; // the spaces
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", unsigned(code));
        SCOPED_TRACE(name);
        const CSew segments = builtinfonts::SegmentsOfShape(letter);
        // Fill blocks are held to 1 %: a raster of two pixels a unit resolves their rounding.
        const auto figures =
            glyphquality::Measure(face.GlyphInLetterUnits(builtinfonts::SourceCharacter(*font, code)),
                                  glyphquality::ColumnsOfSew(segments), 300, 0.5, fill ? 600 : 250);
        ++measured;
        EXPECT_LE(figures.uncovered, fill ? 0.01 : 0.05) << figures.Describe();
        if (fill)
            continue;
        EXPECT_TRUE(figures.RungsInOrder()) << figures.Describe();
        const auto route = glyphquality::RouteOfSew(segments, 300);
        EXPECT_TRUE(route.accepted && route.routed);
    }
    EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(EachFont, ShippedLettersTest, ::testing::Values(0, 1, 2, 5, 24, 300, 400, 401),
                         [](const ::testing::TestParamInfo<int>& info) { return "Font" + std::to_string(info.param); });

} // namespace
