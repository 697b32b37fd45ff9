/*
 * Runs CTTFSew against real fonts, from measuring a glyph through tracing its outline to filling a
 * region with stitches. Expected extents are worked out separately from the font file's own
 * tables, so the tests need the DejaVu fonts installed. Outlines are appended to the caller's
 * arrays, and a call that fails must leave those arrays and the letter's extent untouched. Test
 * hooks hold the tracer back to check the time limit, and a host with a worker pool shows which
 * thread traces and which one waits.
 */
#include "editor/model/fonts/TTFGeometry.h"
#include "shared/letters/TTFontList.h"

#include "shared/generation/GenerationRunner.h"
#include "shared/generation/GenerationPool.h"
#include "testsupport/FakeDesignServices.h"

#include "makerlibs/glyphtrace/tests/TtfFile.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

LOGFONTA TtfTestFace(const char* name, LONG weight = 400) {
    LOGFONTA lf{};
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    lf.lfWeight = weight;
    // Height and width are odd values on purpose: measuring has to replace them, and a test would
    // notice if they came through.
    lf.lfHeight = 77;
    lf.lfWidth = 9;
    return lf;
}

// The glyph's extent by the engine's rules on the file's own tables, at the 500-unit ascent.
struct ExpectedExtent {
    int height, innerWidth, innerHeight, leftMargin, topMargin, rightMargin, bottomMargin;
};

// The height is found in two steps: the ascent at height 500, then the height that brings that
// ascent to about 500. With ascent 800, descent 200 and em 960 the cell is 1000, ascent500 is 400
// and the height 250000 / 400 = 625. At scale 0.625 the ascent is 500, the leading 500 + 125 - 600
// = 25 and the inner height 475. The rounding of each value has to stay as it is, or results drift
// by a unit.
ExpectedExtent ExpectedFor(const glyphtrace::test::TtfFile& file, int glyph) {
    const int cell = file.WinAscent() + file.WinDescent();
    const long ascent500 = std::lround(file.WinAscent() * 500.0 / cell);
    const int height = int(500 * 500 / ascent500);
    const double s = double(height) / cell;
    const long ascent = std::lround(file.WinAscent() * s);
    const long leading = ascent + std::lround(file.WinDescent() * s) - std::lround(file.UnitsPerEm() * s);
    const auto box = file.Box(glyph);
    // Edges are rounded outwards, down on the left and up at the top, so the whole-number box
    // still encloses the outline.
    const int originX = int(std::floor(box[0] * s)), originY = int(std::ceil(box[3] * s));
    const int blackX = int(std::ceil(box[2] * s)) - originX, blackY = originY - int(std::floor(box[1] * s));
    const int advance = int(std::lround(file.Advance(glyph) * s));
    // Side and bottom margins count only what sticks out of the advance width or below the
    // baseline, so a glyph that stays inside gets 0 and not a negative margin.
    return {height,
            advance,
            int(ascent - leading),
            std::max(0, -originX),
            int(leading),
            std::max(0, originX + blackX - advance),
            std::max(0, blackY - originY)};
}

} // namespace

TEST(TTFSewTest, TheExtentFollowsTheEngineRulesAtTheAscentOf500) {
    const glyphtrace::test::TtfFile file(kDejaVuSans);
    ASSERT_TRUE(file.Ok());
    // Used only to find the glyph's index, which does not depend on the size of 100 given here.
    const QRawFont face(QString(kDejaVuSans), 100);
    for (const char16_t c : {u'H', u'g'}) {
        const ExpectedExtent e = ExpectedFor(file, int(face.glyphIndexesForString(QString(QChar(c)))[0]));
        CTTFSew sew;
        LOGFONTA lf = TtfTestFace("DejaVu Sans");
        ASSERT_TRUE(sew.MeasureGlyph(lf, WORD(c), TRUE)) << char(c);
        EXPECT_EQ(lf.lfHeight, e.height) << char(c);
        EXPECT_EQ(lf.lfWidth, 0) << char(c);
        const CMask& m = sew.m_Mask;
        EXPECT_EQ(m.Left(), 0) << char(c);
        EXPECT_EQ(m.Bottom(), 0) << char(c);
        EXPECT_EQ(m.FWidth(), e.innerWidth) << char(c);
        EXPECT_EQ(m.FHeight(), e.innerHeight) << char(c);
        EXPECT_EQ(m.FLeft(), e.leftMargin) << char(c);
        EXPECT_EQ(m.Right(), e.innerWidth + e.leftMargin + e.rightMargin) << char(c);
        // Heights run upwards into negative values from 0 at the foot of the box. A part hanging
        // 60 below the baseline puts the inner bottom at -60, and the top lies above it by the
        // inner height and the top margin.
        EXPECT_EQ(m.FBottom(), -e.bottomMargin) << char(c);
        EXPECT_EQ(m.Top(), -(e.innerHeight + e.topMargin + e.bottomMargin)) << char(c);
    }
    // "g" hangs below the baseline, "H" stands on it.
    CTTFSew h, g;
    LOGFONTA lf = TtfTestFace("DejaVu Sans");
    ASSERT_TRUE(h.MeasureGlyph(lf, u'H', TRUE));
    ASSERT_TRUE(g.MeasureGlyph(lf, u'g', TRUE));
    EXPECT_EQ(h.m_Mask.FBottom(), 0);
    EXPECT_LT(g.m_Mask.FBottom(), -50);
}

TEST(TTFSewTest, TheListedFaceLendsItsHeightAndAnUnmappedGlyphIsNotMeasured) {
    CTTFontList faces(CTTFontList::Source::Empty);
    LOGFONTA listed = TtfTestFace("DejaVu Sans");
    listed.lfHeight = -12;
    listed.lfWidth = 3;
    faces.AddFont(listed);
    CTTFSew sew(&faces);
    LOGFONTA lf = TtfTestFace("DejaVu Sans");
    ASSERT_TRUE(sew.MeasureGlyph(lf, u'H', TRUE));
    // The listed face's height and width win over the size that would bring the ascent to 500.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWidth, 3);

    // Kept to show that a failed measurement leaves the previous extent in place.
    const CMask before = sew.m_Mask;
    EXPECT_FALSE(sew.MeasureGlyph(lf, 0xE123, TRUE));
    EXPECT_EQ(sew.m_Mask.Right(), before.Right());
    EXPECT_EQ(sew.m_Mask.Top(), before.Top());
}

TEST(TTFSewTest, AnOutlineFillsTheBlackBoxOneContourAtATime) {
    for (const auto& [c, contours] : {std::pair{u'H', 1u}, std::pair{u'g', 2u}, std::pair{u'8', 3u}}) {
        CTTFSew sew;
        CMask extent;
        // Each array starts with one empty entry. It has to stay first and empty, which shows that
        // contours are added behind what the caller already has.
        std::vector<CPolylineBufI> exact(1), densified(1);
        ASSERT_TRUE(sew.MakeGlyphOutline(TtfTestFace("DejaVu Sans"), WORD(c), extent, exact, densified))
            << char(c);
        ASSERT_EQ(exact.size(), 1 + contours) << char(c);
        ASSERT_EQ(densified.size(), 1 + contours) << char(c);
        EXPECT_EQ(exact[0].m_nCount, 0) << char(c);
        EXPECT_EQ(extent.Right(), sew.m_Mask.Right()) << char(c);
        EXPECT_EQ(extent.Top(), sew.m_Mask.Top()) << char(c);
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        for (size_t i = 1; i < exact.size(); ++i) {
            EXPECT_GE(densified[i].m_nCount, exact[i].m_nCount) << char(c);
            for (int k = 0; k < exact[i].m_nCount; ++k) {
                const CPoint p = exact[i].m_pBuf[k];
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
        }
        // Points are whole numbers, so the outline may miss the black box by one unit.
        EXPECT_NEAR(right - left, sew.m_BlackBoxX, 1) << char(c);
        EXPECT_NEAR(bottom - top, sew.m_BlackBoxY, 1) << char(c);
    }
}

// A glyph with nothing to draw is a success with no contours; a character without a glyph is a
// failure. Callers have to go by the result, as the arrays are empty both times.
TEST(TTFSewTest, ASpaceHasNoContoursAndAnUnmappedCharacterFails) {
    CTTFSew sew;
    std::vector<CPolylineBufI> exact, densified;
    EXPECT_TRUE(sew.BuildOutline(TtfTestFace("DejaVu Sans"), u' ', exact, densified));
    EXPECT_TRUE(exact.empty());
    EXPECT_FALSE(sew.BuildOutline(TtfTestFace("DejaVu Sans"), 0xE123, exact, densified));
    EXPECT_TRUE(exact.empty());
    EXPECT_TRUE(densified.empty());
}

TEST(TTFSewTest, AHeldBackTracerIsCancelledAtTheLimitAndTheLetterStaysAsItWas) {
    CTTFSew sew(nullptr, std::chrono::milliseconds(100));
    bool sawCancel = false;
    // Holds the tracer until it is told to stop, so the call can end only through its 100 ms
    // limit. Reading sawCancel straight after the call relies on the tracer having left this hook
    // by then.
    sew.SetTraceHookForTest([&](const std::atomic<bool>& cancel) {
        while (!cancel.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawCancel = true;
    });
    const CMask extent(5, 6, 7, 8, 1, 2, 3, 4);
    CMask letter = extent;
    // Different lengths here, and different numbers in the mask above, make a partial or swapped
    // write visible.
    std::vector<CPolylineBufI> exact(2), densified(3);
    EXPECT_FALSE(sew.MakeGlyphOutline(TtfTestFace("DejaVu Sans"), u'H', letter, exact, densified));
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(exact.size(), 2u);
    EXPECT_EQ(densified.size(), 3u);
    EXPECT_EQ(letter.Left(), extent.Left());
    EXPECT_EQ(letter.Right(), extent.Right());
    EXPECT_EQ(letter.Top(), extent.Top());
    EXPECT_EQ(letter.Bottom(), extent.Bottom());
    EXPECT_EQ(letter.FTop(), extent.FTop());

    // A hook that lets the tracer go within the limit changes nothing.
    CTTFSew quick(nullptr, std::chrono::milliseconds(100));
    quick.SetTraceHookForTest([](const std::atomic<bool>&) {});
    EXPECT_TRUE(quick.MakeGlyphOutline(TtfTestFace("DejaVu Sans"), u'H', letter, exact, densified));
    // The two entries from before plus the one contour of H.
    EXPECT_EQ(exact.size(), 3u);
}

// Listed character sets are tried in the order they were added, and one is taken only if its code
// converts back to the same character. The euro sign has a code in the Russian page too, but the
// ANSI page comes first and gives 0x80. The Cyrillic letter fails there, and the Russian page
// gives 0xC6, ahead of the Japanese one.
TEST(TTFSewTest, TheServiceCodeComesFromTheFirstCharacterSetThatTakesTheCharacterThereAndBack) {
    CTTFontList faces(CTTFontList::Source::Empty);
    for (const BYTE charset : {BYTE(ANSI_CHARSET), BYTE(RUSSIAN_CHARSET), BYTE(SHIFTJIS_CHARSET)}) {
        LOGFONTA lf = TtfTestFace("Listed");
        lf.lfCharSet = charset;
        faces.AddFont(lf);
    }
    struct Case {
        const char* face;
        BYTE charSetIn;
        WORD character;
        WORD code;
        BYTE charSetOut;
    };
    // The incoming set 7 is none of the listed ones, so a 7 coming out means the field was left
    // alone.
    const Case cases[] = {
        {"Listed", 7, u'A', 'A', ANSI_CHARSET},
        {"Listed", 7, u'\u00E9', 0xE9, ANSI_CHARSET},
        {"Listed", 7, u'\u20AC', 0x80, ANSI_CHARSET},
        // Only in the second and third sets: their code pages' codes, lead byte high.
        {"Listed", 7, u'\u0416', 0xC6, RUSSIAN_CHARSET},
        {"Listed", 7, u'\u3042', 0x82A0, SHIFTJIS_CHARSET},
        // In none: the last page's replacement, the set left.
        {"Listed", 7, u'\u05D0', '?', 7},
        // Not listed: the program's own page.
        {"Unlisted", 7, u'\u00E9', 0xE9, 7},
        {"Unlisted", 7, u'\u0416', '?', 7},
        // A symbol face takes its codes as they are.
        {"Listed", SYMBOL_CHARSET, 0xF041, 0xF041, SYMBOL_CHARSET},
    };
    CTTFSew sew(&faces);
    for (const Case& c : cases) {
        LOGFONTA lf = TtfTestFace(c.face);
        lf.lfCharSet = c.charSetIn;
        EXPECT_EQ(sew.ConvertCharForFace(lf, c.character), c.code) << c.face << " " << c.character;
        EXPECT_EQ(lf.lfCharSet, c.charSetOut) << c.face << " " << c.character;
    }
}

namespace {

// An application that counts its wait turns, in which a window handles its messages, and keeps a
// pool of workers as the editor's does.
class TtfWaitingHost : public testsupport::FakeDesignServices {
public:
    CGenerationPool* GetGenerationPool() override { return &m_Pool; }
    void WaitWhileWorking(const std::function<bool()>& finished) override {
        // Noted before the base class starts to wait, so the test can tell which thread turned the
        // loop.
        m_WaitThread = std::this_thread::get_id();
        FakeDesignServices::WaitWhileWorking(finished);
    }

    // One worker is enough here, but a trace that never ended would block the next glyph.
    CGenerationPool m_Pool{1};
    std::thread::id m_WaitThread;
};

} // namespace

// The tracer runs on the application's worker, the window kept alive while a glyph is waited for:
// a slow glyph turns the window's loop on the calling thread, a quick one is answered at once, and
// a held-back one is cancelled at the limit as before.
TEST(TTFSewTest, GlyphsAreTracedOnTheApplicationsWorkerWithTheWindowKeptAlive) {
    // Declared before the CTTFSew objects that hold its address, so it outlives them.
    TtfWaitingHost host;
    std::thread::id tracer;
    CTTFSew slow(nullptr, std::chrono::milliseconds(10000), &host);
    slow.SetTraceHookForTest([&](const std::atomic<bool>&) {
        tracer = std::this_thread::get_id();
        // Sleeps past the quiet wait, so the caller has to start turning the window's loop, yet
        // stays far below the limit of 10 seconds.
        std::this_thread::sleep_for(CGenerationRunner::kQuietWait + std::chrono::milliseconds(80));
    });
    // The same letter as a plain request without the application traces it.
    CMask plainLetter;
    std::vector<CPolylineBufI> plainExact, plainDensified;
    CTTFSew plain;
    ASSERT_TRUE(
        plain.MakeGlyphOutline(TtfTestFace("DejaVu Sans"), u'H', plainLetter, plainExact, plainDensified));
    CMask letter;
    std::vector<CPolylineBufI> exact, densified;
    EXPECT_TRUE(slow.MakeGlyphOutline(TtfTestFace("DejaVu Sans"), u'H', letter, exact, densified));
    // Sizes are asserted before the loops index both arrays side by side.
    ASSERT_EQ(exact.size(), plainExact.size());
    ASSERT_EQ(densified.size(), plainDensified.size());
    for (size_t i = 0; i < exact.size(); ++i) {
        ASSERT_EQ(exact[i].m_nCount, plainExact[i].m_nCount);
        for (int k = 0; k < exact[i].m_nCount; ++k)
            EXPECT_EQ(exact[i].m_pBuf[size_t(k)], plainExact[i].m_pBuf[size_t(k)]);
    }
    EXPECT_EQ(letter.Left(), plainLetter.Left());
    EXPECT_EQ(letter.Right(), plainLetter.Right());
    EXPECT_EQ(letter.Top(), plainLetter.Top());
    EXPECT_EQ(letter.Bottom(), plainLetter.Bottom());
    EXPECT_NE(tracer, std::this_thread::get_id());
    EXPECT_EQ(host.m_nWaits, 1);
    EXPECT_GT(host.m_nWaitTurns, 0);
    EXPECT_EQ(host.m_WaitThread, std::this_thread::get_id());

    CTTFSew quick(nullptr, std::chrono::milliseconds(10000), &host);
    EXPECT_TRUE(quick.MakeGlyphOutline(TtfTestFace("DejaVu Sans"), u'I', letter, exact, densified));
    CTTFSew held(nullptr, std::chrono::milliseconds(50), &host);
    held.SetTraceHookForTest([](const std::atomic<bool>& cancel) {
        while (!cancel.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // The array now holds the contours of H and I; the cancelled call must not add to them.
    const size_t before = exact.size();
    EXPECT_FALSE(held.MakeGlyphOutline(TtfTestFace("DejaVu Sans"), u'H', letter, exact, densified));
    EXPECT_EQ(exact.size(), before);
}

namespace {

// Every installed face, and a face whose Windows ascent and descent lie far beyond its em (its
// leading outgrows its ascent): the letter's box stands above the baseline, its top at the
// face's ascent, and a letter's stitches lie in it, so the letter is drawn upright in its frame.
TEST(TTFSewTest, EveryFaceGivesABoxAboveZeroWithTheLetterInIt) {
    QStringList families = QFontDatabase::families();
    families.append(QStringLiteral("DejaVu Math TeX Gyre"));
    int measured = 0;
    for (const QString& family : families) {
        const QByteArray name = family.toLatin1();
        SCOPED_TRACE(name.constData());
        CTTFSew sew;
        LOGFONTA lf = TtfTestFace(name.constData());
        if (!sew.MeasureGlyph(lf, u'H', TRUE))
            continue; // no outline face, or no "H"
        ++measured;
        const CMask& m = sew.m_Mask;
        EXPECT_GT(m.FHeight(), 0);
        EXPECT_GE(m.FTop() - m.Top(), 0) << "the top margin";
        // y grows downwards, so the top of the box has to be the smaller number.
        EXPECT_LT(m.Top(), m.FBottom());
        CMorvSew letter;
        if (!sew.MakeGlyphRegion(TtfTestFace(name.constData()), u'H', 1, letter))
            continue;
        CRect box;
        letter.m_Sew.GetMinRect(&box, 0);
        // One unit is allowed at either end for rounding to whole stitches.
        EXPECT_GE(box.top, letter.m_Mask.Top() - 1);
        EXPECT_LE(box.bottom, letter.m_Mask.Bottom() + 1);
        EXPECT_LT(box.top, box.bottom);
    }
    // Faces that can't be measured are skipped above, so without this count a run that measured
    // none would still pass.
    EXPECT_GT(measured, 1);
}

TEST(TTFSewTest, AFaceWhoseLeadingOutgrowsItsAscentTakesTheEmsAscent) {
    constexpr const char* kMath = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";
    const glyphtrace::test::TtfFile file(kMath);
    ASSERT_TRUE(file.Ok());
    // Makes sure the face is the special case. The leading is ascent plus descent less the em:
    // with 3000, 1500 and 1000 it is 3500, and the usual inner height, ascent less leading, would
    // be -500. The typographic ascent is used in its place.
    ASSERT_GT(file.WinAscent() + file.WinDescent() - file.UnitsPerEm(), file.WinAscent())
        << "the face's leading is no larger than its ascent";
    // In the OpenType OS/2 table the typographic ascender is a signed 16-bit value at offset 68.
    const int typoAscender = file.S16(file.Table("OS/2") + 68);
    const int cell = file.WinAscent() + file.WinDescent();
    const long ascent500 = std::lround(file.WinAscent() * 500.0 / cell);
    const int height = int(500 * 500 / ascent500);
    const double s = double(height) / cell;
    const int ascent = int(std::lround(file.WinAscent() * s));
    const int emAscent = int(std::lround(typoAscender * s));
    CTTFSew sew;
    LOGFONTA lf = TtfTestFace("DejaVu Math TeX Gyre");
    ASSERT_TRUE(sew.MeasureGlyph(lf, u'H', TRUE));
    EXPECT_EQ(sew.m_Mask.FHeight(), emAscent);
    // Inner height and top margin together still make up the full ascent, so the box keeps its
    // top.
    EXPECT_EQ(sew.m_Mask.FTop() - sew.m_Mask.Top(), ascent - emAscent) << "the top margin: the rest of the ascent";
}

} // namespace
