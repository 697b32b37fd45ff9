// The road a user takes: "Hoopdesk" typed in the satin font 0, in the fill font 24 and in the
// TrueType face DejaVu Sans Bold, the letters made as the text dialog makes them and their
// shapes fetched through the font services, set as an ordinary text, sewn, written to a DST file
// and read back with the same needle points.
#include "editor/io/stitchfiles/DstFilter.h"
#include "editor/io/stitchfiles/StitchFilter.h"
#include "editor/lettering/EmbNText.h"
#include "editor/lettering/tests/TextSupport.h"
#include "editor/text/FontCatalogue.h"
#include "editor/text/FontServices.h"
#include "editor/text/TTFLetter.h"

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

// The letter the text dialog makes: every attribute from the editor's new-letter defaults.
std::unique_ptr<CLetter> RoadLetter(const CLetter& d, WORD code, int fontId, float size) {
    return std::make_unique<CLetter>(
        nullptr, code, fontId, size, 0.0f, 0.0f, 0.0f, d.m_RegionDensity, d.m_RegionColor, d.m_RegionKind,
        d.m_RegionUndersew, d.m_RegionUndersewType, d.m_RegionUndersewDens, d.m_RegionFillFrequency,
        d.m_RegionFillPitch, d.m_RegionFillTurningType, d.m_RegionHalfStitch, d.m_RegionTilePat, d.m_RegionTileWidth,
        d.m_RegionTileHeight, d.m_RegionTileOffsetDir, d.m_RegionTileRowOffset, d.m_RegionTileColumnOffset,
        d.m_RegionTileDir, d.m_RegionTileMirrorX, d.m_RegionTileMirrorY, d.m_RegionTileUseStepPitchFrequency,
        d.m_FigOutlines, d.m_FigOutlineDirs, d.m_Outline, d.m_DeformOutline, d.m_RegionSew, d.m_LineSew, d.m_LineKind,
        d.m_LineColor, d.m_LineUndersew, d.m_LineZigzagWidth, d.m_LineZigzagDensity, d.m_LineHalfStitch,
        d.m_LineZigzagSharpCornerType, d.m_LineRunPitch, d.m_LineRunTime, d.m_LineTriplePitch, d.m_LineMotifPat,
        d.m_LineMotifWidth, d.m_LineMotifHeight, d.m_LineMotifHArrange, d.m_LineMotifVArrange, d.m_LineMotifOffset,
        d.m_LineMotifInterval, d.m_LineMotifRunPitch, d.m_LineMotifStartEnd, d.m_LineEV, d.m_LineEVInterval,
        d.m_LineEVStroke, d.m_LineEVPitch, d.m_LineEVRunTime, d.m_LineEVStrokeTime, d.m_LineEVArrange,
        d.m_LineStemWidth, d.m_LineStemSpace, d.m_LineStemAngle, d.m_LineStemType, d.m_LineStemStartEnd,
        d.m_LineCandleDensity, d.m_LineCandleSize, d.m_LineCandleSpace, d.m_LineCandleStartEnd,
        d.m_RegionPullCompensation);
}

struct RoadNeedleMove {
    CPoint from, to;
    bool operator==(const RoadNeedleMove&) const = default;
};

void PrintTo(const RoadNeedleMove& m, std::ostream* os) {
    *os << "(" << m.from.x << "," << m.from.y << ")-(" << m.to.x << "," << m.to.y << ")";
}

// The stitched moves of the needle, moved by offset; moves that go nowhere left out.
std::vector<RoadNeedleMove> RoadNeedleMoves(const CSew& sew, CPoint offset) {
    std::vector<RoadNeedleMove> moves;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints pts = seg.GetPoints();
        CPoint prev;
        for (int k = 0; k < pts.GetSize(); ++k) {
            CPoint p;
            pts.GetAt(k, &p);
            p = CPoint(p.x + offset.x, p.y + offset.y);
            if (k > 0 && p != prev)
                moves.push_back({prev, p});
            prev = p;
        }
    }
    return moves;
}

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

    CMorvSew stitches;
    stitches.m_Sew = *sew;
    CRect box;
    sew->GetMinRect(&box, 1);
    stitches.m_Mask = CMask(box.left, box.bottom, box.Width(), box.Height(), 0, 0, 0, 0);
    const std::filesystem::path path = std::filesystem::path(user.path().toStdString()) / "Hoopdesk.dst";
    CDstFilter dst;
    ASSERT_TRUE(ExportStitchFile(dst, path.string().c_str(), stitches));
    CMorvSew back;
    ASSERT_TRUE(ImportStitchFile(dst, path.string().c_str(), back));

    // The machine file holds needle moves: the opening jump to the word's first point, and the
    // reader's clean-up of zero moves and of the first move after a jump.
    CSew cleaned;
    CPoints opening;
    opening.Add(sew->GetStartPoint());
    opening.Add(sew->GetStartPoint());
    cleaned.Append(CSewSeg(SewSegFeed, sew->GetAt(0).GetColor(), opening, 1));
    for (int i = 0; i < sew->GetSize(); ++i)
        cleaned.Append(sew->GetAt(i));
    cleaned.AddTFDSpecTransaction();
    const std::vector<RoadNeedleMove> written = RoadNeedleMoves(cleaned, CPoint(0, 0));
    ASSERT_GT(written.size(), 500u);
    EXPECT_EQ(RoadNeedleMoves(back.m_Sew, CPoint(box.left, box.bottom)), written);
}

INSTANTIATE_TEST_SUITE_P(HoopdeskWord, RoadTest,
                         ::testing::Values(RoadCase{"SatinFont0", 0, true}, RoadCase{"FillFont24", 24, false},
                                           RoadCase{"TrueTypeDejaVuSansBold", fontid::TrueType, false}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

} // namespace
