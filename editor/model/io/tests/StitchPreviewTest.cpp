#include "IoSupport.h"

#include "editor/model/io/previews/StitchPreview.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/io/previews/internal/PreviewGlyphs.h"

#include "platform/ui/resources/Resources.h"

namespace {

using Images = std::vector<std::unique_ptr<CMonoBitmap>>;

// A filled rectangle of stitches: rows 2 units apart, sewn back and forth.
CSewSeg Fill(UINT colour, int left, int top, int right, int bottom) {
    CPoints points;
    for (int y = top, row = 0; y <= bottom; y += 2, ++row) {
        points.Add(row % 2 ? right : left, y);
        points.Add(row % 2 ? left : right, y);
    }
    return CSewSeg(SewSegStitch, colour, points, 1);
}

// A design on a fixed 420 x 320 box: with 48 x 38 images and margins 3 the scale is 10.
CMorvSew OnBox(const CSew& sew) {
    CMorvSew design;
    design.SetSewAndMask(sew, extents::OfRect(0, 0, 420, 320));
    return design;
}

int Count(const CMonoBitmap& image) {
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += image.GetPixel(x, y) ? 1 : 0;
    return n;
}

// Drawn pixels inside the drawing area (x 3..44, y 3..34 of a 48 x 38 image).
int CountInside(const CMonoBitmap& image, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += image.GetPixel(x, y) ? 1 : 0;
    return n;
}

// What the label glyphs of the resource library show: the digits, '#' drawn.
constexpr const char* kDigits[10][12] = {
    {"........", "..####..", ".##..##.", ".##..##.", ".##.###.", ".######.", ".###.##.", ".##..##.",
     ".##..##.", "..####..", "........", "........"},
    {"........", "...##...", "..###...", ".####...", "...##...", "...##...", "...##...", "...##...",
     "...##...", ".######.", "........", "........"},
    {"........", "..####..", ".##..##.", ".....##.", "....##..", "...##...", "..##....", ".##.....",
     ".##.....", ".######.", "........", "........"},
    {"........", "..####..", ".##..##.", ".....##.", "...###..", ".....##.", ".....##.", ".....##.",
     ".##..##.", "..####..", "........", "........"},
    {"........", "....##..", "...###..", "..####..", ".##.##..", ".##.##..", ".######.", "....##..",
     "....##..", "....##..", "........", "........"},
    {"........", ".######.", ".##.....", ".##.....", ".#####..", ".....##.", ".....##.", ".....##.",
     ".##..##.", "..####..", "........", "........"},
    {"........", "..####..", ".##.....", ".##.....", ".#####..", ".##..##.", ".##..##.", ".##..##.",
     ".##..##.", "..####..", "........", "........"},
    {"........", ".######.", ".....##.", ".....##.", "....##..", "...##...", "...##...", "..##....",
     "..##....", "..##....", "........", "........"},
    {"........", "..####..", ".##..##.", ".##..##.", "..####..", ".##..##.", ".##..##.", ".##..##.",
     ".##..##.", "..####..", "........", "........"},
    {"........", "..####..", ".##..##.", ".##..##.", ".##..##.", "..#####.", ".....##.", ".....##.",
     "....##..", "..###...", "........", "........"},
};

// The 8 x 12 block of the image at (x, y) as drawn rows.
std::vector<std::string> Block(const CMonoBitmap& image, int x, int y) {
    std::vector<std::string> rows;
    for (int r = 0; r < 12; ++r) {
        std::string row;
        for (int c = 0; c < 8; ++c)
            row += image.GetPixel(x + c, y + r) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

Bytes Bits(const CMonoBitmap& image) {
    int size = 0;
    const std::unique_ptr<BYTE[]> bits = image.CopyBits(size);
    return Bytes(bits.get(), bits.get() + size);
}

std::vector<std::string> Digit(int n) {
    return {std::begin(kDigits[n]), std::end(kDigits[n])};
}

const std::vector<std::string> kBlank(12, "........");

// The previews with the editor's resource library loaded, as the editor runs.
class PreviewWithResources : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibrary("deskres.dll");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
    }
    void TearDown() override {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }

    HINSTANCE m_library = nullptr;
};

} // namespace

TEST(MonoBitmap, RowsOfWholeBytesWithTheFirstPixelInTheLowBit) {
    CMonoBitmap image(10, 2);
    EXPECT_EQ(image.GetStride(), 2);
    image.SetPixel(TRUE, 0, 0);
    image.SetPixel(TRUE, 9, 1);
    image.SetPixel(TRUE, 10, 0); // outside: ignored
    image.SetPixel(TRUE, -1, 1);
    int size = 0;
    const std::unique_ptr<BYTE[]> bits = image.CopyBits(size);
    ASSERT_EQ(size, 4);
    EXPECT_EQ(Bytes(bits.get(), bits.get() + 4), B({0x01, 0x00, 0x00, 0x02}));
    EXPECT_FALSE(image.GetPixel(10, 0));
    image.SetPixel(FALSE, 9, 1);
    EXPECT_FALSE(image.GetPixel(9, 1));
    const CMonoBitmap copy(10, 2, bits.get());
    EXPECT_TRUE(copy.GetPixel(9, 1));
}

TEST(StitchPreview, EmptyDesignGivesOneFramedBlankImage) {
    CStitchPreview preview(48, 38, TRUE);
    Images images;
    CDWordArray colours;
    preview.RenderDesign(OnBox(CSew()), -1, 0, 0, 0, images, colours);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(colours.GetSize(), 0);
    // Only the frame: rows 1 and 36 from x 4 to 43, columns 1 and 46 from y 4 to 33, 8 corners.
    EXPECT_EQ(Count(*images[0]), 2 * 40 + 2 * 30 + 8);
    EXPECT_TRUE(images[0]->GetPixel(4, 1));
    EXPECT_TRUE(images[0]->GetPixel(43, 36));
    EXPECT_FALSE(images[0]->GetPixel(3, 1));
    EXPECT_TRUE(images[0]->GetPixel(3, 2));
    EXPECT_TRUE(images[0]->GetPixel(2, 3));
}

TEST(StitchPreview, OneColourFillsBothImagesAndSeveralAreOutlined) {
    const CColData& colors = SystemColors();
    CStitchPreview preview(48, 38, FALSE, &colors);
    {
        Images images;
        CDWordArray colours;
        preview.RenderDesign(OnBox(SewOf({Fill(5, 0, 0, 200, 320)})), -1, 0, 0, 0, images, colours);
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0]->Bits(), images[1]->Bits());
        ASSERT_EQ(colours.GetSize(), 1);
        EXPECT_EQ(colours[0], colors.GetRGBValue(5));
        // The left half of the drawing area is filled, the right half empty.
        EXPECT_GT(CountInside(*images[1], 3, 3, 22, 35), 19 * 32 * 8 / 10);
        EXPECT_EQ(CountInside(*images[1], 24, 3, 45, 35), 0);
    }
    {
        Images images;
        CDWordArray colours;
        preview.RenderDesign(
            OnBox(SewOf({Fill(5, 0, 0, 200, 320), Fill(7, 220, 0, 420, 320), Fill(5, 0, 0, 100, 100)})), -1,
            0, 0, 0, images, colours);
        // Colour 5 returns after 7: three runs, three filled images, and their outlines.
        ASSERT_EQ(images.size(), 4u);
        ASSERT_EQ(colours.GetSize(), 3);
        EXPECT_EQ(colours[2], colors.GetRGBValue(5));
        const CMonoBitmap& whole = *images[0];
        EXPECT_TRUE(whole.GetPixel(3, 10));   // the left run's border
        EXPECT_FALSE(whole.GetPixel(10, 20)); // inside it
        EXPECT_TRUE(images[1]->GetPixel(10, 20));
        EXPECT_LT(Count(whole), Count(*images[1]) + Count(*images[2]));
    }
}

TEST(StitchPreview, TheDensestPixelsHoldingNinetyPercentAreKept) {
    // A dense square and one single stitch far from it: the stitch's pixels fall below the cut.
    CStitchPreview preview(48, 38, FALSE);
    Images images;
    CDWordArray colours;
    preview.RenderDesign(
        OnBox(SewOf({Fill(5, 0, 0, 100, 100), Seg(SewSegStitch, 5, {{300, 300}, {400, 300}})})), -1, 0, 0, 0,
        images, colours);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_GT(CountInside(*images[1], 3, 3, 13, 13), 80);
    EXPECT_EQ(CountInside(*images[1], 30, 30, 45, 35), 0);
}

TEST_F(PreviewWithResources, FramesMarksAndLabelsOnlyWhereAsked) {
    struct Case {
        const char* what;
        int width, height;
        BOOL frame;
        int margins; // frame margins; drawing margins are 4
        int position, labelFlag;
        bool framed, marked, labelled;
    } cases[] = {
        {"88 x 69 without frame", 88, 69, FALSE, 2, 0, 255, false, false, false},
        {"240 x 456, frame flag but no frame margins", 240, 456, TRUE, 0, 0, 255, false, false, false},
        {"framed, no mark, no label", 48, 38, TRUE, 2, -1, 0, true, false, false},
        {"framed, mark and label", 48, 38, TRUE, 2, 1, 255, true, true, true},
    };
    for (const Case& c : cases) {
        CStitchPreview preview(c.width, c.height, c.frame);
        preview.SetMargins(c.margins, c.margins, c.margins, c.margins, 4, 4, 4, 4);
        Images images;
        CDWordArray colours;
        preview.RenderDesign(OnBox(CSew()), c.position, c.labelFlag, 3, 7, images, colours);
        ASSERT_EQ(images.size(), 1u) << c.what;
        const CMonoBitmap& image = *images[0];
        const int h = c.height;
        EXPECT_EQ(image.GetPixel(c.margins + 2, c.margins - 1) != FALSE, c.framed) << c.what;
        // The mark: a bar at the frame's left, its dot in the middle for position 1.
        const int py = h - c.margins - 15;
        EXPECT_EQ(image.GetPixel(c.margins + 1, py + 5) && image.GetPixel(c.margins + 2, py + 6), c.marked)
            << c.what;
        // The label: glyph 2301 + 7 at x = 5, glyph 2401 + 3 at x = 13, 13 rows above the frame's bottom.
        int inked = 0;
        for (int r = 0; r < 12; ++r)
            for (int col = 0; col < 16; ++col)
                inked += image.GetPixel(5 + col, h - c.margins - 13 + r) ? 1 : 0;
        EXPECT_EQ(inked > 0, c.labelled) << c.what;
        if (c.labelled) {
            EXPECT_EQ(Block(image, 5, h - c.margins - 13), Digit(7)) << c.what;
            EXPECT_EQ(Block(image, 13, h - c.margins - 13), Digit(3)) << c.what;
        }
    }
}

TEST_F(PreviewWithResources, EveryLabelValueDrawsItsDigitAndOthersNothing) {
    // labelA picks bitmap 2301 + labelA (at x 4), labelB bitmap 2401 + labelB (at x 12); 2311 and
    // 2411 do not exist.
    for (int n = 0; n <= 10; ++n) {
        CStitchPreview preview(48, 38, TRUE);
        Images images;
        CDWordArray colours;
        preview.RenderDesign(OnBox(CSew()), -1, 255, n, 10 - n, images, colours);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(Block(*images[0], 4, 23), n > 0 ? Digit(10 - n) : kBlank) << n;
        EXPECT_EQ(Block(*images[0], 12, 23), n < 10 ? Digit(n) : kBlank) << n;
    }
}

TEST(StitchPreview, WithoutTheResourceLibraryTheLabelIsLeftOut) {
    AfxSetResourceHandle(AfxGetInstanceHandle());
    EXPECT_FALSE(FindPreviewGlyph(2308).has_value());
    const CMorvSew design = OnBox(SewOf({Fill(5, 0, 0, 100, 100), Fill(7, 300, 200, 400, 300)}));
    Images labelled, plain;
    CDWordArray colours;
    CStitchPreview(48, 38, TRUE).RenderDesign(design, 1, 255, 3, 7, labelled, colours);
    CStitchPreview(48, 38, TRUE).RenderDesign(design, 1, 0, 3, 7, plain, colours);
    ASSERT_EQ(labelled.size(), 3u);
    ASSERT_EQ(plain.size(), 3u);
    for (size_t i = 0; i < labelled.size(); ++i) {
        EXPECT_TRUE(labelled[i]->GetPixel(4, 1)) << i; // framed as ever
        EXPECT_EQ(Bits(*labelled[i]), Bits(*plain[i])) << i;
    }
}

TEST(StitchPreview, ScaledAndMergedImagesFitTheDesignToTheArea) {
    // 1000 x 400 in 42 x 32: the fractional scale 23.8 uses the whole width.
    CMorvSew design;
    design.SetSewAndMask(SewOf({Fill(5, 0, 0, 500, 400), Fill(7, 500, 0, 1000, 400)}),
                         extents::OfRect(0, 0, 1000, 400));
    CStitchPreview preview(48, 38, FALSE);
    Images images;
    CDWordArray colours;
    preview.RenderScaled(design, -1, 0, 0, 0, images, colours);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_GT(CountInside(*images[1], 3, 10, 24, 26), 18 * 14);
    EXPECT_GT(CountInside(*images[2], 24, 10, 45, 26), 18 * 14);

    const std::unique_ptr<CMonoBitmap> merged = preview.RenderMerged(design);
    EXPECT_EQ(Count(*merged), Count(*images[1]) + Count(*images[2]));
}

TEST(StitchPreview, ZeroExtentAndDesignsOutsideTheirBoxStayInTheImage) {
    CStitchPreview preview(48, 38, FALSE);
    Images images;
    CDWordArray colours;
    CMorvSew point;
    point.SetSewAndMask(SewOf({Seg(SewSegStitch, 5, {{0, 0}, {0, 0}})}), extents::OfRect(0, 0, 0, 0));
    preview.RenderDesign(point, -1, 0, 0, 0, images, colours);
    preview.RenderScaled(point, -1, 0, 0, 0, images, colours);
    // Stitches far outside the box they came with.
    CMorvSew outside;
    outside.SetSewAndMask(SewOf({Seg(SewSegStitch, 5, {{-5000, -5000}, {9000, 9000}})}),
                          extents::OfRect(0, 0, 10, 10));
    preview.RenderDesign(outside, -1, 0, 0, 0, images, colours);
    preview.RenderScaled(outside, -1, 0, 0, 0, images, colours);
    EXPECT_EQ(images.size(), 8u);
}

namespace {

// FNV-1a over the bits of every image, in order.
uint64_t Fingerprint(const Images& images, const CDWordArray& colours) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const auto& image : images) {
        int size = 0;
        const std::unique_ptr<BYTE[]> bits = image->CopyBits(size);
        mix(uint64_t(size));
        for (int i = 0; i < size; ++i)
            mix(bits[size_t(i)]);
    }
    mix(uint64_t(colours.GetSize()));
    return h;
}

} // namespace

TEST(StitchPreview, PixelsOfOrdinaryDesignsStayAsTheyWere) {
    // Random designs, off the origin and on it, at the sizes the machines and files use, through
    // all three renderings; the fingerprints are those of the images before the walk counted its
    // steps in integers.
    struct Size {
        int width, height, margins;
        BOOL frame;
    };
    const Size sizes[] = {{48, 38, 3, TRUE}, {88, 69, 4, FALSE}, {240, 456, 0, TRUE}};
    // A design moved as a whole gives the same images.
    const uint64_t expected[] = {
        12038156367123520075ull, 995360219449464491ull,   6262274386901129695ull,
        12038156367123520075ull, 995360219449464491ull,   6262274386901129695ull,
        18251481685765868187ull, 7873516407179501096ull,  12948197437698538815ull,
        18251481685765868187ull, 7873516407179501096ull,  12948197437698538815ull,
    };
    size_t n = 0;
    for (unsigned seed : {7u, 8u}) {
        for (const CPoint& shift : {CPoint(0, 0), CPoint(-1234, 567)}) {
            CSew sew = RandomWalk(3000, 3, 45, 700, seed);
            sew.OffsetSewPoints(shift.x, shift.y);
            const CMorvSew design = DesignOf(sew);
            for (const Size& s : sizes) {
                ASSERT_LT(n, std::size(expected));
                CStitchPreview preview(s.width, s.height, s.frame);
                const int m = s.margins;
                preview.SetMargins(2, 2, 2, 2, m, m, m, m);
                Images images;
                CDWordArray colours;
                preview.RenderDesign(design, 1, 0, 0, 0, images, colours);
                preview.RenderScaled(design, 0, 0, 0, 0, images, colours);
                images.push_back(preview.RenderMerged(design));
                const uint64_t print = Fingerprint(images, colours);
                EXPECT_EQ(print, expected[n]) << "design " << n;
                ++n;
            }
        }
    }
}

TEST(StitchPreview, ExtentsFarFromTheStitchesEndTheWalk) {
    // A float far from zero no longer moves when 1 is added; the walk ends all the same, and the
    // stitches, far outside the extents' box, leave the drawing area blank.
    for (const int left : {-2'147'000'000, 2'000'000'000}) {
        CMorvSew design;
        design.SetSewAndMask(SewOf({Fill(5, -30000, -300, 30000, -290)}),
                             extents::OfRect(left, -300, left + 1000, 700));
        CStitchPreview preview(48, 38, FALSE);
        Images images;
        CDWordArray colours;
        preview.RenderDesign(design, -1, 0, 0, 0, images, colours);
        preview.RenderScaled(design, -1, 0, 0, 0, images, colours);
        images.push_back(preview.RenderMerged(design));
        ASSERT_EQ(images.size(), 5u);
        for (const auto& image : images)
            EXPECT_EQ(CountInside(*image, 3, 3, 45, 35), 0) << left;
    }
}
