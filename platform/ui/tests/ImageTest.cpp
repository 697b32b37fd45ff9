// The image class: pictures drawn through a context, drawn onto others, and read from and written
// to BMP, PNG and JPEG files, where a damaged file never gets further than a clear failure.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/ui/images/Image.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// Each test makes pictures in memory, sets their pixels through a context or directly, and
// compares what is read back from them or from a saved file. The entries of kQuadrants run top
// left, top right, bottom left, bottom right; PaintQuadrants and the points sampled later depend
// on that order. The kKinds table drives the round-trip and truncation tests, so a new row there
// is covered by both. ReadAll and WriteAll bypass the image class, which lets a test inspect,
// shorten or patch the bytes of a saved file.
constexpr COLORREF kQuadrants[4] = {RGB(220, 30, 30), RGB(30, 190, 40), RGB(20, 40, 210), RGB(250, 250, 250)};

// A 32 x 24 picture in four coloured quadrants, drawn through its context.
void PaintQuadrants(CImage& image) {
    CDC* dc = CDC::FromHandle(image.GetDC());
    // A rectangle's right and bottom edges are exclusive, so the four fills meet at x = 16 and y =
    // 12 without overlapping.
    dc->FillSolidRect(CRect(0, 0, 16, 12), kQuadrants[0]);
    dc->FillSolidRect(CRect(16, 0, 32, 12), kQuadrants[1]);
    dc->FillSolidRect(CRect(0, 12, 16, 24), kQuadrants[2]);
    dc->FillSolidRect(CRect(16, 12, 32, 24), kQuadrants[3]);
    image.ReleaseDC();
}

// The tolerance holds for each channel by itself, not for their sum: with 12, a red of 220 matches
// 208 but not 207.
bool ColourNear(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tolerance &&
           std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tolerance &&
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tolerance;
}

// A file that can't be opened reads as empty, so it shows up only in the caller's own check of the
// bytes.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed assertion returns from this helper only; the calling test records the failure but
    // runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

struct FileKind {
    const char* name;
    GUID type;
    const char* extension;
    // Compared as a null-terminated string, so the prefix may not contain a zero byte.
    const char* magic;
    int tolerance; // JPEG loses a little
};

const FileKind kKinds[] = {
    {"png", ImageFormatPNG, ".png", "\x89PNG", 0},
    {"bmp", ImageFormatBMP, ".bmp", "BM", 0},
    {"jpeg", ImageFormatJPEG, ".jpg", "\xFF\xD8\xFF", 12},
};

class ImageTest : public ::testing::Test {
protected:
    // Returns a temporary: c_str() on it lasts only to the end of the full expression, so a path
    // used again is first kept in a std::string.
    std::string Path(const char* name) const { return (m_dir.path() + "/" + name).toStdString(); }
    QTemporaryDir m_dir;
};

TEST_F(ImageTest, RowsAreBottomUpUnlessTheHeightIsNegative) {
    CImage bottomUp;
    ASSERT_TRUE(bottomUp.Create(4, 3, 24));
    // Four pixels of 3 bytes fill 12 bytes, already a multiple of four; the sign is negative
    // because each lower row lies earlier in memory.
    EXPECT_EQ(bottomUp.GetPitch(), -12);
    EXPECT_TRUE(bottomUp.IsDIBSection());
    // The context draws where the rows say: the top row is the one GetBits points at.
    CDC::FromHandle(bottomUp.GetDC())->SetPixelV(1, 0, RGB(10, 20, 30));
    bottomUp.ReleaseDC();
    const auto* top = static_cast<const BYTE*>(bottomUp.GetBits());
    // Pixels are stored blue, green, red, so the pixel at x = 1 starts at byte 3 with its blue,
    // 30.
    EXPECT_EQ(top[3], 30);
    EXPECT_EQ(top[4], 20);
    EXPECT_EQ(top[5], 10);
    EXPECT_EQ(bottomUp.GetPixel(1, 0), RGB(10, 20, 30));
    bottomUp.SetPixel(3, 2, RGB(1, 2, 3));
    EXPECT_EQ(CDC::FromHandle(bottomUp.GetDC())->GetPixel(3, 2), RGB(1, 2, 3));
    bottomUp.ReleaseDC();

    CImage topDown;
    ASSERT_TRUE(topDown.Create(5, -2, 32));
    EXPECT_EQ(topDown.GetPitch(), 20);
    // The negative height given to Create only chooses the row order; the height reported is
    // positive.
    EXPECT_EQ(topDown.GetHeight(), 2);
    EXPECT_EQ(topDown.GetBPP(), 32);

    CImage refused;
    // Refused in turn are an empty width, a depth of 8 bits, and a size that would need about 30
    // billion bytes.
    EXPECT_FALSE(refused.Create(0, 5, 24));
    EXPECT_FALSE(refused.Create(5, 5, 8));
    EXPECT_FALSE(refused.Create(100000, 100000, 24));
    EXPECT_TRUE(refused.IsNull());
}

TEST_F(ImageTest, ContextsNestAndTheBitmapGoesWithDestroy) {
    CImage image;
    ASSERT_TRUE(image.Create(8, 8, 24));
    HDC first = image.GetDC();
    HDC second = image.GetDC();
    EXPECT_EQ(first, second);
    image.ReleaseDC();
    // Drawn after one of two releases: the shared context must stay usable until the last GetDC is
    // matched.
    CDC::FromHandle(second)->FillSolidRect(CRect(0, 0, 8, 8), RGB(9, 8, 7));
    image.ReleaseDC();
    EXPECT_EQ(image.GetPixel(7, 7), RGB(9, 8, 7));

    // The handle is copied first, because the image no longer gives it after Destroy; a type of 0
    // then shows that the bitmap itself is gone.
    const HBITMAP bitmap = image;
    image.Destroy();
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(GetObjectType(bitmap), 0u);
}

TEST_F(ImageTest, DrawStretchesAndCopiesOntoAnotherPicture) {
    CImage source;
    ASSERT_TRUE(source.Create(32, 24, 24));
    PaintQuadrants(source);
    CImage target;
    ASSERT_TRUE(target.Create(64, 48, 24));
    HDC dc = target.GetDC();
    // Both sides double, so the target point (50, 10) comes from (25, 5) in the source, the top
    // right quadrant.
    EXPECT_TRUE(source.Draw(dc, CRect(0, 0, 64, 48)));
    target.ReleaseDC();
    EXPECT_EQ(target.GetPixel(10, 10), kQuadrants[0]);
    EXPECT_EQ(target.GetPixel(50, 10), kQuadrants[1]);
    EXPECT_EQ(target.GetPixel(10, 40), kQuadrants[2]);
    EXPECT_EQ(target.GetPixel(50, 40), kQuadrants[3]);

    // A part of the source, at its own size.
    dc = target.GetDC();
    // The 8 x 8 block from (20, 14) lies wholly in the last quadrant, while the target held the
    // first one's colour there.
    EXPECT_TRUE(source.BitBlt(dc, 0, 0, 8, 8, 20, 14));
    target.ReleaseDC();
    EXPECT_EQ(target.GetPixel(4, 4), kQuadrants[3]);
}

TEST_F(ImageTest, AnAlphaChannelBlendsWhenDrawn) {
    CImage overlay;
    ASSERT_TRUE(overlay.Create(4, 4, 32, CImage::createAlphaChannel));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            auto* p = static_cast<BYTE*>(overlay.GetPixelAddress(x, y));
            // The left pixels hold full red at alpha 0, so any red showing there would mean that
            // alpha was ignored.
            p[0] = 0, p[1] = 0, p[2] = 255, p[3] = x < 2 ? 0 : 128; // red, clear on the left
        }
    CImage target;
    ASSERT_TRUE(target.Create(4, 4, 24));
    HDC dc = target.GetDC();
    CDC::FromHandle(dc)->FillSolidRect(CRect(0, 0, 4, 4), RGB(0, 0, 255));
    EXPECT_TRUE(overlay.Draw(dc, 0, 0));
    target.ReleaseDC();
    EXPECT_EQ(target.GetPixel(0, 0), RGB(0, 0, 255));
    // Alpha 128 of 255 leaves 128 of the red and 127 of the blue; the tolerance of 2 allows for
    // rounding.
    EXPECT_TRUE(ColourNear(target.GetPixel(3, 3), RGB(128, 0, 127), 2)) << std::hex << target.GetPixel(3, 3);

    // PNG keeps the alpha channel.
    ASSERT_EQ(overlay.Save(Path("alpha.png").c_str()), S_OK);
    CImage again;
    ASSERT_EQ(again.Load(Path("alpha.png").c_str()), S_OK);
    EXPECT_EQ(again.GetBPP(), 32);
    EXPECT_EQ(static_cast<const BYTE*>(again.GetPixelAddress(3, 3))[3], 128);
    EXPECT_EQ(static_cast<const BYTE*>(again.GetPixelAddress(0, 3))[3], 0);
}

TEST_F(ImageTest, EachFileKindReadsBackWhatWasWritten) {
    CImage picture;
    ASSERT_TRUE(picture.Create(32, 24, 24));
    PaintQuadrants(picture);
    for (const FileKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // By the kind given, and by the name's extension.
        const std::string byType = Path((std::string("typed-") + kind.name).c_str());
        const std::string byName = Path((std::string("named") + kind.extension).c_str());
        // This name has no extension, so the type argument alone decides the format.
        ASSERT_EQ(picture.Save(byType.c_str(), kind.type), S_OK);
        ASSERT_EQ(picture.Save(byName.c_str()), S_OK);
        for (const std::string& path : {byType, byName}) {
            // Loading alone wouldn't notice a file written in another readable format; the leading
            // bytes do.
            EXPECT_TRUE(ReadAll(QString::fromStdString(path)).startsWith(kind.magic));
            CImage loaded;
            ASSERT_EQ(loaded.Load(path.c_str()), S_OK);
            EXPECT_EQ(loaded.GetWidth(), 32);
            EXPECT_EQ(loaded.GetHeight(), 24);
            EXPECT_EQ(loaded.GetBPP(), 24);
            // Points well inside the quadrants, away from the borders where JPEG mixes
            // neighbouring colours.
            const POINT centres[4] = {{6, 5}, {25, 5}, {6, 18}, {25, 18}};
            for (int q = 0; q < 4; ++q)
                EXPECT_TRUE(ColourNear(loaded.GetPixel(centres[q].x, centres[q].y), kQuadrants[q], kind.tolerance))
                    << q << ": " << std::hex << loaded.GetPixel(centres[q].x, centres[q].y);
        }
    }
    EXPECT_EQ(picture.Save(Path("picture.xyz").c_str()), E_FAIL) << "no kind for the name";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("picture.xyz"))));
}

TEST_F(ImageTest, EveryCutOfAFileIsRefusedAndLeavesThePictureAsItWas) {
    CImage picture;
    ASSERT_TRUE(picture.Create(32, 24, 24));
    PaintQuadrants(picture);
    for (const FileKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string whole = Path((std::string("whole") + kind.extension).c_str());
        ASSERT_EQ(picture.Save(whole.c_str()), S_OK);
        const QByteArray bytes = ReadAll(QString::fromStdString(whole));
        // Without this an unreadable file would give an empty loop below, and the test would pass
        // having tried nothing.
        ASSERT_GT(bytes.size(), 20);
        const std::string cut = Path((std::string("cut") + kind.extension).c_str());
        CImage kept;
        ASSERT_TRUE(kept.Create(5, 5, 24));
        kept.SetPixel(2, 2, RGB(1, 2, 3));
        // Runs from an empty file to one lacking just its last byte. The same picture takes every
        // failed load, so one that altered it would show afterwards.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            WriteAll(QString::fromStdString(cut), bytes.left(length));
            ASSERT_TRUE(FAILED(kept.Load(cut.c_str()))) << "cut at " << length;
        }
        EXPECT_EQ(kept.GetWidth(), 5);
        EXPECT_EQ(kept.GetPixel(2, 2), RGB(1, 2, 3));
    }
}

TEST_F(ImageTest, FailuresSayWhatWentWrong) {
    CImage image;
    EXPECT_EQ(image.Load(Path("missing.png").c_str()), HRESULT_FROM_WIN32(2));
    EXPECT_EQ(image.Load(""), E_INVALIDARG);

    WriteAll(m_dir.path() + "/text.png", QByteArray("not a picture at all"));
    EXPECT_EQ(image.Load(Path("text.png").c_str()), E_FAIL);

    // A header that asks for more pixels than a picture may have.
    ASSERT_TRUE(image.Create(4, 4, 24));
    ASSERT_EQ(image.Save(Path("small.png").c_str()), S_OK);
    QByteArray huge = ReadAll(m_dir.path() + "/small.png");
    const char size[8] = {0, 0, 0x7F, 0, 0, 0, 0x7F, 0}; // 32512 x 32512
    // Width and height are big-endian at offset 16, after the 8-byte signature and the chunk's
    // length and name. The chunk's checksum stays the old one, so the expected result needs the
    // size judged first.
    huge.replace(16, 8, QByteArray(size, 8));
    WriteAll(m_dir.path() + "/huge.png", huge);
    EXPECT_EQ(image.Load(Path("huge.png").c_str()), E_OUTOFMEMORY);

    // A damaged body behind a whole structure: the decoder's refusal is a failure too.
    QByteArray damaged = ReadAll(m_dir.path() + "/small.png");
    const qsizetype data = damaged.indexOf("IDAT") + 4;
    // Bytes are overwritten, not removed, so the chunk lengths still add up and only the
    // compressed data is bad.
    for (qsizetype i = data; i < data + 8 && i < damaged.size(); ++i)
        damaged[i] = char(0xEE);
    WriteAll(m_dir.path() + "/damaged.png", damaged);
    EXPECT_EQ(image.Load(Path("damaged.png").c_str()), E_FAIL);
    // Still the 4 x 4 picture made above, after three failed loads.
    EXPECT_EQ(image.GetWidth(), 4);
}

TEST_F(ImageTest, SaveRefusesWhatItCannotWrite) {
    CImage image;
    ASSERT_TRUE(image.Create(4, 4, 24));
    EXPECT_TRUE(FAILED(image.Save(Path("no/such/folder/x.png").c_str())));
    CImage empty;
    EXPECT_EQ(empty.Save(Path("empty.png").c_str()), E_FAIL);
    // Saving without a bitmap must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/empty.png"));
}

} // namespace
