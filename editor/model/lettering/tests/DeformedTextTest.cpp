// The deformed text: kinds and their default rates, the arc's numbers from the rate and how they
// follow rate, kind, rotation, scaling and turning, the letters on the circle, the record in its
// short and full forms and its damaged numbers, the frame-size test, and the user's road: an
// envelope and an arc sewn, stored, read back and written to DST alike.
#include "editor/model/lettering/EmbDText.h"

#include "editor/model/lettering/DeformHandles.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include "geometry/PolylineBuf.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

using namespace lettertest;
using testsupport::ArchiveBytes;
using testsupport::ByteVector;
using testsupport::Medium;

namespace {

constexpr double kPi = 3.14159265358979323846;

// "HiO" in font 1, 200 high, from base point (1000, 1000), left aligned.
std::unique_ptr<CEmbNText> Word(Design& design, float size = 200.0f) {
    CLetterList letters;
    for (const auto& [code, shape] : std::vector<std::pair<WORD, COneLetter>>{{'H', ShapeH()}, {'i', ShapeI()}, {'O', ShapeO()}}) {
        design.fonts.m_Shapes[{1, code}] = shape;
        letters.push_back(FontLetter(1, code, size, shape, 11));
    }
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 1000, 1000, 10, 100,
                                            0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

// The word scaled so that its run of letters (without spacing) is the given design length.
std::unique_ptr<CEmbNText> WordOfRun(Design& design, float run) {
    auto text = Word(design);
    CEmbDText probe(*text, 0, 0.0f);
    const float local = probe.GetRunLength(0, FALSE);
    const float f = run / local;
    text->SetTransform(CAffineTrans(f, 0, 0, f, 0, 0));
    text->RecalcLayout();
    return text;
}

// The design sews the text's regions in letter order, then its lines.
void SewInOrderOfParts(Design& design, CEmbText& text) {
    design.fake.m_SewOrder.RemoveAll();
    for (int part = 0; part < 2 * text.GetLetterCount(); part += 2)
        design.fake.m_SewOrder.AddTail(CSewOrderElement(&text, part));
    for (int part = 1; part < 2 * text.GetLetterCount(); part += 2)
        design.fake.m_SewOrder.AddTail(CSewOrderElement(&text, part));
}

CFPoint Anchor(const CEmbDText& t) {
    const double a = (double(t.GetArcRotation()) + 270.0) * kPi / 180.0;
    return CFPoint(float(t.GetArcCenterX() + t.GetArcRadius() * std::cos(a)),
                   float(t.GetArcCenterY() + t.GetArcRadius() * std::sin(a)));
}

} // namespace

TEST(DeformedText, EveryGroupHasItsDefaultRate) {
    const std::vector<std::pair<std::vector<int>, float>> groups = {
        {{0, 1, 2, 3, 4, 5}, 50.0f}, {{6, 7}, 30.0f},  {{8, 9}, 20.0f},
        {{10, 11}, 10.0f},           {{12, 13, 14, 15, 16, 17}, 50.0f},
        {{18, 19, 20, 21, 22, 23}, 20.0f},
        {{24, 25}, 30.0f},
        // Anything else, as a damaged record may hold, is group 8.
        {{-1, 26, 300, 65535}, 50.0f},
    };
    int group = 1;
    for (const auto& [kinds, rate] : groups) {
        for (int kind : kinds) {
            EXPECT_EQ(CEmbDText::GetDeformKindGroup(kind), group) << kind;
            EXPECT_EQ(CEmbDText::GetDefaultDeformRate(kind), rate) << kind;
        }
        ++group;
    }
}

TEST(DeformedText, ArcRadiusFollowsTheRateAndStopsAtTenThousand) {
    struct Case {
        float run, rate, radius, tolerance;
    } cases[] = {
        {628.3f, 100.0f, 100.0f, 0.05f}, // one full turn
        {628.3f, 30.0f, 333.3f, 0.1f},
        {10000.0f, 1.0f, 10000.0f, 0.0f}, // would need about 159155
    };
    for (const Case& c : cases) {
        Design design;
        auto word = WordOfRun(design, c.run);
        CEmbDText text(*word, 24, c.rate);
        EXPECT_NEAR(text.GetRunLength(0, FALSE), c.run, 0.05f);
        EXPECT_NEAR(text.GetArcRadius(), c.radius, c.tolerance) << c.run << " at " << c.rate;
    }
}

TEST(DeformedText, ArcLettersStandOnTheCircleAroundTheAnchor) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 24, 30.0f);
    text.RecalcLayout();
    ASSERT_NE(text.GetArcCircle(), nullptr);
    // Left aligned from x 1000: the middle of the line is the anchor, on top of the circle.
    const CFPoint anchor = Anchor(text);
    EXPECT_NEAR(anchor.y, 1000.0f, 1.0f);
    EXPECT_NEAR(text.GetArcRotation(), 0.0f, 1e-4f);
    float previousX = -1e9f;
    for (const auto& letter : text.GetLetters()) {
        const double d = std::hypot(letter->m_LayoutX - text.GetArcCenterX(), letter->m_LayoutY - text.GetArcCenterY());
        EXPECT_NEAR(d, text.GetArcRadius(), 2.0);
        EXPECT_GT(letter->m_LayoutX, previousX) << "left to right along the top";
        EXPECT_LT(letter->m_LayoutY, text.GetArcCenterY()) << "on the upper half";
        previousX = letter->m_LayoutX;
    }
    // The middle letter stands near the anchor, upright there.
    const CLetter& middle = *text.GetLetters()[1];
    EXPECT_NEAR(middle.m_LayoutX, anchor.x, 60.0f);
    EXPECT_LT(std::fabs(std::remainder(double(middle.m_LayoutAngle), 360.0)), 15.0);
}

TEST(DeformedText, ArcRateChangeHalvesTheRadiusAndKeepsTheAnchor) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 24, 30.0f);
    const float radius = text.GetArcRadius();
    const CFPoint anchor = Anchor(text);
    text.SetDeformRate(60.0f);
    EXPECT_NEAR(text.GetArcRadius(), radius / 2, 0.01f);
    EXPECT_EQ(text.GetDeformRate(), 60.0f);
    const CFPoint after = Anchor(text);
    EXPECT_NEAR(after.x, anchor.x, 0.01f);
    EXPECT_NEAR(after.y, anchor.y, 0.01f);
}

TEST(DeformedText, ArcKindsFlipAndBackGiveTheCentreBack) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 24, 30.0f);
    const float cx = text.GetArcCenterX(), cy = text.GetArcCenterY(), rot = text.GetArcRotation();
    text.SetDeformKind(25);
    EXPECT_NE(text.GetArcCenterY(), cy);
    EXPECT_EQ(text.GetDeformRate(), 30.0f);
    text.SetDeformKind(24);
    EXPECT_NEAR(text.GetArcCenterX(), cx, 0.01f);
    EXPECT_NEAR(text.GetArcCenterY(), cy, 0.01f);
    EXPECT_NEAR(text.GetArcRotation(), rot + 360.0f, 1e-3f);
    // From an envelope kind the arc takes its default rate.
    CEmbDText envelope(*word, 3, 45.0f);
    envelope.SetDeformKind(24);
    EXPECT_EQ(envelope.GetDeformRate(), 30.0f);
    EXPECT_GT(envelope.GetArcRadius(), 0.0f);
}

TEST(DeformedText, ArcRotationThereAndBackRestoresStamps) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 24, 30.0f);
    CStampInfo stamp;
    stamp.m_nCenterX = 1100;
    stamp.m_nCenterY = 950;
    stamp.m_nAngle = 30;
    text.GetStamps().push_back(stamp);
    const float rot = text.GetArcRotation();
    text.SetArcRotation(90.0f);
    EXPECT_NEAR(text.GetArcRotation(), rot + 90.0f, 1e-4f);
    EXPECT_EQ(text.GetStamps()[0].m_nAngle, 300);
    text.SetArcRotation(-90.0f);
    EXPECT_NEAR(text.GetArcRotation(), rot, 1e-4f);
    EXPECT_EQ(text.GetStamps()[0].m_nAngle, 30);
    EXPECT_NEAR(text.GetStamps()[0].m_nCenterX, 1100, 1);
    EXPECT_NEAR(text.GetStamps()[0].m_nCenterY, 950, 1);
    // An envelope kind does not turn, stamps included.
    CEmbDText envelope(*word, 12, 50.0f);
    envelope.GetStamps().push_back(stamp);
    envelope.SetArcRotation(90.0f);
    EXPECT_EQ(envelope.GetArcRotation(), 0.0f);
    EXPECT_EQ(envelope.GetStamps()[0].m_nAngle, 30);
}

TEST(DeformedText, ArcScalingTakesOnlyUniformScalesAndMirrors) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 24, 30.0f);
    text.RecalcLayout();
    const float r = text.GetArcRadius(), cx = text.GetArcCenterX(), cy = text.GetArcCenterY();
    const CAffineTrans placement = *text.GetTransform();
    text.Scale(0, 0, 2.0f, 1.0f);
    EXPECT_EQ(text.GetArcRadius(), r);
    EXPECT_EQ(*text.GetTransform(), placement);
    text.Scale(0, 0, 2.0f, 2.0f);
    EXPECT_NEAR(text.GetArcRadius(), 2 * r, 1e-3f);
    EXPECT_NEAR(text.GetArcCenterX(), 2 * cx, 1e-2f);
    EXPECT_NEAR(text.GetArcCenterY(), 2 * cy, 1e-2f);
    text.SetArcRotation(20.0f);
    text.Scale(500, 0, -1.0f, 1.0f);
    EXPECT_NEAR(text.GetArcRotation(), -20.0f, 1e-4f);
    EXPECT_NEAR(text.GetArcCenterX(), 1000 - 2 * cx, 1e-2f);
    // A mirrored placement stands the letters the other way round on the mirrored circle.
    EXPECT_LT(text.GetTransform()->Det(), 0.0f);
    const CLetter& middle = *text.GetLetters()[1];
    const double d = std::hypot(middle.m_LayoutX - text.GetArcCenterX(), middle.m_LayoutY - text.GetArcCenterY());
    EXPECT_NEAR(d, text.GetArcRadius(), 2.0);
}

TEST(DeformedText, TurningAnArcTextTurnsTheCircleNotThePlacement) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 24, 30.0f);
    const CAffineTrans placement = *text.GetTransform();
    const float cx = text.GetArcCenterX(), cy = text.GetArcCenterY();
    const int px = int(cx), py = int(cy) - 100;
    text.Rotate(px, py, 30.0f);
    EXPECT_EQ(*text.GetTransform(), placement);
    EXPECT_NEAR(text.GetArcRotation(), 30.0f, 1e-4f);
    // The centre turned about the point by 30 degrees.
    const double dx = cx - px, dy = cy - py, c = std::cos(kPi / 6), sn = std::sin(kPi / 6);
    EXPECT_NEAR(text.GetArcCenterX(), px + dx * c - dy * sn, 0.05);
    EXPECT_NEAR(text.GetArcCenterY(), py + dx * sn + dy * c, 0.05);
}

TEST(DeformedText, ZeroRunPutsTheLettersOnTheAnchor) {
    Design design;
    auto word = Word(design, 0.0f);
    CEmbDText text(*word, 24, 30.0f);
    EXPECT_EQ(text.GetArcRadius(), 0.0f);
    text.RecalcLayout();
    const CFPoint anchor = Anchor(text);
    for (const auto& letter : text.GetLetters()) {
        EXPECT_NEAR(letter->m_LayoutX, anchor.x, 1.0f);
        EXPECT_NEAR(letter->m_LayoutY, anchor.y, 1.0f);
    }
}

TEST(DeformedText, EnvelopeTextBendsItsLettersAndCoversThem) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 18, 40.0f);
    text.RecalcLayout();
    ASSERT_TRUE(text.DeformsLetters());
    // The arch lowers the left end of the top edge by 40 % of the height.
    const CDeformEnvelope& e = text.GetEnvelope();
    const float H = e.m_EnvelopeBottom - e.m_EnvelopeTop;
    EXPECT_GT(H, 100.0f);
    EXPECT_NEAR(e.m_RateHandle.y, e.m_EnvelopeTop + 0.4f * H, 0.01f);
    CRect deformed;
    text.GetDeformedBoundRect(&deformed);
    CRect bound = *text.GetBoundRect();
    EXPECT_LE(bound.left, deformed.left);
    EXPECT_GE(bound.bottom, deformed.bottom);
    // Every stitch lies inside the bound rectangle.
    SewInOrderOfParts(design, text);
    const CSew* sew = text.GetSew();
    ASSERT_GT(sew->GetStitchCount(), 20);
    CRect stitches;
    sew->GetMinRect(&stitches, 1);
    EXPECT_LE(bound.left, stitches.left + 1);
    EXPECT_GE(bound.right, stitches.right - 1);
}

TEST(DeformedText, FrameTextTooSmallWhenTheScaleCollapsesOrTheHeightIsZero) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 0, 0.0f);
    text.RecalcLayout();
    EXPECT_FALSE(text.IsFrameTextTooSmall());
    text.StoreFramePlacement(CAffineTrans(1, 0, 0, 0, 0, 0)); // y axis collapsed
    EXPECT_TRUE(text.IsFrameTextTooSmall());
    text.StoreFramePlacement(CAffineTrans());
    text.GetLetters().back()->m_Size = 0.2f; // the last letter's height rounds to 0
    text.RecalcLayout();
    EXPECT_TRUE(text.IsFrameTextTooSmall());
}

// An older design file's record ends after the kind and a whole-percent rate (here behind a
// version-59 text record without letters, whose run is 0: the arc shrinks onto the anchor).
TEST(DeformedText, ShortFormBeforeVersion90DerivesTheArcAndSavesTheFullForm) {
    Design design;
    design.fake.m_nLoadVersion = 59;
    ByteVector bytes;
    for (int v : {0, 0, 100, 100, 0, 0, 100, 100})
        testsupport::PutWord(bytes, v);
    auto putFloat = [&bytes](float f) {
        unsigned bits = 0;
        std::memcpy(&bits, &f, 4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(BYTE((bits >> (8 * i)) & 0xFF));
    };
    for (float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
        putFloat(v);
    for (int v : {0, 1, 0})
        testsupport::PutWord(bytes, v); // no letters, one line start
    putFloat(12.0f);
    putFloat(150.0f);
    testsupport::PutWord(bytes, 1); // centred
    testsupport::PutWord(bytes, 0);
    putFloat(123.5f);
    putFloat(456.5f);
    testsupport::PutWord(bytes, 24);
    testsupport::PutWord(bytes, 35);
    const CDesignServices services = design.services;
    const ArchiveBytes disk(Medium::Disk, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    CEmbDText text;
    disk.LoadObject(text, bytes);
    EXPECT_EQ(text.GetDeformKind(), 24);
    EXPECT_EQ(text.GetDeformRate(), 35.0f);
    EXPECT_EQ(text.GetArcRadius(), 0.0f);
    EXPECT_EQ(text.GetArcCenterX(), 123.0f);
    EXPECT_EQ(text.GetArcCenterY(), 456.0f);
    // Saved again it writes the full form, which a newer design reads back as it is.
    design.fake.m_nLoadVersion = 92;
    text.SetServices(design.services);
    const ArchiveBytes newer(Medium::Disk, [&design](CArchive& ar) { CDesignServices::Of(ar) = design.services; });
    CEmbDText again;
    newer.LoadObject(again, newer.StoreObject(text));
    EXPECT_EQ(again.GetDeformRate(), 35.0f);
    EXPECT_EQ(again.GetArcRadius(), text.GetArcRadius());
    EXPECT_EQ(again.GetArcCenterX(), text.GetArcCenterX());
    EXPECT_EQ(again.GetArcCenterY(), text.GetArcCenterY());
    EXPECT_EQ(again.GetArcRotation(), text.GetArcRotation());
}

TEST(DeformedText, ANumberThatIsNotFiniteRaisesTheArchiveException) {
    Design design;
    auto word = Word(design);
    const CDesignServices services = design.services;
    for (Medium medium : {Medium::Disk, Medium::Memory}) {
        for (int field = 0; field < 5; ++field) {
            const ArchiveBytes archive(medium, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
            const ByteVector bytes = archive.Store([&](CArchive& ar) {
                word->Serialize(ar);
                ar << WORD(24);
                for (int i = 0; i < 5; ++i)
                    ar << (i == field ? std::numeric_limits<float>::quiet_NaN() : 10.0f);
            });
            CEmbDText text;
            EXPECT_THROW(archive.LoadObject(text, bytes), CArchiveException) << field;
        }
        // The same record with finite numbers reads.
        const ArchiveBytes archive(medium, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
        const ByteVector bytes = archive.Store([&](CArchive& ar) {
            word->Serialize(ar);
            ar << WORD(24);
            for (int i = 0; i < 5; ++i)
                ar << 10.0f;
        });
        CEmbDText text;
        archive.LoadObject(text, bytes);
        EXPECT_EQ(text.GetArcRadius(), 10.0f);
    }
}

TEST(DeformedText, AKindNoDeformationKnowsLaysOutAsOrdinaryText) {
    Design design;
    auto word = Word(design);
    const CDesignServices services = design.services;
    const ArchiveBytes memory(Medium::Memory, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    CEmbDText odd(*word, 300, 50.0f);
    CEmbDText text;
    memory.LoadObject(text, memory.StoreObject(odd));
    EXPECT_EQ(text.GetDeformKind(), 300);
    EXPECT_FALSE(text.DeformsLetters());
    for (int i = 0; i < text.GetLetterCount(); ++i) {
        EXPECT_EQ(text.GetLetters()[size_t(i)]->m_LayoutX, word->GetLetters()[size_t(i)]->m_LayoutX);
        EXPECT_EQ(text.GetLetters()[size_t(i)]->m_LayoutY, word->GetLetters()[size_t(i)]->m_LayoutY);
    }
}

// ---- The user's road.

namespace {

ByteVector DeformDstBytes(const CSew& sew, CMorvSew* readBack) {
    CMorvSew stitches;
    stitches.m_Sew = sew;
    CRect box;
    sew.GetMinRect(&box, 1);
    stitches.m_Mask = CMask(box.left, box.bottom, box.Width(), box.Height(), 0, 0, 0, 0);
    const auto path =
        std::filesystem::temp_directory_path() / ("hoopdesk-deform-" + std::to_string(::getpid()) + ".dst");
    CDstFilter dst;
    EXPECT_TRUE(ExportStitchFile(dst, path.string().c_str(), stitches));
    std::ifstream in(path, std::ios::binary);
    ByteVector bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (readBack) {
        CDstFilter reader;
        EXPECT_TRUE(ImportStitchFile(reader, path.string().c_str(), *readBack));
    }
    std::filesystem::remove(path);
    return bytes;
}

std::vector<CPoint> NeedlePoints(const CSew& sew) {
    std::vector<CPoint> points;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        for (int k = 0; k < seg.GetPoints().GetSize(); ++k) {
            CPoint p;
            seg.GetPoints().GetAt(k, &p);
            points.push_back(p);
        }
    }
    return points;
}

struct DeformRoad {
    const char* name;
    int kind;
    float rate;
    Medium medium;
};

class DeformedTextRoad : public ::testing::TestWithParam<DeformRoad> {};

} // namespace

TEST_P(DeformedTextRoad, SewnStoredReadBackAndWrittenToDstAlike) {
    const DeformRoad& c = GetParam();
    Design design;
    design.fake.m_Threads = {11};
    auto word = Word(design);
    word->Rotate(1000, 1000, 15.0f);
    CEmbDText text(*word, c.kind, c.rate);
    text.RecalcLayout();
    SewInOrderOfParts(design, text);
    const CSew before = *text.GetSew();
    ASSERT_GT(before.GetStitchCount(), 50);

    const CDesignServices services = design.services;
    const ArchiveBytes archive(c.medium, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    CEmbDText back;
    archive.LoadObject(back, archive.StoreObject(text));
    EXPECT_EQ(back.GetDeformKind(), c.kind);
    SewInOrderOfParts(design, back);
    const CSew after = *back.GetSew();
    EXPECT_EQ(NeedlePoints(after), NeedlePoints(before));

    CMorvSew readBefore, readAfter;
    EXPECT_EQ(DeformDstBytes(after, &readAfter), DeformDstBytes(before, &readBefore));
    EXPECT_EQ(NeedlePoints(readAfter.m_Sew), NeedlePoints(readBefore.m_Sew));
    EXPECT_GT(readAfter.m_Sew.GetStitchCount(), 50);
}

INSTANTIATE_TEST_SUITE_P(Lettering, DeformedTextRoad,
                         ::testing::Values(DeformRoad{"ArchKind18DesignFile", 18, 20.0f, Medium::Disk},
                                           DeformRoad{"ArchKind18Memory", 18, 20.0f, Medium::Memory},
                                           DeformRoad{"ArcKind24DesignFile", 24, 30.0f, Medium::Disk},
                                           DeformRoad{"ArcKind24Memory", 24, 30.0f, Medium::Memory}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Handles.

TEST(DeformHandles, KindZeroRateHandleSitsHalfwayDownTheLeftEdge) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 0, 50.0f);
    text.RecalcLayout();
    const CDeformEnvelope& e = text.GetEnvelope();
    ASSERT_EQ(e.m_InnerLeft, e.m_OuterLeft);
    EXPECT_NEAR(e.m_RateHandle.x, e.m_OuterLeft, 1e-3f);
    EXPECT_NEAR(e.m_RateHandle.y, (e.m_EnvelopeTop + e.m_EnvelopeBottom) / 2, 1e-3f);
    EXPECT_TRUE(text.IsRateHandleVertical());
    // Eight pixels to its left (the fake view shows design units as pixels).
    IDesignView& view = design.fake;
    const CPoint centre = text.RateHandleCentre(view);
    EXPECT_EQ(centre.x, CEMath::round(e.m_RateHandle.x) - 8);
    // The hit box: left and top in, right and bottom out.
    int vertical = -1;
    EXPECT_TRUE(text.HitTestRateHandle(view, CPoint(centre.x - 8, centre.y - 8), &vertical));
    EXPECT_EQ(vertical, TRUE);
    EXPECT_TRUE(text.HitTestRateHandle(view, CPoint(centre.x + 7, centre.y + 7), nullptr));
    EXPECT_FALSE(text.HitTestRateHandle(view, CPoint(centre.x + 8, centre.y), nullptr));
    EXPECT_FALSE(text.HitTestRateHandle(view, CPoint(centre.x, centre.y + 8), nullptr));
    // The arc handles are not there for an envelope.
    EXPECT_FALSE(text.HitTestArcRotationHandle(view, CPoint(centre.x, centre.y)));
}

TEST(DeformHandles, RateFromADraggedPoint) {
    Design design;
    auto word = Word(design);
    // Kind 6 runs from (L, Y0) to (m, Y0): beyond its end 100, before its start below 0.
    CEmbDText narrow(*word, 6, 30.0f);
    narrow.RecalcLayout();
    const CDeformEnvelope& e = narrow.GetEnvelope();
    const float m = (e.m_OuterLeft + e.m_OuterRight) / 2;
    struct Case {
        float x;
        float low, high;
    } cases[] = {{m + 200, 100.0f, 100.0f}, {e.m_OuterLeft - 100, -1e9f, -1.0f},
                 {(e.m_OuterLeft + m) / 2, 49.9f, 50.1f}};
    for (const Case& c : cases) {
        float rate = 77.0f;
        narrow.GetRateFromPoint(c.x, e.m_EnvelopeTop + 30, &rate);
        EXPECT_GE(rate, c.low) << c.x;
        EXPECT_LE(rate, c.high) << c.x;
    }

    CEmbDText arc(*word, 24, 30.0f);
    arc.RecalcLayout();
    const float cx = arc.GetArcCenterX(), cy = arc.GetArcCenterY();
    // Past the centre: no chord, the root search gives pi, the rate the arc over the run (100).
    float rate = 0.0f;
    arc.GetRateFromPoint(cx - 300, cy, &rate);
    EXPECT_NEAR(rate, 100.0f * (2 * kPi * arc.GetArcRadius() * 0.3f) / arc.GetRunLength(0, FALSE), 0.5);
    EXPECT_NEAR(rate, 100.0f, 0.5f);
    // A chord longer than the run: the half angle at its smallest, the rate near 0.
    arc.GetRateFromPoint(cx + 5000, cy, &rate);
    EXPECT_GE(rate, 0.0f);
    EXPECT_LT(rate, 0.01f);
    // Along the text's own chord the rate comes back near the current one.
    const CLetter& last = *arc.GetLetters().back();
    const float chordEnd = float(cx + std::sin(arc.GetRunLength(0, FALSE) / 2 / arc.GetArcRadius()) * arc.GetArcRadius());
    arc.GetRateFromPoint(chordEnd, last.m_LayoutY, &rate);
    EXPECT_NEAR(rate, 30.0f, 1.0f);
}

TEST(DeformHandles, ArcHeightAndRotationDrags) {
    Design design;
    auto word = Word(design);
    CEmbDText arc(*word, 24, 30.0f);
    arc.RecalcLayout();
    const float cx = arc.GetArcCenterX(), cy = arc.GetArcCenterY(), R = arc.GetArcRadius();
    float height = 0.0f;
    arc.GetArcLetterHeightFromPoint(cx, cy - R - 30, &height);
    EXPECT_EQ(height, 50.0f); // held at 5 mm
    arc.GetArcLetterHeightFromPoint(cx, cy - R - 120, &height);
    EXPECT_NEAR(height, 120.0f, 0.01f);
    float angle = 0.0f;
    arc.GetArcRotationFromPoint(cx + R, cy, &angle);
    EXPECT_NEAR(std::fabs(angle), 90.0f, 0.5f);
    IDesignView& view = design.fake;
    const CPoint rotation = arc.ArcRotationHandleCentre(view);
    EXPECT_TRUE(arc.HitTestArcRotationHandle(view, CPoint(rotation.x + 8, rotation.y - 9)));
    EXPECT_FALSE(arc.HitTestArcRotationHandle(view, CPoint(rotation.x + 9, rotation.y)));
    const CPoint across = arc.ArcHeightHandleCentre(view);
    EXPECT_TRUE(arc.HitTestArcHeightHandle(view, across));
    EXPECT_NEAR(across.y, cy - R - arc.GetMaxLetterHeightInDesign(), 1.0f);
}

TEST(DeformHandles, BisectionAndItsEdges) {
    // sin x = x / 2 near 1.8955.
    const double root = FindRootByBisection(0.00001, kPi, 0.0001, [](double x) { return ArcChordEquation(x, 0.5); });
    EXPECT_NEAR(root, 1.89549, 0.0002);
    // Swapped ends and a negative tolerance still find it.
    EXPECT_NEAR(FindRootByBisection(kPi, 0.00001, -1.0, [](double x) { return ArcChordEquation(x, 0.5); }), 1.8954942670339809,
                1e-9);
    // One side at both ends: the end nearer 0.
    EXPECT_EQ(FindRootByBisection(0.00001, kPi, 0.01, [](double x) { return ArcChordEquation(x, 2.0); }), 0.00001);
    // Equal ends leave the rate.
    float rate = 42.0f;
    ProjectRatePercent(CFPoint(5, 5), CFPoint(1, 1), CFPoint(1.005f, 1.0f), &rate);
    EXPECT_EQ(rate, 42.0f);
}

TEST(DeformHandles, RateFromAPointLeavesTheRateWithoutARun) {
    Design design;
    auto word = Word(design, 0.0f);
    CEmbDText arc(*word, 24, 30.0f);
    arc.RecalcLayout();
    float rate = 33.0f;
    arc.GetRateFromPoint(arc.GetArcCenterX() + 10, arc.GetArcCenterY() - 10, &rate);
    EXPECT_EQ(rate, 33.0f);
}

TEST(DeformedText, AFramedTextPastedFromTheClipboardReDerivesItsPlacement) {
    Design design;
    CLetterList letters;
    for (int i = 0; i < 3; ++i)
        letters.push_back(FontLetter(1, 'H', 200, ShapeH(), 11));
    design.fonts.m_Shapes[{1, 'H'}] = ShapeH();
    CEmbNText field(design.services, std::move(letters), CLineStarts{}, 1000, 1000, 10, 100, 0, FALSE, 0, 0, TRUE,
                    TRUE, 1, 1);
    field.MakeFrameLetters();
    // A frame wider and taller than the letters: the fit scales them.
    const CRect letterRect = field.GetFrameRect();
    field.SetFrameRect(CRect(letterRect.left, letterRect.top - 100, letterRect.right + 400, letterRect.bottom + 100));
    field.UpdateFrameCorners();
    CEmbNText expected(field);
    expected.UpdateFrame(nullptr);
    ASSERT_NE(*expected.GetTransform(), CAffineTrans());

    CEmbDText text(field, 18, 20.0f);
    text.RecalcLayout();
    ASSERT_EQ(*text.GetTransform(), CAffineTrans()); // not fitted yet
    const CDesignServices services = design.services;
    const ArchiveBytes clipboard(Medium::Memory, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    CEmbDText pasted;
    clipboard.LoadObject(pasted, clipboard.StoreObject(text));
    EXPECT_EQ(*pasted.GetTransform(), *expected.GetTransform());
    // The fit without the frame's own transform (the identity here) is kept for the envelope.
    EXPECT_EQ(pasted.GetFramePlacement(), *expected.GetTransform());
    // From a design file the placement is taken as stored.
    const ArchiveBytes disk(Medium::Disk, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    CEmbDText loaded;
    disk.LoadObject(loaded, disk.StoreObject(text));
    EXPECT_EQ(*loaded.GetTransform(), CAffineTrans());
}

TEST(DeformedText, TheSameKindLaysNothingOutAndNoLettersKeepTheEnvelope) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 12, 50.0f);
    text.RecalcLayout();
    text.GetLetters()[0]->m_LayoutX += 500.0f;
    text.SetDeformKind(12);
    EXPECT_EQ(text.GetLetters()[0]->m_LayoutX, word->GetLetters()[0]->m_LayoutX + 500.0f);
    const CDeformEnvelope before = text.GetEnvelope();
    text.SetLetters(CLetterList{}, CLineStarts{}, TRUE);
    text.CalcEnvelopeExtents();
    EXPECT_EQ(text.GetEnvelope().m_OuterLeft, before.m_OuterLeft);
    EXPECT_EQ(text.GetEnvelope().m_EnvelopeBottom, before.m_EnvelopeBottom);
}

TEST(DeformedText, EnvelopeSidesCloserThanFiveMillimetresAreTooSmall) {
    Design design;
    auto word = Word(design);
    CEmbDText probe(*word, 16, 0.0f);
    probe.RecalcLayout();
    const float H = probe.GetEnvelope().m_EnvelopeBottom - probe.GetEnvelope().m_EnvelopeTop;
    ASSERT_GT(H, 100.0f);
    // Kind 16 brings both ends of the sides together to H (1 - k).
    for (const auto& [side, small] : std::vector<std::pair<float, bool>>{{40.0f, true}, {60.0f, false}}) {
        CEmbDText text(*word, 16, 100.0f * (1.0f - side / H));
        text.RecalcLayout();
        EXPECT_EQ(text.IsFrameTextTooSmall() != FALSE, small) << side;
    }
}

TEST(DeformedText, ArcRateHandleAtTheTextsEndOrTheOutlinesStart) {
    Design design;
    auto word = Word(design);
    // Kind 25 covering more than the whole circle: the handle on the outline's first point.
    CEmbDText over(*word, 25, 150.0f);
    over.RecalcLayout();
    CPolylineBufI outline;
    ASSERT_NE(over.GetArcCircle(), nullptr);
    over.GetArcCircle()->GetOutline(outline);
    ASSERT_GT(outline.m_nCount, 8);
    EXPECT_EQ(over.GetEnvelope().m_RateHandle.x, float(outline.m_pBuf[0].x));
    EXPECT_EQ(over.GetEnvelope().m_RateHandle.y, float(outline.m_pBuf[0].y));
    // Kind 24: at the end of the text, right of the anchor on the upper half, on the circle.
    CEmbDText arc(*word, 24, 30.0f);
    arc.RecalcLayout();
    const CFPoint handle = arc.GetEnvelope().m_RateHandle;
    EXPECT_GT(handle.x, arc.GetLetters().back()->m_LayoutX);
    EXPECT_LT(handle.y, arc.GetArcCenterY());
    EXPECT_NEAR(std::hypot(handle.x - arc.GetArcCenterX(), handle.y - arc.GetArcCenterY()), arc.GetArcRadius(), 2.0);
    // The outer polyline lies one letter height further out.
    const CFPoint outer = arc.GetEnvelope().m_TopCurve.GetPointAtRatio(0.5f);
    EXPECT_NEAR(std::hypot(outer.x - arc.GetArcCenterX(), outer.y - arc.GetArcCenterY()),
                arc.GetArcRadius() + int(arc.GetMaxLetterHeightInDesign()), 2.0);
    CRect rect;
    arc.GetArcOuterRect(&rect);
    EXPECT_NEAR(rect.Width(), 2 * (arc.GetArcRadius() + arc.GetMaxLetterHeightInDesign()), 1.0);
}

TEST(DeformedText, LetterHandleHooksFollowTheKind) {
    Design design;
    auto word = Word(design);
    CEmbDText envelope(*word, 18, 20.0f);
    envelope.RecalcLayout();
    const CFPoint p(1100.0f, 1000.0f);
    const CFPoint back = envelope.UndeformLetterPoint(envelope.DeformLetterPoint(p));
    EXPECT_NEAR(back.x, p.x, 3.0f);
    EXPECT_NEAR(back.y, p.y, 1.0f);
    EXPECT_FALSE(envelope.LaysOutInDesign());
    CEmbDText down(*word, 25, 30.0f);
    EXPECT_TRUE(down.LaysOutInDesign());
    EXPECT_TRUE(down.RunsBackward());
    EXPECT_FALSE(CEmbDText(*word, 24, 30.0f).RunsBackward());
}

// A face that cannot be switched to the writing direction during the arc layout: message 8851
// once, the letter keeps its face, every letter is placed, and no save is started.
TEST(DeformedText, AFailedFaceSwitchOnTheArcIsReportedOnceAndTheLayoutGoesOn) {
    Design design;
    CLetterList letters;
    for (int i = 0; i < 3; ++i) {
        auto tt = std::make_unique<TestTrueTypeLetter>();
        tt->m_LetterSew.m_Mask.SetMask(0, 0, 100, 100, 0, 0, 0, 0);
        tt->m_Size = 100;
        tt->m_bVerticalFace = TRUE; // a vertical face in horizontal writing
        tt->m_bFailSwitch = TRUE;
        letters.push_back(std::move(tt));
    }
    const CEmbNText word(design.services, std::move(letters), {}, 1000, 1000, 0, 100, 1, FALSE, 0, 0, FALSE, FALSE,
                         1, 1);
    design.fake.m_Messages.clear();
    design.fonts.m_Progress.clear();
    CEmbDText text(word, 24, 30.0f);
    design.fake.m_Messages.clear();
    design.fonts.m_Progress.clear();
    text.RecalcLayout();
    EXPECT_EQ(design.fake.m_Messages, (std::vector<UINT>{CEmbNText::kGlyphFailedMessage}));
    EXPECT_EQ(design.fonts.m_Progress, (std::vector<int>{6, -1}));
    EXPECT_TRUE(text.GetLetter(2)->IsVerticalFace());
    // Every letter stands on the circle.
    for (const auto& letter : text.GetLetters())
        EXPECT_NEAR(std::hypot(letter->m_LayoutX - text.GetArcCenterX(), letter->m_LayoutY - text.GetArcCenterY()),
                    text.GetArcRadius(), 2.0);
}

// Every prefix of a deformed text's record is refused, and the text read into keeps what it had.
TEST(DeformedText, EveryTruncationOfItsRecordIsRefusedWithoutAHalfBuiltText) {
    Design design;
    auto word = Word(design);
    CEmbDText source(*word, 24, 30.0f);
    const CDesignServices services = design.services;
    for (const Medium medium : {Medium::Memory, Medium::Disk}) {
        const ArchiveBytes archive(medium, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
        const ByteVector bytes = archive.StoreObject(source);
        CEmbDText target(*word, 18, 20.0f);
        target.RecalcLayout();
        for (size_t length = 0; length < bytes.size(); length += (length < 60 || bytes.size() - length < 40 ? 1 : 7)) {
            EXPECT_THROW(archive.LoadObject(target, ByteVector(bytes.begin(), bytes.begin() + long(length))),
                         CArchiveException)
                << length;
            ASSERT_EQ(target.GetDeformKind(), 18) << length;
            ASSERT_EQ(target.GetDeformRate(), 20.0f) << length;
            ASSERT_EQ(target.GetLetterCount(), 3) << length;
        }
    }
}

TEST(DeformedText, AMirroredPlacementRunsTheArcTheOtherWay) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 24, 30.0f);
    text.RecalcLayout();
    text.Scale(1000, 0, -1.0f, 1.0f); // mirrored about x = 1000
    ASSERT_LT(text.GetTransform()->Det(), 0.0f);
    EXPECT_EQ(text.GetArcRotation(), 0.0f);
    float previousX = 1e9f;
    for (const auto& letter : text.GetLetters()) {
        EXPECT_LT(letter->m_LayoutX, previousX) << "right to left, as the mirrored word reads";
        EXPECT_LT(letter->m_LayoutY, text.GetArcCenterY());
        // The base angle 180 on the mirrored circle's top, which runs leftwards.
        EXPECT_LT(std::fabs(std::remainder(double(letter->m_LayoutAngle), 360.0)), 40.0);
        previousX = letter->m_LayoutX;
    }
}

TEST(DeformedText, ArcForAPathTextCoversTheRunBelowTheBasePoint) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 24, 50.0f);
    text.RecalcLayout();
    text.BuildArcForPathText();
    CEmbCirc* arc = text.GetArcCircle();
    ASSERT_NE(arc, nullptr);
    int kind = -1;
    float start = 0, end = 0;
    arc->GetCircleShape(kind, start, end);
    EXPECT_EQ(kind, 1);
    // Half the circle at rate 50, centred on the top (270 degrees).
    EXPECT_NEAR(start, 180.0f, 0.01f);
    EXPECT_NEAR(end, 360.0f, 0.01f);
    const double run = text.GetRunLength(0, TRUE);
    const double radius = run / (2 * kPi * 0.5);
    const CRect& rect = arc->GetEllipseRect();
    EXPECT_NEAR(rect.Width(), 2 * radius, 1.0);
    // Left aligned from x 1000: the top of the circle is the middle of the run, on the base line.
    EXPECT_EQ(rect.top, 1000);
    EXPECT_NEAR((rect.left + rect.right) / 2.0, 1000 + run / 2, 1.0);
    // The arc numbers themselves stay.
    EXPECT_EQ(text.GetDeformRate(), 50.0f);
}

// A letter size far past the int range (a damaged record) is held to it where heights are
// reported as ints, as the frame-size test reads them.
TEST(DeformedText, AWildLetterHeightIsHeldToTheIntRange) {
    Design design;
    auto word = Word(design);
    CEmbDText text(*word, 0, 0.0f);
    text.RecalcLayout();
    text.GetLetters().back()->m_Size = 3e9f;
    int height = 0;
    text.GetAllLetterHeightInDesign(&height);
    EXPECT_EQ(height, std::numeric_limits<int>::max());
    CDWordArray last;
    last.Add(2);
    text.GetSelLetterHeightInDesign(last, &height);
    EXPECT_EQ(height, std::numeric_limits<int>::max());
    text.IsFrameTextTooSmall();
}
