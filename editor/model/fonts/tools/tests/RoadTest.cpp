// The road a user takes: "Hoopdesk" typed in the satin font 0, in the fill font 24 and in the
// TrueType face DejaVu Sans Bold, the letters made as the text dialog makes them and their
// shapes fetched through the font services, set as an ordinary text, sewn, written to a DST file
// and read back with the same needle points.
#include "editor/model/fonts/FontCatalogue.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/model/fonts/TTFLetter.h"
#include "editor/model/fonts/tools/tests/RoadSupport.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kRoadWord = "Hoopdesk";

struct RoadCase {
    const char* name;
    int fontId; // fontid::TrueType for the face
    bool branched;
};

void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

class RoadTest : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadTest, AWordSewsAndComesBackFromTheMachineFile) {
    const RoadCase& c = GetParam();
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    // The programs' folder, where the build put the fonts: the tests run from it.
    CFontServices fonts(QCoreApplication::applicationDirPath().toUtf8().constData(), user.path().toUtf8().constData());
    lettertest::Design design;
    design.services.pFonts = &fonts;
    const CLetter defaults(design.services);

    CLetterList letters;
    for (const char* p = kRoadWord; *p; ++p) {
        auto letter = RoadLetter(defaults, WORD(*p), c.fontId, 200.0f);
        if (c.fontId == fontid::TrueType) {
            auto trueType = fonts.MakeTrueTypeLetter(*letter);
            ASSERT_TRUE(trueType);
            auto* face = dynamic_cast<CTTFLetter*>(trueType.get());
            ASSERT_NE(face, nullptr);
            face->m_FaceName = "DejaVu Sans";
            face->m_Weight = 700;
            face->SetFontServices(&fonts);
            ASSERT_TRUE(face->RebuildGlyph()) << *p;
            letter = std::move(trueType);
        } else {
            COneLetter shape;
            ASSERT_TRUE(fonts.LoadFontLetter(WORD(*p), c.fontId, &shape)) << *p;
            ASSERT_FALSE(shape.GetFigures().empty()) << *p;
            letter->SetOneLetter(shape, TRUE);
        }
        letters.push_back(std::move(letter));
    }
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 1000, 1000, 10, 100, 0,
                                            FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    design.fake.m_SewOrder.RemoveAll();
    text->AppendSewOrderElements(design.fake.m_SewOrder);
    const CSew* sew = text->GetSew();
    ASSERT_NE(sew, nullptr);
    ASSERT_GT(sew->GetStitchCount(), 500);
    for (int i = 0; i < int(std::strlen(kRoadWord)); ++i) {
        // Satin letters are routed by the branching library; fill and TrueType letters never.
        EXPECT_EQ(text->GetLetter(i)->GetColumnSet() != nullptr, c.branched) << i;
        EXPECT_GT(text->GetLetter(i)->m_LetterSew.m_Sew.GetSize(), 0) << i;
    }

    const std::filesystem::path path = std::filesystem::path(user.path().toStdString()) / "Hoopdesk.dst";
    std::vector<RoadNeedleMove> written, read;
    RoadThroughDst(*sew, path, written, read);
    ASSERT_GT(written.size(), 500u);
    EXPECT_EQ(read, written);
}

INSTANTIATE_TEST_SUITE_P(HoopdeskWord, RoadTest,
                         ::testing::Values(RoadCase{"SatinFont0", 0, true}, RoadCase{"FillFont24", 24, false},
                                           RoadCase{"TrueTypeDejaVuSansBold", fontid::TrueType, false}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

} // namespace
