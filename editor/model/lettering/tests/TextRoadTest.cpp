// The user's road through the records: a word in a built-in font and one in a TrueType face,
// sewn, saved to a design file and to a memory archive, read back and sewn again: the same
// stitches, and the same DST file.
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace lettertest;
using testsupport::ByteVector;
using testsupport::Medium;

// A TrueType letter with a record of its own: the letter record and its face, its glyph made
// again from the face when read, as the font library's TrueType letters do.
class CRoadGlyphLetter : public CLetter {
    DECLARE_SERIAL(CRoadGlyphLetter)
public:
    // The archive makes a letter through this constructor before Serialize fills it, so it has to
    // leave a valid letter with no glyph yet.
    CRoadGlyphLetter() { m_FontID = -1; }
    CRoadGlyphLetter(const CRoadGlyphLetter&) = default;
    std::unique_ptr<CLetter> Clone() const override { return std::make_unique<CRoadGlyphLetter>(*this); }
    BOOL IsTrueType() const override { return TRUE; }
    CString GetFaceName() const override { return CString(m_Face.lfFaceName); }
    BOOL GetTrueTypeFace(LOGFONTA* face) const override {
        *face = m_Face;
        return TRUE;
    }
    void SetTrueTypeFace(const LOGFONTA& face) override { m_Face = face; }

    // The order of reading mirrors the order of writing: the base record, then the face name. The
    // base comes first because MakeGlyph works from m_Code and m_RegionColor.
    void Serialize(CArchive& ar) override {
        CLetter::Serialize(ar);
        if (ar.IsStoring()) {
            // Of the face only its name is stored. The other LOGFONTA fields are zero in a letter
            // read back, which matches RoadWord, where only the name is set.
            ar << GetFaceName();
            return;
        }
        CString face;
        ar >> face;
        std::snprintf(m_Face.lfFaceName, LF_FACESIZE, "%s", static_cast<const char*>(face));
        // The font services come from the archive, so they must be attached to it before the first
        // letter is read; the test's archive hook does that.
        MakeGlyph(*CDesignServices::Of(ar).pFonts);
    }

    void MakeGlyph(IFontServices& fonts) {
        CMorvSew glyph;
        CPolylineBufArray region, line;
        // Both calls must succeed before the letter is touched; a failure leaves its old shape in
        // place. With the fake fonts the glyph is a square shifted by code % 7, so 'H' (72) starts
        // at x = 2 and 'i' (105) at x = 0.
        if (fonts.MakeTrueTypeGlyphRegion(&m_Face, m_Code, m_RegionColor, &glyph) &&
            fonts.MakeTrueTypeGlyphOutline(&m_Face, m_Code, m_RegionColor, &glyph, &region, &line)) {
            SetShape(m_Code, -1, glyph);
            SetGlyphRegion(region);
            SetGlyphOutline(line);
        }
    }

    LOGFONTA m_Face{};
};

IMPLEMENT_SERIAL(CRoadGlyphLetter, CLetter, 0)

namespace {

struct RoadCase {
    const char* name;
    bool trueType;
    Medium medium;
};

void PrintTo(const RoadCase& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<CEmbNText> RoadWord(Design& design, bool trueType) {
    CLetterList letters;
    const std::vector<std::pair<WORD, COneLetter>> shapes = {
        {'H', ShapeH()}, {'i', ShapeI()}, {'O', ShapeO()}};
    for (const auto& [code, shape] : shapes) {
        if (!trueType) {
            // The fake fonts find a shape by font and code. Without this entry LoadFontLetter
            // would return FALSE and a placeholder box for the letter.
            design.fonts.m_Shapes[{1, code}] = shape;
            auto letter = FontLetter(1, code, 200, shape, 11);
            letter->m_RegionUndersew = 1;
            letter->m_LineSew = TRUE;
            letter->m_LineColor = 22;
            letters.push_back(std::move(letter));
            continue;
        }
        auto letter = std::make_unique<CRoadGlyphLetter>();
        letter->m_Code = code;
        letter->m_Size = 200.0f;
        letter->m_RegionColor = 11;
        std::snprintf(letter->m_Face.lfFaceName, LF_FACESIZE, "Serif");
        // MakeGlyph reads the face, code and colour, so it runs after they are set.
        letter->MakeGlyph(design.fonts);
        letters.push_back(std::move(letter));
    }
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 1000, 1000,
                                            10, 100, 0, FALSE, 1, 1, FALSE, FALSE, 1, 1);
    // Turned and scaled as a user leaves a word on the page.
    text->Scale(1000, 1000, 1.5f, 1.5f);
    // The turn and the scaling share the centre (1000, 1000), the point the text was constructed
    // with.
    text->Rotate(1000, 1000, 20.0f);
    return text;
}

void SewInOrder(Design& design, CEmbText& text) {
    // Elements left from an earlier call would still point to the other text, and the list would
    // hold twelve parts instead of six.
    design.fake.m_SewOrder.RemoveAll();
    // Letter i has its region as part 2i and its line as part 2i + 1, so the three regions are
    // sewn first and then the three lines. A fourth letter would need parts 6 and 7 here.
    for (int part : {0, 2, 4, 1, 3, 5})
        design.fake.m_SewOrder.AddTail(CSewOrderElement(&text, part));
}

ByteVector DstBytes(const CSew& sew) {
    CMorvSew stitches;
    stitches.m_Sew = sew;
    CRect box;
    sew.GetMinRect(&box, 1);
    stitches.m_Mask = CMask(box.left, box.bottom, box.Width(), box.Height(), 0, 0, 0, 0);
    // The process id keeps test programs running side by side from sharing a file; calls within
    // one process reuse the name after the removal below.
    const auto path =
        std::filesystem::temp_directory_path() / ("hoopdesk-road-" + std::to_string(::getpid()) + ".dst");
    CDstFilter dst;
    // An ASSERT cannot be used in a function that returns a value. Two failed exports might
    // compare equal, but the failure is already recorded here.
    EXPECT_TRUE(ExportStitchFile(dst, path.string().c_str(), stitches));
    std::ifstream in(path, std::ios::binary);
    ByteVector bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return bytes;
}

class RoadThroughTheRecords : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadThroughTheRecords, TheSameStitchesAndTheSameDstFile) {
    const RoadCase& c = GetParam();
    Design design;
    design.fake.m_Threads = {11, 22};
    auto text = RoadWord(design, c.trueType);
    SewInOrder(design, *text);
    const CSew before = *text->GetSew();
    // Two empty results would also be equal, so the word must really have been sewn.
    ASSERT_GT(before.GetStitchCount(), 50);

    const CDesignServices services = design.services;
    const testsupport::ArchiveBytes archive(c.medium,
                                            [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    CEmbNText back;
    archive.LoadObject(back, archive.StoreObject(*text));
    // The design's sewing order names the text read in place of the one written.
    SewInOrder(design, back);
    const CSew after = *back.GetSew();

    // The loop reads both lists with one index, so a difference in size ends the test here; the
    // point counts below are checked for the same reason.
    ASSERT_EQ(after.GetSize(), before.GetSize());
    for (int i = 0; i < before.GetSize(); ++i) {
        const CSewSeg a = before.GetAt(i), b = after.GetAt(i);
        EXPECT_EQ(a.GetType(), b.GetType()) << i;
        EXPECT_EQ(a.GetColor(), b.GetColor()) << i;
        ASSERT_EQ(a.GetPoints().GetSize(), b.GetPoints().GetSize()) << i;
        for (int k = 0; k < a.GetPoints().GetSize(); ++k) {
            CPoint p, q;
            a.GetPoints().GetAt(k, &p);
            b.GetPoints().GetAt(k, &q);
            ASSERT_EQ(p, q) << "segment " << i << " point " << k;
        }
    }
    EXPECT_EQ(DstBytes(after), DstBytes(before));
}

// The case name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lettering, RoadThroughTheRecords,
                         ::testing::Values(RoadCase{"BuiltInDesignFile", false, Medium::Disk},
                                           RoadCase{"BuiltInMemory", false, Medium::Memory},
                                           RoadCase{"TrueTypeDesignFile", true, Medium::Disk},
                                           RoadCase{"TrueTypeMemory", true, Medium::Memory}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
