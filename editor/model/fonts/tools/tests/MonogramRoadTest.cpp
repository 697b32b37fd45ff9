// The road of a monogram: "ABC" in the built-in monogram font 400, each letter at its position's
// glyphs, the letters made as the monogram dialog makes them, sewn, written to a DST file and read
// back with the same needle points; and through its design-file record to the same stitches.
#include "editor/model/fonts/FontServices.h"
#include "editor/model/fonts/tools/tests/RoadSupport.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/tests/TextSupport.h"

#include "testsupport/ArchiveBytes.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

TEST(MonogramRoad, ABCInFont400SewsAndComesBackFromTheMachineFile) {
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    // The programs' folder, where the build put the fonts: the tests run from it.
    CFontServices fonts(QCoreApplication::applicationDirPath().toUtf8().constData(),
                        user.path().toUtf8().constData());
    lettertest::Design design;
    design.services.pFonts = &fonts;
    const CLetter defaults(design.services);
    design.fake.m_Threads = {defaults.m_RegionColor, defaults.m_LineColor};

    // Left, middle and right letter: the plain code, the code + 32, the code + 64.
    CLetterList letters;
    for (const WORD code : {WORD('A'), WORD('B' + 32), WORD('C' + 64)}) {
        auto letter = RoadLetter(defaults, code, 400, 300.0f);
        COneLetter shape;
        ASSERT_TRUE(fonts.LoadFontLetter(code, 400, &shape)) << code;
        ASSERT_FALSE(shape.GetFigures().empty()) << code;
        letter->SetOneLetter(shape, TRUE);
        letters.push_back(std::move(letter));
    }
    auto monogram = std::make_unique<CEmbMText>(design.services, std::move(letters), FALSE, 0, CLineStarts{},
                                                1000, 1000, 0, 100, 0, FALSE, 0, 0);
    monogram->RecalcLayout();
    design.fake.m_SewOrder.RemoveAll();
    monogram->AppendSewOrderElements(design.fake.m_SewOrder);
    const CSew sew = *monogram->GetSew();
    ASSERT_GT(sew.GetStitchCount(), 300);
    // Side by side from the base point, centred on it.
    const CRect bound = *monogram->GetBoundRect();
    EXPECT_GE(bound.left, 1000);
    EXPECT_LT(bound.top, 1000);
    EXPECT_GT(bound.bottom, 1000);

    std::vector<RoadNeedleMove> written, read;
    RoadThroughDst(sew, std::filesystem::path(user.path().toStdString()) / "ABC.dst", written, read);
    ASSERT_GT(written.size(), 300u);
    EXPECT_EQ(read, written);

    // Saved in a design file and read again, it sews the same needle moves.
    const CDesignServices services = design.services;
    const testsupport::ArchiveBytes archive(testsupport::Medium::Disk,
                                            [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    CEmbMText back;
    archive.LoadObject(back, archive.StoreObject(*monogram));
    design.fake.m_SewOrder.RemoveAll();
    back.AppendSewOrderElements(design.fake.m_SewOrder);
    EXPECT_EQ(RoadNeedleMoves(*back.GetSew(), CPoint(0, 0)), RoadNeedleMoves(sew, CPoint(0, 0)));
}
